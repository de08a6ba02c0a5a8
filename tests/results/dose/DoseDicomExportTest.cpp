/*
 * Exports dose maps to DICOM RT Dose files and reads them back to check geometry, scaling,
 * identifiers, refusals and file handling. A test sets up a grid and fills the dose map, both
 * inherited state of the base fixture, then exports into a temporary directory and opens the
 * result through a small DCMTK reader. The rule behind most of the number checks is that a stored
 * pixel times the dose grid scaling gives the dose back to within half a step, with the largest
 * dose at 65535. The last test hands the file of a simulated run to external programs instead.
 */
#include "DicomValidatorFindings.h"
#include "DoseDicomExport.h"
#include "DoseTestSupport.h"
#include "RunConfiguration.h"
#include "VoxelGrid.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <map>
#include <string>

namespace {

class DoseDicomExportTest : public DoseTest
{
protected:
  void SetUp() override
  {
    DoseTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test exports to a
    // directory that was never created.
    ASSERT_TRUE(directory.isValid());
  }

  std::string path(const QString& name) const { return directory.filePath(name).toStdString(); }

  // Made anew for each test and deleted with the fixture, so the directory listings in the tests
  // see only files of their own export.
  QTemporaryDir directory;
};

// Loads one file and reads values by tag. Loading does not throw: the outcome is in loaded, which
// the readers below do not consult, so check it first where a failed load should be told from a
// missing tag.
struct DicomFile
{
  DcmFileFormat file;
  bool loaded = false;

  explicit DicomFile(const std::string& path) { loaded = file.loadFile(path.c_str()).good(); }

  // Joins the values of a multi-valued tag with backslashes, which is why the expected texts
  // contain them. The "<missing>" marker keeps an absent tag apart from one that is present but
  // empty.
  std::string text(const DcmTagKey& tag)
  {
    OFString value;
    return file.getDataset()->findAndGetOFStringArray(tag, value).good() ? std::string(value.c_str())
                                                                           : std::string("<missing>");
  }
  Uint16 number(const DcmTagKey& tag)
  {
    Uint16 value = 0;
    file.getDataset()->findAndGetUint16(tag, value);
    return value;
  }
  std::vector<Uint16> pixels()
  {
    const Uint16* words = nullptr;
    unsigned long count = 0;
    if (file.getDataset()->findAndGetUint16Array(DCM_PixelData, words, &count).bad())
      return {};
    // The words belong to the dataset, so they are copied; the vector then stays valid after a
    // temporary DicomFile is gone.
    return std::vector<Uint16>(words, words + count);
  }
};

// Runs a program to its end and returns its standard output and error output as one text. An exit
// code of -1 stands for a program that did not start, did not finish within 60 seconds or crashed;
// in the first two cases the returned text is the reason instead of output.
QString runProgram(const QString& program, const QStringList& arguments, int* exitCode)
{
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    *exitCode = -1;
    return QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
  }
  *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAll());
}

// A 3 x 2 x 4 grid of 2 x 3 x 4 mm voxels around (10, -5, 7), every voxel
// with its own dose.
void smallGridWithDose()
{
  // Three different counts and three different sizes make any swap of axes show. The first voxel
  // centre is at 10 - 2 * 2 / 2 = 8, -5 - 1 * 3 / 2 = -6.5 and 7 - 3 * 4 / 2 = 1.
  configureGrid(3, 2, 4, G4ThreeVector(2, 3, 4), G4ThreeVector(10, -5, 7));
  // Units, tens and hundreds of the dose give ix, iy and iz, so a misplaced pixel tells where it
  // came from. The 0.01 keeps the first voxel above zero; the largest dose is 312.01, at (2, 1,
  // 3).
  fillDoseMap([](int ix, int iy, int iz) { return 0.01 + ix + 10.0 * iy + 100.0 * iz; });
}

} // namespace

