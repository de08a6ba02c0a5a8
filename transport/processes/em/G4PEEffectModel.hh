#ifndef G4PEEffectModel_hh
#define G4PEEffectModel_hh

#include <array>
#include <vector>

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Photoelectric absorption. The shell is chosen by edges and jump factors:
// of the shells the photon can ionise, taken from the most bound outwards,
// shell i absorbs with probability 1 - 1/J_i of what the inner ones leave.
// The photoelectron gets E minus the binding energy, in a direction drawn
// from the Sauter-Gavrila K-shell distribution; the binding energy is left
// at the point (no fluorescence).
class G4PEEffectModel
{
public:
  // Reads the element's shells from xraylib, once; required before sampling.
  void PrepareElement(G4int Z);

  // Edges of the element, most bound first (empty before PrepareElement).
  const std::vector<G4double>& GetEdges(G4int Z) const;

  void SampleSecondaries(G4double energy, const G4ThreeVector& direction, G4int Z,
                         G4EmFinalState& result) const;

  // Direction of a photoelectron of the given kinetic energy, relative to the
  // photon direction (Sauter-Gavrila).
  static G4ThreeVector SauterGavrilaDirection(G4double kineticEnergy,
                                              const G4ThreeVector& photonDirection);

private:
  struct ElementShells
  {
    G4bool prepared = false;
    std::vector<G4double> edges;        // most bound first
    std::vector<G4double> probability;  // 1 - 1/J
  };
  static constexpr G4int kZLimit = 120;
  std::array<ElementShells, kZLimit + 1> fShells;
};

#endif
