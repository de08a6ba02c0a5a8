#ifndef G4RadioactiveDecayMode_hh
#define G4RadioactiveDecayMode_hh

// The ways a radionuclide of the kernel's table decays. Electron capture
// takes a K-shell electron when the energy allows it, an L or M one
// otherwise.
enum class G4RadioactiveDecayMode
{
  IT,
  BetaMinus,
  BetaPlus,
  ElectronCapture,
  Alpha
};

#endif
