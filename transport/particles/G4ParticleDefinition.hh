#ifndef G4ParticleDefinition_hh
#define G4ParticleDefinition_hh

#include "globals.hh"

class G4DecayTable;
class G4ParticleTable;
class G4ProcessManager;

// The static properties of one kind of particle: its PDG data, its family and
// its decay table. Every definition registers itself in the particle table when
// it is made and leaves it when it is destroyed; the concrete particles are
// singletons that live for the whole process.
class G4ParticleDefinition
{
public:
  // Spins, parities and isospins are given as integers: iSpin is twice the
  // spin, iIsospin twice the isospin, iIsospinZ twice its third component.
  G4ParticleDefinition(const G4String& aName, G4double mass, G4double width, G4double charge,
                       G4int iSpin, G4int iParity, G4int iConjugation, G4int iIsospin,
                       G4int iIsospinZ, G4int gParity, const G4String& pType, G4int lepton,
                       G4int baryon, G4int encoding, G4bool stable, G4double lifetime,
                       G4DecayTable* decaytable, G4bool shortlived = false,
                       const G4String& subType = "", G4int anti_encoding = 0,
                       G4double magneticMoment = 0.0);
  virtual ~G4ParticleDefinition();

  G4ParticleDefinition(const G4ParticleDefinition&) = delete;
  G4ParticleDefinition& operator=(const G4ParticleDefinition&) = delete;

  G4bool operator==(const G4ParticleDefinition& right) const { return this == &right; }
  G4bool operator!=(const G4ParticleDefinition& right) const { return this != &right; }

  const G4String& GetParticleName() const { return theParticleName; }
  G4double GetPDGMass() const { return thePDGMass; }
  G4double GetPDGWidth() const { return thePDGWidth; }
  G4double GetPDGCharge() const { return thePDGCharge; }
  G4double GetPDGSpin() const { return thePDGSpin; }
  G4int GetPDGiSpin() const { return thePDGiSpin; }
  G4int GetPDGiParity() const { return thePDGiParity; }
  G4int GetPDGiConjugation() const { return thePDGiConjugation; }
  G4double GetPDGIsospin() const { return thePDGIsospin; }
  G4double GetPDGIsospin3() const { return thePDGIsospin3; }
  G4int GetPDGiIsospin() const { return thePDGiIsospin; }
  G4int GetPDGiIsospin3() const { return thePDGiIsospin3; }
  G4int GetPDGiGParity() const { return thePDGiGParity; }
  G4double GetPDGMagneticMoment() const { return thePDGMagneticMoment; }
  void SetPDGMagneticMoment(G4double magneticMoment) { thePDGMagneticMoment = magneticMoment; }

  const G4String& GetParticleType() const { return theParticleType; }
  const G4String& GetParticleSubType() const { return theParticleSubType; }
  G4int GetLeptonNumber() const { return theLeptonNumber; }
  G4int GetBaryonNumber() const { return theBaryonNumber; }
  G4int GetPDGEncoding() const { return thePDGEncoding; }
  G4int GetAntiPDGEncoding() const { return theAntiPDGEncoding; }
  void SetAntiPDGEncoding(G4int aEncoding) { theAntiPDGEncoding = aEncoding; }

  // Nucleons and protons of a nucleus; zero for anything that is not one.
  G4int GetAtomicNumber() const { return theAtomicNumber; }
  G4int GetAtomicMass() const { return theAtomicMass; }

  // A general ion is one made on demand by the ion table; the light ions and
  // the generic ion have their own classes and are not general ions.
  G4bool IsGeneralIon() const { return isGeneralIon; }

  // For general ions a negative lifetime is what marks a nucleus as stable.
  G4bool GetPDGStable() const { return isGeneralIon ? thePDGLifeTime < 0.0 : thePDGStable; }
  void SetPDGStable(G4bool flag) { thePDGStable = flag; }
  G4double GetPDGLifeTime() const { return thePDGLifeTime; }
  void SetPDGLifeTime(G4double lifetime) { thePDGLifeTime = lifetime; }
  G4bool IsShortLived() const { return fShortLivedFlag; }

  // The decay table belongs to the particle; setting a new one deletes the old.
  G4DecayTable* GetDecayTable() const { return theDecayTable; }
  void SetDecayTable(G4DecayTable* aDecayTable);

  // Owned by the physics list that builds the processes, not by the particle.
  G4ProcessManager* GetProcessManager() const { return theProcessManager; }
  void SetProcessManager(G4ProcessManager* aProcessManager) { theProcessManager = aProcessManager; }

  // Whether production thresholds apply to this particle as a secondary.
  G4bool GetApplyCutsFlag() const { return fApplyCutsFlag; }
  void SetApplyCutsFlag(G4bool flag) { fApplyCutsFlag = flag; }

  // A small dense index given at registration, so that per-particle data can
  // live in arrays instead of maps keyed by name.
  G4int GetParticleDefinitionID() const { return theParticleDefinitionID; }

  G4ParticleTable* GetParticleTable() const;

  void DumpTable() const;
  void SetVerboseLevel(G4int value) { verboseLevel = value; }
  G4int GetVerboseLevel() const { return verboseLevel; }

protected:
  void SetAtomicNumber(G4int value) { theAtomicNumber = value; }
  void SetAtomicMass(G4int value) { theAtomicMass = value; }

  G4bool isGeneralIon = false;

private:
  friend class G4ParticleTable;

  G4String theParticleName;
  G4double thePDGMass;
  G4double thePDGWidth;
  G4double thePDGCharge;
  G4int thePDGiSpin;
  G4double thePDGSpin;
  G4int thePDGiParity;
  G4int thePDGiConjugation;
  G4int thePDGiGParity;
  G4int thePDGiIsospin;
  G4int thePDGiIsospin3;
  G4double thePDGIsospin;
  G4double thePDGIsospin3;
  G4double thePDGMagneticMoment;
  G4int theLeptonNumber;
  G4int theBaryonNumber;
  G4String theParticleType;
  G4String theParticleSubType;
  G4int thePDGEncoding;
  G4int theAntiPDGEncoding;
  G4bool thePDGStable;
  G4double thePDGLifeTime;
  G4DecayTable* theDecayTable = nullptr;
  G4bool fShortLivedFlag;
  G4ProcessManager* theProcessManager = nullptr;
  G4bool fApplyCutsFlag = false;
  G4int theAtomicNumber = 0;
  G4int theAtomicMass = 0;
  G4int theParticleDefinitionID = -1;
  G4int verboseLevel = 1;
};

#endif
