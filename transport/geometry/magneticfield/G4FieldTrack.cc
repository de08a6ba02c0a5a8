/*
 * Holds a track's kinematic state and converts it to and from the flat array that the steppers
 * integrate. The direction is stored apart from the momentum, so it survives a momentum of zero.
 * Setting the momentum recomputes the kinetic energy and the reverse, both through the rest mass,
 * which is therefore fixed at construction. A propagation step dumps the state, integrates the
 * array and loads it back, which derives energy and direction afresh from the new momentum.
 */
#include "G4FieldTrack.hh"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "G4PhysicalConstants.hh"

G4FieldTrack::G4FieldTrack(const G4ThreeVector& pPosition, G4double LaboratoryTimeOfFlight,
                           const G4ThreeVector& pMomentumDirection, G4double kineticEnergy,
                           G4double restMass_c2, G4double charge, const G4ThreeVector& polarization,
                           G4double magnetic_dipole_moment, G4double curve_length, G4double PDGspin)
  : fPosition(pPosition), fKineticEnergy(kineticEnergy), fRestMass(restMass_c2),
    fCurveLength(curve_length), fLabTime(LaboratoryTimeOfFlight), fPolarization(polarization),
    fChargeState(charge), fMagneticDipoleMoment(magnetic_dipole_moment), fPDGSpin(PDGspin)
{
  // The momentum is still zero here, so this call only fixes the direction; the next one gives the
  // momentum its length.
  SetMomentumDir(pMomentumDirection);
  SetMomentumMagnitudeFromEnergy();
}

G4FieldTrack::G4FieldTrack(char) {}

void G4FieldTrack::SetMomentumMagnitudeFromEnergy()
{
  // The magnitude is p = sqrt(T(T + 2m)): T = 1 and m = 4 give p = 3. A negative energy counts as
  // zero here.
  const G4double t = std::max(fKineticEnergy, 0.);
  fMomentum = std::sqrt(t * (t + 2. * fRestMass)) * fDirection;
}

void G4FieldTrack::SetMomentum(const G4ThreeVector& p)
{
  fMomentum = p;
  const G4double p2 = p.mag2();
  if (p2 > 0.) fDirection = p / std::sqrt(p2);
  // T = p^2 / (E + m), free of cancellation for small momenta.
  fKineticEnergy = p2 / (std::sqrt(p2 + fRestMass * fRestMass) + fRestMass);
}

G4ThreeVector G4FieldTrack::GetMomentumDir() const { return fDirection; }

void G4FieldTrack::SetMomentumDir(const G4ThreeVector& direction)
{
  const G4double m = direction.mag();
  if (m > 0.) fDirection = direction / m;
  fMomentum = fMomentum.mag() * fDirection;
}

void G4FieldTrack::SetKineticEnergy(G4double kineticEnergy)
{
  fKineticEnergy = kineticEnergy;
  SetMomentumMagnitudeFromEnergy();
}

void G4FieldTrack::UpdateState(const G4ThreeVector& position, G4double labTimeOfFlight,
                               const G4ThreeVector& momentumDirection, G4double kineticEnergy)
{
  fPosition = position;
  fLabTime = labTimeOfFlight;
  UpdateFourMomentum(kineticEnergy, momentumDirection);
}

void G4FieldTrack::UpdateFourMomentum(G4double kineticEnergy, const G4ThreeVector& momentumDirection)
{
  fKineticEnergy = kineticEnergy;
  // The direction goes first, because the new magnitude is then laid along it.
  SetMomentumDir(momentumDirection);
  SetMomentumMagnitudeFromEnergy();
}

void G4FieldTrack::SetChargeAndMoments(G4double charge, G4double magDipoleMoment)
{
  fChargeState.SetCharge(charge);
  // DBL_MAX, the default argument, means that the moment stays as it is.
  if (magDipoleMoment < DBL_MAX) fMagneticDipoleMoment = magDipoleMoment;
}

G4double G4FieldTrack::GetInverseVelocity() const
{
  const G4double p = fMomentum.mag();
  // A track at rest would divide by zero, so DBL_MAX stands in for an infinite 1/v.
  if (p <= 0.) return DBL_MAX;
  return std::sqrt(p * p + fRestMass * fRestMass) / (p * c_light);
}

void G4FieldTrack::DumpToArray(G4double valArr[ncompSVEC]) const
{
  valArr[0] = fPosition.x();
  valArr[1] = fPosition.y();
  valArr[2] = fPosition.z();
  valArr[3] = fMomentum.x();
  valArr[4] = fMomentum.y();
  valArr[5] = fMomentum.z();
  // LoadFromArray does not read this slot back; it works the energy out from the momentum instead.
  valArr[6] = fKineticEnergy;
  valArr[7] = fLabTime;
  valArr[8] = fPolarization.x();
  valArr[9] = fPolarization.y();
  valArr[10] = fPolarization.z();
  valArr[11] = fProperTime;
}

void G4FieldTrack::LoadFromArray(const G4double valArr[ncompSVEC], G4int noVarsIntegrated)
{
  fPosition.set(valArr[0], valArr[1], valArr[2]);
  SetMomentum(G4ThreeVector(valArr[3], valArr[4], valArr[5]));
  // With six variables the track keeps its old time; with eight, slot 7 replaces it. Polarisation
  // and proper time need higher counts still.
  if (noVarsIntegrated > 7) fLabTime = valArr[7];
  if (noVarsIntegrated > 8) fPolarization.set(valArr[8], valArr[9], valArr[10]);
  if (noVarsIntegrated > 11) fProperTime = valArr[11];
}

std::ostream& operator<<(std::ostream& os, const G4FieldTrack& track)
{
  return os << "position " << track.GetPosition() << ", momentum " << track.GetMomentum()
            << ", kinetic energy " << track.GetKineticEnergy() << ", curve length "
            << track.GetCurveLength() << ", time " << track.GetLabTimeOfFlight();
}
