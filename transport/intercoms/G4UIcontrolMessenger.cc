/*
 * Defines the /control/ commands and turns each into calls on the G4UImanager it was given. The
 * constructor makes the commands with their guidance, parameters and defaults, and SetNewValue
 * recognises a command by its pointer and acts on the value. /control/execute leads back into the
 * manager, which applies each macro line as a command, so SetNewValue can be entered again before
 * it has returned. Failures are handed to the command through CommandFailed with a status and a
 * description.
 */
#include "G4UIcontrolMessenger.hh"

#include <cstdlib>

#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"
#include "G4UIparameter.hh"
#include "G4UIparsing.hh"
#include "G4ios.hh"

// A command added here also needs a branch in SetNewValue, which passes over unknown commands
// silently, and a delete in the destructor.
G4UIcontrolMessenger::G4UIcontrolMessenger(G4UImanager* manager) : fManager(manager)
{
  CreateDirectory("/control/", "The command interpreter itself: macros, aliases, echo, history.");

  fMacroPathCommand = new G4UIcmdWithAString("/control/macroPath", this);
  fMacroPathCommand->SetGuidance("Folders to look in for macro files.");
  fMacroPathCommand->SetGuidance("Directories are separated by ':'; /control/execute looks");
  fMacroPathCommand->SetGuidance("in them in order, then takes the name as it is.");
  fMacroPathCommand->SetParameterName("path", false);

  fExecuteCommand = new G4UIcmdWithAString("/control/execute", this);
  fExecuteCommand->SetGuidance("Runs the commands of a macro file, one a line.");
  fExecuteCommand->SetGuidance("Each line is applied as a command; lines starting with '#' are");
  fExecuteCommand->SetGuidance("comments. The macro stops at the first command that fails.");
  fExecuteCommand->SetParameterName("fileName", false);

  fVerboseCommand = new G4UIcmdWithAnInteger("/control/verbose", this);
  fVerboseCommand->SetGuidance("Whether commands are printed as they are applied: 0 never,");
  fVerboseCommand->SetGuidance("1 every command, 2 macro comments as well.");
  // The parameter may be left out: a bare /control/verbose takes the default and sets level 2.
  fVerboseCommand->SetParameterName("switch", true);
  fVerboseCommand->SetDefaultValue(2);
  // The expression refers to the parameter by the name given above, so the two must change
  // together.
  fVerboseCommand->SetRange("switch >= 0 && switch <= 2");

  fEchoCommand = new G4UIcmdWithAString("/control/echo", this);
  fEchoCommand->SetGuidance("Print the rest of the line, with aliases replaced.");
  fEchoCommand->SetParameterName("value", true);
  fEchoCommand->SetDefaultValue("");

  fManualCommand = new G4UIcmdWithAString("/control/manual", this);
  fManualCommand->SetGuidance("Print the guidance of every command of a directory and of");
  fManualCommand->SetGuidance("its sub-directories.");
  fManualCommand->SetParameterName("dirPath", true);
  fManualCommand->SetDefaultValue("/");

  fSaveHistoryCommand = new G4UIcmdWithAString("/control/saveHistory", this);
  fSaveHistoryCommand->SetGuidance("Write the commands applied from now on to a file.");
  fSaveHistoryCommand->SetGuidance("Only commands that succeed are written, and not those");
  fSaveHistoryCommand->SetGuidance("run by a macro, so that the file replays the session.");
  fSaveHistoryCommand->SetParameterName("fileName", true);
  // StoreHistory falls back on the same file name when it gets none; keep the two alike.
  fSaveHistoryCommand->SetDefaultValue("G4History.macro");

  fStopSavingHistoryCommand = new G4UIcmdWithoutParameter("/control/stopSavingHistory", this);
  fStopSavingHistoryCommand->SetGuidance("Stop writing the history file.");

  // A plain G4UIcommand, since the alias takes two parameters. SetNewValue gets both in one
  // string, name first, and splits them at the first blank.
  fAliasCommand = new G4UIcommand("/control/alias", this);
  fAliasCommand->SetGuidance("Set an alias: {name} in later commands stands for the value.");
  fAliasCommand->SetGuidance("A value with blanks may be written in double quotes.");
  fAliasCommand->SetParameter(new G4UIparameter("aliasName", 's', false));
  fAliasCommand->SetParameter(new G4UIparameter("aliasValue", 's', false));

  fUnaliasCommand = new G4UIcmdWithAString("/control/unalias", this);
  fUnaliasCommand->SetGuidance("Forgets the alias of that name.");
  fUnaliasCommand->SetParameterName("aliasName", false);

  fListAliasCommand = new G4UIcmdWithoutParameter("/control/listAlias", this);
  fListAliasCommand->SetGuidance("Prints every alias with its value.");

  fGetEnvCommand = new G4UIcmdWithAString("/control/getEnv", this);
  fGetEnvCommand->SetGuidance("Copy an environment variable into an alias of the same name.");
  fGetEnvCommand->SetParameterName("name", false);
}

