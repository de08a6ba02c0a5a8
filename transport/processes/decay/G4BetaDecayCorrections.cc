/*
 * Evaluates the Coulomb factors of a beta spectrum as sums of logarithms. FermiFunction and
 * ShapeFactor both rest on LogGeneralisedFermi, which works from the charge and radius fixed at
 * construction. ShapeFactor uses only ratios to the k = 1 term, so the spectrum still has to be
 * multiplied by FermiFunction.
 */
#include "G4BetaDecayCorrections.hh"

#include <cmath>
#include <complex>

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// log |Gamma(x + iy)| for x > 0: the argument is raised above 8 by the
// recurrence, then Stirling's series to z^-7 holds to about 1e-12.
G4double logAbsGamma(G4double x, G4double y)
{
  std::complex<G4double> z(x, y);
  G4double shift = 0.0;
  while (z.real() < 8.0) {
    // Each step uses |Gamma(z)| = |Gamma(z + 1)| / |z|; x = 6.5 takes two steps, to 8.5.
    shift -= std::log(std::abs(z));
    z += 1.0;
  }
  const std::complex<G4double> inv = 1.0 / z;
  const std::complex<G4double> inv2 = inv * inv;
  const std::complex<G4double> series =
    inv * (1.0 / 12.0 - inv2 * (1.0 / 360.0 - inv2 * (1.0 / 1260.0 - inv2 / 1680.0)));
  const std::complex<G4double> value =
    (z - 0.5) * std::log(z) - z + 0.5 * std::log(twopi) + series;
  return value.real() + shift;
}

G4double logFactorial(G4int n) { return std::lgamma(n + 1.0); }

G4double logDoubleFactorial(G4int n)
{
  G4double sum = 0.0;
  for (G4int i = n; i > 1; i -= 2) sum += std::log(static_cast<G4double>(i));
  return sum;
}
}  // namespace

G4BetaDecayCorrections::G4BetaDecayCorrections(G4int Z, G4int A)
  : fAlphaZ(fine_structure_const * Z),
    fRadius(1.2 * fermi * std::cbrt(static_cast<G4double>(A > 0 ? A : 1)) /
            (hbarc / electron_mass_c2))
{}

G4double G4BetaDecayCorrections::LogGeneralisedFermi(G4int k, G4double W) const
{
  const G4double p = std::sqrt(std::max(W * W - 1.0, 1.0e-300));
  const G4double gk = std::sqrt(k * k - fAlphaZ * fAlphaZ);
  // Near W = 1 eta grows without bound: Z = 50 at p = 0.001 gives pi eta of about 1146, beyond
  // what exp can hold. The gamma term falls about as fast, so the two must be added as logarithms
  // before exponentiating.
  const G4double eta = fAlphaZ * W / p;
  // F_{k-1} = (k + g_k)/(2k) [k (2k-1)!!]^2 4^k (2pR)^(2(g_k - k))
  //           exp(pi eta) |Gamma(g_k + i eta)|^2 / Gamma(2 g_k + 1)^2
  return std::log((k + gk) / (2.0 * k)) + 2.0 * (std::log(static_cast<G4double>(k)) +
                                                 logDoubleFactorial(2 * k - 1)) +
         k * std::log(4.0) + 2.0 * (gk - k) * std::log(2.0 * p * fRadius) + pi * eta +
         2.0 * logAbsGamma(gk, eta) - 2.0 * std::lgamma(2.0 * gk + 1.0);
}

G4double G4BetaDecayCorrections::FermiFunction(G4double W) const
{
  if (W <= 1.0) return 0.0;
  return std::exp(LogGeneralisedFermi(1, W));
}

G4double G4BetaDecayCorrections::ShapeFactor(G4int L, G4double W, G4double q) const
{
  if (L <= 0) return 1.0;
  if (W <= 1.0) return 0.0;
  const G4double p2 = W * W - 1.0;
  const G4double q2 = q * q;
  const G4double logF0 = LogGeneralisedFermi(1, W);
  G4double sum = 0.0;
  // For L = 1 the two terms give (q^2 + lambda_2 p^2) / 6. At Z = 0 each lambda is 1.
  for (G4int k = 1; k <= L + 1; ++k) {
    const G4double lambda = k == 1 ? 1.0 : std::exp(LogGeneralisedFermi(k, W) - logF0);
    sum += lambda * std::pow(p2, k - 1) * std::pow(q2, L + 1 - k) /
           std::exp(logFactorial(2 * k - 1) + logFactorial(2 * L + 3 - 2 * k));
  }
  return sum;
}
