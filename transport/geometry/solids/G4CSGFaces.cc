#include "G4CSGFaces.hh"

#include <algorithm>
#include <cmath>

#include "G4Exception.hh"
#include "G4PhysicalConstants.hh"
#include "globals.hh"

namespace
{
constexpr G4double kHalfTolerance = 0.5 * kCarTolerance;

G4double Polynomial(const G4double* c, G4int n, G4double u)
{
  G4double value = c[n];
  for (G4int i = n - 1; i >= 0; --i) value = value * u + c[i];
  return value;
}

// The root in [a, b] of a function whose sign differs at the two ends,
// given with its derivative. Newton steps while they stay inside the shrinking
// bracket and at least halve the last step; bisection otherwise, so that it
// always converges and mostly in a handful of steps.
template <class F, class D>
G4double FindRoot(const F& f, const D& df, G4double a, G4double b)
{
  // Keep f(neg) < 0 <= f(pos).
  G4double neg = a, pos = b;
  if (!(f(a) < 0.)) std::swap(neg, pos);
  G4double x = 0.5 * (a + b);
  G4double lastStep = std::abs(b - a);
  for (G4int i = 0; i < 100; ++i) {
    const G4double fx = f(x);
    if (fx < 0.) neg = x;
    else pos = x;
    const G4double slope = df(x);
    G4double next = 0.5 * (neg + pos);
    if (slope != 0.) {
      const G4double newton = x - fx / slope;
      const G4bool inside = (newton - neg) * (newton - pos) < 0.;
      if (inside && std::abs(newton - x) < 0.5 * lastStep) next = newton;
    }
    lastStep = std::abs(next - x);
    if (next == x || lastStep <= 1.e-15 * (std::abs(neg) + std::abs(pos))) return next;
    x = next;
  }
  return x;
}

// The real roots in [lo, hi] at which the polynomial c[0] + ... + c[n] u^n
// changes sign, ascending. The roots of its derivative cut [lo, hi] into
// pieces where it is monotonic, each holding at most one root: no root is
// missed, however close the roots lie.
G4int PolynomialRoots(const G4double* c, G4int n, G4double lo, G4double hi, G4double* roots)
{
  if (n == 1) {
    if (c[1] == 0.) return 0;
    const G4double u = -c[0] / c[1];
    if (u < lo || u > hi) return 0;
    roots[0] = u;
    return 1;
  }
  G4double derivative[4];
  for (G4int i = 0; i < n; ++i) derivative[i] = (i + 1) * c[i + 1];
  G4double cut[6];
  cut[0] = lo;
  const G4int m = PolynomialRoots(derivative, n - 1, lo, hi, cut + 1);
  cut[m + 1] = hi;
  G4int count = 0;
  auto f = [&](G4double u) { return Polynomial(c, n, u); };
  auto df = [&](G4double u) { return Polynomial(derivative, n - 1, u); };
  for (G4int k = 0; k <= m; ++k) {
    if ((f(cut[k]) < 0.) != (f(cut[k + 1]) < 0.))
      roots[count++] = FindRoot(f, df, cut[k], cut[k + 1]);
  }
  return count;
}

}  // namespace

void G4CSGFaces::Clear()
{
  fCount = 0;
  fHasPhi = false;
}

void G4CSGFaces::Add(const Face& face)
{
  if (fCount >= kMaxFaces) {
    G4Exception("G4CSGFaces::Add()", "GeomSolids0001", FatalException,
                "Too many faces for one solid.");
  }
  fFaces[fCount++] = face;
}

void G4CSGFaces::AddPlane(const G4ThreeVector& n, G4double offset)
{
  Add(Face{kPlane, kFlat, 1., n, offset, 0., 0.});
}

void G4CSGFaces::AddCone(G4double c, G4double s, G4double k, G4bool solidInside)
{
  Add(Face{kCone, solidInside ? kConvex : kConcave, solidInside ? 1. : -1., G4ThreeVector(), c, s,
           k});
}

