#pragma once

#include "G4UserRunAction.hh"

#include <map>
#include <string>

class RunView;

// Opens the viewer in the 3-D view and starts the run's record (time stamp,
// geometry and material reports, a copy of the geometry's voxel list and of
// its grid) at the start of a run; at its end stamps the time, redraws the
// viewer, fills the dose map from the run's voxels on the run's grid and
// hands the run's events to the view.
class RunAction : public G4UserRunAction
{
public:
  // The view may be null where no page shows the run (a run without a window).
  explicit RunAction(RunView* view);

  void BeginOfRunAction(const G4Run* run) override;
  void EndOfRunAction(const G4Run* run) override;

  // Local time as 2024-05-01T14:03:22.042+0200.
  static std::string formatTimestamp();
  // The world volume and every logical volume, one line each.
  static std::string geometryReport();
  // Material name -> one line of its properties, for every material.
  static std::map<std::string, std::string> materialReport();

private:
  RunView* m_view;
};
