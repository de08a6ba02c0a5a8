#ifndef G4RayleighModel_hh
#define G4RayleighModel_hh

#include <array>
#include <vector>

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Coherent (Rayleigh) scattering: the Thomson distribution (1 + cos^2) / 2
// times the squared atomic form factor F(x, Z)^2, x = sin(theta/2) / lambda.
// x^2 is drawn from F^2 by inverting its tabulated cumulative integral up to
// the largest x the photon energy allows, and (1 + cos^2) / 2 is the
// rejection. F is taken as 0 beyond the tabulated momentum transfers, where
// it is negligible.
class G4RayleighModel
{
public:
  G4RayleighModel();

  // Tabulates the cumulative integral of F^2 d(x^2), once; required before
  // sampling on the element.
  void PrepareElement(G4int Z);

  void SampleSecondaries(G4double energy, const G4ThreeVector& direction, G4int Z,
                         G4EmFinalState& result) const;

private:
  struct Cumulative
  {
    std::vector<G4double> x2;   // x^2 grid, inverse angstrom squared
    std::vector<G4double> sum;  // integral of F^2 d(x^2) from 0
  };
  G4double CumulativeAt(const Cumulative& c, G4double x2) const;

  static constexpr G4int kZLimit = 120;
  std::array<Cumulative, kZLimit + 1> fCumulative;
  G4double fInvHc;
};

#endif
