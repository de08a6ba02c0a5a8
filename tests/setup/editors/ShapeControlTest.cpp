/*
 * The tests type into the shape editor's line edits and compare three results: the error text, the
 * outlined fields and the mesh held by the embedded preview. Setting a field's text is enough to
 * make the control check itself, and validate() is called separately to see that it agrees. The
 * fixture maps short names to the control's edits so that tables of values can fill any shape. A
 * shape type is chosen before its values, because it decides which rules apply and which rows
 * show. Two tests go past the form, one to the static cut tube check and one to a preview of its
 * own.
 */
#include "EditorsTestSupport.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "ZTRShape.h"
#include "ZTRShapeControl.h"
#include "ZTRShapePreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

// The shape editor as a person uses it: pick a shape, type values, read the
// message and the outlined field, and see the preview follow valid input.
namespace {

// The control is not shown here; tests that need real key presses do that themselves. This is why
// the checks ask isHidden(), which reports an explicit hide, and not isVisible(), which is false
// for any widget whose window has not been shown.
class ShapeControlTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    control = std::make_unique<ZTRShapeControl>();
    control->resize(320, 350);
  }

  // Fills the fields by name: "x", "y", "z", "hole", "top", "topHole", "ring",
  // "topY", "start", "end", "polar", "span", "shear", "tilt", "azimuth",
  // "baseTilt", "baseDir", "topTilt", "topDir".
  void fill(const std::map<QString, QString>& texts)
  {
    // The map hands out names in sorted order, not as written: validTube starts with baseDir and
    // ends with z. The control may thus pass through invalid mixtures of old and new values, and
    // its state means something just after the last field is set.
    for (const auto& [name, text] : texts)
      field(name)->setText(text);
  }

  // An unknown name makes at() throw, which fails the test at once instead of giving a null edit
  // to the caller.
  QLineEdit* field(const QString& name) const
  {
    const std::map<QString, QLineEdit*> fields = {
      {"x", control->xEdit},
      {"y", control->yEdit},
      {"z", control->zEdit},
      {"hole", control->holeWidthEdit},
      {"top", control->topWidthEdit},
      {"topHole", control->topHoleWidthEdit},
      {"ring", control->ringWidthEdit},
      {"topY", control->topYEdit},
      {"start", control->startAngleEdit},
      {"end", control->endAngleEdit},
      {"polar", control->polarAngleEdit},
      {"span", control->spanAngleEdit},
      {"shear", control->shearAngleEdit},
      {"tilt", control->zPolarTiltEdit},
      {"azimuth", control->zAzimuthEdit},
      {"baseTilt", control->baseTiltEdit},
      {"baseDir", control->baseTiltDirectionEdit},
      {"topTilt", control->topTiltEdit},
      {"topDir", control->topTiltDirectionEdit},
    };
    return fields.at(name);
  }

  // The fields outlined as invalid (in the Tertiary colour).
  QStringList outlined() const
  {
    // The whole style sheet is compared, so this text must match what the control sets character
    // for character. The colour is read at each call and so follows the current theme.
    const QString invalid = QStringLiteral("border: 1px solid %1;").arg(ThemeManager::instance()->tertiary().name());
    QStringList names;
    // Must list the same names as field(); an edit left out here could be outlined without a test
    // noticing. The order fixes the order of the result.
    for (const char* name : {"x", "y", "z", "hole", "top", "topHole", "ring", "topY", "start", "end", "polar", "span",
                             "shear", "tilt", "azimuth", "baseTilt", "baseDir", "topTilt", "topDir"}) {
      if (field(name)->styleSheet() == invalid)
        names << name;
    }
    return names;
  }

  std::unique_ptr<ZTRShapeControl> control;
};

// A 20 mm tube with a 5 mm hole, 10 mm high, full turn and flat ends. It names the tilt fields as
// well, so both the plain and the angled tube can start from it.
const std::map<QString, QString> validTube = {{"x", "20"}, {"hole", "5"},   {"z", "10"},     {"start", "0"},
                                             {"end", "360"}, {"baseTilt", "0"}, {"baseDir", "0"}, {"topTilt", "0"},
                                             {"topDir", "0"}};

