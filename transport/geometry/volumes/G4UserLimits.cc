/*
 * Passes every limit, from constructor or setter, through one shared check before storing it, so a
 * bad value is reported where it is set and not later during tracking.
 */
#include "G4UserLimits.hh"

#include "G4Exception.hh"

namespace
{
// A limit must be a number, and not negative: a NaN or a negative maximum
// would stop every track at once without saying why.
G4double Checked(G4double value, const char* what)
{
  // Comparisons with NaN are false, so this form catches NaN as well as -1, whereas value < 0
  // would let NaN through; 0 and DBL_MAX pass.
  if (!(value >= 0.)) {
    G4ExceptionDescription ed;
    ed << "The user limit '" << what << "' must not be negative; got " << value << '.';
    G4Exception("G4UserLimits", "GeomMgt1001", FatalErrorInArgument, ed);
  }
  return value;
}
}  // namespace

G4UserLimits::G4UserLimits(G4double uStepMax, G4double uTrakMax, G4double uTimeMax,
                           G4double uEkinMin, G4double uRangMin)
  : fMaxStep(Checked(uStepMax, "maximum step")),
    fMaxTrack(Checked(uTrakMax, "maximum track length")),
    fMaxTime(Checked(uTimeMax, "maximum time")),
    fMinEkine(Checked(uEkinMin, "minimum kinetic energy")),
    fMinRange(Checked(uRangMin, "minimum range"))
{
}

G4UserLimits::G4UserLimits(const G4String& type, G4double uStepMax, G4double uTrakMax,
                           G4double uTimeMax, G4double uEkinMin, G4double uRangMin)
  : G4UserLimits(uStepMax, uTrakMax, uTimeMax, uEkinMin, uRangMin)
{
  // A delegating constructor cannot also initialise members, so the type replaces the default name
  // here, after the limits have been checked.
  fType = type;
}

void G4UserLimits::SetMaxAllowedStep(G4double v) { fMaxStep = Checked(v, "maximum step"); }
void G4UserLimits::SetUserMaxTrackLength(G4double v) { fMaxTrack = Checked(v, "maximum track length"); }
void G4UserLimits::SetUserMaxTime(G4double v) { fMaxTime = Checked(v, "maximum time"); }
void G4UserLimits::SetUserMinEkine(G4double v) { fMinEkine = Checked(v, "minimum kinetic energy"); }
void G4UserLimits::SetUserMinRange(G4double v) { fMinRange = Checked(v, "minimum range"); }
