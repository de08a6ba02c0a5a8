#ifndef DecayTestSupport_hh
#define DecayTestSupport_hh

#include <cmath>

#include "../particles/ParticleTestSupport.hh"
#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4ThreeVector.hh"
#include "Randomize.hh"

inline const G4ParticleDefinition* FindParticle(const char* name)
{
  return G4ParticleTable::GetParticleTable()->FindParticle(name);
}

// Energy and momentum the products carry, the local deposit included.
struct Balance
{
  G4double energy = 0.0;
  G4double kinetic = 0.0;
  G4ThreeVector momentum;
};

inline Balance Sum(const G4DecayProducts& products)
{
  Balance sum;
  sum.energy = products.GetLocalEnergyDeposit();
  sum.kinetic = products.GetLocalEnergyDeposit();
  for (G4int i = 0; i < products.entries(); ++i) {
    sum.energy += products[i]->GetTotalEnergy();
    sum.kinetic += products[i]->GetKineticEnergy();
    sum.momentum += products[i]->GetMomentum();
  }
  return sum;
}

// A sample mean and the standard error it has.
struct Moments
{
  G4double n = 0.0;
  G4double sum = 0.0;
  G4double sum2 = 0.0;
  void Add(G4double x)
  {
    n += 1.0;
    sum += x;
    sum2 += x * x;
  }
  G4double Mean() const { return sum / n; }
  G4double Error() const
  {
    const G4double mean = Mean();
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean) / n);
  }
};

// Binomial standard error of a fraction p measured on n trials.
inline G4double FractionError(G4double p, G4double n) { return std::sqrt(p * (1.0 - p) / n); }

#endif
