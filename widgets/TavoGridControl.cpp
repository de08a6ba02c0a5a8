/*
 * Turns three count fields into a vector signal and an isometric picture. The field texts are the
 * only store of the counts: setValue writes them, while commitEdits and drawGlyph read them back.
 * A text change schedules a repaint of the glyph area and runs commitEdits, which emits
 * vectorChanged unless a field is blank. The glyph area is painted through an event filter, with
 * glyphLayout choosing size and position and drawBoxGlyph drawing one cube at a time.
 */
#include "TavoGridControl.h"

#include "NumberInputLocale.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many cubes along an axis the glyph would be a blur.
constexpr int maxCubesPerAxis = 22;

} // namespace

TavoGridControl::TavoGridControl(QWidget* parent)
  : QWidget(parent)
{
  setFixedSize(170, 100);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_glyphArea = new QWidget(this);
  m_glyphArea->setFixedSize(100, 90);
  m_glyphArea->installEventFilter(this);
  layout->addWidget(m_glyphArea);

  auto* fields = new QWidget(this);
  auto* rows = new QVBoxLayout(fields);
  rows->setSpacing(4);
  rows->setContentsMargins(0, 0, 0, 0);
  const auto addRow = [&](const QString& label, QLineEdit*& editor, const QString& name) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* rowLabel = new QLabel(label);
    row->addWidget(rowLabel);
    editor = new QLineEdit(QStringLiteral("1"));
    // The row's label names the field in messages about it.
    rowLabel->setBuddy(editor);
    editor->setObjectName(name);
    editor->setMaximumWidth(40);
    auto* validator = new QIntValidator(1, 500, this);
    validator->setLocale(numberInputLocale());
    editor->setValidator(validator);
    row->addWidget(editor);
    row->addStretch();
    // Puts the row into the layout of the fields widget, which becomes the parent of the label and
    // editor created without one.
    rows->addLayout(row);
  };
  addRow(QStringLiteral("X:"), m_xEdit, QStringLiteral("xEdit"));
  addRow(QStringLiteral("Y:"), m_yEdit, QStringLiteral("yEdit"));
  addRow(QStringLiteral("Z:"), m_zEdit, QStringLiteral("zEdit"));
  layout->addWidget(fields);

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &TavoGridControl::applyTheme);
  // Has to follow the addRow calls, which fill the three editor pointers.
  connectEditors();
  applyTheme();
}

void TavoGridControl::setMaximum(int count)
{
  for (QLineEdit* editor : {m_xEdit, m_yEdit, m_zEdit}) {
    // QLineEdit returns its validator as const; the cast gives back write access to the object
    // addRow created.
    if (auto* validator = qobject_cast<QIntValidator*>(const_cast<QValidator*>(editor->validator())))
      validator->setTop(count);
  }
}

void TavoGridControl::connectEditors()
{
  for (QLineEdit* editor : {m_xEdit, m_yEdit, m_zEdit})
    connect(editor, &QLineEdit::textChanged, m_glyphArea, qOverload<>(&QWidget::update));
  for (QLineEdit* editor : {m_xEdit, m_yEdit, m_zEdit})
    connect(editor, &QLineEdit::textChanged, this, &TavoGridControl::commitEdits);
}

void TavoGridControl::commitEdits()
{
  // Blank text would read as 0, so a field erased for retyping sends nothing until it has text
  // again.
  if (m_xEdit->text().isEmpty() || m_yEdit->text().isEmpty() || m_zEdit->text().isEmpty())
    return;
  emit vectorChanged(G4ThreeVector(m_xEdit->text().toDouble(), m_yEdit->text().toDouble(),
                                   m_zEdit->text().toDouble()));
}

// Writing a field triggers commitEdits, so one call can emit several times: going from (1, 1, 1)
// to (2, 3, 4) emits (2, 1, 1), (2, 3, 1) and (2, 3, 4). A field that already shows its component
// is left alone, which ends the loop when a listener passes the same whole numbers back. setText
// bypasses the validator, so the range is not enforced here.
void TavoGridControl::setValue(const G4ThreeVector& value)
{
  const auto show = [](QLineEdit* editor, double component) {
    const QString text = editor->text();
    const double shown = text.toDouble();
    // An emptied field takes the value too, or it would stay blank.
    if (text.isEmpty() || shown != component || std::isnan(shown) || std::isnan(component))
      editor->setText(QString::number(component, 'g', 6));
  };
  show(m_xEdit, value.x());
  show(m_yEdit, value.y());
  show(m_zEdit, value.z());
}

void TavoGridControl::applyTheme()
{
  for (QLineEdit* editor : {m_xEdit, m_yEdit, m_zEdit})
    editor->setStyleSheet(ThemeStyleSheets::lineEdit());
  // The style sheets reach just the fields; the glyph picks up theme colours while painting and
  // needs a repaint.
  m_glyphArea->update();
  update();
}

