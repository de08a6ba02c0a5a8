#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Material.hh"
#include "G4ParticleTable.hh"
#include "G4ProcessManager.hh"
#include "G4ScatteringPower.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VDiscreteProcess.hh"

namespace
{
// A user's step limit: no step of the particle longer than the cap.
class StepCap : public G4VDiscreteProcess
{
public:
  explicit StepCap(G4double cap) : G4VDiscreteProcess("stepCap", fUserDefined), fCap(cap) {}
  G4double PostStepGetPhysicalInteractionLength(const G4Track&, G4double,
                                                G4ForceCondition* condition) override
  {
    *condition = NotForced;
    return fCap;
  }
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step&) override
  {
    aParticleChange.Initialize(track);
    return &aParticleChange;
  }

protected:
  G4double GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*) override { return DBL_MAX; }

private:
  G4double fCap;
};

// Puts a step cap on protons for as long as it lives.
class CappedProtons
{
public:
  explicit CappedProtons(G4double cap)
  {
    fManager = G4ParticleTable::GetParticleTable()->FindParticle("proton")->GetProcessManager();
    fCap = new StepCap(cap);
    fManager->AddDiscreteProcess(fCap);
  }
  ~CappedProtons()
  {
    fManager->RemoveProcess(fCap);
    delete fCap;
  }
  CappedProtons(const CappedProtons&) = delete;
  CappedProtons& operator=(const CappedProtons&) = delete;

private:
  G4ProcessManager* fManager = nullptr;
  StepCap* fCap = nullptr;
};

// Gottschalk's differential Moliere scattering power (Med. Phys. 37 (2010)
// 352) of water for a proton of p beta c = pv that entered with p1v1 (MeV),
// per cm: the published form and scattering length, written out here
// apart from the kernel's.
G4double DifferentialMoliereWater(G4double pv, G4double p1v1)
{
  const G4double xs = 46.88;  // cm
  const G4double l = std::log10(1. - (pv / p1v1) * (pv / p1v1));
  const G4double g = std::log10(pv);
  const G4double f = 0.5244 + 0.1975 * l + 0.2320 * g - 0.0098 * g * l;
  return f * (15.0 / pv) * (15.0 / pv) / xs;
}

G4double PBeta(G4double kineticEnergy)
{
  const G4double mass = EmTest::Proton().mass;
  return kineticEnergy * (kineticEnergy + 2. * mass) / (kineticEnergy + mass);
}

