#pragma once

#include <QString>

// A particle the user added to the emitter's choice. geant4Spec is a particle
// name of the kernel's particle table, or "ion Z A" / "ion Z A Q" for an ion.
struct CustomParticle
{
  QString id;  // a uuid without braces
  QString displayName;
  QString geant4Spec;
  int charge = -1;  // an ion's charge state; -1 when none is given

  bool operator==(const CustomParticle& other) const
  {
    return id == other.id && displayName == other.displayName && geant4Spec == other.geant4Spec
           && charge == other.charge;
  }
};
