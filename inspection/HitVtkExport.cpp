#include "HitVtkExport.h"

#include "ExportFiles.h"
#include "HitTextFormats.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkXMLPolyDataWriter.h>
#include <vtkXMLWriter.h>
#include <vtkXMLWriterBase.h>

#include <functional>

namespace {

template <typename Array, typename Records, typename Value>
void addArray(vtkPolyData* data, const char* name, const Records& records, Value value)
{
  vtkNew<Array> array;
  array->SetName(name);
  array->SetNumberOfComponents(1);
  array->SetNumberOfTuples(static_cast<vtkIdType>(records.size()));
  vtkIdType index = 0;
  for (const auto& record : records)
    array->SetValue(index++, value(record));
  data->GetPointData()->AddArray(array);
}

bool writePolyData(vtkPolyData* data, const QString& path, QString* error)
{
  return replaceFileAtomically(
      path,
      [&](const QString& temporaryPath) {
        vtkNew<vtkXMLPolyDataWriter> writer;
        writer->SetFileName(temporaryPath.toUtf8().constData());
        writer->SetInputData(data);
        writer->SetDataModeToAppended();
        writer->SetCompressorTypeToZLib();
        if (writer->Write() != 1 || writer->GetErrorCode() != 0) {
          if (error != nullptr)
            *error = QStringLiteral("VTK could not write the file (error code %1).").arg(writer->GetErrorCode());
          return false;
        }
        return true;
      },
      error);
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

  vtkNew<vtkPoints> points;
  points->SetNumberOfPoints(static_cast<vtkIdType>(hits.size()));
  vtkIdType id = 0;
  for (const EventHit& hit : hits)
    points->SetPoint(id++, hit.x, hit.y, hit.z);
  vtkNew<vtkPolyData> data;
  data->SetPoints(points);

  addArray<vtkIntArray>(data, "eventID", hits, [](const EventHit& h) { return h.eventID; });
  addArray<vtkIntArray>(data, "trackID", hits, [](const EventHit& h) { return h.trackID; });
  addArray<vtkIntArray>(data, "parentID", hits, [](const EventHit& h) { return h.parentID; });
  addArray<vtkIntArray>(data, "pdgEncoding", hits, [](const EventHit& h) { return h.pdgEncoding; });
  addArray<vtkDoubleArray>(data, "energyDeposited_keV", hits, [](const EventHit& h) { return h.energyDeposited * 1000.0; });
  addArray<vtkDoubleArray>(data, "density_g_cm3", hits,
                           [](const EventHit& h) { return h.density / internalDensityPerGramPerCm3; });
  addArray<vtkDoubleArray>(data, "doseContribution_Gy", hits, [](const EventHit& h) { return h.doseContribution; });
  addArray<vtkIntArray>(data, "color_r", hits, [](const EventHit& h) { return h.color.red(); });
  addArray<vtkIntArray>(data, "color_g", hits, [](const EventHit& h) { return h.color.green(); });
  addArray<vtkIntArray>(data, "color_b", hits, [](const EventHit& h) { return h.color.blue(); });
  addArray<vtkIntArray>(data, "color_a", hits, [](const EventHit& h) { return h.color.alpha(); });
  addArray<vtkIntArray>(data, "volumeID", hits, [](const EventHit& h) { return h.volumeID; });
  addArray<vtkIntArray>(data, "processType", hits, [](const EventHit& h) { return h.processType; });
  addArray<vtkIntArray>(data, "processSubType", hits, [](const EventHit& h) { return h.processSubType; });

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
  vtkIdType nextId = 0;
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
    if (ids->GetNumberOfIds() > 0)
      lines->InsertNextCell(ids);
  }
  vtkNew<vtkPolyData> data;
  data->SetPoints(points);
  data->SetLines(lines);

  // One value per point: each track's identifiers repeated along its points.
  const auto addRepeated = [&](const char* name, const std::function<int(const TrajectoryRecord&)>& value) {
    vtkNew<vtkIntArray> array;
    array->SetName(name);
    array->SetNumberOfComponents(1);
    array->SetNumberOfTuples(nextId);
    vtkIdType index = 0;
    for (const TrajectoryRecord& trajectory : trajectories) {
      const int v = value(trajectory);
      for (int i = 0; i < trajectory.points.size(); ++i)
        array->SetValue(index++, v);
    }
    data->GetPointData()->AddArray(array);
  };
  addRepeated("eventID", [](const TrajectoryRecord& t) { return t.eventID; });
  addRepeated("trackID", [](const TrajectoryRecord& t) { return t.trackID; });
  addRepeated("parentID", [](const TrajectoryRecord& t) { return t.parentID; });
  addRepeated("pdgEncoding", [](const TrajectoryRecord& t) { return t.pdgEncoding; });
  addRepeated("charge", [](const TrajectoryRecord& t) { return t.charge; });

  return writePolyData(data, path, error);
}