// The kinetic energy of a proton in water with the given continuous-
// slowing-down range, below `energy`.
G4double EnergyOfCsdaRange(G4double residual, G4double energy)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  G4double low = 0.;
  G4double high = energy;
  for (int k = 0; k < 60; ++k) {
    const G4double mid = 0.5 * (low + high);
    (tables.GetCSDARange(EmTest::Proton(), EmTest::kWater, mid) < residual ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

// Fermi-Eyges theory for a pencil beam entering water at z = 0:
// sigma_x^2(z) = int_0^z (z - s)^2 T(s) ds, with the protons' p beta c at
// depth s from the kernel's own continuous-slowing-down range.
//
// Near the end of the range the protons that cross a plane are no longer
// the beam's mean proton: those that lost more on the way have stopped
// short, and those that cross kept more energy than the mean, so scattered
// less. There each crossing proton is followed along the mean history that
// leads to its own residual range r at the plane: its range excess over
// the mean, d = r - (R - z), built up as energy-loss straggling builds it,
// in proportion to the straggling variance gathered so far (Bohr's, per
// unit path kappa ~ (1 - beta^2 / 2) / (1 - beta^2), in residual range
// kappa / S^2), and the theory's variance is the mean over the crossings.
// At the Bragg peak this takes 0.2 % off the mean proton's sigma, at
// 100 and 200 MeV alike; halfway along the range both agree to 1e-4.
class FermiEyges
{
public:
  FermiEyges(G4double energy)
  {
    fRange = EmTest::Tables().GetCSDARange(EmTest::Proton(), EmTest::kWater, energy);
    const G4double p1v1 = PBeta(energy) / MeV;
    const G4double mass = EmTest::Proton().mass;
    // Midpoints of a fine grid in residual range: the power's logarithmic
    // rise at the entrance is integrable.
    fStep = fRange / kPoints;
    std::vector<G4double> energies(kPoints + 1);
    for (int j = 0; j <= kPoints; ++j) energies[j] = EnergyOfCsdaRange(j * fStep, energy);
    fPower.resize(kPoints);
    fStraggled.assign(kPoints + 1, 0.);
    // The straggling gathered from the entrance down to each residual range.
    for (int j = kPoints - 1; j >= 0; --j) {
      const G4double t = EnergyOfCsdaRange((j + 0.5) * fStep, energy);
      fPower[j] = DifferentialMoliereWater(PBeta(t) / MeV, p1v1) / cm;
      const G4double gamma = 1. + t / mass;
      const G4double beta2 = 1. - 1. / (gamma * gamma);
      const G4double stopping = (energies[j + 1] - energies[j]) / fStep;
      fStraggled[j] = fStraggled[j + 1] +
                      (1. - 0.5 * beta2) / (1. - beta2) / (stopping * stopping) * fStep;
    }
  }
  G4double Range() const { return fRange; }
  // For the beam's mean proton.
  G4double Sigma(G4double z) const { return std::sqrt(Variance(z, 0.)); }
  // Over the protons that cross the plane at z with the given residual
  // ranges: the theory for the protons the simulation sees there.
  G4double Sigma(G4double z, const std::vector<G4double>& residuals) const
  {
    G4double sum = 0.;
    for (G4double r : residuals) sum += Variance(z, r - (fRange - z));
    return std::sqrt(sum / static_cast<G4double>(residuals.size()));
  }

private:
  static constexpr int kPoints = 8000;
  // Linear in the residual range between the grid's midpoints.
  static G4double At(const std::vector<G4double>& table, G4double x)
  {
    const G4double u = std::clamp(x, 0., static_cast<G4double>(table.size() - 1));
    const auto i = std::min(static_cast<std::size_t>(u), table.size() - 2);
    return table[i] + (u - static_cast<G4double>(i)) * (table[i + 1] - table[i]);
  }
  // For a proton whose residual range at z is `excess` above the mean's.
  G4double Variance(G4double z, G4double excess) const
  {
    const G4double straggledAtZ = At(fStraggled, (fRange - z) / fStep);
    G4double sum = 0.;
    for (int i = 0; i < kPoints; ++i) {
      const G4double s = (i + 0.5) * fStep;
      if (s >= z) break;
      const G4double shift =
        excess == 0. ? 0. : excess * At(fStraggled, (fRange - s) / fStep) / straggledAtZ;
      sum += (z - s) * (z - s) * At(fPower, (fRange - s + shift) / fStep - 0.5) * fStep;
    }
    return sum;
  }

  G4double fRange = 0.;
  G4double fStep = 0.;
  std::vector<G4double> fPower;      // at the midpoints of the residual-range grid
  std::vector<G4double> fStraggled;  // at its points
};

struct Beam
{
  std::vector<G4double> planes;  // depths at which the crossings are kept
  std::vector<G4double> sum2;    // sum of x^2 + y^2 of the crossings
  std::vector<G4double> sum4;    // sum of x^4 + y^4
  std::vector<G4double> count;   // crossings
  // The crossings' continuous-slowing-down residual ranges.
  std::vector<std::vector<G4double>> residuals;
  std::vector<G4double> dose;    // primaries' deposit per depth bin
  G4double bin = 0.;
  G4double Rms(std::size_t i) const { return std::sqrt(sum2[i] / (2. * count[i])); }
  // Relative error of the rms, from the spread of the squares.
  G4double RmsError(std::size_t i) const
  {
    const G4double n = 2. * count[i];
    const G4double v = sum2[i] / n;
    return 0.5 * std::sqrt((sum4[i] / n - v * v) / n) / v;
  }
};

// A proton pencil beam into a water box from its face at z = -half: where
// the primaries cross each plane, and their deposit per depth bin.
Beam RunBeam(G4double energy, G4double depth, const std::vector<G4double>& planes, G4double bin,
             G4int events, long seed)
{
  Beam b;
  b.planes = planes;
  b.sum2.assign(planes.size(), 0.);
  b.sum4.assign(planes.size(), 0.);
  b.count.assign(planes.size(), 0.);
  b.residuals.assign(planes.size(), {});
  b.bin = bin;
  b.dose.assign(static_cast<std::size_t>(depth / bin), 0.);
  const G4double half = 0.5 * depth;
  std::size_t next = 0;
  EmRun::Hooks hooks;
  hooks.trackStart = [&next](const G4Track*) { next = 0; };
  hooks.step = [&](const G4Step* step) {
    G4Track* track = step->GetTrack();
    if (track->GetParentID() != 0) {
      track->SetTrackStatus(fStopAndKill);
      return;
    }
    const G4ThreeVector a = step->GetPreStepPoint()->GetPosition();
    const G4ThreeVector c = step->GetPostStepPoint()->GetPosition();
    // Spread over the depths the step spans: steps of 10 mm would
    // otherwise heap their deposits at their midpoints.
    EmTest::DepositOverDepth(b.dose, bin, a.z() + half, c.z() + half, step->GetTotalEnergyDeposit());
    for (; next < b.planes.size() && c.z() + half > b.planes[next]; ++next) {
      const G4double z = b.planes[next] - half;
      if (a.z() > z) continue;  // came back across it
      const G4double along = (z - a.z()) / (c.z() - a.z());
      const G4ThreeVector p = a + along * (c - a);
      const G4double before = step->GetPreStepPoint()->GetKineticEnergy();
      const G4double energy =
        before + along * (step->GetPostStepPoint()->GetKineticEnergy() - before);
      b.residuals[next].push_back(
        EmTest::Tables().GetCSDARange(EmTest::Proton(), EmTest::kWater, energy));
      b.sum2[next] += p.x() * p.x() + p.y() * p.y();
      b.sum4[next] += std::pow(p.x(), 4) + std::pow(p.y(), 4);
      b.count[next] += 1.;
    }
  };
  EmRun::Beam beam;
  beam.particle = "proton";
  beam.energy = energy;
  beam.position = G4ThreeVector(0., 0., -half - 1e-3 * mm);
  EmRun::Run(
    [half] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(20. * cm, 20. * cm, half)); },
    beam, events, hooks, seed);
  return b;
}
}  // namespace

