/*
 * Holds the enumerations with which processes describe themselves and answer the stepping manager,
 * plus the type-to-name function.
 */
#ifndef G4ProcessType_hh
#define G4ProcessType_hh

#include "G4String.hh"

// The values run from 0 to 12 without gaps, and G4VProcess::GetProcessTypeName uses them as array
// indices. A new type therefore needs an entry at the same position there and a case in
// G4ProcessTypeName.
enum G4ProcessType
{
  fNotDefined,
  fTransportation,
  fElectromagnetic,
  fOptical,
  fHadronic,
  fPhotolepton_hadron,
  fDecay,
  fGeneral,
  fParameterisation,
  fUserDefined,
  fParallel,
  fPhonon,
  fUCN
};

enum G4ForceCondition
{
  InActivated,
  Forced,
  NotForced,
  Conditionally,
  ExclusivelyForced,
  StronglyForced
};

enum G4GPILSelection
{
  CandidateForSelection,
  NotCandidateForSelection
};

// Subtypes of the general processes.
enum G4TransportationProcessType
{
  TRANSPORTATION = 91,
  COUPLED_TRANSPORTATION = 92
};

enum G4HadronicProcessType
{
  fHadronElastic = 111,
  fHadronInelastic = 121,
  fCapture = 131,
  fFission = 141
};

enum G4DecayProcessType
{
  DECAY = 201,
  DECAY_WithSpin = 202,
  DECAY_PionMakeSpin = 203,
  DECAY_Radioactive = 210,
  DECAY_Unknown = 211,
  DECAY_External = 231
};

enum G4OpProcessSubType
{
  fOpAbsorption = 31,
  fOpBoundary = 32,
  fOpRayleigh = 33,
  fOpWLS = 34,
  fOpMieHG = 35
};

enum G4GeneralProcessType
{
  STEP_LIMITER = 401,
  USER_SPECIAL_CUTS = 402,
  NEUTRON_KILLER = 403
};

G4String G4ProcessTypeName(G4ProcessType type);

#endif
