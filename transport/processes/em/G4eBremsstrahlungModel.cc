#include "G4eBremsstrahlungModel.hh"

#include <algorithm>
#include <cmath>

#include "G4BetheHeitlerModel.hh"
#include "G4EmQuadrature.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
struct ElementTerms
{
  G4double z;
  G4double zFactor;  // Z (Z + xi)
  G4double logTerm;  // 4/3 ln Z + 4 fc w
  G4double z13;      // Z^(1/3)
  G4double elwert;   // 2 pi alpha Z
  G4double logZ43;   // 4/3 ln Z
};

G4double CoulombCorrection(G4double Z)
{
  const G4double a2 = sqr(CLHEP::fine_structure_const * Z);
  return a2 * (1. / (1. + a2) + 0.20206 - 0.0369 * a2 + 0.0083 * a2 * a2 - 0.002 * a2 * a2 * a2);
}

// What of an element's terms does not depend on the energy: kept per Z,
// since every sampled photon would otherwise take two cube roots, a power
// and three logarithms for them.
struct ElementConstants
{
  G4bool ready = false;
  G4double zFactor = 0.;
  G4double logZ43 = 0.;
  G4double fc4 = 0.;  // 4 fc
  G4double z13 = 0.;
  G4double elwert = 0.;
};

const ElementConstants& ConstantsOf(G4int Z)
{
  constexpr G4int kMaxZ = 120;
  static ElementConstants kept[kMaxZ + 1];
  static ElementConstants scratch;
  ElementConstants& c = Z <= kMaxZ ? kept[Z] : scratch;
  if (c.ready && Z <= kMaxZ) return c;
  const G4double z = Z;
  const G4double lrad = z < 4.5 ? (Z == 1 ? 5.31 : Z == 2 ? 4.79 : Z == 3 ? 4.74 : 4.71)
                                : std::log(184.15 / std::cbrt(z));
  const G4double lradPrime = z < 4.5 ? (Z == 1 ? 6.144 : Z == 2 ? 5.621 : Z == 3 ? 5.805 : 5.924)
                                     : std::log(1194. / std::pow(z, 2. / 3.));
  const G4double fc = CoulombCorrection(z);
  c.zFactor = z * (z + lradPrime / (lrad - fc));
  c.logZ43 = 4. / 3. * std::log(z);
  c.fc4 = 4. * fc;
  c.z13 = std::cbrt(z);
  c.elwert = CLHEP::twopi * CLHEP::fine_structure_const * z;
  c.ready = true;
  return c;
}

ElementTerms Terms(G4int Z, G4double totalEnergy)
{
  const ElementConstants& c = ConstantsOf(Z);
  // The Coulomb correction belongs to the high-energy (Davies-Bethe-Maximon)
  // cross section, which Seltzer and Berger (Nucl. Instrum. Meth. B12 (1985)
  // 95) use from 50 MeV of kinetic energy up; below 2 MeV the partial-wave
  // results hold, which lie above the Born values for heavy atoms rather
  // than below. In between they interpolate, as this does in ln T.
  const G4double kinetic = totalEnergy - CLHEP::electron_mass_c2;
  const G4double weight =
    std::clamp(std::log(kinetic / (2. * CLHEP::MeV)) / std::log(25.), 0., 1.);
  return ElementTerms{static_cast<G4double>(Z), c.zFactor, c.logZ43 + c.fc4 * weight, c.z13,
                      c.elwert, c.logZ43};
}

// Tsai's bracket [1 + (1-y)^2] (Phi1 - c) - 2/3 (1-y) (Phi2 - c), screened
// (Butcher-Messel) or not.
G4double TsaiBracket(G4double delta, G4double y, G4double logTerm, G4bool screened)
{
  G4double phi1;
  G4double phi2;
  if (!screened) {
    phi1 = phi2 = 20.42 - 4. * std::log(delta);
  } else if (delta <= 1.) {
    phi1 = 20.867 - 3.242 * delta + 0.625 * delta * delta;
    phi2 = 20.209 - 1.930 * delta - 0.086 * delta * delta;
  } else {
    phi1 = phi2 = 21.12 - 4.184 * std::log(delta + 0.952);
  }
  return (1. + sqr(1. - y)) * (phi1 - logTerm) - 2. / 3. * (1. - y) * (phi2 - logTerm);
}

