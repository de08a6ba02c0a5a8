/*
 * Builds the run setup page, with a scrolling column of control panels, the scene preview beside
 * it and a row of file and run buttons below, and keeps it in step with runConfiguration. Edits in
 * the panels travel by signals to the previewer or to slots here, while loading and discarding
 * replace runConfiguration and push it back into the panels through reloadFromConfiguration. A run
 * request locks the column until unlockConfiguration is called. In between, eventFilter catches
 * input on the column and answers it with a prompt that offers a restart.
 */
#include "RunSetupWidget.h"

#include "AppInfo.h"
#include "AuxilliaryButton.h"
#include "BeamCtrlsWidget.h"
#include "DetectorCtrlsWidget.h"
#include "DoseCtrlsWidget.h"
#include "DoseGridFit.h"
#include "EmissionCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "PhysicsListManager.h"
#include "PrimaryButton.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"
#include "RunConfigurationFiles.h"
#include "TavoMessageBox.h"
#include "TavoVector3Control.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "ZTRObjectCtrlsWidget.h"
#include "ZTRSceneCtrlsWidget.h"
#include "ZTRScenePreviewer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QSplitterHandle>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The line is returned without a parent; the layout of the column hands it to its widget.
QFrame* makeSeparatorLine(bool faded)
{
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  if (faded) {
    // Fading the line as a whole spares it a colour of its own.
    auto* effect = new QGraphicsOpacityEffect(line);
    effect->setOpacity(0.5);
    line->setGraphicsEffect(effect);
  }
  return line;
}

QFrame* makeButtonRowLine()
{
  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedSize(1, 50);
  return line;
}

AuxilliaryButton* makeFileButton(QWidget* parent, ButtonIcon icon, const QString& toolTip, bool accent,
                                 bool inverted)
{
  auto* button = new AuxilliaryButton(parent, accent, inverted);
  button->setIconId(icon);
  button->setToolTip(toolTip);
  button->setFixedSize(40, 40);
  return button;
}

// The three short bars of the splitter's grip, in one colour.
QString gripGradient(const QString& color)
{
  // The gradient covers only the stretch from 45 % to 55 % of the handle's height and is
  // transparent beyond it. On a handle 600 pixels high that is pixel 270 to 330, and each bar,
  // 0.04 of the stretch, is about 2.4 pixels thick. The transparent stops 0.01 away from each bar
  // keep its edges sharp.
  return QStringLiteral("qlineargradient(x1:0, y1:0.45, x2:0, y2:0.55, stop:0.00 transparent, stop:0.37 transparent, "
                        "stop:0.38 %1, stop:0.42 %1, stop:0.43 transparent, stop:0.47 transparent, stop:0.48 %1, "
                        "stop:0.52 %1, stop:0.53 transparent, stop:0.57 transparent, stop:0.58 %1, stop:0.62 %1, "
                        "stop:0.63 transparent, stop:1.00 transparent)")
    .arg(color);
}

// Disabled buttons keep their clicks instead of passing them to the column,
// so the lock watches every button of the column itself.
void watchButtons(QWidget* root, QObject* watcher)
{
  // Reaches nested buttons as well, but only those that exist at the time of the call. An editor
  // made later needs a call of its own, as in makeObjectPanel.
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    button->installEventFilter(watcher);
}

// Names the events by which a user can act on the column. The others, such as painting and
// resizing, must pass, or a locked column would no longer be drawn properly.
bool isLockedInput(QEvent::Type type)
{
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::FocusIn:
  case QEvent::Wheel:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
    return true;
  default:
    return false;
  }
}

} // namespace

QString runAgainPromptMessage()
{
  // One arg() fills both places of %1.
  return QStringLiteral("A run is still going on. Once it has ended, press RUN again to start the next one; %1 "
                        "need not restart.\n\nRestarting %1 now ends this run; your current Run Configuration "
                        "Settings are kept across the restart.\n")
    .arg(AppInfo::shortName);
}

