/*
 * Supplies photon cross sections per atom, shell edges and form factors from xraylib, extended in
 * energy and atomic number. Up to XrayLibMaxEnergy the library's values are converted directly;
 * above it each process follows its own law, scaled to meet the library's value at the join.
 * Energies below MinEnergy take the value at MinEnergy. Elements beyond kMaxZ borrow the data of
 * kMaxZ, scaled by a power of Z for cross sections and form factors but unscaled for edges and
 * jumps.
 */
#include "G4PhotonAtomicData.hh"

#include <xraylib.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "G4KleinNishinaCompton.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kFitLow = 300. * CLHEP::keV;
constexpr G4int kFitPoints = 26;

// xraylib's per-gram values to area per atom. Passing no error pointer keeps
// xraylib quiet: the beyond-range zeros are expected and handled here.
G4double PerAtom(G4int Z, G4double massCrossSection)
{
  // The mass of one atom is the molar mass over Avogadro's number: 1 cm2/g at 12.011 g/mole gives
  // about 2.0e-23 cm2 per atom.
  return massCrossSection * (CLHEP::cm2 / CLHEP::g) *
         (AtomicWeight(Z, nullptr) * CLHEP::g / CLHEP::mole) / CLHEP::Avogadro;
}

G4int ClampZ(G4int Z) { return std::min(Z, G4PhotonAtomicData::kMaxZ); }

// Solves the n x n system m x = b in place (Gaussian elimination with partial
// pivoting); false when singular.
G4bool Solve(G4double m[3][3], G4double b[3], G4int n)
{
  for (G4int c = 0; c < n; ++c) {
    G4int pivot = c;
    for (G4int r = c + 1; r < n; ++r) {
      if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
    }
    // No usable pivot means dependent columns, for example when every fit point was skipped; the
    // caller then tries fewer terms.
    if (std::abs(m[pivot][c]) < 1e-300) return false;
    if (pivot != c) {
      for (G4int k = 0; k < n; ++k) std::swap(m[c][k], m[pivot][k]);
      std::swap(b[c], b[pivot]);
    }
    for (G4int r = c + 1; r < n; ++r) {
      const G4double f = m[r][c] / m[c][c];
      for (G4int k = c; k < n; ++k) m[r][k] -= f * m[c][k];
      b[r] -= f * b[c];
    }
  }
  // Back substitution from the last row up: entries of b beyond r already hold solved unknowns, so
  // the solution replaces the right-hand side.
  for (G4int r = n - 1; r >= 0; --r) {
    G4double s = b[r];
    for (G4int k = r + 1; k < n; ++k) s -= m[r][k] * b[k];
    b[r] = s / m[r][r];
  }
  return true;
}
}  // namespace

G4double G4PhotonAtomicData::XrayLibMaxEnergy() { return 800. * CLHEP::keV; }
G4double G4PhotonAtomicData::MinEnergy() { return 100. * CLHEP::eV; }
G4double G4PhotonAtomicData::HcInMeVAngstrom()
{
  // Dividing by one MeV times one angstrom leaves a plain number, about 0.0124, for turning
  // energies into inverse wavelengths.
  return CLHEP::h_Planck * CLHEP::c_light / (CLHEP::MeV * 1e-10 * CLHEP::m);
}

G4double G4PhotonAtomicData::AtomicWeight(G4int Z)
{
  // Here the clamp works at both ends: a Z below 1 gets the weight of hydrogen.
  return ::AtomicWeight(ClampZ(std::max(Z, 1)), nullptr) * CLHEP::g / CLHEP::mole;
}

G4double G4PhotonAtomicData::RawPhoto(G4int Z, G4double energy)
{
  return PerAtom(Z, CS_Photo(Z, energy / CLHEP::keV, nullptr));
}

G4double G4PhotonAtomicData::RawCompton(G4int Z, G4double energy)
{
  return PerAtom(Z, CS_Compt(Z, energy / CLHEP::keV, nullptr));
}

G4double G4PhotonAtomicData::RawRayleigh(G4int Z, G4double energy)
{
  return PerAtom(Z, CS_Rayl(Z, energy / CLHEP::keV, nullptr));
}

