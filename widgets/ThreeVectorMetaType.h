#pragma once

#include "G4ThreeVector.hh"

#include <QMetaType>

// Vectors travel in signals and are gadget properties of the configuration
// records; the meta-type is named "G4ThreeVector" and defaults to (0, 0, 0).
Q_DECLARE_METATYPE(G4ThreeVector)
