#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmTestSupport.hh"
#include "G4EmUtility.hh"
#include "G4PEEffectModel.hh"
#include "G4PhotonAtomicData.hh"

// The tables are read through a few remembered energies (ln E, bin and place
// in the bin shared by all tables on one grid) and the range is inverted from
// the bin of the last range. Whatever order the energies come in, each read
// must give what the table itself gives.
namespace
{
std::vector<G4double> MixedEnergies()
{
  // Up, down, repeated and alternating, so that remembered points are
  // reused, replaced and asked for out of order.
  std::vector<G4double> e;
  for (G4double x = 150. * eV; x < 50. * GeV; x *= 1.37) e.push_back(x);
  for (G4double x = 40. * GeV; x > 120. * eV; x /= 1.91) {
    e.push_back(x);
    e.push_back(0.8 * x);
    e.push_back(x);
  }
  for (int i = 0; i < 12; ++i) e.push_back(i % 2 == 0 ? 1. * MeV : 3.7 * MeV);
  return e;
}
}  // namespace

TEST(TableLookup, ReadsAgreeWithTheTablesInAnyOrder)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmChargedParticle particles[] = {EmTest::Electron(), EmTest::Positron(),
                                           EmTest::Proton(), EmTest::Muon()};
  const auto energies = MixedEnergies();
  for (std::size_t c = 0; c < tables.GetNumberOfCouples(); ++c) {
    for (const G4EmChargedParticle& p : particles) {
      const G4double ratio = G4EmChargedParticle::BaseMass(p.base) / p.mass;
      const G4PhysicsVector* dedx = tables.GetTable(G4EmTable::dedx, p.base, c);
      const G4PhysicsVector* tmfp = tables.GetTable(G4EmTable::transportMfp, p.base, c);
      const G4PhysicsVector* lambda = tables.GetTable(G4EmTable::lambdaIonisation, p.base, c);
      for (G4double e : energies) {
        const G4double base = e * ratio;
        EXPECT_NEAR(tables.GetDEDX(p, c, e) / dedx->Value(base), 1., 1e-12) << c << ' ' << e;
        EXPECT_NEAR(tables.GetTransportMeanFreePath(p, c, e) * ratio * ratio / tmfp->Value(base),
                    1., 1e-12);
        const G4double sigma = lambda->Value(base);
        if (sigma > 0.) {
          EXPECT_NEAR(tables.GetCrossSection(fIonisation, p, c, e) / sigma, 1., 1e-12);
        }
      }
    }
  }
}

TEST(TableLookup, PhotonCrossSectionsFollowTheTablesAcrossAbsorptionEdges)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  for (std::size_t c = 0; c < tables.GetNumberOfCouples(); ++c) {
    std::vector<G4double> energies = MixedEnergies();
    // Just below and above each edge of the heaviest element, where the
    // photoelectric table has points of its own between grid points.
    const G4Material* material = tables.GetCouple(c).material;
    G4int z = 0;
    for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i)
      z = std::max(z, material->GetElement(static_cast<G4int>(i))->GetZasInt());
    G4PEEffectModel model;
    model.PrepareElement(z);
    for (G4double edge : model.GetEdges(z)) {
      const G4double jump = G4PhotonAtomicData::PhotoElectricJump(z, edge);
      for (G4double f : {0.999, 1. - 1e-8, 1. + 1e-8, 1.001}) energies.push_back(jump * f);
    }
    for (G4double e : energies) {
      for (G4EmProcessSubType process :
           {fPhotoElectricEffect, fComptonScattering, fRayleigh, fGammaConversion}) {
        const G4double expected = tables.GetPhotonTable(process, c)->Value(e);
        const G4double got = tables.GetPhotonCrossSection(process, c, e);
        if (expected == 0.) {
          EXPECT_EQ(got, 0.);
        } else {
          EXPECT_NEAR(got / expected, 1., 1e-12) << "couple " << c << " process " << process
                                                 << " at " << e / keV << " keV";
        }
      }
    }
  }
}

