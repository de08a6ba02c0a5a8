#ifndef G4UIparameter_hh
#define G4UIparameter_hh

#include <string_view>
#include <vector>

#include "G4String.hh"
#include "G4Types.hh"
#include "G4UIrangeExpression.hh"

// One parameter of a command: its name, its type ('b' bool, 'i' int,
// 'l' long, 'd' double, 's' string), whether it may be left out, its default,
// and an optional range (in terms of its own name) or list of candidates.
class G4UIparameter
{
public:
  G4UIparameter() = default;
  explicit G4UIparameter(char theType);
  G4UIparameter(const char* theName, char theType, G4bool theOmittable);
  virtual ~G4UIparameter() = default;

  void SetParameterName(const char* theName);
  const G4String& GetParameterName() const { return fName; }
  void SetParameterType(char theType);
  char GetParameterType() const { return fType; }
  void SetOmittable(G4bool omittable) { fOmittable = omittable; }
  G4bool IsOmittable() const { return fOmittable; }
  // An omitted value then comes from the command's current value.
  void SetCurrentAsDefault(G4bool value) { fCurrentAsDefault = value; }
  G4bool GetCurrentAsDefault() const { return fCurrentAsDefault; }

  void SetDefaultValue(const char* value) { fDefault = value ? value : ""; }
  void SetDefaultValue(G4int value);
  void SetDefaultValue(G4long value);
  void SetDefaultValue(G4double value);
  const G4String& GetDefaultValue() const { return fDefault; }
  // Makes this the unit parameter of a dimensioned command: the default is
  // `unitName` and the candidates are every unit of its category.
  void SetDefaultUnit(const char* unitName);

  void SetParameterRange(const char* range);
  const G4String& GetParameterRange() const { return fRange; }
  // Blank-separated list of the only values accepted.
  void SetParameterCandidates(const char* candidates);
  const G4String& GetParameterCandidates() const { return fCandidateText; }
  const std::vector<G4String>& GetCandidateList() const { return fCandidates; }

  void SetGuidance(const char* guidance) { fGuidance = guidance ? guidance : ""; }
  const G4String& GetParameterGuidance() const { return fGuidance; }

  // 0, or fParameterUnreadable, fParameterOutOfRange or
  // fParameterOutOfCandidates, with the reason on G4cerr.
  G4int CheckNewValue(const char* newValue);
  G4int CheckNewValue(std::string_view newValue);

  // The value as a number for range expressions (bools as 0 and 1); false
  // for strings and unreadable text.
  G4bool NumericValue(std::string_view text, G4double& value) const;

  void List() const;

private:
  G4bool TypeCheck(std::string_view value) const;
  G4bool RangeCheck(std::string_view value);
  G4bool CandidateCheck(std::string_view value) const;

  G4String fName;
  char fType = 's';
  G4bool fOmittable = false;
  G4bool fCurrentAsDefault = false;
  G4String fDefault;
  G4String fRange;
  G4UIrangeExpression fRangeExpression;
  G4String fCandidateText;
  std::vector<G4String> fCandidates;
  G4String fGuidance;
};

#endif
