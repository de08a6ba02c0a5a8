#pragma once

#include <QLabel>

// What a store of the user's definitions has to report (a damaged file moved
// aside, a save that failed), shown in the dialogs that change the store so
// that the user hears of it; hidden while there is nothing to report.
class StoreProblemLabel : public QLabel
{
public:
  explicit StoreProblemLabel(QWidget* parent = nullptr);

  // Empty hides the label.
  void showProblem(const QString& problem);
};
