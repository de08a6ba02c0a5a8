#ifndef G4UIcmdWith3VectorAndUnit_hh
#define G4UIcmdWith3VectorAndUnit_hh

#include "G4UIcommand.hh"

// A command with three reals and their unit ("/gun/position 0 0 -10 cm").
class G4UIcmdWith3VectorAndUnit : public G4UIcommand
{
public:
  G4UIcmdWith3VectorAndUnit(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theNameX, const char* theNameY, const char* theNameZ,
                        G4bool omittable, G4bool currentAsDefault = false);
  // The number alone, read in the unit that goes with it on the line.
  void SetDefaultValue(const G4ThreeVector& defVal);
  void SetUnitCategory(const char* unitCategory);
  void SetUnitCandidates(const char* candidateList);
  void SetDefaultUnit(const char* defUnit);

  // The vector in internal units.
  static G4ThreeVector GetNew3VectorValue(const char* paramString);
  // The numbers as typed, and the value of their unit.
  static G4ThreeVector GetNew3VectorRawValue(const char* paramString);
  static G4double GetNewUnitValue(const char* paramString);

  G4String ConvertToStringWithBestUnit(const G4ThreeVector& vec);
  G4String ConvertToStringWithDefaultUnit(const G4ThreeVector& vec);
};

#endif
