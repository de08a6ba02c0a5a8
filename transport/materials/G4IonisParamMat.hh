#ifndef G4IonisParamMat_hh
#define G4IonisParamMat_hh

#include <vector>

#include "globals.hh"

class G4Material;

// Per-material quantities of the energy-loss formulas: the mean excitation
// energy I, the Sternheimer density-effect parameters and the parameters of
// the energy-loss fluctuation model. Unless the database gives I, it follows
// from Bragg additivity over the material's elements. The density effect is
// worked out from the atomic shells of the elements (G4DensityEffectCalculator,
// the method of the published electron stopping powers); the parameters of
// Sternheimer's form follow from I and the plasma energy by the general
// formulas of Sternheimer and Peierls (Phys. Rev. B 3 (1971) 3681), which the
// correction falls back on where shell data are missing: they miss the shell
// structure and give up to 0.3 more or less at 1-100 MeV electron energies,
// a per cent and more of an electron's stopping power.
class G4IonisParamMat
{
public:
  explicit G4IonisParamMat(const G4Material* material);

  G4IonisParamMat(const G4IonisParamMat&) = delete;
  G4IonisParamMat& operator=(const G4IonisParamMat&) = delete;

  G4double GetMeanExcitationEnergy() const { return fMeanExcitationEnergy; }
  G4double GetLogMeanExcEnergy() const { return fLogMeanExcEnergy; }
  // Replaces I and recomputes everything that depends on it; a value that is
  // not positive is ignored.
  void SetMeanExcitationEnergy(G4double value);

  // Density-effect parameters: delta(X) with X = log10(beta gamma) is
  // 2 ln10 X - Cbar + a (X1 - X)^m between X0 and X1, 2 ln10 X - Cbar above X1
  // and delta0 10^(2 (X - X0)) below X0.
  G4double GetCdensity() const { return fDensityEffect.cBar; }
  G4double GetMdensity() const { return fDensityEffect.exponent; }
  G4double GetAdensity() const { return fDensityEffect.coefficient; }
  G4double GetX0density() const { return fDensityEffect.lowerX; }
  G4double GetX1density() const { return fDensityEffect.upperX; }
  G4double GetD0density() const { return fDensityEffect.deltaAtLowerX; }
  G4double GetPlasmaEnergy() const { return fPlasmaEnergy; }
  // Replaces the parameters computed from I (for tabulated values); the
  // correction then follows them rather than the shells.
  void SetDensityEffectParameters(G4double cBar, G4double exponent, G4double coefficient,
                                  G4double lowerX, G4double upperX, G4double deltaAtLowerX);
  // delta at x = log10(beta gamma).
  G4double DensityCorrection(G4double x) const;
  G4double GetDensityCorrection(G4double x) const { return DensityCorrection(x); }

  // Two-level atom model of the energy-loss fluctuations (Urban).
  G4double GetF1fluct() const { return fF1fluct; }
  G4double GetF2fluct() const { return fF2fluct; }
  G4double GetEnergy1fluct() const { return fEnergy1fluct; }
  G4double GetLogEnergy1fluct() const { return fLogEnergy1fluct; }
  G4double GetEnergy2fluct() const { return fEnergy2fluct; }
  G4double GetLogEnergy2fluct() const { return fLogEnergy2fluct; }
  G4double GetEnergy0fluct() const { return fEnergy0fluct; }
  G4double GetRateionexcfluct() const { return fRateionexcfluct; }
  G4double GetZeffective() const { return fZeff; }

  G4double GetMeanEnergyPerIonPair() const { return fMeanEnergyPerIonPair; }
  void SetMeanEnergyPerIonPair(G4double value) { fMeanEnergyPerIonPair = value; }
  G4double GetBirksConstant() const { return fBirks; }
  void SetBirksConstant(G4double value) { fBirks = value; }

private:
  G4double BraggMeanExcitationEnergy() const;
  void ComputeDensityEffect();
  void ComputeFluctuationModel();

  const G4Material* fMaterial;
  G4double fMeanExcitationEnergy = 0.;
  G4double fLogMeanExcEnergy = 0.;
  // The parameters of delta(X) above; all 0 give no density effect.
  struct DensityEffect
  {
    G4double cBar = 0.;
    G4double exponent = 0.;  // m
    G4double coefficient = 0.;  // a
    G4double lowerX = 0.;  // X0
    G4double upperX = 0.;  // X1
    G4double deltaAtLowerX = 0.;  // delta0, for conductors
  };
  DensityEffect fDensityEffect;
  // delta from the shells on an even grid of X from kShellTableLowX, empty
  // when the shells could not describe the material; above the grid delta
  // is its asymptote.
  std::vector<G4double> fShellDensityEffect;
  G4double fPlasmaEnergy = 0.;
  G4double fF1fluct = 0.;
  G4double fF2fluct = 0.;
  G4double fEnergy1fluct = 0.;
  G4double fLogEnergy1fluct = 0.;
  G4double fEnergy2fluct = 0.;
  G4double fLogEnergy2fluct = 0.;
  G4double fEnergy0fluct = 0.;
  G4double fRateionexcfluct = 0.;
  G4double fZeff = 0.;
  G4double fMeanEnergyPerIonPair = 0.;
  G4double fBirks = 0.;
};

#endif
