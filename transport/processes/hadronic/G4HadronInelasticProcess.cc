/*
 * Ties one particle kind to the inelastic cross sections and the final-state model, with no
 * physics of its own beyond the table limits. The base class drives the overrides: it asks for the
 * table range, fills its tables through ElementCrossSection, and at an interaction hands the drawn
 * nucleus to SampleFinalState, which passes it to the static model.
 */
#include "G4HadronInelasticProcess.hh"

#include <algorithm>

#include "G4HadronInelasticModel.hh"
#include "G4HadronInelasticXS.hh"
#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"

G4HadronInelasticProcess::G4HadronInelasticProcess(const G4String& processName,
                                                   G4ParticleDefinition* particle)
  : G4HadronicProcess(processName, fHadronInelastic), fParticle(particle)
{}

G4bool G4HadronInelasticProcess::IsApplicable(const G4ParticleDefinition& particle)
{
  // Addresses are compared, so only the very definition given to the constructor passes, and then
  // only if the cross sections can classify it.
  return &particle == fParticle && G4HadronInelasticXS::IsApplicable(particle);
}

G4double G4HadronInelasticProcess::ElementCrossSection(const G4ParticleDefinition& particle,
                                                       G4double kineticEnergy,
                                                       const G4Element& element) const
{
  return G4HadronInelasticXS::ElementCrossSection(particle, kineticEnergy, element);
}

void G4HadronInelasticProcess::SampleFinalState(const G4DynamicParticle& projectile, G4int Z,
                                                G4int A, G4HadronicFinalState& out) const
{
  G4HadronInelasticModel::SampleFinalState(projectile, Z, A, out);
}

void G4HadronInelasticProcess::GetTableRange(const G4ParticleDefinition& particle,
                                             G4double& low, G4double& high,
                                             G4double& belowRangeEnergy) const
{
  // Nothing reacts below the table: the Coulomb barrier closes the channel
  // for charged projectiles well above 1 MeV per nucleon, neutrons start at
  // their threshold, and pion absorption at rest is not modelled.
  belowRangeEnergy = 0.;
  if (G4HadronInelasticXS::Classify(particle) == G4HadronInelasticXS::Projectile::Neutron) {
    low = G4HadronInelasticXS::NeutronThreshold() * MeV;
    high = 10. * TeV;
    return;
  }
  // Scaling by nucleon number gives ions the proton's range per nucleon: an alpha is tabulated
  // from 4 MeV to 40 TeV. The floor of 1 keeps pions, whose baryon number is 0, from getting an
  // empty range.
  const G4double nucleons = std::max(1, particle.GetBaryonNumber());
  low = 1. * MeV * nucleons;
  high = 10. * TeV * nucleons;
}
