#pragma once

#include "RunRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class QTableWidget;

// The text forms in which hits and trajectories leave the program. CSV and
// the preview write energies in keV and densities in g/cm3; JSON writes
// energies in MeV. Numbers are always in C notation (a point, no grouping),
// whatever the desktop's locale, and texts are UTF-8 (in fact ASCII).

// The internal density of 1 g/cm3.
constexpr double internalDensityPerGramPerCm3 = 6.241509074460762e18;

QStringList hitsCsvHeader();
QStringList trajectoriesCsvHeader();

// Whole CSV texts, the header first; every line ends with a line feed. Reals
// carry six significant digits (printf's %g). The write functions stream the
// same text into a device and return false when the device refuses it.
bool writeHitsCsv(const std::vector<EventHit>& hits, QIODevice& device);
bool writeTrajectoriesCsv(const std::vector<TrajectoryRecord>& trajectories, QIODevice& device);
QByteArray hitsToCsvUtf8(const std::vector<EventHit>& hits);
QByteArray trajectoriesToCsvUtf8(const std::vector<TrajectoryRecord>& trajectories);
QString hitsToCsv(const std::vector<EventHit>& hits);
QString hitToCsv(const EventHit& hit);
QString trajectoriesToCsv(const std::vector<TrajectoryRecord>& trajectories);

// Indented JSON arrays, one object per record, keys in ascending order, in
// the form of Qt's JSON document writer. The write functions stream them.
bool writeHitsJson(const std::vector<EventHit>& hits, QIODevice& device);
bool writeTrajectoriesJson(const std::vector<TrajectoryRecord>& trajectories, QIODevice& device);
bool writeHitsAndTrajectoriesJson(const std::vector<EventHit>& hits,
                                  const std::vector<TrajectoryRecord>& trajectories, QIODevice& device);
QByteArray hitsToJsonUtf8(const std::vector<EventHit>& hits);
QByteArray trajectoriesToJsonUtf8(const std::vector<TrajectoryRecord>& trajectories);
// One document holding both arrays under "hits" and "trajectories".
QByteArray hitsAndTrajectoriesToJsonUtf8(const std::vector<EventHit>& hits,
                                         const std::vector<TrajectoryRecord>& trajectories);
QString hitsToJson(const std::vector<EventHit>& hits);
QString hitToJson(const EventHit& hit);
QString trajectoriesToJson(const std::vector<TrajectoryRecord>& trajectories);

// One preview cell: the columns of the CSV with fixed decimals (4 for
// lengths and densities, 6 for energies in keV, an exponent for doses).
constexpr int hitPreviewColumns = 17;
constexpr int trajectoryPreviewColumns = 10;
QString hitPreviewCell(const EventHit& hit, int column);
QString trajectoryPreviewCell(const TrajectoryRecord& trajectory, int stepIndex, const G4ThreeVector& point,
                              int column);

// Replace the items of one row; the caller has sized the table.
void fillHitPreviewRow(QTableWidget* table, int row, const EventHit& hit);
void fillTrajectoryPreviewRow(QTableWidget* table, int row, const TrajectoryRecord& trajectory, int stepIndex,
                              const G4ThreeVector& point);

// Group-box frame and title in the theme's Secondary colour, for both export
// dialogs.
QString groupBoxStyleSheet();
