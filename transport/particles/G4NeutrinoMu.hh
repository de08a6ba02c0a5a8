#ifndef G4NeutrinoMu_hh
#define G4NeutrinoMu_hh

#include "G4ParticleDefinition.hh"

class G4NeutrinoMu : public G4ParticleDefinition
{
public:
  static G4NeutrinoMu* Definition();
  static G4NeutrinoMu* NeutrinoMuDefinition();
  static G4NeutrinoMu* NeutrinoMu();

private:
  G4NeutrinoMu();
};

#endif
