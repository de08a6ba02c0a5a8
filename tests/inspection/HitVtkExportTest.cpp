/*
 * Exports hits and trajectories to VTK PolyData files and reads them back with VTK's own reader to
 * check geometry, array names, types and values. Hits must come back as single-point vertices and
 * trajectories as polylines, with the record fields attached as point arrays. Each test works in
 * its own temporary folder, which also lets the last one check that failed or repeated exports
 * leave no stray files. Energies are given in MeV and expected in keV.
 */
#include "HitTextFormats.h"
#include "HitVtkExport.h"
#include "InspectionTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkXMLPolyDataReader.h>

#include <gtest/gtest.h>

namespace {

// Reads a file back with VTK's own reader; null when it cannot.
vtkSmartPointer<vtkPolyData> readBack(const QString& path)
{
  // The reader owns its output and is destroyed when this function returns. The smart pointer
  // takes its own reference to the data, which keeps it alive for the caller.
  vtkNew<vtkXMLPolyDataReader> reader;
  if (!reader->CanReadFile(path.toUtf8().constData()))
    return nullptr;
  reader->SetFileName(path.toUtf8().constData());
  reader->Update();
  vtkSmartPointer<vtkPolyData> data = reader->GetOutput();
  return data;
}

// Returns the point ids of one polyline in drawing order. The number counts within the line cells
// alone, starting at 0.
std::vector<vtkIdType> cellIds(vtkPolyData* data, vtkIdType cell)
{
  vtkNew<vtkIdList> ids;
  data->GetLines()->GetCellAtId(cell, ids);
  std::vector<vtkIdType> out;
  for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
    out.push_back(ids->GetId(i));
  return out;
}

// Makes a track whose points reveal where they came from: x is the track number, y the point's
// index and z half of that. Point 1 of track 3 is (3, 1, 0.5). Zero points are allowed.
TrajectoryRecord track(int eventID, int trackID, int points)
{
  TrajectoryRecord record;
  record.eventID = eventID;
  record.trackID = trackID;
  record.parentID = trackID - 1;
  record.pdgEncoding = 11;
  record.charge = -1;
  for (int i = 0; i < points; ++i)
    record.points.append(G4ThreeVector(trackID, i, 0.5 * i));
  return record;
}

} // namespace

TEST(HitVtkExportTest, HitsBecomePointsWithFourteenArrays)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hits.vtp"));
  // The two hits differ in every field that is checked by value on both sides, so swapped rows
  // would show. The energy 0.0025 MeV must be read back as 2.5 keV.
  EventHit first = makeHit(4, 2, 1, 22, 0.0025, 7, 2, 13);
  first.x = 1.5;
  first.y = -2.0;
  first.z = 3.25;
  first.density = internalDensityPerGramPerCm3;
  first.color = QColor(255, 128, 0, 200);
  first.doseContribution = 3.5e-9;
  EventHit second = makeHit(5, 3, 0, -11, 1.0, 8, 2, 5);
  ASSERT_TRUE(writeHitsVtk({first, second}, path));

  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // The root tag with the file type and the compressor stands at the start of the file, so the
  // first 600 bytes are enough to look for both.
  const QByteArray head = raw.read(600);
  EXPECT_TRUE(head.contains("type=\"PolyData\""));
  EXPECT_TRUE(head.contains("compressor=\"vtkZLibDataCompressor\""));

  vtkSmartPointer<vtkPolyData> data = readBack(path);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetNumberOfPoints(), 2);
  // One vertex per hit, so that a viewer that draws cells shows every hit.
  ASSERT_EQ(data->GetNumberOfCells(), 2);
  ASSERT_EQ(data->GetNumberOfVerts(), 2);
  // Vertex k must refer to point k. This keeps the cell number, the point number and the position
  // in the hit list equal, so a picked cell leads back to its hit.
  for (vtkIdType k = 0; k < 2; ++k) {
    vtkNew<vtkIdList> ids;
    data->GetVerts()->GetCellAtId(k, ids);
    ASSERT_EQ(ids->GetNumberOfIds(), 1);
    EXPECT_EQ(ids->GetId(0), k);
  }
  double point[3];
  data->GetPoint(0, point);
  EXPECT_DOUBLE_EQ(point[0], 1.5);
  EXPECT_DOUBLE_EQ(point[2], 3.25);

  vtkPointData* arrays = data->GetPointData();
  const char* names[] = {"eventID",  "trackID", "parentID", "pdgEncoding", "energyDeposited_keV",
                         "density_g_cm3", "doseContribution_Gy", "color_r", "color_g", "color_b",
                         "color_a", "volumeID", "processType", "processSubType"};
  ASSERT_EQ(arrays->GetNumberOfArrays(), 14);
  // The order of the arrays is checked along with their names. Indices 4 to 6, which are energy,
  // density and dose, are doubles; the rest are integers.
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(arrays->GetArrayName(i), names[i]);
    EXPECT_EQ(arrays->GetArray(i)->GetNumberOfTuples(), 2);
    const bool real = i >= 4 && i <= 6;
    EXPECT_EQ(arrays->GetArray(i)->GetDataType(), real ? VTK_DOUBLE : VTK_INT);
  }
  // One value of every array, read back.
  const struct
  {
    const char* name;
    vtkIdType hit;
    double value;
  } values[] = {
    {"eventID", 0, 4},           {"trackID", 1, 3},          {"parentID", 0, 1},
    {"pdgEncoding", 1, -11},     {"energyDeposited_keV", 0, 2.5}, {"density_g_cm3", 0, 1.0},
    {"doseContribution_Gy", 0, 3.5e-9}, {"color_r", 0, 255}, {"color_g", 0, 128},
    {"color_b", 0, 0},           {"color_a", 0, 200},        {"volumeID", 1, 8},
    {"processType", 0, 2},       {"processSubType", 1, 5},
  };
  // GetTuple1 returns a double for both integer and real arrays, so one table of doubles can hold
  // the expected values for both kinds.
  for (const auto& expected : values)
    EXPECT_DOUBLE_EQ(arrays->GetArray(expected.name)->GetTuple1(expected.hit), expected.value) << expected.name;

  // One hit: one point, still fourteen arrays.
  const QString single = dir.filePath(QStringLiteral("one.vtp"));
  ASSERT_TRUE(writeHitVtk(first, single));
  data = readBack(single);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetNumberOfPoints(), 1);
  EXPECT_EQ(data->GetNumberOfVerts(), 1);
  EXPECT_EQ(data->GetPointData()->GetNumberOfArrays(), 14);
}

