#ifndef G4EmStoppingData_hh
#define G4EmStoppingData_hh

#include <cstddef>

#include "G4String.hh"
#include "globals.hh"

// Published electronic stopping powers of protons and alpha particles, as
// the build generates them from the data files kept beside the sources
// (transport/processes/em/data, with their provenance): NIST PSTAR and
// ASTAR tables for 74 materials, the ICRU Report 90 tables for water, air
// and graphite, and the ICRU 49 per-element fit coefficients.
//
// Table energies are in MeV (the alpha's whole kinetic energy for alpha
// tables), values in MeV cm2/g. Fit rows are indexed by Z - 1 and give
// eV / (10^15 atoms/cm2).
class G4EmStoppingData
{
public:
  enum class Set
  {
    pstar,
    astar,
    icru90Proton,
    icru90Alpha
  };

  struct Point
  {
    G4double energy;
    G4double value;
  };

  struct Table
  {
    Set set;
    const char* material;
    std::size_t first;  // in kPoints
    std::size_t size;
  };

  // The table of a material by its NIST name, or null.
  static const Table* Find(Set set, const G4String& material);
  static const Point* Points(const Table& table) { return kPoints + table.first; }

  static const Table kTables[];
  static const std::size_t kNumberOfTables;
  static const Point kPoints[];
  static const G4double kProtonFits[92][5];
  static const G4double kHeliumFits[92][5];
};

#endif
