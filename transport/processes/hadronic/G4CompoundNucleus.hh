#ifndef G4CompoundNucleus_hh
#define G4CompoundNucleus_hh

#include <CLHEP/Vector/LorentzVector.h>

#include "G4ThreeVector.hh"
#include "globals.hh"

class G4HadronicFinalState;
class G4ParticleDefinition;

// An excited nucleus that sheds its energy one particle at a time: nucleons
// by evaporation (and, first, a fast pre-equilibrium nucleon when the
// reaction began with a hadron), then gammas. Every emission is an exact
// two-body decay in the nucleus's rest frame, boosted to the laboratory, so
// energy and momentum are conserved step by step; the emitted particles go
// to a final state. What remains at the end is a nucleus (or a single
// nucleon) with some kinetic energy and possibly a little excitation.
class G4CompoundNucleus
{
public:
  // A nucleus of charge Z and A nucleons carrying the laboratory
  // four-momentum P. The ground-state mass is the tabulated one unless one
  // is given (capture uses measured separation energies where the mass table
  // has a gap).
  void Set(G4int Z, G4int A, const CLHEP::HepLorentzVector& P, G4double groundStateMass = -1.);

  G4int GetZ() const { return fZ; }
  G4int GetA() const { return fA; }
  G4double GetGroundStateMass() const { return fGroundMass; }
  G4double GetExcitation() const;
  G4double GetKineticEnergy() const { return fP.e() - fP.m(); }
  const CLHEP::HepLorentzVector& GetMomentum() const { return fP; }

  // Emits protons and neutrons while one can leave (over its separation
  // energy and, for a proton, the Coulomb barrier), at most maxParticles.
  // With leading set, the first one is a pre-equilibrium nucleon: flat in
  // energy and thrown forward about the given laboratory direction.
  // Returns the number emitted.
  G4int Evaporate(G4HadronicFinalState& out, G4bool leading, const G4ThreeVector& forward,
                  G4int maxParticles);

  // Emits the excitation as at most maxGammas gammas: each takes a random
  // share of what is left, the last goes to the ground state. Returns the
  // number emitted.
  G4int EmitGammas(G4HadronicFinalState& out, G4int maxGammas);

  // Sends the nucleus to the residual (Z - Zx, A - Ax), left at the given
  // excitation, by emitting the light nucleus (Zx, Ax) in the given
  // rest-frame direction. A null definition keeps the light nucleus out of
  // the final state: the caller deposits its energy on the spot.
  void Emit(const G4ParticleDefinition* particle, G4int Zx, G4int Ax, G4double residualExcitation,
            const G4ThreeVector& restFrameDirection, G4HadronicFinalState& out);

  // Rest mass carried away by every emission so far (including light
  // nuclei kept out of the final state), for the caller's Q value.
  G4double GetEmittedRestMass() const { return fEmittedMass; }

  // Nuclear ground-state mass of (Z, A), a nucleon for A = 1.
  static G4double GroundStateMass(G4int Z, G4int A);
  // Whether (Z, A) is a nucleus the kernel accepts as an evaporation residue.
  static G4bool IsBound(G4int Z, G4int A);

private:
  // Two-body decay of the nucleus into a particle of mass m and the residual
  // at invariant mass residualMass; the direction is in the rest frame.
  CLHEP::HepLorentzVector Decay(G4double m, G4double residualMass, const G4ThreeVector& direction);

  G4int fZ = 0;
  G4int fA = 0;
  G4double fGroundMass = 0.;
  CLHEP::HepLorentzVector fP;
  G4double fEmittedMass = 0.;
};

#endif
