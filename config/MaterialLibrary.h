#pragma once

#include "CustomMaterialDefinition.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class G4Material;

// The materials the user can pick by name: name -> kernel material, and name
// -> the definition that built it (a default definition for a material that
// was found rather than built). Materials belong to the kernel's material
// table for the life of the process; the library only forgets names. Every
// operation reports failure by its result and shows nothing.
class MaterialLibrary
{
public:
  static MaterialLibrary& instance();

  // Registers the ten common kernel materials. The program uses instance();
  // another library shares the kernel's tables with it.
  MaterialLibrary();

  // A registered material, else one the kernel's database or material table
  // knows (registered from then on); null for an empty or unknown name.
  G4Material* getOrBuild(const QString& name);
  bool exists(const QString& name) const;
  // False for a blank name or one that a material has already.
  bool isNameAvailable(const QString& name) const;
  bool isNistMaterialName(const QString& name) const;
  CustomMaterialDefinition definition(const QString& name) const;

  // Registered names that are not database names, in name order.
  QStringList customMaterialNames() const;
  QStringList nistMaterialNames() const;
  QStringList nistElementNames() const;
  // Case-insensitive substring match of the trimmed filter; a blank filter
  // gives the whole list.
  QStringList filteredNistMaterialNames(const QString& filter) const;
  QStringList filteredNistElementNames(const QString& filter) const;

  // Densities in g/cm3. Each yields null, and registers nothing new, when the
  // name is taken or the input cannot make a material.
  G4Material* createDensityOverride(const QString& name, const QString& baseName, double density);
  G4Material* createMolecule(const QString& name, const QVector<QPair<QString, int>>& atoms, double density);
  // Fractions are used as given (the kernel normalises their sum); each must
  // lie within 0..1 and they must not all be 0.
  G4Material* createMixture(const QString& name, const QVector<CustomMaterialComponent>& fractions,
                            double density);
  // The material of the definition's name when one exists already, else one
  // built from the definition; null when neither works.
  G4Material* createFromDefinition(const CustomMaterialDefinition& definition);

  // Forgets the name; the kernel keeps the material, so the name stays taken.
  void remove(const QString& name);

private:
  void registerMaterial(const QString& name, G4Material* material, const CustomMaterialDefinition& definition);

  QMap<QString, G4Material*> m_materials;
  QMap<QString, CustomMaterialDefinition> m_definitions;
};
