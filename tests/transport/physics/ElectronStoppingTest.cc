#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "EmTestSupport.hh"
#include "G4PhysicalConstants.hh"
#include "G4eBremsstrahlungModel.hh"

namespace
{
struct EstarPoint
{
  G4double energy;
  G4double stopping;  // MeV cm2/g
};

// ESTAR's total stopping powers of a material from the tests' copy of the
// table; a row's last two fields are the numbers (names may hold commas).
std::vector<EstarPoint> EstarTotal(const std::string& material)
{
  std::ifstream in(std::string(SORVIK_TEST_DATA_DIR) + "/data/estar_total.csv");
  std::vector<EstarPoint> points;
  std::string line;
  while (std::getline(in, line)) {
    const auto last = line.rfind(',');
    if (last == std::string::npos || last == 0) continue;
    const auto before = line.rfind(',', last - 1);
    if (before == std::string::npos || line.compare(0, before, material) != 0 ||
        before != material.size())
      continue;
    points.push_back({std::stod(line.substr(before + 1, last - before - 1)) * MeV,
                      std::stod(line.substr(last + 1))});
  }
  return points;
}

// Tables whose thresholds lie above every energy: what they give is the
// unrestricted (total) loss.
const G4EmMaterialTables& UnrestrictedTables(const std::vector<const G4Material*>& materials)
{
  // Kept for the whole program, as the kernel keeps its own tables: the map
  // itself is never destroyed, so the tables stay reachable to the end.
  static auto& built = *new std::map<std::vector<const G4Material*>, G4EmMaterialTables*>;
  G4EmMaterialTables*& tables = built[materials];
  if (tables == nullptr) {
    tables = new G4EmMaterialTables;
    std::vector<G4EmMaterialTables::Couple> couples;
    const G4double above = 10. * TeV;
    for (const G4Material* m : materials) couples.push_back({m, above, above, above, above});
    tables->Build(couples);
  }
  return *tables;
}
}  // namespace

// Collision stopping with the density effect of the material's shells and
// bremsstrahlung, against ESTAR from 10 keV to 1 GeV. One band is known to
// lie outside 2 %: lead from 0.5 to 2 MeV, where the Born-approximation
// bremsstrahlung (with Elwert's factor) gives 8-26 % less radiative loss
// than ESTAR's partial-wave values (about 2 % of the total).
TEST(ElectronStopping, TotalStoppingPowerFollowsEstar)
{
  struct Band
  {
    const char* material;
    G4double from;
    G4double to;
    G4double tolerance;
  };
  const Band bands[] = {
    {"G4_WATER", 10. * keV, 1. * GeV, 0.02}, {"G4_Al", 10. * keV, 1. * GeV, 0.02},
    {"G4_Pb", 10. * keV, 0.5 * MeV, 0.02},   {"G4_Pb", 0.5 * MeV, 2. * MeV, 0.025},
    {"G4_Pb", 2. * MeV, 1. * GeV, 0.02},
  };
  std::vector<const G4Material*> materials;
  std::map<std::string, std::size_t> coupleOf;
  for (const Band& b : bands) {
    if (coupleOf.count(b.material) != 0) continue;
    coupleOf[b.material] = materials.size();
    materials.push_back(G4NistManager::Instance()->FindOrBuildMaterial(b.material));
  }
  const G4EmMaterialTables& tables = UnrestrictedTables(materials);
  for (const Band& b : bands) {
    const std::size_t couple = coupleOf[b.material];
    const std::vector<EstarPoint> estar = EstarTotal(b.material);
    ASSERT_EQ(estar.size(), 25u) << b.material;
    const G4double density = materials[couple]->GetDensity() / (g / cm3);
    int checked = 0;
    for (const EstarPoint& p : estar) {
      if (p.energy < b.from || p.energy >= b.to) continue;
      const G4double kernel = tables.GetDEDX(EmTest::Electron(), couple, p.energy) / density * cm / MeV;
      EXPECT_NEAR(kernel / p.stopping, 1., b.tolerance)
        << b.material << " at " << p.energy / MeV << " MeV: " << kernel << " against " << p.stopping;
      ++checked;
    }
    EXPECT_GT(checked, 0) << b.material;
  }
}

