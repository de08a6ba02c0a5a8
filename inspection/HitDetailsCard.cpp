/*
 * Shows one hit as a scrollable card with its record, action buttons and, on demand, a summary of
 * its nearest neighbours. The constructor builds the record part; the neighbour section is added
 * the first time showNeighbors accepts a result for this hit. From then on, choosing another
 * radius emits a request, and the answer comes back through showNeighbors, which checks that it
 * belongs to this card and refreshes the labels. Energies are kept in MeV and lengths in
 * millimetres, and energies are converted to the display unit only when text is made. applyTheme
 * has to run again after widgets are added, since it styles some of them individually.
 */
#include "HitDetailsCard.h"

#include "ConfigurationNames.h"
#include "ExportThisHitDialog.h"
#include "HitTextFormats.h"
#include "PrimaryButton.h"
#include "ProcessNames.h"
#include "RunConfiguration.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "VoxelGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMetaEnum>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The static local makes the meta-object lookup happen once, on the first call.
const QMetaEnum& presetEnum()
{
  static const QMetaEnum meta = QMetaEnum::fromType<NNRadiusPresets::NNRadiusPreset>();
  return meta;
}

// Starts from the label's own font, so the family stays the same and only weight and size change.
QFont titleFontOf(const QLabel* label)
{
  QFont font = label->font();
  font.setWeight(QFont::Bold);
  font.setPointSize(16);
  return font;
}

QString energyText(double mev)
{
  return QStringLiteral("%1 %2")
      .arg(mev / unitScaleToMeV(runConfiguration.unitScale))
      .arg(QString::fromStdString(unitName(runConfiguration.unitScale)));
}

} // namespace

// Values come in the declaration order of the enum. The radius combo box is filled in this order,
// so an index into this list is also an index into the box.
QVector<int> radiusPresetValues()
{
  QVector<int> values;
  for (int i = 0; i < presetEnum().keyCount(); ++i)
    values << presetEnum().value(i);
  return values;
}

// These texts are also keys: updateSearchRadius finds the chosen preset by comparing them with the
// combo box text, so they must stay distinct. A preset without a case here gives an empty string.
QString radiusPresetText(int preset)
{
  switch (preset) {
  case NNRadiusPresets::one_micron: return QStringLiteral("1 micron");
  case NNRadiusPresets::point_zero_one_mm: return QStringLiteral("0.01 mm");
  case NNRadiusPresets::point_one_mm: return QStringLiteral("0.1 mm");
  case NNRadiusPresets::point_five_mm: return QStringLiteral("0.5 mm");
  case NNRadiusPresets::one_mm: return QStringLiteral("1 mm");
  case NNRadiusPresets::five_mm: return QStringLiteral("5 mm");
  case NNRadiusPresets::ten_mm: return QStringLiteral("1 cm");
  default: return QString();
  }
}

// Radii in millimetres, which must agree with the texts above: "1 micron" is 0.001 and "1 cm" is
// 10.0. A preset added to the enum needs a case in both functions, otherwise its radius is 0.
double radiusPresetValue(int preset)
{
  switch (preset) {
  case NNRadiusPresets::one_micron: return 0.001;
  case NNRadiusPresets::point_zero_one_mm: return 0.01;
  case NNRadiusPresets::point_one_mm: return 0.1;
  case NNRadiusPresets::point_five_mm: return 0.5;
  case NNRadiusPresets::one_mm: return 1.0;
  case NNRadiusPresets::five_mm: return 5.0;
  case NNRadiusPresets::ten_mm: return 10.0;
  default: return 0.0;
  }
}

QFrame* makeCardSeparator(QWidget* parent)
{
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  return line;
}

