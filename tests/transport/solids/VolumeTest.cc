#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Orb.hh"
#include "G4Para.hh"
#include "G4PhysicalConstants.hh"
#include "G4Sphere.hh"
#include "G4SystemOfUnits.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"
#include "SolidChecks.hh"

namespace
{
struct VolumeCase
{
  std::string label;
  std::function<G4VSolid*()> make;
  G4double volume;  // from the textbook formula, written out here
  G4double area;    // idem; 0 where no simple formula is at hand
};

const G4double kCos30 = std::sqrt(3.) / 2.;

std::vector<VolumeCase> Cases()
{
  const G4double third = 1. / 3.;
  return {
    {"box", [] { return new G4Box("b", 1., 2., 3.); }, 48., 88.},
    {"tube", [] { return new G4Tubs("t", 0., 10., 20., 0., twopi); }, pi * 100. * 40.,
     2. * pi * 10. * 40. + 2. * pi * 100.},
    {"tubeShellQuarter", [] { return new G4Tubs("t", 5., 10., 20., 30. * deg, 90. * deg); },
     0.25 * pi * 75. * 40.,
     0.25 * (2. * pi * 15. * 40. + 2. * pi * 75.) + 2. * 5. * 40.},
    {"cone", [] { return new G4Cons("c", 0., 10., 0., 4., 8., 0., twopi); },
     third * pi * 16. * (100. + 40. + 16.),
     pi * 14. * std::hypot(6., 16.) + pi * 100. + pi * 16.},
    {"coneShellSection", [] { return new G4Cons("c", 2., 10., 6., 8., 8., 0., 120. * deg); },
     third * third * pi * 16. * ((100. + 80. + 64.) - (4. + 12. + 36.)), 0.},
    {"orb", [] { return new G4Orb("o", 7.); }, 4. / 3. * pi * 343., 4. * pi * 49.},
    {"sphereShell", [] { return new G4Sphere("s", 4., 9., 0., twopi, 0., pi); },
     4. / 3. * pi * (729. - 64.), 4. * pi * (81. + 16.)},
    {"sphereOctant", [] { return new G4Sphere("s", 0., 9., 0., 90. * deg, 0., 90. * deg); },
     pi / 6. * 729., 0.5 * pi * 81. + 3. * 0.25 * pi * 81.},
    {"sphereCap", [] { return new G4Sphere("s", 0., 9., 0., twopi, 0., 60. * deg); },
     twopi / 3. * 729. * 0.5, twopi * 81. * 0.5 + pi * 81. * kCos30},
    {"sphereBandWedge",
     [] { return new G4Sphere("s", 3., 9., 10. * deg, 60. * deg, 60. * deg, 60. * deg); },
     pi / 3. / 3. * (729. - 27.) * (0.5 + 0.5), 0.},
    {"torus", [] { return new G4Torus("r", 0., 3., 10., 0., twopi); },
     twopi * 10. * pi * 9., twopi * 10. * twopi * 3.},
    {"torusShellSection", [] { return new G4Torus("r", 1., 3., 6., 30. * deg, 100. * deg); },
     100. * deg * 6. * pi * 8., 100. * deg * 6. * twopi * 4. + twopi * 8.},
    {"trd", [] { return new G4Trd("d", 5., 2., 3., 6., 4.); },
     // prismoid: h/6 (A1 + 4 Am + A2) with the mid rectangle 7 x 9
     8. / 6. * (60. + 4. * 63. + 48.), 0.},
    {"para", [] { return new G4Para("p", 4., 5., 6., 20. * deg, 30. * deg, 40. * deg); },
     960., 0.},
    // A tilted cut does not change a full tube's volume: what one side
    // loses the other gains.
    {"cutTubeFull",
     [] {
       return new G4CutTubs("u", 0., 10., 20., 0., twopi, G4ThreeVector(0.3, 0., -1.).unit(),
                            G4ThreeVector(0., -0.4, 1.).unit());
     },
     pi * 100. * 40., 0.},
    // Half a tube cut by a plane rising along +x at 45 degrees on top:
    // volume 2 dz A + the moment of the half-disc, (2/3) R^3.
    {"cutTubeHalf",
     [] {
       return new G4CutTubs("u", 0., 10., 20., -90. * deg, 180. * deg,
                            G4ThreeVector(0., 0., -1.), G4ThreeVector(-1., 0., 1.).unit());
     },
     40. * 50. * pi + 2. / 3. * 1000., 0.},
  };
}

class Volume : public ::testing::TestWithParam<VolumeCase>
{};

// Inside sampled over the bounding box: the formula must describe the same
// solid that the point queries do.
G4double SampledVolume(const G4VSolid& solid, G4int n, G4double& sigma)
{
  std::mt19937_64 engine(7);
  std::uniform_real_distribution<G4double> flat(0., 1.);
  G4ThreeVector lo, hi;
  solid.BoundingLimits(lo, hi);
  const G4ThreeVector d = hi - lo;
  G4int in = 0;
  for (G4int i = 0; i < n; ++i) {
    const G4ThreeVector p(lo.x() + d.x() * flat(engine), lo.y() + d.y() * flat(engine),
                          lo.z() + d.z() * flat(engine));
    if (solid.Inside(p) != kOutside) ++in;
  }
  const G4double box = d.x() * d.y() * d.z();
  const G4double f = static_cast<G4double>(in) / n;
  sigma = box * std::sqrt(f * (1. - f) / n);
  return box * f;
}
}  // namespace

