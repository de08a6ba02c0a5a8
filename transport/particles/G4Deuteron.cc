/*
 * Supplies the single deuteron object, a stable ion of spin 1 (stored doubled as 2).
 */
#include "G4Deuteron.hh"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Deuteron* G4Deuteron::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Deuteron* const instance = new G4Deuteron();
  return instance;
}

G4Deuteron* G4Deuteron::DeuteronDefinition() { return Definition(); }
G4Deuteron* G4Deuteron::Deuteron() { return Definition(); }

// In the nuclear code 1000010020, 001 is Z and 002 is A, agreeing with charge +1 and baryon number
// 2.
G4Deuteron::G4Deuteron()
  : G4Ions("deuteron", 1875.61294257 * MeV, 0.0 * MeV, +1. * eplus,
           2, 1, 0, 0, 0, 0,
           "nucleus", 0, 2, 1000010020,
           true, -1.0, nullptr,
           false, "static", 0)
{
  SetPDGMagneticMoment(0.8574382338 * nuclear_magneton);
}
