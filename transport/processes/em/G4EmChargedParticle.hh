#ifndef G4EmChargedParticle_hh
#define G4EmChargedParticle_hh

#include <cstddef>

#include "globals.hh"

// The charged particles that have their own energy-loss tables. Others read
// the table of the nearest kind at the same velocity (kinetic energy scaled
// by the mass ratio) and scale by their charge.
enum class G4EmSpecies : std::size_t
{
  electron = 0,
  positron,
  muon,
  pion,
  kaon,
  proton,
  alpha
};
constexpr std::size_t kNumberOfEmSpecies = 7;

// What the tables need to know of a charged particle.
struct G4EmChargedParticle
{
  G4EmSpecies base = G4EmSpecies::proton;
  G4double mass = 0.;
  G4double charge = 1.;  // in units of eplus
  G4int ionZ = 0;        // ions heavier than helium: atomic number (effective charge)
  // What the tables scale by, worked out once by FromPdg (0 when not yet):
  // base mass / mass, and (charge / base charge)^2.
  G4double massRatio = 0.;
  G4double chargeRatio2 = 0.;
  // Reads its base particle's tables as they stand (electrons, positrons,
  // protons, and others whose ratios are exactly one), worked out by FromPdg.
  G4bool unscaled = false;

  // From a PDG code and the particle's mass and charge.
  static G4EmChargedParticle FromPdg(G4int pdgCode, G4double mass, G4double charge);

  // Mass, charge and spin of the particle a table is made for.
  static G4double BaseMass(G4EmSpecies species);
  static G4double BaseCharge(G4EmSpecies species);
  static G4double BaseSpin(G4EmSpecies species);
};

#endif
