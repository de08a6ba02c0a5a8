#pragma once

#include "DetectorConstruction.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunView.h"

#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4VContinuousDiscreteProcess.hh"

#include <gtest/gtest.h>

#include <memory>

class G4ParticleDefinition;
class G4ParticleGun;
class G4RunManager;
class G4Step;
class G4Track;
class G4VProcess;
class PrimaryGeneratorAction;

// The page's 3-D view as the run action sees it, recording what it is told.
class FakeRunView : public RunView
{
public:
  void openViewer() override { ++openCount; }
  void loadRunResults(QVector<EventData>& events) override
  {
    ++loadCount;
    loadedEvents = events;
  }
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }

  int openCount = 0;
  int loadCount = 0;
  QVector<EventData> loadedEvents;
};

// A continuous loss of 1 keV per mm for charged geantinos in any material
// but vacuum, in steps of at most 2 mm, so that a test can predict every step
// and deposit; and, while secondaries are asked for, a discrete process that
// now and then makes a 50 keV charged geantino, for hits of secondaries.
class TestLoss : public G4VContinuousDiscreteProcess
{
public:
  TestLoss();
  G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  static constexpr double lossPerMm = 0.001;  // MeV
  static constexpr double stepLimit = 2.0;  // mm
  static inline bool makeSecondaries = false;

protected:
  G4double GetContinuousStepLimit(const G4Track&, G4double, G4double, G4double&) override { return stepLimit; }
  G4double GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*) override;
};

// The one run manager of the test program, built as the 3-D view builds the
// program's: a detector construction, a physics list, the actions with a
// fake view, initialised once.
class SimulationKernel
{
public:
  static SimulationKernel& instance();

  // As the page does before every run: a new construction, built at the next run.
  void reloadGeometry();
  // Runs the events with the gun as it stands; the results store is left as
  // the run made it.
  void beamOn(int events);
  G4ParticleGun* gun() const;
  PrimaryGeneratorAction* generator() const;

  FakeRunView view;
  G4RunManager* manager = nullptr;

private:
  SimulationKernel();
};

// Each test starts from the default configuration, an empty results store
// and an empty dose map.
class SimulationTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
};

// A step made by hand between two points of the geometry in use, for the
// stepping action and the sensitive detector.
class HandStep
{
public:
  HandStep(G4ParticleDefinition* particle, const G4ThreeVector& from, const G4ThreeVector& to,
           double kineticEnergy = 1.0);
  ~HandStep();

  G4Step* step() const { return m_step.get(); }
  G4Track* track() const { return m_track; }

private:
  std::unique_ptr<G4Step> m_step;
  G4Track* m_track = nullptr;
};

// Builds the configuration's geometry outside a run and makes it the one the
// kernel navigates, as a run would; returns the construction.
std::unique_ptr<DetectorConstruction> buildGeometry();

// The physical volume holding a point of the geometry in use.
G4TouchableHandle touchableAt(const G4ThreeVector& point, const G4ThreeVector& direction = G4ThreeVector(0, 0, 1));
