/*
 * Drives the export widget the way a user would, by choosing a format and pressing a button, then
 * judges the result by reading the written file back and by the message shown. The fixture makes
 * sure the shared view has hits to draw, and answers file name requests and message boxes through
 * handlers that record what was asked and said. Tests call exportAs, then look at messages, asked
 * and the temporary folder. The view outlives each test, so what one test changes on it can reach
 * the next.
 */
#include "ColorLegend.h"
#include "ExplorerPage.h"
#include "FileSizeLimit.h"
#include "PrimaryButton.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "SnapshotExportWidget.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

namespace {

// Serves for both lists of the fixture: in messages it holds a box's title and label texts, in
// asked the caption and the filter followed by the extension.
struct Message
{
  QString title;
  QString text;
};

// The export dialog as the page opens it, with file names and message boxes
// answered by the test.
class ViewExportTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A run is costly and its hits stay in the shared view, so it is made only when no hit actor
    // exists yet.
    if (explorerView().hitActor() == nullptr) {
      configureWaterPhotons();
      ASSERT_TRUE(runFromPage(50));
    }
    ASSERT_TRUE(folder.isValid());
    // The handler is set on the class, not on one box, so it receives boxes the widget creates
    // itself. The texts of all labels are joined, because a test does not know which label holds
    // the message.
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) {
      QStringList texts;
      for (QLabel* label : box.findChildren<QLabel*>())
        texts << label->text();
      messages.push_back({box.windowTitle(), texts.join('\n')});
    });
    SnapshotExportWidget::setFileNameHandler(
      [this](const QString& caption, const QString& filter, const QString& extension) {
        asked.push_back({caption, filter + " " + extension});
        return nextFile;
      });
    widget = new SnapshotExportWidget(&dialog, &view, view.colorLegend, view.titleLabel);
    view.setTitle(QStringLiteral("Export test"));
    // Made visible again for every test, since one of the tests hides both overlays on the shared
    // view.
    view.setTitleVisible(true);
    view.setLegendVisible(true);
  }

  void TearDown() override
  {
    // Both handlers capture this fixture, which is destroyed after the test, so they must be
    // cleared before they could be called with a dangling pointer.
    TavoMessageBox::setExecHandler({});
    SnapshotExportWidget::setFileNameHandler({});
    view.setTitle(QString());
  }

  // Clears messages before the click, so that a later check sees only what this export reported.
  // The list asked is not cleared and grows over the whole test, which is why tests look at its
  // last entry. An empty file stands for a cancelled file dialog.
  void exportAs(const QString& format, const QString& file)
  {
    widget->formatComboBox->setCurrentText(format);
    nextFile = file;
    messages.clear();
    widget->exportButton->click();
  }

  // The title must match exactly, but the text need only be contained, as it is joined from all
  // labels of the box. False when no message came at all.
  bool lastMessageIs(const QString& title, const QString& text) const
  {
    return !messages.empty() && messages.back().title == title && messages.back().text.contains(text);
  }

  SimulationVTKWidget& view = explorerView();
  QDialog dialog;
  SnapshotExportWidget* widget = nullptr;
  QTemporaryDir folder;
  QString nextFile;
  std::vector<Message> messages;
  std::vector<Message> asked;
};

