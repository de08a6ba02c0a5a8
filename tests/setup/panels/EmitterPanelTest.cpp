/*
 * Drives EmissionCtrlsWidget, which sets the emitter's particle, energy, unit, position and
 * particle count, and checks what reaches the run configuration. The particle selector lists
 * built-in particles, then the user's own from CustomParticleStore, then an entry that opens
 * CustomParticleDialog. That store is shared by the whole process and kept in a file, so the
 * fixture empties it around each test. Energy and unit are judged together, because the same
 * number may fit in one unit and be too large in another.
 */
#include "CustomParticleDialog.h"
#include "CustomParticleStore.h"
#include "EmissionCtrlsWidget.h"
#include "FieldGuard.h"
#include "PanelTestSupport.h"
#include "TavoVector3Control.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>

#include "PrimaryButton.h"

#include "G4MuonPlus.hh"

namespace {

// Empties the particle store after the base set-up and again before the base tear-down, so no test
// sees particles of another. Tests that need stored particles add them through storeParticle.
class EmitterPanelTest : public PanelTest
{
protected:
  void SetUp() override
  {
    PanelTest::SetUp();
    clearStore();
  }
  void TearDown() override
  {
    clearStore();
    PanelTest::TearDown();
  }
  static void clearStore()
  {
    for (const CustomParticle& particle : CustomParticleStore::instance().particles())
      CustomParticleStore::instance().remove(particle.id);
  }
  // Each call makes a fresh id, so two particles may share a name and still be separate entries.
  // The charge is stored as given and not compared with the spec.
  static CustomParticle storeParticle(const QString& name, const QString& spec, int charge)
  {
    CustomParticle particle{QUuid::createUuid().toString(QUuid::WithoutBraces), name, spec, charge};
    CustomParticleStore::instance().addOrUpdate(particle);
    return particle;
  }
};

// Call this before the step that opens the dialog, because a modal dialog blocks that step until
// the action has closed it.
void whenDialogOpens(std::function<void(CustomParticleDialog*)> action)
{
  whenModalOpens<CustomParticleDialog>(std::move(action));
}

} // namespace

TEST_F(EmitterPanelTest, ShowsTheConfigurationAndListsEveryChoice)
{
  // Stored before the panel is built, so that the selector lists it from the start.
  storeParticle("Muon beam", "mu+", -1);
  EmissionCtrlsWidget panel(nullptr);
  EXPECT_EQ(panel.titleLabel->text(), "Emitter");
  EXPECT_EQ(panel.energyEdit->text(), "10");
  EXPECT_EQ(panel.unitCombo->currentText(), "MeV");
  EXPECT_EQ(panel.unitCombo->itemText(6), "J");
  EXPECT_EQ(vectorField(panel.positionControl, 2)->text(), "-50");
  // 23 built-in particles, the stored one and the entry that adds another. Built-in ones therefore
  // take the indices 0 to 22, the stored one 23 and the add entry 24.
  EXPECT_EQ(panel.particleCombo->count(), 23 + 1 + 1);
  // For a built-in particle the index in the selector equals its enum value, which other tests
  // here rely on when they select the proton.
  EXPECT_EQ(panel.particleCombo->currentIndex(), int(Particle::Electron));
  EXPECT_EQ(panel.particleCombo->itemText(23), "Muon beam");
  EXPECT_EQ(panel.particleCombo->itemText(24), addParticleItemText);
  EXPECT_EQ(panel.countEdit->text(), "1");
}

TEST_F(EmitterPanelTest, TypedValuesAreStoredWithinTheirBounds)
{
  EmissionCtrlsWidget panel(nullptr);
  // Each row lists both values expected after its text is typed, so a change to the wrong one
  // shows as well. The rows build on each other: the refused "0" and the empty text keep the 250.5
  // of the first row.
  const struct
  {
    QLineEdit* edit;
    QString typed;
    double energy;
    int count;
  } cases[] = {
    {panel.energyEdit, "250.5", 250.5, 1},  {panel.energyEdit, "0", 250.5, 1},
    {panel.energyEdit, "", 250.5, 1},       {panel.energyEdit, "1e-6", 1e-6, 1},
    {panel.countEdit, "5000", 1e-6, 5000},  {panel.countEdit, "0", 1e-6, 5000},
    {panel.countEdit, "-3", 1e-6, 5000},  {panel.countEdit, "100001", 1e-6, 5000},
  };
  for (const auto& c : cases) {
    typeInto(c.edit, c.typed);
    EXPECT_DOUBLE_EQ(runConfiguration.gunEnergy, c.energy) << c.typed.toStdString();
    EXPECT_EQ(runConfiguration.particleCount, c.count) << c.typed.toStdString();
  }
  typeInto(panel.energyEdit, "");
  leave(panel.energyEdit);
  // The value in force comes back in the field's own format, so 1e-6 reads "1e-06".
  EXPECT_EQ(panel.energyEdit->text(), "1e-06");

  panel.unitCombo->setCurrentText("keV");
  EXPECT_EQ(runConfiguration.unitScale, UnitScale::keV);
  panel.unitCombo->setCurrentText("J");
  EXPECT_EQ(runConfiguration.unitScale, UnitScale::Joule);
}

