// The program's kernel set-up, built as the 3-D view builds it but without
// any window, then driven by the run worker as the page drives it.
#include "DetectorConstruction.h"
#include "KernelSetup.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunWorker.h"
#include "SteppingAction.h"

#include "G4Run.hh"
#include "G4RunManager.hh"
#include "G4StateManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VisExecutive.hh"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(KernelSetup, BuildsWithoutAWindowAndRunsTenEvents)
{
  runConfiguration = RunConfiguration();
  runConfiguration.productionCuts = 1.5;
  runConfiguration.eventCount = 10;
  const SimulationKernelObjects kernel = buildSimulationKernel(nullptr);
  ASSERT_NE(kernel.runManager, nullptr);
  ASSERT_NE(kernel.visManager, nullptr);
  ASSERT_NE(kernel.detectorConstruction, nullptr);
  ASSERT_NE(kernel.actionInitialization, nullptr);
  EXPECT_EQ(G4RunManager::GetRunManager(), kernel.runManager);
  // Initialised, with the configured cut and the program's extra physics.
  EXPECT_EQ(G4StateManager::GetStateManager()->GetCurrentState(), G4State_Idle);
  const auto* physics = dynamic_cast<const G4VModularPhysicsList*>(kernel.runManager->GetUserPhysicsList());
  ASSERT_NE(physics, nullptr);
  EXPECT_DOUBLE_EQ(physics->GetDefaultCutValue(), 1.5 * mm);
  EXPECT_NE(physics->GetPhysics("Optical"), nullptr);
  // The stepping action knows the geometry it steps through.
  ASSERT_NE(currentSteppingAction(), nullptr);
  EXPECT_EQ(currentSteppingAction()->worldVolume, kernel.detectorConstruction->worldPhysical);
  EXPECT_EQ(currentSteppingAction()->scoringVolume, kernel.detectorConstruction->scoringVolume);

  // The default beam: 10 MeV electrons into 5 mm of lead.
  runRecords.clear();
  RunWorker worker;
  QSignalSpy errors(&worker, &RunWorker::error);
  worker.process();
  EXPECT_EQ(errors.count(), 0) << (errors.isEmpty() ? "" : errors.first().first().toString().toStdString());
  EXPECT_FALSE(worker.failed());
  ASSERT_NE(kernel.runManager->GetCurrentRun(), nullptr);
  EXPECT_EQ(kernel.runManager->GetCurrentRun()->GetNumberOfEvent(), 10);
  ASSERT_EQ(runRecords.size(), 1);
  ASSERT_EQ(runRecords[0].events.size(), 10);
  for (const EventData& event : runRecords[0].events)
    EXPECT_FALSE(event.hits.isEmpty()) << event.eventID;
  EXPECT_GT(runRecords[0].totalEdep, 0.0);
  EXPECT_LT(runRecords[0].totalEdep, 100.0);  // MeV: never more than the beam brought

  delete kernel.runManager;
  delete kernel.visManager;
}
