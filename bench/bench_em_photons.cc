// 1 MeV photons into a 10 cm water cube whose every energy deposit is
// recorded as a hit by a simple sensitive detector. Target: at least 1e5
// events per second on one core.

#include "EmBenchSupport.hh"

static void BM_Photons1MeVIntoWaterCubeWithHits(benchmark::State& state)
{
  static EmBench::Setup setup =
    EmBench::Prepare("G4_WATER", G4ThreeVector(5 * cm, 5 * cm, 5 * cm), true, "gamma", 1 * MeV);
  EmBench::RunBatches(state, setup, 10000);
}
BENCHMARK(BM_Photons1MeVIntoWaterCubeWithHits)->Unit(benchmark::kMillisecond)->MinTime(2.0);
