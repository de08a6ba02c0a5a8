#ifndef G4ParticleSets_hh
#define G4ParticleSets_hh

// Creates every particle the kernel knows, so that the particle table is
// complete; safe to call more than once.
void G4ConstructAllParticles();

#endif
