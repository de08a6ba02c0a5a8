#pragma once

#include <QImage>
#include <QString>

#include <functional>

class vtkRenderWindow;

// Writes a video in which the camera of a render window's first renderer
// makes one full turn about its focal point, one frame a step. The encoder
// writes a file of its own beside the target, and only a finished video that
// opens again replaces the target, through the atomic writer: an export that
// stops early leaves an earlier file of that name as it was, and no
// half-written one. When write() returns the camera is back where it was.
class TurntableVideoWriter
{
public:
  enum class Container { Mp4, Mov };
  // What one frame shows, read after the window has rendered the step; a null
  // image ends the export.
  using FrameGrabber = std::function<QImage()>;

  TurntableVideoWriter(vtkRenderWindow* window, FrameGrabber grabFrame);

  // ".mp4" or ".mov": the encoder takes the container from the extension.
  static QString extension(Container container);

  // False without a window or a renderer in it: there is no camera to turn.
  bool hasCamera() const;

  // False when no video reached the path; failureReason() then says why.
  bool write(const QString& path, Container container, int fps, int frameCount);
  QString failureReason() const { return reason; }

private:
  vtkRenderWindow* window = nullptr;
  FrameGrabber grabFrame;
  QString reason;
};
