/*
 * Checks the CSV, JSON and table-preview forms of hits and trajectories against exact expected
 * text, and the file writer that puts them on disk. Two builders supply fixed records whose
 * numbers reappear in the expected strings, so a change to a builder changes what several tests
 * must expect. The text tests call the formatters directly and compare strings, or compare the
 * bytes with what Qt's own JSON writer gives for the same data. The file tests write into
 * temporary folders, then read the result back through Python scripts or Qt. Energies go in as
 * MeV: CSV and preview show keV, while JSON keeps MeV.
 */
#include "ExportFiles.h"
#include "HitTextFormats.h"
#include "InspectionTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

// Builds one hit with a different kind of number in most fields: large, negative, fractional and
// very small. The energy 0.0012345 is in MeV, so CSV must show 1.2345 keV while JSON must show
// 0.0012345. The CSV, JSON and preview tests spell these values out, so they have to be changed
// together.
EventHit detailedHit()
{
  EventHit hit = makeHit(3, 7, 2, 11, 0.0012345, 5, 2, 2);
  hit.x = 1234567.8;
  hit.y = -0.5;
  hit.z = 12.25;
  hit.density = internalDensityPerGramPerCm3;  // 1 g/cm3
  hit.color = QColor(10, 20, 30, 40);
  hit.doseContribution = 1.2345678e-5;
  // The angle and the two creator fields are set so that a formatter that wrote them would be
  // caught: no expected CSV or JSON text below has a place for them.
  hit.incidentAngle = 33.0;
  hit.creatorType = 2;
  hit.creatorSubType = 13;
  return hit;
}

// Builds a trajectory of event 1 whose parent is the preceding track number, so track 1 gets
// parent 0. The particle code follows the sign of the charge alone: negative gives 11, zero and
// positive both give 22. The energy of 0.5 MeV shows up as 500 in the keV columns. The points are
// taken by value and moved in, and may be empty.
TrajectoryRecord trajectory(int trackID, int charge, QVector<G4ThreeVector> points)
{
  TrajectoryRecord record;
  record.eventID = 1;
  record.trackID = trackID;
  record.parentID = trackID - 1;
  record.pdgEncoding = charge < 0 ? 11 : 22;
  record.charge = charge;
  record.initialKineticEnergy = 0.5;
  record.points = std::move(points);
  return record;
}

// The full header with its line break, because the formatters are compared on whole output. Units
// are part of the column names, and the order here is the order of the values in each row.
const char* const hitsHeader =
    "eventID,trackID,parentID,pdgEncoding,x_mm,y_mm,z_mm,energyDeposited_keV,density_g_cm3,color_r,color_g,"
    "color_b,color_a,doseContribution_Gy,volumeID,processType,processSubType\n";
const char* const trajectoriesHeader = "eventID,trackID,parentID,pdgEncoding,charge,initialEnergy_keV,stepIndex,x_mm,y_mm,z_mm\n";

} // namespace

TEST(HitTextFormatsTest, CsvWritesUnitsAndSixSignificantDigits)
{
  // An empty list still gives the header line, so a reader finds the columns even when there are
  // no rows.
  EXPECT_EQ(hitsToCsv({}), QString::fromLatin1(hitsHeader));
  EXPECT_EQ(trajectoriesToCsv({}), QString::fromLatin1(trajectoriesHeader));

  // Six significant digits turn 1234567.8 into 1.23457e+06 and 1.2345678e-5 into 1.23457e-05,
  // while shorter values such as -0.5 stay as they are, without trailing zeros. The density comes
  // out as 1 because the internal unit is divided out.
  const QString one = hitToCsv(detailedHit());
  EXPECT_EQ(one, QString::fromLatin1(hitsHeader)
                     + QStringLiteral("3,7,2,11,1.23457e+06,-0.5,12.25,1.2345,1,10,20,30,40,1.23457e-05,5,2,2\n"));
  // One break ends the header and one ends the row, so there is no blank line at the end.
  EXPECT_EQ(one.count(QLatin1Char('\n')), 2);
  EXPECT_FALSE(one.contains(QLatin1String("33")));  // neither the angle nor the creator

  // Three tracks with two, zero and one points. CSV has one row per point, so track 2 leaves no
  // trace, and the step index starts again at 0 for track 3.
  const std::vector<TrajectoryRecord> tracks = {trajectory(1, -1, {{0, 0, 0}, {1.5, 2, -3}}),
                                                trajectory(2, 0, {}), trajectory(3, 1, {{4, 5, 6}})};
  EXPECT_EQ(trajectoriesToCsv(tracks), QString::fromLatin1(trajectoriesHeader)
                                           + QStringLiteral("1,1,0,11,-1,500,0,0,0,0\n"
                                                            "1,1,0,11,-1,500,1,1.5,2,-3\n"
                                                            "1,3,2,22,1,500,0,4,5,6\n"));
}

