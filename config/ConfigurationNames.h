#pragma once

#include "ConfigurationTypes.h"

#include <QString>

#include <string>
#include <vector>

// Fixed texts and factors of the configuration enumerations. Texts are UTF-8.

// "Unknown" for any value outside Point..Cone.
std::string beamTypeName(Beam::Type type);
std::vector<Beam::Type> allBeamTypes();

// Defined for the seven units; "J" for Joule.
std::string unitName(UnitScale::Type unit);
// Factor from a value in the unit to MeV.
double unitScaleToMeV(UnitScale::Type unit);
// The value in joules. Throws std::invalid_argument for a unit outside the
// enumeration.
double energyToJoules(UnitScale::Type unit, double value);

// The name the particle gun is told: a particle name or "ion Z A". Empty for
// UserDefined (its text lives in the run configuration), "unknown" otherwise.
std::string particleG4Name(Particle::Type type);
// True for "ion " followed by anything: the gun must then switch to ion mode.
bool isIonName(const std::string& name);
// Every selectable particle, UserDefined included.
std::vector<Particle::Type> allParticleTypes();
// Display name of Gamma..Gold197; null for any other value.
const char* fixedParticleDisplayName(Particle::Type type);
// Display name; for UserDefined the configured particle, an ion shown by the
// kernel's ion name.
std::string particleDisplayName(Particle::Type type);
// A readable name for a PDG code, with "⁻"/"⁺" for the charge signs and, unless
// withoutCode, the suffix " (PDG <code>)".
QString particleNameFromPdg(int pdgCode, bool withoutCode);

// Every selectable material, Vacuum and UserDefined included.
std::vector<Material::Type> allMaterialTypes();
// "Unknown" for any value outside Air..UserDefined.
std::string materialDisplayName(Material::Type type);
// The name the kernel knows the material by; "UNKNOWN" for UserDefined and any
// value outside Air..Vacuum.
std::string materialNistName(Material::Type type);
