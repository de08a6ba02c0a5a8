#ifndef G4ChordFinder_hh
#define G4ChordFinder_hh

#include <memory>

#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4FieldTrack;
class G4MagInt_Driver;
class G4MagIntegratorStepper;
class G4MagneticField;
class G4Mag_EqRhs;

// Advances a track along its curve in steps whose chord - the straight line
// that navigation intersects with the geometry - stays within delta-chord of
// the curve (0.25 mm unless set).
class G4ChordFinder
{
public:
  // Stepper and driver families; this kernel has one of each, so the choice
  // is accepted and every value gives the same classical Runge-Kutta driver.
  enum
  {
    kFSALStepperType = 1,
    kTemplatedStepperType = 2,
    kRegularStepperType = 3,
    kBfieldDriverType = 4,
    kQss2DriverType = 5,
    kQss3DriverType = 6
  };

  // Uses a driver the caller keeps alive.
  explicit G4ChordFinder(G4MagInt_Driver* pIntegrationDriver);
  // A driver over the stepper given (kept alive by the caller), or over a
  // classical Runge-Kutta stepper of the field's Lorentz equation made here.
  G4ChordFinder(G4MagneticField* theMagField, G4double stepMinimum = 1.0e-2,
                G4MagIntegratorStepper* pItsStepper = nullptr,
                G4int stepperDriverChoice = kTemplatedStepperType);
  virtual ~G4ChordFinder();
  G4ChordFinder(const G4ChordFinder&) = delete;
  G4ChordFinder& operator=(const G4ChordFinder&) = delete;

  // Moves yCurrent along the curve by at most stepInitial, no further than
  // keeps the chord within delta-chord, accurate to epsStep_Relative; returns
  // the length moved.
  G4double AdvanceChordLimited(G4FieldTrack& yCurrent, G4double stepInitial,
                               G4double epsStep_Relative, const G4ThreeVector& latestSafetyOrigin,
                               G4double latestSafetyRadius);

  G4double GetDeltaChord() const { return fDeltaChord; }
  void SetDeltaChord(G4double newval);
  G4MagInt_Driver* GetIntegrationDriver() { return fDriver; }
  // Forgets the chord length learnt from earlier steps.
  void ResetStepEstimate() { fLastStepEstimate = -1.; }

private:
  G4MagInt_Driver* fDriver;
  std::unique_ptr<G4Mag_EqRhs> fOwnedEquation;
  std::unique_ptr<G4MagIntegratorStepper> fOwnedStepper;
  std::unique_ptr<G4MagInt_Driver> fOwnedDriver;
  G4double fDeltaChord;
  // Length of the chord that would just meet delta-chord, learnt from the
  // last step; negative when unknown.
  G4double fLastStepEstimate = -1.;
};

#endif
