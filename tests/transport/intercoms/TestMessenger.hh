/*
 * Defines the /test/ commands that the command-system tests apply, and records what arrives. The
 * constructor registers the commands with their ranges, units and defaults; the manager then calls
 * SetNewValue with the completed text, and GetCurrentValue when it needs a present value. The
 * commands live exactly as long as the messenger. Tests rely on the creation order and on the
 * exact limits set here.
 */
#ifndef TestMessenger_hh
#define TestMessenger_hh

#include <memory>
#include <vector>

#include "G4UIcmdWith3Vector.hh"
#include "G4UIcmdWith3VectorAndUnit.hh"
#include "G4UIcmdWithABool.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"
#include "G4UIcmdWithALongInt.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcommand.hh"
#include "G4UImessenger.hh"
#include "G4UIparameter.hh"

// A messenger with one command of each kind under /test/; it records what
// it was handed.
class TestMessenger : public G4UImessenger
{
public:
  TestMessenger()
  {
    CreateDirectory("/test/", "Commands of the command-system tests.");

    energy = Own(new G4UIcmdWithADoubleAndUnit("/test/energy", this));
    energy->SetGuidance("Kinetic energy.");
    // The false means that the parameter may not be omitted. The name given here is the one the
    // range below has to use.
    energy->SetParameterName("energy", false);
    energy->SetRange("energy>0");
    energy->SetDefaultUnit("MeV");

    position = Own(new G4UIcmdWith3VectorAndUnit("/test/position", this));
    position->SetGuidance("Position.");
    position->SetParameterName("x", "y", "z", false);
    position->SetDefaultUnit("cm");

    direction = Own(new G4UIcmdWith3Vector("/test/direction", this));
    direction->SetGuidance("Direction; any length but zero.");
    direction->SetParameterName("x", "y", "z", false);
    direction->SetRange("x != 0 || y != 0 || z != 0");

    label = Own(new G4UIcmdWithAString("/test/label", this));
    label->SetGuidance("Free text.");
    label->SetParameterName("text", false);

    mode = Own(new G4UIcmdWithAString("/test/mode", this));
    mode->SetParameterName("mode", false);
    mode->SetCandidates("fast slow");

    count = Own(new G4UIcmdWithAnInteger("/test/count", this));
    // Omittable, so an empty line hands over the default 1, which itself satisfies the range.
    count->SetParameterName("count", true);
    count->SetDefaultValue(1);
    count->SetRange("count >= 0");

    flag = Own(new G4UIcmdWithABool("/test/flag", this));
    flag->SetParameterName("flag", false);

    big = Own(new G4UIcmdWithALongInt("/test/big", this));
    big->SetParameterName("n", false);

    // Built from the general G4UIcommand to mix an integer and a double. The command takes
    // ownership of the parameters given to SetParameter, so they are not held in fCommands. The
    // order of the calls fixes their indices: a is 0 and b is 1.
    pair = Own(new G4UIcommand("/test/pair", this));
    pair->SetParameter(new G4UIparameter("a", 'i', false));
    auto* b = new G4UIparameter("b", 'd', true);
    b->SetDefaultValue(2.5);
    b->SetParameterRange("b < 100");
    pair->SetParameter(b);
    pair->SetRange("a > 0 && b >= 0 && !(a == 3 && b == 3)");

    current = Own(new G4UIcmdWithADoubleAndUnit("/test/current", this));
    // The second true makes the current value the default, so an omitted length is asked of
    // GetCurrentValue.
    current->SetParameterName("length", true, true);
    current->SetDefaultUnit("mm");

    field = Own(new G4UIcmdWithADoubleAndUnit("/test/field", this));
    field->SetParameterName("B", false);
    // A category limits which units are accepted without choosing a default, so the unit has to be
    // typed.
    field->SetUnitCategory("Magnetic flux density");

    idleOnly = Own(new G4UIcmdWithoutParameter("/test/sub/idleOnly", this));
    idleOnly->SetGuidance("Only when idle.");
    idleOnly->AvailableForStates(G4State_Idle);

    failing = Own(new G4UIcmdWithoutParameter("/test/sub/failing", this));
    throwing = Own(new G4UIcmdWithoutParameter("/test/sub/throwing", this));
  }

  void SetNewValue(G4UIcommand* command, G4String newValue) override
  {
    // Recorded before anything can fail, so calls also counts the failing and throwing commands.
    last = command;
    lastValue = newValue;
    ++calls;
    if (command == energy) energyValue = energy->GetNewDoubleValue(newValue);
    if (command == position) vectorValue = position->GetNew3VectorValue(newValue);
    if (command == direction) vectorValue = direction->GetNew3VectorValue(newValue);
    if (command == flag) boolValue = flag->GetNewBoolValue(newValue);
    if (command == current) currentLength = current->GetNewDoubleValue(newValue);
    if (command == failing) {
      G4ExceptionDescription ed;
      ed << "refused on purpose";
      command->CommandFailed(ed);
    }
    // Comes last because the fatal exception leaves this method.
    if (command == throwing)
      G4Exception("TestMessenger::SetNewValue", "Test001", FatalException, "thrown on purpose");
  }

  G4String GetCurrentValue(G4UIcommand* command) override
  {
    // Answers in cm although the default unit is mm. The initial 75 becomes "7.5 cm", and a lost
    // unit would show as 7.5 mm.
    if (command == current) return current->ConvertToString(currentLength, "cm");
    if (command == energy) return energy->ConvertToStringWithDefaultUnit(energyValue);
    return G4String();
  }

  // Non-owning pointers for the tests to compare and configure; fCommands owns the objects.
  G4UIcmdWithADoubleAndUnit* energy;
  G4UIcmdWith3VectorAndUnit* position;
  G4UIcmdWith3Vector* direction;
  G4UIcmdWithAString* label;
  G4UIcmdWithAString* mode;
  G4UIcmdWithAnInteger* count;
  G4UIcmdWithABool* flag;
  G4UIcmdWithALongInt* big;
  G4UIcommand* pair;
  G4UIcmdWithADoubleAndUnit* current;
  G4UIcmdWithADoubleAndUnit* field;
  G4UIcmdWithoutParameter* idleOnly;
  G4UIcmdWithoutParameter* failing;
  G4UIcmdWithoutParameter* throwing;

  G4UIcommand* last = nullptr;
  G4String lastValue;
  G4int calls = 0;
  G4double energyValue = 0.;
  G4ThreeVector vectorValue;
  G4bool boolValue = false;
  G4double currentLength = 75.;

private:
  // Takes ownership and returns the pointer with its concrete type, which the stored base pointer
  // would lose.
  template <class T>
  T* Own(T* command)
  {
    fCommands.emplace_back(command);
    return command;
  }
  std::vector<std::unique_ptr<G4UIcommand>> fCommands;
};

#endif