const G4PhotonAtomicData::PhotoFit& G4PhotonAtomicData::PhotoElectricFit(G4int Z)
{
  // Each element is fitted on its first request and kept for the rest of the run. Z indexes the
  // array directly, so callers must keep it within 0 to kMaxZ, as PhotoElectric does.
  static std::array<PhotoFit, kMaxZ + 1> fits;
  PhotoFit& fit = fits[static_cast<std::size_t>(Z)];
  if (fit.done) return fit;
  fit.done = true;

  const G4double eMax = XrayLibMaxEnergy();
  G4double x[kFitPoints];
  G4double y[kFitPoints];
  for (G4int j = 0; j < kFitPoints; ++j) {
    // Points are equally spaced in ln E, from 300 keV at j = 0 to 800 keV at j = 25.
    const G4double e = kFitLow * std::pow(eMax / kFitLow, j / (kFitPoints - 1.));
    x[j] = CLHEP::MeV / e;
    y[j] = RawPhoto(Z, e);
  }
  // Fewer terms when a fit would turn negative somewhere above 800 keV.
  for (G4int terms = 3; terms >= 1; --terms) {
    G4double m[3][3] = {};
    G4double b[3] = {};
    for (G4int j = 0; j < kFitPoints; ++j) {
      if (!(y[j] > 0.)) continue;
      G4double basis[3];
      // Dividing by y makes the target 1 at each point, so the least squares minimise relative
      // rather than absolute deviations. Otherwise the large values at low energy would dominate
      // the fit.
      for (G4int k = 0; k < terms; ++k) basis[k] = std::pow(x[j], k + 1) / y[j];
      for (G4int r = 0; r < terms; ++r) {
        b[r] += basis[r];
        for (G4int c = 0; c < terms; ++c) m[r][c] += basis[r] * basis[c];
      }
    }
    if (!Solve(m, b, terms)) continue;
    const G4double xMax = CLHEP::MeV / eMax;
    // b[0] multiplies 1/E and rules at the highest energies, so it must be positive. The scan then
    // covers x from 0 (infinite energy) to 1.25 (800 keV) in 40 intervals; at x = 0 the sum
    // vanishes by construction, so that point is passed.
    G4bool positive = b[0] > 0.;
    for (G4int j = 0; j <= 40 && positive; ++j) {
      const G4double xs = xMax * j / 40.;
      G4double v = 0.;
      for (G4int k = 0; k < terms; ++k) v += b[k] * std::pow(xs, k + 1);
      positive = xs == 0. || v > 0.;
    }
    if (!positive) continue;
    G4double atJoin = 0.;
    for (G4int k = 0; k < terms; ++k) atJoin += b[k] * std::pow(xMax, k + 1);
    // One common factor makes the curve meet the library's value at 800 keV exactly, so the cross
    // section has no step there, while the fitted shape stays.
    const G4double scale = atJoin > 0. ? RawPhoto(Z, eMax) / atJoin : 0.;
    for (G4int k = 0; k < terms; ++k) fit.a[k] = b[k] * scale;
    return fit;
  }
  // Last resort: 1/E from the value at the join.
  fit.a[0] = RawPhoto(Z, eMax) * eMax / CLHEP::MeV;
  return fit;
}

G4double G4PhotonAtomicData::PhotoElectric(G4int Z, G4double energy)
{
  if (Z < 1) return 0.;
  // Photoelectric absorption grows roughly as the fourth power of Z.
  if (Z > kMaxZ) return PhotoElectric(kMaxZ, energy) * std::pow(Z / G4double(kMaxZ), 4);
  energy = std::max(energy, MinEnergy());
  if (energy <= XrayLibMaxEnergy()) return RawPhoto(Z, energy);
  const PhotoFit& fit = PhotoElectricFit(Z);
  const G4double x = CLHEP::MeV / energy;
  // The sum a0 x + a1 x^2 + a2 x^3 in nested form; at 2 MeV x is 0.5.
  return x * (fit.a[0] + x * (fit.a[1] + x * fit.a[2]));
}

