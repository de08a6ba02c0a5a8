/*
 * Brings the six quarks, their antiquarks, the gluon and the doubly charged delta into being by
 * calling their Definition methods. The returned pointers are dropped, since the calls matter only
 * for the definitions they create on first use.
 */
#include "G4ShortLivedConstructor.hh"

#include "G4UpQuark.hh"
#include "G4DownQuark.hh"
#include "G4StrangeQuark.hh"
#include "G4CharmQuark.hh"
#include "G4BottomQuark.hh"
#include "G4TopQuark.hh"
#include "G4AntiUpQuark.hh"
#include "G4AntiDownQuark.hh"
#include "G4AntiStrangeQuark.hh"
#include "G4AntiCharmQuark.hh"
#include "G4AntiBottomQuark.hh"
#include "G4AntiTopQuark.hh"
#include "G4Gluons.hh"
#include "G4DeltaPlusPlus.hh"

void G4ShortLivedConstructor::ConstructParticle()
{
  G4UpQuark::Definition();
  G4DownQuark::Definition();
  G4StrangeQuark::Definition();
  G4CharmQuark::Definition();
  G4BottomQuark::Definition();
  G4TopQuark::Definition();
  G4AntiUpQuark::Definition();
  G4AntiDownQuark::Definition();
  G4AntiStrangeQuark::Definition();
  G4AntiCharmQuark::Definition();
  G4AntiBottomQuark::Definition();
  G4AntiTopQuark::Definition();
  G4Gluons::Definition();
  G4DeltaPlusPlus::Definition();
}
