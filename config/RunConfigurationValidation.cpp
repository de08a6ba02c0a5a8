/*
 * Judges a run configuration in three passes, each of which stops at its first finding and names
 * the member. The first compares raw JSON with the property types of the record, the second checks
 * the values of a filled record, and the third needs both, to find materials that cannot be made.
 * A file load takes them in that order, filling the record between the first two. The kind check
 * and the finite-number scan walk Qt's meta-object properties and so follow the record's
 * declarations, while the ranges are written out member by member. The material pass may add
 * materials to MaterialLibrary.
 */
#include "RunConfigurationValidation.h"

#include "ConfigurationNames.h"
#include "CustomMaterialDefinition.h"
#include "RunConfiguration.h"

#include "CustomMaterialStore.h"
#include "MaterialLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QMetaProperty>

#include <algorithm>
#include <cmath>

namespace Limits = ConfigurationLimits;

namespace {

// The end is exclusive: callers pass LastElement, or the last value plus one, so the end marker
// itself is refused along with negative numbers.
bool isValue(int value, int end)
{
  return value >= 0 && value < end;
}

// Written so that NaN fails too.
bool within(double value, double low, double high)
{
  return value >= low && value <= high;
}

bool allWithin(const G4ThreeVector& vector, double low, double high)
{
  return within(vector.x(), low, high) && within(vector.y(), low, high) && within(vector.z(), low, high);
}

// The grid is stored as a vector of doubles, so wholeness has to be tested: 2.5 fails because its
// floor is 2. NaN already fails the first comparison.
bool isVoxelCount(double count)
{
  return count >= 1.0 && std::floor(count) == count && count <= Limits::maxVoxelsPerAxis;
}

// Six significant digits with the shorter notation: 0.0001 stays as it is, while 1000000 becomes
// "1e+06" in the messages.
QString number(double value)
{
  return QString::number(value, 'g', 6);
}

QString lengthRange(double low, double high, const char* unit)
{
  return QStringLiteral("%1 to %2 %3").arg(number(low), number(high), QLatin1String(unit));
}

const QString positionRange = QStringLiteral("-%1 to %1 mm on each axis").arg(number(Limits::maxLength));
const QString sizeRange = lengthRange(Limits::minSize, Limits::maxSize, "mm on each axis");
const QString fieldRange = QStringLiteral("-%1 to %1 T").arg(number(Limits::maxFieldTesla));
const QString finiteNumber = QStringLiteral("a finite number");

// The first double or vector property of a gadget that is not finite.
template <typename Gadget>
QString firstNonFinite(const Gadget& gadget)
{
  // Reading through the meta-object means that a double or vector property added to the gadget
  // later is covered without a change here. propertyOffset skips inherited properties, and a
  // vector fails as a whole if one component is infinite or NaN.
  const QMetaObject& meta = Gadget::staticMetaObject;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    const QVariant value = property.readOnGadget(&gadget);
    if (value.userType() == QMetaType::Double && !std::isfinite(value.toDouble()))
      return QString::fromLatin1(property.name());
    if (value.userType() == qMetaTypeId<G4ThreeVector>()) {
      const G4ThreeVector vector = value.value<G4ThreeVector>();
      if (!std::isfinite(vector.x()) || !std::isfinite(vector.y()) || !std::isfinite(vector.z()))
        return QString::fromLatin1(property.name());
    }
  }
  return QString();
}

// Looks at the density alone. A definition that is empty or no JSON object counts as no problem
// here, because the material may still be found by its name; userMaterialCanBeMade decides that
// later.
ConfigurationProblem customMaterialProblem(int materialType, const QString& json, const QString& member)
{
  if (materialType != Material::UserDefined || json.isEmpty())
    return {};
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
  if (!document.isObject())
    return {};
  const double density = CustomMaterialDefinition::fromJson(document.object()).density;
  if (!customMaterialDensityProblem(density).isEmpty())
    return {member, lengthRange(Limits::minDensity, Limits::maxDensity, "g/cm3 for the material's density")};
  return {};
}

