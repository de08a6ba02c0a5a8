/*
 * Turns the common panel into a bare header bar: it sets the title, appends the add button to the
 * header row, hides the collapse button and the content area, and fixes the height. It handles no
 * click itself; addObjectButton is public so that others can connect to it.
 */
#include "ZTRSceneCtrlsWidget.h"

#include "PrimaryButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ZTRSceneCtrlsWidget::ZTRSceneCtrlsWidget(QWidget* parent)
  : CtrlWidget(parent)
{
  titleLabel->setText(QStringLiteral("Scene Objects"));
  QFont titleFont = titleLabel->font();
  titleFont.setWeight(QFont::Normal);
  titleFont.setPointSize(14);
  titleLabel->setFont(titleFont);
  titleLabel->setFixedHeight(28);
  titleLabel->setContentsMargins(0, 0, 0, 3);
  titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  headerLayout->addStretch();
  headerLayout->addWidget(new QLabel(QStringLiteral("Add Object"), this));
  addObjectButton = new PrimaryButton(QStringLiteral("✚"), this);
  // The parent, when there is one, sees the button's events first and can hold them back.
  if (parent)
    addObjectButton->installEventFilter(parent);
  addObjectButton->disablePadding();
  addObjectButton->setAccent();
  addObjectButton->setFixedSize(20, 20);
  headerLayout->addWidget(addObjectButton);
  headerLayout->addSpacing(2);

  // This header neither collapses nor holds content.
  headerButton->hide();
  contentScrollArea->hide();
  setFixedHeight(40);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  panelLayout->addWidget(line);

  // Named with its class because virtual dispatch in a constructor stops at this class.
  ZTRSceneCtrlsWidget::applyTheme();
}

void ZTRSceneCtrlsWidget::applyTheme()
{
  CtrlWidget::applyTheme();
}