TEST_F(ViewExportTest, StillImagesAreWrittenAtTheChosenResolutionAndOpenAgain)
{
  const double screenDpi = view.screen()->logicalDotsPerInchX();
  widget->dpiSlider->setValue(200);
  exportAs("PNG", folder.filePath("shot"));
  EXPECT_EQ(asked.back().title, "Save Snapshot");
  EXPECT_EQ(asked.back().text, "PNG Files (*.png) .png");
  ASSERT_TRUE(lastMessageIs("Success", "Snapshot saved successfully."));
  QImage png(folder.filePath("shot.png"));
  ASSERT_FALSE(png.isNull());
  // The picture grows by the chosen resolution over the screen's: on a 96 dpi screen 200 dpi gives
  // a factor of about 2.083, so a view 800 wide becomes 1666 pixels, the fraction being cut off.
  const double s = 200.0 / screenDpi;
  EXPECT_EQ(png.width(), static_cast<int>(view.width() * s));
  EXPECT_EQ(png.height(), static_cast<int>(view.height() * s));
  // Image files store dots per metre: 200 x 39.3701 is 7874.02, rounded to 7874.
  EXPECT_EQ(png.dotsPerMeterX(), static_cast<int>(std::lround(200 * 39.3701)));
  png.save(screenshotPath("export_view_200dpi.png"));

  widget->dpiSlider->setValue(100);
  // The name already ends in the extension, though in capitals, so no second one may be appended.
  exportAs("JPG", folder.filePath("shot.JPG"));
  ASSERT_TRUE(lastMessageIs("Success", "Snapshot saved successfully."));
  EXPECT_FALSE(QImage(folder.filePath("shot.JPG")).isNull());
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("shot.JPG.jpg")));

  exportAs("PPM", folder.filePath("shot"));
  EXPECT_FALSE(QImage(folder.filePath("shot.ppm")).isNull());
}

TEST_F(ViewExportTest, OverlaysArePaintedOnlyWhileVisible)
{
  // The same source serves both captures, so a difference between them can come only from the
  // overlays' visibility.
  const ViewCaptureSource both{&view, {view.colorLegend, view.titleLabel}};
  const QImage withOverlays = captureViewImage(both, 96);
  view.setLegendVisible(false);
  view.setTitleVisible(false);
  const QImage bare = captureViewImage(both, 96);
  ASSERT_FALSE(withOverlays.isNull());
  ASSERT_EQ(withOverlays.size(), bare.size());
  // The legend sits at the top left: its bar differs from the bare view.
  const QRect legend(view.colorLegend->mapTo(&view, QPoint(0, 0)), view.colorLegend->size());
  // Samples every fourth pixel of the legend's rectangle. The rectangle is in view coordinates
  // while the captures may have another size, so each point is scaled: with a view 800 wide and an
  // image 1000 wide, x = 40 reads pixel 50.
  int differing = 0;
  for (int y = legend.top(); y < legend.bottom(); y += 4)
    for (int x = legend.left(); x < legend.right(); x += 4)
      differing += withOverlays.pixel(x * withOverlays.width() / view.width(), y * withOverlays.height() / view.height())
                       != bare.pixel(x * bare.width() / view.width(), y * bare.height() / view.height());
  EXPECT_GT(differing, 20);
  // No view, no picture.
  EXPECT_TRUE(captureViewImage(ViewCaptureSource{}, 96).isNull());
}

