/*
 * Finds the photon threshold by computing, on a logarithmic energy grid, how many absorption
 * lengths fit in the cut. ComputeThreshold locates the grid point with the fewest, steps down from
 * it to the first bin where the criterion is met, and refines that bin by bisection. Both stages
 * use AbsorptionCrossSection, so they agree on the criterion.
 */
#include "G4RToEConvForGamma.hh"

#include <cmath>
#include <vector>

#include "G4BetheHeitlerModel.hh"
#include "G4Material.hh"
#include "G4PhotonAtomicData.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kAbsorptionLengths = 5.;
constexpr std::size_t kBinsPerDecade = 40;
}  // namespace

G4double G4RToEConvForGamma::AbsorptionCrossSection(const G4Material& material, G4double energy)
{
  // Atoms per volume times a cross section per atom gives an inverse length, so multiplying the
  // sum by the cut gives a pure number.
  const G4double* atoms = material.GetVecNbOfAtomsPerVolume();
  G4double sum = 0.;
  for (std::size_t i = 0; i < material.GetNumberOfElements(); ++i) {
    const G4int z = material.GetElement(static_cast<G4int>(i))->GetZasInt();
    sum += atoms[i] *
           (G4PhotonAtomicData::PhotoElectric(z, energy) + G4PhotonAtomicData::Compton(z, energy) +
            G4BetheHeitlerModel::CrossSectionPerAtom(z, energy));
  }
  return sum;
}

G4double G4RToEConvForGamma::ComputeThreshold(G4double rangeCut, const G4Material& material) const
{
  const G4double low = GetLowEdgeEnergy();
  const G4double high = GetHighEdgeEnergy();
  // The added 1 counts grid points rather than bins: four decades give 160 bins and 161 points.
  const auto n = static_cast<std::size_t>(std::lround(kBinsPerDecade * std::log10(high / low))) + 1;
  const G4double step = std::pow(high / low, 1. / static_cast<G4double>(n - 1));
  // Absorption lengths that fit in the cut, on the grid.
  std::vector<G4double> energy(n);
  std::vector<G4double> depth(n);
  std::size_t mostPenetrating = 0;
  for (std::size_t i = 0; i < n; ++i) {
    energy[i] = low * std::pow(step, static_cast<G4double>(i));
    depth[i] = AbsorptionCrossSection(material, energy[i]) * rangeCut;
    if (depth[i] < depth[mostPenetrating]) mostPenetrating = i;
  }
  // Even the most penetrating photon on the grid is absorbed, so the search has no upper crossing
  // and stops at that energy.
  if (depth[mostPenetrating] >= kAbsorptionLengths) return energy[mostPenetrating];
  // Guarantees that the downward search ends, as depth[0] is at least 5 from here on. The check
  // before it ensures that the search starts above index 0.
  if (depth[0] < kAbsorptionLengths) return low;
  // Searching downwards picks the highest crossing. With depths 9, 6, 4, 7, 3 the minimum is the
  // last point and the search stops at once, between 7 and 3, not at the lower crossing between 6
  // and 4.
  std::size_t i = mostPenetrating;
  while (depth[i - 1] < kAbsorptionLengths) --i;
  // Between energy[i - 1] (absorbed) and energy[i] (not): bisect, an edge in
  // the bin being found as the jump it is.
  G4double lo = energy[i - 1];
  G4double hi = energy[i];
  // A bin spans a factor of about 1.06, and 40 halvings on the logarithmic scale shrink it to a
  // relative width near 5e-14.
  for (int k = 0; k < 40; ++k) {
    // The geometric mean is the midpoint in log energy, matching the grid.
    const G4double mid = std::sqrt(lo * hi);
    if (AbsorptionCrossSection(material, mid) * rangeCut >= kAbsorptionLengths)
      lo = mid;
    else
      hi = mid;
  }
  return std::sqrt(lo * hi);
}
