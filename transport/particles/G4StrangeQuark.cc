/*
 * Builds the single strange quark definition, marked both stable and short-lived, with no decay
 * table.
 */
#include "G4StrangeQuark.hh"

#include "G4SystemOfUnits.hh"

G4StrangeQuark* G4StrangeQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4StrangeQuark* const instance = new G4StrangeQuark();
  return instance;
}

G4StrangeQuark* G4StrangeQuark::StrangeQuarkDefinition() { return Definition(); }
G4StrangeQuark* G4StrangeQuark::StrangeQuark() { return Definition(); }

// The charge is a third of a unit; floating-point literals keep the division from truncating to
// zero.
G4StrangeQuark::G4StrangeQuark()
  : G4ParticleDefinition("s_quark", 93.4 * MeV, 0.0 * MeV, -1. / 3. * eplus,
                         1, 1, 0, 0, 0, 0,
                         "quarks", 0, 0, 3,
                         true, -1.0, nullptr,
                         true, "strange", 0, 0.0)
{}
