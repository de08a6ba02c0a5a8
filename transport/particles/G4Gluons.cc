#include "G4Gluons.hh"

#include "G4SystemOfUnits.hh"

G4Gluons* G4Gluons::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Gluons* const instance = new G4Gluons();
  return instance;
}

G4Gluons* G4Gluons::GluonsDefinition() { return Definition(); }
G4Gluons* G4Gluons::Gluons() { return Definition(); }

G4Gluons::G4Gluons()
  : G4ParticleDefinition("gluon", 0.0 * MeV, 0.0 * MeV, 0.0,
                         2, -1, 0, 0, 0, 0,
                         "gluons", 0, 0, 21,
                         true, -1.0, nullptr,
                         true, "gluon", 21, 0.0)
{}
