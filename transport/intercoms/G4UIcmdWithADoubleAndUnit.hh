#ifndef G4UIcmdWithADoubleAndUnit_hh
#define G4UIcmdWithADoubleAndUnit_hh

#include "G4UIcommand.hh"

// A command with a real value and its unit ("/gun/energy 6 MeV"). The unit
// must be one of its category; with a default unit it may be left out.
class G4UIcmdWithADoubleAndUnit : public G4UIcommand
{
public:
  G4UIcmdWithADoubleAndUnit(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  // The number alone, read in the unit that goes with it on the line.
  void SetDefaultValue(G4double defVal);
  void SetUnitCategory(const char* unitCategory);
  void SetUnitCandidates(const char* candidateList);
  void SetDefaultUnit(const char* defUnit);

  // The value in internal units.
  static G4double GetNewDoubleValue(const char* paramString);
  // The number as typed, and the value of its unit.
  static G4double GetNewDoubleRawValue(const char* paramString);
  static G4double GetNewUnitValue(const char* paramString);

  G4String ConvertToStringWithBestUnit(G4double val);
  G4String ConvertToStringWithDefaultUnit(G4double val);
};

#endif
