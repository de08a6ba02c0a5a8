/*
 * Works the add and manage dialogs and the material picker through clicks and typed text, then
 * compares the widgets with MaterialLibrary, CustomMaterialStore and the kernel's own materials.
 * Materials made here stay in the kernel for the rest of the process, so tests use distinct names
 * or check for an existing material first. One test carries a molecule from the dialog through the
 * global runConfiguration into a Geant4 run and reads the deposits back from runRecords. Clicks
 * that open a modal box need their answer queued first.
 */
#include "ActionInitialization.h"
#include "AddMaterialDialog.h"
#include "CustomMaterialStore.h"
#include "DetectorConstruction.h"
#include "EditorsTestSupport.h"
#include "ManageMaterialsDialog.h"
#include "MaterialComboBox.h"
#include "MaterialLibrary.h"
#include "PrimaryGeneratorAction.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunView.h"
#include "Screenshots.h"

#include "G4EmStandardPhysics.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleSets.hh"
#include "G4ParticleTable.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VModularPhysicsList.hh"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

// The material dialogs driven as a person would, and a run through a
// material made in them.
namespace {

// Returns the first button with exactly this text, or null when there is none.
PrimaryButton* buttonOf(QWidget* dialog, const QString& text)
{
  for (PrimaryButton* button : dialog->findChildren<PrimaryButton*>()) {
    if (button->text() == text)
      return button;
  }
  return nullptr;
}

// Serves as failure output; the placeholder tells a file that cannot be opened from an empty one.
QString fileContentOf(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(unreadable)");
}

// Clicks at the item's real position instead of setting the current row, so the list reacts as it
// does to a mouse. The item is scrolled into view first, because a click outside the visible area
// would miss it. ASSERT_FALSE ends only this helper; the calling test goes on.
void clickItem(QListWidget* list, const QString& text)
{
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty()) << text.toStdString();
  list->scrollToItem(items.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items.first()).center());
}

class AddMaterialTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    dialog = std::make_unique<AddMaterialDialog>();
    showAndWait(dialog.get());
  }

  void typeName(const QString& name)
  {
    dialog->nameEdit->clear();
    QTest::keyClicks(dialog->nameEdit, name);
  }

  void setDensity(double density) { dialog->densitySpin->setValue(density); }

  // Uses the element page, tab 1: filters, clicks the exact symbol and presses the add button. The
  // new component is taken to be the last row, whose proposed amount in column 1 is then
  // overwritten with the given text.
  void addComponent(const QString& element, const QString& value)
  {
    dialog->sourceTabs->setCurrentIndex(1);
    dialog->elementFilterEdit->clear();
    QTest::keyClicks(dialog->elementFilterEdit, element);
    clickItem(dialog->elementList, element);
    QTest::mouseClick(dialog->addElementButton, Qt::LeftButton);
    const int row = dialog->componentTable->rowCount() - 1;
    dialog->componentTable->item(row, 1)->setText(value);
  }

  // Presses Create where a box is expected; returns its message.
  QString create(QMessageBox::StandardButton answer = QMessageBox::Ok)
  {
    // The click blocks until the box is dismissed, so its answer is scheduled first. Use this only
    // where a box does open; an unused answer would go on waiting and take the next modal dialog
    // instead.
    ShownBox shown;
    answerNextMessageBox(&shown, answer);
    QTest::mouseClick(buttonOf(dialog.get(), "Create"), Qt::LeftButton);
    return shown.text;
  }

  std::unique_ptr<AddMaterialDialog> dialog;
};

