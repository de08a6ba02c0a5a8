/*
 * Draws the bins as bars and turns mouse, wheel, pinch and key input into moves of one window of
 * visible bins. Zooming takes an entry from the list of windows, adds the pan offset and hands the
 * sum to setVisibleRange, which clamps it and schedules a repaint. Panning moves the current
 * window and adds the distance really travelled to that offset. Painting and hit testing both
 * start from plotRect and the visible range, so a click finds the bar drawn there. Export hides
 * the popup and the frame, calls the writer for the file kind, then puts both back.
 */
#include "InteractiveChartView.h"

#include "ConfigurationNames.h"
#include "HistogramExport.h"
#include "PopupBox.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QSlider>
#include <QStandardPaths>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

InteractiveChartView::InteractiveChartView(QVector<HistogramBin>&& bins, const QString& title, QWidget* parent)
  : QWidget(parent)
  , m_title(title)
  , m_bins(std::move(bins))
{
  setAutoFillBackground(true);
  // Without strong focus the widget would not take the keyboard by click and tab, and
  // keyPressEvent would stay idle.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(200, 160);
  // Qt delivers gesture events only for grabbed gesture types; event() relies on this one.
  grabGesture(Qt::PinchGesture);

  m_firstVisible = 0;
  // An empty chart also reads 0..0, the same as a chart showing its first bin, so code that
  // indexes m_bins has to test for emptiness first.
  m_lastVisible = m_bins.isEmpty() ? 0 : m_bins.size() - 1;
  // Starts the throttle at construction: wheel, drag and pinch input in the first
  // m_eventThrottleMs milliseconds is dropped.
  m_lastEventTime = QDateTime::currentMSecsSinceEpoch();
  buildDefaultZoomLevels();

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &InteractiveChartView::applyStyle);
  applyStyle();
}

QSize InteractiveChartView::sizeHint() const
{
  return QSize(800, 520);
}

QSize InteractiveChartView::minimumSizeHint() const
{
  return QSize(200, 160);
}

// Runs at construction, on each theme change and from exportToFile, which changes m_borderWidth
// and needs the sheet rebuilt for that to show. The first arg call fills %1 and %2 with the
// colours, the second fills %3 with the width.
void InteractiveChartView::applyStyle()
{
  const ThemeManager* theme = ThemeManager::instance();
  // Scoped to the chart: the popup and the focus dialog style themselves.
  setStyleSheet(QStringLiteral("InteractiveChartView { background: %1; background-color: %1; color: %2; "
                               "border: %3px solid %2; border-radius: 0px; }")
                  .arg(ThemeStyleSheets::colorName(theme->primary(), 255),
                       ThemeStyleSheets::colorName(theme->secondary(), 255))
                  .arg(m_borderWidth));
  update();
}

// ---------------------------------------------------------------------------
// Window, zoom and pan

QRectF InteractiveChartView::plotRect() const
{
  // Margins are 72 left, 44 top, 24 right and 88 below, so 800 x 520 gives a plot of 704 x 388.
  // The floor of 40 keeps both sides positive in a small widget; binAtPoint divides by the width.
  return QRectF(72, 44, std::max(width() - 96, 40), std::max(height() - 132, 40));
}

void InteractiveChartView::setVisibleRange(int first, int last)
{
  const int n = m_bins.size();
  if (n == 0) {
    m_firstVisible = 0;
    m_lastVisible = 0;
    return;
  }
  // The span is one less than the number of bins shown. With 100 bins, a request for -5..14 has
  // span 19 and becomes 0..19, and 90..109 becomes 80..99. A span wider than the data ends as the
  // full range.
  const int span = std::max(last - first, 0);
  const int maxIndex = n - 1;
  if (first < 0) {
    first = 0;
    last = std::min(span, maxIndex);
  } else if (last > maxIndex) {
    last = maxIndex;
    first = std::max(maxIndex - span, 0);
  }
  // An inverted request has span 0 and collapses to the bin at last: 5..3 becomes 3..3.
  first = std::min(first, last);
  m_firstVisible = first;
  m_lastVisible = last;
  update();
}

