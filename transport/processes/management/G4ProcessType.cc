/*
 * Turns a process type into its printable name with a plain switch.
 */
#include "G4ProcessType.hh"

G4String G4ProcessTypeName(G4ProcessType type)
{
  // There is no default case, so a value outside the enumeration leaves the switch and reads
  // "NotDefined", as fNotDefined does.
  switch (type) {
    case fNotDefined: return "NotDefined";
    case fTransportation: return "Transportation";
    case fElectromagnetic: return "Electromagnetic";
    case fOptical: return "Optical";
    case fHadronic: return "Hadronic";
    case fPhotolepton_hadron: return "Photolepton_hadron";
    case fDecay: return "Decay";
    case fGeneral: return "General";
    case fParameterisation: return "Parameterisation";
    case fUserDefined: return "UserDefined";
    case fParallel: return "Parallel";
    case fPhonon: return "Phonon";
    case fUCN: return "UCN";
  }
  return "NotDefined";
}