TEST(HitTextFormatsTest, CsvIgnoresTheDesktopLocale)
{
  // A desktop with decimal commas must still get points in the file, both
  // when Qt's default locale and when the C library's numeric locale say so.
  const QLocale previousDefault;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The string returned by setlocale belongs to the C library and may be overwritten by the next
  // call, so it is copied before the locale is changed.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; Qt's default is enough then
  const QString text = hitToCsv(detailedHit());
  // Both locales are process-wide. They are put back before the check, so that later tests in the
  // same process run under the settings they started with.
  std::setlocale(LC_NUMERIC, saved.c_str());
  QLocale::setDefault(previousDefault);
  EXPECT_TRUE(text.endsWith(QLatin1String("3,7,2,11,1.23457e+06,-0.5,12.25,1.2345,1,10,20,30,40,1.23457e-05,5,2,2\n")));
}

// Pins the JSON text byte for byte: four-space indents, keys in alphabetical order and a line
// break at the end. Numbers keep their full precision here, so 1234567.8 is written out where CSV
// rounds it to 1.23457e+06.
TEST(HitTextFormatsTest, JsonUsesMevAndSortedKeys)
{
  EXPECT_EQ(hitsToJson({}), QStringLiteral("[\n]\n"));
  EXPECT_EQ(trajectoriesToJson({}), QStringLiteral("[\n]\n"));

  EXPECT_EQ(hitToJson(detailedHit()), QStringLiteral("[\n"
                                                     "    {\n"
                                                     "        \"color\": [\n"
                                                     "            10,\n"
                                                     "            20,\n"
                                                     "            30,\n"
                                                     "            40\n"
                                                     "        ],\n"
                                                     "        \"density\": 1,\n"
                                                     "        \"doseContribution\": 1.2345678e-05,\n"
                                                     "        \"energyDeposited\": 0.0012345,\n"
                                                     "        \"eventID\": 3,\n"
                                                     "        \"parentID\": 2,\n"
                                                     "        \"pdgEncoding\": 11,\n"
                                                     "        \"position\": {\n"
                                                     "            \"x\": 1234567.8,\n"
                                                     "            \"y\": -0.5,\n"
                                                     "            \"z\": 12.25\n"
                                                     "        },\n"
                                                     "        \"processSubType\": 2,\n"
                                                     "        \"processType\": 2,\n"
                                                     "        \"trackID\": 7,\n"
                                                     "        \"volumeID\": 5\n"
                                                     "    }\n"
                                                     "]\n"));

  // Parsing the text back checks the structure without repeating the layout. Unlike CSV, JSON
  // keeps a trajectory that has no points, as an object with an empty position list, so the array
  // has two entries.
  const QJsonArray tracks =
      QJsonDocument::fromJson(trajectoriesToJson({trajectory(2, -1, {}), trajectory(3, 1, {{1, 2, 3}})}).toUtf8()).array();
  ASSERT_EQ(tracks.size(), 2);
  EXPECT_EQ(tracks[0].toObject()[QStringLiteral("charge")].toInt(), -1);
  EXPECT_TRUE(tracks[0].toObject()[QStringLiteral("positions")].toArray().isEmpty());
  EXPECT_EQ(tracks[1].toObject()[QStringLiteral("initialEnergy")].toDouble(), 0.5);
  EXPECT_EQ(tracks[1].toObject()[QStringLiteral("positions")].toArray()[0].toObject()[QStringLiteral("z")].toDouble(), 3.0);

  // The combined form is an object with two named arrays, and a single hit or an empty trajectory
  // still sits inside its array.
  const QJsonObject both =
      QJsonDocument::fromJson(hitsAndTrajectoriesToJsonUtf8({detailedHit()}, {trajectory(1, 0, {})})).object();
  EXPECT_EQ(both.keys(), (QStringList{QStringLiteral("hits"), QStringLiteral("trajectories")}));
  EXPECT_EQ(both[QStringLiteral("hits")].toArray().size(), 1);
}