TEST_F(EmitterPanelTest, PositionWaitsForACompleteNumber)
{
  EmissionCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &EmissionCtrlsWidget::emitterUpdated);
  QLineEdit* x = vectorField(panel.positionControl, 0);
  typeInto(x, "-");
  EXPECT_EQ(runConfiguration.emitterPosition, G4ThreeVector(0, 0, -50));
  EXPECT_EQ(spy.count(), 0);
  // Continues the same text, which becomes "-5". Only this complete number is stored and
  // announced.
  QTest::keyClicks(x, "5");
  EXPECT_EQ(runConfiguration.emitterPosition, G4ThreeVector(-5, 0, -50));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(EmitterPanelTest, LoadingAnUnknownCustomParticleStoresItOnce)
{
  EmissionCtrlsWidget panel(nullptr);
  // Describes a particle the emptied store does not know, as a loaded file might. Loading has to
  // add it under a name made from its spec, and select it.
  runConfiguration.particleType = Particle::UserDefined;
  runConfiguration.particleSpecialType = "ion 6 12";
  runConfiguration.particleSpecialCharge = 6;
  panel.loadFromConfig();
  ASSERT_EQ(CustomParticleStore::instance().particles().size(), 1);
  const CustomParticle stored = CustomParticleStore::instance().particles().first();
  EXPECT_EQ(stored.displayName, "Custom (ion 6 12)");
  EXPECT_EQ(panel.particleCombo->currentText(), "Custom (ion 6 12)");
  EXPECT_EQ(panel.particleCombo->currentData().toString(), stored.id);

  // The same particle is found again; another charge is another particle.
  panel.loadFromConfig();
  EXPECT_EQ(CustomParticleStore::instance().particles().size(), 1);
  runConfiguration.particleSpecialCharge = 3;
  panel.loadFromConfig();
  EXPECT_EQ(CustomParticleStore::instance().particles().size(), 2);
  // Adding the second particle must not change the configuration it was read from.
  EXPECT_EQ(runConfiguration.particleSpecialCharge, 3);
  EXPECT_EQ(runConfiguration.particleType, Particle::UserDefined);

  // A later session reads the particles from the file.
  CustomParticleStore later;
  EXPECT_EQ(later.particles().size(), 2);
}

TEST_F(EmitterPanelTest, ChoosingParticlesWritesTypeSpecAndCharge)
{
  // All three are stored before the panel is built. Two share a name and the third is named like a
  // built-in particle, so the selections below go by id; a search by text would stop at the first
  // match.
  const CustomParticle muon = storeParticle("Muon beam", "mu+", -1);
  const CustomParticle lookalike = storeParticle("Proton", "pi-", -1);
  const CustomParticle sameName = storeParticle("Muon beam", "kaon+", -1);
  EmissionCtrlsWidget panel(nullptr);

  panel.particleCombo->setCurrentIndex(panel.particleCombo->findData(muon.id));
  EXPECT_EQ(runConfiguration.particleType, Particle::UserDefined);
  EXPECT_EQ(runConfiguration.particleSpecialType, "mu+");

  // Two of the user's particles with one name are told apart by their id.
  panel.particleCombo->setCurrentIndex(panel.particleCombo->findData(sameName.id));
  EXPECT_EQ(runConfiguration.particleSpecialType, "kaon+");

  // A custom particle named like a built-in one selects the built-in one.
  panel.particleCombo->setCurrentIndex(panel.particleCombo->findData(lookalike.id));
  // The name wins over the stored spec here: the entry holds "pi-", but the proton is what gets
  // selected.
  EXPECT_EQ(runConfiguration.particleType, Particle::Proton);
}

