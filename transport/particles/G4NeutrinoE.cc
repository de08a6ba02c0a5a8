#include "G4NeutrinoE.hh"

#include "G4SystemOfUnits.hh"

G4NeutrinoE* G4NeutrinoE::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4NeutrinoE* const instance = new G4NeutrinoE();
  return instance;
}

G4NeutrinoE* G4NeutrinoE::NeutrinoEDefinition() { return Definition(); }
G4NeutrinoE* G4NeutrinoE::NeutrinoE() { return Definition(); }

G4NeutrinoE::G4NeutrinoE()
  : G4ParticleDefinition("nu_e", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", 1, 0, 12,
                         true, 0.0, nullptr,
                         false, "e", 0, 0.0)
{}