// The messenger owns these commands; the command tree only points to them.
G4UIcontrolMessenger::~G4UIcontrolMessenger()
{
  delete fMacroPathCommand;
  delete fExecuteCommand;
  delete fVerboseCommand;
  delete fEchoCommand;
  delete fManualCommand;
  delete fSaveHistoryCommand;
  delete fStopSavingHistoryCommand;
  delete fAliasCommand;
  delete fUnaliasCommand;
  delete fListAliasCommand;
  delete fGetEnvCommand;
}

void G4UIcontrolMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fMacroPathCommand) {
    fManager->SetMacroSearchPath(newValue);
  }
  else if (command == fExecuteCommand) {
    // RunMacro returns the status of the line that stopped the macro, and it is passed on
    // unchanged: a line failing with 300 makes /control/execute fail with 300 too.
    const G4int status = fManager->RunMacro(fManager->FindMacroPath(newValue));
    if (status != 0) {
      G4ExceptionDescription ed;
      ed << "macro <" << newValue << "> stopped (status " << status << ")";
      command->CommandFailed(status, ed);
    }
  }
  else if (command == fVerboseCommand) {
    fManager->SetVerboseLevel(G4UIcommand::ConvertToInt(newValue));
  }
  else if (command == fEchoCommand) {
    // Aliases need no work here: ApplyLine has replaced them before the command sees its value.
    G4cout << newValue << G4endl;
  }
  else if (command == fManualCommand) {
    // The directory may be given with or without its closing slash, as FindCommandTree adds it.
    G4UIcommandTree* tree = fManager->GetTree()->FindCommandTree(newValue);
    if (tree == nullptr) {
      G4ExceptionDescription ed;
      ed << "directory <" << newValue << "> not found";
      command->CommandFailed(fParameterOutOfCandidates, ed);
      return;
    }
    tree->List();
  }
  else if (command == fSaveHistoryCommand) {
    fManager->StoreHistory(newValue.c_str());
    // StoreHistory returns nothing; it leaves fSaveHistory false if the file did not open, so the
    // flag serves as its result.
    if (!fManager->fSaveHistory) {
      G4ExceptionDescription ed;
      ed << "history file <" << newValue << "> cannot be written";
      command->CommandFailed(fParameterUnreadable, ed);
    }
  }
  else if (command == fStopSavingHistoryCommand) {
    fManager->StoreHistory(false);
  }
  else if (command == fAliasCommand) {
    // The name is tested here although SetAlias tests it too, because SetAlias only prints a
    // message and the command would seem to succeed. A brace would break the lookup: with a name
    // "a}b", the text {a}b} asks for "a".
    const std::string_view name = std::string_view(newValue).substr(0, newValue.find(' '));
    if (name.find_first_of("{}") != std::string_view::npos) {
      G4ExceptionDescription ed;
      ed << "alias name <" << name << "> may not hold braces";
      command->CommandFailed(fParameterUnreadable, ed);
      return;
    }
    fManager->SetAlias(newValue.c_str());
  }
  else if (command == fUnaliasCommand) {
    fManager->RemoveAlias(newValue.c_str());
  }
  else if (command == fListAliasCommand) {
    fManager->ListAlias();
  }
  else if (command == fGetEnvCommand) {
    const char* value = std::getenv(newValue.c_str());
    if (value == nullptr) {
      G4ExceptionDescription ed;
      ed << "<" << newValue << "> is not an environment variable";
      command->CommandFailed(fParameterOutOfCandidates, ed);
      return;
    }
    // A value with such characters would make every command line using the alias fail, as
    // ApplyLineAtDepth checks the line again after expansion.
    if (G4UIparsing::HasControlCharacter(value)) {
      G4ExceptionDescription ed;
      ed << "<" << newValue << "> holds control characters and cannot become an alias";
      command->CommandFailed(fParameterUnreadable, ed);
      return;
    }
    // Stored directly, so the value stays exactly as the environment has it; SetAlias would trim
    // it and take off enclosing double quotes.
    fManager->fAliases[newValue] = value;
  }
}

// Just the macro path and the verbose level can be read back; the other commands give an empty
// string.
G4String G4UIcontrolMessenger::GetCurrentValue(G4UIcommand* command)
{
  if (command == fMacroPathCommand) return fManager->GetMacroSearchPath();
  if (command == fVerboseCommand) return G4UIcommand::ConvertToString(fManager->GetVerboseLevel());
  return G4String();
}
