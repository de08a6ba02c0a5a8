#include "G4SigmaPlus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4SigmaPlus* G4SigmaPlus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4SigmaPlus* const instance = new G4SigmaPlus();
  return instance;
}

G4SigmaPlus* G4SigmaPlus::SigmaPlusDefinition() { return Definition(); }
G4SigmaPlus* G4SigmaPlus::SigmaPlus() { return Definition(); }

G4SigmaPlus::G4SigmaPlus()
  : G4ParticleDefinition("sigma+", 1189.37 * MeV, hbar_Planck / (0.8018e-10 * s), +1. * eplus,
                         1, 1, 0, 2, 2, 0,
                         "baryon", 0, 1, 3222,
                         false, 0.8018e-10 * s, nullptr,
                         false, "sigma", 0, 2.458 * nuclear_magneton)
{
  // PDG 2022 branching fractions in per cent, scaled to sum to one.
  constexpr G4double share = 1.0 / 99.88;  // per cent listed
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("sigma+", 51.57 * share, 2, "proton", "pi0"));
  table->Insert(new G4PhaseSpaceDecayChannel("sigma+", 48.31 * share, 2, "neutron", "pi+"));
  SetDecayTable(table);
}
