#include "G4UpQuark.hh"

#include "G4SystemOfUnits.hh"

G4UpQuark* G4UpQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4UpQuark* const instance = new G4UpQuark();
  return instance;
}

G4UpQuark* G4UpQuark::UpQuarkDefinition() { return Definition(); }
G4UpQuark* G4UpQuark::UpQuark() { return Definition(); }

G4UpQuark::G4UpQuark()
  : G4ParticleDefinition("u_quark", 2.16 * MeV, 0.0 * MeV, +2. / 3. * eplus,
                         1, 1, 0, 1, 1, 0,
                         "quarks", 0, 0, 2,
                         true, -1.0, nullptr,
                         true, "up", 0, 0.0)
{}
