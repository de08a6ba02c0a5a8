#include "G4CompoundNucleus.hh"

#include <algorithm>
#include <cmath>

#include "G4DynamicParticle.hh"
#include "G4Gamma.hh"
#include "G4HadronicFinalState.hh"
#include "G4Neutron.hh"
#include "G4NucleiProperties.hh"
#include "G4PhysicalConstants.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// Below this a gamma is not worth a track: the energy stays in the nucleus
// and is deposited with its recoil.
constexpr G4double kLowestGamma = 10. * keV;
// Level density parameter a = A / 8 per MeV of the Fermi-gas temperature
// T = sqrt(U / a).
constexpr G4double kLevelDensityDivisor = 8. * MeV;
// How strongly the pre-equilibrium nucleon keeps the projectile's direction:
// cos(theta) follows exp(b cos(theta)).
constexpr G4double kForwardSlope = 3.;

G4ThreeVector IsotropicDirection()
{
  const G4double cost = 2. * G4UniformRand() - 1.;
  const G4double sint = std::sqrt(std::max(0., 1. - cost * cost));
  const G4double phi = twopi * G4UniformRand();
  return {sint * std::cos(phi), sint * std::sin(phi), cost};
}

G4ThreeVector ForwardDirection(const G4ThreeVector& axis)
{
  const G4double u = G4UniformRand();
  const G4double cost = std::clamp(
    1. + std::log(u + (1. - u) * std::exp(-2. * kForwardSlope)) / kForwardSlope, -1., 1.);
  const G4double sint = std::sqrt(std::max(0., 1. - cost * cost));
  const G4double phi = twopi * G4UniformRand();
  G4ThreeVector direction(sint * std::cos(phi), sint * std::sin(phi), cost);
  if (axis.mag2() > 0.) direction.rotateUz(axis.unit());
  return direction;
}

// The flight direction of an emitted particle; one emitted at rest in the
// laboratory keeps the direction it was given in the nucleus's frame.
G4ThreeVector DirectionOf(const CLHEP::HepLorentzVector& p4, const G4ThreeVector& fallback)
{
  return p4.vect().mag2() > 0. ? p4.vect().unit() : fallback;
}

// Proton emission barrier from a residual of charge Z and A nucleons.
G4double ProtonBarrier(G4int Z, G4int A)
{
  if (Z <= 0) return 0.;
  return 1.44 * MeV * Z / (1.3 * (std::cbrt(static_cast<G4double>(A)) + 1.));
}
}  // namespace

G4double G4CompoundNucleus::GroundStateMass(G4int Z, G4int A)
{
  return G4NucleiProperties::GetNuclearMass(A, Z);
}

G4bool G4CompoundNucleus::IsBound(G4int Z, G4int A)
{
  if (A == 1) return Z == 0 || Z == 1;
  // Neither bare neutrons nor bare protons stick together.
  return A > 1 && Z >= 1 && Z <= A - 1;
}

void G4CompoundNucleus::Set(G4int Z, G4int A, const CLHEP::HepLorentzVector& P,
                            G4double groundStateMass)
{
  fZ = Z;
  fA = A;
  fP = P;
  fGroundMass = groundStateMass > 0. ? groundStateMass : GroundStateMass(Z, A);
  fEmittedMass = 0.;
}

G4double G4CompoundNucleus::GetExcitation() const
{
  return std::max(0., fP.m() - fGroundMass);
}

CLHEP::HepLorentzVector G4CompoundNucleus::Decay(G4double m, G4double residualMass,
                                                 const G4ThreeVector& direction)
{
  const G4double M = fP.m();
  // (M^2 - (m1 + m2)^2) written so that a release small against M keeps its
  // digits.
  const G4double release = std::max(0., M - m - residualMass);
  const G4double p2 = release * (M + m + residualMass) * (M - m + residualMass) *
                      (M + m - residualMass) / (4. * M * M);
  const G4double p = std::sqrt(std::max(0., p2));
  CLHEP::HepLorentzVector emitted(direction * p, std::sqrt(p * p + m * m));
  emitted.boost(fP.boostVector());
  fP -= emitted;
  fEmittedMass += m;
  return emitted;
}

void G4CompoundNucleus::Emit(const G4ParticleDefinition* particle, G4int Zx, G4int Ax,
                             G4double residualExcitation, const G4ThreeVector& restFrameDirection,
                             G4HadronicFinalState& out)
{
  const G4double m = GroundStateMass(Zx, Ax);
  const G4double residualGround = GroundStateMass(fZ - Zx, fA - Ax);
  const CLHEP::HepLorentzVector emitted =
    Decay(m, residualGround + residualExcitation, restFrameDirection);
  fZ -= Zx;
  fA -= Ax;
  fGroundMass = residualGround;
  if (particle != nullptr) {
    out.AddSecondary(new G4DynamicParticle(particle, DirectionOf(emitted, restFrameDirection),
                                           std::max(0., emitted.e() - m)));
  }
}

