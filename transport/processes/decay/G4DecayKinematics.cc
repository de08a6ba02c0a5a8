#include "G4DecayKinematics.hh"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4MuonDecayChannel.hh"
#include "G4NeutronBetaDecayChannel.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "G4VKinematicDecayChannel.hh"
#include "Randomize.hh"

namespace
{
constexpr G4int kMaxDaughters = 5;

G4bool isNeutrino(const G4ParticleDefinition* p)
{
  const G4int code = std::abs(p->GetPDGEncoding());
  return code == 12 || code == 14 || code == 16;
}

// How many of the three daughters have the PDG code (either sign), and how
// many are neutrinos.
G4int countCode(const G4ParticleDefinition* const d[], G4int code)
{
  G4int n = 0;
  for (G4int i = 0; i < 3; ++i) {
    if (std::abs(d[i]->GetPDGEncoding()) == code) ++n;
  }
  return n;
}

G4int countNeutrinos(const G4ParticleDefinition* const d[])
{
  G4int n = 0;
  for (G4int i = 0; i < 3; ++i) {
    if (isNeutrino(d[i])) ++n;
  }
  return n;
}

// The plain channels of the particle definitions whose physics is known to
// be more than phase space.
G4bool isMuonDecay(const G4ParticleDefinition* parent, const G4ParticleDefinition* const d[],
                   G4int n)
{
  return n == 3 && std::abs(parent->GetPDGEncoding()) == 13 && countCode(d, 11) == 1 &&
         countNeutrinos(d) == 2;
}

G4bool isNeutronBetaDecay(const G4ParticleDefinition* parent,
                          const G4ParticleDefinition* const d[], G4int n)
{
  return n == 3 && std::abs(parent->GetPDGEncoding()) == 2112 && countCode(d, 2212) == 1 &&
         countCode(d, 11) == 1 && countNeutrinos(d) == 1;
}

G4NeutronBetaDecayChannel& neutronChannelFor(const G4ParticleDefinition* parent)
{
  // One channel per parent, made on first use, so that its spectrum is
  // tabulated once.
  static std::map<const G4ParticleDefinition*, std::unique_ptr<G4NeutronBetaDecayChannel>>
    channels;
  auto& channel = channels[parent];
  if (!channel)
    channel = std::make_unique<G4NeutronBetaDecayChannel>(parent->GetParticleName(), 1.0);
  return *channel;
}
}  // namespace

G4DecayProducts* G4DecayKinematics::DecayIt(G4VDecayChannel& channel, G4double parentMass)
{
  if (auto* own = dynamic_cast<G4VKinematicDecayChannel*>(&channel))
    return own->DecayIt(parentMass);

  const G4ParticleDefinition* parent = channel.GetParent();
  const G4int n = channel.GetNumberOfDaughters();
  std::array<const G4ParticleDefinition*, kMaxDaughters> daughters{};
  G4bool known = parent != nullptr && n >= 1 && n <= kMaxDaughters;
  for (G4int i = 0; known && i < n; ++i) {
    daughters[i] = channel.GetDaughter(i);
    known = daughters[i] != nullptr;
  }
  if (!known) {
    G4ExceptionDescription ed;
    ed << "A decay channel of " << channel.GetParentName()
       << " names a particle the particle table does not know; no decay.";
    G4Exception("G4DecayKinematics::DecayIt()", "DECAY201", JustWarning, ed);
    return nullptr;
  }
  const G4double mass = parentMass >= 0.0 ? parentMass : parent->GetPDGMass();
  if (isMuonDecay(parent, daughters.data(), n)) {
    const G4ParticleDefinition* lepton = nullptr;
    const G4ParticleDefinition* nu[2] = {nullptr, nullptr};
    G4int k = 0;
    for (G4int i = 0; i < 3; ++i) {
      if (isNeutrino(daughters[i]))
        nu[k++] = daughters[i];
      else
        lepton = daughters[i];
    }
    return G4MuonDecayChannel::MichelDecay(parent, mass, lepton, nu[0], nu[1]);
  }
  if (isNeutronBetaDecay(parent, daughters.data(), n))
    return neutronChannelFor(parent).DecayIt(mass);
  return PhaseSpace(parent, mass, daughters.data(), n);
}

