/*
 * Supplies the one electron definition, built from fixed properties on the first request. The
 * named accessors forward to Definition(), so callers get the same pointer whichever name they use
 * and may compare definitions by address.
 */
#include "G4Electron.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Electron* G4Electron::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Electron* const instance = new G4Electron();
  return instance;
}

G4Electron* G4Electron::ElectronDefinition() { return Definition(); }
G4Electron* G4Electron::Electron() { return Definition(); }

G4Electron::G4Electron()
  : G4ParticleDefinition("e-", electron_mass_c2, 0.0 * MeV, -1. * eplus,
                         1, 0, 0, 0, 0, 0,
                         "lepton", 1, 0, 11,
                         true, -1.0, nullptr,
                         false, "e", 0, -1.00115965218128 * Bohr_magneton)
{}
