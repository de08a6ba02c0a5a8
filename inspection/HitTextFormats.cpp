#include "HitTextFormats.h"

#include "ThemeManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <charconv>

namespace {

// Appends numbers the way printf's %g (six significant digits) and %d write
// them in the C locale. std::to_chars never consults the process locale, so a
// desktop with a decimal comma still gets points; it is also several times
// faster than a text stream, which matters for a million hits.
class CsvLine
{
public:
  explicit CsvLine(QByteArray& out) : m_out(out) {}

  CsvLine& integer(long long value) { return field(value); }
  CsvLine& real(double value)
  {
    separate();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    m_out.append(buffer, static_cast<int>(result.ptr - buffer));
    return *this;
  }
  void end() { m_out.append('\n'); }

private:
  CsvLine& field(long long value)
  {
    separate();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, static_cast<int>(result.ptr - buffer));
    return *this;
  }
  void separate()
  {
    if (m_started)
      m_out.append(',');
    m_started = true;
  }

  QByteArray& m_out;
  bool m_started = false;
};

QByteArray headerLine(const QStringList& names)
{
  return names.join(QLatin1Char(',')).toUtf8() + '\n';
}

QJsonObject hitObject(const EventHit& hit)
{
  QJsonObject position;
  position.insert(QStringLiteral("x"), hit.x);
  position.insert(QStringLiteral("y"), hit.y);
  position.insert(QStringLiteral("z"), hit.z);
  QJsonObject object;
  object.insert(QStringLiteral("color"),
                QJsonArray{hit.color.red(), hit.color.green(), hit.color.blue(), hit.color.alpha()});
  object.insert(QStringLiteral("density"), hit.density / internalDensityPerGramPerCm3);
  object.insert(QStringLiteral("doseContribution"), hit.doseContribution);
  object.insert(QStringLiteral("energyDeposited"), hit.energyDeposited);
  object.insert(QStringLiteral("eventID"), hit.eventID);
  object.insert(QStringLiteral("parentID"), hit.parentID);
  object.insert(QStringLiteral("pdgEncoding"), hit.pdgEncoding);
  object.insert(QStringLiteral("position"), position);
  object.insert(QStringLiteral("processSubType"), hit.processSubType);
  object.insert(QStringLiteral("processType"), hit.processType);
  object.insert(QStringLiteral("trackID"), hit.trackID);
  object.insert(QStringLiteral("volumeID"), hit.volumeID);
  return object;
}

QJsonObject trajectoryObject(const TrajectoryRecord& trajectory)
{
  QJsonArray positions;
  for (const G4ThreeVector& point : trajectory.points) {
    QJsonObject position;
    position.insert(QStringLiteral("x"), point.x());
    position.insert(QStringLiteral("y"), point.y());
    position.insert(QStringLiteral("z"), point.z());
    positions.append(position);
  }
  QJsonObject object;
  object.insert(QStringLiteral("charge"), trajectory.charge);
  object.insert(QStringLiteral("eventID"), trajectory.eventID);
  object.insert(QStringLiteral("initialEnergy"), trajectory.initialKineticEnergy);
  object.insert(QStringLiteral("parentID"), trajectory.parentID);
  object.insert(QStringLiteral("pdgEncoding"), trajectory.pdgEncoding);
  object.insert(QStringLiteral("positions"), positions);
  object.insert(QStringLiteral("trackID"), trajectory.trackID);
  return object;
}

QJsonArray hitsArray(const std::vector<EventHit>& hits)
{
  QJsonArray array;
  for (const EventHit& hit : hits)
    array.append(hitObject(hit));
  return array;
}

QJsonArray trajectoriesArray(const std::vector<TrajectoryRecord>& trajectories)
{
  QJsonArray array;
  for (const TrajectoryRecord& trajectory : trajectories)
    array.append(trajectoryObject(trajectory));
  return array;
}

