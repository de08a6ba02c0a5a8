#pragma once

#include <QWidget>

class AuxilliaryButton;
class QLabel;
class QVBoxLayout;

// The collapsible column at the side of the simulation and results pages: a
// bold title and a fold button above a content area that the page fills.
class SidePanelWidget : public QWidget
{
  Q_OBJECT
public:
  SidePanelWidget(QWidget* parent, const QString& title);

  // Folds the panel at once, without animation; nothing when already folded.
  void collapse();
  void applyTheme();

  bool isCollapsed() const { return m_collapsed; }

  // Where the page puts the panel's content.
  QVBoxLayout* contentLayout = nullptr;

private:
  void toggle();
  void applyCollapsedLayout();
  void applyExpandedLayout();

  QLabel* m_titleLabel = nullptr;
  bool m_collapsed = false;
  int m_collapsedWidth = 40;
  int m_expandedWidth = 350;
  QWidget* m_contentArea = nullptr;
  AuxilliaryButton* m_toggleButton = nullptr;
};