ConfigurationProblem firstSceneObjectProblem(const QVector<ZTRObjectConfiguration>& sceneObjects)
{
  for (int i = 0; i < sceneObjects.size(); ++i) {
    const ZTRObjectConfiguration& object = sceneObjects.at(i);
    const QString prefix = QStringLiteral("sceneObjects[%1].").arg(i);
    // Goes first so that an infinity or NaN is reported as such, not as a value outside some
    // range.
    const QString nonFinite = firstNonFinite(object);
    if (!nonFinite.isEmpty())
      return {prefix + nonFinite, finiteNumber};
    if (!isValue(object.shape, ZTRShape::LastElement))
      return {prefix + QStringLiteral("shape"), QStringLiteral("one of the shapes")};
    if (!isValue(object.materialType, Material::LastElement))
      return {prefix + QStringLiteral("materialType"), QStringLiteral("one of the materials")};
    // The definition text is parsed only for a user-defined material, so a leftover definition
    // beside a preset material does not block the run.
    const ConfigurationProblem material =
      customMaterialProblem(object.materialType, object.customMaterialDefinitionJson,
                            prefix + QStringLiteral("customMaterialDefinitionJson"));
    if (!material.isNull())
      return material;
    if (!allWithin(object.position, -Limits::maxLength, Limits::maxLength))
      return {prefix + QStringLiteral("position"), positionRange};
    if (!allWithin(object.size, Limits::minSize, Limits::maxSize))
      return {prefix + QStringLiteral("size"), sizeRange};
    // With the field switched off, the strength is not held to the range.
    if (object.enableMagneticField && !within(object.magneticFieldStrength, -Limits::maxFieldTesla, Limits::maxFieldTesla))
      return {prefix + QStringLiteral("magneticFieldStrength"), fieldRange};
  }
  return {};
}

} // namespace

double ConfigurationLimits::maxGunEnergy(int unitScale)
{
  // Two caps apply, and the lower one wins. With a unit worth 1000 MeV the energy cap gives 1e8 /
  // 1000 = 1e5, which is the limit; with a unit worth 0.001 MeV it gives 1e11, so the figure cap
  // of 1e9 holds. The argument must be a valid UnitScale value, as it is cast unchecked.
  return std::min(maxGunEnergyFigure, maxEnergyMeV / unitScaleToMeV(static_cast<UnitScale::Type>(unitScale)));
}

QString customMaterialDensityProblem(double densityGramPerCm3)
{
  if (within(densityGramPerCm3, Limits::minDensity, Limits::maxDensity))
    return QString();
  return QStringLiteral("The density must lie between %1 and %2 g/cm3.")
    .arg(number(Limits::minDensity), number(Limits::maxDensity));
}

