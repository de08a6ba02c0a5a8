/*
 * Lets the user pick filter values from those that occur in the hits and sends the result to the
 * filter bar as a FilterState. Each group has a main check box that switches it on and, except for
 * energy, one box per distinct value with the value stored as a property. The constructor builds
 * the frame, fills the lists, sets the controls from the given state and only then connects the
 * main boxes. Apply reads everything back into the state, emits it and closes. Closing only hides
 * the popup, so it can be shown again with its controls as they were.
 */
#include "FilterSelectionPopup.h"

#include "ConfigurationNames.h"
#include "FilterBar.h"
#include "PrimaryButton.h"
#include "ProcessNames.h"
#include "RunConfiguration.h"
#include "TavoCheckBox.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "VoxelGrid.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Returns the box and, through the reference, its layout. setupUi() passes the same variable for
// each group, so what is added after a call lands in the group made last.
QGroupBox* makeGroup(QWidget* popup, const QString& title, QVBoxLayout*& layout)
{
  auto* group = new QGroupBox(title, popup);
  group->setObjectName(QStringLiteral("QGroupBox"));
  group->setAttribute(Qt::WA_StyledBackground, true);
  group->setFixedHeight(200);
  // Wide enough for a particle name with its code next to its check box.
  group->setMinimumWidth(230);
  layout = new QVBoxLayout(group);
  layout->setAlignment(Qt::AlignTop);
  return group;
}

// The set sorts the values and drops duplicates: track IDs 7, 2, 7 give the boxes 2 and 7. Null
// hits give an empty set, which leads to the placeholder label.
template <typename Field>
std::set<int> distinctValues(const std::vector<EventHit>* hits, Field field)
{
  std::set<int> values;
  if (hits != nullptr)
    for (const EventHit& hit : *hits)
      values.insert(field(hit));
  return values;
}

// Energies in the hits and in the state are divided by this factor for the spin boxes and
// multiplied by it on the way back. With a factor of 0.001, a deposit of 0.025 shows as 25.
double energyFactor()
{
  return unitScaleToMeV(runConfiguration.unitScale);
}

} // namespace

FilterSelectionPopup::FilterSelectionPopup(FilterBar* bar, const std::vector<EventHit>* hits,
                                           const FilterState& state, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), bar(bar), hits(hits), state(state)
{
  // From here on the order matters: setupUi() makes the lists, the update functions fill them, and
  // setControlsFromState() needs the finished boxes.
  setAutoFillBackground(true);
  setupUi();

  // The popup has no window of its own yet: measure the screen it will open
  // on, that of the widget it hangs from.
  QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // At most two fifths of the screen: 432 pixels on one that is 1080 high.
  if (screen != nullptr)
    setMaximumHeight(static_cast<int>(screen->geometry().height() * 0.4));

  // Installed on the application, because a click outside the popup is delivered to some other
  // widget.
  qApp->installEventFilter(this);

  updatePDGCheckboxes();
  updateVolumeCheckboxes();
  updateTrackCheckboxes();
  updateParentCheckboxes();
  updateProcessCheckboxes();
  updateEventCheckboxes();

  setControlsFromState();

  // Captured by value in the connections below, since this local is gone when they fire. They read
  // the lists at the time of the click, so boxes added by a later refill are covered as well.
  const auto enableAll = [this](const QList<TavoCheckBox*>& boxes, bool on) {
    for (TavoCheckBox* box : boxes)
      setOptionEnabled(box, on);
  };
  connect(pdgCheck, &QCheckBox::toggled, this, [this, enableAll](bool on) { enableAll(pdgList.boxes, on); });
  connect(energyCheck, &QCheckBox::toggled, this, &FilterSelectionPopup::setRangeEnabled);
  connect(volumeCheck, &QCheckBox::toggled, this, [this, enableAll](bool on) { enableAll(volumeList.boxes, on); });
  // One main box governs both lists and their two headings, so track and parent filters go on and
  // off together.
  connect(genealogyCheck, &QCheckBox::toggled, this, [this, enableAll](bool on) {
    setOptionEnabled(trackLabel, on);
    setOptionEnabled(parentLabel, on);
    enableAll(trackList.boxes, on);
    enableAll(parentList.boxes, on);
  });
  connect(processCheck, &QCheckBox::toggled, this, [this, enableAll](bool on) { enableAll(processList.boxes, on); });
  connect(eventCheck, &QCheckBox::toggled, this, [this, enableAll](bool on) { enableAll(eventList.boxes, on); });
}

