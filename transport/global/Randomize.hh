#ifndef Randomize_hh
#define Randomize_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Random/MTwistEngine.h>
#include <CLHEP/Random/RandExponential.h>
#include <CLHEP/Random/RandFlat.h>
#include <CLHEP/Random/RandGamma.h>
#include <CLHEP/Random/RandGauss.h>
#include <CLHEP/Random/RandLandau.h>
#include <CLHEP/Random/RandPoisson.h>
#include <CLHEP/Random/Random.h>

#include "G4Types.hh"
#include "G4XoshiroEngine.hh"

// The kernel's random-number front. The engine is a G4XoshiroEngine unless a
// caller sets another (any CLHEP engine); CLHEP's distributions
// (RandGauss::shoot, ...) draw from the same engine. The transport loop draws
// several numbers a step, so while the engine is the kernel's own, flat()
// steps it inline instead of through a virtual call.
class G4Random
{
public:
  static void setTheEngine(CLHEP::HepRandomEngine* engine);
  static CLHEP::HepRandomEngine* getTheEngine();
  static void setTheSeed(long seed, int lux = 3);
  static long getTheSeed();
  static void setTheSeeds(const long* seeds, int lux = -1);
  static const long* getTheSeeds();
  static void saveEngineStatus(const char filename[] = "Config.conf");
  static void restoreEngineStatus(const char filename[] = "Config.conf");
  static void showEngineStatus();

  static G4double flat()
  {
    if (sInline != nullptr) return sInline->Flat();
    return getTheEngine()->flat();
  }

private:
  static CLHEP::HepRandomEngine* sEngine;
  // sEngine when it is a G4XoshiroEngine, else null.
  static G4XoshiroEngine* sInline;
};

inline G4double G4UniformRand() { return G4Random::flat(); }

#endif
