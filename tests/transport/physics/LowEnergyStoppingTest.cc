#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4EmLowEnergyStopping.hh"
#include "G4Step.hh"
#include "G4Track.hh"

// Electronic stopping of protons and alphas below 2 MeV per nucleon against
// the NIST PSTAR and ASTAR tables, read here from the data files the kernel
// carries, independently of the source the build generates from them.
namespace
{
struct Reference
{
  std::vector<G4double> energy;  // MeV
  std::vector<G4double> value;   // MeV cm2/g
};
using ReferenceSet = std::map<std::string, Reference>;

const ReferenceSet& ReadReference(const std::string& file)
{
  static std::map<std::string, ReferenceSet> cache;
  auto found = cache.find(file);
  if (found != cache.end()) return found->second;
  ReferenceSet& set = cache[file];
  std::ifstream in(std::string(SORVIK_STOPPING_DATA_DIR) + "/" + file);
  if (!in) ADD_FAILURE() << "cannot read " << file;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string material, energy, value;
    if (!std::getline(row, material, ',') || !std::getline(row, energy, ',') ||
        !std::getline(row, value))
      continue;
    set[material].energy.push_back(std::stod(energy));
    set[material].value.push_back(std::stod(value));
  }
  return set;
}

const ReferenceSet& Pstar() { return ReadReference("pstar_electronic.csv"); }
const ReferenceSet& Astar() { return ReadReference("astar_electronic.csv"); }

G4EmChargedParticle Alpha()
{
  return G4EmChargedParticle::FromPdg(1000020040, G4EmChargedParticle::BaseMass(G4EmSpecies::alpha), 2.);
}

// Largest relative deviation of a stopping (energy per length, of kinetic
// energy) from a reference between two energies.
template <typename Stopping>
G4double WorstDeviation(const Reference& reference, G4double density, G4double from, G4double to,
                        Stopping stopping, G4double* where = nullptr)
{
  G4double worst = 0.;
  for (std::size_t i = 0; i < reference.energy.size(); ++i) {
    const G4double e = reference.energy[i] * MeV;
    if (e < from * (1. - 1e-9) || e > to * (1. + 1e-9)) continue;
    const G4double mass = stopping(e) / density / (MeV * cm2 / g);
    const G4double deviation = mass / reference.value[i] - 1.;
    if (std::abs(deviation) > std::abs(worst)) {
      worst = deviation;
      if (where != nullptr) *where = e;
    }
  }
  return worst;
}
}  // namespace

// Through the kernel's own tables, as a run reads them (electron cut above
// every transfer, so the loss is the whole electronic stopping once the
// nuclear stopping is taken off). Water and air read ICRU 90, which lies up
// to 1.9 % below PSTAR/ASTAR.
TEST(LowEnergyStopping, ReferenceMaterialsFollowPstarAndAstarWithinTwoPercent)
{
  const char* const names[] = {"G4_WATER", "G4_AIR", "G4_Al", "G4_Pb"};
  std::vector<G4EmMaterialTables::Couple> couples;
  for (const char* name : names) {
    couples.push_back({G4NistManager::Instance()->FindOrBuildMaterial(name), 1. * TeV, 1. * TeV,
                       1. * TeV, 70. * keV});
  }
  G4EmMaterialTables tables;
  tables.Build(couples);
  for (std::size_t couple = 0; couple < couples.size(); ++couple) {
    const std::string name = names[couple];
    const G4double density = couples[couple].material->GetDensity();
    struct Case
    {
      const char* particle;
      G4EmChargedParticle definition;
      const Reference& reference;
      G4double from;
      G4double to;
    };
    const Case cases[] = {{"proton", EmTest::Proton(), Pstar().at(name), 10. * keV, 2. * MeV},
                          {"alpha", Alpha(), Astar().at(name), 40. * keV, 8. * MeV}};
    for (const Case& c : cases) {
      const G4EmLowEnergyStopping nuclear(couples[couple].material, c.definition.base);
      G4double where = 0.;
      const G4double worst = WorstDeviation(
        c.reference, density, c.from, c.to,
        [&](G4double e) {
          return tables.GetDEDX(c.definition, couple, e) - nuclear.NuclearDEDX(e);
        },
        &where);
      EmTest::RecordFigure(std::string("worst_") + c.particle + "_" + name, worst);
      EXPECT_LT(std::abs(worst), 0.02)
        << c.particle << " in " << name << ": " << worst * 100. << " % at " << where / MeV << " MeV";
    }
  }
}

