#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class PrimaryButton;
class QComboBox;
class QIODevice;
class QLabel;
class QSlider;
class QVTKOpenGLNativeWidget;

// What a capture reads: the 3-D view and the Qt widgets that float over it,
// in paint order (legend, then title). Nothing here is owned.
struct ViewCaptureSource
{
  QVTKOpenGLNativeWidget* view = nullptr;
  QList<QWidget*> overlays;
};

// The view read back at the resolution of the DPI value, with the visible
// overlays painted on top at the same scale; null when the view is missing,
// empty, or its read-back is not 8-bit RGB.
QImage captureViewImage(const ViewCaptureSource& source, double dpi);

// Exports what the 3-D view shows: a still image, a one-page PDF, a copy on
// the clipboard, or a turntable video in which the camera makes one full turn
// about the scene. A file that could not be written completely is removed.
class SnapshotExportWidget : public QWidget
{
  Q_OBJECT
public:
  SnapshotExportWidget(QWidget* parent, QVTKOpenGLNativeWidget* view, QWidget* legend, QWidget* title);
  ~SnapshotExportWidget() override;

  void exportVideo(double dpi);
  void applyTheme();

  // Seam for tests: while set, asked for the file name instead of a dialog
  // (caption, filter, proposed extension); an empty answer cancels.
  using FileNameHandler = std::function<QString(const QString&, const QString&, const QString&)>;
  static void setFileNameHandler(FileNameHandler handler);

  // The path with the extension appended unless it already ends with it,
  // compared without regard to case.
  static QString withExtension(const QString& path, const QString& extension);

  QLabel* dpiCaption = nullptr;
  QSlider* dpiSlider = nullptr;
  QLabel* dpiValueLabel = nullptr;
  QComboBox* formatComboBox = nullptr;
  PrimaryButton* exportButton = nullptr;
  PrimaryButton* copyButton = nullptr;
  QLabel* videoCaption = nullptr;
  QLabel* fpsCaption = nullptr;
  QSlider* fpsSlider = nullptr;
  QLabel* fpsValueLabel = nullptr;
  QLabel* durationCaption = nullptr;
  QSlider* durationSlider = nullptr;
  QLabel* durationValueLabel = nullptr;

public slots:
  void onExportClicked();
  void onCopyToClipboardClicked();
  void onFormatChanged(int index);

private:
  QString askFileName(const QString& caption, const QString& filter, const QString& extension);
  bool writePdf(const QImage& image, QIODevice& device, double dpi);

  ViewCaptureSource* captureSource = nullptr;
};
