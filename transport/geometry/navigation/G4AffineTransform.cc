/*
 * Builds, inverts and composes the transforms that carry points between frames. The matrix kept in
 * fM is the one that multiplies points, the transpose of the rotation passed in, so the
 * conversions to and from G4RotationMatrix swap rows and columns. Inversion also works by
 * transposing, which holds only while the matrix is a pure rotation. Matrix changes must refresh
 * fRotated, because the inline transforms skip the matrix when it is false.
 */
#include "G4AffineTransform.hh"

#include <ostream>

G4AffineTransform::G4AffineTransform(const G4ThreeVector& tlate)
  : fT{tlate.x(), tlate.y(), tlate.z()}
{
}

G4AffineTransform::G4AffineTransform(const G4RotationMatrix& rot) { SetNetRotation(rot); }

G4ThreeVector G4AffineTransform::RotateAndShift(const G4ThreeVector& v) const
{
  return G4ThreeVector(fM[0] * v.x() + fM[1] * v.y() + fM[2] * v.z() + fT[0],
                       fM[3] * v.x() + fM[4] * v.y() + fM[5] * v.z() + fT[1],
                       fM[6] * v.x() + fM[7] * v.y() + fM[8] * v.z() + fT[2]);
}

G4AffineTransform::G4AffineTransform(const G4RotationMatrix& rot, const G4ThreeVector& tlate)
  : fT{tlate.x(), tlate.y(), tlate.z()}
{
  SetNetRotation(rot);
}

G4AffineTransform::G4AffineTransform(const G4RotationMatrix* rot, const G4ThreeVector& tlate)
  : fT{tlate.x(), tlate.y(), tlate.z()}
{
  if (rot != nullptr) SetNetRotation(*rot);
}

// For a frame turned by +90 degrees about z, the point (1, 0, 0) becomes (0, -1, 0): the axes turn
// one way, so the coordinates turn the other.
void G4AffineTransform::SetNetRotation(const G4RotationMatrix& rot)
{
  // Points are multiplied by the inverse (the transpose) of the frame rotation.
  fM[0] = rot.xx(); fM[1] = rot.yx(); fM[2] = rot.zx();
  fM[3] = rot.xy(); fM[4] = rot.yy(); fM[5] = rot.zy();
  fM[6] = rot.xz(); fM[7] = rot.yz(); fM[8] = rot.zz();
  UpdateRotated();
}

G4RotationMatrix G4AffineTransform::NetRotation() const
{
  return G4RotationMatrix(CLHEP::HepRep3x3(fM[0], fM[3], fM[6], fM[1], fM[4], fM[7], fM[2], fM[5], fM[8]));
}

G4RotationMatrix G4AffineTransform::InverseNetRotation() const
{
  return G4RotationMatrix(CLHEP::HepRep3x3(fM[0], fM[1], fM[2], fM[3], fM[4], fM[5], fM[6], fM[7], fM[8]));
}

// The inverse sends p to M^-1 (p - t), so its translation is the image of the origin: with no
// rotation, t = (10, 0, 0) gives (-10, 0, 0).
G4ThreeVector G4AffineTransform::InverseNetTranslation() const
{
  return InverseTransformPoint(G4ThreeVector());
}

G4AffineTransform G4AffineTransform::Inverse() const
{
  G4AffineTransform inv;
  for (G4int r = 0; r < 3; ++r) {
    for (G4int c = 0; c < 3; ++c) inv.fM[3 * r + c] = fM[3 * c + r];
  }
  const G4ThreeVector t = InverseNetTranslation();
  inv.fT[0] = t.x();
  inv.fT[1] = t.y();
  inv.fT[2] = t.z();
  // A matrix is the identity exactly when its transpose is, so the flag can be copied without a
  // new test.
  inv.fRotated = fRotated;
  return inv;
}

G4AffineTransform& G4AffineTransform::Invert()
{
  *this = Inverse();
  return *this;
}

G4AffineTransform& G4AffineTransform::Product(const G4AffineTransform& a, const G4AffineTransform& b)
{
  // (a then b)(p) = Mb (Ma p + ta) + tb
  G4double m[9];
  for (G4int r = 0; r < 3; ++r) {
    for (G4int c = 0; c < 3; ++c) {
      m[3 * r + c] = b.fM[3 * r] * a.fM[c] + b.fM[3 * r + 1] * a.fM[3 + c] + b.fM[3 * r + 2] * a.fM[6 + c];
    }
  }
  G4double t[3];
  for (G4int r = 0; r < 3; ++r) {
    t[r] = b.fM[3 * r] * a.fT[0] + b.fM[3 * r + 1] * a.fT[1] + b.fM[3 * r + 2] * a.fT[2] + b.fT[r];
  }
  for (G4int i = 0; i < 9; ++i) fM[i] = m[i];
  for (G4int i = 0; i < 3; ++i) fT[i] = t[i];
  UpdateRotated();
  return *this;
}

G4AffineTransform& G4AffineTransform::InverseProduct(const G4AffineTransform& tf1,
                                                     const G4AffineTransform& tf2)
{
  return Product(tf1, tf2.Inverse());
}

G4AffineTransform G4AffineTransform::operator*(const G4AffineTransform& tf) const
{
  G4AffineTransform result;
  result.Product(*this, tf);
  return result;
}

G4AffineTransform& G4AffineTransform::operator*=(const G4AffineTransform& tf)
{
  return Product(*this, tf);
}

// Compares exactly, with no tolerance, so transforms reached by different routes may differ
// through rounding. fRotated follows from the matrix and needs no test.
G4bool G4AffineTransform::operator==(const G4AffineTransform& tf) const
{
  for (G4int i = 0; i < 9; ++i) {
    if (fM[i] != tf.fM[i]) return false;
  }
  return fT[0] == tf.fT[0] && fT[1] == tf.fT[1] && fT[2] == tf.fT[2];
}

std::ostream& operator<<(std::ostream& os, const G4AffineTransform& tf)
{
  const G4double* m = tf.GetMatrix();
  const G4ThreeVector t = tf.NetTranslation();
  return os << "[[" << m[0] << ' ' << m[1] << ' ' << m[2] << "] [" << m[3] << ' ' << m[4] << ' '
            << m[5] << "] [" << m[6] << ' ' << m[7] << ' ' << m[8] << "]] + " << t;
}
