/*
 * Sets up a physical volume that stands for many copies, and remembers the lattice these form. The
 * constructor checks its arguments before it enters the mother, so a refused volume stays outside
 * the tree. The lattice is analysed on demand, kept together with a flag, and dropped by
 * ResetRegularGrid.
 */
#include "G4PVParameterised.hh"

#include "G4Exception.hh"
#include "G4LogicalVolume.hh"

G4PVParameterised::G4PVParameterised(const G4String& pName, G4LogicalVolume* pLogical,
                                     G4LogicalVolume* pMotherLogical, const EAxis pAxis,
                                     const G4int nReplicas, G4VPVParameterisation* pParam,
                                     G4bool pSurfChk)
  : G4VPhysicalVolume(nullptr, G4ThreeVector(), pName, pLogical, nullptr), fAxis(pAxis),
    fNReplicas(nReplicas), fParam(pParam)
{
  if (pParam == nullptr || nReplicas < 1) {
    G4ExceptionDescription ed;
    ed << "Parameterised volume '" << pName << "' needs a parameterisation and at least one copy"
       << " (got " << nReplicas << ").";
    G4Exception("G4PVParameterised::G4PVParameterised", "GeomVol0002", FatalErrorInArgument, ed);
    return;
  }
  if (pMotherLogical != nullptr && pMotherLogical == pLogical) {
    G4ExceptionDescription ed;
    ed << "Volume '" << pName << "' cannot be placed inside itself.";
    G4Exception("G4PVParameterised::G4PVParameterised", "GeomVol0002", FatalException, ed);
    return;
  }
  if (pMotherLogical != nullptr) {
    // The mother is recorded before AddDaughter, which may refuse this volume if the mother
    // already has a daughter.
    SetMotherLogical(pMotherLogical);
    pMotherLogical->AddDaughter(this);
  }
  if (pSurfChk) CheckOverlaps();
}

// Delegates with the logical volume of pMother; a null pMother gives a volume without a mother.
G4PVParameterised::G4PVParameterised(const G4String& pName, G4LogicalVolume* pLogical,
                                     G4VPhysicalVolume* pMother, const EAxis pAxis,
                                     const G4int nReplicas, G4VPVParameterisation* pParam,
                                     G4bool pSurfChk)
  : G4PVParameterised(pName, pLogical, pMother != nullptr ? pMother->GetLogicalVolume() : nullptr,
                      pAxis, nReplicas, pParam, pSurfChk)
{
}

G4PVParameterised::~G4PVParameterised() = default;

void G4PVParameterised::GetReplicationData(EAxis& axis, G4int& nReplicas, G4double& width,
                                           G4double& offset, G4bool& consuming) const
{
  axis = fAxis;
  nReplicas = fNReplicas;
  // Width and offset are zero because the parameterisation, not a regular step along the axis,
  // places the copies.
  width = 0.;
  offset = 0.;
  consuming = false;
}

void G4PVParameterised::AnalyseRegularGrid()
{
  fGrid = G4RegularGrid::Analyse(this);
  // Set even when no lattice was found, so that a null grid counts as an answer and the costly
  // pass over all copies is not repeated at each call.
  fGridAnalysed = true;
}

void G4PVParameterised::ResetRegularGrid()
{
  // Destroys the grid, so pointers obtained from GetRegularGrid before this call must no longer be
  // used.
  fGrid.reset();
  fGridAnalysed = false;
}
