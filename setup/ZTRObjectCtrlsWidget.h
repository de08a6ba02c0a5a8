#pragma once

#include "BodyCtrlsWidget.h"
#include "ZTRObjectConfiguration.h"

class PrimaryButton;

// The editor of one scene object: name, clone and delete buttons, and the
// detector panel's material, shape, placement and field controls. It edits
// its own copy of the object and hands the whole record to its owner after
// every change; it never touches runConfiguration.
class ZTRObjectCtrlsWidget : public BodyCtrlsWidget
{
  Q_OBJECT
public:
  ZTRObjectCtrlsWidget(QWidget* parent, const ZTRObjectConfiguration& config);

  void applyTheme() override;
  void loadFromConfig() override;

  void publishObjectMesh();
  QString uuid() const { return objectConfig.uuid; }

  PrimaryButton* cloneButton = nullptr;
  PrimaryButton* deleteButton = nullptr;
  PrimaryButton* renameButton = nullptr;
  ZTRObjectConfiguration objectConfig;

signals:
  void configChanged(ZTRObjectConfiguration config);
  void updated();
  void requestClone(ZTRObjectConfiguration config);
  void requestDelete(QString uuid);

public slots:
  void updateMaterial();
  void updateShape();
  void updatePosition(G4ThreeVector vector);
  void updateRotation(G4ThreeVector vector);
  void updateSize(G4ThreeVector vector);
  void updateUseMagneticField();
  void updateMFStrength();
  void updateMFDirection(G4ThreeVector vector);
  void nameButtonPressed();
  void cloneButtonPressed();
  void deleteButtonPressed();

protected:
  BodyRecord record() const override;
  void storeRecord(const BodyRecord& record) override;
};

// The name a typed object name becomes: trimmed, at most 64 characters, and
// without characters that do not belong in a name; "Object" when nothing is
// left. An empty or blank entry gives an empty result (no change).
QString cleanObjectName(const QString& typed);