// Koch and Motz 3BN: k dsigma/dk in units of alpha r_e^2 Z^2, for kinetic
// energy t0 and photon energy k in units of m c^2. Differences of nearly
// equal energies and momenta are written so that they keep their precision
// from a few eV to 100 TeV.
// What depends on the electron alone, the same for every photon energy a
// sample tries: its kinetic energy t0 (units of m c^2), momentum, ln((E0 +
// p0) / (E0 - p0)) and Elwert's factor at its speed.
struct Incident
{
  G4double t0;
  G4double e0;
  G4double p0;
  G4double eps0;
  G4double beta0;
  G4double elwert0;  // 1 - exp(-2 pi alpha Z / beta0)
};

Incident IncidentOf(const ElementTerms& terms, G4double totalEnergy)
{
  Incident in;
  in.t0 = totalEnergy / CLHEP::electron_mass_c2 - 1.;
  in.e0 = in.t0 + 1.;
  in.p0 = std::sqrt(in.t0 * (in.t0 + 2.));
  // ln((E + p) / (E - p)) = 2 ln(E + p), as E^2 - p^2 = 1.
  in.eps0 = 2. * std::log1p(in.t0 + in.p0);
  in.beta0 = in.p0 / (in.t0 + 1.);
  in.elwert0 = -std::expm1(-terms.elwert / in.beta0);
  return in;
}

G4double BornUnscreened(const Incident& in, G4double k)
{
  const G4double t0 = in.t0;
  const G4double t = t0 - k;  // kinetic energy after the emission
  if (t <= 0.) return 0.;
  const G4double e0 = in.e0;
  const G4double e = t + 1.;
  const G4double p0 = in.p0;
  const G4double p = std::sqrt(t * (t + 2.));
  const G4double l = 2. * std::log((t0 + t + t0 * t + p0 * p) / k);
  const G4double eps0 = in.eps0;
  const G4double eps = 2. * std::log1p(t + p);
  const G4double p02 = p0 * p0;
  const G4double p2 = p * p;
  const G4double p03 = p02 * p0;
  const G4double p3 = p2 * p;
  const G4double term =
    4. / 3. - 2. * e0 * e * (p2 + p02) / (p2 * p02) + eps0 * e / p03 + eps * e0 / p3 -
    eps * eps0 / (p0 * p) +
    l * (8. / 3. * e0 * e / (p0 * p) + k * k * (e0 * e0 * e * e + p02 * p2) / (p03 * p3) +
         k / (2. * p0 * p) *
           ((e0 * e + p02) / p03 * eps0 - (e0 * e + p2) / p3 * eps + 2. * k * e0 * e / (p2 * p02)));
  return std::max(0., p / p0 * term);
}

// k dsigma/dk in units of alpha r_e^2.
G4double ScaledDCS(const ElementTerms& t, const Incident& in, G4double k)
{
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double t0 = in.t0;
  const G4double kk = k / mc2;
  const G4double t1 = t0 - kk;
  if (t1 <= 0.) return 0.;
  G4double value = BornUnscreened(in, kk);
  // Elwert's factor.
  const G4double beta0 = in.beta0;
  const G4double beta = std::sqrt(t1 * (t1 + 2.)) / (t1 + 1.);
  value *= beta0 / beta * in.elwert0 / (-std::expm1(-t.elwert / beta));
  // Screening where it matters.
  const G4double e0 = in.e0;
  const G4double delta = 136. / t.z13 * kk / (e0 * (t1 + 1.));
  if (delta < 10.) {
    const G4double y = kk / e0;
    const G4double bare = TsaiBracket(delta, y, t.logZ43, false);
    const G4double screened = TsaiBracket(delta, y, t.logTerm, true);
    if (bare > 0.) value *= std::clamp(screened / bare, 0., 1.);
  }
  return t.zFactor * value;
}

G4double Prefactor() { return CLHEP::fine_structure_const * sqr(CLHEP::classic_electr_radius); }
}  // namespace

G4double G4eBremsstrahlungModel::ScaledDifferentialCrossSection(G4int Z, G4double kineticEnergy,
                                                                G4double k)
{
  if (Z < 1 || k <= 0. || k >= kineticEnergy) return 0.;
  const G4double total = kineticEnergy + CLHEP::electron_mass_c2;
  const ElementTerms t = Terms(Z, total);
  return Prefactor() * ScaledDCS(t, IncidentOf(t, total), k);
}