void G4CSGFaces::AddSphere(G4double radius, G4bool solidInside)
{
  Add(Face{kSphere, solidInside ? kConvex : kConcave, solidInside ? 1. : -1., G4ThreeVector(),
           radius, 0., 0.});
}

void G4CSGFaces::AddTorus(G4double rtor, G4double r, G4bool solidInside)
{
  Add(Face{kTorus, kSaddle, solidInside ? 1. : -1., G4ThreeVector(), rtor, r, 0.});
}

void G4CSGFaces::SetPhiSection(G4double startPhi, G4double deltaPhi)
{
  if (deltaPhi >= twopi) return;
  fHasPhi = true;
  fPhiIndex = fCount;
  fPhiConvex = deltaPhi <= pi;
  fSinS = std::sin(startPhi);
  fCosS = std::cos(startPhi);
  fSinE = std::sin(startPhi + deltaPhi);
  fCosE = std::cos(startPhi + deltaPhi);
  Add(Face{kPhiStart, kFlat, 1., G4ThreeVector(fSinS, -fCosS, 0.), 0., 0., 0.});
  Add(Face{kPhiEnd, kFlat, 1., G4ThreeVector(-fSinE, fCosE, 0.), 0., 0., 0.});
}

G4double G4CSGFaces::Distance(const Face& f, const G4ThreeVector& p) const
{
  switch (f.kind) {
    case kPlane:
    case kPhiStart:
    case kPhiEnd:
      return f.n.dot(p) - f.a;
    case kCone:
      return f.sense * (p.perp() * f.a - p.z() * f.b - f.c);
    case kSphere:
      return f.sense * (p.mag() - f.a);
    case kTorus:
      return f.sense * (std::hypot(p.perp() - f.a, p.z()) - f.b);
  }
  return 0.;
}

G4ThreeVector G4CSGFaces::Normal(const Face& f, const G4ThreeVector& p) const
{
  switch (f.kind) {
    case kPlane:
    case kPhiStart:
    case kPhiEnd:
      return f.n;
    case kCone: {
      // At the apex the cone has no normal; its axis, pointing away from the
      // nappe, stands for it.
      if (AtApex(f, p)) return G4ThreeVector(0., 0., f.b > 0. ? -f.sense : f.sense);
      const G4double rho = p.perp();
      const G4double cx = rho > 0. ? p.x() / rho : 1., cy = rho > 0. ? p.y() / rho : 0.;
      return f.sense * G4ThreeVector(f.a * cx, f.a * cy, -f.b);
    }
    case kSphere: {
      const G4double r = p.mag();
      return r > 0. ? f.sense / r * p : G4ThreeVector(0., 0., f.sense);
    }
    case kTorus: {
      const G4double rho = p.perp();
      const G4double cx = rho > 0. ? p.x() / rho : 1., cy = rho > 0. ? p.y() / rho : 0.;
      const G4double w = rho - f.a;
      const G4double len = std::hypot(w, p.z());
      if (len <= 0.) return f.sense * G4ThreeVector(cx, cy, 0.);
      return f.sense / len * G4ThreeVector(w * cx, w * cy, p.z());
    }
  }
  return G4ThreeVector();
}

G4bool G4CSGFaces::CurvedAlong(const Face& f, const G4ThreeVector& v) const
{
  switch (f.kind) {
    case kCone:
      // Along a generating line the cone is straight; any turn about the axis bends.
      return f.a * f.a * (v.x() * v.x() + v.y() * v.y()) - f.b * f.b * v.z() * v.z() > 1.e-18;
    case kSphere:
    case kTorus:
      return true;
    default:
      return false;
  }
}

G4bool G4CSGFaces::OnHalfPlane(const Face& f, const G4ThreeVector& p) const
{
  const G4double along = f.kind == kPhiStart ? p.x() * fCosS + p.y() * fSinS
                                             : p.x() * fCosE + p.y() * fSinE;
  return along >= -kHalfTolerance;
}

