#ifndef G4MscModel_hh
#define G4MscModel_hh

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "G4Exp.hh"
#include "G4Material.hh"
#include "G4ScatteringPower.hh"
#include "G4ThreeVector.hh"
#include "G4UnitDefinitions.hh"
#include "globals.hh"

class G4Material;
class G4PhysicsVector;

// Multiple Coulomb scattering in condensed steps.
//
// The transport mean free path lambda1 (1 - <cos theta> = s / lambda1 per
// short step s) is the screened-Rutherford one with Moliere's screening
// angle (G. Moliere, Z. Naturforsch. 2a (1947) 133):
//   1/lambda1 = sum_i n_i 2 pi (z Z_i r_e m c^2 / p beta c)^2
//               [ln(1 + 1/A) - 1/(1 + A)],
//   A = (hbar / 2 p a_TF)^2 (1.13 + 3.76 (alpha z Z / beta)^2),
// with Z^2 replaced by Z (Z + 1) for electrons and positrons, whose
// scattering on atomic electrons adds to that on nuclei. Their scattering on
// nuclei carries the Mott factor (G4MottCorrection), which leaves small
// angles as they are and weakens the large ones that set lambda1. The scattering on
// atomic electrons is taken only up to the angle of a collision that hands
// an electron the delta-ray threshold: beyond it the collision is a delta
// ray, and the ionisation process deflects the primary then (no collision
// on a free electron deflects further than one that hands over the largest
// transfer).
//
// Muons, hadrons and ions: a Gaussian deflection per step whose variance
// is the integral of a scattering power over the step (G4ScatteringPower),
// so that the spread after a path does not depend on how it was cut into
// steps.
// Electrons and positrons: mixed simulation (J. M. Fernandez-Varea et al.,
// Nucl. Instrum. Meth. B73 (1993) 447): per step a few hard collisions are
// sampled one by one from the screened Rutherford law and the soft rest
// makes one small deflection of its own transport mean (two, one in each
// half, on steps beyond a tenth of lambda1); steps of half of
// lambda1 or more (slow electrons) take one Wentzel deflection whose
// screening gives the exact Goudsmit-Saunderson mean <cos theta> =
// exp(-t / lambda1).
// Path length: the geometrical length of a true step t is
// lambda1 (1 - exp(-t / lambda1)), with lambda1 varying linearly along the
// step when the particle slows (Urban's form).
// Lateral displacement: the end of the sampled broken line across the old
// direction (the deflections at uniformly chosen points of the step, a
// random hinge for one deflection), which gives the second moments and the
// correlation with the angle of the transport equation (H. W. Lewis,
// Phys. Rev. 78 (1950) 526). The sampled path has the true length, so the
// displacement is bounded by the safety alone, never by the mean
// geometrical length.
class G4MscModel
{
public:
  G4MscModel();
  ~G4MscModel();

  // 1/lambda1 (per length), slow: for table builders. electronLimit is
  // the largest mu = (1 - cos theta) / 2 of the scattering on atomic
  // electrons (see ElectronScatteringLimit); it applies to electrons and
  // positrons.
  static G4double TransportCrossSectionPerVolume(const G4Material* material,
                                                 G4double kineticEnergy, G4double mass,
                                                 G4double charge, G4double electronLimit = 1.,
                                                 G4bool positron = false);
  // The largest mu = (1 - cos theta) / 2 of an electron or positron of the
  // given kinetic energy in a collision with an atomic electron that makes
  // no delta ray: that of handing over the delta-ray threshold deltaCut, or
  // the largest transfer when that is smaller (half the energy for an
  // electron, all of it for a positron). Two-body kinematics.
  static G4double ElectronScatteringLimit(G4double kineticEnergy, G4double deltaCut,
                                          G4bool positron);

  // Whether an electron's step of this true length, with this mean lambda1,
  // is sampled by mixed scattering (and so uses the electron limit): the
  // test SampleScattering makes.
  static G4bool IsMixedStep(G4double trueStepLength, G4double lambda1)
  {
    return lambda1 > 0. && IsMixedTau(trueStepLength / lambda1);
  }
  // The same for a step of tau = t / lambda1.
  static G4bool IsMixedTau(G4double tau) { return tau < kMaxMixedTau; }
  // The largest step (in lambda1) that is sampled by mixed scattering.
  static constexpr G4double kMaxMixedTau = 0.5;

  // What a heavy particle's scattering keeps of its track: where it
  // started (unset until its first step), on which the scattering power
  // depends.
  struct HeavyPath
  {
    G4ScatteringPower::Start start;
  };

  // A uniform azimuth's cosine and sine and a uniform place in (0, 1), from
  // one random number, as each deflection of an electron step takes them.
  static void SampleAzimuthAndPlace(G4double& cosPhi, G4double& sinPhi, G4double& place);

  // cos and sin of a polar angle (0 to pi) as the deflections take them.
  static void CosSinOfAngle(G4double theta, G4double& cosTheta, G4double& sinTheta);

