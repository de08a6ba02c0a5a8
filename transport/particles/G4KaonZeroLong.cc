#include "G4KaonZeroLong.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4KaonZeroLong* G4KaonZeroLong::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4KaonZeroLong* const instance = new G4KaonZeroLong();
  return instance;
}

G4KaonZeroLong* G4KaonZeroLong::KaonZeroLongDefinition() { return Definition(); }
G4KaonZeroLong* G4KaonZeroLong::KaonZeroLong() { return Definition(); }

G4KaonZeroLong::G4KaonZeroLong()
  : G4ParticleDefinition("kaon0L", 497.611 * MeV, hbar_Planck / (5.116e-8 * s), 0.0,
                         0, -1, 0, 1, 0, 0,
                         "meson", 0, 0, 130,
                         false, 5.116e-8 * s, nullptr,
                         false, "kaon", 130, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  // The semileptonic modes split evenly between the two charge states; the
  // CP-violating two-pion modes are kept for their signature.
  constexpr G4double share = 1.0 / 99.9331;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 20.275 * share, 3,
                                             "pi+", "e-", "anti_nu_e"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 20.275 * share, 3, "pi-", "e+", "nu_e"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 13.52 * share, 3,
                                             "pi+", "mu-", "anti_nu_mu"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 13.52 * share, 3, "pi-", "mu+", "nu_mu"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 19.52 * share, 3, "pi0", "pi0", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 12.54 * share, 3, "pi+", "pi-", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 0.1967 * share, 2, "pi+", "pi-"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon0L", 0.0864 * share, 2, "pi0", "pi0"));
  SetDecayTable(table);
}