G4bool G4CSGFaces::AtApex(const Face& f, const G4ThreeVector& p) const
{
  return f.kind == kCone && f.b != 0. && p.perp() <= kCarTolerance &&
         std::abs(p.z() * f.b + f.c) <= kCarTolerance;
}

G4double G4CSGFaces::Rate(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v) const
{
  if (AtApex(f, p)) {
    // From the apex the distance grows linearly along any direction, at the
    // rate the cone's function takes on the direction itself.
    return f.sense * (f.a * v.perp() - f.b * v.z());
  }
  return Normal(f, p).dot(v);
}

G4int G4CSGFaces::Crossings(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v,
                            Crossing out[4]) const
{
  G4double t[4];
  G4int n = 0;
  switch (f.kind) {
    case kPlane:
    case kPhiStart:
    case kPhiEnd: {
      const G4double rate = f.n.dot(v);
      if (rate == 0.) return 0;
      out[0] = {(f.a - f.n.dot(p)) / rate, rate};
      return 1;
    }
    case kCone: {
      const G4double c2 = f.a * f.a, s = f.b, k = f.c;
      const G4double w = p.z() * s + k;  // rho * c on the surface
      const G4double a = c2 * (v.x() * v.x() + v.y() * v.y()) - s * s * v.z() * v.z();
      const G4double b = c2 * (p.x() * v.x() + p.y() * v.y()) - w * s * v.z();
      const G4double c = c2 * (p.x() * p.x() + p.y() * p.y()) - w * w;
      G4double roots[2];
      const G4int m = SolveQuadratic(a, b, c, roots);
      // The quadric holds the mirror nappe too, where rho * c would be negative.
      for (G4int i = 0; i < m; ++i)
        if (w + roots[i] * s * v.z() >= -kCarTolerance * f.a) t[n++] = roots[i];
      if (s != 0.) {
        // A line through the apex meets the quadric there in a double root
        // that rounding may split or lose. Whether it crosses the nappe there
        // depends on which side it lies before and after the apex.
        const G4ThreeVector toApex = G4ThreeVector(0., 0., -k / s) - p;
        if (toApex.cross(v).mag() <= kCarTolerance) {
          const G4double tApex = toApex.dot(v);
          G4int kept = 0;
          for (G4int i = 0; i < n; ++i)
            if (std::abs(t[i] - tApex) > 1.e-6) t[kept++] = t[i];
          n = kept;
          const G4double after = f.sense * (f.a * v.perp() - s * v.z());
          const G4double before = f.sense * (f.a * v.perp() + s * v.z());
          G4int count = 0;
          G4bool placed = false;
          for (G4int i = 0; i < n; ++i) {
            if (!placed && tApex < t[i] && (after < 0.) != (before < 0.) && after != 0.) {
              out[count++] = {tApex, after};
              placed = true;
            }
            out[count++] = {t[i], Rate(f, p + t[i] * v, v)};
          }
          if (!placed && (after < 0.) != (before < 0.) && after != 0.) out[count++] = {tApex, after};
          return count;
        }
      }
      break;
    }
    case kSphere:
      n = SolveQuadratic(1., p.dot(v), p.mag2() - f.a * f.a, t);
      break;
    case kTorus: {
      const G4double rtor = f.a, r = f.b;
      // Only where the line runs through the slab |z| <= r and the cylinder
      // rho <= rtor + r can it meet the torus.
      G4double lo = -kHalfTolerance, hi = kInfinity;
      const G4double zmax = r + kCarTolerance;
      if (v.z() == 0.) {
        if (std::abs(p.z()) > zmax) return 0;
      } else {
        G4double t1 = (-zmax - p.z()) / v.z(), t2 = (zmax - p.z()) / v.z();
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
      }
      const G4double rmax = rtor + r + kCarTolerance;
      const G4double a2 = v.x() * v.x() + v.y() * v.y();
      if (a2 == 0.) {
        if (p.perp2() > rmax * rmax) return 0;
      } else {
        G4double cyl[2];
        if (SolveQuadratic(a2, p.x() * v.x() + p.y() * v.y(), p.perp2() - rmax * rmax, cyl) < 2)
          return 0;
        lo = std::max(lo, cyl[0]);
        hi = std::min(hi, cyl[1]);
      }
      if (!(hi > lo)) return 0;
      // The torus as a quartic in u = t - lo, from the start of that stretch:
      // (|q|^2 + rtor^2 - r^2)^2 - 4 rtor^2 rho^2 has the sign of the distance
      // to the tube's core circle less r, so its sign changes are the crossings.
      const G4ThreeVector q = p + lo * v;
      const G4double B = q.dot(v);
      const G4double C = q.mag2() + rtor * rtor - r * r;
      const G4double R4 = 4. * rtor * rtor;
      const G4double bxy = q.x() * v.x() + q.y() * v.y();
      const G4double quartic[5] = {C * C - R4 * q.perp2(), 4. * B * C - 2. * R4 * bxy,
                                   4. * B * B + 2. * C - R4 * a2, 4. * B, 1.};
      const G4double cubic[4] = {quartic[1], 2. * quartic[2], 3. * quartic[3], 4. * quartic[4]};
      const G4double length = hi - lo;
      G4double cut[5];
      cut[0] = 0.;
      const G4int m = PolynomialRoots(cubic, 3, 0., length, cut + 1);
      cut[m + 1] = length;
      // Each piece between turning points of the quartic holds at most one
      // crossing; it is refined on the distance itself, which is exact where
      // the quartic's terms cancel.
      auto distance = [&](G4double u) {
        const G4ThreeVector x = q + u * v;
        return std::hypot(x.perp() - rtor, x.z()) - r;
      };
      auto slope = [&](G4double u) {
        const G4ThreeVector x = q + u * v;
        const G4double rho = x.perp(), len = std::hypot(rho - rtor, x.z());
        if (rho <= 0. || len <= 0.) return 0.;
        return ((rho - rtor) * (x.x() * v.x() + x.y() * v.y()) / rho + x.z() * v.z()) / len;
      };
      for (G4int k = 0; k <= m; ++k) {
        if ((distance(cut[k]) < 0.) != (distance(cut[k + 1]) < 0.))
          t[n++] = lo + FindRoot(distance, slope, cut[k], cut[k + 1]);
      }
      break;
    }
  }
  for (G4int i = 0; i < n; ++i) out[i] = {t[i], Rate(f, p + t[i] * v, v)};
  return n;
}

