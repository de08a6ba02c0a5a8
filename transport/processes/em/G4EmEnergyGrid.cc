/*
 * Builds the shared logarithmic energy grid and finds where an energy lies in it. A lookup first
 * tries the few kept points and otherwise computes the logarithm and stores a new point in the
 * next slot, overwriting the oldest.
 */
#include "G4EmEnergyGrid.hh"

#include <algorithm>
#include <cmath>

#include "G4PhysicsLogVector.hh"

namespace
{
constexpr std::size_t kBinsPerDecade = 20;

std::size_t NumberOfBins()
{
  // 100 eV to 100 TeV spans 12 decades, hence 240 bins. Rounding keeps a result just under 240
  // from losing a bin.
  return static_cast<std::size_t>(std::lround(
    std::log10(G4EmEnergyGrid::kGridMaxEnergy / G4EmEnergyGrid::kGridMinEnergy) *
    static_cast<G4double>(kBinsPerDecade)));
}
}  // namespace

std::unique_ptr<G4PhysicsVector> G4EmEnergyGrid::NewLogVector()
{
  return std::make_unique<G4PhysicsLogVector>(kMinEnergy, kMaxEnergy, NumberOfBins(), true);
}

G4EmEnergyGrid::G4EmEnergyGrid() : fGrid(NewLogVector())
{
  fGridLogMin = fGrid->LogEnergy(0);
  fGridLastBin = fGrid->GetVectorLength() - 2;
  fGridBinsPerLog = static_cast<G4double>(fGridLastBin + 1) /
                    (fGrid->LogEnergy(fGridLastBin + 1) - fGridLogMin);
}
G4EmEnergyGrid::~G4EmEnergyGrid() = default;

G4double G4EmEnergyGrid::MinEnergy() { return kMinEnergy; }
G4double G4EmEnergyGrid::MaxEnergy() { return kMaxEnergy; }
std::size_t G4EmEnergyGrid::BinsPerDecade() { return kBinsPerDecade; }

// The reference points into the kept points, so a later lookup at a new energy may overwrite it.
const G4EmEnergyGrid::EnergyPoint& G4EmEnergyGrid::FindPoint(G4double energy) const
{
  // Mostly a new energy; the first kept point that matches is taken.
  if (const EnergyPoint* kept = KeptPoint(energy)) {
    fLastPoint = static_cast<std::size_t>(kept - fPoints.data());
    return *kept;
  }
  const G4double logEnergy = std::log(energy);
  // Only an estimate, which KeepPoint corrects against the grid energies. The clamp comes before
  // the cast because a negative value cannot be converted to an unsigned index.
  const G4double position = std::max(0., (logEnergy - fGridLogMin) * fGridBinsPerLog);
  KeepPoint(energy, logEnergy, std::min(static_cast<std::size_t>(position), fGridLastBin));
  return fPoints[fLastPoint];
}
