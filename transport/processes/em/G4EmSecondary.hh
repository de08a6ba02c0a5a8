#ifndef G4EmSecondary_hh
#define G4EmSecondary_hh

#include <cstddef>

#include "G4ThreeVector.hh"
#include "globals.hh"

// PDG codes of the particles the electromagnetic models emit.
namespace G4EmPdg
{
constexpr G4int kGamma = 22;
constexpr G4int kElectron = 11;
constexpr G4int kPositron = -11;
}  // namespace G4EmPdg

// A particle made by an interaction: what the tracking turns into a track.
struct G4EmSecondary
{
  G4int pdgCode = 0;
  G4double kineticEnergy = 0.;
  G4ThreeVector direction;
};

// The outcome of one sampled interaction, in a fixed-size record so that the
// transport loop never allocates: the primary's new kinetic energy and
// direction (or that it is gone), the energy left at the point, and the
// secondaries.
struct G4EmFinalState
{
  static constexpr std::size_t kMaxSecondaries = 4;

  G4double kineticEnergy = 0.;
  G4ThreeVector direction;
  G4bool primaryKilled = false;
  G4double localEnergyDeposit = 0.;
  std::size_t numberOfSecondaries = 0;
  G4EmSecondary secondaries[kMaxSecondaries];

  void Reset(G4double energy, const G4ThreeVector& dir)
  {
    kineticEnergy = energy;
    direction = dir;
    primaryKilled = false;
    localEnergyDeposit = 0.;
    numberOfSecondaries = 0;
  }
  void Kill()
  {
    kineticEnergy = 0.;
    primaryKilled = true;
  }
  void AddSecondary(G4int pdg, G4double energy, const G4ThreeVector& dir)
  {
    if (numberOfSecondaries < kMaxSecondaries) {
      secondaries[numberOfSecondaries++] = G4EmSecondary{pdg, energy, dir};
    }
  }
  // Kinetic energy of the secondaries.
  G4double SecondaryEnergy() const
  {
    G4double sum = 0.;
    for (std::size_t i = 0; i < numberOfSecondaries; ++i) sum += secondaries[i].kineticEnergy;
    return sum;
  }
};

#endif
