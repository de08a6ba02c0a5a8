/*
 * Turns the configuration enumerations into names, Geant4 identifiers and unit factors, and lists
 * their values. Units, particles and materials are read from constant tables indexed directly by
 * enumerator, so the row order must follow the enumeration. The lookups check the range before
 * they index, and each has its own answer for a value without a row.
 */
#include "ConfigurationNames.h"

#include <stdexcept>

namespace {

// Casts 0 to end - 1 in turn, so the enumerators must run from zero without gaps; end itself, the
// closing marker, is left out.
template <typename Enum>
std::vector<Enum> valuesBelow(int end)
{
  std::vector<Enum> values;
  values.reserve(end);
  for (int value = 0; value < end; ++value)
    values.push_back(static_cast<Enum>(value));
  return values;
}

struct UnitEntry
{
  // toMeV is the size of one unit in MeV, powerOfTen its size in electronvolts: 1 keV is 0.001 and
  // 1e3. The joule's powerOfTen is a filler, since energyToJoules returns before reading it.
  const char* name;
  double toMeV;
  double powerOfTen;
};

// Indexed by UnitScale::Type.
const UnitEntry units[] = {
  {"eV", 1e-6, 1.0},
  {"keV", 0.001, 1e3},
  {"MeV", 1.0, 1e6},
  {"GeV", 1000.0, 1e9},
  {"TeV", 1e6, 1e12},
  {"PeV", 1e9, 1e15},
  {"J", 6241509074460.763, 1.0},
};
constexpr int unitCount = sizeof(units) / sizeof(units[0]);
// Catches a missing or extra row at compile time, but not two rows in the wrong order.
static_assert(unitCount == UnitScale::Joule + 1, "one entry per unit");

constexpr double joulesPerElectronvolt = 1.602176634e-19;

// Guards each index into the units table; a value cast from a stray integer fails here.
bool isUnit(int unit)
{
  return unit >= 0 && unit < unitCount;
}

struct ParticleEntry
{
  const char* displayName;
  // Either a Geant4 particle name or "ion Z A", as in "ion 6 12" for carbon-12; isIonName tells
  // the two apart.
  const char* g4Name;
};

// Indexed by Particle::Type, up to Gold197.
const ParticleEntry particles[] = {
  {"Gamma Ray", "gamma"},
  {"Electron", "e-"},
  {"Proton", "proton"},
  {"Neutron", "neutron"},
  {"Muon Plus", "mu+"},
  {"Muon Minus", "mu-"},
  {"Alpha Particle", "alpha"},
  {"Deuteron (Hydrogen-2)", "deuteron"},
  {"Triton (Hydrogen-3)", "triton"},
  {"Pion Plus (\u03c0\u207a)", "pi+"},
  {"Pion Minus (\u03c0\u207b)", "pi-"},
  {"Kaon Plus (K\u207a)", "kaon+"},
  {"Kaon Minus (K\u207b)", "kaon-"},
  {"Carbon-12", "ion 6 12"},
  {"Iron-56", "ion 26 56"},
  {"Uranium-238", "ion 92 238"},
  {"Oxygen-16", "ion 8 16"},
  {"Silicon-28", "ion 14 28"},
  {"Neon-20", "ion 10 20"},
  {"Helium-3", "ion 2 3"},
  {"Magnesium-24", "ion 12 24"},
  {"Calcium-40", "ion 20 40"},
  {"Gold-197", "ion 79 197"},
};
static_assert(sizeof(particles) / sizeof(particles[0]) == Particle::UserDefined, "one entry per fixed particle");

struct MaterialEntry
{
  const char* displayName;
  // Names without the G4_ prefix, such as LYSO, are not among Geant4's built-in NIST materials.
  const char* nistName;
};

// Indexed by Material::Type, up to Vacuum. Uranium dioxide is known to the
// material database as G4_URANIUM_OXIDE; there is no G4_UO2 to find.
const MaterialEntry materials[] = {
  {"Air", "G4_AIR"},
  {"Water", "G4_WATER"},
  {"Lead", "G4_Pb"},
  {"Aluminium", "G4_Al"},
  {"Copper", "G4_Cu"},
  {"Iron", "G4_Fe"},
  {"Silicon", "G4_Si"},
  {"Tungsten", "G4_W"},
  {"Carbon", "G4_C"},
  {"Hydrogen", "G4_H"},
  {"Helium", "G4_He"},
  {"Nitrogen", "G4_N"},
  {"Oxygen", "G4_O"},
  {"Gold", "G4_Au"},
  {"Silver", "G4_Ag"},
  {"Platinum", "G4_Pt"},
  {"Natural Uranium", "NATURAL_URANIUM"},
  {"Enriched Uranium (LEU 3.5%)", "ENRICHED_URANIUM_LEU"},
  {"Enriched Uranium (HEU 93%)", "ENRICHED_URANIUM_HEU"},
  {"Uranium Dioxide (UO2)", "G4_URANIUM_OXIDE"},
  {"Depleted Uranium", "DEPLETED_URANIUM"},
  {"Uranium Carbide (UC)", "URANIUM_CARBIDE"},
  {"Uranium Nitride (UN)", "URANIUM_NITRIDE"},
  {"LYSO", "LYSO"},
  {"NaI (Tl)", "NAITl"},
  {"Bone (ICRP)", "BONE_ICRP"},
  {"Muscle (ICRP)", "G4_MUSCLE_WITH_SUCROSE"},
  {"Lung (ICRP)", "G4_LUNG_ICRP"},
  {"Soft Tissue (ICRU)", "TISSUE_SOFT_ICRU"},
  {"Concrete", "G4_CONCRETE"},
  {"Polyethylene", "G4_POLYETHYLENE"},
  {"Graphite", "G4_GRAPHITE"},
  {"Boron Carbide", "G4_BORON_CARBIDE"},
  {"Germanium", "G4_Ge"},
  {"Gallium Arsenide", "G4_GALLIUM_ARSENIDE"},
  {"Mylar", "G4_MYLAR"},
  {"Kapton", "G4_KAPTON"},
  {"Plastic Scintillator", "G4_PLASTIC_SC_VINYLTOLUENE"},
  {"High Vacuum", "G4_Galactic"},
};
static_assert(sizeof(materials) / sizeof(materials[0]) == Material::UserDefined, "one entry per preset material");

} // namespace

