/*
 * Drives a real CustomParticleDialog through its widgets and checks the status text, its colour,
 * the save button and what lands in CustomParticleStore. Each test gets a freshly shown dialog
 * over a store reloaded from its own user-data directory. Edits to the ion spin boxes or the name
 * field update the advice, and a click on save writes an entry whose id the tests pick up from
 * lastSavedId. Messages that open as modal dialogs have to be answered by actions queued before
 * the click.
 */
#include "CustomParticleDialog.h"
#include "CustomParticleStore.h"
#include "EditorsTestSupport.h"
#include "PrimaryButton.h"
#include "Screenshots.h"

#include "G4ParticleSets.hh"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

// The particle dialog's advice and its saved particles, against the
// kernel's particle and ion tables.
namespace {

class CustomParticleDialogTest : public ::testing::Test
{
protected:
  // The kernel's particle table is shared by the whole process, so filling it once serves every
  // test of the suite.
  static void SetUpTestSuite() { G4ConstructAllParticles(); }

  void SetUp() override
  {
    // The order matters: the new application name selects the directory, load() then replaces what
    // the store singleton kept from the previous test, and only after that is the dialog built.
    isolateUserData();
    CustomParticleStore::instance().load();
    dialog = std::make_unique<CustomParticleDialog>();
    showAndWait(dialog.get());
  }

  QString status() const { return dialog->statusLabel->text(); }
  QString statusStyle() const { return dialog->statusLabel->styleSheet(); }

  // Tab 1 holds the name field. Real key clicks send a change for every character, as typing does,
  // so the checks run on each partial name and the last one stands.
  void typeParticle(const QString& name)
  {
    dialog->tabs->setCurrentIndex(1);
    dialog->standardNameEdit->clear();
    QTest::keyClicks(dialog->standardNameEdit, name);
  }

  // An unknown id gives a default-constructed particle instead of a failure; RenameAndDelete
  // relies on its empty id to see that an entry is gone.
  CustomParticle stored(const QString& id) const
  {
    for (const CustomParticle& particle : CustomParticleStore::instance().particles()) {
      if (particle.id == id)
        return particle;
    }
    return CustomParticle();
  }

  std::unique_ptr<CustomParticleDialog> dialog;
};

TEST_F(CustomParticleDialogTest, OpensOnCarbonTwelveWithItsAdvice)
{
  saveScreenshot(dialog.get(), "custom_particle_dialog.png");
  EXPECT_EQ(statusStyle(), "color: green;");
  const QStringList lines = status().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QString::fromUtf8("C-12  (Z=6 A=12)  ~11178 MeV  — classic carbon-ion therapy beam"));
  EXPECT_EQ(lines[1], "Charge will default to +6 (fully stripped).");
  // Only the leading digits are compared, so the kernel's mass may differ slightly from the
  // rounded estimate in the headline.
  EXPECT_TRUE(lines[2].startsWith("GEANT4 mass: 1117")) << lines[2].toStdString();
  EXPECT_EQ(dialog->ionNameEdit->placeholderText(), "6-12");
  EXPECT_TRUE(dialog->saveButton->isEnabled());
}