// The energy after a step comes from the range table inverted from the bin
// of the range looked up last; it must not depend on which range that was.
TEST(TableLookup, RangeInversionIsTheInverseOfTheRangeWhateverCameBefore)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmChargedParticle particles[] = {EmTest::Electron(), EmTest::Proton()};
  for (const G4EmChargedParticle& p : particles) {
    for (std::size_t c = 0; c < tables.GetNumberOfCouples(); ++c) {
      for (G4double e : MixedEnergies()) {
        if (e < 2. * keV || e > 10. * GeV) continue;
        const G4double range = tables.GetRange(p, c, e);
        EXPECT_NEAR(tables.GetKineticEnergy(p, c, range) / e, 1., 1e-9);
        // A far-away range read in between leaves the hint elsewhere.
        tables.GetRange(p, c, e > 1. * MeV ? 1. * keV : 1. * GeV);
        const G4double shorter = 0.7 * range;
        const G4double end = tables.GetKineticEnergy(p, c, shorter);
        EXPECT_LT(end, e);
        EXPECT_NEAR(tables.GetRange(p, c, end) / shorter, 1., 1e-9) << e;
      }
    }
  }
}

TEST(TableLookup, LargestCrossSectionOverAStepIsTheTablesReadAcrossTheThreshold)
{
  // Below a production threshold (twice the cut for electrons, the cut for
  // positrons, a maximum transfer below the cut for heavy particles) the
  // largest cross section over a step is known to be zero without a read.
  // Wherever the energy is below the peak, the majorant is the read at the
  // energy itself, so around the threshold both must agree to the bit.
  struct Case
  {
    const char* name;
    G4EmChargedParticle particle;
    EmTest::CoupleIndex couple;
  };
  const Case cases[] = {
    {"e- in water", EmTest::Electron(), EmTest::kWater},
    {"e+ in lead", EmTest::Positron(), EmTest::kLead},
    {"proton in water", EmTest::Proton(), EmTest::kWater},
    // Read from the proton's tables at its scaled energy.
    {"deuteron in silicon", G4EmChargedParticle::FromPdg(1000010020, 1875.612928 * MeV, 1.),
     EmTest::kSilicon}};
  const G4EmMaterialTables& tables = EmTest::Tables();
  for (const Case& c : cases) {
    G4EmUtility::PeakedCrossSection peak;
    peak.Build(tables, fIonisation, c.particle);
    const G4double peakEnergy = peak.peakEnergy[c.couple] / c.particle.massRatio;
    int zeros = 0;
    int positive = 0;
    for (int i = 0; i <= 600; ++i) {
      const G4double energy = 10. * keV * std::pow(10., i / 100.);  // 10 keV to 10 GeV
      if (energy > peakEnergy) break;
      const G4double read = tables.GetCrossSection(fIonisation, c.particle, c.couple, energy);
      EXPECT_EQ(peak.MaxOverStep(tables, fIonisation, c.particle, c.couple, energy), read)
        << c.name << " at " << energy / MeV << " MeV";
      (read > 0. ? positive : zeros) += 1;
    }
    EXPECT_GT(zeros, 0) << c.name;
    EXPECT_GT(positive, 0) << c.name;
  }
}

