// 10 MeV electrons into 2 cm of lead (20 cm wide): time per event of a small
// electromagnetic shower.

#include "EmBenchSupport.hh"

static void BM_Electrons10MeVIntoTwoCentimetresOfLead(benchmark::State& state)
{
  static EmBench::Setup setup =
    EmBench::Prepare("G4_Pb", G4ThreeVector(10 * cm, 10 * cm, 1 * cm), false, "e-", 10 * MeV);
  EmBench::RunBatches(state, setup, 1000);
}
BENCHMARK(BM_Electrons10MeVIntoTwoCentimetresOfLead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
