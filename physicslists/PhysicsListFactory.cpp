/*
 * Turns a catalogue number into a newly built Geant4 reference list through one switch, with a
 * case for every enumerator. Each selectable type returns from its own case, while LastElement and
 * numbers without a case share the null return at the end. Building a list has no effect on the
 * stored selection.
 */
#include "PhysicsListFactory.h"

// Class names shadow the enumerators of PhysicsList: the classes are reached
// from the global scope, the enumerators always qualified.
#include "FTFP_BERT.hh"
#include "FTFP_BERT_ATL.hh"
#include "FTFP_BERT_HP.hh"
#include "FTFP_BERT_TRV.hh"
#include "FTFP_INCLXX.hh"
#include "FTFQGSP_BERT.hh"
#include "FTF_BIC.hh"
#include "LBE.hh"
#include "NuBeam.hh"
#include "QBBC.hh"
#include "QBBC_ABLA.hh"
#include "QGSP_BERT.hh"
#include "QGSP_BERT_HP.hh"
#include "QGSP_BIC.hh"
#include "QGSP_BIC_AllHP.hh"
#include "QGSP_BIC_HP.hh"
#include "QGSP_BIC_HPT.hh"
#include "QGSP_FTFP_BERT.hh"
#include "QGSP_INCLXX.hh"
#include "QGS_BIC.hh"
#include "Shielding.hh"
#include "ShieldingLEND.hh"

std::unique_ptr<G4VModularPhysicsList> createPhysicsList(PhysicsList::Type type)
{
  const G4int verbosity = 1;
  // There is no default case, so a compiler that checks enum switches can warn when a new
  // enumerator has no case here.
  switch (type) {
  case PhysicsList::FTFP_BERT:
    return std::make_unique<::FTFP_BERT>(verbosity);
  case PhysicsList::QGSP_BERT:
    return std::make_unique<::QGSP_BERT>(verbosity);
  case PhysicsList::QBBC:
    // This constructor takes the list's name after the verbosity, as does the one of QBBC_ABLA
    // below.
    return std::make_unique<::QBBC>(verbosity, "QBBC");
  case PhysicsList::QGSP_BIC_HP:
    return std::make_unique<::QGSP_BIC_HP>(verbosity);
  case PhysicsList::QGSP_BIC_AllHP:
    return std::make_unique<::QGSP_BIC_AllHP>(verbosity);
  case PhysicsList::FTFP_BERT_HP:
    return std::make_unique<::FTFP_BERT_HP>(verbosity);
  case PhysicsList::Shielding:
    // The arguments after the verbosity choose the variant: "HP" names the high-precision neutron
    // model.
    return std::make_unique<::Shielding>(verbosity, "HP", "", false);
  case PhysicsList::ShieldingLEND:
    return std::make_unique<::ShieldingLEND>(verbosity);
  case PhysicsList::FTFP_INCLXX:
    // Both INCLXX lists come from one Geant4 template over the base class. The first flag, for
    // high-precision neutrons, is false in both; the second picks the string model, true for FTFP
    // here and false for QGSP below.
    return std::make_unique<TINCLXXPhysicsListHelper<G4VModularPhysicsList, false, true>>(verbosity);
  case PhysicsList::QGSP_INCLXX:
    return std::make_unique<TINCLXXPhysicsListHelper<G4VModularPhysicsList, false, false>>(verbosity);
  case PhysicsList::QGSP_BIC:
    return std::make_unique<::QGSP_BIC>(verbosity);
  case PhysicsList::QGSP_FTFP_BERT:
    return std::make_unique<::QGSP_FTFP_BERT>(verbosity);
  case PhysicsList::FTF_BIC:
    return std::make_unique<::FTF_BIC>(verbosity);
  case PhysicsList::FTFQGSP_BERT:
    return std::make_unique<::FTFQGSP_BERT>(verbosity);
  case PhysicsList::QGS_BIC:
    return std::make_unique<::QGS_BIC>(verbosity);
  case PhysicsList::LBE:
    return std::make_unique<::LBE>(verbosity);
  case PhysicsList::NuBeam:
    return std::make_unique<::NuBeam>(verbosity);
  case PhysicsList::QGSP_BERT_HP:
    return std::make_unique<::QGSP_BERT_HP>(verbosity);
  case PhysicsList::QBBC_ABLA:
    return std::make_unique<::QBBC_ABLA>(verbosity, "QBBC_ABLA");
  case PhysicsList::QGSP_BIC_HPT:
    return std::make_unique<::QGSP_BIC_HPT>(verbosity);
  case PhysicsList::FTFP_BERT_TRV:
    return std::make_unique<::FTFP_BERT_TRV>(verbosity);
  case PhysicsList::FTFP_BERT_ATL:
    return std::make_unique<::FTFP_BERT_ATL>(verbosity);
  case PhysicsList::LastElement:
    break;
  }
  // Reached through LastElement and through a number such as 40 that matches no case, so callers
  // must test the result before using it.
  return nullptr;
}
