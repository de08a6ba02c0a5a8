#pragma once

#include "HitSelection.h"
#include "RunRecord.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

class FilterBar;
class HitListView;
class HitsListModel;
class PrimaryButton;
class QLabel;

// The hits now selected in the simulation page (one event's, or the nearest
// neighbours of a picked hit): a title, the filter bar, one row per hit, a
// count and "Export Selected ▶". A row picked with the left button moves the
// focus to its hit; a filter rebuilds the rows and publishes the selection.
// Rows are drawn by a model and a delegate, so long lists cost no widgets.
class HitsListCard : public QWidget
{
  Q_OBJECT
public:
  // hitIndices gives each hit's index in its event's hit list; a shorter list
  // is completed with the hits' positions.
  HitsListCard(std::vector<EventHit> hits, std::vector<TrajectoryRecord> trajectories, const QString& title,
               QWidget* parent, std::vector<std::size_t> hitIndices, std::vector<std::size_t> indexList,
               int hitDisplayMode, int eventIndex);

  // Replaces the trajectories to export and the index list; the rows stay.
  void setData(std::vector<TrajectoryRecord> trajectories, std::vector<std::size_t> indexList);
  // Shows the filtered hits and tells the page (requestToShowHits).
  void applyFilter(std::vector<EventHit> filteredHits, std::vector<std::size_t> filteredIndices);
  // The same for the card's own hits, without copying them.
  void applyFilterToAll();
  void rebuildCells(std::vector<EventHit> rowHits, const std::vector<std::size_t>& indices,
                    const std::vector<TrajectoryRecord>& rowTrajectories);
  void applyTheme();

  // Read by the page when it handles requestToShowHits, and by the filter bar.
  int eventIndex;
  int hitDisplayMode;
  QString filterText;
  const std::vector<EventHit> hits;
  const std::vector<std::size_t> hitIndices;

  const std::vector<EventHit>& shownHitList() const { return *shownHits; }
  const std::vector<TrajectoryRecord>& shownTrajectoryList() const { return shownTrajectories; }
  const std::vector<std::size_t>& indices() const { return indexList; }
  QLabel* countLine() const { return countLabel; }
  QLabel* emptyRow() const { return emptyLabel; }
  HitListView* rowView() const { return listView; }
  HitsListModel* rowModel() const { return model; }
  PrimaryButton* exportSelectedButton() const { return exportButton; }
  FilterBar* filter() const { return filterBar; }

signals:
  void focusMovedTo(EventHit hit, int cellID);
  // Valid only while the signal is delivered.
  void requestToShowHits(std::vector<std::pair<std::size_t, std::size_t>>* indices);

private:
  void openExportDialog();
  void onRowPressed(int row);
  void updateFilterMode();
  void showRows(const std::vector<EventHit>* rows, const std::vector<std::size_t>& indices,
                const std::vector<TrajectoryRecord>& rowTrajectories);
  void publish(const std::vector<EventHit>& rows, const std::vector<std::size_t>& indices);

  std::vector<TrajectoryRecord> trajectories;
  std::vector<std::size_t> indexList;
  QString title;
  QLabel* countLabel = nullptr;
  QLabel* emptyLabel = nullptr;
  HitListView* listView = nullptr;
  HitsListModel* model = nullptr;
  PrimaryButton* exportButton = nullptr;
  // The rows shown: the card's hits, or the last filter's result kept in
  // filteredHits. A million hits are not copied to be shown unfiltered.
  const std::vector<EventHit>* shownHits = &hits;
  std::vector<EventHit> filteredHits;
  std::vector<TrajectoryRecord> shownTrajectories;
  FilterBar* filterBar = nullptr;
};
