/*
 * Builds molecules, mixtures and density overrides through MaterialLibrary and compares them with
 * what the Geant4 kernel holds. Two records are involved: the kernel's process-wide material table
 * and the library's own definitions of custom materials. Each test creates a new library whose
 * custom list starts empty, while the kernel table keeps what earlier tests built. A successful
 * creation fills both records; a refused one gives nullptr and must leave both as they were.
 */
#include "MaterialLibrary.h"

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

#include <gtest/gtest.h>

// Kernel materials live for the whole process and names stay taken, so each
// test uses names of its own.

TEST(MaterialLibraryTest, StartsWithTheCommonMaterials)
{
  MaterialLibrary library;
  EXPECT_TRUE(library.customMaterialNames().isEmpty());
  G4Material* water = library.getOrBuild(QStringLiteral("G4_WATER"));
  ASSERT_NE(water, nullptr);
  // The false turns off the kernel's warning for a name it does not find. Equal pointers show that
  // the library hands out the registered material, not a copy.
  EXPECT_EQ(water, G4Material::GetMaterial("G4_WATER", false));
  EXPECT_EQ(library.getOrBuild(QString()), nullptr);
  // A database material has no stored definition, so the query answers with a default one.
  EXPECT_EQ(library.definition(QStringLiteral("G4_WATER")), CustomMaterialDefinition());
  EXPECT_TRUE(library.isNistMaterialName(QStringLiteral("G4_WATER")));
  // Names are compared with case, unlike in the filtered lists tested further down.
  EXPECT_FALSE(library.isNistMaterialName(QStringLiteral("g4_water")));
}

TEST(MaterialLibraryTest, NameAvailability)
{
  const MaterialLibrary library;
  // A name made of blanks counts as no name at all.
  EXPECT_FALSE(library.isNameAvailable(QStringLiteral("   ")));
  EXPECT_FALSE(library.isNameAvailable(QStringLiteral("G4_WATER")));
  EXPECT_TRUE(library.isNameAvailable(QStringLiteral("NameNothingKnows")));
}

TEST(MaterialLibraryTest, Molecule)
{
  MaterialLibrary library;
  G4Material* water = library.createMolecule(QStringLiteral("LibWater"),
                                             {{QStringLiteral("H"), 2}, {QStringLiteral("O"), 1}}, 1.0);
  ASSERT_NE(water, nullptr);
  // GetDensity() is in the kernel's internal units; dividing by g/cm3 gives back the number that
  // was passed in, apart from rounding.
  EXPECT_NEAR(water->GetDensity() / (g / cm3), 1.0, 1e-12);
  ASSERT_NE(water->GetAtomsVector(), nullptr);
  EXPECT_EQ(water->GetAtomsVector()[0], 2);
  EXPECT_EQ(water->GetAtomsVector()[1], 1);
  // By mass, hydrogen is 2.016 / 18.015, about 0.112. The tolerance of 1e-3 leaves room for
  // slightly different atomic masses in the kernel.
  EXPECT_NEAR(water->GetFractionVector()[0], 2 * 1.008 / 18.015, 1e-3);

  const CustomMaterialDefinition stored = library.definition(QStringLiteral("LibWater"));
  EXPECT_EQ(stored.kind, CustomMaterialDefinition::Molecule);
  EXPECT_EQ(stored.density, 1.0);
  // The whole-number atom counts are stored as doubles, because molecules and mixtures share one
  // component type.
  EXPECT_EQ(stored.components,
            (QVector<CustomMaterialComponent>{{QStringLiteral("H"), 2.0}, {QStringLiteral("O"), 1.0}}));
  EXPECT_EQ(library.customMaterialNames(), QStringList{QStringLiteral("LibWater")});
  EXPECT_FALSE(library.isNameAvailable(QStringLiteral("LibWater")));
}

