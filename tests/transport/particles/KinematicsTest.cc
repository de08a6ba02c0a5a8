/*
 * Checks that energy, momentum, mass and speed agree with each other in dynamic particles and in
 * the primary particles that start an event. A particle stores enough to derive the rest, so the
 * tests set one quantity and compare the others with relativistic formulas. The later tests turn
 * to ownership: a vertex owns its particles and the vertices chained after it, and the allocators'
 * in-use counts show whether everything was given back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "G4DynamicParticle.hh"
#include "G4ParticleTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4PrimaryParticle.hh"
#include "G4PrimaryVertex.hh"
#include "G4SystemOfUnits.hh"
#include "ParticleTestSupport.hh"

namespace
{
class Kinematics : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { ConstructAllParticles(); }
  // Gives null for an unknown name, so a test that reads the result through the pointer should
  // check it first, as the first test does.
  static const G4ParticleDefinition* Find(const char* name)
  {
    return G4ParticleTable::GetParticleTable()->FindParticle(name);
  }
};
}  // namespace

TEST_F(Kinematics, MomentumEnergyAndSpeedAreConsistent)
{
  struct Case
  {
    const char* name;
    G4double kineticEnergy;
  };
  const Case cases[] = {{"e-", 1.0 * keV},    {"e-", 10.0 * MeV}, {"proton", 100.0 * MeV},
                        {"proton", 1.0 * TeV}, {"alpha", 5.0 * MeV}, {"mu+", 4.0 * GeV},
                        {"gamma", 662.0 * keV}, {"neutron", 0.025 * eV}};
  // The vector (1, -2, 2) has length 3. The particles below get (3, -6, 6), of length 9 and the
  // same direction, so the constructor has to normalise it.
  const G4ThreeVector direction = G4ThreeVector(1.0, -2.0, 2.0).unit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const G4ParticleDefinition* def = Find(c.name);
    ASSERT_NE(def, nullptr);
    const G4DynamicParticle particle(def, G4ThreeVector(3.0, -6.0, 6.0), c.kineticEnergy);
    const G4double m = def->GetPDGMass();
    const G4double E = particle.GetTotalEnergy();
    const G4double p = particle.GetTotalMomentum();
    EXPECT_EQ(particle.GetDefinition(), def);
    EXPECT_EQ(particle.GetParticleDefinition(), def);
    EXPECT_DOUBLE_EQ(particle.GetMass(), m);
    EXPECT_DOUBLE_EQ(particle.GetCharge(), def->GetPDGCharge());
    EXPECT_DOUBLE_EQ(particle.GetKineticEnergy(), c.kineticEnergy);
    EXPECT_DOUBLE_EQ(E, c.kineticEnergy + m);
    // The product form avoids subtracting two nearly equal squares. The tolerance scales with E
    // squared because for fast particles the result is tiny beside it.
    EXPECT_NEAR((E - p) * (E + p), m * m, 1e-12 * E * E);
    EXPECT_NEAR((particle.GetMomentumDirection() - direction).mag(), 0.0, 1e-15);
    EXPECT_NEAR((particle.GetMomentum() - p * direction).mag(), 0.0, 1e-12 * p);
    EXPECT_NEAR(particle.GetBeta(), p / E, 1e-15);
    // The relativistic identity gamma^2 (1 - beta^2) = 1.
    if (m > 0.0) {
      const G4double gamma = E / m;
      // Here 1 - beta^2 loses digits and gamma^2 magnifies the loss: a 1 TeV proton has gamma near
      // 1067, so a factor above a million. Hence the looser tolerance.
      EXPECT_NEAR(gamma * gamma * (1.0 - particle.GetBeta() * particle.GetBeta()), 1.0, 1e-6);
    }
    // Setting the momentum back gives the same kinetic energy.
    G4DynamicParticle copy(def, particle.GetMomentum());
    // For the neutron at 0.025 eV, taking the mass away from the total energy would leave too few
    // digits for this tolerance, so the kinetic energy has to be found in another way.
    EXPECT_NEAR(copy.GetKineticEnergy(), c.kineticEnergy, 1e-12 * c.kineticEnergy);
  }
  const G4DynamicParticle photon(Find("gamma"), G4ThreeVector(0, 0, 1), 1.0 * MeV);
  EXPECT_DOUBLE_EQ(photon.GetBeta(), 1.0);
  // A thermal neutron: v = 2200 m/s.
  const G4DynamicParticle thermal(Find("neutron"), G4ThreeVector(0, 0, 1), 0.0253 * eV);
  EXPECT_NEAR(thermal.GetBeta() * c_light / (meter / s), 2200.0, 1.0);
}

TEST_F(Kinematics, EdgeValuesOfTheDynamicParticle)
{
  const G4ParticleDefinition* proton = Find("proton");
  G4DynamicParticle particle(proton, G4ThreeVector(0.0, 0.0, 1.0), 1.0 * MeV);
  // A negative kinetic energy is cut to zero. The particle is then at rest, with its mass as total
  // energy.
  particle.SetKineticEnergy(-5.0 * MeV);
  EXPECT_EQ(particle.GetKineticEnergy(), 0.0);
  EXPECT_EQ(particle.GetBeta(), 0.0);
  EXPECT_EQ(particle.GetTotalMomentum(), 0.0);
  EXPECT_DOUBLE_EQ(particle.GetTotalEnergy(), proton->GetPDGMass());

  // A zero direction keeps the previous one.
  particle.SetMomentumDirection(G4ThreeVector(0.0, 2.0, 0.0));
  particle.SetMomentumDirection(G4ThreeVector());
  EXPECT_EQ(particle.GetMomentumDirection(), G4ThreeVector(0.0, 1.0, 0.0));

  // Small momenta keep full precision: T = p^2 / 2m to first order.
  particle.SetMomentum(G4ThreeVector(1.0 * keV, 0.0, 0.0));
  const G4double m = proton->GetPDGMass();
  const G4double p = 1.0 * keV;
  // The second factor is the next term of the expansion. For p = 1 keV the kinetic energy is only
  // about 0.0005 eV, against a mass of 938 MeV.
  EXPECT_NEAR(particle.GetKineticEnergy(), p * p / (2.0 * m) * (1.0 - p * p / (4.0 * m * m)),
              1e-12 * particle.GetKineticEnergy());

  // Charge state and mass apart from the definition.
  particle.SetCharge(0);
  EXPECT_EQ(particle.GetCharge(), 0.0);
  // A new definition replaces the charge set by hand: it was 0 a line ago and is now that of the
  // positron.
  particle.SetDefinition(Find("e+"));
  EXPECT_DOUBLE_EQ(particle.GetCharge(), eplus);
  EXPECT_DOUBLE_EQ(particle.GetMass(), Find("e+")->GetPDGMass());

  // Off the mass shell: the mass follows energy and momentum.
  const G4DynamicParticle virtualPhoton(Find("gamma"), 5.0 * MeV,
                                        G4ThreeVector(0.0, 3.0, 0.0) * MeV);
  // The mass is sqrt(5^2 - 3^2) = 4 MeV, which leaves 5 - 4 = 1 MeV of kinetic energy.
  EXPECT_NEAR(virtualPhoton.GetMass(), 4.0 * MeV, 1e-12);
  EXPECT_NEAR(virtualPhoton.GetKineticEnergy(), 1.0 * MeV, 1e-12);
  // From p^2 = T^2 + 2 T m with T = 2 MeV, about 61.3 MeV/c for the proton. Energy and momentum
  // then fit the proton's own mass.
  const G4double pz = std::sqrt(2.0 * 2.0 + 2.0 * 2.0 * m) * MeV;
  const G4DynamicParticle onShell(proton, m + 2.0 * MeV, G4ThreeVector(0.0, 0.0, pz));
  EXPECT_DOUBLE_EQ(onShell.GetMass(), proton->GetPDGMass());

  // Without a definition nothing breaks.
  const G4DynamicParticle empty;
  EXPECT_EQ(empty.GetDefinition(), nullptr);
  EXPECT_EQ(empty.GetBeta(), 0.0);
}

TEST_F(Kinematics, PrimaryParticleFromCodeOrDefinition)
{
  G4PrimaryParticle electron(11);
  EXPECT_EQ(electron.GetParticleDefinition(), Find("e-"));
  EXPECT_DOUBLE_EQ(electron.GetMass(), Find("e-")->GetPDGMass());
  EXPECT_DOUBLE_EQ(electron.GetCharge(), -eplus);
  electron.SetKineticEnergy(1.0 * MeV);
  electron.SetMomentumDirection(G4ThreeVector(0.0, 0.0, -4.0));
  EXPECT_EQ(electron.GetMomentumDirection(), G4ThreeVector(0.0, 0.0, -1.0));
  EXPECT_DOUBLE_EQ(electron.GetTotalEnergy(), 1.0 * MeV + electron.GetMass());
  const G4double p = electron.GetTotalMomentum();
  // The same relation written as T (T + 2m): 1 MeV times 2.022 MeV for the electron.
  EXPECT_NEAR(p * p, 1.0 * MeV * (1.0 * MeV + 2.0 * electron.GetMass()), 1e-12);
  EXPECT_NEAR(electron.GetPz(), -p, 1e-12);
  electron.SetCharge(0.0);
  EXPECT_EQ(electron.GetCharge(), 0.0);
  electron.SetPolarization(1.0, 0.0, 0.0);
  EXPECT_EQ(electron.GetPolarization(), G4ThreeVector(1.0, 0.0, 0.0));

  G4PrimaryParticle proton(Find("proton"), 0.0, 0.0, 500.0 * MeV);
  EXPECT_EQ(proton.GetPDGcode(), 2212);
  EXPECT_NEAR(proton.GetTotalMomentum(), 500.0 * MeV, 1e-9);
  // Setting the total energy fixes the kinetic energy as what exceeds the mass, here 50 MeV,
  // whatever momentum was given before.
  proton.SetTotalEnergy(proton.GetMass() + 50.0 * MeV);
  EXPECT_NEAR(proton.GetKineticEnergy(), 50.0 * MeV, 1e-9);

  // The last argument is the total energy, so the mass follows from 25 - 9 = 16 and is 4 MeV,
  // although the code is that of the photon.
  G4PrimaryParticle fromFourMomentum(22, 3.0 * MeV, 0.0, 0.0, 5.0 * MeV);
  EXPECT_NEAR(fromFourMomentum.GetMass(), 4.0 * MeV, 1e-12);
  EXPECT_NEAR(fromFourMomentum.GetKineticEnergy(), 1.0 * MeV, 1e-12);

  // An unknown code leaves no definition; the kinematics still work.
  G4PrimaryParticle unknown(987654);
  EXPECT_EQ(unknown.GetParticleDefinition(), nullptr);
  EXPECT_EQ(unknown.GetPDGcode(), 987654);
  unknown.SetKineticEnergy(-1.0);
  EXPECT_EQ(unknown.GetKineticEnergy(), 0.0);
}

TEST_F(Kinematics, VertexOwnsAndIndexesItsParticles)
{
  // The pools are shared by the whole process, so the counts are compared with these starting
  // values and not with zero.
  const std::size_t particlesBefore = G4PrimaryParticleAllocator().GetInUse();
  const std::size_t verticesBefore = G4PrimaryVertexAllocator().GetInUse();
  {
    auto* vertex = new G4PrimaryVertex(G4ThreeVector(1.0, 2.0, 3.0) * mm, 4.0 * ns);
    EXPECT_EQ(vertex->GetNumberOfParticle(), 0);
    EXPECT_EQ(vertex->GetPrimary(), nullptr);
    G4PrimaryParticle* first = new G4PrimaryParticle(11);
    G4PrimaryParticle* second = new G4PrimaryParticle(22);
    G4PrimaryParticle* third = new G4PrimaryParticle(2212);
    // A particle that brings a follower of its own.
    second->SetNext(third);
    vertex->SetPrimary(first);
    // The second particle brings the third along, so this call adds two and the count reaches 3.
    // The null after it adds nothing.
    vertex->SetPrimary(second);
    vertex->SetPrimary(nullptr);
    EXPECT_EQ(vertex->GetNumberOfParticle(), 3);
    EXPECT_EQ(vertex->GetPrimary(0), first);
    EXPECT_EQ(vertex->GetPrimary(1), second);
    EXPECT_EQ(vertex->GetPrimary(2), third);
    EXPECT_EQ(vertex->GetPrimary(3), nullptr);
    EXPECT_EQ(vertex->GetPrimary(-1), nullptr);
    EXPECT_EQ(vertex->GetPosition(), G4ThreeVector(1.0, 2.0, 3.0));
    EXPECT_EQ(vertex->GetT0(), 4.0 * ns);

    auto* next = new G4PrimaryVertex(0.0, 0.0, 0.0, 0.0);
    next->SetPrimary(new G4PrimaryParticle(13));
    vertex->SetNext(next);
    // The vertex already has a follower, so the new one goes to the end of the chain, behind it,
    // and does not replace it.
    vertex->SetNext(new G4PrimaryVertex());
    EXPECT_EQ(vertex->GetNext(), next);
    EXPECT_NE(next->GetNext(), nullptr);
    first->SetDaughter(new G4PrimaryParticle(22));
    // Five particles are the three of the first vertex, the one of the second and the daughter;
    // the three vertices are the first and its two followers.
    EXPECT_EQ(G4PrimaryParticleAllocator().GetInUse(), particlesBefore + 5);
    EXPECT_EQ(G4PrimaryVertexAllocator().GetInUse(), verticesBefore + 3);
    // One delete is enough and the only one allowed: the vertex owns all the rest, and deleting a
    // particle or follower separately would free it twice.
    delete vertex;
  }
  // Deleting the first vertex releases every vertex, particle and daughter.
  EXPECT_EQ(G4PrimaryParticleAllocator().GetInUse(), particlesBefore);
  EXPECT_EQ(G4PrimaryVertexAllocator().GetInUse(), verticesBefore);
}

TEST_F(Kinematics, DynamicParticlesComeFromThePool)
{
  const std::size_t before = G4DynamicParticleAllocator().GetInUse();
  auto* particle = new G4DynamicParticle(Find("e-"), G4ThreeVector(0, 0, 1), 1.0 * MeV);
  // The copy is an object of its own in the pool, so each of the two needs its own delete.
  auto* copy = new G4DynamicParticle(*particle);
  EXPECT_EQ(G4DynamicParticleAllocator().GetInUse(), before + 2);
  EXPECT_DOUBLE_EQ(copy->GetKineticEnergy(), 1.0 * MeV);
  delete particle;
  delete copy;
  EXPECT_EQ(G4DynamicParticleAllocator().GetInUse(), before);
}
