#ifndef G4LeptonConstructor_hh
#define G4LeptonConstructor_hh

// Makes the charged leptons and the neutrinos.
class G4LeptonConstructor
{
public:
  static void ConstructParticle();
};

#endif