G4double G4DecayKinematics::TwoBodyMomentum(G4double q, G4double m1, G4double m2)
{
  if (q <= 0.0) return 0.0;
  // p = sqrt(lambda(M^2, m1^2, m2^2)) / 2M, factorised through q = M - m1 - m2
  // so that a small release between heavy bodies keeps its digits.
  const G4double M = q + m1 + m2;
  const G4double product = q * (q + 2.0 * (m1 + m2)) * (q + 2.0 * m1) * (q + 2.0 * m2);
  return std::sqrt(product) / (2.0 * M);
}

G4double G4DecayKinematics::BetaEndpoint(G4double q, G4double M, G4double leptonMass)
{
  if (q <= 0.0 || M <= 0.0) return 0.0;
  return q * (2.0 * M - 2.0 * leptonMass - q) / (2.0 * M);
}

void G4DecayKinematics::BetaMomenta(G4double q, G4double M, G4double leptonMass, G4double T,
                                    G4ThreeVector& lepton, G4ThreeVector& neutrino,
                                    G4ThreeVector& nucleus)
{
  const G4double endpoint = BetaEndpoint(q, M, leptonMass);
  T = std::clamp(T, 0.0, endpoint);
  const G4double p = std::sqrt(T * (T + 2.0 * leptonMass));
  lepton = p * IsotropicDirection();
  const G4ThreeVector n = IsotropicDirection();
  // With W = M - E the energy left to the nucleus and the neutrino and
  // mD the nucleus' mass, energy and momentum conservation give
  // E_nu = (W^2 - mD^2 - p^2) / 2 (W + p.n); W - mD = q - T is exact.
  const G4double mD = M - leptonMass - q;
  const G4double W = M - leptonMass - T;
  const G4double numerator = (q - T) * (W + mD) - p * p;
  const G4double energy = std::max(0.0, numerator / (2.0 * (W + lepton.dot(n))));
  neutrino = energy * n;
  nucleus = -(lepton + neutrino);
}

