#ifndef G4ParticleTable_hh
#define G4ParticleTable_hh

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "G4ParticleDefinition.hh"
#include "G4ParticleTableIterator.hh"
#include "globals.hh"

class G4IonTable;

// The process-wide register of particle definitions, by name and by PDG code.
// Definitions enter it as they are constructed; the table never owns them.
class G4ParticleTable
{
public:
  using G4PTblDictionary = std::map<G4String, G4ParticleDefinition*>;
  using G4PTblDicIterator = G4ParticleTableIterator<G4String, G4ParticleDefinition*>;
  using G4PTblEncodingDictionary = std::unordered_map<G4int, G4ParticleDefinition*>;

  static G4ParticleTable* GetParticleTable();

  G4ParticleTable(const G4ParticleTable&) = delete;
  G4ParticleTable& operator=(const G4ParticleTable&) = delete;

  G4bool contains(const G4ParticleDefinition* particle) const;
  G4bool contains(const G4String& particle_name) const;
  G4int entries() const { return static_cast<G4int>(fDictionary.size()); }
  G4int size() const { return entries(); }

  // By position in name order; nullptr and "" outside 0..entries()-1.
  G4ParticleDefinition* GetParticle(G4int index) const;
  const G4String& GetParticleName(G4int index) const;

  // nullptr when nothing matches. Code 0 (geantinos, the generic ion) finds
  // nothing, as several particles share it.
  G4ParticleDefinition* FindParticle(const G4String& particle_name) const;
  G4ParticleDefinition* FindParticle(const char* particle_name) const;
  G4ParticleDefinition* FindParticle(G4int PDGEncoding) const;
  G4ParticleDefinition* FindParticle(const G4ParticleDefinition* particle) const;
  G4ParticleDefinition* FindAntiParticle(const G4String& particle_name) const;
  G4ParticleDefinition* FindAntiParticle(G4int PDGEncoding) const;
  G4ParticleDefinition* FindAntiParticle(const G4ParticleDefinition* particle) const;

  // The shared iterator over the name dictionary; call reset() before use.
  G4PTblDicIterator* GetIterator() const { return fIterator.get(); }

  G4IonTable* GetIonTable() const { return fIonTable.get(); }
  G4ParticleDefinition* GetGenericIon() const;

  // Returns the particle, or nullptr when a different particle already has
  // its name. Inserting the same particle twice is harmless.
  G4ParticleDefinition* Insert(G4ParticleDefinition* particle);
  void Remove(G4ParticleDefinition* particle);

  // Prints one particle, or every particle for "ALL".
  void DumpTable(const G4String& particle_name = "ALL");

  // Set once the physics list has constructed its particles.
  void SetReadiness(G4bool val = true) { fReady = val; }
  G4bool GetReadiness() const { return fReady; }

  void SetVerboseLevel(G4int value) { fVerbose = value; }
  G4int GetVerboseLevel() const { return fVerbose; }

private:
  G4ParticleTable();

  G4PTblDictionary fDictionary;
  G4PTblEncodingDictionary fEncodingDictionary;
  std::unique_ptr<G4PTblDicIterator> fIterator;
  std::unique_ptr<G4IonTable> fIonTable;
  G4int fNextDefinitionID = 0;
  G4bool fReady = false;
  G4int fVerbose = 1;
};

#endif