TEST(MaterialLibraryTest, RefusedCreationsRegisterNothing)
{
  MaterialLibrary library;
  // A G4Material enters the kernel's table as soon as it is constructed, so a nullptr result alone
  // does not prove that nothing was left behind. The count at the end does.
  const size_t materialsBefore = G4Material::GetNumberOfMaterials();
  // The molecule cases are zero atoms, an unknown symbol, no components, zero density, and a name
  // the database already uses.
  EXPECT_EQ(library.createMolecule(QStringLiteral("Bad1"), {{QStringLiteral("H"), 0}}, 1.0), nullptr);
  EXPECT_EQ(library.createMolecule(QStringLiteral("Bad2"), {{QStringLiteral("Xx"), 1}}, 1.0), nullptr);
  EXPECT_EQ(library.createMolecule(QStringLiteral("Bad3"), {}, 1.0), nullptr);
  EXPECT_EQ(library.createMolecule(QStringLiteral("Bad4"), {{QStringLiteral("H"), 1}}, 0.0), nullptr);
  EXPECT_EQ(library.createMolecule(QStringLiteral("G4_WATER"), {{QStringLiteral("H"), 1}}, 1.0), nullptr);
  EXPECT_EQ(library.createMixture(QStringLiteral("Bad5"), {{QStringLiteral("Fe"), -0.1}}, 1.0), nullptr);
  // Beyond 1, or nothing at all: the kernel cannot build it.
  EXPECT_EQ(library.createMixture(QStringLiteral("Bad6"), {{QStringLiteral("Fe"), 1.5}}, 1.0), nullptr);
  EXPECT_EQ(library.createMixture(QStringLiteral("Bad7"), {{QStringLiteral("Fe"), 0.0}}, 1.0), nullptr);
  EXPECT_EQ(library.createMixture(QStringLiteral("Bad8"), {{QStringLiteral("Qq"), 0.5}}, 1.0), nullptr);
  // Components beyond the cap: a file can list any number, the kernel builds none of it.
  const int tooMany = CustomMaterialDefinition::maxComponents + 1;
  // The vector repeats one known element with a small positive fraction, so no single component
  // gives a reason to refuse; the number of them does.
  EXPECT_EQ(
    library.createMixture(QStringLiteral("BadMany1"), QVector<CustomMaterialComponent>(tooMany, {"H", 0.001}), 1.0),
    nullptr);
  EXPECT_EQ(
    library.createMolecule(QStringLiteral("BadMany2"), QVector<QPair<QString, int>>(tooMany, {"H", 1}), 1.0),
    nullptr);
  // An override needs a base that can be found and a density above zero. Here the base is unknown,
  // then the density is negative, then the base name is empty.
  EXPECT_EQ(library.createDensityOverride(QStringLiteral("Bad9"), QStringLiteral("NoBase"), 1.0), nullptr);
  EXPECT_EQ(library.createDensityOverride(QStringLiteral("Bad10"), QStringLiteral("G4_WATER"), -1.0), nullptr);
  EXPECT_EQ(library.createDensityOverride(QStringLiteral("Bad11"), QString(), 1.0), nullptr);
  EXPECT_EQ(G4Material::GetNumberOfMaterials(), materialsBefore);
  EXPECT_TRUE(library.customMaterialNames().isEmpty());
}

TEST(MaterialLibraryTest, MixtureFractionsAreNotCheckedForTheirSum)
{
  MaterialLibrary library;
  // The fractions add up to 0.7 + 0.2 = 0.9, and the material is built all the same. The
  // definition keeps both components.
  G4Material* mixture = library.createMixture(
    QStringLiteral("LibLoose"), {{QStringLiteral("Fe"), 0.7}, {QStringLiteral("C"), 0.2}}, 7.5);
  ASSERT_NE(mixture, nullptr);
  EXPECT_EQ(library.definition(QStringLiteral("LibLoose")).kind, CustomMaterialDefinition::Mixture);
  EXPECT_EQ(library.definition(QStringLiteral("LibLoose")).components.size(), 2);
}

TEST(MaterialLibraryTest, DensityOverrides)
{
  MaterialLibrary library;
  G4Material* boron = library.createDensityOverride(QStringLiteral("LibBoron2"), QStringLiteral("G4_BORON_CARBIDE"), 2.0);
  ASSERT_NE(boron, nullptr);
  EXPECT_NEAR(boron->GetDensity() / (g / cm3), 2.0, 1e-12);
  // GetMaterial() only searches the table and builds nothing, so the pointer shows that the base
  // is registered by now.
  const G4Material* base = G4Material::GetMaterial("G4_BORON_CARBIDE", false);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(boron->GetNumberOfElements(), base->GetNumberOfElements());
  // The base is registered too, but as a database material it is no custom one.
  EXPECT_EQ(library.getOrBuild(QStringLiteral("G4_BORON_CARBIDE")), base);
  EXPECT_EQ(library.customMaterialNames(), QStringList{QStringLiteral("LibBoron2")});
  const CustomMaterialDefinition stored = library.definition(QStringLiteral("LibBoron2"));
  EXPECT_EQ(stored.kind, CustomMaterialDefinition::DensityOverride);
  EXPECT_EQ(stored.baseMaterialName, QStringLiteral("G4_BORON_CARBIDE"));

  // On a custom base the composition is copied.
  ASSERT_NE(library.createMolecule(QStringLiteral("LibSalt"), {{QStringLiteral("Na"), 1}, {QStringLiteral("Cl"), 1}}, 2.16),
            nullptr);
  // The density comes from the argument, 3.0, and not from the base's 2.16; only the two elements
  // are taken over.
  G4Material* denseSalt = library.createDensityOverride(QStringLiteral("LibDenseSalt"), QStringLiteral("LibSalt"), 3.0);
  ASSERT_NE(denseSalt, nullptr);
  EXPECT_EQ(denseSalt->GetNumberOfElements(), 2u);
  EXPECT_NEAR(denseSalt->GetDensity() / (g / cm3), 3.0, 1e-12);
}

