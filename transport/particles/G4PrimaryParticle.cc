/*
 * Builds, links, copies and prints the particles that a generator hands to an event. Momentum is
 * not stored: the setters reduce it to a unit direction and a kinetic energy at the current mass,
 * and the getters rebuild it from these. Type therefore has to be set before momentum, as the
 * constructors do. Siblings hang on nextParticle and decay products on daughterParticle, and
 * deleting a particle deletes both branches.
 */
#include "G4PrimaryParticle.hh"

#include <cmath>

#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4SystemOfUnits.hh"

G4Allocator<G4PrimaryParticle>& G4PrimaryParticleAllocator()
{
  static auto* allocator = new G4Allocator<G4PrimaryParticle>;
  return *allocator;
}

G4PrimaryParticle::G4PrimaryParticle() = default;

G4PrimaryParticle::G4PrimaryParticle(G4int Pcode) { SetPDGcode(Pcode); }

G4PrimaryParticle::G4PrimaryParticle(G4int Pcode, G4double px, G4double py, G4double pz)
{
  // Sets the mass that SetMomentum needs to turn momentum into kinetic energy.
  SetPDGcode(Pcode);
  SetMomentum(px, py, pz);
}

G4PrimaryParticle::G4PrimaryParticle(G4int Pcode, G4double px, G4double py, G4double pz,
                                     G4double E)
{
  // Comes first because it loads the table's mass, which Set4Momentum must then replace with the
  // one from the four-momentum.
  SetPDGcode(Pcode);
  Set4Momentum(px, py, pz, E);
}

G4PrimaryParticle::G4PrimaryParticle(const G4ParticleDefinition* Gcode)
{
  SetParticleDefinition(Gcode);
}

G4PrimaryParticle::G4PrimaryParticle(const G4ParticleDefinition* Gcode, G4double px, G4double py,
                                     G4double pz)
{
  SetParticleDefinition(Gcode);
  SetMomentum(px, py, pz);
}

G4PrimaryParticle::G4PrimaryParticle(const G4ParticleDefinition* Gcode, G4double px, G4double py,
                                     G4double pz, G4double E)
{
  SetParticleDefinition(Gcode);
  Set4Momentum(px, py, pz, E);
}

G4PrimaryParticle::~G4PrimaryParticle()
{
  // Iterative, so that a long chain of particles cannot exhaust the stack.
  G4PrimaryParticle* next = nextParticle;
  nextParticle = nullptr;
  while (next != nullptr) {
    G4PrimaryParticle* after = next->nextParticle;
    // Unlinked before the delete, so that the destructor of next finds no chain to walk and this
    // loop frees each sibling once.
    next->nextParticle = nullptr;
    delete next;
    next = after;
  }
  // Recursive, but the depth grows with the generations of decay, not with the number of siblings.
  delete daughterParticle;
}

G4PrimaryParticle::G4PrimaryParticle(const G4PrimaryParticle& right) { CopyValues(right); }

G4PrimaryParticle& G4PrimaryParticle::operator=(const G4PrimaryParticle& right)
{
  // The target keeps its own chain and daughters, which CopyValues does not touch.
  if (this != &right) CopyValues(right);
  return *this;
}

void G4PrimaryParticle::CopyValues(const G4PrimaryParticle& right)
{
  PDGcode = right.PDGcode;
  G4code = right.G4code;
  direction = right.direction;
  kinE = right.kinE;
  mass = right.mass;
  charge = right.charge;
  polarization = right.polarization;
  trackID = right.trackID;
  Weight0 = right.Weight0;
  properTime = right.properTime;
}

void G4PrimaryParticle::SetPDGcode(G4int Pcode)
{
  PDGcode = Pcode;
  G4code = G4ParticleTable::GetParticleTable()->FindParticle(Pcode);
  if (G4code != nullptr) {
    mass = G4code->GetPDGMass();
    charge = G4code->GetPDGCharge();
  }
}

