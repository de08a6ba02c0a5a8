#include "G4EmLowEnergyStopping.hh"

#include <algorithm>
#include <cmath>

#include "G4BetheBlochModel.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "G4ionEffectiveCharge.hh"

namespace
{
constexpr G4double kJoinPerProtonMass = 2. * CLHEP::MeV;
// The fits' stopping cross sections are in eV per 10^15 atoms/cm2.
constexpr G4double kFitUnit = 1e-15 * CLHEP::eV * CLHEP::cm2;
// Where the proton fit's main form ends (keV per atomic mass unit) and the
// helium fit's (ion kinetic energy).
constexpr G4double kProtonFitLowest = 10.;
constexpr G4double kHeliumFitLowest = 1. * CLHEP::keV;

// Both fits combine a rising and a falling term like resistors in parallel.
G4double Parallel(G4double low, G4double high) { return low * high / (low + high); }

G4double FallingTerm(const G4double* a, G4double t)
{
  return a[2] / t * std::log(1. + a[3] / t + a[4] * t);
}

// Proton fit in T = keV per atomic mass unit.
G4double ProtonFit(const G4double* a, G4double t)
{
  if (t < kProtonFitLowest) {
    // Velocity scaling from the main form's lowest point: the coefficient
    // A1 meant for this branch matches it within 1 % except for carbon,
    // where it would leave a step of 15 %.
    return ProtonFit(a, kProtonFitLowest) * std::sqrt(t / kProtonFitLowest);
  }
  return Parallel(a[1] * std::pow(t, 0.45), FallingTerm(a, t));
}

// Helium fit in the ion's kinetic energy.
G4double HeliumFit(const G4double* a, G4double energy)
{
  if (energy < kHeliumFitLowest) {
    return HeliumFit(a, kHeliumFitLowest) * std::sqrt(energy / kHeliumFitLowest);
  }
  const G4double t = energy / CLHEP::MeV;
  return Parallel(a[0] * std::pow(1000. * t, a[1]), FallingTerm(a, t));
}

const G4EmStoppingData::Table* FindTable(G4EmStoppingData::Set set, const G4Material* material)
{
  // A material derived from a NIST one (another density) reads its tables.
  for (const G4Material* m = material; m != nullptr; m = m->GetBaseMaterial()) {
    if (const auto* table = G4EmStoppingData::Find(set, m->GetName())) return table;
  }
  return nullptr;
}
}  // namespace

G4EmLowEnergyStopping::G4EmLowEnergyStopping(const G4Material* material, G4EmSpecies species)
  : fMaterial(material),
    fHelium(species == G4EmSpecies::alpha),
    fMass(G4EmChargedParticle::BaseMass(species)),
    fSpin(G4EmChargedParticle::BaseSpin(species)),
    fDataEnergyScale(fHelium ? 1. : CLHEP::proton_mass_c2 / fMass),
    fCharge(std::abs(G4EmChargedParticle::BaseCharge(species))),
    fDensity(material->GetDensity()),
    fJoin(kJoinPerProtonMass * fMass / CLHEP::proton_mass_c2)
{
  using Set = G4EmStoppingData::Set;
  if ((fTable = FindTable(fHelium ? Set::icru90Alpha : Set::icru90Proton, material))) {
    fSource = Source::icru90;
  } else if ((fTable = FindTable(fHelium ? Set::astar : Set::pstar, material))) {
    fSource = Source::nistTable;
  }
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const G4Element* element = material->GetElement(static_cast<G4int>(i));
    const G4int z = std::clamp(element->GetZasInt(), 1, 92);
    const G4double* fit =
      fHelium ? G4EmStoppingData::kHeliumFits[z - 1] : G4EmStoppingData::kProtonFits[z - 1];
    fElements.push_back(
      {fit, atoms[i], element->GetZ(), element->GetA() / (CLHEP::g / CLHEP::mole)});
  }
  const G4double bethe =
    ChargeSquared(fJoin) * G4BetheBlochModel::ComputeDEDX(material, fMass, fSpin, fJoin, fJoin);
  fJoinOffset = ElectronicDEDX(fJoin) - bethe;
}

