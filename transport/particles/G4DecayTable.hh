#ifndef G4DecayTable_hh
#define G4DecayTable_hh

#include <vector>

#include "globals.hh"

class G4ParticleDefinition;
class G4VDecayChannel;

// The decay channels of one particle, highest branching ratio first. The
// table owns its channels.
class G4DecayTable
{
public:
  G4DecayTable() = default;
  ~G4DecayTable();
  G4DecayTable(const G4DecayTable&) = delete;
  G4DecayTable& operator=(const G4DecayTable&) = delete;

  // Takes the channel. A channel of another parent than the table's first
  // one is refused (with a warning) and deleted.
  void Insert(G4VDecayChannel* aChannel);

  G4int entries() const { return static_cast<G4int>(fChannels.size()); }
  G4VDecayChannel* GetDecayChannel(G4int index) const;
  G4VDecayChannel* operator[](G4int index) const { return GetDecayChannel(index); }

  // Draws a channel with probability proportional to its branching ratio,
  // among those open at the given parent mass (the PDG mass when negative);
  // nullptr when none is.
  G4VDecayChannel* SelectADecayChannel(G4double parentMass = -1.0) const;

  // Sum of the branching ratios.
  G4double GetSumOfBR() const;

  G4ParticleDefinition* GetParent() const;
  void DumpInfo() const;

private:
  std::vector<G4VDecayChannel*> fChannels;
};

#endif
