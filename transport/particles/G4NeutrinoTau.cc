#include "G4NeutrinoTau.hh"

#include "G4SystemOfUnits.hh"

G4NeutrinoTau* G4NeutrinoTau::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4NeutrinoTau* const instance = new G4NeutrinoTau();
  return instance;
}

G4NeutrinoTau* G4NeutrinoTau::NeutrinoTauDefinition() { return Definition(); }
G4NeutrinoTau* G4NeutrinoTau::NeutrinoTau() { return Definition(); }

G4NeutrinoTau::G4NeutrinoTau()
  : G4ParticleDefinition("nu_tau", 0.0 * MeV, 0.0 * MeV, 0.0,
                         1, 0, 0, 0, 0, 0,
                         "lepton", 1, 0, 16,
                         true, 0.0, nullptr,
                         false, "tau", 0, 0.0)
{}
