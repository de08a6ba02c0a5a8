#ifndef G4GeometryTolerance_hh
#define G4GeometryTolerance_hh

#include "G4SystemOfUnits.hh"
#include "G4Types.hh"

// Surface tolerances: a point within half of kCarTolerance of a surface is on
// it. Fixed, as the program never changes the world's scale.
constexpr G4double kCarTolerance = 1.E-9 * mm;
constexpr G4double kAngTolerance = 1.E-9;
constexpr G4double kRadTolerance = 1.E-9 * mm;

class G4GeometryTolerance
{
public:
  static G4GeometryTolerance* GetInstance()
  {
    static G4GeometryTolerance instance;
    return &instance;
  }
  G4double GetSurfaceTolerance() const { return kCarTolerance; }
  G4double GetAngularTolerance() const { return kAngTolerance; }
  G4double GetRadialTolerance() const { return kRadTolerance; }
};

#endif
