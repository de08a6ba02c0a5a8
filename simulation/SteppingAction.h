#pragma once

#include "G4UserSteppingAction.hh"

#include <QObject>

class G4LogicalVolume;
class G4VPhysicalVolume;

// Sees every step of the run. It ends tracks that leave the detector straight
// into the world (neutrinos excepted), tracks numbered above 2000, tracks with
// no next volume and tracks slowed below 0.1 eV; every other step inside the
// world adds its deposit to the run's record and is announced by stepped(),
// synchronously, so that the page can repaint while the run goes on.
class SteppingAction : public QObject, public G4UserSteppingAction
{
  Q_OBJECT
public:
  SteppingAction();
  ~SteppingAction() override;

  void UserSteppingAction(const G4Step* step) override;

  // The geometry in use, handed over by every geometry construction.
  G4VPhysicalVolume* worldVolume = nullptr;
  G4LogicalVolume* scoringVolume = nullptr;

signals:
  void stepped();
};

// The stepping action made by the last ActionInitialization::Build; null
// before that, and again once that action has been deleted.
SteppingAction* currentSteppingAction();
void setCurrentSteppingAction(SteppingAction* action);
