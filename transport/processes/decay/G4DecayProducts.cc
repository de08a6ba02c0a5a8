/*
 * Holds the outcome of one decay: a copy of the parent, the daughters, and the energy left on the
 * spot. Daughters are pushed in the parent's rest frame, may be boosted together into a moving
 * frame, and are then popped by whoever takes them over. The container deletes the daughters it
 * still holds, while a popped one belongs to the caller. IsChecked compares the three parts with
 * each other, so it has to run before anything is popped.
 */
#include "G4DecayProducts.hh"

#include <cmath>

#include "G4DecayKinematics.hh"
#include "G4DynamicParticle.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4DecayProducts::G4DecayProducts() = default;

G4DecayProducts::G4DecayProducts(const G4DynamicParticle& aParticle)
  : theParentParticle(new G4DynamicParticle(aParticle))
{}

G4DecayProducts::G4DecayProducts(const G4DecayProducts& right) { CopyFrom(right); }

G4DecayProducts& G4DecayProducts::operator=(const G4DecayProducts& right)
{
  if (this != &right) {
    Clear();
    CopyFrom(right);
  }
  return *this;
}

G4DecayProducts::~G4DecayProducts() { Clear(); }

// Leaves the object empty but usable. CopyFrom depends on this: it appends products, and does not
// touch the parent pointer when the source has no parent.
void G4DecayProducts::Clear()
{
  delete theParentParticle;
  theParentParticle = nullptr;
  for (G4DynamicParticle* product : theProductVector) delete product;
  theProductVector.clear();
  theLocalEnergyDeposit = 0.0;
}

void G4DecayProducts::CopyFrom(const G4DecayProducts& right)
{
  if (right.theParentParticle != nullptr)
    theParentParticle = new G4DynamicParticle(*right.theParentParticle);
  theProductVector.reserve(right.theProductVector.size());
  for (const G4DynamicParticle* product : right.theProductVector)
    theProductVector.push_back(new G4DynamicParticle(*product));
  theLocalEnergyDeposit = right.theLocalEnergyDeposit;
}

void G4DecayProducts::SetParentParticle(const G4DynamicParticle& aParticle)
{
  delete theParentParticle;
  theParentParticle = new G4DynamicParticle(aParticle);
}

G4int G4DecayProducts::PushProducts(G4DynamicParticle* aParticle)
{
  if (aParticle != nullptr) theProductVector.push_back(aParticle);
  return entries();
}

// Takes the daughters in reverse order of pushing; nullptr ends a caller's loop. The deposit is
// not affected and can still be read afterwards.
G4DynamicParticle* G4DecayProducts::PopProducts()
{
  if (theProductVector.empty()) return nullptr;
  G4DynamicParticle* last = theProductVector.back();
  theProductVector.pop_back();
  return last;
}

G4DynamicParticle* G4DecayProducts::operator[](G4int anIndex) const
{
  if (anIndex < 0 || anIndex >= entries()) return nullptr;
  return theProductVector[anIndex];
}

// Expects the products in the parent's rest frame, and sets the parent moving along with them.
// With mass 3 and total energy 5 the kinetic energy is 2, the momentum sqrt(2 * 8) = 4 and the
// speed 0.8 c. A total energy not above the mass changes nothing.
void G4DecayProducts::Boost(G4double totalEnergy, const G4ThreeVector& momentumDirection)
{
  if (theParentParticle == nullptr) {
    G4Exception("G4DecayProducts::Boost()", "DECAY101", JustWarning,
                "No parent particle gives the mass to boost with; nothing is done.");
    return;
  }
  const G4double mass = theParentParticle->GetMass();
  const G4double kinetic = totalEnergy - mass;
  if (kinetic <= 0.0 || totalEnergy <= 0.0) return;
  const G4double momentum = std::sqrt(kinetic * (kinetic + 2.0 * mass));
  const G4ThreeVector beta = momentumDirection.unit() * (momentum / totalEnergy);
  Boost(beta.x(), beta.y(), beta.z());
  theParentParticle->SetMomentumDirection(momentumDirection);
  theParentParticle->SetKineticEnergy(kinetic);
}

