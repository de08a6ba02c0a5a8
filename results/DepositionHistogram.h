#pragma once

#include "HistogramBin.h"

#include <QVector>

class InteractiveChartView;
struct RunRecord;

// count + 1 equal steps from lo: lo, lo + step, ..., lo + count * step; a
// step of 1 when lo equals hi. A count of 0 or less gives just lo and hi.
QVector<double> makeBinEdges(int count, double lo, double hi);

// The bins of one run: 100 equal bins from 0 to the run's largest single
// deposit, each hit with a deposit above 0 counted once in the bin holding
// it; totalHits counts every recorded hit, those without a deposit too.
struct DepositionBinning
{
  QVector<HistogramBin> bins;
  int totalHits = 0;
};
DepositionBinning binDeposits(const RunRecord& record);

// A new chart of the first run's deposits, titled after the run set-up; a
// chart without bins when there is no usable run. The caller owns it.
InteractiveChartView* buildDepositionHistogram();
