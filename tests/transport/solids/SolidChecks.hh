/*
 * Tests a solid against its own answers. InspectMesh turns a triangle mesh into a closedness flag
 * and a signed volume and leaves the judging to its caller, while CheckConsistency records gtest
 * failures itself. The latter shoots random rays from points around the solid and compares the
 * distances, normals and surface points it gets back with what Inside says about the same places.
 * Its points and directions come from one seeded engine, so adding or dropping a draw changes all
 * later rays.
 */
#ifndef SolidChecks_hh
#define SolidChecks_hh

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "G4Polyhedron.hh"
#include "G4VSolid.hh"
#include "globals.hh"

// Checks shared by the solid tests.
namespace solidchecks
{
// Uniform in cosTheta and phi, which spreads directions evenly over the sphere; a uniform polar
// angle would crowd them at the poles.
inline G4ThreeVector RandomDirection(std::mt19937_64& engine)
{
  std::uniform_real_distribution<G4double> flat(0., 1.);
  const G4double cosTheta = 2. * flat(engine) - 1.;
  const G4double sinTheta = std::sqrt(std::max(0., 1. - cosTheta * cosTheta));
  const G4double phi = 2. * M_PI * flat(engine);
  return G4ThreeVector(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

struct MeshFacts
{
  G4bool closed = false;  // every edge shared by exactly two triangles, in opposite senses
  G4double volume = 0.;   // enclosed volume, positive when the triangles face outward
};

inline MeshFacts InspectMesh(const G4Polyhedron& mesh)
{
  MeshFacts facts;
  std::map<std::pair<G4int, G4int>, G4int> directed;
  const auto& v = mesh.GetVertices();
  for (const auto& t : mesh.GetTriangles()) {
    // Triangle (0, 1, 2) counts the edges 0->1, 1->2 and 2->0, so a neighbour with the same
    // orientation must supply 1->0. Edges are matched by vertex index, not by position.
    for (G4int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
    const G4ThreeVector a(v[t[0]].x(), v[t[0]].y(), v[t[0]].z());
    const G4ThreeVector b(v[t[1]].x(), v[t[1]].y(), v[t[1]].z());
    const G4ThreeVector c(v[t[2]].x(), v[t[2]].y(), v[t[2]].z());
    // Signed volume of the tetrahedron from the origin to this triangle; the unit points on x, y
    // and z give 1/6. Triangles facing the origin subtract, so on a closed mesh the sum does not
    // depend on where the origin lies.
    facts.volume += a.dot(b.cross(c)) / 6.;
  }
  // An empty mesh counts as open, since the loop below would find nothing wrong with it.
  facts.closed = !directed.empty();
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    if (count != 1 || reverse == directed.end() || reverse->second != 1) facts.closed = false;
  }
  return facts;
}

// Random points around the solid and random directions: every answer of the
// solid must agree with its own Inside.
inline void CheckConsistency(const G4VSolid& solid, G4int nPoints, G4uint seed = 12345)
{
  SCOPED_TRACE(solid.GetEntityType() + " " + solid.GetName());
  std::mt19937_64 engine(seed);
  std::uniform_real_distribution<G4double> flat(0., 1.);
  G4ThreeVector lo, hi;
  solid.BoundingLimits(lo, hi);
  const G4ThreeVector size = hi - lo;
  const G4double scale = size.mag();
  const G4double tol = 1.e-9 * std::max(1., scale);
  // Widens the box by a fifth on each side: an extent of 0 to 10 is sampled from -2 to 12, which
  // gives outside points even for a solid that fills its box.
  lo -= 0.2 * size;
  const G4ThreeVector span = 1.4 * size;

  std::vector<G4ThreeVector> insidePoints;
  G4int failures = 0;
  auto fail = [&](const char* what, const G4ThreeVector& p, const G4ThreeVector& v, G4double t) {
    // Prints the first five failures only, so that one broken method does not flood the log.
    if (++failures <= 5) ADD_FAILURE() << what << " at p=" << p << " v=" << v << " t=" << t;
  };
  G4int nInside = 0, nOutside = 0, nHits = 0;
  for (G4int i = 0; i < nPoints; ++i) {
    const G4ThreeVector p(lo.x() + span.x() * flat(engine), lo.y() + span.y() * flat(engine),
                          lo.z() + span.z() * flat(engine));
    const G4ThreeVector v = RandomDirection(engine);
    const EInside where = solid.Inside(p);
    if (where == kInside) {
      ++nInside;
      if (insidePoints.size() < 300) insidePoints.push_back(p);
      G4bool valid = false;
      G4ThreeVector n;
      const G4double t = solid.DistanceToOut(p, v, true, &valid, &n);
      // Written as a negation so that a NaN distance fails as well; the checks below all need a
      // usable t.
      if (!(t > 0. && t < kInfinity)) {
        fail("DistanceToOut not positive and finite", p, v, t);
        continue;
      }
      const G4ThreeVector q = p + t * v;
      if (solid.Inside(q) != kSurface) fail("exit point not on the surface", p, v, t);
      // The distance without a direction is a lower bound for every direction, so it may not
      // exceed this ray's.
      if (solid.DistanceToOut(p) > t + tol) fail("safety beyond the exit", p, v, t);
      for (G4double f : {0.1, 0.5, 0.9})
        if (solid.Inside(p + f * t * v) == kOutside) fail("left the solid before the exit", p, v, t);
      if (std::abs(n.mag() - 1.) > 1.e-9 || n.dot(v) < -1.e-9) fail("bad exit normal", p, v, t);
      // A valid normal claims that the whole solid lies behind the plane through q, which one
      // inside point in front of it disproves.
      if (valid) {
        for (const G4ThreeVector& r : insidePoints)
          if ((r - q).dot(n) > tol) {
            fail("solid in front of a valid exit normal", p, v, t);
            break;
          }
      }
    } else if (where == kOutside) {
      ++nOutside;
      const G4double safety = solid.DistanceToIn(p);
      const G4double t = solid.DistanceToIn(p, v);
      if (safety < 0.) fail("negative safety", p, v, safety);
      if (t < kInfinity) {
        ++nHits;
        if (safety > t + tol) fail("safety beyond the hit", p, v, t);
        const G4ThreeVector q = p + t * v;
        if (solid.Inside(q) != kSurface) fail("entry point not on the surface", p, v, t);
        for (G4double f : {0.1, 0.5, 0.9})
          if (solid.Inside(p + f * t * v) == kInside) fail("inside before the entry", p, v, t);
        // From the entry the ray runs through the solid, however briefly.
        const G4double through = solid.DistanceToOut(q, v);
        if (!(through > 0.)) fail("no way through after the entry", p, v, t);
        else if (solid.Inside(q + 0.5 * through * v) == kOutside)
          fail("not inside after the entry", p, v, t);
      } else {
        // Walks a miss out to twice the box diagonal in steps of 2 % of it; touching the surface
        // is allowed, being inside is not.
        for (G4int k = 1; k <= 100; ++k) {
          const G4ThreeVector r = p + (2. * scale * k / 100.) * v;
          if (solid.Inside(r) == kInside) {
            fail("a miss that runs through the solid", p, v, t);
            break;
          }
        }
      }
    }
  }
  // Guards against a run that tested nothing, such as a solid that calls every point outside.
  EXPECT_GT(nInside, nPoints / 50);
  EXPECT_GT(nOutside, nPoints / 50);
  EXPECT_GT(nHits, 0);

  // From points on the surface: straight in or straight out.
  for (G4int i = 0; i < 300; ++i) {
    const G4ThreeVector q = solid.GetPointOnSurface();
    if (solid.Inside(q) != kSurface) {
      fail("GetPointOnSurface off the surface", q, G4ThreeVector(), 0.);
      continue;
    }
    const G4ThreeVector n = solid.SurfaceNormal(q);
    if (std::abs(n.mag() - 1.) > 1.e-9) fail("normal not unit", q, n, 0.);
    const G4ThreeVector v = RandomDirection(engine);
    // Directions within about 11.5 degrees of the tangent plane (|v.n| up to 0.2) are left out,
    // since near-grazing rays have no clear in or out.
    if (v.dot(n) < -0.2) {
      if (solid.DistanceToIn(q, v) != 0.) fail("not in at once from the surface", q, v, 0.);
      if (!(solid.DistanceToOut(q, v) > 0.)) fail("out at once moving in", q, v, 0.);
    } else if (v.dot(n) > 0.2) {
      if (solid.DistanceToOut(q, v) != 0.) fail("not out at once from the surface", q, v, 0.);
    }
  }
}
}  // namespace solidchecks

#endif
