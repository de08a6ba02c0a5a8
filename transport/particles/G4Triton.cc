/*
 * Builds the single triton definition, an ion that beta-decays to He3.
 */
#include "G4Triton.hh"

#include <cmath>

#include "G4DecayTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Triton* G4Triton::Definition()
{
  // Made on first use and kept for the life of the process.
  static G4Triton* const instance = new G4Triton();
  return instance;
}

G4Triton* G4Triton::TritonDefinition() { return Definition(); }
G4Triton* G4Triton::Triton() { return Definition(); }

// The base class wants a mean lifetime, so the half-life of 12.32 years is divided by ln 2, giving
// about 17.77 years. The width is hbar over that same lifetime; change both together.
G4Triton::G4Triton()
  : G4Ions("triton", 2808.92113298 * MeV, hbar_Planck / (12.32 * year / std::log(2.0)), +1. * eplus,
           1, 1, 0, 1, -1, 0,
           "nucleus", 0, 3, 1000010030,
           false, 12.32 * year / std::log(2.0), nullptr,
           false, "static", 0)
{
  SetPDGMagneticMoment(2.978962465 * nuclear_magneton);

  auto* table = new G4DecayTable();
  table->Insert(new G4PhaseSpaceDecayChannel("triton", 1.0, 3, "He3", "e-", "anti_nu_e"));
  SetDecayTable(table);
}