TEST(MaterialLibraryTest, FromDefinition)
{
  MaterialLibrary library;
  CustomMaterialDefinition definition;
  definition.name = QStringLiteral("LibRounded");
  definition.kind = CustomMaterialDefinition::Molecule;
  definition.density = 1.5;
  // Components are doubles, but a molecule needs whole atoms, so the counts are rounded: 1.5
  // becomes 2 and 2.4 becomes 2.
  definition.components = {{QStringLiteral("C"), 1.5}, {QStringLiteral("H"), 2.4}};
  G4Material* rounded = library.createFromDefinition(definition);
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->GetAtomsVector()[0], 2);  // 1.5 rounds away from zero
  EXPECT_EQ(rounded->GetAtomsVector()[1], 2);
  // A repeated definition returns the existing material. createMolecule, by contrast, gives
  // nullptr for a name that is taken.
  EXPECT_EQ(library.createFromDefinition(definition), rounded);  // built once

  definition.name = QStringLiteral("LibTooFew");
  // 0.4 rounds to 0 atoms, which is refused just as an explicit 0 is.
  definition.components = {{QStringLiteral("C"), 0.4}};
  EXPECT_EQ(library.createFromDefinition(definition), nullptr);

  definition.name = QStringLiteral("LibOddKind");
  // The field accepts a plain integer, so a number that stands for no kind can get in; it has to
  // end in nullptr and not in some default kind.
  definition.kind = 7;
  EXPECT_EQ(library.createFromDefinition(definition), nullptr);
  EXPECT_EQ(library.createFromDefinition(CustomMaterialDefinition()), nullptr);

  // The word override is special only after a member function's declarator, so it is a valid
  // variable name here.
  CustomMaterialDefinition override;
  override.name = QStringLiteral("LibLightLead");
  override.kind = CustomMaterialDefinition::DensityOverride;
  override.density = 5.0;
  override.baseMaterialName = QStringLiteral("G4_Pb");
  G4Material* lightLead = library.createFromDefinition(override);
  ASSERT_NE(lightLead, nullptr);
  EXPECT_NEAR(lightLead->GetDensity() / (g / cm3), 5.0, 1e-12);
}

TEST(MaterialLibraryTest, RemovedNamesStayTaken)
{
  MaterialLibrary library;
  ASSERT_NE(library.createMolecule(QStringLiteral("LibForgotten"), {{QStringLiteral("He"), 1}}, 0.1), nullptr);
  // remove() clears the library's record only. The kernel still holds the material, which is why
  // the name stays unavailable although the custom list is empty.
  library.remove(QStringLiteral("LibForgotten"));
  EXPECT_TRUE(library.customMaterialNames().isEmpty());
  EXPECT_FALSE(library.isNameAvailable(QStringLiteral("LibForgotten")));
  EXPECT_EQ(library.createMolecule(QStringLiteral("LibForgotten"), {{QStringLiteral("He"), 1}}, 0.1), nullptr);
  // Looking it up again finds the old material, now with a default definition.
  ASSERT_NE(library.getOrBuild(QStringLiteral("LibForgotten")), nullptr);
  EXPECT_EQ(library.definition(QStringLiteral("LibForgotten")), CustomMaterialDefinition());
}

TEST(MaterialLibraryTest, FilteredLists)
{
  const MaterialLibrary library;
  const QStringList all = library.nistMaterialNames();
  EXPECT_EQ(all.size(), static_cast<int>(G4NistManager::Instance()->GetNistMaterialNames().size()));
  // A filter of blanks is treated as no filter and gives the full list.
  EXPECT_EQ(library.filteredNistMaterialNames(QStringLiteral("   ")), all);
  // The filter is trimmed and ignores case, so this finds the same names as "carb".
  const QStringList carb = library.filteredNistMaterialNames(QStringLiteral("  CARB "));
  EXPECT_TRUE(carb.contains(QStringLiteral("G4_BORON_CARBIDE")));
  for (const QString& name : carb)
    EXPECT_TRUE(name.contains(QStringLiteral("carb"), Qt::CaseInsensitive)) << name.toStdString();
  // Counting the matches by hand, with each true adding 1, shows that the filter leaves none out;
  // the loop above shows only that it lets nothing wrong in.
  int expected = 0;
  for (const QString& name : all)
    expected += name.contains(QStringLiteral("carb"), Qt::CaseInsensitive);
  EXPECT_EQ(carb.size(), expected);

  // The lower-case "f" finds both Fe and F, so element symbols are matched without regard to case
  // as well.
  const QStringList elements = library.filteredNistElementNames(QStringLiteral("f"));
  EXPECT_TRUE(elements.contains(QStringLiteral("Fe")));
  EXPECT_TRUE(elements.contains(QStringLiteral("F")));
  EXPECT_FALSE(elements.contains(QStringLiteral("H")));
}
