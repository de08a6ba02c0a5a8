#pragma once

#include "PhysicsList.h"

#include <QObject>

// Holds the one physics list selected in this process and keeps it in the
// settings file. The kernel builds its list from this selection once, at
// start, so a new selection takes effect after a restart.
class PhysicsListManager : public QObject
{
  Q_OBJECT
public:
  static PhysicsListManager* instance();

  PhysicsList::Type type() const { return m_type; }

  // Stores the selection and writes it to the settings at every call. A value
  // outside the catalogue (a damaged or hand-edited settings file) is replaced
  // by QGSP_BERT, so the kernel is never left without a list to build.
  void setType(PhysicsList::Type type);

private:
  PhysicsListManager() = default;

  PhysicsList::Type m_type = PhysicsList::QGSP_BERT;
};
