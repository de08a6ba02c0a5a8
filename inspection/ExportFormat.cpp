/*
 * Holds what the export dialogs share: the mapping from a format to its file filter and extension,
 * the radio buttons and foot buttons, and the question for a file name. A dialog builds the
 * buttons with the create functions, reads the choice with selected() and passes it to the filter
 * and extension functions. The file name question goes through one replaceable function that all
 * callers in the process share.
 */
#include "ExportFormat.h"

#include "PrimaryButton.h"
#include "ThemeStyleSheets.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so the setter and askSaveFileName see the same
// object whichever runs first. It starts empty.
SaveFileNameProvider& provider()
{
  static SaveFileNameProvider instance;
  return instance;
}

} // namespace

QString exportFormatFilter(ExportFormat format)
{
  switch (format) {
  case ExportFormat::Csv: return QStringLiteral("CSV (*.csv)");
  case ExportFormat::Json: return QStringLiteral("JSON (*.json)");
  case ExportFormat::Vtk: break;
  }
  // VTK leaves the switch by break and returns here, so the function has a value on every path.
  return QStringLiteral("VTK PolyData (*.vtp)");
}

QString exportFormatExtension(ExportFormat format)
{
  switch (format) {
  case ExportFormat::Csv: return QStringLiteral(".csv");
  case ExportFormat::Json: return QStringLiteral(".json");
  case ExportFormat::Vtk: break;
  }
  return QStringLiteral(".vtp");
}

ExportFormatButtons ExportFormatButtons::create(QWidget* parent, QHBoxLayout* layout)
{
  ExportFormatButtons buttons;
  buttons.csv = new QRadioButton(QStringLiteral("CSV (ROOT/MATLAB/Paraview)"), parent);
  buttons.json = new QRadioButton(QStringLiteral("JSON (custom scripts)"), parent);
  buttons.vtk = new QRadioButton(QStringLiteral("VTK (Paraview native)"), parent);
  // Siblings in one parent exclude one another by default.
  buttons.csv->setChecked(true);
  layout->addWidget(buttons.csv);
  layout->addWidget(buttons.json);
  layout->addWidget(buttons.vtk);
  return buttons;
}

// Needs the buttons made by create(), since the pointers are null before. CSV is the answer when
// neither of the other two is checked.
ExportFormat ExportFormatButtons::selected() const
{
  if (json->isChecked())
    return ExportFormat::Json;
  if (vtk->isChecked())
    return ExportFormat::Vtk;
  return ExportFormat::Csv;
}

void ExportFormatButtons::applyTheme() const
{
  for (QRadioButton* button : {csv, json, vtk})
    button->setStyleSheet(ThemeStyleSheets::radioButton());
}

ExportDialogButtons ExportDialogButtons::create(QDialog* dialog, QVBoxLayout* layout)
{
  ExportDialogButtons buttons;
  auto* row = new QHBoxLayout();
  buttons.copy = new PrimaryButton(QStringLiteral("Copy to Clipboard"), dialog);
  buttons.save = new PrimaryButton(QStringLiteral("Export to File\u2026"), dialog);
  auto* cancel = new PrimaryButton(QStringLiteral("Cancel"), dialog);
  row->addWidget(buttons.copy);
  row->addWidget(buttons.save);
  row->addStretch();
  row->addWidget(cancel);
  // The row was made without a parent; adding it here hands it to the dialog's layout.
  layout->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

QFont boldFontOf(const QWidget* widget)
{
  QFont font = widget->font();
  font.setWeight(QFont::Bold);
  return font;
}

void setSaveFileNameProvider(SaveFileNameProvider replacement)
{
  provider() = std::move(replacement);
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
  // Calling an empty std::function would throw, hence the test first.
  if (provider())
    return provider()(parent, caption, filter);
  return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}
