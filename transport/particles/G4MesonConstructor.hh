#ifndef G4MesonConstructor_hh
#define G4MesonConstructor_hh

// Makes the light mesons.
class G4MesonConstructor
{
public:
  static void ConstructParticle();
};

#endif