// Below a few MeV nearly all the loss in aluminium and silicon is collision
// loss, whose density effect the published method works out with the
// valence electrons free; counted as bound shells at xraylib's band
// energies they set the effect in too early and the loss came out up to
// 0.6 % low.
TEST(ElectronStopping, CollisionLossOfLightConductorsFollowsEstar)
{
  const char* const names[] = {"G4_Al", "G4_Si"};
  std::vector<const G4Material*> materials;
  for (const char* name : names) materials.push_back(G4NistManager::Instance()->FindOrBuildMaterial(name));
  const G4EmMaterialTables& tables = UnrestrictedTables(materials);
  for (std::size_t couple = 0; couple < materials.size(); ++couple) {
    const std::vector<EstarPoint> estar = EstarTotal(names[couple]);
    ASSERT_EQ(estar.size(), 25u) << names[couple];
    const G4double density = materials[couple]->GetDensity() / (g / cm3);
    for (const EstarPoint& p : estar) {
      if (p.energy < 10. * keV || p.energy > 4. * MeV) continue;
      const G4double kernel = tables.GetDEDX(EmTest::Electron(), couple, p.energy) / density * cm / MeV;
      EXPECT_NEAR(kernel / p.stopping, 1., 0.005)
        << names[couple] << " at " << p.energy / MeV << " MeV: " << kernel << " against " << p.stopping;
    }
  }
}

// ESTAR's published CSDA ranges in water (I = 75 eV; the kernel's water has
// 78 eV, which lengthens them by a few tenths of a per cent).
TEST(ElectronStopping, CsdaRangesInWaterFollowEstar)
{
  const struct
  {
    G4double energy;
    G4double range;  // g/cm2
  } cases[] = {{1. * MeV, 0.4367}, {10. * MeV, 4.975}, {20. * MeV, 9.320}};
  for (const auto& c : cases) {
    const G4double range = EmTest::Tables().GetCSDARange(EmTest::Electron(), EmTest::kWater, c.energy) *
                           EmTest::Material(EmTest::kWater)->GetDensity() / (g / cm2);
    EmTest::RecordFigure("electron_csda_water_" + std::to_string(static_cast<int>(c.energy / MeV)),
                         range);
    EXPECT_NEAR(range / c.range, 1., 0.01) << c.energy / MeV << " MeV: " << range << " g/cm2";
  }
}

// Far above any energy where screening is incomplete, the spectrum is Tsai's
// complete-screening one,
//   k dsigma/dk = 4 alpha r_e^2 {(4/3 - 4/3 y + y^2) [Z^2 (L_rad - f) + Z L'_rad]
//                 + (1 - y) (Z^2 + Z) / 9},
// whose radiation logarithms for the lightest atoms Tsai worked out from
// Hartree-Fock wave functions; the screening the kernel takes from the
// photon data's form factors must give them back.
TEST(ElectronStopping, CompletelyScreenedBremsstrahlungOfLightAtomsFollowsTsai)
{
  const struct
  {
    G4int z;
    G4double lrad;
    G4double lradPrime;
  } atoms[] = {{1, 5.31, 6.144}, {2, 4.79, 5.621}, {3, 4.74, 5.805}};
  const G4double energy = 100. * GeV;
  for (const auto& a : atoms) {
    for (G4double y : {1e-3, 0.3, 0.7}) {
      const G4double z = a.z;
      const G4double tsai =
        4. * fine_structure_const * sqr(classic_electr_radius) *
        ((4. / 3. - 4. / 3. * y + y * y) * (z * z * a.lrad + z * a.lradPrime) +
         (1. - y) * (z * z + z) / 9.);
      const G4double kernel =
        G4eBremsstrahlungModel::ScaledDifferentialCrossSection(a.z, energy, y * energy);
      EXPECT_NEAR(kernel / tsai, 1., 0.005) << "Z = " << a.z << ", y = " << y;
    }
  }
}
