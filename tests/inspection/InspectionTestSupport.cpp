/*
 * Builds hit records, registers five particles with Geant4 and runs Python snippets for the
 * inspection tests. A failed Python run is reported to gtest without stopping the calling test,
 * which goes on with an empty string.
 */
#include "InspectionTestSupport.h"

#include "G4Electron.hh"
#include "G4Gamma.hh"
#include "G4Neutron.hh"
#include "G4Positron.hh"
#include "G4Proton.hh"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

EventHit makeHit(int eventID, int trackID, int parentID, int pdg, double edepMeV, int volumeID, int processType,
                 int processSubType)
{
  EventHit hit;
  hit.eventID = eventID;
  hit.trackID = trackID;
  hit.parentID = parentID;
  hit.pdgEncoding = pdg;
  hit.energyDeposited = edepMeV;
  hit.volumeID = volumeID;
  hit.processType = processType;
  hit.processSubType = processSubType;
  return hit;
}

void defineTestParticles()
{
  G4Gamma::Definition();
  G4Electron::Definition();
  G4Positron::Definition();
  G4Proton::Definition();
  G4Neutron::Definition();
}

QString runPython(const QString& script, const QStringList& arguments)
{
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
  // ADD_FAILURE is used because a fatal ASSERT needs a function that returns void.
  if (!python.waitForFinished(60000)) {
    ADD_FAILURE() << "python3 did not finish";
    return QString();
  }
  // The exit code means something only after a normal exit, so a crash is tested for first.
  if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
    ADD_FAILURE() << "python3 failed: " << python.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(python.readAllStandardOutput());
}