// Widgets are made first and then nested from the inside out: the parts go into the content
// widget, that into cardScroller, and the scroller alone into the card's own layout.
HitDetailsCard::HitDetailsCard(const EventHit& hit, int hitIndex, QWidget* parent)
    : QWidget(parent), hitIndex(hitIndex), hit(hit)
{
  // Lets the card paint the Window brush that applyTheme puts in its palette.
  setAutoFillBackground(true);

  QFrame* separator = makeCardSeparator(this);

  auto* badge = new QFrame(this);
  badge->setFixedSize(20, 20);
  badge->setStyleSheet(QStringLiteral("background-color: %1;border: 4px solid %2;")
                           .arg(hit.color.name(), QColor(Qt::white).name()));

  auto* title = new QLabel(this);
  title->setText(QStringLiteral("Hit Record: #%1 of Event %2").arg(hitIndex).arg(hit.eventID));
  title->setFont(titleFontOf(title));
  // Large event numbers would otherwise widen the card past the side column.
  title->setWordWrap(true);

  m_recordLabel = new QLabel(recordText(), this);
  m_recordLabel->setObjectName(QStringLiteral("hitRecordText"));
  m_recordLabel->setWordWrap(true);
  m_recordLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* scrollArea = new QScrollArea(this);
  scrollArea->setWidget(m_recordLabel);
  // Makes the label follow the width of the viewport, which word wrap needs to break lines at the
  // visible edge.
  scrollArea->setWidgetResizable(true);

  m_trajectoryButton = new PrimaryButton(QStringLiteral("Show Trajectory"), this);
  // Being checkable gives the button an on and an off state, which onTrajectoryToggled turns into
  // highlighting and clearing.
  m_trajectoryButton->setCheckable(true);
  m_eventButton = new PrimaryButton(QStringLiteral("Go To Event %1").arg(hit.eventID), this);
  m_exportButton = new PrimaryButton(QStringLiteral("Export Hit Record \u25b6"), this);
  for (PrimaryButton* button : {m_trajectoryButton, m_eventButton, m_exportButton})
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(badge);
  header->addWidget(title);

  auto* buttons = new QGridLayout();
  buttons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  buttons->setContentsMargins(0, 5, 0, 0);
  buttons->setHorizontalSpacing(10);
  buttons->setColumnStretch(0, 1);
  buttons->setColumnStretch(1, 1);
  buttons->addWidget(m_trajectoryButton, 0, 0);
  buttons->addWidget(m_eventButton, 0, 1);
  // A column span of -1 stretches the button to the right edge of the grid, below the other two.
  buttons->addWidget(m_exportButton, 1, 0, 1, -1);

  // The card opens in the side column of a window sized for the screen; with
  // its neighbour section it can be taller than the room left there. It then
  // scrolls as a whole, rather than making the window grow to fit it.
  auto* content = new QWidget(this);
  // Kept as a member because buildNeighborSection appends to it later; what is added there scrolls
  // with the rest of the card.
  mainLayout = new QVBoxLayout(content);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(10);
  mainLayout->setAlignment(Qt::AlignTop);
  mainLayout->addWidget(separator);
  mainLayout->addLayout(header);
  mainLayout->addWidget(scrollArea);
  mainLayout->addLayout(buttons);
  cardScroller = new QScrollArea(this);
  cardScroller->setFrameShape(QFrame::NoFrame);
  // The side column has no width to spare: the content keeps the column's
  // width and only scrolls vertically.
  cardScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without this the content would keep its own size instead of taking the column's width.
  cardScroller->setWidgetResizable(true);
  cardScroller->setWidget(content);
  auto* cardLayout = new QVBoxLayout(this);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->addWidget(cardScroller);

  // Connected to toggled rather than clicked, so unchecking the button from code also clears the
  // highlight and resets its text.
  connect(m_trajectoryButton, &QPushButton::toggled, this, &HitDetailsCard::onTrajectoryToggled);
  // Written as this->hit because a plain hit would name the constructor's parameter, which the
  // lambda does not capture.
  connect(m_eventButton, &QPushButton::clicked, this, [this] { emit gotoEventWithID(this->hit.eventID); });
  connect(m_exportButton, &QPushButton::clicked, this, &HitDetailsCard::openExportDialog);
  // Passing this as the context object ends the connection when the card is destroyed.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { applyTheme(); });
  applyTheme();
}

