#ifndef G4MaterialPropertyVector_hh
#define G4MaterialPropertyVector_hh

#include <iosfwd>
#include <vector>

#include "globals.hh"

// A property tabulated against photon energy: points in increasing energy,
// read by linear interpolation and held at the end values outside the range.
class G4MaterialPropertyVector
{
public:
  G4MaterialPropertyVector() = default;
  // Energies must increase; a size mismatch or an unordered energy is a fatal error.
  G4MaterialPropertyVector(const std::vector<G4double>& energies,
                           const std::vector<G4double>& values, G4bool spline = false);

  G4double Value(G4double energy) const;
  // Same, starting the search from the bin found last time by the caller.
  G4double Value(G4double energy, size_t& lastIndex) const;
  G4double operator()(G4double energy) const { return Value(energy); }
  // The energy at which a non-decreasing vector reaches the value (inverse
  // interpolation, as used on cumulative spectra).
  G4double GetEnergy(G4double value) const;

  G4double operator[](size_t i) const { return fValues[i]; }
  G4double Energy(size_t i) const { return fEnergies[i]; }
  G4double GetLowEdgeEnergy(size_t i) const { return fEnergies[i]; }
  size_t GetVectorLength() const { return fEnergies.size(); }
  G4double GetMinEnergy() const { return fEnergies.empty() ? 0. : fEnergies.front(); }
  G4double GetMaxEnergy() const { return fEnergies.empty() ? 0. : fEnergies.back(); }
  G4double GetMinValue() const;
  G4double GetMaxValue() const;

  // Adds a point at its place in energy order.
  void InsertValues(G4double energy, G4double value);
  // Spline interpolation is not offered; the flag is kept for the caller only.
  void FillSecondDerivatives() {}
  G4bool GetSpline() const { return fSpline; }

  void DumpValues(G4double unitE = 1., G4double unitV = 1.) const;

private:
  size_t Bin(G4double energy) const;

  std::vector<G4double> fEnergies;
  std::vector<G4double> fValues;
  G4bool fSpline = false;
};

std::ostream& operator<<(std::ostream& out, const G4MaterialPropertyVector& vector);

#endif