QString lockedPromptMessage()
{
  return QStringLiteral("A run is going on, so the configuration is locked until it ends. Then it can be edited "
                        "and run again, without a restart.\n\nYou can still view results, save/export, or do "
                        "anything else in the app.\n\nRestarting %1 now ends this run; your current %1 Run "
                        "Configuration Settings are kept across the restart.\n\n")
    .arg(AppInfo::shortName);
}

QString restartButtonText()
{
  return QStringLiteral("Restart %1 Now").arg(AppInfo::shortName);
}

RunSetupWidget::RunSetupWidget(QWidget* parent)
  : QWidget(parent)
{
  // Makes the widget paint its background in the palette's Window colour, which applyTheme sets.
  setAutoFillBackground(true);
  auto* mainLayout = new QVBoxLayout(this);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &RunSetupWidget::applyTheme);

  titleLabel = new QLabel(QStringLiteral(" Run Configuration Settings "), this);
  QFont titleFont = titleLabel->font();
  titleFont.setPointSize(14);
  titleLabel->setFont(titleFont);
  titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titleLabel->setFixedHeight(28);

  emitterPanel = new EmissionCtrlsWidget(this);
  detectorPanel = new DetectorCtrlsWidget(this);
  beamPanel = new BeamCtrlsWidget(this);
  dosePanel = new DoseCtrlsWidget(this);
  runControlPanel = new EventCtrlsWidget(this);
  sceneObjectsPanel = new ZTRSceneCtrlsWidget(this);

  outerScrollArea = new QScrollArea(this);
  outerScrollArea->setObjectName(QStringLiteral("outerScrollArea"));
  // Lets the column follow the width of the area, which has no horizontal scroll bar.
  outerScrollArea->setWidgetResizable(true);
  outerScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outerScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  outerScrollArea->setMaximumHeight(800);

  panelColumn = new QWidget;
  // Event filters run before the widget itself, so this one still sees input while the column is
  // disabled. Mouse events that a disabled child ignores travel up to the column and are caught
  // here.
  panelColumn->installEventFilter(this);
  panelColumnLayout = new QVBoxLayout(panelColumn);
  panelColumnLayout->setContentsMargins(0, 0, 0, 0);
  panelColumnLayout->setSpacing(0);
  // toggleCollapsed only flips the state, so a panel ends up collapsed here because it starts
  // expanded.
  const auto addCollapsed = [this](CtrlWidget* panel) {
    panelColumnLayout->addWidget(panel);
    panel->toggleCollapsed();
  };
  addCollapsed(emitterPanel);
  panelColumnLayout->addWidget(makeSeparatorLine(true));
  addCollapsed(beamPanel);
  panelColumnLayout->addWidget(makeSeparatorLine(true));
  addCollapsed(detectorPanel);
  panelColumnLayout->addWidget(makeSeparatorLine(true));
  addCollapsed(dosePanel);
  panelColumnLayout->addWidget(makeSeparatorLine(true));
  addCollapsed(runControlPanel);
  panelColumnLayout->addWidget(makeSeparatorLine(false));
  panelColumnLayout->addWidget(sceneObjectsPanel);
  // This stretch must stay the last item of the column: makeObjectPanel inserts the object editors
  // directly in front of it.
  panelColumnLayout->addStretch();
  outerScrollArea->setWidget(panelColumn);

  mainLayout->addSpacing(10);

  auto* leftSide = new QWidget;
  auto* leftLayout = new QVBoxLayout(leftSide);
  leftLayout->setSpacing(0);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(titleLabel);
  leftLayout->addWidget(outerScrollArea, 1);
  // The column hangs from the title when the window is taller than it.
  leftLayout->addStretch();
  auto* rightSide = new QWidget;
  auto* rightLayout = new QVBoxLayout(rightSide);
  rightLayout->setSpacing(0);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  scenePreviewer = new ZTRScenePreviewer(this);
  rightLayout->addWidget(scenePreviewer);

  // The links run both ways: an edit in a panel redraws its part of the scene, and a focus request
  // from the scene opens the matching panel.
  connect(emitterPanel, &EmissionCtrlsWidget::emitterUpdated, scenePreviewer, &ZTRScenePreviewer::updateEmitterActor);
  connect(beamPanel, &BeamCtrlsWidget::emitterUpdated, scenePreviewer, &ZTRScenePreviewer::updateEmitterActor);
  connect(scenePreviewer, &ZTRScenePreviewer::focusEmitterControl, this, &RunSetupWidget::focusEmitterPanel);
  connect(detectorPanel, &DetectorCtrlsWidget::detectorUpdated, scenePreviewer,
          &ZTRScenePreviewer::updateDetectorActor);
  connect(scenePreviewer, &ZTRScenePreviewer::focusDetectorControl, this, &RunSetupWidget::focusDetectorPanel);
  connect(scenePreviewer, &ZTRScenePreviewer::focusObjectControl, this, &RunSetupWidget::focusObjectPanel);
  connect(detectorPanel, &DetectorCtrlsWidget::worldUpdated, scenePreviewer, &ZTRScenePreviewer::updateWorldActor);
  connect(dosePanel, &DoseCtrlsWidget::gridUpdated, scenePreviewer, &ZTRScenePreviewer::updateGridOutline);
  connect(sceneObjectsPanel->addObjectButton, &QPushButton::clicked, this, &RunSetupWidget::addSceneObject);

  splitter = new QSplitter(Qt::Horizontal);
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(4);
  splitter->addWidget(leftSide);
  splitter->addWidget(rightSide);
  // Handle 0 of a QSplitter is never visible, so the loop starts at 1; with two sides that is the
  // one handle there is. The hover attribute makes it repaint for the :hover rule in applyTheme.
  for (int i = 1; i < splitter->count(); ++i)
    splitter->handle(i)->setAttribute(Qt::WA_Hover);
  mainLayout->addWidget(splitter);
  mainLayout->addSpacing(30);

  loadButton = makeFileButton(this, ButtonIcon::Load, QStringLiteral("load"), true, false);
  saveButton = makeFileButton(this, ButtonIcon::Save, QStringLiteral("save"), true, false);
  discardButton = makeFileButton(this, ButtonIcon::Discard, QStringLiteral("discard changes"), true, false);
  settingsButton = makeFileButton(this, ButtonIcon::Settings, QStringLiteral("settings"), false, true);
  fileButtonsLine = makeButtonRowLine();
  discardButtonLine = makeButtonRowLine();
  runButton = new PrimaryButton(QStringLiteral("RUN ▶"), this);
  runButton->setFixedHeight(40);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(14);
  buttonRow->addSpacing(5);
  buttonRow->addWidget(loadButton, 0, Qt::AlignLeft);
  buttonRow->addWidget(saveButton, 0, Qt::AlignLeft);
  buttonRow->addWidget(fileButtonsLine);
  buttonRow->addWidget(discardButton, 0, Qt::AlignLeft);
  buttonRow->addWidget(discardButtonLine);
  buttonRow->addWidget(settingsButton, 0, Qt::AlignLeft);
  buttonRow->addStretch();
  buttonRow->addWidget(runButton, 0, Qt::AlignRight);
  buttonRow->addSpacing(5);
  mainLayout->addLayout(buttonRow);

  connect(runButton, &QPushButton::clicked, this, &RunSetupWidget::onRunClicked);
  // With the grid locked to the detector these two slots answer each other, and the comparison
  // inside each of them ends the exchange.
  connect(dosePanel, &DoseCtrlsWidget::gridOriginUpdated, this, &RunSetupWidget::updateDetectorPositionIfNeeded);
  connect(detectorPanel, &DetectorCtrlsWidget::detectorPositionUpdated, this,
          &RunSetupWidget::updateGridOriginIfNeeded);
  connect(loadButton, &QPushButton::clicked, this, &RunSetupWidget::onLoadClicked);
  connect(saveButton, &QPushButton::clicked, this, &RunSetupWidget::onSaveClicked);
  connect(discardButton, &QPushButton::clicked, this, &RunSetupWidget::onDiscardClicked);

  // Covers the fixed panels, which are all in the column by now. The object editors made by
  // rebuildObjectPanels below are watched one by one as they are created.
  watchButtons(panelColumn, this);
  applyTheme();
  // QSplitter scales the sizes to the width it really has, so the equal pair asks for an even
  // split whatever the window measures at this point.
  const int half = static_cast<int>(window()->width() * 0.5);
  splitter->setSizes({half, half});
  // Needs the finished column with its stretch, and the previewer.
  rebuildObjectPanels();
}

