#include "G4Geantino.hh"

#include "G4SystemOfUnits.hh"

G4Geantino* G4Geantino::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Geantino* const instance = new G4Geantino();
  return instance;
}

G4Geantino* G4Geantino::GeantinoDefinition() { return Definition(); }
G4Geantino* G4Geantino::Geantino() { return Definition(); }

G4Geantino::G4Geantino()
  : G4ParticleDefinition("geantino", 0.0 * MeV, 0.0 * MeV, 0.0,
                         0, 0, 0, 0, 0, 0,
                         "geantino", 0, 0, 0,
                         true, 0.0, nullptr,
                         false, "geantino", 0, 0.0)
{}
