/*
 * Turns what a 3-D view shows into an image and sends it to a file, a PDF page, the clipboard or a
 * video. Both buttons and the frame callback of a video go through captureViewImage, which reads
 * the render window back and paints the visible overlays over it. The text of the chosen format
 * steers an export: it selects still or video, and for a still it also gives the file extension
 * and the way of writing. Exports ask for the path first and capture afterwards; an empty path
 * ends them silently, a failure ends in a message box.
 */
#include "SnapshotExportWidget.h"

#include "AtomicFileWriter.h"
#include "ImageFileWriter.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "TurntableVideoWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <cmath>

namespace {

// All three limits are multiples of 10, the grid of the DPI slider, so snapping never asks for a
// value outside the range.
constexpr int dpiMinimum = 100;
constexpr int dpiStillMaximum = 600;
constexpr int dpiVideoMaximum = 300;

// One handler for all instances, created on first use. It returns a reference, so that
// setFileNameHandler can assign through it; an empty function means that the dialog is used.
SnapshotExportWidget::FileNameHandler& fileNameHandler()
{
  static SnapshotExportWidget::FileNameHandler handler;
  return handler;
}

// The DPI at which a capture has the view's own size; 96 stands in when there is no view or it has
// no screen.
double screenDpi(const QWidget* view)
{
  if (view != nullptr && view->screen() != nullptr)
    return view->screen()->logicalDotsPerInchX();
  return 96.0;
}

// Rounds to the nearest multiple of the grid, halves up.
int snapped(int value, int grid)
{
  // Integer division drops the remainder: on a grid of 5, 32 gives 34 / 5 * 5 = 30 and 33 gives 35
  // / 5 * 5 = 35. This holds for values from zero up, which is all the sliders produce.
  return (value + grid / 2) / grid * grid;
}

// Keeps a slider on its grid and its label on its value.
void connectSnapping(QSlider* slider, QLabel* label, int grid)
{
  QObject::connect(slider, &QSlider::valueChanged, slider, [slider, label, grid](int value) {
    const int onGrid = snapped(value, grid);
    if (onGrid != value) {
      // Setting the value emits valueChanged again, and that nested call writes the label.
      // Returning here keeps the off-grid value from overwriting it. The nesting ends after one
      // step because a slider's limits lie on its grid; a new range must keep to that.
      slider->setValue(onGrid);
      return;
    }
    label->setText(QString::number(value));
  });
}

QSlider* makeSlider(QWidget* parent, int minimum, int maximum, int value, int singleStep)
{
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(minimum, maximum);
  slider->setValue(value);
  slider->setSingleStep(singleStep);
  return slider;
}

QLabel* makeFixedLabel(const QString& text, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setFixedHeight(20);
  return label;
}

} // namespace