// The scattering length of water from the elements' published form and the
// mass-fraction rule for compounds: 46.88 cm.
TEST(ProtonLateralSpread, ScatteringLengthOfWater)
{
  const G4double xs = G4ScatteringPower::ScatteringLength(EmTest::Material(EmTest::kWater));
  EmTest::RecordFigure("scattering_length_water_cm", xs / cm);
  EXPECT_NEAR(xs / (46.88 * cm), 1., 1e-3) << xs / cm;
}

// The variances of a proton's steps add up to the integral of the power
// along its path, however the path is cut: from the entrance, where the
// power rises from minus infinity, to 2 mm before the end of the range,
// in steps of at most 10, 1, 0.1 and 0.01 mm and of the 0.2-of-the-range
// step function, p beta c at the ends of each step from the range. Within
// 0.5 %: a step takes p beta c as falling linearly along it.
TEST(ProtonLateralSpread, StepVariancesAddUpToTheIntegralOfThePower)
{
  const G4double inverseLength = 1. / (46.88 * cm);
  for (G4double energy : {100. * MeV, 200. * MeV}) {
    const G4double range = EmTest::Tables().GetCSDARange(EmTest::Proton(), EmTest::kWater, energy);
    const G4double depth = range - 2. * mm;
    const G4double p1v1 = PBeta(energy);
    const G4ScatteringPower::Start start = G4ScatteringPower::Start::Of(p1v1);
    const int n = 40000;
    G4double integral = 0.;
    for (int i = 0; i < n; ++i) {
      const G4double s = (i + 0.5) * depth / n;
      integral += G4ScatteringPower::Power(inverseLength, PBeta(EnergyOfCsdaRange(range - s, energy)),
                                           p1v1, 1.) *
                  depth / n;
    }
    // The reference from the published form, apart from the kernel's.
    G4double published = 0.;
    for (int i = 0; i < n; ++i) {
      const G4double s = (i + 0.5) * depth / n;
      published += DifferentialMoliereWater(PBeta(EnergyOfCsdaRange(range - s, energy)) / MeV,
                                            p1v1 / MeV) *
                   (depth / n) / cm;
    }
    EXPECT_NEAR(integral / published, 1., 1e-9);
    for (G4double cap : {10. * mm, 1. * mm, 0.1 * mm, 0.01 * mm}) {
      G4double sum = 0.;
      G4double t = energy;
      for (G4double done = 0.; done < depth * (1. - 1e-12);) {
        const G4double residual = range - done;
        const G4double function = 0.2 * residual + 0.1 * mm * 0.8 * (2. - 0.1 * mm / residual);
        const G4double step = std::min({cap, function, depth - done});
        const G4double end = EnergyOfCsdaRange(residual - step, energy);
        sum += G4ScatteringPower::VarianceOfStep(inverseLength, PBeta(t), PBeta(end), start, 1.,
                                                 step);
        t = end;
        done += step;
      }
      EmTest::RecordFigure("variance_ratio_" + std::to_string(static_cast<int>(energy / MeV)) +
                             "MeV_cap_um_" + std::to_string(static_cast<int>(cap / um)),
                           sum / integral);
      EXPECT_NEAR(sum / integral, 1., 5e-3) << energy / MeV << " MeV, steps of " << cap / mm << " mm";
    }
  }
}