void RunSetupWidget::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  const QColor primary = theme->primary();
  const QColor secondary = theme->secondary();
  const QString p = ThemeStyleSheets::colorName(primary);
  const QString s = ThemeStyleSheets::colorName(secondary);

  // Starts from the present palette, so that roles other than Window and WindowText keep their
  // colours.
  QPalette palette = this->palette();
  palette.setBrush(QPalette::All, QPalette::Window, primary);
  palette.setBrush(QPalette::All, QPalette::WindowText, secondary);
  setPalette(palette);

  titleLabel->setStyleSheet(
    QStringLiteral(".QLabel { color: %1; border: 1px solid %1; border-bottom: none; background-color: %2; }").arg(s, p));
  for (QFrame* line : {fileButtonsLine, discardButtonLine})
    line->setStyleSheet(QStringLiteral("border: none; margin: 8px 0; background-color: %1;").arg(s));

  // %1, %2 and %3 are the grip of the resting, the hovered and the pressed handle. One arg() call
  // with three texts fills them in a single pass, so an inserted text is not searched for place
  // markers again.
  splitter->setStyleSheet(
    QStringLiteral("QSplitter::handle {   background-color: transparent;   background-image: none;   border-left: 8px "
                   "solid transparent;   border-right: 8px solid transparent;   background-clip: padding;   "
                   "background: %1;}QSplitter::handle:hover {   background-color: transparent;   border-left: 8px "
                   "solid transparent;   border-right: 8px solid transparent;   background-clip: padding;   "
                   "background: %2;}QSplitter::handle:pressed {   background-color: transparent;   border-left: "
                   "8px solid transparent;   border-right: 8px solid transparent;   background-clip: padding;   "
                   "background: %3;}")
      .arg(gripGradient(s), gripGradient(ThemeStyleSheets::colorName(secondary, 128)), gripGradient(p)));

  // These rules find their target by the object name set in the constructor, so the two must
  // change together. %1 is the primary colour, %3 the secondary one and %2 a variant of the
  // secondary for the scroll bar handle.
  outerScrollArea->setStyleSheet(
    QStringLiteral("#outerScrollArea { color: %3; border: 1px solid %3; background-color: transparent; } "
                   "#outerScrollArea QWidget { color: %3; background-color: %1; }#outerScrollArea "
                   "QScrollBar:vertical, #outerScrollArea QScrollBar::add-page:vertical, #outerScrollArea "
                   "QScrollBar::sub-page:vertical {background-color: transparent; width: 8px; } #outerScrollArea "
                   "QScrollBar::handle:vertical { border: 1px solid %3; background-color: %2; border-radius: 0px; } ")
      .arg(p, ThemeStyleSheets::colorName(secondary, 100), s));
  update();
}

