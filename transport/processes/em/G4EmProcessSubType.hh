#ifndef G4EmProcessSubType_hh
#define G4EmProcessSubType_hh

// Subtypes of the electromagnetic processes (process type 2); the numbers are
// part of the public interface: hit records and listings carry them.
enum G4EmProcessSubType
{
  fCoulombScattering = 1,
  fIonisation = 2,
  fBremsstrahlung = 3,
  fPairProdByCharged = 4,
  fAnnihilation = 5,
  fAnnihilationToMuMu = 6,
  fAnnihilationToHadrons = 7,
  fNuclearStopping = 8,
  fElectronGeneralProcess = 9,
  fMultipleScattering = 10,
  fRayleigh = 11,
  fPhotoElectricEffect = 12,
  fComptonScattering = 13,
  fGammaConversion = 14,
  fGammaConversionToMuMu = 15,
  fGammaGeneralProcess = 16,
  fPositronGeneralProcess = 17,
  fAnnihilationToTauTau = 18,
  fCerenkov = 21,
  fScintillation = 22,
  fSynchrotronRadiation = 23,
  fTransitionRadiation = 24,
  fSurfaceReflection = 25,
  fDarkBremsstrahlung = 40,
  fMuonPairProdByCharged = 49
};

// The standard electromagnetic processes by name, with their subtypes
// (all of process type 2, electromagnetic).
struct G4EmProcessName
{
  const char* name;
  G4EmProcessSubType subType;
};

inline constexpr G4EmProcessName kG4EmProcessNames[] = {
  {"phot", fPhotoElectricEffect}, {"compt", fComptonScattering}, {"conv", fGammaConversion},
  {"Rayl", fRayleigh},            {"eIoni", fIonisation},        {"hIoni", fIonisation},
  {"ionIoni", fIonisation},       {"muIoni", fIonisation},       {"eBrem", fBremsstrahlung},
  {"annihil", fAnnihilation},     {"msc", fMultipleScattering},  {"CoulombScat", fCoulombScattering}};

#endif
