/*
 * Shows hits under a filter bar, with a count and an export button, and switches between the full
 * list and a filtered one. Both ways end in showRows, which points shownHits and the model at
 * either hits or filteredHits, so the model reads memory that belongs to this widget. The filter
 * methods first update the mode and the filter text, then the rows, and emit the selection last,
 * because receivers read those public fields while the signal is delivered. Export and row presses
 * work on the list shown at that moment.
 */
#include "HitsListCard.h"

#include "ExportSelectedDataDialog.h"
#include "FilterBar.h"
#include "HitsListModel.h"
#include "PrimaryButton.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Every hit needs an index; missing entries take the hit's position.
std::vector<std::size_t> completed(std::vector<std::size_t> indices, std::size_t count)
{
  // Only the missing tail is filled: {7, 3} with a count of 4 becomes {7, 3, 2, 3}. A list longer
  // than count is returned as it is.
  for (std::size_t i = indices.size(); i < count; ++i)
    indices.push_back(i);
  return indices;
}

} // namespace

// hits is declared before hitIndices, so it is already filled when its size is read here; swapping
// the two declarations would break the completion.
HitsListCard::HitsListCard(std::vector<EventHit> hitList, std::vector<TrajectoryRecord> trajectoryList,
                           const QString& titleText, QWidget* parent, std::vector<std::size_t> hitIndexList,
                           std::vector<std::size_t> indices, int displayMode, int event)
    : QWidget(parent),
      eventIndex(event),
      hitDisplayMode(displayMode),
      hits(std::move(hitList)),
      hitIndices(completed(std::move(hitIndexList), hits.size())),
      trajectories(std::move(trajectoryList)),
      indexList(std::move(indices)),
      title(titleText)
{
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setAlignment(Qt::AlignTop);

  auto* titleLabel = new QLabel(title + QLatin1Char(':'), this);
  QFont titleFont = titleLabel->font();
  titleFont.setWeight(QFont::Bold);
  titleFont.setPointSize(16);
  titleLabel->setFont(titleFont);
  layout->addWidget(titleLabel);

  filterBar = new FilterBar(this, this);
  layout->addWidget(filterBar);

  listView = new HitListView(this);
  listView->setMinimumHeight(40);
  listView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  model = new HitsListModel(this);
  listView->setModel(model);
  listView->setItemDelegate(new HitCompactCellDelegate(listView));
  layout->addWidget(listView, 1);

  emptyLabel = new QLabel(QStringLiteral("   Empty - No hits"), this);
  QFont emptyFont = emptyLabel->font();
  emptyFont.setPointSize(14);
  emptyFont.setItalic(true);
  emptyLabel->setFont(emptyFont);
  emptyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  emptyLabel->hide();
  layout->addWidget(emptyLabel);

  auto* footer = new QHBoxLayout();
  footer->setContentsMargins(0, 0, 0, 0);
  footer->setAlignment(Qt::AlignLeft);
  countLabel = new QLabel(QStringLiteral("%1 hits selected").arg(hits.size()), this);
  exportButton = new PrimaryButton(QStringLiteral("Export Selected \u25b6"), this);
  footer->addWidget(countLabel);
  footer->addStretch();
  footer->addWidget(exportButton);
  layout->addLayout(footer);

  // Has to follow the creation of the labels, the view, the model and the export button, since
  // showRows uses them without a null check.
  showRows(&hits, hitIndices, trajectories);

  connect(listView, &HitListView::rowPressed, this, &HitsListCard::onRowPressed);
  connect(exportButton, &QPushButton::clicked, this, &HitsListCard::openExportDialog);
  applyTheme();
}

// These trajectories last until the next showRows that has rows, which stores its own argument
// instead; both filter methods pass the card's original trajectories.
void HitsListCard::setData(std::vector<TrajectoryRecord> trajectoryList, std::vector<std::size_t> indices)
{
  shownTrajectories = std::move(trajectoryList);
  indexList = std::move(indices);
}

void HitsListCard::rebuildCells(std::vector<EventHit> rowHits, const std::vector<std::size_t>& indices,
                                const std::vector<TrajectoryRecord>& rowTrajectories)
{
  // The model reads the list: detach it before the list changes under it.
  model->reset(nullptr, {});
  filteredHits = std::move(rowHits);
  showRows(&filteredHits, indices, rowTrajectories);
}

