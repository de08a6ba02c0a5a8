#pragma once

#include "RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// How the views address a run's hits and tracks. The hit manager answers in
// these terms, the hit cards and the filter hand them back; lists travel by
// pointer in signals and are valid only while the signal is delivered, so a
// receiver copies what it keeps.

// (event index in the run's event list, hit index in that event's hit list)
using HitIndexPair = std::pair<std::size_t, std::size_t>;

// (event identifier of the track's record, position in that event's track list)
using TrajectoryIndexPair = std::pair<std::int64_t, std::int64_t>;

// A radius query's answer: parallel lists in the same order.
struct NeighborResult
{
  std::vector<HitIndexPair> neighbors;
  std::vector<EventHit> hits;
};

// What the hit manager draws.
enum HitDisplayMode : int {
  SingleEvent = 0,        // the hits and tracks of the current event
  AllEvents = 1,          // every hit and track of the run
  NearestNeighbors = 2,   // a neighbour selection and its tracks
  FilteredNeighbors = 3,  // the same, for a filtered neighbour list
  FilteredEvent = 4       // the same, for a filtered single-event list
};
