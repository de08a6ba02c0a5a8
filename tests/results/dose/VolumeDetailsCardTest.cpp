/*
 * Builds the card for one voxel from its grid indices and reads back its form rows, its plain-text
 * details and what its button puts on the clipboard. Configuration and run list are globals, so
 * both must be set before a card is constructed. A voxel's list position counts along x first,
 * then y, then z, and makeRun derives each record's values from that position, so a wrong value
 * shows which record was read instead.
 */
#include "DoseTestSupport.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "ThemeManager.h"
#include "VolumeDetailsCard.h"
#include "VoxelGrid.h"

#include "G4SystemOfUnits.hh"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QTest>

#include <map>

namespace {

// The record at list position n has n + 1 hits and deposits (n + 1) MeV in
// water; voxel 7 has no hits.
void makeRun(int voxelCount)
{
  RunRecord record;
  record.runID = "0";
  for (int n = 0; n < voxelCount; ++n) {
    VoxelRecord voxel;
    voxel.index = n;
    // Position 7 is voxel (3, 1, 0), as 3 + 4 * (1 + 3 * 0) = 7. It keeps its 8 MeV, so an average
    // per hit would divide by zero.
    voxel.hitCount = n == 7 ? 0 : n + 1;
    voxel.centre = G4ThreeVector(n, -n, 0.5 * n);
    voxel.density = 1.0 * g / cm3;
    voxel.edep = n + 1.0;
    record.voxels.append(voxel);
  }
  runRecords.append(record);
}

// The card's rows as label text -> value text.
std::map<QString, QString> rows(VolumeDetailsCard& card)
{
  std::map<QString, QString> result;
  auto* form = card.findChild<QFormLayout*>();
  // A card without data has no form. The empty map then makes at() throw, which fails the test.
  if (form == nullptr)
    return result;
  for (int r = 0; r < form->rowCount(); ++r) {
    // Needs a QLabel in both columns of each row, since neither cast is checked.
    auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget());
    auto* value = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::FieldRole)->widget());
    result[label->text()] = value->text();
  }
  return result;
}

QString title(VolumeDetailsCard& card)
{
  // Matching the ending finds the heading for voxel and detector alike, while row labels such as
  // "Index:" are passed over.
  for (QLabel* label : card.findChildren<QLabel*>()) {
    if (label->text().endsWith(QStringLiteral("Info:")))
      return label->text();
  }
  return QString();
}

class VolumeDetailsCardTest : public DoseTest
{
protected:
  void SetUp() override
  {
    DoseTest::SetUp();
    // 4 * 3 * 2 = 24 voxels, the count given to makeRun. Three different edge lengths make swapped
    // axes visible.
    configureGrid(4, 3, 2, G4ThreeVector(2, 3, 4));
    runConfiguration.detectorMaterialType = Material::Water;
  }
};

} // namespace

TEST_F(VolumeDetailsCardTest, ShowsTheClickedVoxelsRecord)
{
  makeRun(24);
  VolumeDetailsCard card(2, 0, 1);  // list position 2 + 4 * (0 + 3 * 1) = 14
  EXPECT_EQ(title(card), QStringLiteral("Voxel Info:"));
  const auto shown = rows(card);
  EXPECT_EQ(shown.at("Index:"), QStringLiteral("2, 0, 1"));
  EXPECT_EQ(shown.at("Center:"), QStringLiteral("14.00, -14.00, 7.00 (mm)"));
  EXPECT_EQ(shown.at("Size:"), QStringLiteral("2.0 × 3.0 × 4.0 mm"));
  EXPECT_EQ(shown.at("Material:"), QStringLiteral("Water (1.000 g/cm³)"));
  const double dose = doseFromEnergy(1.0 * g / cm3, 15.0);
  EXPECT_EQ(shown.at("Dose:"), QString::number(dose, 'g', 6) + QStringLiteral(" Gy"));
  EXPECT_EQ(shown.at("Edep:"), QStringLiteral("1.50000e+01 MeV"));
  EXPECT_EQ(shown.at("Hits:"), QStringLiteral("15"));
  EXPECT_EQ(shown.at("Avg per hit:"), QStringLiteral("1.0000e+00 MeV/hit"));

  // The card keeps its own copy: a new run does not pull the record away.
  runRecords.clear();
  EXPECT_EQ(card.detailsText(), QStringLiteral("Voxel (2, 0, 1)\nCenter: (14.000, -14.000, 7.000) mm\n"
                                               "Size: 2.00 × 3.00 × 4.00 mm\nMaterial: Water (density 1.0000 g/cm³)\n"
                                               "Dose: %1 Gy\nEnergy Deposited: 1.50000e+01 MeV\n"
                                               "Hits: 15 (avg 1.0000e+00 MeV/hit)")
                                  .arg(dose, 0, 'e', 5));

  auto* copy = card.findChild<PrimaryButton*>();
  ASSERT_NE(copy, nullptr);
  QTest::mouseClick(copy, Qt::LeftButton);
  // The run list is already empty here, so the button too must work from the card's own copy.
  EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), card.detailsText());
}

