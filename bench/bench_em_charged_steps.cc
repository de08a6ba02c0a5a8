// Charged-particle steps per second in water, no field: 10 MeV electrons
// (with their showers) and 100 MeV protons stopping in a 40 cm cube.
// Target: at least 1e6 charged steps per second on one core. The proton
// figure is also the time per 100 MeV proton event (target below 100 us).

#include "EmBenchSupport.hh"

namespace
{
EmBench::Setup& Water()
{
  static EmBench::Setup setup =
    EmBench::Prepare("G4_WATER", G4ThreeVector(20 * cm, 20 * cm, 20 * cm), false, "e-", 10 * MeV);
  return setup;
}

}  // namespace

static void BM_Electrons10MeVInWater(benchmark::State& state)
{
  Water().Beam("e-", 10 * MeV);
  EmBench::RunBatches(state, Water(), 100);
}
BENCHMARK(BM_Electrons10MeVInWater)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Protons100MeVInWater(benchmark::State& state)
{
  Water().Beam("proton", 100 * MeV);
  EmBench::RunBatches(state, Water(), 1000);
}
BENCHMARK(BM_Protons100MeVInWater)->Unit(benchmark::kMillisecond)->MinTime(2.0);
