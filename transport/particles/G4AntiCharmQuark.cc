/*
 * Supplies the one anti-charm quark object, built when an accessor is first called.
 */
#include "G4AntiCharmQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiCharmQuark* G4AntiCharmQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiCharmQuark* const instance = new G4AntiCharmQuark();
  return instance;
}

G4AntiCharmQuark* G4AntiCharmQuark::AntiCharmQuarkDefinition() { return Definition(); }
G4AntiCharmQuark* G4AntiCharmQuark::AntiCharmQuark() { return Definition(); }

// Mass and spin match the c quark, while charge (-2/3), parity and code (-4) change sign. The
// leading 1 is twice the spin.
G4AntiCharmQuark::G4AntiCharmQuark()
  : G4ParticleDefinition("anti_c_quark", 1.27 * GeV, 0.0 * MeV, -2. / 3. * eplus,
                         1, -1, 0, 0, 0, 0,
                         "quarks", 0, 0, -4,
                         true, -1.0, nullptr,
                         true, "charm", 0, 0.0)
{}
