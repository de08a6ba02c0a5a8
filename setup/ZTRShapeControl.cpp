/*
 * Builds the editor rows for one solid's sizes and angles, shows those the chosen shape needs, and
 * turns typed text into checked numbers and a preview. An edit reaches commitEdits(), which copies
 * every field into the shared values array, has refreshMessageAndPreview() run validate(), and
 * then hands over to the base class. The checks read the fields themselves, while the preview is
 * drawn from values, so values must be filled before a refresh. A failed check leaves the preview
 * as it was and shows a message instead. The Value enum, valueFields() and valueLabels() are tied
 * together by position, so a new parameter has to enter all of them at the same place.
 */
#include "ZTRShapeControl.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "ZTRShape.h"
#include "ZTRShapePreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// 180 divided by pi: dividing degrees by it gives radians, multiplying radians by it gives
// degrees.
constexpr double degreesPerRadian = 57.29577951308232;
// The usual width limit in pixels; setShapeType() raises it when the rows shown need more.
constexpr int maximumEditorWidth = 320;

// Positions in values, which is also the order in which commitEdits reads the fields.
enum Value {
  // X, Y and Z must stay first, because the constructor connects the fields from Shear onward and
  // leaves the first three to the base. ValueCount must stay last, as it sizes the name table and
  // ends the loops.
  X, Y, Z, Shear, ZPolarTilt, ZAzimuth, TopY, TopWidth, TopHoleWidth, HoleWidth, RingWidth,
  Start, End, Polar, Span, BaseTilt, BaseTiltDirection, TopTilt, TopTiltDirection, ValueCount
};

bool parse(const QLineEdit* field, double* value)
{
  bool ok = false;
  *value = field->text().toDouble(&ok);
  return ok;
}

bool isFinite(double value)
{
  return std::abs(value) <= DBL_MAX;
}

} // namespace