void InteractiveChartView::buildDefaultZoomLevels()
{
  m_zoomLevels.clear();
  m_zoomLevelIndex = 0;
  const int n = m_bins.size();
  if (n == 0)
    return;
  // Entry 0 has to be the full range, because isAtWidestZoom tests for index 0 and the constructor
  // starts with that range shown.
  m_zoomLevels.append({0, n - 1});
  if (n > 8) {
    int m = n;
    for (;;) {
      // Halves the window down to eight bins: 100 bins give widths 100, 50, 25, 12 and 8, and the
      // single bin appended below follows. The windows all start at bin 0; the pan offset moves
      // them when they are applied.
      const int d = m > 15 ? m / 2 : 8;
      m_zoomLevels.append({0, d - 1});
      // For m below 18 the window just added has eight bins. Going on would add the same window
      // again without end.
      if (m < 18)
        break;
      m = d;
    }
  }
  // With one bin the full range is already {0, 0}, so a second entry would be a duplicate.
  if (n >= 2)
    m_zoomLevels.append({0, 0});
}

void InteractiveChartView::setZoomLevels(QVector<Window>&& levels)
{
  m_zoomLevels = std::move(levels);
  m_zoomLevelIndex = 0;
  if (!m_zoomLevels.isEmpty())
    setVisibleRange(m_panOffset + m_zoomLevels[0].first, m_panOffset + m_zoomLevels[0].second);
  // At index 0 this applies the same window again; it is called for its signals, which tell
  // listeners that the zoom state changed. With an empty list it returns without emitting.
  zoomOut();
}

// Needs a non-empty list and a valid index, which zoomIn and zoomOut ensure. The offset stays as
// it is when the window is clamped, so zooming out and in again returns to the same place: with
// 100 bins and offset 30, {0, 49} shows 30..79, the full range shows 0..99, and the next zoom in
// shows 30..79 again.
void InteractiveChartView::applyZoomLevel()
{
  const Window& level = m_zoomLevels[m_zoomLevelIndex];
  setVisibleRange(m_panOffset + level.first, m_panOffset + level.second);
}

void InteractiveChartView::zoomIn()
{
  // A single visible bin cannot be narrowed further. zoomOut has no such test, since it must be
  // able to leave that state.
  if (m_zooming || m_zoomLevels.isEmpty() || m_firstVisible == m_lastVisible)
    return;
  m_zooming = true;
  if (m_zoomLevelIndex < m_zoomLevels.size() - 1)
    ++m_zoomLevelIndex;
  applyZoomLevel();
  // Cleared before the signals, so that a connected slot may zoom again. The signals also go out
  // when the index was already at its end.
  m_zooming = false;
  emit didZoom();
  emit zoomed(plotRect());
}

void InteractiveChartView::zoomOut()
{
  if (m_zooming || m_zoomLevels.isEmpty())
    return;
  m_zooming = true;
  if (m_zoomLevelIndex > 0)
    --m_zoomLevelIndex;
  applyZoomLevel();
  m_zooming = false;
  emit didZoom();
  emit zoomed(plotRect());
}

void InteractiveChartView::panLeft()
{
  if (m_panning || m_bins.isEmpty())
    return;
  m_panning = true;
  // A third of the span, rounded to the nearest whole bin: 20 visible bins have span 19, and 19 /
  // 3 rounds to 6.
  const int step = static_cast<int>(std::floor((m_lastVisible - m_firstVisible) / 3.0 + 0.5));
  int shift = step;
  if (m_firstVisible - step < 0) {
    // Near the start the window moves only as far as bin 0 and keeps its width: 4..23 with step 6
    // becomes 0..19, a shift of 4.
    shift = m_firstVisible;
    setVisibleRange(0, m_lastVisible - m_firstVisible);
  } else {
    setVisibleRange(m_firstVisible - step, m_lastVisible - step);
  }
  // Records the distance moved, not the step asked for; otherwise the next zoom would place its
  // window too far left.
  m_panOffset -= shift;
  m_panning = false;
  emit didPan();
  emit panned(QPointF(-shift, 0));
}