void HitsListCard::showRows(const std::vector<EventHit>* rows, const std::vector<std::size_t>& indices,
                            const std::vector<TrajectoryRecord>& rowTrajectories)
{
  const std::size_t count = rows->size();
  exportButton->setEnabled(count != 0);
  countLabel->setText(QStringLiteral("%1 hits selected").arg(count));

  std::vector<int> cellIds(count);
  // A row without an index takes its position: three rows with indices {12, 40} get the ids 12, 40
  // and 2.
  for (std::size_t i = 0; i < count; ++i)
    cellIds[i] = i < indices.size() ? static_cast<int>(indices[i]) : static_cast<int>(i);
  shownHits = rows;
  model->reset(rows, std::move(cellIds));

  listView->setVisible(count != 0);
  emptyLabel->setVisible(count == 0);
  // An empty result leaves the former trajectories in place; openExportDialog returns before it
  // would use them.
  if (count != 0)
    shownTrajectories = rowTrajectories;
}

// The mode follows the filter bar's state, not the method that called. Each plain mode has one
// filtered partner, and a mode already on the right side is left alone, so a second call changes
// nothing.
void HitsListCard::updateFilterMode()
{
  if (filterBar->hasActiveFilters()) {
    filterText = filterBar->filterDescription();
    if (hitDisplayMode == SingleEvent)
      hitDisplayMode = FilteredEvent;
    else if (hitDisplayMode == NearestNeighbors)
      hitDisplayMode = FilteredNeighbors;
  } else {
    filterText.clear();
    if (hitDisplayMode == FilteredEvent)
      hitDisplayMode = SingleEvent;
    else if (hitDisplayMode == FilteredNeighbors)
      hitDisplayMode = NearestNeighbors;
  }
}

void HitsListCard::publish(const std::vector<EventHit>& rows, const std::vector<std::size_t>& indices)
{
  // The hit's eventID is also the index of its event in the run.
  std::vector<HitIndexPair> pairs;
  // Pairs are cut to the shorter list: 5 rows with 3 indices give 3 pairs, though all 5 rows are
  // shown.
  const std::size_t count = std::min(rows.size(), indices.size());
  pairs.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    pairs.emplace_back(static_cast<std::size_t>(static_cast<long long>(rows[i].eventID)), indices[i]);
  emit requestToShowHits(&pairs);
}

void HitsListCard::applyFilter(std::vector<EventHit> rows, std::vector<std::size_t> indices)
{
  updateFilterMode();
  rebuildCells(std::move(rows), indices, trajectories);
  // rows has been moved from by now, so the selection is read from filteredHits.
  publish(filteredHits, indices);
}

void HitsListCard::applyFilterToAll()
{
  updateFilterMode();
  // The model may still point at filteredHits, so it lets go before that list is emptied.
  model->reset(nullptr, {});
  filteredHits.clear();
  filteredHits.shrink_to_fit();
  showRows(&hits, hitIndices, trajectories);
  publish(hits, hitIndices);
}

void HitsListCard::onRowPressed(int row)
{
  // The hit travels by value, so a receiver that replaces this card's lists still holds a valid
  // one.
  emit focusMovedTo(model->hitAt(row), model->cellIdAt(row));
}

void HitsListCard::openExportDialog()
{
  if (shownHits->empty())
    return;
  // shownHits is the filtered list after a filter, so the dialog gets the visible rows and not the
  // card's full list.
  auto* dialog = new ExportSelectedDataDialog(*shownHits, shownTrajectories, this);
  dialog->exec();
  dialog->deleteLater();
}

// Colours are read from the theme at the time of the call, so a theme change shows only after
// another call.
void HitsListCard::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  QPalette palette = this->palette();
  palette.setBrush(QPalette::All, QPalette::Window, QBrush(theme->primary()));
  setPalette(palette);
  update();
  setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                    .arg(ThemeStyleSheets::colorName(theme->secondary(), 255),
                         ThemeStyleSheets::colorName(theme->primary(), 255)));
  listView->setStyleSheet(QStringLiteral("QListView { border: none; background-color: %1; }\n")
                              .arg(ThemeStyleSheets::colorName(theme->primary(), 255))
                          + ThemeStyleSheets::scrollBar());
}
