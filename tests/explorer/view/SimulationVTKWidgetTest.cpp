/*
 * Checks that the explorer's view and the Geant4 kernel behind it stay in step: the kernel has its
 * physics list and scene, a run puts its viewer's renderer into the view's window, and a rebuilt
 * geometry takes the configuration current when the run starts. The tests share one view and the
 * global runConfiguration and runRecords. The two that run events set the fields they depend on,
 * call reloadGeometry and then go through runThroughWorker; fields they leave alone keep whatever
 * value was there before.
 */
#include "DetectorConstruction.h"
#include "ExplorerPage.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunWorker.h"
#include "SimulationVTKWidget.h"
#include "SteppingAction.h"

#include "G4LogicalVolume.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VSolid.hh"
#include "G4VisManager.hh"
#include "G4VtkViewer.hh"

#include <QCoreApplication>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <gtest/gtest.h>

namespace {

SimulationVTKWidget& view()
{
  return explorerView();
}

// A run as the page starts one.
void runThroughWorker(int events)
{
  runConfiguration.eventCount = events;
  // Emptied first, so that the records found afterwards belong to this run alone.
  runRecords.clear();
  RunWorker worker;
  QString error;
  QObject::connect(&worker, &RunWorker::error, [&error](const QString& msg) { error = msg; });
  worker.start();
  // Delivers pending Qt events for at most ten rounds and stops early once runInProgress is false,
  // so a flag that stays set cannot keep the loop going.
  for (int i = 0; i < 10 && runInProgress; ++i)
    QCoreApplication::processEvents();
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(SimulationVTKWidgetTest, BuildsTheKernelOnce)
{
  SimulationVTKWidget& widget = view();
  G4RunManager* manager = G4RunManager::GetRunManager();
  ASSERT_EQ(manager, widget.runManager());
  const auto* physics = dynamic_cast<const G4VModularPhysicsList*>(manager->GetUserPhysicsList());
  ASSERT_NE(physics, nullptr);
  EXPECT_DOUBLE_EQ(physics->GetDefaultCutValue(), 0.7 * mm);
  EXPECT_NE(physics->GetPhysics("Optical"), nullptr);
  ASSERT_NE(G4VisManager::GetInstance()->GetCurrentSceneHandler(), nullptr);
  EXPECT_NE(G4VisManager::GetInstance()->GetCurrentScene(), nullptr);
}

TEST(SimulationVTKWidgetTest, ARunOpensTheViewerInTheViewAndHandsOverItsEvents)
{
  SimulationVTKWidget& widget = view();
  runConfiguration.particleType = Particle::Gamma;
  runConfiguration.gunEnergy = 661.66;
  runConfiguration.unitScale = UnitScale::keV;
  widget.reloadGeometry();
  runThroughWorker(20);

  ASSERT_NE(widget.currentViewer(), nullptr);
  ASSERT_NE(widget.genericRenderWindow(), nullptr);
  ASSERT_NE(widget.viewerRenderer(), nullptr);
  EXPECT_EQ(widget.viewerRenderer(), dynamic_cast<G4VtkViewer*>(widget.currentViewer())->GetRenderer());
  vtkRendererCollection* renderers = widget.genericRenderWindow()->GetRenderers();
  // The viewer's renderer, and after the results the orientation axes' own.
  EXPECT_EQ(renderers->GetFirstRenderer(), widget.viewerRenderer());
  EXPECT_LE(renderers->GetNumberOfItems(), 2);
  // The pixel ratio is cut to a whole number before it is multiplied: 2.0 gives 144 and 1.5 gives
  // 72. A ratio below 1 would give 0, which the max raises to 1.
  EXPECT_EQ(widget.genericRenderWindow()->GetDPI(), std::max(1, static_cast<int>(widget.devicePixelRatio()) * 72));
  ASSERT_EQ(runRecords.size(), 1);
  EXPECT_EQ(widget.loadedEvents().size(), static_cast<std::size_t>(runRecords[0].events.size()));
}

TEST(SimulationVTKWidgetTest, ARegeneratedGeometryIsBuiltFromTheConfigurationOfThatMoment)
{
  SimulationVTKWidget& widget = view();
  runConfiguration.particleType = Particle::Gamma;
  runConfiguration.detectorSize = G4ThreeVector(30, 30, 30);
  runConfiguration.gridSize = G4ThreeVector(1, 1, 1);  // the detector itself scores
  widget.reloadGeometry();
  runConfiguration.detectorSize = G4ThreeVector(40, 40, 40);  // what counts is the run's moment
  runThroughWorker(2);
  DetectorConstruction* construction = widget.detectorConstruction();
  ASSERT_NE(construction->scoringVolume, nullptr);
  // 40 x 40 x 40 is 64000, while the 30 set before reloadGeometry would give 27000, so the volume
  // shows which moment's size was used.
  EXPECT_DOUBLE_EQ(construction->scoringVolume->GetSolid()->GetCubicVolume(), 64000.0);
  // The stepping action keeps its own volume pointers, which must be those of the rebuilt
  // geometry.
  EXPECT_EQ(currentSteppingAction()->scoringVolume, construction->scoringVolume);
  EXPECT_EQ(currentSteppingAction()->worldVolume, construction->worldPhysical);
}

} // namespace
