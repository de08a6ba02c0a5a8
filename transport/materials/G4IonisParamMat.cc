#include "G4IonisParamMat.hh"

#include <cmath>

#include "G4DensityEffectCalculator.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kTwoLn10 = 4.605170185988092;

// The grid of the shells' delta in X = log10(beta gamma): from electrons of
// about 25 eV to where delta is its asymptote to 1e-8; linear interpolation
// on it is good to about 1e-5.
constexpr G4double kShellTableLowX = -2.;
constexpr G4double kShellTableHighX = 5.;
constexpr G4double kShellTableStep = 0.01;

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

namespace
{
// Where the density effect sets in and where it reaches its asymptote, from
// Cbar, the state and I: Sternheimer and Peierls, Phys. Rev. B 3 (1971) 3681.
struct TransitionPoints
{
  G4double lowerX;
  G4double upperX;
};

TransitionPoints SternheimerPeierlsPoints(G4double cBar, G4bool gas, G4double excitation)
{
  if (gas) {
    // Bands of Cbar below 12.25 share X1 = 4 and step X0 up by 0.1.
    const struct
    {
      G4double cBarBelow;
      G4double lowerX;
    } bands[] = {{10.0, 1.6}, {10.5, 1.7}, {11.0, 1.8}, {11.5, 1.9}, {12.25, 2.0}};
    for (const auto& band : bands)
      if (cBar < band.cBarBelow) return {band.lowerX, 4.};
    if (cBar < 13.804) return {2.0, 5.};
    return {0.326 * cBar - 2.5, 5.};
  }
  // Condensed media: light (I below 100 eV) and heavy ones.
  const G4bool light = excitation < 100. * eV;
  const G4double cBarLimit = light ? 3.681 : 5.215;
  const G4double offset = light ? 1.0 : 1.5;
  const G4double upperX = light ? 2. : 3.;
  return {cBar < cBarLimit ? 0.2 : 0.326 * cBar - offset, upperX};
}
}  // namespace

void G4IonisParamMat::ComputeDensityEffect()
{
  // Plasma energy hbar omega_p = sqrt(4 pi n_e r_e^3) m_e c^2 / alpha.
  const G4double electrons = fMaterial->GetTotNbOfElectPerVolume();
  fPlasmaEnergy = std::sqrt(4. * pi * electrons * classic_electr_radius * classic_electr_radius
                            * classic_electr_radius)
                  * electron_mass_c2 / fine_structure_const;
  fDensityEffect = DensityEffect();
  if (!(fPlasmaEnergy > 0.)) return;
  DensityEffect& d = fDensityEffect;
  d.cBar = 1. + 2. * std::log(fMeanExcitationEnergy / fPlasmaEnergy);
  d.exponent = 3.;
  const TransitionPoints points =
    SternheimerPeierlsPoints(d.cBar, fMaterial->GetState() == kStateGas, fMeanExcitationEnergy);
  d.lowerX = points.lowerX;
  d.upperX = points.upperX;
  // a makes delta continuous at X0, where it is 0 for an insulator.
  d.coefficient = (d.cBar - kTwoLn10 * d.lowerX) / std::pow(d.upperX - d.lowerX, d.exponent);

  fShellDensityEffect.clear();
  const G4DensityEffectCalculator shells(fMaterial, fMeanExcitationEnergy, fPlasmaEnergy);
  if (!shells.IsValid()) return;
  const auto n = static_cast<std::size_t>(
    std::lround((kShellTableHighX - kShellTableLowX) / kShellTableStep)) + 1;
  fShellDensityEffect.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    fShellDensityEffect[i] =
      shells.ComputeDensityCorrection(kShellTableLowX + static_cast<G4double>(i) * kShellTableStep);
  }
}

void G4IonisParamMat::SetDensityEffectParameters(G4double cBar, G4double exponent,
                                                 G4double coefficient, G4double lowerX,
                                                 G4double upperX, G4double deltaAtLowerX)
{
  fDensityEffect = DensityEffect{cBar, exponent, coefficient, lowerX, upperX, deltaAtLowerX};
  fShellDensityEffect.clear();
}

G4double G4IonisParamMat::DensityCorrection(G4double x) const
{
  const DensityEffect& d = fDensityEffect;
  if (!fShellDensityEffect.empty()) {
    const G4double u = (x - kShellTableLowX) / kShellTableStep;
    const std::size_t last = fShellDensityEffect.size() - 1;
    // Below the grid a conductor's delta falls as (beta gamma)^2.
    if (u <= 0.) return fShellDensityEffect[0] * std::pow(10., 2. * (x - kShellTableLowX));
    if (u >= static_cast<G4double>(last)) return kTwoLn10 * x - d.cBar;
    const auto i = static_cast<std::size_t>(u);
    const G4double f = u - static_cast<G4double>(i);
    return (1. - f) * fShellDensityEffect[i] + f * fShellDensityEffect[i + 1];
  }
  if (x < d.lowerX) {
    return d.deltaAtLowerX > 0. ? d.deltaAtLowerX * std::pow(10., 2. * (x - d.lowerX)) : 0.;
  }
  const G4double asymptote = kTwoLn10 * x - d.cBar;
  if (x >= d.upperX) return asymptote;
  return asymptote + d.coefficient * std::pow(d.upperX - x, d.exponent);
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
