#pragma once

#include "HistogramBin.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "TavoMessageBox.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>

// n bins of 0.1 MeV from 0, the count of bin i given by the function, each
// hit of a bin taken at the bin's middle.
inline QVector<HistogramBin> makeBins(int n, const std::function<int(int)>& count)
{
  QVector<HistogramBin> bins(n);
  for (int i = 0; i < n; ++i) {
    bins[i].count = count(i);
    bins[i].lowEdge = 0.1 * i;
    bins[i].highEdge = 0.1 * (i + 1);
    bins[i].energySum = bins[i].count * 0.1 * (i + 0.5);
  }
  return bins;
}

// A run record holding the given deposits (MeV), one event per inner list.
inline RunRecord makeRecord(const QVector<QVector<double>>& events)
{
  RunRecord record;
  record.runID = "0";
  for (int e = 0; e < events.size(); ++e) {
    EventData event;
    event.eventID = e;
    for (double deposit : events[e]) {
      EventHit hit;
      hit.eventID = e;
      hit.energyDeposited = deposit;
      record.maxEdep = std::max(record.maxEdep, deposit);
      event.hits.append(hit);
    }
    record.events.append(event);
  }
  return record;
}

// Every test starts from the default configuration and an empty results
// store, and records the message boxes it would have shown.
class HistogramTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    runConfiguration = RunConfiguration();
    runRecords.clear();
    messages.clear();
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) { messages << box.windowTitle(); });
  }
  void TearDown() override
  {
    TavoMessageBox::setExecHandler({});
    runRecords.clear();
  }

  QStringList messages;
};

// Whether two colours are within a few steps of each other per channel.
inline bool nearColor(const QColor& a, const QColor& b, int tolerance = 6)
{
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}
