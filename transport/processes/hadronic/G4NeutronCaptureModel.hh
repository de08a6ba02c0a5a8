#ifndef G4NeutronCaptureModel_hh
#define G4NeutronCaptureModel_hh

#include "globals.hh"

class G4DynamicParticle;
class G4Element;
class G4HadronicFinalState;

// Absorption of a neutron by a nucleus at rest.
//
// Radiative capture: the compound nucleus, excited by the neutron's
// separation energy plus its share of the neutron's kinetic energy, decays
// by gammas to its ground state: one gamma for nuclei up to A = 4 (hydrogen's
// 2.2246 MeV line, less the deuteron's 1.3 keV recoil), otherwise a cascade of
// up to four. The separation energy comes from the nuclear masses,
// S_n = m(A, Z) + m_n - m(A + 1, Z), where the mass table has both nuclei,
// and otherwise from the element's table entry when it has one.
// Charged-particle absorption (3He(n,p), 6Li(n,t), 10B(n,alpha),
// 14N(n,p)): the two products stop within micrometres and deposit their
// energy on the spot; 10B's 478 keV gamma leaves as a particle.
// The residual nucleus deposits its recoil energy on the spot.
class G4NeutronCaptureModel
{
public:
  // On the element's capturing isotope.
  static void SampleFinalState(const G4DynamicParticle& neutron, const G4Element& element,
                               G4HadronicFinalState& out);
  // On the nucleus (Z, A): the charged-particle channel when A is the
  // capturing isotope of an element that has one, radiative capture otherwise.
  static void SampleFinalState(const G4DynamicParticle& neutron, G4int Z, G4int A,
                               G4HadronicFinalState& out);
  // The nucleon number of the isotope that captures: the table's for an
  // element it holds, otherwise one drawn by abundance.
  static G4int CapturingNucleonNumber(const G4Element& element);
  // Radiative capture on the nucleus (Z, A).
  static void SampleRadiative(const G4DynamicParticle& neutron, G4int Z, G4int A,
                              G4HadronicFinalState& out);

  // The separation energy of the last neutron of (Z, A + 1) as the model uses it.
  static G4double SeparationEnergy(G4int Z, G4int A);
};

#endif
