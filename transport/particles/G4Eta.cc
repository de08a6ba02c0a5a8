#include "G4Eta.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Eta* G4Eta::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Eta* const instance = new G4Eta();
  return instance;
}

G4Eta* G4Eta::EtaDefinition() { return Definition(); }
G4Eta* G4Eta::Eta() { return Definition(); }

G4Eta::G4Eta()
  : G4ParticleDefinition("eta", 547.862 * MeV, 1.31 * keV, 0.0,
                         0, -1, 1, 0, 0, 1,
                         "meson", 0, 0, 221,
                         false, hbar_Planck / (1.31 * keV), nullptr,
                         false, "eta", 0, 0.0)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  constexpr G4double share = 1.0 / 99.23;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("eta", 39.36 * share, 2, "gamma", "gamma"));
  table->Insert(new G4PhaseSpaceDecayChannel("eta", 32.57 * share, 3, "pi0", "pi0", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("eta", 23.02 * share, 3, "pi+", "pi-", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("eta", 4.28 * share, 3, "pi+", "pi-", "gamma"));
  SetDecayTable(table);
}
