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

private:
  G4double ScatteringFunctionRatio(G4int Z, G4double x) const;

  static constexpr G4int kZLimit = 120;
  std::array<std::unique_ptr<G4PhysicsVector>, kZLimit + 1> fScattering;
  // Per element, the momentum transfer from which every tabulated S / Z
  // ahead is exactly 1 (the interpolation then returns 1 as well); above it
  // the ratio is not read. Past the table's end when there is no such run.
  std::array<G4double, kZLimit + 1> fUnitAbove{};
  G4double fInvHc;
};

#endif
