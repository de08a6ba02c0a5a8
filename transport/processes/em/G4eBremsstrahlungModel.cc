#include "G4eBremsstrahlungModel.hh"

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4BetheHeitlerModel.hh"
#include "G4EmQuadrature.hh"
#include "G4Material.hh"
#include "G4PhotonAtomicData.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
struct ElementConstants;

struct ElementTerms
{
  const ElementConstants* constants;
  G4double zFactor;    // Z (Z + xi)
  G4double coulomb;    // 4 fc w
  G4double elwert;     // 2 pi alpha Z
};

G4double CoulombCorrection(G4double Z)
{
  const G4double a2 = sqr(CLHEP::fine_structure_const * Z);
  return a2 * (1. / (1. + a2) + 0.20206 - 0.0369 * a2 + 0.0083 * a2 * a2 - 0.002 * a2 * a2 * a2);
}

// The screening deficits below are tabulated against q_min, the least
// momentum transfer to the atom (units of m c), on a grid in ln q_min.
constexpr G4int kScreeningPoints = 96;
constexpr G4double kLowestQ = 1e-7;  // far below any atom's screening scale

// What of an element's terms does not depend on the energy: kept per Z,
// since every sampled photon would otherwise need the integrals over the
// atom's form factors behind them.
struct ElementConstants
{
  G4bool ready = false;
  G4double zFactor = 0.;
  G4double fc4 = 0.;  // 4 fc
  G4double elwert = 0.;
  // How much the atom's electrons lower the screening functions Phi1 and
  // Phi2 below their values for a bare nucleus, at q_min on the grid.
  G4double deficit1[kScreeningPoints] = {};
  G4double deficit2[kScreeningPoints] = {};
};

// Bethe and Heitler's screening functions for an atom of elastic form
// factor F(q), written as what the screening takes away from the bare
// nucleus's:
//   Phi1_0 - Phi1 = 4 int_qmin^mc (1 - qmin/q)^2 (1 - G) dq/q,
//   Phi2_0 - Phi2 = 4 int_qmin^mc [1 - 6 r^2 ln(1/r) + 3 r^2 - 4 r^3] (1 - G) dq/q,
// with G = (1 - F/Z)^2 and r = qmin/q; with the Thomas-Fermi form factor
// of Moliere these give the functions Butcher and Messel fitted (within
// 0.1). The Hartree-Fock form factors of the photon data are used instead,
// as in Seltzer and Berger's high-energy cross sections: the
// Thomas-Fermi atom is too diffuse, and overstates the radiative loss at
// high energy by up to 2 % (oxygen, aluminium; 0.8 % for lead). Tsai's
// radiation logarithms follow from the same form factors:
//   L_rad = 1 + int_0^mc G dq/q,  L'_rad = 1 + int_0^mc S/Z dq/q
// (S the incoherent scattering function), which give his Hartree-Fock
// values for hydrogen to lithium within 0.4 %.
void Screen(G4int Z, ElementConstants& c, G4double& lrad, G4double& lradPrime)
{
  constexpr G4int kQPoints = 1200;
  const G4double z = Z;
  const G4double lowest = std::log(kLowestQ);
  const G4double h = -lowest / (kQPoints - 1);
  // The photon data's x = sin(theta/2) / lambda is q / (2 h): q / (2 h / (m c))
  // for q in units of m c.
  const G4double xPerQ = CLHEP::electron_mass_c2 / (2. * G4PhotonAtomicData::HcInMeVAngstrom()) / CLHEP::MeV;
  std::vector<G4double> screened(kQPoints);  // 1 - G
  G4double elastic = 0.;
  G4double inelastic = 0.;
  for (G4int i = 0; i < kQPoints; ++i) {
    const G4double x = std::exp(lowest + i * h) * xPerQ;
    const G4double f = std::min(G4PhotonAtomicData::FormFactor(Z, x) / z, 1.);
    const G4double s = std::min(G4PhotonAtomicData::ScatteringFunction(Z, x) / z, 1.);
    screened[i] = 1. - sqr(1. - f);
    const G4double w = i == 0 || i == kQPoints - 1 ? 0.5 * h : h;
    elastic += w * (1. - screened[i]);
    inelastic += w * s;
  }
  lrad = 1. + elastic;
  lradPrime = 1. + inelastic;
  for (G4int j = 0; j < kScreeningPoints; ++j) {
    const G4double logMin = lowest * (1. - j / G4double(kScreeningPoints - 1));
    // Trapezoids on the q grid from q_min up; the weights vanish at q_min.
    G4double d1 = 0.;
    G4double d2 = 0.;
    G4double last1 = 0.;
    G4double last2 = 0.;
    G4double lastLog = logMin;
    auto add = [&](G4double logQ, G4double value) {
      const G4double r = std::exp(logMin - logQ);
      const G4double r2 = r * r;
      const G4double w1 = sqr(1. - r) * value;
      const G4double w2 = (1. + 6. * r2 * std::log(r) + 3. * r2 - 4. * r2 * r) * value;
      d1 += 0.5 * (logQ - lastLog) * (w1 + last1);
      d2 += 0.5 * (logQ - lastLog) * (w2 + last2);
      last1 = w1;
      last2 = w2;
      lastLog = logQ;
    };
    for (G4int i = std::max(static_cast<G4int>(std::ceil((logMin - lowest) / h)), 0);
         i < kQPoints; ++i)
      add(lowest + i * h, screened[i]);
    c.deficit1[j] = 4. * d1;
    c.deficit2[j] = 4. * d2;
  }
}

