/*
 * Keeps the lookup of particle definitions in two maps, one keyed by name and one by nonzero PDG
 * code. Insert fills both, hands out a definition ID and passes ions on to the ion table; Remove
 * takes the particle out of all three but leaves its ID alone. The name map decides what is
 * registered: membership, access by index and dumping go through it. The code map holds one
 * particle per code, and antiparticle searches end there.
 */
#include "G4ParticleTable.hh"

#include "G4IonTable.hh"

G4ParticleTable* G4ParticleTable::GetParticleTable()
{
  // Never destroyed: the particle singletons outlive every other static and
  // would otherwise reach a dead table from their destructors.
  static G4ParticleTable* table = new G4ParticleTable;
  return table;
}

// The iterator keeps a pointer to fDictionary, so that member has to stay declared before
// fIterator.
G4ParticleTable::G4ParticleTable()
  : fIterator(std::make_unique<G4PTblDicIterator>(fDictionary)),
    fIonTable(std::make_unique<G4IonTable>())
{}

G4bool G4ParticleTable::contains(const G4ParticleDefinition* particle) const
{
  return particle != nullptr && FindParticle(particle) != nullptr;
}

G4bool G4ParticleTable::contains(const G4String& particle_name) const
{
  return fDictionary.find(particle_name) != fDictionary.end();
}

G4ParticleDefinition* G4ParticleTable::GetParticle(G4int index) const
{
  if (index < 0 || index >= entries()) return nullptr;
  auto it = fDictionary.begin();
  // Map iterators advance one entry at a time, so the cost grows with index. A position is good
  // only until an Insert or Remove shifts the name order.
  std::advance(it, index);
  return it->second;
}

const G4String& G4ParticleTable::GetParticleName(G4int index) const
{
  // Static because a reference is returned, which must outlive the call.
  static const G4String noName;
  const G4ParticleDefinition* particle = GetParticle(index);
  return particle != nullptr ? particle->GetParticleName() : noName;
}

G4ParticleDefinition* G4ParticleTable::FindParticle(const G4String& particle_name) const
{
  const auto it = fDictionary.find(particle_name);
  return it != fDictionary.end() ? it->second : nullptr;
}

G4ParticleDefinition* G4ParticleTable::FindParticle(const char* particle_name) const
{
  if (particle_name == nullptr) return nullptr;
  return FindParticle(G4String(particle_name));
}

G4ParticleDefinition* G4ParticleTable::FindParticle(G4int PDGEncoding) const
{
  if (PDGEncoding == 0) return nullptr;
  const auto it = fEncodingDictionary.find(PDGEncoding);
  return it != fEncodingDictionary.end() ? it->second : nullptr;
}

G4ParticleDefinition* G4ParticleTable::FindParticle(const G4ParticleDefinition* particle) const
{
  if (particle == nullptr) return nullptr;
  G4ParticleDefinition* found = FindParticle(particle->GetParticleName());
  // Another object may hold the same name, so addresses are compared: a namesake that Insert
  // turned down is not found.
  return found == particle ? found : nullptr;
}

G4ParticleDefinition* G4ParticleTable::FindAntiParticle(const G4String& particle_name) const
{
  return FindAntiParticle(FindParticle(particle_name));
}

G4ParticleDefinition* G4ParticleTable::FindAntiParticle(G4int PDGEncoding) const
{
  return FindAntiParticle(FindParticle(PDGEncoding));
}

G4ParticleDefinition* G4ParticleTable::FindAntiParticle(const G4ParticleDefinition* particle) const
{
  if (particle == nullptr) return nullptr;
  // The argument need not be registered itself; an anti code of 0, or one nobody holds, gives
  // nullptr.
  return FindParticle(particle->GetAntiPDGEncoding());
}

G4ParticleDefinition* G4ParticleTable::GetGenericIon() const { return FindParticle("GenericIon"); }

G4ParticleDefinition* G4ParticleTable::Insert(G4ParticleDefinition* particle)
{
  if (particle == nullptr) return nullptr;
  const G4String& name = particle->GetParticleName();
  const auto found = fDictionary.find(name);
  if (found != fDictionary.end()) {
    return found->second == particle ? particle : nullptr;
  }
  fDictionary.emplace(name, particle);
  // Codes are not unique (excited nuclei of unknown level share one): the
  // first particle keeps the code.
  const G4int code = particle->GetPDGEncoding();
  if (code != 0) fEncodingDictionary.emplace(code, particle);
  // IDs count up and are not reused, so after a Remove the highest one can exceed entries() - 1.
  // Size arrays indexed by ID with that in mind.
  particle->theParticleDefinitionID = fNextDefinitionID++;
  if (G4IonTable::IsIon(particle)) fIonTable->Insert(particle);
  return particle;
}

void G4ParticleTable::Remove(G4ParticleDefinition* particle)
{
  if (particle == nullptr) return;
  const auto found = fDictionary.find(particle->GetParticleName());
  if (found == fDictionary.end() || found->second != particle) return;
  // Must come before the search for a successor below, which walks fDictionary and could otherwise
  // pick this same particle again. The successor is the first match in name order, not the
  // earliest inserted.
  fDictionary.erase(found);
  const auto code = fEncodingDictionary.find(particle->GetPDGEncoding());
  if (code != fEncodingDictionary.end() && code->second == particle) {
    fEncodingDictionary.erase(code);
    // Another particle with the same code takes its place.
    for (const auto& entry : fDictionary) {
      if (entry.second->GetPDGEncoding() == particle->GetPDGEncoding()) {
        fEncodingDictionary.emplace(entry.second->GetPDGEncoding(), entry.second);
        break;
      }
    }
  }
  fIonTable->Remove(particle);
  // The shared iterator may point at the erased entry.
  fIterator->reset();
}

void G4ParticleTable::DumpTable(const G4String& particle_name)
{
  if (particle_name == "ALL" || particle_name == "all") {
    for (const auto& entry : fDictionary) entry.second->DumpTable();
    return;
  }
  const G4ParticleDefinition* particle = FindParticle(particle_name);
  if (particle != nullptr) {
    particle->DumpTable();
    return;
  }
  G4ExceptionDescription ed;
  ed << "Particle " << particle_name << " is not found.";
  G4Exception("G4ParticleTable::DumpTable()", "PART106", JustWarning, ed);
}
