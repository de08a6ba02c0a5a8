/*
 * Samples the absorption of a photon by one atom: a shell is picked, its binding energy is
 * deposited and the remainder goes to one electron. PrepareElement fills the shell lists by atomic
 * number, and SampleSecondaries only reads them, so it must run first. An element left unprepared
 * has no shells, and its electron takes the whole photon energy.
 */
#include "G4PEEffectModel.hh"

#include <algorithm>
#include <cmath>
#include <utility>

#include "G4PhotonAtomicData.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

void G4PEEffectModel::PrepareElement(G4int Z)
{
  if (Z < 1 || Z > kZLimit) return;
  ElementShells& shells = fShells[static_cast<std::size_t>(Z)];
  if (shells.prepared) return;
  // Set before the reading, so that an element without usable shells is not looked up again on
  // later calls.
  shells.prepared = true;
  std::vector<std::pair<G4double, G4double>> found;
  for (G4int s = 0; s < G4PhotonAtomicData::kNumberOfShells; ++s) {
    const G4double edge = G4PhotonAtomicData::EdgeEnergy(Z, s);
    const G4double jump = G4PhotonAtomicData::JumpFactor(Z, s);
    // A jump of 1 or less would give a zero or negative probability; J = 5 gives 0.8.
    if (edge > 0. && jump > 1.) found.emplace_back(edge, 1. - 1. / jump);
  }
  // SampleSecondaries relies on this order: each probability applies to what the more strongly
  // bound shells have left.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [edge, p] : found) {
    shells.edges.push_back(edge);
    shells.probability.push_back(p);
  }
}

const std::vector<G4double>& G4PEEffectModel::GetEdges(G4int Z) const
{
  // Static, because the caller gets a reference that must outlive the call.
  static const std::vector<G4double> none;
  if (Z < 1 || Z > kZLimit) return none;
  return fShells[static_cast<std::size_t>(Z)].edges;
}

G4ThreeVector G4PEEffectModel::SauterGavrilaDirection(G4double kineticEnergy,
                                                      const G4ThreeVector& photonDirection)
{
  const G4double gamma = 1. + kineticEnergy / CLHEP::electron_mass_c2;
  const G4double beta = std::sqrt(kineticEnergy * (kineticEnergy + 2. * CLHEP::electron_mass_c2)) /
                        (kineticEnergy + CLHEP::electron_mass_c2);
  G4double cosTheta;
  // At rest the distribution is isotropic, and a = 1/beta - 1 would grow without bound.
  if (beta < 1e-6) {
    cosTheta = 2. * G4UniformRand() - 1.;
  } else if (gamma > 1e4) {
    cosTheta = 1.;
  } else {
    // With nu = 1 - cos(theta) and A = 1/beta - 1 the distribution is
    // nu / (A + nu)^3 times g(nu) = (2 - nu) (1 / (A + nu) + B),
    // B = beta gamma (gamma - 1)(gamma - 2) / 2; g falls with nu, so the
    // first factor is sampled by inversion and g serves as rejection.
    const G4double a = (1. - beta) / beta;
    const G4double b = 0.5 * beta * gamma * (gamma - 1.) * (gamma - 2.);
    const G4double gMax = 2. * (1. / a + b);
    G4double nu;
    for (;;) {
      const G4double root = std::sqrt(G4UniformRand());
      // The integral of the first factor goes as (nu / (a + nu))^2, so nu / (a + nu) = 2 root / (a
      // + 2). A root of 0 gives nu = 0 (forward) and a root of 1 gives nu = 2 (backward).
      nu = 2. * a * root / (a + 2. - 2. * root);
      const G4double g = (2. - nu) * (1. / (a + nu) + b);
      if (G4UniformRand() * gMax <= g) break;
    }
    cosTheta = 1. - nu;
  }
  const G4double sinTheta = std::sqrt(std::max(0., (1. - cosTheta) * (1. + cosTheta)));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  dir.rotateUz(photonDirection);
  return dir;
}

void G4PEEffectModel::SampleSecondaries(G4double energy, const G4ThreeVector& direction,
                                        G4int Z, G4EmFinalState& result) const
{
  result.Reset(0., direction);
  result.Kill();
  G4double binding = 0.;
  if (Z >= 1 && Z <= kZLimit) {
    const ElementShells& shells = fShells[static_cast<std::size_t>(Z)];
    const std::size_t n = shells.edges.size();
    G4double outermostOpen = 0.;
    G4bool chosen = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (shells.edges[i] > energy) continue;
      // Edges fall along the list, so this ends at the lowest one passed.
      outermostOpen = shells.edges[i];
      if (G4UniformRand() < shells.probability[i]) {
        binding = shells.edges[i];
        chosen = true;
        break;
      }
    }
    // Absorbed beyond the tabulated shells: the least bound of those open.
    if (!chosen) binding = outermostOpen;
  }
  binding = std::min(binding, energy);
  const G4double electronEnergy = energy - binding;
  result.localEnergyDeposit = binding;
  // At exactly the edge energy nothing remains, and the photon's energy is all deposited without
  // an electron.
  if (electronEnergy > 0.) {
    result.AddSecondary(G4EmPdg::kElectron, electronEnergy,
                        SauterGavrilaDirection(electronEnergy, direction));
  }
}