TEST_F(VolumeDetailsCardTest, OutsideTheGridOrWithoutARunTheCardIsEmpty)
{
  {
    VolumeDetailsCard noRun(0, 0, 0);
    EXPECT_EQ(noRun.layout(), nullptr);
    EXPECT_EQ(noRun.detailsText(), QStringLiteral("No volume data"));
  }
  makeRun(24);
  // Each axis needs its own range check: (4, 0, 0) works out to list position 4, which holds the
  // record of voxel (0, 1, 0). The other two give -4 and 24, just outside the list.
  for (const auto& [ix, iy, iz] : {std::tuple{4, 0, 0}, std::tuple{0, -1, 0}, std::tuple{0, 0, 2}}) {
    VolumeDetailsCard card(ix, iy, iz);
    EXPECT_EQ(card.layout(), nullptr) << ix << iy << iz;
    EXPECT_TRUE(card.findChildren<QWidget*>().isEmpty());
  }
}

TEST_F(VolumeDetailsCardTest, HitlessVoxelsAndMaterialNames)
{
  makeRun(24);
  runConfiguration.detectorMaterialType = Material::UserDefined;
  runConfiguration.detectorMaterialName = QStringLiteral("Gel 50%");
  VolumeDetailsCard hitless(3, 1, 0);  // list position 7
  const auto shown = rows(hitless);
  // Without hits the row is left out, while the plain text keeps its line with an average of 0.
  EXPECT_EQ(shown.count("Avg per hit:"), 0u);
  EXPECT_EQ(shown.at("Material:"), QStringLiteral("Gel 50% (1.000 g/cm³)"));
  EXPECT_TRUE(hitless.detailsText().endsWith(QStringLiteral("Hits: 0 (avg 0.0000e+00 MeV/hit)")));
  EXPECT_TRUE(hitless.detailsText().contains(QStringLiteral("Material: Gel 50% (density 1.0000 g/cm³)")));

  // A type without a name must read as unknown, even though the user-defined name is still set.
  runConfiguration.detectorMaterialType = static_cast<Material::Type>(40);
  VolumeDetailsCard unknown(0, 0, 0);
  EXPECT_TRUE(rows(unknown).at("Material:").startsWith(QStringLiteral("Unknown (")));
}

TEST_F(VolumeDetailsCardTest, SingleVolumeRunsDescribeTheDetector)
{
  configureGrid(1, 1, 1);
  runConfiguration.detectorSize = G4ThreeVector(20, 30, 5);
  makeRun(1);
  VolumeDetailsCard card(0, 0, 0);
  EXPECT_EQ(title(card), QStringLiteral("Detector Info:"));
  EXPECT_EQ(rows(card).at("Size:"), QStringLiteral("20.0 × 30.0 × 5.0 mm"));
  EXPECT_TRUE(card.detailsText().contains(QStringLiteral("Size: 20.00 × 30.00 × 5.00 mm")));
}

TEST_F(VolumeDetailsCardTest, FollowsTheTheme)
{
  makeRun(24);
  ThemeManager* themes = ThemeManager::instance();
  const int original = themes->currentTheme();
  VolumeDetailsCard card(0, 0, 0);
  const QString before = card.styleSheet();
  EXPECT_TRUE(before.contains(themes->secondary().name()));
  // Picks whichever of themes 0 and 1 is not in use, so the switch is a real change.
  themes->setTheme(original == 0 ? 1 : 0);
  EXPECT_NE(card.styleSheet(), before);
  EXPECT_TRUE(card.styleSheet().contains(themes->primary().name()));
  // The theme manager is shared by the whole process, so the theme is put back for later tests.
  // Failed EXPECTs do not leave the function, so this line is still reached.
  themes->setTheme(original);
}
