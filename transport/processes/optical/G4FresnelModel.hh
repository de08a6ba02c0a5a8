#ifndef G4FresnelModel_hh
#define G4FresnelModel_hh

#include "G4OpBoundaryProcessStatus.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Reflection and refraction of a linearly polarised photon at a smooth
// interface between two dielectrics of indices n1 (the side it comes from)
// and n2. The polarisation is split into its parts across (s) and in (p) the
// plane of incidence; the Fresnel amplitude coefficients
//   r_s = (n1 cos i - n2 cos t) / (n1 cos i + n2 cos t),
//   r_p = (n2 cos i - n1 cos t) / (n2 cos i + n1 cos t),
//   t_s = 2 n1 cos i / (n1 cos i + n2 cos t),
//   t_p = 2 n1 cos i / (n2 cos i + n1 cos t)
// give the reflectance R = |E_s|^2 r_s^2 + |E_p|^2 r_p^2; the photon is
// reflected with that probability and refracted (Snell) otherwise, its new
// polarisation built from the weighted parts. Past the critical angle the
// photon is totally reflected.
class G4FresnelModel
{
public:
  // The normal may point either way. The random number decides between
  // reflection and refraction. Returns FresnelReflection, FresnelRefraction,
  // TotalInternalReflection, or SameMaterial when the indices are equal
  // (the photon then passes unchanged).
  static G4OpBoundaryProcessStatus Interact(const G4ThreeVector& direction,
                                            const G4ThreeVector& polarization,
                                            const G4ThreeVector& normal, G4double n1, G4double n2,
                                            G4double random, G4ThreeVector& newDirection,
                                            G4ThreeVector& newPolarization);

  // Reflectance for an angle of incidence with the given cosine and the
  // share of the intensity polarised across the plane of incidence.
  static G4double Reflectance(G4double cosIncidence, G4double n1, G4double n2, G4double sShare);
};

#endif
