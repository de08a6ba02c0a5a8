/*
 * Supplies the one anti-strange quark object, made by the first accessor call.
 */
#include "G4AntiStrangeQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiStrangeQuark* G4AntiStrangeQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiStrangeQuark* const instance = new G4AntiStrangeQuark();
  return instance;
}

G4AntiStrangeQuark* G4AntiStrangeQuark::AntiStrangeQuarkDefinition() { return Definition(); }
G4AntiStrangeQuark* G4AntiStrangeQuark::AntiStrangeQuark() { return Definition(); }

// Isospin is zero, so the charge comes from baryon number -1/3 and strangeness +1: (-1/3 + 1) / 2
// = +1/3.
G4AntiStrangeQuark::G4AntiStrangeQuark()
  : G4ParticleDefinition("anti_s_quark", 93.4 * MeV, 0.0 * MeV, +1. / 3. * eplus,
                         1, -1, 0, 0, 0, 0,
                         "quarks", 0, 0, -3,
                         true, -1.0, nullptr,
                         true, "strange", 0, 0.0)
{}
