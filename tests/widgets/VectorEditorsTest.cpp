/*
 * Drives the vector and grid controls through simulated key presses and checks the texts their
 * fields show and the vectors they emit, then tries the two validators directly. The tests share
 * small helpers: one finds an editor by object name, one replaces its text key by key, one unpacks
 * a recorded signal. Signals are counted with a QSignalSpy, which is created or cleared before the
 * step that matters, because each accepted keystroke can emit a vector of its own.
 */
#include "DirectionInputValidator.h"
#include "KitTestSupport.h"
#include "NonZeroDoubleValidator.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"
#include "ThemeStyleSheets.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

using VectorEditorsTest = ThemedWidgetTest;

// The callers use the result at once, so the name must be the object name of a QLineEdit inside
// the control; findChild gives null for any other.
QLineEdit* field(QWidget& control, const char* name)
{
  return control.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QStringList texts(QWidget& control)
{
  return {field(control, "xEdit")->text(), field(control, "yEdit")->text(), field(control, "zEdit")->text()};
}

// The index must be below spy.count(), which is why several tests assert the count before they
// read a vector.
G4ThreeVector emitted(const QSignalSpy& spy, int index)
{
  return spy.at(index).at(0).value<G4ThreeVector>();
}

// Selects a field's text and types over it, as a user would.
void typeInto(QLineEdit* editor, const QString& keys)
{
  editor->setFocus();
  // With the whole text selected, the first accepted key replaces it; without this the keys would
  // be inserted into the old text.
  editor->selectAll();
  QTest::keyClicks(editor, keys);
}

// Runs a test body under a German default locale, as on a German desktop.
class GermanLocale
{
public:
  // The previous default is stored by the initializer, before the body replaces it.
  GermanLocale() : m_previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  // Restoring in the destructor keeps the German locale out of later tests, even when a failed
  // ASSERT leaves the test early.
  ~GermanLocale() { QLocale::setDefault(m_previous); }

private:
  QLocale m_previous;
};

} // namespace

TEST_F(VectorEditorsTest, VectorControlEmitsOnlyOnceAllFieldsHoldText)
{
  TavoVector3Control control;
  QSignalSpy spy(&control, &TavoVector3Control::vectorChanged);
  EXPECT_EQ(texts(control), (QStringList{"", "", ""}));
  // Each entry is a single key, so each is one text change, and only the 7 leaves all three fields
  // filled.
  QTest::keyClicks(field(control, "xEdit"), "5");
  QTest::keyClicks(field(control, "yEdit"), "6");
  EXPECT_EQ(spy.count(), 0);
  QTest::keyClicks(field(control, "zEdit"), "7");
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(emitted(spy, 0), G4ThreeVector(5, 6, 7));
}

