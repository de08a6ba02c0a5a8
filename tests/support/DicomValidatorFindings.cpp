/*
 * Picks the errors and warnings out of a validator report, trimmed and in report order, leaving
 * out the one expected finding.
 */
#include "DicomValidatorFindings.h"

QStringList unexplainedDicomFindings(const QString& report)
{
  const QString noPlan =
    QStringLiteral("Error - Missing attribute Type 1C Conditional Element=<ReferencedRTPlanSequence> Module=<RTDose>");
  QStringList findings;
  for (const QString& line : report.split('\n')) {
    const QString trimmed = line.trimmed();
    // Only the exact text is excused; any variation is still reported.
    if (trimmed == noPlan)
      continue;
    if (trimmed.startsWith(QStringLiteral("Error")) || trimmed.startsWith(QStringLiteral("Warning")))
      findings << trimmed;
  }
  return findings;
}