// The rows are made first, then named and connected, and the theme is applied last, because each
// of these steps dereferences widgets created by the one before.
ZTRShapeControl::ZTRShapeControl(QWidget* parent)
  : TavoVector3Control(parent)
{
  const ThemeManager* theme = ThemeManager::instance();
  // validate() puts one of these two sheets on a field: the secondary colour for a field in order,
  // the tertiary colour for the one that failed.
  normalBorderSheet = QStringLiteral("border: 1px solid %1;").arg(theme->secondary().name());
  invalidBorderSheet = QStringLiteral("border: 1px solid %1;").arg(theme->tertiary().name());
  setMaximumSize(maximumEditorWidth, 350);

  errorLabel = new QLabel(QString(), this);
  errorLabel->setObjectName(QStringLiteral("errorLabel"));
  QColor primary = theme->primary();
  QColor tertiary = theme->tertiary();
  primary.setAlpha(255);
  tertiary.setAlpha(255);
  errorLabel->setStyleSheet(QStringLiteral("QLabel {  background-color: %1;  color: %2;  padding: 6px 10px;}")
                              .arg(primary.name(), tertiary.name()));
  errorLabel->setWordWrap(true);
  errorLabel->hide();

  const auto makeLabel = [](const QString& text) { return new QLabel(text); };
  // Starts blank because each shape that shows this row passes its own text to showRow().
  holeWidthLabel = makeLabel(QString());
  topWidthLabel = makeLabel(QStringLiteral("Top Width:"));
  topHoleWidthLabel = makeLabel(QStringLiteral("Top Hole Width:"));
  ringWidthLabel = makeLabel(QStringLiteral("Ring Width:"));
  topYLabel = makeLabel(QStringLiteral("Top Y:"));
  startAngleLabel = makeLabel(QStringLiteral("Start Angle (°):"));
  endAngleLabel = makeLabel(QStringLiteral("End Angle (°):"));
  polarAngleLabel = makeLabel(QStringLiteral("Polar Angle (°):"));
  spanAngleLabel = makeLabel(QStringLiteral("Span Angle (°):"));
  shearAngleLabel = makeLabel(QStringLiteral("XY Shear Angle (°):"));
  zPolarTiltLabel = makeLabel(QStringLiteral("Z Polar Tilt (°):"));
  zAzimuthLabel = makeLabel(QStringLiteral("Z Azimuth (°):"));
  baseTiltLabel = makeLabel(QStringLiteral("Base Tilt (°):"));
  baseTiltDirectionLabel = makeLabel(QStringLiteral("Base Tilt Direction (°):"));
  topTiltLabel = makeLabel(QStringLiteral("Top Tilt (°):"));
  topTiltDirectionLabel = makeLabel(QStringLiteral("Top Tilt Direction (°):"));

  // The base holds X, Y, Z; the size rows go between them.
  rowsLayout->insertLayout(1, makeAxisRow(holeWidthLabel, holeWidthEdit));
  // Each index counts the rows already inserted. From X, Y, Z the five insertions lead to X, hole,
  // ring, Y, top width, top hole, top Y, Z, so changing their order or leaving one out shifts the
  // later ones.
  rowsLayout->insertLayout(2, makeAxisRow(ringWidthLabel, ringWidthEdit));
  rowsLayout->insertLayout(4, makeAxisRow(topWidthLabel, topWidthEdit));
  rowsLayout->insertLayout(5, makeAxisRow(topHoleWidthLabel, topHoleWidthEdit));
  rowsLayout->insertLayout(6, makeAxisRow(topYLabel, topYEdit));
  rowsLayout->addLayout(makeAxisRow(shearAngleLabel, shearAngleEdit));
  rowsLayout->addLayout(makeAxisRow(zPolarTiltLabel, zPolarTiltEdit));
  rowsLayout->addLayout(makeAxisRow(zAzimuthLabel, zAzimuthEdit));
  rowsLayout->addSpacing(6);
  rowsLayout->addLayout(makeAxisRow(startAngleLabel, startAngleEdit));
  rowsLayout->addLayout(makeAxisRow(endAngleLabel, endAngleEdit));
  rowsLayout->addSpacing(6);
  rowsLayout->addLayout(makeAxisRow(polarAngleLabel, polarAngleEdit));
  rowsLayout->addLayout(makeAxisRow(spanAngleLabel, spanAngleEdit));
  rowsLayout->addSpacing(6);
  rowsLayout->addLayout(makeAxisRow(baseTiltLabel, baseTiltEdit));
  rowsLayout->addLayout(makeAxisRow(baseTiltDirectionLabel, baseTiltDirectionEdit));
  rowsLayout->addSpacing(6);
  rowsLayout->addLayout(makeAxisRow(topTiltLabel, topTiltEdit));
  rowsLayout->addLayout(makeAxisRow(topTiltDirectionLabel, topTiltDirectionEdit));
  rowsLayout->addSpacing(10);

  // Copies the pointers as they are now, so it has to follow the makeAxisRow() calls; before them
  // the sixteen added fields are still null.
  const std::array<QLineEdit*, 19> fields = valueFields();
  // In the order of Value, since the loop below pairs names and fields by index.
  const char* const names[ValueCount] = {
    "xEdit", "yEdit", "zEdit", "shearAngleEdit", "zPolarTiltEdit", "zAzimuthEdit", "topYEdit", "topWidthEdit",
    "topHoleWidthEdit", "holeWidthEdit", "ringWidthEdit", "startAngleEdit", "endAngleEdit", "polarAngleEdit",
    "spanAngleEdit", "baseTiltEdit", "baseTiltDirectionEdit", "topTiltEdit", "topTiltDirectionEdit"};
  for (int i = 0; i < ValueCount; ++i)
    fields[static_cast<size_t>(i)]->setObjectName(QLatin1String(names[i]));

  preview = new ZTRShapePreview(this);
  auto* side = new QVBoxLayout;
  side->setAlignment(Qt::AlignTop);
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(errorLabel);
  side->addWidget(preview);
  outerLayout->addSpacing(6);
  outerLayout->addLayout(side);
  outerLayout->addSpacing(6);

  // X, Y and Z are connected by the base.
  for (size_t i = Shear; i < ValueCount; ++i)
    connect(fields[i], &QLineEdit::textChanged, this, &ZTRShapeControl::commitEdits);

  // Needs the preview and all added fields to exist. The qualified name states which version runs,
  // as a virtual call in a constructor does not reach a derived class.
  ZTRShapeControl::applyTheme();
}

// The order is that of Value: commitEdits() stores field i in values[i], and the preview call
// later picks the numbers out by enum name.
std::array<QLineEdit*, 19> ZTRShapeControl::valueFields() const
{
  return {xEdit, yEdit, zEdit, shearAngleEdit, zPolarTiltEdit, zAzimuthEdit, topYEdit, topWidthEdit,
          topHoleWidthEdit, holeWidthEdit, ringWidthEdit, startAngleEdit, endAngleEdit, polarAngleEdit,
          spanAngleEdit, baseTiltEdit, baseTiltDirectionEdit, topTiltEdit, topTiltDirectionEdit};
}

