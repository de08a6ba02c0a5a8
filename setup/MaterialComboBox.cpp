/*
 * Fills a drop-down with presets, custom names and two action entries, and turns the choice of an
 * action entry into a request signal. Each item carries its value under one of four data roles,
 * and the role that is set tells what kind of item it is. setPresetTypes and refresh each store
 * their part of the list and then go through populate, which rebuilds the items and restores the
 * selection without emitting materialSelectionChanged.
 */
#include "MaterialComboBox.h"

#include "ConfigurationNames.h"
#include "MaterialLibrary.h"

#include <QFontMetrics>
#include <QListView>

#include <algorithm>

namespace {

constexpr int presetRole = Qt::UserRole;
constexpr int customRole = Qt::UserRole + 1;
constexpr int addRole = Qt::UserRole + 2;
constexpr int manageRole = Qt::UserRole + 3;

} // namespace

MaterialComboBox::MaterialComboBox(QWidget* parent)
  : QComboBox(parent)
{
  setView(new QListView(this));
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MaterialComboBox::onCurrentIndexChanged);
}

void MaterialComboBox::setPresetTypes(const std::vector<Material::Type>& types)
{
  presetTypes.clear();
  for (Material::Type type : types) {
    if (type != Material::UserDefined)
      presetTypes.push_back(static_cast<int>(type));
  }
  populate();
}

void MaterialComboBox::refresh()
{
  customNames = MaterialLibrary::instance().customMaterialNames();
  populate();
}

void MaterialComboBox::populate()
{
  // Read before clear() drops the items. A preset gives its type and an empty name, a custom item
  // gives LastElement and its name.
  const Material::Type type = selectedMaterialType();
  const QString name = selectedCustomName();

  // clear() and the first addItem() change the current index by themselves. Without the flag the
  // owner would hear of choices nobody made.
  suppressSelectionSignals = true;
  clear();
  for (int preset : presetTypes) {
    addItem(QString::fromStdString(materialDisplayName(static_cast<Material::Type>(preset))));
    setItemData(count() - 1, preset, presetRole);
  }
  for (const QString& custom : customNames) {
    addItem(custom);
    setItemData(count() - 1, custom, customRole);
  }
  addItem(QStringLiteral("Add Material..."));
  setItemData(count() - 1, true, addRole);
  addItem(QStringLiteral("Manage Materials..."));
  setItemData(count() - 1, true, manageRole);

  // A remembered material that is no longer listed changes nothing here: the row Qt made current
  // on the first addItem() stays.
  if (type != Material::LastElement)
    selectPreset(type);
  else if (!name.isEmpty())
    selectCustom(name);
  else if (!presetTypes.empty())
    setCurrentIndex(0);
  lastValidIndex = currentIndex();
  suppressSelectionSignals = false;

  const QFontMetrics metrics(font());
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  // A widest text of 120 pixels gives a minimum width of 160.
  setMinimumWidth(widest + 40);
}

Material::Type MaterialComboBox::selectedMaterialType() const
{
  const QVariant data = currentData(presetRole);
  // Holds for custom and action items, and for an empty box too.
  if (!data.isValid())
    return Material::LastElement;
  return static_cast<Material::Type>(data.toInt());
}

bool MaterialComboBox::isPresetSelected() const
{
  return selectedMaterialType() != Material::LastElement;
}

QString MaterialComboBox::selectedCustomName() const
{
  const QVariant data = currentData(customRole);
  return data.isValid() ? data.toString() : QString();
}

int MaterialComboBox::indexOfPreset(Material::Type type) const
{
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i, presetRole);
    if (data.isValid() && data.toInt() == static_cast<int>(type))
      return i;
  }
  return -1;
}

int MaterialComboBox::indexOfCustom(const QString& name) const
{
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i, customRole);
    if (data.isValid() && data.toString() == name)
      return i;
  }
  return -1;
}

void MaterialComboBox::selectPreset(Material::Type type)
{
  const int index = indexOfPreset(type);
  if (index < 0)
    return;
  // Outside populate, a changed index also runs onCurrentIndexChanged and so emits
  // materialSelectionChanged.
  setCurrentIndex(index);
  lastValidIndex = index;
}

void MaterialComboBox::selectCustom(const QString& name)
{
  const int index = indexOfCustom(name);
  if (index < 0)
    return;
  setCurrentIndex(index);
  lastValidIndex = index;
}

void MaterialComboBox::onCurrentIndexChanged(int index)
{
  if (suppressSelectionSignals || index < 0)
    return;
  // An item without the role returns an invalid QVariant, which reads as false.
  const bool isAdd = itemData(index, addRole).toBool();
  const bool isManage = itemData(index, manageRole).toBool();
  if (!isAdd && !isManage) {
    lastValidIndex = index;
    emit materialSelectionChanged();
    return;
  }

  // An action entry is a request, not a choice: show the material again.
  suppressSelectionSignals = true;
  if (lastValidIndex < 0 || lastValidIndex >= count()) {
    // With two items there are only the action entries; from three on, row 0 is a material.
    if (count() > 2)
      setCurrentIndex(0);
  } else {
    setCurrentIndex(lastValidIndex);
  }
  // Lowered before the request goes out, so that a slot selecting a new material is heard.
  suppressSelectionSignals = false;

  if (isAdd)
    emit addMaterialRequested();
  else
    emit manageMaterialsRequested();
}
