#include "G4NucleiProperties.hh"

#include <cmath>

#include "G4NucleiPropertiesTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4int nearest(G4double value) { return static_cast<G4int>(std::lround(value)); }
}  // namespace

G4bool G4NucleiProperties::IsValid(G4int A, G4int Z)
{
  if (A >= 1 && Z >= 0 && Z <= A) return true;
  G4ExceptionDescription ed;
  ed << "No nucleus has A = " << A << " and Z = " << Z << ".";
  G4Exception("G4NucleiProperties::GetNuclearMass()", "PART401", JustWarning, ed);
  return false;
}

G4double G4NucleiProperties::ElectronBindingEnergy(G4int Z)
{
  if (Z <= 0) return 0.0;
  const G4double z = Z;
  return (14.4381 * std::pow(z, 2.39) + 1.55468e-6 * std::pow(z, 5.35)) * eV;
}

G4double G4NucleiProperties::BindingEnergyFromFormula(G4int A, G4int Z)
{
  // Weizsäcker's liquid drop with a surface-symmetry and a Wigner term; the
  // coefficients (MeV) are a least-squares fit to the evaluated masses of all
  // nuclei with A >= 16, where it scatters by about 2.5 MeV (rms). Lighter
  // nuclei are all tabulated.
  constexpr G4double volume = 15.4394;
  constexpr G4double surface = 17.0064;
  constexpr G4double coulomb = 0.6896;
  constexpr G4double symmetry = 30.3772;
  constexpr G4double surfaceSymmetry = 49.4746;
  constexpr G4double pairing = 11.2338;
  constexpr G4double wigner = 59.4003;

  const G4double a = A;
  const G4double z = Z;
  const G4double i = A - 2 * Z;
  const G4double a13 = std::cbrt(a);
  G4double pairTerm = 0.0;
  if (Z % 2 == 0 && (A - Z) % 2 == 0) pairTerm = pairing / std::sqrt(a);
  if (Z % 2 == 1 && (A - Z) % 2 == 1) pairTerm = -pairing / std::sqrt(a);
  const G4double binding = volume * a - surface * a13 * a13 - coulomb * z * (z - 1.0) / a13 -
                           symmetry * i * i / a + surfaceSymmetry * i * i / (a * a13) + pairTerm -
                           wigner * std::abs(i) / a;
  return binding * MeV;
}

G4double G4NucleiProperties::GetNuclearMass(G4int A, G4int Z)
{
  if (!IsValid(A, Z)) return 0.0;
  if (A == 1) return Z == 0 ? neutron_mass_c2 : proton_mass_c2;
  const G4double atomicU = G4NucleiPropertiesTable::GetAtomicMassInU(Z, A);
  if (atomicU > 0.0)
    return atomicU * amu_c2 - Z * electron_mass_c2 + ElectronBindingEnergy(Z);
  return Z * proton_mass_c2 + (A - Z) * neutron_mass_c2 - BindingEnergyFromFormula(A, Z);
}

G4double G4NucleiProperties::GetNuclearMass(G4double A, G4double Z)
{
  return GetNuclearMass(nearest(A), nearest(Z));
}

G4double G4NucleiProperties::GetAtomicMass(G4int A, G4int Z)
{
  if (!IsValid(A, Z)) return 0.0;
  const G4double atomicU = G4NucleiPropertiesTable::GetAtomicMassInU(Z, A);
  if (atomicU > 0.0) return atomicU * amu_c2;
  return GetNuclearMass(A, Z) + Z * electron_mass_c2 - ElectronBindingEnergy(Z);
}

G4double G4NucleiProperties::GetAtomicMass(G4double A, G4double Z)
{
  return GetAtomicMass(nearest(A), nearest(Z));
}

G4double G4NucleiProperties::GetBindingEnergy(G4int A, G4int Z)
{
  if (!IsValid(A, Z)) return 0.0;
  return Z * proton_mass_c2 + (A - Z) * neutron_mass_c2 - GetNuclearMass(A, Z);
}

G4double G4NucleiProperties::GetBindingEnergy(G4double A, G4double Z)
{
  return GetBindingEnergy(nearest(A), nearest(Z));
}

G4double G4NucleiProperties::GetMassExcess(G4int A, G4int Z)
{
  if (!IsValid(A, Z)) return 0.0;
  return GetAtomicMass(A, Z) - A * amu_c2;
}

G4bool G4NucleiProperties::IsInStableTable(G4int A, G4int Z)
{
  return A >= 1 && Z >= 0 && G4NucleiPropertiesTable::IsInTable(Z, A);
}

G4bool G4NucleiProperties::IsInStableTable(G4double A, G4double Z)
{
  return IsInStableTable(nearest(A), nearest(Z));
}
