#pragma once

#include <QWidget>

class QButtonGroup;

// The column of view buttons in the results page's side panel: one checkable
// button per offered view, exactly one checked, the id of each its view number.
class ResultsViewSelectorWidget : public QWidget
{
  Q_OBJECT
public:
  explicit ResultsViewSelectorWidget(QWidget* parent = nullptr);

  QButtonGroup* buttonGroup() const { return m_group; }

signals:
  // Also for a click on the button that is already checked.
  void viewSelected(int index);

private:
  QButtonGroup* m_group = nullptr;
};
