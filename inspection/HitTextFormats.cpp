/*
 * Turns hits and trajectories into CSV, JSON and preview cells. The CSV and JSON writers push
 * small pieces of text through a ChunkWriter, which passes them to a QIODevice in large blocks;
 * CsvLine adds the separators of one row, and JsonWriter tracks open brackets to place commas and
 * indentation. Each write function creates its own ChunkWriter and returns the result of finish(),
 * which sends the last partial block and reports whether the device took it all. The byte array
 * variants run those same functions against an in-memory buffer, and the QString variants decode
 * these bytes, so one record has a single CSV and a single JSON form. The header lists, row
 * writers and preview cells share one column order that is kept in step by hand.
 */
#include "HitTextFormats.h"

#include "ThemeManager.h"

#include <QBuffer>
#include <QLocale>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Collects text in a fixed buffer that is handed to the device whenever it
// fills: a million rows then reuse the same memory instead of growing one
// string of a hundred megabytes, whose first touch alone costs most of the
// export's time.
class ChunkWriter
{
public:
  // The buffer gets its full size of 1 << 20 = 1,048,576 bytes here; m_used, not the vector's
  // size, tells how much of it is filled.
  explicit ChunkWriter(QIODevice& device) : m_device(device), m_buffer(1 << 20) {}

  // A piece is never split across two blocks, so it has to fit the buffer whole. The callers here
  // pass single rows, headers and short JSON tokens, far below that limit.
  void append(const char* data, std::size_t size)
  {
    // Flushing first resets m_used to 0, so the copy below starts at the front of the buffer. A
    // piece that fills the buffer exactly still goes in without a flush.
    if (m_used + size > m_buffer.size())
      flush();
    std::memcpy(m_buffer.data() + m_used, data, size);
    m_used += size;
  }
  // Must be the last call on a writer: there is no destructor that flushes, so text still in the
  // buffer would otherwise be lost. The result covers the earlier blocks too, since m_ok never
  // returns to true.
  bool finish()
  {
    flush();
    return m_ok;
  }

private:
  void flush()
  {
    // A short write counts as failure just like an error. After the first failure the device is
    // left alone, so no later block can land behind a gap.
    if (m_used > 0 && m_ok)
      m_ok = m_device.write(m_buffer.data(), static_cast<qint64>(m_used)) == static_cast<qint64>(m_used);
    // Reset even after a failure: append() relies on a flush making room, and the remaining text
    // is simply dropped.
    m_used = 0;
  }

  QIODevice& m_device;
  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  bool m_ok = true;
};

// One CSV line with numbers written the way printf's %g (six significant
// digits) and %d write them in the C locale. std::to_chars never consults the
// process locale, so a desktop with a decimal comma still gets points. The
// line is composed locally and handed on whole.
class CsvLine
{
public:
  explicit CsvLine(ChunkWriter& out) : m_out(out) {}
  // The end of the object's life ends the row, so a CsvLine has to be destroyed before finish() is
  // called on its writer. In the loops below it lives for one pass of the body, which guarantees
  // that.
  ~CsvLine()
  {
    *m_end++ = '\n';
    m_out.append(m_buffer, static_cast<std::size_t>(m_end - m_buffer));
  }

  CsvLine& integer(long long value)
  {
    separate();
    m_end = std::to_chars(m_end, m_buffer + sizeof m_buffer, value).ptr;
    return *this;
  }
  // General format with precision 6 drops trailing zeros and turns to an exponent for large or
  // small values: 0.5 gives 0.5 and 1234567 gives 1.23457e+06.
  CsvLine& real(double value)
  {
    separate();
    m_end = std::to_chars(m_end, m_buffer + sizeof m_buffer, value, std::chars_format::general, 6).ptr;
    return *this;
  }

private:
  // An untouched m_end means that no field has been written yet, so the first field gets no comma
  // in front and later ones do.
  void separate()
  {
    if (m_end != m_buffer)
      *m_end++ = ',';
  }

