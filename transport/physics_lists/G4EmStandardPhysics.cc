/*
 * Gives particles their electromagnetic processes. ConstructParticle defines the particles, and
 * ConstructProcess then walks the particle iterator and picks a set of processes by name, falling
 * back on charge, lifetime and type. Each particle gets process objects of its own, passed through
 * Register, which disposes of those that are refused. The particles must exist before the walk,
 * since one missing from the iterator gets nothing.
 */
#include "G4EmStandardPhysics.hh"

#include "G4ComptonScattering.hh"
#include "G4GammaConversion.hh"
#include "G4MuIonisation.hh"
#include "G4MuMultipleScattering.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleSets.hh"
#include "G4VProcess.hh"
#include "G4PhotoElectricEffect.hh"
#include "G4PhysicsListHelper.hh"
#include "G4RayleighScattering.hh"
#include "G4eBremsstrahlung.hh"
#include "G4eIonisation.hh"
#include "G4eMultipleScattering.hh"
#include "G4eplusAnnihilation.hh"
#include "G4hIonisation.hh"
#include "G4hMultipleScattering.hh"
#include "G4ionIonisation.hh"

G4EmStandardPhysics::G4EmStandardPhysics(G4int ver, const G4String& name)
  : G4VPhysicsConstructor(name, bElectromagnetic)
{
  SetVerboseLevel(ver);
}

G4EmStandardPhysics::~G4EmStandardPhysics() = default;

void G4EmStandardPhysics::ConstructParticle()
{
  G4ConstructAllParticles();
}

namespace
{
// Registers a process with the stage order of its kind, or deletes it when
// the particle refuses it.
void Register(G4VProcess* process, G4ParticleDefinition* particle)
{
  // A false return leaves the process with the caller, so it is freed here; after the call,
  // process may be dangling and must not be used.
  if (!G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(process, particle))
    delete process;
}
}  // namespace

void G4EmStandardPhysics::ConstructProcess()
{
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    const G4String& name = particle->GetParticleName();
    // The named cases come first because the last branch would also accept charged ones such as e-
    // or alpha and give them hadron ionisation.
    if (name == "gamma") {
      Register(new G4PhotoElectricEffect, particle);
      Register(new G4ComptonScattering, particle);
      Register(new G4GammaConversion, particle);
      Register(new G4RayleighScattering, particle);
    }
    else if (name == "e-") {
      Register(new G4eMultipleScattering, particle);
      Register(new G4eIonisation, particle);
      Register(new G4eBremsstrahlung, particle);
    }
    else if (name == "e+") {
      Register(new G4eMultipleScattering, particle);
      Register(new G4eIonisation, particle);
      Register(new G4eBremsstrahlung, particle);
      Register(new G4eplusAnnihilation, particle);
    }
    else if (name == "mu+" || name == "mu-") {
      Register(new G4MuMultipleScattering, particle);
      Register(new G4MuIonisation, particle);
    }
    else if (name == "GenericIon" || name == "alpha" || name == "He3") {
      Register(new G4hMultipleScattering, particle);
      Register(new G4ionIonisation, particle);
    }
    else if (particle->GetPDGCharge() != 0. && !particle->IsShortLived() &&
             name != "chargedgeantino") {
      // Protons, pions, kaons, deuterons, tritons, antiprotons, and every
      // other charged particle that lives long enough to be tracked; nuclei
      // already made as particles of their own read the ion tables.
      Register(new G4hMultipleScattering, particle);
      // Both type and subtype must match: the triton is a nucleus of subtype "static", so it takes
      // hadron ionisation.
      const G4bool generic =
        particle->GetParticleType() == "nucleus" && particle->GetParticleSubType() == "generic";
      if (generic)
        Register(new G4ionIonisation, particle);
      else
        Register(new G4hIonisation, particle);
    }
  }
}