TEST_F(ViewExportTest, APdfHoldsTheViewOnOneLandscapePage)
{
  exportAs("PDF", folder.filePath("view"));
  ASSERT_TRUE(lastMessageIs("Success", "Snapshot saved successfully."));
  const QString pdf = folder.filePath("view.pdf");
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess render;
  // Needs the pdftoppm program on the path; if it cannot start, the wait below returns false and
  // the test fails. It appends the page number to the given prefix, hence page-1.png.
  render.start("pdftoppm", {"-png", "-r", "40", pdf, folder.filePath("page")});
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  QImage page(folder.filePath("page-1.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());  // the view is wider than high
  // The black view fills the middle of the page.
  EXPECT_LT(qGray(page.pixel(page.width() / 2, page.height() / 2)), 80);
  page.save(screenshotPath("export_view_pdf_page.png"));
}

TEST_F(ViewExportTest, WhatCannotBeWrittenIsReportedAndLeavesNoFile)
{
  const QString missing = folder.filePath("no/such/folder/shot");
  exportAs("PNG", missing);
  EXPECT_TRUE(lastMessageIs("Error", "Failed to save file."));
  EXPECT_FALSE(QFileInfo::exists(missing + ".png"));
  exportAs("PDF", missing);
  EXPECT_TRUE(lastMessageIs("Error", "Failed to save file."));
  EXPECT_FALSE(QFileInfo::exists(missing + ".pdf"));
  // A cancelled dialog does nothing at all.
  exportAs("PNG", QString());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ViewExportTest, AFullDiskKeepsTheEarlierSnapshotAndSaysWhy)
{
  const QByteArray earlier = "an earlier snapshot\n";
  for (const char* format : {"PNG", "PDF"}) {
    SCOPED_TRACE(format);
    const QString path = folder.filePath(QStringLiteral("kept.") + QString::fromLatin1(format).toLower());
    {
      // The inner scope closes the file, so its content is on disk before the export begins.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(earlier);
    }
    {
      // The limit object exists only during the export and is gone before the file is read back.
      const FileSizeLimit limit(64);
      exportAs(format, path);
    }
    EXPECT_TRUE(lastMessageIs("Error", "Failed to save file.\n" + FileSizeLimit::reason()));
    EXPECT_EQ(fileContent(path), earlier);
  }
  // A video the disk cannot take fails one way or another, never at the
  // cost of the earlier file.
  const QString video = folder.filePath(QStringLiteral("kept.mp4"));
  {
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
  }
  // The shortest video the sliders allow, as only the failure matters here.
  widget->fpsSlider->setValue(widget->fpsSlider->minimum());
  widget->durationSlider->setValue(widget->durationSlider->minimum());
  {
    const FileSizeLimit limit(64);
    exportAs("MP4", video);
  }
  // Unlike for the still formats, the exact error is left open; there must be a message, and it
  // must not report success.
  EXPECT_FALSE(messages.empty() || messages.back().title == "Success");
  EXPECT_EQ(fileContent(video), earlier);
  // Hidden files are listed too, so a leftover temporary file would show up. The listing is sorted
  // by name, which fixes the order expected here.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("kept.mp4"), QStringLiteral("kept.pdf"), QStringLiteral("kept.png")}));
}

TEST_F(ViewExportTest, CopyToClipboardPutsTheCaptureThere)
{
  // Emptied first, so that an image left by something else cannot pass for the capture.
  QApplication::clipboard()->clear();
  widget->copyButton->click();
  EXPECT_TRUE(lastMessageIs("Success", "Snapshot copied to clipboard."));
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(ViewExportTest, TurntableVideosHaveEveryFrameAndLeaveTheCameraAsItWas)
{
  vtkCamera* camera = view.viewerRenderer()->GetActiveCamera();
  double before[3];
  camera->GetPosition(before);
  for (const char* format : {"MP4", "MOV"}) {
    SCOPED_TRACE(format);
    widget->formatComboBox->setCurrentText(format);
    // 10 frames per second for 5 seconds make the 50 frames that the message and the file must
    // both show.
    widget->fpsSlider->setValue(10);
    widget->durationSlider->setValue(5);
    widget->dpiSlider->setValue(100);
    const QString extension = QString::fromLatin1(format).toLower();
    exportAs(format, folder.filePath("turn"));
    EXPECT_EQ(asked.back().title, "Save Video");
    const QString path = folder.filePath("turn." + extension);
    ASSERT_TRUE(lastMessageIs("Success", QStringLiteral("%1 (50 frames, 10 FPS) saved successfully.").arg(format)))
      << (messages.empty() ? std::string() : messages.back().text.toStdString());

    cv::VideoCapture video(path.toStdString());
    ASSERT_TRUE(video.isOpened());
    int frames = 0;
    cv::Mat frame;
    cv::Mat first;
    cv::Mat middle;
    while (video.read(frame)) {
      // Both sides must be even, whatever size the view has.
      EXPECT_EQ(frame.cols % 2, 0);
      EXPECT_EQ(frame.rows % 2, 0);
      // Assigning a cv::Mat shares its pixels, and the next read may overwrite them, so the frames
      // to compare are cloned.
      if (frames == 0)
        first = frame.clone();
      // Counting from 0, frame 25 of 50 is half way round.
      if (frames == 25)
        middle = frame.clone();
      ++frames;
    }
    EXPECT_EQ(frames, 50);
    ASSERT_FALSE(middle.empty());
    // Half a turn later the picture has changed.
    EXPECT_GT(cv::norm(first, middle, cv::NORM_L1), 0.0);
  }
  // Compared after both formats, so a camera shift left by either video would show.
  double after[3];
  camera->GetPosition(after);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(after[i], before[i], 1e-6);
}

} // namespace