const ElementConstants& ConstantsOf(G4int Z)
{
  constexpr G4int kMaxZ = 120;
  static ElementConstants kept[kMaxZ + 1];
  static ElementConstants scratch;
  static G4int scratchZ = 0;
  ElementConstants& c = Z <= kMaxZ ? kept[Z] : scratch;
  if (c.ready && (Z <= kMaxZ || Z == scratchZ)) return c;
  if (Z > kMaxZ) scratchZ = Z;
  const G4double z = Z;
  G4double lrad = 0.;
  G4double lradPrime = 0.;
  Screen(Z, c, lrad, lradPrime);
  const G4double fc = CoulombCorrection(z);
  c.zFactor = z * (z + lradPrime / (lrad - fc));
  c.fc4 = 4. * fc;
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
  return ElementTerms{&c, c.zFactor, c.fc4 * weight, c.elwert};
}

// The screening (and Coulomb) reduction at least momentum transfer qMin
// (units of m c) and photon fraction y: Tsai's bracket
//   [1 + (1-y)^2] (Phi1 - 4/3 ln Z - C) - 2/3 (1-y) (Phi2 - 4/3 ln Z - C)
// of the screened atom, C the Coulomb term as faded in, over that of the
// bare nucleus without it. The bare functions
// are the screening integrals with G = 1 in closed form, so that the ratio
// goes to 1 where the atom's electrons no longer matter.
G4double ScreeningRatio(const ElementConstants& c, G4double coulomb, G4double qMin, G4double y)
{
  if (qMin >= 1.) return 1.;
  const auto bare = [](G4double q, G4double& phi1, G4double& phi2) {
    const G4double logQ = std::log(q);
    phi1 = -2. - 4. * logQ + q * (8. - 2. * q);
    phi2 = -2. - 4. * logQ * (1. + 3. * q * q) + 16. / 3. * q * q * q;
  };
  G4double bare1;
  G4double bare2;
  bare(qMin, bare1, bare2);
  // Below the grid the screening is complete: the screened functions keep
  // their values at its end.
  G4double screened1 = bare1;
  G4double screened2 = bare2;
  G4double u = 0.;
  if (qMin < kLowestQ) {
    bare(kLowestQ, screened1, screened2);
  } else {
    u = std::log(qMin / kLowestQ) / -std::log(kLowestQ) * (kScreeningPoints - 1);
  }
  const auto i = std::min(static_cast<G4int>(u), kScreeningPoints - 2);
  const G4double f = u - i;
  screened1 -= c.deficit1[i] + f * (c.deficit1[i + 1] - c.deficit1[i]) + coulomb;
  screened2 -= c.deficit2[i] + f * (c.deficit2[i + 1] - c.deficit2[i]) + coulomb;
  const G4double a = 1. + sqr(1. - y);
  const G4double b = 2. / 3. * (1. - y);
  const G4double unscreened = a * bare1 - b * bare2;
  if (unscreened <= 0.) return 1.;
  return std::clamp((a * screened1 - b * screened2) / unscreened, 0., 1.);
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
  // Screening where it matters: q_min = k / (2 E0 E) in units of m c.
  value *= ScreeningRatio(*t.constants, t.coulomb, 0.5 * kk / (in.e0 * (t1 + 1.)), kk / in.e0);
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
