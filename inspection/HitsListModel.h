#pragma once

#include "RunRecord.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

// The rows of a hits list: one per hit, drawn by HitCompactCellDelegate. The
// hits live in the list card; the model reads them and keeps only the cell
// identifiers, so a list of a million hits costs no widget and no copy.
class HitsListModel : public QAbstractListModel
{
  Q_OBJECT
public:
  enum Role { CellIdRole = Qt::UserRole + 1 };

  explicit HitsListModel(QObject* parent = nullptr);

  // The hits must outlive the model or the next reset; cellIds runs parallel.
  void reset(const std::vector<EventHit>* hits, std::vector<int> cellIds);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const EventHit& hitAt(int row) const { return (*m_hits)[static_cast<std::size_t>(row)]; }
  int cellIdAt(int row) const { return m_cellIds[static_cast<std::size_t>(row)]; }

private:
  const std::vector<EventHit>* m_hits = nullptr;
  std::vector<int> m_cellIds;
};

// One row: a colour swatch and the deposit in bold, the particle and its
// lineage below, an arrow on the right, framed in the theme's Secondary colour.
class HitCompactCellDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit HitCompactCellDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The two texts of a row.
  static QString energyText(const EventHit& hit);
  static QString lineageText(const EventHit& hit);
};

// The list of rows; a press of the left button on a row picks its hit.
class HitListView : public QListView
{
  Q_OBJECT
public:
  explicit HitListView(QWidget* parent = nullptr);

signals:
  void rowPressed(int row);

protected:
  void mousePressEvent(QMouseEvent* event) override;
};
