/*
 * Declares the alpha particle as one shared G4Ions object with three equivalent accessors.
 */
#ifndef G4Alpha_hh
#define G4Alpha_hh

#include "G4Ions.hh"

class G4Alpha : public G4Ions
{
public:
  static G4Alpha* Definition();
  static G4Alpha* AlphaDefinition();
  static G4Alpha* Alpha();

private:
  G4Alpha();
};

#endif
