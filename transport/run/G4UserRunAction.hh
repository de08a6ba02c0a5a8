#ifndef G4UserRunAction_hh
#define G4UserRunAction_hh

class G4Run;

class G4UserRunAction
{
public:
  G4UserRunAction() = default;
  virtual ~G4UserRunAction() = default;

  // A subclass may return its own run object; null means a plain G4Run.
  virtual G4Run* GenerateRun() { return nullptr; }
  virtual void BeginOfRunAction(const G4Run*) {}
  virtual void EndOfRunAction(const G4Run*) {}
  virtual void SetMaster(bool value = true) { isMaster = value; }
  bool IsMaster() const { return isMaster; }

protected:
  bool isMaster = true;
};

#endif
