#pragma once

#include "DoseColor.h"

#include <string>
#include <vector>

// Display names of the dose colour maps, shared by the dose viewer and the
// settings dialog so that both offer the same list in the same order.
std::string doseColorName(DoseColor::Type type);
// The colour maps offered to the user, in the order they are listed.
std::vector<DoseColor::Type> doseColorTypes();
