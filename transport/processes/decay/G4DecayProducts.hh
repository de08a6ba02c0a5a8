#ifndef G4DecayProducts_hh
#define G4DecayProducts_hh

#include <vector>

#include "G4ThreeVector.hh"
#include "globals.hh"

class G4DynamicParticle;

// The outcome of one decay: a copy of the parent and the daughters it became,
// which the products own until they are popped. Channels make them in the
// parent's rest frame; Boost carries them into the frame the parent moves in.
//
// Energy released in the decay that no daughter carries away (the atomic
// rearrangement after an electron capture or a conversion, for instance) is
// the local energy deposit; it belongs to the same frame as the daughters.
class G4DecayProducts
{
public:
  G4DecayProducts();
  explicit G4DecayProducts(const G4DynamicParticle& aParticle);
  G4DecayProducts(const G4DecayProducts& right);
  G4DecayProducts& operator=(const G4DecayProducts& right);
  ~G4DecayProducts();

  G4bool operator==(const G4DecayProducts& right) const { return this == &right; }
  G4bool operator!=(const G4DecayProducts& right) const { return this != &right; }

  const G4DynamicParticle* GetParentParticle() const { return theParentParticle; }
  void SetParentParticle(const G4DynamicParticle& aParticle);

  // Takes the particle; returns the number of products.
  G4int PushProducts(G4DynamicParticle* aParticle);
  // Hands the last product to the caller; nullptr when none is left.
  G4DynamicParticle* PopProducts();
  // The product at the index (kept by the products); nullptr out of range.
  G4DynamicParticle* operator[](G4int anIndex) const;
  G4int entries() const { return static_cast<G4int>(theProductVector.size()); }

  G4double GetLocalEnergyDeposit() const { return theLocalEnergyDeposit; }
  void SetLocalEnergyDeposit(G4double energy) { theLocalEnergyDeposit = energy; }

  // From the parent's rest frame to the frame where the parent has this
  // total energy and direction (the parent's mass is the parent particle's).
  // The parent particle itself is given that energy and direction.
  void Boost(G4double totalEnergy, const G4ThreeVector& momentumDirection);
  // From the rest frame to the frame where the rest frame moves with
  // velocity beta (in units of c). The parent particle is left as it is.
  void Boost(G4double betax, G4double betay, G4double betaz);

  // Whether the daughters, with the local deposit, carry the parent's energy
  // and momentum (to a relative 1e-9); prints the balance when they do not.
  // Electrons that a decay takes from the atom (G4NuclearDecayChannel)
  // bring their rest energy, which is allowed for.
  G4bool IsChecked() const;

  void DumpInfo() const;

private:
  void Clear();
  void CopyFrom(const G4DecayProducts& right);

  G4DynamicParticle* theParentParticle = nullptr;
  std::vector<G4DynamicParticle*> theProductVector;
  G4double theLocalEnergyDeposit = 0.0;
};

#endif
