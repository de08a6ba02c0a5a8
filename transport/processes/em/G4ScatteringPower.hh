#ifndef G4ScatteringPower_hh
#define G4ScatteringPower_hh

#include <algorithm>
#include <cmath>

#include "G4EmLogExp.hh"
#include "G4SystemOfUnits.hh"
#include "globals.hh"

class G4Material;

// Multiple Coulomb scattering of muons, hadrons and ions as a scattering
// power: the projected-angle variance gained per unit path, integrated over
// each step. Steps add variances, so the spread after a path is the same
// however the path is cut into steps, and a pencil beam spreads as
// Fermi-Eyges theory with the same power says.
//
// The power is the differential Moliere one of B. Gottschalk, Med. Phys. 37
// (2010) 352:
//   T = z^2 f(pv, p1v1) (Es / pv)^2 / X_S,  Es = 15.0 MeV,
//   f = 0.5244 + 0.1975 lg(1 - (pv/p1v1)^2) + 0.2320 lg(pv)
//       - 0.0098 lg(pv) lg(1 - (pv/p1v1)^2)   (pv in MeV),
// with p1v1 the value of pv where the particle started, X_S the material's
// scattering length (see ScatteringLength). Fitted for protons, for which
// Fermi-Eyges theory with it follows Moliere's theory from thin slabs to
// the end of the range; other particles take their own pv, p1v1 and the
// square of their (effective) charge, as the Rossi form scales.
class G4ScatteringPower
{
public:
  // Where a particle started: p1v1 and its logarithm, worked out once a
  // track.
  struct Start
  {
    G4double pBeta = 0.;
    G4double log = 0.;  // ln(p1v1 / MeV)
    static Start Of(G4double pBeta)
    {
      return pBeta > 0. ? Start{pBeta, std::log(pBeta / CLHEP::MeV)} : Start();
    }
  };

  // X_S: 1/(rho X_S) = alpha N_A r_e^2 (Z^2 / A) [2 ln(33219 (A Z)^(-1/3)) - 1]
  // for an element (A in g/mol), and the elements' inverse lengths weighted
  // by mass fraction for compounds and mixtures, as for the radiation
  // length. Slow: for table builders. DBL_MAX where nothing scatters.
  static G4double ScatteringLength(const G4Material* material);

  // The power per unit length at one point, for a particle of the given pv
  // that started with pv = initialPBeta.
  static G4double Power(G4double inverseScatteringLength, G4double pBeta, G4double initialPBeta,
                        G4double charge);

  // The variance (rad^2) of one projected angle that a step of true length
  // t adds, over which pv falls from pBetaStart to pBetaEnd (linearly in
  // the path), for a particle that started as `start` says (pv no lower
  // than at either end of the step).
  static G4double VarianceOfStep(G4double inverseScatteringLength, G4double pBetaStart,
                                 G4double pBetaEnd, const Start& start, G4double charge,
                                 G4double trueLength);

  static constexpr G4double kEs = 15.0 * CLHEP::MeV;

private:
  // f from the means of ln(pv) and ln(1 - (pv/p1v1)^2).
  static G4double Factor(G4double lnPBeta, G4double lnDeficit)
  {
    constexpr G4double kLg = 0.43429448190325182765;  // 1 / ln 10
    const G4double g = kLg * lnPBeta;
    const G4double l = kLg * lnDeficit;
    return 0.5244 + 0.1975 * l + 0.2320 * g - 0.0098 * g * l;
  }
  // The mean of ln y over y uniform in [c (1 - h), c (1 + h)], less ln c
  // (0 <= h <= 1).
  static G4double MeanLogShift(G4double h);
};

