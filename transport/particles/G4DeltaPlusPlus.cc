/*
 * Supplies the single delta++ object, a short-lived resonance with one decay mode.
 */
#include "G4DeltaPlusPlus.hh"

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4DeltaPlusPlus* G4DeltaPlusPlus::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4DeltaPlusPlus* const instance = new G4DeltaPlusPlus();
  return instance;
}

G4DeltaPlusPlus* G4DeltaPlusPlus::DeltaPlusPlusDefinition() { return Definition(); }
G4DeltaPlusPlus* G4DeltaPlusPlus::DeltaPlusPlus() { return Definition(); }

// Here the width is the input and the lifetime follows: hbar / 117 MeV is about 5.6e-24 s. Spin
// and isospin are doubled, so 3 means 3/2.
G4DeltaPlusPlus::G4DeltaPlusPlus()
  : G4ParticleDefinition("delta++", 1232. * MeV, 117. * MeV, +2. * eplus,
                         3, 1, 0, 3, 3, 0,
                         "baryon", 0, 1, 2224,
                         false, hbar_Planck / (117. * MeV), nullptr,
                         true, "delta", 0, 0.0)
{
  auto* table = new G4DecayTable();
  // Proton plus pi+ carries the charge of +2. The parent name must repeat the one given above.
  table->Insert(new G4PhaseSpaceDecayChannel("delta++", 1.0, 2, "proton", "pi+"));
  SetDecayTable(table);
}
