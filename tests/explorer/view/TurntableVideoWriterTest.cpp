#include "FileSizeLimit.h"
#include "TurntableVideoWriter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

namespace {

using Container = TurntableVideoWriter::Container;

struct Case
{
  const char* name;
  Container container;
  QSize firstFrame;
  QSize laterFrames;
  int failingFrame;  // 1-based; 0 when every capture succeeds
  const char* folder;
  QString reason;    // empty when the video is written
  QSize written;
};

// Frames of one known colour from a small window of the test's own: what is
// checked is what the writer makes of the grabbed frames and of the camera,
// not the picture the window draws.
TEST(TurntableVideoWriterTest, WritesEveryFrameEvenSizedInItsColoursOrSaysWhyAndKeepsTheEarlierFile)
{
  const int frameCount = 12;
  const QColor colour(230, 40, 20);
  const std::vector<Case> cases{
    {"odd first frame", Container::Mp4, {101, 75}, {101, 75}, 0, "", QString(), {100, 74}},
    {"later frames of another size", Container::Mov, {80, 60}, {64, 48}, 0, "", QString(), {80, 60}},
    {"a frame that cannot be captured", Container::Mp4, {80, 60}, {80, 60}, 4, "",
     QStringLiteral("Failed to capture frame 4 of the video."), {}},
    {"a folder that does not exist", Container::Mp4, {80, 60}, {80, 60}, 0, "no/such/folder/",
     QStringLiteral("The video could not be written: "), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtkNew<vtkRenderWindow> window;
    window->SetOffScreenRendering(true);
    window->SetSize(64, 48);
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->SetFocalPoint(1, 2, 3);
    camera->SetPosition(1, 2, 13);
    camera->SetViewUp(0, 1, 0);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path =
      folder.filePath(QString::fromLatin1(c.folder) + "turn" + TurntableVideoWriter::extension(c.container));
    const QByteArray earlier = "an earlier video\n";
    if (c.folder[0] == '\0') {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(earlier);
    }

    int grabbed = 0;
    double quarterTurn[3] = {0, 0, 0};
    TurntableVideoWriter writer(window, [&]() {
      ++grabbed;
      if (grabbed == frameCount / 4 + 1)
        camera->GetPosition(quarterTurn);
      if (grabbed == c.failingFrame)
        return QImage();
      QImage frame(grabbed == 1 ? c.firstFrame : c.laterFrames, QImage::Format_RGB32);
      frame.fill(colour);
      return frame;
    });
    const bool written = writer.write(path, c.container, 10, frameCount);

    double position[3];
    camera->GetPosition(position);
    EXPECT_NEAR(position[0], 1, 1e-9);
    EXPECT_NEAR(position[1], 2, 1e-9);
    EXPECT_NEAR(position[2], 13, 1e-9);
    if (!c.reason.isEmpty()) {
      EXPECT_FALSE(written);
      EXPECT_TRUE(writer.failureReason().startsWith(c.reason)) << writer.failureReason().toStdString();
      // Nothing of the attempt is left, and an earlier file stays whole.
      const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
      EXPECT_EQ(left, c.folder[0] == '\0' ? QStringList{path.section('/', -1)} : QStringList{});
      if (c.folder[0] == '\0') {
        EXPECT_EQ(fileContent(path), earlier);
      }
      continue;
    }
    ASSERT_TRUE(written) << writer.failureReason().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{path.section('/', -1)});
    // A quarter of the turn about the view-up (y) takes the camera from +z
    // of the focal point to +x of it.
    EXPECT_NEAR(quarterTurn[0], 11, 1e-6);
    EXPECT_NEAR(quarterTurn[1], 2, 1e-6);
    EXPECT_NEAR(quarterTurn[2], 3, 1e-6);

    cv::VideoCapture video(path.toStdString());
    ASSERT_TRUE(video.isOpened());
    int frames = 0;
    cv::Mat frame;
    while (video.read(frame)) {
      ++frames;
      EXPECT_EQ(frame.cols, c.written.width());
      EXPECT_EQ(frame.rows, c.written.height());
      // The encoder takes blue-green-red: red must come back as red.
      const cv::Vec3b centre = frame.at<cv::Vec3b>(frame.rows / 2, frame.cols / 2);
      EXPECT_NEAR(centre[2], colour.red(), 24);
      EXPECT_NEAR(centre[1], colour.green(), 24);
      EXPECT_NEAR(centre[0], colour.blue(), 24);
    }
    EXPECT_EQ(frames, frameCount);
  }
}

} // namespace
