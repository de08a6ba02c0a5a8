/*
 * Declares the antineutron, a singleton that receives its decay table during construction.
 */
#ifndef G4AntiNeutron_hh
#define G4AntiNeutron_hh

#include "G4ParticleDefinition.hh"

class G4AntiNeutron : public G4ParticleDefinition
{
public:
  static G4AntiNeutron* Definition();
  static G4AntiNeutron* AntiNeutronDefinition();
  static G4AntiNeutron* AntiNeutron();

private:
  G4AntiNeutron();
};

#endif
