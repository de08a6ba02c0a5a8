/*
 * Compares the Geant4 kernel's particles and decay tables with reference data and exercises the
 * particle table's lookups, iteration, registration and removal. The fixture registers the
 * particles once and its tests then work on the same singleton, so what one test adds stays
 * visible to the next unless it is destroyed. The iteration test leaves a carbon ion behind, which
 * is why table sizes are compared with entries() and not with fixed numbers. The rows of kStandard
 * serve two tests, one for their values and one for their presence in the walk. Tests that provoke
 * an error hold a CapturedKernelErrors to read the message back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "G4Alpha.hh"
#include "G4DecayTable.hh"
#include "G4Electron.hh"
#include "G4Exception.hh"
#include "G4Gamma.hh"
#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4PionPlus.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "G4VDecayChannel.hh"
#include "ParticleTestSupport.hh"

namespace
{
class ParticleTable : public ::testing::Test
{
protected:
  // Runs once before the first test of this suite, but not for the plain TEST on G4DecayTable
  // further down, which has to build the particles itself.
  static void SetUpTestSuite() { ConstructAllParticles(); }
  // Set anew for each test, since GoogleTest makes a fresh fixture object each time, but it leads
  // to the same table.
  G4ParticleTable* table = G4ParticleTable::GetParticleTable();
};

// Values are kept in plain MeV, units of e and seconds, so the test divides the kernel's numbers
// by the unit before it compares them.
struct Expected
{
  const char* name;
  G4int code;
  G4double massMeV;
  G4double charge;       // units of e
  // Doubled so that half-integer spins stay whole: 1 for the electron's 1/2, 3 for the delta++'s
  // 3/2.
  G4int twiceSpin;
  G4double lifetimeSec;  // PDG 2022 mean life; <= 0 for stable
  const char* type;
};

// PDG 2022 (Review of Particle Physics, PTEP 2022, 083C01) and CODATA 2018
// for the light nuclei.
const Expected kStandard[] = {
  {"gamma", 22, 0.0, 0, 2, 0, "gamma"},
  {"opticalphoton", -22, 0.0, 0, 2, 0, "opticalphoton"},
  {"e-", 11, 0.51099895, -1, 1, 0, "lepton"},
  {"e+", -11, 0.51099895, +1, 1, 0, "lepton"},
  {"mu-", 13, 105.6583755, -1, 1, 2.1969811e-6, "lepton"},
  {"mu+", -13, 105.6583755, +1, 1, 2.1969811e-6, "lepton"},
  {"tau-", 15, 1776.86, -1, 1, 290.3e-15, "lepton"},
  {"tau+", -15, 1776.86, +1, 1, 290.3e-15, "lepton"},
  {"nu_e", 12, 0.0, 0, 1, 0, "lepton"},
  {"anti_nu_e", -12, 0.0, 0, 1, 0, "lepton"},
  {"nu_mu", 14, 0.0, 0, 1, 0, "lepton"},
  {"anti_nu_mu", -14, 0.0, 0, 1, 0, "lepton"},
  {"nu_tau", 16, 0.0, 0, 1, 0, "lepton"},
  {"anti_nu_tau", -16, 0.0, 0, 1, 0, "lepton"},
  {"pi+", 211, 139.57039, +1, 0, 2.6033e-8, "meson"},
  {"pi-", -211, 139.57039, -1, 0, 2.6033e-8, "meson"},
  {"pi0", 111, 134.9768, 0, 0, 8.43e-17, "meson"},
  {"kaon+", 321, 493.677, +1, 0, 1.2380e-8, "meson"},
  {"kaon-", -321, 493.677, -1, 0, 1.2380e-8, "meson"},
  {"kaon0L", 130, 497.611, 0, 0, 5.116e-8, "meson"},
  {"kaon0S", 310, 497.611, 0, 0, 0.8954e-10, "meson"},
  {"eta", 221, 547.862, 0, 0, 5.02e-19, "meson"},
  {"proton", 2212, 938.27208816, +1, 1, 0, "baryon"},
  {"anti_proton", -2212, 938.27208816, -1, 1, 0, "baryon"},
  {"neutron", 2112, 939.56542052, 0, 1, 878.4, "baryon"},
  {"anti_neutron", -2112, 939.56542052, 0, 1, 878.4, "baryon"},
  {"lambda", 3122, 1115.683, 0, 1, 2.617e-10, "baryon"},
  {"sigma+", 3222, 1189.37, +1, 1, 0.8018e-10, "baryon"},
  {"sigma-", 3112, 1197.449, -1, 1, 1.479e-10, "baryon"},
  {"deuteron", 1000010020, 1875.61294257, +1, 2, 0, "nucleus"},
  {"triton", 1000010030, 2808.92113298, +1, 1, 5.607e8, "nucleus"},
  {"He3", 1000020030, 2808.39160743, +2, 1, 0, "nucleus"},
  {"alpha", 1000020040, 3727.3794066, +2, 0, 0, "nucleus"},
  {"u_quark", 2, 2.16, 2.0 / 3, 1, 0, "quarks"},
  {"anti_d_quark", -1, 4.67, 1.0 / 3, 1, 0, "quarks"},
  {"t_quark", 6, 172690.0, 2.0 / 3, 1, 0, "quarks"},
  {"gluon", 21, 0.0, 0, 2, 0, "gluons"},
  {"delta++", 2224, 1232.0, +2, 3, 5.63e-24, "baryon"},
};
}  // namespace

TEST_F(ParticleTable, StandardParticlesCarryTheirPdgData)
{
  for (const Expected& e : kStandard) {
    SCOPED_TRACE(e.name);
    const G4ParticleDefinition* p = table->FindParticle(e.name);
    // Ends the whole test at the first missing name, because the checks below dereference the
    // pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetParticleName(), e.name);
    EXPECT_EQ(p->GetPDGEncoding(), e.code);
    // The relative part allows the proton about 9.4e-7 MeV; the absolute part leaves massless
    // rows, where the first term is 0, a non-zero allowance.
    EXPECT_NEAR(p->GetPDGMass() / MeV, e.massMeV, 1e-9 * e.massMeV + 1e-12);
    EXPECT_NEAR(p->GetPDGCharge() / eplus, e.charge, 1e-12);
    EXPECT_EQ(p->GetPDGiSpin(), e.twiceSpin);
    EXPECT_DOUBLE_EQ(p->GetPDGSpin(), 0.5 * e.twiceSpin);
    EXPECT_EQ(p->GetParticleType(), e.type);
    if (e.lifetimeSec > 0.0) {
      EXPECT_FALSE(p->GetPDGStable());
      // Lifetimes need to agree to 0.2 % only, about 4.4e-9 s for the muon, far looser than the
      // masses.
      EXPECT_NEAR(p->GetPDGLifeTime() / s, e.lifetimeSec, 2e-3 * e.lifetimeSec);
    }
    else {
      EXPECT_TRUE(p->GetPDGStable());
      // A stable particle may carry zero or a negative lifetime such as -1, so only the sign is
      // checked.
      EXPECT_LE(p->GetPDGLifeTime(), 0.0);
    }
    // An unstable particle's width and lifetime are two faces of one number.
    if (e.lifetimeSec > 0.0 && p->GetPDGWidth() > 0.0) {
      // Their product is hbar: a delta++ living 5.63e-24 s goes with a width of about 117 MeV.
      // Particles whose width is stored as 0 are left out, as their product would be 0.
      EXPECT_NEAR(p->GetPDGWidth() * p->GetPDGLifeTime() / hbar_Planck, 1.0, 2e-3);
    }
    // Held as a std::string so that == below compares characters; on the raw pointers it would
    // compare addresses.
    const std::string type = e.type;
    // The flag does not follow from the lifetime column: quarks and the gluon have 0 there and
    // must be short-lived, while the eta with 5.02e-19 s must not be.
    EXPECT_EQ(p->IsShortLived(),
              type == "quarks" || type == "gluons" || std::string(e.name) == "delta++");
  }
}

TEST_F(ParticleTable, QuantumNumbersOfTheFamilies)
{
  EXPECT_EQ(table->FindParticle("e-")->GetLeptonNumber(), 1);
  EXPECT_EQ(table->FindParticle("anti_nu_mu")->GetLeptonNumber(), -1);
  EXPECT_EQ(table->FindParticle("proton")->GetBaryonNumber(), 1);
  EXPECT_EQ(table->FindParticle("anti_neutron")->GetBaryonNumber(), -1);
  EXPECT_EQ(table->FindParticle("alpha")->GetBaryonNumber(), 4);
  EXPECT_EQ(table->FindParticle("alpha")->GetAtomicNumber(), 2);
  EXPECT_EQ(table->FindParticle("alpha")->GetAtomicMass(), 4);
  EXPECT_EQ(table->FindParticle("proton")->GetAtomicNumber(), 1);
  // The electron is no nucleus, so its mass number is 0, whereas the proton above counts as one
  // with Z = 1.
  EXPECT_EQ(table->FindParticle("e-")->GetAtomicMass(), 0);
  EXPECT_EQ(table->FindParticle("e-")->GetParticleSubType(), "e");
  // Stored doubled like the spin: the pi+ has a third isospin component of 1, hence 2.
  EXPECT_EQ(table->FindParticle("pi+")->GetPDGiIsospin3(), 2);
  EXPECT_LT(table->FindParticle("e-")->GetPDGMagneticMoment(), 0.0);
  EXPECT_NEAR(table->FindParticle("proton")->GetPDGMagneticMoment() / nuclear_magneton,
              2.7928473, 1e-6);
  // These have definitions of their own and must not be flagged, or the iterator's default walk
  // would drop them.
  for (const char* name : {"deuteron", "alpha", "GenericIon", "proton", "e-"})
    EXPECT_FALSE(table->FindParticle(name)->IsGeneralIon()) << name;
  EXPECT_EQ(table->FindParticle("GenericIon")->GetParticleType(), "nucleus");
  EXPECT_EQ(table->FindParticle("geantino")->GetPDGCharge(), 0.0);
  EXPECT_EQ(table->FindParticle("chargedgeantino")->GetPDGCharge(), eplus);
}

// The comparisons are on addresses, not contents: each of these particles is one object however it
// is reached, so definition pointers can be compared to tell particles apart.
TEST_F(ParticleTable, SingletonAccessorsAgreeWithTheTable)
{
  EXPECT_EQ(G4Electron::Definition(), G4Electron::ElectronDefinition());
  EXPECT_EQ(G4Electron::Definition(), G4Electron::Electron());
  EXPECT_EQ(table->FindParticle("e-"), G4Electron::Definition());
  EXPECT_EQ(table->FindParticle(22), G4Gamma::GammaDefinition());
  EXPECT_EQ(table->FindParticle(2212), G4Proton::ProtonDefinition());
  EXPECT_EQ(table->FindParticle(1000020040), G4Alpha::AlphaDefinition());
  EXPECT_EQ(table->FindParticle(G4PionPlus::Definition()), G4PionPlus::Definition());
  EXPECT_TRUE(table->contains(G4Electron::Definition()));
  EXPECT_TRUE(table->contains(G4String("opticalphoton")));
}

// A miss has to come back as null, false or an empty name, without an exception.
TEST_F(ParticleTable, UnknownNamesAndCodesFindNothing)
{
  EXPECT_EQ(table->FindParticle("no_such_particle"), nullptr);
  EXPECT_EQ(table->FindParticle(""), nullptr);
  // A bare nullptr fits more than one overload, so the cast picks the one for names.
  EXPECT_EQ(table->FindParticle(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(table->FindParticle(999999), nullptr);
  // Code 0 is shared by the geantinos and the generic ion: it names none.
  EXPECT_EQ(table->FindParticle(0), nullptr);
  EXPECT_EQ(table->FindParticle(static_cast<const G4ParticleDefinition*>(nullptr)), nullptr);
  EXPECT_EQ(table->FindAntiParticle("no_such_particle"), nullptr);
  // Names are matched as registered: the electron is called e-, and its class name finds nothing.
  EXPECT_FALSE(table->contains(G4String("Electron")));
  // Valid indices run from 0 to entries() - 1; -1 and entries() are the first ones outside on
  // either side.
  EXPECT_EQ(table->GetParticle(-1), nullptr);
  EXPECT_EQ(table->GetParticle(table->entries()), nullptr);
  EXPECT_EQ(table->GetParticleName(table->entries()), "");
}

TEST_F(ParticleTable, AntiParticles)
{
  // Pairs start from either side, so mu+ has to lead to mu- just as e- leads to e+.
  const std::map<std::string, std::string> pairs = {
    {"e-", "e+"},         {"mu+", "mu-"},          {"nu_tau", "anti_nu_tau"},
    {"pi+", "pi-"},       {"kaon-", "kaon+"},      {"proton", "anti_proton"},
    {"neutron", "anti_neutron"}, {"u_quark", "anti_u_quark"},
    // Their own antiparticles.
    {"gamma", "gamma"},   {"pi0", "pi0"},          {"eta", "eta"},
    {"kaon0L", "kaon0L"}, {"opticalphoton", "opticalphoton"}, {"gluon", "gluon"}};
  for (const auto& [particle, anti] : pairs) {
    const G4ParticleDefinition* found = table->FindAntiParticle(particle);
    ASSERT_NE(found, nullptr) << particle;
    EXPECT_EQ(found->GetParticleName(), anti) << particle;
    // Asking by code must reach the same object, which flipping the sign alone would not do: the
    // gamma has code 22, but -22 belongs to opticalphoton, and the answer must still be the gamma.
    EXPECT_EQ(table->FindAntiParticle(table->FindParticle(particle)->GetPDGEncoding()), found);
  }
}

TEST_F(ParticleTable, IteratorVisitsEveryParticleOnceInNameOrder)
{
  // A general ion in the table, which the default walk leaves out.
  const G4ParticleDefinition* carbon = G4IonTable::GetIonTable()->GetIon(6, 12);
  ASSERT_NE(carbon, nullptr);

  G4ParticleTable::G4PTblDicIterator* it = table->GetIterator();
  // A multiset keeps repeats, so a particle visited twice shows up when its size is compared with
  // that of a plain set below.
  std::multiset<std::string> seen;
  // The empty string sorts before every other name, so the first comparison in the loop holds.
  std::string previous;
  G4int generalIons = 0;
  // Passing false takes in the general ions; the plain reset() further down leaves them out.
  it->reset(false);
  // Each call moves on by one entry and tells whether there is one, so key() and value() may be
  // read only after it has returned true.
  while ((*it)()) {
    EXPECT_EQ(it->key(), it->value()->GetParticleName());
    // Strictly less, which rules out a repeated name as well as a wrong order.
    EXPECT_LT(previous, it->key());
    previous = it->key();
    seen.insert(it->key());
    if (it->value()->IsGeneralIon()) ++generalIons;
  }
  EXPECT_FALSE((*it)());  // stays at the end
  EXPECT_EQ(static_cast<G4int>(seen.size()), table->entries());
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size());
  EXPECT_EQ(seen.count("C12"), 1u);
  // The carbon ion made above guarantees one; other tests may have added more, so no exact number
  // is asked for.
  EXPECT_GE(generalIons, 1);

  G4int count = 0;
  it->reset();
  while ((*it)()) {
    EXPECT_FALSE(it->value()->IsGeneralIon()) << it->key();
    ++count;
  }
  // The two walks may differ by the general ions alone: with one such ion in the table, the
  // default walk is one entry shorter.
  EXPECT_EQ(count, table->entries() - generalIons);
  for (const Expected& e : kStandard) EXPECT_EQ(seen.count(e.name), 1u) << e.name;

  // Index access walks the same order.
  for (G4int i = 0; i < table->entries(); ++i)
    EXPECT_EQ(table->GetParticle(i)->GetParticleName(), table->GetParticleName(i));
  EXPECT_EQ(table->GetParticleName(0), *seen.begin());
}

// Constructing a definition registers it, so the clash surfaces as an exception from the
// constructor, and the new expression then gives the memory back.
TEST_F(ParticleTable, ADuplicateNameIsRefusedAndTheTableKeepsTheOriginal)
{
  const G4int before = table->entries();
  CapturedKernelErrors errors;
  EXPECT_THROW(new G4ParticleDefinition("e-", 1.0 * MeV, 0.0, 0.0, 0, 0, 0, 0, 0, 0, "lepton", 0,
                                        0, 0, true, -1.0, nullptr),
               G4FatalException);
  EXPECT_NE(errors.text.find("PART102"), std::string::npos);
  EXPECT_EQ(table->entries(), before);
  EXPECT_EQ(table->FindParticle("e-"), G4Electron::Definition());
  // The refused definition had code 0, and neither the name nor the code lookup may have been
  // redirected to it.
  EXPECT_EQ(table->FindParticle(11), G4Electron::Definition());
}

TEST_F(ParticleTable, ADestroyedDefinitionLeavesTheTable)
{
  const G4int before = table->entries();
  {
    // Lives on the stack of the inner block, so the closing brace destroys it and takes it out of
    // the table, leaving later tests nothing to trip over.
    G4ParticleDefinition scratch("scratch_particle", 1.0 * GeV, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                 "exotic", 0, 0, 9900001, true, -1.0, nullptr);
    EXPECT_EQ(table->entries(), before + 1);
    EXPECT_EQ(table->FindParticle(9900001), &scratch);
    // No anti-code was passed in; it comes out as the negated code.
    EXPECT_EQ(scratch.GetAntiPDGEncoding(), -9900001);
    EXPECT_GE(scratch.GetParticleDefinitionID(), 0);
  }
  EXPECT_EQ(table->entries(), before);
  EXPECT_EQ(table->FindParticle("scratch_particle"), nullptr);
  EXPECT_EQ(table->FindParticle(9900001), nullptr);
}

// The capture object drops what goes to G4cout, so the test tells the two calls apart by the error
// stream alone: silent for a known name, and naming the culprit for an unknown one.
TEST_F(ParticleTable, DumpWritesTheParticleAndWarnsForAnUnknownOne)
{
  CapturedKernelErrors errors;
  table->DumpTable("pi+");
  EXPECT_TRUE(errors.text.empty());
  table->DumpTable("no_such_particle");
  EXPECT_NE(errors.text.find("no_such_particle"), std::string::npos);
}

TEST_F(ParticleTable, DecayTablesAreCompleteAndConserveCharges)
{
  G4int withTables = 0;
  for (G4int i = 0; i < table->entries(); ++i) {
    const G4ParticleDefinition* parent = table->GetParticle(i);
    const G4DecayTable* decays = parent->GetDecayTable();
    // Whatever passes this filter must have a decay table. Leaving out general ions keeps the
    // result independent of which ions other tests have created.
    if (parent->GetPDGStable() || parent->IsGeneralIon() ||
        parent->GetParticleType() == "quarks")
      continue;
    SCOPED_TRACE(parent->GetParticleName());
    ASSERT_NE(decays, nullptr);
    ++withTables;
    EXPECT_NEAR(decays->GetSumOfBR(), 1.0, 1e-12);
    for (G4int c = 0; c < decays->entries(); ++c) {
      const G4VDecayChannel* channel = decays->GetDecayChannel(c);
      // Channels are kept in order of falling ratio, equal ones allowed; the tests below rely on
      // this when they take channel 0 as the main mode.
      if (c > 0) {
        EXPECT_LE(channel->GetBR(), decays->GetDecayChannel(c - 1)->GetBR());
      }
      EXPECT_EQ(channel->GetParent(), parent);
      // Sums over the daughters must give back the parent's numbers: for neutron to proton, e- and
      // anti_nu_e the charge is 1 - 1 + 0 = 0, the baryon number 1 and the lepton number 1 - 1 =
      // 0.
      G4double charge = 0.0;
      G4int baryons = 0;
      G4int leptons = 0;
      for (G4int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
        const G4ParticleDefinition* daughter = channel->GetDaughter(d);
        // A channel knows its daughters by name, so a name that was never registered shows up here
        // as null.
        ASSERT_NE(daughter, nullptr) << channel->GetDaughterName(d);
        charge += daughter->GetPDGCharge();
        baryons += daughter->GetBaryonNumber();
        leptons += daughter->GetLeptonNumber();
      }
      EXPECT_NEAR(charge, parent->GetPDGCharge(), 1e-12) << "channel " << c;
      EXPECT_EQ(baryons, parent->GetBaryonNumber()) << "channel " << c;
      EXPECT_EQ(leptons, parent->GetLeptonNumber()) << "channel " << c;
      EXPECT_TRUE(channel->IsOKWithParentMass(-1.0)) << "channel " << c;
    }
  }
  // Keeps the test from passing because the filter skipped everything; kStandard alone has 19 rows
  // with a positive lifetime.
  EXPECT_GE(withTables, 19);
}

TEST_F(ParticleTable, MainBranchesOfTheCommonDecays)
{
  struct Branch
  {
    const char* parent;
    G4double br;
    // Order counts, since the names are compared position by position.
    std::vector<std::string> daughters;
  };
  const Branch branches[] = {
    {"pi+", 1.0, {"mu+", "nu_mu"}},
    {"pi-", 1.0, {"mu-", "anti_nu_mu"}},
    {"pi0", 0.988, {"gamma", "gamma"}},
    {"mu-", 1.0, {"e-", "anti_nu_e", "nu_mu"}},
    {"neutron", 1.0, {"proton", "e-", "anti_nu_e"}},
    {"kaon+", 0.6356, {"mu+", "nu_mu"}},
    {"kaon0S", 0.692, {"pi+", "pi-"}},
    {"lambda", 0.641, {"proton", "pi-"}},
    {"sigma+", 0.5157, {"proton", "pi0"}},
    {"eta", 0.3936, {"gamma", "gamma"}},
  };
  for (const Branch& b : branches) {
    SCOPED_TRACE(b.parent);
    const G4DecayTable* decays = table->FindParticle(b.parent)->GetDecayTable();
    const G4VDecayChannel* first = decays->GetDecayChannel(0);
    ASSERT_NE(first, nullptr);
    // Within what scaling the listed modes to one moves them.
    EXPECT_NEAR(first->GetBR(), b.br, 0.005);
    ASSERT_EQ(first->GetNumberOfDaughters(), static_cast<G4int>(b.daughters.size()));
    for (std::size_t d = 0; d < b.daughters.size(); ++d)
      EXPECT_EQ(first->GetDaughterName(static_cast<G4int>(d)), b.daughters[d]);
  }
  const G4DecayTable* pi0 = table->FindParticle("pi0")->GetDecayTable();
  ASSERT_EQ(pi0->entries(), 2);
  // The rarer pi0 mode has three bodies, so it cannot be mistaken for the two-photon one.
  EXPECT_EQ(pi0->GetDecayChannel(1)->GetNumberOfDaughters(), 3);
}

// Draws many channels at the parent's own mass, then asks once with a mass of 200 MeV, which is
// too little even for two pi0 at about 270 MeV.
TEST_F(ParticleTable, ChannelsAreDrawnInProportionToTheirRatios)
{
  const G4DecayTable* decays = table->FindParticle("kaon0S")->GetDecayTable();
  const G4VDecayChannel* charged = decays->GetDecayChannel(0);
  // With a ratio near 0.692 about 13840 hits are expected, and the allowance of 0.015 is some 4.5
  // sigma, so a chance failure is very rare.
  const G4int n = 20000;
  G4int hits = 0;
  for (G4int i = 0; i < n; ++i) {
    if (decays->SelectADecayChannel() == charged) ++hits;
  }
  // Binomial sigma ~0.0033.
  EXPECT_NEAR(static_cast<G4double>(hits) / n, charged->GetBR(), 0.015);
  // Below the two-pion threshold nothing is open.
  EXPECT_EQ(decays->SelectADecayChannel(200.0 * MeV), nullptr);
}

TEST(DecayTable, RefusesAChannelOfAnotherParentAndOwnsItsChannels)
{
  ConstructAllParticles();
  G4DecayTable decays;
  // The smaller ratio goes in first, so finding 0.75 at index 0 below proves that Insert sorts.
  decays.Insert(new G4PhaseSpaceDecayChannel("pi+", 0.25, 2, "mu+", "nu_mu"));
  decays.Insert(new G4PhaseSpaceDecayChannel("pi+", 0.75, 2, "e+", "nu_e"));
  CapturedKernelErrors errors;
  // The first channel fixed the parent as pi+, so this one must raise a message and leave the
  // count at two.
  decays.Insert(new G4PhaseSpaceDecayChannel("kaon+", 0.5, 2, "mu+", "nu_mu"));
  EXPECT_FALSE(errors.text.empty());
  ASSERT_EQ(decays.entries(), 2);
  EXPECT_DOUBLE_EQ(decays[0]->GetBR(), 0.75);
  EXPECT_EQ(decays[0]->GetKinematicsName(), "Phase Space");
  // An index past the end gives null and does not throw.
  EXPECT_EQ(decays[2], nullptr);
  EXPECT_EQ(decays.GetParent(), G4PionPlus::Definition());
  errors.text.clear();
  // Announces six daughters but names five; the constructor has to throw before any channel
  // exists.
  EXPECT_THROW(G4PhaseSpaceDecayChannel("pi+", 1.0, 6, "a", "b", "c", "d", "e"), G4FatalException);
}