// Gives back an empty list ready for addValueBox(). The struct carries only pointers; the widgets
// belong to the layout's widget and the scroll area.
FilterSelectionPopup::ValueList FilterSelectionPopup::makeValueList(QVBoxLayout* groupLayout, const QMargins& margins)
{
  ValueList list;
  list.scrollArea = new QScrollArea(this);
  list.scrollArea->setWidgetResizable(true);
  // Lists scroll up and down only; a long label is cut rather than scrolled.
  list.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list.container = new QWidget();
  list.layout = new QVBoxLayout(list.container);
  list.layout->setAlignment(Qt::AlignTop);
  list.layout->setContentsMargins(margins);
  list.layout->setSpacing(2);
  // The container gets its layout before this call, as QScrollArea requires for its contents to
  // show. The scroll area then owns it.
  list.scrollArea->setWidget(list.container);
  groupLayout->addWidget(list.scrollArea);
  return list;
}

// Lays out six groups in two rows of three, with the heading above and the buttons below. No
// values are filled in here; the lists stay empty until the update functions run.
void FilterSelectionPopup::setupUi()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setSpacing(12);

  auto* heading = new QLabel(QStringLiteral("Apply Filters:"), this);
  QFont headingFont = heading->font();
  headingFont.setWeight(QFont::Bold);
  headingFont.setPointSize(14);
  heading->setFont(headingFont);
  grid->addWidget(heading, 0, 0);

  const QMargins listMargins(4, 4, 4, 4);
  QVBoxLayout* groupLayout = nullptr;

  grid->addWidget(makeGroup(this, QStringLiteral("Particle Type (PDG):"), groupLayout), 1, 0);
  pdgCheck = new TavoCheckBox(QStringLiteral("Filter by PDG"), this);
  groupLayout->addWidget(pdgCheck);
  pdgList = makeValueList(groupLayout, listMargins);

  grid->addWidget(makeGroup(this, QStringLiteral("Energy Deposited:"), groupLayout), 2, 0);
  energyCheck = new TavoCheckBox(QStringLiteral("Filter by range"), this);
  groupLayout->addWidget(energyCheck);
  // The unit's name is read once, so both spin boxes show the same unit.
  const QString suffix = QStringLiteral(" %1").arg(QString::fromStdString(unitName(runConfiguration.unitScale)));
  // Hands the label and the spin box back through references to the members. The row goes into
  // groupLayout, which at this point is that of the energy group.
  const auto addRangeRow = [&](const QString& text, QLabel*& label, QDoubleSpinBox*& spin) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(4, 4, 4, 4);
    label = new QLabel(text, this);
    spin = new QDoubleSpinBox(this);
    spin->setStyleSheet(ThemeStyleSheets::doubleSpinBox());
    // Four decimals also fix the margin of 5e-5 in applyAndClose(); the two must be changed
    // together.
    spin->setDecimals(4);
    spin->setSuffix(suffix);
    spin->setMinimumWidth(150);
    row->addWidget(label);
    row->addWidget(spin);
    groupLayout->addLayout(row);
  };
  addRangeRow(QStringLiteral("Min:"), minLabel, minSpin);
  addRangeRow(QStringLiteral("Max:"), maxLabel, maxSpin);

  grid->addWidget(makeGroup(this, QStringLiteral("Volume ID:"), groupLayout), 1, 1);
  volumeCheck = new TavoCheckBox(QStringLiteral("Filter by Volume ID"), this);
  groupLayout->addWidget(volumeCheck);
  volumeList = makeValueList(groupLayout, listMargins);

  QGroupBox* genealogy = makeGroup(this, QStringLiteral("Genealogy:"), groupLayout);
  genealogy->setMinimumWidth(300);  // two lists side by side
  grid->addWidget(genealogy, 2, 1);
  genealogyCheck = new TavoCheckBox(QStringLiteral("Filter by Track / Parent ID"), this);
  groupLayout->addWidget(genealogyCheck);
  auto* columns = new QHBoxLayout();
  groupLayout->addLayout(columns);
  const QMargins genealogyMargins(4, 0, 4, 4);
  // A column is a heading with its own scrolling list. makeValueList() puts the list into the
  // column's layout instead of the group's.
  const auto addColumn = [&](const QString& text, QLabel*& label, ValueList& list) {
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop);
    column->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(text, this);
    label->setIndent(16);
    column->addWidget(label);
    list = makeValueList(column, genealogyMargins);
    columns->addLayout(column);
  };
  addColumn(QStringLiteral("Track IDs:"), trackLabel, trackList);
  addColumn(QStringLiteral("Parent IDs:"), parentLabel, parentList);

  grid->addWidget(makeGroup(this, QStringLiteral("Event ID:"), groupLayout), 1, 2);
  eventCheck = new TavoCheckBox(QStringLiteral("Filter by Event ID"), this);
  groupLayout->addWidget(eventCheck);
  eventList = makeValueList(groupLayout, listMargins);

  grid->addWidget(makeGroup(this, QStringLiteral("Process:"), groupLayout), 2, 2);
  processCheck = new TavoCheckBox(QStringLiteral("Filter by Process"), this);
  groupLayout->addWidget(processCheck);
  processList = makeValueList(groupLayout, listMargins);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  applyButton = new PrimaryButton(QStringLiteral("Apply"), this);
  closeButton = new PrimaryButton(QStringLiteral("Close"), this);
  buttons->addWidget(applyButton);
  buttons->addWidget(closeButton);
  grid->addLayout(buttons, 3, 2);

  setObjectName(QStringLiteral("FilterBar"));
  setAttribute(Qt::WA_StyledBackground, true);
  const ThemeManager* theme = ThemeManager::instance();
  const QString primary = ThemeStyleSheets::colorName(theme->primary(), 255);
  const QString secondary = ThemeStyleSheets::colorName(theme->secondary(), 255);
  QColor faded = theme->secondary();
  // An alpha of 100 is 64 in hexadecimal, so the HexArgb name starts with "#64", followed by the
  // red, green and blue digits.
  faded.setAlpha(100);
  // The two strings are filled in separately before they are joined: %1 is the secondary colour in
  // the first and the primary colour in the second. The rules starting with # match object names,
  // here that of the popup and the one makeGroup() gives its boxes.
  setStyleSheet(QStringLiteral("#FilterBar { border: 2px solid %1; } #QGroupBox { border: 1px solid %1; }").arg(secondary)
                + QStringLiteral("QScrollArea { color: %3; }"
                                 "QScrollArea QWidget { background-color: %1; color: %3; }"
                                 "QScrollArea QScrollBar:horizontal { height: 0px; }"
                                 "QScrollArea QScrollBar::handle:horizontal, QScrollArea QScrollBar::add-line:horizontal, "
                                 "QScrollArea QScrollBar::sub-line:horizontal { height: 0px; width: 0px; background: transparent; }"
                                 "QScrollArea QScrollBar:vertical { background: transparent; width: 8px; }"
                                 "QScrollArea QScrollBar::handle:vertical { border: 1px solid %3; background: %2; border-radius: 0px; }")
                      .arg(primary, faded.name(QColor::HexArgb), secondary));

  connect(applyButton, &QPushButton::clicked, this, &FilterSelectionPopup::applyAndClose);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Brings all controls in line with the state. An empty set or a missing bound counts as a group