TEST_F(DoseDicomExportTest, WritesTheGridGeometryAndDoses)
{
  smallGridWithDose();
  const std::string file = path("dose.dcm");
  ASSERT_TRUE(exportDoseToDicom(doseMap, file));

  DicomFile dicom(file);
  ASSERT_TRUE(dicom.loaded);
  EXPECT_EQ(dicom.number(DCM_Columns), 3);
  EXPECT_EQ(dicom.number(DCM_Rows), 2);
  EXPECT_EQ(dicom.text(DCM_NumberOfFrames), "4");
  // Offsets are relative to the first frame, not positions: four frames 4 mm apart run from 0 to
  // 12.
  EXPECT_EQ(dicom.text(DCM_GridFrameOffsetVector), "0.000000\\4.000000\\8.000000\\12.000000");
  // DICOM gives the spacing between rows first, so the y size of 3 mm comes before the x size of 2
  // mm.
  EXPECT_EQ(dicom.text(DCM_PixelSpacing), "3.000000\\2.000000");
  EXPECT_EQ(dicom.text(DCM_SliceThickness), "4.000000");
  // First centre: origin - (n - 1) * size / 2 on each axis.
  EXPECT_EQ(dicom.text(DCM_ImagePositionPatient), "8\\-6.5\\1");
  EXPECT_EQ(dicom.text(DCM_ImageOrientationPatient), "1\\0\\0\\0\\1\\0");
  EXPECT_EQ(dicom.text(DCM_SOPClassUID), "1.2.840.10008.5.1.4.1.1.481.2");
  EXPECT_EQ(dicom.text(DCM_Modality), "RTDOSE");
  EXPECT_EQ(dicom.text(DCM_DoseUnits), "GY");
  EXPECT_EQ(dicom.text(DCM_DoseType), "PHYSICAL");
  EXPECT_EQ(dicom.text(DCM_DoseSummationType), "PLAN");
  EXPECT_EQ(dicom.text(DCM_FrameIncrementPointer), "(3004,000c)");
  EXPECT_EQ(dicom.text(DCM_PatientName), "GEANT4^Simulation^Phantom");
  EXPECT_EQ(dicom.text(DCM_ManufacturerModelName), "Sorvik");
  EXPECT_EQ(dicom.text(DCM_SoftwareVersions), "1.1.0");
  EXPECT_EQ(dicom.text(DCM_PatientID).rfind("SIM-", 0), 0u);
  // The study is dated by the export; no company is configured here, so the
  // program is named as the maker.
  const QDateTime written = QDateTime::fromString(
    QString::fromStdString(dicom.text(DCM_StudyDate) + dicom.text(DCM_StudyTime)), QStringLiteral("yyyyMMddHHmmss"));
  ASSERT_TRUE(written.isValid()) << dicom.text(DCM_StudyDate) << " " << dicom.text(DCM_StudyTime);
  EXPECT_LE(std::abs(written.secsTo(QDateTime::currentDateTime())), 60);
  EXPECT_EQ(dicom.text(DCM_Manufacturer), "Sorvik");
  const std::string studyId = dicom.text(DCM_StudyID);
  EXPECT_FALSE(studyId.empty());
  // DICOM limits a Study ID to 16 characters.
  EXPECT_LE(studyId.size(), 16u);
  EXPECT_EQ(dicom.text(DCM_SpecificCharacterSet), "<missing>");  // all texts are ASCII
  EXPECT_EQ(dicom.number(DCM_BitsAllocated), 16);
  EXPECT_EQ(dicom.number(DCM_PixelRepresentation), 0);

  const std::string scalingText = dicom.text(DCM_DoseGridScaling);
  // A DICOM decimal string holds at most 16 characters. One digit, the point, ten decimals and a
  // four-character exponent fill that exactly and keep the precision the pixel checks rely on.
  ASSERT_EQ(scalingText.size(), 16u) << scalingText;
  const double scaling = std::stod(scalingText);
  const double largest = 0.01 + 2 + 10 + 300;
  EXPECT_NEAR(scaling, largest / 65535.0, largest / 65535.0 * 1e-9);

  const std::vector<Uint16> pixels = dicom.pixels();
  ASSERT_EQ(pixels.size(), 24u);
  for (int iz = 0; iz < 4; ++iz) {
    for (int iy = 0; iy < 2; ++iy) {
      for (int ix = 0; ix < 3; ++ix) {
        const double dose = 0.01 + ix + 10.0 * iy + 100.0 * iz;
        // x runs fastest, then y, then the frame: voxel (2, 1, 3) is at 2 + 3 * (1 + 2 * 3) = 23,
        // the last of the 24 pixels.
        const Uint16 pixel = pixels[ix + 3 * (iy + 2 * iz)];
        EXPECT_LE(std::abs(pixel * scaling - dose), 0.5 * scaling) << ix << iy << iz;
      }
    }
  }
  EXPECT_EQ(pixels[2 + 3 * (1 + 2 * 3)], 65535);

  // The same dose exported again keeps its Study ID; another dose gets another.
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("again.dcm")));
  EXPECT_EQ(DicomFile(path("again.dcm")).text(DCM_StudyID), studyId);
  // The first voxel stays far below the largest dose of 312.01, so the scaling does not change and
  // the new Study ID has to come from the doses themselves.
  doseMap.add(voxelCentre(0, 0, 0), 1.0);
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("other.dcm")));
  EXPECT_NE(DicomFile(path("other.dcm")).text(DCM_StudyID), studyId);
}

