#include "G4CharmQuark.hh"

#include "G4SystemOfUnits.hh"

G4CharmQuark* G4CharmQuark::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4CharmQuark* const instance = new G4CharmQuark();
  return instance;
}

G4CharmQuark* G4CharmQuark::CharmQuarkDefinition() { return Definition(); }
G4CharmQuark* G4CharmQuark::CharmQuark() { return Definition(); }

G4CharmQuark::G4CharmQuark()
  : G4ParticleDefinition("c_quark", 1.27 * GeV, 0.0 * MeV, +2. / 3. * eplus,
                         1, 1, 0, 0, 0, 0,
                         "quarks", 0, 0, 4,
                         true, -1.0, nullptr,
                         true, "charm", 0, 0.0)
{}
