/*
 * Computes Fresnel amplitudes for one angle and index pair, and uses them either to give a
 * reflectance or to send one photon on. Both public methods go through the same helper, which
 * expects a cosine between 0 and 1, so each caller first removes the sign. Interact turns the
 * normal towards the photon, splits the polarisation on two axes, picks an outcome with the random
 * number, and rebuilds the polarisation around the new direction. No state is kept between calls.
 */
#include "G4FresnelModel.hh"

#include <algorithm>
#include <cmath>

namespace
{
struct Coefficients
{
  G4double rs, rp, ts, tp;
  G4double cosT;
  G4bool total;
};

Coefficients Fresnel(G4double cosI, G4double n1, G4double n2)
{
  Coefficients c{};
  const G4double sinI2 = std::max(0., 1. - cosI * cosI);
  const G4double ratio = n1 / n2;
  const G4double sinT2 = ratio * ratio * sinI2;
  // Snell's law has no real transmitted angle here. Going from 1.5 to 1.0, sinT2 is 2.25 times
  // sinI2, so this branch starts at a sinI2 of about 0.444. cosT, ts and tp stay zero.
  if (sinT2 >= 1.) {
    c.total = true;
    c.rs = c.rp = 1.;
    return c;
  }
  c.cosT = std::sqrt(1. - sinT2);
  const G4double sDenominator = n1 * cosI + n2 * c.cosT;
  const G4double pDenominator = n2 * cosI + n1 * c.cosT;
  // At normal incidence from 1.0 to 1.5, rs is -0.2 and rp is 0.2, so either polarisation reflects
  // 4 percent.
  c.rs = (n1 * cosI - n2 * c.cosT) / sDenominator;
  c.rp = (n2 * cosI - n1 * c.cosT) / pDenominator;
  c.ts = 2. * n1 * cosI / sDenominator;
  c.tp = 2. * n1 * cosI / pDenominator;
  return c;
}
}  // namespace

G4double G4FresnelModel::Reflectance(G4double cosIncidence, G4double n1, G4double n2,
                                     G4double sShare)
{
  const Coefficients c = Fresnel(std::clamp(std::abs(cosIncidence), 0., 1.), n1, n2);
  if (c.total) return 1.;
  return sShare * c.rs * c.rs + (1. - sShare) * c.rp * c.rp;
}

G4OpBoundaryProcessStatus G4FresnelModel::Interact(const G4ThreeVector& direction,
                                                   const G4ThreeVector& polarization,
                                                   const G4ThreeVector& normal, G4double n1,
                                                   G4double n2, G4double random,
                                                   G4ThreeVector& newDirection,
                                                   G4ThreeVector& newPolarization)
{
  newDirection = direction;
  newPolarization = polarization;
  if (n1 == n2) return SameMaterial;

  // The normal facing the incoming photon.
  G4ThreeVector facing = normal.unit();
  G4double cosI = -direction.dot(facing);
  if (cosI < 0.) {
    facing = -facing;
    cosI = -cosI;
  }
  cosI = std::min(cosI, 1.);

  // Unit vector across the plane of incidence; at normal incidence the plane
  // is undefined and the polarisation itself serves.
  G4ThreeVector across = direction.cross(facing);
  // For unit vectors the squared length is the squared sine of the incidence angle; normalising a
  // vector this short would give a direction made of rounding error.
  if (across.mag2() < 1e-20) {
    across = polarization.mag2() > 0. ? polarization.unit() : direction.orthogonal().unit();
  }
  else {
    across = across.unit();
  }
  const G4ThreeVector pol = polarization.mag2() > 0. ? polarization.unit() : across;
  const G4double eS = pol.dot(across);
  const G4double eP = pol.dot(across.cross(direction));

  const Coefficients c = Fresnel(cosI, n1, n2);
  const G4ThreeVector reflected = (direction + 2. * cosI * facing).unit();
  if (c.total) {
    newDirection = reflected;
    const G4ThreeVector parallel = across.cross(reflected);
    newPolarization = (eS * across + eP * parallel).unit();
    return TotalInternalReflection;
  }

  const G4double reflectance = eS * eS * c.rs * c.rs + eP * eP * c.rp * c.rp;
  if (random < reflectance) {
    newDirection = reflected;
    const G4ThreeVector parallel = across.cross(reflected);
    // The amplitudes keep their signs, so unequal rs and rp turn the polarisation. At Brewster's
    // angle rp vanishes and only the part along across survives.
    const G4ThreeVector e = eS * c.rs * across + eP * c.rp * parallel;
    newPolarization = e.mag2() > 0. ? e.unit() : across;
    return FresnelReflection;
  }

  const G4double ratio = n1 / n2;
  // Vector form of Snell's law; at normal incidence the facing terms reduce it to the incoming
  // direction.
  newDirection = (ratio * direction + (ratio * cosI - c.cosT) * facing).unit();
  const G4ThreeVector parallel = across.cross(newDirection);
  const G4ThreeVector e = eS * c.ts * across + eP * c.tp * parallel;
  newPolarization = e.mag2() > 0. ? e.unit() : across;
  return FresnelRefraction;
}
