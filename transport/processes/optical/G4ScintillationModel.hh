#ifndef G4ScintillationModel_hh
#define G4ScintillationModel_hh

#include <array>
#include <vector>

#include "G4OpticalSecondary.hh"
#include "globals.hh"

class G4Material;
class G4MaterialPropertiesTable;
class G4MaterialPropertyVector;

// Scintillation light: a material scintillates when its properties table has
// SCINTILLATIONYIELD (photons per unit deposited energy) and at least one
// emission spectrum SCINTILLATIONCOMPONENT1..3. A deposit E makes on average
// yield x E photons; above 10 the number is Gaussian with width
// RESOLUTIONSCALE x sqrt(mean) (1 when absent), below it Poisson. Each photon
// belongs to a component chosen by the relative yields SCINTILLATIONYIELD1..3
// (equal shares when absent), takes its energy from that component's
// spectrum (linear between points), is emitted isotropically with a random
// polarisation, and is delayed by the component's decay time
// SCINTILLATIONTIMECONSTANTk (exponential; with SCINTILLATIONRISETIMEk, the
// difference of two exponentials). A component without a decay time emits
// promptly.
class G4ScintillationModel
{
public:
  // Whether the material scintillates at all.
  G4bool Scintillates(const G4Material& material);
  // Mean number of photons for the deposit.
  G4double MeanNumberOfPhotons(const G4Material& material, G4double energyDeposit);
  // The number of photons for one deposit, with its fluctuation.
  G4long SampleNumberOfPhotons(const G4Material& material, G4double energyDeposit);
  // Appends n photons spread uniformly along the step. Returns how many.
  G4int GeneratePhotons(G4long n, const G4Material& material, std::vector<G4OpticalSecondary>& out);

private:
  struct Component
  {
    const G4MaterialPropertyVector* spectrum = nullptr;
    std::vector<G4double> cumulative;  // integral of the spectrum up to each point
    G4double share = 0.;               // cumulative share of the photons, up to this one
    G4double decayTime = 0.;
    G4double riseTime = 0.;
  };
  struct Entry
  {
    const G4MaterialPropertiesTable* table = nullptr;
    std::array<const G4MaterialPropertyVector*, 3> spectra{};
    std::array<size_t, 3> lengths{};
    G4bool active = false;
    G4double yield = 0.;
    G4double resolutionScale = 1.;
    std::vector<Component> components;
  };

  Entry& Lookup(const G4Material& material);
  static G4double SampleEnergy(const Component& component);
  static G4double SampleDelay(const Component& component);

  std::vector<Entry> fEntries;
};

#endif
