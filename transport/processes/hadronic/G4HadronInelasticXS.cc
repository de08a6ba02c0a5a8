/*
 * Turns a projectile, its kinetic energy and a target nucleus into a reaction cross section. The
 * particle is classified first, and its class selects either a nucleon-nucleus product
 * (high-energy value, energy factor and, for positive projectiles, barrier factor) or a geometric
 * form for two nuclei. The formulas take energies in MeV, and results go back in the kernel's area
 * unit. Nothing is kept between calls, and zero means that no reaction can happen.
 */
#include "G4HadronInelasticXS.hh"

#include <algorithm>
#include <cmath>

#include "G4Element.hh"
#include "G4GenericIon.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// e^2 / (4 pi eps0) in MeV fm.
constexpr G4double kCoulombConstant = 1.44;
constexpr G4double kPionScale = 0.8;
constexpr G4double kLetawLowestEnergy = 10.;  // MeV

// Letaw's high-energy value for a target of A nucleons, in mb.
G4double LetawHighEnergy(G4int A)
{
  const G4double a = A;
  return 45. * std::pow(a, 0.7) * (1. + 0.016 * std::sin(5.3 - 2.63 * std::log(a)));
}

G4double LetawEnergyFactor(G4double energyMeV)
{
  // Holding the energy at 10 MeV keeps the factor constant below that, so a 3 MeV projectile gets
  // the 10 MeV value; it also keeps zero out of the negative power.
  const G4double e = std::max(energyMeV, kLetawLowestEnergy);
  return 1. - 0.62 * std::exp(-e / 200.) * std::sin(10.9 * std::pow(e, -0.28));
}

// (1 - V_C / E_cm), with the barrier of two touching spheres of radius
// 1.3 fm A^1/3 and the non-relativistic centre-of-mass energy.
G4double BarrierFactor(G4int Zp, G4int Ap, G4double kineticEnergyMeV, G4int Zt, G4int At)
{
  if (Zp <= 0 || Zt <= 0) return 1.;
  const G4double radius =
    1.3 * (std::cbrt(static_cast<G4double>(Ap)) + std::cbrt(static_cast<G4double>(At)));
  const G4double barrier = kCoulombConstant * Zp * Zt / radius;
  const G4double eCM = kineticEnergyMeV * At / static_cast<G4double>(Ap + At);
  // For a proton on Z = 13, A = 27 the radius is 1.3 x (1 + 3) = 5.2 fm and the barrier 1.44 x 13
  // / 5.2 = 3.6 MeV. At 10 MeV, E_cm is 9.64 MeV and the factor 0.63; at 3 MeV, E_cm is 2.89 MeV
  // and the channel is closed. The early return also keeps the result from going negative.
  if (eCM <= barrier) return 0.;
  return 1. - barrier / eCM;
}
}  // namespace

G4HadronInelasticXS::Projectile G4HadronInelasticXS::Classify(const G4ParticleDefinition& particle)
{
  switch (particle.GetPDGEncoding()) {
    case 2212: return Projectile::Proton;
    case 2112: return Projectile::Neutron;
    case 211: return Projectile::PionPlus;
    case -211: return Projectile::PionMinus;
    default: break;
  }
  // Nuclei know their nucleon number; the generic ion stands for them all
  // where processes are attached.
  if (particle.GetAtomicMass() >= 2 && particle.GetPDGCharge() > 0.) return Projectile::Ion;
  if (&particle == G4GenericIon::GenericIon()) return Projectile::Ion;
  return Projectile::None;
}

G4double G4HadronInelasticXS::ProtonNucleusCrossSection(G4double kineticEnergy, G4int Z, G4int A)
{
  if (A < 2) return 0.;
  const G4double e = kineticEnergy / MeV;
  return LetawHighEnergy(A) * LetawEnergyFactor(e) * BarrierFactor(1, 1, e, Z, A) * millibarn;
}

G4double G4HadronInelasticXS::NucleusNucleusCrossSection(G4int Zp, G4int Ap, G4double kineticEnergy,
                                                         G4int Zt, G4int At)
{
  if (Ap < 1 || At < 1) return 0.;
  const G4double e = kineticEnergy / MeV;
  if (At == 1) {
    // Seen from the ion, a proton arrives at the ion's speed.
    if (Zt == 0 || Ap < 2) return 0.;
    // The ion takes the target's place in Letaw's form, at the energy per nucleon: carbon-12 of
    // 1200 MeV counts as a 100 MeV proton on carbon. The barrier takes the ion's full energy,
    // which gives the same E_cm either way, 1200 / 13 = 100 x 12 / 13 = 92.3 MeV.
    return LetawHighEnergy(Ap) * LetawEnergyFactor(e / Ap) * BarrierFactor(Zp, Ap, e, Zt, At) *
           millibarn;
  }
  if (Ap == 1) return ProtonNucleusCrossSection(kineticEnergy, Zt, At);
  const G4double ap = std::cbrt(static_cast<G4double>(Ap));
  const G4double at = std::cbrt(static_cast<G4double>(At));
  const G4double inverse = 1. / ap + 1. / at;
  const G4double b0 = 1.581 - 0.876 * inverse;
  // For Ap = At = 27 the inverse sum is 2/3, b0 is 0.997 and the reach 6 - 0.665 = 5.335, which
  // gives about 1.65 barn before the barrier factor.
  const G4double reach = std::max(0., ap + at - b0 * inverse);
  const G4double r0 = 1.36 * fermi;
  return pi * r0 * r0 * reach * reach * BarrierFactor(Zp, Ap, e, Zt, At);
}

G4double G4HadronInelasticXS::ElementCrossSection(const G4ParticleDefinition& particle,
                                                  G4double kineticEnergy, const G4Element& element)
{
  // The element is treated as one nucleus of its mean nucleon number, so natural chlorine, near
  // 35.5, counts as A = 35 here, whichever isotope is drawn later.
  const G4int A = std::max(1, static_cast<G4int>(std::lround(element.GetN())));
  return ElementCrossSection(particle, kineticEnergy, element.GetZasInt(), A);
}

G4double G4HadronInelasticXS::ElementCrossSection(const G4ParticleDefinition& particle,
                                                  G4double kineticEnergy, G4int Z, G4int A)
{
  if (kineticEnergy <= 0. || A < 1) return 0.;
  switch (Classify(particle)) {
    case Projectile::Proton:
      return ProtonNucleusCrossSection(kineticEnergy, Z, A);
    case Projectile::Neutron: {
      if (A < 2 || kineticEnergy < NeutronThreshold()) return 0.;
      return LetawHighEnergy(A) * LetawEnergyFactor(kineticEnergy / MeV) * millibarn;
    }
    case Projectile::PionPlus:
      return kPionScale * ProtonNucleusCrossSection(kineticEnergy, Z, A);
    case Projectile::PionMinus: {
      // A negative pion is attracted by the nucleus, so it gets no barrier factor; the positive
      // pion picks one up through the proton function.
      if (A < 2) return 0.;
      return kPionScale * LetawHighEnergy(A) * LetawEnergyFactor(kineticEnergy / MeV) * millibarn;
    }
    case Projectile::Ion:
      return NucleusNucleusCrossSection(particle.GetAtomicNumber(), particle.GetAtomicMass(),
                                        kineticEnergy, Z, A);
    case Projectile::None:
      break;
  }
  return 0.;
}
