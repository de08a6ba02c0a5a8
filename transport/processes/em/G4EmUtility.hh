#ifndef G4EmUtility_hh
#define G4EmUtility_hh

#include <cstddef>
#include <vector>

#include "G4EmChargedParticle.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "globals.hh"

class G4EmMaterialTables;
class G4ParticleChange;

// What the electromagnetic processes share beyond the tables.
namespace G4EmUtility
{
// Below this a charged particle leaves its energy where it is and stops.
constexpr G4double kLowestKinEnergy = 1. * CLHEP::keV;

// The couple index of the track's current step point, or -1 where there is
// no couple (no material). Every process asks it at every stage of a step.
inline G4int CoupleIndex(const G4Track& track)
{
  const G4MaterialCutsCouple* couple = track.GetMaterialCutsCouple();
  return couple != nullptr ? couple->GetIndex() : -1;
}

// The table kind of the track's particle, from its dynamic mass and charge.
G4EmChargedParticle ChargedParticleOf(const G4Track& track);

// Makes particle the table kind of the track's particle, where code is the
// PDG code it was worked out for: a process's tracks are mostly of one
// kind, and the same code, mass and charge give the same kind, so it is
// worked out again only where one of them differs. Asked by every charged
// process as each track starts: inline.
inline void KeepChargedParticleOf(const G4Track& track, G4EmChargedParticle& particle, G4int& code)
{
  const G4DynamicParticle* p = track.GetDynamicParticle();
  const G4int c =
    p->GetPDGcode() != 0 ? p->GetPDGcode() : p->GetDefinition()->GetPDGEncoding();
  if (c == code && p->GetMass() == particle.mass &&
      p->GetCharge() / CLHEP::eplus == particle.charge)
    return;
  particle = ChargedParticleOf(track);
  code = c;
}

// Writes a sampled interaction into a particle change initialised for the
// track: the primary's energy and direction, or its end, the local deposit,
// and the secondaries as new tracks at the track's position.
void Fill(G4ParticleChange& change, const G4EmFinalState& state);

// The largest cross section a charged particle of kinetic energy E can meet
// over a step in which it loses up to a fifth of its energy (the integral
// approach: the interaction is then accepted with the ratio of the cross
// section at the end of the step to this one). peakEnergy is where the
// cross section, as a function of the particle's energy, is largest.
struct PeakedCrossSection
{
  // Energy of the maximum of one charged-particle cross section, per couple,
  // for the table kind of the particle.
  void Build(const G4EmMaterialTables& tables, G4EmProcessSubType process,
             const G4EmChargedParticle& particle);
  // Asked on every step of every charged discrete process: inline where
  // it is asked. A template only for that, since this header names the
  // tables' class without its definition, which every caller has.
  template <class Tables>
  G4double MaxOverStep(const Tables& tables, G4EmProcessSubType process,
                       const G4EmChargedParticle& particle, std::size_t couple,
                       G4double kineticEnergy) const;

  std::vector<G4double> peakEnergy;  // of the table's base particle
  // Per couple: the base particle's energy up to which the table is zero
  // at every point (0 where its first point is not). Below it the read
  // gives exactly zero, so the step needs no lookup: a proton under some
  // hundred MeV makes no delta ray above the electron cut, nor an electron
  // below twice the cut.
  std::vector<G4double> zeroBelow;

  // The step function keeps the energy lost over a step to about a fifth of
  // the energy (below the final range the loss may be larger, but the cross
  // sections that matter there are small).
  static constexpr G4double kFactorOverStep = 0.8;
};

template <class Tables>
G4double PeakedCrossSection::MaxOverStep(const Tables& tables, G4EmProcessSubType process,
                                         const G4EmChargedParticle& particle, std::size_t couple,
                                         G4double kineticEnergy) const
{
  // The particle's own ratio, worked out once per track, is this very quotient.
  const G4double massRatio =
    particle.massRatio > 0.
      ? particle.massRatio
      : (particle.mass > 0. ? G4EmChargedParticle::BaseMass(particle.base) / particle.mass : 1.);
  G4double peak = 0.;
  if (couple < peakEnergy.size())
    peak = massRatio == 1. ? peakEnergy[couple] : peakEnergy[couple] / massRatio;
  // Below the peak the cross section grows with energy: it is largest at
  // the start. Above, it is largest at the lowest energy the step reaches,
  // or at the peak if the step crosses it.
  G4double e = kineticEnergy;
  if (kineticEnergy > peak) {
    const G4double low = kFactorOverStep * kineticEnergy;
    e = low > peak ? low : peak;
  }
  // The tables read the base particle at e times the mass ratio (e itself
  // for electrons and positrons): where that is below the zero points,
  // the read would return zero.
  if (couple < zeroBelow.size()) {
    const G4double baseEnergy =
      particle.base == G4EmSpecies::electron || particle.base == G4EmSpecies::positron
        ? e
        : e * massRatio;
    if (baseEnergy < zeroBelow[couple]) return 0.;
  }
  return tables.GetCrossSection(process, particle, couple, e);
}
}  // namespace G4EmUtility

#endif
