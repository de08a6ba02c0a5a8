/*
 * Supplies the single antiproton object, shared by all three accessors.
 */
#include "G4AntiProton.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4AntiProton* G4AntiProton::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiProton* const instance = new G4AntiProton();
  return instance;
}

G4AntiProton* G4AntiProton::AntiProtonDefinition() { return Definition(); }
G4AntiProton* G4AntiProton::AntiProton() { return Definition(); }

// Takes the proton's mass and flips the signs of charge, baryon number, I3, code and magnetic
// moment. The charge checks as I3 + B/2 = -1/2 - 1/2 = -1.
G4AntiProton::G4AntiProton()
  : G4ParticleDefinition("anti_proton", proton_mass_c2, 0.0 * MeV, -1. * eplus,
                         1, 1, 0, 1, -1, 0,
                         "baryon", 0, -1, -2212,
                         true, -1.0, nullptr,
                         false, "nucleon", 0, -2.7928473441 * nuclear_magneton)
{}
