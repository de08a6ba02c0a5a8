#ifndef G4UImessenger_hh
#define G4UImessenger_hh

#include "G4String.hh"
#include "G4Types.hh"
#include "G4UIcommand.hh"
#include "G4UIdirectory.hh"

// The object behind a set of commands: it applies new values and reports
// current ones. It owns the commands it creates (delete them in the
// destructor); a directory made with CreateDirectory is deleted here.
class G4UImessenger
{
public:
  G4UImessenger() = default;
  G4UImessenger(const G4String& path, const G4String& dsc, G4bool commandsToBeBroadcasted = true);
  virtual ~G4UImessenger();
  G4UImessenger(const G4UImessenger&) = delete;
  G4UImessenger& operator=(const G4UImessenger&) = delete;

  virtual G4String GetCurrentValue(G4UIcommand* command);
  virtual void SetNewValue(G4UIcommand* command, G4String newValue);

  G4bool CommandsShouldBeInMaster() const { return commandsShouldBeInMaster; }

protected:
  G4String ItoS(G4int i);
  G4String LtoS(G4long l);
  G4String DtoS(G4double a);
  G4String BtoS(G4bool b);
  G4int StoI(const G4String& s);
  G4long StoL(const G4String& s);
  G4double StoD(const G4String& s);
  G4bool StoB(const G4String& s);

  void CreateDirectory(const G4String& path, const G4String& dsc,
                       G4bool commandsToBeBroadcasted = true);

  // A command of type T under the directory made by CreateDirectory.
  template <typename T>
  T* CreateCommand(const G4String& cname, const G4String& dsc);

  G4UIdirectory* baseDir = nullptr;
  G4String baseDirName;
  G4bool commandsShouldBeInMaster = false;
};

template <typename T>
T* G4UImessenger::CreateCommand(const G4String& cname, const G4String& dsc)
{
  G4String path;
  if (cname.empty() || cname.front() != '/') {
    path = baseDirName + cname;
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  }
  else {
    path = cname;
  }
  T* command = new T(path.c_str(), this);
  command->SetGuidance(dsc.c_str());
  return command;
}

#endif