TEST_F(CustomParticleDialogTest, IonAdviceAndWarnings)
{
  const struct
  {
    int z, a;
    QString style;
    QString contains;
  } cases[] = {
    {2, 5, "color: #b8860b;", QString::fromUtf8("\n⚠ Exotic helium isotope.")},
    {8, 7, "color: red;", QString::fromUtf8("A must be ≥ Z (nucleons ≥ protons)")},
    {1, 4, "color: #b8860b;", "Exotic hydrogen isotope."},
    {2, 4, "color: green;", QString::fromUtf8("  — alpha / ⁴He")},
    {92, 238, "color: green;", "uranium (heavy-ion research)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("Z %1 A %2").arg(c.z).arg(c.a).toStdString());
    // Setting A first passes through a mixed pair, such as Z=2 A=7 on the way to Z=8 A=7. The
    // checks wait until both values are in.
    dialog->aSpin->setValue(c.a);
    dialog->zSpin->setValue(c.z);
    EXPECT_EQ(statusStyle(), c.style);
    EXPECT_TRUE(status().contains(c.contains)) << status().toStdString();
    // Amber is only a warning and still allows saving; red alone disables the button.
    EXPECT_EQ(dialog->saveButton->isEnabled(), c.style != "color: red;");
  }
  // Very neutron-rich: advice only when the kernel makes the ion.
  dialog->zSpin->setValue(20);
  // 80 nucleons with 20 protons leave 60 neutrons, three for each proton.
  dialog->aSpin->setValue(80);
  EXPECT_TRUE(status().contains("Very neutron-rich") || status() == "GEANT4 could not create this ion")
    << status().toStdString();

  // A charge state above the new Z falls back to the default charge.
  dialog->zSpin->setValue(8);
  dialog->aSpin->setValue(16);
  dialog->chargeSpin->setValue(7);
  EXPECT_TRUE(status().contains("Charge will default"));  // charge edits do not revalidate
  dialog->aSpin->setValue(17);
  EXPECT_TRUE(status().contains("Charge state: 7+"));
  dialog->zSpin->setValue(6);
  // A plain spin box would clamp 7 to the new maximum of 6. The dialog goes to -1 instead, its
  // value for the default charge, so that no charge is chosen silently.
  EXPECT_EQ(dialog->chargeSpin->value(), -1);
  EXPECT_EQ(dialog->chargeSpin->maximum(), 6);
}

TEST_F(CustomParticleDialogTest, SavingIonsStoresTheirSpecAndCharge)
{
  const struct
  {
    // The dialog opens on Z=6 A=12, so only the charge varies. A charge of 6 equals Z and is left
    // out of the name and spec, as -1 is, yet the stored charge still tells the two apart.
    int charge;
    QString name, spec;
  } cases[] = {{3, "6-12 (3+)", "ion 6 12 3"}, {6, "6-12", "ion 6 12"}, {-1, "6-12", "ion 6 12"}};
  for (const auto& c : cases) {
    dialog->chargeSpin->setValue(c.charge);
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
    const CustomParticle particle = stored(dialog->lastSavedId);
    EXPECT_EQ(particle.displayName, c.name);
    EXPECT_EQ(particle.geant4Spec, c.spec);
    EXPECT_EQ(particle.charge, c.charge);
    EXPECT_EQ(status(), "Saved: " + c.name);
  }
  EXPECT_EQ(dialog->savedList->count(), CustomParticleStore::instance().particles().size());
}

TEST_F(CustomParticleDialogTest, NamedParticlesGetTheirAdvice)
{
  // The surrounding blanks are trimmed before the lookup, as the saved name and spec show below.
  typeParticle("  e-  ");
  EXPECT_EQ(statusStyle(), "color: green;");
  EXPECT_TRUE(status().contains("PDG 11   mass 0.511 MeV   charge -1")) << status().toStdString();
  EXPECT_TRUE(status().endsWith(QString::fromUtf8("✓ Common, well-validated primary beam particle.")));
  QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
  const CustomParticle electron = stored(dialog->lastSavedId);
  EXPECT_EQ(electron.displayName, "e-");
  EXPECT_EQ(electron.geant4Spec, "e-");
  EXPECT_EQ(electron.charge, -1);

  // The neutral pion lives 8.4e-17 s: the table's nanoseconds are turned
  // into the seconds the advice speaks of before they are compared.
  typeParticle("pi0");
  EXPECT_EQ(statusStyle(), "color: #b8860b;");
  EXPECT_TRUE(status().contains(QString::fromUtf8("⚠ Extremely short lifetime (~8.4e-17 s)"))) << status().toStdString();
  // 5.1e-8 s is long enough to be a beam.
  typeParticle("kaon0L");
  EXPECT_TRUE(status().contains(QString::fromUtf8("✓ Reasonably long-lived; usable as a primary.")))
    << status().toStdString();
  typeParticle("anti_proton");
  EXPECT_TRUE(status().contains("Antiparticle.")) << status().toStdString();

  typeParticle("no-such-thing");
  EXPECT_EQ(status(), "'no-such-thing' not found in the GEANT4 particle table");
  EXPECT_FALSE(dialog->saveButton->isEnabled());
  // One character past the limit of 64.
  typeParticle(QString(65, 'x'));
  EXPECT_EQ(status(), "Name too long (max 64 characters)");
  dialog->standardNameEdit->clear();
  EXPECT_EQ(status(), "Enter a particle name");
}

TEST_F(CustomParticleDialogTest, SaveChecksWithTheKernelOnceMore)
{
  typeParticle("proton");
  ASSERT_TRUE(dialog->saveButton->isEnabled());
  const int before = CustomParticleStore::instance().particles().size();
  // The entry changes without a validation in between: nothing is stored.
  dialog->standardNameEdit->blockSignals(true);
  // With signals blocked the dialog does not notice the new text, so the button stays enabled from
  // "proton" and the click itself has to find that "protonium" is unknown.
  dialog->standardNameEdit->setText("protonium");
  dialog->standardNameEdit->blockSignals(false);
  QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
  EXPECT_EQ(CustomParticleStore::instance().particles().size(), before);
  EXPECT_EQ(statusStyle(), "color: red;");
  EXPECT_FALSE(dialog->saveButton->isEnabled());
}

TEST_F(CustomParticleDialogTest, RenameAndDelete)
{
  typeParticle("proton");
  QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
  const QString id = dialog->lastSavedId;
  // Looks the row up by the id kept under Qt::UserRole, because the visible text changes with a
  // rename.
  const auto selectSaved = [&] {
    for (int i = 0; i < dialog->savedList->count(); ++i) {
      if (dialog->savedList->item(i)->data(Qt::UserRole).toString() == id)
        dialog->savedList->setCurrentRow(i);
    }
  };
  PrimaryButton* rename = dialog->renameButton;

  selectSaved();
  ShownBox shown;
  // The click returns only after both dialogs have closed, so the input and the answer to the
  // refusal are queued together beforehand.
  answerModals({inputAnswer(QString(65, 'n')), messageBoxAnswer(&shown)});
  QTest::mouseClick(rename, Qt::LeftButton);
  EXPECT_EQ(shown.title, "Name too long");
  EXPECT_EQ(shown.text, "Display name must be 64 characters or fewer.");
  answerModals({inputAnswer("bad\tname"), messageBoxAnswer(&shown)});
  QTest::mouseClick(rename, Qt::LeftButton);
  EXPECT_EQ(shown.title, "Invalid name");
  EXPECT_EQ(stored(id).displayName, "proton");

  answerModals({inputAnswer("  Beam p  ")});
  QTest::mouseClick(rename, Qt::LeftButton);
  EXPECT_EQ(stored(id).displayName, "Beam p");
  selectSaved();
  EXPECT_EQ(dialog->savedList->currentItem()->text(), "Beam p  (proton)");

  QTest::mouseClick(dialog->deleteButton, Qt::LeftButton);
  // The empty id is that of the default particle stored() returns when nothing matches.
  EXPECT_TRUE(stored(id).id.isEmpty());
  EXPECT_EQ(dialog->lastSavedId, id);  // the emitter panel finds no item for it
}

} // namespace