G4double G4PhotonAtomicData::PhotoElectricJump(G4int Z, G4double edge)
{
  if (Z < 1 || edge <= MinEnergy() || edge >= XrayLibMaxEnergy()) return 0.;
  const G4int z = ClampZ(Z);
  // The bracket reaches 1% below and 0.1% above the nominal edge, since the step in the library's
  // cross section need not sit exactly at the tabulated energy.
  G4double lo = edge * 0.99;
  G4double hi = std::min(edge * 1.001, XrayLibMaxEnergy());
  const G4double logLo = std::log(RawPhoto(z, lo));
  const G4double logHi = std::log(RawPhoto(z, hi));
  // A jump stands out against the smooth fall between lo and hi (a few %).
  if (!(logHi - logLo > 0.01)) return 0.;
  // The mean of the logarithms separates the two sides of the jump. Bisection keeps lo below the
  // step and hi above it; for a 100 keV edge it stops once they are within 1e-4 eV.
  const G4double half = 0.5 * (logHi + logLo);
  while (hi - lo > 1e-9 * edge) {
    const G4double mid = 0.5 * (lo + hi);
    if (std::log(RawPhoto(z, mid)) > half) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  // The upper end is returned, so the cross section at this energy already includes the newly
  // opened shell.
  return hi;
}

G4double G4PhotonAtomicData::Compton(G4int Z, G4double energy)
{
  if (Z < 1) return 0.;
  if (Z > kMaxZ) return Compton(kMaxZ, energy) * Z / G4double(kMaxZ);
  energy = std::max(energy, MinEnergy());
  const G4double eMax = XrayLibMaxEnergy();
  if (energy <= eMax) return RawCompton(Z, energy);
  // The ratio at the join carries the effect of electron binding there to higher energies, where
  // the Klein-Nishina formula for free electrons gives the shape.
  const G4double scale = RawCompton(Z, eMax) / G4KleinNishinaCompton::CrossSectionPerElectron(eMax);
  return scale * G4KleinNishinaCompton::CrossSectionPerElectron(energy);
}

G4double G4PhotonAtomicData::Rayleigh(G4int Z, G4double energy)
{
  if (Z < 1) return 0.;
  if (Z > kMaxZ) return Rayleigh(kMaxZ, energy) * sqr(Z / G4double(kMaxZ));
  energy = std::max(energy, MinEnergy());
  const G4double eMax = XrayLibMaxEnergy();
  if (energy <= eMax) return RawRayleigh(Z, energy);
  // Coherent scattering falls as 1/E^2 at high energy: at 1.6 MeV a quarter of the 800 keV value
  // remains.
  return RawRayleigh(Z, eMax) * sqr(eMax / energy);
}

G4double G4PhotonAtomicData::EdgeEnergy(G4int Z, G4int shell)
{
  if (Z < 1) return 0.;
  // The leading :: reaches xraylib's function, which the member of the same name would otherwise
  // hide.
  return ::EdgeEnergy(ClampZ(Z), shell, nullptr) * CLHEP::keV;
}

G4double G4PhotonAtomicData::JumpFactor(G4int Z, G4int shell)
{
  if (Z < 1) return 0.;
  return ::JumpFactor(ClampZ(Z), shell, nullptr);
}

G4double G4PhotonAtomicData::ScatteringFunction(G4int Z, G4double x)
{
  // Zero momentum transfer cannot free an electron, so the incoherent scattering function vanishes
  // there; the negated test also catches a NaN.
  if (Z < 1 || !(x > 0.)) return 0.;
  if (Z > kMaxZ) return SF_Compt(kMaxZ, x, nullptr) * Z / G4double(kMaxZ);
  return SF_Compt(Z, x, nullptr);
}

G4double G4PhotonAtomicData::FormFactor(G4int Z, G4double x)
{
  if (Z < 1) return 0.;
  // The form factor tends to Z in the forward direction, hence the linear scaling; a negative x is
  // treated as forward.
  if (Z > kMaxZ) return FF_Rayl(kMaxZ, std::max(x, 0.), nullptr) * Z / G4double(kMaxZ);
  return FF_Rayl(Z, std::max(x, 0.), nullptr);
}
