/*
 * Shows one warning line for the dialog that holds it, hidden from the start and again whenever
 * the reported text is empty.
 */
#include "StoreProblemLabel.h"

StoreProblemLabel::StoreProblemLabel(QWidget* parent) : QLabel(parent)
{
  setObjectName(QStringLiteral("storeProblemLabel"));
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);  // the kept file's path can be copied
  setStyleSheet(QStringLiteral("color: #b8860b;"));
  hide();
}

void StoreProblemLabel::showProblem(const QString& problem)
{
  setText(problem.isEmpty() ? QString() : QStringLiteral("\u26A0 ") + problem);
  setVisible(!problem.isEmpty());
}