// Picks the editors out of the column by type, in the order they are shown. The stretch has no
// widget and the cast passes that null on, so it is skipped like the fixed panels. Retired editors
// have left the layout and do not appear.
QList<ZTRObjectCtrlsWidget*> RunSetupWidget::objectPanels() const
{
  QList<ZTRObjectCtrlsWidget*> editors;
  for (int i = 0; i < panelColumnLayout->count(); ++i) {
    if (auto* editor = qobject_cast<ZTRObjectCtrlsWidget*>(panelColumnLayout->itemAt(i)->widget()))
      editors << editor;
  }
  return editors;
}

namespace {

void expandAndFocus(CtrlWidget* panel)
{
  // Asked first, because toggling an open panel would close it.
  if (panel->collapsed)
    panel->toggleCollapsed();
  panel->setFocus(Qt::OtherFocusReason);
  panel->raise();
}

} // namespace

void RunSetupWidget::focusEmitterPanel()
{
  expandAndFocus(emitterPanel);
}

void RunSetupWidget::focusDetectorPanel()
{
  expandAndFocus(detectorPanel);
}

// Finds the editor by the object's uuid; one that matches no editor changes nothing.
void RunSetupWidget::focusObjectPanel(QString uuid)
{
  for (int i = panelColumnLayout->count() - 1; i >= 0; --i) {
    auto* editor = qobject_cast<ZTRObjectCtrlsWidget*>(panelColumnLayout->itemAt(i)->widget());
    if (editor && editor->uuid() == uuid)
      expandAndFocus(editor);
  }
}