QImage captureViewImage(const ViewCaptureSource& source, double dpi)
{
  QVTKOpenGLNativeWidget* view = source.view;
  if (view == nullptr || view->width() <= 0 || view->height() <= 0)
    return QImage();
  vtkRenderWindow* window = view->renderWindow();
  if (window == nullptr)
    return QImage();
  // Image pixels per view pixel. 300 DPI on a 96 DPI screen gives s = 3.125; the filter takes
  // whole factors only, so it renders at m = 3, and the resize below brings a view 800 wide to
  // 2500.
  const double s = dpi / screenDpi(view);
  // Below 1 the read-back would be empty: a smaller picture is made by the
  // smooth resize that follows.
  const int m = std::max(1, static_cast<int>(std::lround(s)));

  vtkNew<vtkWindowToImageFilter> filter;
  filter->SetInput(window);
  filter->SetScale(m, m);
  filter->ReadFrontBufferOff();
  // The output has its size and type only after the filter has run, so the checks must follow this
  // call.
  filter->Update();
  vtkImageData* data = filter->GetOutput();
  int dims[3];
  data->GetDimensions(dims);
  // The wrapping below assumes one slice of three bytes per pixel; any other layout would make it
  // read wrong or foreign memory.
  if (dims[2] != 1 || data->GetScalarType() != VTK_UNSIGNED_CHAR || data->GetNumberOfScalarComponents() != 3
      || dims[0] <= 0 || dims[1] <= 0)
    return QImage();
  // This image borrows the filter's memory without copying, so the filter must outlive it. The row
  // length is passed explicitly because the rows are packed, while QImage would otherwise expect
  // each to start on a 4-byte boundary.
  const QImage wrapped(static_cast<const uchar*>(data->GetScalarPointer()), dims[0], dims[1], dims[0] * 3,
                       QImage::Format_RGB888);
  // VTK stores the bottom row first, QImage the top row. The mirrored image is a copy of its own
  // and no longer depends on the filter.
  const QImage flipped = wrapped.mirrored(false, true);
  // The target size comes from s, not m, so the result follows the DPI value exactly up to the
  // fraction dropped by the cast. Ignoring the aspect ratio keeps that size even where rounding
  // makes the two ratios differ slightly.
  QImage image = flipped
                   .scaled(static_cast<int>(view->width() * s), static_cast<int>(view->height() * s),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
  if (image.isNull())
    return QImage();

  QPainter painter(&image);
  // Later entries are painted over earlier ones. A hidden overlay is skipped, so the picture
  // matches what the user sees.
  for (QWidget* overlay : source.overlays) {
    if (overlay == nullptr || !overlay->isVisible())
      continue;
    painter.save();
    // Translate before scale: the offset is already in image pixels. With s = 3.125 an overlay at
    // (10, 20) lands at (31.25, 62.5), and only its content is then enlarged. mapTo requires the
    // view to be an ancestor of the overlay.
    painter.translate(QPointF(overlay->mapTo(view, QPoint(0, 0))) * s);
    painter.scale(s, s);
    overlay->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
  }
  painter.end();
  return image;
}

// The view, legend and title are kept as plain pointers and read again at each capture, so they
// must live as long as captures can be started. Each of them may be null.
SnapshotExportWidget::SnapshotExportWidget(QWidget* parent, QVTKOpenGLNativeWidget* view, QWidget* legend,
                                           QWidget* title)
  : QWidget(parent)
{
  setAutoFillBackground(true);
  if (parent != nullptr) {
    QWidget* window = parent->window();
    // The limits apply to the whole top-level window. With the width fixed, the adjustSize() in
    // onFormatChanged can change only the height.
    window->setFixedWidth(380);
    window->setMaximumHeight(340);
    window->setWindowTitle(QStringLiteral("Export"));
  }
  captureSource = new ViewCaptureSource;
  captureSource->view = view;
  if (legend != nullptr)
    captureSource->overlays.append(legend);
  if (title != nullptr)
    captureSource->overlays.append(title);

  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(20);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

  // Starts near the view's own size, but inside the slider's range: a 96 DPI screen starts at 100.
  const int initialDpi = std::clamp(static_cast<int>(view != nullptr ? screenDpi(view) : 96.0), dpiMinimum,
                                    dpiStillMaximum);
  auto* dpiRow = new QHBoxLayout;
  dpiCaption = makeFixedLabel(QStringLiteral("DPI (100-600):"), this);
  dpiSlider = makeSlider(this, dpiMinimum, dpiStillMaximum, initialDpi, 10);
  dpiSlider->setPageStep(50);
  dpiValueLabel = makeFixedLabel(QString::number(initialDpi), this);
  dpiRow->addWidget(dpiCaption);
  dpiRow->addWidget(dpiSlider);
  dpiRow->addWidget(dpiValueLabel);
  layout->addLayout(dpiRow);

  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(new QLabel(QStringLiteral("Format:"), this));
  formatComboBox = new QComboBox(this);
  // These texts are more than labels: in lower case they become the file extension and the format
  // name given to the image writer, and MP4 and MOV are compared literally. A renamed or added
  // entry must fit those uses.
  formatComboBox->addItems({QStringLiteral("PNG"), QStringLiteral("PDF"), QStringLiteral("JPG"), QStringLiteral("TIFF"),
                            QStringLiteral("WEBP"), QStringLiteral("JP2"), QStringLiteral("PPM"), QStringLiteral("MP4"),
                            QStringLiteral("MOV")});
  formatRow->addWidget(formatComboBox);
  layout->addLayout(formatRow);

  videoCaption = new QLabel(QStringLiteral("Video Settings:"), this);
  layout->addWidget(videoCaption);
  auto* fpsRow = new QHBoxLayout;
  fpsCaption = new QLabel(QStringLiteral("FPS (10-60):"), this);
  fpsSlider = makeSlider(this, 10, 60, 30, 5);
  fpsValueLabel = makeFixedLabel(QStringLiteral("30"), this);
  fpsRow->addWidget(fpsCaption);
  fpsRow->addWidget(fpsSlider);
  fpsRow->addWidget(fpsValueLabel);
  layout->addLayout(fpsRow);
  auto* durationRow = new QHBoxLayout;
  durationCaption = new QLabel(QStringLiteral("Duration (seconds):"), this);
  durationSlider = makeSlider(this, 5, 30, 15, 1);
  durationValueLabel = makeFixedLabel(QStringLiteral("15"), this);
  durationRow->addWidget(durationCaption);
  durationRow->addWidget(durationSlider);
  durationRow->addWidget(durationValueLabel);
  layout->addLayout(durationRow);
  // The first entry is a still format and onFormatChanged is not yet connected, so the video
  // controls have to be hidden here. The same list stands in onFormatChanged; a new video control
  // belongs in both.
  for (QWidget* widget : {static_cast<QWidget*>(videoCaption), static_cast<QWidget*>(fpsCaption),
                          static_cast<QWidget*>(fpsSlider), static_cast<QWidget*>(fpsValueLabel),
                          static_cast<QWidget*>(durationCaption), static_cast<QWidget*>(durationSlider),
                          static_cast<QWidget*>(durationValueLabel)})
    widget->hide();

  auto* buttonRow = new QHBoxLayout;
  exportButton = new PrimaryButton(QStringLiteral("Export to File"), this);
  copyButton = new PrimaryButton(QStringLiteral("Copy to Clipboard"), this);
  buttonRow->addWidget(exportButton);
  buttonRow->addWidget(copyButton);
  layout->addLayout(buttonRow);

  connect(exportButton, &QPushButton::clicked, this, &SnapshotExportWidget::onExportClicked);
  connect(copyButton, &QPushButton::clicked, this, &SnapshotExportWidget::onCopyToClipboardClicked);
  connect(formatComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &SnapshotExportWidget::onFormatChanged);
  connectSnapping(dpiSlider, dpiValueLabel, 10);
  connectSnapping(fpsSlider, fpsValueLabel, 5);
  connectSnapping(durationSlider, durationValueLabel, 5);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &SnapshotExportWidget::applyTheme);
  // Comes last because it styles the combo box and the three sliders, which must exist by then.
  applyTheme();
}

