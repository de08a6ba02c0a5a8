#pragma once

// One bar of the deposit histogram. Edges and the energy sum are in MeV.
struct HistogramBin
{
  int count = 0;
  double lowEdge = 0.0;
  double highEdge = 0.0;
  double energySum = 0.0;
};
