/*
 * Draws hits as framed two-line rows and reports presses on them. The model hands out references
 * into a hit list owned elsewhere, and the delegate takes the hit straight from the model instead
 * of through data(), so it draws only for a HitsListModel. sizeHint and paint build the same fonts
 * and use the same margins; they have to change together, or the rows no longer fit their text.
 * The view turns a left press into a row number and leaves the meaning of it to the receiver.
 */
#include "HitsListModel.h"

#include "ConfigurationNames.h"
#include "RunConfiguration.h"
#include "ThemeManager.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Margins of a row, as the frame and the text block sit in it.
constexpr int frameTop = 1;
constexpr int frameBottom = 1;
// Leaves a gap between the frame and the right edge of the row.
constexpr int frameRight = 10;
constexpr int innerHorizontal = 10;
constexpr int innerVertical = 5;
constexpr int lineSpacing = 2;
constexpr int swatchSize = 15;
constexpr int swatchGap = 8;

// Only the family is taken over; the size is Qt's default for a new font, not that of the view's
// font.
QFont energyFont(const QFont& base)
{
  QFont font(base.family());
  font.setWeight(QFont::Bold);
  return font;
}

// Two points smaller than the view's font, so 11 points give 9. The base font has to be sized in
// points.
QFont lineageFont(const QFont& base)
{
  QFont font(base.family());
  font.setPointSizeF(base.pointSizeF() - 2);
  return font;
}

QFont arrowFont(const QFont& base)
{
  QFont font(base.family());
  font.setPointSize(16);
  return font;
}

} // namespace

HitsListModel::HitsListModel(QObject* parent) : QAbstractListModel(parent) {}

// Both members change between the begin and end calls, so that views drop their old indexes and
// ask again. A null list gives a model without rows.
void HitsListModel::reset(const std::vector<EventHit>* hits, std::vector<int> cellIds)
{
  beginResetModel();
  m_hits = hits;
  m_cellIds = std::move(cellIds);
  endResetModel();
}

int HitsListModel::rowCount(const QModelIndex& parent) const
{
  if (parent.isValid() || m_hits == nullptr)
    return 0;
  // The shorter list sets the count, so hitAt and cellIdAt, which check nothing themselves, are
  // both valid for each row below it.
  return static_cast<int>(std::min(m_hits->size(), m_cellIds.size()));
}

QVariant HitsListModel::data(const QModelIndex& index, int role) const
{
  // With a null list rowCount() is 0, so this test also keeps hitAt from dereferencing it.
  if (!index.isValid() || index.row() >= rowCount())
    return QVariant();
  const EventHit& hit = hitAt(index.row());
  switch (role) {
  case Qt::DisplayRole: return HitCompactCellDelegate::energyText(hit);
  case Qt::ToolTipRole: return HitCompactCellDelegate::lineageText(hit);
  case Qt::DecorationRole: return hit.color;
  case CellIdRole: return cellIdAt(index.row());
  default: return QVariant();
  }
}

HitCompactCellDelegate::HitCompactCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString HitCompactCellDelegate::energyText(const EventHit& hit)
{
  // The stored deposit is divided by the unit's size: with a factor of 0.001, a deposit of 0.0125
  // reads 12.5000. The unit is looked up on each call, so a changed setting shows at the next
  // repaint.
  return QStringLiteral("Energy: %1 %2")
      .arg(hit.energyDeposited / unitScaleToMeV(runConfiguration.unitScale), 0, 'f', 4)
      .arg(QString::fromStdString(unitName(runConfiguration.unitScale)));
}

QString HitCompactCellDelegate::lineageText(const EventHit& hit)
{
  return QStringLiteral("%1 \u2022 Track %2 (parent %3)")
      .arg(particleNameFromPdg(hit.pdgEncoding, false))
      .arg(hit.trackID)
      .arg(hit.parentID);
}

