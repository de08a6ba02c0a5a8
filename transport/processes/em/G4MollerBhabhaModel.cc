#include "G4MollerBhabhaModel.hh"

#include <algorithm>
#include <cmath>

#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

// Cross sections and restricted stopping power: ICRU Report 37 (1984), sec. 2.
namespace
{
// An electron or positron of kinetic energy T in units of its rest energy.
struct Lepton
{
  G4double t;  // T / (m c^2)
  G4double gamma;
  G4double gammaSquared;
  G4double betaSquared;
};

Lepton LeptonOf(G4double kineticEnergy)
{
  Lepton lepton;
  lepton.t = kineticEnergy / CLHEP::electron_mass_c2;
  lepton.gamma = lepton.t + 1.;
  lepton.gammaSquared = lepton.gamma * lepton.gamma;
  lepton.betaSquared = lepton.t * (lepton.t + 2.) / lepton.gammaSquared;
  return lepton;
}

// Moller: (2 gamma - 1) / gamma^2, the weight of the interference term.
G4double MollerInterference(const Lepton& e) { return (2. * e.gamma - 1.) / e.gammaSquared; }

// Bhabha: the coefficients of the cross section's polynomial in the energy
// fraction, functions of y = 1 / (gamma + 1).
struct BhabhaCoefficients
{
  G4double c1, c2, c3, c4;
};

BhabhaCoefficients BhabhaOf(const Lepton& e)
{
  const G4double y = 1. / (e.gamma + 1.);
  const G4double oneMinusTwoY = 1. - 2. * y;
  BhabhaCoefficients b;
  b.c1 = 2. - y * y;
  b.c2 = oneMinusTwoY * (3. + y * y);
  b.c4 = oneMinusTwoY * oneMinusTwoY * oneMinusTwoY;
  b.c3 = b.c4 + oneMinusTwoY * oneMinusTwoY;
  return b;
}

// The stopping power's term for the energy transfers up to w (in units of
// m c^2, at most the largest transfer), electrons:
// -1 - beta^2 + ln((t - w) w) + t / (t - w) + (w^2 / 2 + (2t + 1) ln(1 - w/t)) / gamma^2.
G4double MollerLossTerm(const Lepton& e, G4double w)
{
  return -1. - e.betaSquared + std::log((e.t - w) * w) + e.t / (e.t - w)
         + (0.5 * w * w + (2. * e.t + 1.) * std::log1p(-w / e.t)) / e.gammaSquared;
}

// Positrons: ln(t w) - (beta^2 / t) (t + 2w - 3w^2 y / 2 - (w - w^3 / 3) y^2
// - (w^2 / 2 - t w^3 / 3 + w^4 / 4) y^3).
G4double BhabhaLossTerm(const Lepton& e, G4double w)
{
  const G4double y = 1. / (e.gamma + 1.);
  const G4double w2 = w * w;
  const G4double w3 = w2 * w;
  const G4double polynomial = e.t + 2. * w - y * (1.5 * w2) - y * y * (w - w3 / 3.)
                              - y * y * y * (0.5 * w2 - e.t * w3 / 3. + 0.25 * w2 * w2);
  return std::log(e.t * w) - e.betaSquared / e.t * polynomial;
}

// The cross sections times beta^2 T / (2 pi r_e^2 m c^2), integrated over the
// energy fraction from x to its largest value.
G4double MollerIntegral(const Lepton& e, G4double x)
{
  const G4double kineticShare = (e.gamma - 1.) * (e.gamma - 1.) / e.gammaSquared;
  return kineticShare * (0.5 - x) + 1. / x - 1. / (1. - x) - MollerInterference(e) * std::log((1. - x) / x);
}

G4double BhabhaIntegral(const Lepton& e, G4double x)
{
  const BhabhaCoefficients b = BhabhaOf(e);
  return (1. / x - 1.) / e.betaSquared + b.c1 * std::log(x) + b.c2 * (1. - x) - b.c3 * (1. - x * x) / 2.
         + b.c4 * (1. - x * x * x) / 3.;
}

// The differential cross sections in the energy fraction x, divided by their
// 1/x^2 pole; what the rejection weighs a trial fraction with.
G4double MollerShape(const Lepton& e, G4double x)
{
  const G4double g = MollerInterference(e);
  const G4double other = 1. - x;  // the fraction the other electron takes
  return 1. - g * x + x * x * (1. - g + (1. - g * other) / (other * other));
}

G4double BhabhaShape(const Lepton& e, const BhabhaCoefficients& b, G4double x)
{
  return 1. - e.betaSquared * x * (b.c1 - x * (b.c2 - x * (b.c3 - x * b.c4)));
}

// A fraction between lowest and highest drawn from 1/x^2.
G4double InverseSquareFraction(G4double lowest, G4double highest)
{
  const G4double u = G4UniformRand();
  return lowest * highest / (lowest * (1. - u) + highest * u);
}

constexpr int kMaxTrials = 10000;
}  // namespace

G4double G4MollerBhabhaModel::LowestKinEnergy() { return 1. * CLHEP::keV; }

