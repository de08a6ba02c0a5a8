#include "HitVtkExport.h"

#include "AtomicFileWriter.h"
#include "HitTextFormats.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTypeInt32Array.h>
#include <vtkXMLPolyDataWriter.h>
#include <vtkXMLWriter.h>
#include <vtkXMLWriterBase.h>

#include <QIODevice>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// A named one-component array of n values, added to the point data; the
// caller fills the returned storage.
template <typename Array>
auto* addArray(vtkPolyData* data, const char* name, vtkIdType n)
{
  vtkNew<Array> array;
  array->SetName(name);
  array->SetNumberOfComponents(1);
  array->SetNumberOfTuples(n);
  data->GetPointData()->AddArray(array);
  return array->GetPointer(0);
}

bool writePolyData(vtkPolyData* data, const QString& path, QString* error)
{
  // VTK writes the file into memory, so that the bytes reach the disk
  // through the same checked path as every other save.
  vtkNew<vtkXMLPolyDataWriter> writer;
  writer->WriteToOutputStringOn();
  writer->SetInputData(data);
  writer->SetDataModeToAppended();
  writer->SetCompressorTypeToZLib();
  // zlib sets up a fresh compressor of a few hundred kilobytes for every
  // block; with VTK's 32 KiB blocks a million hits take thousands of
  // them, and allocating them costs more than compressing. Any reader
  // takes the block size from the file.
  writer->SetBlockSize(1 << 20);
  // The fastest level: with a vertex cell per hit, zlib's default
  // level takes about 1.4 times as long for a file 5 % smaller.
  writer->SetCompressionLevel(1);
  if (writer->Write() != 1 || writer->GetErrorCode() != 0) {
    if (error != nullptr)
      *error = QStringLiteral("VTK could not write the file (error code %1).").arg(writer->GetErrorCode());
    return false;
  }
  const std::string bytes = writer->GetOutputString();
  const auto size = static_cast<qint64>(bytes.size());
  return AtomicFileWriter::save(
      path, [&](QIODevice& device) { return device.write(bytes.data(), size) == size; }, error);
}

void setError(QString* error, const QString& text)
{
  if (error != nullptr)
    *error = text;
}

} // namespace

bool writeHitsVtk(const std::vector<EventHit>& hits, const QString& path, QString* error)
{
  if (hits.empty()) {
    setError(error, QStringLiteral("There are no hits to write."));
    return false;
  }

  const auto n = static_cast<vtkIdType>(hits.size());
  vtkNew<vtkPoints> points;
  points->SetNumberOfPoints(n);
  vtkNew<vtkPolyData> data;
  data->SetPoints(points);
  // Viewers draw cells, not bare points: without a vertex per hit the file
  // opens as an empty scene.
  // Vertex k is point k. Ids of 32 bits, written as such, keep the file
  // and its compression time small; no hit list comes near their limit.
  vtkNew<vtkTypeInt32Array> offsets;
  vtkNew<vtkTypeInt32Array> connectivity;
  offsets->SetNumberOfValues(n + 1);
  connectivity->SetNumberOfValues(n);
  std::iota(offsets->GetPointer(0), offsets->GetPointer(n + 1), 0);
  std::iota(connectivity->GetPointer(0), connectivity->GetPointer(n), 0);
  vtkNew<vtkCellArray> vertices;
  vertices->SetData(offsets, connectivity);
  data->SetVerts(vertices);

  int* eventIDs = addArray<vtkIntArray>(data, "eventID", n);
  int* trackIDs = addArray<vtkIntArray>(data, "trackID", n);
  int* parentIDs = addArray<vtkIntArray>(data, "parentID", n);
  int* pdgCodes = addArray<vtkIntArray>(data, "pdgEncoding", n);
  double* energies = addArray<vtkDoubleArray>(data, "energyDeposited_keV", n);
  double* densities = addArray<vtkDoubleArray>(data, "density_g_cm3", n);
  double* doses = addArray<vtkDoubleArray>(data, "doseContribution_Gy", n);
  int* reds = addArray<vtkIntArray>(data, "color_r", n);
  int* greens = addArray<vtkIntArray>(data, "color_g", n);
  int* blues = addArray<vtkIntArray>(data, "color_b", n);
  int* alphas = addArray<vtkIntArray>(data, "color_a", n);
  int* volumeIDs = addArray<vtkIntArray>(data, "volumeID", n);
  int* processTypes = addArray<vtkIntArray>(data, "processType", n);
  int* processSubTypes = addArray<vtkIntArray>(data, "processSubType", n);

  // One pass over the hits fills every array: a hit is read from memory
  // once instead of once per array.
  for (vtkIdType i = 0; i < n; ++i) {
    const EventHit& hit = hits[static_cast<std::size_t>(i)];
    points->SetPoint(i, hit.x, hit.y, hit.z);
    eventIDs[i] = hit.eventID;
    trackIDs[i] = hit.trackID;
    parentIDs[i] = hit.parentID;
    pdgCodes[i] = hit.pdgEncoding;
    energies[i] = hit.energyDeposited * 1000.0;
    densities[i] = hit.density / internalDensityPerGramPerCm3;
    doses[i] = hit.doseContribution;
    hit.color.getRgb(&reds[i], &greens[i], &blues[i], &alphas[i]);
    volumeIDs[i] = hit.volumeID;
    processTypes[i] = hit.processType;
    processSubTypes[i] = hit.processSubType;
  }

  return writePolyData(data, path, error);
}

