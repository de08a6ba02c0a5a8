#pragma once

#include "PhysicsList.h"

#include "G4VModularPhysicsList.hh"

#include <memory>

// A new reference list of the given type, built with verbosity 1; null for
// LastElement and any value outside the catalogue. The caller owns it until it
// hands it to the run manager.
std::unique_ptr<G4VModularPhysicsList> createPhysicsList(PhysicsList::Type type);
