/*
 * Shows a run's progress and passes on the wish to stop it, without ending anything itself. A run
 * calls begin, then showProgress as events finish, showStopping once a stop is asked for, and end.
 * floatHost tells the two placements apart: set, the strip follows the host's size through an
 * event filter; null, the layout of the reserved place governs it.
 */
#include "RunProgressPanel.h"

#include "PrimaryButton.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The unit grows with the length: 3200 ms gives "3.2 s", 125000 ms gives "2 min 05 s" and 3720000
// ms gives "1 h 02 min". From an hour on the seconds are dropped.
QString duration(qint64 ms)
{
  const double seconds = ms / 1000.0;
  if (seconds < 60.0)
    return QStringLiteral("%1 s").arg(seconds, 0, 'f', 1);
  const qint64 whole = ms / 1000;
  if (whole < 3600)
    return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1 h %2 min").arg(whole / 3600).arg((whole % 3600) / 60, 2, 10, QLatin1Char('0'));
}

} // namespace

RunProgressPanel::RunProgressPanel(QWidget* parent)
  : QWidget(parent)
{
  // The style sheet in applyTheme selects by this name, which keeps the border and background off
  // the child widgets.
  setObjectName(QStringLiteral("RunProgressPanel"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(10);
  textLabel = new QLabel(this);
  bar = new QProgressBar(this);
  bar->setTextVisible(false);
  bar->setFixedHeight(10);
  bar->setMinimumWidth(200);
  stopButton = new PrimaryButton(QStringLiteral("Stop"), this);
  stopButton->setToolTip(QStringLiteral("End the run after the current event and keep the events done"));
  row->addWidget(textLabel, 1);
  row->addWidget(bar, 1);
  row->addWidget(stopButton);
  connect(stopButton, &QPushButton::clicked, this, &RunProgressPanel::stopRequested);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &RunProgressPanel::applyTheme);
  applyTheme();
  hide();
}

// The time left assumes the rest runs at the average rate so far: 50 of 200 events in 10000 ms
// leave 10000 * 150 / 50 = 30000 ms, shown as "30.0 s". The product is taken in 64 bits and before
// the division, so little is lost to rounding.
QString RunProgressPanel::progressText(int done, int total, qint64 elapsedMs)
{
  const QLocale locale = QLocale::system();
  QString text = QStringLiteral("Running: %1 of %2 events · %3 elapsed")
                   .arg(locale.toString(done), locale.toString(total), duration(elapsedMs));
  // The rate of the events done so far; none yet tells nothing.
  if (done > 0 && total > done)
    text += QStringLiteral(" · about %1 left").arg(duration(elapsedMs * (total - done) / done));
  return text;
}

// Undoes what showStopping did to the button and resets the figures before the strip appears, so
// the last run's state is not seen. raise puts a floating strip above its siblings.
void RunProgressPanel::begin(int total)
{
  stopButton->setEnabled(true);
  stopButton->setText(QStringLiteral("Stop"));
  showProgress(0, total, 0);
  fitToHost();
  show();
  raise();
}

void RunProgressPanel::showProgress(int done, int total, qint64 elapsedMs)
{
  // QProgressBar shows a busy animation for a range of 0 to 0 and ignores values outside its
  // range, so the top is at least 1 and the value is capped by it.
  bar->setRange(0, std::max(1, total));
  bar->setValue(std::min(done, std::max(1, total)));
  textLabel->setText(progressText(done, total, elapsedMs));
  emit progressShown();
}

void RunProgressPanel::showStopping()
{
  stopButton->setEnabled(false);
  stopButton->setText(QStringLiteral("Stopping…"));
}

void RunProgressPanel::end()
{
  hide();
}

void RunProgressPanel::placeOver(QWidget* host)
{
  stopFloating();
  setParent(host);
  // The host is also made the parent, so the strip does not outlive it while it floats there.
  floatHost = host;
  host->installEventFilter(this);
  fitToHost();
  hide();
}

// The place takes its fixed height from the strip's size hint, and adding the strip to the layout
// makes it a child of the place. Hiding the strip therefore leaves the height as it was.
QWidget* RunProgressPanel::reservePlace(QWidget* owner)
{
  stopFloating();
  auto* place = new QWidget(owner);
  place->setObjectName(QStringLiteral("RunProgressPlace"));
  auto* layout = new QVBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  place->setFixedHeight(sizeHint().height());
  place->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hide();
  return place;
}

void RunProgressPanel::stopFloating()
{
  if (floatHost != nullptr)
    floatHost->removeEventFilter(this);
  floatHost = nullptr;
}

void RunProgressPanel::fitToHost()
{
  if (floatHost == nullptr)
    return;
  const int height = sizeHint().height();
  // Sits on the host's lower edge: a host 500 high and a strip 36 high put its top at 464.
  setGeometry(0, floatHost->height() - height, floatHost->width(), height);
}

bool RunProgressPanel::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == floatHost && event->type() == QEvent::Resize)
    fitToHost();
  // The resize is only observed, and the host still receives it.
  return QWidget::eventFilter(watched, event);
}

// Runs once at construction and again on each theme change. A QWidget subclass paints its style
// sheet background only with WA_StyledBackground set.
void RunProgressPanel::applyTheme()
{
  ThemeManager* theme = ThemeManager::instance();
  // Opaque, with a line on top: it may lie over the foot of a page.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#RunProgressPanel { background-color: %1; border-top: 1px solid %2; }")
                  .arg(ThemeStyleSheets::colorName(theme->primary(), 255),
                       ThemeStyleSheets::colorName(theme->secondary(), 255)));
  textLabel->setStyleSheet(
    QStringLiteral("background-color: transparent; color: %1;").arg(ThemeStyleSheets::colorName(theme->secondary(), 255)));
  bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; border-radius: 3px; background: %2; }"
                                    "QProgressBar::chunk { background-color: %1; }")
                       .arg(ThemeStyleSheets::colorName(theme->secondary(), 255),
                            ThemeStyleSheets::colorName(theme->primary(), 255)));
}
