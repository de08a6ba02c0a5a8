#ifndef G4HadronElasticModel_hh
#define G4HadronElasticModel_hh

#include "globals.hh"

class G4DynamicParticle;
class G4Element;
class G4HadronicFinalState;

// Elastic scattering off a nucleus at rest, isotropic in the centre of mass
// (the s-wave limit, fair for neutrons up to a few MeV on light nuclei, where
// it matters most). The kinematics are exact and relativistic: the recoil
// takes T_R = p*^2 (1 - cos theta*) / M, so for isotropic emission its
// energy is uniform between 0 and its maximum. The recoil nucleus deposits
// its energy on the spot. A thermalised neutron (below the thermal limit)
// only changes direction: the motion of the target nuclei, not modelled,
// keeps it near thermal energy on average.
class G4HadronElasticModel
{
public:
  // On an isotope of the element drawn by abundance.
  static void SampleFinalState(const G4DynamicParticle& projectile, const G4Element& element,
                               G4HadronicFinalState& out);
  // On the nucleus (Z, A).
  static void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                               G4HadronicFinalState& out);
};

#endif
