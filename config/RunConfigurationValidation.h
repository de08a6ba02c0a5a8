#pragma once

#include <QString>

class QJsonObject;
class RunConfiguration;
struct CustomMaterialDefinition;

// The first member of a configuration whose value the kernel cannot run with,
// and what it would accept.
struct ConfigurationProblem
{
  QString member;   // as in the file: "detectorSize", "sceneObjects[2].position"
  QString allowed;  // the allowed values, in words and units

  bool isNull() const { return member.isEmpty(); }
};

// The limits a run can hold, the same for a file and for the setup forms.
// Positions stay within a box the kernel's tables and navigation handle
// (10 km); sizes within what a form can show; a grid must fit in memory.
namespace ConfigurationLimits {
constexpr double maxLength = 1.0e7;       // mm: positions
constexpr double minSize = 1.0e-4;        // mm: sizes of detector, objects, voxels and beam
constexpr double maxSize = 1.0e6;         // mm
constexpr double maxWorldSize = 1.0e4;    // m
constexpr double minWorldSize = 1.0e-4;   // m
constexpr double minGunEnergy = 1.0e-6;   // in the configured unit
constexpr double maxGunEnergyFigure = 1.0e9;  // in the configured unit, what the field can hold
constexpr double maxEnergyMeV = 1.0e8;    // 100 TeV, the top of the kernel's tables
constexpr double maxFieldTesla = 1.0e3;
constexpr double maxVoxels = 1.0e8;       // in the whole grid
constexpr int maxVoxelsPerAxis = 500;
constexpr int maxParticlesPerEvent = 100000;
constexpr int maxEvents = 1000000000;
constexpr double minConeAngle = 0.1;      // degrees, half opening
constexpr double maxConeAngle = 89.9;
constexpr double minProductionCut = 1.0e-6;  // mm
constexpr double maxProductionCut = 1.0e5;
constexpr double minDensity = 1.0e-25;    // g/cm3: interstellar vacuum
constexpr double maxDensity = 100.0;      // g/cm3: four times the densest element

// The largest gun energy in a unit: the figure the field holds, and no more
// than the kernel's tables reach.
double maxGunEnergy(int unitScale);
} // namespace ConfigurationLimits

// The first member of a file whose JSON value is not of its field's kind: a
// vector that is not three numbers, text or a fraction in a number field, a
// switch that is not true or false, an enumeration text that names none of
// its values, a scene-object list that is not a list of objects. Material
// names are left to firstUnknownMaterial, which says more about them.
ConfigurationProblem firstMemberKindProblem(const QJsonObject& file);

// The first problem, in property order; null when every member is usable.
// Checked: every number is finite; the enumerations (LastElement or any other
// non-value is refused, the physics list included); a beam direction that
// normalises; sizes, positions, energies, field strengths, voxel counts,
// particle and event counts and production cut within the limits above; the
// density of a user-defined material; and the same for every scene object
// (named as "sceneObjects[i].shape").
ConfigurationProblem firstConfigurationProblem(const RunConfiguration& configuration);

// A material a run-configuration file names that the program cannot make:
// a material type that is no preset's key name, or a user-defined material
// that neither the file's own definition, the user's stored materials, the
// program's library nor the kernel's database can build.
struct UnknownMaterial
{
  QString member;  // as in the file: "detectorMaterialType", "sceneObjects[1].materialName"
  QString name;    // the material as the file names it

  bool isNull() const { return member.isEmpty(); }
};

// The first unknown material of a file, given its root object and the record
// that applying it gave; null when every material can be made. Building a
// user-defined material registers it with the library, as showing it would.
UnknownMaterial firstUnknownMaterial(const QJsonObject& file, const RunConfiguration& loaded);

// The name of the first problem's member; empty when there is none.
QString firstInvalidMember(const RunConfiguration& configuration);

// Why a custom material cannot be built, or empty: a density outside the
// physical limits above.
QString customMaterialDensityProblem(double densityGramPerCm3);