// Builds rich text whose entries are joined with line breaks at the end. The part about dose
// depends on the current run record and is left out when there is none.
QString HitDetailsCard::recordText() const
{
  QStringList lines;
  // The bold span opened here is closed at the end of the next entry, so the two lines form one
  // heading and must stay together.
  lines << QStringLiteral("<span style='font-weight: bold;'>Event #%1, Track #%2").arg(hit.eventID).arg(hit.trackID);
  lines << QStringLiteral("Identity & Lineage:</span>");
  lines << QStringLiteral(" \u2022  Particle: %1").arg(particleNameFromPdg(hit.pdgEncoding, false));
  lines << QStringLiteral(" \u2022  Track ID: %1 \u2794 Parent ID: %2").arg(hit.trackID).arg(hit.parentID);
  // A creator type of -1 marks a primary particle, which has no creating process to describe.
  if (hit.creatorType == -1)
    lines << QStringLiteral(" \u2022  (Origin): Primary");
  else
    lines << QStringLiteral(" \u2022  Birth Mechanism: %1")
                 .arg(processDescription(hit.creatorType, hit.creatorSubType, true));
  lines << QStringLiteral("<span style='font-weight: bold;'>Step Physics:</span>");
  lines << QStringLiteral(" \u2022  Energy Deposited: %1").arg(energyText(hit.energyDeposited));
  lines << QStringLiteral(" \u2022  Process: %1").arg(processDescription(hit.processType, hit.processSubType, true));
  lines << QStringLiteral("<span style='font-weight: bold;'>Environment:</span>");
  lines << QStringLiteral(" \u2022  Position: (%1, %2, %3 mm)")
               .arg(hit.x, 0, 'f', 6)
               .arg(hit.y, 0, 'f', 6)
               .arg(hit.z, 0, 'f', 6);
  // The angle is shown only for a primary's hit at index 0.
  if (hit.creatorType == -1 && hitIndex == 0)
    lines << QStringLiteral(" \u2022  Incident Angle: %1\u00b0").arg(hit.incidentAngle);
  lines << QStringLiteral(" \u2022  Material Density: %1 g/cm\u00b3").arg(hit.density / internalDensityPerGramPerCm3);
  lines << QStringLiteral("\n");

  const RunRecord* run = currentRunRecord();
  // The volume ID is used as an index into the run's voxels, so an ID outside that range drops the
  // whole dose block.
  if (run != nullptr && hit.volumeID >= 0 && hit.volumeID < run->voxels.size()) {
    const VoxelRecord& voxel = run->voxels[hit.volumeID];
    // A run with a single voxel is named as the whole detector; with more, the flat voxel index is
    // turned into three grid coordinates for the label.
    QString location = QStringLiteral("Detector");
    if (run->voxels.size() != 1) {
      // The grid this run scored on, not the one configured since.
      const DoseGridGeometry grid = doseGridGeometry();
      const G4ThreeVector index = voxelCoordinates(voxel.index, G4ThreeVector(grid.nx, grid.ny, grid.nz));
      location = QStringLiteral("Voxel %1-%2-%3").arg(index.x()).arg(index.y()).arg(index.z());
    }
    // The voxel's total energy is converted with this hit's density. The share is then a ratio of
    // doses: a contribution of 0.2 Gy to a total of 0.8 Gy gives 25 %.
    const double totalDose = doseFromEnergy(hit.density, voxel.edep);
    lines << QStringLiteral("Dose Contribution: %1 Gy").arg(hit.doseContribution);
    // A voxel of zero density has no dose to share.
    const double share = totalDose > 0.0 ? hit.doseContribution / totalDose * 100.0 : 0.0;
    lines << QStringLiteral("Of %1 Total: %2 %").arg(location).arg(share);
    lines << QStringLiteral("%1 Total Dose: %2 Gy").arg(location).arg(totalDose);
  }
  return lines.join(QStringLiteral("<br>"));
}

// The button text names what the next click will do, so it changes together with the signal sent.
void HitDetailsCard::onTrajectoryToggled(bool on)
{
  if (on) {
    emit showTrajectoryForHit(hit);
    m_trajectoryButton->setText(QStringLiteral("Clear Highlight"));
  } else {
    emit clearTrajectoryHighlightRequested();
    m_trajectoryButton->setText(QStringLiteral("Show Trajectory"));
  }
}

void HitDetailsCard::openExportDialog()
{
  // The dialog gets a pointer to the card's hit, not a copy of its own from here, so the card's
  // hit must remain valid while the dialog is open.
  auto* dialog = new ExportThisHitDialog(&hit, this);
  dialog->exec();
  // exec() returns once the dialog is closed. Without this call each dialog would stay behind as a
  // child of the card until the card itself is destroyed.
  dialog->deleteLater();
}

