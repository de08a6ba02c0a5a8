/*
 * Builds the frame that setup panels share: a header with an arrow button and a title, above a
 * scroll area holding the control rows. The constructor creates the widgets first, then nests the
 * layouts, and applies the theme last because styling needs the scroll area to exist. Subclasses
 * put their first controls in contentLayout and get further rows from addContentRow. Clicking the
 * arrow hides or shows the scroll area, and a theme change runs applyTheme again.
 */
#include "CtrlWidget.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CtrlWidget::CtrlWidget(QWidget* parent)
  : QWidget(parent)
{
  // Lets Qt paint the Window brush that applyTheme puts in the palette.
  setAutoFillBackground(true);
  // Going through a lambda keeps the call virtual, so a subclass's override runs on a theme
  // change. Passing this as context ends the connection with the panel.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { applyTheme(); });

  headerLayout = new QHBoxLayout;
  headerLayout->setContentsMargins(10, 0, 10, 0);
  headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  headerLayout->setSpacing(6);

  headerButton = new QPushButton(QStringLiteral("▽"), this);
  // installEventFilter needs a real object, so a panel without a parent goes unfiltered.
  if (parent)
    headerButton->installEventFilter(parent);
  headerButton->setStyleSheet(QStringLiteral("QPushButton {    padding: -2px 0px 0px 0px;    margin: 0px;"
                                             "    border: none;    text-align: top left;}"));
  headerButton->setContentsMargins(0, 0, 0, 0);
  QFont arrowFont = headerButton->font();
  arrowFont.setPointSize(20);
  headerButton->setFont(arrowFont);
  headerButton->setFixedSize(20, 20);

  // Titles may carry names the user typed: never interpret them as markup.
  titleLabel = new QLabel(QString(), this);
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  QFont titleFont = titleLabel->font();
  titleFont.setWeight(QFont::Bold);
  titleLabel->setFont(titleFont);

  headerLayout->addWidget(headerButton);
  headerLayout->addWidget(titleLabel);

  contentWidget = new QWidget(this);
  contentScrollArea = new QScrollArea(this);
  contentScrollArea->setObjectName(QStringLiteral("innerScrollArea"));
  contentScrollArea->setWidgetResizable(true);
  contentScrollArea->setWidget(contentWidget);
  contentScrollArea->setContentsMargins(0, 0, 0, 0);
  contentScrollArea->setFrameShape(QFrame::NoFrame);
  contentScrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  contentScrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // The row scrolls sideways only; the horizontal bar sits in the spacing
  // below the row instead of hiding the row's lower edge.
  contentScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  contentLayout = new QHBoxLayout;
  contentLayout->setContentsMargins(10, 0, 10, 0);
  contentLayout->setSpacing(5);

  // The column ends with a fixed 15-pixel spacing. addContentRow relies on that item staying last,
  // so nothing may be appended after it.
  contentColumnLayout = new QVBoxLayout(contentWidget);
  contentColumnLayout->addLayout(contentLayout);
  contentColumnLayout->setContentsMargins(0, 0, 0, 0);
  contentColumnLayout->setSpacing(0);
  contentColumnLayout->addSpacing(15);

  panelLayout = new QVBoxLayout;
  panelLayout->addLayout(headerLayout);
  panelLayout->addWidget(contentScrollArea, 0, Qt::AlignTop);
  panelLayout->setContentsMargins(0, 5, 0, 5);
  panelLayout->setSpacing(5);
  setLayout(panelLayout);

  connect(headerButton, &QPushButton::clicked, this, &CtrlWidget::toggleCollapsed);
  // Named with its class because a virtual call here could not reach a subclass, which is not
  // constructed yet. A subclass with its own styling must apply it itself.
  CtrlWidget::applyTheme();
}

void CtrlWidget::toggleCollapsed()
{
  collapsed = !collapsed;
  headerButton->setText(collapsed ? QStringLiteral("▷") : QStringLiteral("▽"));
  contentScrollArea->setVisible(!collapsed);
}

QHBoxLayout* CtrlWidget::addContentRow()
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(10, 0, 10, 0);
  row->setSpacing(5);
  // Before the spacing that ends the panel.
  contentColumnLayout->insertSpacing(contentColumnLayout->count() - 1, 10);
  // The count is read again because the spacing just inserted moved the end. From [row, 15] the
  // first call gives [row, 10, 15], then this one gives [row, 10, new row, 15].
  contentColumnLayout->insertLayout(contentColumnLayout->count() - 1, row);
  return row;
}

void CtrlWidget::setContentHeight(int height)
{
  contentScrollArea->setFixedHeight(height);
}

void CtrlWidget::applyTheme()
{
  // Starts from the current palette so that roles other than Window and WindowText keep their
  // colours.
  const ThemeManager* theme = ThemeManager::instance();
  QPalette palette = this->palette();
  palette.setBrush(QPalette::All, QPalette::Window, theme->primary());
  palette.setBrush(QPalette::All, QPalette::WindowText, theme->secondary());
  setPalette(palette);

  contentScrollArea->setStyleSheet(
    QStringLiteral("#innerScrollArea { background-color: transparent; } #innerScrollArea QWidget { "
                   "background-color: %1; }#innerScrollArea QScrollBar:horizontal { height: 8px; } "
                   "#innerScrollArea QScrollBar::handle:horizontal { border: 1px solid %3; background: %2; "
                   "border-radius: 0px; } ")
      .arg(ThemeStyleSheets::colorName(theme->primary()), ThemeStyleSheets::colorName(theme->secondary(), 100),
           ThemeStyleSheets::colorName(theme->secondary())));
  update();
}