// Returns at the first failing check, so the order of the checks decides which member the user is
// told about. A new member needs its own range check here; the scan at the top tests only that
// numbers are finite.
ConfigurationProblem firstConfigurationProblem(const RunConfiguration& configuration)
{
  const QString nonFinite = firstNonFinite(configuration);
  if (!nonFinite.isEmpty())
    return {nonFinite, finiteNumber};
  // UnitScale has no LastElement: Joule is its last value.
  if (!isValue(configuration.unitScale, UnitScale::Joule + 1))
    return {QStringLiteral("unitScale"), QStringLiteral("one of the energy units")};
  // Must follow the unitScale check, since the limit is converted from that unit. The message
  // repeats the limit in the same unit.
  const double maxEnergy = Limits::maxGunEnergy(configuration.unitScale);
  if (!within(configuration.gunEnergy, Limits::minGunEnergy, maxEnergy))
    return {QStringLiteral("gunEnergy"),
            QStringLiteral("%1 to %2 %3").arg(number(Limits::minGunEnergy), number(maxEnergy),
                                              QString::fromStdString(unitName(configuration.unitScale)))};
  if (!isValue(configuration.particleType, Particle::LastElement))
    return {QStringLiteral("particleType"), QStringLiteral("one of the particles")};
  if (configuration.particleCount < 1 || configuration.particleCount > Limits::maxParticlesPerEvent)
    return {QStringLiteral("particleCount"), QStringLiteral("1 to %1 particles per event").arg(Limits::maxParticlesPerEvent)};
  if (!allWithin(configuration.emitterPosition, -Limits::maxLength, Limits::maxLength))
    return {QStringLiteral("emitterPosition"), positionRange};
  // A direction so short that its square underflows cannot be normalised.
  if (!(configuration.beamDirection.mag2() > 0.0) || !std::isfinite(configuration.beamDirection.unit().mag()))
    return {QStringLiteral("beamDirection"), QStringLiteral("any direction but (0, 0, 0)")};
  if (!isValue(configuration.beamShapeType, Beam::LastElement))
    return {QStringLiteral("beamShapeType"), QStringLiteral("one of the beam shapes")};
  if (!allWithin(configuration.beamBoxSize, Limits::minSize, Limits::maxSize))
    return {QStringLiteral("beamBoxSize"), sizeRange};
  if (!within(configuration.beamConeRadius, Limits::minSize, Limits::maxSize))
    return {QStringLiteral("beamConeRadius"), lengthRange(Limits::minSize, Limits::maxSize, "mm")};
  if (!within(configuration.beamConeAngle, Limits::minConeAngle, Limits::maxConeAngle))
    return {QStringLiteral("beamConeAngle"),
            QStringLiteral("%1 to %2 degrees").arg(number(Limits::minConeAngle), number(Limits::maxConeAngle))};
  if (!isValue(configuration.detectorShape, ZTRShape::LastElement))
    return {QStringLiteral("detectorShape"), QStringLiteral("one of the shapes")};
  if (!isValue(configuration.detectorMaterialType, Material::LastElement))
    return {QStringLiteral("detectorMaterialType"), QStringLiteral("one of the materials")};
  const ConfigurationProblem material =
    customMaterialProblem(configuration.detectorMaterialType, configuration.customMaterialDefinitionJson,
                          QStringLiteral("customMaterialDefinitionJson"));
  if (!material.isNull())
    return material;
  if (!allWithin(configuration.detectorPosition, -Limits::maxLength, Limits::maxLength))
    return {QStringLiteral("detectorPosition"), positionRange};
  if (!allWithin(configuration.detectorSize, Limits::minSize, Limits::maxSize))
    return {QStringLiteral("detectorSize"), sizeRange};
  if (!allWithin(configuration.worldSize, Limits::minWorldSize, Limits::maxWorldSize))
    return {QStringLiteral("worldSize"), lengthRange(Limits::minWorldSize, Limits::maxWorldSize, "m on each axis")};
  if (configuration.enableMagneticField
      && !within(configuration.magneticFieldStrength, -Limits::maxFieldTesla, Limits::maxFieldTesla))
    return {QStringLiteral("magneticFieldStrength"), fieldRange};
  // The total needs its own test: 500 voxels on every axis pass one by one but make 1.25e8, above
  // the limit of 1e8, while 500 x 500 x 400 gives exactly 1e8 and passes. The product is taken in
  // doubles, so it cannot overflow an int.
  const G4ThreeVector& grid = configuration.gridSize;
  if (!isVoxelCount(grid.x()) || !isVoxelCount(grid.y()) || !isVoxelCount(grid.z())
      || grid.x() * grid.y() * grid.z() > Limits::maxVoxels)
    return {QStringLiteral("gridSize"), QStringLiteral("whole numbers from 1 to %1, at most %2 voxels in all")
                                          .arg(Limits::maxVoxelsPerAxis)
                                          .arg(number(Limits::maxVoxels))};
  if (!allWithin(configuration.gridOrigin, -Limits::maxLength, Limits::maxLength))
    return {QStringLiteral("gridOrigin"), positionRange};
  if (!allWithin(configuration.voxelSize, Limits::minSize, Limits::maxSize))
    return {QStringLiteral("voxelSize"), sizeRange};
  if (configuration.eventCount < 1 || configuration.eventCount > Limits::maxEvents)
    return {QStringLiteral("eventCount"), QStringLiteral("1 to %1 events").arg(Limits::maxEvents)};
  if (!isSelectablePhysicsList(configuration.physicsListType))
    return {QStringLiteral("physicsListType"), QStringLiteral("one of the physics lists")};
  if (!within(configuration.productionCuts, Limits::minProductionCut, Limits::maxProductionCut))
    return {QStringLiteral("productionCuts"),
            lengthRange(Limits::minProductionCut, Limits::maxProductionCut, "mm")};
  return firstSceneObjectProblem(configuration.sceneObjects);
}

