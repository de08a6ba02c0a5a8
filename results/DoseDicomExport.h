#pragma once

#include <QByteArray>

#include "DoseMap.h"

#include "G4ThreeVector.hh"

#include <cstdint>
#include <string>
#include <vector>

// The dose map as a DICOM RT Dose image: one 16-bit frame per z slice of the
// configured scoring grid, columns along x, rows along y, and a dose grid
// scaling that turns the stored integers back into gray.
struct DicomDoseImage
{
  int nx = 0;
  int ny = 0;
  int nz = 0;
  G4ThreeVector voxelSize;  // mm
  G4ThreeVector firstCentre;  // centre of voxel (0, 0, 0), mm
  std::vector<double> doses;  // Gy, x fastest, then y, then z
  std::vector<std::uint16_t> pixels;  // same order, each dose / scaling to the nearest step
  double scaling = 1.0;  // Gy per pixel unit: the largest dose is 65535 steps
};

// Bins the map into the grid the run configuration describes now. Refuses
// (false, with the reason) a grid without voxels on an axis, one with more
// than 65535 columns or rows, a voxel size that is not positive, and a grid
// too large for one DICOM pixel data element. Entries outside the grid are
// dropped.
bool makeDicomDoseImage(const DoseMap& map, DicomDoseImage& image, std::string* reason = nullptr);

// Writes the map as an RT Dose file at the UTF-8 path: encoded in memory,
// read back and compared, and only then written through the atomic writer,
// so a failure never leaves a partial or unchecked file there.
// Status lines go to the standard streams; on failure *reason (when given)
// says why. Every call makes new study, series, instance and frame UIDs.
bool exportDoseToDicom(const DoseMap& map, const std::string& path, std::string* reason = nullptr);

// Reads the encoded file and compares its grid geometry, scaling and pixels
// with the image it should hold; false with the reason on the first difference.
bool verifyDicomRoundTrip(const QByteArray& bytes, const DicomDoseImage& expected, std::string* reason = nullptr);