void HitDetailsCard::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  QPalette palette = this->palette();
  palette.setBrush(QPalette::All, QPalette::Window, QBrush(theme->primary()));
  setPalette(palette);
  // A style sheet without a selector also reaches the child widgets. The scroll bar and the combo
  // box are therefore given their own sheets below.
  setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                    .arg(ThemeStyleSheets::colorName(theme->secondary(), 255),
                         ThemeStyleSheets::colorName(theme->primary(), 255)));
  if (cardScroller)
    cardScroller->verticalScrollBar()->setStyleSheet(ThemeStyleSheets::scrollBar());
  // The combo box exists only after buildNeighborSection, while the constructor already calls this
  // method.
  if (radiusComboBox)
    radiusComboBox->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  update();
}

// Runs on each change of the combo box text and maps the text back to a radius: "5 mm" sets 5.0.
// If no preset matches, the previous radius is kept and still sent with the request.
void HitDetailsCard::updateSearchRadius()
{
  const QString text = radiusComboBox ? radiusComboBox->currentText() : QString();
  for (int preset : radiusPresetValues()) {
    if (radiusPresetText(preset) == text) {
      nearestNeighborRadius = radiusPresetValue(preset);
      break;
    }
  }
  // Event number and hit index are the key of the request. showNeighbors converts its own values
  // with the same casts, so even a negative number, which wraps to a huge one, compares equal when
  // the answer arrives.
  emit requestNearestNeighbors(static_cast<std::size_t>(static_cast<long long>(hit.eventID)),
                               static_cast<std::size_t>(static_cast<long long>(hitIndex)), nearestNeighborRadius);
}

// Hands out a pointer to the card's own list, not a copy; its contents are replaced when
// showNeighbors accepts another result.
void HitDetailsCard::clickedShowNeighborsButton()
{
  emit requestToShowNeighbors(&neighborPairs);
}

// Called by showNeighbors while neighborsLayout is still null, so the section is built once and
// later results only change its texts. It needs mainLayout, which the constructor creates.
void HitDetailsCard::buildNeighborSection()
{
  neighborsLayout = new QVBoxLayout();
  mainLayout->addLayout(neighborsLayout);
  neighborsLayout->addWidget(makeCardSeparator(this));
  neighborsLayout->setSizeConstraint(QLayout::SetFixedSize);

  auto* title = new QLabel(QStringLiteral(" \u2234  Nearest Neighbors Info:"), this);
  title->setFont(titleFontOf(title));
  title->setWordWrap(true);
  neighborsLayout->addWidget(title);

  auto* row = new QHBoxLayout();
  row->setAlignment(Qt::AlignLeft);
  row->setSpacing(10);
  neighborsLayout->addLayout(row);

  // Stays empty until showNeighbors writes the count. It sits left of the combo box, so the two
  // read as one phrase.
  neighborCountLabel = new QLabel(QString(), this);
  row->addWidget(neighborCountLabel);

  radiusComboBox = new QComboBox(this);
  radiusComboBox->setView(new QListView(radiusComboBox));
  for (int preset : radiusPresetValues())
    radiusComboBox->addItem(radiusPresetText(preset));
  radiusComboBox->setFixedWidth(75);
  row->addWidget(radiusComboBox);
  int selected = -1;
  const QVector<int> presets = radiusPresetValues();
  for (int i = 0; i < presets.size(); ++i) {
    // Exact comparison of doubles works here because a radius chosen through updateSearchRadius is
    // the very constant that radiusPresetValue returns.
    if (radiusPresetValue(presets[i]) == nearestNeighborRadius) {
      selected = i;
      break;
    }
  }
  // An index of -1 leaves the box without a selection when the radius is not one of the presets.
  radiusComboBox->setCurrentIndex(selected);

  // The negative spacing pulls the summary closer to the row above it.
  neighborsLayout->addSpacing(-10);

  neighborSummaryLabel = new QLabel(QString(), this);
  neighborSummaryLabel->setWordWrap(true);
  neighborSummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  neighborsLayout->addWidget(neighborSummaryLabel);

  showNeighborsButton = new PrimaryButton(QStringLiteral("Show Neighbors"), this);
  showNeighborsButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(showNeighborsButton);

  // Connected only after the box is filled and its selection set. Earlier, those steps would
  // themselves change the text and send off a new neighbour request.
  connect(radiusComboBox, &QComboBox::currentTextChanged, this, &HitDetailsCard::updateSearchRadius);
  connect(showNeighborsButton, &QPushButton::clicked, this, &HitDetailsCard::clickedShowNeighborsButton);

  neighborsLayout->addWidget(makeCardSeparator(this));
  // Run again so that the new combo box gets its theme style at once, not at the next theme
  // change.
  applyTheme();
}

