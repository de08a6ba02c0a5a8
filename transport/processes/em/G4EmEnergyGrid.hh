#ifndef G4EmEnergyGrid_hh
#define G4EmEnergyGrid_hh

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

#include "G4PhysicsVector.hh"
#include "G4SystemOfUnits.hh"
#include "globals.hh"

// The log grid in energy that every charged-particle table, and the
// Compton, Rayleigh and conversion tables, are built on, with the points a
// step reads them at.
//
// ln E, its bin and where E lies in the bin serve every table on the grid.
// A step reads them at a few energies (its start, its end, the lowest
// energy it may reach, the start of the next step), so the last few points
// are kept.
class G4EmEnergyGrid
{
public:
  // The ends of the energy grid, as MinEnergy and MaxEnergy give them.
  static constexpr G4double kGridMinEnergy = 100. * CLHEP::eV;
  static constexpr G4double kGridMaxEnergy = 100. * CLHEP::TeV;
  static G4double MinEnergy();
  static G4double MaxEnergy();
  static std::size_t BinsPerDecade();

  G4EmEnergyGrid(const G4EmEnergyGrid&) = delete;
  G4EmEnergyGrid& operator=(const G4EmEnergyGrid&) = delete;

protected:
  G4EmEnergyGrid();
  ~G4EmEnergyGrid();

  static constexpr G4double kMinEnergy = kGridMinEnergy;
  static constexpr G4double kMaxEnergy = kGridMaxEnergy;
  // A new table on the grid, values unset.
  static std::unique_ptr<G4PhysicsVector> NewLogVector();

  struct EnergyPoint
  {
    G4double energy = -1.;
    G4double logEnergy = 0.;
    G4double fraction = 0.;
    std::size_t bin = 0;
  };
  static constexpr std::size_t kKeptPoints = 4;
  mutable std::array<EnergyPoint, kKeptPoints> fPoints;
  mutable std::size_t fNextPoint = 0;
  mutable std::size_t fLastPoint = 0;  // the point found last, asked for again most often
  std::unique_ptr<G4PhysicsVector> fGrid;
  const EnergyPoint& PointOf(G4double energy) const;
  const EnergyPoint& FindPoint(G4double energy) const;
  // Bit i set where kept point i is at this energy: the four are compared
  // at once, as a step mostly asks at a new energy.
  unsigned KeptPointsAt(G4double energy) const;
  // The first kept point at this energy, or nullptr.
  const EnergyPoint* KeptPoint(G4double energy) const;
  // The bin of the shared grid an energy lies in, found from one near it.
  std::size_t GridBin(G4double energy, std::size_t nearBin) const;
  // Keeps a point whose ln E and neighbourhood in the grid are already known.
  void KeepPoint(G4double energy, G4double logEnergy, std::size_t nearBin) const;
  EnergyPoint& NextPoint() const;
  // ln(Emin) and bins per unit of ln E of the shared grid, its last bin.
  G4double fGridLogMin = 0.;
  G4double fGridBinsPerLog = 0.;
  std::size_t fGridLastBin = 0;
  // A table on the shared grid at an energy.
  G4double Read(const G4PhysicsVector& table, G4double energy) const;
  G4double Read(const G4PhysicsVector& table, G4double energy, G4double& logValue) const;
};

// The lookups of every step: inline, for the tables of every kind read them.
inline const G4EmEnergyGrid::EnergyPoint& G4EmEnergyGrid::PointOf(G4double energy) const
{
  if (fPoints[fLastPoint].energy == energy) return fPoints[fLastPoint];
  return FindPoint(energy);
}

inline unsigned G4EmEnergyGrid::KeptPointsAt(G4double energy) const
{
  static_assert(kKeptPoints == 4, "the kept points are compared at once");
  return unsigned(fPoints[0].energy == energy) | unsigned(fPoints[1].energy == energy) << 1 |
         unsigned(fPoints[2].energy == energy) << 2 | unsigned(fPoints[3].energy == energy) << 3;
}

inline const G4EmEnergyGrid::EnergyPoint* G4EmEnergyGrid::KeptPoint(G4double energy) const
{
  const unsigned kept = KeptPointsAt(energy);
  return kept != 0 ? &fPoints[static_cast<std::size_t>(__builtin_ctz(kept))] : nullptr;
}

[[gnu::always_inline]] inline G4double G4EmEnergyGrid::Read(const G4PhysicsVector& table,
                                                                G4double energy) const
{
  // Tables on the shared grid only (checked as they are built).
  if (!(energy > kMinEnergy) || !(energy < kMaxEnergy)) return table.Value(energy);
  const EnergyPoint& point = PointOf(energy);
  return table.ValueAtFraction(point.bin, point.fraction, energy);
}

[[gnu::always_inline]] inline G4double G4EmEnergyGrid::Read(const G4PhysicsVector& table,
                                                                G4double energy,
                                                                G4double& logValue) const
{
  if (!(energy > kMinEnergy) || !(energy < kMaxEnergy)) {
    const G4double value = table.Value(energy);
    logValue = value > 0. ? std::log(value) : 0.;
    return value;
  }
  const EnergyPoint& point = PointOf(energy);
  return table.ValueAtFraction(point.bin, point.fraction, energy, logValue);
}

inline G4EmEnergyGrid::EnergyPoint& G4EmEnergyGrid::NextPoint() const
{
  fLastPoint = fNextPoint;
  EnergyPoint& point = fPoints[fNextPoint];
  fNextPoint = (fNextPoint + 1) % kKeptPoints;
  return point;
}

[[gnu::always_inline]] inline std::size_t G4EmEnergyGrid::GridBin(G4double energy,
                                                                      std::size_t nearBin) const
{
  // The grid energies decide the bin, as the tables' own bin search does:
  // the logarithm's rounding may put an energy at a grid point one bin off.
  std::size_t bin = std::min(nearBin, fGridLastBin);
  while (bin > 0 && energy < fGrid->Energy(bin)) --bin;
  while (bin < fGridLastBin && energy >= fGrid->Energy(bin + 1)) ++bin;
  return bin;
}

[[gnu::always_inline]] inline void G4EmEnergyGrid::KeepPoint(G4double energy, G4double logEnergy,
                                          std::size_t nearBin) const
{
  const std::size_t bin = GridBin(energy, nearBin);
  EnergyPoint& point = NextPoint();
  point.energy = energy;
  point.logEnergy = logEnergy;
  point.bin = bin;
  point.fraction = (logEnergy - fGrid->LogEnergy(bin)) * fGrid->InverseLogWidth(bin);
}

#endif
