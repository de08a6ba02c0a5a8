/*
 * Exports the deposit histogram as a CSV table, a PNG image or a one-page PDF. The CSV and the PDF
 * are produced as complete bytes in memory and then go through save(), which hands them to
 * AtomicFileWriter, while the PNG goes through ImageFileWriter. Every writer reports in the same
 * way: an empty string means success, anything else is a message naming the file without its
 * folder.
 */
#include "HistogramExport.h"

#include "AtomicFileWriter.h"
#include "ConfigurationNames.h"
#include "ImageFileWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// An energy unit outside the table would index past it: MeV stands in.
UnitScale::Type knownUnit(UnitScale::Type unit)
{
  // The range test relies on eV being the first and Joule the last value of the enumeration.
  return unit >= UnitScale::eV && unit <= UnitScale::Joule ? unit : UnitScale::MeV;
}

QString failure(const QString& path, const QString& reason)
{
  return QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), reason);
}

QString save(const QString& path, const AtomicFileWriter::Producer& produce)
{
  QString reason;
  return AtomicFileWriter::save(path, produce, &reason) ? QString() : failure(path, reason);
}

} // namespace

QString histogramCsvText(const QVector<HistogramBin>& bins, int totalHits, UnitScale::Type unit)
{
  unit = knownUnit(unit);
  const double perUnit = unitScaleToMeV(unit);
  const QString name = QString::fromStdString(unitName(unit));
  // Units larger than MeV get as many more decimals as they are decades
  // larger, so that no unit writes the table coarser than MeV would.
  const int extra = std::max(0, static_cast<int>(std::lround(std::log10(perUnit))));
  QString text = QStringLiteral("Low Edge (%1),High Edge (%1),Hit Count,Total Energy (%1),Fraction (%)\n").arg(name);
  QTextStream out(&text);
  for (int i = 0; i < bins.size(); ++i) {
    const HistogramBin& bin = bins[i];
    // The percentage is of the caller's total, not of the sum of the bins: 3 hits of 12 give
    // 25.000. A total of zero gives 0 instead of a division by zero.
    const double fraction = totalHits > 0 ? static_cast<double>(bin.count) / totalHits * 100.0 : 0.0;
    out << QString::number(bin.lowEdge / perUnit, 'f', 5 + extra) << ','
        << QString::number(bin.highEdge / perUnit, 'f', 5 + extra) << ',' << bin.count << ','
        << QString::number(bin.energySum / perUnit, 'f', 2 + extra) << ',' << QString::number(fraction, 'f', 3);
    if (i + 1 < bins.size())
      out << '\n';
  }
  out.flush();
  return text;
}

QString writeHistogramCsv(const QString& path, const QVector<HistogramBin>& bins, int totalHits,
                          UnitScale::Type unit)
{
  return save(path, [&](QIODevice& device) {
    const QByteArray bytes = histogramCsvText(bins, totalHits, unit).toUtf8();
    // A short write counts as a failure, so a truncated table is not reported as saved.
    return device.write(bytes) == bytes.size();
  });
}

QString writeChartPng(QWidget* widget, const QString& path)
{
  QString reason;
  if (!ImageFileWriter::save(widget->grab(widget->rect()).toImage(), path, "PNG", &reason))
    return failure(path, reason);
  return QString();
}

QString writeChartPdf(QWidget* widget, const QString& path)
{
  QByteArray document;
  QBuffer buffer(&document);
  // The PDF is built in memory first, so a painter that cannot start returns before the target
  // path is touched.
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block ends the writer's life before the bytes are saved, so the document is
    // finished by then.
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15));
    QPainter painter;
    if (!painter.begin(&pdf))
      return QStringLiteral("Could not write %1: the PDF could not be started.").arg(QFileInfo(path).fileName());
    // At the writer's resolution the widget's pixels would make a picture a
    // few centimetres wide; scale it to the printable width instead.
    const QRect page = painter.viewport();
    // The smaller ratio keeps the proportions and fits both directions. A page of 8000 x 11000 and
    // a widget of 800 x 400 give min(10, 27.5) = 10, hence a picture of 8000 x 4000; a tall widget
    // is limited by the page height instead.
    const double scale = std::min(page.width() / double(widget->width()), page.height() / double(widget->height()));
    painter.scale(scale, scale);
    widget->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
  }
  return save(path, [&document](QIODevice& device) { return device.write(document) == document.size(); });
}
