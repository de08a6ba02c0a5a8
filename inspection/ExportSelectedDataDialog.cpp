/*
 * Shows the chosen hits and trajectories in a preview and writes them out in the chosen form. Both
 * constructors fill the two lists first, then build the widgets, fill the preview and apply the
 * theme. The type combo box and the format buttons hold the user's choice; it is read from them
 * again at each action instead of being kept in members. CSV and JSON pass through writeText() for
 * both the clipboard and the file, while VTK has its own path through writeVtk() because it may
 * need two files.
 */
#include "ExportSelectedDataDialog.h"

#include "ExportFiles.h"
#include "ExportPreviewModel.h"
#include "HitTextFormats.h"
#include "HitVtkExport.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Stands between the two CSV blocks when both kinds are exported, as their columns differ.
const char* const trajectoriesSeparator = "\n\n--- TRAJECTORIES ---\n";

// Only a count of exactly 1 takes the singular: "0 hits", "1 hit", "2 hits".
QString counted(int count, const char* singular, const char* plural)
{
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}


} // namespace

ExportSelectedDataDialog::ExportSelectedDataDialog(std::vector<EventHit> hits,
                                                   std::vector<TrajectoryRecord> trajectories, QWidget* parent)
    : QDialog(parent), m_hits(std::move(hits)), m_trajectories(std::move(trajectories))
{
  // The lists must be complete before this call, because the preview model made in it adds up the
  // trajectories' points once and keeps pointers to both vectors.
  setupUi();
  refreshPreview();
  applyTheme();
}

ExportSelectedDataDialog::ExportSelectedDataDialog(const QVector<EventData>& events, QWidget* parent)
    : QDialog(parent)
{
  // A first pass only counts, so that each vector gets its full capacity at once and does not
  // reallocate while the events are appended.
  std::size_t hitCount = 0;
  std::size_t trajectoryCount = 0;
  for (const EventData& event : events) {
    hitCount += static_cast<std::size_t>(event.hits.size());
    trajectoryCount += static_cast<std::size_t>(event.trajectories.size());
  }
  m_hits.reserve(hitCount);
  m_trajectories.reserve(trajectoryCount);
  for (const EventData& event : events) {
    m_hits.insert(m_hits.end(), event.hits.begin(), event.hits.end());
    m_trajectories.insert(m_trajectories.end(), event.trajectories.begin(), event.trajectories.end());
  }
  setupUi();
  refreshPreview();
  applyTheme();
}

QString ExportSelectedDataDialog::trajectoriesVtkPath(const QString& hitsPath)
{
  const QFileInfo info(hitsPath);
  // completeBaseName() drops only the last suffix, so "run.v2.vtp" gives "run.v2_trajectories.vtp"
  // and keeps the inner dot.
  return info.dir().filePath(QStringLiteral("%1_trajectories.vtp").arg(info.completeBaseName()));
}

// Builds the preview, type, format and button rows from top to bottom. The preview model must
// exist before refreshPreview() can run, and the widgets that applyTheme() styles are all made
// here.
void ExportSelectedDataDialog::setupUi()
{
  setAutoFillBackground(true);
  setWindowTitle(QStringLiteral("Export Selected"));
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);

  m_previewBox = new QGroupBox(this);
  m_previewBox->setObjectName(QStringLiteral("PreviewGroupBox"));
  m_previewBox->setFont(boldFontOf(m_previewBox));
  auto* previewLayout = new QVBoxLayout(m_previewBox);
  previewLayout->setContentsMargins(10, 20, 10, 10);
  previewLayout->setSpacing(0);
  m_table = new QTableView(m_previewBox);
  // The model points at this dialog's own vectors, so neither may be changed after this line
  // without new row starts. The table is its parent and deletes it.
  m_previewModel = new ExportPreviewModel(&m_hits, &m_trajectories, m_table);
  m_table->setModel(m_previewModel);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->verticalHeader()->setVisible(false);
  previewLayout->addWidget(m_table);
  layout->addWidget(m_previewBox);

  auto* typeBox = new QGroupBox(QStringLiteral("Data to Export:"), this);
  typeBox->setObjectName(QStringLiteral("TypeGroupBox"));
  typeBox->setFont(boldFontOf(typeBox));
  auto* typeLayout = new QHBoxLayout(typeBox);
  typeLayout->setContentsMargins(10, 20, 10, 10);
  m_typeLabel = new QLabel(QStringLiteral("Type:"), typeBox);
  m_typeCombo = new QComboBox(typeBox);
  // Kept in a member because applyTheme() gives the drop-down list a style sheet of its own.
  m_typeListView = new QListView(m_typeCombo);
  m_typeCombo->setView(m_typeListView);
  // selectedDataType() compares these very texts. A label changed here alone would no longer match
  // there and would count as Both.
  m_typeCombo->addItems({QStringLiteral("Hits"), QStringLiteral("Trajectories"), QStringLiteral("Both")});
  m_typeCombo->setCurrentIndex(0);
  typeLayout->addWidget(m_typeLabel);
  typeLayout->addWidget(m_typeCombo);
  layout->addWidget(typeBox);
  // Connected after the items are in, so filling the box triggers no refresh; the constructor does
  // the first one itself.
  connect(m_typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &ExportSelectedDataDialog::refreshPreview);

  auto* formatBox = new QGroupBox(QStringLiteral("Export Format:"), this);
  formatBox->setObjectName(QStringLiteral("FormatGroupBox"));
  formatBox->setFont(boldFontOf(formatBox));
  auto* formatLayout = new QHBoxLayout(formatBox);
  formatLayout->setContentsMargins(10, 20, 10, 10);
  m_formats = ExportFormatButtons::create(formatBox, formatLayout);
  layout->addWidget(formatBox);

  const ExportDialogButtons buttons = ExportDialogButtons::create(this, layout);
  connect(buttons.copy, &QPushButton::clicked, this, &ExportSelectedDataDialog::onCopyClicked);
  connect(buttons.save, &QPushButton::clicked, this, &ExportSelectedDataDialog::onExportClicked);
}