  ChunkWriter& m_out;
  // Seventeen fields of at most 24 characters each, with separators.
  char m_buffer[512];
  // Points into this object's own m_buffer; a copied CsvLine would go on writing into the buffer
  // of the original.
  char* m_end = m_buffer;
};

// Names are joined without quoting, so a column name must contain no comma, quote or line break.
void appendHeader(ChunkWriter& out, const QStringList& names)
{
  const QByteArray header = names.join(QLatin1Char(',')).toUtf8() + '\n';
  out.append(header.constData(), static_cast<std::size_t>(header.size()));
}

QByteArray intoBytes(const std::function<bool(QIODevice&)>& write)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  write(buffer);
  return bytes;
}

// Writes JSON in exactly the indented form of Qt's document writer (four
// spaces a level, one member or element a line, integral doubles as
// integers, other doubles in their shortest exact form, non-finite ones as
// null) but streams it: a document object of a million hits would take
// gigabytes and half a minute to build.
class JsonWriter
{
public:
  explicit JsonWriter(ChunkWriter& out) : m_out(out) {}

  void beginArray() { open('['); }
  void beginObject() { open('{'); }
  // Closes the innermost open array or object; the frame remembers which bracket belongs to it.
  // Calls must pair with beginArray() and beginObject(), as back() needs a frame on the stack.
  void end()
  {
    const Frame frame = m_stack.back();
    m_stack.pop_back();
    // Items leave their line open so that a comma can follow; the last one gets its line feed
    // here. An empty container has none to finish, because open() already ended the line: an empty
    // top-level array becomes "[", line feed, "]", line feed.
    if (frame.any)
      write("\n");
    // The frame is already popped, so the bracket lines up with the parent's items: inside a
    // top-level array an object's members stand at 8 spaces and its closing brace at 4.
    indent(m_stack.size());
    write(frame.array ? "]" : "}");
    if (m_stack.empty())
      write("\n");
  }
  // Starts a member and leaves the position right after the colon, where exactly one value must
  // follow. The name is written unescaped, so it may hold no quotes or backslashes.
  void key(const char* name)
  {
    nextItem();
    write("\"");
    write(name);
    write("\": ");
  }
  // Has to precede each array value: the value functions write no comma or indentation themselves,
  // since after key() they must continue on the same line.
  void element() { nextItem(); }
  void integer(long long value)
  {
    char buffer[32];
    m_out.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
  }
  void number(double value)
  {
    // JSON has no notation for infinities or NaN. This test also keeps them away from the integer
    // cast below.
    if (!std::isfinite(value)) {
      write("null");
    } else if (std::abs(value) <= 9007199254740992.0 && std::trunc(value) == value) {
      // Up to 2^53 = 9007199254740992 a whole double converts to long long without loss, so 3.0 is
      // written as 3, and negative zero as 0. Larger whole values take the floating-point branch.
      integer(static_cast<long long>(value));
    } else {
      const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
      m_out.append(text.constData(), static_cast<std::size_t>(text.size()));
    }
  }
  // A member holding a number, an integer or a point.
  void member(const char* name, double value)
  {
    key(name);
    number(value);
  }
  void member(const char* name, int value)
  {
    key(name);
    integer(value);
  }
  void point(const G4ThreeVector& p)
  {
    beginObject();
    member("x", p.x());
    member("y", p.y());
    member("z", p.z());
    end();
  }

private:
  struct Frame
  {
    // Chooses the closing bracket in end().
    bool array = true;
    // Set once the container has its first item; decides between a comma and nothing before the
    // next item, and on the line feed before the closing bracket.
    bool any = false;
  };

