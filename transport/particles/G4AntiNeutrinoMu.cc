/*
 * Supplies the single muon antineutrino object, created on demand by its accessors.
 */
#include "G4AntiNeutrinoMu.hh"

#include "G4SystemOfUnits.hh"

G4AntiNeutrinoMu* G4AntiNeutrinoMu::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4AntiNeutrinoMu* const instance = new G4AntiNeutrinoMu();
  return instance;
}

G4AntiNeutrinoMu* G4AntiNeutrinoMu::AntiNeutrinoMuDefinition() { return Definition(); }
G4AntiNeutrinoMu* G4AntiNeutrinoMu::AntiNeutrinoMu() { return Definition(); }

// Differs from the electron antineutrino in name, code (-14) and subtype "mu" alone; a change to
// the common values belongs in all three antineutrinos.
G4AntiNeutrinoMu::G4AntiNeutrinoMu()
  : G4ParticleDefinition("anti_nu_mu", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", -1, 0, -14,
                         true, 0.0, nullptr,
                         false, "mu", 0, 0.0)
{}
