/*
 * Derives momentum, beta and volume from the stored state of the point.
 */
#include "G4StepPoint.hh"

#include <cmath>

#include "G4PhysicalConstants.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VTouchable.hh"

G4ThreeVector G4StepPoint::GetMomentum() const
{
  // From p^2 = E^2 - m^2 with E = T + m: T = 2 and m = 3 give sqrt(2 * 8) = 4.
  const G4double p = std::sqrt(fKineticEnergy * (fKineticEnergy + 2. * fMass));
  return fMomentumDirection * p;
}

G4double G4StepPoint::GetBeta() const
{
  const G4double total = fKineticEnergy + fMass;
  // Avoids dividing zero by zero for a massless particle without energy.
  if (total <= 0.) return 0.;
  return std::sqrt(fKineticEnergy * (fKineticEnergy + 2. * fMass)) / total;
}

G4VPhysicalVolume* G4StepPoint::GetPhysicalVolume() const
{
  const G4VTouchable* touchable = fTouchable.operator->();
  return touchable != nullptr ? touchable->GetVolume() : nullptr;
}