[[gnu::always_inline]] inline G4double G4ScatteringPower::MeanLogShift(G4double h)
{
  // Within 5.2e-6, which f takes times 0.086. The series
  // -sum_k h^2k / (2k (2k + 1)): three terms leave out less than 4e-8 up to
  // h = 0.2 (nearly every step), six less than 5.2e-6 up to h = 0.6; beyond,
  // the closed form.
  const G4double x = h * h;
  if (h <= 0.2) return -x * (1. / 6 + x * (1. / 20 + x * (1. / 42)));
  if (h <= 0.6) {
    return -x * (1. / 6 + x * (1. / 20 + x * (1. / 42 + x * (1. / 72 + x * (1. / 110 +
                  x * (1. / 156))))));
  }
  if (h >= 1.) return 0.69314718055994530942 - 1.;
  return ((1. + h) * G4EmLogExp::LogCoarse(1. + h) - (1. - h) * G4EmLogExp::LogCoarse(1. - h)) /
           (2. * h) -
         1.;
}

// Inline: every heavy-particle step takes it.
[[gnu::always_inline]] inline G4double G4ScatteringPower::VarianceOfStep(
  G4double inverseScatteringLength, G4double pBetaStart, G4double pBetaEnd, const Start& start,
  G4double charge, G4double trueLength)
{
  if (!(trueLength > 0.) || !(pBetaStart > 0.) || !(pBetaEnd > 0.)) return 0.;
  const G4double p1 = start.pBeta;
  if (!(p1 >= pBetaStart && p1 >= pBetaEnd)) return 0.;
  // With pv linear in the path, ds / pv^2 is uniform in y = 1 / pv: the
  // power's mean over the step is a plain mean over y in [y0, y1], and
  // int ds / pv^2 = t / (pv0 pv1). With yP = 1 / p1v1,
  // ln(1 - (pv/p1v1)^2) = ln(y - yP) + ln(y + yP) - 2 ln y, logarithms of
  // linear functions of y. The mean of the first, singular at the start of
  // the track, is taken in closed form (MeanLogShift); the others, and
  // ln pv, are taken at the middle of y: their means differ by about
  // h^2 / 6, h the step's fall in pv over twice its mean, which leaves f
  // out by about h^2 / 10, below 1e-3 on a step that loses a third of its
  // pv (the last steps of a range) and far below on all others.
  // With a = pv0, b = pv1, P = p1v1 and S = (a + b) P: the middle of y is
  // (a + b) / 2ab, q = pv / P there is 2ab / S, and
  // 1 - q^2 = N (S + 2ab) / S^2 with N = a (P - b) + b (P - a), which keeps
  // its digits where pv has hardly fallen from P. The first logarithm's
  // argument, y - yP, runs over the step from (P - a) / aP to (P - b) / bP,
  // about its middle N / 2abP by |a - b| / 2ab either way.
  const G4double a = pBetaStart;
  const G4double b = pBetaEnd;
  const G4double product = 2. * a * b;
  const G4double s = (a + b) * p1;
  const G4double n = a * (p1 - b) + b * (p1 - a);
  // No loss at all on the track's first step: nothing to take the mean of,
  // and such a step is too short to scatter.
  if (!(n > 0.)) return 0.;
  // 1 / S, 1 / N and 1 / 2ab from one division.
  const G4double inverseAll = 1. / (product * s * n);
  const G4double inverseS = inverseAll * product * n;
  const G4double inverseN = inverseAll * product * s;
  const G4double inverseProduct = inverseAll * s * n;
  const G4double q = product * inverseS;
  const G4double deficit = n * (1. + q) * inverseS;
  // f takes ln pv and ln(1 - q^2) times 0.10 and 0.086: logarithms within
  // 6e-11 leave it out by less than 1e-11.
  const G4double lnPBeta = start.log + G4EmLogExp::LogCoarse(q);
  const G4double lnDeficit = G4EmLogExp::LogCoarse(deficit) +
                             MeanLogShift(std::min(1., std::abs(a - b) * p1 * inverseN));
  const G4double f = Factor(lnPBeta, lnDeficit);
  if (!(f > 0.)) return 0.;
  return (2. * kEs * kEs) * (charge * charge) * inverseScatteringLength * f * trueLength *
         inverseProduct;
}

#endif
