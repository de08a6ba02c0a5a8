/*
 * Gives each dose colour map its display text and fixes the order in which the maps are listed; a
 * type that the switch does not know is named "unknown" instead of failing.
 */
#include "DoseColorNames.h"

std::string doseColorName(DoseColor::Type type)
{
  switch (type) {
  case DoseColor::Viridis:
    return "Viridis";
  case DoseColor::Inferno:
    return "Inferno";
  case DoseColor::Plasma:
    return "Plasma";
  case DoseColor::Magma:
    return "Magma";
  case DoseColor::Cividis:
    return "Cividis";
  case DoseColor::Grayscale:
    return "Grayscale";
  case DoseColor::Jet:
    return "Jet (legacy)";
  default:
    return "unknown";
  }
}

std::vector<DoseColor::Type> doseColorTypes()
{
  return {DoseColor::Viridis, DoseColor::Inferno, DoseColor::Plasma, DoseColor::Magma,
          DoseColor::Cividis, DoseColor::Grayscale, DoseColor::Jet};
}
