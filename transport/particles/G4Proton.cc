/*
 * Builds the one proton definition on first request and returns that same object from each
 * accessor.
 */
#include "G4Proton.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Proton* G4Proton::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Proton* const instance = new G4Proton();
  return instance;
}

G4Proton* G4Proton::ProtonDefinition() { return Definition(); }
G4Proton* G4Proton::Proton() { return Definition(); }

G4Proton::G4Proton()
  : G4ParticleDefinition("proton", proton_mass_c2, 0.0 * MeV, +1. * eplus,
                         1, 1, 0, 1, 1, 0,
                         "baryon", 0, 1, 2212,
                         true, -1.0, nullptr,
                         false, "nucleon", 0, 2.79284734463 * nuclear_magneton)
{
  // The proton doubles as the hydrogen-1 nucleus, so it carries Z and A although its type is
  // baryon.
  SetAtomicNumber(1);
  SetAtomicMass(1);
}
