#include "G4DensityEffectCalculator.hh"

#include <xraylib.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// xraylib's shells, K to Q3, and the heaviest element it describes.
constexpr int kNumberOfShells = 31;
constexpr G4int kMaxZ = 98;
constexpr G4double kLn10 = 2.302585092994046;

// Occupations and binding energies (edge energies) of an element's shells;
// empty when xraylib does not know the element or its occupations do not
// add up to Z. Valence marks the s and p electrons of the outermost
// principal shell, when that shell holds no d or f electrons.
struct ElementShell
{
  G4double electrons;
  G4double energy;
  G4bool valence;
};

// Principal quantum number and orbital angular momentum of xraylib's shell
// s (K, L1..L3, M1..M5, ...: subshells in the order s, p1/2, p3/2, d3/2, ...).
struct ShellQuantumNumbers
{
  int n;
  int l;
};

ShellQuantumNumbers QuantumNumbersOf(int s)
{
  // Subshells xraylib lists in each principal shell, K to Q.
  static constexpr int kSubshells[] = {1, 3, 5, 7, 7, 5, 3};
  int first = 0;
  for (int n = 1; n <= 7; ++n) {
    if (s < first + kSubshells[n - 1]) return {n, (s - first + 1) / 2};
    first += kSubshells[n - 1];
  }
  return {7, 0};
}

std::vector<ElementShell> ShellsOf(G4int Z)
{
  std::vector<ElementShell> shells;
  if (Z < 1 || Z > kMaxZ) return shells;
  G4double total = 0.;
  int outer = 0;
  for (int s = 0; s < kNumberOfShells; ++s) {
    const G4double electrons = ElectronConfig(Z, s, nullptr);
    if (!(electrons > 0.)) continue;
    const G4double energy = EdgeEnergy(Z, s, nullptr) * keV;
    shells.push_back({electrons, std::max(energy, 0.), false});
    outer = std::max(outer, QuantumNumbersOf(s).n);
    total += electrons;
  }
  if (std::abs(total - Z) > 1e-3) {
    shells.clear();
    return shells;
  }
  // Palladium's outermost shell is a full d shell: nothing there is free.
  G4bool openSp = true;
  for (int s = 0, i = 0; s < kNumberOfShells; ++s) {
    if (!(ElectronConfig(Z, s, nullptr) > 0.)) continue;
    const ShellQuantumNumbers q = QuantumNumbersOf(s);
    if (q.n == outer && q.l > 1) openSp = false;
    shells[i++].valence = q.n == outer && q.l <= 1;
  }
  if (!openSp)
    for (ElementShell& shell : shells) shell.valence = false;
  return shells;
}

// Elements whose condensed phase has conduction electrons: the metals, and
// silicon and germanium, whose valence electrons the oscillator treatment of
// the semiconductors also counts as free. Carbon stays bound: its forms range
// from semimetal to insulator.
G4bool Conducts(G4int Z)
{
  static constexpr G4int kInsulators[] = {1,  2,  5,  6,  7,  8,  9,  10, 15, 16, 17, 18,
                                          33, 34, 35, 36, 51, 52, 53, 54, 85, 86};
  return Z >= 1 && Z <= kMaxZ &&
         std::find(std::begin(kInsulators), std::end(kInsulators), Z) == std::end(kInsulators);
}

// A condensed material made of conducting elements only (a metal, an alloy):
// its valence electrons form one free-electron level.
G4bool IsConductor(const G4Material* material)
{
  if (material->GetState() == kStateGas) return false;
  for (size_t i = 0; i < material->GetNumberOfElements(); ++i)
    if (!Conducts((*material->GetElementVector())[i]->GetZasInt())) return false;
  return material->GetNumberOfElements() > 0;
}
}  // namespace

