#pragma once

#include <QStringList>

// The errors and warnings of the DICOM IOD validator's report that the RT
// Dose export does not account for. One finding is expected: a simulated dose
// has no plan to reference, and the summation type readers expect asks for one.
QStringList unexplainedDicomFindings(const QString& report);