G4int G4CSGFaces::DropTouching(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v,
                               Crossing* c, G4int n) const
{
  // Between two neighbouring crossings the line runs on the other side of the
  // face; if it never gets further from the surface than the tolerance, it
  // only touches it. Judged by depth rather than by the gap between the
  // roots, which rounding widens for a line tangent to a curved face.
  G4int kept = 0;
  for (G4int k = 0; k < n; ++k) {
    if (k + 1 < n) {
      const G4ThreeVector mid = p + 0.5 * (c[k].t + c[k + 1].t) * v;
      if (std::abs(Distance(f, mid)) <= kHalfTolerance) {
        ++k;
        continue;
      }
    }
    c[kept++] = c[k];
  }
  return kept;
}

G4double G4CSGFaces::Distances(const G4ThreeVector& p, G4double* d) const
{
  G4double dmax = -kInfinity;
  for (G4int i = 0; i < fCount; ++i) {
    d[i] = Distance(fFaces[i], p);
    if (!IsPhi(fFaces[i])) dmax = std::max(dmax, d[i]);
  }
  if (fHasPhi) {
    // Two half-planes bound the section. Up to half a turn it is where both
    // keep the point; beyond, where either does.
    const G4double ds = d[fPhiIndex], de = d[fPhiIndex + 1];
    dmax = std::max(dmax, fPhiConvex ? std::max(ds, de) : std::min(ds, de));
  }
  return dmax;
}

