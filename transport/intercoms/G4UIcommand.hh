#ifndef G4UIcommand_hh
#define G4UIcommand_hh

#include <vector>

#include "G4ApplicationState.hh"
#include "G4Exception.hh"
#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"
#include "G4UIparameter.hh"
#include "G4UIrangeExpression.hh"
#include "globals.hh"

class G4UImessenger;

// A command of the user interface: its full path ("/gun/energy"), guidance,
// typed parameters, the application states it may run in, and the messenger
// that carries it out. It enters the manager's command tree when built and
// leaves it when destroyed.
class G4UIcommand
{
public:
  G4UIcommand(const char* theCommandPath, G4UImessenger* theMessenger, G4bool tBB = true);
  virtual ~G4UIcommand();
  G4UIcommand(const G4UIcommand&) = delete;
  G4UIcommand& operator=(const G4UIcommand&) = delete;

  G4bool operator==(const G4UIcommand& right) const { return fPath == right.fPath; }
  G4bool operator!=(const G4UIcommand& right) const { return fPath != right.fPath; }

  // Checks the parameter list, fills in left-out parameters and hands the
  // completed list to the messenger. Returns a G4UIcommandStatus code, plus the
  // index of the failing parameter for parameter failures.
  virtual G4int DoIt(G4String parameterList);
  G4String GetCurrentValue();

  void AvailableForStates(G4ApplicationState s1);
  void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2);
  void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2, G4ApplicationState s3);
  void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2, G4ApplicationState s3,
                          G4ApplicationState s4);
  void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2, G4ApplicationState s3,
                          G4ApplicationState s4, G4ApplicationState s5);
  void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2, G4ApplicationState s3,
                          G4ApplicationState s4, G4ApplicationState s5, G4ApplicationState s6);
  // Whether the state manager's current state is one of the allowed ones.
  G4bool IsAvailable() const;
  std::vector<G4ApplicationState>* GetStateList() { return &fStates; }

  virtual void List();

  static G4String ConvertToString(G4bool boolVal);
  static G4String ConvertToString(G4int intValue);
  static G4String ConvertToString(G4long longValue);
  static G4String ConvertToString(G4double doubleValue);
  static G4String ConvertToString(G4double doubleValue, const char* unitName);
  static G4String ConvertToString(const G4ThreeVector& vec);
  static G4String ConvertToString(const G4ThreeVector& vec, const char* unitName);
  // Readers of a value as the command system writes it; unreadable text gives
  // false or 0 (the command checks its parameters before a messenger sees them).
  static G4bool ConvertToBool(const char* st);
  static G4int ConvertToInt(const char* st);
  static G4long ConvertToLongInt(const char* st);
  static G4double ConvertToDouble(const char* st);
  // "1.5 cm" in internal units; without a unit the number is taken as it is.
  static G4double ConvertToDimensionedDouble(const char* st);
  static G4ThreeVector ConvertTo3Vector(const char* st);
  static G4ThreeVector ConvertToDimensioned3Vector(const char* st);
  static G4double ValueOf(const char* unitName);
  static G4String CategoryOf(const char* unitName);
  // Every symbol and name of the category's units, blank-separated.
  static G4String UnitsList(const char* unitCategory);

  // A condition on all parameters together, in terms of their names.
  void SetRange(const char* rs);
  const G4String& GetRange() const { return fRange; }

  void SetGuidance(const char* aGuidance);
  std::size_t GetGuidanceEntries() const { return fGuidance.size(); }
  const G4String& GetGuidanceLine(G4int i) const;
  // The first line of guidance.
  G4String GetTitle() const;

  const G4String& GetCommandPath() const { return fPath; }
  const G4String& GetCommandName() const { return fName; }

  // The command owns its parameters.
  void SetParameter(G4UIparameter* newParameter);
  std::size_t GetParameterEntries() const { return fParameters.size(); }
  G4UIparameter* GetParameter(G4int i) const;

  G4UImessenger* GetMessenger() const { return fMessenger; }

  // The kernel is sequential: these are kept for callers and change nothing.
  void SetToBeBroadcasted(G4bool val) { fBroadcast = val; }
  G4bool ToBeBroadcasted() const { return fBroadcast; }
  void SetWorkerThreadOnly(G4bool val = true) { fWorkerThreadOnly = val; }
  G4bool IsWorkerThreadOnly() const { return fWorkerThreadOnly; }

  // A messenger's way to tell the manager that the value it was given could
  // not be applied: DoIt then returns the code (1 when none is given).
  void CommandFailed(G4int errCode, G4ExceptionDescription& ed);
  void CommandFailed(G4ExceptionDescription& ed);
  G4int IfCommandFailed() const { return fFailureCode; }
  const G4String& GetFailureDescription() const { return fFailureDescription; }
  void ResetFailure();

protected:
  // The three components of a vector parameter share these settings.
  void SetVectorParameterNames(const char* theNameX, const char* theNameY, const char* theNameZ,
                               G4bool omittable, G4bool currentAsDefault);
  void SetVectorDefaultValue(const G4ThreeVector& defVal);

private:
  G4String fPath;
  G4String fName;
  G4UImessenger* fMessenger;
  std::vector<G4String> fGuidance;
  G4String fRange;
  G4UIrangeExpression fRangeExpression;
  std::vector<G4double> fRangeValues;
  std::vector<G4ApplicationState> fStates;
  std::vector<G4UIparameter*> fParameters;
  G4bool fBroadcast;
  G4bool fWorkerThreadOnly = false;
  G4int fFailureCode = 0;
  G4String fFailureDescription;
};

#endif
