/*
 * Serves two tables from one model, hits or trajectory points, with m_points choosing which one
 * the row count, column count, cells and headers describe. The constructor adds up the point
 * counts once, and data() searches those sums to turn a flat row into a trajectory and a step.
 * Both lists are only pointed to, so they must outlive the model and keep their contents.
 */
#include "ExportPreviewModel.h"

#include "HitTextFormats.h"

#include <algorithm>

ExportPreviewModel::ExportPreviewModel(const std::vector<EventHit>* hits,
                                       const std::vector<TrajectoryRecord>* trajectories, QObject* parent)
    : QAbstractTableModel(parent), m_hits(hits), m_trajectories(trajectories)
{
  m_pointStarts.reserve(trajectories->size() + 1);
  std::size_t row = 0;
  for (const TrajectoryRecord& trajectory : *trajectories) {
    m_pointStarts.push_back(row);
    row += static_cast<std::size_t>(trajectory.points.size());
  }
  m_pointStarts.push_back(row);
}

void ExportPreviewModel::showHits()
{
  // The reset brackets the switch because rows, columns and headers all change with m_points.
  beginResetModel();
  m_points = false;
  endResetModel();
}

void ExportPreviewModel::showTrajectoryPoints()
{
  beginResetModel();
  m_points = true;
  endResetModel();
}

int ExportPreviewModel::rowCount(const QModelIndex& parent) const
{
  // A table's cells have no children, so a valid parent gets zero rows.
  if (parent.isValid())
    return 0;
  return m_points ? pointCount() : static_cast<int>(m_hits->size());
}

int ExportPreviewModel::columnCount(const QModelIndex& parent) const
{
  if (parent.isValid())
    return 0;
  return m_points ? trajectoryPreviewColumns : hitPreviewColumns;
}

QVariant ExportPreviewModel::data(const QModelIndex& index, int role) const
{
  if (role != Qt::DisplayRole || !index.isValid())
    return QVariant();
  const auto row = static_cast<std::size_t>(index.row());
  if (!m_points)
    return row < m_hits->size() ? hitPreviewCell((*m_hits)[row], index.column()) : QVariant();

  // The trajectory whose points include this row: the last start not after it.
  const auto next = std::upper_bound(m_pointStarts.begin(), m_pointStarts.end() - 1, row);
  // With 3, 0 and 2 points the starts are 0, 3, 3 and the total 5. Row 3 finds no later start, so
  // the index is 3 - 1 = 2: the empty trajectory is passed over.
  const auto trajectory = static_cast<std::size_t>(next - m_pointStarts.begin()) - 1;
  // Without trajectories the subtraction wraps to the largest size_t, which this test catches too.
  if (trajectory >= m_trajectories->size())
    return QVariant();
  const TrajectoryRecord& record = (*m_trajectories)[trajectory];
  const int step = static_cast<int>(row - m_pointStarts[trajectory]);
  if (step >= record.points.size())
    return QVariant();
  return trajectoryPreviewCell(record, step, record.points[step], index.column());
}

QVariant ExportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  return (m_points ? trajectoriesCsvHeader() : hitsCsvHeader()).value(section);
}
