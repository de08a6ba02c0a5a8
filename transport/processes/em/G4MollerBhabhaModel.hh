#ifndef G4MollerBhabhaModel_hh
#define G4MollerBhabhaModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4Material;

// Ionisation by electrons (Moller) and positrons (Bhabha). Energy transfers
// below the cut are a continuous loss, the restricted collision stopping
// power of Berger and Seltzer (ICRU Report 37) with the Sternheimer density
// effect and the material's mean excitation energy; transfers above the cut
// make delta rays.
class G4MollerBhabhaModel
{
public:
  // Below this the stopping-power formula fails; the loss is continued down
  // as the square root of the energy.
  static G4double LowestKinEnergy();

  // Restricted stopping power (energy per length).
  static G4double ComputeDEDX(const G4Material* material, G4double kineticEnergy, G4double cut,
                              G4bool isElectron);
  // Delta-ray production above the cut, per electron of the medium (area).
  static G4double CrossSectionPerElectron(G4double kineticEnergy, G4double cut,
                                          G4bool isElectron);
  // The largest energy a delta ray can take.
  static G4double MaxSecondaryEnergy(G4double kineticEnergy, G4bool isElectron);

  // Samples one delta ray above the cut; the primary keeps the rest.
  static void SampleSecondaries(G4double kineticEnergy, G4double cut,
                                const G4ThreeVector& direction, G4bool isElectron,
                                G4EmFinalState& result);

private:
  static G4double DEDXFormula(const G4Material* material, G4double kineticEnergy, G4double cut,
                              G4bool isElectron);
};

#endif