// Must match valueFields() entry by entry, or labelOf() would show and rename the label of another
// row.
std::array<QLabel*, 19> ZTRShapeControl::valueLabels() const
{
  return {xLabel, yLabel, zLabel, shearAngleLabel, zPolarTiltLabel, zAzimuthLabel, topYLabel, topWidthLabel,
          topHoleWidthLabel, holeWidthLabel, ringWidthLabel, startAngleLabel, endAngleLabel, polarAngleLabel,
          spanAngleLabel, baseTiltLabel, baseTiltDirectionLabel, topTiltLabel, topTiltDirectionLabel};
}

// Finds the label by the field's position in valueFields(); null for a field that is not listed
// there, so showRow() is only for listed fields.
QLabel* ZTRShapeControl::labelOf(QLineEdit* field) const
{
  const std::array<QLineEdit*, 19> fields = valueFields();
  const std::array<QLabel*, 19> labels = valueLabels();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == field)
      return labels[i];
  }
  return nullptr;
}

// A null label keeps the text the row had last, not the one it was built with. Shapes that share a
// row under different names therefore each have to pass their text.
void ZTRShapeControl::showRow(QLineEdit* field, const QString& label)
{
  QLabel* rowLabel = labelOf(field);
  if (!label.isNull())
    rowLabel->setText(label);
  rowLabel->show();
  field->show();
}

void ZTRShapeControl::hideAllRows()
{
  for (QLabel* label : valueLabels())
    label->hide();
  for (QLineEdit* field : valueFields())
    field->hide();
}

// The type is stored first because the refresh further down validates by it. Hiding everything
// before the switch means that each case names only the rows it wants, whatever shape was shown
// before.
void ZTRShapeControl::setShapeType(int type)
{
  shapeType = type;
  hideAllRows();
  const QString width = QStringLiteral("Width:");
  const QString hole = QStringLiteral("Hole Width:");
  const QString height = QStringLiteral("Height:");
  switch (type) {
  case ZTRShape::Box:
  case ZTRShape::LastElement:
    showRow(xEdit, QStringLiteral("X:"));
    showRow(yEdit, QStringLiteral("Y:"));
    showRow(zEdit, QStringLiteral("Z:"));
    break;
  case ZTRShape::Skewed_Box:
    showRow(xEdit, QStringLiteral("X:"));
    showRow(yEdit, QStringLiteral("Y:"));
    showRow(zEdit, QStringLiteral("Z:"));
    showRow(shearAngleEdit);
    showRow(zPolarTiltEdit);
    showRow(zAzimuthEdit);
    break;
  case ZTRShape::Tube:
  case ZTRShape::Angled_Tube:
    showRow(xEdit, width);
    showRow(holeWidthEdit, hole);
    showRow(zEdit, height);
    showRow(startAngleEdit);
    showRow(endAngleEdit);
    if (type == ZTRShape::Angled_Tube) {
      showRow(baseTiltEdit);
      showRow(baseTiltDirectionEdit);
      showRow(topTiltEdit);
      showRow(topTiltDirectionEdit);
    }
    break;
  case ZTRShape::Sphere:
    showRow(xEdit, width);
    showRow(holeWidthEdit, hole);
    showRow(startAngleEdit);
    showRow(endAngleEdit);
    showRow(polarAngleEdit);
    showRow(spanAngleEdit);
    break;
  case ZTRShape::Cone:
    showRow(xEdit, QStringLiteral("Base Width:"));
    showRow(holeWidthEdit, QStringLiteral("Base Hole Width:"));
    // Passed although the row was built with this text, because the trapezoid renames the same row
    // to "Top X:".
    showRow(topWidthEdit, QStringLiteral("Top Width:"));
    showRow(topHoleWidthEdit);
    showRow(zEdit, height);
    showRow(startAngleEdit);
    showRow(endAngleEdit);
    break;
  case ZTRShape::Trapezoid:
    showRow(xEdit, QStringLiteral("Base X:"));
    showRow(yEdit, QStringLiteral("Base Y:"));
    showRow(zEdit, QStringLiteral("Z:"));
    showRow(topWidthEdit, QStringLiteral("Top X:"));
    showRow(topYEdit);
    break;
  case ZTRShape::Torus:
    showRow(xEdit, QStringLiteral("Tube Width:"));
    showRow(holeWidthEdit, QStringLiteral("Tube Hole Width:"));
    showRow(ringWidthEdit);
    showRow(startAngleEdit);
    showRow(endAngleEdit);
    break;
  // A type without a case leaves every row hidden.
  default:
    break;
  }
  refreshMessageAndPreview();
  // Drops the cached size hints, so that the minimum width read below is that of the rows now
  // shown.
  rowsLayout->invalidate();
  // Never narrower than the longest label shown needs: with a large font a
  // label squeezed to the usual width would show only part of its text.
  outerLayout->invalidate();
  // A minimum of 280 keeps the limit at 320, while a minimum of 410 raises it to 410. It is worked
  // out afresh on each change of shape, so it also shrinks back.
  setMaximumWidth(std::max(maximumEditorWidth, outerLayout->minimumSize().width()));
  adjustSize();
}

