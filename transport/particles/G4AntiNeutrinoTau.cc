/*
 * Supplies the single tau antineutrino object; whichever accessor is called first builds it.
 */
#include "G4AntiNeutrinoTau.hh"

#include "G4SystemOfUnits.hh"

G4AntiNeutrinoTau* G4AntiNeutrinoTau::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiNeutrinoTau* const instance = new G4AntiNeutrinoTau();
  return instance;
}

G4AntiNeutrinoTau* G4AntiNeutrinoTau::AntiNeutrinoTauDefinition() { return Definition(); }
G4AntiNeutrinoTau* G4AntiNeutrinoTau::AntiNeutrinoTau() { return Definition(); }

// Mass is zero and the particle is stable, so width and lifetime are zero too. Code -16 and
// subtype "tau" set the flavour.
G4AntiNeutrinoTau::G4AntiNeutrinoTau()
  : G4ParticleDefinition("anti_nu_tau", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", -1, 0, -16,
                         true, 0.0, nullptr,
                         false, "tau", 0, 0.0)
{}
