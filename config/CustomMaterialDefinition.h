#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

// One constituent of a user-defined material: an element symbol and either
// its atom count (molecule) or its mass fraction (mixture).
struct CustomMaterialComponent
{
  QString element;
  double value = 0.0;

  bool operator==(const CustomMaterialComponent& other) const
  {
    return element == other.element && value == other.value;
  }
};

// A material the user defined: a NIST material with another density, a
// molecule by atom counts or a mixture by mass fractions. It travels as JSON:
// in the custom-material file and, as compact text, in the configuration of
// every volume made of it.
struct CustomMaterialDefinition
{
  enum MaterialKind : int { DensityOverride = 0, Molecule = 1, Mixture = 2 };

  QString name;
  int kind = Mixture;
  double density = 1.0;  // g/cm3
  QString baseMaterialName;  // DensityOverride only
  QVector<CustomMaterialComponent> components;  // Molecule and Mixture only

  // More components than there are elements make no material anyone means;
  // a file that lists more is refused rather than built.
  static constexpr int maxComponents = 128;

  bool operator==(const CustomMaterialDefinition& other) const
  {
    return name == other.name && kind == other.kind && density == other.density
           && baseMaterialName == other.baseMaterialName && components == other.components;
  }

  // Writes only the fields that the kind uses.
  QJsonObject toJson() const;
  // Reads every key on its own and never fails; a missing "kind" reads as a
  // density override.
  static CustomMaterialDefinition fromJson(const QJsonObject& object);
};
