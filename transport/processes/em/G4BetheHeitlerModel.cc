/*
 * Gives the total cross section for a photon turning into an electron-positron pair on an atom,
 * and draws the pair of a single event. For the total, CrossSectionPerAtom reduces the unscreened
 * Born value by ScreeningFactor, subtracts the Coulomb term and adds the share of the atomic
 * electrons. For an event, SampleSecondaries draws eps, the electron's share of the photon energy
 * with its rest energy included, and then an angle for each lepton. Both paths rest on
 * BracketWithRadius, which the first integrates over eps and the second uses for rejection.
 * Nothing is kept between calls.
 */
#include "G4BetheHeitlerModel.hh"

#include <algorithm>
#include <cmath>

#include "G4EmQuadrature.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
constexpr G4double kRadiativeCorrection = 1.0093;
constexpr G4double kZeta3 = 1.2020569031595943;

// Grows roughly as Z squared: for Z = 82, a2 is about 0.358 and the result about 0.33, while for
// hydrogen it is below 1e-4.
G4double CoulombCorrection(G4double Z)
{
  const G4double a2 = sqr(CLHEP::fine_structure_const * Z);
  return a2 * (1. / (1. + a2) + 0.20206 - 0.0369 * a2 + 0.0083 * a2 * a2 - 0.002 * a2 * a2 * a2);
}

// Energy dependence of the Coulomb correction (1 at high energy).
G4double CoulombEnergyFactor(G4double kappa)
{
  // x falls from 1 at threshold towards 0 at high energy. The factor changes sign on the way: it
  // is about 0.15 at kappa = 2 but -0.20 at kappa = 4, where subtracting the Coulomb term
  // therefore raises the cross section.
  const G4double x = 2. / kappa;
  return 1. - 1.35 * std::tanh(4.75 * x) + 0.5 * x * x;
}

// Maximon's unscreened Born cross section in units of alpha r_e^2 Z^2.
G4double BornCrossSection(G4double kappa)
{
  if (kappa <= 2.) return 0.;
  if (kappa < 4.5) {
    // e is 0 at threshold and reaches 5 / 12.5 = 0.4 at kappa = 4.5. Both branches give about
    // 0.468 there, so the switch leaves no visible step.
    const G4double e = (2. * kappa - 4.) / (2. + kappa + 2. * std::sqrt(2. * kappa));
    const G4double r = (kappa - 2.) / kappa;
    return CLHEP::twopi / 3. * r * r * r *
           (1. + e / 2. + 23. * e * e / 40. + 11. * e * e * e / 60. + 29. * e * e * e * e / 960.);
  }
  const G4double l = std::log(2. * kappa);
  const G4double t = sqr(2. / kappa);
  const G4double pi2 = CLHEP::pi * CLHEP::pi;
  return 28. / 9. * l - 218. / 27. +
         t * (6. * l - 3.5 + 2. / 3. * l * l * l - l * l - pi2 / 3. * l + 2. * kZeta3 + pi2 / 6.) -
         t * t * (3. / 16. * l + 1. / 8.) -
         t * t * t * (29. / (9. * 256.) * l - 77. / (27. * 512.));
}

G4double Lrad(G4double Z)
{
  static const G4double light[5] = {0., 5.31, 4.79, 4.74, 4.71};
  // The clamp to 1 keeps the placeholder at index 0 from being read.
  if (Z < 4.5) return light[static_cast<int>(std::lround(std::max(1., Z)))];
  return std::log(184.15 / std::cbrt(Z));
}

G4double LradPrime(G4double Z)
{
  static const G4double light[5] = {0., 6.144, 5.621, 5.805, 5.924};
  if (Z < 4.5) return light[static_cast<int>(std::lround(std::max(1., Z)))];
  return std::log(1194. / std::pow(Z, 2. / 3.));
}

// Pair production on the electrons relative to the nucleus, per unit Z.
G4double TripletRatio(G4double Z, G4double kappa)
{
  // The logarithm below is zero at kappa = 4, so the ratio starts from 0 without a jump.
  if (kappa <= 4.) return 0.;
  const G4double a = CLHEP::fine_structure_const * Z;
  const G4double l = std::log(kappa / 4.);
  const G4double v = (0.2840 - 0.1909 * a) * l + (0.1095 + 0.2206 * a) * l * l +
                     (0.02888 - 0.04269 * a) * l * l * l + (0.002527 + 0.002623 * a) * l * l * l * l;
  // v grows with energy and the ratio saturates: for hydrogen it tends to 6.144 / 5.31, about
  // 1.16.
  return LradPrime(Z) / (Lrad(Z) - CoulombCorrection(Z)) * (1. - std::exp(-v));
}

