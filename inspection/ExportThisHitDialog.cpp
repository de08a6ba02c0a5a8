/*
 * Previews one hit in a single table row and sends it to the clipboard or a file in the format
 * picked with the radio buttons. The constructor builds everything in one go: table, preview row,
 * format buttons, foot buttons, then the theme. The hit is read through its pointer again at each
 * copy or export, so the output shows the hit as it is then, while the preview row keeps the
 * values from construction.
 */
#include "ExportThisHitDialog.h"

#include "ExportFiles.h"
#include "HitTextFormats.h"
#include "HitVtkExport.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"
#include "ThemeStyleSheets.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

// The hit must not be null: fillPreview() dereferences it before the constructor ends.
ExportThisHitDialog::ExportThisHitDialog(const EventHit* hit, QWidget* parent) : QDialog(parent), m_hit(hit)
{
  setWindowTitle(QStringLiteral("Export Hit Record"));
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);

  auto* previewBox = new QGroupBox(QStringLiteral("Preview (1 hit):"), this);
  previewBox->setObjectName(QStringLiteral("QGroupBox"));
  previewBox->setFont(boldFontOf(previewBox));
  auto* previewLayout = new QVBoxLayout(previewBox);
  const QStringList header = hitsCsvHeader();
  // One column for each CSV header text, so that the preview has the same columns as a CSV export.
  m_table = new QTableWidget(1, header.size(), previewBox);
  m_table->setHorizontalHeaderLabels(header);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->setVisible(false);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  previewLayout->addWidget(m_table);
  // Comes after the table and its columns are made, since the cells go straight into m_table.
  fillPreview();
  layout->addWidget(previewBox);

  auto* formatBox = new QGroupBox(QStringLiteral("Export Format:"), this);
  formatBox->setObjectName(QStringLiteral("QGroupBox"));
  formatBox->setFont(boldFontOf(formatBox));
  // A layout constructed with the box installs itself there, so the buttons added to it appear in
  // the box.
  m_formats = ExportFormatButtons::create(formatBox, new QHBoxLayout(formatBox));
  layout->addWidget(formatBox);

  const ExportDialogButtons buttons = ExportDialogButtons::create(this, layout);
  connect(buttons.copy, &QPushButton::clicked, this, &ExportThisHitDialog::onCopyClicked);
  connect(buttons.save, &QPushButton::clicked, this, &ExportThisHitDialog::onExportClicked);

  applyTheme();
}

void ExportThisHitDialog::fillPreview()
{
  m_table->setRowCount(1);
  fillHitPreviewRow(m_table, 0, *m_hit);
}

// Runs last in the constructor, as it needs both the table and the format buttons.
void ExportThisHitDialog::applyTheme()
{
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(groupBoxStyleSheet());
  m_table->setObjectName(QStringLiteral("PreviewTable"));
  m_table->setStyleSheet(ThemeStyleSheets::tableWidget());
  m_formats.applyTheme();
  update();
}

void ExportThisHitDialog::onCopyClicked()
{
  QString text;
  // VTK leaves the text empty, and the test below then returns with neither the clipboard touched
  // nor a message shown.
  switch (m_formats.selected()) {
  case ExportFormat::Csv: text = hitToCsv(*m_hit); break;
  case ExportFormat::Json: text = hitToJson(*m_hit); break;
  case ExportFormat::Vtk: break;  // a binary format has no clipboard form
  }
  if (text.isEmpty())
    return;
  QApplication::clipboard()->setText(text, QClipboard::Clipboard);
  TavoMessageBox::information(this, QStringLiteral("Copied"), QStringLiteral("Hit data copied to clipboard!"));
}

// Follows the order ask, complete the name, write, report. The dialog stays open after a cancelled
// question or a failed write, so the user can try another name or format.
void ExportThisHitDialog::onExportClicked()
{
  const ExportFormat format = m_formats.selected();
  QString path = askSaveFileName(this, QStringLiteral("Export Hit"), exportFormatFilter(format));
  if (path.isEmpty())
    return;
  path = withExtension(path, exportFormatExtension(format));

  QString error;
  bool written = false;
  switch (format) {
  // The file writers take a list, so the hit is wrapped in braces as a list of one. CSV and JSON
  // are turned into bytes first and then written in one piece; VTK gets the path and does its own
  // writing.
  case ExportFormat::Csv: written = writeFileAtomically(path, hitsToCsvUtf8({*m_hit}), &error); break;
  case ExportFormat::Json: written = writeFileAtomically(path, hitsToJsonUtf8({*m_hit}), &error); break;
  case ExportFormat::Vtk: written = writeHitVtk(*m_hit, path, &error); break;
  }
  if (!written) {
    TavoMessageBox::critical(this, QStringLiteral("Export Failed"),
                             QStringLiteral("The hit could not be written to %1.\n%2").arg(path, error));
    return;
  }
  TavoMessageBox::information(this, QStringLiteral("Exported"), QStringLiteral("Hit successfully exported!"));
  // Reached only after a successful write, so an accepted dialog means that a file exists.
  accept();
}
