#ifndef G4BosonConstructor_hh
#define G4BosonConstructor_hh

// Makes the gauge bosons and the test particles the physics lists need.
class G4BosonConstructor
{
public:
  static void ConstructParticle();
};

#endif