  // Deflection by a Gaussian of the given projected width, with the
  // random-hinge displacement.
  void SampleGaussianScattering(G4double theta0, G4double trueStepLength,
                                G4double geomStepLength, G4double safety,
                                G4ThreeVector& direction, G4ThreeVector& displacement) const;

  // Longest true step on entering a volume, Geant4's default step limitation
  // near boundaries: a fraction (the range factor) of the larger of range
  // and lambda1, but never below the safety's worth nor below a floor.
  static G4double TruePathLengthLimit(G4double range, G4double lambda1, G4double safety,
                                      G4double rangeFactor = 0.04);

  // Geometrical (straight) length of a true path, and back. lambda1 at the
  // start and at the end of the step.
  static G4double TrueToGeomLength(G4double trueLength, G4double lambda1Start,
                                   G4double lambda1End);
  // The same for a caller that has ln(lambda1End / lambda1Start) at hand.
  static G4double TrueToGeomLength(G4double trueLength, G4double lambda1Start,
                                   G4double lambda1End, G4double logRatio);
  static G4double GeomToTrueLength(G4double geomLength, G4double lambda1Start,
                                   G4double lambda1End);
  // The true length at which a step laid out by TrueToGeomLength over
  // trueLength (lambda1 from lambda1Start to lambda1End, linear in the path)
  // has gone geomLength straight: the same curve z(t), inverted in closed
  // form, for a step that the geometry ends early.
  static G4double TrueLengthAlongStep(G4double geomLength, G4double trueLength,
                                      G4double lambda1Start, G4double lambda1End);

  // The screened Rutherford transport integrals
  // int_0^m mu / (mu + A)^2 dmu = ln(1 + m/A) - m/(m + A)
  // of an electron or positron at m = 1 and at m = mu_e (electronLimit),
  // with Moliere's screening A of the material at the energy: the part of a
  // mixed step's sampling that depends on neither the step nor chance.
  struct MixedIntegrals
  {
    G4double toOne = 0.;
    G4double toElectronLimit = 0.;
  };
  // toOne carries the Mott factor of an electron, or of a positron.
  MixedIntegrals ExactMixedIntegrals(const G4Material* material, G4double kineticEnergy,
                                     G4double mass, G4double electronLimit,
                                     G4bool positron = false) const;

  // Deflects the direction and returns the lateral displacement (at right
  // angles to the direction at the start of the step) for a step of the
  // given true and geometrical lengths. lambda1 is the mean transport mean
  // free path over the step. A mixed step takes the transport integrals
  // when given (tabulated by the caller) and works them out when not; the
  // sign of the charge tells a positron from an electron. Heavy particles
  // scatter by SampleGaussianScattering instead, with the variance the
  // step's energy loss gives (G4ScatteringPower).
  void SampleScattering(G4double kineticEnergy, G4double mass, G4double charge,
                        G4double trueStepLength, G4double geomStepLength, G4double lambda1,
                        const G4Material* material, G4double safety, G4ThreeVector& direction,
                        G4ThreeVector& displacement, G4double electronLimit = 1.,
                        const MixedIntegrals* integrals = nullptr) const;
  // The same for a caller that has the step's tau = t / lambda1 at hand
  // (the tables have it as t times the step's mean of 1/lambda1, without a
  // division for the scattering to wait on).
  void SampleScatteringOfTau(G4double kineticEnergy, G4double mass, G4double charge,
                             G4double trueStepLength, G4double tau, const G4Material* material,
                             G4double safety, G4ThreeVector& direction,
                             G4ThreeVector& displacement, G4double electronLimit = 1.,
                             const MixedIntegrals* integrals = nullptr) const;

  // Drops what was kept of the last material: call when materials may have
  // been replaced (the tables are rebuilt).
  void ForgetMaterial() { fScreeningOf.clear(); }

  // mu = (1 - cos theta) / 2 from the Wentzel distribution with the given
  // mean (below 1/2).
  G4double SampleWentzelMu(G4double meanMu) const;
  // The Wentzel screening A whose mean <mu> is (1 - exp(-tau)) / 2, as a
  // step of tau = t / lambda1 from kMaxMixedTau up (not sampled by mixed
  // scattering) takes it: tabulated, within 1e-10 of the inverse of the
  // mean; -1 past the table (mean beyond 0.4999).
  G4double WentzelScreeningOfStep(G4double tau) const;

private:
  G4double WentzelMu(G4double meanMu) const;
  // Moliere's screening parameter of the material for an electron or
  // positron, the elements weighted by Z (Z + 1) in its logarithm.
  G4double Screening(const G4Material* material, G4double kineticEnergy, G4double mass,
                     G4double* electronsPerNuclei = nullptr, G4double* mottZ = nullptr) const;
  void SampleMixedScattering(G4double kineticEnergy, G4double mass, G4bool positron,
                             G4double tau, G4double trueStepLength, const G4Material* material,
                             G4double electronLimit, const MixedIntegrals* integrals,
                             G4double safety, G4ThreeVector& direction,
                             G4ThreeVector& displacement) const;

