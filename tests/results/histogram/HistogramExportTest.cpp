/*
 * Exports a visible histogram chart as CSV, PNG and PDF into a temporary folder and judges the
 * files by reading them back: CSV through Python, pictures through QImage, PDF pages once pdftoppm
 * has rendered them. exportToFile chooses the format by the file name's ending and returns an
 * empty string or an error text; exportChart puts a save dialog in front and reports a failure in
 * a message box. That dialog blocks its caller, so its answer must be scheduled beforehand. Pixel
 * checks rely on the chart's size of 800 by 520.
 */
#include "HistogramExport.h"
#include "HistogramTestSupport.h"
#include "InteractiveChartView.h"
#include "PopupBox.h"
#include "Screenshots.h"
#include "ThemeManager.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>

namespace {

class HistogramExportTest : public HistogramTest
{
protected:
  void SetUp() override
  {
    HistogramTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // folder or a visible chart.
    ASSERT_TRUE(folder.isValid());
    chart = std::make_unique<InteractiveChartView>(makeBins(100, [](int i) { return i % 7; }),
                                                   QStringLiteral("Gamma Ray Deposition in Water"));
    // The bins hold 295 hits: 14 rounds of 0 to 6 make 294, and bin 99 adds 1. The other 105 of
    // the 400 lie in no bin.
    chart->totalHits = 400;
    // The space is deliberate: the save dialog test expects it to become an underscore.
    chart->exportBaseName = QStringLiteral("gamma ray_deposition_histogram");
    chart->resize(800, 520);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  }

  QString path(const QString& name) const { return folder.filePath(name); }

  static QString readAll(const QString& file)
  {
    QFile f(file);
    // A file that cannot be opened reads as an empty text, so the content checks fail on it.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Answers the next save dialog with a file name, after checking what it
  // suggested.
  void answerSaveDialog(const QString& answer, QString* suggested)
  {
    // Polls because the dialog only appears later, inside the event loop that exportChart runs.
    // The lambda copies the pointer to the suggested name, so the caller's string must live until
    // the dialog is answered.
    auto* poll = new QTimer(chart.get());
    QObject::connect(poll, &QTimer::timeout, chart.get(), [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // This is the object name of the name field in Qt's own file dialog. Until such a dialog is
      // active, each tick returns and the next one tries again.
      auto* nameEdit = dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (nameEdit == nullptr)
        return;
      // Stopped before the dialog closes, so that one call answers one dialog. Deletion is
      // deferred because this code runs inside the timer's own signal.
      poll->stop();
      poll->deleteLater();
      *suggested = dialog->directory().absoluteFilePath(nameEdit->text());
      // An empty answer stands for pressing Cancel.
      if (answer.isEmpty()) {
        dialog->reject();
        return;
      }
      // Typed as a whole path, as a person would into the name field.
      nameEdit->setText(answer);
      // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
      // file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(20);
  }

  // Removed from disk with its contents when the fixture is destroyed. The chart is declared after
  // it and so goes first.
  QTemporaryDir folder;
  std::unique_ptr<InteractiveChartView> chart;
};

TEST_F(HistogramExportTest, CsvReadsBackThroughPythonsCsvModule)
{
  ASSERT_TRUE(chart->exportCsv(path("bins.csv")));
  const QString text = readAll(path("bins.csv"));
  EXPECT_TRUE(text.startsWith(QStringLiteral(
    "Low Edge (MeV),High Edge (MeV),Hit Count,Total Energy (MeV),Fraction (%)\n0.00000,0.10000,0,0.00,0.000\n")));
  EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));

  // Prints five lines: row count, header, one data row, sum of the counts and sum of the
  // fractions. Row 0 is the header, so rows[4] is bin 3.
  const char* script = R"(
import csv, sys
with open(sys.argv[1], newline='') as f:
    rows = list(csv.reader(f))
print(len(rows))
print('|'.join(rows[0]))
print(','.join(rows[4]))
print(sum(int(r[2]) for r in rows[1:]))
print(round(sum(float(r[4]) for r in rows[1:]), 3))
)";
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path("bins.csv")});
  // Also false when Python could not be started, in which case the exit code would mean nothing.
  ASSERT_TRUE(python.waitForFinished(30000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], QStringLiteral("101"));
  EXPECT_EQ(lines[1], QStringLiteral("Low Edge (MeV)|High Edge (MeV)|Hit Count|Total Energy (MeV)|Fraction (%)"));
  // Bin 3: 3 hits at 0.35 MeV of 400.
  EXPECT_EQ(lines[2], QStringLiteral("0.30000,0.40000,3,1.05,0.750"));
  // Comes to 295, so the fractions must add up to 295 / 400 = 73.75 %.
  int counted = 0;
  for (int i = 0; i < 100; ++i)
    counted += i % 7;
  EXPECT_EQ(lines[3], QString::number(counted));
  // Hits in no bin keep the fractions below 100 %.
  EXPECT_EQ(lines[4].toDouble(), counted / 400.0 * 100.0);
}

