/*
 * Keeps the current filter of one hits list and connects the popup where it is chosen with the
 * card that shows the result. A new filter arrives through onFiltersUpdated(), which stores it,
 * renews the summary and has the card's full hit list filtered. Clearing takes a shorter way and
 * asks the card to show everything.
 */
#include "FilterBar.h"

#include "FilterSelectionPopup.h"
#include "HitsListCard.h"
#include "PrimaryButton.h"

#include <QHBoxLayout>
#include <QLabel>

FilterBar::FilterBar(HitsListCard* owner, QWidget* parent) : QWidget(parent), owner(owner)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  summaryLabel = new QLabel(state.summaryText(), this);
  summaryLabel->setWordWrap(true);
  summaryLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(summaryLabel, 1);

  filterButton = new PrimaryButton(QStringLiteral("Filter"), this);
  connect(filterButton, &QPushButton::clicked, this, &FilterBar::openFilterPopup);
  layout->addWidget(filterButton, 0);

  clearButton = new PrimaryButton(QStringLiteral("Clear"), this);
  connect(clearButton, &QPushButton::clicked, this, &FilterBar::clearFilters);
  layout->addWidget(clearButton, 0);

  setMaximumHeight(80);
}

bool FilterBar::hasActiveFilters() const
{
  return state.isActive();
}

QString FilterBar::filterDescription() const
{
  return state.describe();
}

void FilterBar::openFilterPopup()
{
  // Built at the first click and then reused, so it keeps the user's settings between openings.
  // The bar is its parent and deletes it.
  if (popup == nullptr) {
    popup = new FilterSelectionPopup(this, &owner->hits, state, this);
    connect(popup, &FilterSelectionPopup::filtersUpdated, this, &FilterBar::onFiltersUpdated);
  }
  popup->show();
}

void FilterBar::onFiltersUpdated(const FilterState& newState)
{
  // Stored first, because the summary and the filtering below both read the member.
  state = newState;
  summaryLabel->setText(state.summaryText());
  onFiltersChanged();
}

void FilterBar::clearFilters()
{
  state = FilterState();
  summaryLabel->setText(state.summaryText());
  owner->applyFilterToAll();
}

void FilterBar::onFiltersChanged()
{
  // Starts from the card's full lists each time, so a looser filter brings hits back. Hits and
  // indices are handed over together to keep them matched.
  FilterResult result = applyFilterState(state, owner->hits, owner->hitIndices);
  owner->applyFilter(std::move(result.hits), std::move(result.hitIndices));
}
