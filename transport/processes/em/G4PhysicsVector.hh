#ifndef G4PhysicsVector_hh
#define G4PhysicsVector_hh

#include <cmath>
#include <cstddef>
#include <iosfwd>
#include <vector>

#include "G4Exp.hh"
#include "globals.hh"

enum G4PhysicsVectorType
{
  T_G4PhysicsFreeVector = 0,
  T_G4PhysicsLogVector = 2
};

// A tabulated function of energy. Values are looked up in the transport loop,
// so Value() allocates nothing and costs one bin search (direct for a
// log-spaced grid, a cached bisection otherwise), one logarithm and one
// exponential. Interpolation is log-log when asked for and both values of the
// bin are positive, linear otherwise; outside the grid the end values hold.
class G4PhysicsVector
{
public:
  virtual ~G4PhysicsVector() = default;

  G4double Value(G4double energy) const;
  // The same, with a bin hint owned by the caller (kept up to date).
  G4double Value(G4double energy, std::size_t& bin) const;
  // For callers that already have ln(energy).
  G4double LogVectorValue(G4double energy, G4double logEnergy) const;
  // For callers that already have ln(energy) and its bin (from FindBin on a
  // vector of the same grid), for an energy inside the grid.
  G4double ValueInBin(std::size_t bin, G4double energy, G4double logEnergy) const
  {
    return Interpolate(bin, energy, logEnergy);
  }
  // The same for a caller that also has where the energy lies in its bin,
  // t = (ln E - ln E_bin) / (ln E_bin+1 - ln E_bin): vectors on one grid
  // share it, so it is worked out once for all of them.
  G4double ValueAtFraction(std::size_t bin, G4double t, G4double energy) const
  {
    const G4double y0 = fValue[bin];
    const G4double y1 = fValue[bin + 1];
    if (fLogLog && y0 > 0. && y1 > 0.) {
      return G4Exp(fLogValue[bin] + t * (fLogValue[bin + 1] - fLogValue[bin]));
    }
    const G4double e0 = fEnergy[bin];
    return y0 + (y1 - y0) * (energy - e0) / (fEnergy[bin + 1] - e0);
  }
  // The same, and ln of the value: a log-log bin interpolates ln of the
  // value, which is then at hand without a logarithm.
  G4double ValueAtFraction(std::size_t bin, G4double t, G4double energy, G4double& logValue) const
  {
    const G4double y0 = fValue[bin];
    const G4double y1 = fValue[bin + 1];
    if (fLogLog && y0 > 0. && y1 > 0.) {
      logValue = fLogValue[bin] + t * (fLogValue[bin + 1] - fLogValue[bin]);
      return G4Exp(logValue);
    }
    const G4double value = ValueAtFraction(bin, t, energy);
    logValue = value > 0. ? std::log(value) : 0.;
    return value;
  }
  // ln of the grid energies, and 1 / (ln E_i+1 - ln E_i).
  G4double LogEnergy(std::size_t i) const { return fLogEnergy[i]; }
  G4double InverseLogWidth(std::size_t i) const { return fInvLogWidth[i]; }
  // ln of the value at point i (0 where the value is not positive).
  G4double LogValue(std::size_t i) const { return fLogValue[i]; }

  G4double Energy(std::size_t i) const { return fEnergy[i]; }
  G4double GetLowEdgeEnergy(std::size_t i) const { return fEnergy[i]; }
  G4double operator[](std::size_t i) const { return fValue[i]; }
  G4double operator()(std::size_t i) const { return fValue[i]; }
  void PutValue(std::size_t i, G4double value);

  std::size_t GetVectorLength() const { return fEnergy.size(); }
  G4double GetMinEnergy() const { return fEnergy.front(); }
  G4double GetMaxEnergy() const { return fEnergy.back(); }
  G4double GetMinValue() const { return fValue.front(); }
  G4double GetMaxValue() const { return fValue.back(); }
  G4PhysicsVectorType GetType() const { return fType; }

  G4bool GetLogLogInterpolation() const { return fLogLog; }
  void SetLogLogInterpolation(G4bool value) { fLogLog = value; }

  // Multiplies every energy and every value.
  void ScaleVector(G4double factorEnergy, G4double factorValue);

  // For a vector whose values increase with energy (a cumulative
  // distribution, a range): the energy at which the value is
  // fraction * last value, interpolated linearly.
  G4double FindLinearEnergy(G4double fraction) const;

  // The bin i with Energy(i) <= energy < Energy(i + 1), for an energy inside
  // the grid.
  std::size_t FindBin(G4double energy, G4double logEnergy) const;

protected:
  G4PhysicsVector(G4PhysicsVectorType type, G4bool logLog);

  // Sizes the arrays; energies are filled by the derived class.
  void Resize(std::size_t n);
  // Recomputes ln E and the inverse log widths after the energies change.
  void UpdateEnergyLogs();

  G4double Interpolate(std::size_t bin, G4double energy, G4double logEnergy) const;
  // The bodies of Interpolate and of FindBin on a log grid, inline in Value
  // (defined where Value is).
  G4double InterpolateInBin(std::size_t bin, G4double energy, G4double logEnergy) const;
  std::size_t LogGridBin(G4double energy, G4double logEnergy) const;
  std::size_t FindFreeBin(G4double energy, std::size_t hint) const;

  G4PhysicsVectorType fType;
  G4bool fLogLog;
  std::vector<G4double> fEnergy;
  std::vector<G4double> fValue;
  std::vector<G4double> fLogEnergy;
  std::vector<G4double> fLogValue;
  std::vector<G4double> fInvLogWidth;
  // Log grid only: ln(Emin) and bins per unit of ln E.
  G4double fLogEmin = 0.;
  G4double fInvLogBin = 0.;
  mutable std::size_t fLastBin = 0;
};

std::ostream& operator<<(std::ostream& out, const G4PhysicsVector& vector);

#endif