G4double G4EmLowEnergyStopping::TableDEDX(G4double dataEnergy) const
{
  const G4EmStoppingData::Point* points = G4EmStoppingData::Points(*fTable);
  const std::size_t n = fTable->size;
  const G4double e = dataEnergy / CLHEP::MeV;
  const G4double toLinear = fDensity * (CLHEP::MeV * CLHEP::cm2 / CLHEP::g);
  if (e <= points[0].energy) return points[0].value * std::sqrt(e / points[0].energy) * toLinear;
  // The last interval also carries energies just beyond the table's end.
  const auto* upper = std::upper_bound(points + 1, points + n - 1, e,
                                       [](G4double x, const G4EmStoppingData::Point& p) {
                                         return x < p.energy;
                                       });
  const auto* lower = upper - 1;
  const G4double f = std::log(e / lower->energy) / std::log(upper->energy / lower->energy);
  const G4double value = lower->value * std::pow(upper->value / lower->value, f);
  return value * toLinear;
}

G4double G4EmLowEnergyStopping::BraggDEDX(G4double dataEnergy) const
{
  G4double sum = 0.;
  if (fHelium) {
    for (const ElementShare& element : fElements) {
      sum += element.atomsPerVolume * HeliumFit(element.fit, dataEnergy);
    }
  } else {
    const G4double t = dataEnergy / CLHEP::keV / (CLHEP::proton_mass_c2 / CLHEP::amu_c2);
    for (const ElementShare& element : fElements) {
      sum += element.atomsPerVolume * ProtonFit(element.fit, t);
    }
  }
  return sum * kFitUnit;
}

G4double G4EmLowEnergyStopping::DataDEDX(G4double dataEnergy) const
{
  return fTable != nullptr ? TableDEDX(dataEnergy) : BraggDEDX(dataEnergy);
}

G4double G4EmLowEnergyStopping::ElectronicDEDX(G4double kineticEnergy) const
{
  return DataDEDX(kineticEnergy * fDataEnergyScale);
}

G4double G4EmLowEnergyStopping::NuclearDEDX(G4double kineticEnergy) const
{
  const G4double m1 = fMass / CLHEP::amu_c2;
  const G4double energyKeV = kineticEnergy / CLHEP::keV;
  G4double sum = 0.;
  for (const ElementShare& element : fElements) {
    const G4double z2 = element.z;
    const G4double m2 = element.massAmu;
    const G4double screening = std::pow(fCharge, 0.23) + std::pow(z2, 0.23);
    // Reduced energy and the universal reduced stopping.
    const G4double eps = 32.53 * m2 * energyKeV / (fCharge * z2 * (m1 + m2) * screening);
    const G4double reduced =
      eps < 30. ? std::log1p(1.1383 * eps) /
                    (2. * (eps + 0.01321 * std::pow(eps, 0.21226) + 0.19593 * std::sqrt(eps)))
                : std::log(eps) / (2. * eps);
    sum += element.atomsPerVolume * 8.462 * fCharge * z2 * m1 * reduced / ((m1 + m2) * screening);
  }
  return sum * kFitUnit;
}

G4double G4EmLowEnergyStopping::ChargeSquared(G4double kineticEnergy) const
{
  if (!fHelium) return 1.;
  return sqr(G4ionEffectiveCharge::EffectiveCharge(2, fMass, kineticEnergy, fMaterial));
}

G4double G4EmLowEnergyStopping::LossAboveCut(G4double kineticEnergy, G4double cut) const
{
  const G4double tmax = G4BetheBlochModel::MaxSecondaryEnergy(fMass, kineticEnergy);
  if (cut >= tmax) return 0.;
  const G4double tau = kineticEnergy / fMass;
  const G4double beta2 = tau * (tau + 2.) / sqr(tau + 1.);
  const G4double removed = std::log(tmax / cut) - beta2 * (tmax - cut) / tmax;
  return CLHEP::twopi_mc2_rcl2 * fMaterial->GetElectronDensity() * removed / beta2;
}

G4double G4EmLowEnergyStopping::ComputeDEDX(G4double kineticEnergy, G4double cut) const
{
  const G4double q2 = ChargeSquared(kineticEnergy);
  G4double dedx;
  if (kineticEnergy >= fJoin) {
    const G4double bethe =
      q2 * G4BetheBlochModel::ComputeDEDX(fMaterial, fMass, fSpin, kineticEnergy, cut);
    // Where the formula gives nothing (a density far beyond any matter's)
    // there is nothing to correct, and no loss: the tables then refuse the
    // material instead of resting on the join's correction and nuclei alone.
    if (!(bethe > 0.)) return 0.;
    dedx = bethe + fJoinOffset * sqr(fJoin / kineticEnergy);
  } else {
    dedx = ElectronicDEDX(kineticEnergy) - q2 * LossAboveCut(kineticEnergy, cut);
  }
  return std::max(0., dedx) + NuclearDEDX(kineticEnergy);
}