// Every PSTAR/ASTAR material the kernel builds by its NIST name reads its
// table (or ICRU 90's).
TEST(LowEnergyStopping, EveryTabulatedMaterialWithinFivePercent)
{
  G4int built = 0;
  G4double worstOfAll[2] = {0., 0.};
  for (const auto& [name, protons] : Pstar()) {
    const G4Material* material = G4NistManager::Instance()->FindOrBuildMaterial(name);
    if (material == nullptr) {
      ADD_FAILURE() << name << " is not built";
      continue;
    }
    ++built;
    const G4double density = material->GetDensity();
    for (G4EmSpecies species : {G4EmSpecies::proton, G4EmSpecies::alpha}) {
      const G4EmLowEnergyStopping stopping(material, species);
      EXPECT_NE(stopping.GetSource(), G4EmLowEnergyStopping::Source::braggAdditivity) << name;
      const bool alpha = species == G4EmSpecies::alpha;
      const G4double worst = WorstDeviation(
        alpha ? Astar().at(name) : protons, density, alpha ? 40. * keV : 10. * keV,
        alpha ? 8. * MeV : 2. * MeV,
        [&](G4double e) { return stopping.ComputeDEDX(e, 1. * TeV) - stopping.NuclearDEDX(e); });
      EXPECT_LT(std::abs(worst), 0.05) << (alpha ? "alpha" : "proton") << " in " << name;
      worstOfAll[alpha] = std::max(worstOfAll[alpha], std::abs(worst));
    }
  }
  EXPECT_EQ(built, 74);
  EmTest::RecordFigure("worst_proton_all", worstOfAll[0]);
  EmTest::RecordFigure("worst_alpha_all", worstOfAll[1]);
}

// Materials without a table add the per-element fits. For elements whose
// fits PSTAR/ASTAR follow (protons up to 300 keV, alphas up to 2 MeV), a
// material made by hand, not by NIST name, lands on the NIST table.
TEST(LowEnergyStopping, UntabulatedMaterialsAddTheElementFits)
{
  struct Case
  {
    const char* name;
    G4double z;
    G4double a;  // g/mole
    G4double density;  // g/cm3
    const char* nistName;
    G4EmSpecies species;
    G4double from;
    G4double to;
    G4double tolerance;
  };
  const Case cases[] = {
    {"HandMadeSilicon", 14., 28.0855, 2.33, "G4_Si", G4EmSpecies::proton, 10. * keV, 300. * keV, 0.005},
    {"HandMadeCopper", 29., 63.546, 8.96, "G4_Cu", G4EmSpecies::proton, 10. * keV, 300. * keV, 0.005},
    {"HandMadeLead", 82., 207.2, 11.35, "G4_Pb", G4EmSpecies::proton, 10. * keV, 300. * keV, 0.005},
    {"HandMadeIron", 26., 55.845, 7.874, "G4_Fe", G4EmSpecies::alpha, 40. * keV, 2. * MeV, 0.02},
    {"HandMadeCopper", 29., 63.546, 8.96, "G4_Cu", G4EmSpecies::alpha, 40. * keV, 2. * MeV, 0.02},
  };
  for (const Case& c : cases) {
    const G4Material* material = G4Material::GetMaterial(c.name, false);
    if (material == nullptr) material = new G4Material(c.name, c.z, c.a * g / mole, c.density * g / cm3);
    const G4EmLowEnergyStopping stopping(material, c.species);
    EXPECT_EQ(stopping.GetSource(), G4EmLowEnergyStopping::Source::braggAdditivity) << c.name;
    const bool alpha = c.species == G4EmSpecies::alpha;
    G4double where = 0.;
    const G4double worst =
      WorstDeviation((alpha ? Astar() : Pstar()).at(c.nistName), material->GetDensity(), c.from,
                     c.to, [&](G4double e) { return stopping.ElectronicDEDX(e); }, &where);
    EXPECT_LT(std::abs(worst), c.tolerance)
      << c.name << (alpha ? " alpha " : " proton ") << worst * 100. << " % at " << where / MeV;
  }
}

