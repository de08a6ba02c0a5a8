#ifndef G4Scene_hh
#define G4Scene_hh

#include <iosfwd>
#include <vector>

#include "G4Point3D.hh"
#include "G4String.hh"
#include "G4Types.hh"
#include "G4VisExtent.hh"

class G4VModel;

// What is to be drawn: models that last the whole run (geometry, axes),
// models drawn at the end of each event (trajectories) and at the end of each
// run. The scene owns its models. Two models of the same global description
// cannot both be in one list.
class G4Scene
{
public:
  struct Model
  {
    explicit Model(G4VModel* pModel) : fActive(true), fpModel(pModel) {}
    G4bool fActive;
    G4VModel* fpModel;
  };

  explicit G4Scene(const G4String& name = "scene-with-unspecified-name");
  ~G4Scene();
  G4Scene(const G4Scene&) = delete;
  G4Scene& operator=(const G4Scene&) = delete;

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name) { fName = name; }

  // Each takes the model; a model refused (one of the same global
  // description is there already) is deleted and false returned.
  G4bool AddRunDurationModel(G4VModel* model, G4bool warn = false);
  G4bool AddEndOfEventModel(G4VModel* model, G4bool warn = false);
  G4bool AddEndOfRunModel(G4VModel* model, G4bool warn = false);
  // Adds the world of the tracking navigator when the scene has no
  // run-duration model; false when nothing was added.
  G4bool AddWorldIfEmpty(G4bool warn = false);

  // Removes and deletes the first model whose global description is the
  // text or, failing that, contains it: run-duration models first, then
  // end-of-event, then end-of-run. The removed model's description is put in
  // removed; false when no model matched.
  G4bool RemoveModel(const G4String& text, G4String& removed);
  // Puts a new model in place of run-duration model i, deleting the old one.
  void ReplaceRunDurationModel(std::size_t i, G4VModel* model);

  std::vector<Model>& GetRunDurationModelList() { return fRunDurationModelList; }
  const std::vector<Model>& GetRunDurationModelList() const { return fRunDurationModelList; }
  std::vector<Model>& GetEndOfEventModelList() { return fEndOfEventModelList; }
  const std::vector<Model>& GetEndOfEventModelList() const { return fEndOfEventModelList; }
  std::vector<Model>& GetEndOfRunModelList() { return fEndOfRunModelList; }
  const std::vector<Model>& GetEndOfRunModelList() const { return fEndOfRunModelList; }
  G4bool IsEmpty() const { return fRunDurationModelList.empty(); }

  // The box around every active run-duration model, and its centre, at
  // which viewers aim by default.
  const G4VisExtent& GetExtent() const { return fExtent; }
  const G4Point3D& GetStandardTargetPoint() const { return fStandardTargetPoint; }
  void CalculateExtent();

  // Whether each event replaces the previous one's drawing, or events
  // accumulate over the run (up to GetMaxNumberOfKeptEvents, negative for no
  // limit).
  G4bool GetRefreshAtEndOfEvent() const { return fRefreshAtEndOfEvent; }
  void SetRefreshAtEndOfEvent(G4bool refresh) { fRefreshAtEndOfEvent = refresh; }
  G4int GetMaxNumberOfKeptEvents() const { return fMaxNumberOfKeptEvents; }
  void SetMaxNumberOfKeptEvents(G4int n) { fMaxNumberOfKeptEvents = n; }

private:
  G4bool Add(std::vector<Model>& list, G4VModel* model, G4bool warn, const char* listName);

  G4String fName;
  std::vector<Model> fRunDurationModelList;
  std::vector<Model> fEndOfEventModelList;
  std::vector<Model> fEndOfRunModelList;
  G4VisExtent fExtent;
  G4Point3D fStandardTargetPoint;
  G4bool fRefreshAtEndOfEvent = true;
  G4int fMaxNumberOfKeptEvents = 100;
};

std::ostream& operator<<(std::ostream& os, const G4Scene& scene);

#endif
