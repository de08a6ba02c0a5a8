#ifndef G4EmCoupleTables_hh
#define G4EmCoupleTables_hh

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "G4EmChargedParticle.hh"
#include "G4EmElementSelector.hh"
#include "G4EmEnergyGrid.hh"
#include "G4PhysicsVector.hh"
#include "globals.hh"

class G4Material;

// Tables of a charged particle kind, per couple.
enum class G4EmTable : std::size_t
{
  dedx = 0,              // restricted, all continuous losses
  dedxIonisation,        // restricted collision loss
  dedxBremsstrahlung,    // radiative loss below the gamma cut (e+-)
  range,                 // from the restricted loss
  inverseRange,          // kinetic energy as a function of range
  csdaRange,             // from the unrestricted loss
  lambdaIonisation,      // delta rays above the electron cut (per length)
  lambdaBremsstrahlung,  // photons above the gamma cut (per length)
  lambdaAnnihilation,    // positron annihilation in flight (per length)
  transportMfp           // multiple-scattering transport mean free path
};
constexpr std::size_t kNumberOfEmTables = 10;

// What the tables hold for each material-cuts couple, indexed in the order
// the couples were given; the photon, energy-loss and scattering tables
// above fill and read their parts of it.
class G4EmCoupleTables : public G4EmEnergyGrid
{
public:
  struct Couple
  {
    const G4Material* material = nullptr;
    G4double gammaCut = 0.;
    G4double electronCut = 0.;
    G4double positronCut = 0.;
    G4double protonCut = 0.;
  };

  std::size_t GetNumberOfCouples() const { return fCouples.size(); }
  const Couple& GetCouple(std::size_t index) const { return fCouples[index]->couple; }

protected:
  G4EmCoupleTables() = default;
  ~G4EmCoupleTables() = default;

  using TableSet = std::array<std::unique_ptr<G4PhysicsVector>, kNumberOfEmTables>;
  struct CoupleData
  {
    Couple couple;
    std::vector<G4int> elementZ;
    // 1 / X_S, for the scattering power of heavy particles.
    G4double inverseScatteringLength = 0.;
    std::array<std::unique_ptr<G4PhysicsVector>, 4> photon;
    std::array<std::unique_ptr<G4EmElementSelector>, 4> photonSelector;
    // Per bin of the shared grid: the photoelectric point at or below its
    // lower edge (the photoelectric table adds the absorption edges).
    std::vector<std::size_t> photoBinOfGrid;
    // What a photon step reads of its tables, bin by bin in one place, so
    // that the four cross sections of a point come from two cache lines
    // instead of five vectors each: ln of the value at the bin's lower point
    // and its rise to the upper one, as the tables interpolate. A bin that
    // is not interpolated log-log (a zero at either end) is read from its
    // table. The Compton, Rayleigh and conversion tables share the grid:
    struct PhotonGridBin
    {
      G4double logValue[3];
      G4double logRise[3];
      unsigned tableReads;  // bit i: table i + 1 reads this bin itself
      unsigned zeros;       // bit i: table i + 1 is zero at both ends (and so within)
    };
    std::vector<PhotonGridBin> photonBins;
    // the photoelectric table has its own points, with the edges.
    struct PhotoElectricBin
    {
      G4double upperEnergy;
      G4double logEnergy;
      G4double inverseLogWidth;
      G4double logValue;
      G4double logRise;
      G4bool tableReads;
    };
    std::vector<PhotoElectricBin> photoBins;
    // The photoelectric table is read by its bins strictly between these.
    G4double photoBinsFrom = 0.;
    G4double photoBinsTo = 0.;
    std::array<TableSet, kNumberOfEmSpecies> charged;
    std::unique_ptr<G4EmElementSelector> bremSelector;
    // Per element: the bremsstrahlung sampler's bound on the common grid.
    std::vector<std::unique_ptr<G4PhysicsVector>> bremBound;
    // Electrons and positrons: the mixed scattering's two transport
    // integrals per bin of the shared grid, each as the four coefficients
    // of a cubic in the bin fraction (Hermite: the values and slopes in
    // ln E at the bin's ends), and whether the bin is worked out exactly
    // instead (where the cubic does not hold to kMixedIntegralTolerance).
    struct MixedIntegralTable
    {
      std::vector<std::array<G4double, 8>> bins;
      std::vector<unsigned char> exact;
    };
    std::array<MixedIntegralTable, 2> mixedIntegrals;
  };

  static std::size_t SpeciesIndex(G4EmSpecies species) { return static_cast<std::size_t>(species); }
  static std::size_t TableIndex(G4EmTable table) { return static_cast<std::size_t>(table); }

  const G4PhysicsVector& Table(std::size_t couple, std::size_t species, G4EmTable table) const;

  std::vector<std::unique_ptr<CoupleData>> fCouples;
};

// Read on every step of a charged particle, by the layers above.
inline const G4PhysicsVector& G4EmCoupleTables::Table(std::size_t couple, std::size_t species,
                                                        G4EmTable table) const
{
  return *fCouples[couple]->charged[species][TableIndex(table)];
}

#endif
