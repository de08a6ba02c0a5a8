/*
 * Describes a hit filter in words and runs it over a list of hits. The two text methods walk the
 * criteria in the same order, one naming the active categories and the other spelling out their
 * values in the display unit. applyFilterState turns the identifier sets into lookups once, then
 * tests each hit against the active criteria and drops it at the first one that fails. An inactive
 * criterion has to be skipped explicitly, because an empty lookup contains nothing.
 */
#include "FilterState.h"

#include "ConfigurationNames.h"
#include "ProcessNames.h"
#include "RunConfiguration.h"
#include "VoxelGrid.h"

#include <QStringList>

#include <algorithm>

// The bounds count by being present, not by their value, so a minimum of 0 MeV still makes the
// filter active.
bool FilterState::isActive() const
{
  return !pdg.empty() || minEdep.has_value() || maxEdep.has_value() || !volumeIDs.empty() || !trackIDs.empty()
         || !parentIDs.empty() || !processes.empty() || !eventIDs.empty();
}

QString FilterState::summaryText() const
{
  QStringList words;
  if (!pdg.empty())
    words << QStringLiteral("PDG");
  if (minEdep || maxEdep)
    words << QStringLiteral("Edep");
  if (!volumeIDs.empty())
    words << QStringLiteral("Volume");
  // Tracks and parents share one word, so setting both adds it once and does not turn the label
  // into a plural by itself.
  if (!trackIDs.empty() || !parentIDs.empty())
    words << QStringLiteral("Genealogy");
  if (!processes.empty())
    words << QStringLiteral("Process");
  if (!eventIDs.empty())
    words << QStringLiteral("Event");
  if (words.isEmpty())
    return QStringLiteral("No filters applied");
  // With a PDG set and an energy bound this gives "Filters applied: PDG", an arrow, then "Edep";
  // with one category the "s" is left out.
  return QStringLiteral("Filter%1 applied: %2")
      .arg(words.size() > 1 ? QStringLiteral("s") : QString(), words.join(QStringLiteral("  \u21e8 ")));
}

QString FilterState::describe() const
{
  QStringList segments;

  if (!pdg.empty()) {
    QStringList names;
    for (int code : pdg)
      names << particleNameFromPdg(code, true);
    segments << QStringLiteral("PDG: %1").arg(names.join(QStringLiteral(", ")));
  }

  if (minEdep || maxEdep) {
    // The stored bounds stay in MeV and are divided only for display, so the text follows the unit
    // selected at the time of the call. With a factor of 0.001, a bound of 0.05 MeV prints as
    // 50.00.
    const double factor = unitScaleToMeV(runConfiguration.unitScale);
    const QString unit = QString::fromStdString(unitName(runConfiguration.unitScale));
    if (minEdep && maxEdep)
      segments << QStringLiteral("Edep: %L1\u2013%L2 %3").arg(*minEdep / factor, 0, 'f', 2).arg(*maxEdep / factor, 0, 'f', 2).arg(unit);
    else if (minEdep)
      segments << QStringLiteral("Edep: > %L1 %2").arg(*minEdep / factor, 0, 'f', 2).arg(unit);
    else
      segments << QStringLiteral("Edep: < %L1 %2").arg(*maxEdep / factor, 0, 'f', 2).arg(unit);
  }

  if (!volumeIDs.empty()) {
    QStringList labels;
    for (int id : volumeIDs)
      labels << hitLocationLabel(id);
    segments << QStringLiteral("Volume%1: %2")
                    .arg(volumeIDs.size() > 1 ? QStringLiteral("s") : QString(), labels.join(QStringLiteral(", ")));
  }

  if (!trackIDs.empty() || !parentIDs.empty()) {
    const QString prefix = trackIDs.size() > 1 ? QStringLiteral("Tracks: ") : QStringLiteral("Track: ");
    QStringList parts;
    // Only the numbers of tracks and parents are given, not their IDs: three tracks and one parent
    // read "Tracks: 3 tracks + 1 parent".
    if (!trackIDs.empty())
      parts << QStringLiteral("%1 track%2").arg(trackIDs.size()).arg(trackIDs.size() == 1 ? QString() : QStringLiteral("s"));
    if (!parentIDs.empty())
      parts << QStringLiteral("%1 parent%2").arg(parentIDs.size()).arg(parentIDs.size() == 1 ? QString() : QStringLiteral("s"));
    segments << QStringLiteral("%1%2").arg(prefix, parts.join(QStringLiteral(" + ")));
  }

  if (!processes.empty()) {
    QStringList names;
    for (const auto& [type, subType] : processes)
      names << processDescription(type, subType, false);
    segments << (processes.size() == 1 ? QStringLiteral("Process: ") : QStringLiteral("Processes: "))
                    + names.join(QStringLiteral(" + "));
  }

  if (!eventIDs.empty()) {
    QString ids;
    // Up to five IDs are listed one by one; from six on only the count appears, as in "Event IDs:
    // 6 events", to keep the text short.
    if (eventIDs.size() > 5) {
      ids = QStringLiteral("%1 events").arg(eventIDs.size());
    } else {
      QStringList texts;
      for (int id : eventIDs)
        texts << QString::number(id);
      ids = texts.join(QStringLiteral(", "));
    }
    segments << QStringLiteral("Event ID%1: %2").arg(eventIDs.size() == 1 ? QString() : QStringLiteral("s"), ids);
  }

  return segments.join(QStringLiteral(", "));
}

