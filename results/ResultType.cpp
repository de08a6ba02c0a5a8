#include "ResultType.h"

QString resultTypeName(Result::Type type)
{
  // On the number: a stored value may lie outside the enumeration.
  switch (static_cast<int>(type)) {
  case Result::DoseViewer:
    return QStringLiteral("Dose Viewer");
  case Result::Histogram:
    return QStringLiteral("Histogram");
  case Result::LineProfile:
    return QStringLiteral("Line Profile");
  case Result::Summary:
    return QStringLiteral("Summary");
  case Result::BeamOverlay:
    return QStringLiteral("Beam Overlay");
  }
  return QStringLiteral("Unknown Result");
}
