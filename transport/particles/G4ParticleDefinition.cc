#include "G4ParticleDefinition.hh"

#include <iomanip>

#include "G4DecayTable.hh"
#include "G4ParticleTable.hh"
#include "G4SystemOfUnits.hh"

G4ParticleDefinition::G4ParticleDefinition(
  const G4String& aName, G4double mass, G4double width, G4double charge, G4int iSpin,
  G4int iParity, G4int iConjugation, G4int iIsospin, G4int iIsospinZ, G4int gParity,
  const G4String& pType, G4int lepton, G4int baryon, G4int encoding, G4bool stable,
  G4double lifetime, G4DecayTable* decaytable, G4bool shortlived, const G4String& subType,
  G4int anti_encoding, G4double magneticMoment)
  : theParticleName(aName),
    thePDGMass(mass),
    thePDGWidth(width),
    thePDGCharge(charge),
    thePDGiSpin(iSpin),
    thePDGSpin(iSpin * 0.5),
    thePDGiParity(iParity),
    thePDGiConjugation(iConjugation),
    thePDGiGParity(gParity),
    thePDGiIsospin(iIsospin),
    thePDGiIsospin3(iIsospinZ),
    thePDGIsospin(iIsospin * 0.5),
    thePDGIsospin3(iIsospinZ * 0.5),
    thePDGMagneticMoment(magneticMoment),
    theLeptonNumber(lepton),
    theBaryonNumber(baryon),
    theParticleType(pType),
    theParticleSubType(subType),
    thePDGEncoding(encoding),
    theAntiPDGEncoding(anti_encoding),
    thePDGStable(stable),
    thePDGLifeTime(lifetime),
    theDecayTable(decaytable),
    fShortLivedFlag(shortlived)
{
  // A charge conjugation parity exists only for particles that are their own
  // antiparticle; everything else has the negated code as its antiparticle.
  if (theAntiPDGEncoding == 0 && thePDGEncoding != 0)
    theAntiPDGEncoding = iConjugation != 0 ? thePDGEncoding : -thePDGEncoding;

  if (G4ParticleTable::GetParticleTable()->Insert(this) == nullptr) {
    // Nothing else points at this object yet; the caller's new-expression
    // releases it as the exception leaves the constructor, and the decay table
    // handed to it goes with it.
    delete theDecayTable;
    theDecayTable = nullptr;
    G4ExceptionDescription ed;
    ed << "A different particle named \"" << aName << "\" is already in the particle table.";
    G4Exception("G4ParticleDefinition::G4ParticleDefinition()", "PART102", FatalException, ed);
  }
}

G4ParticleDefinition::~G4ParticleDefinition()
{
  G4ParticleTable::GetParticleTable()->Remove(this);
  delete theDecayTable;
}

void G4ParticleDefinition::SetDecayTable(G4DecayTable* aDecayTable)
{
  if (aDecayTable == theDecayTable) return;
  delete theDecayTable;
  theDecayTable = aDecayTable;
}

G4ParticleTable* G4ParticleDefinition::GetParticleTable() const
{
  return G4ParticleTable::GetParticleTable();
}

void G4ParticleDefinition::DumpTable() const
{
  G4cout << "\n" << theParticleName << " (PDG " << thePDGEncoding << ", its antiparticle "
         << theAntiPDGEncoding << ")\n"
         << "  mass " << thePDGMass / GeV << " GeV/c2, width " << thePDGWidth / GeV
         << " GeV, charge " << thePDGCharge / eplus << " e\n"
         << "  spin " << thePDGiSpin << "/2, parity " << thePDGiParity << ", C parity "
         << thePDGiConjugation << ", G parity " << thePDGiGParity << "\n"
         << "  isospin " << thePDGiIsospin << "/2, third component " << thePDGiIsospin3 << "/2\n";
  if (thePDGMagneticMoment != 0.0)
    G4cout << "  magnetic moment " << thePDGMagneticMoment / (MeV / tesla) << " MeV/T\n";
  G4cout << "  lepton number " << theLeptonNumber << ", baryon number " << theBaryonNumber
         << "\n"
         << "  kind " << theParticleType << " (" << theParticleSubType << ")\n";
  if (theAtomicNumber > 0 || theAtomicMass > 0)
    G4cout << "  Z = " << theAtomicNumber << ", A = " << theAtomicMass << "\n";
  if (fShortLivedFlag) G4cout << "  short-lived\n";
  if (GetPDGStable()) {
    G4cout << "  stable" << G4endl;
  }
  else {
    G4cout << "  decays, mean life " << thePDGLifeTime / ns << " ns" << G4endl;
    if (theDecayTable != nullptr)
      theDecayTable->DumpInfo();
    else
      G4cout << "  (no decay channels given)" << G4endl;
  }
}