SnapshotExportWidget::~SnapshotExportWidget()
{
  // Frees only the record of pointers, not the view or the overlays it names.
  delete captureSource;
}

void SnapshotExportWidget::setFileNameHandler(FileNameHandler handler)
{
  // Replaces the handler for every instance; passing an empty function brings the dialog back.
  fileNameHandler() = std::move(handler);
}

QString SnapshotExportWidget::withExtension(const QString& path, const QString& extension)
{
  // With ".png", "plot.PNG" stays as it is and "plot.v2" becomes "plot.v2.png".
  return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

QString SnapshotExportWidget::askFileName(const QString& caption, const QString& filter, const QString& extension)
{
  if (fileNameHandler())
    return fileNameHandler()(caption, filter, extension);
  // The dialog adds the extension itself, so that it asks about overwriting
  // the file that will really be written.
  QFileDialog dialog(this, caption, QDir::homePath(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Drops the leading dot: ".png" becomes "png".
  dialog.setDefaultSuffix(extension.mid(1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}

void SnapshotExportWidget::onExportClicked()
{
  const int dpi = dpiSlider->value();
  const QString format = formatComboBox->currentText().toLower();
  // Video takes another path with its own file dialog, so this branch must come before the still
  // image's name is asked.
  if (format == QLatin1String("mp4") || format == QLatin1String("mov")) {
    exportVideo(dpi);
    return;
  }
  const QString extension = QStringLiteral(".") + format;
  const QString filter = QStringLiteral("%1 Files (*.%2)").arg(formatComboBox->currentText(), format);
  QString path = askFileName(QStringLiteral("Save Snapshot"), filter, extension);
  if (path.isEmpty())
    return;
  // A name from the handler may lack the extension, so it is completed here for both sources.
  path = withExtension(path, extension);
  // Captured only after the dialog has closed, so the image shows the view as it is then, at the
  // DPI read before.
  QImage image = captureViewImage(*captureSource, dpi);
  if (image.isNull()) {
    TavoMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Failed to capture snapshot."));
    return;
  }
  // The picture reaches the file through the atomic writer: a failed save
  // keeps an earlier snapshot of that name whole and says why.
  QString reason;
  bool saved = false;
  if (format == QLatin1String("pdf")) {
    QByteArray document;
    QBuffer buffer(&document);
    // Set in advance because neither opening the buffer nor writePdf gives a reason. The chain
    // stops at the first failure, so the target is not touched unless the document was made
    // completely in memory.
    reason = QStringLiteral("The PDF could not be made.");
    saved = buffer.open(QIODevice::WriteOnly) && writePdf(image, buffer, dpi)
            && AtomicFileWriter::save(path, document, &reason);
  } else {
    // Stores the print size in the file without changing a pixel: 300 DPI is 300 * 39.3701,
    // rounded to 11811 dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi * 39.3701));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    saved = ImageFileWriter::save(image, path, format.toLatin1().constData(), &reason);
  }
  if (saved)
    TavoMessageBox::information(this, QStringLiteral("Success"), QStringLiteral("Snapshot saved successfully."));
  else
    TavoMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Failed to save file.\n%1").arg(reason));
}

// Needs an image that is not null, since the height is a divisor. The document is complete in the
// device only once this has returned true.
bool SnapshotExportWidget::writePdf(const QImage& image, QIODevice& device, double dpi)
{
  QPdfWriter writer(&device);
  writer.setResolution(static_cast<int>(dpi));
  // A square image has the ratio 1.0 and so goes on a portrait page.
  const bool wide = static_cast<double>(image.width()) / image.height() > 1.0;
  // The layout has to be set before the painter begins, because it then applies to the first page.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  // The image fills the area inside the margins, whole and undistorted.
  const QRectF fit(QPointF(0, 0), QSizeF(writer.pageLayout().paintRectPixels(static_cast<int>(dpi)).size()));
  const double imageRatio = static_cast<double>(image.width()) / image.height();
  QRectF target;
  // The relatively wider of the two decides. An image of 1200 by 800 in an area of 800 by 560 has
  // 1.5 against 1.43: it takes the full width, is 533.3 high and starts 13.3 down. Otherwise the
  // height is filled and the image centred sideways.
  if (imageRatio > fit.width() / fit.height()) {
    const double height = fit.width() / imageRatio;
    target = QRectF(fit.left(), fit.top() + (fit.height() - height) / 2.0, fit.width(), height);
  } else {
    const double width = fit.height() * imageRatio;
    target = QRectF(fit.left() + (fit.width() - width) / 2.0, fit.top(), width, fit.height());
  }
  painter.drawImage(target, image, QRectF(image.rect()));
  // Ending the painter finishes the document, so its result counts as part of the success.
  return painter.end();
}

void SnapshotExportWidget::onCopyToClipboardClicked()
{
  const QImage image = captureViewImage(*captureSource, dpiSlider->value());
  if (image.isNull()) {
    TavoMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Failed to capture snapshot."));
    return;
  }
  // Names the ordinary clipboard, not the mouse selection that X11 keeps beside it.
  QApplication::clipboard()->setImage(image, QClipboard::Clipboard);
  TavoMessageBox::information(this, QStringLiteral("Success"), QStringLiteral("Snapshot copied to clipboard."));
}

void SnapshotExportWidget::exportVideo(double dpi)
{
  const int fps = fpsSlider->value();
  // The whole turn is spread over these frames: 30 FPS for 15 seconds gives 450 frames, 0.8
  // degrees apart.
  const int frameCount = fps * durationSlider->value();
  const QString container = formatComboBox->currentText();
  // Any text other than MOV is treated as MP4, so a further container needs its own case here.
  const auto kind = container == QLatin1String("MOV") ? TurntableVideoWriter::Container::Mov
                                                      : TurntableVideoWriter::Container::Mp4;
  const QString extension = TurntableVideoWriter::extension(kind);
  QString path = askFileName(QStringLiteral("Save Video"),
                             kind == TurntableVideoWriter::Container::Mov ? QStringLiteral("MOV Files (*.mov)")
                                                                          : QStringLiteral("MP4 Files (*.mp4)"),
                             extension);
  if (path.isEmpty())
    return;
  path = withExtension(path, extension);

  // The callback captures anew for every frame, overlays included, at the same DPI. It refers to
  // this widget, which must therefore outlive the writer.
  TurntableVideoWriter writer(captureSource->view != nullptr ? captureSource->view->renderWindow() : nullptr,
                              [this, dpi] { return captureViewImage(*captureSource, dpi); });
  if (!writer.hasCamera()) {
    TavoMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Failed to capture snapshot."));
    return;
  }
  if (!writer.write(path, kind, fps, frameCount)) {
    TavoMessageBox::warning(this, QStringLiteral("Export failed"), writer.failureReason());
    return;
  }
  TavoMessageBox::information(
    this, QStringLiteral("Success"),
    QStringLiteral("%1 (%2 frames, %3 FPS) saved successfully.").arg(container).arg(frameCount).arg(fps));
}

void SnapshotExportWidget::onFormatChanged(int)
{
  const QString text = formatComboBox->currentText();
  const bool video = text == QLatin1String("MP4") || text == QLatin1String("MOV");
  for (QWidget* widget : {static_cast<QWidget*>(videoCaption), static_cast<QWidget*>(fpsCaption),
                          static_cast<QWidget*>(fpsSlider), static_cast<QWidget*>(fpsValueLabel),
                          static_cast<QWidget*>(durationCaption), static_cast<QWidget*>(durationSlider),
                          static_cast<QWidget*>(durationValueLabel)})
    widget->setVisible(video);
  // Brings the layout up to date with the controls just shown or hidden, so that adjustSize()
  // measures the new content.
  if (layout() != nullptr)
    layout()->activate();
  window()->adjustSize();
  const int maximum = video ? dpiVideoMaximum : dpiStillMaximum;
  // A value above the new maximum is clamped, and the slider's signal updates the label: 450
  // becomes 300 on changing to video. Changing back widens the range but leaves the value at 300.
  dpiSlider->setRange(dpiMinimum, maximum);
  dpiCaption->setText(QStringLiteral("DPI (100-%1)").arg(maximum));
}

void SnapshotExportWidget::applyTheme()
{
  ThemeManager* theme = ThemeManager::instance();
  QPalette pal = palette();
  // The palette colours the widget's own background, which autoFillBackground paints; the style
  // sheet below gives its labels the same two colours.
  pal.setColor(QPalette::All, QPalette::Window, theme->primary());
  pal.setColor(QPalette::All, QPalette::WindowText, theme->secondary());
  setPalette(pal);
  setStyleSheet(QStringLiteral("\n        QLabel {\n            background-color: %1;\n            color: %2;\n        }\n    ")
                  .arg(theme->primary().name(QColor::HexRgb), theme->secondary().name(QColor::HexRgb)));
  formatComboBox->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  for (QSlider* slider : {dpiSlider, fpsSlider, durationSlider})
    slider->setStyleSheet(ThemeStyleSheets::slider());
  update();
}