TEST_F(AddMaterialTest, DensityOverrideOfANistMaterial)
{
  typeName("  Light Water  ");
  dialog->nistFilterEdit->setText("water");
  clickItem(dialog->nistList, "G4_WATER");
  EXPECT_DOUBLE_EQ(dialog->densitySpin->value(), 1.0);
  // Set after the pick, since choosing a base material fills in that material's own density, here
  // 1.0.
  setDensity(0.5);
  saveScreenshot(dialog.get(), "add_material_dialog.png");
  QSignalSpy created(dialog.get(), &AddMaterialDialog::materialCreated);
  // Clicked directly and not through create(), because success opens no box.
  QTest::mouseClick(buttonOf(dialog.get(), "Create"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(created.count(), 1);
  EXPECT_EQ(dialog->createdMaterialName, "Light Water");
  const CustomMaterialDefinition definition = MaterialLibrary::instance().definition("Light Water");
  EXPECT_EQ(definition.kind, CustomMaterialDefinition::DensityOverride);
  EXPECT_EQ(definition.baseMaterialName, "G4_WATER");
  // Geant4 keeps densities in its internal units; dividing by g/cm3 gives the number entered in
  // the dialog.
  EXPECT_DOUBLE_EQ(G4Material::GetMaterial("Light Water")->GetDensity() / (g / cm3), 0.5);
}

TEST_F(AddMaterialTest, RefusalsKeepTheDialogOpenAndStoreNothing)
{
  // The refusals follow the order of the dialog's checks: name given, name free, base chosen,
  // components present. Each step mends only the previous complaint, so that the next check is
  // reached.
  EXPECT_EQ(create(), "Please enter a material name.");
  typeName("   ");
  EXPECT_EQ(create(), "Please enter a material name.");
  typeName("G4_WATER");
  EXPECT_EQ(create(), "A material with that name already exists.");
  typeName("Refused");
  EXPECT_EQ(create(), "Please select a base NIST material.");
  dialog->sourceTabs->setCurrentIndex(1);
  EXPECT_EQ(create(), "Please add at least one component.");

  // Atom counts: whole positive numbers only.
  dialog->kindCombo->setCurrentIndex(1);
  EXPECT_EQ(dialog->componentTable->horizontalHeaderItem(1)->text(), "Atom Count");
  addComponent("H", "1");
  EXPECT_EQ(dialog->componentTable->item(0, 1)->text(), "1");
  // One case each for a fraction, zero and text that is no number, all edited into the same row.
  for (const char* count : {"2.5", "0", "two"}) {
    dialog->componentTable->item(0, 1)->setText(count);
    EXPECT_EQ(create(), "Atom counts must be positive integers.") << count;
  }
  // An element the kernel does not know, typed over the symbol.
  dialog->componentTable->item(0, 1)->setText("2");
  // The count of 2 is valid, so the input passes the dialog's own checks and the failure comes
  // from creating the molecule.
  dialog->componentTable->item(0, 0)->setText("Qq");
  EXPECT_EQ(create(), "Failed to create molecule.");

  dialog->kindCombo->setCurrentIndex(0);
  EXPECT_EQ(dialog->componentTable->horizontalHeaderItem(1)->text(), "Mass Fraction");
  // The row outlives the change of kind, so the known symbol is put back and only the amount is at
  // fault.
  dialog->componentTable->item(0, 0)->setText("H");
  dialog->componentTable->item(0, 1)->setText("-0.1");
  EXPECT_EQ(create(), "Mass fractions cannot be negative.");
  // Fractions that cannot be scaled to a whole (all zero) fail in the kernel's terms.
  dialog->componentTable->item(0, 1)->setText("text");
  // Text that is no number counts as 0, hence the sum of 0.000. Answering Yes leads on to the
  // failed creation, so a single click opens two boxes and both answers are queued in that order.
  ShownBox question, failure;
  answerModals({messageBoxAnswer(&question, QMessageBox::Yes), messageBoxAnswer(&failure)});
  QTest::mouseClick(buttonOf(dialog.get(), "Create"), Qt::LeftButton);
  EXPECT_EQ(question.text, "Mass fractions sum to 0.000 (expected ~1.0). Continue anyway?");
  EXPECT_EQ(failure.text, "Failed to create mixture.");
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  // A density the kernel refuses cannot even be entered.
  setDensity(0);
  EXPECT_GT(dialog->densitySpin->value(), 0);

  EXPECT_FALSE(MaterialLibrary::instance().exists("Refused"));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AddMaterialTest, MixtureSumIsAskedAboutOnlyWhenFarFromOne)
{
  typeName("Half Steel");
  setDensity(7.0);
  // 0.5 + 0.4 = 0.9 is 0.1 short of one and brings up the question.
  addComponent("Fe", "0.5");
  addComponent("C", "0.4");
  EXPECT_EQ(create(QMessageBox::No), "Mass fractions sum to 0.900 (expected ~1.0). Continue anyway?");
  EXPECT_FALSE(MaterialLibrary::instance().exists("Half Steel"));
  EXPECT_NE(dialog->result(), QDialog::Accepted);

  // 0.5 + 0.46 = 0.96 is only 0.04 short and passes without a question. Scaled to a whole, iron
  // becomes 0.5 / 0.96, about 0.521.
  dialog->componentTable->item(1, 1)->setText("0.46");
  QTest::mouseClick(buttonOf(dialog.get(), "Create"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const G4Material* material = G4Material::GetMaterial("Half Steel");
  ASSERT_NE(material, nullptr);
  // The kernel scales the fractions to a whole.
  EXPECT_NEAR(material->GetFractionVector()[0], 0.5 / 0.96, 1e-12);
  EXPECT_EQ(MaterialLibrary::instance().definition("Half Steel").kind, CustomMaterialDefinition::Mixture);
}

// The page's 3-D view as the run action sees it.
class QuietRunView : public RunView
{
public:
  // The overrides do nothing and return null, so the run needs no window. The test reads its
  // results from runRecords instead.
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};

// Registers electromagnetic physics only: without nuclear reactions the protons simply slow down
// and stop, which keeps their range predictable.
class EmPhysics : public G4VModularPhysicsList
{
public:
  EmPhysics()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
  // Builds the full particle set, not just what the registered physics would ask for.
  void ConstructParticle() override { G4ConstructAllParticles(); }
};

TEST_F(AddMaterialTest, RunTransportsThroughAMoleculeMadeHere)
{
  typeName("Dialog Ice");
  dialog->kindCombo->setCurrentIndex(1);
  addComponent("H", "2");
  addComponent("O", "1");
  // Picking an element proposed its own density; the compound's comes last.
  EXPECT_NEAR(dialog->densitySpin->value(), 0.0013, 1e-4);
  setDensity(0.917);
  QTest::mouseClick(buttonOf(dialog.get(), "Create"), Qt::LeftButton);
  ASSERT_EQ(dialog->result(), QDialog::Accepted);

  // As the detector panel keeps it: by name, with the definition as JSON.
  const CustomMaterialDefinition definition = MaterialLibrary::instance().definition("Dialog Ice");
  EXPECT_EQ(definition.kind, CustomMaterialDefinition::Molecule);
  // The configuration is global, so it starts from defaults to keep settings of other tests out of
  // this run.
  runConfiguration = RunConfiguration();
  runConfiguration.detectorMaterialType = Material::UserDefined;
  runConfiguration.detectorMaterialName = "Dialog Ice";
  runConfiguration.customMaterialDefinitionJson =
    QString::fromUtf8(QJsonDocument(definition.toJson()).toJson(QJsonDocument::Compact));
  // 40 mm along z puts the front face at z = -20, and the emitter at z = -100 lies 80 mm before
  // it. The depth limits at the end count from that face.
  runConfiguration.detectorSize = G4ThreeVector(40, 40, 40);
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -100);
  // Cleared so that last() below can only be the record of this run.
  runRecords.clear();

  // Static, so that the address handed to ActionInitialization stays valid after the test body
  // returns.
  static QuietRunView view;
  // Geant4 allows one run manager per process, so a second test in this program cannot simply
  // create another. The manager takes ownership of the objects registered with it, which is why
  // they are made with new and not deleted here.
  auto* manager = new G4RunManager;
  auto* construction = new DetectorConstruction;
  manager->SetUserInitialization(construction);
  manager->SetUserInitialization(new EmPhysics);
  manager->SetUserInitialization(new ActionInitialization(&view));
  manager->Initialize();
  // The manager hands out the action as const; the cast gives access to the gun, which is then set
  // by hand to fire along +z at the front face.
  auto* generator = const_cast<PrimaryGeneratorAction*>(
    static_cast<const PrimaryGeneratorAction*>(manager->GetUserPrimaryGeneratorAction()));
  G4ParticleGun* gun = generator->particleGun();
  gun->SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle("proton"));
  gun->SetParticleEnergy(20 * MeV);
  gun->SetParticlePosition(G4ThreeVector(0, 0, -100));
  gun->SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  manager->BeamOn(3);

  // The detector is made of the molecule and every deposit in it was made there.
  ASSERT_NE(construction->scoringVolume, nullptr);
  const G4Material* material = construction->scoringVolume->GetMaterial();
  EXPECT_EQ(material->GetName(), "Dialog Ice");
  EXPECT_NEAR(material->GetDensity() / (g / cm3), 0.917, 1e-12);
  ASSERT_FALSE(runRecords.isEmpty());
  // Counted because the density check inside the loops would pass unnoticed if there were no hits
  // at all.
  int hits = 0;
  for (const EventData& event : runRecords.last().events) {
    for (const EventHit& hit : event.hits) {
      EXPECT_DOUBLE_EQ(hit.density, material->GetDensity());
      ++hits;
    }
  }
  // Three protons were fired, so this asks for more than one deposit per proton on average.
  EXPECT_GT(hits, 3);
  // A 20 MeV proton stops within about 4.3 mm of ice: the deposits end there.
  double deepest = -1e9;
  for (const EventData& event : runRecords.last().events) {
    for (const EventHit& hit : event.hits)
      deepest = std::max(deepest, hit.z);
  }
  // The front face at -20 plus 4.3 mm gives about -15.7, and the limits allow -16.5 to -14.5. With
  // the 0.0013 g/cm3 proposed for oxygen the range would be some 700 times longer and the protons
  // would leave through the far side, so this also confirms the density that was set.
  EXPECT_GT(deepest, -20 + 3.5);
  EXPECT_LT(deepest, -20 + 5.5);
}

class ManageMaterialsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The directory has to change before load(), which then drops the definitions an earlier test
    // left in the store.
    isolateUserData();
    CustomMaterialStore::instance().load();
    MaterialLibrary& library = MaterialLibrary::instance();
    for (const QString& name : {first, second}) {
      // Kernel materials outlive a test, so one that is still there is reused and not made twice.
      // The store was just reloaded and needs both definitions again in either case.
      if (!library.exists(name))
        library.createDensityOverride(name, "G4_Pb", 5.0);
      CustomMaterialStore::instance().upsert(library.definition(name));
    }
    // Built last, so that the list it opens with already holds both materials.
    dialog = std::make_unique<ManageMaterialsDialog>();
    showAndWait(dialog.get());
  }

  QStringList listed() const
  {
    QStringList names;
    for (int i = 0; i < dialog->materialList->count(); ++i)
      names << dialog->materialList->item(i)->text();
    return names;
  }

  // A real click, so the selection also updates the buttons that depend on it.
  void select(const QString& name) { clickItem(dialog->materialList, name); }

  // Reads the store in memory; the file behind it is checked separately, through a second store
  // object.
  QStringList storedNames() const
  {
    QStringList names;
    for (const CustomMaterialDefinition& definition : CustomMaterialStore::instance().definitions())
      names << definition.name;
    return names;
  }

  const QString first = QStringLiteral("Managed Lead A");
  const QString second = QStringLiteral("Managed Lead B");
  std::unique_ptr<ManageMaterialsDialog> dialog;
};

