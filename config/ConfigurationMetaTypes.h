#pragma once

// Registers the configuration enumerations under their qualified names
// ("Beam::Type", "Material::Type", "Particle::Type", "UnitScale::Type",
// "PhysicsList::Type", "ZTRShape::Type"), then "G4ThreeVector",
// "ZTRObjectConfiguration" and "QVector<ZTRObjectConfiguration>", so that
// property reads, queued signals and variants know them by name. Start-up
// calls it once; further calls do nothing.
void registerConfigurationMetaTypes();
