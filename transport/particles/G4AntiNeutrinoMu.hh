/*
 * Declares the muon antineutrino, a singleton whose private constructor keeps callers from making
 * a second.
 */
#ifndef G4AntiNeutrinoMu_hh
#define G4AntiNeutrinoMu_hh

#include "G4ParticleDefinition.hh"

class G4AntiNeutrinoMu : public G4ParticleDefinition
{
public:
  static G4AntiNeutrinoMu* Definition();
  static G4AntiNeutrinoMu* AntiNeutrinoMuDefinition();
  static G4AntiNeutrinoMu* AntiNeutrinoMu();

private:
  G4AntiNeutrinoMu();
};

#endif