  void open(char bracket)
  {
    const char text[3] = {bracket, '\n', '\0'};
    write(text);
    m_stack.push_back({bracket == '[', false});
  }
  void nextItem()
  {
    Frame& frame = m_stack.back();
    if (frame.any)
      write(",\n");
    frame.any = true;
    indent(m_stack.size());
  }
  void indent(std::size_t levels)
  {
    static const char spaces[] = "                                ";
    // Depths wider than the spaces literal are written in several chunks; sizeof - 1 leaves out
    // its terminating zero.
    std::size_t count = 4 * levels;
    while (count > 0) {
      const std::size_t chunk = std::min<std::size_t>(count, sizeof spaces - 1);
      m_out.append(spaces, chunk);
      count -= chunk;
    }
  }
  void write(const char* text) { m_out.append(text, std::strlen(text)); }

  ChunkWriter& m_out;
  std::vector<Frame> m_stack;
};

// Members are written in the order they appear here, as the writer does not sort; a new key must
// be inserted at its alphabetical place.
void writeHitObject(JsonWriter& json, const EventHit& hit)
{
  int red = 0, green = 0, blue = 0, alpha = 0;
  hit.color.getRgb(&red, &green, &blue, &alpha);
  json.beginObject();
  json.key("color");
  json.beginArray();
  for (int component : {red, green, blue, alpha}) {
    json.element();
    json.integer(component);
  }
  json.end();
  // Dividing by the internal value of 1 g/cm3 yields g/cm3: 6.241509074460762e18 is written as 1.
  // Energy below stays unscaled, unlike in the CSV.
  json.member("density", hit.density / internalDensityPerGramPerCm3);
  json.member("doseContribution", hit.doseContribution);
  json.member("energyDeposited", hit.energyDeposited);
  json.member("eventID", hit.eventID);
  json.member("parentID", hit.parentID);
  json.member("pdgEncoding", hit.pdgEncoding);
  json.key("position");
  json.point(G4ThreeVector(hit.x, hit.y, hit.z));
  json.member("processSubType", hit.processSubType);
  json.member("processType", hit.processType);
  json.member("trackID", hit.trackID);
  json.member("volumeID", hit.volumeID);
  json.end();
}

void writeTrajectoryObject(JsonWriter& json, const TrajectoryRecord& trajectory)
{
  json.beginObject();
  json.member("charge", trajectory.charge);
  json.member("eventID", trajectory.eventID);
  json.member("initialEnergy", trajectory.initialKineticEnergy);
  json.member("parentID", trajectory.parentID);
  json.member("pdgEncoding", trajectory.pdgEncoding);
  json.key("positions");
  // A trajectory without points still appears, with an empty positions array, whereas the CSV has
  // no row for it.
  json.beginArray();
  for (const G4ThreeVector& point : trajectory.points) {
    json.element();
    json.point(point);
  }
  json.end();
  json.member("trackID", trajectory.trackID);
  json.end();
}

void writeHitsArray(JsonWriter& json, const std::vector<EventHit>& hits)
{
  json.beginArray();
  for (const EventHit& hit : hits) {
    json.element();
    writeHitObject(json, hit);
  }
  json.end();
}

void writeTrajectoriesArray(JsonWriter& json, const std::vector<TrajectoryRecord>& trajectories)
{
  json.beginArray();
  for (const TrajectoryRecord& trajectory : trajectories) {
    json.element();
    writeTrajectoryObject(json, trajectory);
  }
  json.end();
}

