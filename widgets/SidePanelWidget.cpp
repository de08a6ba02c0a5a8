/*
 * Builds a title row above a content area and switches between an expanded and a collapsed
 * arrangement of them. The toggle button flips m_collapsed, starts a width animation and applies
 * the matching layout, while collapse goes straight to the layout. The two layout helpers leave
 * m_collapsed alone, so a caller has to set it itself.
 */
#include "SidePanelWidget.h"

#include "AuxilliaryButton.h"
#include "ThemeManager.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

SidePanelWidget::SidePanelWidget(QWidget* parent, const QString& title)
  : QWidget(parent)
{
  setAutoFillBackground(true);

  // Computed once: the panel does not follow its window to another screen.
  if (const QScreen* screen = this->screen())
    setMaximumHeight(static_cast<int>(screen->size().height() * 0.8));

  setMinimumWidth(m_collapsedWidth);
  setMaximumWidth(m_expandedWidth);
  setFixedWidth(m_expandedWidth);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* header = new QHBoxLayout;
  m_titleLabel = new QLabel(title, this);
  QFont font = m_titleLabel->font();
  font.setWeight(QFont::Bold);
  font.setPointSize(16);
  m_titleLabel->setFont(font);
  header->addWidget(m_titleLabel);
  header->addStretch();
  m_toggleButton = new AuxilliaryButton(this, false, true);
  m_toggleButton->setIconId(ButtonIcon::Left);
  m_toggleButton->setFixedSize(30, 30);
  header->addWidget(m_toggleButton);
  layout->addLayout(header);

  m_contentArea = new QWidget(this);
  // Installed on the content area, so widgets the page adds become its children and are hidden and
  // shown with it.
  contentLayout = new QVBoxLayout(m_contentArea);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_contentArea);

  connect(m_toggleButton, &QAbstractButton::clicked, this, &SidePanelWidget::toggle);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &SidePanelWidget::applyTheme);
  // The signal reports later changes only, hence the direct call; it uses m_toggleButton and so
  // has to follow its creation.
  applyTheme();
}

void SidePanelWidget::toggle()
{
  const bool wasCollapsed = m_collapsed;
  m_collapsed = !m_collapsed;

  auto* animation = new QPropertyAnimation(this, "maximumWidth", this);
  animation->setDuration(200);
  // Read before the layout helpers below fix the new width.
  animation->setStartValue(width());
  animation->setEndValue(wasCollapsed ? m_expandedWidth : m_collapsedWidth);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  // The animation deletes itself when it ends, so every toggle creates another.
  animation->start(QAbstractAnimation::DeleteWhenStopped);

  if (m_collapsed)
    applyCollapsedLayout();
  else
    applyExpandedLayout();
}

void SidePanelWidget::collapse()
{
  if (m_collapsed)
    return;
  m_collapsed = true;
  applyCollapsedLayout();
}

void SidePanelWidget::applyCollapsedLayout()
{
  // Hidden widgets take no room in their layout, which leaves the 40-pixel column to the 40-pixel
  // button.
  m_contentArea->hide();
  m_titleLabel->hide();
  setFixedWidth(m_collapsedWidth);
  m_toggleButton->setIconId(ButtonIcon::Right);
  m_toggleButton->setFixedSize(40, 40);
}

void SidePanelWidget::applyExpandedLayout()
{
  m_contentArea->show();
  m_titleLabel->show();
  setFixedWidth(m_expandedWidth);
  m_toggleButton->setIconId(ButtonIcon::Left);
  m_toggleButton->setFixedSize(30, 30);
}

void SidePanelWidget::applyTheme()
{
  update();
  m_toggleButton->updateStyle();
}