G4double ScreeningRadius(G4double Z) { return 124. / std::cbrt(Z); }

// The screening functions phi1, phi2 with the Coulomb correction included.
void ScreeningFunctions(G4double r, G4double kappa, G4double eps, G4double coulomb,
                        G4double& phi1, G4double& phi2)
{
  // b falls as the energy rises and is smallest at equal sharing. For Z = 82, kappa = 10 and eps =
  // 1/2, r is about 28.5 and b about 5.7. eps must lie strictly between 0 and 1, or the
  // denominator vanishes.
  const G4double b = r / (2. * kappa * eps * (1. - eps));
  const G4double common = 4. * std::log(r) - 4. * coulomb;
  if (b > 1e3) {
    // Far from screening; the closed forms cancel badly here.
    const G4double u2 = 1. / (b * b);
    const G4double l = -2. * std::log(b) - 2. * std::log1p(u2);
    phi1 = -2. + l + 4. / 3. * u2 + common;
    phi2 = -2. + l + 1.4 * u2 + common;
  } else {
    const G4double b2 = b * b;
    const G4double log1b2 = std::log1p(b2);
    const G4double atanInv = std::atan(1. / b);
    phi1 = 2. - 2. * log1b2 - 4. * b * atanInv + common;
    phi2 = 4. / 3. - 2. * log1b2 + 2. * b2 * (4. - 4. * b * atanInv - 3. * std::log1p(1. / b2)) +
           common;
  }
}

G4double BracketWithRadius(G4double r, G4double kappa, G4double eps, G4double coulomb)
{
  G4double phi1;
  G4double phi2;
  ScreeningFunctions(r, kappa, eps, coulomb, phi1, phi2);
  return 2. * sqr(eps - 0.5) * phi1 + phi2;
}

// The unscreened limit of the same bracket.
G4double BareBracket(G4double kappa, G4double eps)
{
  const G4double phi = 4. * std::log(2. * kappa * eps * (1. - eps)) - 2.;
  return 2. * sqr(eps - 0.5) * phi + phi;
}
}  // namespace

G4double G4BetheHeitlerModel::ThresholdEnergy() { return 2. * CLHEP::electron_mass_c2; }

G4double G4BetheHeitlerModel::Bracket(G4double Z, G4double kappa, G4double eps,
                                      G4double coulombWeight)
{
  return BracketWithRadius(ScreeningRadius(Z), kappa, eps, coulombWeight * CoulombCorrection(Z));
}

G4double G4BetheHeitlerModel::ScreeningFactor(G4double Z, G4double kappa)
{
  constexpr G4double kappaRef = 10.;
  const G4double k = std::max(kappa, kappaRef);
  const G4double epsMin = 1. / k;
  const G4double r = ScreeningRadius(Z);
  // The Coulomb correction is 0 here because CrossSectionPerAtom subtracts it as a separate term;
  // including it would count it twice.
  auto screened = [r, k](G4double eps) {
    return std::max(0., BracketWithRadius(r, k, eps, 0.));
  };
  auto bare = [k](G4double eps) { return std::max(0., BareBracket(k, eps)); };
  // The bracket is unchanged when eps becomes 1 - eps, so the lower half is enough: the other half
  // would double both integrals and cancel.
  const G4double s = G4EmQuadrature::Integrate(screened, epsMin, 0.5, 16) /
                     G4EmQuadrature::Integrate(bare, epsMin, 0.5, 16);
  if (kappa >= kappaRef) return s;
  // At kappa = 6, halfway from 2 to 10, half of the reduction found at kappaRef applies.
  return 1. - (1. - s) * (kappa - 2.) / (kappaRef - 2.);
}

G4double G4BetheHeitlerModel::CrossSectionPerAtom(G4int Z, G4double energy)
{
  if (Z < 1 || energy <= ThresholdEnergy()) return 0.;
  const G4double z = Z;
  const G4double kappa = energy / CLHEP::electron_mass_c2;
  const G4double bracket = BornCrossSection(kappa) * ScreeningFactor(z, kappa) -
                           28. / 9. * CoulombCorrection(z) * CoulombEnergyFactor(kappa);
  // Just above threshold the Born term vanishes as the cube of (kappa - 2) / kappa while the
  // Coulomb factor is still near 0.15, so the difference can turn negative for heavy elements.
  if (bracket <= 0.) return 0.;
  return CLHEP::fine_structure_const * sqr(CLHEP::classic_electr_radius) * z *
         (z + TripletRatio(z, kappa)) * kRadiativeCorrection * bracket;
}

