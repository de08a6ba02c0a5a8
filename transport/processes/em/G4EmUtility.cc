/*
 * Translates between the tracking's objects and the tables' own types. A track becomes a table
 * particle kind, a sampled final state becomes proposals on the particle change, and a
 * cross-section table is scanned for the energies that MaxOverStep relies on. Those energies are
 * stored by couple index, so Build has to follow each rebuild of the tables.
 */
#include "G4EmUtility.hh"

#include "G4DynamicParticle.hh"
#include "G4Electron.hh"
#include "G4EmMaterialTables.hh"
#include "G4Gamma.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4PhysicalConstants.hh"
#include "G4Positron.hh"
#include "G4Step.hh"
#include "G4Track.hh"
#include "G4VParticleChange.hh"

namespace
{
const G4ParticleDefinition* DefinitionOf(G4int pdg)
{
  static const G4ParticleDefinition* gamma = G4Gamma::Gamma();
  static const G4ParticleDefinition* electron = G4Electron::Electron();
  static const G4ParticleDefinition* positron = G4Positron::Positron();
  switch (pdg) {
    case G4EmPdg::kGamma:
      return gamma;
    case G4EmPdg::kElectron:
      return electron;
    case G4EmPdg::kPositron:
      return positron;
    default:
      return nullptr;
  }
}
}  // namespace

G4EmChargedParticle G4EmUtility::ChargedParticleOf(const G4Track& track)
{
  // Every charged process of a track asks this as the track starts, and a
  // shower's tracks are mostly of one kind: the last answer is kept.
  struct Last
  {
    G4int code = 0;
    // No real mass is negative, so the first call cannot match this empty record.
    G4double mass = -1.;
    G4double charge = 0.;
    G4EmChargedParticle particle;
  };
  static Last last;
  const G4DynamicParticle* particle = track.GetDynamicParticle();
  // Zero counts as no code and the definition's encoding is used instead; KeepChargedParticleOf
  // forms its code the same way.
  const G4int code = particle->GetPDGcode() != 0 ? particle->GetPDGcode()
                                                 : particle->GetDefinition()->GetPDGEncoding();
  const G4double mass = particle->GetMass();
  const G4double charge = particle->GetCharge() / CLHEP::eplus;
  if (code != last.code || mass != last.mass || charge != last.charge) {
    last.code = code;
    last.mass = mass;
    last.charge = charge;
    last.particle = G4EmChargedParticle::FromPdg(code, mass, charge);
  }
  return last.particle;
}

void G4EmUtility::Fill(G4ParticleChange& change, const G4EmFinalState& state)
{
  if (state.primaryKilled) {
    change.ProposeEnergy(0.);
    change.ProposeTrackStatus(fStopAndKill);
  }
  else {
    change.ProposeEnergy(state.kineticEnergy);
    change.ProposeMomentumDirection(state.direction);
  }
  // This sets the deposit, so it has to come before the loop, which may add to it.
  change.ProposeLocalEnergyDeposit(state.localEnergyDeposit);
  for (std::size_t i = 0; i < state.numberOfSecondaries; ++i) {
    const G4EmSecondary& s = state.secondaries[i];
    const G4ParticleDefinition* definition = DefinitionOf(s.pdgCode);
    if (definition == nullptr) {
      // Nothing to track it as: its energy stays here.
      change.AddLocalEnergyDeposit(s.kineticEnergy);
      continue;
    }
    // The particle change takes over the new particle and makes a track of it.
    change.AddSecondary(new G4DynamicParticle(definition, s.direction, s.kineticEnergy));
  }
}

void G4EmUtility::PeakedCrossSection::Build(const G4EmMaterialTables& tables,
                                            G4EmProcessSubType process,
                                            const G4EmChargedParticle& particle)
{
  // Any process other than the two tested below reads the ionisation table.
  G4EmTable table = G4EmTable::lambdaIonisation;
  if (process == fBremsstrahlung) table = G4EmTable::lambdaBremsstrahlung;
  if (process == fAnnihilation) table = G4EmTable::lambdaAnnihilation;
  peakEnergy.assign(tables.GetNumberOfCouples(), 0.);
  zeroBelow.assign(tables.GetNumberOfCouples(), 0.);
  for (std::size_t c = 0; c < tables.GetNumberOfCouples(); ++c) {
    const G4PhysicsVector* v = tables.GetTable(table, particle.base, c);
    std::size_t best = 0;
    // The strict comparison keeps the lowest energy among equal maxima: values 0, 0, 3, 5, 5, 2
    // give best = 3.
    for (std::size_t i = 1; i < v->GetVectorLength(); ++i)
      if ((*v)[i] > (*v)[best]) best = i;
    peakEnergy[c] = v->Energy(best);
    // Between two zero points either interpolation gives zero; from the
    // last zero point on, a positive neighbour makes the read positive.
    std::size_t zeros = 0;
    while (zeros < v->GetVectorLength() && (*v)[zeros] == 0.) ++zeros;
    // With the values 0, 0, 3, 5, 5, 2, zeros is 2 and the energy of point 1 is kept. A table that
    // starts above zero keeps 0, which no energy lies below, so MaxOverStep then always does its
    // lookup.
    if (zeros > 0) zeroBelow[c] = v->Energy(zeros - 1);
  }
}
