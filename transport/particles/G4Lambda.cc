#include "G4Lambda.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Lambda* G4Lambda::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Lambda* const instance = new G4Lambda();
  return instance;
}

G4Lambda* G4Lambda::LambdaDefinition() { return Definition(); }
G4Lambda* G4Lambda::Lambda() { return Definition(); }

G4Lambda::G4Lambda()
  : G4ParticleDefinition("lambda", 1115.683 * MeV, hbar_Planck / (2.617e-10 * s), 0.0,
                         1, 1, 0, 0, 0, 0,
                         "baryon", 0, 1, 3122,
                         false, 2.617e-10 * s, nullptr,
                         false, "lambda", 0, -0.613 * nuclear_magneton)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  constexpr G4double share = 1.0 / 100;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("lambda", 64.1 * share, 2, "proton", "pi-"));
  table->Insert(new G4PhaseSpaceDecayChannel("lambda", 35.9 * share, 2, "neutron", "pi0"));
  SetDecayTable(table);
}
