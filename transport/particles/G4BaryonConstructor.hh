#ifndef G4BaryonConstructor_hh
#define G4BaryonConstructor_hh

// Makes the nucleons, their antiparticles and the light hyperons.
class G4BaryonConstructor
{
public:
  static void ConstructParticle();
};

#endif