// that is switched off. The connections do not exist yet when the constructor calls this, so
// enabling and dimming are done here directly.
void FilterSelectionPopup::setControlsFromState()
{
  // Sets the main box, then checks each value box that the predicate finds in the state and
  // enables it with the group.
  const auto setGroup = [this](TavoCheckBox* check, bool on, const QList<TavoCheckBox*>& boxes,
                               const std::function<bool(const TavoCheckBox*)>& selected) {
    check->setChecked(on);
    for (TavoCheckBox* box : boxes) {
      box->setChecked(selected(box));
      setOptionEnabled(box, on);
    }
  };

  setGroup(pdgCheck, !state.pdg.empty(), pdgList.boxes,
           [this](const TavoCheckBox* box) { return state.pdg.count(box->property("pdg").toInt()) > 0; });

  // One bound alone is enough to switch the range on.
  const bool ranged = state.minEdep.has_value() || state.maxEdep.has_value();
  energyCheck->setChecked(ranged);
  setRangeEnabled(ranged);
  const double factor = energyFactor();
  double lo = 0.0;
  // Used when there are no hits: the range then reaches 1.0 in the hits' own unit, which is 1000
  // in the boxes for a factor of 0.001.
  double hi = 1.0 / factor;
  if (hits != nullptr && !hits->empty()) {
    // The dereferences below rely on the test for an empty list, as minmax_element would return
    // end() for one.
    const auto [smallest, largest] = std::minmax_element(
        hits->begin(), hits->end(),
        [](const EventHit& a, const EventHit& b) { return a.energyDeposited < b.energyDeposited; });
    lo = smallest->energyDeposited / factor;
    hi = largest->energyDeposited / factor;
  }
  // The ranges come before the values because setValue() clamps to the range in force. With a
  // largest deposit of 25 both boxes go up to 27.5, while the upper bound cannot be set below the
  // smallest deposit.
  minSpin->setRange(0.0, 1.1 * hi);
  maxSpin->setRange(lo, 1.1 * hi);
  // A bound missing from the state shows the smallest or largest deposit, so switching the range
  // on without changes covers all hits.
  minSpin->setValue(state.minEdep ? *state.minEdep / factor : lo);
  maxSpin->setValue(state.maxEdep ? *state.maxEdep / factor : hi);

  setGroup(volumeCheck, !state.volumeIDs.empty(), volumeList.boxes,
           [this](const TavoCheckBox* box) { return state.volumeIDs.count(box->property("volumeID").toInt()) > 0; });

  const bool genealogy = !state.trackIDs.empty() || !state.parentIDs.empty();
  // Called twice with the same main box and the same flag, once for each list, so the second call
  // cannot undo the first.
  setGroup(genealogyCheck, genealogy, trackList.boxes,
           [this](const TavoCheckBox* box) { return state.trackIDs.count(box->property("trackID").toInt()) > 0; });
  setGroup(genealogyCheck, genealogy, parentList.boxes,
           [this](const TavoCheckBox* box) { return state.parentIDs.count(box->property("parentID").toInt()) > 0; });
  setOptionEnabled(trackLabel, genealogy);
  setOptionEnabled(parentLabel, genealogy);

  setGroup(processCheck, !state.processes.empty(), processList.boxes, [this](const TavoCheckBox* box) {
    // A process is known by type and subtype together, so the braces build a pair to look up.
    return state.processes.count({box->property("procType").toInt(), box->property("procSubType").toInt()}) > 0;
  });
  setGroup(eventCheck, !state.eventIDs.empty(), eventList.boxes,
           [this](const TavoCheckBox* box) { return state.eventIDs.count(box->property("eventID").toInt()) > 0; });
}