// The lateral rms of proton pencil beams in water, halfway along the range
// and at the Bragg peak, against Fermi-Eyges theory with the differential
// Moliere scattering power, whatever the step limit.
TEST(ProtonLateralSpread, PencilBeamsInWaterFollowFermiEyges)
{
  // The physics exists once a run has set it up.
  EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1. * cm, 1. * cm, 1. * cm)); },
             EmRun::Beam(), 0, EmRun::Hooks());
  struct Case
  {
    G4double energy;
    G4double cap;
    G4int events;
  };
  // At the Bragg peak the beam sits up to 1.3 % below the theory, with no
  // trend in the step limit (200 MeV 0.990, 0.993 and 0.987 for 10, 1 and
  // 0.1 mm from 120 000, 72 000 and 102 000 events; 100 MeV 0.996, 0.992
  // and 1.000 from 60 000, 60 000 and 30 000), and halfway within 0.5 % of
  // it but for 10 mm steps at 100 MeV (1.012: a step's deflection is
  // hinged uniformly along it, where the power rises along it, most of all
  // on the first step from the entrance). So events enough for a
  // statistical error of the rms of at most 0.5 % at the peak: the 3 %
  // then lies three standard errors or more from where the beam is (with
  // 6000 events the error was 0.7 %, and one seed in six gave 0.971 at
  // 200 MeV with 0.1 mm steps).
  const Case cases[] = {{100. * MeV, 10. * mm, 12000}, {100. * MeV, 1. * mm, 12000},
                        {100. * MeV, 0.1 * mm, 12000}, {200. * MeV, 10. * mm, 12000},
                        {200. * MeV, 1. * mm, 12000}, {200. * MeV, 0.1 * mm, 12000}};
  const G4double bin = 0.5 * mm;
  for (const Case& c : cases) {
    const FermiEyges theory(c.energy);
    const G4double range = theory.Range();
    const G4double depth = range + 10. * mm;
    // Planes at the centres of the depth bins near the end of the range,
    // where the Bragg peak lies, and one halfway.
    const G4double halfway = 0.5 * range;
    std::vector<G4double> planes = {halfway};
    for (G4double z = (std::floor((range - 12. * mm) / bin) + 0.5) * bin; z < range + 2. * mm;
         z += bin)
      planes.push_back(z);
    const CappedProtons capped(c.cap);
    const Beam beam = RunBeam(c.energy, depth, planes, bin, c.events,
                              static_cast<long>(c.energy / MeV + 1000. * c.cap / mm));
    std::size_t peak = 1;
    for (std::size_t i = 1; i + 1 < beam.dose.size(); ++i)
      if (beam.dose[i - 1] + beam.dose[i] + beam.dose[i + 1] >
          beam.dose[peak - 1] + beam.dose[peak] + beam.dose[peak + 1])
        peak = i;
    const G4double peakDepth = (static_cast<G4double>(peak) + 0.5) * bin;
    std::size_t atPeak = 1;
    while (atPeak + 1 < planes.size() && planes[atPeak] < peakDepth - 1e-9) ++atPeak;
    ASSERT_NEAR(planes[atPeak], peakDepth, 0.5 * bin) << "no plane at the peak";
    const std::string name = std::to_string(static_cast<int>(c.energy / MeV)) + "MeV_cap_um_" +
                             std::to_string(static_cast<int>(c.cap / um));
    for (std::size_t i : {std::size_t{0}, atPeak}) {
      const G4double fe = theory.Sigma(planes[i], beam.residuals[i]);
      const G4double rms = beam.Rms(i);
      const std::string where = name + (i == 0 ? "_halfway" : "_peak");
      EmTest::RecordFigure("depth_mm_" + where, planes[i] / mm);
      EmTest::RecordFigure("lateral_rms_mm_" + where, rms / mm);
      EmTest::RecordFigure("fermi_eyges_mm_" + where, fe / mm);
      EmTest::RecordFigure("fermi_eyges_mean_proton_mm_" + where, theory.Sigma(planes[i]) / mm);
      EXPECT_NEAR(rms / fe, 1., 0.03) << name << " at " << planes[i] / mm << " mm: " << rms / mm
                                      << " mm (+- " << beam.RmsError(i) * rms / mm
                                      << ") against " << fe / mm << " mm";
    }
  }
}
