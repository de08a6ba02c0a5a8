/*
 * Turns a typed parameter list into a completed one that a messenger can read back. The
 * constructor checks the path and registers the command; parameters are added afterwards, and
 * their order fixes their index. DoIt walks them in that order, checks the given words, fills gaps
 * from defaults or the messenger's current value, tests the range and calls SetNewValue, during
 * which the messenger may report failure through CommandFailed. The static converters cover both
 * directions of the same text format, for messengers and for the derived command classes.
 */
#include "G4UIcommand.hh"

#include <cmath>
#include <limits>
#include <string_view>

#include "G4StateManager.hh"
#include "G4UIcommandStatus.hh"
#include "G4UImanager.hh"
#include "G4UImessenger.hh"
#include "G4UIparameter.hh"
#include "G4UIparsing.hh"
#include "G4UnitsTable.hh"
#include "G4ios.hh"

namespace
{
G4bool IsBlankOrQuote(char c) { return c == ' ' || c == '\t' || c == '"'; }

// A value that the messenger must receive as one word keeps its quotes.
std::string_view TextToPass(const G4UIparsing::Token& token)
{
  // Quotes are dropped when the word stays one word without them: "abc" in quotes passes as abc.
  // An empty value or one with a blank or a quote inside passes raw, or it would vanish or split
  // when the list is read again.
  if (!token.quoted) return token.value;
  if (token.value.empty()) return token.raw;
  for (const char c : token.value)
    if (IsBlankOrQuote(c)) return token.raw;
  return token.value;
}

std::string_view Unquoted(std::string_view text)
{
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

// The first `count` words of a text, each read as a double.
G4bool ReadDoubles(const char* st, G4double* values, G4int count, std::string_view* rest = nullptr)
{
  // A false result may leave some values already written, so callers discard them all. Words
  // beyond count are no error; the next one is handed out through rest, usually as a unit.
  G4UIparsing::Tokenizer words(st ? st : "");
  G4UIparsing::Token word;
  for (G4int i = 0; i < count; ++i) {
    if (!words.Next(word) || !G4UIparsing::ParseDouble(word.value, values[i])) return false;
  }
  if (rest != nullptr) *rest = words.Next(word) ? word.value : std::string_view();
  return true;
}

G4double UnitValue(std::string_view unit)
{
  // A missing unit counts as 1, which leaves the number as typed.
  if (unit.empty()) return 1.;
  return G4UIcommand::ValueOf(std::string(unit).c_str());
}
}  // namespace

G4UIcommand::G4UIcommand(const char* theCommandPath, G4UImessenger* theMessenger, G4bool tBB)
  : fPath(theCommandPath ? theCommandPath : ""), fMessenger(theMessenger), fBroadcast(tBB)
{
  // The empty test comes first because front() needs a character. A single trailing slash is
  // accepted, since it marks a directory.
  const G4bool malformed = fPath.empty() || fPath.front() != '/'
                           || fPath.find_first_of(" \"") != std::string::npos
                           || G4UIparsing::HasControlCharacter(fPath)
                           || fPath.find("//") != std::string::npos;
  if (malformed) {
    G4ExceptionDescription ed;
    ed << "command path <" << fPath << "> must be absolute, without blanks, quotes or empty parts";
    G4Exception("G4UIcommand::G4UIcommand", "UIcommand001", FatalException, ed);
  }
  // A directory "/gun/" is named "gun/", a command "/gun/energy" "energy".
  const std::size_t cut = fPath.rfind('/', fPath.size() >= 2 ? fPath.size() - 2 : 0);
  // The search started at the last character but one, so a trailing slash stays in the name: in
  // "/gun/" it starts at index 3 and finds the slash at 0.
  fName = fPath.substr(cut + 1);
  fStates = {G4State_PreInit, G4State_Init, G4State_Idle, G4State_GeomClosed, G4State_EventProc};
  // Registration comes last, when path, name and states are set. The derived constructor has not
  // run yet, so the command has no parameters at this point.
  G4UImanager::GetUIpointer()->AddNewCommand(this);
}

G4UIcommand::~G4UIcommand()
{
  // The manager may not exist here, and then there is no tree to leave. The parameters are deleted
  // in either case.
  if (G4UImanager* manager = G4UImanager::GetUIpointerIfExists()) manager->RemoveCommand(this);
  for (G4UIparameter* p : fParameters) delete p;
}

G4int G4UIcommand::DoIt(G4String parameterList)
{
  // A failure left from an earlier run would otherwise be returned as the result of this one.
  ResetFailure();
  const std::size_t count = fParameters.size();
  std::string correct;
  correct.reserve(parameterList.size() + 16);
  // One slot per parameter, in index order, starting as NaN so that no number from an earlier run
  // remains.
  if (!fRange.empty()) fRangeValues.assign(count, std::numeric_limits<G4double>::quiet_NaN());

  G4UIparsing::Tokenizer words(parameterList);
  G4UIparsing::Token word;
  G4String currentValue;
  G4bool currentFetched = false;
  for (std::size_t i = 0; i < count; ++i) {
    G4UIparameter* p = fParameters[i];
    const G4int index = static_cast<G4int>(i);
    std::string_view value;
    std::string_view text;
    // A bare ! stands for a left-out value, so "! cm" omits the first parameter and still gives
    // the second. A quoted "!" is an ordinary string.
    const G4bool given = words.Next(word) && !(word.value == "!" && !word.quoted);
    if (given && i + 1 == count && p->GetParameterType() == 's') {
      // The last string takes the rest of the line, as typed; a rest that is
      // one quoted word loses its quotes like any quoted word.
      const std::string_view rest = G4UIparsing::Trim(std::string_view(parameterList).substr(word.begin));
      // A second tokenizer finds out whether the rest is exactly one closed quoted word: "a b" in
      // quotes passes as a b, while "a" b keeps its quotes because another word follows.
      G4UIparsing::Tokenizer restWords(rest);
      G4UIparsing::Token first;
      G4UIparsing::Token second;
      restWords.Next(first);
      if (first.quoted && !first.unterminated && !restWords.Next(second))
        value = text = first.value;
      else
        value = text = rest;
    }
    else if (given) {
      if (word.unterminated) {
        G4cerr << "parameter <" << p->GetParameterName() << "> of " << fPath
               << ": the quote is not closed" << G4endl;
        return fParameterUnreadable + index;
      }
      // The check sees the value without quotes, while the messenger may need them to find the
      // word boundaries.
      value = word.value;
      text = TextToPass(word);
    }
    if (given) {
      // Adding the index tells the caller which parameter failed.
      const G4int status = p->CheckNewValue(value);
      if (status != fCommandSucceeded) return status + index;
    }
    else {
      if (!p->IsOmittable()) {
        G4cerr << "parameter <" << p->GetParameterName() << "> of " << fPath
               << " is not omittable and was not given" << G4endl;
        return fParameterUnreadable + index;
      }
      text = p->GetDefaultValue();
      // Once a value comes from the current one, so do the parameters left
      // out after it: a value must not be paired with another unit.
      if (p->GetCurrentAsDefault() || currentFetched) {
        // The current value is fetched once per run, so all values filled from it belong together.
        // If it is "3 cm" and the default unit is mm, an empty line gives "3 cm", not "3 mm",
        // although the unit itself need not ask for the current value.
        if (!currentFetched) {
          currentValue = GetCurrentValue();
          currentFetched = true;
        }
        G4UIparsing::Tokenizer currentWords(currentValue);
        G4UIparsing::Token currentWord;
        std::size_t k = 0;
        while (currentWords.Next(currentWord)) {
          // Words are matched by position, and raw keeps their quotes for the messenger. If the
          // current value has fewer words than i + 1, the default chosen above stands.
          if (k++ == i) {
            text = currentWord.raw;
            break;
          }
        }
      }
      value = Unquoted(text);
    }
    // Filled-in values take part in the range too, although CheckNewValue is called for given ones
    // alone.
    if (!fRange.empty()) p->NumericValue(value, fRangeValues[i]);
    if (i > 0) correct += ' ';
    correct.append(text.data(), text.size());
  }

  if (!fRange.empty()) {
    // Compiling waits for the first run after a change, so the range may be set before the
    // parameters have their names. A range that does not compile refuses the command rather than
    // letting it run unchecked.
    if (!fRangeExpression.IsCompiled()) {
      std::vector<G4String> names;
      for (const G4UIparameter* p : fParameters) names.push_back(p->GetParameterName());
      G4String error;
      if (!fRangeExpression.Compile(fRange, names, error)) {
        G4cerr << fPath << ": its range '" << fRange << "' cannot be read (" << error
               << "); the command is refused" << G4endl;
        return fParameterOutOfRange;
      }
    }
    if (!fRangeExpression.Holds(fRangeValues.data())) {
      G4cerr << fPath << ": parameters out of range (" << fRange << ")" << G4endl;
      return fParameterOutOfRange;
    }
  }

  // Without a messenger a valid list counts as success, after the same checks.
  if (fMessenger == nullptr) return fCommandSucceeded;
  fMessenger->SetNewValue(this, G4String(std::move(correct)));
  // SetNewValue may have called CommandFailed on this object, so the code is read after it
  // returns. A failure without a description prints nothing here but still returns its code.
  if (fFailureCode != 0 && !fFailureDescription.empty())
    G4cerr << fPath << ": " << fFailureDescription << G4endl;
  return fFailureCode;
}

G4String G4UIcommand::GetCurrentValue()
{
  // With no messenger the text is empty, so DoIt finds no word in it and falls back on the
  // defaults.
  return fMessenger ? fMessenger->GetCurrentValue(this) : G4String();
}

// Each overload replaces the whole list, including the five states set by the constructor, so a
// state that should stay allowed must be named again.
void G4UIcommand::AvailableForStates(G4ApplicationState s1) { fStates = {s1}; }
void G4UIcommand::AvailableForStates(G4ApplicationState s1, G4ApplicationState s2)
{
  fStates = {s1, s2};
}
void G4UIcommand::AvailableForStates(G4ApplicationState s1, G4ApplicationState s2,
                                     G4ApplicationState s3)
{
  fStates = {s1, s2, s3};
}
void G4UIcommand::AvailableForStates(G4ApplicationState s1, G4ApplicationState s2,
                                     G4ApplicationState s3, G4ApplicationState s4)
{
  fStates = {s1, s2, s3, s4};
}
void G4UIcommand::AvailableForStates(G4ApplicationState s1, G4ApplicationState s2,
                                     G4ApplicationState s3, G4ApplicationState s4,
                                     G4ApplicationState s5)
{
  fStates = {s1, s2, s3, s4, s5};
}
void G4UIcommand::AvailableForStates(G4ApplicationState s1, G4ApplicationState s2,
                                     G4ApplicationState s3, G4ApplicationState s4,
                                     G4ApplicationState s5, G4ApplicationState s6)
{
  fStates = {s1, s2, s3, s4, s5, s6};
}

G4bool G4UIcommand::IsAvailable() const
{
  const G4ApplicationState current = G4StateManager::GetStateManager()->GetCurrentState();
  for (const G4ApplicationState state : fStates)
    if (state == current) return true;
  return false;
}

void G4UIcommand::List()
{
  G4cout << "\n" << fPath << G4endl;
  for (const G4String& line : fGuidance) G4cout << "  " << line << G4endl;
  if (!fRange.empty()) G4cout << "  parameters must satisfy: " << fRange << G4endl;
  for (const G4UIparameter* p : fParameters) p->List();
  G4cout << G4endl;
}

G4String G4UIcommand::ConvertToString(G4bool boolVal) { return boolVal ? "1" : "0"; }
G4String G4UIcommand::ConvertToString(G4int intValue) { return std::to_string(intValue); }
G4String G4UIcommand::ConvertToString(G4long longValue) { return std::to_string(longValue); }

G4String G4UIcommand::ConvertToString(G4double doubleValue)
{
  G4String text;
  G4UIparsing::AppendDouble(text, doubleValue);
  return text;
}

// Reverses ConvertToDimensionedDouble: with cm worth 10, the internal value 15 becomes "1.5 cm".
G4String G4UIcommand::ConvertToString(G4double doubleValue, const char* unitName)
{
  // An unknown unit has been reported and is worth 0: never divide by it.
  const G4double unit = UnitValue(unitName ? unitName : "");
  G4String text;
  G4UIparsing::AppendDouble(text, unit != 0. ? doubleValue / unit : doubleValue);
  text += ' ';
  text += unitName ? unitName : "";
  return text;
}

G4String G4UIcommand::ConvertToString(const G4ThreeVector& vec)
{
  G4String text;
  for (G4int i = 0; i < 3; ++i) {
    if (i) text += ' ';
    G4UIparsing::AppendDouble(text, vec[i]);
  }
  return text;
}

G4String G4UIcommand::ConvertToString(const G4ThreeVector& vec, const char* unitName)
{
  G4double unit = UnitValue(unitName ? unitName : "");
  // As for a single number, an unknown unit leaves the components undivided.
  if (unit == 0.) unit = 1.;
  G4String text = ConvertToString(G4ThreeVector(vec.x() / unit, vec.y() / unit, vec.z() / unit));
  text += ' ';
  text += unitName ? unitName : "";
  return text;
}

G4bool G4UIcommand::ConvertToBool(const char* st)
{
  G4UIparsing::Tokenizer words(st ? st : "");
  G4UIparsing::Token word;
  G4bool value = false;
  // False stands for a readable false as well as for empty or unreadable text.
  return words.Next(word) && G4UIparsing::ParseBool(word.value, value) && value;
}

G4int G4UIcommand::ConvertToInt(const char* st)
{
  G4UIparsing::Tokenizer words(st ? st : "");
  G4UIparsing::Token word;
  G4int value = 0;
  // The result is 0 on failure, whatever the parser left in value.
  return (words.Next(word) && G4UIparsing::ParseInt(word.value, value)) ? value : 0;
}

G4long G4UIcommand::ConvertToLongInt(const char* st)
{
  G4UIparsing::Tokenizer words(st ? st : "");
  G4UIparsing::Token word;
  G4long value = 0;
  return (words.Next(word) && G4UIparsing::ParseLong(word.value, value)) ? value : 0;
}

G4double G4UIcommand::ConvertToDouble(const char* st)
{
  G4double value = 0.;
  return ReadDoubles(st, &value, 1) ? value : 0.;
}

G4double G4UIcommand::ConvertToDimensionedDouble(const char* st)
{
  G4double value = 0.;
  std::string_view unit;
  if (!ReadDoubles(st, &value, 1, &unit)) return 0.;
  // With cm worth 10, "1.5 cm" gives 15. An unknown unit is worth 0 and makes the result 0.
  return value * UnitValue(unit);
}

G4ThreeVector G4UIcommand::ConvertTo3Vector(const char* st)
{
  G4double v[3] = {0., 0., 0.};
  // All three numbers must be readable: "1 2" gives the zero vector, not (1, 2, 0).
  if (!ReadDoubles(st, v, 3)) return G4ThreeVector();
  return G4ThreeVector(v[0], v[1], v[2]);
}

G4ThreeVector G4UIcommand::ConvertToDimensioned3Vector(const char* st)
{
  G4double v[3] = {0., 0., 0.};
  std::string_view unitName;
  if (!ReadDoubles(st, v, 3, &unitName)) return G4ThreeVector();
  const G4double unit = UnitValue(unitName);
  // The one unit scales every component: with cm worth 10, "0 0 -10 cm" gives (0, 0, -100).
  return G4ThreeVector(v[0] * unit, v[1] * unit, v[2] * unit);
}

G4double G4UIcommand::ValueOf(const char* unitName)
{
  return G4UnitDefinition::GetValueOf(unitName ? unitName : "");
}

G4String G4UIcommand::CategoryOf(const char* unitName)
{
  return G4UnitDefinition::GetCategory(unitName ? unitName : "");
}

G4String G4UIcommand::UnitsList(const char* unitCategory)
{
  G4String list;
  const G4UnitsCategory* category = G4UnitDefinition::FindCategory(unitCategory ? unitCategory : "");
  // An unknown category gives an empty list.
  if (category == nullptr) return list;
  for (const G4UnitDefinition* unit : category->GetUnitsList()) {
    if (!list.empty()) list += ' ';
    list += unit->GetSymbol();
    // A unit whose name equals its symbol is listed once. Otherwise the symbol comes first, as in
    // "cm centimeter", so the first entry of the list is a symbol.
    if (unit->GetName() != unit->GetSymbol()) {
      list += ' ';
      list += unit->GetName();
    }
  }
  return list;
}

void G4UIcommand::SetRange(const char* rs)
{
  fRange = rs ? rs : "";
  // The compiled form belongs to the old text. The new text is not parsed until DoIt, so a mistake
  // in it shows up there; null removes the range.
  fRangeExpression.Reset();
}

void G4UIcommand::SetGuidance(const char* aGuidance)
{
  fGuidance.emplace_back(aGuidance ? aGuidance : "");
}

const G4String& G4UIcommand::GetGuidanceLine(G4int i) const
{
  // The result is a reference, so an index out of range needs an empty string that outlives the
  // call.
  static const G4String none;
  if (i < 0 || static_cast<std::size_t>(i) >= fGuidance.size()) return none;
  return fGuidance[static_cast<std::size_t>(i)];
}

G4String G4UIcommand::GetTitle() const
{
  return fGuidance.empty() ? G4String("(no description)") : fGuidance.front();
}

void G4UIcommand::SetParameter(G4UIparameter* newParameter)
{
  // The pointer must come from new and belong to this command alone, because the destructor
  // deletes it. The range is reset as it was compiled for the earlier list of names.
  fParameters.push_back(newParameter);
  fRangeExpression.Reset();
}

G4UIparameter* G4UIcommand::GetParameter(G4int i) const
{
  // An index out of range gives null, so callers that use the result directly must know the
  // parameter exists.
  if (i < 0 || static_cast<std::size_t>(i) >= fParameters.size()) return nullptr;
  return fParameters[static_cast<std::size_t>(i)];
}

void G4UIcommand::CommandFailed(G4int errCode, G4ExceptionDescription& ed)
{
  // A code of 0 would read as success in DoIt, so it becomes 1.
  fFailureCode = errCode != 0 ? errCode : 1;
  fFailureDescription = ed.str();
}

void G4UIcommand::CommandFailed(G4ExceptionDescription& ed) { CommandFailed(1, ed); }

void G4UIcommand::ResetFailure()
{
  fFailureCode = 0;
  fFailureDescription.clear();
}

void G4UIcommand::SetVectorParameterNames(const char* theNameX, const char* theNameY,
                                          const char* theNameZ, G4bool omittable,
                                          G4bool currentAsDefault)
{
  const char* names[3] = {theNameX, theNameY, theNameZ};
  // Parameters 0 to 2 must have been added already. A unit at index 3 keeps its own name and
  // settings.
  for (G4int i = 0; i < 3; ++i) {
    G4UIparameter* p = GetParameter(i);
    p->SetParameterName(names[i]);
    p->SetOmittable(omittable);
    p->SetCurrentAsDefault(currentAsDefault);
  }
}

void G4UIcommand::SetVectorDefaultValue(const G4ThreeVector& defVal)
{
  // Each component is stored as its own default, so DoIt can fill in one that is left out while
  // the others are given.
  for (G4int i = 0; i < 3; ++i) GetParameter(i)->SetDefaultValue(defVal[i]);
}
