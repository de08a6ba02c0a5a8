#pragma once

#include "RunRecord.h"

#include <QString>

#include <vector>

// Small fixtures shared by the inspection tests.

// A hit with the fields the filter and the texts read; the rest default.
EventHit makeHit(int eventID, int trackID, int parentID, int pdg, double edepMeV, int volumeID = 0,
                 int processType = 2, int processSubType = 2);

// Makes the particles the tests name (gamma, e-, e+, proton, neutron) known
// to the kernel's particle table.
void defineTestParticles();

// Runs /usr/bin/python3 with the script and arguments; returns its standard
// output, or an empty text (and a test failure) when it did not exit with 0.
QString runPython(const QString& script, const QStringList& arguments);
