/*
 * Runs one scenario over a table of file writers: put an old file in place, write over it under a
 * tight size limit, then write again without the limit. The lambdas in the table bring differing
 * interfaces (bool with a reason, status value, plain text) to one form, in which an empty string
 * means written. The sample data is built once and shared by reference, so it must outlive the
 * table. The run configuration is a global that the test changes and puts back at the end.
 */
#include "DoseDicomExport.h"
#include "DoseMap.h"
#include "ExportFiles.h"
#include "FileSizeLimit.h"
#include "HistogramExport.h"
#include "HitTextFormats.h"
#include "HitVtkExport.h"
#include "ImageFileWriter.h"
#include "JsonFile.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "TerminalWidget.h"
#include "VoxelGrid.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each writer the user saves through, with the text it gives on failure
// (empty when written).
struct Writer
{
  const char* name;
  std::function<QString(const QString& path)> write;
};

// Success gives an empty string even if an error text was set. A failure without a reason gets a
// placeholder, because an empty string would read as success.
QString reasonUnless(bool written, const QString& error)
{
  return written ? QString() : (error.isEmpty() ? QStringLiteral("(no reason given)") : error);
}

// Gives 20 hits whose values differ from one to the next: hit 4 has x = 6.0 and an energy of 1.0.
// Fields not set here keep their defaults.
std::vector<EventHit> someHits()
{
  std::vector<EventHit> hits(20);
  for (int i = 0; i < 20; ++i) {
    hits[i].eventID = i;
    hits[i].x = i * 1.5;
    hits[i].energyDeposited = 0.25 * i;
  }
  return hits;
}

// On a disk that takes no more than a few bytes, every writer fails, says why
// in the system's words, and leaves the user's earlier file as it was; once
// there is room the same writer replaces it.
TEST(FullDiskWritersTest, AFullDiskKeepsTheOldFileAndEveryWriterSaysWhy)
{
  QLabel chart(QStringLiteral("a chart stands in here"));
  chart.resize(160, 90);
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);

  // Copied before the changes below, as the configuration is shared with whatever else runs in
  // this process.
  const RunConfiguration savedConfiguration = runConfiguration;
  runConfiguration.gridSize = G4ThreeVector(3, 3, 3);
  runConfiguration.voxelSize = G4ThreeVector(2, 2, 2);
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 0);
  // Filled after the grid is set, since voxelCentre is given indices only. Two of the 27 voxels
  // receive a dose, with different values.
  DoseMap dose;
  dose.add(voxelCentre(1, 1, 1), 2.5);
  dose.add(voxelCentre(0, 2, 1), 0.5);

  const QVector<HistogramBin> bins{{3, 0.0, 1.0, 1.5}, {1, 1.0, 2.0, 1.2}};
  const std::vector<EventHit> hits = someHits();

  const Writer writers[] = {
    {"run configuration and store JSON",
     [](const QString& path) {
       QString error;
       const bool written = writeJsonFile(path, QJsonDocument(runConfiguration.toJson()), &error)
                            == JsonFileWrite::Written;
       return reasonUnless(written, error);
     }},
    {"hits CSV",
     [&](const QString& path) {
       QString error;
       return reasonUnless(
           writeFileAtomically(path, [&](QIODevice& device) { return writeHitsCsv(hits, device); }, &error), error);
     }},
    {"hits JSON",
     [&](const QString& path) {
       QString error;
       return reasonUnless(
           writeFileAtomically(path, [&](QIODevice& device) { return writeHitsJson(hits, device); }, &error), error);
     }},
    {"hits VTK",
     [&](const QString& path) {
       QString error;
       return reasonUnless(writeHitsVtk(hits, path, &error), error);
     }},
    {"terminal log and macro",
     [](const QString& path) {
       // The two lines take 31 bytes, so eight repeats make 248, well over the limit of 64 used
       // below.
       return TerminalWidget::writeTextFile(path, QStringLiteral("/run/initialize\n/run/beamOn 10\n").repeated(8));
     }},
    {"histogram CSV", [&](const QString& path) { return writeHistogramCsv(path, bins, 4, UnitScale::MeV); }},
    {"histogram PNG", [&](const QString& path) { return writeChartPng(&chart, path); }},
    {"histogram PDF", [&](const QString& path) { return writeChartPdf(&chart, path); }},
    {"dose view PNG",
     [&](const QString& path) {
       QString error;
       return reasonUnless(ImageFileWriter::save(picture, path, "PNG", &error), error);
     }},
    {"DICOM RT Dose",
     [&](const QString& path) {
       // This exporter reports its reason as a std::string, so it is converted before joining the
       // common form.
       std::string reason;
       const bool written = exportDoseToDicom(dose, path.toStdString(), &reason);
       return reasonUnless(written, QString::fromStdString(reason));
     }},
  };

  const QByteArray oldContent = "the user's earlier file\n";
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    // A fresh folder for each writer, so the directory listing below shows only what that writer
    // left.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.out"));
    ASSERT_TRUE(writeFileAtomically(path, oldContent));

    QString failure;
    {
      // The limit lasts only for this block. It has to end before the checks and the second write,
      // which needs room to succeed.
      const FileSizeLimit limit(64);
      failure = writer.write(path);
    }
    EXPECT_TRUE(failure.contains(FileSizeLimit::reason())) << failure.toStdString();
    EXPECT_EQ(fileContent(path), oldContent);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.out")});

    EXPECT_EQ(writer.write(path), QString());
    // Shows that the complete output really exceeds the limit, so the first attempt could not have
    // fitted.
    EXPECT_GT(fileContent(path).size(), 64);
  }
  runConfiguration = savedConfiguration;
}

} // namespace
