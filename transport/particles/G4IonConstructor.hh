#ifndef G4IonConstructor_hh
#define G4IonConstructor_hh

// Makes the light ions and the generic ion; heavier nuclei come from the ion
// table when they are first needed.
class G4IonConstructor
{
public:
  static void ConstructParticle();
};

#endif