TEST_P(Volume, FormulaMatchesTextbookAndSampledInside)
{
  std::unique_ptr<G4VSolid> solid(GetParam().make());
  EXPECT_NEAR(solid->GetCubicVolume(), GetParam().volume, 1.e-10 * GetParam().volume);
  G4double sigma = 0.;
  const G4double sampled = SampledVolume(*solid, 400000, sigma);
  EXPECT_NEAR(sampled, GetParam().volume, 4. * sigma + 1.e-12);
}

TEST_P(Volume, AreaMatchesTextbookAndMesh)
{
  std::unique_ptr<G4VSolid> solid(GetParam().make());
  const G4double area = solid->GetSurfaceArea();
  if (GetParam().area > 0.) {
    EXPECT_NEAR(area, GetParam().area, 1.e-10 * area);
  }
  // The mesh's flat facets fall slightly short of curved faces.
  std::unique_ptr<G4Polyhedron> mesh(solid->CreatePolyhedron());
  G4double meshArea = 0.;
  const auto& v = mesh->GetVertices();
  for (const auto& t : mesh->GetTriangles()) {
    const G4ThreeVector a(v[t[0]].x(), v[t[0]].y(), v[t[0]].z());
    const G4ThreeVector b(v[t[1]].x(), v[t[1]].y(), v[t[1]].z());
    const G4ThreeVector c(v[t[2]].x(), v[t[2]].y(), v[t[2]].z());
    meshArea += 0.5 * (b - a).cross(c - a).mag();
  }
  EXPECT_NEAR(meshArea / area, 1., 0.03);
  EXPECT_LE(meshArea, area * (1. + 1.e-9));
}

INSTANTIATE_TEST_SUITE_P(Solids, Volume, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

TEST(Volume, BaseEstimateServesSolidsWithoutFormula)
{
  // A solid that only answers Inside: the default volume and area come from
  // sampling it.
  class Cube : public G4Box
  {
  public:
    Cube() : G4Box("cube", 5., 5., 5.) {}
    G4double GetCubicVolume() override { return G4VSolid::GetCubicVolume(); }
    G4double GetSurfaceArea() override { return G4VSolid::GetSurfaceArea(); }
  } cube;
  EXPECT_NEAR(cube.GetCubicVolume(), 1000., 5.);
  EXPECT_NEAR(cube.GetSurfaceArea(), 600., 30.);
}
