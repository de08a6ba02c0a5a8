#include "G4TauMinus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4TauMinus* G4TauMinus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4TauMinus* const instance = new G4TauMinus();
  return instance;
}

G4TauMinus* G4TauMinus::TauMinusDefinition() { return Definition(); }
G4TauMinus* G4TauMinus::TauMinus() { return Definition(); }

G4TauMinus::G4TauMinus()
  : G4ParticleDefinition("tau-", 1776.86 * MeV, hbar_Planck / (290.3e-15 * s), -1. * eplus,
                         1, 0, 0, 0, 0, 0,
                         "lepton", 1, 0, 15,
                         false, 290.3e-15 * s, nullptr,
                         false, "tau", 0, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  // The main modes; the rest, spread over many rare ones (several with neutral
  // kaons, which the kernel does not define), is shared out among them.
  constexpr G4double share = 1.0 / 96.446;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 17.82 * share, 3,
                                             "e-", "anti_nu_e", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 17.39 * share, 3,
                                             "mu-", "anti_nu_mu", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 10.82 * share, 2, "pi-", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 25.49 * share, 3, "pi-", "pi0", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 9.26 * share, 4,
                                             "pi-", "pi0", "pi0", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 9.31 * share, 4,
                                             "pi-", "pi-", "pi+", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 4.62 * share, 5,
                                             "pi-", "pi-", "pi+", "pi0", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 1.04 * share, 5,
                                             "pi-", "pi0", "pi0", "pi0", "nu_tau"));
  table->Insert(new G4PhaseSpaceDecayChannel("tau-", 0.696 * share, 2, "kaon-", "nu_tau"));
  SetDecayTable(table);
}