TEST_F(DoseDicomExportTest, PixelsAreRoundedToTheNearestStep)
{
  // The largest dose is 65535 steps; the others sit at known fractions of a
  // step, including doses below one step that truncation would lose.
  configureGrid(5, 1, 1);
  const double step = 2.0 / 65535.0;
  // Truncation would turn 596.9 into 596 and 0.7 into 0, while rounding up would turn 596.4 into
  // 597 and 0.3 into 1; only rounding to nearest gives all the expected pixels.
  const double steps[5] = {65535.0, 596.9, 596.4, 0.7, 0.3};
  const int expected[5] = {65535, 597, 596, 1, 0};
  fillDoseMap([&](int ix, int, int) { return steps[ix] * step; });
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("round.dcm")));
  DicomFile dicom(path("round.dcm"));
  const std::vector<Uint16> pixels = dicom.pixels();
  ASSERT_EQ(pixels.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(pixels[i], expected[i]) << steps[i];
  EXPECT_NEAR(std::stod(dicom.text(DCM_DoseGridScaling)) * 65535.0, 2.0, 1e-9);
}

TEST_F(DoseDicomExportTest, WritesTheGridOfTheRunNotOneEditedSince)
{
  smallGridWithDose();
  doseMap.setGrid(configuredDoseGrid());  // as the run leaves it
  // Changes the configuration after the map has taken its grid. An export that read the
  // configuration would write 5 columns and 5 rows instead of 3 and 2.
  configureGrid(5, 5, 5, G4ThreeVector(1, 1, 1), G4ThreeVector(0, 0, 0));
  const std::string file = path("run.dcm");
  ASSERT_TRUE(exportDoseToDicom(doseMap, file, nullptr));
  DicomFile dicom(file);
  ASSERT_TRUE(dicom.loaded);
  EXPECT_EQ(dicom.number(DCM_Columns), 3);
  EXPECT_EQ(dicom.number(DCM_Rows), 2);
}

TEST_F(DoseDicomExportTest, EveryExportIsANewStudy)
{
  smallGridWithDose();
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("a.dcm")));
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("b.dcm")));
  DicomFile a(path("a.dcm"));
  DicomFile b(path("b.dcm"));
  // Both files hold the same dose, and so share a Study ID, yet each of these identifiers must be
  // new; otherwise a DICOM archive could take the second export for the first.
  for (const DcmTagKey& tag : {DCM_StudyInstanceUID, DCM_SeriesInstanceUID, DCM_SOPInstanceUID, DCM_FrameOfReferenceUID}) {
    EXPECT_EQ(a.text(tag).rfind("1.2.276.0.7230010.3.1.4", 0), 0u) << a.text(tag);
    EXPECT_NE(a.text(tag), b.text(tag)) << tag.toString().c_str();
  }
  EXPECT_NE(a.text(DCM_StudyInstanceUID), a.text(DCM_SeriesInstanceUID));
}

TEST_F(DoseDicomExportTest, EdgeGrids)
{
  // One voxel: a dose counts only inside [origin - size / 2, origin + size / 2).
  configureGrid(1, 1, 1, G4ThreeVector(2, 2, 2), G4ThreeVector(0, 0, 0));
  doseMap.add(G4ThreeVector(0.5, -0.5, 0.9), 3.0);
  // The voxel spans -1 to 1, and x = 1.0 is the excluded end. If this dose counted, the scaling
  // times 65535 would be 103 rather than 3.
  doseMap.add(G4ThreeVector(1.0, 0.0, 0.0), 100.0);  // on the upper face: outside
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("one.dcm")));
  DicomFile one(path("one.dcm"));
  EXPECT_EQ(one.number(DCM_Rows), 1);
  EXPECT_EQ(one.number(DCM_Columns), 1);
  EXPECT_EQ(one.text(DCM_NumberOfFrames), "1");
  EXPECT_EQ(one.text(DCM_GridFrameOffsetVector), "0.000000");
  ASSERT_EQ(one.pixels().size(), 1u);
  EXPECT_EQ(one.pixels()[0], 65535);
  EXPECT_NEAR(std::stod(one.text(DCM_DoseGridScaling)) * 65535, 3.0, 1e-5);

  // All doses outside the grid: a black image with unit scaling.
  doseMap.clear();
  // With no dose inside, the largest is 0, and the usual largest / 65535 would give a scaling of
  // 0. The export still succeeds.
  doseMap.add(G4ThreeVector(50, 0, 0), 1.0);
  ASSERT_TRUE(exportDoseToDicom(doseMap, path("outside.dcm")));
  DicomFile outside(path("outside.dcm"));
  EXPECT_EQ(outside.text(DCM_DoseGridScaling), "1.0000000000e+00");
  EXPECT_EQ(outside.pixels(), std::vector<Uint16>{0});
}

