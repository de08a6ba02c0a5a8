#pragma once

#include "DoseGridGeometry.h"
#include "RunConfiguration.h"
#include "ThreeVectorMetaType.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <map>
#include <optional>
#include <string>

// The results of a run as the views read them. Units: lengths in mm, energies
// in MeV, densities in the kernel's internal unit (divide by g/cm3 to show
// g/cm3), doses in gray, angles in degrees; a run's primaryEnergy and
// totalEdep are in the configured energy unit instead (joules for Joule).

// One scoring volume of a run: the single detector, or one voxel of the grid.
struct VoxelRecord
{
  int index = 0;  // linear voxel index = copy number of the voxel volume; 0 for the single detector
  int hitCount = 0;
  G4ThreeVector centre;  // world frame
  bool insideDetector = true;
  double density = 0.0;  // the detector's material inside, the world's outside
  double edep = 0.0;
};

// One recorded energy deposit, by value so that it can travel in signals.
struct EventHit
{
  int eventID = 0;
  int trackID = 0;
  int parentID = 0;  // 0 for a primary
  int pdgEncoding = 0;
  double x = 0.0;  // post-step position
  double y = 0.0;
  double z = 0.0;
  double energyDeposited = 0.0;
  double density = 0.0;  // of the material the deposit was made in
  QColor color = Qt::white;
  double doseContribution = 0.0;
  double incidentAngle = 0.0;  // only for a step entering the volume through its boundary
  int volumeID = -1;  // copy number of the pre-step volume
  int processType = -1;  // of the process that limited the step; -1 when none did
  int processSubType = -1;
  int creatorType = -1;  // of the process that made the track; -1 for a primary
  int creatorSubType = -1;
};

// The path of one track of an event.
struct TrajectoryRecord
{
  int eventID = 0;
  int trackID = 0;
  int parentID = 0;
  int pdgEncoding = 0;
  int charge = 0;  // in units of e, truncated toward zero
  QVector<G4ThreeVector> points;
  double initialKineticEnergy = 0.0;
};

struct EventData
{
  int eventID = 0;
  QVector<EventHit> hits;
  QVector<TrajectoryRecord> trajectories;
};

struct RunRecord
{
  std::string runID;
  std::string startTime;
  std::string endTime;
  QVector<VoxelRecord> voxels;
  QVector<EventData> events;
  std::string geometryReport;
  std::map<std::string, std::string> materialReports;
  double minEdep = 0.0;  // 0 until the first hit
  double maxEdep = 0.0;
  double primaryEnergy = 0.0;
  double totalEdep = 0.0;
  // The grid the run scored with, recorded at its start; empty for a record
  // that no run started.
  std::optional<DoseGridGeometry> doseGrid;
  // What the run was made with, recorded at its start: the configuration its
  // geometry was built from, with the beam, the gun's own particle and energy
  // (a run typed in the terminal may have set them there) and the number of
  // events asked for. Empty for a record that no run started. The forms may
  // have changed since; whatever describes this run's results reads this.
  std::optional<RunConfiguration> configuration;
  // The gun's particle as the views name it.
  QString particleName;
  // The detector solid's bounding-box extent (mm) and its material's density,
  // as the geometry of the run built them.
  G4ThreeVector detectorExtent;
  double detectorDensity = 0.0;
  // Events the run finished; fewer than asked for when it was stopped.
  int eventsDone = 0;
  bool stopped = false;
};

Q_DECLARE_METATYPE(EventHit)

// Process-wide state of the kernel, used on the GUI thread only (the kernel
// runs there). The simulation page clears runRecords before every run.
inline QVector<RunRecord> runRecords;
// The scoring volumes of the geometry built last, untallied, and the grid
// they were built on.
inline QVector<VoxelRecord> geometryVoxels;
inline DoseGridGeometry geometryDoseGrid;
// The configuration the geometry built last was made from, and what its
// detector measured (bounding-box extent in mm, density in internal units).
inline std::optional<RunConfiguration> geometryConfiguration;
inline G4ThreeVector geometryDetectorExtent;
inline double geometryDetectorDensity = 0.0;
// Cubic volume of the scoring volume's solid (mm3); 0 before the first build.
inline double detectorCubicVolume = 0.0;
// Gun energy of the last generated event in the configured unit (eV for Joule).
inline double lastPrimaryEnergy = 0.0;
inline bool runInProgress = false;

// The record of runRecords with exactly this identifier, appended when none
// has it. The reference is valid until the list next grows or is cleared.
RunRecord& findOrCreateRunRecord(const std::string& runID);

// The identifier text of the kernel's current run ("0" for the first run).
// Before any run has started, the text the first run will have.
std::string currentRunKey();
// The record whose identifier is currentRunKey(); null when there is none.
const RunRecord* currentRunRecord();
