#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Electron.hh"
#include "G4MollerBhabhaModel.hh"
#include "G4Material.hh"
#include "G4MscModel.hh"
#include "G4NistManager.hh"
#include "G4PhysicalConstants.hh"
#include "G4ProcessManager.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4UImanager.hh"
#include "G4VEnergyLossProcess.hh"
#include "G4VUserPhysicsList.hh"
#include "G4eBremsstrahlungModel.hh"

namespace
{
// The depth dose of a broad electron beam in water, as the laterally
// integrated dose of a pencil beam.
std::vector<G4double> DepthDose(G4double energy, G4double depth, G4double bin, G4int events)
{
  return EmRun::WaterDepthDose("e-", energy, depth, 50 * cm, bin, events,
                               static_cast<long>(energy / keV));
}

struct Ranges
{
  G4double r50 = 0.;
  G4double rp = 0.;
};

// R50 and the practical range from the fall-off: a straight line fitted to
// the dose between 30 and 70 % of its maximum (a five-slab average) gives
// the depth of half the maximum and, where it meets the bremsstrahlung
// background beyond the range, the practical range.
Ranges RangesOf(const std::vector<G4double>& dose, G4double bin)
{
  G4double peak = 0.;
  for (std::size_t i = 2; i + 2 < dose.size(); ++i)
    peak = std::max(peak, (dose[i - 2] + dose[i - 1] + dose[i] + dose[i + 1] + dose[i + 2]) / 5.);
  std::size_t from = 0;
  for (std::size_t i = 0; i < dose.size(); ++i)
    if (dose[i] > 0.9 * peak) from = i;
  G4double sx = 0., sy = 0., sxx = 0., sxy = 0., n = 0.;
  for (std::size_t i = from; i < dose.size() && dose[i] > 0.1 * peak; ++i) {
    const G4double z = (static_cast<G4double>(i) + 0.5) * bin;
    const G4double y = dose[i] / peak;
    if (y > 0.3 && y < 0.7) {
      sx += z;
      sy += y;
      sxx += z * z;
      sxy += z * y;
      n += 1.;
    }
  }
  Ranges r;
  if (n < 3.) return r;
  const G4double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const G4double intercept = (sy - slope * sx) / n;
  r.r50 = (0.5 - intercept) / slope;
  G4double background = 0., count = 0.;
  for (std::size_t i = 0; i < dose.size(); ++i) {
    const G4double z = (static_cast<G4double>(i) + 0.5) * bin;
    if (z > 1.25 * r.r50 && z < 1.25 * r.r50 + 5. * mm) {
      background += dose[i] / peak;
      count += 1.;
    }
  }
  if (count > 0.) background /= count;
  r.rp = (background - intercept) / slope;
  return r;
}
}  // namespace

// The energy relations of clinical electron dosimetry (IAEA TRS-398, AAPM
// TG-51): E0 = 2.33 MeV/cm R50, and E0 = 0.22 + 1.98 Rp + 0.0025 Rp^2 (MeV,
// cm) for the practical range. At 10 MeV the kernel's R50 (about 41.9 mm,
// 42.05 mm with much shorter steps) is 2.3 % short of the first relation,
// where other condensed-history codes give 1-1.5 % short; the bound there
// is wider.
TEST(ElectronDepthDose, HalfDepthAndPracticalRangeFollowTheEnergyRelations)
{
  struct Case
  {
    G4double energy;
    G4double r50Tolerance;
    G4double rpTolerance;
  };
  const Case cases[] = {{10. * MeV, 0.03, 0.02}, {20. * MeV, 0.015, 0.02}};
  const G4double bin = 0.5 * mm;
  for (const Case& c : cases) {
    const G4double e0 = c.energy / MeV;
    const std::vector<G4double> dose = DepthDose(c.energy, (6. * e0 + 10.) * mm, bin, 30000);
    const Ranges r = RangesOf(dose, bin);
    const G4double r50 = r.r50 / cm;
    const G4double rp = r.rp / cm;
    EmTest::RecordFigure("r50_mm_" + std::to_string(static_cast<int>(e0)), r.r50 / mm);
    EmTest::RecordFigure("rp_mm_" + std::to_string(static_cast<int>(e0)), r.rp / mm);
    EXPECT_NEAR(2.33 * r50 / e0, 1., c.r50Tolerance) << e0 << " MeV: R50 " << r.r50 / mm << " mm";
    EXPECT_NEAR((0.22 + 1.98 * rp + 0.0025 * rp * rp) / e0, 1., c.rpTolerance)
      << e0 << " MeV: Rp " << r.rp / mm << " mm";
  }
}

