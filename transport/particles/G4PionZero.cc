#include "G4PionZero.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4PionZero* G4PionZero::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4PionZero* const instance = new G4PionZero();
  return instance;
}

G4PionZero* G4PionZero::PionZeroDefinition() { return Definition(); }
G4PionZero* G4PionZero::PionZero() { return Definition(); }

G4PionZero::G4PionZero()
  : G4ParticleDefinition("pi0", 134.9768 * MeV, hbar_Planck / (8.43e-17 * s), 0.0,
                         0, -1, 1, 2, 0, -1,
                         "meson", 0, 0, 111,
                         false, 8.43e-17 * s, nullptr,
                         false, "pi", 0, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  // The Dalitz channel takes the few rare modes (double Dalitz, e+e-).
  constexpr G4double share = 1.0 / 100;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("pi0", 98.823 * share, 2, "gamma", "gamma"));
  table->Insert(new G4PhaseSpaceDecayChannel("pi0", 1.177 * share, 3, "e+", "e-", "gamma"));
  SetDecayTable(table);
}
