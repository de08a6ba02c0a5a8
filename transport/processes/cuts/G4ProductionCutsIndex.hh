/*
 * Numbers the particle kinds from 0, for use as array indices.
 */
#ifndef G4ProductionCutsIndex_hh
#define G4ProductionCutsIndex_hh

enum G4ProductionCutsIndex
{
  idxG4GammaCut = 0,
  idxG4ElectronCut,
  idxG4PositronCut,
  idxG4ProtonCut,
  // Equals the number of kinds, so it sizes the arrays; new kinds go above it.
  NumberOfG4CutIndex
};

#endif