namespace {

// The ok flag carries the answer, because keyToValue returns -1 for an unknown key and that alone
// could also be a real value. A value that is not text becomes an empty string and is refused.
bool isMaterialKeyName(const QJsonValue& value)
{
  bool ok = false;
  QMetaEnum::fromType<Material::Type>().keyToValue(value.toString().toLatin1().constData(), &ok);
  return ok;
}

// What the kernel would do at the run: the carried definition first, then the
// name among the library's, the user's stored and the database's materials.
bool userMaterialCanBeMade(const QString& name, const QString& definitionJson)
{
  // A blank name is refused before anything is built or looked up.
  if (name.trimmed().isEmpty())
    return false;
  MaterialLibrary& library = MaterialLibrary::instance();
  // The result of this build is not looked at. What counts is whether the library knows the
  // requested name afterwards, so a definition that fails to build still leaves the stored and
  // database materials to be tried.
  if (!definitionJson.isEmpty()) {
    const QJsonDocument document = QJsonDocument::fromJson(definitionJson.toUtf8());
    if (document.isObject())
      library.createFromDefinition(CustomMaterialDefinition::fromJson(document.object()));
  }
  if (library.exists(name))
    return true;
  // The first stored definition with this name settles the question: if it cannot be built, the
  // answer is false and the database is not asked.
  for (const CustomMaterialDefinition& stored : CustomMaterialStore::instance().definitions()) {
    if (stored.name == name)
      return library.createFromDefinition(stored) != nullptr;
  }
  return library.getOrBuild(name) != nullptr;
}

} // namespace

UnknownMaterial firstUnknownMaterial(const QJsonObject& file, const RunConfiguration& loaded)
{
  // The type is read from the file's text, because a filled record holds an enumeration value and
  // can no longer show the unknown name that the message has to quote.
  const QString typeMember = QStringLiteral("detectorMaterialType");
  if (file.value(typeMember).isString() && !isMaterialKeyName(file.value(typeMember)))
    return {typeMember, file.value(typeMember).toString()};
  if (loaded.detectorMaterialType == Material::UserDefined
      && !userMaterialCanBeMade(loaded.detectorMaterialName, loaded.customMaterialDefinitionJson))
    return {QStringLiteral("detectorMaterialName"), loaded.detectorMaterialName};

  // The file's array and the record's list are matched by index. If the file has no sceneObjects
  // member the array is empty, at(i) gives an undefined value and the type test passes, so objects
  // kept from the earlier record are checked only for a user-defined material.
  const QJsonArray objects = file.value(QStringLiteral("sceneObjects")).toArray();
  for (int i = 0; i < loaded.sceneObjects.size(); ++i) {
    const QString prefix = QStringLiteral("sceneObjects[%1].").arg(i);
    const QJsonValue type = objects.at(i).toObject().value(QStringLiteral("materialType"));
    if (type.isString() && !isMaterialKeyName(type))
      return {prefix + QStringLiteral("materialType"), type.toString()};
    const ZTRObjectConfiguration& object = loaded.sceneObjects.at(i);
    if (object.materialType == Material::UserDefined
        && !userMaterialCanBeMade(object.materialName, object.customMaterialDefinitionJson))
      return {prefix + QStringLiteral("materialName"), object.materialName};
  }
  return {};
}

