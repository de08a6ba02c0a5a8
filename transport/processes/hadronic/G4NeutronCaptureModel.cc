/*
 * Samples what is left after a nucleus at rest absorbs a neutron. The element overload of
 * SampleFinalState settles on a nucleus (Z, A), and the other one chooses between a
 * charged-particle channel and radiative capture. Both routes clear the output, load a
 * G4CompoundNucleus with the entrance four-momentum, let it emit, and finish with Balance, which
 * has to come last because it reads what was emitted.
 */
#include "G4NeutronCaptureModel.hh"

#include <algorithm>
#include <cmath>

#include <CLHEP/Vector/LorentzVector.h>

#include "G4CompoundNucleus.hh"
#include "G4DynamicParticle.hh"
#include "G4Element.hh"
#include "G4HadronicFinalState.hh"
#include "G4HadronicTarget.hh"
#include "G4NeutronElementData.hh"
#include "G4NucleiProperties.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
constexpr G4int kMaxCascadeGammas = 4;

G4ThreeVector IsotropicDirection()
{
  // A uniform cosine gives equal solid angles equal chances; a uniform polar angle would crowd
  // directions towards the poles.
  const G4double cost = 2. * G4UniformRand() - 1.;
  const G4double sint = std::sqrt(std::max(0., 1. - cost * cost));
  const G4double phi = twopi * G4UniformRand();
  return {sint * std::cos(phi), sint * std::sin(phi), cost};
}

// The neutron and its target at rest, as one four-momentum.
CLHEP::HepLorentzVector Entrance(const G4DynamicParticle& neutron, G4double targetMass)
{
  const G4double T = neutron.GetKineticEnergy();
  const G4double m = neutron.GetMass();
  // From p^2 = T(T + 2m), which keeps its precision at thermal energies, where E^2 - m^2 would
  // subtract two nearly equal numbers.
  const G4double p = std::sqrt(T * (T + 2. * m));
  return {neutron.GetMomentumDirection() * p, T + m + targetMass};
}

// Closes the energy balance: whatever the emitted particles do not carry
// stays on the spot (recoil and excitation below the last gamma).
void Balance(const G4DynamicParticle& neutron, G4double targetMass,
             const G4CompoundNucleus& nucleus, G4HadronicFinalState& out)
{
  // Rest mass turned into energy. With q at 2.2246 MeV, a neutron of negligible kinetic energy and
  // a 2.2233 MeV gamma, 0.0013 MeV is left to deposit.
  const G4double q = targetMass + neutron.GetMass() - nucleus.GetEmittedRestMass() -
                     nucleus.GetGroundStateMass();
  out.SetProjectileAbsorbed();
  out.SetMassEnergyReleased(q);
  out.SetLocalEnergyDeposit(
    std::max(0., neutron.GetKineticEnergy() + q - out.GetOutgoingKineticEnergy()));
}
}  // namespace

G4double G4NeutronCaptureModel::SeparationEnergy(G4int Z, G4int A)
{
  const G4NeutronElementData* data = G4NeutronElementData::Find(Z);
  const G4bool measured =
    G4NucleiProperties::IsInStableTable(A, Z) && G4NucleiProperties::IsInStableTable(A + 1, Z);
  // An entry applies to its own capturing isotope alone, and a zero in it falls through to the
  // mass difference.
  if (!measured && data != nullptr && data->captureA == A && data->separationEnergy > 0.)
    return data->separationEnergy * MeV;
  return G4CompoundNucleus::GroundStateMass(Z, A) + neutron_mass_c2 -
         G4CompoundNucleus::GroundStateMass(Z, A + 1);
}

G4int G4NeutronCaptureModel::CapturingNucleonNumber(const G4Element& element)
{
  const G4NeutronElementData* data = G4NeutronElementData::Find(element.GetZasInt());
  return data != nullptr ? data->captureA : G4HadronicTarget::SampleNucleonNumber(element);
}

void G4NeutronCaptureModel::SampleFinalState(const G4DynamicParticle& neutron,
                                             const G4Element& element, G4HadronicFinalState& out)
{
  SampleFinalState(neutron, element.GetZasInt(), CapturingNucleonNumber(element), out);
}

void G4NeutronCaptureModel::SampleFinalState(const G4DynamicParticle& neutron, G4int Z, G4int A,
                                             G4HadronicFinalState& out)
{
  const G4NeutronElementData* data = G4NeutronElementData::Find(Z);
  // The tests run left to right, so no random number is drawn for a nucleus without a charged
  // channel. With a share of 0.9, draws from 0.9 up go to radiative capture, one in ten.
  if (data == nullptr || data->captureA != A || data->chargedFraction <= 0. ||
      G4UniformRand() >= data->chargedFraction) {
    SampleRadiative(neutron, Z, A, out);
    return;
  }

  out.Clear();
  const G4double targetMass = G4CompoundNucleus::GroundStateMass(Z, A);
  G4CompoundNucleus nucleus;
  nucleus.Set(Z, A + 1, Entrance(neutron, targetMass));
  const G4double excitation =
    (data->chargedGamma > 0. && G4UniformRand() < data->chargedGammaShare)
      ? data->chargedGamma * MeV
      : 0.;
  // The excitation is left in the heavy product, so this step comes before the gamma emission that
  // releases it.
  nucleus.Emit(nullptr, data->ejectileZ, data->ejectileA, excitation, IsotropicDirection(), out);
  nucleus.EmitGammas(out, 1);
  Balance(neutron, targetMass, nucleus, out);
}

void G4NeutronCaptureModel::SampleRadiative(const G4DynamicParticle& neutron, G4int Z, G4int A,
                                            G4HadronicFinalState& out)
{
  out.Clear();
  const G4double targetMass = G4CompoundNucleus::GroundStateMass(Z, A);
  // Equals the mass of (Z, A + 1) when the separation energy came from the masses; a tabulated
  // value shifts the compound's ground state instead, so that the energy released matches the
  // table.
  const G4double compoundMass = targetMass + neutron_mass_c2 - SeparationEnergy(Z, A);
  G4CompoundNucleus nucleus;
  nucleus.Set(Z, A + 1, Entrance(neutron, targetMass), compoundMass);
  nucleus.EmitGammas(out, A + 1 <= 4 ? 1 : kMaxCascadeGammas);
  Balance(neutron, targetMass, nucleus, out);
}
