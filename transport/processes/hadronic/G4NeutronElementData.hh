#ifndef G4NeutronElementData_hh
#define G4NeutronElementData_hh

#include "G4SystemOfUnits.hh"
#include "globals.hh"

// Low-energy neutron data of the natural elements, from the bound scattering
// and 2200 m/s absorption cross sections of V. F. Sears, "Neutron scattering
// lengths and cross sections", Neutron News 3 (1992) 26.
//
// For each element: the nucleon number of the isotope that dominates its
// absorption (the one that captures); for the few elements whose absorption
// is mostly a charged-particle reaction (3He(n,p), 6Li(n,t), 10B(n,alpha),
// 14N(n,p)) the share of that reaction and its light product; and, for
// capturing isotopes whose neighbour is missing from the mass table, the
// neutron separation energy of the compound nucleus (AME2020: M. Wang et al.,
// Chinese Physics C 45 (2021) 030003), so that the capture gammas do not
// inherit the mass formula's spread.
struct G4NeutronElementData
{
  G4int Z;
  G4double boundScattering;   // barn
  G4double absorption;        // barn, at 2200 m/s
  G4int captureA;             // nucleon number of the capturing isotope
  G4double chargedFraction;   // share of the absorption going to a charged-particle channel
  G4int ejectileZ;            // light product of that channel
  G4int ejectileA;
  G4double chargedGamma;      // MeV: gamma of the heavy product's excited state, if any
  G4double chargedGammaShare; // how often that gamma comes
  G4double separationEnergy;  // MeV of the compound's last neutron; 0: from the masses

  // The entry for Z, or null for an element the table does not hold.
  static const G4NeutronElementData* Find(G4int Z);

  // Below this energy a neutron counts as thermalised: its cross sections are
  // those at the reference thermal energy and elastic collisions no longer
  // slow it down (the target nuclei's motion would balance them).
  static constexpr G4double ThermalLimit() { return 0.1 * CLHEP::eV; }
  // Kinetic energy of a 2200 m/s neutron, where absorption is tabulated.
  static constexpr G4double ThermalReferenceEnergy() { return 0.0253 * CLHEP::eV; }
};

#endif
