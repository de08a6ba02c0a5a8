/*
 * Looks up and interpolates a tabulated function. A lookup first handles energies outside the
 * grid, then finds the bin, by arithmetic on ln E for a log grid or by a hint and bisection
 * otherwise, and interpolates between the two points of that bin. The logarithms and inverse
 * widths are derived from the energies and values: PutValue renews the log of a value, while a
 * change of energies must be followed by UpdateEnergyLogs. Lookups on a free grid without a
 * caller's hint share fLastBin.
 */
#include "G4PhysicsVector.hh"

#include <algorithm>
#include <cmath>
#include <ostream>

G4PhysicsVector::G4PhysicsVector(G4PhysicsVectorType type, G4bool logLog)
  : fType(type), fLogLog(logLog)
{
}

void G4PhysicsVector::Resize(std::size_t n)
{
  fEnergy.assign(n, 0.);
  fValue.assign(n, 0.);
  fLogEnergy.assign(n, 0.);
  fLogValue.assign(n, 0.);
  fInvLogWidth.assign(n, 0.);
}

void G4PhysicsVector::UpdateEnergyLogs()
{
  const std::size_t n = fEnergy.size();
  for (std::size_t i = 0; i < n; ++i) {
    fLogEnergy[i] = fEnergy[i] > 0. ? std::log(fEnergy[i]) : 0.;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const G4double width = fLogEnergy[i + 1] - fLogEnergy[i];
    fInvLogWidth[i] = width > 0. ? 1. / width : 0.;
  }
}

void G4PhysicsVector::PutValue(std::size_t i, G4double value)
{
  fValue[i] = value;
  // The 0 stored for a value that is not positive is a placeholder: log-log interpolation is
  // skipped for bins that touch such a value.
  fLogValue[i] = value > 0. ? std::log(value) : 0.;
}

void G4PhysicsVector::ScaleVector(G4double factorEnergy, G4double factorValue)
{
  for (auto& e : fEnergy) e *= factorEnergy;
  for (std::size_t i = 0; i < fValue.size(); ++i) PutValue(i, fValue[i] * factorValue);
  UpdateEnergyLogs();
  // Scaling the energies shifts every ln E by the same amount, so the bin width, and with it
  // fInvLogBin, stays valid and the origin alone moves.
  if (fType == T_G4PhysicsLogVector && !fEnergy.empty()) fLogEmin = fLogEnergy.front();
}

// Needs at least two points, since size - 2 would wrap around below that; the callers here test
// for this first.
std::size_t G4PhysicsVector::FindFreeBin(G4double energy, std::size_t hint) const
{
  const std::size_t last = fEnergy.size() - 2;
  if (hint <= last && energy >= fEnergy[hint] && energy < fEnergy[hint + 1]) return hint;
  // The search gives the first energy above the one asked for, and the bin starts one point
  // earlier: on 1, 2, 5 an energy of 2 gives index 2, hence bin 1. An energy at or past the end is
  // held to the last bin.
  const auto it = std::upper_bound(fEnergy.begin(), fEnergy.end(), energy);
  const auto bin = static_cast<std::size_t>(it - fEnergy.begin());
  return std::min(bin == 0 ? 0 : bin - 1, last);
}

[[gnu::always_inline]] inline std::size_t G4PhysicsVector::LogGridBin(G4double energy,
                                                                      G4double logEnergy) const
{
  const std::size_t last = fEnergy.size() - 2;
  // The clamp at 0 comes before the cast, because converting a negative number to an unsigned type
  // is undefined.
  auto bin = static_cast<std::size_t>(std::max(0., (logEnergy - fLogEmin) * fInvLogBin));
  bin = std::min(bin, last);
  // Rounding of the logarithm may put an energy on a grid point one bin off.
  if (energy < fEnergy[bin] && bin > 0) --bin;
  else if (bin < last && energy >= fEnergy[bin + 1]) ++bin;
  return bin;
}

std::size_t G4PhysicsVector::FindBin(G4double energy, G4double logEnergy) const
{
  if (fType == T_G4PhysicsLogVector) return LogGridBin(energy, logEnergy);
  // The remembered bin is a first guess that FindFreeBin checks before use, so a stale one costs a
  // bisection but does not change the result.
  fLastBin = FindFreeBin(energy, fLastBin);
  return fLastBin;
}