TEST_F(ShapeControlTest, EveryInvalidParameterGivesItsMessageAndOutline)
{
  // Each row is a valid form, one field to spoil, and the message that must follow. Many bad
  // values sit on a limit to pin down which side it belongs to: a tube width of 5 equals its hole
  // and is refused, and so is an azimuth of 360, while a polar tilt of 180.5 lies just past its
  // limit. Empty text and "-" are not numbers, and 1e400 is beyond the range of a double; these
  // get the ordinary message for their field.
  const struct
  {
    ZTRShape::Type type;
    std::map<QString, QString> valid;
    QString field;
    QString bad;
    QString message;
  } cases[] = {
    {ZTRShape::Box, {{"x", "10"}, {"y", "10"}, {"z", "10"}}, "x", "0", "Width must be > 0"},
    {ZTRShape::Box, {{"x", "10"}, {"y", "10"}, {"z", "10"}}, "y", "-1", "Depth must be > 0"},
    {ZTRShape::Box, {{"x", "10"}, {"y", "10"}, {"z", "10"}}, "z", "", "Height must be > 0"},
    {ZTRShape::Box, {{"x", "10"}, {"y", "10"}, {"z", "10"}}, "x", "1e400", "Width must be > 0"},
    {ZTRShape::Skewed_Box, {{"x", "1"}, {"y", "1"}, {"z", "1"}, {"shear", "0"}, {"tilt", "0"}, {"azimuth", "0"}},
     "shear", "-90", "XY shear –89 to 89"},
    {ZTRShape::Skewed_Box, {{"x", "1"}, {"y", "1"}, {"z", "1"}, {"shear", "0"}, {"tilt", "0"}, {"azimuth", "0"}},
     "tilt", "180.5", "Z polar tilt 0–180"},
    {ZTRShape::Skewed_Box, {{"x", "1"}, {"y", "1"}, {"z", "1"}, {"shear", "0"}, {"tilt", "0"}, {"azimuth", "0"}},
     "azimuth", "360", "Z azimuth 0–359"},
    {ZTRShape::Tube, validTube, "hole", "-1", "Hole width invalid"},
    {ZTRShape::Tube, validTube, "x", "5", "Width must exceed hole"},
    {ZTRShape::Tube, validTube, "z", "0", "Height must be > 0"},
    {ZTRShape::Tube, validTube, "start", "-", "Start angle invalid"},
    {ZTRShape::Tube, validTube, "end", "", "End angle invalid"},
    // The plain tube checks its hidden tilt fields too.
    {ZTRShape::Tube, validTube, "baseTilt", "95", "Base tilt 0–90"},
    {ZTRShape::Angled_Tube, validTube, "baseDir", "360", "Base heading 0–359"},
    {ZTRShape::Angled_Tube, validTube, "topTilt", "91", "Top tilt 0–90"},
    {ZTRShape::Angled_Tube, validTube, "topDir", "-1", "Top heading 0–359"},
    {ZTRShape::Sphere, {{"x", "20"}, {"hole", "0"}, {"polar", "0"}, {"span", "180"}}, "polar", "180.5",
     "Polar angle 0–180"},
    {ZTRShape::Sphere, {{"x", "20"}, {"hole", "0"}, {"polar", "0"}, {"span", "180"}}, "span", "0",
     "Span angle must be > 0"},
    {ZTRShape::Cone, {{"x", "20"}, {"hole", "0"}, {"top", "10"}, {"topHole", "0"}, {"z", "10"}}, "hole", "-2",
     "Base hole invalid"},
    {ZTRShape::Cone, {{"x", "20"}, {"hole", "0"}, {"top", "10"}, {"topHole", "0"}, {"z", "10"}}, "x", "0",
     "Base width must exceed hole"},
    {ZTRShape::Cone, {{"x", "20"}, {"hole", "0"}, {"top", "10"}, {"topHole", "0"}, {"z", "10"}}, "topHole", "-1",
     "Top hole invalid"},
    {ZTRShape::Cone, {{"x", "20"}, {"hole", "0"}, {"top", "10"}, {"topHole", "0"}, {"z", "10"}}, "top", "0",
     "Top width must exceed hole"},
    {ZTRShape::Trapezoid, {{"x", "20"}, {"top", "10"}, {"y", "20"}, {"topY", "10"}, {"z", "10"}}, "x", "0",
     "Bottom width must be > 0"},
    {ZTRShape::Trapezoid, {{"x", "20"}, {"top", "10"}, {"y", "20"}, {"topY", "10"}, {"z", "10"}}, "top", "0",
     "Top width must be > 0"},
    {ZTRShape::Trapezoid, {{"x", "20"}, {"top", "10"}, {"y", "20"}, {"topY", "10"}, {"z", "10"}}, "y", "0",
     "Bottom depth must be > 0"},
    {ZTRShape::Trapezoid, {{"x", "20"}, {"top", "10"}, {"y", "20"}, {"topY", "10"}, {"z", "10"}}, "topY", "0",
     "Top depth must be > 0"},
    {ZTRShape::Torus, {{"x", "8"}, {"hole", "2"}, {"ring", "40"}}, "hole", "-1", "Hole width invalid"},
    {ZTRShape::Torus, {{"x", "8"}, {"hole", "2"}, {"ring", "40"}}, "x", "2", "Tube width must exceed hole"},
    {ZTRShape::Torus, {{"x", "8"}, {"hole", "2"}, {"ring", "40"}}, "ring", "8", "Ring width must exceed tube"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(c.type).arg(c.field, c.bad).toStdString());
    control->setShapeType(c.type);
    // One control serves all rows and fill() touches just the named fields, so the rest keep what
    // earlier rows left. The sphere, cone and torus rows name no start or end angle and depend on
    // usable ones being there; the assertion below stops the test if the starting form is not
    // valid.
    fill(c.valid);
    // Starting from a non-empty text shows that a successful check clears the message, and does
    // not merely leave it unset.
    QString message = QStringLiteral("stale");
    ASSERT_TRUE(control->validate(&message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(control->errorLabel->isHidden());

    // No validate() call follows directly: the label and outline must react to the edit itself.
    // The explicit call further down then has to return the same message the label shows.
    field(c.field)->setText(c.bad);
    EXPECT_EQ(control->errorLabel->text(), c.message);
    EXPECT_FALSE(control->errorLabel->isHidden());
    EXPECT_EQ(outlined(), QStringList{c.field});
    EXPECT_FALSE(control->validate(&message));
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(ShapeControlTest, TypingAValidValueRestoresTheOutlinesAndKeepsTheLastValidSolid)
{
  showAndWait(control.get());
  control->setShapeType(ZTRShape::Box);
  fill({{"x", "10"}, {"y", "20"}, {"z", "30"}});
  // Remembers which mesh object is on display. The later comparison is by identity, so even an
  // identical box built anew would count as a redraw.
  vtkPolyData* shown = control->preview->mesh;
  ASSERT_NE(shown, nullptr);
  QSignalSpy changed(control.get(), &TavoVector3Control::vectorChanged);

  // Clearing the field passes through empty text, which is invalid too, before the 0 arrives.
  // Neither state may replace the solid.
  control->xEdit->selectAll();
  QTest::keyClick(control->xEdit, Qt::Key_Backspace);
  QTest::keyClicks(control->xEdit, "0");
  EXPECT_EQ(control->errorLabel->text(), "Width must be > 0");
  EXPECT_EQ(control->preview->mesh.Get(), shown);  // the invalid box was not drawn
  EXPECT_GT(changed.count(), 0);  // the panel hears of it and validates again itself
  saveScreenshot(control.get(), "shape_editor_error.png");

  // Removes the single 0 left in the field. The keys then give 1 and 15, both valid widths, so the
  // bounds below must belong to the last one.
  QTest::keyClick(control->xEdit, Qt::Key_Backspace);
  QTest::keyClicks(control->xEdit, "15");
  EXPECT_TRUE(control->errorLabel->isHidden());
  EXPECT_TRUE(outlined().isEmpty());
  double b[6];
  control->preview->mesh->GetBounds(b);
  EXPECT_DOUBLE_EQ(b[1] - b[0], 15);
}

TEST_F(ShapeControlTest, CutTubeChecksThePlanesAndTheSpanTheSolidWillHave)
{
  control->setShapeType(ZTRShape::Angled_Tube);
  fill(validTube);
  // Parallel planes leaning opposite ways are fine.
  fill({{"baseTilt", "45"}, {"baseDir", "0"}, {"topTilt", "45"}, {"topDir", "180"}});
  // With equal tilts and headings half a turn apart, the gap between the planes stays at the
  // tube's 10 mm wherever it is measured.
  EXPECT_TRUE(control->errorLabel->isHidden());
  // Both leaning the same way meet inside a 10 mm tube of 20 mm width.
  fill({{"hole", "0"}, {"baseTilt", "60"}, {"baseDir", "0"}, {"topTilt", "60"}, {"topDir", "0"}});
  // At the 10 mm radius each plane has shifted by 10 * tan 60 = 17.3 mm. On one side they approach
  // each other by 34.6 mm, far more than the 10 mm between their centres.
  EXPECT_EQ(control->errorLabel->text(),
            QString::fromUtf8("Cut planes intersect inside the tube — reduce tilt angles or increase height"));
  EXPECT_TRUE(outlined().isEmpty());  // no single field is to blame

  // The solid turns end - start, wrapped: 300 to 60 is a 120 degree span,
  // valid although the end angle alone is small; an end angle beyond 360
  // is fine when the span is not.
  const auto check = [](double start, double end) {
    // The arguments are hole, width, height, start, end, then tilt and heading for the base and
    // the top. The result pairs a verdict with its message, so the rules can be tested without
    // going through the form.
    return ZTRShapeControl::validateCutTube(0, 20, 10, start, end, 0, 0, 0, 0);
  };
  // A negative difference gains a full turn: 60 - 300 = -240 becomes 120. From 100 to 400 the span
  // is 300, within one turn.
  EXPECT_TRUE(check(300, 60).first);
  EXPECT_TRUE(check(100, 400).first);
  EXPECT_TRUE(check(0, 360).first);
  // One added turn does not rescue this one: -1000 + 360 = -640 is still not a positive span.
  EXPECT_EQ(check(0, -1000).second, "Span angle must be in (0, 360] degrees");
  EXPECT_EQ(ZTRShapeControl::validateCutTube(0, 20, 0, 0, 360, 0, 0, 0, 0).second, "Half-length (dz) must be > 0");
  EXPECT_EQ(ZTRShapeControl::validateCutTube(20, 20, 10, 0, 360, 0, 0, 0, 0).second,
            QString::fromUtf8("Invalid radii (need 0 ≤ rMin < rMax)"));
  // A tilt of exactly 90 is outside the range here, since such a plane would run parallel to the
  // tube's axis and its slope has no finite value.
  EXPECT_EQ(ZTRShapeControl::validateCutTube(0, 20, 10, 0, 360, 90, 0, 0, 0).second,
            "Tilt steepness must be in [0, 90) degrees");
  // Planes leaning the same way through a narrow wedge that misses the low
  // side: from 90 to 270 degrees the planes stay apart.
  EXPECT_TRUE(ZTRShapeControl::validateCutTube(0, 20, 10, 90, 270, 60, 0, 60, 0).first);
}

TEST_F(ShapeControlTest, RowsAndLabelsFollowTheShape)
{
  control->setShapeType(ZTRShape::Trapezoid);
  EXPECT_EQ(control->topWidthEdit->isHidden(), false);
  // Trapezoid came first on purpose. Both shapes use the top width edit, so its label has to be
  // rewritten, and a leftover "Top X:" would show that it was not.
  control->setShapeType(ZTRShape::Cone);
  QStringList visibleLabels;
  for (QLabel* label : control->findChildren<QLabel*>()) {
    // The error label is a QLabel too and would otherwise be mixed in with the row labels.
    if (!label->isHidden() && label != control->errorLabel)
      visibleLabels << label->text();
  }
  EXPECT_TRUE(visibleLabels.contains("Top Width:"));
  EXPECT_FALSE(visibleLabels.contains("Top X:"));
  EXPECT_TRUE(visibleLabels.contains("Base Hole Width:"));
  EXPECT_TRUE(control->yEdit->isHidden());

  control->setShapeType(ZTRShape::Tube);
  EXPECT_TRUE(control->baseTiltEdit->isHidden());
  control->setShapeType(ZTRShape::Angled_Tube);
  EXPECT_FALSE(control->baseTiltEdit->isHidden());

  // LastElement shows X, Y and Z and is valid; the preview keeps its solid.
  control->setShapeType(ZTRShape::Box);
  fill({{"x", "1"}, {"y", "2"}, {"z", "3"}});
  vtkPolyData* box = control->preview->mesh;
  // This type has no solid of its own to draw. It must pass validation with the three sizes filled
  // in, and the identity check at the end shows that the box mesh was not replaced.
  control->setShapeType(ZTRShape::LastElement);
  EXPECT_FALSE(control->xEdit->isHidden());
  EXPECT_FALSE(control->zEdit->isHidden());
  EXPECT_TRUE(control->holeWidthEdit->isHidden());
  QString message;
  EXPECT_TRUE(control->validate(&message));
  EXPECT_EQ(control->preview->mesh.Get(), box);
}

TEST_F(ShapeControlTest, LoadingSkipsEveryCheck)
{
  control->setShapeType(ZTRShape::Box);
  // While the flag is set, validate() reports success for a box of zero size and leaves the
  // caller's message untouched, in contrast to a normal success, which empties it.
  control->loading = true;
  fill({{"x", "0"}, {"y", "0"}, {"z", "0"}});
  QString message = QStringLiteral("left alone");
  EXPECT_TRUE(control->validate(&message));
  EXPECT_EQ(message, "left alone");
  EXPECT_TRUE(control->errorLabel->isHidden());
  control->loading = false;
  // The 5 is valid in itself, but the edit has the whole form checked again, and the width typed
  // during loading is still 0. Depth is 0 as well; the width is the one reported.
  control->zEdit->setText("5");
  EXPECT_EQ(control->errorLabel->text(), "Width must be > 0");
}

TEST_F(ShapeControlTest, PreviewsEveryShapeOfTheCatalogue)
{
  // The extents are the full X and Z sizes to expect. For the cone, X is the wider base, 20, not
  // the 10 mm top. The torus reaches its ring width plus one tube width, 40 + 8 = 48, and is as
  // high as its tube, 8.
  const struct
  {
    ZTRShape::Type type;
    std::map<QString, QString> values;
    double extentX, extentZ;
  } cases[] = {
    {ZTRShape::Box, {{"x", "10"}, {"y", "20"}, {"z", "30"}}, 10, 30},
    {ZTRShape::Skewed_Box, {{"x", "10"}, {"y", "20"}, {"z", "30"}, {"shear", "0"}, {"tilt", "0"}, {"azimuth", "0"}},
     10, 30},
    {ZTRShape::Tube, validTube, 20, 10},
    {ZTRShape::Angled_Tube, validTube, 20, 10},
    {ZTRShape::Sphere, {{"x", "20"}, {"hole", "0"}, {"start", "0"}, {"end", "360"}, {"polar", "0"}, {"span", "180"}},
     20, 20},
    {ZTRShape::Cone, {{"x", "20"}, {"hole", "0"}, {"top", "10"}, {"topHole", "0"}, {"z", "12"}, {"start", "0"},
                      {"end", "360"}},
     20, 12},
    {ZTRShape::Trapezoid, {{"x", "20"}, {"top", "10"}, {"y", "20"}, {"topY", "10"}, {"z", "14"}}, 20, 14},
    {ZTRShape::Torus, {{"x", "8"}, {"hole", "0"}, {"ring", "40"}, {"start", "0"}, {"end", "360"}}, 48, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    control->setShapeType(c.type);
    fill(c.values);
    // Must hold before the mesh is measured: an invalid form keeps the previous solid on display,
    // and the bounds below would then describe the wrong shape.
    ASSERT_TRUE(control->errorLabel->isHidden()) << control->errorLabel->text().toStdString();
    ASSERT_NE(control->preview->mesh, nullptr);
    ASSERT_NE(control->preview->shapeActor, nullptr);
    double b[6];
    control->preview->mesh->GetBounds(b);
    EXPECT_NEAR(b[1] - b[0], c.extentX, 1e-6);
    EXPECT_NEAR(b[5] - b[4], c.extentZ, 1e-6);
  }
}

TEST_F(ShapeControlTest, PreviewRotationAndInputFilter)
{
  // A rotation set before any solid only waits for it.
  ZTRShapePreview fresh;
  fresh.setRotation(G4ThreeVector(90, 0, 0));
  EXPECT_EQ(fresh.shapeActor, nullptr);
  // Type 0 is the box, with 10, 20 and 30 for width, depth and height in the second, seventh and
  // ninth places.
  fresh.rebuild(0, 10, 0, 0, 0, 0, 20, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(fresh.shapeActor, nullptr);
  double b[6];
  // The bounds come from the actor and not from the mesh, because the rotation set beforehand is
  // applied to the actor. Swapped Y and Z extents prove that it was kept until there was something
  // to turn.
  fresh.shapeActor->GetBounds(b);
  // Turned by -90 degrees about X: depth 20 now along Z, height 30 along Y.
  EXPECT_NEAR(b[3] - b[2], 30, 1e-9);
  EXPECT_NEAR(b[5] - b[4], 20, 1e-9);
  // A type outside the catalogue shows the previous mesh again.
  vtkPolyData* before = fresh.mesh;
  // Type 9 has no builder, so the call has to fall back on the mesh it already holds while still
  // leaving an actor in place.
  fresh.rebuild(9, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(fresh.mesh.Get(), before);
  EXPECT_NE(fresh.shapeActor, nullptr);

  // Only the left button turns the view.
  fresh.resize(160, 160);
  showAndWait(&fresh);
  vtkCamera* camera = fresh.renderer->GetActiveCamera();
  const auto position = [camera] {
    double p[3];
    camera->GetPosition(p);
    return G4ThreeVector(p[0], p[1], p[2]);
  };
  const G4ThreeVector start = position();
  // Plays a full press, move and release from (40, 80) to (120, 60). The move event is built by
  // hand so that it carries the held button, and sendEvent() delivers it before returning, so the
  // camera can be read straight after the drag.
  const auto drag = [&fresh](Qt::MouseButton button) {
    QTest::mousePress(&fresh, button, Qt::NoModifier, QPoint(40, 80));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), button, button, Qt::NoModifier);
    QApplication::sendEvent(&fresh, &move);
    QTest::mouseRelease(&fresh, button, Qt::NoModifier, QPoint(120, 60));
  };
  drag(Qt::MiddleButton);
  drag(Qt::RightButton);
  // An angle delta of 120 is one ordinary wheel notch. It must not move the camera closer or
  // further away.
  QWheelEvent wheel(QPointF(80, 80), QPointF(fresh.mapToGlobal(QPoint(80, 80))), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&fresh, &wheel);
  EXPECT_LT((position() - start).mag(), 1e-9);
  // The same drag with the left button is the counter-check: without it, the unchanged position
  // above could also mean that the events never reached the widget.
  drag(Qt::LeftButton);
  EXPECT_GT((position() - start).mag(), 1e-3);
}

} // namespace

namespace {

TEST_F(ShapeControlTest, ThemeChangeRecoloursBackgroundAndSolid)
{
  control->setShapeType(ZTRShape::Box);
  fill({{"x", "1"}, {"y", "2"}, {"z", "3"}});
  ThemeManager* theme = ThemeManager::instance();
  const int previous = theme->currentTheme();
  theme->setTheme(previous == 0 ? 1 : 0);
  double c[3];
  // The array is reused: first for the background, expected in the primary colour unmixed, then
  // for the solid in the secondary colour.
  control->preview->renderer->GetBackground(c);
  EXPECT_NEAR(c[0], theme->primary().redF(), 1e-9);
  EXPECT_NEAR(c[2], theme->primary().blueF(), 1e-9);
  control->preview->shapeActor->GetProperty()->GetColor(c);
  EXPECT_NEAR(c[0], theme->secondary().redF(), 1e-9);
  EXPECT_NEAR(c[1], theme->secondary().greenF(), 1e-9);
  // Restores the process-wide theme. No check in between can end the test early, so the line is
  // reached even when colours differ.
  theme->setTheme(previous);
}

} // namespace
