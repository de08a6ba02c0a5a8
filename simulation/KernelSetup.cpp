#include "KernelSetup.h"

#include "ActionInitialization.h"
#include "DetectorConstruction.h"
#include "PhysicsListFactory.h"
#include "PhysicsListManager.h"
#include "RunConfiguration.h"
#include "SteppingAction.h"
#include "ThemeManager.h"

#include "G4IonBinaryCascadePhysics.hh"
#include "G4OpticalPhysics.hh"
#include "G4RadioactiveDecayPhysics.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VisExecutive.hh"
#include "G4ios.hh"

#include <QColor>

#include <exception>

namespace {

constexpr double defaultCutMm = 0.7;

// The selected reference list with the program's cut and extra physics; null
// when the type has no list.
G4VModularPhysicsList* physicsList()
{
  G4VModularPhysicsList* physics = createPhysicsList(PhysicsListManager::instance()->type()).release();
  if (physics == nullptr)
    return nullptr;
  const double cut = runConfiguration.productionCuts == 0.0 ? defaultCutMm : runConfiguration.productionCuts;
  physics->SetDefaultCutValue(cut * mm);
  physics->RegisterPhysics(new G4OpticalPhysics(0, "Optical"));
  physics->RegisterPhysics(new G4RadioactiveDecayPhysics(1));
  physics->RegisterPhysics(new G4IonBinaryCascadePhysics(0));
  return physics;
}

} // namespace

SimulationKernelObjects buildSimulationKernel(RunView* view)
{
  SimulationKernelObjects kernel;
  kernel.visManager = new G4VisExecutive("warnings");
  kernel.visManager->Initialise();

  kernel.runManager = new G4RunManager;
  kernel.detectorConstruction = new DetectorConstruction;
  kernel.runManager->SetUserInitialization(kernel.detectorConstruction);

  G4VModularPhysicsList* physics = physicsList();
  if (physics != nullptr)
    kernel.runManager->SetUserInitialization(physics);

  kernel.actionInitialization = new ActionInitialization(view);
  kernel.runManager->SetUserInitialization(kernel.actionInitialization);
  if (physics != nullptr) {
    // A configuration restored at start may describe a geometry that cannot
    // be built: the program must still come up. The geometry is built again
    // at the run, which then reports why it cannot start.
    try {
      kernel.runManager->Initialize();
    } catch (const std::exception& error) {
      G4cerr << "The geometry could not be built: " << error.what() << G4endl;
    }
  } else {
    // Without a list the kernel cannot be initialised; a run reports it.
    G4cerr << "No physics list could be made for the selected type." << G4endl;
  }

  if (SteppingAction* stepping = currentSteppingAction()) {
    stepping->worldVolume = kernel.detectorConstruction->worldPhysical;
    stepping->scoringVolume = kernel.detectorConstruction->scoringVolume;
  }
  return kernel;
}

QString viewerBackgroundCommand()
{
  return QStringLiteral("/vis/viewer/set/background ") + hexToRgbTriplet(QColor(Qt::black).name());
}
