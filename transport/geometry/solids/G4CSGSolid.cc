/*
 * Reports a bad dimension as a fatal argument error naming the solid, its type and the calling
 * origin.
 */
#include "G4CSGSolid.hh"

#include "G4Exception.hh"

void G4CSGSolid::InvalidParameter(const char* origin, const G4String& what) const
{
  G4ExceptionDescription message;
  message << "Invalid parameters for solid " << GetName() << " (" << GetEntityType()
          << "): " << what;
  G4Exception(origin, "GeomSolids0002", FatalErrorInArgument, message);
}
