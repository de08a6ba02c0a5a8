/*
 * Keeps the catalogue's texts, names and groups in step with the numbers of PhysicsList::Type.
 * Descriptions come from a table indexed by the enumerator's value and names from Qt's meta-object
 * data, both behind one range check. The groups are runs of consecutive numbers, so renumbering or
 * inserting a list changes which group it falls in.
 */
#include "PhysicsList.h"

#include <QMetaEnum>

namespace {

// Indexed by PhysicsList::Type.
const char* const descriptions[] = {
  "FTFP_BERT (Fast + Bertini)",
  "QGSP_BERT (Quark-Gluon String + Bertini)",
  "QBBC (General-purpose, EM + Binary + CHIPS)",
  "QGSP_BIC_HP (Binary Cascade + HP)",
  "QGSP_BIC_AllHP (Full High Precision)",
  "FTFP_BERT_HP (Fast + Bertini + High Precision Neutrons)",
  "Shielding (Optimized for radiation shielding)",
  "ShieldingLEND (Shielding + Low Energy Nuclear Data)",
  "FTFP_INCLXX (Li\u00e8ge INC Model)",
  "QGSP_INCLXX (QGSP + INCLXX Model)",
  "QGSP_BIC (QGSP + Binary Cascade)",
  "QGSP_FTFP_BERT (Mix of QGSP and FTFP_BERT)",
  "FTF_BIC (FTF + Binary Cascade)",
  "FTFQGSP_BERT (FTF + QGSP + Bertini)",
  "QGS_BIC (Quark-Gluon String + Binary)",
  "LBE (Low Background Experiment)",
  "NuBeam (Neutrino Beam configuration)",
  "QGSP_BERT_HP (QGSP_BERT + High Precision Neutrons)",
  "QBBC_ABLA (QBBC + ABLA de-excitation)",
  "QGSP_BIC_HPT (Binary + HP + Tracking)",
  "FTFP_BERT_TRV (Tracking Realistic Variant)",
  "FTFP_BERT_ATL (ATLAS tuned variant)",
};
// This checks the number of entries, not their order: two swapped texts would still compile and
// describe the wrong lists.
static_assert(sizeof(descriptions) / sizeof(descriptions[0]) == PhysicsList::LastElement,
              "one description per selectable list");

const char* const unknownText = "Unknown";

std::vector<PhysicsList::Type> range(int first, int last)
{
  std::vector<PhysicsList::Type> types;
  // Both ends are included: range(3, 7) gives the five types 3, 4, 5, 6 and 7.
  for (int value = first; value <= last; ++value)
    types.push_back(static_cast<PhysicsList::Type>(value));
  return types;
}

} // namespace

bool isSelectablePhysicsList(int type)
{
  return type >= 0 && type < PhysicsList::LastElement;
}

std::string physicsListDescription(PhysicsList::Type type)
{
  if (!isSelectablePhysicsList(type))
    return unknownText;
  return descriptions[type];
}

std::string physicsListName(PhysicsList::Type type)
{
  // The check must come first: valueToKey returns null for a number without an enumerator, and a
  // std::string must not be built from null. LastElement has a key, so only this check turns it
  // into "Unknown".
  if (!isSelectablePhysicsList(type))
    return unknownText;
  return QMetaEnum::fromType<PhysicsList::Type>().valueToKey(type);
}

std::vector<PhysicsList::Type> allPhysicsListTypes()
{
  return range(PhysicsList::FTFP_BERT, PhysicsList::FTFP_BERT_ATL);
}

std::vector<PhysicsList::Type> generalPurposePhysicsLists()
{
  return range(PhysicsList::FTFP_BERT, PhysicsList::QBBC);
}

std::vector<PhysicsList::Type> medicalShieldingPhysicsLists()
{
  return range(PhysicsList::QGSP_BIC_HP, PhysicsList::ShieldingLEND);
}

std::vector<PhysicsList::Type> nuclearHighEnergyPhysicsLists()
{
  return range(PhysicsList::FTFP_INCLXX, PhysicsList::QGS_BIC);
}

std::vector<PhysicsList::Type> specializedPhysicsLists()
{
  return range(PhysicsList::LBE, PhysicsList::FTFP_BERT_ATL);
}
