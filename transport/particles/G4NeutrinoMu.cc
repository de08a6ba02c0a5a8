#include "G4NeutrinoMu.hh"

#include "G4SystemOfUnits.hh"

G4NeutrinoMu* G4NeutrinoMu::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4NeutrinoMu* const instance = new G4NeutrinoMu();
  return instance;
}

G4NeutrinoMu* G4NeutrinoMu::NeutrinoMuDefinition() { return Definition(); }
G4NeutrinoMu* G4NeutrinoMu::NeutrinoMu() { return Definition(); }

G4NeutrinoMu::G4NeutrinoMu()
  : G4ParticleDefinition("nu_mu", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", 1, 0, 14,
                         true, 0.0, nullptr,
                         false, "mu", 0, 0.0)
{}