// The published stopping meets Bethe-Bloch at 2 MeV per nucleon without a
// step, with and without delta rays above a cut, whichever source it has.
TEST(LowEnergyStopping, ContinuousAcrossTheJoin)
{
  const char* const names[] = {"G4_WATER", "G4_Pb", "G4_Al", "G4_BONE_COMPACT_ICRU", "G4_CONCRETE", "G4_lH2"};
  for (const char* name : names) {
    const G4Material* material = G4NistManager::Instance()->FindOrBuildMaterial(name);
    ASSERT_NE(material, nullptr) << name;
    for (G4EmSpecies species : {G4EmSpecies::proton, G4EmSpecies::alpha, G4EmSpecies::muon}) {
      const G4EmLowEnergyStopping stopping(material, species);
      const G4double join = stopping.GetJoinEnergy();
      for (G4double cut : {1. * keV, 1. * TeV}) {
        const G4double below = stopping.ComputeDEDX(join * (1. - 1e-7), cut);
        const G4double above = stopping.ComputeDEDX(join * (1. + 1e-7), cut);
        EXPECT_NEAR(above / below, 1., 0.01)
          << name << " species " << static_cast<int>(species) << " cut " << cut / keV << " keV";
      }
    }
  }
}

// The continuous-slowing-down range that a table of electronic stopping
// gives, in g/cm2: the integral of 1/S from the table's first energy, below
// which the stopping is taken to grow as the square root of the energy.
G4double TableRange(const Reference& table, G4double energy)
{
  const G4double e0 = table.energy.front();
  G4double range = 2. * e0 / table.value.front();
  const int steps = 4000;
  const G4double a = std::log(e0);
  const G4double b = std::log(energy);
  for (int i = 0; i < steps; ++i) {
    const G4double e = std::exp(a + (i + 0.5) * (b - a) / steps);
    const auto upper = std::upper_bound(table.energy.begin(), table.energy.end(), e);
    const std::size_t k = std::min<std::size_t>(upper - table.energy.begin(), table.energy.size() - 1);
    const G4double t = std::log(e / table.energy[k - 1]) / std::log(table.energy[k] / table.energy[k - 1]);
    const G4double stopping =
      std::exp(std::log(table.value[k - 1]) + t * std::log(table.value[k] / table.value[k - 1]));
    range += e / stopping * (b - a) / steps;
  }
  return range;
}

// A real run: 5 MeV alphas entering air come to rest where the published
// table says, a little short of its range (nuclear stopping and scattering
// shorten the depth reached). At the density of dry air at 20 degrees that
// is about 3.6 cm, not the 3.5 cm of the textbooks, which are for denser air.
TEST(LowEnergyStopping, FiveMeVAlphasStopInAirWhereTheTableSays)
{
  const G4double half = 5. * cm;
  G4double depthSum = 0.;
  G4int stopped = 0;
  EmRun::Hooks hooks;
  hooks.trackEnd = [&](const G4Track* track) {
    if (track->GetParentID() != 0) return;
    depthSum += track->GetPosition().z() + half;
    ++stopped;
  };
  EmRun::Beam beam;
  beam.particle = "alpha";
  beam.energy = 5. * MeV;
  beam.position = G4ThreeVector(0., 0., -half - 1. * mm);
  EmRun::Run([half] { return EmRun::BoxInWorld("G4_AIR", G4ThreeVector(20. * cm, 20. * cm, half)); },
             beam, 200, hooks);
  ASSERT_EQ(stopped, 200);
  const G4double depth = depthSum / stopped;
  EmTest::RecordFigure("alpha_5MeV_air_depth_cm", depth / cm);
  const G4Material* air = G4NistManager::Instance()->FindOrBuildMaterial("G4_AIR");
  const G4double range = TableRange(Astar().at("G4_AIR"), 5.) * (g / cm2) / air->GetDensity();
  EmTest::RecordFigure("alpha_5MeV_air_table_range_cm", range / cm);
  EXPECT_GT(depth, 0.97 * range) << depth / cm << " cm against " << range / cm << " cm";
  EXPECT_LT(depth, range) << depth / cm << " cm against " << range / cm << " cm";
  EXPECT_NEAR(depth, 3.6 * cm, 0.1 * cm) << depth / cm << " cm";
}
