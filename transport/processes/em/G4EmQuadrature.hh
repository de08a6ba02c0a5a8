#ifndef G4EmQuadrature_hh
#define G4EmQuadrature_hh

#include <cmath>
#include <cstddef>

#include "G4Types.hh"

// Gauss-Legendre quadrature for the table builders (never in the transport
// loop): 8 points on each of n equal sub-intervals.
namespace G4EmQuadrature
{
// Abscissae and weights of the 8-point rule on [-1, 1] (positive half).
constexpr G4double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                0.9602898564975363};
constexpr G4double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                  0.1012285362903763};

template <class F>
G4double Integrate(F&& f, G4double a, G4double b, std::size_t intervals = 1)
{
  if (!(b > a) || intervals == 0) return 0.;
  const G4double width = (b - a) / static_cast<G4double>(intervals);
  G4double sum = 0.;
  for (std::size_t k = 0; k < intervals; ++k) {
    const G4double mid = a + (static_cast<G4double>(k) + 0.5) * width;
    const G4double half = 0.5 * width;
    for (int j = 0; j < 4; ++j) {
      sum += kWeights[j] * half * (f(mid - half * kNodes[j]) + f(mid + half * kNodes[j]));
    }
  }
  return sum;
}

// The integral of f(x) dx over [a, b] with 0 < a, taken in ln x: suited to
// integrands spread over decades.
template <class F>
G4double IntegrateLog(F&& f, G4double a, G4double b, std::size_t intervals = 1)
{
  if (!(b > a) || !(a > 0.)) return 0.;
  auto g = [&f](G4double t) {
    const G4double x = std::exp(t);
    return f(x) * x;
  };
  return Integrate(g, std::log(a), std::log(b), intervals);
}
}  // namespace G4EmQuadrature

#endif