G4DensityEffectCalculator::G4DensityEffectCalculator(const G4Material* material,
                                                     G4double meanExcitationEnergy,
                                                     G4double plasmaEnergy)
{
  if (material == nullptr || !(meanExcitationEnergy > 0.) || !(plasmaEnergy > 0.)) return;
  const G4double electrons = material->GetTotNbOfElectPerVolume();
  if (!(electrons > 0.)) return;
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  const G4bool conductor = IsConductor(material);
  std::vector<Shell> shells;
  G4double conduction = 0.;
  for (size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const G4Element* element = (*material->GetElementVector())[i];
    const std::vector<ElementShell> own = ShellsOf(element->GetZasInt());
    if (own.empty()) return;
    // An element of non-integer Z keeps its electron count; its shells are
    // those of the nearest whole atom, scaled.
    const G4double scale = element->GetZ() / element->GetZasInt();
    for (const ElementShell& shell : own) {
      const G4double strength = atoms[i] * shell.electrons * scale / electrons;
      // The edges of a metal's valence shells are band energies measured
      // from the Fermi level (a few eV or zero, xraylib's choice): as bound
      // oscillators they would set in with a near-zero frequency and the
      // 2/3 f level shift of a bound electron, which a free electron has not.
      if (conductor && shell.valence) conduction += strength;
      else shells.push_back({strength, shell.energy / plasmaEnergy, false});
    }
  }
  if (conduction > 0.) shells.push_back({conduction, 0., true});
  fValid = FindSternheimerFactor(shells, std::log(meanExcitationEnergy / plasmaEnergy));
}

G4double G4DensityEffectCalculator::Level2(const Shell& shell, G4double rho)
{
  // A free-electron level oscillates at its own plasma frequency,
  // sqrt(f) h omega_p, whatever rho; a bound one at its scaled binding
  // energy, raised by the 2/3 f of the surrounding polarised medium.
  if (shell.free) return shell.strength;
  return sqr(rho * shell.energy) + 2. / 3. * shell.strength;
}

G4bool G4DensityEffectCalculator::FindSternheimerFactor(const std::vector<Shell>& shells,
                                                        G4double logI)
{
  // ln(I / h omega_p) as the oscillators give it rises with rho from the
  // value of oscillators at zero frequency.
  auto logExcitation = [&shells](G4double rho) {
    G4double sum = 0.;
    for (const Shell& s : shells) sum += s.strength * 0.5 * std::log(Level2(s, rho));
    return sum;
  };
  G4double low = 1e-6;
  G4double high = 1e6;
  if (!(logExcitation(low) < logI) || !(logExcitation(high) > logI)) return false;
  // Bisection in ln rho: about 90 halvings reach the rounding of a double.
  for (int i = 0; i < 200 && high > low * (1. + 1e-14); ++i) {
    const G4double mid = std::sqrt(low * high);
    if (logExcitation(mid) < logI) low = mid;
    else high = mid;
  }
  fRho = std::sqrt(low * high);
  fOscillators.clear();
  fThreshold = 0.;
  for (const Shell& s : shells) {
    Oscillator o;
    o.strength = s.strength;
    o.frequency2 = s.free ? 0. : sqr(fRho * s.energy);
    o.level2 = Level2(s, fRho);
    fThreshold = o.frequency2 > 0. ? fThreshold + o.strength / o.frequency2
                                   : std::numeric_limits<G4double>::infinity();
    fOscillators.push_back(o);
  }
  return true;
}

G4double G4DensityEffectCalculator::ComputeDensityCorrection(G4double x) const
{
  if (!fValid) return 0.;
  const G4double betaGamma2 = std::exp(2. * kLn10 * x);
  const G4double target = 1. / betaGamma2;
  if (!(fThreshold > target)) return 0.;
  // sum f_i / (nu_i^2 + L) falls with L from above the target; since the
  // strengths add up to one it is below 1 / L, so L lies under 1 / target.
  auto excess = [this, target](G4double L, G4double& slope) {
    G4double sum = 0.;
    slope = 0.;
    for (const Oscillator& o : fOscillators) {
      const G4double inverse = 1. / (o.frequency2 + L);
      sum += o.strength * inverse;
      slope -= o.strength * inverse * inverse;
    }
    return sum - target;
  };
  G4double low = 0.;
  G4double high = betaGamma2;
  G4double L = 0.5 * high;
  for (int i = 0; i < 200; ++i) {
    G4double slope;
    const G4double h = excess(L, slope);
    if (h > 0.) low = L;
    else high = L;
    // Newton, kept inside the bracket; halving where it would leave it.
    G4double next = slope < 0. ? L - h / slope : 0.5 * (low + high);
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (std::abs(next - L) <= 1e-13 * L || high - low <= 1e-13 * high) {
      L = next;
      break;
    }
    L = next;
  }
  G4double delta = 0.;
  for (const Oscillator& o : fOscillators) delta += o.strength * std::log1p(L / o.level2);
  return std::max(0., delta - L / (1. + betaGamma2));
}
