#pragma once

#include "RunRecord.h"

#include <QAbstractTableModel>

#include <vector>

// The preview table of the selected-data export: one row per hit, or one
// per trajectory point, written on demand in the preview's number forms. A
// whole run's hits cost no item per cell this way.
class ExportPreviewModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  ExportPreviewModel(const std::vector<EventHit>* hits, const std::vector<TrajectoryRecord>* trajectories,
                     QObject* parent = nullptr);

  void showHits();
  void showTrajectoryPoints();
  int pointCount() const { return m_pointStarts.empty() ? 0 : static_cast<int>(m_pointStarts.back()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  const std::vector<EventHit>* m_hits;
  const std::vector<TrajectoryRecord>* m_trajectories;
  bool m_points = false;
  // Row of the first point of each trajectory, and the total at the end.
  std::vector<std::size_t> m_pointStarts;
};
