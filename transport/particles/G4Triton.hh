/*
 * Declares the triton definition, an ion reached through static accessors.
 */
#ifndef G4Triton_hh
#define G4Triton_hh

#include "G4Ions.hh"

class G4Triton : public G4Ions
{
public:
  static G4Triton* Definition();
  static G4Triton* TritonDefinition();
  static G4Triton* Triton();

private:
  G4Triton();
};

#endif
