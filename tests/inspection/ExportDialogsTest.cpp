/*
 * Clicks through the two export dialogs and checks what reaches the preview, the clipboard and the
 * disk. The fixture replaces the message box and the save-file dialog with handlers that record
 * what was shown or asked and hand back a prepared path, so a click runs to its end without a
 * user. A test sets that path before it clicks export, then reads the written file from a
 * temporary folder and compares it with the output of the formatting functions. An accepted dialog
 * result stands for a finished export; copying, cancelling and failing must leave the dialog open.
 */
#include "ExportSelectedDataDialog.h"
#include "ExportThisHitDialog.h"
#include "HitTextFormats.h"
#include "InspectionTestSupport.h"
#include "PrimaryButton.h"
#include "Screenshots.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkXMLPolyDataReader.h>

#include <gtest/gtest.h>

namespace {

// What a message box said, copied out while the handler runs, so that the checks after the click
// do not need the box itself.
struct ShownBox
{
  QString title;
  QString text;
};

// Both handlers capture this fixture, so they may not stay installed beyond its lifetime.
class ExportDialogsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    defineTestParticles();
    // Takes the place of running the box: the handler records it and returns at once, so the click
    // that caused it comes back to the test.
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) {
      ShownBox shown;
      // The texts of all labels in the box are joined, one per line, in the order findChildren
      // gives them. The checks therefore look for a phrase with contains instead of comparing the
      // whole text.
      for (const QLabel* label : box.findChildren<QLabel*>())
        shown.text += label->text() + QLatin1Char('\n');
      shown.title = box.windowTitle();
      boxes.push_back(shown);
    });
    // The answer is read when the dialog asks, not when the handler is installed, so a test can
    // change it between two clicks.
    setSaveFileNameProvider([this](QWidget*, const QString& caption, const QString& filter) {
      captions << caption;
      filters << filter;
      return answer;
    });
    // A known starting text tells a copy that did nothing apart from one that wrote something.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
  }
  void TearDown() override
  {
    // Empty handlers replace the lambdas, which would otherwise point to a destroyed fixture when
    // a later test opens a box.
    TavoMessageBox::setExecHandler({});
    setSaveFileNameProvider({});
  }

  // Finds a button by its exact visible text, including the single ellipsis character of the
  // export button. A missing button is recorded as a failure and gives null.
  static PrimaryButton* button(QWidget* dialog, const QString& text)
  {
    for (PrimaryButton* b : dialog->findChildren<PrimaryButton*>())
      if (b->text() == text)
        return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }

  // A file that cannot be opened reads as empty, so a wrong file name shows up as a failed
  // comparison with the expected text.
  static QByteArray contents(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  std::vector<ShownBox> boxes;
  // One entry for each time a file was asked for, so its size also tells whether a click got as
  // far as the file dialog.
  QStringList captions;
  QStringList filters;
  // The path the replaced save dialog returns. Empty, as at the start of each test, stands for a
  // cancelled dialog.
  QString answer;
  // A fresh folder for each test, removed together with the fixture.
  QTemporaryDir dir;
};

// Two hits of event 0 and one of event 2, with deposits of 0.5, 0.25 and 1 MeV. Every call builds
// an equal list, so the expected text can be made from a second call.
std::vector<EventHit> threeHits()
{
  return {makeHit(0, 1, 0, 22, 0.5, 0, 2, 13), makeHit(0, 2, 1, 11, 0.25, 0, 2, 2), makeHit(2, 1, 0, 22, 1.0, 0, 2, 12)};
}

// The points lie one unit apart on the x axis: 3 gives x = 0, 1, 2. With 0 the record has a track
// ID but no points at all.
TrajectoryRecord trajectoryWith(int trackID, int points)
{
  TrajectoryRecord record;
  record.trackID = trackID;
  for (int i = 0; i < points; ++i)
    record.points.append(G4ThreeVector(i, 0, 0));
  return record;
}

} // namespace