G4double G4eBremsstrahlungModel::ComputeDEDX(const G4Material* material, G4double kineticEnergy,
                                             G4double cut)
{
  const G4double kmax = std::min(cut, kineticEnergy);
  if (kmax <= 0.) return 0.;
  const G4double total = kineticEnergy + CLHEP::electron_mass_c2;
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  G4double dedx = 0.;
  for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const ElementTerms t = Terms(material->GetElement(static_cast<G4int>(i))->GetZasInt(), total);
    const Incident in = IncidentOf(t, total);
    auto f = [&t, &in](G4double k) { return ScaledDCS(t, in, k); };
    // The integrand is smooth in k; a finer split near the top follows the
    // fall of the screening functions.
    dedx += atoms[i] * G4EmQuadrature::Integrate(f, 0., kmax, 16);
  }
  return Prefactor() * dedx;
}

G4double G4eBremsstrahlungModel::CrossSectionPerAtom(G4int Z, G4double kineticEnergy,
                                                     G4double cut)
{
  if (Z < 1 || cut >= kineticEnergy || cut <= 0.) return 0.;
  const G4double total = kineticEnergy + CLHEP::electron_mass_c2;
  const ElementTerms t = Terms(Z, total);
  const Incident in = IncidentOf(t, total);
  auto f = [&t, &in](G4double k) { return ScaledDCS(t, in, k) / k; };
  return Prefactor() * G4EmQuadrature::IntegrateLog(f, cut, kineticEnergy, 16);
}

G4double G4eBremsstrahlungModel::SamplingBound(G4int Z, G4double kineticEnergy, G4double cut)
{
  if (Z < 1 || cut >= kineticEnergy) return 0.;
  const G4double total = kineticEnergy + CLHEP::electron_mass_c2;
  const ElementTerms t = Terms(Z, total);
  const Incident in = IncidentOf(t, total);
  // k dsigma/dk is smooth in ln k; the margin covers what falls between
  // the points.
  const G4double logRatio = std::log(kineticEnergy / cut);
  G4double bound = 0.;
  for (int i = 0; i <= 24; ++i) {
    bound = std::max(bound, ScaledDCS(t, in, cut * std::exp(logRatio * i / 24.)));
  }
  return 1.2 * bound;
}

void G4eBremsstrahlungModel::SampleSecondaries(G4int Z, G4double kineticEnergy, G4double cut,
                                               const G4ThreeVector& direction,
                                               G4EmFinalState& result)
{
  SampleSecondaries(Z, kineticEnergy, cut, SamplingBound(Z, kineticEnergy, cut), direction, result);
}

void G4eBremsstrahlungModel::SampleSecondaries(G4int Z, G4double kineticEnergy, G4double cut,
                                               G4double bound, const G4ThreeVector& direction,
                                               G4EmFinalState& result)
{
  result.Reset(kineticEnergy, direction);
  if (Z < 1 || cut >= kineticEnergy) return;
  const G4double total = kineticEnergy + CLHEP::electron_mass_c2;
  const ElementTerms t = Terms(Z, total);
  const Incident in = IncidentOf(t, total);
  const G4double logRatio = std::log(kineticEnergy / cut);
  G4bool scanned = false;
  G4double k = cut;
  for (int attempt = 0; attempt < 10000; ++attempt) {
    k = cut * std::exp(logRatio * G4UniformRand());
    const G4double value = ScaledDCS(t, in, k);
    if (value > bound && !scanned) {
      // The bound given was not one: start again with a scanned one.
      bound = std::max(SamplingBound(Z, kineticEnergy, cut), 1.2 * value);
      scanned = true;
      attempt = 0;
      continue;
    }
    if (G4UniformRand() * bound <= value) break;
  }
  k = std::min(k, kineticEnergy);
  const G4double cosTheta = G4BetheHeitlerModel::SampleCosTheta(kineticEnergy, CLHEP::electron_mass_c2);
  const G4double sinTheta = std::sqrt(std::max(0., (1. - cosTheta) * (1. + cosTheta)));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector photonDir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  photonDir.rotateUz(direction);
  result.kineticEnergy = kineticEnergy - k;
  result.AddSecondary(G4EmPdg::kGamma, k, photonDir);
}
