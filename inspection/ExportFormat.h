#pragma once

#include <QString>

#include <functional>

class PrimaryButton;
class QDialog;
class QFont;
class QHBoxLayout;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The three file formats of the export dialogs.
enum class ExportFormat { Csv, Json, Vtk };

QString exportFormatFilter(ExportFormat format);
QString exportFormatExtension(ExportFormat format);

// The dialogs' radio buttons: CSV (checked), JSON and VTK, exclusive, added
// to the layout in that order.
struct ExportFormatButtons
{
  QRadioButton* csv = nullptr;
  QRadioButton* json = nullptr;
  QRadioButton* vtk = nullptr;

  static ExportFormatButtons create(QWidget* parent, QHBoxLayout* layout);
  ExportFormat selected() const;
  void applyTheme() const;
};

// The buttons at the foot of both dialogs: "Copy to Clipboard", "Export to
// File…" and, after a stretch, "Cancel" (which rejects the dialog).
struct ExportDialogButtons
{
  PrimaryButton* copy = nullptr;
  PrimaryButton* save = nullptr;

  static ExportDialogButtons create(QDialog* dialog, QVBoxLayout* layout);
};

// The widget's own font in bold: the group-box titles of both dialogs.
QFont boldFontOf(const QWidget* widget);

// Where the dialogs ask for a file name: QFileDialog::getSaveFileName unless
// a test has put an answer of its own in place (an empty function restores
// the file dialog). An empty name means the user cancelled.
using SaveFileNameProvider = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
void setSaveFileNameProvider(SaveFileNameProvider provider);
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter);
