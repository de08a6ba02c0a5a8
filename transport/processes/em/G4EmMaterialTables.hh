#ifndef G4EmMaterialTables_hh
#define G4EmMaterialTables_hh

#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "G4BetheHeitlerModel.hh"
#include "G4EmChargedParticle.hh"
#include "G4EmElementSelector.hh"
#include "G4EmLogExp.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4KleinNishinaCompton.hh"
#include "G4MscModel.hh"
#include "G4PEEffectModel.hh"
#include "G4PhysicsVector.hh"
#include "G4RayleighModel.hh"
#include "G4SystemOfUnits.hh"
#include "G4ThreeVector.hh"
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

// The electromagnetic physics of a run, built once at initialisation for a
// list of material-cuts couples and read in the transport loop.
//
// Every quantity is a log-spaced table from 100 eV to 100 TeV, 20 points a
// decade, read with log-log interpolation (photoelectric tables add points
// just below and above each absorption edge). Lookups cost one table read;
// samplers use only tabulated data and allocate nothing. Couples are indexed
// in the order given to Build. Cross sections are macroscopic (per length).
// Energy cuts are inputs: gamma cut for bremsstrahlung photons, electron cut
// for delta rays of every particle; the positron and proton cuts are kept for
// the processes that make those particles.
class G4EmMaterialTables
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

  G4EmMaterialTables();
  ~G4EmMaterialTables();
  G4EmMaterialTables(const G4EmMaterialTables&) = delete;
  G4EmMaterialTables& operator=(const G4EmMaterialTables&) = delete;

  // The ends of the energy grid, as MinEnergy and MaxEnergy give them.
  static constexpr G4double kGridMinEnergy = 100. * CLHEP::eV;
  static constexpr G4double kGridMaxEnergy = 100. * CLHEP::TeV;
  static G4double MinEnergy();
  static G4double MaxEnergy();
  static std::size_t BinsPerDecade();

  // Replaces all tables: call at initialisation and whenever materials or
  // cuts change.
  void Build(const std::vector<Couple>& couples);

  std::size_t GetNumberOfCouples() const { return fCouples.size(); }
  const Couple& GetCouple(std::size_t index) const { return fCouples[index]->couple; }
  // The first couple made of the material, or -1.
  G4int FindCouple(const G4Material* material) const;

  // Photons: phot, compt, Rayl and conv by their subtype.
  G4double GetPhotonCrossSection(G4EmProcessSubType process, std::size_t couple,
                                 G4double energy) const
  {
    return GetPhotonCrossSection(PhotonIndex(process), couple, energy);
  }
  // The same by the process's place in that list. The four are read
  // together and kept for their couple and energy, since every photon
  // process of a step asks for its own at the same point.
  G4double GetPhotonCrossSection(std::size_t index, std::size_t couple, G4double energy) const
  {
    if (!(energy == fPhotonPoint.energy && couple == fPhotonPoint.couple))
      ReadPhotonPoint(couple, energy);
    return fPhotonPoint.crossSection[index];
  }
  static std::size_t PhotonIndex(G4EmProcessSubType process)
  {
    switch (process) {
      case fPhotoElectricEffect: return 0;
      case fComptonScattering: return 1;
      case fRayleigh: return 2;
      case fGammaConversion: return 3;
      default: return NotAPhotonProcess(process);
    }
  }
  G4double GetPhotonTotalCrossSection(std::size_t couple, G4double energy) const;
  const G4PhysicsVector* GetPhotonTable(G4EmProcessSubType process, std::size_t couple) const;

  // Charged particles.
  G4double GetDEDX(const G4EmChargedParticle& particle, std::size_t couple,
                   G4double kineticEnergy) const;
  // One process's share: fIonisation or fBremsstrahlung.
  G4double GetDEDX(G4EmProcessSubType process, const G4EmChargedParticle& particle,
                   std::size_t couple, G4double kineticEnergy) const;
  // The processes of a step ask the same range and the same energy after
  // it: the last answers are read inline.
  G4double GetRange(const G4EmChargedParticle& particle, std::size_t couple,
                    G4double kineticEnergy) const
  {
    if (fLastRange.Matches(particle, couple, kineticEnergy)) return fLastRange.out;
    return RangeOfNew(particle, couple, kineticEnergy);
  }
  G4double GetKineticEnergy(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double range) const
  {
    if (fLastEnergy.Matches(particle, couple, range)) return fLastEnergy.out;
    return EnergyOfNewRange(particle, couple, range);
  }
  G4double GetCSDARange(const G4EmChargedParticle& particle, std::size_t couple,
                        G4double kineticEnergy) const;
  // fIonisation, fBremsstrahlung or fAnnihilation.
  // Inline: every loss process asks it on every step.
  G4double GetCrossSection(G4EmProcessSubType process, const G4EmChargedParticle& particle,
                           std::size_t couple, G4double kineticEnergy) const;
  G4double GetTransportMeanFreePath(const G4EmChargedParticle& particle, std::size_t couple,
                                    G4double kineticEnergy) const;
  const G4PhysicsVector* GetTable(G4EmTable table, G4EmSpecies species, std::size_t couple) const;

  // Final states.
  // A photon interaction (phot, compt, Rayl or conv by its subtype) with an
  // element of the couple's material chosen by its share of the cross section.
  void SamplePhoton(G4EmProcessSubType process, std::size_t couple, G4double energy,
                    const G4ThreeVector& direction, G4EmFinalState& result) const;
  void SampleIonisation(const G4EmChargedParticle& particle, std::size_t couple,
                        G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& result) const;
  void SampleBremsstrahlung(std::size_t couple, G4double kineticEnergy,
                            const G4ThreeVector& direction, G4EmFinalState& result) const;
  void SampleAnnihilation(G4double kineticEnergy, const G4ThreeVector& direction,
                          G4EmFinalState& result) const;
  void SampleAnnihilationAtRest(G4EmFinalState& result) const;

  // Multiple scattering over a step of true length trueStep, of which the
  // geometry let the particle go geomStep straight; deflects the direction
  // and returns the lateral displacement, at most the safety.
  void SampleScattering(const G4EmChargedParticle& particle, std::size_t couple,
                        G4double kineticEnergy, G4double trueStep, G4double geomStep,
                        G4double safety, G4ThreeVector& direction,
                        G4ThreeVector& displacement) const;
  G4double TrueToGeomLength(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double kineticEnergy, G4double trueStep) const;
  G4double GeomToTrueLength(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double kineticEnergy, G4double geomStep) const;

  // The same in two stages, for the transport loop: what a step of a given
  // true length needs (energies and transport mean free paths at both
  // ends) is looked up once, then used for the geometrical length and for
  // the deflection.
  struct MscStep
  {
    G4double energy = 0.;
    G4double range = 0.;  // at the energy
    G4double trueLength = 0.;
    G4double endEnergy = 0.;  // 0 when the particle stops within the step
    G4double lambdaStart = 0.;
    G4double lambdaEnd = 0.;
    // ln(lambdaEnd / lambdaStart) as the tables gave it, NaN when unknown.
    G4double logLambdaRatio = std::numeric_limits<G4double>::quiet_NaN();
    // Which kept lookup point lambdaStart was read at, for a step the
    // geometry ends early (checked against the energy before it is used).
    std::size_t startPoint = 0;
  };
  void PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy, G4double trueStep, MscStep& step) const;
  // The same for a caller that has just asked the range at that energy (the
  // scattering's step limit does): GetRange's answer, not looked up again.
  void PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy, G4double range, G4double trueStep,
                      MscStep& step) const;
  static G4double TrueToGeomLength(const MscStep& step);
  // The geometry ended a prepared step early, after geomStep: finds the true
  // length covered (between geomStep and the prepared one) and prepares the
  // step for it.
  void ShortenMscStep(const G4EmChargedParticle& particle, std::size_t couple, G4double geomStep,
                      MscStep& step) const;
  // A heavy particle's deflection adds to the width of its path so far when
  // `path` is given (one per track), and is that of this step alone when not.
  void SampleScattering(const G4EmChargedParticle& particle, std::size_t couple,
                        const MscStep& step, G4double geomStep, G4double safety,
                        G4ThreeVector& direction, G4ThreeVector& displacement,
                        G4MscModel::HeavyPath* path = nullptr) const;

  // The transport integrals of an electron's or positron's mixed scattering
  // step at an energy (see G4MscModel::MixedIntegrals), as the scattering
  // reads them: from the couple's tables, a cubic in ln E within each bin of
  // the shared grid (within a few 1e-9 of the exact integrals), worked out
  // anew outside the grid and in the bins where no cubic comes that close:
  // the few where the delta-ray threshold reaches the largest transfer,
  // which puts a kink in mu_e, and those of slow electrons in heavy
  // elements, whose screening changes fast.
  G4MscModel::MixedIntegrals GetMixedIntegrals(const G4EmChargedParticle& particle,
                                               std::size_t couple, G4double kineticEnergy) const;

  // Energy lost along a step, sampled about the mean loss.
  G4double SampleFluctuations(const G4EmChargedParticle& particle, std::size_t couple,
                              G4double kineticEnergy, G4double meanLoss,
                              G4double stepLength) const;

  // Effective charge (units of eplus) the particle's losses scale with.
  G4double EffectiveCharge(const G4EmChargedParticle& particle, std::size_t couple,
                           G4double kineticEnergy) const;

  const G4MscModel& GetMscModel() const { return fMscModel; }

