/*
 * Supplies the single electron antineutrino object, shared by every caller of its accessors.
 */
#include "G4AntiNeutrinoE.hh"

#include "G4SystemOfUnits.hh"

G4AntiNeutrinoE* G4AntiNeutrinoE::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiNeutrinoE* const instance = new G4AntiNeutrinoE();
  return instance;
}

G4AntiNeutrinoE* G4AntiNeutrinoE::AntiNeutrinoEDefinition() { return Definition(); }
G4AntiNeutrinoE* G4AntiNeutrinoE::AntiNeutrinoE() { return Definition(); }

// Lepton number -1 and code -12 mark the antiparticle. As the charge is zero, these tell it from
// the neutrino, not the charge.
G4AntiNeutrinoE::G4AntiNeutrinoE()
  : G4ParticleDefinition("anti_nu_e", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", -1, 0, -12,
                         true, 0.0, nullptr,
                         false, "e", 0, 0.0)
{}
