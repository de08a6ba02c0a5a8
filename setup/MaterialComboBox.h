#pragma once

#include "ConfigurationTypes.h"

#include <QComboBox>
#include <QStringList>

#include <vector>

// The material drop-down of the detector panel and the scene-object editors:
// the presets, the custom materials of the material library, then the
// entries "Add Material..." and "Manage Materials...". Choosing an entry
// leaves the shown material as it was and asks the owner to open the dialog.
class MaterialComboBox : public QComboBox
{
  Q_OBJECT

public:
  explicit MaterialComboBox(QWidget* parent = nullptr);

  // UserDefined is never listed as a preset.
  void setPresetTypes(const std::vector<Material::Type>& types);
  // Re-reads the custom names of the material library.
  void refresh();
  void populate();

  // LastElement when the current item is not a preset.
  Material::Type selectedMaterialType() const;
  bool isPresetSelected() const;
  // Empty when the current item is not a custom material.
  QString selectedCustomName() const;
  int indexOfPreset(Material::Type type) const;
  int indexOfCustom(const QString& name) const;
  void selectPreset(Material::Type type);
  void selectCustom(const QString& name);

signals:
  void addMaterialRequested();
  void manageMaterialsRequested();
  void materialSelectionChanged();

public slots:
  void onCurrentIndexChanged(int index);

private:
  std::vector<int> presetTypes;
  QStringList customNames;
  bool suppressSelectionSignals = false;
  int lastValidIndex = -1;
};
