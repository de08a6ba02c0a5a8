/*
 * Handles one number and its unit: parameter 0 is the number and parameter 1 the unit. The setters
 * decide which units are accepted and whether the unit may be left out. The static readers parse
 * the completed line, either scaled to internal units or as separate number and unit value, and
 * the ConvertToString methods write a value back using the settings of parameter 1.
 */
#include "G4UIcmdWithADoubleAndUnit.hh"

#include <sstream>

#include "G4UIparameter.hh"
#include "G4UIparsing.hh"
#include "G4UnitsTable.hh"
#include "G4ios.hh"

G4UIcmdWithADoubleAndUnit::G4UIcmdWithADoubleAndUnit(const char* theCommandPath,
                                                     G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  SetParameter(new G4UIparameter('d'));
  // The unit is required until SetDefaultUnit succeeds.
  SetParameter(new G4UIparameter("Unit", 's', false));
}

void G4UIcmdWithADoubleAndUnit::SetParameterName(const char* theName, G4bool omittable,
                                                 G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithADoubleAndUnit::SetDefaultValue(G4double defVal)
{
  GetParameter(0)->SetDefaultValue(defVal);
}

void G4UIcmdWithADoubleAndUnit::SetUnitCategory(const char* unitCategory)
{
  SetUnitCandidates(UnitsList(unitCategory).c_str());
}

void G4UIcmdWithADoubleAndUnit::SetUnitCandidates(const char* candidateList)
{
  GetParameter(1)->SetParameterCandidates(candidateList);
}

void G4UIcmdWithADoubleAndUnit::SetDefaultUnit(const char* defUnit)
{
  // The unit is looked up before anything changes, so an undefined one leaves the parameter
  // untouched. Afterwards the whole category is accepted, which undoes a narrower list set
  // earlier.
  if (G4UnitDefinition::Find(defUnit ? defUnit : "") == nullptr) {
    G4cerr << GetCommandPath() << ": default unit <" << (defUnit ? defUnit : "")
           << "> is not defined" << G4endl;
    return;
  }
  SetUnitCategory(CategoryOf(defUnit).c_str());
  G4UIparameter* unit = GetParameter(1);
  unit->SetOmittable(true);
  unit->SetDefaultValue(defUnit);
}

G4double G4UIcmdWithADoubleAndUnit::GetNewDoubleValue(const char* paramString)
{
  return ConvertToDimensionedDouble(paramString);
}

G4double G4UIcmdWithADoubleAndUnit::GetNewDoubleRawValue(const char* paramString)
{
  return ConvertToDouble(paramString);
}

G4double G4UIcmdWithADoubleAndUnit::GetNewUnitValue(const char* paramString)
{
  G4UIparsing::Tokenizer words(paramString ? paramString : "");
  G4UIparsing::Token word;
  // The second Next overwrites the number with the unit, so "6 MeV" leaves "MeV" in word. Without
  // a second word the factor is 1.
  if (!words.Next(word) || !words.Next(word)) return 1.;
  return ValueOf(std::string(word.value).c_str());
}

G4String G4UIcmdWithADoubleAndUnit::ConvertToStringWithBestUnit(G4double val)
{
  const G4UIparameter* unit = GetParameter(1);
  // The category is taken from the first candidate, or from the default unit if there is no list,
  // so one of them must be set first.
  const G4String& first = unit->GetCandidateList().empty() ? unit->GetDefaultValue()
                                                           : unit->GetCandidateList().front();
  std::ostringstream text;
  text << G4BestUnit(val, CategoryOf(first.c_str()));
  return text.str();
}

G4String G4UIcmdWithADoubleAndUnit::ConvertToStringWithDefaultUnit(G4double val)
{
  const G4String& unit = GetParameter(1)->GetDefaultValue();
  // Without a default unit there is nothing to divide by, so the best unit is chosen instead.
  if (unit.empty()) return ConvertToStringWithBestUnit(val);
  return ConvertToString(val, unit.c_str());
}
