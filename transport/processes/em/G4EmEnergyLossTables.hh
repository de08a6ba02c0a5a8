#ifndef G4EmEnergyLossTables_hh
#define G4EmEnergyLossTables_hh

#include <cmath>
#include <cstddef>

#include "G4EmChargedParticle.hh"
#include "G4EmPhotonTables.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4Exp.hh"
#include "G4PhysicsVector.hh"
#include "G4ThreeVector.hh"
#include "G4ionEffectiveCharge.hh"
#include "globals.hh"

// A charged particle's tables per couple, for its energy-loss processes:
// the restricted and unrestricted stopping powers, the ranges and their
// inverse, and the cross sections of the delta rays, photons and
// annihilations those processes make in discrete steps; with the final
// states of those steps and the fluctuations of the continuous loss.
//
// Electrons, positrons, protons and alphas have tables of their own; other
// particles read those of their kind at the scaled energy, with the charge
// and mass factors applied to what they read.
class G4EmEnergyLossTables : public G4EmPhotonTables
{
public:
  G4double GetDEDX(const G4EmChargedParticle& particle, std::size_t couple,
                   G4double kineticEnergy) const;
  // One process's share: fIonisation or fBremsstrahlung.
  G4double GetDEDX(G4EmProcessSubType process, const G4EmChargedParticle& particle,
                   std::size_t couple, G4double kineticEnergy) const;
  // The processes of a step ask the same range and the same energy after
  // it: the last answers are read inline.
  G4double GetRange(const G4EmChargedParticle& particle, std::size_t couple,
                    G4double kineticEnergy) const
  {
    if (fLastRange.Matches(particle, couple, kineticEnergy)) return fLastRange.out;
    return RangeOfNew(particle, couple, kineticEnergy);
  }
  G4double GetKineticEnergy(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double range) const
  {
    if (fLastEnergy.Matches(particle, couple, range)) return fLastEnergy.out;
    return EnergyOfNewRange(particle, couple, range);
  }
  G4double GetCSDARange(const G4EmChargedParticle& particle, std::size_t couple,
                        G4double kineticEnergy) const;
  // fIonisation, fBremsstrahlung or fAnnihilation.
  // Inline: every loss process asks it on every step.
  G4double GetCrossSection(G4EmProcessSubType process, const G4EmChargedParticle& particle,
                           std::size_t couple, G4double kineticEnergy) const;
  G4double GetTransportMeanFreePath(const G4EmChargedParticle& particle, std::size_t couple,
                                    G4double kineticEnergy) const;
  const G4PhysicsVector* GetTable(G4EmTable table, G4EmSpecies species, std::size_t couple) const;

  void SampleIonisation(const G4EmChargedParticle& particle, std::size_t couple,
                        G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& result) const;
  void SampleBremsstrahlung(std::size_t couple, G4double kineticEnergy,
                            const G4ThreeVector& direction, G4EmFinalState& result) const;
  void SampleAnnihilation(G4double kineticEnergy, const G4ThreeVector& direction,
                          G4EmFinalState& result) const;
  void SampleAnnihilationAtRest(G4EmFinalState& result) const;

  // Energy lost along a step, sampled about the mean loss.
  G4double SampleFluctuations(const G4EmChargedParticle& particle, std::size_t couple,
                              G4double kineticEnergy, G4double meanLoss,
                              G4double stepLength) const;

  // Effective charge (units of eplus) the particle's losses scale with.
  G4double EffectiveCharge(const G4EmChargedParticle& particle, std::size_t couple,
                           G4double kineticEnergy) const;

protected:
  G4EmEnergyLossTables() = default;
  ~G4EmEnergyLossTables() = default;

  // Where a particle reads: the base table at the scaled energy, and the
  // factors applied to what it reads.
  struct Scaling
  {
    std::size_t species;
    G4double energy;        // kinetic energy of the base particle
    G4double massRatio;     // base mass / mass
    G4double chargeFactor;  // (charge / base charge)^2, or the ion's z_eff^2
  };
  Scaling Scale(const G4EmChargedParticle& particle, std::size_t couple,
                G4double kineticEnergy) const;
  // The tables of a particle that reads its own kind's tables as they stand
  // (electrons, positrons, protons: no energy or charge scaling, ranges not
  // rescaled), or null for the others. Every step of a shower asks this.
  const TableSet* UnscaledTables(const G4EmChargedParticle& particle, std::size_t couple) const;
  // Scale for the particles that read another's tables.
  Scaling ScaleToBase(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy) const;
  // The bodies of GetRange, GetKineticEnergy and GetTransportMeanFreePath,
  // inline for the step's own lookups, here and in the scattering.
  G4double RangeOf(const G4EmChargedParticle& particle, std::size_t couple,
                   G4double kineticEnergy) const;
  G4double EnergyOfRange(const G4EmChargedParticle& particle, std::size_t couple,
                         G4double range) const;
  G4double LambdaOf(const G4EmChargedParticle& particle, std::size_t couple,
                    G4double kineticEnergy) const;
  // GetRange and GetKineticEnergy past their kept answers.
  G4double RangeOfNew(const G4EmChargedParticle& particle, std::size_t couple,
                      G4double kineticEnergy) const;
  G4double EnergyOfNewRange(const G4EmChargedParticle& particle, std::size_t couple,
                            G4double range) const;

