/*
 * Drives the real main window with simulated mouse and key events to check that bad field text, a
 * bad unit and unloadable files leave runConfiguration as it was. The single test saves a good
 * file first, because later steps build on it, then types into the panels, tries the unit, loads
 * the good file again and finally loads the bad ones. Answers to file dialogs are queued in
 * ModalAnswers ahead of the click that opens the dialog, and its timer gives them while the dialog
 * is up. Results are read from the widgets, the global configuration and the log of dialogs seen.
 */
#include "LoopSupport.h"

#include "RunConfiguration.h"
#include "Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

// The real main window, driven as a person would, with a folder for files.
class BadInput : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running, so it never works without a
    // folder.
    ASSERT_TRUE(files.isValid());
    window.reset(buildMainWindow());
  }
  // Members are destroyed in reverse order of declaration, so without this reset the window would
  // outlive the answers.
  void TearDown() override { window.reset(); }

  QString filePath(const QString& name) const { return QDir(files.path()).filePath(name); }
  // The class is matched by its name as text, so its header is not needed here.
  QWidget* home() const { return findWidget<QWidget>(window.get(), [](QWidget* w) { return w->inherits("ButtonWidget"); }); }
  // The notice shown beside a refused field, when one is shown.
  QString shownNotice() const
  {
    // The label is looked up afresh on each call. A hidden one gives an empty string, so text left
    // in it cannot pass for a new message.
    auto* notice = window->findChild<QLabel*>(QStringLiteral("fieldNotice"));
    return notice && notice->isVisible() ? notice->text() : QString();
  }

  QTemporaryDir files;
  std::unique_ptr<QMainWindow> window;
  ModalAnswers answers;
};

// Types the path into the next open-file dialog and presses its Open button,
// as a person would. The name completer's list, which the dialog may show
// again while it reads the folder, is put away before each press, a name the
// completer changed is typed again, and the press is repeated until the dialog
// has taken the name.
void answerOpenDialog(ModalAnswers& answers, const QString& path)
{
  // Returning false keeps this answer in the queue, so it is tried again at the next poll. That
  // covers another dialog coming first and an Open dialog whose parts cannot be found yet.
  answers.add([path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog)
      return false;
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The '&' marks the keyboard shortcut in a button's text, so "&Open" has to be compared
    // without it.
    QAbstractButton* open = findWidget<QAbstractButton>(dialog, [](QAbstractButton* b) {
      return b->text().remove(QLatin1Char('&')) == QStringLiteral("Open");
    });
    if (!nameEdit || !open)
      return false;
    // Captures by value, because the timer below keeps a copy that runs after this function has
    // returned.
    const auto typeName = [nameEdit, path] {
      QTest::mouseClick(nameEdit, Qt::LeftButton);
      QTest::keyClick(nameEdit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(nameEdit, path);
    };
    typeName();
    // As a child of the dialog the timer is deleted with it, which ends the presses. Until then it
    // ticks every 150 ms, and the visibility check makes it idle if the dialog is merely hidden.
    auto* presser = new QTimer(dialog);
    presser->setInterval(150);
    QPointer<QFileDialog> shown = dialog;
    QPointer<QAbstractButton> button = open;
    QObject::connect(presser, &QTimer::timeout, dialog, [shown, button, nameEdit, path, typeName] {
      if (!shown || !shown->isVisible() || !button)
        return;
      if (QCompleter* completer = nameEdit->completer())
        completer->popup()->hide();
      // After typing again it returns without pressing, so the new text is compared once more at
      // the next tick before Open is clicked.
      if (nameEdit->text() != path) {
        typeName();
        return;
      }
      if (button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton);
    });
    presser->start();
    return true;
  });
}

} // namespace