void setCell(QTableWidget* table, int row, int column, const QString& text)
{
  // The table takes ownership of the new item and deletes the one it replaces.
  table->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

// The order must match the field calls in writeHitsCsv() and the cases of hitPreviewCell(); the
// number of names equals hitPreviewColumns.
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

// The device must already be open for writing. With no hits the text is the header row alone.
bool writeHitsCsv(const std::vector<EventHit>& hits, QIODevice& device)
{
  ChunkWriter out(device);
  appendHeader(out, hitsCsvHeader());
  for (const EventHit& hit : hits) {
    CsvLine line(out);  // handed on at the end of the iteration
    line.integer(hit.eventID).integer(hit.trackID).integer(hit.parentID).integer(hit.pdgEncoding);
    line.real(hit.x).real(hit.y).real(hit.z);
    // MeV to keV: 0.0025 is written as 2.5.
    line.real(hit.energyDeposited * 1000.0).real(hit.density / internalDensityPerGramPerCm3);
    // One conversion for all four components: a colour held as HSV would
    // otherwise be converted once for each of them.
    int red = 0, green = 0, blue = 0, alpha = 0;
    hit.color.getRgb(&red, &green, &blue, &alpha);
    line.integer(red).integer(green).integer(blue).integer(alpha);
    line.real(hit.doseContribution);
    line.integer(hit.volumeID).integer(hit.processType).integer(hit.processSubType);
  }
  return out.finish();
}

bool writeTrajectoriesCsv(const std::vector<TrajectoryRecord>& trajectories, QIODevice& device)
{
  ChunkWriter out(device);
  appendHeader(out, trajectoriesCsvHeader());
  for (const TrajectoryRecord& trajectory : trajectories) {
    // One row per point, repeating the trajectory's own fields: three points give three rows with
    // stepIndex 0 to 2, and no points give none.
    for (int step = 0; step < trajectory.points.size(); ++step) {
      const G4ThreeVector& point = trajectory.points[step];
      CsvLine line(out);
      line.integer(trajectory.eventID).integer(trajectory.trackID).integer(trajectory.parentID);
      line.integer(trajectory.pdgEncoding).integer(trajectory.charge);
      line.real(trajectory.initialKineticEnergy * 1000.0).integer(step);
      line.real(point.x()).real(point.y()).real(point.z());
    }
  }
  return out.finish();
}

QByteArray hitsToCsvUtf8(const std::vector<EventHit>& hits)
{
  return intoBytes([&](QIODevice& device) { return writeHitsCsv(hits, device); });
}

QByteArray trajectoriesToCsvUtf8(const std::vector<TrajectoryRecord>& trajectories)
{
  return intoBytes([&](QIODevice& device) { return writeTrajectoriesCsv(trajectories, device); });
}

QString hitsToCsv(const std::vector<EventHit>& hits)
{
  return QString::fromUtf8(hitsToCsvUtf8(hits));
}

// Goes through the list form, so the single row still comes with its header.
QString hitToCsv(const EventHit& hit)
{
  return hitsToCsv(std::vector<EventHit>{hit});
}

QString trajectoriesToCsv(const std::vector<TrajectoryRecord>& trajectories)
{
  return QString::fromUtf8(trajectoriesToCsvUtf8(trajectories));
}

bool writeHitsJson(const std::vector<EventHit>& hits, QIODevice& device)
{
  ChunkWriter out(device);
  JsonWriter json(out);
  writeHitsArray(json, hits);
  return out.finish();
}

bool writeTrajectoriesJson(const std::vector<TrajectoryRecord>& trajectories, QIODevice& device)
{
  ChunkWriter out(device);
  JsonWriter json(out);
  writeTrajectoriesArray(json, trajectories);
  return out.finish();
}

// Both arrays share one writer and so one buffer, and are nested one level deeper than in the
// separate documents.
bool writeHitsAndTrajectoriesJson(const std::vector<EventHit>& hits,
                                  const std::vector<TrajectoryRecord>& trajectories, QIODevice& device)
{
  ChunkWriter out(device);
  JsonWriter json(out);
  json.beginObject();
  json.key("hits");
  writeHitsArray(json, hits);
  json.key("trajectories");
  writeTrajectoriesArray(json, trajectories);
  json.end();
  return out.finish();
}

QByteArray hitsToJsonUtf8(const std::vector<EventHit>& hits)
{
  return intoBytes([&](QIODevice& device) { return writeHitsJson(hits, device); });
}

QByteArray trajectoriesToJsonUtf8(const std::vector<TrajectoryRecord>& trajectories)
{
  return intoBytes([&](QIODevice& device) { return writeTrajectoriesJson(trajectories, device); });
}

QByteArray hitsAndTrajectoriesToJsonUtf8(const std::vector<EventHit>& hits,
                                         const std::vector<TrajectoryRecord>& trajectories)
{
  return intoBytes([&](QIODevice& device) { return writeHitsAndTrajectoriesJson(hits, trajectories, device); });
}

QString hitsToJson(const std::vector<EventHit>& hits)
{
  return QString::fromUtf8(hitsToJsonUtf8(hits));
}

// The result is an array with one object, not a bare object, so readers can treat it like any
// other hit list.
QString hitToJson(const EventHit& hit)
{
  return hitsToJson(std::vector<EventHit>{hit});
}

QString trajectoriesToJson(const std::vector<TrajectoryRecord>& trajectories)
{
  return QString::fromUtf8(trajectoriesToJsonUtf8(trajectories));
}

QString hitPreviewCell(const EventHit& hit, int column)
{
  switch (column) {
  case 0: return QString::number(hit.eventID);
  case 1: return QString::number(hit.trackID);
  case 2: return QString::number(hit.parentID);
  case 3: return QString::number(hit.pdgEncoding);
  // Fixed decimals keep the columns even but can hide small values: 0.00001234 shows as 0.0000
  // here, while the CSV has 1.234e-05.
  case 4: return QString::number(hit.x, 'f', 4);
  case 5: return QString::number(hit.y, 'f', 4);
  case 6: return QString::number(hit.z, 'f', 4);
  case 7: return QString::number(hit.energyDeposited * 1000.0, 'f', 6);
  case 8: return QString::number(hit.density / internalDensityPerGramPerCm3, 'f', 4);
  case 9: return QString::number(hit.color.red());
  case 10: return QString::number(hit.color.green());
  case 11: return QString::number(hit.color.blue());
  case 12: return QString::number(hit.color.alpha());
  case 13: return QString::number(hit.doseContribution, 'e', 6);
  case 14: return QString::number(hit.volumeID);
  case 15: return QString::number(hit.processType);
  case 16: return QString::number(hit.processSubType);
  // A column outside the range gives an empty cell rather than an error.
  default: return QString();
  }
}

QString trajectoryPreviewCell(const TrajectoryRecord& trajectory, int stepIndex, const G4ThreeVector& point,
                              int column)
{
  switch (column) {
  case 0: return QString::number(trajectory.eventID);
  case 1: return QString::number(trajectory.trackID);
  case 2: return QString::number(trajectory.parentID);
  case 3: return QString::number(trajectory.pdgEncoding);
  case 4: return QString::number(trajectory.charge);
  case 5: return QString::number(trajectory.initialKineticEnergy * 1000.0, 'f', 6);
  case 6: return QString::number(stepIndex);
  case 7: return QString::number(point.x(), 'f', 4);
  case 8: return QString::number(point.y(), 'f', 4);
  case 9: return QString::number(point.z(), 'f', 4);
  default: return QString();
  }
}

void fillHitPreviewRow(QTableWidget* table, int row, const EventHit& hit)
{
  for (int column = 0; column < hitPreviewColumns; ++column)
    setCell(table, row, column, hitPreviewCell(hit, column));
}

void fillTrajectoryPreviewRow(QTableWidget* table, int row, const TrajectoryRecord& trajectory, int stepIndex,
                              const G4ThreeVector& point)
{
  for (int column = 0; column < trajectoryPreviewColumns; ++column)
    setCell(table, row, column, trajectoryPreviewCell(trajectory, stepIndex, point, column));
}

QString groupBoxStyleSheet()
{
  QColor secondary = ThemeManager::instance()->secondary();
  secondary.setAlpha(255);
  // The single arg() fills both occurrences of %1. The sheet holds the colour of the moment, so it
  // has to be built again after a theme change.
  return QStringLiteral("QGroupBox { border: 1px solid %1; }QGroupBox::title { color: %1; font-weight: bold; } ")
      .arg(secondary.name());
}
