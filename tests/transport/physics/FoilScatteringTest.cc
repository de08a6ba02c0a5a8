#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"

namespace
{
// Moliere's 1/e width of the angular distribution behind a foil of an
// element, as compared with measurement by Hanson et al. (Phys. Rev. 84
// (1951) 634): theta_1/e = chi_c sqrt(B - 1.2), with
// chi_c^2 = 0.157 Z (Z + 1) t / (A (p beta)^2)  (t in g/cm2, p beta in MeV),
// chi_a^2 = 2.007e-5 Z^(2/3) (1 + 3.34 (alpha Z / beta)^2) / p^2,
// B - ln B = ln(chi_c^2 / (1.167 chi_a^2)).
struct Moliere
{
  G4double chiC;  // rad
  G4double b;     // Moliere's B
  G4double Width() const { return chiC * std::sqrt(b - 1.2); }
};

Moliere MoliereParameters(G4double z, G4double a, G4double thickness, G4double kinetic)
{
  const G4double m = 0.51099895;
  const G4double p = std::sqrt(kinetic * (kinetic + 2. * m));
  const G4double beta = p / (kinetic + m);
  const G4double chiC2 = 0.157 * z * (z + 1.) * thickness / (a * sqr(p * beta));
  const G4double chiA2 = 2.007e-5 * std::pow(z, 2. / 3.) *
                         (1. + 3.34 * sqr(z / 137.035999 / beta)) / (p * p);
  const G4double b = std::log(chiC2 / (1.167 * chiA2));
  G4double bigB = b;
  for (int i = 0; i < 50; ++i) bigB = b + std::log(bigB);
  return {std::sqrt(chiC2), bigB};
}

// The terms of Moliere's expansion in 1/B of the angular distribution, in
// the reduced angle v = theta / (chi_c sqrt(B)) (Bethe, Phys. Rev. 89 (1953)
// 1256): f_n(v) = (1/n!) int_0^inf u J0(v u) exp(-u^2/4) [(u^2/4) ln(u^2/4)]^n du,
// so that f(theta) theta dtheta = v dv [f_0 + f_1 / B + f_2 / B^2].
G4double MoliereTerm(int n, G4double v)
{
  const G4double du = 1e-3;
  G4double sum = 0.;
  for (G4double u = 0.5 * du; u < 16.; u += du) {
    const G4double x = 0.25 * u * u;
    const G4double power = std::pow(x * std::log(x), n) / (n == 2 ? 2. : 1.);
    sum += u * std::cyl_bessel_j(0., v * u) * std::exp(-x) * power * du;
  }
  return sum;
}

// The share of Moliere's distribution between two reduced angles.
G4double MoliereShare(G4double b, G4double from, G4double to)
{
  const int steps = 100;
  const G4double dv = (to - from) / steps;
  G4double share = 0.;
  for (int i = 0; i < steps; ++i) {
    const G4double v = from + (i + 0.5) * dv;
    share += v * (MoliereTerm(0, v) + MoliereTerm(1, v) / b + MoliereTerm(2, v) / (b * b)) * dv;
  }
  return share;
}

struct Foil
{
  const char* material;
  G4double z;
  G4double a;          // g/mol
  G4double thickness;  // g/cm2
};
const Foil kFoils[] = {{"G4_Be", 4., 9.0122, 0.3}, {"G4_Al", 13., 26.9815, 0.15},
                       {"G4_Au", 79., 196.967, 0.0373}};

// Sends electrons through a foil across the beam and hands the direction of
// every primary that leaves by the back face to the test.
void ThroughFoil(const Foil& foil, G4double energy, G4int events, long seed,
                 const std::function<void(const G4ThreeVector&)>& leaving)
{
  const G4double density =
    G4NistManager::Instance()->FindOrBuildMaterial(foil.material)->GetDensity() / (g / cm3);
  const G4double half = 0.5 * foil.thickness / density * cm;
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    if (step->GetTrack()->GetParentID() != 0) return;
    const G4StepPoint* post = step->GetPostStepPoint();
    if (post->GetStepStatus() != fGeomBoundary || post->GetPosition().z() < half * 0.999) return;
    const G4Material* material = step->GetPreStepPoint()->GetMaterial();
    if (material == nullptr || material->GetName() != foil.material) return;
    leaving(post->GetMomentumDirection());
  };
  EmRun::Beam beam;
  beam.particle = "e-";
  beam.energy = energy;
  beam.position = G4ThreeVector(0., 0., -half - 1. * mm);
  EmRun::Run(
    [&] { return EmRun::BoxInWorld(foil.material, G4ThreeVector(10 * cm, 10 * cm, half)); }, beam,
    events, hooks, seed);
}
}  // namespace

