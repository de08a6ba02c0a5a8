#include "HistogramExport.h"

#include "ConfigurationNames.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// An energy unit outside the table would index past it: MeV stands in.
UnitScale::Type knownUnit(UnitScale::Type unit)
{
  return unit >= UnitScale::eV && unit <= UnitScale::Joule ? unit : UnitScale::MeV;
}

QString openFailure(const QString& path, const QSaveFile& file)
{
  return QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), file.errorString());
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
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return openFailure(path, file);
  QTextStream out(&file);
  out << histogramCsvText(bins, totalHits, unit);
  out.flush();
  if (out.status() != QTextStream::Ok || !file.commit())
    return openFailure(path, file);
  return QString();
}

QString writeChartPng(QWidget* widget, const QString& path)
{
  const QPixmap picture = widget->grab(widget->rect());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return openFailure(path, file);
  if (!picture.save(&file, "PNG")) {
    file.cancelWriting();
    return QStringLiteral("Could not write %1: the image could not be encoded.").arg(QFileInfo(path).fileName());
  }
  if (!file.commit())
    return openFailure(path, file);
  return QString();
}

QString writeChartPdf(QWidget* widget, const QString& path)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return openFailure(path, file);
  {
    QPdfWriter pdf(&file);
    pdf.setResolution(1200);
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15));
    QPainter painter;
    if (!painter.begin(&pdf)) {
      file.cancelWriting();
      return QStringLiteral("Could not write %1: the PDF could not be started.").arg(QFileInfo(path).fileName());
    }
    // At the writer's resolution the widget's pixels would make a picture a
    // few centimetres wide; scale it to the printable width instead.
    const QRect page = painter.viewport();
    const double scale = std::min(page.width() / double(widget->width()), page.height() / double(widget->height()));
    painter.scale(scale, scale);
    widget->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
  }
  if (!file.commit())
    return openFailure(path, file);
  return QString();
}
