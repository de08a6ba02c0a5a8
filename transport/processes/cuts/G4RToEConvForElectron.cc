/*
 * Turns a range cut into an energy by tabulating the total energy loss on a logarithmic grid,
 * integrating it to a range table and inverting that table. G4RToEConvForPositron runs the same
 * code, with IsElectron switching the collision loss.
 */
#include "G4RToEConvForElectron.hh"

#include <cmath>
#include <memory>

#include "G4LossTableBuilder.hh"
#include "G4Material.hh"
#include "G4MollerBhabhaModel.hh"
#include "G4PhysicsLogVector.hh"
#include "G4SystemOfUnits.hh"
#include "G4eBremsstrahlungModel.hh"

G4double G4RToEConvForElectron::ComputeThreshold(G4double rangeCut,
                                                 const G4Material& material) const
{
  const G4double low = GetLowEdgeEnergy();
  const G4double high = GetHighEdgeEnergy();
  // Twenty bins per decade: edges four decades apart give 80 bins.
  const auto bins = static_cast<std::size_t>(std::lround(20. * std::log10(high / low)));
  G4PhysicsLogVector dedx(low, high, bins, true);
  const G4bool electron = IsElectron();
  for (std::size_t i = 0; i < dedx.GetVectorLength(); ++i) {
    const G4double e = dedx.Energy(i);
    // The kinetic energy is also passed as the cut, so no energy transfer is excluded from the
    // loss.
    const G4double loss = G4MollerBhabhaModel::ComputeDEDX(&material, e, e, electron) +
                          G4eBremsstrahlungModel::ComputeDEDX(&material, e, e);
    // A vacuum stops nothing: its range is beyond any cut.
    if (!(loss > 0.)) return low;
    dedx.PutValue(i, loss);
  }
  const std::unique_ptr<G4PhysicsVector> range(G4LossTableBuilder::BuildRangeVector(dedx));
  // Cuts outside the tabulated ranges return the grid's end energies, so the inverse table is only
  // read within its limits.
  if (rangeCut <= range->GetMinValue()) return low;
  if (rangeCut >= range->GetMaxValue()) return high;
  const std::unique_ptr<G4PhysicsVector> energy(
    G4LossTableBuilder::BuildInverseRangeVector(*range));
  return energy->Value(rangeCut);
}
