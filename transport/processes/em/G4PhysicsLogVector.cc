/*
 * Lays out nbins + 1 energies evenly in ln E, together with the origin and inverse step that turn
 * ln E into a bin index; from 1 to 1000 with 3 bins they are 1, 10, 100 and 1000.
 */
#include "G4PhysicsLogVector.hh"

#include <cmath>

G4PhysicsLogVector::G4PhysicsLogVector(G4double emin, G4double emax, std::size_t nbins,
                                       G4bool logLog)
  : G4PhysicsVector(T_G4PhysicsLogVector, logLog)
{
  if (!(emin > 0.) || !(emax > emin) || nbins < 1) {
    G4ExceptionDescription ed;
    ed << "A log-spaced vector needs 0 < emin < emax and at least one bin; got emin " << emin
       << ", emax " << emax << ", " << nbins << " bins.";
    G4Exception("G4PhysicsLogVector::G4PhysicsLogVector", "em0001", FatalException, ed);
  }
  Resize(nbins + 1);
  fLogEmin = std::log(emin);
  const G4double step = (std::log(emax) - fLogEmin) / static_cast<G4double>(nbins);
  fInvLogBin = 1. / step;
  for (std::size_t i = 0; i <= nbins; ++i) {
    fEnergy[i] = std::exp(fLogEmin + step * static_cast<G4double>(i));
  }
  // The exponential of a logarithm may be off in the last digits, so the ends are set to the exact
  // limits.
  fEnergy.front() = emin;
  fEnergy.back() = emax;
  UpdateEnergyLogs();
}
