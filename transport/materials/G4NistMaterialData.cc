#include "G4NistMaterialData.hh"

// High-energy and nuclear physics, space and biochemical materials, kept by
// hand. Liquefied gases at their boiling points (CRC Handbook densities);
// mean excitation energies of the liquefied elements and of graphite from
// ICRU Reports 37 and 90; alloys by their usual nominal compositions (AISI
// 304 stainless steel, cartridge brass, commercial bronze); polymers and
// bases by their chemical formulas with handbook densities; I = 0 asks for
// Bragg additivity.
//
// name, group, density (g/cm3), I (eV), state, composition, by atoms, T (K), p (atm)
const G4NistMaterialRecord G4NistMaterialData::fOthers[] = {
  {"G4_lH2", G4NistMaterialGroup::Hep, 0.0708, 21.8, kStateLiquid, "H 1", true, 20.28},
  {"G4_lN2", G4NistMaterialGroup::Hep, 0.807, 82.0, kStateLiquid, "N 1", true, 77.},
  {"G4_lO2", G4NistMaterialGroup::Hep, 1.141, 95.0, kStateLiquid, "O 1", true, 90.},
  {"G4_lAr", G4NistMaterialGroup::Hep, 1.396, 188.0, kStateLiquid, "Ar 1", true, 87.},
  {"G4_lBr", G4NistMaterialGroup::Hep, 3.1028, 343.0, kStateLiquid, "Br 1", true},
  {"G4_lKr", G4NistMaterialGroup::Hep, 2.418, 352.0, kStateLiquid, "Kr 1", true, 120.},
  {"G4_lXe", G4NistMaterialGroup::Hep, 2.953, 482.0, kStateLiquid, "Xe 1", true, 165.},
  {"G4_PbWO4", G4NistMaterialGroup::Hep, 8.28, 0., kStateSolid, "Pb 1 W 1 O 4", true},
  // Intergalactic vacuum: 3e-18 Pa at 2.73 K.
  {"G4_Galactic", G4NistMaterialGroup::Hep, 1.e-25, 21.8, kStateGas, "H 1", true, 2.73,
   2.96076e-23},
  {"G4_GRAPHITE", G4NistMaterialGroup::Hep, 2.21, 81.0, kStateSolid, "C 1", true},
  {"G4_GRAPHITE_POROUS", G4NistMaterialGroup::Hep, 1.7, 81.0, kStateSolid, "C 1", true},
  {"G4_LUCITE", G4NistMaterialGroup::Hep, 1.19, 74.0, kStateSolid, "C 5 H 8 O 2", true},
  {"G4_BRASS", G4NistMaterialGroup::Hep, 8.52, 0., kStateSolid, "Cu 0.62 Zn 0.35 Pb 0.03"},
  {"G4_BRONZE", G4NistMaterialGroup::Hep, 8.82, 0., kStateSolid, "Cu 0.89 Zn 0.09 Pb 0.02"},
  {"G4_STAINLESS-STEEL", G4NistMaterialGroup::Hep, 8.00, 0., kStateSolid,
   "Fe 0.74 Cr 0.18 Ni 0.08"},
  {"G4_CR39", G4NistMaterialGroup::Hep, 1.32, 0., kStateSolid, "C 12 H 18 O 7", true},
  {"G4_OCTADECANOL", G4NistMaterialGroup::Hep, 0.812, 0., kStateSolid, "C 18 H 38 O 1", true},

  {"G4_KEVLAR", G4NistMaterialGroup::Space, 1.44, 0., kStateSolid, "C 14 H 10 N 2 O 2", true},
  {"G4_DACRON", G4NistMaterialGroup::Space, 1.40, 0., kStateSolid, "C 10 H 8 O 4", true},
  {"G4_NEOPRENE", G4NistMaterialGroup::Space, 1.23, 0., kStateSolid, "C 4 H 5 Cl 1", true},

  {"G4_CYTOSINE", G4NistMaterialGroup::Bio, 1.55, 0., kStateSolid, "H 5 C 4 N 3 O 1", true},
  {"G4_THYMINE", G4NistMaterialGroup::Bio, 1.23, 0., kStateSolid, "H 6 C 5 N 2 O 2", true},
  {"G4_URACIL", G4NistMaterialGroup::Bio, 1.32, 0., kStateSolid, "H 4 C 4 N 2 O 2", true},
  {"G4_DEOXYRIBOSE", G4NistMaterialGroup::Bio, 1.5, 0., kStateSolid, "C 5 H 10 O 4", true},
};

const G4int G4NistMaterialData::fNumberOfOthers =
  static_cast<G4int>(sizeof(fOthers) / sizeof(fOthers[0]));
