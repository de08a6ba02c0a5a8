#include "G4MottCorrection.hh"

G4double G4MottCorrection::TransportIntegral(G4double a) const
{
  const G4double rutherford = std::log1p(1. / a) - 1. / (1. + a);
  if (fBeta2 == 0. && fC == 0.) return rutherford;
  // int_0^1 mu^2 / (mu + A)^2 and int_0^1 mu^(3/2) / (mu + A)^2; for a
  // wide screening (slow electrons) their series in 1/A, where the closed
  // forms lose their digits to cancellation.
  G4double square;
  G4double threeHalves;
  if (a > 50.) {
    const G4double x = 1. / a;
    square = x * x * (1. / 3. - x * (0.5 - x * (0.6 - x * (2. / 3.))));
    threeHalves = x * x * (0.4 - x * (4. / 7. - x * (2. / 3. - x * (8. / 11.))));
  } else {
    const G4double root = std::sqrt(a);
    const G4double tail = a / (1. + a);
    square = 1. - 2. * a * std::log1p(1. / a) + tail;
    threeHalves = 2. - 3. * root * std::atan(1. / root) + tail;
  }
  return rutherford - fBeta2 * square + fC * (threeHalves - square);
}