TEST_F(EmitterPanelTest, ClosingTheDialogUnsavedKeepsThePreviousParticle)
{
  EmissionCtrlsWidget panel(nullptr);
  panel.particleCombo->setCurrentIndex(int(Particle::Proton));
  ASSERT_EQ(runConfiguration.particleType, Particle::Proton);
  // Shows that the dialog really appeared; without it the test would also pass if the last entry
  // did nothing.
  bool opened = false;
  whenDialogOpens([&](CustomParticleDialog* dialog) {
    opened = true;
    dialog->reject();
  });
  panel.particleCombo->setCurrentIndex(panel.particleCombo->count() - 1);
  EXPECT_TRUE(opened);
  // The add entry must not stay selected, since it stands for no particle.
  EXPECT_EQ(panel.particleCombo->currentIndex(), int(Particle::Proton));
  EXPECT_EQ(runConfiguration.particleType, Particle::Proton);
}

TEST_F(EmitterPanelTest, ParticleSavedInTheDialogBecomesTheEmittersParticle)
{
  // Creates the muon in Geant4's particle table, so that the name "mu+" typed below refers to a
  // particle that exists.
  G4MuonPlus::Definition();
  EmissionCtrlsWidget panel(nullptr);
  whenDialogOpens([](CustomParticleDialog* dialog) {
    dialog->tabs->setCurrentIndex(1);
    QTest::keyClicks(dialog->standardNameEdit, "mu+");
    QTest::keyClicks(dialog->standardDisplayEdit, "Muon beam");
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
    // The dialog is closed by rejecting it, yet the saved particle must be chosen: what counts is
    // that it was saved, not how the dialog ended.
    dialog->reject();
  });
  panel.particleCombo->setCurrentIndex(panel.particleCombo->count() - 1);
  EXPECT_EQ(panel.particleCombo->currentText(), "Muon beam");
  EXPECT_EQ(runConfiguration.particleType, Particle::UserDefined);
  EXPECT_EQ(runConfiguration.particleSpecialType, "mu+");
  // The new particle goes in before the add entry, which stays last.
  EXPECT_EQ(panel.particleCombo->itemText(panel.particleCombo->count() - 1), addParticleItemText);
}

TEST_F(EmitterPanelTest, EnergyStaysWithinWhatARunCanHoldInEveryUnit)
{
  EmissionCtrlsWidget panel(nullptr);
  panel.show();
  typeInto(panel.energyEdit, "661.66");
  panel.unitCombo->setCurrentText("keV");
  ASSERT_EQ(runConfiguration.unitScale, UnitScale::keV);

  // 661.66 PeV is beyond 100 TeV: the unit in force stays, and the user is
  // told why beside the selector.
  panel.unitCombo->setCurrentText("PeV");
  // 661.66 PeV is 661660 TeV, so the choice is undone in both the configuration and the selector.
  EXPECT_EQ(runConfiguration.unitScale, UnitScale::keV);
  EXPECT_EQ(panel.unitCombo->currentText(), "keV");
  auto* notice = panel.findChild<QLabel*>("fieldNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_TRUE(notice->text().startsWith("Emitter › Unit: 661.66 PeV is above the highest energy a run can hold, 100 TeV"))
    << notice->text().toStdString();

  // In MeV the field takes up to 1e8 (100 TeV); a longer number typed on the
  // way through an accepted prefix leaves the energy in force.
  panel.unitCombo->setCurrentText("MeV");
  ASSERT_EQ(runConfiguration.unitScale, UnitScale::MeV);
  // 1e8 MeV is exactly 100 TeV, so the limit itself is accepted.
  typeInto(panel.energyEdit, "100000000");
  EXPECT_DOUBLE_EQ(runConfiguration.gunEnergy, 1e8);
  typeInto(panel.energyEdit, "1e99");
  EXPECT_DOUBLE_EQ(runConfiguration.gunEnergy, 1e8);
  leave(panel.energyEdit);
  EXPECT_EQ(panel.energyEdit->text(), "1e+08");
  EXPECT_TRUE(panel.energyEdit->toolTip().startsWith(
    "Emitter › Energy: \"1e99\" was not accepted: enter a number from 1e-6 to 1e8, not 0"))
    << panel.energyEdit->toolTip().toStdString();
  EXPECT_EQ(notice->text(), panel.energyEdit->toolTip());

  // A refused key followed by a correction: deleting after the refusal makes
  // the corrected text count again.
  typeInto(panel.energyEdit, "12x");
  EXPECT_DOUBLE_EQ(runConfiguration.gunEnergy, 1e8);
  QTest::keyClick(panel.energyEdit, Qt::Key_Backspace);
  QTest::keyClicks(panel.energyEdit, "3");
  EXPECT_DOUBLE_EQ(runConfiguration.gunEnergy, 13);
  leave(panel.energyEdit);
  EXPECT_EQ(panel.energyEdit->text(), "13");
}
