/*
 * Declares helium-3 as an ion type with a private constructor.
 */
#ifndef G4He3_hh
#define G4He3_hh

#include "G4Ions.hh"

class G4He3 : public G4Ions
{
public:
  static G4He3* Definition();
  static G4He3* He3Definition();
  static G4He3* He3();

private:
  G4He3();
};

#endif