  void BuildChargedTables(CoupleData& data, G4EmSpecies species);

  // The last range and inverse-range lookups: the processes of one step
  // ask the same questions (the ionisation and the scattering of a track
  // both want its range; the scattering and the loss its energy after the
  // step).
  struct Lookup
  {
    G4bool valid = false;
    G4EmSpecies base = G4EmSpecies::proton;
    G4double mass = 0.;
    G4double charge = 0.;
    G4int ionZ = 0;
    std::size_t couple = 0;
    G4double in = 0.;
    G4double out = 0.;

    G4bool Matches(const G4EmChargedParticle& p, std::size_t c, G4double x) const
    {
      // The input first: a new step asks with a new one.
      return x == in && valid && c == couple && p.base == base && p.mass == mass &&
             p.charge == charge && p.ionZ == ionZ;
    }
    void Store(const G4EmChargedParticle& p, std::size_t c, G4double x, G4double y)
    {
      valid = true;
      base = p.base;
      mass = p.mass;
      charge = p.charge;
      ionZ = p.ionZ;
      couple = c;
      in = x;
      out = y;
    }
  };
  // ln E in a bin of an inverse range table at ln R: the table's log-log
  // interpolation, which EnergyOfRange and the shortened step's end share.
  static G4double InverseLogEnergy(const G4PhysicsVector& inverse, std::size_t bin,
                                   G4double logRange);
  // GetCrossSection past its inline part.
  G4double CrossSectionOf(std::size_t table, const G4EmChargedParticle& particle,
                          std::size_t couple, G4double kineticEnergy) const;
  // The inverse-range bin the last lookup ended in: the energy at the end of
  // a step is a bin or two below the one at its start.
  mutable std::size_t fInverseHint = 0;

  mutable Lookup fLastRange;
  mutable Lookup fLastEnergy;
};

// Read on every step, by the scattering above as well as here: inline.
inline G4double G4EmEnergyLossTables::EffectiveCharge(const G4EmChargedParticle& particle,
                                                    std::size_t couple,
                                                    G4double kineticEnergy) const
{
  if (particle.ionZ > 2) {
    return G4ionEffectiveCharge::EffectiveCharge(particle.ionZ, particle.mass, kineticEnergy,
                                                 fCouples[couple]->couple.material);
  }
  if (particle.base == G4EmSpecies::alpha) {
    return G4ionEffectiveCharge::EffectiveCharge(2, particle.mass, kineticEnergy,
                                                 fCouples[couple]->couple.material);
  }
  return std::abs(particle.charge);
}

// Protons, alphas and the particles that read their tables scale on every
// lookup: inline too.
inline G4EmEnergyLossTables::Scaling G4EmEnergyLossTables::ScaleToBase(
  const G4EmChargedParticle& particle, std::size_t couple, G4double kineticEnergy) const
{
  Scaling s;
  s.species = SpeciesIndex(particle.base);
  if (particle.massRatio > 0.) {
    s.massRatio = particle.massRatio;
  } else {
    const G4double baseMass = G4EmChargedParticle::BaseMass(particle.base);
    s.massRatio = particle.mass > 0. ? baseMass / particle.mass : 1.;
  }
  s.energy = kineticEnergy * s.massRatio;
  if (particle.ionZ > 2) {
    s.chargeFactor = sqr(EffectiveCharge(particle, couple, kineticEnergy));
  } else if (particle.base == G4EmSpecies::alpha) {
    // The alpha table carries the effective charge of helium at this speed.
    s.chargeFactor = 1.;
  } else if (particle.chargeRatio2 > 0.) {
    s.chargeFactor = particle.chargeRatio2;
  } else {
    s.chargeFactor = sqr(particle.charge / G4EmChargedParticle::BaseCharge(particle.base));
  }
  return s;
}

inline G4EmEnergyLossTables::Scaling G4EmEnergyLossTables::Scale(const G4EmChargedParticle& particle,
                                                             std::size_t couple,
                                                             G4double kineticEnergy) const
{
  if (particle.base == G4EmSpecies::electron || particle.base == G4EmSpecies::positron) {
    return Scaling{SpeciesIndex(particle.base), kineticEnergy, 1., 1.};
  }
  return ScaleToBase(particle, couple, kineticEnergy);
}

inline const G4EmEnergyLossTables::TableSet* G4EmEnergyLossTables::UnscaledTables(
  const G4EmChargedParticle& particle, std::size_t couple) const
{
  // What Scale gives for these: the energy as it is and factors of exactly
  // one, which leave every value read as it stands.
  return particle.unscaled ? &fCouples[couple]->charged[SpeciesIndex(particle.base)] : nullptr;
}

