/*
 * Builds a row of fixed-size icon buttons and wires their clicks straight to an
 * InteractiveChartView. The constructor creates and lays out the buttons, and attachTo later
 * connects them, so clicks before that do nothing. The toolbar never changes a button's enabled
 * state after construction; other code does so through the accessors.
 */
#include "ChartToolbar.h"

#include "AuxilliaryButton.h"
#include "InteractiveChartView.h"
#include "ThemeManager.h"

#include <QGridLayout>
#include <QPainter>
#include <QSpacerItem>

namespace {

AuxilliaryButton* makeButton(QWidget* parent, ButtonIcon icon, const QString& tip, bool repeat, bool accent = false)
{
  auto* button = new AuxilliaryButton(parent, accent, false);
  button->setIconId(icon);
  button->setToolTip(tip);
  button->setFixedSize(40, 40);
  // A held button clicks again after 300 ms and then every 100 ms, which suits stepwise zooming
  // and panning. The jumps, the dialog and the export must run once per press.
  if (repeat) {
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(300);
    button->setAutoRepeatInterval(100);
  }
  return button;
}

} // namespace

ChartToolbar::ChartToolbar(QWidget* parent)
  : QWidget(parent)
{
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(120);
  // QWidget::update has several overloads; the empty qOverload selects the one without arguments.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));

  m_layout = new QGridLayout(this);
  m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_zoomOut = makeButton(this, ButtonIcon::Minus, QStringLiteral("zoom out"), true);
  m_zoomIn = makeButton(this, ButtonIcon::Plus, QStringLiteral("zoom in"), true);
  m_left = makeButton(this, ButtonIcon::Left, QStringLiteral("left"), true);
  m_right = makeButton(this, ButtonIcon::Right, QStringLiteral("right"), true);
  m_minimum = makeButton(this, ButtonIcon::Minimum, QStringLiteral("minimum"), false);
  m_maximum = makeButton(this, ButtonIcon::Maximum, QStringLiteral("maximum"), false);
  m_focus = makeButton(this, ButtonIcon::Focus, QStringLiteral("focus"), false);
  m_save = makeButton(this, ButtonIcon::Save, QStringLiteral("save"), false, true);

  m_layout->addWidget(m_zoomOut, 0, 0);
  m_layout->addWidget(m_zoomIn, 0, 1);
  m_layout->addWidget(m_left, 0, 2);
  m_layout->addWidget(m_right, 0, 3);
  m_layout->addWidget(m_minimum, 0, 4);
  m_layout->addWidget(m_maximum, 0, 5);
  m_layout->addWidget(m_focus, 0, 6);
  // The expanding spacer takes the spare width and so pushes the save button to the right edge.
  m_layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 7);
  m_layout->addWidget(m_save, 0, 8);

  // Only zooming in and saving are available at first.
  for (AuxilliaryButton* button : {m_zoomOut, m_left, m_right, m_minimum, m_maximum, m_focus})
    button->setEnabled(false);
  update();
}

void ChartToolbar::attachTo(InteractiveChartView* chart)
{
  if (chart == nullptr)
    return;
  m_chart = chart;
  // Call this once per chart: Qt keeps duplicate connections, so attaching the same chart twice
  // would make one click act twice. Attaching another chart does not disconnect the earlier one.
  connect(m_zoomOut, &QAbstractButton::clicked, chart, &InteractiveChartView::zoomOut);
  connect(m_zoomIn, &QAbstractButton::clicked, chart, &InteractiveChartView::zoomIn);
  connect(m_left, &QAbstractButton::clicked, chart, &InteractiveChartView::panLeft);
  connect(m_right, &QAbstractButton::clicked, chart, &InteractiveChartView::panRight);
  connect(m_minimum, &QAbstractButton::clicked, chart, &InteractiveChartView::jumpToMinimum);
  connect(m_maximum, &QAbstractButton::clicked, chart, &InteractiveChartView::jumpToMaximum);
  connect(m_focus, &QAbstractButton::clicked, chart, &InteractiveChartView::showFocusDialog);
  connect(m_save, &QAbstractButton::clicked, chart, &InteractiveChartView::exportChart);
}

void ChartToolbar::paintEvent(QPaintEvent* event)
{
  {
    // The inner block ends the painter before the base class handles the event, so two painters
    // are never active on this widget at once.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = ThemeManager::instance()->secondary();
    fill.setAlphaF(0.24);
    painter.fillRect(rect(), fill);
  }
  QWidget::paintEvent(event);
}
