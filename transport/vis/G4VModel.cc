/*
 * Supplies the default validity answer, true, whatever the flag says.
 */
#include "G4VModel.hh"

G4bool G4VModel::Validate(G4bool)
{
  return true;
}
