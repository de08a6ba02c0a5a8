/*
 * Finds nuclei by Z, A and level or energy, and creates those that do not exist yet. A request is
 * checked, looked up in fByZA, then tried as a light ion if it is a ground state, and only then
 * built by CreateIon(). Constructing a G4Ions makes it join the particle table, which calls back
 * Insert() to fill the list and the index kept here. Lookup, naming and creation share one level
 * tolerance, so that they agree on what counts as the ground state.
 */
#include "G4IonTable.hh"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "G4Alpha.hh"
#include "G4Deuteron.hh"
#include "G4He3.hh"
#include "G4Ions.hh"
#include "G4NucleiProperties.hh"
#include "G4NuclideTable.hh"
#include "G4ParticleTable.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "G4Triton.hh"

namespace
{
// Ordered by Z without gaps, starting at hydrogen: the symbol of Z is at index Z - 1.
const char* const kElementSymbols[] = {
  "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
  "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
  "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
  "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
  "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
  "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
  "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};
constexpr G4int kNumberOfElements = static_cast<G4int>(std::size(kElementSymbols));

// Ground states that are particles of their own class.
const char* lightIonName(G4int Z, G4int A)
{
  // These five cases must match GetLightIon() and the names in IsLightIon().
  if (Z == 1 && A == 1) return "proton";
  if (Z == 1 && A == 2) return "deuteron";
  if (Z == 1 && A == 3) return "triton";
  if (Z == 2 && A == 3) return "He3";
  if (Z == 2 && A == 4) return "alpha";
  return nullptr;
}

// A has three digits in the nucleus code, and KeyOf() multiplies Z by 1000, so a larger A would
// run into the digits of Z in both.
constexpr G4int kMaxA = 999;
}  // namespace

G4IonTable::G4IonTable() = default;
G4IonTable::~G4IonTable() = default;

G4IonTable* G4IonTable::GetIonTable() { return G4ParticleTable::GetParticleTable()->GetIonTable(); }

G4double G4IonTable::GetLevelTolerance()
{
  return G4NuclideTable::GetNuclideTable()->GetLevelTolerance();
}

G4bool G4IonTable::CheckArguments(const char* where, G4int Z, G4int A, G4double E)
{
  // A >= Z also bounds Z by kMaxA. A NaN energy fails the comparison and is refused as well.
  if (Z >= 1 && A >= Z && A <= kMaxA && E >= 0.0) return true;
  G4ExceptionDescription ed;
  ed << "No nucleus can be made with Z = " << Z << ", A = " << A << ", E = " << E / keV
     << " keV (1 <= Z <= A <= " << kMaxA << ", E >= 0).";
  G4Exception(where, "PART107", JustWarning, ed);
  return false;
}

G4ParticleDefinition* G4IonTable::GetIon(G4int Z, G4int A, G4int lvl)
{
  // The literal 0.0 selects the energy overload; an integer 0 would call this method again without
  // end.
  if (lvl == 0) return GetIon(Z, A, 0.0);
  if (!CheckArguments("G4IonTable::GetIon()", Z, A, 0.0)) return nullptr;
  // Level 9 is left out because it marks a state known only by its energy and so does not name a
  // single level. A code ending in 9 therefore reaches the warning below.
  if (lvl > 0 && lvl < 9) {
    if (G4ParticleDefinition* ion = FindIon(Z, A, lvl)) return ion;
    // The level is turned into the table's energy and spin, so a request by level and one by that
    // energy lead to the same ion.
    if (const auto* isomer = G4NuclideTable::GetNuclideTable()->FindIsomer(Z, A, lvl))
      return GetIon(Z, A, isomer->energy, isomer->twoJ);
  }
  G4ExceptionDescription ed;
  ed << "Isomer level " << lvl << " of Z = " << Z << ", A = " << A
     << " is not known; ask for the excitation energy instead.";
  G4Exception("G4IonTable::GetIon()", "PART105", JustWarning, ed);
  return nullptr;
}

G4ParticleDefinition* G4IonTable::GetIon(G4int Z, G4int A, G4double E, G4int J)
{
  if (!CheckArguments("G4IonTable::GetIon()", Z, A, E)) return nullptr;
  if (G4ParticleDefinition* ion = FindIon(Z, A, E, J)) return ion;
  // Must come before CreateIon(), which would otherwise build a second, generic definition of a
  // light nucleus.
  if (E <= GetLevelTolerance()) {
    if (G4ParticleDefinition* light = GetLightIon(Z, A)) return light;
  }
  return CreateIon(Z, A, E, J, -1);
}

G4ParticleDefinition* G4IonTable::GetIon(G4int encoding)
{
  G4int Z = 0;
  G4int A = 0;
  G4double E = 0.0;
  G4int lvl = 0;
  if (!GetNucleusByEncoding(encoding, Z, A, E, lvl)) {
    G4ExceptionDescription ed;
    ed << encoding << " is not the code of a nucleus.";
    G4Exception("G4IonTable::GetIon()", "PART106", JustWarning, ed);
    return nullptr;
  }
  // The decoded E is always zero and is not passed on; the level digit alone selects the state.
  return GetIon(Z, A, lvl);
}

G4ParticleDefinition* G4IonTable::FindIon(G4int Z, G4int A, G4int lvl)
{
  // Ground states are searched by energy because a definition that is not a G4Ions, having no
  // isomer level, would be missed by the cast below.
  if (lvl == 0) return FindIon(Z, A, 0.0);
  const auto range = fByZA.equal_range(KeyOf(Z, A));
  for (auto it = range.first; it != range.second; ++it) {
    const auto* ion = dynamic_cast<const G4Ions*>(it->second);
    // Several states may carry level 9; the first one met is returned.
    if (ion != nullptr && ion->GetIsomerLevel() == lvl) return it->second;
  }
  return nullptr;
}

G4ParticleDefinition* G4IonTable::FindIon(G4int Z, G4int A, G4double E, G4int /*J*/)
{
  const G4double tolerance = GetLevelTolerance();
  const auto range = fByZA.equal_range(KeyOf(Z, A));
  for (auto it = range.first; it != range.second; ++it) {
    // The spin takes no part in the match: an ion made earlier with another J is returned as it
    // is.
    if (std::abs(ExcitationOf(it->second) - E) <= tolerance) return it->second;
  }
  return nullptr;
}

G4ParticleDefinition* G4IonTable::GetLightIon(G4int Z, G4int A) const
{
  // Made here if no physics list has constructed them yet, so that a light
  // ion always has one definition and one name.
  if (Z == 1 && A == 1) return G4Proton::Definition();
  if (Z == 1 && A == 2) return G4Deuteron::Definition();
  if (Z == 1 && A == 3) return G4Triton::Definition();
  if (Z == 2 && A == 3) return G4He3::Definition();
  if (Z == 2 && A == 4) return G4Alpha::Definition();
  return nullptr;
}

G4ParticleDefinition* G4IonTable::CreateIon(G4int Z, G4int A, G4double E, G4int J, G4int lvl)
{
  // Snapped to exactly zero so that the name, mass and code are those of the ground state, and so
  // that the comparison with 0.0 below is reliable.
  if (E <= GetLevelTolerance()) E = 0.0;
  const G4NuclideTable::Level* level = G4NuclideTable::GetNuclideTable()->FindLevel(Z, A, E);
  G4int isomer = lvl;
  // A negative lvl asks for the digit to be derived: 0 for the ground state, the table's isomer
  // number if it has one, otherwise 9.
  if (isomer < 0) {
    if (E == 0.0)
      isomer = 0;
    else
      isomer = level != nullptr && level->isomer > 0 ? level->isomer : 9;
  }
  G4int twoJ = J;
  // J is twice the spin. Without a given or tabulated value, even A gets 0 and odd A gets 1, that
  // is spin 1/2.
  if (twoJ <= 0) twoJ = level != nullptr ? level->twoJ : (A % 2 == 0 ? 0 : 1);
  // Mean life is half-life / ln 2: a half-life of 10 s gives about 14.4 s. An unknown level gets
  // -1, and any negative lifetime marks the ion stable below.
  const G4double lifetime = level != nullptr ? level->halfLife / std::log(2.0) : -1.0;

  const G4String name = GetIonName(Z, A, E);
  const G4double mass = GetNucleusMass(Z, A) + E;
  const G4int encoding = GetNucleusEncoding(Z, A, E, isomer);

  // A name can only be taken by the ion it stands for; anything else with
  // that name is an error of whoever made it.
  if (G4ParticleTable::GetParticleTable()->contains(name)) {
    G4ExceptionDescription ed;
    ed << "The name " << name << " is already taken by a particle that is not this nucleus.";
    G4Exception("G4IonTable::CreateIon()", "PART108", JustWarning, ed);
    return nullptr;
  }
  // The pointer is not stored here, since the ion's own construction registers it. The name must
  // be checked before this point, while nothing has been registered yet.
  auto* ion = new G4Ions(name, mass, 0.0, Z * eplus, twoJ, +1, 0, 0, 0, 0, "nucleus", 0, A,
                         encoding, lifetime < 0.0, lifetime, nullptr, false, "generic", 0, E,
                         isomer);
  // An ion made on demand, after the physics list has given GenericIon its
  // processes, is tracked with them: it shares GenericIon's process manager.
  if (const G4ParticleDefinition* generic = G4ParticleTable::GetParticleTable()->GetGenericIon())
    ion->SetProcessManager(generic->GetProcessManager());
  return ion;
}

G4String G4IonTable::SymbolName(G4int Z, G4int A)
{
  // Beyond the known elements: "E119-300".
  if (Z < 1 || Z > kNumberOfElements) return "E" + std::to_string(Z) + "-" + std::to_string(A);
  // Z = 6 and A = 12 give "C12".
  return kElementSymbols[Z - 1] + std::to_string(A);
}

G4String G4IonTable::GetIonName(G4int Z, G4int A, G4int lvl) const
{
  if (lvl <= 0) {
    if (const char* light = lightIonName(Z, A)) return light;
  }
  G4String name = SymbolName(Z, A);
  if (lvl > 0) name += "[" + std::to_string(lvl) + "]";
  return name;
}

G4String G4IonTable::GetIonName(G4int Z, G4int A, G4double E) const
{
  // With two arguments this calls the level overload at level 0, which also gives the light ions
  // their own names.
  if (E <= GetLevelTolerance()) return GetIonName(Z, A);
  // Excited light nuclei keep the symbol form too: "He4[20000.000]".
  char energy[64];
  std::snprintf(energy, sizeof energy, "[%.3f]", E / keV);
  return SymbolName(Z, A) + energy;
}

G4int G4IonTable::GetNucleusEncoding(G4int Z, G4int A, G4double E, G4int lvl)
{
  if (Z == 1 && A == 1 && E <= 0.0 && lvl <= 0) return 2212;
  // Z = 56, A = 137 and level 1 give 1000000000 + 560000 + 1370 + 1 = 1000561371; with level 0 and
  // a positive energy the last digit is 9.
  G4int encoding = 1000000000 + Z * 10000 + A * 10;
  if (lvl > 0 && lvl < 10)
    encoding += lvl;
  else if (E > 0.0)
    encoding += 9;
  return encoding;
}

G4bool G4IonTable::GetNucleusByEncoding(G4int encoding, G4int& Z, G4int& A, G4double& E,
                                        G4int& lvl)
{
  // A code carries no energy, so E is zero even for an excited state; lvl tells the two apart.
  E = 0.0;
  if (encoding == 2212) {
    Z = 1;
    A = 1;
    lvl = 0;
    return true;
  }
  if (encoding < 1000000000 || encoding > 1009999999) return false;
  const G4int body = encoding - 1000000000;
  // The digit after the leading 10 counts strange quarks; hypernuclei are
  // not made here.
  if (body / 10000000 != 0) return false;
  // For 1000020030 the body is 20030: Z = 2, A = 2003 % 1000 = 3 and lvl = 0.
  Z = (body / 10000) % 1000;
  A = (body / 10) % 1000;
  lvl = body % 10;
  return Z >= 1 && A >= Z;
}

G4double G4IonTable::GetNucleusMass(G4int Z, G4int A, G4int /*nL*/, G4int /*lvl*/) const
{
  // Z = 0 is accepted here, unlike in CheckArguments().
  if (Z < 0 || A < 1 || Z > A) {
    G4ExceptionDescription ed;
    ed << "No nucleus has Z = " << Z << " and A = " << A << ".";
    G4Exception("G4IonTable::GetNucleusMass()", "PART107", JustWarning, ed);
    return 0.0;
  }
  // This call takes A before Z.
  return G4NucleiProperties::GetNuclearMass(A, Z);
}

G4double G4IonTable::GetIonMass(G4int Z, G4int A, G4int nL, G4int lvl) const
{
  return GetNucleusMass(Z, A, nL, lvl);
}

G4bool G4IonTable::IsIon(const G4ParticleDefinition* particle)
{
  if (particle == nullptr) return false;
  // The baryon number excludes a "nucleus" with a negative or zero count; the proton is recognised
  // by name below.
  if (particle->GetParticleType() == "nucleus") return particle->GetBaryonNumber() > 0;
  return particle->GetParticleName() == "proton";
}

G4bool G4IonTable::IsLightIon(const G4ParticleDefinition* particle)
{
  if (particle == nullptr) return false;
  const G4String& name = particle->GetParticleName();
  return name == "proton" || name == "deuteron" || name == "triton" || name == "He3" ||
         name == "alpha";
}

G4int G4IonTable::GetNumberOfElements() const { return kNumberOfElements; }

const G4String& G4IonTable::GetElementName(G4int Z)
{
  // Built once and kept, so the returned reference stays valid; an out-of-range Z gets a reference
  // to an empty static string.
  static const std::vector<G4String> names(std::begin(kElementSymbols), std::end(kElementSymbols));
  static const G4String none;
  return (Z >= 1 && Z <= kNumberOfElements) ? names[Z - 1] : none;
}

G4ParticleDefinition* G4IonTable::GetParticle(G4int index) const
{
  if (index < 0 || index >= Entries()) return nullptr;
  return fIonList[index];
}

G4bool G4IonTable::Contains(const G4ParticleDefinition* particle) const
{
  return std::find(fIonList.begin(), fIonList.end(), particle) != fIonList.end();
}

void G4IonTable::Insert(G4ParticleDefinition* particle)
{
  // Null and repeated insertions are ignored, so a particle has at most one entry in the list and
  // in the index.
  if (particle == nullptr || Contains(particle)) return;
  // Listed before its code is examined: a particle without a nucleus code, such as one with code
  // 0, is counted but cannot be found by Z and A.
  fIonList.push_back(particle);
  G4int Z = 0;
  G4int A = 0;
  G4double E = 0.0;
  G4int lvl = 0;
  // Called while the particle is still being constructed: only what its base
  // already holds (the code) may be read.
  if (GetNucleusByEncoding(particle->GetPDGEncoding(), Z, A, E, lvl))
    fByZA.emplace(KeyOf(Z, A), particle);
}

void G4IonTable::Remove(G4ParticleDefinition* particle)
{
  fIonList.erase(std::remove(fIonList.begin(), fIonList.end(), particle), fIonList.end());
  // Compares addresses across the whole index instead of computing the key, so the particle itself
  // is never read. erase() returns the next valid iterator, hence no increment in that branch.
  for (auto it = fByZA.begin(); it != fByZA.end();) {
    if (it->second == particle)
      it = fByZA.erase(it);
    else
      ++it;
  }
}

G4double G4IonTable::ExcitationOf(const G4ParticleDefinition* particle)
{
  // A definition that is not a G4Ions counts as a ground state, which lets FindIon() match the
  // proton at zero energy.
  const auto* ion = dynamic_cast<const G4Ions*>(particle);
  return ion != nullptr ? ion->GetExcitationEnergy() : 0.0;
}

void G4IonTable::DumpTable(const G4String& particle_name) const
{
  for (const G4ParticleDefinition* ion : fIonList) {
    if (particle_name == "ALL" || particle_name == "all" || ion->GetParticleName() == particle_name)
      ion->DumpTable();
  }
}
