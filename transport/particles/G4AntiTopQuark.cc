/*
 * Supplies the one anti-top quark object through three accessors with the same result.
 */
#include "G4AntiTopQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiTopQuark* G4AntiTopQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiTopQuark* const instance = new G4AntiTopQuark();
  return instance;
}

G4AntiTopQuark* G4AntiTopQuark::AntiTopQuarkDefinition() { return Definition(); }
G4AntiTopQuark* G4AntiTopQuark::AntiTopQuark() { return Definition(); }

// The mass is given in GeV, unlike the light quarks' MeV; the unit factor brings both to the
// library's internal energy unit.
G4AntiTopQuark::G4AntiTopQuark()
  : G4ParticleDefinition("anti_t_quark", 172.69 * GeV, 0.0 * MeV, -2. / 3. * eplus,
                         1, -1, 0, 0, 0, 0,
                         "quarks", 0, 0, -6,
                         true, -1.0, nullptr,
                         true, "top", 0, 0.0)
{}