// The values probe the places where number formatting tends to differ: both zeros, whole numbers,
// short and repeating fractions, very large and very small exponents, and the area around 2^53 =
// 9007199254740992, above which a double can no longer hold every whole number. NaN and infinity
// have no JSON form, and Qt writes null for them.
TEST(HitTextFormatsTest, JsonMatchesQtsDocumentWriterForAwkwardNumbers)
{
  // The writer streams; Qt's document writer is the reference for its form.
  const double values[] = {0.0, -0.0, 1.0, -3.0, 0.1, 1e-7, 123456789.125, 9007199254740992.0,
                           9007199254740994.0, 1e20, -2.5e-300, 1.0 / 3.0, std::nan(""), INFINITY};
  std::vector<EventHit> hits;
  QJsonArray expectedHits;
  for (double value : values) {
    EventHit hit = detailedHit();
    hit.x = value;
    hit.energyDeposited = value;
    // Negating the value here puts the opposite sign of each number through the writer as well,
    // for example -1e20 beside 1e20.
    hit.doseContribution = -value;
    hits.push_back(hit);
    const QJsonObject position{{"x", value}, {"y", hit.y}, {"z", hit.z}};
    // QJsonObject sorts its keys itself, so the order in this list doesn't matter, but the
    // streaming writer has to produce the sorted order on its own.
    expectedHits.append(QJsonObject{{"color", QJsonArray{10, 20, 30, 40}},
                                    {"density", 1.0},
                                    {"doseContribution", -value},
                                    {"energyDeposited", value},
                                    {"eventID", 3},
                                    {"parentID", 2},
                                    {"pdgEncoding", 11},
                                    {"position", position},
                                    {"processSubType", 2},
                                    {"processType", 2},
                                    {"trackID", 7},
                                    {"volumeID", 5}});
  }
  EXPECT_EQ(hitsToJsonUtf8(hits), QJsonDocument(expectedHits).toJson(QJsonDocument::Indented));

  // One track has a single point with a fraction, a negative zero and a tiny number; the other has
  // no points, which tests the form of an empty array nested inside an object.
  const std::vector<TrajectoryRecord> tracks = {trajectory(1, -1, {{0.5, -0.0, 1e-9}}), trajectory(2, 0, {})};
  QJsonArray expectedTracks;
  for (const TrajectoryRecord& t : tracks) {
    QJsonArray positions;
    for (const G4ThreeVector& p : t.points)
      positions.append(QJsonObject{{"x", p.x()}, {"y", p.y()}, {"z", p.z()}});
    expectedTracks.append(QJsonObject{{"charge", t.charge},
                                      {"eventID", t.eventID},
                                      {"initialEnergy", t.initialKineticEnergy},
                                      {"parentID", t.parentID},
                                      {"pdgEncoding", t.pdgEncoding},
                                      {"positions", positions},
                                      {"trackID", t.trackID}});
  }
  EXPECT_EQ(trajectoriesToJsonUtf8(tracks), QJsonDocument(expectedTracks).toJson(QJsonDocument::Indented));
  // In the combined document both arrays sit one level deeper, so the same records need a larger
  // indent than in the separate files.
  EXPECT_EQ(hitsAndTrajectoriesToJsonUtf8(hits, tracks),
            QJsonDocument(QJsonObject{{"hits", expectedHits}, {"trajectories", expectedTracks}}).toJson(QJsonDocument::Indented));
  EXPECT_EQ(hitsAndTrajectoriesToJsonUtf8({}, {}),
            QJsonDocument(QJsonObject{{"hits", QJsonArray()}, {"trajectories", QJsonArray()}}).toJson(QJsonDocument::Indented));
}

// The preview uses a fixed number of decimals so that the figures in a column line up: four for
// positions and density, six for energies in keV, and six in scientific form for the dose. The
// position that CSV shortens to 1.23457e+06 therefore reads 1234567.8000.
TEST(HitTextFormatsTest, PreviewRowsUseFixedDecimals)
{
  // The table gets its width from the CSV header, which ties the preview to the same columns. An
  // item must exist in every column, since item() returns null for a cell that was never filled.
  QTableWidget table(1, hitsCsvHeader().size());
  fillHitPreviewRow(&table, 0, detailedHit());
  QStringList cells;
  for (int column = 0; column < table.columnCount(); ++column)
    cells << table.item(0, column)->text();
  EXPECT_EQ(cells, (QStringList{"3", "7", "2", "11", "1234567.8000", "-0.5000", "12.2500", "1.234500", "1.0000", "10",
                                "20", "30", "40", "1.234568e-05", "5", "2", "2"}));

  QTableWidget points(1, trajectoriesCsvHeader().size());
  // Step index and point are passed separately from the trajectory, which has no points of its own
  // here. The row must therefore use the arguments: step 2, and 3.123456 rounded to 3.1235.
  fillTrajectoryPreviewRow(&points, 0, trajectory(4, -1, {}), 2, {1, -2, 3.123456});
  cells.clear();
  for (int column = 0; column < points.columnCount(); ++column)
    cells << points.item(0, column)->text();
  EXPECT_EQ(cells, (QStringList{"1", "4", "3", "11", "-1", "500.000000", "2", "1.0000", "-2.0000", "3.1235"}));
}

