/*
 * Supplies the one bottom quark object behind its three accessors.
 */
#include "G4BottomQuark.hh"

#include "G4SystemOfUnits.hh"

G4BottomQuark* G4BottomQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4BottomQuark* const instance = new G4BottomQuark();
  return instance;
}

G4BottomQuark* G4BottomQuark::BottomQuarkDefinition() { return Definition(); }
G4BottomQuark* G4BottomQuark::BottomQuark() { return Definition(); }

// Charge -1/3, parity +1 and code 5 are the reverse of the anti-bottom quark's; the shared mass,
// 4.18 GeV, must match there.
G4BottomQuark::G4BottomQuark()
  : G4ParticleDefinition("b_quark", 4.18 * GeV, 0.0 * MeV, -1. / 3. * eplus,
                         1, 1, 0, 0, 0, 0,
                         "quarks", 0, 0, 5,
                         true, -1.0, nullptr,
                         true, "bottom", 0, 0.0)
{}
