#pragma once

#include "ExportFormat.h"
#include "RunRecord.h"

#include <QDialog>
#include <QVector>

#include <vector>

class QComboBox;
class QGroupBox;
class QIODevice;
class QLabel;
class QListView;
class QTableView;
class ExportPreviewModel;

// Exports a list of hits and a list of trajectories (or both) as CSV, JSON or
// VTK, to the clipboard or to files. The dialog owns copies of its lists.
class ExportSelectedDataDialog : public QDialog
{
  Q_OBJECT
public:
  enum DataType { Hits = 0, Trajectories = 1, Both = 2 };

  ExportSelectedDataDialog(std::vector<EventHit> hits, std::vector<TrajectoryRecord> trajectories,
                           QWidget* parent = nullptr);
  // Every hit and trajectory of the events, in event order.
  ExportSelectedDataDialog(const QVector<EventData>& events, QWidget* parent = nullptr);

  int selectedDataType() const;

  const std::vector<EventHit>& hits() const { return m_hits; }
  const std::vector<TrajectoryRecord>& trajectories() const { return m_trajectories; }
  QGroupBox* previewGroupBox() const { return m_previewBox; }
  QTableView* previewTable() const { return m_table; }
  QComboBox* typeComboBox() const { return m_typeCombo; }
  const ExportFormatButtons& formatButtons() const { return m_formats; }

  // Where the trajectories of a "Both" VTK export go: beside the hits file,
  // "run.vtp" -> "run_trajectories.vtp".
  static QString trajectoriesVtkPath(const QString& hitsPath);

public slots:
  void onCopyClicked();
  void onExportClicked();

private:
  void setupUi();
  void refreshPreview();
  void applyTheme();
  // The CSV or JSON text of the chosen data type.
  bool writeText(ExportFormat format, QIODevice& device) const;
  bool writeVtk(const QString& path, QString* error, QString* trajectoriesPath);

  std::vector<EventHit> m_hits;
  std::vector<TrajectoryRecord> m_trajectories;
  QGroupBox* m_previewBox = nullptr;
  // A view on a model rather than a table of items: "Export All" previews
  // every hit of the run.
  QTableView* m_table = nullptr;
  ExportPreviewModel* m_previewModel = nullptr;
  QLabel* m_typeLabel = nullptr;
  QComboBox* m_typeCombo = nullptr;
  QListView* m_typeListView = nullptr;
  ExportFormatButtons m_formats;
};
