#ifndef G4EmScatteringTables_hh
#define G4EmScatteringTables_hh

#include <cstddef>
#include <limits>

#include "G4EmChargedParticle.hh"
#include "G4EmEnergyLossTables.hh"
#include "G4EmLogExp.hh"
#include "G4MscModel.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// The multiple scattering of charged particles over a step: the transport
// mean free path read from the energy-loss tables at both ends of the step,
// the path-length conversions, the mixed scattering's transport integrals
// of electrons and positrons per couple, and the deflection (by a
// scattering power for heavy particles).
class G4EmScatteringTables : public G4EmEnergyLossTables
{
public:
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
    // ln lambdaStart as the tables gave it, NaN when unknown: a step the
    // geometry ends early takes its ratio from it.
    G4double logLambdaStart = std::numeric_limits<G4double>::quiet_NaN();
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

  const G4MscModel& GetMscModel() const { return fMscModel; }

protected:
  G4EmScatteringTables() = default;
  ~G4EmScatteringTables() = default;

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
  // lambda1 at the end EnergyNearStart found, read in the bin it found, and
  // its logarithm as the table interpolates it.
  G4double LambdaNearStart(const G4EmChargedParticle& particle, std::size_t couple,
                           const NearEnd& end, G4double& logLambda) const;
  // ShortenMscStep for a step laid out to the end of the range.
  void ShortenToEndOfRange(const G4EmChargedParticle& particle, std::size_t couple,
                           G4double geomStep, MscStep& step) const;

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

  // The kept point of a prepared step's start energy, or nullptr: the one
  // its range and lambda1 were read at, unless another has taken its place.
  const EnergyPoint* StartPoint(const MscStep& step) const
  {
    const EnergyPoint& point = fPoints[step.startPoint];
    return point.energy == step.energy ? &point : KeptPoint(step.energy);
  }
  // lambda1 and its logarithm; NaN for the logarithm of a particle whose
  // lambda1 is a scaled read.
  G4double TransportMeanFreePathAndLog(const G4EmChargedParticle& particle, std::size_t couple,
                                       G4double kineticEnergy, G4double& logLambda) const;

  G4MscModel fMscModel;
};

#endif
