#pragma once

#include "FilterState.h"

#include <QWidget>

class FilterSelectionPopup;
class HitsListCard;
class PrimaryButton;
class QLabel;

// The strip above a hits list: the summary of the current filter, "Filter"
// (opens the selection popup) and "Clear". It filters its list card's hits
// and hands the result to the card.
class FilterBar : public QWidget
{
  Q_OBJECT
public:
  FilterBar(HitsListCard* owner, QWidget* parent = nullptr);

  bool hasActiveFilters() const;
  QString filterDescription() const;

  const FilterState& currentState() const { return state; }
  FilterSelectionPopup* selectionPopup() const { return popup; }
  QLabel* summary() const { return summaryLabel; }
  PrimaryButton* filterBarButton() const { return filterButton; }
  PrimaryButton* clearFilterButton() const { return clearButton; }

  // The popup's answer.
  void onFiltersUpdated(const FilterState& newState);

public slots:
  void openFilterPopup();
  void clearFilters();
  void onFiltersChanged();

private:
  HitsListCard* owner;
  FilterState state;
  QLabel* summaryLabel = nullptr;
  PrimaryButton* filterButton = nullptr;
  PrimaryButton* clearButton = nullptr;
  FilterSelectionPopup* popup = nullptr;
};
