#ifndef G4PhotonAtomicData_hh
#define G4PhotonAtomicData_hh

#include "globals.hh"

// Per-atom photon data from xraylib, for the table builders only: xraylib is
// slow and never called in the transport loop.
//
// xraylib's cross sections stop at 800 keV. Above, each process continues
// smoothly from its value there:
//  - Compton: Z times the Klein-Nishina cross section, scaled to meet
//    xraylib at 800 keV (binding effects are constant by then);
//  - photoelectric: sum_k a_k / E^k (k = 1..3), least-squares fitted to
//    xraylib between 300 keV and 800 keV in relative terms, then scaled to
//    meet it at 800 keV; the 1/E term leads at high energy, as in Sauter's
//    asymptotic result;
//  - Rayleigh: falling as 1/E^2, the large-momentum-transfer behaviour of a
//    form-factor cross section.
// Below 100 eV values are held at 100 eV. xraylib knows Z = 1 to 98; heavier
// atoms take the data of Z = 98 scaled by Z (Compton), Z^2 (Rayleigh) and
// Z^4 (photoelectric).
class G4PhotonAtomicData
{
public:
  static constexpr G4int kMaxZ = 98;
  static constexpr G4int kNumberOfShells = 28;

  static G4double XrayLibMaxEnergy();
  static G4double MinEnergy();

  // Cross sections per atom (area).
  static G4double PhotoElectric(G4int Z, G4double energy);
  static G4double Compton(G4int Z, G4double energy);
  static G4double Rayleigh(G4int Z, G4double energy);

  // Shell data: edge (binding) energy and jump factor of shell index
  // 0 (K), 1-3 (L1-L3), 4-8 (M1-M5), ..., 0 when unknown.
  static G4double EdgeEnergy(G4int Z, G4int shell);
  static G4double JumpFactor(G4int Z, G4int shell);

  // Where the photoelectric cross section jumps near an edge energy (0 when
  // it does not): xraylib's cross-section tables place some edges a little
  // off its binding energies, and a table must straddle the real jump.
  static G4double PhotoElectricJump(G4int Z, G4double edge);

  // Incoherent scattering function S(x, Z) and atomic form factor F(x, Z) at
  // x = sin(theta/2) / lambda in inverse angstrom.
  static G4double ScatteringFunction(G4int Z, G4double x);
  static G4double FormFactor(G4int Z, G4double x);

  // Molar mass xraylib's mass cross sections refer to.
  static G4double AtomicWeight(G4int Z);

  // hc in MeV angstrom, for x = E / hc * sin(theta/2).
  static G4double HcInMeVAngstrom();

private:
  struct PhotoFit
  {
    G4bool done = false;
    G4double a[3] = {0., 0., 0.};
  };
  static const PhotoFit& PhotoElectricFit(G4int Z);
  static G4double RawPhoto(G4int Z, G4double energy);
  static G4double RawCompton(G4int Z, G4double energy);
  static G4double RawRayleigh(G4int Z, G4double energy);
};

#endif