G4bool G4CSGFaces::OnFace(const Face& f, G4double d, const G4ThreeVector& p) const
{
  if (std::abs(d) > kHalfTolerance) return false;
  return !IsPhi(f) || OnHalfPlane(f, p);
}

G4bool G4CSGFaces::WithinOthers(G4int i, const G4ThreeVector& q) const
{
  for (G4int j = 0; j < fCount; ++j) {
    if (j == i || IsPhi(fFaces[j])) continue;
    if (Distance(fFaces[j], q) > kHalfTolerance) return false;
  }
  if (fHasPhi && !IsPhi(fFaces[i])) {
    const G4double ds = Distance(fFaces[fPhiIndex], q), de = Distance(fFaces[fPhiIndex + 1], q);
    if ((fPhiConvex ? std::max(ds, de) : std::min(ds, de)) > kHalfTolerance) return false;
  }
  return true;
}

G4bool G4CSGFaces::EntersAtEdge(G4int i, const G4ThreeVector& q, const G4ThreeVector& v) const
{
  for (G4int j = 0; j < fCount; ++j) {
    if (j == i) continue;
    const Face& f = fFaces[j];
    if (OnFace(f, Distance(f, q), q) && !GoesIn(f, q, v)) return false;
  }
  return true;
}

G4bool G4CSGFaces::GoesIn(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v) const
{
  // A ray tangent to a face that bends away from the solid goes in; along a
  // flat or outward-bending face it only slides or grazes.
  const G4double rate = Rate(f, p, v);
  return rate < 0. || (rate <= 0. && f.shape == kConcave && CurvedAlong(f, v));
}

EInside G4CSGFaces::Inside(const G4ThreeVector& p) const
{
  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  if (dmax > kHalfTolerance) return kOutside;
  return dmax > -kHalfTolerance ? kSurface : kInside;
}

G4ThreeVector G4CSGFaces::NormalFromDistances(const G4ThreeVector& p, const G4double* d,
                                              G4double dmax) const
{
  if (std::abs(dmax) <= kHalfTolerance) {
    // On the surface: the faces it is on, their normals summed at an edge.
    G4ThreeVector sum;
    G4int first = -1;
    for (G4int i = 0; i < fCount; ++i) {
      if (!OnFace(fFaces[i], d[i], p)) continue;
      if (first < 0) first = i;
      sum += Normal(fFaces[i], p);
    }
    if (first >= 0) {
      const G4double len = sum.mag();
      return len > 1.e-9 ? sum / len : Normal(fFaces[first], p);
    }
  }
  // Off the surface: the face that decides the distance to it.
  G4int best = -1;
  G4double bestD = -kInfinity;
  for (G4int i = 0; i < fCount; ++i) {
    if (IsPhi(fFaces[i])) continue;
    if (d[i] > bestD) {
      bestD = d[i];
      best = i;
    }
  }
  if (fHasPhi) {
    const G4int s = fPhiIndex, e = fPhiIndex + 1;
    const G4int phiFace = (d[s] > d[e]) == fPhiConvex ? s : e;
    if (best < 0 || d[phiFace] > bestD) best = phiFace;
  }
  return Normal(fFaces[best], p);
}

G4ThreeVector G4CSGFaces::SurfaceNormal(const G4ThreeVector& p) const
{
  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  return NormalFromDistances(p, d, dmax);
}

