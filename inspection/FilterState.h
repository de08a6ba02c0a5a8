#pragma once

#include "RunRecord.h"

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// A selection of the hit filter. Criteria combine with AND; the values of one
// criterion with OR. An empty set or an absent bound is no criterion, so a
// default-constructed state lets every hit through. Bounds are in MeV.
struct FilterState
{
  std::set<int> pdg;
  std::optional<double> minEdep;
  std::optional<double> maxEdep;
  std::set<int> volumeIDs;
  std::set<int> trackIDs;
  std::set<int> parentIDs;
  std::set<std::pair<int, int>> processes;  // (type, subtype) of the step process
  std::set<int> eventIDs;

  bool isActive() const;
  // "No filters applied", or the active categories: the filter bar's label.
  QString summaryText() const;
  // The criteria in words, empty when none is active.
  QString describe() const;
};

struct FilterResult
{
  std::vector<EventHit> hits;
  std::vector<std::size_t> hitIndices;  // parallel to hits
};

// The hits that pass, in input order, with their entries of the index list.
// A hit beyond the end of a shorter index list takes its position in the
// hit list as its index.
FilterResult applyFilterState(const FilterState& state, const std::vector<EventHit>& hits,
                              const std::vector<std::size_t>& hitIndices);

Q_DECLARE_METATYPE(FilterState)
