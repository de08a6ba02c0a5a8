#pragma once

#include "RunRecord.h"

#include <QString>

#include <vector>

// Hits and trajectories as VTK XML PolyData (appended, zlib-compressed), for
// VTK's own readers and the viewers built on them. Hits are points, each with
// a vertex cell so that viewers draw it, and one point-data array per
// recorded quantity; each trajectory with points is one polyline cell, its
// identifiers repeated on its points, and the cell-data array
// "trajectoryIndex" gives the place in the list of each line's trajectory.
//
// Each returns true once the file is complete. An empty list writes nothing
// and returns false; so does a failed write, which leaves any old file at the
// path as it was. *error (when given) says why.
bool writeHitsVtk(const std::vector<EventHit>& hits, const QString& path, QString* error = nullptr);
bool writeHitVtk(const EventHit& hit, const QString& path, QString* error = nullptr);
bool writeTrajectoriesVtk(const std::vector<TrajectoryRecord>& trajectories, const QString& path,
                          QString* error = nullptr);
