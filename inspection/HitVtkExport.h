#pragma once

#include "RunRecord.h"

#include <QString>

#include <vector>

// Hits and trajectories as VTK XML PolyData (appended, zlib-compressed), for
// ParaView and VTK's own readers. Hits are bare points with one point-data
// array per recorded quantity; each trajectory with points is one polyline
// cell, its identifiers repeated on its points.
//
// Each returns true once the file is complete. An empty list writes nothing
// and returns false; so does a failed write, which leaves any old file at the
// path as it was. *error (when given) says why.
bool writeHitsVtk(const std::vector<EventHit>& hits, const QString& path, QString* error = nullptr);
bool writeHitVtk(const EventHit& hit, const QString& path, QString* error = nullptr);
bool writeTrajectoriesVtk(const std::vector<TrajectoryRecord>& trajectories, const QString& path,
                          QString* error = nullptr);
