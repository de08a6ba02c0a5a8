#ifndef G4EmLowEnergyStopping_hh
#define G4EmLowEnergyStopping_hh

#include <vector>

#include "G4EmChargedParticle.hh"
#include "G4EmStoppingData.hh"
#include "globals.hh"

class G4Material;

// Collision loss of the heavy charged particles that have their own tables
// (muons, pions, kaons, protons and alphas) in one material: published
// electronic stopping below 2 MeV per proton mass, Bethe-Bloch above.
//
// Below the join the stopping of a proton of the same speed (or of the
// alpha itself, whose numbers carry its charge state) comes from, in order:
// the ICRU Report 90 tables for water, air and graphite; the NIST PSTAR and
// ASTAR tables for the 74 materials they cover, found by the material's NIST
// name (or that of the material it was derived from); otherwise Bragg
// additivity of the ICRU 49 per-element fits (Andersen-Ziegler for protons,
// Ziegler's for helium). Tables are read log-log between their points;
// below their first point, and below 10 keV/u for the proton fits and 1 keV
// for the helium fits, the stopping follows the velocity.
//
// Above the join, Bethe-Bloch (times the helium effective charge squared
// for alphas) plus the difference at the join fading as 1/T^2, so that the
// loss is continuous there and soon Bethe-Bloch's own. ICRU 90, which goes
// on above the join, shows the fade's pace: with it the kernel stays
// within 0.45 % of ICRU 90 for protons (2-300 MeV) and alphas (8 MeV-1 GeV)
// in water and air, where fading as 1/T leaves up to 1.5 % and 2.4 %.
//
// Nuclear stopping, which the electronic tables leave out, is added at all
// energies.
class G4EmLowEnergyStopping
{
public:
  enum class Source
  {
    icru90,
    nistTable,
    braggAdditivity
  };

  G4EmLowEnergyStopping(const G4Material* material, G4EmSpecies species);

  // The table particle's continuous loss per length to electrons, less the
  // transfers above the cut (delta rays), and to nuclei; its charge
  // included.
  G4double ComputeDEDX(G4double kineticEnergy, G4double cut) const;

  // The published electronic stopping per length at the particle's kinetic
  // energy, meant for energies up to the join.
  G4double ElectronicDEDX(G4double kineticEnergy) const;

  // Elastic collisions with the screened nuclei (nuclear stopping), per
  // length: the universal form of Ziegler, Biersack and Littmark (The
  // Stopping and Range of Ions in Solids, 1985). Part of ComputeDEDX; it
  // matters only near the end of a range (for alphas in air 4 % of the loss
  // at 40 keV, 0.1 % at 1 MeV).
  G4double NuclearDEDX(G4double kineticEnergy) const;

  Source GetSource() const { return fSource; }
  // Below it the published stopping holds: 2 MeV per proton mass.
  G4double GetJoinEnergy() const { return fJoin; }

private:
  struct ElementShare
  {
    const G4double* fit;  // A1..A5
    G4double atomsPerVolume;
    G4double z;
    G4double massAmu;
  };

  // Electronic stopping per length in the data's own energy variable: the
  // proton's kinetic energy, or the alpha's.
  G4double DataDEDX(G4double dataEnergy) const;
  G4double TableDEDX(G4double dataEnergy) const;
  G4double BraggDEDX(G4double dataEnergy) const;
  G4double ChargeSquared(G4double kineticEnergy) const;
  // Loss above the cut for unit charge, zero when the cut is above the
  // largest transfer.
  G4double LossAboveCut(G4double kineticEnergy, G4double cut) const;

  const G4Material* fMaterial;
  G4bool fHelium;
  G4double fMass;
  G4double fSpin;
  G4double fDataEnergyScale;
  G4double fCharge;
  Source fSource = Source::braggAdditivity;
  const G4EmStoppingData::Table* fTable = nullptr;  // null: Bragg additivity
  G4double fDensity = 0.;
  std::vector<ElementShare> fElements;
  G4double fJoin;
  G4double fJoinOffset = 0.;
};

#endif
