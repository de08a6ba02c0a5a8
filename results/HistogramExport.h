#pragma once

#include "ConfigurationTypes.h"
#include "HistogramBin.h"

#include <QString>
#include <QVector>

class QWidget;

// The histogram's files. Each writer replaces the file only once the whole
// new content is written, so a failed export leaves an earlier file as it
// was; each returns the reason of a failure for the user, or an empty text.

// The table of all bins: a header line naming the unit, then one line per
// bin (low and high edge, hit count, energy sum, percentage of totalHits),
// with no line break after the last one. Energies in the given unit.
QString histogramCsvText(const QVector<HistogramBin>& bins, int totalHits, UnitScale::Type unit);
QString writeHistogramCsv(const QString& path, const QVector<HistogramBin>& bins, int totalHits,
                          UnitScale::Type unit);

// The widget as it is painted now, as a PNG image.
QString writeChartPng(QWidget* widget, const QString& path);
// The widget on one PDF page, scaled to the page's printable width.
QString writeChartPdf(QWidget* widget, const QString& path);