TEST_F(ExportDialogsTest, PreviewFollowsTheDataType)
{
  // Trajectories of 3, 0 and 2 points: the empty one still counts as a trajectory in the title but
  // adds no row, hence 3 trajectories and 5 steps below.
  ExportSelectedDataDialog dialog(threeHits(), {trajectoryWith(1, 3), trajectoryWith(7, 0), trajectoryWith(2, 2)});
  QAbstractItemModel* table = dialog.previewTable()->model();
  const auto cell = [table](int row, int column) { return table->index(row, column).data().toString(); };
  EXPECT_EQ(dialog.previewGroupBox()->title(), QStringLiteral("Preview (3 hits):"));
  EXPECT_EQ(table->columnCount(), 17);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->headerData(7, Qt::Horizontal).toString(), QStringLiteral("energyDeposited_keV"));
  // The second hit deposits 0.25 MeV, which the keV column shows as 250 with six decimals.
  EXPECT_EQ(cell(1, 7), QStringLiteral("250.000000"));

  dialog.typeComboBox()->setCurrentIndex(1);
  EXPECT_EQ(dialog.selectedDataType(), ExportSelectedDataDialog::Trajectories);
  EXPECT_EQ(table->columnCount(), 10);
  EXPECT_EQ(table->rowCount(), 5);
  // Rows 0 to 2 belong to track 1 and rows 3 and 4 to track 2, so the last row is step 1 of track
  // 2: step numbers start again at 0 with each trajectory.
  EXPECT_EQ(cell(4, 6), QStringLiteral("1"));
  EXPECT_EQ(cell(4, 1), QStringLiteral("2"));
  EXPECT_EQ(table->headerData(6, Qt::Horizontal).toString(), QStringLiteral("stepIndex"));
  EXPECT_EQ(dialog.previewGroupBox()->title(), QStringLiteral("Preview (3 trajectories, 5 steps):"));

  dialog.typeComboBox()->setCurrentIndex(2);
  // For both data types the table shows the hits alone, with 17 columns and 3 rows; the
  // trajectories appear just in the title's counts.
  EXPECT_EQ(table->columnCount(), 17);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(dialog.previewGroupBox()->title(), QStringLiteral("Preview (3 hits, 3 trajectories, 5 steps):"));

  // Singular words exactly at one; an empty list is plural.
  ExportSelectedDataDialog single({}, {trajectoryWith(1, 1)});
  EXPECT_EQ(single.previewGroupBox()->title(), QStringLiteral("Preview (0 hits):"));
  single.typeComboBox()->setCurrentIndex(1);
  EXPECT_EQ(single.previewGroupBox()->title(), QStringLiteral("Preview (1 trajectory, 1 step):"));

  ExportThisHitDialog hitDialog(&threeHits()[0]);
  EXPECT_EQ(hitDialog.findChild<QGroupBox*>()->title(), QStringLiteral("Preview (1 hit):"));
}

TEST_F(ExportDialogsTest, AllEventsAreGatheredInEventOrder)
{
  // The event IDs are 0 and 2, so an event's position in the list differs from its ID and a mix-up
  // of the two would show.
  QVector<EventData> events(2);
  events[0].eventID = 0;
  events[0].hits = {makeHit(0, 1, 0, 22, 0.1), makeHit(0, 2, 1, 11, 0.2)};
  events[0].trajectories = {trajectoryWith(1, 2)};
  events[1].eventID = 2;
  events[1].hits = {makeHit(2, 1, 0, 22, 0.3)};
  events[1].trajectories = {trajectoryWith(5, 1)};
  ExportSelectedDataDialog dialog(events);
  // Two hits from the first event and one from the second; the last entry must therefore carry
  // event ID 2. The sizes are asserted because the next checks index into the lists.
  ASSERT_EQ(dialog.hits().size(), 3u);
  EXPECT_EQ(dialog.hits()[2].eventID, 2);
  ASSERT_EQ(dialog.trajectories().size(), 2u);
  EXPECT_EQ(dialog.trajectories()[1].trackID, 5);
}