void InteractiveChartView::panRight()
{
  if (m_panning || m_bins.isEmpty())
    return;
  m_panning = true;
  const int maxIndex = m_bins.size() - 1;
  const int step = static_cast<int>(std::floor((m_lastVisible - m_firstVisible) / 3.0 + 0.5));
  int shift = step;
  // Mirrors panLeft at the upper end: with 100 bins, 77..96 and step 6 would pass bin 99, so the
  // shift is 3 and the window becomes 80..99.
  if (m_lastVisible + step > maxIndex) {
    shift = maxIndex - m_lastVisible;
    setVisibleRange(m_firstVisible + shift, maxIndex);
  } else {
    setVisibleRange(m_firstVisible + step, m_lastVisible + step);
  }
  m_panOffset += shift;
  m_panning = false;
  emit didPan();
  emit panned(QPointF(shift, 0));
}

// Moves the window to the first bin at its present width. Unlike panLeft it emits didPan without
// panned.
void InteractiveChartView::jumpToMinimum()
{
  if (m_panning || m_bins.isEmpty())
    return;
  m_panning = true;
  const int oldFirst = m_firstVisible;
  setVisibleRange(0, m_lastVisible - m_firstVisible);
  m_panOffset -= oldFirst;
  m_panning = false;
  emit didPan();
}

void InteractiveChartView::jumpToMaximum()
{
  if (m_panning || m_bins.isEmpty())
    return;
  m_panning = true;
  const int maxIndex = m_bins.size() - 1;
  // Read before setVisibleRange overwrites it; the offset needs the distance from the old end to
  // the new one.
  const int oldLast = m_lastVisible;
  setVisibleRange(maxIndex - (m_lastVisible - m_firstVisible), maxIndex);
  m_panOffset += maxIndex - oldLast;
  m_panning = false;
  emit didPan();
}

void InteractiveChartView::setMinimumBarWidth(double width)
{
  m_minimumBarWidth = std::max(width, 0.5);
  update();
}

// ---------------------------------------------------------------------------
// Texts

double InteractiveChartView::inUnit(double mev) const
{
  return mev / unitScaleToMeV(energyUnit);
}

QString InteractiveChartView::unitText() const
{
  return QString::fromStdString(unitName(energyUnit));
}

// The bin must be a valid index; it is not checked here. The edges are written with four
// significant digits, as a range whose upper edge is excluded.
QString InteractiveChartView::rangeText(int bin) const
{
  const HistogramBin& b = m_bins[bin];
  return QStringLiteral("%1-<%2").arg(inUnit(b.lowEdge), 0, 'g', 4).arg(inUnit(b.highEdge), 0, 'g', 4);
}

// ---------------------------------------------------------------------------
// Painting

namespace {

// The axis runs from 0.1 at the bottom to the axis top, hence the added 1, as log10(0.1) is -1.
// With a top of 100, a count of 10 stands at 2/3 of the height. Zero is drawn as 0.1, giving a bar
// of no height instead of the logarithm of zero.
double countY(int count, double log10Max, const QRectF& plot)
{
  const double c = count > 0 ? count : 0.1;
  return plot.bottom() - (std::log10(c) + 1.0) / (1.0 + log10Max) * plot.height();
}

} // namespace