TEST_F(HistogramExportTest, CsvFollowsTheRunUnitWithoutLosingDigits)
{
  QVector<HistogramBin> bins(1);
  // In order: count, low edge, high edge and energy sum, with energies in MeV. 3 of 40 hits give
  // 7.5 %.
  bins[0] = {3, 2.0, 2.1, 6.15};
  EXPECT_EQ(histogramCsvText(bins, 40, UnitScale::MeV),
            QStringLiteral("Low Edge (MeV),High Edge (MeV),Hit Count,Total Energy (MeV),Fraction (%)\n"
                           "2.00000,2.10000,3,6.15,7.500"));
  EXPECT_EQ(histogramCsvText(bins, 40, UnitScale::keV),
            QStringLiteral("Low Edge (keV),High Edge (keV),Hit Count,Total Energy (keV),Fraction (%)\n"
                           "2000.00000,2100.00000,3,6150.00,7.500"));
  // Dividing by 1000 would push digits out of the fixed decimals, so GeV gets three more of them:
  // 2.1 MeV reads 0.00210000 and 6.15 MeV reads 0.00615.
  EXPECT_EQ(histogramCsvText(bins, 40, UnitScale::GeV).section(QLatin1Char('\n'), 1),
            QStringLiteral("0.00200000,0.00210000,3,0.00615,7.500"));
  // With a total of 0 the fraction is written as 0 instead of dividing by it.
  EXPECT_EQ(histogramCsvText(bins, 0, UnitScale::MeV).section(QLatin1Char(','), -1), QStringLiteral("0.000"));
  // The line break after the header stays even when no rows follow, whereas the last row has none.
  EXPECT_EQ(histogramCsvText({}, 0, UnitScale::MeV),
            QStringLiteral("Low Edge (MeV),High Edge (MeV),Hit Count,Total Energy (MeV),Fraction (%)\n"));
}

TEST_F(HistogramExportTest, FileKindFollowsTheEndingInAnyCase)
{
  // A name without an ending gets ".png" added. Known endings are matched in any case and the name
  // is kept as typed.
  EXPECT_EQ(chart->exportToFile(path("My Chart")), QString());
  EXPECT_TRUE(QImage(path("My Chart.png")).width() == 800);
  EXPECT_EQ(chart->exportToFile(path("table.Csv")), QString());
  EXPECT_TRUE(readAll(path("table.Csv")).startsWith(QStringLiteral("Low Edge")));
  EXPECT_EQ(chart->exportToFile(path("page.PDF")), QString());
  EXPECT_TRUE(readAll(path("page.PDF")).startsWith(QStringLiteral("%PDF")));
  EXPECT_FALSE(QFile::exists(path("page.PDF.png")));
  // The frame is back on screen after every export.
  EXPECT_TRUE(chart->styleSheet().contains(QStringLiteral("border: 2px")));
}

TEST_F(HistogramExportTest, PngShowsTheChartWithoutItsFrame)
{
  ASSERT_EQ(chart->exportToFile(path("chart.png")), QString());
  const QImage image(path("chart.png"));
  ASSERT_EQ(image.size(), QSize(800, 520));
  const QColor background = ThemeManager::instance()->primary();
  // On screen the frame covers the corners, so finding the background colour there shows that it
  // was left out of the file.
  EXPECT_TRUE(nearColor(image.pixelColor(0, 0), background));
  EXPECT_TRUE(nearColor(image.pixelColor(799, 519), background));
  // Grabbed after the export, which also shows that the frame has been put back.
  const QImage onScreen = chart->grab().toImage();
  EXPECT_FALSE(nearColor(onScreen.pixelColor(0, 0), background));
}