bool writeHitVtk(const EventHit& hit, const QString& path, QString* error)
{
  return writeHitsVtk(std::vector<EventHit>{hit}, path, error);
}

bool writeTrajectoriesVtk(const std::vector<TrajectoryRecord>& trajectories, const QString& path, QString* error)
{
  if (trajectories.empty()) {
    setError(error, QStringLiteral("There are no trajectories to write."));
    return false;
  }

  vtkNew<vtkPoints> points;
  vtkNew<vtkCellArray> lines;
  // Which trajectory of the list each line is: a trajectory without points
  // has no line, so line k need not be trajectory k.
  vtkNew<vtkIntArray> trajectoryIndex;
  trajectoryIndex->SetName("trajectoryIndex");
  trajectoryIndex->SetNumberOfComponents(1);
  vtkIdType nextId = 0;
  int index = 0;
  for (const TrajectoryRecord& trajectory : trajectories) {
    vtkNew<vtkIdList> ids;
    ids->SetNumberOfIds(trajectory.points.size());
    for (int i = 0; i < trajectory.points.size(); ++i) {
      const G4ThreeVector& point = trajectory.points[i];
      points->InsertNextPoint(point.x(), point.y(), point.z());
      ids->SetId(i, nextId++);
    }
    // VTK rejects a line without points when it reads the file back (its
    // cell map cannot be built), so a track without points gets no cell.
    if (ids->GetNumberOfIds() > 0) {
      lines->InsertNextCell(ids);
      trajectoryIndex->InsertNextValue(index);
    }
    ++index;
  }
  vtkNew<vtkPolyData> data;
  data->SetPoints(points);
  data->SetLines(lines);
  data->GetCellData()->AddArray(trajectoryIndex);

  // One value per point: each track's identifiers repeated along its points.
  const auto addRepeated = [&](const char* name, const std::function<int(const TrajectoryRecord&)>& value) {
    int* values = addArray<vtkIntArray>(data, name, nextId);
    for (const TrajectoryRecord& trajectory : trajectories)
      values = std::fill_n(values, trajectory.points.size(), value(trajectory));
  };
  addRepeated("eventID", [](const TrajectoryRecord& t) { return t.eventID; });
  addRepeated("trackID", [](const TrajectoryRecord& t) { return t.trackID; });
  addRepeated("parentID", [](const TrajectoryRecord& t) { return t.parentID; });
  addRepeated("pdgEncoding", [](const TrajectoryRecord& t) { return t.pdgEncoding; });
  addRepeated("charge", [](const TrajectoryRecord& t) { return t.charge; });

  return writePolyData(data, path, error);
}