// Each side copies only a position the other does not hold yet: the echo of a
// copy must not rewrite the field the user is typing in (an unfinished "1e30"
// stands for the position in force, which the other side holds already).
void RunSetupWidget::updateGridOriginIfNeeded()
{
  // Say the detector moves from z = 0 to z = 10 while the lock is on. The origin still holds 0, so
  // the control is set to 10. Once runConfiguration holds 10 on both sides, the echo through
  // updateDetectorPositionIfNeeded finds them equal and stops.
  if (runConfiguration.lockGridOriginToDetectorPosition
      && runConfiguration.gridOrigin != runConfiguration.detectorPosition)
    dosePanel->gridOriginControl->setValue(G4ThreeVector(runConfiguration.detectorPosition));
}

void RunSetupWidget::updateDetectorPositionIfNeeded()
{
  if (runConfiguration.lockGridOriginToDetectorPosition
      && runConfiguration.detectorPosition != runConfiguration.gridOrigin)
    detectorPanel->positionControl->setValue(G4ThreeVector(runConfiguration.gridOrigin));
}

// configChanged carries an edit into runConfiguration by way of onObjectConfigChanged, while
// updated goes straight to the previewer. An editor wired here has to leave through
// retireObjectPanel, which silences these links.
void RunSetupWidget::wireObjectPanel(ZTRObjectCtrlsWidget* editor)
{
  connect(editor, &ZTRObjectCtrlsWidget::configChanged, this, &RunSetupWidget::onObjectConfigChanged);
  connect(editor, &ZTRObjectCtrlsWidget::updated, scenePreviewer, &ZTRScenePreviewer::refreshObjectActors);
  connect(editor, &ZTRObjectCtrlsWidget::requestClone, this, &RunSetupWidget::onObjectCloneRequested);
  connect(editor, &ZTRObjectCtrlsWidget::requestDelete, this, &RunSetupWidget::onObjectDeleteRequested);
}

ZTRObjectCtrlsWidget* RunSetupWidget::makeObjectPanel(const ZTRObjectConfiguration& config, bool collapsed)
{
  auto* editor = new ZTRObjectCtrlsWidget(this, config);
  editor->titleLabel->setText(config.name);
  if (collapsed)
    editor->toggleCollapsed();
  // count() - 1 is the index of the stretch. The fixed column has 12 items with the stretch at 11,
  // so the first editor takes 11 and the stretch moves to 12. Editors thus stand in the order in
  // which they were made.
  panelColumnLayout->insertWidget(panelColumnLayout->count() - 1, editor);
  // Wired after the title and the collapsing, so that nothing the editor signals during its set-up
  // reaches the configuration or the scene.
  wireObjectPanel(editor);
  // In a locked column the editor is disabled with it, and enabled again when
  // the column is.
  watchButtons(editor, this);
  return editor;
}

