#ifndef G4UIcmdWith3Vector_hh
#define G4UIcmdWith3Vector_hh

#include "G4UIcommand.hh"

// A command with three reals. A unit after them is ignored, so that a
// direction may be written with one like a position.
class G4UIcmdWith3Vector : public G4UIcommand
{
public:
  G4UIcmdWith3Vector(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theNameX, const char* theNameY, const char* theNameZ,
                        G4bool omittable, G4bool currentAsDefault = false);
  void SetDefaultValue(const G4ThreeVector& defVal);
  static G4ThreeVector GetNew3VectorValue(const char* paramString);
};

#endif