// Goes by the visible text and not by the index, so the order of the items is free. Any text other
// than the first two means Both.
int ExportSelectedDataDialog::selectedDataType() const
{
  const QString text = m_typeCombo->currentText();
  if (text == QLatin1String("Hits"))
    return Hits;
  if (text == QLatin1String("Trajectories"))
    return Trajectories;
  return Both;
}

// Switches the model to the chosen kind and words the title to match. Runs once from the
// constructor and then at each change of the type.
void ExportSelectedDataDialog::refreshPreview()
{
  const int type = selectedDataType();
  const int hitCount = static_cast<int>(m_hits.size());
  const int trajectoryCount = static_cast<int>(m_trajectories.size());

  if (type == Trajectories) {
    // Must come before the title is made: rowCount() counts points only once the model has been
    // switched to them.
    m_previewModel->showTrajectoryPoints();
    m_previewBox->setTitle(QStringLiteral("Preview (%1, %2):")
                               .arg(counted(trajectoryCount, "trajectory", "trajectories"),
                                    counted(m_previewModel->rowCount(), "step", "steps")));
  } else {
    // Both previews the hits only; the title counts the trajectories too.
    m_previewModel->showHits();
    // A title for Both could read "Preview (12 hits, 1 trajectory, 40 steps):". The step count
    // comes from pointCount(), since rowCount() gives the hits in this mode.
    if (type == Hits)
      m_previewBox->setTitle(QStringLiteral("Preview (%1):").arg(counted(hitCount, "hit", "hits")));
    else
      m_previewBox->setTitle(QStringLiteral("Preview (%1, %2, %3):")
                                 .arg(counted(hitCount, "hit", "hits"),
                                      counted(trajectoryCount, "trajectory", "trajectories"),
                                      counted(m_previewModel->pointCount(), "step", "steps")));
  }
  m_table->horizontalHeader()->setStretchLastSection(true);
  // The model reset may have brought other columns, so the widths are fitted again to the new
  // cells.
  m_table->resizeColumnsToContents();
}

// Takes the colours from the theme as they are at the time of the call. It needs the widgets of
// setupUi(), which it uses without a null test.
void ExportSelectedDataDialog::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  setAttribute(Qt::WA_StyledBackground, true);
  // A copy of the palette is changed and set back, which leaves the roles not named here as they
  // were.
  QPalette palette = this->palette();
  palette.setBrush(QPalette::All, QPalette::Window, QBrush(theme->primary()));
  palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(theme->secondary()));
  setPalette(palette);
  setStyleSheet(groupBoxStyleSheet());
  m_typeLabel->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                                 .arg(ThemeStyleSheets::colorName(theme->secondary(), 255),
                                      ThemeStyleSheets::colorName(theme->primary(), 255)));
  m_table->setObjectName(QStringLiteral("PreviewTable"));
  // The table style names the item-based table; the preview is its base view.
  m_table->setStyleSheet(ThemeStyleSheets::tableWidget().replace(QLatin1String("QTableWidget"),
                                                                 QLatin1String("QTableView")));
  m_formats.applyTheme();
  m_typeCombo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  m_typeListView->setStyleSheet(ThemeStyleSheets::background());
  // Has the style look at the dialog and the table again, now that the object name, the palette
  // and the sheets are set.
  style()->polish(this);
  m_table->style()->polish(m_table);
  update();
}

