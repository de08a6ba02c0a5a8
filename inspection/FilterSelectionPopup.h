/*
 * Lets the user edit a hit filter: it takes the current FilterState and a list of hits, and hands
 * an edited FilterState back through filtersUpdated. The criteria that select by value share one
 * building block, ValueList, while deposited energy uses a pair of spin boxes. Genealogy has two
 * value lists under a single check box, one for tracks and one for parents. The const accessors
 * expose the controls and the state while the popup keeps holding them.
 */
#pragma once

#include "FilterState.h"

#include <QList>
#include <QWidget>

#include <vector>

class FilterBar;
class PrimaryButton;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TavoCheckBox;

// The frameless popup under the filter bar: six filter groups (particle,
// deposited energy, volume, genealogy, event, process), each switched on by
// its own check box, whose value lists hold exactly the values present in the
// list card's hits. "Apply" emits the new selection and closes; "Close" or a
// click outside closes without applying.
class FilterSelectionPopup : public QWidget
{
  Q_OBJECT
public:
  // One list of value check boxes under its enabling box.
  struct ValueList
  {
    // These three pointers are null until assigned, so a default-constructed list must not be
    // dereferenced.
    QScrollArea* scrollArea = nullptr;
    QWidget* container = nullptr;
    QVBoxLayout* layout = nullptr;
    QList<TavoCheckBox*> boxes;
  };

  FilterSelectionPopup(FilterBar* bar, const std::vector<EventHit>* hits, const FilterState& state,
                       QWidget* parent = nullptr);

  void setOptionEnabled(QWidget* widget, bool enabled);
  void setRangeEnabled(bool enabled);

  // The reference points into the popup and is valid only as long as the popup exists.
  const FilterState& currentState() const { return state; }
  TavoCheckBox* pdgEnabled() const { return pdgCheck; }
  TavoCheckBox* energyEnabled() const { return energyCheck; }
  TavoCheckBox* volumeEnabled() const { return volumeCheck; }
  TavoCheckBox* genealogyEnabled() const { return genealogyCheck; }
  TavoCheckBox* processEnabled() const { return processCheck; }
  TavoCheckBox* eventEnabled() const { return eventCheck; }
  const ValueList& pdgValues() const { return pdgList; }
  const ValueList& volumeValues() const { return volumeList; }
  const ValueList& trackValues() const { return trackList; }
  const ValueList& parentValues() const { return parentList; }
  const ValueList& processValues() const { return processList; }
  const ValueList& eventValues() const { return eventList; }
  QDoubleSpinBox* minimumBox() const { return minSpin; }
  QDoubleSpinBox* maximumBox() const { return maxSpin; }
  PrimaryButton* applyButtonWidget() const { return applyButton; }
  PrimaryButton* closeButtonWidget() const { return closeButton; }

signals:
  // The state travels by value, so a receiver's selection does not depend on the popup, which
  // closes on apply.
  void filtersUpdated(FilterState newState);

public slots:
  void applyAndClose();
  void updatePDGCheckboxes();
  void updateVolumeCheckboxes();
  void updateTrackCheckboxes();
  void updateParentCheckboxes();
  void updateProcessCheckboxes();
  void updateEventCheckboxes();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void setupUi();
  void setControlsFromState();
  ValueList makeValueList(QVBoxLayout* groupLayout, const QMargins& margins);
  void clearValueList(ValueList& list);
  // Most criteria identify a value by one integer. A process is a (type, subtype) pair in
  // FilterState, which is what the second property and value make room for; the null default means
  // there is no second one.
  void addValueBox(ValueList& list, const QString& text, const char* property, int value,
                   const char* secondProperty = nullptr, int secondValue = 0);

  FilterBar* bar;
  // Held by pointer and read-only: the vector belongs to someone else and has to stay alive while
  // the popup uses it.
  const std::vector<EventHit>* hits;
  // An object of its own rather than a reference to the caller's, so changing it does not alter
  // the filter in force.
  FilterState state;

  TavoCheckBox* pdgCheck = nullptr;
  ValueList pdgList;
  TavoCheckBox* energyCheck = nullptr;
  QLabel* minLabel = nullptr;
  QLabel* maxLabel = nullptr;
  QDoubleSpinBox* minSpin = nullptr;
  QDoubleSpinBox* maxSpin = nullptr;
  TavoCheckBox* volumeCheck = nullptr;
  ValueList volumeList;
  TavoCheckBox* genealogyCheck = nullptr;
  QLabel* trackLabel = nullptr;
  QLabel* parentLabel = nullptr;
  ValueList trackList;
  ValueList parentList;
  TavoCheckBox* processCheck = nullptr;
  ValueList processList;
  TavoCheckBox* eventCheck = nullptr;
  ValueList eventList;
  PrimaryButton* applyButton = nullptr;
  PrimaryButton* closeButton = nullptr;
};
