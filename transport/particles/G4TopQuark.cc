#include "G4TopQuark.hh"

#include "G4SystemOfUnits.hh"

G4TopQuark* G4TopQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4TopQuark* const instance = new G4TopQuark();
  return instance;
}

G4TopQuark* G4TopQuark::TopQuarkDefinition() { return Definition(); }
G4TopQuark* G4TopQuark::TopQuark() { return Definition(); }

G4TopQuark::G4TopQuark()
  : G4ParticleDefinition("t_quark", 172.69 * GeV, 0.0 * MeV, +2. / 3. * eplus,
                         1, 1, 0, 0, 0, 0,
                         "quarks", 0, 0, 6,
                         true, -1.0, nullptr,
                         true, "top", 0, 0.0)
{}
