/*
 * Declares the deuteron as an ion type whose private constructor leaves static accessors as the
 * way in.
 */
#ifndef G4Deuteron_hh
#define G4Deuteron_hh

#include "G4Ions.hh"

class G4Deuteron : public G4Ions
{
public:
  static G4Deuteron* Definition();
  static G4Deuteron* DeuteronDefinition();
  static G4Deuteron* Deuteron();

private:
  G4Deuteron();
};

#endif
