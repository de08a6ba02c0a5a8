#include "G4PionMinus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4PionMinus* G4PionMinus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4PionMinus* const instance = new G4PionMinus();
  return instance;
}

G4PionMinus* G4PionMinus::PionMinusDefinition() { return Definition(); }
G4PionMinus* G4PionMinus::PionMinus() { return Definition(); }

G4PionMinus::G4PionMinus()
  : G4ParticleDefinition("pi-", 139.57039 * MeV, hbar_Planck / (2.6033e-8 * s), -1. * eplus,
                         0, -1, 0, 2, -2, -1,
                         "meson", 0, 0, -211,
                         false, 2.6033e-8 * s, nullptr,
                         false, "pi", 0, 0.0)
{
  // pi- -> e- anti_nu_e (1.2e-4) is left out.
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("pi-", 1.0, 2, "mu-", "anti_nu_mu"));
  SetDecayTable(table);
}
