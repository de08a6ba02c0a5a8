#include "G4IonisParamMat.hh"

#include <cmath>

#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kTwoLn10 = 4.605170185988092;

// Mean excitation energy of an element bound in a condensed compound (ICRU
// Report 37, after Seltzer and Berger 1982): fixed values for the light
// elements whose binding changes I most, 13 % above the elemental value for
// the rest.
G4double BoundMeanExcitationEnergy(const G4Element* element)
{
  switch (element->GetZasInt()) {
    case 1: return 19.2 * eV;
    case 6: return 81.0 * eV;
    case 7: return 82.0 * eV;
    case 8: return 106.0 * eV;
    case 9: return 112.0 * eV;
    case 17: return 180.0 * eV;
    default: return 1.13 * element->GetIonisation()->GetMeanExcitationEnergy();
  }
}

// In a gaseous compound the elemental values hold, except carbon, whose
// bound value is 70 eV (it reproduces the measured I of the light
// hydrocarbons, e.g. 41.7 eV for methane).
G4double GasMeanExcitationEnergy(const G4Element* element)
{
  if (element->GetZasInt() == 6) return 70.0 * eV;
  return element->GetIonisation()->GetMeanExcitationEnergy();
}
}  // namespace

G4IonisParamMat::G4IonisParamMat(const G4Material* material) : fMaterial(material)
{
  SetMeanExcitationEnergy(BraggMeanExcitationEnergy());
}

G4double G4IonisParamMat::BraggMeanExcitationEnergy() const
{
  const size_t n = fMaterial->GetNumberOfElements();
  const G4double* atoms = fMaterial->GetVecNbOfAtomsPerVolume();
  if (n == 1) return (*fMaterial->GetElementVector())[0]->GetIonisation()->GetMeanExcitationEnergy();
  const G4bool bound = fMaterial->GetState() != kStateGas;
  G4double sumLog = 0.;
  G4double sumZ = 0.;
  for (size_t i = 0; i < n; ++i) {
    const G4Element* element = (*fMaterial->GetElementVector())[i];
    const G4double weight = atoms[i] * element->GetZ();
    const G4double excitation =
      bound ? BoundMeanExcitationEnergy(element) : GasMeanExcitationEnergy(element);
    sumLog += weight * std::log(excitation);
    sumZ += weight;
  }
  return sumZ > 0. ? std::exp(sumLog / sumZ) : 0.;
}

void G4IonisParamMat::SetMeanExcitationEnergy(G4double value)
{
  if (!(value > 0.)) return;
  fMeanExcitationEnergy = value;
  fLogMeanExcEnergy = std::log(value);
  ComputeDensityEffect();
  ComputeFluctuationModel();
}

void G4IonisParamMat::ComputeDensityEffect()
{
  // Plasma energy hbar omega_p = sqrt(4 pi n_e r_e^3) m_e c^2 / alpha.
  const G4double electrons = fMaterial->GetTotNbOfElectPerVolume();
  fPlasmaEnergy = std::sqrt(4. * pi * electrons * classic_electr_radius * classic_electr_radius
                            * classic_electr_radius)
                  * electron_mass_c2 / fine_structure_const;
  if (!(fPlasmaEnergy > 0.)) {
    fCdensity = fMdensity = fAdensity = fX0density = fX1density = fD0density = 0.;
    return;
  }
  fCdensity = 1. + 2. * std::log(fMeanExcitationEnergy / fPlasmaEnergy);
  fMdensity = 3.;
  fD0density = 0.;
  if (fMaterial->GetState() == kStateGas) {
    fX1density = 4.;
    if (fCdensity < 10.) fX0density = 1.6;
    else if (fCdensity < 10.5) fX0density = 1.7;
    else if (fCdensity < 11.0) fX0density = 1.8;
    else if (fCdensity < 11.5) fX0density = 1.9;
    else if (fCdensity < 12.25) fX0density = 2.0;
    else if (fCdensity < 13.804) {
      fX0density = 2.0;
      fX1density = 5.;
    }
    else {
      fX0density = 0.326 * fCdensity - 2.5;
      fX1density = 5.;
    }
  }
  else if (fMeanExcitationEnergy < 100. * eV) {
    fX1density = 2.;
    fX0density = fCdensity < 3.681 ? 0.2 : 0.326 * fCdensity - 1.0;
  }
  else {
    fX1density = 3.;
    fX0density = fCdensity < 5.215 ? 0.2 : 0.326 * fCdensity - 1.5;
  }
  fAdensity = (fCdensity - kTwoLn10 * fX0density) / std::pow(fX1density - fX0density, fMdensity);
}

void G4IonisParamMat::SetDensityEffectParameters(G4double cd, G4double md, G4double ad,
                                                 G4double x0, G4double x1, G4double d0)
{
  fCdensity = cd;
  fMdensity = md;
  fAdensity = ad;
  fX0density = x0;
  fX1density = x1;
  fD0density = d0;
}

G4double G4IonisParamMat::DensityCorrection(G4double x) const
{
  if (x < fX0density) {
    return fD0density > 0. ? fD0density * std::pow(10., 2. * (x - fX0density)) : 0.;
  }
  if (x >= fX1density) return kTwoLn10 * x - fCdensity;
  return kTwoLn10 * x - fCdensity + fAdensity * std::pow(fX1density - x, fMdensity);
}

void G4IonisParamMat::ComputeFluctuationModel()
{
  // Urban's two-level model (GEANT3 PHYS332): the outer level at 10 eV Z^2
  // carries 2/Z of the oscillator strength, the inner one the rest, with
  // ln I the strength-weighted mean of the level logarithms.
  fZeff = 0.;
  const G4double* fractions = fMaterial->GetFractionVector();
  for (size_t i = 0; i < fMaterial->GetNumberOfElements(); ++i) {
    fZeff += fractions[i] * (*fMaterial->GetElementVector())[i]->GetZ();
  }
  fF2fluct = fZeff > 2. ? 2. / fZeff : 0.;
  fF1fluct = 1. - fF2fluct;
  fEnergy2fluct = 10. * eV * fZeff * fZeff;
  fLogEnergy2fluct = fEnergy2fluct > 0. ? std::log(fEnergy2fluct) : 0.;
  fLogEnergy1fluct = (fLogMeanExcEnergy - fF2fluct * fLogEnergy2fluct) / fF1fluct;
  fEnergy1fluct = std::exp(fLogEnergy1fluct);
  fEnergy0fluct = 10. * eV;
  fRateionexcfluct = 0.4;
}