// Moves the products and scales the deposit by gamma: at 0.6 c, 8 keV becomes 10 keV. The parent
// copy keeps its old motion, so IsChecked can balance only once the parent has been given the same
// boost.
void G4DecayProducts::Boost(G4double betax, G4double betay, G4double betaz)
{
  const G4ThreeVector beta(betax, betay, betaz);
  const G4double beta2 = beta.mag2();
  if (beta2 <= 0.0) return;
  if (beta2 >= 1.0) {
    G4ExceptionDescription ed;
    ed << "A boost with speed " << std::sqrt(beta2) << " c is not possible; nothing is done.";
    G4Exception("G4DecayProducts::Boost()", "DECAY102", JustWarning, ed);
    return;
  }
  for (G4DynamicParticle* product : theProductVector) G4DecayKinematics::Boost(*product, beta);
  // What stays behind is at rest in the parent's frame.
  theLocalEnergyDeposit /= std::sqrt(1.0 - beta2);
}

G4bool G4DecayProducts::IsChecked() const
{
  if (theParentParticle == nullptr) return false;
  G4double energy = theLocalEnergyDeposit;
  G4ThreeVector momentum;
  for (const G4DynamicParticle* product : theProductVector) {
    energy += product->GetTotalEnergy();
    momentum += product->GetMomentum();
  }
  const G4double parentEnergy = theParentParticle->GetTotalEnergy();
  // The relative part allows for rounding in large energies, 1 eV for a parent of 1 GeV; the fixed
  // part keeps the limit from vanishing for light parents.
  const G4double tolerance = 1.0e-9 * parentEnergy + 1.0e-3 * eV;
  const G4double gamma = parentEnergy / theParentParticle->GetMass();
  // An electron captured from the atom or ejected from it by conversion
  // adds its rest energy, which a bare nucleus does not carry: whole
  // electron masses are allowed, one for a capture and one for each
  // electron among the products at most.
  G4int electrons = 0;
  for (const G4DynamicParticle* product : theProductVector) {
    if (product->GetDefinition()->GetPDGEncoding() == 11) ++electrons;
  }
  const G4double excess = energy - parentEnergy;
  // The excess is counted in electrons moving with the parent. A capture at rest leaves 511 keV,
  // which gives 1; at gamma = 2 the same electron accounts for 1022 keV. A small deficit rounds to
  // zero and is then judged by the tolerance, while a larger one gives a negative count and fails.
  const G4double added = std::round(excess / (gamma * electron_mass_c2));
  const G4bool energyOK = added >= 0.0 && added <= electrons + 1.0 &&
                          std::abs(excess - added * gamma * electron_mass_c2) <= tolerance;
  // The deposit and the atom's electrons are at rest in the parent's frame:
  // in another they move with the parent, the electrons bringing momentum
  // in and the deposit keeping some back.
  const G4ThreeVector parentMomentum = theParentParticle->GetMomentum();
  // Momentum over energy is the parent's velocity, and a body sharing that velocity carries it
  // times its own energy. The deposit's share is added to the products' sum and the electrons'
  // share taken off; both vanish for a parent at rest.
  const G4ThreeVector atRest =
    parentMomentum / parentEnergy *
    (theLocalEnergyDeposit - std::max(0.0, added) * gamma * electron_mass_c2);
  const G4double momentumOff = (momentum + atRest - parentMomentum).mag();
  const G4bool momentumOK = momentumOff <= tolerance;
  if (energyOK && momentumOK) return true;
  G4ExceptionDescription ed;
  ed << "The products of " << theParentParticle->GetDefinition()->GetParticleName()
     << " do not balance: energy off by " << excess / keV << " keV, momentum off by "
     << momentumOff / keV << " keV/c.";
  G4Exception("G4DecayProducts::IsChecked()", "DECAY103", JustWarning, ed);
  return false;
}

void G4DecayProducts::DumpInfo() const
{
  G4cout << "decay of:" << G4endl;
  if (theParentParticle != nullptr) theParentParticle->DumpInfo();
  G4cout << theProductVector.size() << " products:" << G4endl;
  // Printed numbers start at 1, whereas operator[] counts from 0.
  for (std::size_t i = 0; i < theProductVector.size(); ++i) {
    G4cout << "product " << i + 1 << G4endl;
    theProductVector[i]->DumpInfo();
  }
  if (theLocalEnergyDeposit > 0.0)
    G4cout << "deposited on the spot: " << theLocalEnergyDeposit / keV << " keV" << G4endl;
  G4cout << "(end of the decay)" << G4endl;
}