void InteractiveChartView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);

  const ThemeManager* theme = ThemeManager::instance();
  const QColor background = theme->primary();
  const QColor foreground = theme->secondary();
  QColor barColor = foreground;
  barColor.setAlphaF(0.4);

  const int w = width();
  const int h = height();
  painter.fillRect(rect(), background);
  // The style sheet's border (none while an export renders the chart).
  QStyleOption option;
  // A QWidget subclass that paints itself gets its style sheet's frame only by drawing PE_Widget.
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

  QFont titleFont = font();
  titleFont.setWeight(QFont::Bold);
  titleFont.setPointSize(11);
  painter.setFont(titleFont);
  painter.setPen(foreground);
  painter.drawText(QRect(12, 8, w - 24, 28), Qt::AlignCenter, m_title);

  const QRectF plot = plotRect();
  painter.setPen(QPen(foreground, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);

  if (m_bins.isEmpty() || m_lastVisible < m_firstVisible) {
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No histogram data"));
    return;
  }

  const double axisTop = countAxisTop();
  const double log10Max = std::log10(axisTop);
  // A top of 1000 gives 4, and the loop below then tries 0.1 up to 10000. Rounding absorbs a
  // logarithm that comes out slightly below a whole number.
  const int decades = static_cast<int>(std::lround(log10Max)) + 1;

  QFont smallFont = font();
  smallFont.setPointSize(8);
  painter.setFont(smallFont);

  for (int i = 0; i <= decades + 1; ++i) {
    const double v = std::pow(10.0, i - 1);
    // Drops powers above the axis top; the 5 percent keeps the top line itself despite rounding in
    // pow.
    if (v > 1.05 * axisTop)
      continue;
    const double y = plot.bottom() - (std::log10(v) + 1.0) / (1.0 + log10Max) * plot.height();
    if (y < plot.top() - 1 || y > plot.bottom() + 1)
      continue;
    painter.setPen(QPen(foreground, 0.2));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(foreground);
    const QString label =
      v >= 1.0 ? QString::number(static_cast<qlonglong>(std::llround(v))) : QString::number(v, 'g', 2);
    painter.drawText(QRectF(4, y - 8, plot.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter, label);
  }

  painter.save();
  painter.translate(16, plot.top() + plot.height() / 2);
  painter.rotate(-90);
  painter.setPen(foreground);
  painter.drawText(QRectF(-80, -8, 160, 16), Qt::AlignCenter, QStringLiteral("Hit Count"));
  painter.restore();

  const int visible = m_lastVisible - m_firstVisible + 1;
  const double slot = plot.width() / visible;
  const double barWidth = std::max(0.82 * slot, m_minimumBarWidth);
  // Negative when the minimum bar width exceeds the slot; bars then overlap their neighbours but
  // stay centred. 1000 bins on 704 pixels have slots of 0.704, so bars 1 wide get an inset of
  // -0.148.
  const double inset = (slot - barWidth) / 2.0;
  painter.setPen(QPen(foreground, 0.5));
  painter.setBrush(barColor);
  for (int j = 0; j < visible; ++j) {
    const double barTop = countY(m_bins[m_firstVisible + j].count, log10Max, plot);
    painter.drawRect(QRectF(plot.left() + j * slot + inset, barTop, barWidth, plot.bottom() - barTop));
  }
  painter.setBrush(Qt::NoBrush);

  drawBinLabels(painter, plot, foreground);

  QFont axisFont = font();
  axisFont.setWeight(QFont::Bold);
  painter.setFont(axisFont);
  painter.setPen(foreground);
  painter.drawText(QRectF(plot.left(), h - 28, plot.width(), 20), Qt::AlignCenter,
                   QStringLiteral("Energy Deposited (") + unitText() + QStringLiteral(")"));

  // A run without deposits still shows its axes; say why there are no bars.
  const bool noDeposits =
    std::all_of(m_bins.cbegin(), m_bins.cend(), [](const HistogramBin& bin) { return bin.count == 0; });
  // Tests all bins, not the visible window, so zooming into an empty stretch of a run with
  // deposits does not bring up this text.
  if (noDeposits) {
    painter.setFont(titleFont);
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No energy deposited in this run"));
  }
}

double InteractiveChartView::countAxisTop() const
{
  int maxCount = 0;
  for (int i = std::max(m_firstVisible, 0); i <= m_lastVisible && i < m_bins.size(); ++i)
    maxCount = std::max(maxCount, m_bins[i].count);
  // A bar that reached the top edge would look cut off, with no count
  // written at its height.
  double top = 1.0;
  // Strictly above the maximum: 99 gives 100, but 100 gives 1000. Without hits the top stays 1,
  // whose logarithm is 0, and the axis still covers the decade from 0.1 to 1.
  while (top <= maxCount)
    top *= 10.0;
  return top;
}

void InteractiveChartView::drawBinLabels(QPainter& painter, const QRectF& plot, const QColor& color) const
{
  if (m_bins.isEmpty() || m_lastVisible < m_firstVisible)
    return;
  const int visible = m_lastVisible - m_firstVisible + 1;
  // Scales with the chart's width: eleven at 1920 pixels, four at 800, never below two.
  const int labelCount = std::max(2, 11 * width() / 1920);
  const int step = std::max(1, visible / labelCount);
  QFont labelFont = font();
  labelFont.setPointSize(8);
  painter.setFont(labelFont);
  painter.setPen(color);
  for (int i = m_firstVisible;; i += step) {
    // When the next step would pass the end, this label goes to the last bin instead, which also
    // ends the loop. With 0..99 visible and step 25 the labels stand at bins 0, 25, 50 and 99.
    const int r = i + step > m_lastVisible ? m_lastVisible : i;
    const double x = plot.left() + (r - m_firstVisible + 0.5) * plot.width() / visible;
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 5));
    // The last label may be wider than the margin right of the plot: kept
    // inside the chart so that its upper edge stays readable.
    QRectF box(x - 48, plot.bottom() + 8, 96, 28);
    if (box.right() > width() - 2)
      box.moveRight(width() - 2);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, rangeText(r));
    if (r == m_lastVisible)
      break;
  }
}