void G4PrimaryParticle::SetParticleDefinition(const G4ParticleDefinition* pdef)
{
  G4code = pdef;
  // Clearing the definition keeps the code, mass and charge set earlier.
  if (pdef == nullptr) return;
  PDGcode = pdef->GetPDGEncoding();
  mass = pdef->GetPDGMass();
  charge = pdef->GetPDGCharge();
}

void G4PrimaryParticle::SetMomentumDirection(const G4ThreeVector& p)
{
  const G4double length = p.mag();
  if (length > 0.0) direction = p / length;
}

G4double G4PrimaryParticle::GetTotalMomentum() const
{
  // From p^2 = T^2 + 2Tm: kinetic energy 1 and mass 4 give sqrt(1 * 9) = 3.
  return std::sqrt(kinE * (kinE + 2.0 * mass));
}

void G4PrimaryParticle::SetMomentum(G4double px, G4double py, G4double pz)
{
  const G4ThreeVector p(px, py, pz);
  const G4double p2 = p.mag2();
  SetMomentumDirection(p);
  // Equals sqrt(p2 + m^2) - m, but avoids subtracting two nearly equal numbers when the momentum
  // is small. Momentum 3 at mass 4 gives 9 / (5 + 4) = 1. The test on p2 prevents 0 / 0 for a
  // massless particle at zero momentum.
  kinE = p2 > 0.0 ? p2 / (std::sqrt(p2 + mass * mass) + mass) : 0.0;
}

void G4PrimaryParticle::Set4Momentum(G4double px, G4double py, G4double pz, G4double E)
{
  const G4ThreeVector p(px, py, pz);
  const G4double m2 = E * E - p.mag2();
  SetMomentumDirection(p);
  // E = 5 with momentum 3 gives m2 = 16, mass 4 and kinetic energy 1. When m2 is not positive,
  // perhaps by rounding, the mass becomes 0 and the momentum read back equals E, not the length
  // passed in.
  mass = m2 > 0.0 ? std::sqrt(m2) : 0.0;
  SetKineticEnergy(E - mass);
}

void G4PrimaryParticle::SetNext(G4PrimaryParticle* np)
{
  if (np == nullptr || np == this) return;
  // Appends at the end, so repeated calls keep their order. np may bring a chain of its own, but
  // must not already be in this one, or the links would form a loop.
  G4PrimaryParticle* tail = this;
  while (tail->nextParticle != nullptr) tail = tail->nextParticle;
  tail->nextParticle = np;
}

void G4PrimaryParticle::SetDaughter(G4PrimaryParticle* np)
{
  if (np == nullptr || np == this) return;
  // Later daughters join the first one's sibling chain, so the parent points only to the first.
  if (daughterParticle == nullptr)
    daughterParticle = np;
  else
    daughterParticle->SetNext(np);
}

void G4PrimaryParticle::Print() const
{
  for (const G4PrimaryParticle* particle = this; particle != nullptr;
       particle = particle->nextParticle)
    particle->PrintOne();
}

void G4PrimaryParticle::PrintOne() const
{
  G4cout << "primary " << (G4code != nullptr ? G4code->GetParticleName() : G4String("(no type)"))
         << ", PDG " << PDGcode << ", charge " << charge / eplus << " e" << G4endl;
  const G4ThreeVector p = GetMomentum();
  G4cout << "  p = (" << p.x() / GeV << ", " << p.y() / GeV << ", " << p.z() / GeV
         << ") GeV/c, T = " << kinE / GeV << " GeV, m = " << mass / GeV << " GeV" << G4endl;
  G4cout << "  polarisation (" << polarization.x() << ", " << polarization.y() << ", "
         << polarization.z() << "), weight " << Weight0 << G4endl;
  // Negative, as in the default of -1, means that no decay time was assigned.
  if (properTime >= 0.0)
    G4cout << "  decays after a proper time of " << properTime / ns << " ns" << G4endl;
  if (daughterParticle != nullptr) {
    G4cout << "  its decay products:" << G4endl;
    // Prints the whole daughter chain, and through it further generations, before Print moves on
    // to the next sibling.
    daughterParticle->Print();
  }
}