void RunSetupWidget::retireObjectPanel(ZTRObjectCtrlsWidget* editor)
{
  // Nothing an editor on its way out does may reach the configuration.
  editor->disconnect(this);
  // Silences the links to the previewer as well, which the call above leaves in place.
  // reloadFromConfiguration also takes the blocked signals as the mark of a retired editor.
  editor->blockSignals(true);
  panelColumnLayout->removeWidget(editor);
  editor->hide();
  // The request may come from a signal of this very editor, whose code is then still running, so
  // it must not be deleted on the spot.
  editor->deleteLater();
}

// Callers ask before they append, so the number of objects can reach maxSceneObjects but not pass
// it. When this returns false the user has already been told why, and the caller just stops.
bool RunSetupWidget::sceneHasRoom()
{
  // A saved configuration must load again, and loading refuses more objects.
  if (runConfiguration.sceneObjects.size() < RunConfiguration::maxSceneObjects)
    return true;
  TavoMessageBox::warning(this, QStringLiteral("Scene Full"),
                          QStringLiteral("A scene may hold at most %1 objects.").arg(RunConfiguration::maxSceneObjects));
  return false;
}

void RunSetupWidget::addSceneObject()
{
  if (!sceneHasRoom())
    return;
  ZTRObjectConfiguration config;
  // With two objects in the scene the next one is named "Object 3". Names may repeat after a
  // deletion, which does no harm because objects are matched by uuid.
  config.name = QStringLiteral("Object %1").arg(runConfiguration.sceneObjects.size() + 1);
  // The record and the editor are made from the same config, so later edits find the record by its
  // uuid.
  runConfiguration.sceneObjects.append(config);
  ZTRObjectCtrlsWidget* editor = makeObjectPanel(config, false);
  // Sent on the editor's behalf, because nothing has been edited yet and the previewer would not
  // learn of the new object.
  emit editor->updated();
}

void RunSetupWidget::onObjectCloneRequested(ZTRObjectConfiguration source)
{
  if (!sceneHasRoom())
    return;
  ZTRObjectConfiguration copy = source;
  // The copy needs an identity of its own. With the source's uuid, deleting the copy would remove
  // the source's record, as that is the first match in the list.
  copy.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
  copy.name = source.name + QStringLiteral(" copy");
  runConfiguration.sceneObjects.append(copy);
  makeObjectPanel(copy, true);
  scenePreviewer->refreshObjectActors();
}

void RunSetupWidget::onObjectConfigChanged(ZTRObjectConfiguration updated)
{
  // No match gives null and the update is dropped, so a late signal cannot bring back a deleted
  // object.
  if (ZTRObjectConfiguration* entry = findSceneObject(updated.uuid))
    *entry = updated;
}

void RunSetupWidget::onObjectDeleteRequested(QString uuid)
{
  // The record goes first, then the editor, and the scene is redrawn once both are gone. Each loop
  // ends at its first match, since a removal shifts the indexes behind it. The uuid came by value
  // and does not depend on the record or the editor.
  QVector<ZTRObjectConfiguration>& objects = runConfiguration.sceneObjects;
  for (int i = 0; i < objects.size(); ++i) {
    if (objects.at(i).uuid == uuid) {
      objects.removeAt(i);
      break;
    }
  }
  for (int i = panelColumnLayout->count() - 1; i >= 0; --i) {
    auto* editor = qobject_cast<ZTRObjectCtrlsWidget*>(panelColumnLayout->itemAt(i)->widget());
    if (editor && editor->uuid() == uuid) {
      retireObjectPanel(editor);
      break;
    }
  }
  scenePreviewer->refreshObjectActors();
}

void RunSetupWidget::rebuildObjectPanels()
{
  // objectPanels() returns a separate list, so taking editors out of the layout does not disturb
  // this loop.
  for (ZTRObjectCtrlsWidget* editor : objectPanels())
    retireObjectPanel(editor);
  for (const ZTRObjectConfiguration& config : runConfiguration.sceneObjects)
    makeObjectPanel(config, true);
  scenePreviewer->refreshObjectActors();
}

