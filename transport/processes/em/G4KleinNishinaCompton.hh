#ifndef G4KleinNishinaCompton_hh
#define G4KleinNishinaCompton_hh

#include <array>
#include <memory>

#include "G4EmSecondary.hh"
#include "G4PhysicsVector.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Compton scattering on a bound atomic electron: Klein-Nishina kinematics,
// sampled by the method of Butcher and Messel (Nucl. Phys. 20 (1960) 15),
// with the incoherent scattering function S(x, Z) / Z as an extra rejection
// that suppresses small momentum transfers the atom cannot absorb. The
// electron takes E - E' (Doppler broadening and binding are not modelled).
class G4KleinNishinaCompton
{
public:
  G4KleinNishinaCompton();
  ~G4KleinNishinaCompton();

  // Free-electron Klein-Nishina cross section (area).
  static G4double CrossSectionPerElectron(G4double energy);

  // Tabulates S(x, Z) / Z for an element, once; required before sampling on
  // that element (without it the scattering is free-electron Klein-Nishina).
  void PrepareElement(G4int Z);

  void SampleSecondaries(G4double energy, const G4ThreeVector& direction, G4int Z,
                         G4EmFinalState& result) const;

  // S(x, Z) / Z at momentum transfer x (inverse angstrom), as tabulated.
  G4double ScatteringFunctionRatio(G4int Z, G4double x) const;
  // Whether g S(x, Z) / Z > u, the sampler's test, with the same answer as
  // comparing ScatteringFunctionRatio. The values at the ends of x's bin
  // bound the table's interpolation within it, so they decide without
  // reading it (a logarithm and an exponential) unless u falls between.
  G4bool PassesScatteringFunction(G4int Z, G4double x, G4double g, G4double u) const;

private:

  static constexpr G4int kZLimit = 120;
  std::array<std::unique_ptr<G4PhysicsVector>, kZLimit + 1> fScattering;
  // Per element, the momentum transfer from which every tabulated S / Z
  // ahead is exactly 1 (the interpolation then returns 1 as well); above it
  // the ratio is not read. Past the table's end when there is no such run.
  std::array<G4double, kZLimit + 1> fUnitAbove{};
  G4double fInvHc;
  // log2 of the grid's first point and its bins per unit of log2.
  G4double fLog2XMin;
  G4double fBinsPerLog2;
};

#endif
