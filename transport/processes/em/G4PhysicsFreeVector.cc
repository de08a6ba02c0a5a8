/*
 * Fills a vector on an irregular energy grid, either whole from two arrays or point by point, and
 * keeps the logarithms and inverse log widths that interpolation reads in step with the energies.
 */
#include "G4PhysicsFreeVector.hh"

#include <cmath>

G4PhysicsFreeVector::G4PhysicsFreeVector(std::size_t length, G4bool logLog)
  : G4PhysicsVector(T_G4PhysicsFreeVector, logLog)
{
  Resize(length);
}

G4PhysicsFreeVector::G4PhysicsFreeVector(const std::vector<G4double>& energies,
                                         const std::vector<G4double>& values, G4bool logLog)
  : G4PhysicsVector(T_G4PhysicsFreeVector, logLog)
{
  if (energies.size() != values.size()) {
    G4Exception("G4PhysicsFreeVector::G4PhysicsFreeVector", "em0002", FatalException,
                "Energies and values differ in length.");
  }
  Resize(energies.size());
  fEnergy = energies;
  for (std::size_t i = 0; i < values.size(); ++i) PutValue(i, values[i]);
  UpdateEnergyLogs();
}

void G4PhysicsFreeVector::PutValues(std::size_t i, G4double energy, G4double value)
{
  fEnergy[i] = energy;
  fLogEnergy[i] = energy > 0. ? std::log(energy) : 0.;
  PutValue(i, value);
  // A point borders two bins, so the widths on both sides are redone. A bin whose width is not
  // positive gets 0, which avoids a division by zero.
  if (i > 0) {
    const G4double width = fLogEnergy[i] - fLogEnergy[i - 1];
    fInvLogWidth[i - 1] = width > 0. ? 1. / width : 0.;
  }
  // A next energy still at 0 has not been set; its bin gets a width when that point is put.
  if (i + 1 < fEnergy.size() && fEnergy[i + 1] > 0.) {
    const G4double width = fLogEnergy[i + 1] - fLogEnergy[i];
    fInvLogWidth[i] = width > 0. ? 1. / width : 0.;
  }
}

void G4PhysicsFreeVector::InsertValues(G4double energy, G4double value)
{
  // The arrays must grow together, because PutValues writes to them by index.
  fEnergy.push_back(energy);
  fValue.push_back(0.);
  fLogEnergy.push_back(0.);
  fLogValue.push_back(0.);
  fInvLogWidth.push_back(0.);
  PutValues(fEnergy.size() - 1, energy, value);
}
