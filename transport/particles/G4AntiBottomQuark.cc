/*
 * Defines the anti-bottom quark as a single shared particle object, which all three accessors
 * return.
 */
#include "G4AntiBottomQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiBottomQuark* G4AntiBottomQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiBottomQuark* const instance = new G4AntiBottomQuark();
  return instance;
}

G4AntiBottomQuark* G4AntiBottomQuark::AntiBottomQuarkDefinition() { return Definition(); }
G4AntiBottomQuark* G4AntiBottomQuark::AntiBottomQuark() { return Definition(); }

// Charge is +1/3, opposite to the b quark, and the code is -5. The decimal points matter: integer
// 1 / 3 would give 0.
G4AntiBottomQuark::G4AntiBottomQuark()
  : G4ParticleDefinition("anti_b_quark", 4.18 * GeV, 0.0 * MeV, +1. / 3. * eplus,
                         1, -1, 0, 0, 0, 0,
                         "quarks", 0, 0, -5,
                         true, -1.0, nullptr,
                         true, "bottom", 0, 0.0)
{}
