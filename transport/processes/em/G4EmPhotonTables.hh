#ifndef G4EmPhotonTables_hh
#define G4EmPhotonTables_hh

#include <cstddef>
#include <limits>
#include <map>
#include <memory>

#include "G4BetheHeitlerModel.hh"
#include "G4EmCoupleTables.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4KleinNishinaCompton.hh"
#include "G4PEEffectModel.hh"
#include "G4PhysicsVector.hh"
#include "G4RayleighModel.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// The photon cross sections of each couple (photoelectric, Compton,
// Rayleigh, conversion), the per-atom tables they are summed from, and the
// choice of the element a photon interacts with.
//
// The photoelectric table adds points just below and above each absorption
// edge; the other three lie on the shared grid.
class G4EmPhotonTables : public G4EmCoupleTables
{
public:
  // Photons: phot, compt, Rayl and conv by their subtype.
  G4double GetPhotonCrossSection(G4EmProcessSubType process, std::size_t couple,
                                 G4double energy) const
  {
    return GetPhotonCrossSection(PhotonIndex(process), couple, energy);
  }
  // The same by the process's place in that list. The four are read
  // together and kept for their couple and energy, since every photon
  // process of a step asks for its own at the same point.
  G4double GetPhotonCrossSection(std::size_t index, std::size_t couple, G4double energy) const
  {
    if (!(energy == fPhotonPoint.energy && couple == fPhotonPoint.couple))
      ReadPhotonPoint(couple, energy);
    return fPhotonPoint.crossSection[index];
  }
  static std::size_t PhotonIndex(G4EmProcessSubType process)
  {
    switch (process) {
      case fPhotoElectricEffect: return 0;
      case fComptonScattering: return 1;
      case fRayleigh: return 2;
      case fGammaConversion: return 3;
      default: return NotAPhotonProcess(process);
    }
  }
  G4double GetPhotonTotalCrossSection(std::size_t couple, G4double energy) const;
  const G4PhysicsVector* GetPhotonTable(G4EmProcessSubType process, std::size_t couple) const;

  // A photon interaction (phot, compt, Rayl or conv by its subtype) with an
  // element of the couple's material chosen by its share of the cross section.
  void SamplePhoton(G4EmProcessSubType process, std::size_t couple, G4double energy,
                    const G4ThreeVector& direction, G4EmFinalState& result) const;

protected:
  G4EmPhotonTables();
  ~G4EmPhotonTables();

  struct PerAtomPhoton
  {
    std::unique_ptr<G4PhysicsVector> compton;
    std::unique_ptr<G4PhysicsVector> rayleigh;
    std::unique_ptr<G4PhysicsVector> conversion;
  };

  static std::size_t NotAPhotonProcess(G4EmProcessSubType process);
  // The photon cross sections at the last point asked for.
  struct PhotonPoint
  {
    std::size_t couple = 0;
    G4double energy = std::numeric_limits<G4double>::quiet_NaN();
    G4double crossSection[4] = {};
  };
  mutable PhotonPoint fPhotonPoint;
  void ReadPhotonPoint(std::size_t couple, G4double energy) const;

  const PerAtomPhoton& AtomData(G4int Z);
  void BuildPhotonTables(CoupleData& data);
  void PackPhotonBins(CoupleData& data) const;
  G4double PhotoElectric(const CoupleData& data, G4double energy) const;

  std::map<G4int, PerAtomPhoton> fAtoms;
  G4PEEffectModel fPhotoElectricModel;
  G4KleinNishinaCompton fComptonModel;
  G4RayleighModel fRayleighModel;
  G4BetheHeitlerModel fConversionModel;
};

#endif
