#ifndef G4HadronInelasticXS_hh
#define G4HadronInelasticXS_hh

#include "globals.hh"

class G4Element;
class G4ParticleDefinition;

// Total inelastic (reaction) cross sections of hadrons and ions on nuclei,
// per atom, in the kernel's area unit.
//
// Protons: J. R. Letaw, R. Silberberg and C. H. Tsao, Astrophys. J. Suppl. 51
// (1983) 271,
//   sigma = 45 A^0.7 [1 + 0.016 sin(5.3 - 2.63 ln A)] mb
//           x [1 - 0.62 exp(-E/200) sin(10.9 E^-0.28)]   (E in MeV),
// meant for E above about 10 MeV; below, its 10 MeV value is carried down
// under the Coulomb-barrier factor (1 - V_C / E_cm).
// Neutrons: the same form without the barrier (nuclear forces do not tell
// the nucleons apart), above 20 MeV only; lower energies belong to the
// elastic and capture processes.
// Charged pions: the proton form scaled by 0.8, about the ratio of measured
// pion and proton absorption cross sections on light nuclei (S. P. Denisov et
// al., Nucl. Phys. B 61 (1973) 62).
// Nucleus-nucleus: the geometric form of L. Sihver et al., Phys. Rev. C 47
// (1993) 1225, sigma = pi r0^2 [Ap^1/3 + At^1/3 - b0 (Ap^-1/3 + At^-1/3)]^2,
// r0 = 1.36 fm, b0 = 1.581 - 0.876 (Ap^-1/3 + At^-1/3), under the same
// barrier factor; an ion on hydrogen is a proton on that ion at the same
// speed.
// Free nucleons have no inelastic channel below the pion threshold, and
// pion production on them is left out: hadrons on hydrogen give zero.
class G4HadronInelasticXS
{
public:
  enum class Projectile { None, Proton, Neutron, PionPlus, PionMinus, Ion };

  static Projectile Classify(const G4ParticleDefinition& particle);
  static G4bool IsApplicable(const G4ParticleDefinition& particle)
  {
    return Classify(particle) != Projectile::None;
  }

  static G4double ElementCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                                      const G4Element& element);
  // Target of charge Z and nucleon number A.
  static G4double ElementCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                                      G4int Z, G4int A);

  // Letaw's proton-nucleus form with its barrier factor.
  static G4double ProtonNucleusCrossSection(G4double kineticEnergy, G4int Z, G4int A);
  // Sihver's form for projectile (Zp, Ap) of the given kinetic energy.
  static G4double NucleusNucleusCrossSection(G4int Zp, G4int Ap, G4double kineticEnergy, G4int Zt,
                                             G4int At);

  // Neutrons below this energy have no inelastic channel here.
  static constexpr G4double NeutronThreshold() { return 20.; }  // MeV
};

#endif
