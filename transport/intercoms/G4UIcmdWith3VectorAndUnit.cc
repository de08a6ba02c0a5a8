/*
 * Handles three numbers that share one unit: parameters 0 to 2 are the components and parameter 3
 * is the unit. The setters decide which units are accepted and whether the unit may be left out.
 * The static readers then parse the completed line, and the ConvertToString methods write a vector
 * back using the unit settings held in parameter 3.
 */
#include "G4UIcmdWith3VectorAndUnit.hh"

#include <sstream>

#include "G4UIparameter.hh"
#include "G4UIparsing.hh"
#include "G4UnitsTable.hh"
#include "G4ios.hh"

G4UIcmdWith3VectorAndUnit::G4UIcmdWith3VectorAndUnit(const char* theCommandPath,
                                                     G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  for (G4int i = 0; i < 3; ++i) SetParameter(new G4UIparameter('d'));
  // The unit is required until SetDefaultUnit makes it omittable.
  SetParameter(new G4UIparameter("Unit", 's', false));
}

void G4UIcmdWith3VectorAndUnit::SetParameterName(const char* theNameX, const char* theNameY,
                                                 const char* theNameZ, G4bool omittable,
                                                 G4bool currentAsDefault)
{
  SetVectorParameterNames(theNameX, theNameY, theNameZ, omittable, currentAsDefault);
}

void G4UIcmdWith3VectorAndUnit::SetDefaultValue(const G4ThreeVector& defVal) { SetVectorDefaultValue(defVal); }

void G4UIcmdWith3VectorAndUnit::SetUnitCategory(const char* unitCategory)
{
  SetUnitCandidates(UnitsList(unitCategory).c_str());
}

void G4UIcmdWith3VectorAndUnit::SetUnitCandidates(const char* candidateList)
{
  GetParameter(3)->SetParameterCandidates(candidateList);
}

void G4UIcmdWith3VectorAndUnit::SetDefaultUnit(const char* defUnit)
{
  // An undefined unit is reported and leaves the parameter as it was. A known one opens the
  // candidates to its whole category, so a narrower list from SetUnitCandidates does not survive
  // this call.
  if (G4UnitDefinition::Find(defUnit ? defUnit : "") == nullptr) {
    G4cerr << GetCommandPath() << ": default unit <" << (defUnit ? defUnit : "")
           << "> is not defined" << G4endl;
    return;
  }
  SetUnitCategory(CategoryOf(defUnit).c_str());
  G4UIparameter* unit = GetParameter(3);
  unit->SetOmittable(true);
  unit->SetDefaultValue(defUnit);
}

G4ThreeVector G4UIcmdWith3VectorAndUnit::GetNew3VectorValue(const char* paramString)
{
  return ConvertToDimensioned3Vector(paramString);
}

G4ThreeVector G4UIcmdWith3VectorAndUnit::GetNew3VectorRawValue(const char* paramString)
{
  return ConvertTo3Vector(paramString);
}

G4double G4UIcmdWith3VectorAndUnit::GetNewUnitValue(const char* paramString)
{
  G4UIparsing::Tokenizer words(paramString ? paramString : "");
  G4UIparsing::Token word;
  // The fourth word is the unit: "0 0 -10 cm" leaves "cm" in word after the loop. A line with
  // fewer words counts as having unit value 1.
  for (G4int i = 0; i < 4; ++i)
    if (!words.Next(word)) return 1.;
  return ValueOf(std::string(word.value).c_str());
}

G4String G4UIcmdWith3VectorAndUnit::ConvertToStringWithBestUnit(const G4ThreeVector& vec)
{
  const G4UIparameter* unit = GetParameter(3);
  // Any accepted unit identifies the category, so the first candidate will do; the default unit
  // serves when there is no list. One of the two must have been set.
  const G4String& first = unit->GetCandidateList().empty() ? unit->GetDefaultValue()
                                                           : unit->GetCandidateList().front();
  std::ostringstream text;
  text << G4BestUnit(vec, CategoryOf(first.c_str()));
  return text.str();
}

G4String G4UIcmdWith3VectorAndUnit::ConvertToStringWithDefaultUnit(const G4ThreeVector& vec)
{
  const G4String& unit = GetParameter(3)->GetDefaultValue();
  if (unit.empty()) return ConvertToStringWithBestUnit(vec);
  return ConvertToString(vec, unit.c_str());
}
