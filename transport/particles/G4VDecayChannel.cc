/*
 * Stores a decay mode as particle names and turns them into definitions only when asked. The
 * daughter names and the cached pointers sit in two parallel vectors that must keep the same
 * length. Getters go through Resolve, which fills the cache even from const methods, and setters
 * clear the cached pointer so that the next getter looks up the new name.
 */
#include "G4VDecayChannel.hh"

#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"

G4VDecayChannel::G4VDecayChannel(const G4String& kinematics, const G4String& parent,
                                 G4double branchingRatio, G4int daughterCount,
                                 const G4String& daughter1, const G4String& daughter2,
                                 const G4String& daughter3, const G4String& daughter4,
                                 const G4String& daughter5)
  : kinematics_name(kinematics),
    rbranch(branchingRatio < 0.0 ? 0.0 : branchingRatio),
    parent_name(parent)
{
  const G4String* names[] = {&daughter1, &daughter2, &daughter3, &daughter4, &daughter5};
  // The upper limit matches the five entries of names, which the loop below indexes up to
  // daughterCount.
  if (daughterCount < 1 || daughterCount > 5) {
    G4ExceptionDescription ed;
    ed << "A decay channel of " << parent << " needs 1 to 5 daughters, not "
       << daughterCount << ".";
    G4Exception("G4VDecayChannel::G4VDecayChannel()", "PART201", FatalException, ed);
  }
  for (G4int i = 0; i < daughterCount; ++i) daughters_name.push_back(*names[i]);
  fDaughters.assign(daughters_name.size(), nullptr);
}

G4ParticleDefinition* G4VDecayChannel::Resolve(const G4String& name,
                                               G4ParticleDefinition*& cache) const
{
  // A failed lookup leaves the cache null, so a particle defined later is still found by the next
  // call. Empty names skip the table.
  if (cache == nullptr && !name.empty())
    cache = G4ParticleTable::GetParticleTable()->FindParticle(name);
  return cache;
}

const G4String& G4VDecayChannel::GetDaughterName(G4int anIndex) const
{
  static const G4String none;
  if (anIndex < 0 || anIndex >= GetNumberOfDaughters()) return none;
  return daughters_name[anIndex];
}

G4ParticleDefinition* G4VDecayChannel::GetDaughter(G4int anIndex) const
{
  if (anIndex < 0 || anIndex >= GetNumberOfDaughters()) return nullptr;
  return Resolve(daughters_name[anIndex], fDaughters[anIndex]);
}

G4double G4VDecayChannel::GetDaughterMass(G4int anIndex) const
{
  const G4ParticleDefinition* daughter = GetDaughter(anIndex);
  return daughter != nullptr ? daughter->GetPDGMass() : 0.0;
}

void G4VDecayChannel::SetDaughter(G4int anIndex, const G4String& particle_name)
{
  if (anIndex < 0 || anIndex > 4) return;
  // Grows both vectors together. Setting index 4 on a channel of two daughters makes five slots,
  // with 2 and 3 left as empty names that resolve to nullptr.
  if (anIndex >= GetNumberOfDaughters()) {
    daughters_name.resize(anIndex + 1);
    fDaughters.resize(anIndex + 1, nullptr);
  }
  daughters_name[anIndex] = particle_name;
  fDaughters[anIndex] = nullptr;
}

// Keeps the name rather than the pointer, so the daughter is resolved through the table like the
// others; nullptr changes nothing.
void G4VDecayChannel::SetDaughter(G4int anIndex, const G4ParticleDefinition* particle_type)
{
  if (particle_type != nullptr) SetDaughter(anIndex, particle_type->GetParticleName());
}

G4ParticleDefinition* G4VDecayChannel::GetParent() const { return Resolve(parent_name, fParent); }

G4double G4VDecayChannel::GetParentMass() const
{
  const G4ParticleDefinition* parent = GetParent();
  return parent != nullptr ? parent->GetPDGMass() : 0.0;
}

void G4VDecayChannel::SetParent(const G4String& particle_name)
{
  parent_name = particle_name;
  fParent = nullptr;
}

void G4VDecayChannel::SetParent(const G4ParticleDefinition* particle_type)
{
  if (particle_type != nullptr) SetParent(particle_type->GetParticleName());
}

G4bool G4VDecayChannel::IsOKWithParentMass(G4double parentMass) const
{
  // Zero counts as a real mass here; only a negative value selects the parent's PDG mass.
  const G4double mass = parentMass < 0.0 ? GetParentMass() : parentMass;
  G4double sum = 0.0;
  // Daughters that cannot be resolved add 0 to the sum. For sigma+ to proton pi0 it is about 938.3
  // + 135.0 = 1073.3 MeV, which fits within 1189.37 MeV.
  for (G4int i = 0; i < GetNumberOfDaughters(); ++i) sum += GetDaughterMass(i);
  return sum <= mass;
}

void G4VDecayChannel::DumpInfo() const
{
  G4cout << " ->";
  for (G4int i = 0; i < GetNumberOfDaughters(); ++i) {
    G4cout << " " << daughters_name[i];
    if (GetDaughter(i) == nullptr) G4cout << " (not in the table)";
  }
  G4cout << ", fraction " << rbranch << " (" << kinematics_name << ")";
  G4cout << G4endl;
}