// ---------------------------------------------------------------------------
// Input

int InteractiveChartView::binAtPoint(const QPoint& point) const
{
  const QRectF plot = plotRect();
  if (!plot.contains(QPointF(point)) || m_bins.isEmpty() || m_lastVisible < m_firstVisible)
    return -1;
  const int visible = m_lastVisible - m_firstVisible + 1;
  const int c = static_cast<int>((point.x() - plot.left()) / plot.width() * visible);
  // QRectF::contains accepts points on the edge, and a point on the right edge gives c equal to
  // visible, one past the last bar.
  return c >= 0 && c < visible ? m_firstVisible + c : -1;
}

// Wheel, drag and pinch share this one time stamp. A refused event does not renew it, so a steady
// stream still gets through about once per interval. Keys and the public slots are not throttled.
bool InteractiveChartView::acceptThrottled()
{
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - m_lastEventTime < m_eventThrottleMs)
    return false;
  m_lastEventTime = now;
  return true;
}

bool InteractiveChartView::event(QEvent* event)
{
  if (event->type() == QEvent::Gesture)
    return gestureEvent(static_cast<QGestureEvent*>(event));
  return QWidget::event(event);
}

bool InteractiveChartView::gestureEvent(QGestureEvent* event)
{
  auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
  // The null test comes first, so that a gesture event without a pinch does not use up the
  // interval.
  if (pinch == nullptr || !acceptThrottled())
    return false;
  if (pinch->scaleFactor() < 1.0)
    zoomOut();
  else if (pinch->scaleFactor() > 1.0)
    zoomIn();
  return false;
}

void InteractiveChartView::mousePressEvent(QMouseEvent* event)
{
  if (m_popup != nullptr && m_popup->isVisible())
    m_popup->hide();
  // Stored before the bin test, so a drag that begins outside the plot also has a valid starting
  // point.
  m_lastMousePos = event->localPos().toPoint();
  setFocus(Qt::MouseFocusReason);
  const int index = binAtPoint(m_lastMousePos);
  if (index < 0 || index >= m_bins.size())
    return;
  showPopupFor(index, m_lastMousePos);
}

