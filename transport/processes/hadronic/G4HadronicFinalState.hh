#ifndef G4HadronicFinalState_hh
#define G4HadronicFinalState_hh

#include <vector>

#include "G4ThreeVector.hh"
#include "globals.hh"

class G4DynamicParticle;

// What a nuclear interaction leaves behind, in the laboratory frame: the
// projectile either continues (new kinetic energy and direction) or is gone;
// the secondaries; the energy given to the medium on the spot (recoil and
// unresolved excitation of the residual nucleus); and the rest-mass energy
// the reaction set free (its Q value: negative when nucleons were pulled out
// of their binding). The balance that every model keeps is
//   T_projectile + Q = T_continuing + sum of T_secondary + local deposit.
// The state owns its secondaries until they are released to their next
// owner; one state is reused from interaction to interaction.
class G4HadronicFinalState
{
public:
  G4HadronicFinalState() = default;
  ~G4HadronicFinalState();
  G4HadronicFinalState(const G4HadronicFinalState&) = delete;
  G4HadronicFinalState& operator=(const G4HadronicFinalState&) = delete;

  // Deletes the secondaries still held and forgets everything else.
  void Clear();

  void SetProjectileSurvives(G4double kineticEnergy, const G4ThreeVector& direction);
  void SetProjectileAbsorbed() { fSurvives = false; fKineticEnergy = 0.; }
  G4bool ProjectileSurvives() const { return fSurvives; }
  G4double GetKineticEnergy() const { return fKineticEnergy; }
  const G4ThreeVector& GetMomentumDirection() const { return fDirection; }

  void AddSecondary(G4DynamicParticle* particle) { fSecondaries.push_back(particle); }
  size_t GetNumberOfSecondaries() const { return fSecondaries.size(); }
  G4DynamicParticle* GetSecondary(size_t i) const { return fSecondaries[i]; }
  // Forgets the secondaries without deleting them: their new owner has them.
  void ReleaseSecondaries() { fSecondaries.clear(); }

  void SetLocalEnergyDeposit(G4double energy) { fLocalDeposit = energy; }
  G4double GetLocalEnergyDeposit() const { return fLocalDeposit; }
  void SetMassEnergyReleased(G4double q) { fQ = q; }
  G4double GetMassEnergyReleased() const { return fQ; }

  // Kinetic energy leaving the interaction point in particles.
  G4double GetOutgoingKineticEnergy() const;

private:
  std::vector<G4DynamicParticle*> fSecondaries;
  G4bool fSurvives = false;
  G4double fKineticEnergy = 0.;
  G4ThreeVector fDirection;
  G4double fLocalDeposit = 0.;
  G4double fQ = 0.;
};

#endif
