#pragma once

#include <QObject>
#include <QString>

// The result views of the results page, numbered as the view selector, the
// results page and the "DefaultResultViewer" setting count them. Only the
// first two are offered. The fixed underlying type lets a stored number
// outside the list convert to a Type without undefined behaviour.
namespace Result {
Q_NAMESPACE

enum Type : int {
  DoseViewer = 0,
  Histogram = 1,
  LineProfile = 2,
  Summary = 3,
  BeamOverlay = 4,
};
Q_ENUM_NS(Type)

} // namespace Result

// Display text of a view; "Unknown Result" for a value outside the enumeration.
QString resultTypeName(Result::Type type);
