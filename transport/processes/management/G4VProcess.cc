/*
 * Implements what all processes share: the sampled number of interaction lengths, its reset at the
 * start and end of a track, and the printed description. A count of -1 means that nothing is
 * sampled.
 */
#include "G4VProcess.hh"

#include <array>
#include <cmath>
#include <ostream>

#include "G4ExponentialZiggurat.hh"
#include "G4ios.hh"
#include "Randomize.hh"

G4VProcess::G4VProcess(const G4String& name, G4ProcessType type) : fName(name), fType(type)
{
  // Proposals go to the process's own object by default, so the pointer stays valid as long as the
  // process lives.
  pParticleChange = &aParticleChange;
}

G4VProcess::~G4VProcess() = default;

const G4String& G4VProcess::GetProcessTypeName(G4ProcessType type)
{
  // The entries must follow the order of G4ProcessType. The array is static because the function
  // returns references into it.
  static const std::array<G4String, 13> names = {
    G4ProcessTypeName(fNotDefined),  G4ProcessTypeName(fTransportation),
    G4ProcessTypeName(fElectromagnetic), G4ProcessTypeName(fOptical),
    G4ProcessTypeName(fHadronic),    G4ProcessTypeName(fPhotolepton_hadron),
    G4ProcessTypeName(fDecay),       G4ProcessTypeName(fGeneral),
    G4ProcessTypeName(fParameterisation), G4ProcessTypeName(fUserDefined),
    G4ProcessTypeName(fParallel),    G4ProcessTypeName(fPhonon),
    G4ProcessTypeName(fUCN)};
  const auto index = static_cast<std::size_t>(type);
  // A negative type becomes a huge index and so also yields "NotDefined".
  return index < names.size() ? names[index] : names[0];
}

void G4VProcess::StartTracking(G4Track*)
{
  // With no mean free path known yet, SubtractNumberOfInteractionLengthLeft leaves the count
  // alone.
  currentInteractionLength = -1.;
  ClearNumberOfInteractionLengthLeft();
}

void G4VProcess::EndTracking() { ClearNumberOfInteractionLengthLeft(); }

void G4VProcess::ResetNumberOfInteractionLengthLeft()
{
  // The number of mean free paths to the next interaction is exponential.
  theNumberOfInteractionLengthLeft = G4ExponentialZiggurat::Shoot();
  theInitialNumberOfInteractionLength = theNumberOfInteractionLengthLeft;
}


void G4VProcess::ProcessDescription(std::ostream& out) const
{
  out << fName << " (" << GetProcessTypeName(fType) << ", subtype " << fSubType << ")\n";
}

void G4VProcess::DumpInfo() const { ProcessDescription(G4cout); G4cout << std::flush; }