TEST(HitTextFormatsTest, IndependentReadersTakeTheFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<EventHit> hits;
  // The values are chosen so that totals are easy to work out: hit i deposits i + 1 keV, so the 50
  // rows add up to 50 * 51 / 2 = 1275, and the last x is -49 * 0.125 = -6.125.
  for (int i = 0; i < 50; ++i) {
    EventHit hit = detailedHit();
    hit.trackID = i;
    hit.energyDeposited = 0.001 * (i + 1);
    hit.x = -i * 0.125;
    hits.push_back(hit);
  }
  const std::vector<TrajectoryRecord> tracks = {trajectory(1, -1, {{0, 0, 0}, {1, 1, 1}}), trajectory(2, 0, {{2, 2, 2}})};
  const QString csvPath = dir.filePath(QStringLiteral("hits.csv"));
  const QString jsonPath = dir.filePath(QStringLiteral("both.json"));
  ASSERT_TRUE(writeFileAtomically(csvPath, hitsToCsvUtf8(hits)));
  ASSERT_TRUE(writeFileAtomically(jsonPath, hitsAndTrajectoriesToJsonUtf8(hits, tracks)));

  const QString csvOut = runPython(QStringLiteral("import csv, sys\n"
                                                  "rows = list(csv.DictReader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
                                                  "print(len(rows), len(rows[0]), sum(float(r['energyDeposited_keV']) for r in rows),\n"
                                                  "      rows[49]['x_mm'], rows[3]['trackID'], rows[0]['color_a'])\n"),
                                   {csvPath});
  EXPECT_EQ(csvOut.trimmed(), QStringLiteral("50 17 1275.0 -6.125 3 40"));

  // The energy of the last hit is 0.05 here because JSON holds MeV. The position prints as 1 and
  // not 1.0, since whole numbers are written without a decimal point and Python then reads them as
  // integers.
  const QString jsonOut = runPython(QStringLiteral("import json, sys\n"
                                                   "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                                   "print(len(d['hits']), len(d['trajectories']), d['hits'][49]['energyDeposited'],\n"
                                                   "      d['trajectories'][0]['positions'][1]['x'], d['hits'][0]['color'])\n"),
                                    {jsonPath});
  EXPECT_EQ(jsonOut.trimmed(), QStringLiteral("50 2 0.05 1 [10, 20, 30, 40]"));
}

TEST(HitTextFormatsTest, FailedWriteLeavesTheOldFileWhole)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keep.csv"));
  ASSERT_TRUE(writeFileAtomically(path, "old content\n"));

  // A folder where the file should be: the write fails and says why.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkdir(blocked));
  QString error;
  EXPECT_FALSE(writeFileAtomically(blocked, "new", &error));
  EXPECT_FALSE(error.isEmpty());

  // A writer that gives up half way leaves the old file and no debris.
  error.clear();
  // This overload hands the device to a callback that reports success or failure. The callback
  // writes seven bytes first, so the old content survives only if those bytes never reach the
  // target file.
  EXPECT_FALSE(writeFileAtomically(
      path,
      [](QIODevice& device) {
        device.write("new con");
        return false;
      },
      &error));
  EXPECT_FALSE(error.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old content\n"));
  // Hidden files are listed too, so a leftover temporary file would show up whatever its name. The
  // folder made above isn't counted, because only files are asked for.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.csv")});

  // The extension is compared without regard to case and is added only when missing. A different
  // extension is kept and not replaced, so run1.txt becomes run1.txt.csv.
  EXPECT_EQ(withExtension(QStringLiteral("run1"), QStringLiteral(".csv")), QStringLiteral("run1.csv"));
  EXPECT_EQ(withExtension(QStringLiteral("run1.CSV"), QStringLiteral(".csv")), QStringLiteral("run1.CSV"));
  EXPECT_EQ(withExtension(QStringLiteral("run1.txt"), QStringLiteral(".csv")), QStringLiteral("run1.txt.csv"));
}