TEST_F(ExportDialogsTest, CopyPutsTextOnTheClipboardExceptForVtk)
{
  ExportSelectedDataDialog dialog(threeHits(), {trajectoryWith(1, 2)});
  // With VTK chosen a click on copy changes nothing and says nothing: the clipboard keeps its text
  // and no box appears.
  dialog.formatButtons().vtk->setChecked(true);
  QTest::mouseClick(button(&dialog, QStringLiteral("Copy to Clipboard")), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
  EXPECT_TRUE(boxes.empty());

  dialog.formatButtons().csv->setChecked(true);
  dialog.typeComboBox()->setCurrentIndex(2);
  QTest::mouseClick(button(&dialog, QStringLiteral("Copy to Clipboard")), Qt::LeftButton);
  // The two CSV texts are joined by a marker line, and the hits come first.
  EXPECT_EQ(QApplication::clipboard()->text(),
            hitsToCsv(threeHits()) + QStringLiteral("\n\n--- TRAJECTORIES ---\n") + trajectoriesToCsv({trajectoryWith(1, 2)}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Data copied to clipboard!")));
  // Copying must not close the dialog, so the user can still export afterwards.
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // Both as JSON is one document a JSON reader takes whole.
  dialog.formatButtons().json->setChecked(true);
  QTest::mouseClick(button(&dialog, QStringLiteral("Copy to Clipboard")), Qt::LeftButton);
  const QJsonObject both = QJsonDocument::fromJson(QApplication::clipboard()->text().toUtf8()).object();
  EXPECT_EQ(both[QStringLiteral("hits")].toArray().size(), 3);
  EXPECT_EQ(both[QStringLiteral("trajectories")].toArray().size(), 1);

  ExportThisHitDialog hitDialog(&dialog.hits()[1]);
  hitDialog.formatButtons().vtk->setChecked(true);
  // The JSON copy above left its text on the clipboard, so the known text is put back before the
  // same check on the one-hit dialog.
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  QTest::mouseClick(button(&hitDialog, QStringLiteral("Copy to Clipboard")), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
  hitDialog.formatButtons().json->setChecked(true);
  QTest::mouseClick(button(&hitDialog, QStringLiteral("Copy to Clipboard")), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), hitToJson(dialog.hits()[1]));
  EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("Hit data copied to clipboard!")));
}

TEST_F(ExportDialogsTest, SavingWritesTheChosenFormatAndCloses)
{
  struct Case
  {
    int type;
    int format;  // 0 CSV, 1 JSON
    QString answer;
    // The file name expected on disk. An extension that already fits is kept whatever its case, as
    // in tracks.CSV; any other ending gets the right one appended, so both.txt becomes
    // both.txt.csv.
    QString written;
  };
  const Case cases[] = {
    {ExportSelectedDataDialog::Hits, 0, QStringLiteral("run1"), QStringLiteral("run1.csv")},
    {ExportSelectedDataDialog::Trajectories, 0, QStringLiteral("tracks.CSV"), QStringLiteral("tracks.CSV")},
    {ExportSelectedDataDialog::Both, 0, QStringLiteral("both.txt"), QStringLiteral("both.txt.csv")},
    {ExportSelectedDataDialog::Both, 1, QStringLiteral("both"), QStringLiteral("both.json")},
  };
  const std::vector<TrajectoryRecord> tracks = {trajectoryWith(1, 2), trajectoryWith(2, 1)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written.toStdString());
    // A successful export closes the dialog, so every case starts with a new one.
    ExportSelectedDataDialog dialog(threeHits(), tracks);
    dialog.typeComboBox()->setCurrentIndex(c.type);
    (c.format == 0 ? dialog.formatButtons().csv : dialog.formatButtons().json)->setChecked(true);
    answer = dir.filePath(c.answer);
    QTest::mouseClick(button(&dialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(captions.last(), QStringLiteral("Export Data"));
    EXPECT_EQ(filters.last(), c.format == 0 ? QStringLiteral("CSV (*.csv)") : QStringLiteral("JSON (*.json)"));
    const QByteArray text = contents(dir.filePath(c.written));
    // The expected bytes come from the same formatters, so this checks which data is chosen and
    // how the parts are joined, not the layout of a row.
    if (c.type == ExportSelectedDataDialog::Hits)
      EXPECT_EQ(text, hitsToCsvUtf8(threeHits()));
    else if (c.type == ExportSelectedDataDialog::Trajectories)
      EXPECT_EQ(text, trajectoriesToCsvUtf8(tracks));
    else if (c.format == 0)
      EXPECT_EQ(text, hitsToCsvUtf8(threeHits()) + "\n\n--- TRAJECTORIES ---\n" + trajectoriesToCsvUtf8(tracks));
    else
      EXPECT_EQ(text, hitsAndTrajectoriesToJsonUtf8(threeHits(), tracks));
    EXPECT_EQ(boxes.back().title, QStringLiteral("Exported"));
    EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("Selected data exported successfully!")));
  }

  // The one-hit dialog appends its own extension and closes as well.
  const EventHit hit = threeHits()[2];
  // The dialog takes a pointer, so the hit is held in a local that lives until the end of the
  // test.
  ExportThisHitDialog hitDialog(&hit);
  answer = dir.filePath(QStringLiteral("single"));
  QTest::mouseClick(button(&hitDialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_EQ(hitDialog.result(), QDialog::Accepted);
  EXPECT_EQ(captions.last(), QStringLiteral("Export Hit"));
  // No format was picked here, so the csv ending also shows that CSV is the preset choice.
  EXPECT_EQ(contents(dir.filePath(QStringLiteral("single.csv"))), hitsToCsvUtf8({hit}));
  EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("Hit successfully exported!")));
}

