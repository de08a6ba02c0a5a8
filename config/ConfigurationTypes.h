#pragma once

#include <QObject>

// The small enumerations of the run configuration. Their key names are what
// run-configuration files hold, so they must never be renamed; values count
// from 0 in this order. LastElement is no selectable value. Each has a fixed
// underlying type: a number read from a file or the settings that lies outside
// the list still converts to a Type without undefined behaviour, and the name
// tables can answer it.

namespace Beam {
Q_NAMESPACE

enum Type : int {
  Point = 0,
  Box = 1,
  Cone = 2,
  LastElement = 3,
};
Q_ENUM_NS(Type)

} // namespace Beam

// Energy unit of the gun energy; it has no LastElement.
namespace UnitScale {
Q_NAMESPACE

enum Type : int {
  eV = 0,
  keV = 1,
  MeV = 2,
  GeV = 3,
  TeV = 4,
  PeV = 5,
  Joule = 6,
};
Q_ENUM_NS(Type)

} // namespace UnitScale

namespace Particle {
Q_NAMESPACE

enum Type : int {
  Gamma = 0,
  Electron = 1,
  Proton = 2,
  Neutron = 3,
  MuonPlus = 4,
  MuonMinus = 5,
  Alpha = 6,
  Deuteron = 7,
  Triton = 8,
  PionPlus = 9,
  PionMinus = 10,
  KaonPlus = 11,
  KaonMinus = 12,
  Carbon12 = 13,
  Iron56 = 14,
  Uranium238 = 15,
  Oxygen16 = 16,
  Silicon28 = 17,
  Neon20 = 18,
  Helium3 = 19,
  Magnesium24 = 20,
  Calcium40 = 21,
  Gold197 = 22,
  UserDefined = 23,
  LastElement = 24,
};
Q_ENUM_NS(Type)

} // namespace Particle

namespace Material {
Q_NAMESPACE

enum Type : int {
  Air = 0,
  Water = 1,
  Lead = 2,
  Aluminium = 3,
  Copper = 4,
  Iron = 5,
  Silicon = 6,
  Tungsten = 7,
  Carbon = 8,
  Hydrogen = 9,
  Helium = 10,
  Nitrogen = 11,
  Oxygen = 12,
  Gold = 13,
  Silver = 14,
  Platinum = 15,
  Natural_Uranium = 16,
  Enriched_Uranium_LEU3_5 = 17,
  Enriched_Uranium_HEU93 = 18,
  Uranium_Dioxide = 19,
  Depleted_Uranium = 20,
  Uranium_Carbide = 21,
  Uranium_Nitride = 22,
  LYSO = 23,
  SodiumIodide = 24,
  Bone = 25,
  Muscle = 26,
  Lung = 27,
  ICRU_SoftTissue = 28,
  Concrete = 29,
  Polyethylene = 30,
  Graphite = 31,
  BoronCarbide = 32,
  Germanium = 33,
  GalliumArsenide = 34,
  Mylar = 35,
  Kapton = 36,
  Scintillator = 37,
  Vacuum = 38,
  UserDefined = 39,
  LastElement = 40,
};
Q_ENUM_NS(Type)

} // namespace Material

// Shape of the detector and of a scene object; names and solids in ZTRShape.h.
namespace ZTRShape {
Q_NAMESPACE

enum Type : int {
  Box = 0,
  Skewed_Box = 1,
  Tube = 2,
  Angled_Tube = 3,
  Sphere = 4,
  Cone = 5,
  Trapezoid = 6,
  Torus = 7,
  LastElement = 8,
};
Q_ENUM_NS(Type)

} // namespace ZTRShape
