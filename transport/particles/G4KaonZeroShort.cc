#include "G4KaonZeroShort.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4KaonZeroShort* G4KaonZeroShort::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4KaonZeroShort* const instance = new G4KaonZeroShort();
  return instance;
}

G4KaonZeroShort* G4KaonZeroShort::KaonZeroShortDefinition() { return Definition(); }
G4KaonZeroShort* G4KaonZeroShort::KaonZeroShort() { return Definition(); }

G4KaonZeroShort::G4KaonZeroShort()
  : G4ParticleDefinition("kaon0S", 497.611 * MeV, hbar_Planck / (0.8954e-10 * s), 0.0,
                         0, -1, 0, 1, 0, 0,
                         "meson", 0, 0, 310,
                         false, 0.8954e-10 * s, nullptr,
                         false, "kaon", 310, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  constexpr G4double share = 1.0 / 99.89;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0S", 69.2 * share, 2, "pi+", "pi-"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0S", 30.69 * share, 2, "pi0", "pi0"));
  SetDecayTable(table);
}