private:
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
  struct PerAtomPhoton
  {
    std::unique_ptr<G4PhysicsVector> compton;
    std::unique_ptr<G4PhysicsVector> rayleigh;
    std::unique_ptr<G4PhysicsVector> conversion;
  };
  // Where a particle reads: the base table at the scaled energy, and the
  // factors applied to what it reads.
  struct Scaling
  {
    std::size_t species;
    G4double energy;        // kinetic energy of the base particle
    G4double massRatio;     // base mass / mass
    G4double chargeFactor;  // (charge / base charge)^2, or the ion's z_eff^2
  };

  static std::size_t NotAPhotonProcess(G4EmProcessSubType process);
  // The photon cross sections at the last point asked for.
  struct PhotonPoint
  {
    std::size_t couple = 0;
    G4double energy = std::numeric_limits<G4double>::quiet_NaN();
    G4double crossSection[4] = {};
  };
  mutable PhotonPoint fPhotonPoint;
  void ReadPhotonPoint(std::size_t couple, G4double energy) const;
  Scaling Scale(const G4EmChargedParticle& particle, std::size_t couple,
                G4double kineticEnergy) const;
  // The tables of a particle that reads its own kind's tables as they stand
  // (electrons, positrons, protons: no energy or charge scaling, ranges not
  // rescaled), or null for the others. Every step of a shower asks this.
  const TableSet* UnscaledTables(const G4EmChargedParticle& particle, std::size_t couple) const;
  // Scale for the particles that read another's tables.
  Scaling ScaleToBase(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy) const;
  const G4PhysicsVector& Table(std::size_t couple, std::size_t species, G4EmTable table) const;
  // The energy after a true length of a prepared step, from the range it
  // kept.
  G4double EndEnergy(const G4EmChargedParticle& particle, std::size_t couple,
                     const MscStep& step, G4double trueStep) const;
  // EndEnergy for a step no longer than this fraction of the range: from
  // the start, as the table would give it but for the last digits.
  static constexpr G4double kNearStartOfRange = G4EmLogExp::kLog1pWideLimit;
  // What EnergyNearStart finds: the energy, its logarithm as the inverse
  // range table interpolates it and the bin it lies in.
  struct NearEnd
  {
    G4double energy = 0.;
    G4double logEnergy = 0.;
    std::size_t bin = 0;
  };
  // False where it does not apply.
  G4bool EnergyNearStart(const G4EmChargedParticle& particle, std::size_t couple,
                         const MscStep& step, G4double trueStep, NearEnd& end) const;
  // lambda1 at the end EnergyNearStart found, read in the bin it found.
  G4double LambdaNearStart(const G4EmChargedParticle& particle, std::size_t couple,
                           const NearEnd& end) const;
  // ShortenMscStep for a step laid out to the end of the range.
  void ShortenToEndOfRange(const G4EmChargedParticle& particle, std::size_t couple,
                           G4double geomStep, MscStep& step) const;
  // The bodies of GetRange, GetKineticEnergy and GetTransportMeanFreePath,
  // inline for the step's own lookups here.
  G4double RangeOf(const G4EmChargedParticle& particle, std::size_t couple,
                   G4double kineticEnergy) const;
  G4double EnergyOfRange(const G4EmChargedParticle& particle, std::size_t couple,
                         G4double range) const;
  G4double LambdaOf(const G4EmChargedParticle& particle, std::size_t couple,
                    G4double kineticEnergy) const;
  // GetRange and GetKineticEnergy past their kept answers.
  G4double RangeOfNew(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy) const;
  G4double EnergyOfNewRange(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double range) const;

  const PerAtomPhoton& AtomData(G4int Z);
  // Every table Read serves must be on the shared grid.
  void CheckSharedGrid(const CoupleData& data) const;
  void BuildPhotonTables(CoupleData& data);
  void PackPhotonBins(CoupleData& data) const;
  void BuildChargedTables(CoupleData& data, G4EmSpecies species);
  void BuildMixedIntegrals(CoupleData& data, G4EmSpecies species);
  // How closely a bin's cubic must follow the integrals (relative), checked
  // at points within the bin as it is built.
  static constexpr G4double kMixedIntegralTolerance = 1e-8;
  // GetMixedIntegrals' body, inline for the scattering; false where the
  // integrals must be worked out.
  // The energy's bin and fraction on the shared grid are given.
  G4bool ReadMixedIntegrals(const G4EmChargedParticle& particle, std::size_t couple,
                            std::size_t bin, G4double fraction,
                            G4MscModel::MixedIntegrals& integrals) const;

  // The last range and inverse-range lookups: the processes of one step
  // ask the same questions (the ionisation and the scattering of a track
  // both want its range; the scattering and the loss its energy after the
  // step).
  struct Lookup
  {
    G4bool valid = false;
    G4EmSpecies base = G4EmSpecies::proton;
    G4double mass = 0.;
    G4double charge = 0.;
    G4int ionZ = 0;
    std::size_t couple = 0;
    G4double in = 0.;
    G4double out = 0.;

    G4bool Matches(const G4EmChargedParticle& p, std::size_t c, G4double x) const
    {
      // The input first: a new step asks with a new one.
      return x == in && valid && c == couple && p.base == base && p.mass == mass &&
             p.charge == charge && p.ionZ == ionZ;
    }
    void Store(const G4EmChargedParticle& p, std::size_t c, G4double x, G4double y)
    {
      valid = true;
      base = p.base;
      mass = p.mass;
      charge = p.charge;
      ionZ = p.ionZ;
      couple = c;
      in = x;
      out = y;
    }
  };
  // Every charged-particle table, and the Compton, Rayleigh and conversion
  // tables, share one log grid in energy: ln E, its bin and where E lies in
  // the bin serve all of them. A step reads them at a few energies (its
  // start, its end, the lowest energy it may reach, the start of the next
  // step), so the last few points are kept.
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
  // The kept point of a prepared step's start energy, or nullptr: the one
  // its range and lambda1 were read at, unless another has taken its place.
  const EnergyPoint* StartPoint(const MscStep& step) const
  {
    const EnergyPoint& point = fPoints[step.startPoint];
    return point.energy == step.energy ? &point : KeptPoint(step.energy);
  }
  // ln E in a bin of an inverse range table at ln R: the table's log-log
  // interpolation, which EnergyOfRange and the shortened step's end share.
  static G4double InverseLogEnergy(const G4PhysicsVector& inverse, std::size_t bin,
                                   G4double logRange);
  // GetCrossSection past its inline part.
  G4double CrossSectionOf(std::size_t table, const G4EmChargedParticle& particle,
                          std::size_t couple, G4double kineticEnergy) const;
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
  // lambda1 and its logarithm; NaN for the logarithm of a particle whose
  // lambda1 is a scaled read.
  G4double TransportMeanFreePathAndLog(const G4EmChargedParticle& particle, std::size_t couple,
                                       G4double kineticEnergy, G4double& logLambda) const;
  G4double PhotoElectric(const CoupleData& data, G4double energy) const;
  // The inverse-range bin the last lookup ended in: the energy at the end of
  // a step is a bin or two below the one at its start.
  mutable std::size_t fInverseHint = 0;

  mutable Lookup fLastRange;
  mutable Lookup fLastEnergy;

  std::vector<std::unique_ptr<CoupleData>> fCouples;
  std::map<G4int, PerAtomPhoton> fAtoms;
  G4PEEffectModel fPhotoElectricModel;
  G4KleinNishinaCompton fComptonModel;
  G4RayleighModel fRayleighModel;
  G4BetheHeitlerModel fConversionModel;
  G4MscModel fMscModel;
};