TEST_F(DoseDicomExportTest, RefusesWhatItCannotWriteAndLeavesNoFile)
{
  struct Case
  {
    const char* name;
    G4ThreeVector gridSize;
    G4ThreeVector voxelSize;
  };
  // Rows and Columns are 16-bit in DICOM, so 65535 is the limit; unchecked, 65536 would wrap to 0
  // and 70000 to 4464.
  const Case cases[] = {
    {"zero count", G4ThreeVector(0, 4, 4), G4ThreeVector(1, 1, 1)},
    {"too many columns", G4ThreeVector(65536, 1, 1), G4ThreeVector(1, 1, 1)},
    {"too many rows", G4ThreeVector(1, 70000, 1), G4ThreeVector(1, 1, 1)},
    {"zero voxel size", G4ThreeVector(2, 2, 2), G4ThreeVector(1, 0, 1)},
  };
  // The map holds a dose, so a refusal in the loop comes from the grid and not from an empty map.
  doseMap.add(G4ThreeVector(0, 0, 0), 1.0);
  for (const Case& c : cases) {
    // The export reads the grid the dose was scored on.
    DoseGridGeometry grid;
    grid.nx = static_cast<int>(c.gridSize.x());
    grid.ny = static_cast<int>(c.gridSize.y());
    grid.nz = static_cast<int>(c.gridSize.z());
    grid.voxelSize = c.voxelSize;
    grid.wholeDetector = false;
    doseMap.setGrid(grid);
    std::string reason;
    EXPECT_FALSE(exportDoseToDicom(doseMap, path("refused.dcm"), &reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
  }
  // A fresh map drops the last refused grid. With a valid 2 x 2 x 2 grid configured, what remains
  // to refuse is the empty map and then the folder that does not exist.
  doseMap = DoseMap();
  doseMap.add(G4ThreeVector(0, 0, 0), 1.0);
  configureGrid(2, 2, 2);
  DoseMap empty;
  std::string reason;
  EXPECT_FALSE(exportDoseToDicom(empty, path("refused.dcm"), &reason));
  EXPECT_FALSE(exportDoseToDicom(doseMap, path("missing/folder/dose.dcm"), &reason));
  EXPECT_FALSE(reason.empty());
  // Hidden files are listed too, so a temporary file left by a refused export would also fail the
  // test.
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DoseDicomExportTest, ReplacesAnExistingFileWhole)
{
  smallGridWithDose();
  const std::string file = path("dose.dcm");
  {
    // The inner block closes the old file before the export, so its contents are on disk and no
    // handle is open when it is replaced.
    QFile old(QString::fromStdString(file));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a DICOM file");
  }
  ASSERT_TRUE(exportDoseToDicom(doseMap, file));
  EXPECT_TRUE(DicomFile(file).loaded);
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dose.dcm"});
}

TEST_F(DoseDicomExportTest, NonAsciiManufacturerDeclaresUtf8)
{
  smallGridWithDose();
  const QByteArray previous = qgetenv("SORVIK_COMPANY_NAME");
  qputenv("SORVIK_COMPANY_NAME", "Ørsted Physik GmbH");
  // The result is kept and asserted only after the environment is restored, because a failing
  // ASSERT returns at once and would leave the company name set for later tests, one of which
  // expects none.
  const bool written = exportDoseToDicom(doseMap, path("utf8.dcm"));
  if (previous.isEmpty())
    qunsetenv("SORVIK_COMPANY_NAME");
  else
    qputenv("SORVIK_COMPANY_NAME", previous);
  ASSERT_TRUE(written);
  DicomFile dicom(path("utf8.dcm"));
  EXPECT_EQ(dicom.text(DCM_SpecificCharacterSet), "ISO_IR 192");
  EXPECT_EQ(dicom.text(DCM_Manufacturer), "Ørsted Physik GmbH");
}

// The dose of a real run checked by programs that share no code with the
// writer: the RT Dose IOD validator and a Python DICOM reader.
TEST_F(DoseDicomExportTest, IndependentReadersAgreeOnARealRun)
{
  WaterRun run;
  // The grid fills the detector exactly: 10 * 2 = 20, 8 * 2.5 = 20 and 20 * 2 = 40 mm.
  run.detectorSize = G4ThreeVector(20, 20, 40);
  run.gridSize = G4ThreeVector(10, 8, 20);
  run.voxelSize = G4ThreeVector(2, 2.5, 2);
  run.beamBoxSize = G4ThreeVector(6, 6, 0);
  run.energy = 50.0;
  run.events = 200;
  runProtonsIntoWater(run);
  ASSERT_GT(doseMap.size(), 100u);
  const std::string file = path("dose.dcm");
  ASSERT_TRUE(exportDoseToDicom(doseMap, file));

  int exitCode = 0;
  const QString report = runProgram(QStringLiteral("dciodvfy"), {QString::fromStdString(file)}, &exitCode);
  // Shows that the validator ran and recognised the kind of file; without this, a program that
  // never started could pass as one with no findings.
  EXPECT_TRUE(report.contains(QStringLiteral("RTDose"))) << report.toStdString();
  EXPECT_EQ(unexplainedDicomFindings(report), QStringList()) << report.toStdString();

  // Prints one line of descriptive fields, one with the scaling and the largest pixel, then one
  // per voxel with its centre and pixel value. Centres are rebuilt from the file's own geometry
  // tags, so a wrong origin, spacing or pixel order shows as a dose in the wrong place.
  const QString script = QStringLiteral(
    "import sys, struct, pydicom\n"
    "ds = pydicom.dcmread(sys.argv[1])\n"
    "print(ds.DoseType, ds.DoseSummationType, ds.DoseUnits, ds.Manufacturer, ds.StudyID)\n"
    "n = ds.Columns * ds.Rows * int(ds.NumberOfFrames)\n"
    "px = struct.unpack('<%dH' % n, ds.PixelData)\n"
    "s = float(ds.DoseGridScaling)\n"
    "print('%.17g %d' % (s, max(px)))\n"
    "x0, y0, z0 = [float(v) for v in ds.ImagePositionPatient]\n"
    "dy, dx = [float(v) for v in ds.PixelSpacing]\n"
    "dz = [float(v) for v in ds.GridFrameOffsetVector]\n"
    "i = 0\n"
    "for k in range(int(ds.NumberOfFrames)):\n"
    "  for r in range(ds.Rows):\n"
    "    for c in range(ds.Columns):\n"
    "      print('%.6f %.6f %.6f %d' % (x0 + c * dx, y0 + r * dy, z0 + dz[k], px[i]))\n"
    "      i += 1\n");
  const QString output = runProgram(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"), script, QString::fromStdString(file)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.toStdString();
  QStringList lines = output.split('\n', Qt::SkipEmptyParts);
  // Two heading lines and 1600 voxels make 1602. The two takeFirst calls below remove the
  // headings, so the loop sees voxel lines only.
  ASSERT_EQ(lines.size(), 2 + 10 * 8 * 20) << output.toStdString();
  EXPECT_EQ(lines.takeFirst(), QStringLiteral("PHYSICAL PLAN GY Sorvik ")
                                 + QString::fromStdString(DicomFile(file).text(DCM_StudyID)));
  const QStringList scalingLine = lines.takeFirst().split(' ');
  const double scaling = scalingLine[0].toDouble();
  EXPECT_EQ(scalingLine[1], QStringLiteral("65535"));  // the largest dose is the top of the range

  double largest = 0.0;
  for (const auto& [centre, dose] : doseMap.entries())
    largest = std::max(largest, dose);
  EXPECT_NEAR(scaling * 65535.0, largest, largest * 1e-9);
  int withDose = 0;
  for (const QString& line : lines) {
    const QStringList v = line.split(' ');
    ASSERT_EQ(v.size(), 4);
    const G4ThreeVector centre(v[0].toDouble(), v[1].toDouble(), v[2].toDouble());
    double expected = 0.0;
    for (const auto& [key, dose] : doseMap.entries()) {
      // The script prints centres with six decimals, so they are matched by distance. Neighbouring
      // centres are at least 2 mm apart, so 1e-4 cannot reach the next voxel.
      if ((key - centre).mag() < 1e-4)
        expected += dose;
    }
    withDose += expected > 0.0 ? 1 : 0;
    EXPECT_LE(std::abs(v[3].toDouble() * scaling - expected), 0.5 * scaling * (1 + 1e-6)) << line.toStdString();
  }
  // The loop proves each pixel against the map; this count proves the reverse, since a map entry
  // that matched no voxel centre would leave it short.
  EXPECT_EQ(withDose, static_cast<int>(doseMap.size()));
}