// Bad input in every kind of text the home page takes: each is refused with a
// message that names the field, the value in force stays, and the last good
// file is never touched.
TEST_F(BadInput, IsRefusedWithAMessageAndLosesNothing)
{
  QWidget* setup = home();
  ASSERT_NE(setup, nullptr);
  const QString good = filePath(QStringLiteral("good.json"));
  // Queued before the click, because the click on "save" opens the dialog that this answers.
  answers.answerFileDialog(good);
  click(buttonLabelled(setup, QStringLiteral("save")));
  ASSERT_TRUE(waitFor([&] { return QFile::exists(good); }));
  QFile goodFile(good);
  ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
  // Kept for two later uses: the half file is cut from these bytes, and the last check compares
  // the file on disk with them.
  const QByteArray goodBytes = goodFile.readAll();
  goodFile.close();

  // The rows mix words, empty text and numbers refused for their size, sign or form. "2.5" is a
  // valid number, for example, but not a whole count of particles.
  const struct
  {
    QString panel;
    QString label;
    int axis;  // -1 for a single field
    QString typed;
  } fields[] = {
    {QStringLiteral("Emitter"), QStringLiteral("Energy:"), -1, QStringLiteral("abc")},
    {QStringLiteral("Emitter"), QStringLiteral("Energy:"), -1, QString()},
    {QStringLiteral("Emitter"), QStringLiteral("Energy:"), -1, QStringLiteral("1e99")},
    {QStringLiteral("Emitter"), QStringLiteral("Energy:"), -1, QStringLiteral("-5")},
    {QStringLiteral("Emitter"), QStringLiteral("Position (mm):"), 0, QStringLiteral("x")},
    {QStringLiteral("Emitter"), QStringLiteral("Particles Per Event:"), -1, QString()},
    {QStringLiteral("Emitter"), QStringLiteral("Particles Per Event:"), -1, QStringLiteral("99999999999")},
    {QStringLiteral("Emitter"), QStringLiteral("Particles Per Event:"), -1, QStringLiteral("2.5")},
    {QStringLiteral("Beam"), QStringLiteral("Direction:"), 2, QString()},
    {QStringLiteral("Beam"), QStringLiteral("Direction:"), 0, QStringLiteral("0.5")},
    {QStringLiteral("Detector"), QStringLiteral("Position (mm):"), 1, QStringLiteral("1e300")},
    {QStringLiteral("Detector"), QStringLiteral("Rotation (°):"), 2, QStringLiteral("ninety")},
    {QStringLiteral("Detector"), QStringLiteral("World Size (m):"), 0, QStringLiteral("-5")},
    {QStringLiteral("Detector"), QStringLiteral("World Size (m):"), 1, QStringLiteral("1e9")},
    {QStringLiteral("Dose"), QStringLiteral("Grid Size (voxels):"), 0, QStringLiteral("100000")},
    {QStringLiteral("Dose"), QStringLiteral("Voxel Size (mm):"), 2, QString()},
    {QStringLiteral("Dose"), QStringLiteral("Grid Origin:"), 0, QStringLiteral("-1e20")},
    {QStringLiteral("Run Control"), QStringLiteral("Number of Events:"), -1, QStringLiteral("ten")},
    {QStringLiteral("Run Control"), QStringLiteral("Number of Events:"), -1, QString()},
    {QStringLiteral("Run Control"), QStringLiteral("Production Cuts (mm):"), -1, QStringLiteral("0")},
  };
  bool pictured = false;
  for (const auto& row : fields) {
    const std::string name = (row.panel + QStringLiteral(" / ") + row.label + QStringLiteral(" / \"") + row.typed +
                              QStringLiteral("\"")).toStdString();
    QWidget* panel = openPanel(setup, row.panel);
    ASSERT_NE(panel, nullptr) << name;
    QWidget* after = widgetAfterLabel(panel, row.label);
    if (!after) {
      // A label of two lines ("Rotation (°): \nX → Y → Z ") is found by its first.
      QLabel* label = findWidget<QLabel>(panel, [&](QLabel* l) { return l->text().startsWith(row.label); });
      // widgetAfterLabel compares its argument with the label's whole trimmed text, so the first
      // line alone finds nothing. The full text is passed, trimmed here because the argument
      // itself is not trimmed there.
      after = label ? widgetAfterLabel(panel, label->text().trimmed()) : nullptr;
    }
    // A single field is the widget after the label itself; a vector has an editor there that holds
    // one line edit for each axis. A missing or different widget ends as null and is caught by the
    // assertion.
    QLineEdit* edit = row.axis < 0 ? qobject_cast<QLineEdit*>(after) : (after ? axisField(after, row.axis) : nullptr);
    ASSERT_NE(edit, nullptr) << name;
    const QString shown = edit->text();
    // The whole configuration is compared, not just the field's own value, so a refused entry that
    // changes some other setting is noticed too. It is taken anew for each row, as the rows share
    // one window.
    const QJsonObject rowBefore = runConfiguration.toJson();
    typeInto(edit, row.typed);
    // Lets events posted by the edit be handled before the field and the notice are read.
    QTest::qWait(50);
    const bool kept = edit->text() == shown && runConfiguration.toJson() == rowBefore;
    const QString notice = shownNotice();
    // The message names the panel and the field, and says what is allowed.
    const QString fieldName = row.label.section(QLatin1Char(':'), 0, 0);
    // For the Emitter row "Energy:" the section call leaves "Energy", so the notice must begin
    // "Emitter › Energy". The tool tip has to hold the same text, and a hidden notice fails
    // because it reads as empty.
    const bool told = edit->toolTip().contains(QStringLiteral("not accepted")) && notice == edit->toolTip()
                      && notice.startsWith(row.panel + QStringLiteral(" › ") + fieldName)
                      && notice.contains(QStringLiteral("enter "));
    std::cout << "bad input " << name << ": field shows \"" << edit->text().toStdString() << "\", "
              << (kept ? "value kept" : "VALUE CHANGED") << ", "
              << (told ? notice.toStdString() : "NO MESSAGE (" + notice.toStdString() + ")") << std::endl;
    // Non-fatal, so one bad row does not keep the remaining rows from being tried. A panel or
    // field that cannot be found does stop the test above.
    EXPECT_TRUE(kept) << name;
    EXPECT_TRUE(told) << name;
    if (!pictured && row.typed == QStringLiteral("1e99")) {
      EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-8-bad-energy-notice.png")));
      pictured = true;
    }
  }
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-8-bad-fields.png")));

  // A unit that would take the energy in force beyond the kernel's tables is
  // refused too: 10 MeV is fine, 10 PeV is not.
  {
    QWidget* emitter = openPanel(setup, QStringLiteral("Emitter"));
    auto* unit = qobject_cast<QComboBox*>(widgetAfterLabel(emitter, QStringLiteral("Unit:")));
    ASSERT_NE(unit, nullptr);
    const QString unitBefore = unit->currentText();
    const QJsonObject before = runConfiguration.toJson();
    // When the unit is refused the combo box shows the old one again and chooseInCombo returns
    // false; the second half of the condition accepts that. The notice checks below tell a refusal
    // from a choice that never took place.
    ASSERT_TRUE(chooseInCombo(unit, QStringLiteral("PeV")) || unit->currentText() == unitBefore);
    QTest::qWait(50);
    EXPECT_EQ(unit->currentText(), unitBefore);
    EXPECT_EQ(runConfiguration.toJson(), before);
    EXPECT_TRUE(shownNotice().startsWith(QStringLiteral("Emitter › Unit"))) << shownNotice().toStdString();
    EXPECT_TRUE(shownNotice().contains(QStringLiteral("100 TeV"))) << shownNotice().toStdString();
  }

  // Back to the last good file, which loads without a word.
  const int dialogsBeforeGood = answers.log().size();
  answerOpenDialog(answers, good);
  click(buttonLabelled(setup, QStringLiteral("load")));
  // Both conditions are needed: the answer leaves the queue once it has typed the name, while the
  // dialog is still open and Open is yet to be pressed.
  waitFor([&] { return !answers.pending() && !QApplication::activeModalWidget(); }, 120000);
  // One new log entry is the Open dialog itself. A second one would be a message box about the
  // load.
  EXPECT_EQ(answers.log().size(), dialogsBeforeGood + 1) << answers.log().join("\n").toStdString();

  // Files that cannot be loaded: each is refused with a warning that says
  // why, and nothing of them reaches the configuration.
  const QJsonObject before = runConfiguration.toJson();
  // Each variant starts as a full copy of the configuration in force and changes just the keys
  // under test, so the rest of the file gives no other reason for a refusal.
  QJsonObject unknownMaterial = before;
  unknownMaterial.insert(QStringLiteral("detectorMaterialType"), QStringLiteral("Unobtainium"));
  QJsonObject unknownCustom = before;
  unknownCustom.insert(QStringLiteral("detectorMaterialType"), QStringLiteral("UserDefined"));
  unknownCustom.insert(QStringLiteral("detectorMaterialName"), QStringLiteral("Unobtainium"));
  unknownCustom.insert(QStringLiteral("customMaterialDefinitionJson"), QString());
  QJsonObject unknownObjectMaterial = before;
  QJsonObject object;
  object.insert(QStringLiteral("name"), QStringLiteral("Shield"));
  object.insert(QStringLiteral("materialType"), QStringLiteral("Unobtainium"));
  // The object is the one element of the array, hence the index 0 in the path the warning must
  // hold.
  unknownObjectMaterial.insert(QStringLiteral("sceneObjects"), QJsonArray{object});
  QJsonObject absurd = before;
  // 100000 voxels along each axis make 1e15 in all.
  absurd.insert(QStringLiteral("gridSize"), QJsonArray{100000, 100000, 100000});
  const struct
  {
    QString name;
    QByteArray content;
    QString why;  // a word the warning must hold
  } files[] = {
    {QStringLiteral("unknown-material.json"), QJsonDocument(unknownMaterial).toJson(), QStringLiteral("Unobtainium")},
    {QStringLiteral("unknown-custom-material.json"), QJsonDocument(unknownCustom).toJson(), QStringLiteral("Unobtainium")},
    {QStringLiteral("unknown-object-material.json"), QJsonDocument(unknownObjectMaterial).toJson(),
     QStringLiteral("sceneObjects[0].materialType")},
    {QStringLiteral("absurd-grid.json"), QJsonDocument(absurd).toJson(), QStringLiteral("gridSize")},
    {QStringLiteral("cut-in-half.json"), goodBytes.left(goodBytes.size() / 2), QStringLiteral("Invalid JSON")},
    {QStringLiteral("empty.json"), QByteArray(), QStringLiteral("Invalid JSON")},
  };
  for (const auto& file : files) {
    const QString path = filePath(file.name);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.content);
    out.close();
    const int dialogs = answers.log().size();
    const QJsonObject fileBefore = runConfiguration.toJson();
    answerOpenDialog(answers, path);
    click(buttonLabelled(setup, QStringLiteral("load")));
    // No answer is queued for the warning: ModalAnswers presses OK on a TavoMessageBox that no
    // queued answer takes.
    waitFor([&] { return !answers.pending() && !QApplication::activeModalWidget(); }, 120000);
    // Just the entries logged since this load began, so a warning about an earlier file cannot
    // count for this one.
    const QStringList shown = answers.log().mid(dialogs);
    // Log entries read "title: text", so the prefix asks for a dialog titled "Error", and the text
    // must name the cause.
    const bool warned = std::any_of(shown.begin(), shown.end(), [&](const QString& line) {
      return line.startsWith(QStringLiteral("Error:")) && line.contains(file.why);
    });
    const bool kept = runConfiguration.toJson() == fileBefore;
    std::cout << "bad file " << file.name.toStdString() << ": " << (kept ? "configuration kept" : "CONFIGURATION CHANGED")
              << ", " << (shown.isEmpty() ? std::string("NO WARNING") : shown.last().simplified().toStdString())
              << std::endl;
    EXPECT_TRUE(warned) << file.name.toStdString();
    EXPECT_TRUE(kept) << file.name.toStdString();
  }
  // Opening the closed file again starts at its beginning, so all its bytes are read from disk.
  goodFile.open(QIODevice::ReadOnly);
  EXPECT_EQ(goodFile.readAll(), goodBytes) << "the last good file changed";
}
