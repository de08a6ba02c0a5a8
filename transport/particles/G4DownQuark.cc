#include "G4DownQuark.hh"

#include "G4SystemOfUnits.hh"

G4DownQuark* G4DownQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4DownQuark* const instance = new G4DownQuark();
  return instance;
}

G4DownQuark* G4DownQuark::DownQuarkDefinition() { return Definition(); }
G4DownQuark* G4DownQuark::DownQuark() { return Definition(); }

G4DownQuark::G4DownQuark()
  : G4ParticleDefinition("d_quark", 4.67 * MeV, 0.0 * MeV, -1. / 3. * eplus,
                         1, 1, 0, 1, -1, 0,
                         "quarks", 0, 0, 1,
                         true, -1.0, nullptr,
                         true, "down", 0, 0.0)
{}
