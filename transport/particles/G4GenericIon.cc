#include "G4GenericIon.hh"

#include "G4SystemOfUnits.hh"

G4GenericIon* G4GenericIon::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4GenericIon* const instance = new G4GenericIon();
  return instance;
}

G4GenericIon* G4GenericIon::GenericIonDefinition() { return Definition(); }
G4GenericIon* G4GenericIon::GenericIon() { return Definition(); }

G4GenericIon::G4GenericIon()
  : G4Ions("GenericIon", 0.9382723 * GeV, 0.0 * MeV, +1. * eplus,
           1, 1, 0, 1, 1, 0,
           "nucleus", 0, 1, 0,
           true, -1.0, nullptr,
           false, "generic", 0)
{}
