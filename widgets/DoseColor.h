#pragma once

#include <QObject>

// The dose colour maps, stored in the settings by number.
namespace DoseColor {
Q_NAMESPACE

// A fixed underlying type: a stored number outside the list still converts
// to a Type without undefined behaviour, and the name tables can answer it.
enum Type : int {
  Viridis = 0,
  Inferno = 1,
  Plasma = 2,
  Magma = 3,
  Cividis = 4,
  Grayscale = 5,
  Jet = 6,
  LastElement = 7,
};
Q_ENUM_NS(Type)

} // namespace DoseColor