  // Turns the direction by (theta, phi) and sets the random-hinge lateral
  // displacement, bounded by the safety; the hinge is at a uniform fraction
  // of the step from its end.
  static void Deflect(G4double cosTheta, G4double sinTheta, G4double cosPhi, G4double sinPhi,
                      G4double hinge, G4double trueStepLength, G4double safety,
                      G4ThreeVector& direction, G4ThreeVector& displacement);
  // The frame of the direction at the start of a step, which turns both the
  // new direction and the displacement.
  struct StartFrame;
  // Displacement (x, y) across the old direction, scaled down to the safety.
  static void SetDisplacement(G4double x, G4double y, const StartFrame& oldDirection,
                              G4double safety, G4ThreeVector& displacement);

  // Screening parameter of the Wentzel distribution as a function of its
  // mean mu (through mu / (1/2 - mu)), tabulated once.
  std::unique_ptr<G4PhysicsVector> fScreeningOfMean;
  // The screening A of a long step's Wentzel deflection against tau, a
  // cubic per bin of a uniform grid from kMaxMixedTau (see
  // WentzelScreeningOfStep).
  std::vector<std::array<G4double, 4>> fWentzelScreening;
  G4double fWentzelBinsPerTau = 0.;
  // Moliere's screening constants per material (by its index).
  struct ScreeningConstants
  {
    const G4Material* material = nullptr;
    G4double factor = 0.;  // (hbar c)^2 / a_TF^2, averaged in its logarithm
    G4double z2 = 0.;
    // sum n Z / sum n Z^2: the atomic electrons' scattering against the
    // nuclei's.
    G4double electronsPerNuclei = 0.;
    // sum n Z^3 / sum n Z^2: the charge the nuclei's Mott factor takes.
    G4double mottZ = 0.;
  };
  mutable std::vector<ScreeningConstants> fScreeningOf;
};

inline G4double G4MscModel::ElectronScatteringLimit(G4double kineticEnergy, G4double deltaCut,
                                                    G4bool positron)
{
  // An electron hands an atomic electron at most half its energy (the
  // faster of the two is the one followed), a positron all of it.
  const G4double largest = positron ? kineticEnergy : 0.5 * kineticEnergy;
  const G4double transfer = std::min(deltaCut, largest);
  if (!(kineticEnergy > 0.) || !(transfer > 0.)) return 0.;
  // The primary's angle after handing over the transfer T:
  // cos^2 = E' (E + 2m) / (E (E' + 2m)), E' = E - T.
  const G4double twoM = 2. * CLHEP::electron_mass_c2;
  const G4double after = kineticEnergy - transfer;
  const G4double cos2 = after * (kineticEnergy + twoM) / (kineticEnergy * (after + twoM));
  const G4double sin2 = twoM * transfer / (kineticEnergy * (after + twoM));  // 1 - cos2
  return std::min(1., 0.5 * sin2 / (1. + std::sqrt(cos2)));
}

[[gnu::flatten]] inline G4double G4MscModel::TrueToGeomLength(G4double trueLength,
                                                             G4double lambda1Start,
                                             G4double lambda1End, G4double logRatio)
{
  if (!(lambda1Start > 0.) || trueLength <= 0.) return std::max(trueLength, 0.);
  const G4double tau = trueLength / lambda1Start;
  if (tau < 1e-6) return trueLength * (1. - 0.5 * tau);
  // The fall of lambda1 over the step against lambda1Start, without
  // dividing: every step waits on what follows, and divisions in a row
  // are the slowest part of it.
  const G4double drop = lambda1Start - lambda1End;
  if (std::abs(drop) < 0.01 * lambda1Start) {
    // From a quarter of lambda1 on, 1 - e^-tau loses no digits worth
    // keeping, and the library's exp answers sooner than its expm1.
    return lambda1Start * (tau < 0.25 ? -std::expm1(-tau) : 1. - G4Exp(-tau));
  }
  // A step to the end of the range: lambda1 falls to nothing with the
  // residual range, and the mean depth is Lewis's t / (1 + t / lambda10),
  // where a constant lambda1 would carry the particle a quarter too far.
  if (drop >= lambda1Start) return trueLength / (1. + tau);
  // lambda1 = lambda10 (1 - alpha s) along the step, alpha = drop /
  // (lambda10 t): nu = 1 + 1 / (alpha lambda10) = 1 + t / drop, and
  // 1 / (alpha nu) = lambda10 t / (drop + t), whose division runs beside
  // the power's.
  const G4double nu = 1. + trueLength / drop;
  // 1 - alpha t = lambda1End / lambda1Start: its power from the logarithm
  // the tables read off, when the caller has it.
  const G4double power = std::isfinite(logRatio)
                           ? G4Exp(nu * logRatio)
                           : std::pow(1. - drop / lambda1Start, nu);
  return (1. - power) * (lambda1Start * trueLength / (drop + trueLength));
}

#endif
