#include "G4MuonPlus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4MuonPlus* G4MuonPlus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4MuonPlus* const instance = new G4MuonPlus();
  return instance;
}

G4MuonPlus* G4MuonPlus::MuonPlusDefinition() { return Definition(); }
G4MuonPlus* G4MuonPlus::MuonPlus() { return Definition(); }

G4MuonPlus::G4MuonPlus()
  : G4ParticleDefinition("mu+", 105.6583755 * MeV, hbar_Planck / (2.1969811e-6 * s), +1. * eplus,
                         1, 0, 0, 0, 0, 0,
                         "lepton", -1, 0, -13,
                         false, 2.1969811e-6 * s, nullptr,
                         false, "mu", 0,
                         1.00116592061 * Bohr_magneton * electron_mass_c2 / (105.6583755 * MeV))
{
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("mu+", 1.0, 3, "e+", "nu_e", "anti_nu_mu"));
  SetDecayTable(table);
}
