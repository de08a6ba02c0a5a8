#include "TurntableVideoWriter.h"

#include "AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkTransform.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <utility>

namespace {

double length(const double v[3])
{
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void normalise(double v[3])
{
  const double l = length(v);
  if (l != 0.0) {
    v[0] /= l;
    v[1] /= l;
    v[2] /= l;
  }
}

// The axis of the turn: the view-up made square to the viewing direction, so
// that the scene spins upright on the screen. A view-up along the viewing
// direction leaves nothing; a fixed axis well away from that direction takes
// its place.
void turnAxis(const double up[3], const double offset[3], double axis[3])
{
  for (int i = 0; i < 3; ++i)
    axis[i] = up[i];
  normalise(axis);
  const double distance = length(offset);
  if (distance <= 1e-12)
    return;
  const double d[3] = {offset[0] / distance, offset[1] / distance, offset[2] / distance};
  const double along = axis[0] * d[0] + axis[1] * d[1] + axis[2] * d[2];
  for (int i = 0; i < 3; ++i)
    axis[i] -= along * d[i];
  if (length(axis) < 1e-8) {
    const bool nearZ = std::abs(d[2]) >= 0.707;
    axis[0] = nearZ ? 1.0 : 0.0;
    axis[1] = 0.0;
    axis[2] = nearZ ? 0.0 : 1.0;
  }
  normalise(axis);
}

// The encoder takes frames in blue-green-red order.
cv::Mat bgrFrame(QImage image)
{
  image = image.convertToFormat(QImage::Format_RGB888);
  const cv::Mat rgb(image.height(), image.width(), CV_8UC3, image.bits(), static_cast<std::size_t>(image.bytesPerLine()));
  cv::Mat frame;
  cv::cvtColor(rgb, frame, cv::COLOR_RGB2BGR);
  return frame;
}

// H.264 where the library's build has it, then the codes that every build of
// it can fall back on; the same order for both containers.
bool openEncoder(cv::VideoWriter& writer, const std::string& path, int fps, const cv::Size& frameSize)
{
  for (const char* code : {"avc1", "mp4v", "MJPG"}) {
    writer.release();
    const int fourcc = cv::VideoWriter::fourcc(code[0], code[1], code[2], code[3]);
    try {
      if (writer.open(path, fourcc, fps, frameSize, true))
        return true;
    } catch (const cv::Exception&) {
    }
  }
  return false;
}

} // namespace

TurntableVideoWriter::TurntableVideoWriter(vtkRenderWindow* window, FrameGrabber grabFrame)
  : window(window)
  , grabFrame(std::move(grabFrame))
{
}

QString TurntableVideoWriter::extension(Container container)
{
  return container == Container::Mov ? QStringLiteral(".mov") : QStringLiteral(".mp4");
}

bool TurntableVideoWriter::hasCamera() const
{
  return window != nullptr && window->GetRenderers()->GetFirstRenderer() != nullptr;
}

bool TurntableVideoWriter::write(const QString& path, Container container, int fps, int frameCount)
{
  reason.clear();
  if (!hasCamera()) {
    reason = QStringLiteral("There is no camera to turn.");
    return false;
  }
  vtkRenderer* renderer = window->GetRenderers()->GetFirstRenderer();
  vtkCamera* camera = renderer->GetActiveCamera();
  vtkNew<vtkCamera> saved;
  saved->DeepCopy(camera);
  saved->OrthogonalizeViewUp();
  double focal[3];
  double position[3];
  double up[3];
  saved->GetFocalPoint(focal);
  saved->GetPosition(position);
  saved->GetViewUp(up);
  const double offset[3] = {position[0] - focal[0], position[1] - focal[1], position[2] - focal[2]};
  double axis[3];
  turnAxis(up, offset, axis);

  const QFileInfo target(path);
  QTemporaryFile encoded(target.absoluteDir().filePath(
    QStringLiteral(".%1.XXXXXX%2").arg(target.completeBaseName(), extension(container))));
  if (!encoded.open()) {
    reason = QStringLiteral("The video could not be written: %1").arg(encoded.errorString());
    return false;
  }
  encoded.close();
  const std::string encoderPath = encoded.fileName().toUtf8().toStdString();

  cv::VideoWriter writer;
  const auto restoreCamera = [&] {
    camera->DeepCopy(saved);
    renderer->ResetCameraClippingRange();
    window->Render();
  };
  const auto fail = [&](const QString& why) {
    writer.release();
    restoreCamera();
    reason = why;
    return false;
  };

  cv::Size frameSize;
  try {
    for (int i = 0; i < frameCount; ++i) {
      const double angle = i * 360.0 / frameCount;
      camera->DeepCopy(saved);
      vtkNew<vtkTransform> rotation;
      rotation->RotateWXYZ(angle, axis);
      double turned[3];
      rotation->TransformVector(offset, turned);
      camera->SetPosition(focal[0] + turned[0], focal[1] + turned[1], focal[2] + turned[2]);
      camera->SetFocalPoint(focal);
      camera->SetViewUp(up);
      camera->OrthogonalizeViewUp();
      renderer->ResetCameraClippingRange();
      renderer->Modified();
      window->Modified();
      window->Render();

      const QImage image = grabFrame ? grabFrame() : QImage();
      if (image.isNull())
        return fail(QStringLiteral("Failed to capture frame %1 of the video.").arg(i + 1));
      cv::Mat frame = bgrFrame(image);
      // Encoders want even sides; the first frame sets the size for all.
      if (i == 0) {
        frameSize = cv::Size(image.width() / 2 * 2, image.height() / 2 * 2);
        if (!openEncoder(writer, encoderPath, fps, frameSize))
          return fail(QStringLiteral(
            "Could not open a video encoder for this file.\nOn Linux, OpenCV was built without FFmpeg."));
      }
      if (frame.cols != frameSize.width || frame.rows != frameSize.height) {
        cv::Mat resized;
        cv::resize(frame, resized, frameSize, 0, 0, cv::INTER_LINEAR);
        frame = resized;
      }
      writer.write(frame);
    }
  } catch (const cv::Exception& error) {
    return fail(QStringLiteral("The video could not be written: %1").arg(QString::fromStdString(error.what())));
  }

  const bool wasOpen = writer.isOpened();
  restoreCamera();
  writer.release();
  if (!wasOpen) {
    reason = QStringLiteral("Video encoder was not available.");
    return false;
  }
  // The encoder reports no failed write: a disk that filled up shows as a
  // video that does not open again. Read back through FFmpeg only: left to
  // choose, the library goes on to the camera back-ends after a damaged file
  // and probes the USB bus for a still camera.
  const cv::VideoCapture check(encoderPath, cv::CAP_FFMPEG);
  if (!check.isOpened() || check.get(cv::CAP_PROP_FRAME_COUNT) < 1) {
    reason = QStringLiteral("The video could not be written whole (is the disk full?).");
    return false;
  }
  QString saveError;
  if (!encoded.open() || !AtomicFileWriter::save(path, encoded.readAll(), &saveError)) {
    reason = QStringLiteral("The video could not be written: %1")
               .arg(saveError.isEmpty() ? encoded.errorString() : saveError);
    return false;
  }
  return true;
}
