#include "G4Neutron.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Neutron* G4Neutron::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Neutron* const instance = new G4Neutron();
  return instance;
}

G4Neutron* G4Neutron::NeutronDefinition() { return Definition(); }
G4Neutron* G4Neutron::Neutron() { return Definition(); }

G4Neutron::G4Neutron()
  : G4ParticleDefinition("neutron", neutron_mass_c2, hbar_Planck / (878.4 * s), 0.0,
                         1, 1, 0, 1, -1, 0,
                         "baryon", 0, 1, 2112,
                         false, 878.4 * s, nullptr,
                         false, "nucleon", 0, -1.91304273 * nuclear_magneton)
{
  SetAtomicNumber(0);
  SetAtomicMass(1);

  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("neutron", 1.0, 3, "proton", "e-", "anti_nu_e"));
  SetDecayTable(table);
}
