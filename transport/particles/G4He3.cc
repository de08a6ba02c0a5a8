#include "G4He3.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4He3* G4He3::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4He3* const instance = new G4He3();
  return instance;
}

G4He3* G4He3::He3Definition() { return Definition(); }
G4He3* G4He3::He3() { return Definition(); }

G4He3::G4He3()
  : G4Ions("He3", 2808.39160743 * MeV, 0.0 * MeV, +2. * eplus,
           1, 1, 0, 1, 1, 0,
           "nucleus", 0, 3, 1000020030,
           true, -1.0, nullptr,
           false, "static", 0)
{
  SetPDGMagneticMoment(-2.127625307 * nuclear_magneton);
}
