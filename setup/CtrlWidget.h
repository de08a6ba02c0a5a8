#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The collapsible setup panel: an arrow and a bold title, and below them one
// row of controls in a horizontally scrolling area. Every panel restyles
// itself on a theme change and refills its controls from the configuration.
class CtrlWidget : public QWidget
{
  Q_OBJECT
public:
  // The parent also filters the header button's input: the run-setup panel
  // sees header clicks there while the configuration is locked.
  explicit CtrlWidget(QWidget* parent);

  void toggleCollapsed();
  void setContentHeight(int height);
  // A further row of controls below the rows so far, laid out as the first
  // (contentLayout): a panel whose controls would not fit beside the scene
  // preview on a small screen splits them over rows instead of scrolling.
  QHBoxLayout* addContentRow();

  virtual void applyTheme();
  virtual void loadFromConfig() = 0;

  QLabel* titleLabel = nullptr;
  QPushButton* headerButton = nullptr;
  QWidget* contentWidget = nullptr;
  QScrollArea* contentScrollArea = nullptr;
  QHBoxLayout* headerLayout = nullptr;
  QHBoxLayout* contentLayout = nullptr;
  QVBoxLayout* contentColumnLayout = nullptr;
  QVBoxLayout* panelLayout = nullptr;
  bool collapsed = false;
};