void RunSetupWidget::reloadFromConfiguration()
{
  // The object editors are made anew from the loaded records first, so that
  // no editor of the old list can write its values over a loaded object.
  rebuildObjectPanels();
  // The search goes through all levels, so it also finds the object editors just made.
  for (CtrlWidget* panel : findChildren<CtrlWidget*>()) {
    // Retired editors wait for deletion with their signals blocked.
    if (!panel->signalsBlocked())
      panel->loadFromConfig();
  }
  // A loaded grid the dose panel already showed announces nothing.
  scenePreviewer->updateGridOutline();
}

void RunSetupWidget::onSaveClicked()
{
  // The physics list in use is held by the manager, so it is copied into the record just before
  // writing.
  runConfiguration.physicsListType = PhysicsListManager::instance()->type();
  saveRunConfigurationToFile(runConfiguration, this);
}

void RunSetupWidget::onLoadClicked()
{
  PhysicsListManager* manager = PhysicsListManager::instance();
  // Needed twice: to compare with the list named in the file, and to go back to if the restart
  // fails.
  const PhysicsList::Type inUse = manager->type();
  // The kernel keeps its physics list until a restart: a file with another
  // one is applied only when the user takes the restart, and a "Cancel"
  // leaves the configuration, the panels and the settings as they were.
  bool restart = false;
  const auto accept = [&](const RunConfiguration& loaded) {
    if (loaded.physicsListType == inUse)
      return true;
    // The answer is kept for later, because the restart has to wait until the loaded values stand
    // in runConfiguration: it carries the current configuration over.
    restart = EventCtrlsWidget::confirmPhysicsListRestart();
    return restart;
  };
  if (!loadRunConfigurationFromFile(runConfiguration, this, accept))
    return;
  reloadFromConfiguration();
  // For a file with the list already in use, restart is false and no restart is tried.
  if (restart && !restartWithCurrentConfiguration()) {
    // The failed restart said why; this process goes on with the list its
    // kernel was built with, and the settings must say so too.
    manager->setType(inUse);
    runConfiguration.physicsListType = inUse;
    runControlPanel->showPhysicsListInUse();
  }
}

void RunSetupWidget::onDiscardClicked()
{
  // The whole record is replaced by a default one, the scene objects along with the rest, so the
  // panels have to be read in again.
  runConfiguration = RunConfiguration();
  reloadFromConfiguration();
}

// Returns true when the run may go on, which without a dose grid is at once. A grid that does not
// fit the world is refused outright, while a detector reaching beyond the grid is left to the
// user.
bool RunSetupWidget::confirmDoseGrid()
{
  if (!isDoseGridMode())
    return true;
  const QString outsideWorld = doseGridWorldProblem();
  if (!outsideWorld.isEmpty()) {
    TavoMessageBox::warning(this, QStringLiteral("Dose Grid Outside the World"), outsideWorld);
    return false;
  }
  const double outside = detectorFractionOutsideGrid();
  // Written as a negation so that a NaN, for which every comparison is false, also counts as
  // nothing outside.
  if (!(outside > 0.0))
    return true;
  // A share of 0.004 would round to "About 0 %", so it reads "Less than 1 %" instead; 0.256 gives
  // "About 26 %".
  const QString share = outside < 0.01 ? QStringLiteral("Less than 1 %")
                                       : QStringLiteral("About %1 %").arg(qRound(outside * 100.0));
  TavoMessageBox box(this, false);
  box.setContent(QStringLiteral("Detector Reaches Beyond the Dose Grid"),
                 QStringLiteral("%1 of the detector's volume lies outside the dose grid.\n\nWith a dose grid the "
                                "detector is made of the grid's voxels: the part outside the grid is not simulated, "
                                "and particles that leave the grid travel on through the world's vacuum.\n\nRun "
                                "with this grid anyway, or cancel and enlarge the grid?")
                   .arg(share),
                 QStringLiteral("⚠️"), false);
  auto* cancelButton = new PrimaryButton(QStringLiteral("Cancel"), &box);
  connect(cancelButton, &QPushButton::clicked, &box, &QDialog::reject);
  box.buttonRow()->addWidget(cancelButton);
  auto* goOnButton = new PrimaryButton(QStringLiteral("Run Anyway"), &box);
  connect(goOnButton, &QPushButton::clicked, &box, &QDialog::accept);
  box.buttonRow()->addWidget(goOnButton);
  // The two buttons above take the place of the box's own OK button, so the choice comes down to
  // accept or reject.
  box.okButton()->hide();
  return box.exec() == QDialog::Accepted;
}