G4ThreeVector G4DecayKinematics::IsotropicDirection()
{
  const G4double cosTheta = 2.0 * G4UniformRand() - 1.0;
  const G4double sinTheta = std::sqrt(std::max(0.0, (1.0 - cosTheta) * (1.0 + cosTheta)));
  const G4double phi = twopi * G4UniformRand();
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

G4ThreeVector G4DecayKinematics::Boost(const G4ThreeVector& momentum, G4double mass,
                                       const G4ThreeVector& beta)
{
  const G4double beta2 = beta.mag2();
  if (beta2 <= 0.0) return momentum;
  const G4double gamma = 1.0 / std::sqrt(1.0 - beta2);
  const G4double energy = std::sqrt(momentum.mag2() + mass * mass);
  // (gamma - 1) / beta^2 written as gamma^2 / (gamma + 1), which does not
  // cancel for the slow boosts of recoiling nuclei.
  const G4double factor = gamma * gamma / (gamma + 1.0) * beta.dot(momentum) + gamma * energy;
  return momentum + factor * beta;
}

void G4DecayKinematics::Boost(G4DynamicParticle& particle, const G4ThreeVector& beta)
{
  if (beta.mag2() <= 0.0) return;
  const G4ThreeVector boosted = Boost(particle.GetMomentum(), particle.GetMass(), beta);
  if (boosted.mag2() > 0.0) particle.SetMomentum(boosted);
}

G4DecayProducts* G4DecayKinematics::PhaseSpace(const G4ParticleDefinition* parent,
                                               G4double parentMass,
                                               const G4ParticleDefinition* const daughters[],
                                               G4int n)
{
  if (parent == nullptr || n < 1 || n > kMaxDaughters) return nullptr;
  std::array<G4double, kMaxDaughters> m{};
  G4double sum = 0.0;
  for (G4int i = 0; i < n; ++i) {
    if (daughters[i] == nullptr) return nullptr;
    m[i] = daughters[i]->GetPDGMass();
    sum += m[i];
  }
  const G4double T = parentMass - sum;
  if (T < 0.0) {
    G4ExceptionDescription ed;
    ed << parent->GetParticleName() << " of mass " << parentMass / MeV
       << " MeV is too light for this channel (daughters " << sum / MeV << " MeV); no decay.";
    G4Exception("G4DecayKinematics::PhaseSpace()", "DECAY202", JustWarning, ed);
    return nullptr;
  }

  auto* products =
    new G4DecayProducts(G4DynamicParticle(parent, G4ThreeVector(0, 0, 1), 0.0, parentMass));
  if (n == 1) {
    // Nothing to share: the daughter stays at rest and the rest is left here.
    products->PushProducts(new G4DynamicParticle(daughters[0], G4ThreeVector(0, 0, 1), 0.0));
    products->SetLocalEnergyDeposit(T);
    return products;
  }

  std::array<G4ThreeVector, kMaxDaughters> p{};
  if (n == 2) {
    const G4double pStar = TwoBodyMomentum(T, m[0], m[1]);
    const G4ThreeVector d = IsotropicDirection();
    p[0] = pStar * d;
    p[1] = -pStar * d;
  }
  else {
    // Raubold-Lynch: intermediate invariant masses M_k of the first k+1
    // daughters from sorted uniform numbers, weighted by the product of the
    // two-body momenta, accepted against its upper bound.
    G4double maxWeight = 1.0;
    G4double lower = m[0];
    G4double upper = m[0] + T;
    for (G4int k = 1; k < n; ++k) {
      upper += m[k];
      maxWeight *= TwoBodyMomentum(upper - lower - m[k], lower, m[k]);
      lower += m[k];
    }
    std::array<G4double, kMaxDaughters> M{};
    constexpr G4int kMaxTries = 100000;
    for (G4int attempt = 0; attempt < kMaxTries; ++attempt) {
      std::array<G4double, kMaxDaughters> r{};
      for (G4int k = 0; k < n - 2; ++k) r[k] = G4UniformRand();
      std::sort(r.begin(), r.begin() + (n - 2));
      M[0] = m[0];
      G4double partial = m[0];
      for (G4int k = 1; k < n - 1; ++k) {
        partial += m[k];
        M[k] = partial + r[k - 1] * T;
      }
      M[n - 1] = parentMass;
      G4double weight = 1.0;
      for (G4int k = 1; k < n; ++k) weight *= TwoBodyMomentum(M[k] - M[k - 1] - m[k], M[k - 1], m[k]);
      if (weight >= G4UniformRand() * maxWeight) break;
    }
    // Build from the innermost pair outwards: in the frame of M_k the block
    // of the first k daughters recoils against daughter k.
    const G4double p01 = TwoBodyMomentum(M[1] - m[0] - m[1], m[0], m[1]);
    const G4ThreeVector d01 = IsotropicDirection();
    p[0] = p01 * d01;
    p[1] = -p01 * d01;
    for (G4int k = 2; k < n; ++k) {
      const G4double pk = TwoBodyMomentum(M[k] - M[k - 1] - m[k], M[k - 1], m[k]);
      const G4ThreeVector d = IsotropicDirection();
      p[k] = -pk * d;
      const G4ThreeVector beta = pk * d / std::sqrt(pk * pk + M[k - 1] * M[k - 1]);
      for (G4int i = 0; i < k; ++i) p[i] = Boost(p[i], m[i], beta);
    }
  }
  for (G4int i = 0; i < n; ++i) {
    auto* daughter = new G4DynamicParticle(daughters[i], G4ThreeVector(0, 0, 1), 0.0);
    if (p[i].mag2() > 0.0) daughter->SetMomentum(p[i]);
    products->PushProducts(daughter);
  }
  return products;
}