// All nineteen fields are read again on each edit, hidden ones included, and text that does not
// parse is stored as 0. The base class is called last and also when the check fails, so being
// called is no proof of valid values.
void ZTRShapeControl::commitEdits()
{
  const std::array<QLineEdit*, 19> fields = valueFields();
  for (size_t i = 0; i < fields.size(); ++i)
    values[i] = fields[i]->text().toDouble();
  refreshMessageAndPreview();
  TavoVector3Control::commitEdits();
}

// While loading, validate() passes without writing a message, so the label is hidden and the
// preview is rebuilt from whatever values holds.
void ZTRShapeControl::refreshMessageAndPreview()
{
  QString message;
  const bool valid = validate(&message);
  errorLabel->setText(message);
  errorLabel->setVisible(!message.isEmpty());
  if (!valid)
    return;
  const std::array<double, 19>& v = values;
  // The argument order differs from that of Value and all but the first are doubles, so a swapped
  // pair would compile unnoticed; the enum names keep them apart.
  preview->rebuild(shapeType, v[X], v[HoleWidth], v[TopWidth], v[TopHoleWidth], v[RingWidth], v[Y], v[TopY], v[Z],
                   v[Start], v[End], v[Polar], v[Span], v[Shear], v[ZPolarTilt], v[ZAzimuth], v[BaseTilt],
                   v[BaseTiltDirection], v[TopTilt], v[TopTiltDirection]);
}