// Leaves the list empty but usable, so an update function can run again without doubling its
// entries.
void FilterSelectionPopup::clearValueList(ValueList& list)
{
  // Deleting a box also takes it out of the layout. The loop below then finds only what boxes does
  // not hold, such as the placeholder label. The pointers are dropped at once, since they no
  // longer point to anything.
  qDeleteAll(list.boxes);
  list.boxes.clear();
  while (QLayoutItem* item = list.layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

// The text is only for reading. The value goes into a named property, and setControlsFromState()
// and applyAndClose() must ask for it by the same name, or toInt() yields 0. A second property is
// set only when it is named, for process subtypes.
void FilterSelectionPopup::addValueBox(ValueList& list, const QString& text, const char* property, int value,
                                       const char* secondProperty, int secondValue)
{
  auto* box = new TavoCheckBox(text, this);
  box->setProperty(property, QVariant(value));
  if (secondProperty != nullptr)
    box->setProperty(secondProperty, QVariant(secondValue));
  // The layout moves the box from the popup to the list's container, where it scrolls with the
  // others.
  list.layout->addWidget(box);
  list.boxes.append(box);
}

// Like the five update functions after it, empties its list, adds one box per distinct value in
// ascending order, and puts up a label when there is none. The label is not entered in boxes, so
// the code that reads or enables boxes does not meet it.
void FilterSelectionPopup::updatePDGCheckboxes()
{
  clearValueList(pdgList);
  for (int code : distinctValues(hits, [](const EventHit& h) { return h.pdgEncoding; }))
    addValueBox(pdgList, particleNameFromPdg(code, false), "pdg", code);
  if (pdgList.boxes.isEmpty())
    pdgList.layout->addWidget(new QLabel(QStringLiteral("(No hits available)")));
}

void FilterSelectionPopup::updateVolumeCheckboxes()
{
  clearValueList(volumeList);
  // The ID stands beside the location label, so volumes with equal labels can still be told apart.
  for (int id : distinctValues(hits, [](const EventHit& h) { return h.volumeID; }))
    addValueBox(volumeList, QStringLiteral("%1 (ID %2)").arg(hitLocationLabel(id)).arg(id), "volumeID", id);
  if (volumeList.boxes.isEmpty())
    volumeList.layout->addWidget(new QLabel(QStringLiteral("(No hits available)")));
}

void FilterSelectionPopup::updateTrackCheckboxes()
{
  clearValueList(trackList);
  for (int id : distinctValues(hits, [](const EventHit& h) { return h.trackID; }))
    addValueBox(trackList, QString::number(id), "trackID", id);
  if (trackList.boxes.isEmpty())
    trackList.layout->addWidget(new QLabel(QStringLiteral("(No hits)")));
}

void FilterSelectionPopup::updateParentCheckboxes()
{
  clearValueList(parentList);
  // Parent 0 is marked as primary in the text only; the stored value is still 0.
  for (int id : distinctValues(hits, [](const EventHit& h) { return h.parentID; }))
    addValueBox(parentList, id == 0 ? QStringLiteral("0 (primary)") : QString::number(id), "parentID", id);
  if (parentList.boxes.isEmpty())
    parentList.layout->addWidget(new QLabel(QStringLiteral("(No hits)")));
}

void FilterSelectionPopup::updateProcessCheckboxes()
{
  clearValueList(processList);
  // A set of pairs, because the same subtype number may occur under different types. The pairs (2,
  // 1) and (4, 1) get separate boxes, sorted by type and then by subtype.
  std::set<std::pair<int, int>> pairs;
  if (hits != nullptr)
    for (const EventHit& hit : *hits)
      pairs.emplace(hit.processType, hit.processSubType);
  for (const auto& [type, subType] : pairs)
    addValueBox(processList, processDescription(type, subType, false), "procType", type, "procSubType", subType);
  if (processList.boxes.isEmpty())
    processList.layout->addWidget(new QLabel(QStringLiteral("(No hits)")));
}

void FilterSelectionPopup::updateEventCheckboxes()
{
  clearValueList(eventList);
  for (int id : distinctValues(hits, [](const EventHit& h) { return h.eventID; }))
    addValueBox(eventList, QString::number(id), "eventID", id);
  if (eventList.boxes.isEmpty())
    eventList.layout->addWidget(new QLabel(QStringLiteral("(No hits)")));
}

// Turns the controls into a state, the reverse of setControlsFromState(). A group that is switched
// off gives an empty set or no bound, whatever its value boxes say; their ticks stay for the next
// time.
void FilterSelectionPopup::applyAndClose()
{
  const auto checkedValues = [](const QList<TavoCheckBox*>& boxes, const char* property) {
    std::set<int> values;
    for (const TavoCheckBox* box : boxes)
      if (box->isChecked())
        values.insert(box->property(property).toInt());
    return values;
  };

  // A group that is on but has no value ticked also yields an empty set, the same as one that is
  // off.
  state.pdg = pdgCheck->isChecked() ? checkedValues(pdgList.boxes, "pdg") : std::set<int>();

  if (energyCheck->isChecked()) {
    // Half a unit of the boxes' last decimal on each side, so that a hit
    // shown with the bound's four decimals passes.
    const double factor = energyFactor();
    // With a factor of 0.001 and both boxes at 25.0000, the bounds become 0.02499995 and
    // 0.02500005, so a deposit of 0.025 lies inside despite rounding.
    double low = (minSpin->value() - 5e-5) * factor;
    double high = (maxSpin->value() + 5e-5) * factor;
    // The boxes do not limit each other, so the user may enter a minimum above the maximum. The
    // bounds are then exchanged.
    if (low > high)
      std::swap(low, high);
    state.minEdep = low;
    state.maxEdep = high;
  } else {
    state.minEdep.reset();
    state.maxEdep.reset();
  }

  state.volumeIDs = volumeCheck->isChecked() ? checkedValues(volumeList.boxes, "volumeID") : std::set<int>();
  state.trackIDs = genealogyCheck->isChecked() ? checkedValues(trackList.boxes, "trackID") : std::set<int>();
  state.parentIDs = genealogyCheck->isChecked() ? checkedValues(parentList.boxes, "parentID") : std::set<int>();

  // Filled by hand because checkedValues() reads one number per box, and a process needs two.
  state.processes.clear();
  if (processCheck->isChecked())
    for (const TavoCheckBox* box : processList.boxes)
      if (box->isChecked())
        state.processes.emplace(box->property("procType").toInt(), box->property("procSubType").toInt());

  state.eventIDs = eventCheck->isChecked() ? checkedValues(eventList.boxes, "eventID") : std::set<int>();

  // Sent before closing, with the state complete, so the bar filters once for all groups together.
  emit filtersUpdated(state);
  close();
}

// Disables a widget and fades it to half opacity, so that value boxes, labels and spin boxes all
// look switched off in the same way.
void FilterSelectionPopup::setOptionEnabled(QWidget* widget, bool enabled)
{
  widget->setEnabled(enabled);
  if (enabled) {
    // Removing the effect also deletes it. Setting a new one likewise deletes the one before, so
    // repeated calls do not pile up effects.
    widget->setGraphicsEffect(nullptr);
  } else {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.5);
    widget->setGraphicsEffect(effect);
  }
}

void FilterSelectionPopup::setRangeEnabled(bool enabled)
{
  // The list names QWidget* as its type because labels and spin boxes have no common type to
  // deduce.
  for (QWidget* widget : std::initializer_list<QWidget*>{minLabel, maxLabel, minSpin, maxSpin})
    setOptionEnabled(widget, enabled);
}

// Sees the events of the whole application, so it must pass on all but the one press it acts on.
bool FilterSelectionPopup::eventFilter(QObject* watched, QEvent* event)
{
  // The filter stays installed while the popup is hidden. Without the visibility test, clicks
  // elsewhere would be swallowed then too.
  if (event->type() == QEvent::MouseButtonPress && isVisible()) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
    // The popup is a window of its own, so its geometry is in screen coordinates like the global
    // position.
    if (!geometry().contains(global)) {
      close();
      // The press is used up by closing and does not also act on the widget under the pointer.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FilterSelectionPopup::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Placed at each showing, because the bar may have moved since the last. A bar 40 pixels high at
  // (100, 200) on the screen puts the popup at (100, 240), flush with its lower left corner.
  if (QWidget* anchor = parentWidget())
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
}
