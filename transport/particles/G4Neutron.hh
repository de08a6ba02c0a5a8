#ifndef G4Neutron_hh
#define G4Neutron_hh

#include "G4ParticleDefinition.hh"

class G4Neutron : public G4ParticleDefinition
{
public:
  static G4Neutron* Definition();
  static G4Neutron* NeutronDefinition();
  static G4Neutron* Neutron();

private:
  G4Neutron();
};

#endif
