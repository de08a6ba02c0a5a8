#ifndef G4CSGFaces_hh
#define G4CSGFaces_hh

#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"
#include "geomdefs.hh"

// The boundary of a CSG solid as the surfaces that enclose it: the solid is
// the set of points on the inner side of every face and inside the optional
// azimuthal section. Planes, cones (cylinders among them) and spheres, all
// about the z axis or the origin, and tori cover the solids of this library.
//
// Every query works from signed distances to the faces (negative on the
// solid's side) and from the crossings of a line with each face, so that one
// careful treatment of the surface tolerance, of points on the surface and of
// grazing rays serves them all. A point within half of kCarTolerance of a
// face is on it.
class G4CSGFaces
{
public:
  void Clear();
  // The half-space n.p <= offset, n a unit vector.
  void AddPlane(const G4ThreeVector& n, G4double offset);
  // In a meridian half-plane (rho, z), the line rho*c - z*s = k with c > 0
  // and c*c + s*s = 1: a cone about z, or with s = 0 a cylinder of radius k.
  // The solid lies on the side rho*c - z*s <= k when solidInside is true.
  void AddCone(G4double c, G4double s, G4double k, G4bool solidInside);
  void AddCylinder(G4double radius, G4bool solidInside) { AddCone(1., 0., radius, solidInside); }
  void AddSphere(G4double radius, G4bool solidInside);
  // A torus about z of swept radius rtor and tube radius r < rtor.
  void AddTorus(G4double rtor, G4double r, G4bool solidInside);
  // The azimuthal section [startPhi, startPhi + deltaPhi]; none when deltaPhi
  // is a full turn.
  void SetPhiSection(G4double startPhi, G4double deltaPhi);
  // Radius of a sphere about the origin that holds the solid.
  void SetBoundingRadius(G4double radius) { fBoundRadius = radius; }

  EInside Inside(const G4ThreeVector& p) const;
  G4ThreeVector SurfaceNormal(const G4ThreeVector& p) const;
  G4double DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const;
  G4double DistanceToIn(const G4ThreeVector& p) const;
  G4double DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v, G4bool calcNorm,
                         G4bool* validNorm, G4ThreeVector* n) const;
  G4double DistanceToOut(const G4ThreeVector& p) const;

  // Azimuthal conventions shared by the solids: a span of a full turn or more
  // is the full turn, starting at 0; otherwise the start is brought into
  // [0, 2pi), less 2pi when the section would run past 2pi. A span that is not
  // positive, or a start that is not finite, raises a fatal error naming the
  // solid. Returns whether the section is the full turn.
  static G4bool NormalisePhi(const G4String& solid, const char* origin, G4double& startPhi,
                             G4double& deltaPhi);
  // The extent in x and y of an annulus sector.
  static void SectorLimits(G4double rmin, G4double rmax, G4double startPhi, G4double deltaPhi,
                           G4bool fullTurn, G4double& xmin, G4double& xmax, G4double& ymin,
                           G4double& ymax);
  // Real roots of a*t*t + 2*b*t + c = 0 in ascending order, computed in the
  // form that loses no precision; a may vanish.
  static G4int SolveQuadratic(G4double a, G4double b, G4double c, G4double t[2]);

private:
  enum Kind : G4int { kPlane, kCone, kSphere, kTorus, kPhiStart, kPhiEnd };
  // How the face bends seen from the solid: a convex face has the whole solid
  // behind its tangent plane; a concave one bends around empty space.
  enum Shape : G4int { kFlat, kConvex, kConcave, kSaddle };
  struct Face
  {
    Kind kind;
    Shape shape;
    G4double sense;     // +1 when the solid is where the surface function is negative
    G4ThreeVector n;    // plane normal
    G4double a, b, c;   // plane: offset; cone: c, s, k; sphere: R; torus: rtor, r
  };
  static constexpr G4int kMaxFaces = 8;

  void Add(const Face& face);
  G4double Distance(const Face& f, const G4ThreeVector& p) const;
  G4ThreeVector Normal(const Face& f, const G4ThreeVector& p) const;
  // Where the line p + t v crosses the face's surface, ascending in t, with
  // the rate at which the signed distance changes there: negative going to
  // the solid's side, positive leaving it.
  struct Crossing
  {
    G4double t;
    G4double rate;
  };
  G4int Crossings(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v,
                  Crossing out[4]) const;
  // Drops pairs of crossings where the line only touches the face.
  G4int DropTouching(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v,
                     Crossing* c, G4int n) const;
  // The rate of change of the face's signed distance along v just after p.
  G4double Rate(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v) const;
  // Whether p is the apex of a cone face, where the cone has no normal.
  G4bool AtApex(const Face& f, const G4ThreeVector& p) const;
  // Whether the face curves along direction v, so that a tangent ray parts
  // from it at once; a cone or cylinder is straight along its generating lines.
  G4bool CurvedAlong(const Face& f, const G4ThreeVector& v) const;
  G4bool IsPhi(const Face& f) const { return f.kind == kPhiStart || f.kind == kPhiEnd; }
  // Whether a point on the line of a phi face lies on its half-plane.
  G4bool OnHalfPlane(const Face& f, const G4ThreeVector& p) const;
  // The signed distances of p to every face, and to the solid as a whole.
  G4double Distances(const G4ThreeVector& p, G4double* d) const;
  G4bool OnFace(const Face& f, G4double d, const G4ThreeVector& p) const;
  // Whether a point of face i is on the solid's boundary, i.e. within every
  // other face.
  G4bool WithinOthers(G4int i, const G4ThreeVector& q) const;
  // Whether a ray that reaches face i at q, where q may lie on other faces
  // too (an edge), goes into the solid there rather than sliding along or
  // past one of them.
  G4bool EntersAtEdge(G4int i, const G4ThreeVector& q, const G4ThreeVector& v) const;
  // Whether a ray from p, a point of face f, goes to the solid's side of it.
  G4bool GoesIn(const Face& f, const G4ThreeVector& p, const G4ThreeVector& v) const;
  G4ThreeVector NormalFromDistances(const G4ThreeVector& p, const G4double* d,
                                    G4double dmax) const;

  Face fFaces[kMaxFaces];
  G4int fCount = 0;
  G4bool fHasPhi = false;
  G4int fPhiIndex = 0;  // the start face; the end face follows it
  G4bool fPhiConvex = true;  // sections of at most half a turn
  G4double fSinS = 0., fCosS = 1., fSinE = 0., fCosE = 1.;
  G4double fBoundRadius = 0.;
};

#endif
