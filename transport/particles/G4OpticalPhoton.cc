#include "G4OpticalPhoton.hh"

#include "G4SystemOfUnits.hh"

G4OpticalPhoton* G4OpticalPhoton::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4OpticalPhoton* const instance = new G4OpticalPhoton();
  return instance;
}

G4OpticalPhoton* G4OpticalPhoton::OpticalPhotonDefinition() { return Definition(); }
G4OpticalPhoton* G4OpticalPhoton::OpticalPhoton() { return Definition(); }

G4OpticalPhoton::G4OpticalPhoton()
  : G4ParticleDefinition("opticalphoton", 0.0 * MeV, 0.0 * MeV, 0.0,
                         2, -1, -1, 0, 0, 0,
                         "opticalphoton", 0, 0, -22,
                         true, 0.0, nullptr,
                         false, "photon", -22, 0.0)
{
  fMade = this;
}