G4double G4CSGFaces::DistanceToIn(const G4ThreeVector& p0, const G4ThreeVector& v) const
{
  G4ThreeVector p = p0;
  G4double shift = 0.;
  const G4double r2 = p0.mag2();
  if (fBoundRadius > 0. && r2 > 4. * fBoundRadius * fBoundRadius) {
    // Far away: first move to a sphere round the solid, so that the crossings
    // below are solved near the surfaces, where they are precise.
    const G4double reach = 1.5 * fBoundRadius;
    const G4double b = p0.dot(v);
    if (b >= 0.) return kInfinity;
    const G4double c = r2 - reach * reach;
    const G4double disc = b * b - c;
    if (disc <= 0.) return kInfinity;
    shift = c / (-b + std::sqrt(disc));
    p = p0 + shift * v;
  }

  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  if (dmax < -kHalfTolerance) return shift;  // already inside
  if (dmax <= kHalfTolerance) {
    // On the surface: in at once when moving into every face it is on.
    G4bool on = false, entering = true;
    for (G4int i = 0; i < fCount; ++i) {
      const Face& f = fFaces[i];
      if (!OnFace(f, d[i], p)) continue;
      on = true;
      if (!GoesIn(f, p, v)) entering = false;
    }
    if (on && entering) return shift;
  }

  G4double best = kInfinity;
  for (G4int i = 0; i < fCount; ++i) {
    const Face& f = fFaces[i];
    Crossing c[4];
    G4int n = Crossings(f, p, v, c);
    if (f.shape == kConvex || f.shape == kSaddle) n = DropTouching(f, p, v, c, n);
    for (G4int k = 0; k < n; ++k) {
      if (c[k].t < -kHalfTolerance) continue;
      if (c[k].t >= best) break;
      if (c[k].rate >= 0.) continue;  // leaving that face's side
      const G4ThreeVector q = p + c[k].t * v;
      if (IsPhi(f) && !OnHalfPlane(f, q)) continue;
      if (!WithinOthers(i, q)) continue;  // beyond the face's edges
      if (!EntersAtEdge(i, q, v)) continue;
      best = std::max(c[k].t, 0.);
      break;
    }
  }
  return best < kInfinity ? best + shift : kInfinity;
}

G4double G4CSGFaces::DistanceToIn(const G4ThreeVector& p) const
{
  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  return dmax > 0. ? dmax : 0.;
}

G4double G4CSGFaces::DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v,
                                   G4bool calcNorm, G4bool* validNorm, G4ThreeVector* n) const
{
  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  auto report = [&](G4double distance, const G4ThreeVector& normal, G4bool valid) {
    if (calcNorm) {
      if (validNorm != nullptr) *validNorm = valid;
      if (n != nullptr) *n = normal;
    }
    return distance;
  };
  // The solid lies behind a flat or convex exit face, and behind a phi face
  // while the section is at most half a turn.
  auto behind = [&](const Face& f) {
    return IsPhi(f) ? fPhiConvex : (f.shape == kFlat || f.shape == kConvex);
  };
  if (dmax > kHalfTolerance) return report(0., NormalFromDistances(p, d, dmax), false);
  if (dmax > -kHalfTolerance) {
    // On the surface and moving out of a face it is on: out at once.
    for (G4int i = 0; i < fCount; ++i) {
      const Face& f = fFaces[i];
      if (!OnFace(f, d[i], p)) continue;
      if (Rate(f, p, v) > 0.) return report(0., Normal(f, p), behind(f));
    }
  }

  G4double best = kInfinity;
  G4int bestFace = -1;
  G4ThreeVector bestNormal;
  for (G4int i = 0; i < fCount; ++i) {
    const Face& f = fFaces[i];
    Crossing c[4];
    G4int count = Crossings(f, p, v, c);
    if (f.shape == kConcave || f.shape == kSaddle) count = DropTouching(f, p, v, c, count);
    G4bool leaves = false;
    for (G4int k = 0; k < count; ++k) {
      if (c[k].t < -kHalfTolerance) continue;
      if (c[k].rate <= 0.) continue;  // entering that face's side
      const G4ThreeVector q = p + c[k].t * v;
      if (IsPhi(f) && !OnHalfPlane(f, q)) continue;
      leaves = true;
      if (c[k].t < best) {
        best = std::max(c[k].t, 0.);
        bestFace = i;
        bestNormal = Normal(f, q);
      }
      break;
    }
    if (!leaves && f.shape == kConvex && OnFace(f, d[i], p) && CurvedAlong(f, v)) {
      // Tangent to a convex face it is on (its crossings lost to rounding):
      // the surface bends away at once.
      best = 0.;
      bestFace = i;
      bestNormal = Normal(f, p);
    }
  }
  if (bestFace < 0) return report(0., NormalFromDistances(p, d, dmax), false);
  return report(best, bestNormal, behind(fFaces[bestFace]));
}