bool TavoGridControl::eventFilter(QObject* watched, QEvent* event)
{
  // Returning true keeps the event from the widget's own handler, so this drawing is the whole
  // content of the glyph area.
  if (watched == m_glyphArea && event->type() == QEvent::Paint) {
    QPainter painter(m_glyphArea);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, QRect(0, 0, m_glyphArea->width(), m_glyphArea->height()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

TavoGridControl::GlyphLayout TavoGridControl::glyphLayout(int nx, int ny, int nz, const QRect& target)
{
  GlyphLayout layout;
  if (nx <= 0 || ny <= 0 || nz <= 0)
    return layout;

  int largest = std::max({nx, ny, nz});
  // Scales the counts by one factor and keeps at least one cube per axis: 44, 10, 1 gives f = 0.5
  // and so 22, 5, 1. The cap also limits drawGlyph's loops to 22 * 22 * 22 = 10648 cubes.
  if (largest > maxCubesPerAxis) {
    const double f = double(maxCubesPerAxis) / largest;
    nx = std::max(1, int(nx * f));
    ny = std::max(1, int(ny * f));
    nz = std::max(1, int(nz * f));
    largest = std::max({nx, ny, nz});
  }

  // Footprint of the stack in cube sizes: B across, E high.
  const double across = 0.5 * (nx + ny);
  // A step along x or y moves a cube half a size sideways and a quarter down, a step along z half
  // a size up. Counts 2, 2, 2 are thus 2 sizes across and 2 high.
  const double high = 0.25 * (nx + ny) + 0.5 * nz;
  const double w = target.width();
  const double h = target.height();
  int size = 0;
  // Up to 15 cubes, a tenth of the target stays free unless the minimum of 6 applies. In a 100 by
  // 90 target, 2, 2, 2 gives int(40.5) = 40; 15, 15, 15 gives 5, raised to 6, and its 90 by 90
  // pixels still fit. Larger stacks use the full target without a minimum: 22, 22, 22 gives 4.
  if (largest <= 15)
    size = std::max(6, int(std::min(0.9 * w / across, 0.9 * h / high)));
  else
    size = int(std::min(w / across, h / high));

  // The span of the cube centres before shifting, by the same formulas as in drawGlyph; change
  // both together or the picture moves off centre. For 2, 2, 2 at size 40 it runs from -20 to 20
  // both ways, so the offset in a 100 by 90 target is (49, 44).
  const QRect centres = QRect(QPoint(((1 - ny) * size) / 2, -(((nz - 1) * size) / 2)),
                              QPoint(((nx - 1) * size) / 2, ((nx + ny - 2) * size) / 4))
                          .normalized();
  layout.nx = nx;
  layout.ny = ny;
  layout.nz = nz;
  layout.cubeSize = size;
  layout.offset = QPoint((target.left() + target.right()) / 2 - (centres.left() + centres.right()) / 2,
                         (target.top() + target.bottom()) / 2 - (centres.top() + centres.bottom()) / 2);
  return layout;
}

void TavoGridControl::drawGlyph(QPainter& painter, const QRect& target) const
{
  // toInt gives 0 for blank text, so the glyph disappears while a field is empty.
  const GlyphLayout layout =
    glyphLayout(m_xEdit->text().toInt(), m_yEdit->text().toInt(), m_zEdit->text().toInt(), target);
  if (layout.isEmpty())
    return;
  const int f = layout.cubeSize;
  // Lower layers, rows and columns first, so nearer and higher cubes cover them.
  for (int k = 0; k < layout.nz; ++k)
    for (int j = 0; j < layout.ny; ++j)
      for (int i = 0; i < layout.nx; ++i)
        drawBoxGlyph(painter, ((i - j) * f) / 2 + layout.offset.x(),
                     ((i + j) * f) / 4 - (k * f) / 2 + layout.offset.y(), f);
}

void TavoGridControl::drawBoxGlyph(QPainter& painter, int x, int y, int size) const
{
  const ThemeManager* theme = ThemeManager::instance();
  const int half = size / 2;
  const int quarter = size / 4;
  // The cube's hexagon around its centre (x, y): at size 40 it reaches 20 pixels to each side, up
  // and down, with the side corners 10 above and below the centre.
  const QPolygon outline({QPoint(x, y - half), QPoint(x + half, y - quarter), QPoint(x + half, y + quarter),
                          QPoint(x, y + half), QPoint(x - half, y + quarter), QPoint(x - half, y - quarter)});

  painter.setPen(Qt::NoPen);
  painter.setBrush(theme->secondary());
  painter.drawPolygon(outline, Qt::OddEvenFill);

  // A faint tint over the lower left face sets it apart from the other two.
  QColor shade = theme->primary();
  shade.setAlpha(50);
  painter.setBrush(shade);
  painter.drawPolygon(QPolygon({QPoint(x, y), QPoint(x, y + half), QPoint(x - half, y + quarter),
                                QPoint(x - half, y - quarter)}),
                      Qt::OddEvenFill);

  // Drawn last, so that neither fill covers the line.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(theme->primary(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.drawPolygon(outline, Qt::OddEvenFill);
}
