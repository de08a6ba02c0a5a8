#include "G4Decay.hh"

#include <algorithm>
#include <cfloat>
#include <ostream>

#include "G4DecayKinematics.hh"
#include "G4DecayProducts.hh"
#include "G4DecayTable.hh"
#include "G4DynamicParticle.hh"
#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VDecayChannel.hh"

G4Decay::G4Decay(const G4String& processName) : G4Decay(processName, DECAY) {}

G4Decay::G4Decay(const G4String& processName, G4int subType)
  : G4VRestDiscreteProcess(processName, fDecay)
{
  SetProcessSubType(subType);
}

G4Decay::~G4Decay() = default;

G4bool G4Decay::IsApplicable(const G4ParticleDefinition& particle)
{
  if (particle.IsShortLived() || particle.GetPDGStable()) return false;
  if (particle.GetPDGLifeTime() < 0.0 || particle.GetPDGMass() <= 0.0) return false;
  if (G4IonTable::IsIon(&particle)) return false;
  const G4DecayTable* table = particle.GetDecayTable();
  return table != nullptr && table->entries() > 0;
}

G4double G4Decay::MeanLifeOf(const G4ParticleDefinition& particle) const
{
  if (particle.GetPDGStable() || particle.GetDecayTable() == nullptr) return -1.0;
  return particle.GetPDGLifeTime();
}

G4DecayTable* G4Decay::DecayTableOf(const G4ParticleDefinition& particle) const
{
  return particle.GetDecayTable();
}

G4double G4Decay::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition* condition)
{
  *condition = NotForced;
  const G4DynamicParticle* particle = track.GetDynamicParticle();
  const G4double life = MeanLifeOf(*particle->GetDefinition());
  const G4double mass = particle->GetMass();
  if (life < 0.0 || mass <= 0.0) return DBL_MAX;
  // beta gamma = p / m. Without a lifetime the particle decays where it is:
  // the smallest positive path, as zero would mean "never" to the base class.
  const G4double path = c_light * life * (particle->GetTotalMomentum() / mass);
  return path > 0.0 ? path : DBL_MIN;
}

G4double G4Decay::GetMeanLifeTime(const G4Track& track, G4ForceCondition* condition)
{
  *condition = NotForced;
  const G4double life = MeanLifeOf(*track.GetDefinition());
  return life < 0.0 ? DBL_MAX : life;
}

G4VParticleChange* G4Decay::PostStepDoIt(const G4Track& track, const G4Step&)
{
  return DecayIt(track);
}

G4VParticleChange* G4Decay::AtRestDoIt(const G4Track& track, const G4Step&)
{
  return DecayIt(track);
}

G4VParticleChange* G4Decay::DecayIt(const G4Track& track)
{
  // The change starts from the track as it is now: daughters are emitted at
  // its present position and global time.
  aParticleChange.Initialize(track);
  ClearNumberOfInteractionLengthLeft();

  const G4DynamicParticle* parent = track.GetDynamicParticle();
  const G4ParticleDefinition& definition = *parent->GetDefinition();
  // Something that does not decay here (a stable ion at rest, which the
  // stepping manager then stops) is left as it is.
  G4DecayTable* table = MeanLifeOf(definition) < 0.0 ? nullptr : DecayTableOf(definition);
  if (table == nullptr) return &aParticleChange;

  const G4double mass = parent->GetMass();
  G4VDecayChannel* channel = table->SelectADecayChannel(mass);
  G4DecayProducts* products =
    channel != nullptr ? G4DecayKinematics::DecayIt(*channel, mass) : nullptr;
  if (products == nullptr) {
    // Nothing is lost: the particle goes on, and tries again later.
    WarnNoDecay(*parent);
    return &aParticleChange;
  }

  if (parent->GetKineticEnergy() > 0.0) {
    // beta from the momentum, which the kinetic energy gives to full
    // precision even for a slow heavy ion.
    const G4ThreeVector beta = parent->GetMomentum() / parent->GetTotalEnergy();
    products->Boost(beta.x(), beta.y(), beta.z());
  }
  aParticleChange.SetNumberOfSecondaries(products->entries());
  while (G4DynamicParticle* daughter = products->PopProducts())
    aParticleChange.AddSecondary(daughter);
  aParticleChange.ProposeLocalEnergyDeposit(products->GetLocalEnergyDeposit());
  aParticleChange.ProposeTrackStatus(fStopAndKill);
  delete products;
  return &aParticleChange;
}

void G4Decay::WarnNoDecay(const G4DynamicParticle& particle)
{
  const G4ParticleDefinition* definition = particle.GetDefinition();
  if (std::find(fWarned.begin(), fWarned.end(), definition) != fWarned.end()) return;
  fWarned.push_back(definition);
  G4ExceptionDescription ed;
  ed << "No decay of " << definition->GetParticleName() << " of mass "
     << particle.GetMass() / MeV << " MeV can be made; it goes on undecayed.";
  G4Exception("G4Decay::DecayIt()", "DECAY601", JustWarning, ed);
}

void G4Decay::ProcessDescription(std::ostream& out) const
{
  G4VRestDiscreteProcess::ProcessDescription(out);
  out << "  Decay of unstable particles through their decay tables, in flight over beta gamma c "
         "tau and at rest after their mean life.\n";
}
