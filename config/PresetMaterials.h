#pragma once

#include "ConfigurationTypes.h"

class G4Material;

// The material of a preset type: the kernel's database material of its name,
// or, for the ten materials the database does not hold, one built here from a
// fixed recipe once per process (later calls find it by name). Null for
// UserDefined, LastElement and any other value without a material.
G4Material* findOrBuildPresetMaterial(Material::Type type);