std::string beamTypeName(Beam::Type type)
{
  switch (type) {
  case Beam::Point:
    return "Point";
  case Beam::Box:
    return "Box";
  case Beam::Cone:
    return "Cone";
  // Listed without a default label, so that a compiler can warn when a new beam type has no case.
  case Beam::LastElement:
    break;
  }
  return "Unknown";
}

std::vector<Beam::Type> allBeamTypes()
{
  return valuesBelow<Beam::Type>(Beam::LastElement);
}

std::string unitName(UnitScale::Type unit)
{
  return isUnit(unit) ? units[unit].name : "";
}

// An unknown unit gives 0.0, which would turn a product into zero unnoticed, whereas
// energyToJoules throws.
double unitScaleToMeV(UnitScale::Type unit)
{
  return isUnit(unit) ? units[unit].toMeV : 0.0;
}

// Goes through electronvolts: 2 MeV becomes 2 * 1e6 * 1.602176634e-19, about 3.204e-13 J.
double energyToJoules(UnitScale::Type unit, double value)
{
  if (!isUnit(unit))
    throw std::invalid_argument("Unknown unit type for conversion.");
  if (unit == UnitScale::Joule)
    return value;
  return (value * units[unit].powerOfTen) * joulesPerElectronvolt;
}

std::string particleG4Name(Particle::Type type)
{
  if (type >= 0 && type < Particle::UserDefined)
    return particles[type].g4Name;
  // A user-defined particle has no fixed name and gives an empty string, distinct from "unknown"
  // for a value out of range.
  if (type == Particle::UserDefined)
    return "";
  return "unknown";
}

bool isIonName(const std::string& name)
{
  // Names shorter than four characters, the empty one included, compare unequal without throwing.
  // The trailing space is part of the prefix.
  return name.compare(0, 4, "ion ") == 0;
}

std::vector<Particle::Type> allParticleTypes()
{
  return valuesBelow<Particle::Type>(Particle::LastElement);
}

const char* fixedParticleDisplayName(Particle::Type type)
{
  if (type >= 0 && type < Particle::UserDefined)
    return particles[type].displayName;
  // User-defined and out-of-range types both give null, so check the result before making a
  // std::string from it.
  return nullptr;
}

std::vector<Material::Type> allMaterialTypes()
{
  return valuesBelow<Material::Type>(Material::LastElement);
}

std::string materialDisplayName(Material::Type type)
{
  if (type >= 0 && type < Material::UserDefined)
    return materials[type].displayName;
  if (type == Material::UserDefined)
    return "User Defined";
  return "Unknown";
}

// Unlike materialDisplayName, this does not set the user-defined material apart: it gives
// "UNKNOWN" as well.
std::string materialNistName(Material::Type type)
{
  if (type >= 0 && type < Material::UserDefined)
    return materials[type].nistName;
  return "UNKNOWN";
}
