/*
 * Builds the single positron definition on first request and returns that same object from each
 * accessor.
 */
#include "G4Positron.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Positron* G4Positron::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Positron* const instance = new G4Positron();
  return instance;
}

G4Positron* G4Positron::PositronDefinition() { return Definition(); }
G4Positron* G4Positron::Positron() { return Definition(); }

// Spin 1 here means one half. The particle is flagged stable and has no decay table, so the
// lifetime of -1.0 is no real duration.
G4Positron::G4Positron()
  : G4ParticleDefinition("e+", electron_mass_c2, 0.0 * MeV, +1. * eplus,
                         1, 0, 0, 0, 0, 0,
                         "lepton", -1, 0, -11,
                         true, -1.0, nullptr,
                         false, "e", 0, 1.00115965218128 * Bohr_magneton)
{}
