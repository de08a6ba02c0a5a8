/*
 * Registration happens inside a lambda that initialises a function-local static, so C++ runs it on
 * the first call only, even if several threads call at once.
 */
#include "ConfigurationMetaTypes.h"

#include "ConfigurationTypes.h"
#include "PhysicsList.h"
#include "ThreeVectorMetaType.h"
#include "ZTRObjectConfiguration.h"

#include <QMetaType>
#include <QVector>

void registerConfigurationMetaTypes()
{
  static const bool registered = [] {
    qRegisterMetaType<Beam::Type>("Beam::Type");
    qRegisterMetaType<Material::Type>("Material::Type");
    qRegisterMetaType<Particle::Type>("Particle::Type");
    qRegisterMetaType<UnitScale::Type>("UnitScale::Type");
    qRegisterMetaType<PhysicsList::Type>("PhysicsList::Type");
    qRegisterMetaType<ZTRShape::Type>("ZTRShape::Type");
    qRegisterMetaType<G4ThreeVector>("G4ThreeVector");
    qRegisterMetaType<ZTRObjectConfiguration>("ZTRObjectConfiguration");
    qRegisterMetaType<QVector<ZTRObjectConfiguration>>("QVector<ZTRObjectConfiguration>");
    return true;
  }();
  // The flag exists only to carry the initialiser; marking it used keeps the compiler from warning
  // about it.
  Q_UNUSED(registered)
}
