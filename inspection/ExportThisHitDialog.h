#pragma once

#include "ExportFormat.h"
#include "RunRecord.h"

#include <QDialog>

class QTableWidget;

// Exports the one hit of a hit details card: a preview row, CSV, JSON or VTK,
// to the clipboard or a file. The opener keeps the hit alive while the
// dialog lives.
class ExportThisHitDialog : public QDialog
{
  Q_OBJECT
public:
  ExportThisHitDialog(const EventHit* hit, QWidget* parent = nullptr);

  QTableWidget* previewTable() const { return m_table; }
  const ExportFormatButtons& formatButtons() const { return m_formats; }

public slots:
  void onCopyClicked();
  void onExportClicked();

private:
  void fillPreview();
  void applyTheme();

  const EventHit* m_hit;
  QTableWidget* m_table = nullptr;
  ExportFormatButtons m_formats;
};