TEST_F(ManageMaterialsTest, RenameMovesTheMaterialInLibraryAndFile)
{
  EXPECT_TRUE(listed().contains(first));
  EXPECT_FALSE(dialog->renameButton->isEnabled());
  saveScreenshot(dialog.get(), "manage_materials_dialog.png");
  select(first);
  EXPECT_TRUE(dialog->renameButton->isEnabled());
  QSignalSpy changed(dialog.get(), &ManageMaterialsDialog::materialsChanged);

  // Same name, blanks, surrounding blanks and a cancelled input change nothing.
  for (const char* answer : {"Managed Lead A", "   ", "  Managed Lead A  "}) {
    // No message box is expected here, so only the input dialog gets an answer. The selection has
    // to survive each round, as the next click renames the same row.
    answerNextInputDialog(answer);
    QTest::mouseClick(dialog->renameButton, Qt::LeftButton);
  }
  answerNextInputDialog("Elsewhere", false);
  QTest::mouseClick(dialog->renameButton, Qt::LeftButton);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(listed().contains(first));

  // A taken name, custom or NIST, is refused.
  for (const QString& taken : {second, QStringLiteral("G4_WATER")}) {
    ShownBox shown;
    // The name is taken in the input dialog first and refused in a second one, so both answers are
    // queued for one click.
    answerModals({inputAnswer(taken), messageBoxAnswer(&shown)});
    QTest::mouseClick(dialog->renameButton, Qt::LeftButton);
    EXPECT_EQ(shown.title, "Rename");
    EXPECT_EQ(shown.text, "A material with that name already exists.");
  }
  EXPECT_EQ(changed.count(), 0);

  answerNextInputDialog("Managed Lead C");
  QTest::mouseClick(dialog->renameButton, Qt::LeftButton);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(listed().contains("Managed Lead C"));
  EXPECT_FALSE(listed().contains(first));
  // The button is disabled again after a rename, so another one needs a new selection.
  EXPECT_FALSE(dialog->renameButton->isEnabled());
  EXPECT_TRUE(storedNames().contains("Managed Lead C"));
  EXPECT_FALSE(storedNames().contains(first));
  // The file holds it too: a later session reads it back.
  CustomMaterialStore later;
  // The base material is compared as well, to show that the definition came back and not just its
  // name.
  bool found = false;
  for (const CustomMaterialDefinition& definition : later.definitions())
    found = found || (definition.name == "Managed Lead C" && definition.baseMaterialName == "G4_Pb");
  EXPECT_TRUE(found) << fileContentOf(CustomMaterialStore::filePath()).toStdString();
}

