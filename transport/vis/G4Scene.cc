/*
 * Keeps three lists of owned models and the box that viewers aim at. Models enter the lists
 * through one shared check that refuses a repeated global description, and are deleted on removal,
 * replacement or destruction of the scene. The extent and target point are derived from the active
 * run-duration models, so the methods here that change that list recompute them. Code that changes
 * the list or an active flag through the non-const getters has to call CalculateExtent itself.
 */
#include "G4Scene.hh"

#include <algorithm>
#include <ostream>

#include "G4Navigator.hh"
#include "G4PhysicalVolumeModel.hh"
#include "G4TransportationManager.hh"
#include "G4VModel.hh"
#include "G4VPhysicalVolume.hh"
#include "G4ios.hh"

G4Scene::G4Scene(const G4String& name) : fName(name)
{}

G4Scene::~G4Scene()
{
  for (auto* list : {&fRunDurationModelList, &fEndOfEventModelList, &fEndOfRunModelList})
    for (Model& m : *list) delete m.fpModel;
}

// Takes over any non-null model: it is stored, or deleted when refused, so after a false result
// the caller must not use the pointer.
G4bool G4Scene::Add(std::vector<Model>& list, G4VModel* model, G4bool warn, const char* listName)
{
  if (model == nullptr) return false;
  const G4String& description = model->GetGlobalDescription();
  for (const Model& m : list) {
    if (m.fpModel->GetGlobalDescription() == description) {
      if (warn)
        G4cout << "WARNING: G4Scene::Add" << listName << "Model: a model \"" << description
               << "\" is already in the " << listName << " list of scene \"" << fName << "\"."
               << G4endl;
      delete model;
      return false;
    }
  }
  list.emplace_back(model);
  return true;
}

G4bool G4Scene::AddRunDurationModel(G4VModel* model, G4bool warn)
{
  if (!Add(fRunDurationModelList, model, warn, "RunDuration")) return false;
  CalculateExtent();
  return true;
}

G4bool G4Scene::AddEndOfEventModel(G4VModel* model, G4bool warn)
{
  return Add(fEndOfEventModelList, model, warn, "EndOfEvent");
}

G4bool G4Scene::AddEndOfRunModel(G4VModel* model, G4bool warn)
{
  return Add(fEndOfRunModelList, model, warn, "EndOfRun");
}

G4bool G4Scene::AddWorldIfEmpty(G4bool warn)
{
  if (!IsEmpty()) return false;
  G4VPhysicalVolume* world = G4TransportationManager::GetTransportationManager()
                               ->GetNavigatorForTracking()
                               ->GetWorldVolume();
  if (world == nullptr) {
    if (warn)
      G4cout << "WARNING: G4Scene::AddWorldIfEmpty: there is no world volume yet." << G4endl;
    return false;
  }
  const G4bool added = AddRunDurationModel(new G4PhysicalVolumeModel(world), warn);
  if (added && warn)
    G4cout << "G4Scene::AddWorldIfEmpty: the world \"" << world->GetName()
           << "\" was added to the empty scene \"" << fName << "\"." << G4endl;
  return added;
}

G4bool G4Scene::RemoveModel(const G4String& text, G4String& removed)
{
  std::vector<Model>* lists[3] = {&fRunDurationModelList, &fEndOfEventModelList,
                                  &fEndOfRunModelList};
  // An exact description first: one description may be part of another's.
  for (const G4bool exact : {true, false}) {
    // All lists are tried for an exact match before any partial one: with "Axes: beam pipe" ahead
    // of "Axes: beam", the text "Axes: beam" removes the second.
    for (std::vector<Model>* list : lists) {
      const auto it = std::find_if(list->begin(), list->end(), [&](const Model& m) {
        const G4String& d = m.fpModel->GetGlobalDescription();
        return exact ? d == text : d.find(text) != G4String::npos;
      });
      if (it == list->end()) continue;
      // Copied while the model still exists, so the caller can report what was deleted.
      removed = it->fpModel->GetGlobalDescription();
      delete it->fpModel;
      list->erase(it);
      // The other two lists do not count towards the extent.
      if (list == &fRunDurationModelList) CalculateExtent();
      return true;
    }
  }
  return false;
}

// The entry keeps its position and active flag. An index out of range or a null model changes
// nothing, and the model is then not taken over.
void G4Scene::ReplaceRunDurationModel(std::size_t i, G4VModel* model)
{
  if (i >= fRunDurationModelList.size() || model == nullptr) return;
  delete fRunDurationModelList[i].fpModel;
  fRunDurationModelList[i].fpModel = model;
  CalculateExtent();
}

void G4Scene::CalculateExtent()
{
  G4bool first = true;
  G4VisExtent extent;
  for (const Model& m : fRunDurationModelList) {
    if (!m.fActive) continue;
    const G4VisExtent& e = m.fpModel->GetExtent();
    // A default extent counts as no extent, so such a model does not affect the box.
    if (e == G4VisExtent()) continue;
    // The first real extent is copied, not joined, so that the default starting value does not
    // enter the box.
    if (first)
      extent = e;
    else
      extent.Join(e);
    first = false;
  }
  // With no contributing model these fall back to the default extent and its centre.
  fExtent = extent;
  fStandardTargetPoint = extent.GetExtentCentre();
}

std::ostream& operator<<(std::ostream& os, const G4Scene& scene)
{
  // Inactive models are listed too, although they do not count towards the extent printed below.
  auto list = [&os](const char* title, const std::vector<G4Scene::Model>& models) {
    os << "\n  " << title << " models:";
    if (models.empty()) os << " none";
    for (const G4Scene::Model& m : models)
      os << "\n    " << (m.fActive ? "Active:   " : "Inactive: ")
         << m.fpModel->GetGlobalDescription();
  };
  os << "Scene \"" << scene.GetName() << "\":";
  list("Run-duration", scene.GetRunDurationModelList());
  list("End-of-event", scene.GetEndOfEventModelList());
  list("End-of-run", scene.GetEndOfRunModelList());
  os << "\n  Extent: " << scene.GetExtent()
     << "\n  Standard target point: " << scene.GetStandardTargetPoint()
     << "\n  End of event action: " << (scene.GetRefreshAtEndOfEvent() ? "refresh" : "accumulate")
     << ", maximum number of kept events " << scene.GetMaxNumberOfKeptEvents();
  return os;
}
