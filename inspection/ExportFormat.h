#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QRadioButton;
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

// Where the dialogs ask for a file name: QFileDialog::getSaveFileName unless
// a test has put an answer of its own in place (an empty function restores
// the file dialog). An empty name means the user cancelled.
using SaveFileNameProvider = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
void setSaveFileNameProvider(SaveFileNameProvider provider);
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter);