TEST(HitVtkExportTest, TrajectoriesBecomeOnePolylineEach)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tracks.vtp"));
  // Tracks of 3, 0 and 2 points give 3 + 0 + 2 = 5 points in the file. The empty one stands in the
  // middle, so that a wrong offset for the track after it would be noticed.
  ASSERT_TRUE(writeTrajectoriesVtk({track(0, 1, 3), track(0, 2, 0), track(1, 3, 2)}, path));

  vtkSmartPointer<vtkPolyData> data = readBack(path);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetNumberOfPoints(), 5);
  // The track without points has nothing to draw and no cell; the next one
  // continues where the first stopped, and each line names its place in
  // the list.
  ASSERT_EQ(data->GetNumberOfCells(), 2);
  ASSERT_EQ(data->GetNumberOfLines(), 2);
  EXPECT_EQ(cellIds(data, 0), (std::vector<vtkIdType>{0, 1, 2}));
  EXPECT_EQ(cellIds(data, 1), (std::vector<vtkIdType>{3, 4}));
  vtkDataArray* place = data->GetCellData()->GetArray("trajectoryIndex");
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(place->GetNumberOfTuples(), 2);
  // The cell array holds positions in the input list, not cell numbers: the second line has cell
  // number 1 but names place 2, because the empty track at place 1 was passed over.
  EXPECT_EQ(place->GetTuple1(0), 0);
  EXPECT_EQ(place->GetTuple1(1), 2);

  vtkPointData* arrays = data->GetPointData();
  ASSERT_EQ(arrays->GetNumberOfArrays(), 5);
  const char* names[] = {"eventID", "trackID", "parentID", "pdgEncoding", "charge"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(arrays->GetArrayName(i), names[i]);
    EXPECT_EQ(arrays->GetArray(i)->GetNumberOfTuples(), 5);
  }
  // Track fields are repeated for each of the track's points, so the event number reads 0 three
  // times for the first track and 1 twice for the last.
  const double events[] = {0, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(arrays->GetArray("eventID")->GetTuple1(i), events[i]);
  EXPECT_EQ(arrays->GetArray("trackID")->GetTuple1(3), 3);
  EXPECT_EQ(arrays->GetArray("parentID")->GetTuple1(3), 2);
  EXPECT_EQ(arrays->GetArray("pdgEncoding")->GetTuple1(0), 11);
  EXPECT_EQ(arrays->GetArray("charge")->GetTuple1(4), -1);
  double point[3];
  // Point 4 is the last point of track 3, which the builder placed at x = 3 and y = 1.
  data->GetPoint(4, point);
  EXPECT_DOUBLE_EQ(point[0], 3.0);
  EXPECT_DOUBLE_EQ(point[1], 1.0);
}

TEST(HitVtkExportTest, EmptyListsAndFailuresWriteNothing)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("nothing.vtp"));
  QString error;
  // An empty list counts as a failure with a message, and no file is created. The next call leaves
  // out the error argument, which is optional.
  EXPECT_FALSE(writeHitsVtk({}, path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(writeTrajectoriesVtk({}, path));
  EXPECT_FALSE(QFile::exists(path));

  error.clear();
  // The export doesn't create folders, so a path through a missing one fails and reports why.
  EXPECT_FALSE(writeHitVtk(makeHit(0, 1, 0, 22, 1.0), dir.filePath(QStringLiteral("missing/folder/hit.vtp")), &error));
  EXPECT_FALSE(error.isEmpty());

  // A new export replaces an old file whole and leaves no temporary file.
  const QString replaced = dir.filePath(QStringLiteral("replaced.vtp"));
  ASSERT_TRUE(writeHitsVtk({makeHit(0, 1, 0, 22, 1.0), makeHit(0, 1, 0, 22, 2.0)}, replaced));
  // The first export had two points and this one has one, so a count of 1 shows that the new file
  // took the place of the old one.
  ASSERT_TRUE(writeHitsVtk({makeHit(0, 1, 0, 22, 3.0)}, replaced));
  vtkSmartPointer<vtkPolyData> data = readBack(replaced);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetNumberOfPoints(), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("replaced.vtp")});
}
