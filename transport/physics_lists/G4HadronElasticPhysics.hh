/*
 * Declares a physics constructor: one override makes the particles, the other attaches the neutron
 * process once the particles exist.
 */
#ifndef G4HadronElasticPhysics_hh
#define G4HadronElasticPhysics_hh

#include "G4VPhysicsConstructor.hh"

// Elastic nuclear scattering ("hadElastic") of neutrons.
class G4HadronElasticPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4HadronElasticPhysics(G4int verbose = 1, const G4String& name = "hElastic");

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
