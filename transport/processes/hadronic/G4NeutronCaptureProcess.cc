/*
 * Connects neutron capture to the general hadronic process by forwarding the cross section, the
 * isotope choice and the final state to G4NeutronCaptureXS and G4NeutronCaptureModel.
 */
#include "G4NeutronCaptureProcess.hh"

#include "G4Neutron.hh"
#include "G4NeutronCaptureModel.hh"
#include "G4NeutronCaptureXS.hh"
#include "G4NeutronElementData.hh"
#include "G4SystemOfUnits.hh"

G4NeutronCaptureProcess::G4NeutronCaptureProcess(const G4String& name)
  : G4HadronicProcess(name, fCapture)
{}

G4bool G4NeutronCaptureProcess::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Neutron::Neutron();
}

G4double G4NeutronCaptureProcess::ElementCrossSection(const G4ParticleDefinition&,
                                                      G4double kineticEnergy,
                                                      const G4Element& element) const
{
  return G4NeutronCaptureXS::ElementCrossSection(kineticEnergy, element);
}

G4int G4NeutronCaptureProcess::SampleNucleonNumber(const G4Element& element) const
{
  // Has to agree with the model: its SampleFinalState opens the charged-particle channel when A
  // equals the table's captureA, so an isotope drawn by abundance could miss that channel.
  return G4NeutronCaptureModel::CapturingNucleonNumber(element);
}

void G4NeutronCaptureProcess::SampleFinalState(const G4DynamicParticle& projectile, G4int Z,
                                               G4int A, G4HadronicFinalState& out) const
{
  G4NeutronCaptureModel::SampleFinalState(projectile, Z, A, out);
}

void G4NeutronCaptureProcess::GetTableRange(const G4ParticleDefinition&, G4double& low,
                                            G4double& high, G4double& belowRangeEnergy) const
{
  // The 1/v law is exact on a log-log grid. A thermalised neutron keeps the
  // 2200 m/s cross section, twice the grid's first value.
  low = G4NeutronElementData::ThermalLimit();
  high = 10. * TeV;
  // This energy lies below the limit, so the cross section there is the thermal value itself; at
  // the limit, sqrt(0.0253 / 0.1) leaves 0.503 of it.
  belowRangeEnergy = G4NeutronElementData::ThermalReferenceEnergy();
}