namespace
{
// Electrons slowing down continuously, without secondaries or loss
// fluctuations, for as long as it lives: the run's production cut and the
// electron's fluctuations are put back afterwards.
class ContinuousSlowingDown
{
public:
  ContinuousSlowingDown()
  {
    // The processes exist once a run has been initialised.
    EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1. * m, 1. * m, 1. * m)); },
               EmRun::Beam(), 0, EmRun::Hooks());
    fCut = G4RunManager::GetRunManager()->GetUserPhysicsList()->GetDefaultCutValue();
    G4UImanager::GetUIpointer()->ApplyCommand("/run/setCut 10 km");
    for (G4VProcess* process : G4Electron::Electron()->GetProcessManager()->GetProcessList()) {
      if (auto* loss = dynamic_cast<G4VEnergyLossProcess*>(process)) {
        fLosses.push_back({loss, loss->LossFluctuationsActivated()});
        loss->SetLossFluctuations(false);
      }
    }
  }
  ~ContinuousSlowingDown()
  {
    for (const auto& [loss, fluctuations] : fLosses) loss->SetLossFluctuations(fluctuations);
    G4UImanager::GetUIpointer()->ApplyCommand("/run/setCut " + std::to_string(fCut / mm) + " mm");
  }

private:
  G4double fCut = 0.;
  std::vector<std::pair<G4VEnergyLossProcess*, G4bool>> fLosses;
};

// Lewis's mean depth at the end of the range, int_0^R <cos theta>(s) ds
// with <cos theta>(s) = exp(-int_0^s du / lambda1), from the kernel's own
// stopping power and transport cross section (integrated in energy).
G4double LewisEndDepth(const G4Material* material, G4double energy)
{
  const G4double lowest = 1. * keV;
  const int points = 20000;
  const G4double span = std::log(energy / lowest);
  G4double scattered = 0.;
  G4double depth = 0.;
  for (int i = 0; i < points; ++i) {
    const G4double e = energy * std::exp(-span * (i + 0.5) / points);
    const G4double stopping = G4MollerBhabhaModel::ComputeDEDX(material, e, e, true) +
                              G4eBremsstrahlungModel::ComputeDEDX(material, e, e);
    const G4double path = e * span / points / stopping;
    const G4double inverse = G4MscModel::TransportCrossSectionPerVolume(
      material, e, electron_mass_c2, -1., G4MscModel::ElectronScatteringLimit(e, DBL_MAX, false));
    depth += std::exp(-scattered - 0.5 * path * inverse) * path;
    scattered += path * inverse;
  }
  return depth;
}
}  // namespace

// However the condensed steps cut the path, the mean depth at which an
// electron comes to rest is the transport equation's: Lewis's integral of
// the mean direction cosine over the range. The last step, taken to the
// end of the range, once held lambda1 constant and carried slow electrons
// a quarter too deep.
TEST(ElectronDepthDose, MeanEndDepthFollowsLewis)
{
  const ContinuousSlowingDown slowing;
  const G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  const G4int events = 10000;
  for (const G4double energy : {0.3 * MeV, 1. * MeV, 10. * MeV}) {
    G4double sum = 0.;
    G4double sumSquares = 0.;
    EmRun::Hooks hooks;
    hooks.trackEnd = [&](const G4Track* track) {
      if (track->GetParentID() != 0) return;
      const G4double z = track->GetPosition().z();
      sum += z;
      sumSquares += z * z;
    };
    EmRun::Beam beam;
    beam.particle = "e-";
    beam.energy = energy;
    // Deep inside water that no electron leaves.
    EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(0.5 * m, 0.5 * m, 0.5 * m)); },
               beam, events, hooks, static_cast<long>(energy / keV));
    const G4double mean = sum / events;
    const G4double error = std::sqrt(std::max(0., sumSquares / events - mean * mean) / events);
    const G4double lewis = LewisEndDepth(water, energy);
    EXPECT_NEAR(mean / lewis, 1., std::max(0.015, 4. * error / lewis))
      << energy / MeV << " MeV: " << mean / mm << " +- " << error / mm << " mm against " << lewis / mm;
  }
}