// The checks of a shape are chained with &&, so the first failure ends them and at most one field
// is outlined.
bool ZTRShapeControl::validate(QString* message)
{
  // Returns before anything is touched: borders and the caller's message stay as they are.
  if (loading)
    return true;
  // Clears the outline of an earlier failure, which may sit on a field that is now correct or
  // belongs to another shape.
  for (QLineEdit* field : valueFields())
    field->setStyleSheet(normalBorderSheet);
  // Types outside Box to Torus have no rules here and pass with an empty message. The test relies
  // on the order of the enum.
  if (shapeType > ZTRShape::Torus || shapeType < ZTRShape::Box) {
    if (message)
      message->clear();
    return true;
  }

  QString failure;
  QLineEdit* culprit = nullptr;
  // Returns false in every case, so it can stand to the right of || in a check and record the
  // field and text only when the test on the left failed.
  const auto fail = [&](QLineEdit* field, const char* text) {
    culprit = field;
    failure = QString::fromUtf8(text);
    return false;
  };
  // Each check reads its field anew; a text that does not parse fails.
  const auto positive = [&](QLineEdit* field, const char* text) {
    double v = 0;
    return (parse(field, &v) && isFinite(v) && v > 0) || fail(field, text);
  };
  const auto nonNegative = [&](QLineEdit* field, const char* text) {
    double v = 0;
    return (parse(field, &v) && isFinite(v) && v >= 0) || fail(field, text);
  };
  // Reads the smaller field without checking it, so that field must have passed its own check
  // earlier in the chain. Equal values fail: width 10 with hole 10 is refused, and the outline
  // goes to the larger field.
  const auto exceeds = [&](QLineEdit* field, QLineEdit* smaller, const char* text) {
    double v = 0;
    return (parse(field, &v) && isFinite(v) && v > 0 && v > smaller->text().toDouble()) || fail(field, text);
  };
  // Needs no isFinite(), as infinities and NaN fail against finite bounds. With highIncluded false
  // a heading of 359.5 passes and 360, the same direction as 0, fails.
  const auto within = [&](QLineEdit* field, double low, double high, bool highIncluded, const char* text) {
    double v = 0;
    const bool ok = parse(field, &v) && v >= low && (highIncluded ? v <= high : v < high);
    return ok || fail(field, text);
  };
  // Sets no range, so negative angles and angles beyond a full turn pass here.
  const auto parses = [&](QLineEdit* field, const char* text) {
    double v = 0;
    return parse(field, &v) || fail(field, text);
  };
  const auto boxChecks = [&] {
    return positive(xEdit, "Width must be > 0") && positive(yEdit, "Depth must be > 0")
           && positive(zEdit, "Height must be > 0");
  };

  bool ok = true;
  switch (shapeType) {
  case ZTRShape::Box:
    ok = boxChecks();
    break;
  case ZTRShape::Skewed_Box: {
    // Tested by hand because both ends are excluded, while within() always includes its low end.
    // At 90 degrees either way the tangent has no finite value.
    double shear = 0;
    ok = boxChecks()
         && ((parse(shearAngleEdit, &shear) && shear > -90 && shear < 90)
             || fail(shearAngleEdit, "XY shear –89 to 89"))
         && within(zPolarTiltEdit, 0, 180, true, "Z polar tilt 0–180")
         && within(zAzimuthEdit, 0, 360, false, "Z azimuth 0–359");
    break;
  }
  case ZTRShape::Tube:
  case ZTRShape::Angled_Tube:
    ok = nonNegative(holeWidthEdit, "Hole width invalid") && exceeds(xEdit, holeWidthEdit, "Width must exceed hole")
         && positive(zEdit, "Height must be > 0") && parses(startAngleEdit, "Start angle invalid")
         && parses(endAngleEdit, "End angle invalid") && within(baseTiltEdit, 0, 90, true, "Base tilt 0–90")
         && within(baseTiltDirectionEdit, 0, 360, false, "Base heading 0–359")
         && within(topTiltEdit, 0, 90, true, "Top tilt 0–90")
         && within(topTiltDirectionEdit, 0, 360, false, "Top heading 0–359");
    if (ok && shapeType == ZTRShape::Angled_Tube) {
      const auto [valid, cutMessage] = validateCutTube(
        holeWidthEdit->text().toDouble(), xEdit->text().toDouble(), zEdit->text().toDouble(),
        startAngleEdit->text().toDouble(), endAngleEdit->text().toDouble(), baseTiltEdit->text().toDouble(),
        baseTiltDirectionEdit->text().toDouble(), topTiltEdit->text().toDouble(),
        topTiltDirectionEdit->text().toDouble());
      // No culprit is set, because the failure may come from several values together; the message
      // then appears without an outline.
      if (!valid) {
        ok = false;
        failure = cutMessage;
      }
    }
    break;
  case ZTRShape::Sphere:
    ok = nonNegative(holeWidthEdit, "Hole width invalid") && exceeds(xEdit, holeWidthEdit, "Width must exceed hole")
         && within(polarAngleEdit, 0, 180, true, "Polar angle 0–180")
         && positive(spanAngleEdit, "Span angle must be > 0");
    break;
  case ZTRShape::Cone:
    ok = nonNegative(holeWidthEdit, "Base hole invalid")
         && exceeds(xEdit, holeWidthEdit, "Base width must exceed hole")
         && nonNegative(topHoleWidthEdit, "Top hole invalid")
         && exceeds(topWidthEdit, topHoleWidthEdit, "Top width must exceed hole")
         && positive(zEdit, "Height must be > 0");
    break;
  case ZTRShape::Trapezoid:
    ok = positive(xEdit, "Bottom width must be > 0") && positive(topWidthEdit, "Top width must be > 0")
         && positive(yEdit, "Bottom depth must be > 0") && positive(topYEdit, "Top depth must be > 0")
         && positive(zEdit, "Height must be > 0");
    break;
  // The order gives hole < tube < ring: the tube width is checked against the hole before it
  // serves as the lower limit for the ring. With tube 10, a ring of 10 fails and 10.1 passes.
  case ZTRShape::Torus:
    ok = nonNegative(holeWidthEdit, "Hole width invalid")
         && exceeds(xEdit, holeWidthEdit, "Tube width must exceed hole")
         && exceeds(ringWidthEdit, xEdit, "Ring width must exceed tube");
    break;
  default:
    break;
  }

  if (!ok) {
    if (culprit != nullptr)
      culprit->setStyleSheet(invalidBorderSheet);
    if (message)
      *message = failure;
    return false;
  }
  if (message)
    message->clear();
  return true;
}

