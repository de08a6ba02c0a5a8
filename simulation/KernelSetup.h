#pragma once

#include <QString>

class ActionInitialization;
class DetectorConstruction;
class G4RunManager;
class G4VisExecutive;
class RunView;

// The process's kernel objects. Whoever asked for them owns the run manager
// and the vis manager and deletes the run manager first; the run manager owns
// the rest.
struct SimulationKernelObjects
{
  G4VisExecutive* visManager = nullptr;
  G4RunManager* runManager = nullptr;
  DetectorConstruction* detectorConstruction = nullptr;
  ActionInitialization* actionInitialization = nullptr;
};

// Builds the kernel once per process: the visualisation manager, the run
// manager with a detector construction of the configuration, the physics list
// of the selected type with the configured production cut (0.7 mm when none
// is set) and the optical, radioactive-decay and ion physics added, and the
// user actions reporting to the view (which may be null); then initialises
// it. A geometry that cannot be built or a type without a list does not stop
// the program: the reason is printed and the next run reports it.
SimulationKernelObjects buildSimulationKernel(RunView* view);

// The command that gives the kernel's viewer the program's black background,
// sent when the viewer opens and again before every run.
QString viewerBackgroundCommand();
