/*
 * Supplies the one anti-down quark object behind three accessors that give the same pointer.
 */
#include "G4AntiDownQuark.hh"

#include "G4SystemOfUnits.hh"

G4AntiDownQuark* G4AntiDownQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiDownQuark* const instance = new G4AntiDownQuark();
  return instance;
}

G4AntiDownQuark* G4AntiDownQuark::AntiDownQuarkDefinition() { return Definition(); }
G4AntiDownQuark* G4AntiDownQuark::AntiDownQuark() { return Definition(); }

// Isospin is stored doubled: 1, +1 means I = 1/2, I3 = +1/2. With baryon number -1/3 the charge is
// 1/2 - 1/6 = +1/3.
G4AntiDownQuark::G4AntiDownQuark()
  : G4ParticleDefinition("anti_d_quark", 4.67 * MeV, 0.0 * MeV, +1. / 3. * eplus,
                         1, -1, 0, 1, 1, 0,
                         "quarks", 0, 0, -1,
                         true, -1.0, nullptr,
                         true, "down", 0, 0.0)
{}
