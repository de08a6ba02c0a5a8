#ifndef G4AffineTransform_hh
#define G4AffineTransform_hh

#include <iosfwd>

#include "G4RotationMatrix.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

// A rotation followed by a translation, as navigation uses them between the
// global frame and a volume's frame.
//
// Built from a rotation R and a translation t, it maps a point p to
// R^-1 p + t: R is the rotation of the frame, as a placement keeps it, and
// NetRotation() gives R back. A product a * b applies a first, then b.
class G4AffineTransform
{
public:
  G4AffineTransform() = default;
  explicit G4AffineTransform(const G4ThreeVector& tlate);
  explicit G4AffineTransform(const G4RotationMatrix& rot);
  G4AffineTransform(const G4RotationMatrix& rot, const G4ThreeVector& tlate);
  // A null rotation pointer means none.
  G4AffineTransform(const G4RotationMatrix* rot, const G4ThreeVector& tlate);

  // Most levels of a geometry are placed without a rotation: their points
  // and axes are only shifted. Multiplying by the identity gives the same
  // numbers (a product with 0 adds a zero), so the products are skipped.
  // The shift alone is small enough to be inlined wherever navigation
  // asks, several times a step; the rotation is a call.
  [[gnu::always_inline]] G4ThreeVector TransformPoint(const G4ThreeVector& v) const
  {
    if (!fRotated) return G4ThreeVector(v.x() + fT[0], v.y() + fT[1], v.z() + fT[2]);
    return RotateAndShift(v);
  }
  [[gnu::always_inline]] G4ThreeVector TransformAxis(const G4ThreeVector& v) const
  {
    if (!fRotated) return v;
    return G4ThreeVector(fM[0] * v.x() + fM[1] * v.y() + fM[2] * v.z(),
                         fM[3] * v.x() + fM[4] * v.y() + fM[5] * v.z(),
                         fM[6] * v.x() + fM[7] * v.y() + fM[8] * v.z());
  }
  G4ThreeVector InverseTransformPoint(const G4ThreeVector& v) const
  {
    const G4double x = v.x() - fT[0], y = v.y() - fT[1], z = v.z() - fT[2];
    if (!fRotated) return G4ThreeVector(x, y, z);
    return G4ThreeVector(fM[0] * x + fM[3] * y + fM[6] * z, fM[1] * x + fM[4] * y + fM[7] * z,
                         fM[2] * x + fM[5] * y + fM[8] * z);
  }
  G4ThreeVector InverseTransformAxis(const G4ThreeVector& v) const
  {
    if (!fRotated) return v;
    return G4ThreeVector(fM[0] * v.x() + fM[3] * v.y() + fM[6] * v.z(),
                         fM[1] * v.x() + fM[4] * v.y() + fM[7] * v.z(),
                         fM[2] * v.x() + fM[5] * v.y() + fM[8] * v.z());
  }
  void ApplyPointTransform(G4ThreeVector& v) const { v = TransformPoint(v); }
  void ApplyAxisTransform(G4ThreeVector& v) const { v = TransformAxis(v); }

  G4AffineTransform Inverse() const;
  G4AffineTransform& Invert();

  // this then tf.
  G4AffineTransform operator*(const G4AffineTransform& tf) const;
  G4AffineTransform& operator*=(const G4AffineTransform& tf);
  // this = tf1 then tf2.
  G4AffineTransform& Product(const G4AffineTransform& tf1, const G4AffineTransform& tf2);
  // this = tf1 then the inverse of tf2.
  G4AffineTransform& InverseProduct(const G4AffineTransform& tf1, const G4AffineTransform& tf2);

  // The frame rotation R of the description above, and the translation.
  G4RotationMatrix NetRotation() const;
  G4RotationMatrix InverseNetRotation() const;
  G4ThreeVector NetTranslation() const { return G4ThreeVector(fT[0], fT[1], fT[2]); }
  G4ThreeVector InverseNetTranslation() const;
  void SetNetRotation(const G4RotationMatrix& rot);
  void SetNetTranslation(const G4ThreeVector& tlate)
  {
    fT[0] = tlate.x();
    fT[1] = tlate.y();
    fT[2] = tlate.z();
  }

  G4bool IsRotated() const { return fRotated; }
  G4bool IsTranslated() const { return fT[0] != 0. || fT[1] != 0. || fT[2] != 0.; }

  G4bool operator==(const G4AffineTransform& tf) const;
  G4bool operator!=(const G4AffineTransform& tf) const { return !(*this == tf); }

  // Row-major matrix that multiplies points (the inverse of the frame
  // rotation), for code that composes transforms itself.
  const G4double* GetMatrix() const { return fM; }
  // A transform that multiplies points by the row-major matrix m, then adds t.
  static G4AffineTransform FromMatrix(const G4double m[9], const G4ThreeVector& t)
  {
    G4AffineTransform tf;
    tf.SetMatrixAndTranslation(m, t);
    return tf;
  }
  void SetMatrixAndTranslation(const G4double m[9], const G4ThreeVector& t)
  {
    for (G4int i = 0; i < 9; ++i) fM[i] = m[i];
    fT[0] = t.x();
    fT[1] = t.y();
    fT[2] = t.z();
    UpdateRotated();
  }

private:
  G4ThreeVector RotateAndShift(const G4ThreeVector& v) const;
  // Every change of the matrix ends here.
  void UpdateRotated()
  {
    fRotated = fM[0] != 1. || fM[4] != 1. || fM[8] != 1. || fM[1] != 0. || fM[2] != 0. ||
               fM[3] != 0. || fM[5] != 0. || fM[6] != 0. || fM[7] != 0.;
  }

  G4double fM[9] = {1., 0., 0., 0., 1., 0., 0., 0., 1.};
  G4double fT[3] = {0., 0., 0.};
  G4bool fRotated = false;
};

std::ostream& operator<<(std::ostream& os, const G4AffineTransform& tf);

#endif
