/*
 * Builds the process's Geant4 run manager on the first call to terminalTestKernel, and counts the
 * events and hits of the newest entry in runRecords. The detector, physics list and actions are
 * all registered before Initialize, which constructs the geometry and physics from them.
 */
#include "TerminalTestKernel.h"

#include "ActionInitialization.h"
#include "DetectorConstruction.h"
#include "PhysicsListFactory.h"
#include "RunRecord.h"
#include "RunView.h"

#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4VModularPhysicsList.hh"

namespace
{
class RecordingView : public RunView
{
public:
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};
} // namespace

G4RunManager* terminalTestKernel()
{
  static G4RunManager* manager = [] {
    // Static because the actions receive its address and must not outlive it.
    static RecordingView view;
    auto* runManager = new G4RunManager;
    runManager->SetUserInitialization(new DetectorConstruction);
    runManager->SetUserInitialization(createPhysicsList(PhysicsList::QGSP_BERT).release());
    runManager->SetUserInitialization(new ActionInitialization(&view));
    runManager->Initialize();
    return runManager;
  }();
  return manager;
}

RunCounts lastRunCounts()
{
  RunCounts counts;
  // With no runs stored the counts stay zero; last() needs a non-empty list.
  if (runRecords.isEmpty()) return counts;
  const RunRecord& record = runRecords.last();
  counts.events = record.events.size();
  for (const EventData& event : record.events) counts.hits += event.hits.size();
  return counts;
}