void InteractiveChartView::showPopupFor(int bin, const QPoint& position)
{
  const HistogramBin& b = m_bins[bin];
  const QString unit = unitText();
  // Only the separator between the edges becomes a dash; an exponent's
  // minus sign stays.
  const QString title = QStringLiteral("%1 — <%2 ")
                          .arg(inUnit(b.lowEdge), 0, 'g', 4)
                          .arg(inUnit(b.highEdge), 0, 'g', 4) +
                        unit;
  // A total of zero gives 0 percent instead of a division by zero; 25 hits of 200 give 12.500%.
  // The average below guards an empty bin likewise.
  const double percent = totalHits > 0 ? static_cast<double>(b.count) / totalHits * 100.0 : 0.0;
  const QString value = QString::number(percent, 'f', 3) + QStringLiteral("%");
  const double average = b.count > 0 ? b.energySum / b.count : 0.0;
  // The first two arg calls fill %1, in both places, and %2. The last call fills the remaining
  // markers in ascending order, so its arguments must stay in the order sum, average, unit.
  const QString detail = QStringLiteral("Hits: %1\nFraction of total: %1 / %2 hits\nEnergy Deposited: %3 %5\n"
                                        "Avg Energy per hit: %4 %5")
                           .arg(b.count)
                           .arg(totalHits)
                           .arg(QString::number(inUnit(b.energySum), 'f', 2),
                                QString::number(inUnit(average), 'f', 6), unit);
  // Created once and reused; it is restyled at each showing to follow the current theme.
  if (m_popup == nullptr)
    m_popup = new PopupBox(this);
  m_popup->applyStyle();
  m_popup->setTexts(title, value, detail);
  m_popup->showAt(position);
  emit shouldRefresh();
}

// Empty on purpose of effect: QWidget's own handler would ignore the event and pass it on to the
// parent.
void InteractiveChartView::mouseReleaseEvent(QMouseEvent*)
{
}

void InteractiveChartView::mouseMoveEvent(QMouseEvent* event)
{
  if (!acceptThrottled())
    return;
  if (!(event->buttons() & Qt::LeftButton))
    return;
  const QPoint position = event->localPos().toPoint();
  const int dx = position.x() - m_lastMousePos.x();
  // The bars follow the pointer: dragging right brings in lower bins. The distance counts from the
  // press or the last accepted drag move, and its size beyond two pixels does not change the step.
  if (dx > 2)
    panLeft();
  else if (dx < -2)
    panRight();
  m_lastMousePos = position;
}

void InteractiveChartView::wheelEvent(QWheelEvent* event)
{
  if (!acceptThrottled())
    return;
  // One level per accepted event, however large the turn; a purely horizontal scroll has delta 0
  // and does nothing.
  const int delta = event->angleDelta().y();
  if (delta > 0)
    zoomIn();
  else if (delta < 0)
    zoomOut();
}

void InteractiveChartView::keyPressEvent(QKeyEvent* event)
{
  const bool jump = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  switch (event->key()) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
  case Qt::Key_Up:
    zoomIn();
    break;
  case Qt::Key_Minus:
  case Qt::Key_Down:
    zoomOut();
    break;
  case Qt::Key_Left:
    if (jump)
      jumpToMinimum();
    else
      panLeft();
    break;
  case Qt::Key_Right:
    if (jump)
      jumpToMaximum();
    else
      panRight();
    break;
  default:
    // Passes other keys on, so that the parent can still handle them.
    QWidget::keyPressEvent(event);
  }
}

void InteractiveChartView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // No layout is stored: plotRect follows the current size at each call, so a repaint is enough.
  update();
}

// ---------------------------------------------------------------------------
// Focus dialog