// Writes to whatever device it is given, which lets the clipboard and the file share one text. Any
// format but JSON is treated as CSV, so callers must keep VTK away from it. Returns false as soon
// as a part fails.
bool ExportSelectedDataDialog::writeText(ExportFormat format, QIODevice& device) const
{
  const int type = selectedDataType();
  if (format == ExportFormat::Json) {
    // Both lists in one document, so that any JSON reader takes the file.
    if (type == Both)
      return writeHitsAndTrajectoriesJson(m_hits, m_trajectories, device);
    return type == Hits ? writeHitsJson(m_hits, device) : writeTrajectoriesJson(m_trajectories, device);
  }
  if (type == Hits)
    return writeHitsCsv(m_hits, device);
  if (type == Trajectories)
    return writeTrajectoriesCsv(m_trajectories, device);
  // The parts are joined with &&, so a failed one stops the rest. QIODevice::write() returns the
  // bytes taken or -1; anything but the full separator length counts as failure.
  const QByteArray separator(trajectoriesSeparator);
  return writeHitsCsv(m_hits, device) && device.write(separator) == separator.size()
         && writeTrajectoriesCsv(m_trajectories, device);
}

void ExportSelectedDataDialog::onCopyClicked()
{
  const ExportFormat format = m_formats.selected();
  if (format == ExportFormat::Vtk)
    return;  // a binary format has no clipboard form
  QByteArray bytes;
  // The buffer appends to bytes while writeText() streams into it, so the text can be read from
  // there afterwards.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeText(format, buffer);
  // The writers' bytes are read as UTF-8.
  const QString text = QString::fromUtf8(bytes);
  if (text.isEmpty())
    return;
  QApplication::clipboard()->setText(text, QClipboard::Clipboard);
  TavoMessageBox::information(this, QStringLiteral("Copied"), QStringLiteral("Data copied to clipboard!"));
}

// Returns false with the reason in *error. For Both, error and trajectoriesPath are dereferenced
// here and must not be null. *trajectoriesPath is set only when a second file is attempted, which
// the caller uses to tell whether there is one.
bool ExportSelectedDataDialog::writeVtk(const QString& path, QString* error, QString* trajectoriesPath)
{
  const int type = selectedDataType();
  if (type == Hits)
    return writeHitsVtk(m_hits, path, error);
  if (type == Trajectories)
    return writeTrajectoriesVtk(m_trajectories, path, error);

  // A PolyData file holds one kind of record well: the hits go to the chosen
  // file and the trajectories to a second one beside it.
  if (!m_hits.empty() && !writeHitsVtk(m_hits, path, error))
    return false;
  // An empty list is skipped. With trajectories but no hits, only the second file is written and
  // nothing goes to the chosen path.
  if (!m_trajectories.empty()) {
    *trajectoriesPath = trajectoriesVtkPath(path);
    // The caller's message names the hits path, so this one adds the path that failed. The
    // right-hand side is built before the assignment, so the old reason in *error is still there
    // to be included.
    if (!writeTrajectoriesVtk(m_trajectories, *trajectoriesPath, error)) {
      *error = QStringLiteral("The trajectories could not be written to %1.\n%2").arg(*trajectoriesPath, *error);
      return false;
    }
  }
  return true;
}

// Asks for a name, writes, and closes the dialog only on success. A cancelled question or a failed
// write leaves it open with the choices intact.
void ExportSelectedDataDialog::onExportClicked()
{
  const ExportFormat format = m_formats.selected();
  const int type = selectedDataType();
  if (format == ExportFormat::Vtk) {
    // Checked before the file name is asked for. Only VTK is held back when the chosen lists are
    // empty; CSV and JSON go on to be written.
    const bool nothing = (type == Hits && m_hits.empty()) || (type == Trajectories && m_trajectories.empty())
                         || (type == Both && m_hits.empty() && m_trajectories.empty());
    if (nothing) {
      TavoMessageBox::warning(this, QStringLiteral("Nothing to Export"),
                              QStringLiteral("There is nothing of the chosen type to write as a VTK file."));
      return;
    }
  }

  QString path = askSaveFileName(this, QStringLiteral("Export Data"), exportFormatFilter(format));
  if (path.isEmpty())
    return;
  // A name typed without the extension gets it here, before any path is derived: "run" becomes
  // "run.vtp", and its trajectories go to "run_trajectories.vtp".
  path = withExtension(path, exportFormatExtension(format));

  QString error;
  QString trajectoriesPath;
  // The lambda borrows format and this by reference, which holds because the writer gets it as an
  // argument of this one call.
  const bool written = format == ExportFormat::Vtk ? writeVtk(path, &error, &trajectoriesPath)
                                                   : writeFileAtomically(
                                                       path, [&](QIODevice& device) { return writeText(format, device); },
                                                       &error);
  if (!written) {
    // arg() with both values replaces them in one pass, so a "%2" inside the path is not taken for
    // a place marker.
    TavoMessageBox::critical(this, QStringLiteral("Export Failed"),
                             QStringLiteral("The data could not be written to %1.\n%2").arg(path, error));
    return;
  }
  QString message = QStringLiteral("Selected data exported successfully!");
  // The file name alone is enough, as the second file lies in the folder the user has just chosen.
  if (!trajectoriesPath.isEmpty() && type == Both)
    message += QStringLiteral("\nThe trajectories are in %1.").arg(QFileInfo(trajectoriesPath).fileName());
  TavoMessageBox::information(this, QStringLiteral("Exported"), message);
  accept();
}
