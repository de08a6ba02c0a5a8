#include "BeamCtrlsWidget.h"
#include "DetectorCtrlsWidget.h"
#include "DoseCtrlsWidget.h"
#include "EmissionCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "ShellTestSupport.h"
#include "ZTRObjectCtrlsWidget.h"
#include "ZTRSceneCtrlsWidget.h"
#include "ZTRShape.h"
#include "ZTRShapeControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string describe(const QWidget* control)
{
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(control))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
    text = button->text();
  return (QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') + control->objectName() +
          QStringLiteral(" \"") + text + QLatin1Char('"'))
    .toStdString();
}

bool isControl(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return !label->text().isEmpty();
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractButton*>(widget) || widget->inherits("ZTRShapePreview");
}

// No sideways scroll bar in the panel, and every shown control lies wholly
// inside the panel's visible content and inside the column's width, its
// label text uncut.
void expectFits(CtrlWidget* panel, QScrollArea* column)
{
  QScrollArea* area = panel->contentScrollArea;
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
    << "content " << panel->contentWidget->minimumSizeHint().width() << " px in " << area->viewport()->width()
    << " px";
  const QRect view = area->viewport()->rect();
  const int columnWidth = column->viewport()->width();
  int shown = 0;
  for (QWidget* control : panel->contentWidget->findChildren<QWidget*>()) {
    if (!control->isVisible() || !isControl(control))
      continue;
    ++shown;
    const QRect inArea(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(view.contains(inArea)) << describe(control) << " at " << inArea.x() << "," << inArea.y() << " "
                                       << inArea.width() << "x" << inArea.height() << " in " << view.width() << "x"
                                       << view.height();
    // A label squeezed below its text's width shows only part of it.
    if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->wordWrap())
      EXPECT_GE(label->width(), label->sizeHint().width()) << describe(control) << " cut";
    const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
    EXPECT_TRUE(panel->rect().contains(inPanel)) << describe(control) << " beyond its panel";
    const QRect inColumn(control->mapTo(column->viewport(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(inColumn.left() >= 0 && inColumn.right() < columnWidth)
      << describe(control) << " spans " << inColumn.left() << ".." << inColumn.right() << " of " << columnWidth;
  }
  EXPECT_GT(shown, 0);
}

// Layouts settle one level per pass of their requests, and a busy machine
// may draw the previews for longer than a short wait lasts.
void settle()
{
  for (int pass = 0; pass < 10; ++pass)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QTest::qWait(30);
}

void expand(CtrlWidget* panel)
{
  if (panel->collapsed)
    panel->toggleCollapsed();
}

void collapse(CtrlWidget* panel)
{
  if (!panel->collapsed)
    panel->toggleCollapsed();
}

// Shows the shape and the local field, as a person picks them.
void showShapeWithField(BodyCtrlsWidget* body, ZTRShape::Type shape)
{
  body->shapeCombo->setCurrentIndex(shape);
  if (!body->magneticFieldButton->isChecked())
    body->magneticFieldButton->click();
}

} // namespace

// On a 1280 x 800 screen every control of every setup panel is in view
// without scrolling sideways, whatever the shape of the detector or of a
// scene object: a person must not have to find a control behind a scroll bar.
TEST(SetupColumnFitTest, EveryPanelFitsWithoutScrollingSidewaysAt1280By800)
{
  QMainWindow* window = shellWindow();
  window->resize(1280, 800);
  QTest::qWait(50);
  auto* setup = window->findChild<RunSetupWidget*>();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(setup->isVisible());

  QTest::mouseClick(setup->sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  settle();
  ASSERT_FALSE(setup->objectPanels().isEmpty());
  ZTRObjectCtrlsWidget* object = setup->objectPanels().last();

  struct Case
  {
    std::string name;
    CtrlWidget* panel;
    std::function<void()> prepare;
    QString screenshot;
    // Brought into view for the picture.
    std::function<QWidget*()> pictured;
  };
  std::vector<Case> cases = {
    {"emitter", setup->emitterPanel, {}, {}},
    {"beam", setup->beamPanel, {}, {}},
    {"dose", setup->dosePanel, {}, {}},
    {"run control", setup->runControlPanel, {}, {}},
  };
  // The editors of the shapes with the most parameters (the angled tube,
  // the sphere, the cone) are the widest and the tallest.
  for (ZTRShape::Type shape : ZTRShape::allTypes()) {
    const std::string shapeName = ZTRShape::typeName(shape);
    cases.push_back({"detector " + shapeName, setup->detectorPanel,
                     [setup, shape] { showShapeWithField(setup->detectorPanel, shape); },
                     shape == ZTRShape::Angled_Tube ? QStringLiteral("setup-detector-1280x800.png") : QString(),
                     [setup] { return setup->detectorPanel->shapeControl; }});
    cases.push_back({"object " + shapeName, object, [object, shape] { showShapeWithField(object, shape); },
                     shape == ZTRShape::Cone ? QStringLiteral("setup-object-1280x800.png") : QString(),
                     [object] { return object->fieldDirectionControl; }});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expand(c.panel);
    if (c.prepare)
      c.prepare();
    settle();
    // A panel that needed more than the column would widen the window.
    EXPECT_LE(window->width(), 1280);
    expectFits(c.panel, setup->outerScrollArea);
    if (!c.screenshot.isEmpty()) {
      setup->outerScrollArea->ensureWidgetVisible(c.pictured(), 0, 0);
      QTest::qWait(50);
      EXPECT_TRUE(saveScreenshot(window, c.screenshot));
    }
    if (c.name == "run control") {
      setup->outerScrollArea->ensureWidgetVisible(setup->emitterPanel, 0, 0);
      QTest::qWait(50);
      EXPECT_TRUE(saveScreenshot(window, QStringLiteral("setup-column-1280x800.png")));
    }
  }

  for (const Case& c : cases)
    collapse(c.panel);
  setup->detectorPanel->magneticFieldButton->click();
  setup->detectorPanel->shapeCombo->setCurrentIndex(ZTRShape::Box);
  object->deleteButton->click();
}