[[gnu::always_inline]] inline G4double G4PhysicsVector::InterpolateInBin(std::size_t bin,
                                                                        G4double energy,
                                                                        G4double logEnergy) const
{
  const G4double y0 = fValue[bin];
  const G4double y1 = fValue[bin + 1];
  if (fLogLog && y0 > 0. && y1 > 0.) {
    // The position in the bin is measured in ln E: with values 1 and 100 at energies 1 and 10, an
    // energy of 3.162 gives t = 0.5 and a result of 10.
    const G4double t = (logEnergy - fLogEnergy[bin]) * fInvLogWidth[bin];
    return G4Exp(fLogValue[bin] + t * (fLogValue[bin + 1] - fLogValue[bin]));
  }
  const G4double e0 = fEnergy[bin];
  return y0 + (y1 - y0) * (energy - e0) / (fEnergy[bin + 1] - e0);
}

G4double G4PhysicsVector::Interpolate(std::size_t bin, G4double energy, G4double logEnergy) const
{
  return InterpolateInBin(bin, energy, logEnergy);
}

G4double G4PhysicsVector::LogVectorValue(G4double energy, G4double logEnergy) const
{
  // The size is tested first, so an empty vector gives 0 and a single point gives its value at any
  // energy.
  if (fEnergy.size() < 2 || energy <= fEnergy.front()) return fValue.empty() ? 0. : fValue.front();
  if (energy >= fEnergy.back()) return fValue.back();
  return Interpolate(FindBin(energy, logEnergy), energy, logEnergy);
}

G4double G4PhysicsVector::Value(G4double energy) const
{
  if (fEnergy.size() < 2 || energy <= fEnergy.front()) return fValue.empty() ? 0. : fValue.front();
  if (energy >= fEnergy.back()) return fValue.back();
  // Inline here: the samplers read their small tables through this on every
  // draw.
  if (fType == T_G4PhysicsLogVector) {
    const G4double logEnergy = std::log(energy);
    return InterpolateInBin(LogGridBin(energy, logEnergy), energy, logEnergy);
  }
  // A linear free vector needs no logarithm: neither its bin search nor its interpolation reads
  // the 0 passed instead.
  const G4double logEnergy = fLogLog ? std::log(energy) : 0.;
  return Interpolate(FindBin(energy, logEnergy), energy, logEnergy);
}

G4double G4PhysicsVector::Value(G4double energy, std::size_t& bin) const
{
  if (fEnergy.size() < 2 || energy <= fEnergy.front()) {
    bin = 0;
    return fValue.empty() ? 0. : fValue.front();
  }
  if (energy >= fEnergy.back()) {
    bin = fEnergy.size() - 2;
    return fValue.back();
  }
  const G4bool needLog = fLogLog || fType == T_G4PhysicsLogVector;
  const G4double logEnergy = needLog ? std::log(energy) : 0.;
  // On a log grid the caller's bin is output alone; on a free grid it is also the first guess.
  bin = fType == T_G4PhysicsLogVector ? FindBin(energy, logEnergy) : FindFreeBin(energy, bin);
  return Interpolate(bin, energy, logEnergy);
}

G4double G4PhysicsVector::FindLinearEnergy(G4double fraction) const
{
  if (fEnergy.empty()) return 0.;
  if (fEnergy.size() == 1) return fEnergy.front();
  const G4double y = fraction * fValue.back();
  if (y <= fValue.front()) return fEnergy.front();
  if (y >= fValue.back()) return fEnergy.back();
  // Here y lies strictly between the first and last values, so the bin has a point on both sides.
  // Values 0, 1, 4 at energies 1, 2, 3 with fraction 0.5 give y = 2, bin 1 and energy 2.333.
  const auto it = std::upper_bound(fValue.begin(), fValue.end(), y);
  const auto bin = static_cast<std::size_t>(it - fValue.begin()) - 1;
  const G4double dy = fValue[bin + 1] - fValue[bin];
  if (dy <= 0.) return fEnergy[bin];
  return fEnergy[bin] + (fEnergy[bin + 1] - fEnergy[bin]) * (y - fValue[bin]) / dy;
}

std::ostream& operator<<(std::ostream& out, const G4PhysicsVector& vector)
{
  out << vector.GetVectorLength() << " points\n";
  for (std::size_t i = 0; i < vector.GetVectorLength(); ++i) {
    out << vector.Energy(i) << ' ' << vector[i] << '\n';
  }
  return out;
}
