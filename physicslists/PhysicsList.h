#pragma once

#include <QObject>

#include <string>
#include <vector>

// The catalogue of reference physics lists that a run can use. The key names
// are the lists' own names and are what run-configuration files hold. The
// fixed underlying type lets a stored number outside the list convert to a
// Type without undefined behaviour.
namespace PhysicsList {
Q_NAMESPACE

enum Type : int {
  FTFP_BERT = 0,
  QGSP_BERT = 1,
  QBBC = 2,
  QGSP_BIC_HP = 3,
  QGSP_BIC_AllHP = 4,
  FTFP_BERT_HP = 5,
  Shielding = 6,
  ShieldingLEND = 7,
  FTFP_INCLXX = 8,
  QGSP_INCLXX = 9,
  QGSP_BIC = 10,
  QGSP_FTFP_BERT = 11,
  FTF_BIC = 12,
  FTFQGSP_BERT = 13,
  QGS_BIC = 14,
  LBE = 15,
  NuBeam = 16,
  QGSP_BERT_HP = 17,
  QBBC_ABLA = 18,
  QGSP_BIC_HPT = 19,
  FTFP_BERT_TRV = 20,
  FTFP_BERT_ATL = 21,
  LastElement = 22,
};
Q_ENUM_NS(Type)

} // namespace PhysicsList

// True for the twenty-two selectable lists, 0 to 21.
bool isSelectablePhysicsList(int type);

// "Unknown" for LastElement and any value outside 0..21. Every description
// starts with the list's name and all differ: the run-control panel maps a
// chosen item back to its type by its text.
std::string physicsListDescription(PhysicsList::Type type);
std::string physicsListName(PhysicsList::Type type);

std::vector<PhysicsList::Type> allPhysicsListTypes();

// The four groups of the run-control panel, in the order it shows them.
std::vector<PhysicsList::Type> generalPurposePhysicsLists();
std::vector<PhysicsList::Type> medicalShieldingPhysicsLists();
std::vector<PhysicsList::Type> nuclearHighEnergyPhysicsLists();
std::vector<PhysicsList::Type> specializedPhysicsLists();
