#include "G4Gamma.hh"

#include "G4SystemOfUnits.hh"

G4Gamma* G4Gamma::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Gamma* const instance = new G4Gamma();
  return instance;
}

G4Gamma* G4Gamma::GammaDefinition() { return Definition(); }
G4Gamma* G4Gamma::Gamma() { return Definition(); }

G4Gamma::G4Gamma()
  : G4ParticleDefinition("gamma", 0.0 * MeV, 0.0 * MeV, 0.0,
                         2, -1, -1, 0, 0, 0,
                         "gamma", 0, 0, 22,
                         true, 0.0, nullptr,
                         false, "photon", 22, 0.0)
{}
