/*
 * Measures what it costs to build G4EmMaterialTables for water and lead, and what single lookups
 * in them cost afterwards. The build benchmark makes a new object in each iteration, while the
 * lookup benchmarks share one set of tables built on first use. Each lookup loop walks a list of
 * energies drawn beforehand and alternates between the two materials, so neither random numbers
 * nor table building enter the timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "G4EmMaterialTables.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// The order fixes the couple index used by the lookups: 0 is water and 1 is lead. The i & 1 in the
// loops relies on there being exactly two entries.
std::vector<G4EmMaterialTables::Couple> WaterAndLead()
{
  auto* nist = G4NistManager::Instance();
  return {{nist->FindOrBuildMaterial("G4_WATER"), 2.53 * keV, 277.6 * keV, 277.6 * keV, 70. * keV},
          {nist->FindOrBuildMaterial("G4_Pb"), 94.7 * keV, 1.007 * MeV, 1.007 * MeV, 70. * keV}};
}

// Energies a transport loop would ask for: spread over the useful range,
// drawn beforehand so that the benchmark times only the lookups.
std::vector<G4double> Energies(G4double lo, G4double hi)
{
  // The length must stay a power of two, because the loops wrap their index with & 4095.
  std::vector<G4double> energies(4096);
  // Uniform in the logarithm, so each decade gets about the same share: from 10 keV to 10 MeV the
  // ratio is 1000, and a draw of 0.5 gives about 316 keV. lo must be above zero.
  for (auto& e : energies) e = lo * std::pow(hi / lo, G4UniformRand());
  return energies;
}

const G4EmMaterialTables& SharedTables()
{
  // The tables are built once and never deleted. Callers fetch them before their loop, which keeps
  // the build untimed.
  static G4EmMaterialTables* tables = [] {
    auto* t = new G4EmMaterialTables;
    t->Build(WaterAndLead());
    return t;
  }();
  return *tables;
}
}  // namespace

// A fresh object each time, so every iteration reads xraylib and integrates
// the cross sections anew: the cost of a first initialisation.
static void BM_BuildWaterAndLead(benchmark::State& state)
{
  const auto couples = WaterAndLead();
  for (auto _ : state) {
    G4EmMaterialTables tables;
    tables.Build(couples);
    // Using a result of the build keeps the compiler from treating the work as dead.
    benchmark::DoNotOptimize(tables.GetNumberOfCouples());
  }
}
BENCHMARK(BM_BuildWaterAndLead)->Unit(benchmark::kMillisecond);

static void BM_PhotonLambda(benchmark::State& state)
{
  const G4EmMaterialTables& tables = SharedTables();
  const auto energies = Energies(10. * keV, 10. * MeV);
  std::size_t i = 0;
  for (auto _ : state) {
    const G4double e = energies[i++ & 4095];
    // i has already been advanced, so energy 0 goes with couple 1, energy 1 with couple 0, and so
    // on. As 4096 is even, an energy meets the same couple on every pass.
    benchmark::DoNotOptimize(tables.GetPhotonCrossSection(fComptonScattering, i & 1, e));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhotonLambda);

static void BM_PhotoElectricLambda(benchmark::State& state)
{
  const G4EmMaterialTables& tables = SharedTables();
  const auto energies = Energies(10. * keV, 10. * MeV);
  std::size_t i = 0;
  for (auto _ : state) {
    const G4double e = energies[i++ & 4095];
    // The same walk as in BM_PhotonLambda with only the process changed, so the two times can be
    // compared directly.
    benchmark::DoNotOptimize(tables.GetPhotonCrossSection(fPhotoElectricEffect, i & 1, e));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhotoElectricLambda);

static void BM_ElectronDEDX(benchmark::State& state)
{
  const G4EmMaterialTables& tables = SharedTables();
  // The particle description is made once, outside the loop, so only the lookup is timed.
  const auto electron = G4EmChargedParticle::FromPdg(11, CLHEP::electron_mass_c2, -1.);
  const auto energies = Energies(10. * keV, 100. * MeV);
  std::size_t i = 0;
  for (auto _ : state) {
    const G4double e = energies[i++ & 4095];
    benchmark::DoNotOptimize(tables.GetDEDX(electron, i & 1, e));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ElectronDEDX);

static void BM_ProtonDEDXAndRange(benchmark::State& state)
{
  const G4EmMaterialTables& tables = SharedTables();
  const auto proton = G4EmChargedParticle::FromPdg(2212, CLHEP::proton_mass_c2, 1.);
  const auto energies = Energies(1. * MeV, 250. * MeV);
  std::size_t i = 0;
  for (auto _ : state) {
    const G4double e = energies[i++ & 4095];
    benchmark::DoNotOptimize(tables.GetDEDX(proton, i & 1, e));
    benchmark::DoNotOptimize(tables.GetRange(proton, i & 1, e));
  }
  // Each iteration does two lookups, so items per second counts single lookups, averaged over the
  // two kinds.
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ProtonDEDXAndRange);

static void BM_ElectronIonisationLambda(benchmark::State& state)
{
  const G4EmMaterialTables& tables = SharedTables();
  const auto electron = G4EmChargedParticle::FromPdg(11, CLHEP::electron_mass_c2, -1.);
  const auto energies = Energies(10. * keV, 100. * MeV);
  std::size_t i = 0;
  for (auto _ : state) {
    const G4double e = energies[i++ & 4095];
    // Unlike the photon lookup, this one also takes the particle, besides process, couple and
    // energy.
    benchmark::DoNotOptimize(tables.GetCrossSection(fIonisation, electron, i & 1, e));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ElectronIonisationLambda);
