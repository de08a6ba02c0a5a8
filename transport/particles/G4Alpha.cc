#include "G4Alpha.hh"

#include "G4SystemOfUnits.hh"

G4Alpha* G4Alpha::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Alpha* const instance = new G4Alpha();
  return instance;
}

G4Alpha* G4Alpha::AlphaDefinition() { return Definition(); }
G4Alpha* G4Alpha::Alpha() { return Definition(); }

G4Alpha::G4Alpha()
  : G4Ions("alpha", 3727.3794066 * MeV, 0.0 * MeV, +2. * eplus,
           0, 1, 0, 0, 0, 0,
           "nucleus", 0, 4, 1000020040,
           true, -1.0, nullptr,
           false, "static", 0)
{}