TEST_F(HistogramExportTest, PdfPageShowsTheChart)
{
  ASSERT_EQ(chart->exportToFile(path("chart.pdf")), QString());
  QProcess convert;
  // With -singlefile the output is named page.png, without a page number.
  convert.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
                 path("chart.pdf"), path("page")});
  ASSERT_TRUE(convert.waitForFinished(30000));
  ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  const QImage page(path("page.png"));
  ASSERT_FALSE(page.isNull());
  // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
  QFile::remove(screenshotPath(QStringLiteral("histogram_export_pdf_page.png")));
  QFile::copy(path("page.png"), screenshotPath(QStringLiteral("histogram_export_pdf_page.png")));

  // The chart spans the printable width: just above its plot, its
  // background runs across nearly the whole page.
  const QColor background = ThemeManager::instance()->primary();
  int top = 0;
  // Walks down the middle of the page to the first pixel in the chart's background colour. If
  // there is none, top ends at the page height and the check below fails.
  while (top < page.height() && !nearColor(page.pixelColor(page.width() / 2, top), background, 12))
    ++top;
  ASSERT_LT(top, page.height() / 4);
  int filled = 0;
  for (int x = 0; x < page.width(); ++x)
    filled += nearColor(page.pixelColor(x, top + 2), background, 12) ? 1 : 0;
  EXPECT_GT(filled, 0.85 * page.width());
}

TEST_F(HistogramExportTest, ExportLeavesAnOpenBarPopupOut)
{
  // The reference files are written before the popup opens, so they cannot contain it.
  ASSERT_EQ(chart->exportToFile(path("plain.png")), QString());
  ASSERT_EQ(chart->exportToFile(path("plain.pdf")), QString());
  // The point has to lie where a click opens a bar's popup; the assertions below stop the test if
  // it does not.
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  ASSERT_NE(chart->popup(), nullptr);
  ASSERT_TRUE(chart->popup()->isVisible());

  ASSERT_EQ(chart->exportToFile(path("clicked.png")), QString());
  ASSERT_EQ(chart->exportToFile(path("clicked.pdf")), QString());
  EXPECT_EQ(QImage(path("clicked.png")), QImage(path("plain.png")));
  QFile::remove(screenshotPath(QStringLiteral("histogram_export_popup_open.png")));
  QFile::copy(path("clicked.png"), screenshotPath(QStringLiteral("histogram_export_popup_open.png")));
  // The PDF pages, rendered, are the same pixels too.
  for (const char* name : {"plain", "clicked"}) {
    // Compared as rendered pixels, since PDF files can differ in data such as the creation time
    // while showing the same page.
    QProcess convert;
    convert.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                                QStringLiteral("-singlefile"), path(QString::fromLatin1(name) + ".pdf"),
                                                path(QString::fromLatin1(name) + "-page")});
    ASSERT_TRUE(convert.waitForFinished(30000));
    ASSERT_EQ(convert.exitCode(), 0);
  }
  EXPECT_EQ(QImage(path("clicked-page.png")), QImage(path("plain-page.png")));
  // On screen the popup is still open where the user left it.
  EXPECT_TRUE(chart->popup()->isVisible());
}

