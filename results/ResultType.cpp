#include "ResultType.h"

QString resultTypeName(Result::Type type)
{
  switch (type) {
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