inline const G4EmMaterialTables::EnergyPoint& G4EmMaterialTables::PointOf(G4double energy) const
{
  if (fPoints[fLastPoint].energy == energy) return fPoints[fLastPoint];
  return FindPoint(energy);
}

inline unsigned G4EmMaterialTables::KeptPointsAt(G4double energy) const
{
  static_assert(kKeptPoints == 4, "the kept points are compared at once");
  return unsigned(fPoints[0].energy == energy) | unsigned(fPoints[1].energy == energy) << 1 |
         unsigned(fPoints[2].energy == energy) << 2 | unsigned(fPoints[3].energy == energy) << 3;
}

inline const G4EmMaterialTables::EnergyPoint* G4EmMaterialTables::KeptPoint(G4double energy) const
{
  const unsigned kept = KeptPointsAt(energy);
  return kept != 0 ? &fPoints[static_cast<std::size_t>(__builtin_ctz(kept))] : nullptr;
}

inline G4double G4EmMaterialTables::GetCrossSection(G4EmProcessSubType process,
                                                   const G4EmChargedParticle& particle,
                                                   std::size_t couple,
                                                   G4double kineticEnergy) const
{
  std::size_t table;
  switch (process) {
    case fIonisation: table = static_cast<std::size_t>(G4EmTable::lambdaIonisation); break;
    case fBremsstrahlung: table = static_cast<std::size_t>(G4EmTable::lambdaBremsstrahlung); break;
    case fAnnihilation: table = static_cast<std::size_t>(G4EmTable::lambdaAnnihilation); break;
    default: return 0.;
  }
  if (particle.unscaled && kineticEnergy > kGridMinEnergy && kineticEnergy < kGridMaxEnergy) {
    const EnergyPoint& point = PointOf(kineticEnergy);
    return fCouples[couple]
      ->charged[static_cast<std::size_t>(particle.base)][table]
      ->ValueAtFraction(point.bin, point.fraction, kineticEnergy);
  }
  return CrossSectionOf(table, particle, couple, kineticEnergy);
}

#endif
