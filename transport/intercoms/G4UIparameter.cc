/*
 * Describes one command parameter and decides whether a given text is acceptable for it. A value
 * passes through the type check, then the range, then the candidate list, and the first failure
 * sets the status and prints the reason. The range is kept as text and compiled at the first check
 * that needs it; changing the name or the range discards the compiled form. Numbers reach the
 * range expression as reals, whatever the declared type.
 */
#include "G4UIparameter.hh"

#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIparsing.hh"
#include "G4UnitsTable.hh"
#include "G4ios.hh"

G4UIparameter::G4UIparameter(char theType) { SetParameterType(theType); }

G4UIparameter::G4UIparameter(const char* theName, char theType, G4bool theOmittable)
  : fOmittable(theOmittable)
{
  SetParameterName(theName);
  SetParameterType(theType);
}

void G4UIparameter::SetParameterName(const char* theName)
{
  fName = theName ? theName : "";
  // The range refers to the parameter by name, so a compiled range is stale once the name changes
  // and has to be compiled again.
  fRangeExpression.Reset();
}

void G4UIparameter::SetParameterType(char theType)
{
  // Callers write types in either case, as the toolkit accepts.
  fType = (theType >= 'A' && theType <= 'Z') ? static_cast<char>(theType - 'A' + 'a') : theType;
}

void G4UIparameter::SetDefaultValue(G4int value) { fDefault = G4UIcommand::ConvertToString(value); }
void G4UIparameter::SetDefaultValue(G4long value) { fDefault = G4UIcommand::ConvertToString(value); }
void G4UIparameter::SetDefaultValue(G4double value) { fDefault = G4UIcommand::ConvertToString(value); }

// Candidates are compared as exact text, so a unit is accepted only in a spelling that UnitsList
// returns.
void G4UIparameter::SetDefaultUnit(const char* unitName)
{
  const G4String unit = unitName ? unitName : "";
  SetDefaultValue(unit.c_str());
  SetParameterCandidates(G4UIcommand::UnitsList(G4UIcommand::CategoryOf(unit.c_str())).c_str());
}

void G4UIparameter::SetParameterRange(const char* range)
{
  fRange = range ? range : "";
  fRangeExpression.Reset();
}

void G4UIparameter::SetParameterCandidates(const char* candidates)
{
  fCandidateText = candidates ? candidates : "";
  // The list is rebuilt from nothing, so null or blank text lifts the restriction. Quotes group
  // words: "low energy" high, with the first two words in quotes, gives two candidates.
  fCandidates.clear();
  G4UIparsing::Tokenizer words(fCandidateText);
  G4UIparsing::Token word;
  while (words.Next(word)) fCandidates.emplace_back(word.value);
}

G4int G4UIparameter::CheckNewValue(const char* newValue)
{
  return CheckNewValue(std::string_view(newValue ? newValue : ""));
}

// The type goes first so that a range is tested only on text known to be readable. With type 'i'
// and range "x > 0", "abc" gives fParameterUnreadable and "-3" gives fParameterOutOfRange.
G4int G4UIparameter::CheckNewValue(std::string_view newValue)
{
  if (!TypeCheck(newValue)) return fParameterUnreadable;
  if (!fRange.empty() && !RangeCheck(newValue)) return fParameterOutOfRange;
  if (!fCandidates.empty() && !CandidateCheck(newValue)) return fParameterOutOfCandidates;
  return fCommandSucceeded;
}

// On failure value is left as it was. A long is converted to a real, so one beyond 2^53 may be
// rounded before it is compared with the range.
G4bool G4UIparameter::NumericValue(std::string_view text, G4double& value) const
{
  switch (fType) {
    case 'd': return G4UIparsing::ParseDouble(text, value);
    case 'i': {
      G4int v = 0;
      if (!G4UIparsing::ParseInt(text, v)) return false;
      value = v;
      return true;
    }
    case 'l': {
      G4long v = 0;
      if (!G4UIparsing::ParseLong(text, v)) return false;
      value = static_cast<G4double>(v);
      return true;
    }
    case 'b': {
      G4bool v = false;
      if (!G4UIparsing::ParseBool(text, v)) return false;
      value = v ? 1. : 0.;
      return true;
    }
    default: return false;
  }
}

G4bool G4UIparameter::TypeCheck(std::string_view value) const
{
  const char* expected = nullptr;
  G4double number = 0.;
  switch (fType) {
    case 'd': expected = "a real number"; break;
    case 'i': expected = "an integer"; break;
    case 'l': expected = "a long integer"; break;
    case 'b': expected = "a boolean (1 0 true false yes no)"; break;
    // Strings and unknown type letters accept any text here; only a range or candidates can still
    // refuse it.
    default: return true;
  }
  if (NumericValue(value, number)) return true;
  G4cerr << "parameter <" << fName << ">: '" << value << "' is not " << expected << G4endl;
  return false;
}

G4bool G4UIparameter::RangeCheck(std::string_view value)
{
  // Compiling waits until now because the name and range may be set in either order. A range that
  // cannot be compiled refuses the value instead of letting it through.
  if (!fRangeExpression.IsCompiled()) {
    G4String error;
    if (!fRangeExpression.Compile(fRange, {fName}, error)) {
      G4cerr << "parameter <" << fName << ">: its range '" << fRange << "' cannot be read ("
             << error << "); the value is refused" << G4endl;
      return false;
    }
  }
  G4double number = 0.;
  // Numeric types have already passed TypeCheck when called from CheckNewValue, so this branch is
  // reached by types without a numeric form.
  if (!NumericValue(value, number)) {
    G4cerr << "parameter <" << fName << ">: a string cannot have the range '" << fRange << "'"
           << G4endl;
    return false;
  }
  // The expression was compiled with fName as its sole name, so index 0 is the only one it reads
  // and the address of a single number serves as the array.
  if (fRangeExpression.Holds(&number)) return true;
  G4cerr << "parameter <" << fName << ">: " << value << " is out of range (" << fRange << ")"
         << G4endl;
  return false;
}

G4bool G4UIparameter::CandidateCheck(std::string_view value) const
{
  // The comparison is on text, not on number: with candidates "1 2", the value "1.0" is refused
  // even for type 'd'.
  for (const G4String& candidate : fCandidates)
    if (candidate == value) return true;
  G4cerr << "parameter <" << fName << ">: '" << value << "' is not one of the candidates ("
         << fCandidateText << ")" << G4endl;
  return false;
}

void G4UIparameter::List() const
{
  G4cout << "\n  " << fName << " (" << fType << (fOmittable ? ", may be left out" : "") << ")"
         << G4endl;
  if (!fGuidance.empty()) G4cout << "    " << fGuidance << G4endl;
  // The current value takes precedence over a stored default, so only one of the two is listed.
  if (fCurrentAsDefault)
    G4cout << "    when left out: the current value" << G4endl;
  else if (!fDefault.empty())
    G4cout << "    when left out: " << fDefault << G4endl;
  if (!fRange.empty()) G4cout << "    allowed: " << fRange << G4endl;
  if (!fCandidates.empty()) G4cout << "    one of: " << fCandidateText << G4endl;
}