void RunSetupWidget::onRunClicked()
{
  // A grid that cannot be run, or that leaves part of the detector out
  // unasked, stops here, before anything is locked or rebuilt.
  if (!configurationLocked && !confirmDoseGrid())
    return;
  // Goes out before runRequested, so that a directly connected slot has dealt with the detector by
  // the time the run is asked for.
  emit requestDetectorRegeneration();
  if (!configurationLocked) {
    // A cut still being edited must reach the kernel before the run.
    runControlPanel->applyProductionCutsToKernel();
    // Set before the request goes out, so that a further press of RUN, even while a slot is still
    // at work, ends in the prompt below and not in a second request.
    configurationLocked = true;
    // The run and file buttons lie outside the column and stay usable.
    panelColumn->setEnabled(false);
    emit runRequested();
    return;
  }
  showRestartDialog(this, QStringLiteral("Run Already Requested"), runAgainPromptMessage(), 200);
}

void RunSetupWidget::unlockConfiguration()
{
  // Undoes both halves of the lock: the flag that onRunClicked and eventFilter ask, and the
  // disabled state of the column.
  configurationLocked = false;
  panelColumn->setEnabled(true);
}

bool RunSetupWidget::eventFilter(QObject* watched, QEvent* event)
{
  // Without the lock, and for events that are not user input, the watched widget behaves as usual.
  if (!configurationLocked || !isLockedInput(event->type()))
    return QWidget::eventFilter(watched, event);
  // One press, one prompt: the release of a press that raised the prompt
  // arrives after it was closed and is only swallowed.
  if (event->type() == pendingRelease) {
    pendingRelease = QEvent::None;
    return true;
  }
  // A click thus gives one prompt: the press sets pendingRelease to MouseButtonRelease, and the
  // release then matches above, clears it and is swallowed. Wheel, touch and focus events have no
  // release to wait for and reset it. This must happen before the prompt opens, because its event
  // loop may already deliver the release.
  if (event->type() == QEvent::MouseButtonPress)
    pendingRelease = QEvent::MouseButtonRelease;
  else if (event->type() == QEvent::KeyPress)
    pendingRelease = QEvent::KeyRelease;
  else
    pendingRelease = QEvent::None;
  showRestartDialog(this, QStringLiteral("Configuration is Locked"), lockedPromptMessage(), 300);
  // Returning true keeps the event from the watched widget.
  return true;
}

void RunSetupWidget::showRestartDialog(QWidget* parent, const QString& title, const QString& message, double height)
{
  // The box lives on the stack, which is enough because exec() does not return before it is
  // closed.
  TavoMessageBox box(parent, false);
  box.setContent(title, message, QStringLiteral("🔄"), false);
  auto* cancelButton = new PrimaryButton(QStringLiteral("Cancel"), &box);
  connect(cancelButton, &QPushButton::clicked, &box, &QDialog::reject);
  box.buttonRow()->addWidget(cancelButton);
  // A child of the box, so its connection ends together with the box that the slot below holds by
  // reference.
  auto* restartButton = new PrimaryButton(restartButtonText(), &box);
  // A failed restart has told the user why; the prompt stays for "Cancel".
  connect(restartButton, &QPushButton::clicked, parent, [&box] {
    if (restartWithCurrentConfiguration())
      box.accept();
  });
  box.buttonRow()->addWidget(restartButton);
  // Leaves the two buttons above as the choice, as in confirmDoseGrid.
  box.okButton()->hide();
  box.setFixedHeight(static_cast<int>(height));
  // The result is not needed: a restart has already been started by its button, and a cancel asks
  // for nothing more.
  box.exec();
}
