#ifndef G4PVParameterised_hh
#define G4PVParameterised_hh

#include <memory>

#include "G4RegularGrid.hh"
#include "G4VPhysicalVolume.hh"

// Many copies of one logical volume, each placed, shaped and filled by a
// parameterisation. It must be the only daughter of its mother. When its
// copies tile a box block on a lattice (G4RegularGrid), navigation walks the
// lattice instead of testing copies one by one.
class G4PVParameterised : public G4VPhysicalVolume
{
public:
  G4PVParameterised(const G4String& pName, G4LogicalVolume* pLogical,
                    G4LogicalVolume* pMotherLogical, const EAxis pAxis, const G4int nReplicas,
                    G4VPVParameterisation* pParam, G4bool pSurfChk = false);
  G4PVParameterised(const G4String& pName, G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother,
                    const EAxis pAxis, const G4int nReplicas, G4VPVParameterisation* pParam,
                    G4bool pSurfChk = false);
  ~G4PVParameterised() override;

  G4int GetCopyNo() const override { return fCopyNo; }
  void SetCopyNo(G4int copyNo) final { fCopyNo = copyNo; }
  G4bool IsMany() const override { return false; }
  G4int GetMultiplicity() const final { return fNReplicas; }
  G4bool IsReplicated() const override { return true; }
  G4bool IsParameterised() const override { return true; }
  G4VPVParameterisation* GetParameterisation() const final { return fParam; }
  void GetReplicationData(EAxis& axis, G4int& nReplicas, G4double& width, G4double& offset,
                          G4bool& consuming) const override;
  EVolume VolumeType() const override { return kParameterised; }

  // The lattice the copies form, or nullptr when they form none. Worked out
  // on first use after the geometry was (re)opened, by asking the
  // parameterisation about every copy; closing the geometry works it out
  // afresh.
  const G4RegularGrid* GetRegularGrid()
  {
    if (!fGridAnalysed) AnalyseRegularGrid();
    return fGrid.get();
  }
  void ResetRegularGrid();

private:
  void AnalyseRegularGrid();

  EAxis fAxis;
  G4int fNReplicas;
  G4VPVParameterisation* fParam;
  G4int fCopyNo = -1;
  std::unique_ptr<G4RegularGrid> fGrid;
  G4bool fGridAnalysed = false;
};

#endif
