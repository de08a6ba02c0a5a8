/*
 * Declares the electron's definition type, reached through static accessors because its
 * constructor is private.
 */
#ifndef G4Electron_hh
#define G4Electron_hh

#include "G4ParticleDefinition.hh"

class G4Electron : public G4ParticleDefinition
{
public:
  static G4Electron* Definition();
  static G4Electron* ElectronDefinition();
  static G4Electron* Electron();

private:
  G4Electron();
};

#endif
