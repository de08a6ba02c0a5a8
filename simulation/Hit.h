#pragma once

#include "G4Allocator.hh"
#include "G4ThreeVector.hh"
#include "G4VHit.hh"

#include <QColor>

// One deposit recorded by the detector's sensitive detector. Pooled: hits are
// made at every scored step and handed back when the event is deleted.
class Hit : public G4VHit
{
public:
  Hit() = default;
  ~Hit() override = default;

  void* operator new(std::size_t);
  void operator delete(void* hit);

  // A circle at the hit's position in its colour, when a visualisation
  // manager is at work. These hide the base's hooks by name, so that the
  // hits collection, which holds Hit pointers, reaches them.
  virtual void Draw() const;
  // One line on the kernel's output stream.
  virtual void Print() const;

  void setPosition(const G4ThreeVector& value) { position = value; }
  void setEdep(double value) { edep = value; }
  void setDensity(double value) { density = value; }
  void setEventID(int value) { eventID = value; }
  void setParentID(int value) { parentID = value; }
  void setTrackID(int value) { trackID = value; }
  void setPdgEncoding(int value) { pdgEncoding = value; }
  void setDose(double value) { dose = value; }
  void setIncidentAngle(double value) { incidentAngle = value; }
  void setCopyNumber(int value) { copyNumber = value; }
  void setProcess(int type, int subType)
  {
    processType = type;
    processSubType = subType;
  }
  void setCreator(int type, int subType)
  {
    creatorType = type;
    creatorSubType = subType;
  }

  G4ThreeVector position;  // post-step point, mm
  double edep = 0.0;  // MeV
  double density = 0.0;  // of the pre-step point's material, internal unit
  QColor color = Qt::white;
  int eventID = 0;
  int parentID = 0;
  int trackID = 0;
  int pdgEncoding = 0;
  double dose = 0.0;  // Gy; stays 0 for a hit without deposit
  double incidentAngle = 0.0;  // degrees; stays 0 unless the step entered through the boundary
  int copyNumber = -1;  // -1 when the pre-step point had no volume
  int processType = -1;  // -1 when no process limited the step
  int processSubType = -1;
  int creatorType = -1;  // -1 for a primary
  int creatorSubType = -1;
};
