#include "G4SigmaMinus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4SigmaMinus* G4SigmaMinus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4SigmaMinus* const instance = new G4SigmaMinus();
  return instance;
}

G4SigmaMinus* G4SigmaMinus::SigmaMinusDefinition() { return Definition(); }
G4SigmaMinus* G4SigmaMinus::SigmaMinus() { return Definition(); }

G4SigmaMinus::G4SigmaMinus()
  : G4ParticleDefinition("sigma-", 1197.449 * MeV, hbar_Planck / (1.479e-10 * s), -1. * eplus,
                         1, 1, 0, 2, -2, 0,
                         "baryon", 0, 1, 3112,
                         false, 1.479e-10 * s, nullptr,
                         false, "sigma", 0, -1.160 * nuclear_magneton)
{
  // n pi- is 99.85 %; the radiative modes are left out.
  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("sigma-", 1.0, 2, "neutron", "pi-"));
  SetDecayTable(table);
}