G4double G4CSGFaces::DistanceToOut(const G4ThreeVector& p) const
{
  G4double d[kMaxFaces];
  const G4double dmax = Distances(p, d);
  return dmax < 0. ? -dmax : 0.;
}

G4bool G4CSGFaces::NormalisePhi(const G4String& solid, const char* origin, G4double& startPhi,
                                G4double& deltaPhi)
{
  if (!(deltaPhi > 0.) || !std::isfinite(startPhi)) {
    G4ExceptionDescription message;
    message << "Invalid azimuthal section of solid " << solid << ": start " << startPhi
            << ", span " << deltaPhi << " rad; the span must be positive.";
    G4Exception(origin, "GeomSolids0002", FatalErrorInArgument, message);
  }
  if (deltaPhi >= twopi - 0.5 * kAngTolerance) {
    startPhi = 0.;
    deltaPhi = twopi;
    return true;
  }
  startPhi = std::fmod(startPhi, twopi);
  if (startPhi < 0.) startPhi += twopi;
  if (startPhi + deltaPhi > twopi) startPhi -= twopi;
  return false;
}

void G4CSGFaces::SectorLimits(G4double rmin, G4double rmax, G4double startPhi,
                              G4double deltaPhi, G4bool fullTurn, G4double& xmin,
                              G4double& xmax, G4double& ymin, G4double& ymax)
{
  if (fullTurn) {
    xmin = ymin = -rmax;
    xmax = ymax = rmax;
    return;
  }
  xmin = ymin = kInfinity;
  xmax = ymax = -kInfinity;
  auto take = [&](G4double r, G4double phi) {
    const G4double x = r * std::cos(phi), y = r * std::sin(phi);
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  const G4double endPhi = startPhi + deltaPhi;
  for (G4double r : {rmin, rmax}) {
    take(r, startPhi);
    take(r, endPhi);
  }
  // The outer arc reaches furthest where it crosses an axis.
  for (G4int k = static_cast<G4int>(std::ceil(startPhi / halfpi));
       k <= static_cast<G4int>(std::floor(endPhi / halfpi)); ++k) {
    const G4int quadrant = ((k % 4) + 4) % 4;
    const G4double x = quadrant == 0 ? rmax : (quadrant == 2 ? -rmax : 0.);
    const G4double y = quadrant == 1 ? rmax : (quadrant == 3 ? -rmax : 0.);
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
}

G4int G4CSGFaces::SolveQuadratic(G4double a, G4double b, G4double c, G4double t[2])
{
  const G4double disc = b * b - a * c;
  if (disc < 0.) return 0;
  const G4double q = -(b + std::copysign(std::sqrt(disc), b));
  if (q == 0.) {
    // b and the discriminant both vanish: a double root at 0 when c does.
    if (a == 0. || c != 0.) return 0;
    t[0] = t[1] = 0.;
    return 2;
  }
  G4int n = 0;
  if (a != 0.) t[n++] = q / a;
  t[n++] = c / q;
  if (n == 2 && t[0] > t[1]) std::swap(t[0], t[1]);
  return n;
}
