#ifndef G4VDecayChannel_hh
#define G4VDecayChannel_hh

#include <vector>

#include "globals.hh"

class G4ParticleDefinition;

// One decay mode of a particle: its branching ratio and its daughters, known
// by name and resolved through the particle table on first use, so that a
// channel can be written before its daughters exist.
class G4VDecayChannel
{
public:
  G4VDecayChannel(const G4String& kinematics, const G4String& parent, G4double branchingRatio,
                  G4int daughterCount, const G4String& daughter1,
                  const G4String& daughter2 = "", const G4String& daughter3 = "",
                  const G4String& daughter4 = "", const G4String& daughter5 = "");
  virtual ~G4VDecayChannel() = default;

  G4VDecayChannel(const G4VDecayChannel&) = delete;
  G4VDecayChannel& operator=(const G4VDecayChannel&) = delete;

  // Channels sort by branching ratio.
  G4bool operator<(const G4VDecayChannel& right) const { return rbranch < right.rbranch; }

  const G4String& GetKinematicsName() const { return kinematics_name; }
  G4double GetBR() const { return rbranch; }
  void SetBR(G4double value) { rbranch = value < 0.0 ? 0.0 : value; }

  G4int GetNumberOfDaughters() const { return static_cast<G4int>(daughters_name.size()); }
  const G4String& GetDaughterName(G4int anIndex) const;
  // nullptr for an index out of range or a daughter not (yet) in the table.
  G4ParticleDefinition* GetDaughter(G4int anIndex) const;
  // Mass of a daughter as its definition gives it; 0 when unknown.
  G4double GetDaughterMass(G4int anIndex) const;
  void SetDaughter(G4int anIndex, const G4String& particle_name);
  void SetDaughter(G4int anIndex, const G4ParticleDefinition* particle_type);

  const G4String& GetParentName() const { return parent_name; }
  G4ParticleDefinition* GetParent() const;
  G4double GetParentMass() const;
  void SetParent(const G4String& particle_name);
  void SetParent(const G4ParticleDefinition* particle_type);

  // Whether the daughters' masses fit within the parent's mass (the PDG mass
  // when parentMass is negative).
  G4bool IsOKWithParentMass(G4double parentMass) const;

  void SetVerboseLevel(G4int value) { verboseLevel = value; }
  G4int GetVerboseLevel() const { return verboseLevel; }
  void DumpInfo() const;

protected:
  G4String kinematics_name;
  G4double rbranch;
  G4String parent_name;
  std::vector<G4String> daughters_name;

private:
  G4ParticleDefinition* Resolve(const G4String& name, G4ParticleDefinition*& cache) const;

  mutable G4ParticleDefinition* fParent = nullptr;
  mutable std::vector<G4ParticleDefinition*> fDaughters;
  G4int verboseLevel = 1;
};

#endif
