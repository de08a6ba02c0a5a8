#include "G4PionPlus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4PionPlus* G4PionPlus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4PionPlus* const instance = new G4PionPlus();
  return instance;
}

G4PionPlus* G4PionPlus::PionPlusDefinition() { return Definition(); }
G4PionPlus* G4PionPlus::PionPlus() { return Definition(); }

G4PionPlus::G4PionPlus()
  : G4ParticleDefinition("pi+", 139.57039 * MeV, hbar_Planck / (2.6033e-8 * s), +1. * eplus,
                         0, -1, 0, 2, 2, -1,
                         "meson", 0, 0, 211,
                         false, 2.6033e-8 * s, nullptr,
                         false, "pi", 0, 0.0)
{
  // pi+ -> e+ nu_e (1.2e-4) is left out.
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("pi+", 1.0, 2, "mu+", "nu_mu"));
  SetDecayTable(table);
}