// Electrons of 13 and 20 MeV through beryllium, aluminium and gold foils:
// the 1/e width of the core of the angular distribution of the electrons
// that come through, fitted as a Gaussian in the solid angle, within 5 % of
// Moliere's.
TEST(FoilScattering, ElectronsFollowMoliereBehindThinFoils)
{
  for (G4double energy : {13. * MeV, 20. * MeV}) {
    for (const Foil& c : kFoils) {
      const G4double theory = MoliereParameters(c.z, c.a, c.thickness, energy / MeV).Width();
      // Counts in bins of theta^2 up to the theory's width.
      const int bins = 10;
      std::vector<G4double> counts(bins, 0.);
      const G4double top = theory * theory;
      // 80000 electrons keep the fitted width's statistical error near 0.7 %:
      // with 20000 (1.5 %) a width 2 % above Moliere's passed or failed by
      // the random sequence alone.
      ThroughFoil(c, energy, 80000, 4321, [&](const G4ThreeVector& direction) {
        const G4double cosT = direction.z();
        const G4double theta2 = 2. * (1. - cosT) * (1. + (1. - cosT) / 6.);
        const int i = static_cast<int>(theta2 / top * bins);
        if (i >= 0 && i < bins) counts[static_cast<std::size_t>(i)] += 1.;
      });
      // ln(counts) is straight in theta^2 with slope -1/theta_1/e^2.
      G4double sw = 0., sx = 0., sy = 0., sxx = 0., sxy = 0.;
      for (int i = 0; i < bins; ++i) {
        const G4double n = counts[static_cast<std::size_t>(i)];
        ASSERT_GT(n, 50.) << c.material;
        const G4double x = (i + 0.5) / bins;
        const G4double y = std::log(n);
        sw += n;
        sx += n * x;
        sy += n * y;
        sxx += n * x * x;
        sxy += n * x * y;
      }
      const G4double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
      const G4double width = theory / std::sqrt(-slope);
      EmTest::RecordFigure(std::string("width_mrad_") + c.material + "_" +
                             std::to_string(static_cast<int>(energy / MeV)),
                           width / 1e-3);
      EXPECT_NEAR(width / theory, 1., 0.05) << c.material << " at " << energy << " MeV";
    }
  }
}

// Beyond the core, Moliere's distribution falls as the single scattering
// tail: the share of electrons between 2.5 and 5 reduced angles behind the
// foils (2 to 3 %, where the Gaussian term alone has 0.2 %) is Moliere's.
// Light elements show whether the scattering on atomic electrons is counted
// once: a delta ray deflects the primary, so the elastic scattering must
// leave those collisions out.
TEST(FoilScattering, TheTailBeyondTheCoreFollowsMoliere)
{
  const G4double energy = 13. * MeV;
  std::vector<G4double> ratios;
  for (const Foil& c : kFoils) {
    const Moliere theory = MoliereParameters(c.z, c.a, c.thickness, energy / MeV);
    const G4double unit = theory.chiC * std::sqrt(theory.b);
    G4double through = 0., tail = 0.;
    ThroughFoil(c, energy, 160000, 8642, [&](const G4ThreeVector& direction) {
      const G4double v = std::acos(std::min(direction.z(), 1.)) / unit;
      through += 1.;
      if (v >= 2.5 && v < 5.) tail += 1.;
    });
    const G4double share = tail / through;
    const G4double expected = MoliereShare(theory.b, 2.5, 5.);
    EmTest::RecordFigure(std::string("tail_share_ratio_") + c.material, share / expected);
    // Within 20 %: the theory takes the energy at the foil's entry, where the
    // electron scatters least (beryllium's foil takes 4 % of it), and the
    // share itself varies by a few per cent with the random sequence.
    EXPECT_NEAR(share / expected, 1., 0.20) << c.material << ": " << share << " against " << expected;
    ratios.push_back(share / expected);
  }
  // What the theory leaves out is common to the foils; counting the
  // collisions on atomic electrons twice would lift the light ones alone
  // (by a fifth in beryllium, whose electrons make a fifth of the
  // scattering).
  for (std::size_t i = 0; i + 1 < ratios.size(); ++i)
    EXPECT_NEAR(ratios[i] / ratios.back(), 1., 0.15) << kFoils[i].material << " against gold";
}