void InteractiveChartView::showFocusDialog()
{
  if (m_bins.isEmpty())
    return;
  auto* dialog = new QDialog(this, Qt::Popup | Qt::FramelessWindowHint);
  // A click outside closes a popup window, and this attribute then deletes it; each call therefore
  // builds a new dialog.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("focusDialog"));
  const ThemeManager* theme = ThemeManager::instance();
  dialog->setStyleSheet(QStringLiteral("QDialog { background-color: %1; border: 1px solid %2; } "
                                       "QLabel { color: %2; background: transparent; }")
                          .arg(ThemeStyleSheets::colorName(theme->primary(), 255),
                               ThemeStyleSheets::colorName(theme->secondary(), 255)) +
                        ThemeStyleSheets::slider());
  auto* layout = new QVBoxLayout(dialog);
  auto* label = new QLabel(dialog);
  auto* slider = new QSlider(Qt::Horizontal, dialog);
  layout->addWidget(label);
  layout->addWidget(slider);

  const int centre = (m_firstVisible + m_lastVisible) / 2;
  slider->setRange(0, m_bins.size() - 1);
  // Set before the signal is connected, so that opening the dialog does not pan the chart. The
  // label is filled by hand for the same reason.
  slider->setValue(centre);
  label->setText(rangeText(centre));

  connect(slider, &QSlider::valueChanged, dialog, [this, label](int v) {
    if (m_panning || m_bins.isEmpty())
      return;
    m_panning = true;
    const int span = m_lastVisible - m_firstVisible;
    // Centres the window on the slider's bin: with span 19, value 50 shows 41..60. Near the ends
    // setVisibleRange clamps it, so value 2 shows 0..19, and the offset below takes the distance
    // really moved.
    const int start = v - span / 2;
    const int oldFirst = m_firstVisible;
    setVisibleRange(start, start + span);
    m_panOffset += m_firstVisible - oldFirst;
    label->setText(rangeText(v));
    m_panning = false;
    emit didPan();
  });

  dialog->resize(260, 70);
  // The dialog is a window of its own, so it needs global coordinates; 280 is its width of 260
  // plus a gap of 20 to the chart's right edge.
  dialog->move(mapToGlobal(QPoint(width() - 280, 8)));
  dialog->show();
}

// ---------------------------------------------------------------------------
// Export

void InteractiveChartView::exportChart()
{
  // Changes the member itself; a later export finds the underscores already in place.
  exportBaseName.replace(QLatin1Char(' '), QLatin1Char('_'));
  const QString suggested =
    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/") + exportBaseName;
  const QString name =
    QFileDialog::getSaveFileName(this, QStringLiteral("Export Histogram"), suggested,
                                 QStringLiteral("PNG Image (*.png);;PDF Document (*.pdf);;CSV Data (*.csv)"));
  // An empty name means the dialog was cancelled, which is not reported as an error.
  if (name.isEmpty())
    return;
  const QString error = exportToFile(name);
  if (!error.isEmpty())
    TavoMessageBox::warning(this, QStringLiteral("Export Failed"), error);
}

QString InteractiveChartView::exportToFile(QString path)
{
  const Qt::CaseSensitivity anyCase = Qt::CaseInsensitive;
  // An unknown ending is kept and extended: run.txt becomes run.txt.png, while Scan.PDF stays as
  // it is.
  if (!path.endsWith(QLatin1String(".png"), anyCase) && !path.endsWith(QLatin1String(".pdf"), anyCase) &&
      !path.endsWith(QLatin1String(".csv"), anyCase))
    path += QStringLiteral(".png");

  // The picture is taken without the frame the chart has on screen, and
  // without a bar's popup: it describes one click, not the chart.
  const bool popupShown = m_popup != nullptr && m_popup->isVisible();
  if (popupShown)
    m_popup->hide();
  // The frame comes from the style sheet, so the sheet must be rebuilt before the writer runs.
  // There is no return between here and the restoring lines, so a failed write also gets its frame
  // and popup back.
  m_borderWidth = 0;
  applyStyle();
  QString error;
  if (path.endsWith(QLatin1String(".png"), anyCase))
    error = writeChartPng(this, path);
  else if (path.endsWith(QLatin1String(".pdf"), anyCase))
    error = writeChartPdf(this, path);
  else
    error = writeHistogramCsv(path, m_bins, totalHits, energyUnit);
  // Has to match the initial value of m_borderWidth in the header, or the frame would change after
  // the first export.
  m_borderWidth = 2;
  applyStyle();
  if (popupShown)
    m_popup->show();
  return error;
}

// Uses the path as given, without adding an ending, and reduces the writer's error text to success
// or failure.
bool InteractiveChartView::exportCsv(const QString& path)
{
  return writeHistogramCsv(path, m_bins, totalHits, energyUnit).isEmpty();
}