// The taller of text block and arrow decides. With lines of 18 and 14 pixels and an arrow of 25,
// the text needs 18 + 2 + 14 + 10 = 44, and the row is 46 high. The index is not used, which is
// what lets the view treat all rows as equally high.
QSize HitCompactCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
  const int firstLine = std::max(swatchSize, QFontMetrics(energyFont(option.font)).height());
  const int secondLine = QFontMetrics(lineageFont(option.font)).height();
  const int text = firstLine + lineSpacing + secondLine;
  const int arrow = QFontMetrics(arrowFont(option.font)).height();
  return {200, frameTop + std::max(text + 2 * innerVertical, arrow) + frameBottom};
}

void HitCompactCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
  // Behind a proxy model the cast fails and the row stays blank.
  const auto* model = qobject_cast<const HitsListModel*>(index.model());
  if (model == nullptr)
    return;
  const EventHit& hit = model->hitAt(index.row());
  const ThemeManager* theme = ThemeManager::instance();
  QColor secondary = theme->secondary();
  secondary.setAlpha(255);

  painter->save();
  const QRect frame = option.rect.adjusted(0, frameTop, -frameRight, -frameBottom);
  if (option.state & QStyle::State_MouseOver) {
    QColor hover = theme->tertiary();
    hover.setAlpha(60);
    painter->fillRect(frame, hover);
  }
  painter->setPen(QPen(secondary, 1));
  painter->setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
  // shrunk by one to stay within the frame.
  painter->drawRect(frame.adjusted(0, 0, -1, -1));

  const QFont bold = energyFont(option.font);
  const QFont small = lineageFont(option.font);
  const QFont arrow = arrowFont(option.font);
  const int firstLine = std::max(swatchSize, QFontMetrics(bold).height());
  const QRect inner = frame.adjusted(innerHorizontal, innerVertical, -innerHorizontal, -innerVertical);

  // right() is the last pixel inside, so a width of advance + 1 makes the arrow end exactly at
  // inner.right(). It spans the whole frame height because the arrow may be taller than the text
  // block.
  const QRect arrowRect(inner.right() - QFontMetrics(arrow).horizontalAdvance(QStringLiteral("\u25b6")), frame.top(),
                        QFontMetrics(arrow).horizontalAdvance(QStringLiteral("\u25b6")) + 1, frame.height());
  const int textRight = arrowRect.left() - innerHorizontal;

  // Centred on the first line: a line of 19 pixels puts the 15-pixel swatch 2 pixels down.
  const QRect swatch(inner.left(), inner.top() + (firstLine - swatchSize) / 2, swatchSize, swatchSize);
  painter->fillRect(swatch, hit.color);

  painter->setPen(secondary);
  painter->setFont(bold);
  const QRect energyRect(swatch.right() + 1 + swatchGap, inner.top(), textRight - swatch.right() - swatchGap,
                         firstLine);
  painter->drawText(energyRect, Qt::AlignLeft | Qt::AlignVCenter, energyText(hit));

  painter->setFont(small);
  const QRect lineageRect(inner.left(), inner.top() + firstLine + lineSpacing, textRight - inner.left(),
                          QFontMetrics(small).height());
  painter->drawText(lineageRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(small).elidedText(lineageText(hit), Qt::ElideRight, lineageRect.width()));

  painter->setFont(arrow);
  painter->drawText(arrowRect, Qt::AlignCenter, QStringLiteral("\u25b6"));
  painter->restore();
}

HitListView::HitListView(QWidget* parent) : QListView(parent)
{
  // Every row has the same height: the view then lays out a million rows
  // without asking each one for its size.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
}

void HitListView::mousePressEvent(QMouseEvent* event)
{
  // The row is settled before the base class handles the press, which could scroll or change the
  // view.
  const QModelIndex index = indexAt(event->pos());
  const bool pick = event->button() == Qt::LeftButton && index.isValid();
  QListView::mousePressEvent(event);
  // Last: a receiver may replace the list this view belongs to.
  if (pick)
    emit rowPressed(index.row());
}