namespace {

// These must match the type names that Qt's meta-object gives for the properties, letter for
// letter. If a property type is renamed or respelled without a change here, its members fall
// through to the last branch and are no longer checked.
const char* const vectorTypeName = "G4ThreeVector";
const char* const sceneObjectsTypeName = "QVector<ZTRObjectConfiguration>";

// True for an empty array as well, so the caller tests the length first.
bool allNumbers(const QJsonArray& array)
{
  for (const QJsonValue& element : array) {
    if (!element.isDouble())
      return false;
  }
  return true;
}

// The key names a file may give, in value order; LastElement is no value.
QStringList keyNames(const QMetaEnum& enumerator)
{
  QStringList keys;
  for (int i = 0; i < enumerator.keyCount(); ++i) {
    if (qstrcmp(enumerator.key(i), "LastElement") != 0)
      keys << QString::fromLatin1(enumerator.key(i));
  }
  return keys;
}

// Walks the declared properties and looks each one up in the file, not the other way round.
// Members missing from the file are skipped, keys that match no property are ignored, and the
// first finding follows the order of declaration. The prefix is empty for the root and names the
// list element for a scene object.
ConfigurationProblem memberKindProblem(const QMetaObject& meta, const QJsonObject& object, const QString& prefix)
{
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    const auto member = object.constFind(QString::fromLatin1(property.name()));
    if (member == object.constEnd())
      continue;
    const QJsonValue value = *member;
    const QString field = prefix + QString::fromLatin1(property.name());
    if (qstrcmp(property.typeName(), vectorTypeName) == 0) {
      if (!value.isArray() || value.toArray().size() != 3 || !allNumbers(value.toArray()))
        return {field, QStringLiteral("three numbers [x, y, z]")};
    } else if (qstrcmp(property.typeName(), sceneObjectsTypeName) == 0) {
      if (!value.isArray())
        return {field, QStringLiteral("a list of scene objects")};
      const QJsonArray objects = value.toArray();
      for (int k = 0; k < objects.size(); ++k) {
        // Builds the path step by step: the third entry gives "sceneObjects[2]", and the recursive
        // call with a dot added reports, for example, "sceneObjects[2].size".
        const QString element = QStringLiteral("%1[%2]").arg(field).arg(k);
        if (!objects.at(k).isObject())
          return {element, QStringLiteral("a scene object { ... }")};
        const ConfigurationProblem inner =
          memberKindProblem(ZTRObjectConfiguration::staticMetaObject, objects.at(k).toObject(), element + '.');
        if (!inner.isNull())
          return inner;
      }
    } else if (property.isEnumType()) {
      const QMetaEnum enumerator = property.enumerator();
      // The scope has to be compared because the enumeration's own name, Type, is shared with
      // others such as UnitScale and ZTRShape. For a material only the JSON kind is judged here,
      // and the allowed text does not list the keys.
      const bool material = qstrcmp(enumerator.scope(), "Material") == 0;
      const QStringList keys = keyNames(enumerator);
      const QString allowed = material ? QStringLiteral("a material name in quotes")
                                       : QStringLiteral("one of %1").arg(keys.join(QStringLiteral(", ")));
      if (!value.isString())
        return {field, allowed};
      // An unknown material gets its own message, naming it.
      if (!material && !keys.contains(value.toString()))
        return {field, allowed};
    } else {
      switch (property.userType()) {
      case QMetaType::Bool:
        if (!value.isBool())
          return {field, QStringLiteral("true or false")};
        break;
      case QMetaType::Int:
        // JSON has a single number type, so 3.0 passes as 3, while 2.5 fails the floor test and
        // 3000000000 lies beyond a 32-bit int. Both are refused here, before a conversion to int
        // could lose the value.
        if (!value.isDouble() || std::floor(value.toDouble()) != value.toDouble()
            || !within(value.toDouble(), -2147483648.0, 2147483647.0))
          return {field, QStringLiteral("a whole number")};
        break;
      case QMetaType::Double:
        if (!value.isDouble())
          return {field, QStringLiteral("a number")};
        break;
      case QMetaType::QString:
        if (!value.isString())
          return {field, QStringLiteral("text in quotes")};
        break;
      // A property of some other type is accepted unchecked; a new kind of member needs its own
      // case.
      default:
        break;
      }
    }
  }
  return {};
}

} // namespace

ConfigurationProblem firstMemberKindProblem(const QJsonObject& file)
{
  return memberKindProblem(RunConfiguration::staticMetaObject, file, QString());
}

QString firstInvalidMember(const RunConfiguration& configuration)
{
  return firstConfigurationProblem(configuration).member;
}