// Ignores the radius and forwards the rest, moving both vectors so that large results are not
// copied on the way.
void HitDetailsCard::showNeighbors(std::vector<HitIndexPair> pairs, std::vector<EventHit> hits, std::size_t eventId,
                                   std::size_t hitIndex, double /*radius*/)
{
  showNeighbors(std::move(pairs), std::move(hits), eventId, hitIndex);
}

void HitDetailsCard::showNeighbors(std::vector<HitIndexPair> pairs, std::vector<EventHit> hits, std::size_t eventId,
                                   std::size_t requestedHitIndex)
{
  // A result for another event or hit is dropped before anything is changed, so this card keeps
  // what it was showing.
  if (eventId != static_cast<std::size_t>(static_cast<long long>(hit.eventID))
      || requestedHitIndex != static_cast<std::size_t>(static_cast<long long>(hitIndex)))
    return;

  // Stored before the loop because minimumHit and maximumHit point into this vector and are read
  // again when the text is made.
  neighborHits = std::move(hits);
  neighborPairs = std::move(pairs);

  if (!neighborsLayout)
    buildNeighborSection();

  double sum = 0.0;
  double maximum = 0.0;
  double minimum = 0.0;
  const EventHit* maximumHit = nullptr;
  const EventHit* minimumHit = nullptr;
  for (std::size_t i = 0; i < neighborHits.size(); ++i) {
    // Neighbour sets can hold the whole run: keep the window painting.
    if (i % 1000 == 0)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const EventHit& neighbor = neighborHits[i];
    const double deposit = neighbor.energyDeposited;
    sum += deposit;
    // The strict comparison keeps the first of several equal maxima, so the process named is that
    // of the earliest such hit.
    if (deposit > maximum) {
      maximum = deposit;
      maximumHit = &neighbor;
    }
    // 0 stands for "no minimum yet".
    if (minimum == 0.0 || deposit < minimum) {
      minimum = deposit;
      minimumHit = &neighbor;
    }
  }

  QStringList lines;
  const QString unit = QString::fromStdString(unitName(runConfiguration.unitScale));
  // Sums and extremes are gathered in MeV and divided by this factor only when printed. Deposits
  // of 2, 5 and 3 MeV give a sum of 10, a minimum of 2 and a maximum of 5 before the division.
  const double factor = unitScaleToMeV(runConfiguration.unitScale);
  lines << QStringLiteral("<html>Neighbors <span style='font-size: 44px; font-weight: bold;'><sub>\u03a3</sub></span>"
                          "&nbsp;E<sub>dep</sub> = %1 %2</html>")
               .arg(sum / factor)
               .arg(unit);
  // With one neighbour, or when all deposits are equal, both extremes would repeat the same
  // figure, so the two lines are left out. The null checks guard the pointers used for the process
  // names.
  if (minimum != maximum && minimumHit != nullptr && maximumHit != nullptr) {
    lines << QStringLiteral("Min. E<sub>dep</sub> = %1 %2 from %3")
                 .arg(minimum / factor)
                 .arg(unit, processDescription(minimumHit->processType, minimumHit->processSubType, false));
    lines << QStringLiteral("Max. E<sub>dep</sub> = %1 %2 from %3")
                 .arg(maximum / factor)
                 .arg(unit, processDescription(maximumHit->processType, maximumHit->processSubType, false));
  }
  lines << QStringLiteral("<br>");
  lines << QStringLiteral(" <b>Process Summary:</b>");
  lines << summarizeProcesses(neighborHits);
  neighborSummaryLabel->setText(lines.join(QStringLiteral("<br>")));

  // Ends in a space because the radius box follows: "12 hits within" is completed by the chosen "1
  // mm". Exactly one neighbour gives "1 hit", none gives "0 hits".
  neighborCountLabel->setText(QStringLiteral("%1 %2 within ")
                                  .arg(neighborHits.size())
                                  .arg(neighborHits.size() == 1 ? QStringLiteral("hit") : QStringLiteral("hits")));
}
