#ifndef G4CerenkovModel_hh
#define G4CerenkovModel_hh

#include <vector>

#include "G4OpticalSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4Material;
class G4MaterialPropertiesTable;
class G4MaterialPropertyVector;

// Cerenkov light of a charged particle in a material with a refractive index
// (the RINDEX property, linear between its points). The yield is the
// Frank-Tamm formula,
//   dN/dx = (alpha z^2 / hbar c) * integral of (1 - 1 / (n(E)^2 beta^2)) dE
// over the photon energies where n(E) beta > 1, integrated exactly on the
// piecewise-linear index (the integral of 1/n^2 over a segment from a to b
// is (b - a) / (n(a) n(b))). Photons go out on the cone cos(theta) =
// 1 / (n beta), polarised in the plane of the particle and the photon,
// perpendicular to the photon.
//
// The per-material sums are kept by material index and remade when the
// material's properties table or its RINDEX vector changes.
class G4CerenkovModel
{
public:
  // Photons per unit length for charge z (in units of e+) at speed beta;
  // zero without RINDEX.
  G4double MeanNumberOfPhotons(const G4Material& material, G4double charge, G4double beta);

  // Appends n photons emitted along a straight step along `direction`, the
  // speed going linearly from beta1 to beta2; their energies follow the
  // Frank-Tamm spectrum at the speed where each is made. Returns how many
  // were made (fewer than n only if the speed never exceeds c / n).
  G4int GeneratePhotons(G4int n, const G4Material& material, G4double beta1, G4double beta2,
                        const G4ThreeVector& direction, std::vector<G4OpticalSecondary>& out);

  // The slowest speed at which the material radiates at all (1 / n_max);
  // 1 without RINDEX.
  G4double ThresholdBeta(const G4Material& material);

private:
  struct Entry
  {
    const G4MaterialPropertiesTable* table = nullptr;
    const G4MaterialPropertyVector* rindex = nullptr;
    size_t length = 0;
    G4double eMin = 0.;
    G4double eMax = 0.;
    G4double nMin = 0.;
    G4double nMax = 0.;
    G4double widthSum = 0.;     // integral of dE
    G4double inverseN2Sum = 0.; // integral of dE / n^2
  };

  const Entry& Lookup(const G4Material& material);
  static G4double Integral(const Entry& entry, G4double beta);

  std::vector<Entry> fEntries;
};

#endif
