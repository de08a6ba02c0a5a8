#pragma once

#include "G4ThreeVector.hh"

class RunConfiguration;
struct RunRecord;

#include <QString>

// What the scene summary shows of the detector that only the kernel can
// tell: the extent of its solid's bounding box (mm) and its material's
// density (g/cm3).
struct DetectorFacts
{
  G4ThreeVector extent;
  double density = 0.0;
};

// Builds the configured detector's solid and material once to measure them;
// the solid is deleted again, so nothing is left in the kernel's solid store.
DetectorFacts measureDetector();

// The summary of a scene: domain, beam, physics and events, one item a line,
// read from the configuration given.
QString sceneSummaryText(const RunConfiguration& configuration, const DetectorFacts& detector);
// The summary of the scene a run was made with, from its record; a stopped
// run says after how many of its events.
QString sceneSummaryText(const RunRecord& run);
