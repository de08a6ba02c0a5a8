#include "Randomize.hh"

#include <memory>

CLHEP::HepRandomEngine* G4Random::sEngine = nullptr;
G4XoshiroEngine* G4Random::sInline = nullptr;

namespace
{
std::unique_ptr<CLHEP::HepRandomEngine>& ownedDefaultEngine()
{
  static std::unique_ptr<CLHEP::HepRandomEngine> engine;
  return engine;
}
}  // namespace

void G4Random::setTheEngine(CLHEP::HepRandomEngine* engine)
{
  sEngine = engine;
  sInline = dynamic_cast<G4XoshiroEngine*>(engine);
  CLHEP::HepRandom::setTheEngine(engine);
}

CLHEP::HepRandomEngine* G4Random::getTheEngine()
{
  if (sEngine == nullptr) {
    auto& owned = ownedDefaultEngine();
    owned = std::make_unique<G4XoshiroEngine>();
    setTheEngine(owned.get());
  }
  return sEngine;
}

namespace
{
// CLHEP 2.1's Mersenne twister does not rewind its output position when
// reseeded, so the same seed would give different sequences depending on how
// much had been drawn. Seeding a fresh engine and copying its state makes a
// seed mean one sequence.
template <class Seeding>
void reseed(CLHEP::HepRandomEngine* engine, Seeding seeding)
{
  if (auto* twister = dynamic_cast<CLHEP::MTwistEngine*>(engine)) {
    CLHEP::MTwistEngine fresh;
    seeding(fresh);
    *twister = fresh;
  }
  else {
    seeding(*engine);
  }
}
}  // namespace

void G4Random::setTheSeed(long seed, int lux)
{
  reseed(getTheEngine(), [&](CLHEP::HepRandomEngine& e) { e.setSeed(seed, lux); });
}

long G4Random::getTheSeed() { return getTheEngine()->getSeed(); }

void G4Random::setTheSeeds(const long* seeds, int lux)
{
  reseed(getTheEngine(), [&](CLHEP::HepRandomEngine& e) { e.setSeeds(seeds, lux); });
}

const long* G4Random::getTheSeeds() { return getTheEngine()->getSeeds(); }

void G4Random::saveEngineStatus(const char filename[]) { getTheEngine()->saveStatus(filename); }

void G4Random::restoreEngineStatus(const char filename[])
{
  getTheEngine()->restoreStatus(filename);
}

void G4Random::showEngineStatus() { getTheEngine()->showStatus(); }
