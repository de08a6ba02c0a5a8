#ifndef G4FieldTrack_hh
#define G4FieldTrack_hh

#include <cfloat>
#include <iosfwd>

#include "G4ChargeState.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

// A track's state as field propagation sees it: position, momentum, kinetic
// energy, rest mass, charge, times and the length travelled along the curve.
// The momentum and the kinetic energy are kept consistent with each other.
class G4FieldTrack
{
public:
  // Size of the state arrays of DumpToArray and the steppers: position,
  // momentum, an unused slot, laboratory time, polarisation, proper time.
  static constexpr G4int ncompSVEC = 12;

  G4FieldTrack(const G4ThreeVector& pPosition, G4double LaboratoryTimeOfFlight,
               const G4ThreeVector& pMomentumDirection, G4double kineticEnergy,
               G4double restMass_c2, G4double charge,
               const G4ThreeVector& polarization = G4ThreeVector(),
               G4double magnetic_dipole_moment = 0., G4double curve_length = 0.,
               G4double PDGspin = -1.);
  // An empty state, to be filled later.
  explicit G4FieldTrack(char);

  G4ThreeVector GetPosition() const { return fPosition; }
  void SetPosition(const G4ThreeVector& p) { fPosition = p; }
  G4ThreeVector GetMomentum() const { return fMomentum; }
  // Sets the momentum vector; the kinetic energy follows.
  void SetMomentum(const G4ThreeVector& p);
  G4ThreeVector GetMomentumDir() const;
  G4ThreeVector GetMomentumDirection() const { return GetMomentumDir(); }
  // Keeps the momentum's magnitude.
  void SetMomentumDir(const G4ThreeVector& direction);
  G4double GetKineticEnergy() const { return fKineticEnergy; }
  // Keeps the momentum's direction.
  void SetKineticEnergy(G4double kineticEnergy);
  void UpdateState(const G4ThreeVector& position, G4double labTimeOfFlight,
                   const G4ThreeVector& momentumDirection, G4double kineticEnergy);
  void UpdateFourMomentum(G4double kineticEnergy, const G4ThreeVector& momentumDirection);

  G4double GetCurveLength() const { return fCurveLength; }
  void SetCurveLength(G4double length) { fCurveLength = length; }
  G4double GetLabTimeOfFlight() const { return fLabTime; }
  void SetLabTimeOfFlight(G4double t) { fLabTime = t; }
  G4double GetProperTimeOfFlight() const { return fProperTime; }
  void SetProperTimeOfFlight(G4double t) { fProperTime = t; }
  G4double GetRestMass() const { return fRestMass; }
  G4double GetCharge() const { return fChargeState.GetCharge(); }
  const G4ChargeState* GetChargeState() const { return &fChargeState; }
  void SetChargeAndMoments(G4double charge, G4double magDipoleMoment = DBL_MAX);
  G4double GetMagneticDipoleMoment() const { return fMagneticDipoleMoment; }
  G4double GetPDGSpin() const { return fPDGSpin; }
  G4ThreeVector GetPolarization() const { return fPolarization; }
  void SetPolarization(const G4ThreeVector& p) { fPolarization = p; }
  // 1/v.
  G4double GetInverseVelocity() const;

  void DumpToArray(G4double valArr[ncompSVEC]) const;
  // Reads back the first noVarsIntegrated entries: position and momentum,
  // and the time from the eighth.
  void LoadFromArray(const G4double valArr[ncompSVEC], G4int noVarsIntegrated);

private:
  void SetMomentumMagnitudeFromEnergy();

  G4ThreeVector fPosition;
  G4ThreeVector fMomentum;
  G4ThreeVector fDirection{0., 0., 1.};
  G4double fKineticEnergy = 0.;
  G4double fRestMass = 0.;
  G4double fCurveLength = 0.;
  G4double fLabTime = 0.;
  G4double fProperTime = 0.;
  G4ThreeVector fPolarization;
  G4ChargeState fChargeState;
  G4double fMagneticDipoleMoment = 0.;
  G4double fPDGSpin = -1.;
};

std::ostream& operator<<(std::ostream& os, const G4FieldTrack& track);

#endif