TEST_F(ManageMaterialsTest, DeleteAsksFirst)
{
  select(second);
  ShownBox shown;
  answerNextMessageBox(&shown, QMessageBox::No);
  QTest::mouseClick(dialog->deleteButton, Qt::LeftButton);
  EXPECT_EQ(shown.text, QString::fromUtf8("Delete “Managed Lead B”?"));
  EXPECT_TRUE(listed().contains(second));

  // Selected again, so the second attempt does not depend on what the refused one left selected.
  select(second);
  answerNextMessageBox(&shown, QMessageBox::Yes);
  QTest::mouseClick(dialog->deleteButton, Qt::LeftButton);
  EXPECT_FALSE(listed().contains(second));
  EXPECT_FALSE(storedNames().contains(second));
  // The kernel keeps the material, so its name stays taken this session.
  EXPECT_TRUE(MaterialLibrary::instance().exists(second));
}

TEST(MaterialComboBoxTest, ActionEntriesAskWithoutChangingTheSelection)
{
  MaterialComboBox picker;
  std::vector<Material::Type> presets;
  // UserDefined is passed in on purpose: the picker has to leave it out of the presets, as the -1
  // below shows.
  for (int t = 0; t <= Material::UserDefined; ++t)
    presets.push_back(static_cast<Material::Type>(t));
  QSignalSpy selected(&picker, &MaterialComboBox::materialSelectionChanged);
  QSignalSpy add(&picker, &MaterialComboBox::addMaterialRequested);
  QSignalSpy manage(&picker, &MaterialComboBox::manageMaterialsRequested);
  // The spies are connected before this call, so the count of 0 below covers the filling of the
  // list.
  picker.setPresetTypes(presets);
  EXPECT_EQ(picker.indexOfPreset(Material::UserDefined), -1);
  EXPECT_EQ(picker.indexOfPreset(Material::Vacuum), Material::Vacuum);
  EXPECT_EQ(selected.count(), 0);  // rebuilding announces nothing

  if (!MaterialLibrary::instance().exists("Picker Foam"))
    MaterialLibrary::instance().createDensityOverride("Picker Foam", "G4_POLYSTYRENE", 0.03);
  // The library does not push its changes into the picker; the new name can be selected once
  // refresh() has read it.
  picker.refresh();
  picker.selectCustom("Picker Foam");
  EXPECT_EQ(selected.count(), 1);
  // For a custom material the type is LastElement, and the name tells which one it is.
  EXPECT_EQ(picker.selectedMaterialType(), Material::LastElement);
  EXPECT_EQ(picker.selectedCustomName(), "Picker Foam");
  picker.selectCustom("Picker Foam");
  EXPECT_EQ(selected.count(), 1);  // already current

  // Choosing "Add Material..." as a person would: through the pop-up.
  picker.show();
  QTest::qWaitForWindowExposed(&picker);
  // The two actions close the list: adding is the last but one entry, managing the last. Either
  // sends its request and the picker goes back to the material chosen before.
  picker.setCurrentIndex(picker.count() - 2);
  EXPECT_EQ(add.count(), 1);
  EXPECT_EQ(picker.selectedCustomName(), "Picker Foam");
  picker.setCurrentIndex(picker.count() - 1);
  EXPECT_EQ(manage.count(), 1);
  // Still the one change made by selectCustom(); neither action counted as a selection.
  EXPECT_EQ(selected.count(), 1);

  // The material goes away: the first preset is shown, silently.
  MaterialLibrary::instance().remove("Picker Foam");
  // The selected entry no longer exists, so the refresh has to settle on another row.
  picker.refresh();
  EXPECT_EQ(picker.currentIndex(), 0);
  EXPECT_TRUE(picker.isPresetSelected());
  EXPECT_EQ(selected.count(), 1);
}

TEST(MaterialComboBoxTest, EmptyPickerHoldsOnlyTheActions)
{
  MaterialComboBox picker;
  picker.setPresetTypes({});  // custom names come with the first refresh
  ASSERT_EQ(picker.count(), 2);
  QSignalSpy manage(&picker, &MaterialComboBox::manageMaterialsRequested);
  QSignalSpy add(&picker, &MaterialComboBox::addMaterialRequested);
  // With no materials, row 0 is the add action itself. Choosing row 1 asks for managing and falls
  // back to row 0, and that return must not be taken for a request to add.
  EXPECT_EQ(picker.currentIndex(), 0);
  picker.setCurrentIndex(1);
  EXPECT_EQ(manage.count(), 1);
  EXPECT_EQ(picker.currentIndex(), 0);
  EXPECT_EQ(add.count(), 0);
}

} // namespace
