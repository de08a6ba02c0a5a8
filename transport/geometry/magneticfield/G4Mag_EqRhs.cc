/*
 * Holds what an equation of motion needs from the particle: the field coefficient and the mass,
 * ignoring the momentum argument.
 */
#include "G4Mag_EqRhs.hh"

#include "G4MagneticField.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4Mag_EqRhs::G4Mag_EqRhs(G4MagneticField* magField) : G4EquationOfMotion(magField) {}

void G4Mag_EqRhs::SetChargeMomentumMass(G4ChargeState particleCharge, G4double, G4double MassXc2)
{
  fCof = particleCharge.GetCharge() * eplus * c_light;
  fMass = MassXc2;
}