G4int G4CompoundNucleus::Evaporate(G4HadronicFinalState& out, G4bool leading,
                                   const G4ThreeVector& forward, G4int maxParticles)
{
  G4int emitted = 0;
  while (fA > 1 && emitted < maxParticles) {
    const G4double U = GetExcitation();
    // What each kind of nucleon would have for kinetic energy, after its
    // separation energy (and, for a proton, the barrier).
    G4double availableN = -1.;
    G4double availableP = -1.;
    G4double massN = 0.;
    G4double massP = 0.;
    G4double barrier = 0.;
    if (fA - fZ >= 1 && IsBound(fZ, fA - 1)) {
      massN = GroundStateMass(fZ, fA - 1);
      availableN = U - (massN + neutron_mass_c2 - fGroundMass);
    }
    if (fZ >= 1 && IsBound(fZ - 1, fA - 1)) {
      massP = GroundStateMass(fZ - 1, fA - 1);
      barrier = ProtonBarrier(fZ - 1, fA - 1);
      availableP = U - (massP + proton_mass_c2 - fGroundMass) - barrier;
    }
    if (availableN <= 0. && availableP <= 0.) break;
    G4bool proton = availableP > 0.;
    if (availableN > 0. && availableP > 0.) {
      // Weisskopf's estimate of the two widths: the number of such nucleons,
      // times the energy they can take, times the level density of the
      // residual they leave, exp(2 sqrt(a U')). Compared in logarithms, as the
      // densities overflow at high excitation.
      const G4double a = fA / kLevelDensityDivisor;
      const G4double logN = std::log(static_cast<G4double>(fA - fZ) * availableN) +
                            2. * std::sqrt(a * availableN);
      const G4double logP = std::log(static_cast<G4double>(fZ) * availableP) +
                            2. * std::sqrt(a * availableP);
      proton = G4UniformRand() * (1. + std::exp(logN - logP)) < 1.;
    }
    const G4double available = proton ? availableP : availableN;
    const G4bool first = leading && emitted == 0;
    // Kinetic energy above the barrier; the rest of what is available stays
    // as the residual's excitation.
    G4double kinetic;
    if (fA - 1 == 1) {
      kinetic = available;  // a lone nucleon has no excited states
    }
    else if (first) {
      kinetic = available * G4UniformRand();
    }
    else {
      const G4double temperature = std::sqrt(U * kLevelDensityDivisor / fA);
      kinetic = -1.;
      for (G4int attempt = 0; attempt < 16 && !(kinetic >= 0. && kinetic <= available); ++attempt)
        kinetic = -temperature * std::log(G4UniformRand() * G4UniformRand() + 1e-300);
      if (!(kinetic >= 0. && kinetic <= available)) kinetic = available * G4UniformRand();
    }
    const G4double residualExcitation = std::max(0., available - kinetic);
    const G4double residualGround = proton ? massP : massN;
    const G4double m = proton ? proton_mass_c2 : neutron_mass_c2;
    const G4ThreeVector direction = first ? ForwardDirection(forward) : IsotropicDirection();
    // The residual's excitation, not the nucleon's energy, is what is chosen:
    // the two-body decay then shares the release between them exactly.
    const CLHEP::HepLorentzVector p4 =
      Decay(m, residualGround + residualExcitation, direction);
    fZ -= proton ? 1 : 0;
    fA -= 1;
    fGroundMass = residualGround;
    const G4ParticleDefinition* definition =
      proton ? static_cast<const G4ParticleDefinition*>(G4Proton::Proton())
             : static_cast<const G4ParticleDefinition*>(G4Neutron::Neutron());
    out.AddSecondary(
      new G4DynamicParticle(definition, DirectionOf(p4, direction), std::max(0., p4.e() - m)));
    ++emitted;
  }
  return emitted;
}

G4int G4CompoundNucleus::EmitGammas(G4HadronicFinalState& out, G4int maxGammas)
{
  G4int emitted = 0;
  while (emitted < maxGammas) {
    const G4double U = GetExcitation();
    if (U < kLowestGamma) break;
    G4double next = 0.;
    if (emitted + 1 < maxGammas && U > 1. * MeV) {
      next = U * (0.7 - 0.7 * G4UniformRand());
      if (next < kLowestGamma) next = 0.;
    }
    const G4ThreeVector direction = IsotropicDirection();
    const CLHEP::HepLorentzVector p4 = Decay(0., fGroundMass + next, direction);
    out.AddSecondary(new G4DynamicParticle(G4Gamma::Gamma(), DirectionOf(p4, direction), p4.e()));
    ++emitted;
  }
  return emitted;
}
