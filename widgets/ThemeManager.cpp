#include "ThemeManager.h"

#include "DoseColorMaps.h"
#include "SettingsFile.h"

#include <QSettings>


ThemeManager* ThemeManager::instance()
{
  static ThemeManager manager;
  return &manager;
}

ThemeManager::ThemeManager(QObject* parent)
  : QObject(parent)
{
  qRegisterMetaType<Theme>("Theme");
  // Widgets built before the stored theme is applied still get real colours.
  applyPalette();
}

void ThemeManager::setTheme(int index)
{
  if (index == m_currentTheme) {
    applyPalette();
    return;
  }
  m_currentTheme = index;
  applyPalette();
  emit themeChanged(static_cast<Theme>(index));
  QSettings settings(settingsFilePath(), QSettings::IniFormat);
  settings.setValue(themeSelectedKey, index);
}

void ThemeManager::applyPalette()
{
  // An index outside the table (a hand-edited settings file) gets the
  // default theme's colours; the index itself is kept as given.
  const ThemeColors& row = themeColors(m_currentTheme);
  m_primary = QColor(QString::fromLatin1(row.primary));
  m_secondary = QColor(QString::fromLatin1(row.secondary));
  m_tertiary = QColor(QString::fromLatin1(row.tertiary));
}

QColor ThemeManager::blendedColor() const
{
  const auto mix = [](int a, int b) { return static_cast<int>(a * 0.5f + b * 0.5f); };
  return QColor(mix(m_secondary.red(), m_tertiary.red()),
                mix(m_secondary.green(), m_tertiary.green()),
                mix(m_secondary.blue(), m_tertiary.blue()),
                mix(m_secondary.alpha(), m_tertiary.alpha()));
}

namespace {

// Each table is built on first use (thread-safe static initialisation) and
// handed out as an implicitly shared copy.
const QVector<QColor>& sharedTable(int type)
{
  switch (type) {
  case DoseColor::Inferno: {
    static const QVector<QColor> table = buildInfernoTable();
    return table;
  }
  case DoseColor::Plasma: {
    static const QVector<QColor> table = buildPlasmaTable();
    return table;
  }
  case DoseColor::Magma: {
    static const QVector<QColor> table = buildMagmaTable();
    return table;
  }
  case DoseColor::Cividis: {
    static const QVector<QColor> table = buildCividisTable();
    return table;
  }
  case DoseColor::Grayscale: {
    static const QVector<QColor> table = buildGrayscaleTable();
    return table;
  }
  case DoseColor::Jet: {
    static const QVector<QColor> table = buildJetTable();
    return table;
  }
  default: {
    // Viridis, and every value outside the maps.
    static const QVector<QColor> table = buildViridisTable();
    return table;
  }
  }
}

} // namespace

QColor ThemeManager::doseColorLookup(DoseColor::Type type, double x) const
{
  const QVector<QColor>& table = sharedTable(type);
  // Written so that a NaN lands on 0 and an infinity on an end of the range.
  double t = 0.0;
  if (x > 0.0)
    t = x < 1.0 ? x : 1.0;
  const int last = table.size() - 1;
  const int i = qBound(0, static_cast<int>((table.size() - 1) * t), last);
  return table.at(i);
}

QVector<QColor> ThemeManager::currentDoseColorTable() const
{
  return sharedTable(selectedDoseColor);
}

QVector<QColor> ThemeManager::doseColorTable(DoseColor::Type type) const
{
  return sharedTable(type);
}

QString hexToRgbTriplet(const QString& hex)
{
  // Reads one channel; a pair cut short by the end of the text is read from
  // what is left, and anything that is not plain hexadecimal digits reads 0.
  const auto channel = [&hex](int position) -> float {
    const QString pair = hex.mid(position, 2);
    if (pair.isEmpty())
      return 0.0f;
    for (const QChar c : pair) {
      const bool hexDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
          || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
          || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
      if (!hexDigit)
        return 0.0f;
    }
    return static_cast<float>(pair.toInt(nullptr, 16)) / 255.0f;
  };
  return QStringLiteral("%1 %2 %3")
      .arg(static_cast<double>(channel(1)), 0, 'g')
      .arg(static_cast<double>(channel(3)), 0, 'g')
      .arg(static_cast<double>(channel(5)), 0, 'g');
}