G4double G4MollerBhabhaModel::MaxSecondaryEnergy(G4double kineticEnergy, G4bool isElectron)
{
  // Identical particles: the delta ray is the slower of the two.
  return isElectron ? 0.5 * kineticEnergy : kineticEnergy;
}

G4double G4MollerBhabhaModel::DEDXFormula(const G4Material* material, G4double kineticEnergy,
                                          G4double cut, G4bool isElectron)
{
  const G4double restEnergy = CLHEP::electron_mass_c2;
  const Lepton lepton = LeptonOf(kineticEnergy);
  const G4IonisParamMat* ionisation = material->GetIonisation();
  const G4double excitation = ionisation->GetMeanExcitationEnergy() / restEnergy;
  const G4double largestTransfer =
    std::min(cut, MaxSecondaryEnergy(kineticEnergy, isElectron)) / restEnergy;
  const G4double lossTerm =
    isElectron ? MollerLossTerm(lepton, largestTransfer) : BhabhaLossTerm(lepton, largestTransfer);
  const G4double log10BetaGamma = std::log10(std::sqrt(lepton.t * (lepton.t + 2.)));
  const G4double densityEffect = ionisation->DensityCorrection(log10BetaGamma);
  const G4double bracket =
    std::log(2. * (lepton.t + 2.) / (excitation * excitation)) + lossTerm - densityEffect;
  return CLHEP::twopi_mc2_rcl2 * material->GetElectronDensity() * bracket / lepton.betaSquared;
}

G4double G4MollerBhabhaModel::ComputeDEDX(const G4Material* material, G4double kineticEnergy,
                                          G4double cut, G4bool isElectron)
{
  const G4double lowest = LowestKinEnergy();
  if (kineticEnergy >= lowest) {
    return std::max(0., DEDXFormula(material, kineticEnergy, cut, isElectron));
  }
  const G4double atLowest = std::max(0., DEDXFormula(material, lowest, cut, isElectron));
  return atLowest * std::sqrt(kineticEnergy / lowest);
}

G4double G4MollerBhabhaModel::CrossSectionPerElectron(G4double kineticEnergy, G4double cut,
                                                      G4bool isElectron)
{
  const G4double largest = MaxSecondaryEnergy(kineticEnergy, isElectron);
  if (cut >= largest || kineticEnergy <= 0.) return 0.;
  const Lepton lepton = LeptonOf(kineticEnergy);
  const G4double lowestFraction = cut / kineticEnergy;
  const G4double integral =
    isElectron ? MollerIntegral(lepton, lowestFraction) : BhabhaIntegral(lepton, lowestFraction);
  return CLHEP::twopi_mc2_rcl2 * integral / (lepton.betaSquared * kineticEnergy);
}

void G4MollerBhabhaModel::SampleSecondaries(G4double kineticEnergy, G4double cut,
                                            const G4ThreeVector& direction, G4bool isElectron,
                                            G4EmFinalState& result)
{
  result.Reset(kineticEnergy, direction);
  const G4double largest = MaxSecondaryEnergy(kineticEnergy, isElectron);
  if (cut >= largest) return;
  const Lepton lepton = LeptonOf(kineticEnergy);
  const G4double lowestFraction = cut / kineticEnergy;
  const G4double highestFraction = largest / kineticEnergy;

  // The fraction x of T the delta ray takes: drawn from the 1/x^2 pole of the
  // cross section and kept with the probability of the rest of it. For
  // electrons the rest grows with x, so its value at the highest fraction
  // bounds it; for positrons it never exceeds 1.
  G4double fraction = lowestFraction;
  if (isElectron) {
    const G4double bound = MollerShape(lepton, highestFraction);
    for (int trial = 0; trial < kMaxTrials; ++trial) {
      fraction = InverseSquareFraction(lowestFraction, highestFraction);
      if (G4UniformRand() * bound <= MollerShape(lepton, fraction)) break;
    }
  }
  else {
    const BhabhaCoefficients coefficients = BhabhaOf(lepton);
    for (int trial = 0; trial < kMaxTrials; ++trial) {
      fraction = InverseSquareFraction(lowestFraction, highestFraction);
      if (G4UniformRand() <= BhabhaShape(lepton, coefficients, fraction)) break;
    }
  }

  // Two-body kinematics fix the delta ray's angle to the primary.
  const G4double restEnergy = CLHEP::electron_mass_c2;
  const G4double deltaEnergy = fraction * kineticEnergy;
  const G4double deltaMomentum = std::sqrt(deltaEnergy * (deltaEnergy + 2. * restEnergy));
  const G4double primaryMomentum = std::sqrt(kineticEnergy * (kineticEnergy + 2. * restEnergy));
  const G4double cosTheta = std::min(
    1., deltaEnergy * (kineticEnergy + 2. * restEnergy) / (deltaMomentum * primaryMomentum));
  const G4double sinTheta = std::sqrt((1. - cosTheta) * (1. + cosTheta));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector deltaDirection(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  deltaDirection.rotateUz(direction);

  const G4ThreeVector primary = primaryMomentum * direction - deltaMomentum * deltaDirection;
  result.kineticEnergy = kineticEnergy - deltaEnergy;
  result.direction = primary.unit();
  result.AddSecondary(G4EmPdg::kElectron, deltaEnergy, deltaDirection);
}
