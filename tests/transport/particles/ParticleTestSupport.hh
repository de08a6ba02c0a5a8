#ifndef ParticleTestSupport_hh
#define ParticleTestSupport_hh

#include <string>
#include <vector>

#include "G4BaryonConstructor.hh"
#include "G4BosonConstructor.hh"
#include "G4IonConstructor.hh"
#include "G4LeptonConstructor.hh"
#include "G4MesonConstructor.hh"
#include "G4ShortLivedConstructor.hh"
#include "G4coutDestination.hh"
#include "G4ios.hh"

// What a physics list does before anything asks the particle table.
inline void ConstructAllParticles()
{
  G4BosonConstructor::ConstructParticle();
  G4LeptonConstructor::ConstructParticle();
  G4MesonConstructor::ConstructParticle();
  G4BaryonConstructor::ConstructParticle();
  G4IonConstructor::ConstructParticle();
  G4ShortLivedConstructor::ConstructParticle();
}

// Catches the kernel's warnings for the lifetime of the object.
class CapturedKernelErrors : public G4coutDestination
{
public:
  CapturedKernelErrors() { G4iosSetDestination(this); }
  ~CapturedKernelErrors() override { G4iosSetDestination(nullptr); }
  G4int ReceiveG4cout(const G4String&) override { return 0; }
  G4int ReceiveG4cerr(const G4String& msg) override
  {
    text += msg;
    return 0;
  }
  std::string text;
};

#endif
