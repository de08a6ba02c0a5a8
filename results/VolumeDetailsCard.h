#pragma once

#include "RunRecord.h"

#include <QString>
#include <QWidget>

#include <optional>

class QFormLayout;
class QVBoxLayout;

// The facts of one clicked voxel (or of the whole detector, when the run
// scored it as a single volume): centre, size, material, dose, deposit and
// hits, with a button that copies them as plain text. The card copies the
// voxel's record when it is built, so a later run cannot pull it away.
class VolumeDetailsCard : public QWidget
{
  Q_OBJECT

public:
  VolumeDetailsCard(int ix, int iy, int iz, QWidget* parent = nullptr);

  QString detailsText() const;
  int indexX() const { return ix; }
  int indexY() const { return iy; }
  int indexZ() const { return iz; }
  bool hasRecord() const { return record.has_value(); }

public slots:
  void copyToClipboard();

private:
  void applyTheme();
  void buildUi();
  // The run's voxel size, or its detector's extent for a single-volume run.
  G4ThreeVector shownSize() const;

  QString materialName;
  G4ThreeVector volumeSize;
  double materialDensity = 0.0;
  std::optional<VoxelRecord> record;
  bool detectorOnly = false;
  int ix = 0;
  int iy = 0;
  int iz = 0;
  QVBoxLayout* cardLayout = nullptr;
  QFormLayout* formLayout = nullptr;
};