G4double G4BetheHeitlerModel::SampleCosTheta(G4double kineticEnergy, G4double mass)
{
  const G4double total = kineticEnergy + mass;
  const G4double beta = std::sqrt(kineticEnergy * (kineticEnergy + 2. * mass)) / total;
  // A lepton at rest has no preferred direction, and the inversion below divides by beta.
  // SampleSecondaries can pass a kinetic energy of exactly 0.
  if (beta < 1e-6) return 2. * G4UniformRand() - 1.;
  // Inversion of 1 / (1 - beta cos)^2 on [-1, 1].
  const G4double oneMinusB2 = (1. - beta) * (1. + beta);
  const G4double x = 2. * G4UniformRand() / oneMinusB2 + 1. / (1. + beta);
  return std::clamp((1. - 1. / x) / beta, -1., 1.);
}

void G4BetheHeitlerModel::SampleSecondaries(G4double energy, const G4ThreeVector& direction,
                                            G4int Z, G4EmFinalState& result) const
{
  result.Reset(0., direction);
  result.Kill();
  const G4double mc2 = CLHEP::electron_mass_c2;
  // No pair can be made, so the whole photon energy is booked as a local deposit and no secondary
  // is added.
  if (energy <= ThresholdEnergy() || Z < 1) {
    result.localEnergyDeposit = energy;
    return;
  }
  const G4double kappa = energy / mc2;
  // Each lepton needs at least its rest energy, which confines eps to the range from 1 / kappa to
  // 1 - 1 / kappa.
  const G4double epsMin = 1. / kappa;
  G4double eps;
  if (kappa < 10.) {
    // The relativistic form fails near threshold, where the sharing is broad.
    eps = epsMin + (1. - 2. * epsMin) * G4UniformRand();
  } else {
    // The bracket's coefficient is largest at eps_min and the screening
    // functions at eps = 1/2, so their product bounds it.
    const G4double z = Z;
    const G4double coulomb = CoulombEnergyFactor(kappa);
    G4double phi1Half;
    G4double phi2Half;
    ScreeningFunctions(ScreeningRadius(z), kappa, 0.5, coulomb * CoulombCorrection(z), phi1Half,
                       phi2Half);
    const G4double bound =
      2. * sqr(epsMin - 0.5) * std::max(phi1Half, 0.) + std::max(phi2Half, 0.);
    eps = 0.5;
    // Rejection from a flat draw over the lower half of the range. If all tries fail, the last eps
    // drawn is used as it is.
    for (int attempt = 0; attempt < 10000; ++attempt) {
      eps = epsMin + (0.5 - epsMin) * G4UniformRand();
      if (G4UniformRand() * bound <= Bracket(z, kappa, eps, coulomb)) break;
    }
    // Mirrors half of the events; without this the electron would never receive more than half of
    // the energy.
    if (G4UniformRand() < 0.5) eps = 1. - eps;
  }
  // The positron gets the remainder, which keeps the energy sum exact. At kappa = 10 (5.11 MeV)
  // and eps = 0.3 the electron has 1.022 MeV and the positron 3.066 MeV. The clamps absorb
  // rounding at the ends of the range.
  const G4double electronEnergy = std::max(0., eps * energy - mc2);
  const G4double positronEnergy = std::max(0., energy - 2. * mc2 - electronEnergy);

  const G4double phi = CLHEP::twopi * G4UniformRand();
  // Builds the direction about the z axis and then turns that axis onto the photon's, which must
  // be a unit vector.
  auto lepton = [&direction](G4double cosTheta, G4double azimuth) {
    const G4double sinTheta = std::sqrt(std::max(0., (1. - cosTheta) * (1. + cosTheta)));
    G4ThreeVector dir(sinTheta * std::cos(azimuth), sinTheta * std::sin(azimuth), cosTheta);
    dir.rotateUz(direction);
    return dir;
  };
  result.AddSecondary(G4EmPdg::kElectron, electronEnergy,
                      lepton(SampleCosTheta(electronEnergy, mc2), phi));
  result.AddSecondary(G4EmPdg::kPositron, positronEnergy,
                      lepton(SampleCosTheta(positronEnergy, mc2), phi + CLHEP::pi));
}