void setCell(QTableWidget* table, int row, int column, const QString& text)
{
  table->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

QStringList hitsCsvHeader()
{
  return {QStringLiteral("eventID"),       QStringLiteral("trackID"),
          QStringLiteral("parentID"),      QStringLiteral("pdgEncoding"),
          QStringLiteral("x_mm"),          QStringLiteral("y_mm"),
          QStringLiteral("z_mm"),          QStringLiteral("energyDeposited_keV"),
          QStringLiteral("density_g_cm3"), QStringLiteral("color_r"),
          QStringLiteral("color_g"),       QStringLiteral("color_b"),
          QStringLiteral("color_a"),       QStringLiteral("doseContribution_Gy"),
          QStringLiteral("volumeID"),      QStringLiteral("processType"),
          QStringLiteral("processSubType")};
}

QStringList trajectoriesCsvHeader()
{
  return {QStringLiteral("eventID"),  QStringLiteral("trackID"),
          QStringLiteral("parentID"), QStringLiteral("pdgEncoding"),
          QStringLiteral("charge"),   QStringLiteral("initialEnergy_keV"),
          QStringLiteral("stepIndex"), QStringLiteral("x_mm"),
          QStringLiteral("y_mm"),     QStringLiteral("z_mm")};
}

QByteArray hitsToCsvUtf8(const std::vector<EventHit>& hits)
{
  QByteArray out = headerLine(hitsCsvHeader());
  // About 130 bytes per row; one allocation up front instead of many regrowths.
  out.reserve(out.size() + static_cast<int>(std::min<std::size_t>(hits.size() * 140, 1u << 30)));
  for (const EventHit& hit : hits) {
    CsvLine line(out);
    line.integer(hit.eventID).integer(hit.trackID).integer(hit.parentID).integer(hit.pdgEncoding);
    line.real(hit.x).real(hit.y).real(hit.z);
    line.real(hit.energyDeposited * 1000.0).real(hit.density / internalDensityPerGramPerCm3);
    line.integer(hit.color.red()).integer(hit.color.green()).integer(hit.color.blue()).integer(hit.color.alpha());
    line.real(hit.doseContribution);
    line.integer(hit.volumeID).integer(hit.processType).integer(hit.processSubType);
    line.end();
  }
  return out;
}

QByteArray trajectoriesToCsvUtf8(const std::vector<TrajectoryRecord>& trajectories)
{
  QByteArray out = headerLine(trajectoriesCsvHeader());
  for (const TrajectoryRecord& trajectory : trajectories) {
    for (int step = 0; step < trajectory.points.size(); ++step) {
      const G4ThreeVector& point = trajectory.points[step];
      CsvLine line(out);
      line.integer(trajectory.eventID).integer(trajectory.trackID).integer(trajectory.parentID);
      line.integer(trajectory.pdgEncoding).integer(trajectory.charge);
      line.real(trajectory.initialKineticEnergy * 1000.0).integer(step);
      line.real(point.x()).real(point.y()).real(point.z());
      line.end();
    }
  }
  return out;
}

QString hitsToCsv(const std::vector<EventHit>& hits)
{
  return QString::fromUtf8(hitsToCsvUtf8(hits));
}

QString hitToCsv(const EventHit& hit)
{
  return hitsToCsv(std::vector<EventHit>{hit});
}

QString trajectoriesToCsv(const std::vector<TrajectoryRecord>& trajectories)
{
  return QString::fromUtf8(trajectoriesToCsvUtf8(trajectories));
}

QByteArray hitsToJsonUtf8(const std::vector<EventHit>& hits)
{
  return QJsonDocument(hitsArray(hits)).toJson(QJsonDocument::Indented);
}

QByteArray trajectoriesToJsonUtf8(const std::vector<TrajectoryRecord>& trajectories)
{
  return QJsonDocument(trajectoriesArray(trajectories)).toJson(QJsonDocument::Indented);
}

QByteArray hitsAndTrajectoriesToJsonUtf8(const std::vector<EventHit>& hits,
                                         const std::vector<TrajectoryRecord>& trajectories)
{
  QJsonObject document;
  document.insert(QStringLiteral("hits"), hitsArray(hits));
  document.insert(QStringLiteral("trajectories"), trajectoriesArray(trajectories));
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString hitsToJson(const std::vector<EventHit>& hits)
{
  return QString::fromUtf8(hitsToJsonUtf8(hits));
}

QString hitToJson(const EventHit& hit)
{
  return hitsToJson(std::vector<EventHit>{hit});
}

QString trajectoriesToJson(const std::vector<TrajectoryRecord>& trajectories)
{
  return QString::fromUtf8(trajectoriesToJsonUtf8(trajectories));
}

void fillHitPreviewRow(QTableWidget* table, int row, const EventHit& hit)
{
  int column = 0;
  const auto put = [&](const QString& text) { setCell(table, row, column++, text); };
  put(QString::number(hit.eventID));
  put(QString::number(hit.trackID));
  put(QString::number(hit.parentID));
  put(QString::number(hit.pdgEncoding));
  put(QString::number(hit.x, 'f', 4));
  put(QString::number(hit.y, 'f', 4));
  put(QString::number(hit.z, 'f', 4));
  put(QString::number(hit.energyDeposited * 1000.0, 'f', 6));
  put(QString::number(hit.density / internalDensityPerGramPerCm3, 'f', 4));
  put(QString::number(hit.color.red()));
  put(QString::number(hit.color.green()));
  put(QString::number(hit.color.blue()));
  put(QString::number(hit.color.alpha()));
  put(QString::number(hit.doseContribution, 'e', 6));
  put(QString::number(hit.volumeID));
  put(QString::number(hit.processType));
  put(QString::number(hit.processSubType));
}

void fillTrajectoryPreviewRow(QTableWidget* table, int row, const TrajectoryRecord& trajectory, int stepIndex,
                              const G4ThreeVector& point)
{
  int column = 0;
  const auto put = [&](const QString& text) { setCell(table, row, column++, text); };
  put(QString::number(trajectory.eventID));
  put(QString::number(trajectory.trackID));
  put(QString::number(trajectory.parentID));
  put(QString::number(trajectory.pdgEncoding));
  put(QString::number(trajectory.charge));
  put(QString::number(trajectory.initialKineticEnergy * 1000.0, 'f', 6));
  put(QString::number(stepIndex));
  put(QString::number(point.x(), 'f', 4));
  put(QString::number(point.y(), 'f', 4));
  put(QString::number(point.z(), 'f', 4));
}

QString groupBoxStyleSheet()
{
  QColor secondary = ThemeManager::instance()->secondary();
  secondary.setAlpha(255);
  return QStringLiteral("QGroupBox { border: 1px solid %1; }QGroupBox::title { color: %1; font-weight: bold; } ")
      .arg(secondary.name());
}