namespace {

// Membership in a set of identifiers, asked once per hit: a table indexed by
// value when the values span a modest range (identifiers are mostly small
// and dense), else a sorted array. Both beat walking a tree a million times.
class IdLookup
{
public:
  explicit IdLookup(const std::set<int>& ids)
  {
    if (ids.empty())
      return;
    m_active = true;
    m_first = *ids.begin();
    // Computed in long long because the distance between two ints can exceed the range of int. The
    // set is ordered, so its first and last elements are the smallest and largest.
    const long long span = static_cast<long long>(*ids.rbegin()) - m_first + 1;
    // The table takes one byte per value in the span, so this limit caps it at 4,194,304 bytes.
    // The IDs 3 and 7 give a first value of 3, a span of 5 and the table 1,0,0,0,1.
    if (span <= (1 << 22)) {
      m_table.assign(static_cast<std::size_t>(span), 0);
      for (int id : ids)
        m_table[static_cast<std::size_t>(static_cast<long long>(id) - m_first)] = 1;
    } else {
      m_sorted.assign(ids.begin(), ids.end());
    }
  }

  bool active() const { return m_active; }
  // Answers false for everything when the set was empty, so callers must ask active() first. In
  // the table for 3 and 7, ID 7 has offset 4 and is found, while ID 2 has offset -1 and is
  // rejected before the table is read.
  bool contains(int id) const
  {
    if (!m_table.empty()) {
      const long long offset = static_cast<long long>(id) - m_first;
      return offset >= 0 && offset < static_cast<long long>(m_table.size())
             && m_table[static_cast<std::size_t>(offset)] != 0;
    }
    return std::binary_search(m_sorted.begin(), m_sorted.end(), id);
  }

private:
  bool m_active = false;
  long long m_first = 0;
  std::vector<unsigned char> m_table;
  std::vector<int> m_sorted;
};

} // namespace

FilterResult applyFilterState(const FilterState& state, const std::vector<EventHit>& hits,
                              const std::vector<std::size_t>& hitIndices)
{
  FilterResult result;
  // Reserved for the case that every hit passes, so the vectors never reallocate in the loop.
  result.hits.reserve(hits.size());
  result.hitIndices.reserve(hits.size());

  const IdLookup pdg(state.pdg);
  const IdLookup volumes(state.volumeIDs);
  const IdLookup tracks(state.trackIDs);
  const IdLookup parents(state.parentIDs);
  const IdLookup events(state.eventIDs);
  const bool byProcess = !state.processes.empty();
  // Copying the set keeps its ascending pair order, which the binary search below relies on.
  const std::vector<std::pair<int, int>> processes(state.processes.begin(), state.processes.end());

  for (std::size_t i = 0; i < hits.size(); ++i) {
    const EventHit& hit = hits[i];
    if (pdg.active() && !pdg.contains(hit.pdgEncoding))
      continue;
    // Both bounds are inclusive: a hit whose deposit equals the minimum or the maximum passes.
    if (state.minEdep && *state.minEdep > hit.energyDeposited)
      continue;
    if (state.maxEdep && hit.energyDeposited > *state.maxEdep)
      continue;
    if (volumes.active() && !volumes.contains(hit.volumeID))
      continue;
    if (tracks.active() && !tracks.contains(hit.trackID))
      continue;
    if (parents.active() && !parents.contains(hit.parentID))
      continue;
    if (byProcess
        && !std::binary_search(processes.begin(), processes.end(), std::make_pair(hit.processType, hit.processSubType)))
      continue;
    if (events.active() && !events.contains(hit.eventID))
      continue;
    result.hits.push_back(hit);
    // The original index is kept because positions shift once hits are dropped. If three hits all
    // pass and the index list is 4, 9, the result is 4, 9, 2.
    result.hitIndices.push_back(i < hitIndices.size() ? hitIndices[i] : i);
  }
  return result;
}