TEST_F(ExportDialogsTest, BothAsVtkWritesHitsAndTrajectoriesFiles)
{
  // Trajectories of 3 and 2 points, so the second file must hold 5 points while the hits file
  // holds 3.
  ExportSelectedDataDialog dialog(threeHits(), {trajectoryWith(1, 3), trajectoryWith(2, 2)});
  dialog.typeComboBox()->setCurrentIndex(2);
  dialog.formatButtons().vtk->setChecked(true);
  answer = dir.filePath(QStringLiteral("scene"));
  QTest::mouseClick(button(&dialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(filters.last(), QStringLiteral("VTK PolyData (*.vtp)"));

  // Reads a written file back with VTK's own reader; the output is filled by Update, so that call
  // must come before the count.
  const auto pointsIn = [](const QString& path) -> vtkIdType {
    vtkNew<vtkXMLPolyDataReader> reader;
    reader->SetFileName(path.toUtf8().constData());
    reader->Update();
    return reader->GetOutput()->GetNumberOfPoints();
  };
  EXPECT_EQ(pointsIn(dir.filePath(QStringLiteral("scene.vtp"))), 3);
  EXPECT_EQ(pointsIn(dir.filePath(QStringLiteral("scene_trajectories.vtp"))), 5);
  // The user chose just the first name, so the message has to tell where the second file went.
  EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("scene_trajectories.vtp")));
}

TEST_F(ExportDialogsTest, CancelFailureAndNothingToWriteKeepTheDialogOpen)
{
  ExportSelectedDataDialog dialog(threeHits(), {});

  answer.clear();  // the user cancels the file dialog
  QTest::mouseClick(button(&dialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes.empty());
  // Cancelling must leave nothing behind, not even an empty file.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  // The folder does not exist, so opening the file for writing fails and the dialog must report it
  // and stay open for another try.
  answer = dir.filePath(QStringLiteral("no/such/folder/out"));
  QTest::mouseClick(button(&dialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("could not be written")));

  // No trajectories to write as VTK: said before a file is asked for.
  dialog.typeComboBox()->setCurrentIndex(1);
  dialog.formatButtons().vtk->setChecked(true);
  // The two clicks above each asked for a file, so the count is compared before and after instead
  // of with zero.
  const int asked = captions.size();
  QTest::mouseClick(button(&dialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_EQ(captions.size(), asked);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("nothing")));
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  const EventHit hit = threeHits()[0];
  ExportThisHitDialog hitDialog(&hit);
  hitDialog.formatButtons().vtk->setChecked(true);
  answer = dir.filePath(QStringLiteral("missing/hit"));
  QTest::mouseClick(button(&hitDialog, QStringLiteral("Export to File\u2026")), Qt::LeftButton);
  EXPECT_NE(hitDialog.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("could not be written")));
}

TEST_F(ExportDialogsTest, Screenshot)
{
  ExportSelectedDataDialog dialog(threeHits(), {trajectoryWith(1, 3)});
  dialog.show();
  // The window has to be on screen before it is grabbed, or the picture could show an unpainted
  // dialog.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("export_selected_dialog.png")));
}
