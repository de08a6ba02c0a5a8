#pragma once

#include "ConfigurationTypes.h"
#include "HistogramBin.h"

#include <QPair>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>

class PopupBox;
class QGestureEvent;
class QPainter;

// The deposit histogram, painted by hand: a window of consecutive bins drawn
// as bars on a logarithmic hit-count axis, zoomed through a list of windows,
// panned by thirds of the window, with a popup for a clicked bar and export
// as PNG, PDF or CSV. The bins never change once the chart holds them; a new
// data set means a new chart.
class InteractiveChartView : public QWidget
{
  Q_OBJECT
public:
  using Window = QPair<int, int>;  // first and last bin index, both inclusive

  InteractiveChartView(QVector<HistogramBin>&& bins, const QString& title, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Replaces the zoom windows (widest first) and shows the widest one,
  // shifted by the pan so far.
  void setZoomLevels(QVector<Window>&& levels);
  void setMinimumBarWidth(double width);
  // Shows the bins first..last, moved back inside the bins when they stick
  // out, keeping the width.
  void setVisibleRange(int first, int last);

  QRectF plotRect() const;
  // The bin under a point of the widget, or -1.
  int binAtPoint(const QPoint& point) const;

  int firstVisibleBin() const { return m_firstVisible; }
  int lastVisibleBin() const { return m_lastVisible; }
  bool isAtWidestZoom() const { return m_zoomLevelIndex == 0; }
  bool isAtNarrowestZoom() const { return !m_zoomLevels.isEmpty() && m_zoomLevelIndex == m_zoomLevels.size() - 1; }
  const QVector<HistogramBin>& bins() const { return m_bins; }
  const QVector<Window>& zoomLevels() const { return m_zoomLevels; }
  int zoomLevelIndex() const { return m_zoomLevelIndex; }
  int panOffset() const { return m_panOffset; }
  const QString& title() const { return m_title; }
  // Null until the first bar click.
  PopupBox* popup() const { return m_popup; }
  // The count at the top of the count axis: the first power of ten above
  // the tallest visible bar, so that every bar ends below a labelled line.
  double countAxisTop() const;

  // Writes the table of all bins; false when the file could not be written,
  // in which case an earlier file of that name is left as it was.
  bool exportCsv(const QString& path);
  // Writes the chart to a file whose kind follows the name's ending (.png,
  // .pdf or .csv, any case; ".png" is appended to any other name). Returns
  // the error text, empty on success. Leaves an earlier file untouched when
  // the write fails.
  QString exportToFile(QString path);

  // Denominator of every percentage; set by the creator.
  int totalHits = 0;
  // Suggested export file name, without extension; set by the creator.
  QString exportBaseName;
  // The unit every energy text of the chart is written in, the CSV included;
  // the bins themselves stay in MeV.
  UnitScale::Type energyUnit = UnitScale::MeV;

public slots:
  void zoomIn();
  void zoomOut();
  void panLeft();
  void panRight();
  void jumpToMinimum();
  void jumpToMaximum();
  void showFocusDialog();
  void exportChart();
  void applyStyle();

signals:
  void didZoom();
  void didPan();
  void zoomed(const QRectF& newPlotArea);
  void panned(const QPointF& delta);
  void resetZoom();
  void shouldRefresh();

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool gestureEvent(QGestureEvent* event);
  // True when the throttled input may go on; it then takes the time.
  bool acceptThrottled();
  void buildDefaultZoomLevels();
  void applyZoomLevel();
  void drawBinLabels(QPainter& painter, const QRectF& plot, const QColor& color) const;
  // The energy in MeV as a number of the chart's unit.
  double inUnit(double mev) const;
  QString unitText() const;
  QString rangeText(int bin) const;
  void showPopupFor(int bin, const QPoint& position);

  PopupBox* m_popup = nullptr;
  int m_zoomLevelIndex = 0;
  qint64 m_lastEventTime = 0;
  int m_eventThrottleMs = 100;
  QVector<Window> m_zoomLevels;
  bool m_zooming = false;
  bool m_panning = false;
  int m_panOffset = 0;
  int m_firstVisible = 0;
  int m_lastVisible = 0;
  double m_minimumBarWidth = 1.0;
  QString m_title;
  QPoint m_lastMousePos;
  QVector<HistogramBin> m_bins;
  int m_borderWidth = 2;
};
