/*
 * Supplies the single antineutron object and gives it its beta decay.
 */
#include "G4AntiNeutron.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4AntiNeutron* G4AntiNeutron::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiNeutron* const instance = new G4AntiNeutron();
  return instance;
}

G4AntiNeutron* G4AntiNeutron::AntiNeutronDefinition() { return Definition(); }
G4AntiNeutron* G4AntiNeutron::AntiNeutron() { return Definition(); }

// Width follows from the lifetime: hbar / 878.4 s is about 7.5e-25 MeV. Change both together.
G4AntiNeutron::G4AntiNeutron()
  : G4ParticleDefinition("anti_neutron", neutron_mass_c2, hbar_Planck / (878.4 * s), 0.0,
                         1, 1, 0, 1, 1, 0,
                         "baryon", 0, -1, -2112,
                         false, 878.4 * s, nullptr,
                         false, "nucleon", 0, 1.91304273 * nuclear_magneton)
{
  auto* table = new G4DecayTable();
  // Charge balances, -1 + 1 + 0 = 0, as does baryon number. The table takes ownership, and any
  // further channel must name the same parent.
  table->Insert(new G4PhaseSpaceDecayChannel("anti_neutron", 1.0, 3, "anti_proton", "e+", "nu_e"));
  SetDecayTable(table);
}
