#pragma once

#include "HitSelection.h"
#include "PrimaryButton.h"
#include "RunRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QVector>
#include <QWidget>

#include <cstddef>
#include <vector>

class QFrame;
class QScrollArea;

// The neighbour search radii a card offers, in the order shown.
class NNRadiusPresets : public QObject
{
  Q_OBJECT
public:
  enum NNRadiusPreset {
    one_micron,
    point_zero_one_mm,
    point_one_mm,
    point_five_mm,
    one_mm,
    five_mm,
    ten_mm
  };
  Q_ENUM(NNRadiusPreset)
};

// The presets in declaration order, read from the meta-enum.
QVector<int> radiusPresetValues();
QString radiusPresetText(int preset);
double radiusPresetValue(int preset);  // mm

// The thin horizontal rule between the sections of a card.
QFrame* makeCardSeparator(QWidget* parent);

// The neighbour search radius in mm shared by every hit details card; it
// keeps the last choice for the next card.
inline double nearestNeighborRadius = 1.0;

// Everything recorded about one picked hit: identity and lineage, the
// physics of the step, its surroundings and its dose, with buttons to show
// its track, go to its event and export it, and, once the owner has answered
// the first neighbour request, a summary of the hits around it. The card
// holds copies of all it shows; it asks its owner for anything else through
// its signals.
class HitDetailsCard : public QWidget
{
  Q_OBJECT
public:
  HitDetailsCard(const EventHit& hit, int hitIndex, QWidget* parent = nullptr);

  // The same value as the free nearestNeighborRadius.
  static inline double& nearestNeighborRadius = ::nearestNeighborRadius;

  // A neighbour result: parallel lists of pairs and hit copies, for the hit
  // of the request (eventId, hitIndex). A result for another hit is ignored.
  void showNeighbors(std::vector<HitIndexPair> pairs, std::vector<EventHit> hits, std::size_t eventId,
                     std::size_t hitIndex);
  // The same; the radius of the search is not needed, the card knows it.
  void showNeighbors(std::vector<HitIndexPair> pairs, std::vector<EventHit> hits, std::size_t eventId,
                     std::size_t hitIndex, double radius);

  void applyTheme();

  const EventHit& shownHit() const { return hit; }
  int shownHitIndex() const { return hitIndex; }
  const std::vector<EventHit>& neighbors() const { return neighborHits; }
  QLabel* recordLabel() const { return m_recordLabel; }
  PrimaryButton* trajectoryButton() const { return m_trajectoryButton; }
  PrimaryButton* eventButton() const { return m_eventButton; }
  PrimaryButton* exportButton() const { return m_exportButton; }
  QLabel* neighborCount() const { return neighborCountLabel; }
  QComboBox* radiusSelector() const { return radiusComboBox; }
  PrimaryButton* neighborsButton() const { return showNeighborsButton; }
  QLabel* neighborSummary() const { return neighborSummaryLabel; }

signals:
  void requestNearestNeighbors(std::size_t eventId, std::size_t hitIndex, double radius);
  // The list is the card's own and valid only while the signal runs.
  void requestToShowNeighbors(std::vector<HitIndexPair>* neighbors);
  void showTrajectoryForHit(EventHit hit);
  void clearTrajectoryHighlightRequested();
  void gotoEventWithID(int EventID);

public slots:
  void updateSearchRadius();
  void clickedShowNeighborsButton();

private:
  QString recordText() const;
  void buildNeighborSection();
  void onTrajectoryToggled(bool on);
  void openExportDialog();

  int hitIndex;
  EventHit hit;
  std::vector<EventHit> neighborHits;
  std::vector<HitIndexPair> neighborPairs;
  QVBoxLayout* mainLayout = nullptr;
  // Holds everything above: the card scrolls as a whole when it is taller
  // than the room it is given.
  QScrollArea* cardScroller = nullptr;
  QPointer<QVBoxLayout> neighborsLayout;
  QPointer<QLabel> neighborCountLabel;
  QPointer<QComboBox> radiusComboBox;
  QPointer<PrimaryButton> showNeighborsButton;
  QPointer<QLabel> neighborSummaryLabel;

  QLabel* m_recordLabel = nullptr;
  PrimaryButton* m_trajectoryButton = nullptr;
  PrimaryButton* m_eventButton = nullptr;
  PrimaryButton* m_exportButton = nullptr;
};
