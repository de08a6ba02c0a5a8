/*
 * Writes the text that describes a scene, either from a configuration with measured detector facts
 * or from a run's record. The record's overload turns its stored figures into the same
 * DetectorFacts and hands over to the other, so both share one layout. measureDetector supplies
 * the facts when no record holds them.
 */
#include "SceneSummary.h"

#include "ConfigurationNames.h"
#include "PhysicsList.h"
#include "RunConfiguration.h"
#include "RunRecord.h"

#include "G4Material.hh"
#include "G4SystemOfUnits.hh"
#include "G4VSolid.hh"

#include <QStringList>

#include <memory>

namespace {

// Six significant digits without trailing zeros: 0.5 stays "0.5", and 1234567 becomes
// "1.23457e+06".
QString number(double value)
{
  return QString::number(value, 'g', 6);
}

// The closing text can carry a unit inside the bracket, as in "(0, 0, -50 mm)".
QString vectorText(const G4ThreeVector& v, const char* closing = ")")
{
  return QStringLiteral("(") + number(v.x()) + QStringLiteral(", ") + number(v.y()) + QStringLiteral(", ")
         + number(v.z()) + QString::fromLatin1(closing);
}

} // namespace

DetectorFacts measureDetector()
{
  // Solid and material are tried apart, so a failure in one leaves only its own fact at zero.
  DetectorFacts facts;
  // A configuration that cannot make a solid still gets its summary.
  try {
    std::unique_ptr<G4VSolid> solid(buildDetectorSolid());
    if (solid != nullptr) {
      G4ThreeVector low;
      G4ThreeVector high;
      solid->BoundingLimits(low, high);
      // The box runs from corner to corner, so limits of -5 and 5 give a full side of 10, not a
      // half length.
      facts.extent = high - low;
    }
  } catch (const std::exception&) {
  }
  try {
    if (const G4Material* material = buildDetectorMaterial())
      facts.density = material->GetDensity() / (g / cm3);
  } catch (const std::exception&) {
  }
  return facts;
}

QString sceneSummaryText(const RunRecord& run)
{
  // A record without a configuration is described by the current one.
  const RunConfiguration& c = run.configuration.value_or(runConfiguration);
  // The record keeps density in Geant4's internal units, while DetectorFacts holds a plain number
  // in g/cm3.
  QString text = sceneSummaryText(c, DetectorFacts{run.detectorExtent, run.detectorDensity / (g / cm3)});
  // This relies on the event count being the last line: the text then ends "Num Events: 1000
  // (stopped after 250)".
  if (run.stopped)
    text += QStringLiteral(" (stopped after %1)").arg(run.eventsDone);
  return text;
}

QString sceneSummaryText(const RunConfiguration& c, const DetectorFacts& detector)
{
  QStringList lines;
  lines << QStringLiteral("Simulation Domain");
  lines << QStringLiteral(" •  World Volume: %1×%2×%3 m")
             .arg(number(c.worldSize.x()), number(c.worldSize.y()), number(c.worldSize.z()));
  lines << QStringLiteral(" •  Detector Size: %1×%2×%3 mm")
             .arg(number(detector.extent.x()), number(detector.extent.y()), number(detector.extent.z()));
  const QString material = c.detectorMaterialType == Material::UserDefined
                             ? c.detectorMaterialName
                             : QString::fromStdString(materialDisplayName(c.detectorMaterialType));
  lines << QStringLiteral(" •  Detector Material: %1").arg(material);
  lines << QStringLiteral(" •  Material Density: %1 g/cm³").arg(number(detector.density));
  // The empty string becomes the blank line between two sections.
  lines << QString() << QStringLiteral("Beam Configuration");
  lines << QStringLiteral(" •  Beam Type: %1").arg(QString::fromStdString(beamTypeName(c.beamShapeType)));
  lines << QStringLiteral(" •  Direction: %1").arg(vectorText(c.beamDirection));
  lines << QStringLiteral(" •  Position: %1").arg(vectorText(c.emitterPosition, " mm)"));
  if (c.beamShapeType == Beam::Box) {
    lines << QStringLiteral(" •  Beam Box Size: %1").arg(vectorText(c.beamBoxSize, " mm)"));
  } else if (c.beamShapeType == Beam::Cone) {
    lines << QStringLiteral(" •  Cone Angle: %1°").arg(number(c.beamConeAngle));
    lines << QStringLiteral(" •  Cone Radius: %1 mm").arg(number(c.beamConeRadius));
  }
  lines << QString() << QStringLiteral("Physics & Simulation");
  lines << QStringLiteral(" •  Physics List: %1").arg(QString::fromStdString(physicsListName(c.physicsListType)));
  // A grid of 1 by 1 by 1 does not divide the detector, so no voxel size is listed.
  if (c.gridSize != G4ThreeVector(1.0, 1.0, 1.0))
    lines << QStringLiteral(" •  Scoring Voxel Size: %1").arg(vectorText(c.voxelSize, " mm)"));
  lines << QStringLiteral(" •  Num Events: %1").arg(c.eventCount);
  return lines.join(QLatin1Char('\n'));
}