inline G4double G4EmEnergyLossTables::InverseLogEnergy(const G4PhysicsVector& inverse,
                                                     std::size_t bin, G4double logRange)
{
  const G4double t = (logRange - inverse.LogEnergy(bin)) * inverse.InverseLogWidth(bin);
  return inverse.LogValue(bin) + t * (inverse.LogValue(bin + 1) - inverse.LogValue(bin));
}

inline G4double G4EmEnergyLossTables::EnergyOfRange(const G4EmChargedParticle& particle,
                                                  std::size_t couple, G4double range) const
{
  if (fLastEnergy.Matches(particle, couple, range)) return fLastEnergy.out;
  G4double massRatio = 1.;
  G4double baseRange = range;
  const G4PhysicsVector* inverseTable;
  if (const TableSet* tables = UnscaledTables(particle, couple)) {
    inverseTable = (*tables)[TableIndex(G4EmTable::inverseRange)].get();
  } else {
    const Scaling s = Scale(particle, couple, 0.);
    const G4double charge2 =
      particle.ionZ > 2 ? G4double(particle.ionZ) * particle.ionZ : s.chargeFactor;
    massRatio = s.massRatio;
    baseRange = range * s.massRatio * charge2;
    inverseTable = &Table(couple, s.species, G4EmTable::inverseRange);
  }
  const G4PhysicsVector& inverse = *inverseTable;
  G4double e;
  if (baseRange <= 0.) return 0.;
  if (baseRange < inverse.GetMinEnergy()) {
    e = inverse.GetMinValue() * sqr(baseRange / inverse.GetMinEnergy());
  } else if (baseRange == inverse.GetMinEnergy()) {
    e = inverse.GetMinValue();
  } else if (baseRange >= inverse.GetMaxEnergy()) {
    e = inverse.GetMaxValue();
  } else {
    // The inverse table's points are the range table's: walk from the bin
    // of the last range looked up.
    const std::size_t last = inverse.GetVectorLength() - 2;
    const G4double logRange = std::log(baseRange);
    // A step ends a few bins below the hint: the hint bin's width in ln R
    // guesses how many, and the walks settle the bin from the grid itself,
    // as they would from any start.
    const std::size_t hint = std::min(fInverseHint, last);
    const G4double guess = static_cast<G4double>(hint) +
                           (logRange - inverse.LogEnergy(hint)) * inverse.InverseLogWidth(hint);
    std::size_t bin = !(guess > 0.)                          ? 0
                      : guess >= static_cast<G4double>(last) ? last
                                                              : static_cast<std::size_t>(guess);
    while (bin > 0 && baseRange < inverse.Energy(bin)) --bin;
    while (bin < last && baseRange >= inverse.Energy(bin + 1)) ++bin;
    fInverseHint = bin;
    // Log-log interpolation of the grid energies against the ranges: it
    // gives ln E on the way, and E lies in this bin of the energy grid, so
    // the tables the caller reads next at E need no logarithm of their own.
    const G4double logE = InverseLogEnergy(inverse, bin, logRange);
    e = G4Exp(logE);
    if (massRatio == 1. && e > kMinEnergy && e < kMaxEnergy && KeptPointsAt(e) == 0)
      KeepPoint(e, logE, bin);
  }
  e /= massRatio;
  fLastEnergy.Store(particle, couple, range, e);
  return e;
}

inline G4double G4EmEnergyLossTables::LambdaOf(const G4EmChargedParticle& particle,
                                             std::size_t couple, G4double kineticEnergy) const
{
  if (const TableSet* tables = UnscaledTables(particle, couple))
    return Read(*(*tables)[TableIndex(G4EmTable::transportMfp)], kineticEnergy);
  const Scaling s = Scale(particle, couple, kineticEnergy);
  G4double factor = s.massRatio * s.massRatio * s.chargeFactor;
  if (particle.base == G4EmSpecies::alpha) {
    factor *= sqr(EffectiveCharge(particle, couple, kineticEnergy) / 2.);
  }
  return Read(Table(couple, s.species, G4EmTable::transportMfp), s.energy) / factor;
}

inline G4double G4EmEnergyLossTables::GetCrossSection(G4EmProcessSubType process,
                                                   const G4EmChargedParticle& particle,
                                                   std::size_t couple,
                                                   G4double kineticEnergy) const
{
  std::size_t table;
  switch (process) {
    case fIonisation: table = static_cast<std::size_t>(G4EmTable::lambdaIonisation); break;
    case fBremsstrahlung: table = static_cast<std::size_t>(G4EmTable::lambdaBremsstrahlung); break;
    case fAnnihilation: table = static_cast<std::size_t>(G4EmTable::lambdaAnnihilation); break;
    default: return 0.;
  }
  if (particle.unscaled && kineticEnergy > kGridMinEnergy && kineticEnergy < kGridMaxEnergy) {
    const EnergyPoint& point = PointOf(kineticEnergy);
    return fCouples[couple]
      ->charged[static_cast<std::size_t>(particle.base)][table]
      ->ValueAtFraction(point.bin, point.fraction, kineticEnergy);
  }
  return CrossSectionOf(table, particle, couple, kineticEnergy);
}

#endif
