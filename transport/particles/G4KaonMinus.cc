#include "G4KaonMinus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4KaonMinus* G4KaonMinus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4KaonMinus* const instance = new G4KaonMinus();
  return instance;
}

G4KaonMinus* G4KaonMinus::KaonMinusDefinition() { return Definition(); }
G4KaonMinus* G4KaonMinus::KaonMinus() { return Definition(); }

G4KaonMinus::G4KaonMinus()
  : G4ParticleDefinition("kaon-", 493.677 * MeV, hbar_Planck / (1.2380e-8 * s), -1. * eplus,
                         0, -1, 0, 1, -1, 0,
                         "meson", 0, 0, -321,
                         false, 1.2380e-8 * s, nullptr,
                         false, "kaon", 0, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  // Every mode above 0.1 %.
  constexpr G4double share = 1.0 / 99.995;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 63.56 * share, 2, "mu-", "anti_nu_mu"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 20.67 * share, 2, "pi-", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 5.583 * share, 3, "pi-", "pi-", "pi+"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 5.07 * share, 3, "pi0", "e-", "anti_nu_e"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 3.352 * share, 3,
                                             "pi0", "mu-", "anti_nu_mu"));
  table->Insert(new G4PhaseSpaceDecayChannel("kaon-", 1.76 * share, 3, "pi-", "pi0", "pi0"));
  SetDecayTable(table);
}