// Works on its arguments alone, so it can be called without an editor. The first failing test
// decides the message.
std::pair<bool, QString> ZTRShapeControl::validateCutTube(double hole, double width, double height, double start,
                                                          double end, double baseTilt, double baseTiltDirection,
                                                          double topTilt, double topTiltDirection)
{
  const auto invalid = [](const char* text) { return std::make_pair(false, QString::fromUtf8(text)); };
  // Written as a negated condition, here and below, so that NaN is refused too; "height <= 0"
  // would let it through.
  if (!(height > 0))
    return invalid("Half-length (dz) must be > 0");
  if (!(hole >= 0 && hole < width))
    return invalid("Invalid radii (need 0 ≤ rMin < rMax)");
  // The span the solid will really turn: the factory wraps end - start into
  // a positive turn, so that is what must be checked, not the end angle.
  const double span = ZTRShape::azimuthalSpan(start / degreesPerRadian, end / degreesPerRadian) * degreesPerRadian;
  // The small excess over 360 leaves room for rounding, as the span has been converted to radians
  // and back.
  if (!(span > 0 && span <= 360.000001))
    return invalid("Span angle must be in (0, 360] degrees");
  if (!(baseTilt >= 0 && baseTilt < 90 && topTilt >= 0 && topTilt < 90))
    return invalid("Tilt steepness must be in [0, 90) degrees");
  const G4ThreeVector nBase = normalFromTilt(baseTilt, baseTiltDirection, true);
  const G4ThreeVector nTop = normalFromTilt(topTilt, topTiltDirection, false);
  // Both z components are divisors below, so values near zero have to be refused first.
  if (std::abs(nBase.z()) < 1e-8 || std::abs(nTop.z()) < 1e-8)
    return invalid("Cut planes are nearly parallel to XY (tilt too steep)");
  // A plane with normal n falls by n.x/n.z per unit of x and by n.y/n.z per unit of y. The top
  // plane's height minus the base plane's, divided by the outer radius width / 2, is therefore a
  // cos(phi) + b sin(phi) + c, where c is the gap on the axis. With a = -1, b = 0 and width 10,
  // height 20 gives c = 4 and a gap of 3 at phi 0; height 5 gives c = 1 and a gap of 0, which is
  // refused.
  const double a = nBase.x() / nBase.z() - nTop.x() / nTop.z();
  const double b = nBase.y() / nBase.z() - nTop.y() / nTop.z();
  const double c = 2 * height / width;
  // The height between the planes along the outer wall, over the radius.
  for (int k = 0; k <= 30; ++k) {
    // Takes 31 angles with both ends of the span included: 12 degrees apart for a full turn, 3
    // degrees for a quarter. The outer wall is enough, because at a given angle the gap changes
    // linearly from the axis outwards and c is positive. The limit lies a little above zero, so
    // planes that almost touch are refused as well.
    const double phi = (start + k * span / 30) / degreesPerRadian;
    if (a * std::cos(phi) + b * std::sin(phi) + c <= 0.0109562)
      return invalid("Cut planes intersect inside the tube — reduce tilt angles or increase height");
  }
  return {true, QString()};
}

// Styles the sixteen added fields here and leaves the rest to the base class. Setting a sheet
// replaces the previous one, so a failure outline on these fields is gone until validate() runs
// again.
void ZTRShapeControl::applyTheme()
{
  for (QLineEdit* field : {shearAngleEdit, zPolarTiltEdit, zAzimuthEdit, holeWidthEdit, topWidthEdit, topYEdit,
                           topHoleWidthEdit, ringWidthEdit, startAngleEdit, endAngleEdit, polarAngleEdit,
                           spanAngleEdit, baseTiltEdit, baseTiltDirectionEdit, topTiltEdit, topTiltDirectionEdit})
    field->setStyleSheet(ThemeStyleSheets::lineEdit());
  preview->setShapeColor(ThemeManager::instance()->secondary());
  TavoVector3Control::applyTheme();
}
