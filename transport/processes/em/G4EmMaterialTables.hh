#ifndef G4EmMaterialTables_hh
#define G4EmMaterialTables_hh

#include <cstddef>
#include <vector>

#include "G4EmScatteringTables.hh"
#include "globals.hh"

class G4Material;

// The electromagnetic physics of a run, built once at initialisation for a
// list of material-cuts couples and read in the transport loop: the photon,
// energy-loss and multiple-scattering tables of every couple, on one energy
// grid.
//
// Every quantity is a log-spaced table from 100 eV to 100 TeV, 20 points a
// decade, read with log-log interpolation (photoelectric tables add points
// just below and above each absorption edge). Lookups cost one table read;
// samplers use only tabulated data and allocate nothing. Couples are indexed
// in the order given to Build. Cross sections are macroscopic (per length).
// Energy cuts are inputs: gamma cut for bremsstrahlung photons, electron cut
// for delta rays of every particle; the positron and proton cuts are kept for
// the processes that make those particles.
class G4EmMaterialTables : public G4EmScatteringTables
{
public:
  G4EmMaterialTables();
  ~G4EmMaterialTables();

  // Replaces all tables: call at initialisation and whenever materials or
  // cuts change.
  void Build(const std::vector<Couple>& couples);

  // The first couple made of the material, or -1.
  G4int FindCouple(const G4Material* material) const;

private:
  // Every table Read serves must be on the shared grid.
  void CheckSharedGrid(const CoupleData& data) const;
};

#endif
