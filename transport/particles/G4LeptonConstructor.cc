#include "G4LeptonConstructor.hh"

#include "G4Electron.hh"
#include "G4Positron.hh"
#include "G4MuonMinus.hh"
#include "G4MuonPlus.hh"
#include "G4TauMinus.hh"
#include "G4TauPlus.hh"
#include "G4NeutrinoE.hh"
#include "G4AntiNeutrinoE.hh"
#include "G4NeutrinoMu.hh"
#include "G4AntiNeutrinoMu.hh"
#include "G4NeutrinoTau.hh"
#include "G4AntiNeutrinoTau.hh"

void G4LeptonConstructor::ConstructParticle()
{
  G4Electron::Definition();
  G4Positron::Definition();
  G4MuonMinus::Definition();
  G4MuonPlus::Definition();
  G4TauMinus::Definition();
  G4TauPlus::Definition();
  G4NeutrinoE::Definition();
  G4AntiNeutrinoE::Definition();
  G4NeutrinoMu::Definition();
  G4AntiNeutrinoMu::Definition();
  G4NeutrinoTau::Definition();
  G4AntiNeutrinoTau::Definition();
}
