/*
 * Supplies the one anti-up quark object, common to all callers.
 */
#include "G4AntiUpQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiUpQuark* G4AntiUpQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiUpQuark* const instance = new G4AntiUpQuark();
  return instance;
}

G4AntiUpQuark* G4AntiUpQuark::AntiUpQuarkDefinition() { return Definition(); }
G4AntiUpQuark* G4AntiUpQuark::AntiUpQuark() { return Definition(); }

// I3 is -1/2, stored doubled as -1, the opposite of the anti-down quark. The charge is then -1/2 -
// 1/6 = -2/3.
G4AntiUpQuark::G4AntiUpQuark()
  : G4ParticleDefinition("anti_u_quark", 2.16 * MeV, 0.0 * MeV, -2. / 3. * eplus,
                         1, -1, 0, 1, -1, 0,
                         "quarks", 0, 0, -2,
                         true, -1.0, nullptr,
                         true, "up", 0, 0.0)
{}