TEST_F(VectorEditorsTest, VectorControlShowsZeroVectorsAndEchoesNothing)
{
  TavoVector3Control control;
  QSignalSpy spy(&control, &TavoVector3Control::vectorChanged);
  // A detector at the origin shows 0, 0, 0 rather than three blank fields.
  control.setValue(G4ThreeVector(0, 0, 0));
  EXPECT_EQ(texts(control), (QStringList{"0", "0", "0"}));
  // From blank fields only the last one filled completes the vector, so three changed fields give
  // one signal here, against three below.
  ASSERT_EQ(spy.count(), 1);

  spy.clear();
  control.setValue(G4ThreeVector(1234567.89, -0.5, 2.5e-7));
  EXPECT_EQ(texts(control), (QStringList{"1.23457e+06", "-0.5", "2.5e-07"}));
  // Once per changed field, the last with the whole vector as the fields read.
  ASSERT_EQ(spy.count(), 3);
  // The first component is the shown text read back: 1234567.89 is displayed with six digits as
  // 1.23457e+06, which reads as 1234570.
  EXPECT_EQ(emitted(spy, 2), G4ThreeVector(1234570, -0.5, 2.5e-7));

  // Echoing a received vector back changes and emits nothing.
  spy.clear();
  // Only x differs from what the fields show, so one field changes and one signal follows.
  control.setValue(G4ThreeVector(0, -0.5, 2.5e-7));
  EXPECT_EQ(spy.count(), 1);
  control.setValue(emitted(spy, 0));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(VectorEditorsTest, VectorControlReadsASignAloneAsZero)
{
  TavoVector3Control control;
  control.setValue(G4ThreeVector(1, 2, 3));
  field(control, "xEdit")->clear();
  // Created after the vector is set and x is cleared, so the two signals counted come from the two
  // keys: "-" reads as 0, then "-4" as -4.
  QSignalSpy spy(&control, &TavoVector3Control::vectorChanged);
  QTest::keyClicks(field(control, "xEdit"), "-");
  QTest::keyClicks(field(control, "xEdit"), "4");
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(emitted(spy, 0), G4ThreeVector(0, 2, 3));
  EXPECT_EQ(emitted(spy, 1), G4ThreeVector(-4, 2, 3));
}

TEST_F(VectorEditorsTest, DirectionModeEmitsOnlyAxisUnitVectors)
{
  TavoVector3Control control;
  control.setDirectionMode();
  control.setValue(G4ThreeVector(0, 0, 1));
  QSignalSpy spy(&control, &TavoVector3Control::vectorChanged);

  // The typed 1 makes the control zero z, which held 1 until then; the single signal carries the
  // finished vector, not the state in between.
  typeInto(field(control, "xEdit"), "1");
  EXPECT_EQ(texts(control), (QStringList{"1", "0", "0"}));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(emitted(spy, 0), G4ThreeVector(1, 0, 0));

  // -1 in Y zeroes X; a typed 0.5 never gets in; (0, 0, 0) is never emitted.
  spy.clear();
  typeInto(field(control, "yEdit"), "-1");
  EXPECT_EQ(texts(control), (QStringList{"0", "-1", "0"}));
  // The lone "-" reads as 0 on the way, which repeats (1, 0, 0).
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(emitted(spy, 0), G4ThreeVector(1, 0, 0));
  EXPECT_EQ(emitted(spy, 1), G4ThreeVector(0, -1, 0));
  spy.clear();
  // The "0" replaces "-1" and leaves (0, 0, 0), which is not emitted. The "." and the "5" are then
  // refused, so the field stays at "0".
  typeInto(field(control, "yEdit"), "0.5");
  EXPECT_EQ(field(control, "yEdit")->text(), QStringLiteral("0"));
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(VectorEditorsTest, DirectionValidatorAcceptsOnlyAxisComponents)
{
  DirectionInputValidator validator;
  // Intermediate marks text that a line edit lets stand while the user types on, such as "-" on
  // the way to "-1"; Invalid text is refused as it is typed.
  const struct
  {
    const char* text;
    QValidator::State state;
  } cases[] = {
    {"1", QValidator::Acceptable},   {"-1", QValidator::Acceptable}, {"0", QValidator::Acceptable},
    {" 1 ", QValidator::Acceptable}, {"", QValidator::Intermediate}, {"-", QValidator::Intermediate},
    {"+", QValidator::Intermediate}, {"+1", QValidator::Invalid},    {"0.5", QValidator::Invalid},
    {"2", QValidator::Invalid},      {"-0", QValidator::Invalid},    {"1e0", QValidator::Invalid},
  };
  for (const auto& c : cases) {
    // validate takes the text and the cursor position by non-const reference, so each case needs
    // variables of its own.
    QString text = QString::fromLatin1(c.text);
    int pos = 0;
    EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
  }

  // Spaces around a 1 are acceptable, but the axis rule wants exactly "1".
  TavoVector3Control control;
  control.setDirectionMode();
  control.setValue(G4ThreeVector(0, 0, 1));
  field(control, "xEdit")->setText(QStringLiteral(" 1"));
  EXPECT_EQ(texts(control), (QStringList{" 1", "0", "1"}));
}

TEST_F(VectorEditorsTest, NonZeroValidatorRefusesOnlyZero)
{
  NonZeroDoubleValidator wide(-10, 10, 3);
  // Serves as the reference for everything but zero, with the same range and decimals. The C
  // locale makes it read "." as the decimal point on any machine.
  QDoubleValidator base(-10, 10, 3);
  base.setLocale(QLocale::c());
  for (const char* text : {"0", "0.000", "-0", "1", "-2.5", "", "-", "11", "1.23456", "abc"}) {
    QString a = QString::fromLatin1(text);
    QString b = a;
    int pos = 0;
    // The plain validator would accept the three zero texts, since 0 lies between -10 and 10, so
    // their expected state is given by hand.
    const QValidator::State expected =
      (QString::fromLatin1(text) == "0" || QString::fromLatin1(text) == "0.000" || QString::fromLatin1(text) == "-0")
        ? QValidator::Invalid
        : base.validate(b, pos);
    EXPECT_EQ(wide.validate(a, pos), expected) << text;
  }
}

TEST_F(VectorEditorsTest, NumbersAreReadInCNotationOnAGermanDesktop)
{
  // Set before any control or validator is built, because a Qt validator takes up the default
  // locale when it is constructed.
  GermanLocale german;

  TavoVector3Control control;
  control.setValue(G4ThreeVector(1, 1, 1));
  QSignalSpy spy(&control, &TavoVector3Control::vectorChanged);
  typeInto(field(control, "xEdit"), "1,5");
  // The comma is refused: the field never holds a text that reads as 0.
  EXPECT_FALSE(field(control, "xEdit")->text().contains(QLatin1Char(',')));
  ASSERT_FALSE(spy.isEmpty());
  EXPECT_EQ(emitted(spy, spy.count() - 1).x(), field(control, "xEdit")->text().toDouble());
  EXPECT_NE(emitted(spy, spy.count() - 1).x(), 0.0);
  typeInto(field(control, "xEdit"), "2.5");
  EXPECT_EQ(emitted(spy, spy.count() - 1), G4ThreeVector(2.5, 1, 1));

  // Repeats the comma check on y once a range has been set.
  control.setRange(-100, 100);
  typeInto(field(control, "yEdit"), "0,25");
  EXPECT_FALSE(field(control, "yEdit")->text().contains(QLatin1Char(',')));
  typeInto(field(control, "yEdit"), "0.25");
  EXPECT_EQ(emitted(spy, spy.count() - 1), G4ThreeVector(2.5, 0.25, 1));

  // In German notation "1,5" is a valid number, so a validator that followed the default locale
  // would accept it.
  NonZeroDoubleValidator energy(0.001, 1e6, 3);
  for (const auto& c : {std::make_pair("1,5", QValidator::Invalid), std::make_pair("1.5", QValidator::Acceptable)}) {
    QString text = QString::fromLatin1(c.first);
    int pos = 0;
    EXPECT_EQ(energy.validate(text, pos), c.second) << c.first;
  }

  TavoGridControl grid;
  QSignalSpy gridSpy(&grid, &TavoGridControl::vectorChanged);
  // The grid takes no decimal point: the "." is refused and the digits around it join to 120.
  typeInto(field(grid, "xEdit"), "1.20");
  EXPECT_EQ(field(grid, "xEdit")->text(), QStringLiteral("120"));
  ASSERT_FALSE(gridSpy.isEmpty());
  EXPECT_EQ(emitted(gridSpy, gridSpy.count() - 1), G4ThreeVector(120, 1, 1));
}

TEST_F(VectorEditorsTest, VectorControlRestylesItsFieldsOnThemeChange)
{
  TavoVector3Control control;
  EXPECT_EQ(field(control, "xEdit")->styleSheet(), ThemeStyleSheets::lineEdit());
  ThemeManager::instance()->setTheme(0);
  // lineEdit() is called anew after the switch, so each field is compared with the current style
  // sheet, not with the one it had when built.
  for (const char* name : {"xEdit", "yEdit", "zEdit"})
    EXPECT_EQ(field(control, name)->styleSheet(), ThemeStyleSheets::lineEdit()) << name;
}
