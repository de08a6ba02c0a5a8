#ifndef EmTestSupport_hh
#define EmTestSupport_hh

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "G4EmMaterialTables.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

// Tables for the reference materials, built once per test program: building
// them is the slow part and every test only reads them.
namespace EmTest
{
// Keeps a measured figure in the test report (--gtest_output=xml), so that a
// change of the physics can be compared figure by figure.
inline void RecordFigure(const std::string& name, G4double value)
{
  std::ostringstream text;
  text.precision(6);
  text << value;
  ::testing::Test::RecordProperty(name, text.str());
}

// Adds a step's deposit to depth bins of the given width from depth 0,
// spread evenly over the depths z0 to z1 it spans (all of it in one bin
// for a step across no depth).
inline void DepositOverDepth(std::vector<G4double>& dose, G4double bin, G4double z0, G4double z1,
                             G4double edep)
{
  if (edep <= 0.) return;
  if (z1 < z0) std::swap(z0, z1);
  const G4double span = z1 - z0;
  const auto last = static_cast<G4double>(dose.size());
  if (span < 1e-9) {
    const G4double i = std::floor(z0 / bin);
    if (i >= 0. && i < last) dose[static_cast<std::size_t>(i)] += edep;
    return;
  }
  for (G4double i = std::max(0., std::floor(z0 / bin)); i < last && i * bin < z1; i += 1.) {
    const G4double overlap = std::min(z1, (i + 1.) * bin) - std::max(z0, i * bin);
    if (overlap > 0.) dose[static_cast<std::size_t>(i)] += edep * overlap / span;
  }
}

enum CoupleIndex : std::size_t
{
  kWater = 0,
  kLead,
  kSodiumIodide,
  kSilicon
};

inline const G4Material* Material(CoupleIndex index)
{
  static const char* const names[] = {"G4_WATER", "G4_Pb", "G4_SODIUM_IODIDE", "G4_Si"};
  return G4NistManager::Instance()->FindOrBuildMaterial(names[index]);
}

// Production thresholds of a 0.7 mm range cut.
inline const G4EmMaterialTables& Tables()
{
  static G4EmMaterialTables* tables = [] {
    auto* t = new G4EmMaterialTables;
    std::vector<G4EmMaterialTables::Couple> couples = {
      {Material(kWater), 2.53 * keV, 277.6 * keV, 277.6 * keV, 70. * keV},
      {Material(kLead), 94.7 * keV, 1.007 * MeV, 1.007 * MeV, 70. * keV},
      {Material(kSodiumIodide), 20. * keV, 500. * keV, 500. * keV, 70. * keV},
      {Material(kSilicon), 5.85 * keV, 423.3 * keV, 423.3 * keV, 70. * keV}};
    t->Build(couples);
    return t;
  }();
  return *tables;
}

inline G4EmChargedParticle Electron()
{
  return G4EmChargedParticle::FromPdg(11, CLHEP::electron_mass_c2, -1.);
}
inline G4EmChargedParticle Positron()
{
  return G4EmChargedParticle::FromPdg(-11, CLHEP::electron_mass_c2, 1.);
}
inline G4EmChargedParticle Proton()
{
  return G4EmChargedParticle::FromPdg(2212, CLHEP::proton_mass_c2, 1.);
}
inline G4EmChargedParticle Muon()
{
  return G4EmChargedParticle::FromPdg(13, G4EmChargedParticle::BaseMass(G4EmSpecies::muon), -1.);
}
}  // namespace EmTest

#endif