TEST_F(HistogramExportTest, CountAxisReachesAboveTheTallestBarWithALabel)
{
  // (maximum count, top of the axis)
  const std::pair<int, double> cases[] = {{437, 1000.0}, {1000, 10000.0}, {9, 10.0}, {1, 10.0}, {0, 1.0}};
  // The top is the first power of ten strictly above the largest count, so 1000 goes up to 10000
  // and the tallest bar never touches the edge. Without hits it is 1.
  for (const auto& [maximum, top] : cases) {
    // The count is captured under its own name because C++17 lambdas cannot capture a structured
    // binding directly.
    InteractiveChartView probe(makeBins(10, [maximum = maximum](int i) { return i == 4 ? maximum : 0; }), QString());
    EXPECT_EQ(probe.countAxisTop(), top) << maximum;
  }

  // The exported picture: the tallest bar (bin 50, 437 hits) ends well
  // below the plot's top edge, and a count is written at that edge.
  chart = std::make_unique<InteractiveChartView>(makeBins(100, [](int i) { return i == 50 ? 437 : i % 7; }),
                                                 QStringLiteral("Tallest bar"));
  chart->resize(800, 520);
  chart->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  ASSERT_EQ(chart->exportToFile(path("tallest.png")), QString());
  const QImage image(path("tallest.png"));
  QFile::remove(screenshotPath(QStringLiteral("histogram_export_tallest_bar.png")));
  QFile::copy(path("tallest.png"), screenshotPath(QStringLiteral("histogram_export_tallest_bar.png")));
  const QRectF plot = chart->plotRect();
  const QColor background = ThemeManager::instance()->primary();
  const QColor foreground = ThemeManager::instance()->secondary();
  // Bin 50 spans 50 % to 51 % of the plot's width, so its middle is at 50.5 %. Plot coordinates
  // serve as image pixels because the picture has the widget's size.
  const int barX = static_cast<int>(plot.left() + 50.5 * plot.width() / 100);
  int barTop = static_cast<int>(plot.top()) + 1;
  // Moves down from the plot's top to the first pixel that is not background. The bar should begin
  // 0.36 of a decade down, about 9 % of the plot's height.
  while (barTop < plot.bottom() && nearColor(image.pixelColor(barX, barTop), background, 12))
    ++barTop;
  // log10(1000 / 437) of the four decades from 0.1 to 1000.
  EXPECT_NEAR(barTop - plot.top(), std::log10(1000.0 / 437.0) / 4.0 * plot.height(), 3.0);
  int label = 0;
  for (int y = static_cast<int>(plot.top()) - 8; y < plot.top() + 8; ++y) {
    // Searches the strip left of the plot, within 8 pixels of its top edge. The wide tolerance
    // also counts the softened edges of the letters.
    for (int x = 4; x < plot.left() - 4; ++x)
      label += nearColor(image.pixelColor(x, y), foreground, 60) ? 1 : 0;
  }
  EXPECT_GT(label, 10) << "no count written at the top of the axis";
}

TEST_F(HistogramExportTest, SaveButtonFlowSuggestsTheBaseNameAndReportsFailures)
{
  QString suggested;
  // Must come before exportChart, which does not return until the dialog is closed.
  answerSaveDialog(path("from dialog"), &suggested);
  chart->exportChart();
  EXPECT_TRUE(suggested.endsWith(QStringLiteral("/gamma_ray_deposition_histogram"))) << suggested.toStdString();
  EXPECT_EQ(chart->exportBaseName, QStringLiteral("gamma_ray_deposition_histogram"));
  EXPECT_TRUE(QFile::exists(path("from dialog.png")));
  EXPECT_TRUE(messages.isEmpty());

  // Cancelled: nothing written, nothing said.
  answerSaveDialog(QString(), &suggested);
  chart->exportChart();
  EXPECT_TRUE(messages.isEmpty());

  // A folder that does not exist: the user hears of it, and nothing is left behind.
  for (const QString& name : {QStringLiteral("gone/x.png"), QStringLiteral("gone/x.pdf"), QStringLiteral("gone/x.csv")}) {
    // exportToFile hands the error back without opening a box; its text names the file but not the
    // folder.
    const QString error = chart->exportToFile(path(name));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not write x."))) << error.toStdString();
  }
  // A folder where no file can be made.
  answerSaveDialog(QStringLiteral("/proc/histogram.csv"), &suggested);
  chart->exportChart();
  // Exactly one title: of all the exports so far, only the failed one through the dialog has
  // opened a box.
  EXPECT_EQ(messages, QStringList{QStringLiteral("Export Failed")});
  EXPECT_FALSE(chart->exportCsv(path("gone/y.csv")));
  // The frame must return after failed exports as well.
  EXPECT_TRUE(chart->styleSheet().contains(QStringLiteral("border: 2px")));
}

} // namespace
