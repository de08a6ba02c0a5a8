/*
 * Supplies the single charged geantino object, a massless, spinless test particle.
 */
#include "G4ChargedGeantino.hh"

#include "G4SystemOfUnits.hh"

G4ChargedGeantino* G4ChargedGeantino::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4ChargedGeantino* const instance = new G4ChargedGeantino();
  return instance;
}

G4ChargedGeantino* G4ChargedGeantino::ChargedGeantinoDefinition() { return Definition(); }
G4ChargedGeantino* G4ChargedGeantino::ChargedGeantino() { return Definition(); }

// The unit charge is what sets it up to bend in a field. Its particle code is 0, which identifies
// no PDG particle, so tell it by name.
G4ChargedGeantino::G4ChargedGeantino()
  : G4ParticleDefinition("chargedgeantino", 0.0 * MeV, 0.0 * MeV, +1. * eplus,
                         0, 0, 0, 0, 0, 0,
                         "geantino", 0, 0, 0,
                         true, 0.0, nullptr,
                         false, "geantino", 0, 0.0)
{}
