/*
 * Makes elastic scattering available as a hadronic process for neutrons only. Cross sections come
 * from G4NeutronElasticXS and final states from G4HadronElasticModel, while the table range tells
 * the base class where the energy dependence applies.
 */
#include "G4HadronElasticProcess.hh"

#include "G4HadronElasticModel.hh"
#include "G4Neutron.hh"
#include "G4NeutronElasticXS.hh"
#include "G4NeutronElementData.hh"
#include "G4SystemOfUnits.hh"

G4HadronElasticProcess::G4HadronElasticProcess(const G4String& name)
  : G4HadronicProcess(name, fHadronElastic)
{}

G4bool G4HadronElasticProcess::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Neutron::Neutron();
}

G4double G4HadronElasticProcess::ElementCrossSection(const G4ParticleDefinition&,
                                                     G4double kineticEnergy,
                                                     const G4Element& element) const
{
  return G4NeutronElasticXS::ElementCrossSection(kineticEnergy, element);
}

// The nucleus (Z, A) is already chosen by the caller, so the model's overload that draws an
// isotope is not used.
void G4HadronElasticProcess::SampleFinalState(const G4DynamicParticle& projectile, G4int Z,
                                              G4int A, G4HadronicFinalState& out) const
{
  G4HadronElasticModel::SampleFinalState(projectile, Z, A, out);
}

void G4HadronElasticProcess::GetTableRange(const G4ParticleDefinition&, G4double& low,
                                           G4double& high, G4double& belowRangeEnergy) const
{
  // Below the thermal limit a neutron keeps the thermal cross sections.
  low = G4NeutronElementData::ThermalLimit();
  // The lower bound is the same limit under which the model leaves a neutron's energy unchanged;
  // keep the two in step.
  high = 10. * TeV;
  belowRangeEnergy = G4NeutronElementData::ThermalReferenceEnergy();
}
