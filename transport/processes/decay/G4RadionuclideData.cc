#include "G4RadionuclideData.hh"

#include <iterator>

// Decay data of the radionuclides met in medical, calibration and shielding
// work.
//
// Sources: the ENSDF evaluations as served by NNDC's NuDat 3 (branching
// ratios, level energies, gamma intensities, Q values from AME2020) and the
// DDEP recommended data of the Laboratoire National Henri Becquerel
// (Cs-137, Co-60, Na-22, Am-241, I-131, Ir-192, Tc-99m). Numbers are rounded
// to the digits that matter here. Branches and transitions weaker than about
// 0.2 % of the decays are left out and their share given to a neighbour;
// with the conversion coefficients below (total over the shells, from the
// evaluations' BrIcc values, some rounded so that intensities balance) the
// main gamma lines come out within about 2 % of their published intensities:
//   Cs-137 661.657 keV 85.1 % (through Ba-137m, 2.55 min, converted 10 %),
//   Co-60 1173.228 and 1332.492 keV 99.85 and 99.98 %, Na-22 1274.537 keV
//   99.94 %, K-40 1460.82 keV 10.66 %, Am-241 59.541 keV 35.9 %, I-131
//   364.490 keV 81.5 %, Ir-192 316.508 keV 82.9 % and 468.069 keV 47.8 %,
//   Tc-99m 140.511 keV 89 %, Na-24 1368.626 and 2754.007 keV 100 %.
//
// Gamma energies are not listed: a photon takes the level difference less
// the recoil of the emitting nucleus. The beta shape is allowed unless the
// transition is unique forbidden (spin change L + 1): Sr-90, Y-90 and
// Cs-137 to Ba-137m (L = 1), K-40 (L = 3). Second-forbidden non-unique
// transitions (Cs-137 and Tc-99 to the ground state) keep the allowed shape.
namespace
{
using Mode = G4RadioactiveDecayMode;
constexpr Mode kIT = Mode::IT;
constexpr Mode kBetaMinus = Mode::BetaMinus;
constexpr Mode kBetaPlus = Mode::BetaPlus;
constexpr Mode kEC = Mode::ElectronCapture;
constexpr Mode kAlpha = Mode::Alpha;

// clang-format off
const G4RadionuclideBranch kBranches[] = {
  //  Z    A   level     mode        BR (%)  daughter level  L   Q (keV)
  // H-3
  {  1,   3,   0.0,     kBetaMinus, 100.0,     0.0,        0,   18.591},
  // C-11
  {  6,  11,   0.0,     kBetaPlus,   99.77,    0.0,        0, 1982.4},
  {  6,  11,   0.0,     kEC,          0.23,    0.0,        0, 1982.4},
  // C-14
  {  6,  14,   0.0,     kBetaMinus, 100.0,     0.0,        0,  156.476},
  // N-13
  {  7,  13,   0.0,     kBetaPlus,   99.82,    0.0,        0, 2220.5},
  {  7,  13,   0.0,     kEC,          0.18,    0.0,        0, 2220.5},
  // O-15
  {  8,  15,   0.0,     kBetaPlus,   99.885,   0.0,        0, 2754.2},
  {  8,  15,   0.0,     kEC,          0.115,   0.0,        0, 2754.2},
  // F-18
  {  9,  18,   0.0,     kBetaPlus,   96.73,    0.0,        0, 1655.9},
  {  9,  18,   0.0,     kEC,          3.27,    0.0,        0, 1655.9},
  // Na-22
  { 11,  22,   0.0,     kBetaPlus,   90.33, 1274.537,      0, 2843.2},
  { 11,  22,   0.0,     kEC,          9.61, 1274.537,      0, 2843.2},
  { 11,  22,   0.0,     kBetaPlus,    0.06,    0.0,        2, 2843.2},
  // Na-24
  { 11,  24,   0.0,     kBetaMinus, 100.0,  4122.889,      0, 5515.5},
  // P-32
  { 15,  32,   0.0,     kBetaMinus, 100.0,     0.0,        0, 1710.66},
  // K-40
  { 19,  40,   0.0,     kBetaMinus,  89.28,    0.0,        3, 1310.89},
  { 19,  40,   0.0,     kEC,         10.66, 1460.859,      0, 1504.40},
  { 19,  40,   0.0,     kEC,          0.06,    0.0,        0, 1504.40},
  // Co-60
  { 27,  60,   0.0,     kBetaMinus,  99.88, 2505.753,      0, 2822.8},
  { 27,  60,   0.0,     kBetaMinus,   0.12, 1332.514,      2, 2822.8},
  // Sr-90
  { 38,  90,   0.0,     kBetaMinus, 100.0,     0.0,        1,  546.0},
  // Y-90
  { 39,  90,   0.0,     kBetaMinus, 100.0,     0.0,        1, 2278.5},
  // Tc-99
  { 43,  99,   0.0,     kBetaMinus, 100.0,     0.0,        0,  297.5},
  // Tc-99m
  { 43,  99, 142.6836,  kIT,        100.0,     0.0,        0,  142.6836},
  // I-131
  { 53, 131,   0.0,     kBetaMinus,  89.65,  364.490,      0,  970.8},
  { 53, 131,   0.0,     kBetaMinus,   7.23,  636.990,      0,  970.8},
  { 53, 131,   0.0,     kBetaMinus,   2.08,  722.911,      0,  970.8},
  { 53, 131,   0.0,     kBetaMinus,   0.65,  666.933,      0,  970.8},
  { 53, 131,   0.0,     kBetaMinus,   0.39,  163.930,      0,  970.8},
  // Cs-137
  { 55, 137,   0.0,     kBetaMinus,  94.70,  661.659,      1, 1175.63},
  { 55, 137,   0.0,     kBetaMinus,   5.30,    0.0,        0, 1175.63},
  // Ba-137m
  { 56, 137, 661.659,   kIT,        100.0,     0.0,        0,  661.659},
  // Ir-192: beta- to Pt-192, EC to Os-192
  { 77, 192,   0.0,     kBetaMinus,  48.10,  784.577,      0, 1454.3},
  { 77, 192,   0.0,     kBetaMinus,  41.45,  920.918,      0, 1454.3},
  { 77, 192,   0.0,     kBetaMinus,   5.69, 1201.045,      0, 1454.3},
  { 77, 192,   0.0,     kEC,          3.87,  690.369,      0, 1046.3},
  { 77, 192,   0.0,     kEC,          0.75,  580.279,      0, 1046.3},
  { 77, 192,   0.0,     kEC,          0.14,  489.061,      0, 1046.3},
  // Am-241
  { 95, 241,   0.0,     kAlpha,      84.8,    59.541,      0, 5637.82},
  { 95, 241,   0.0,     kAlpha,      13.1,   102.959,      0, 5637.82},
  { 95, 241,   0.0,     kAlpha,       1.66,  158.497,      0, 5637.82},
  { 95, 241,   0.0,     kAlpha,       0.225,  33.196,      0, 5637.82},
  { 95, 241,   0.0,     kAlpha,       0.215,   0.0,        0, 5637.82},
};

const G4NuclearLevelTransition kTransitions[] = {
  //  Z    A   from (keV)  to (keV)  share   alpha    K share
  // Ne-22 (Na-22)
  { 10,  22, 1274.537,    0.0,     1.0,    6.8e-6,  0.9},
  // Mg-24 (Na-24)
  { 12,  24, 4122.889, 1368.672,   1.0,    0.0,     0.9},
  { 12,  24, 1368.672,    0.0,     1.0,    0.0,     0.9},
  // Ar-40 (K-40)
  { 18,  40, 1460.859,    0.0,     1.0,    0.0,     0.9},
  // Ni-60 (Co-60)
  { 28,  60, 2505.753, 1332.514,   1.0,    1.68e-4, 0.9},
  { 28,  60, 1332.514,    0.0,     1.0,    1.28e-4, 0.9},
  // Tc-99 (Tc-99m): the 2.2 keV transition is converted all but always
  { 43,  99,  142.6836, 140.511,   0.991,  1.0e9,   0.0},
  { 43,  99,  142.6836,   0.0,     0.009, 38.0,     0.7},
  { 43,  99,  140.511,    0.0,     1.0,    0.115,   0.87},
  // Xe-131 (I-131); the 163.930 keV isomer (11.9 d) de-excites at once here
  { 54, 131,   80.185,    0.0,     1.0,    1.58,    0.84},
  { 54, 131,  163.930,    0.0,     1.0,   50.0,     0.6},
  { 54, 131,  341.14,   163.930,   1.0,    0.06,    0.8},
  { 54, 131,  364.490,    0.0,     0.928,  0.0207,  0.83},
  { 54, 131,  364.490,   80.185,   0.072,  0.05,    0.84},
  { 54, 131,  636.990,    0.0,     1.0,    0.0067,  0.85},
  { 54, 131,  666.933,  163.930,   0.57,   0.005,   0.85},
  { 54, 131,  666.933,  341.14,    0.43,   0.01,    0.85},
  { 54, 131,  722.911,    0.0,     0.89,   0.003,   0.85},
  { 54, 131,  722.911,   80.185,   0.11,   0.004,   0.85},
  // Ba-137 (Ba-137m, Cs-137)
  { 56, 137,  661.659,    0.0,     1.0,    0.1124,  0.815},
  // Os-192 (Ir-192 EC)
  { 76, 192,  205.794,    0.0,     1.0,    0.27,    0.6},
  { 76, 192,  489.061,  205.794,   0.38,   0.05,    0.8},
  { 76, 192,  489.061,    0.0,     0.62,   0.02,    0.8},
  { 76, 192,  580.279,  205.794,   1.0,    0.03,    0.8},
  { 76, 192,  690.369,  205.794,   0.842,  0.02,    0.8},
  { 76, 192,  690.369,  489.061,   0.158,  0.3,     0.7},
  // Pt-192 (Ir-192 beta-)
  { 78, 192,  316.508,    0.0,     1.0,    0.0827,  0.72},
  { 78, 192,  612.462,  316.508,   0.852,  0.1075,  0.75},
  { 78, 192,  612.462,    0.0,     0.148,  0.0135,  0.8},
  { 78, 192,  784.577,  316.508,   1.0,    0.026,   0.8},
  { 78, 192,  920.918,  612.462,   0.787,  0.0985,  0.8},
  { 78, 192,  920.918,  316.508,   0.204,  0.015,   0.8},
  { 78, 192,  920.918,  784.577,   0.009,  1.0,     0.8},
  { 78, 192, 1201.045,  612.462,   0.826,  0.016,   0.8},
  { 78, 192, 1201.045,  784.577,   0.122,  0.03,    0.8},
  { 78, 192, 1201.045,  316.508,   0.052,  0.005,   0.8},
  // Np-237 (Am-241); every level lies below the K edge (118.7 keV)
  { 93, 237,   33.196,    0.0,     1.0,  181.0,     0.0},
  { 93, 237,   59.541,    0.0,     0.772,  1.14,    0.0},
  { 93, 237,   59.541,   33.196,   0.228,  8.84,    0.0},
  { 93, 237,  102.959,   59.541,   1.0,  201.0,     0.0},
  { 93, 237,  158.497,  102.959,   1.0,   50.0,     0.0},
};
// clang-format on
}  // namespace

G4int G4RadionuclideData::GetNumberOfBranches()
{
  return static_cast<G4int>(std::size(kBranches));
}

const G4RadionuclideBranch& G4RadionuclideData::GetBranch(G4int index)
{
  return kBranches[index];
}

G4int G4RadionuclideData::GetNumberOfTransitions()
{
  return static_cast<G4int>(std::size(kTransitions));
}

const G4NuclearLevelTransition& G4RadionuclideData::GetTransition(G4int index)
{
  return kTransitions[index];
}
