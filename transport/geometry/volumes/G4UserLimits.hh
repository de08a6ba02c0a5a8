#ifndef G4UserLimits_hh
#define G4UserLimits_hh

#include <cfloat>

#include "G4String.hh"
#include "G4Types.hh"

class G4Track;

// Per-volume limits that user-limit processes read: the longest step, the
// longest track, the latest time, and the kinetic energy and range below
// which a track is stopped. The track argument lets subclasses vary the limits
// per particle.
class G4UserLimits
{
public:
  G4UserLimits(G4double uStepMax = DBL_MAX, G4double uTrakMax = DBL_MAX, G4double uTimeMax = DBL_MAX,
               G4double uEkinMin = 0., G4double uRangMin = 0.);
  G4UserLimits(const G4String& type, G4double uStepMax = DBL_MAX, G4double uTrakMax = DBL_MAX,
               G4double uTimeMax = DBL_MAX, G4double uEkinMin = 0., G4double uRangMin = 0.);
  virtual ~G4UserLimits() = default;

  virtual G4double GetMaxAllowedStep(const G4Track&) { return fMaxStep; }
  virtual G4double GetUserMaxTrackLength(const G4Track&) { return fMaxTrack; }
  virtual G4double GetUserMaxTime(const G4Track&) { return fMaxTime; }
  virtual G4double GetUserMinEkine(const G4Track&) { return fMinEkine; }
  virtual G4double GetUserMinRange(const G4Track&) { return fMinRange; }

  virtual void SetMaxAllowedStep(G4double uStepMax);
  virtual void SetUserMaxTrackLength(G4double uTrakMax);
  virtual void SetUserMaxTime(G4double uTimeMax);
  virtual void SetUserMinEkine(G4double uEkinMin);
  virtual void SetUserMinRange(G4double uRangMin);

  const G4String& GetType() const { return fType; }
  void SetType(const G4String& type) { fType = type; }

private:
  G4double fMaxStep;
  G4double fMaxTrack;
  G4double fMaxTime;
  G4double fMinEkine;
  G4double fMinRange;
  G4String fType = "G4UserLimits";
};

#endif