// Electrons, positrons and protons read their tables without the scaling
// other particles go through; what they read must be what the scaled way
// gives, to the last bit, and only particles whose factors are exactly one
// may take that way.
TEST(TableLookup, UnscaledReadsAreTheScaledReadsToTheLastBit)
{
  struct Case
  {
    const char* name;
    G4EmChargedParticle particle;
    G4bool unscaled;
  };
  const G4double deuteronMass = 1875.613 * MeV;
  const Case cases[] = {
    {"e-", EmTest::Electron(), true},
    {"e+", EmTest::Positron(), true},
    {"proton", EmTest::Proton(), true},
    {"antiproton", G4EmChargedParticle::FromPdg(-2212, CLHEP::proton_mass_c2, -1.), true},
    {"mu-", EmTest::Muon(), true},
    {"pi+", G4EmChargedParticle::FromPdg(211, 139.57 * MeV, 1.), false},
    {"deuteron", G4EmChargedParticle::FromPdg(1000010020, deuteronMass, 1.), false},
    {"alpha", G4EmChargedParticle::FromPdg(1000020040, 3727.379 * MeV, 2.), false},
  };
  const G4EmMaterialTables& tables = EmTest::Tables();
  const auto energies = MixedEnergies();
  // Everything a step reads, in the order a step reads it.
  auto readAll = [&](const G4EmChargedParticle& p, std::size_t c) {
    std::vector<G4double> out;
    for (G4double e : energies) {
      const G4double range = tables.GetRange(p, c, e);
      out.push_back(range);
      out.push_back(tables.GetCrossSection(fIonisation, p, c, 0.8 * e));
      G4EmMaterialTables::MscStep step;
      tables.PrepareMscStep(p, c, e, 0.3 * range, step);
      out.insert(out.end(), {step.endEnergy, step.lambdaStart, step.lambdaEnd,
                             step.logLambdaRatio});
      out.push_back(tables.GetKineticEnergy(p, c, 0.3 * range));
      out.push_back(tables.GetTransportMeanFreePath(p, c, e));
    }
    return out;
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.particle.unscaled, k.unscaled) << k.name;
    G4EmChargedParticle scaled = k.particle;
    scaled.unscaled = false;
    for (std::size_t c = 0; c < tables.GetNumberOfCouples(); ++c) {
      const std::vector<G4double> fast = readAll(k.particle, c);
      const std::vector<G4double> slow = readAll(scaled, c);
      ASSERT_EQ(fast.size(), slow.size());
      for (std::size_t i = 0; i < fast.size(); ++i) {
        // NaN (an unknown logarithm) equals NaN here.
        if (std::isnan(slow[i])) EXPECT_TRUE(std::isnan(fast[i])) << k.name << ' ' << i;
        else EXPECT_EQ(fast[i], slow[i]) << k.name << " couple " << c << " read " << i;
      }
    }
  }
}

// A mixed scattering step reads its two transport integrals from tables
// instead of working out their logarithms. Read as the scattering reads them
// (in any order, through the kept energy points), they must be the exact
// integrals to far below anything a step's sampling resolves, also around
// the kink of the electrons' limit angle where the delta-ray threshold
// meets the largest transfer: between grid points, on a grid point (a cut
// of 50 keV puts the electron's kink on the 100 keV point, one of 100 keV
// the positron's), and elsewhere.
TEST(TableLookup, MixedScatteringIntegralsAreTheExactOnes)
{
  G4EmMaterialTables kinks;
  kinks.Build({{EmTest::Material(EmTest::kWater), 2.53 * keV, 50. * keV, 50. * keV, 70. * keV},
               {EmTest::Material(EmTest::kLead), 94.7 * keV, 100. * keV, 100. * keV, 70. * keV}});
  const G4EmMaterialTables* sets[] = {&EmTest::Tables(), &kinks};
  const G4EmChargedParticle particles[] = {EmTest::Electron(), EmTest::Positron()};
  G4double worst = 0.;
  for (const G4EmMaterialTables* tables : sets) {
    for (std::size_t c = 0; c < tables->GetNumberOfCouples(); ++c) {
      const G4EmMaterialTables::Couple& couple = tables->GetCouple(c);
      std::vector<G4double> energies = MixedEnergies();
      for (G4double e = 1. * keV; e < 10. * GeV; e *= 1.0173) energies.push_back(e);
      for (G4double kink : {couple.electronCut, 2. * couple.electronCut}) {
        for (G4double f : {0.9, 0.995, 0.99999, 1., 1.00001, 1.005, 1.1})
          energies.push_back(kink * f);
      }
      for (const G4EmChargedParticle& p : particles) {
        const G4bool positron = p.base == G4EmSpecies::positron;
        for (G4double e : energies) {
          const auto exact = tables->GetMscModel().ExactMixedIntegrals(
            couple.material, e, p.mass,
            G4MscModel::ElectronScatteringLimit(e, couple.electronCut, positron), positron);
          const auto read = tables->GetMixedIntegrals(p, c, e);
          ASSERT_GT(exact.toOne, 0.);
          ASSERT_GT(exact.toElectronLimit, 0.);
          const G4double toOne = std::abs(read.toOne / exact.toOne - 1.);
          const G4double toLimit = std::abs(read.toElectronLimit / exact.toElectronLimit - 1.);
          EXPECT_LT(toOne, 2e-8) << couple.material->GetName() << ' ' << e / keV << " keV";
          EXPECT_LT(toLimit, 2e-8) << couple.material->GetName() << ' ' << e / keV << " keV";
          worst = std::max({worst, toOne, toLimit});
        }
      }
    }
  }
  EmTest::RecordFigure("worst_relative_error", worst);
}
