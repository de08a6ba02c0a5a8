/*
 * Sorts a charged particle into one of the species that have tables and works out how to scale
 * from that species. FromPdg picks the base from the code, then derives the ratios from BaseMass
 * and BaseCharge, so a change to those values shifts the scaling too.
 */
#include "G4EmChargedParticle.hh"

#include <cstdlib>

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// PDG 2020 masses.
constexpr G4double kMuonMass = 105.6583755 * CLHEP::MeV;
constexpr G4double kPionMass = 139.57039 * CLHEP::MeV;
constexpr G4double kKaonMass = 493.677 * CLHEP::MeV;
constexpr G4double kAlphaMass = 3727.3794066 * CLHEP::MeV;
}  // namespace

G4double G4EmChargedParticle::BaseMass(G4EmSpecies species)
{
  switch (species) {
    case G4EmSpecies::electron:
    case G4EmSpecies::positron: return CLHEP::electron_mass_c2;
    case G4EmSpecies::muon: return kMuonMass;
    case G4EmSpecies::pion: return kPionMass;
    case G4EmSpecies::kaon: return kKaonMass;
    case G4EmSpecies::proton: return CLHEP::proton_mass_c2;
    case G4EmSpecies::alpha: return kAlphaMass;
  }
  // Reached only with a value outside the enumerators.
  return CLHEP::proton_mass_c2;
}

G4double G4EmChargedParticle::BaseCharge(G4EmSpecies species)
{
  switch (species) {
    case G4EmSpecies::electron: return -1.;
    case G4EmSpecies::alpha: return 2.;
    // The sign is of no consequence to FromPdg, which squares the charge ratio.
    default: return 1.;
  }
}

G4double G4EmChargedParticle::BaseSpin(G4EmSpecies species)
{
  switch (species) {
    case G4EmSpecies::pion:
    case G4EmSpecies::kaon:
    case G4EmSpecies::alpha: return 0.;
    default: return 0.5;
  }
}

G4EmChargedParticle G4EmChargedParticle::FromPdg(G4int pdgCode, G4double mass, G4double charge)
{
  G4EmChargedParticle p;
  p.mass = mass;
  p.charge = charge;
  const G4int code = std::abs(pdgCode);
  // Only electron and positron are told apart by sign; other antiparticles share the base of their
  // particle.
  if (pdgCode == 11) {
    p.base = G4EmSpecies::electron;
  } else if (pdgCode == -11) {
    p.base = G4EmSpecies::positron;
  } else if (code == 13) {
    p.base = G4EmSpecies::muon;
  } else if (code == 211) {
    p.base = G4EmSpecies::pion;
  } else if (code == 321) {
    p.base = G4EmSpecies::kaon;
  } else if (code >= 1000000000) {
    // Ions: 10LZZZAAAI.
    const G4int z = (code / 10000) % 1000;
    // Carbon-12, code 1000060120, gives z = 6: proton base and ionZ 6. Hydrogen isotopes and
    // helium keep ionZ 0.
    p.base = z == 2 ? G4EmSpecies::alpha : G4EmSpecies::proton;
    p.ionZ = z > 2 ? z : 0;
  } else if (code >= 1000) {
    // Must follow the ion test, since ion codes pass this one as well.
    p.base = G4EmSpecies::proton;
  } else {
    p.base = G4EmSpecies::pion;
  }
  // For a deuteron the ratio is about 0.5, so 100 MeV corresponds to a proton of about 50 MeV.
  p.massRatio = mass > 0. ? BaseMass(p.base) / mass : 1.;
  p.chargeRatio2 = sqr(charge / BaseCharge(p.base));
  // The comparisons are exact: a mass differing in its last digit from the base mass is scaled.
  p.unscaled = p.base == G4EmSpecies::electron || p.base == G4EmSpecies::positron ||
               (p.massRatio == 1. && p.chargeRatio2 == 1. && p.ionZ == 0 &&
                p.base != G4EmSpecies::alpha);
  return p;
}
