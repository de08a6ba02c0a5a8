#include "G4MesonConstructor.hh"

#include "G4PionPlus.hh"
#include "G4PionMinus.hh"
#include "G4PionZero.hh"
#include "G4KaonPlus.hh"
#include "G4KaonMinus.hh"
#include "G4KaonZeroLong.hh"
#include "G4KaonZeroShort.hh"
#include "G4Eta.hh"

void G4MesonConstructor::ConstructParticle()
{
  G4PionPlus::Definition();
  G4PionMinus::Definition();
  G4PionZero::Definition();
  G4KaonPlus::Definition();
  G4KaonMinus::Definition();
  G4KaonZeroLong::Definition();
  G4KaonZeroShort::Definition();
  G4Eta::Definition();
}
