/*
 * Turns the numeric process type and sub-type of a hit into readable text, and sums up a hit list
 * as one line per process. Type selects a table and sub-type an entry in it; codes without an
 * entry still give a general name. The names do more than label: the summary counts by name, and
 * the notes are chosen by searching the name for certain words, so rewording an entry can merge
 * counts or change notes. The summary and its notes use HTML line breaks, while a single
 * description uses a plain newline.
 */
#include "ProcessNames.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The name serves as the counting key in the summary; the description is only for display.
struct ProcessText
{
  QString name = QStringLiteral("Unknown");
  QString description;
};

// The codes are Geant4's electromagnetic process sub-types, and the list has gaps. A code without
// an entry keeps its number in the description only: 20 and 27 both get the name "Electromagnetic"
// and are counted together. The entries for 12 and 13 also trigger the note in processNote through
// their names.
ProcessText electromagnetic(int subType)
{
  switch (subType) {
  case 1: return {QStringLiteral("Coulomb scattering"), QStringLiteral("Single elastic scattering")};
  case 2: return {QStringLiteral("Ionisation"), QStringLiteral("Energy loss to electrons")};
  case 3: return {QStringLiteral("Bremsstrahlung"), QStringLiteral("Braking radiation")};
  case 4: return {QStringLiteral("Pair production (charged)"), QStringLiteral("Charged \u2192 e\u207ae\u207b")};
  case 5: return {QStringLiteral("Annihilation"), QStringLiteral("e\u207ae\u207b \u2192 photons")};
  case 6: return {QStringLiteral("Annihilation to muons"), QStringLiteral("e\u207ae\u207b \u2192 \u03bc\u207a\u03bc\u207b")};
  case 7: return {QStringLiteral("Annihilation to hadrons"), QStringLiteral("e\u207ae\u207b \u2192 hadrons")};
  case 8: return {QStringLiteral("Nuclear stopping"), QStringLiteral("Energy loss to nuclei")};
  case 9: return {QStringLiteral("Electron general"), QStringLiteral("Combined electron processes")};
  case 10: return {QStringLiteral("Multiple scattering"), QStringLiteral("Multiple Coulomb scattering")};
  case 11: return {QStringLiteral("Rayleigh scattering"), QStringLiteral("Coherent photon scattering")};
  case 12: return {QStringLiteral("Photoelectric effect"), QStringLiteral("Photon absorption")};
  case 13: return {QStringLiteral("Compton scattering"), QStringLiteral("Photon-electron scattering")};
  case 14: return {QStringLiteral("Pair production"), QStringLiteral("Photon \u2192 e\u207ae\u207b")};
  case 15: return {QStringLiteral("Pair production (muons)"), QStringLiteral("Photon \u2192 \u03bc\u207a\u03bc\u207b")};
  case 16: return {QStringLiteral("Gamma general"), QStringLiteral("Combined photon processes")};
  case 17: return {QStringLiteral("Positron general"), QStringLiteral("Combined positron processes")};
  case 18: return {QStringLiteral("Annihilation to taus"), QStringLiteral("e\u207ae\u207b \u2192 \u03c4\u207a\u03c4\u207b")};
  case 19: return {QStringLiteral("Coherent pair production"), QStringLiteral("Pair production in crystals")};
  case 21: return {QStringLiteral("Cerenkov radiation"), QStringLiteral("Light from superluminal particles")};
  case 22: return {QStringLiteral("Scintillation"), QStringLiteral("Light from excited molecules")};
  case 23: return {QStringLiteral("Synchrotron radiation"), QStringLiteral("Radiation in a magnetic field")};
  case 24: return {QStringLiteral("Transition radiation"), QStringLiteral("Radiation at a medium boundary")};
  case 25: return {QStringLiteral("Surface reflection"), QStringLiteral("Reflection at a surface")};
  case 26: return {QStringLiteral("Gamma reflection"), QStringLiteral("Photon reflection")};
  case 30: return {QStringLiteral("Dynamic ionisation"), QStringLiteral("Ionisation with dynamic charge")};
  case 31: return {QStringLiteral("Dynamic multiple scattering"), QStringLiteral("Multiple scattering with dynamic charge")};
  case 40: return {QStringLiteral("Dark bremsstrahlung"), QStringLiteral("Dark photon emission")};
  case 49: return {QStringLiteral("Muon pair production"), QStringLiteral("Charged \u2192 \u03bc\u207a\u03bc\u207b")};
  default: return {QStringLiteral("Electromagnetic"), QStringLiteral("EM subtype %1").arg(subType)};
  }
}

// These codes start at 0 and are separate from the electromagnetic ones. "Scintillation" is
// spelled the same in both tables, so the summary adds the two up, while "Cerenkov" here and
// "Cerenkov radiation" there stay apart.
ProcessText optical(int subType)
{
  switch (subType) {
  case 0: return {QStringLiteral("Cerenkov"), QStringLiteral("Light from superluminal particles")};
  case 1: return {QStringLiteral("Scintillation"), QStringLiteral("Light from excited molecules")};
  case 2: return {QStringLiteral("OpAbsorption"), QStringLiteral("Optical photon absorption")};
  case 3: return {QStringLiteral("OpRayleigh"), QStringLiteral("Optical Rayleigh scattering")};
  case 4: return {QStringLiteral("OpMieHG"), QStringLiteral("Particle scattering (Henyey-Greenstein)")};
  case 5: return {QStringLiteral("OpBoundary"), QStringLiteral("Surface reflection/refraction")};
  case 6: return {QStringLiteral("OpWLS"), QStringLiteral("Wavelength shifting")};
  case 7: return {QStringLiteral("OpWLS2"), QStringLiteral("Second wavelength shifter")};
  default: return {QStringLiteral("Optical"), QStringLiteral("Optical subtype %1").arg(subType)};
  }
}

// The name "Fission" is what processNote looks for when it counts fragments, so that entry cannot
// be reworded freely.
ProcessText hadronic(int subType)
{
  switch (subType) {
  case 111: return {QStringLiteral("Hadron elastic"), QStringLiteral("Elastic nuclear scattering")};
  case 116: return {QStringLiteral("Neutron general"), QStringLiteral("Combined neutron processes")};
  case 121: return {QStringLiteral("Hadron inelastic"), QStringLiteral("Inelastic nuclear reaction")};
  case 131: return {QStringLiteral("Neutron capture"), QStringLiteral("Neutron absorbed by a nucleus")};
  case 132: return {QStringLiteral("Muon capture"), QStringLiteral("Muon absorbed by a nucleus")};
  case 141: return {QStringLiteral("Fission"), QStringLiteral("Nuclear fission")};
  case 151: return {QStringLiteral("Hadron at rest"), QStringLiteral("Hadron absorbed at rest")};
  case 152: return {QStringLiteral("Lepton at rest"), QStringLiteral("Lepton absorbed at rest")};
  case 161: return {QStringLiteral("Charge exchange"), QStringLiteral("Nucleon charge exchange")};
  case 165: return {QStringLiteral("Neutrino oscillation"), QStringLiteral("Neutrino flavour change")};
  case 166: return {QStringLiteral("Neutrino-electron"), QStringLiteral("Neutrino-electron scattering")};
  case 167: return {QStringLiteral("Neutrino-nucleus"), QStringLiteral("Neutrino-nucleus interaction")};
  case 210: return {QStringLiteral("Radioactive decay"), QStringLiteral("Nuclear decay")};
  case 310: return {QStringLiteral("EM dissociation"), QStringLiteral("EM nuclear dissociation")};
  default: return {QStringLiteral("Hadronic"), QStringLiteral("Hadronic subtype %1").arg(subType)};
  }
}

// Types 1 and 6 ignore the sub-type. Types without a case, such as 0 or 5, share the name
// "Unknown" and show their number only in the description.
ProcessText lookUp(int type, int subType)
{
  switch (type) {
  case 1: return {QStringLiteral("Transportation"), QStringLiteral("Particle transport / boundary crossing")};
  case 2: return electromagnetic(subType);
  case 3: return optical(subType);
  case 4: return hadronic(subType);
  case 6: return {QStringLiteral("Decay"), QStringLiteral("Particle decay or radioactive decay")};
  case 7:
    if (subType == 9)
      return {QStringLiteral("User-defined"), QStringLiteral("Custom user process")};
    return {QStringLiteral("General"), QStringLiteral("General subtype %1").arg(subType)};
  default: return {QStringLiteral("Unknown"), QStringLiteral("Unknown type %1").arg(type)};
  }
}

} // namespace

QString processDescription(int processType, int processSubType, bool withDescription)
{
  // A negative code in either place gives this fixed text, even when a description was asked for.
  // It also keeps negative numbers out of the tables, whose defaults would print them.
  if (processType < 0 || processSubType < 0)
    return QStringLiteral("Unknown process");
  const ProcessText text = lookUp(processType, processSubType);
  if (!withDescription)
    return text.name;
  // Both texts go in with one arg call, so a percent sign inside the name could not be taken for
  // the second placeholder. Type 2 with sub-type 13 gives "Compton scattering" and, on the next
  // line, "Photon-electron scattering".
  return QStringLiteral("%1\n \u2139  %2").arg(text.name, text.description);
}

// The limits are tested from the top down and each lower limit belongs to its band: 70.0 is
// "Mostly" and 69.99 is "Mainly". The exact comparison with 100 works for the summary because a
// count equal to the total divides to exactly 1. A share of 99.9999 is still "Dominant", although
// it prints as 100.00.
QString processShareWord(double percentage)
{
  if (percentage == 100.0)
    return QStringLiteral("All");
  if (percentage >= 90.0)
    return QStringLiteral("Dominant");
  if (percentage >= 70.0)
    return QStringLiteral("Mostly");
  if (percentage >= 40.0)
    return QStringLiteral("Mainly");
  if (percentage >= 20.0)
    return QStringLiteral("Significant");
  if (percentage >= 5.0)
    return QStringLiteral("Some");
  return QStringLiteral("Trace");
}

// Expects the bare name as processDescription returns it without a description, in its original
// case, because the fission branch compares it with freshly built names. The result is either
// empty or a fragment with its own line breaks on both sides.
QString processNote(const QString& processName, const std::vector<EventHit>& hits)
{
  if (processName.contains(QLatin1String("fission"), Qt::CaseInsensitive)) {
    // This counts hits and not tracks, so two matching hits of one nucleus count twice. The
    // integer test comes first and spares most light particles the building of a name.
    int fragments = 0;
    for (const EventHit& hit : hits) {
      // Nuclei and ions have ten-digit codes starting at 1000000000.
      if (hit.pdgEncoding > 1000000000 && processDescription(hit.processType, hit.processSubType, false) == processName)
        ++fragments;
    }
    // A fission process without such hits gets no note at all; the tests further down are not
    // reached.
    if (fragments == 0)
      return QString();
    return QStringLiteral("<br> \u2139  (%1 fission fragments detected \u2013 potential heavy ion products)<br>")
        .arg(fragments);
  }
  // Matches on parts of words: "compt" finds "Compton scattering" and "phot" finds "Photoelectric
  // effect". Only the name is searched, so a description that mentions photons does not count.
  if (processName.contains(QLatin1String("compt"), Qt::CaseInsensitive)
      || processName.contains(QLatin1String("phot"), Qt::CaseInsensitive))
    return QStringLiteral("<br> \u2139  (gamma/electron scattering dominant)<br>");
  return QString();
}

// Works in three steps: count the hits per name, rank the names, then format each with its share
// and note. The shares refer to the number of hits, not to the energy they deposited.
QString summarizeProcesses(const std::vector<EventHit>& hits)
{
  if (hits.empty())
    return QStringLiteral("No processes to summarize");

  // Hits come in long runs of the same few processes: remember the last
  // pair's name so that most hits cost one comparison and one map update.
  std::map<QString, int> counts;
  // The starting pair must be one that no hit carries, or the first run of hits would be counted
  // under an empty name. The pair -1, -1 is fine: it differs, is looked up and becomes "Unknown
  // process".
  int lastType = -2;
  int lastSubType = -2;
  QString lastName;
  for (const EventHit& hit : hits) {
    if (hit.processType != lastType || hit.processSubType != lastSubType) {
      lastType = hit.processType;
      lastSubType = hit.processSubType;
      lastName = processDescription(lastType, lastSubType, false);
    }
    // Counting by name merges codes that share one; a name seen for the first time starts at 0.
    ++counts[lastName];
  }

  // The count goes first in the pair because the map is ordered by name and the list has to be
  // ordered by count.
  std::vector<std::pair<int, QString>> ranked;
  ranked.reserve(counts.size());
  for (const auto& entry : counts)
    ranked.emplace_back(entry.second, entry.first);
  // Largest count first. Equal counts are ordered by name from Z to A, so with 5 hits each
  // "Ionisation" comes before "Compton scattering". Names are unique here, so the same hits give
  // the same order each time.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first)
      return a.first > b.first;
    return a.second > b.second;
  });

  // Held as a double so that the division below keeps its fraction; between integers each share
  // under 100 % would become 0.
  const double total = static_cast<double>(hits.size());
  QStringList lines;
  for (const auto& [count, name] : ranked) {
    // For example, 3 hits of 8 give 37.5, which becomes "Significant" and is printed as 37.50.
    const double share = count / total * 100.0;
    const QString word = processShareWord(share);
    const QString number = word == QLatin1String("All") ? QStringLiteral("100") : QString::number(share, 'f', 2);
    // The addition binds tighter than the stream operator, so the note joins its process in one
    // list entry. Lower case is for display only: processNote gets the unchanged name, since its
    // fission count compares with case.
    lines << QStringLiteral(" \u2022  %1 %2 (%3%)").arg(word, name.toLower(), number) + processNote(name, hits);
  }
  // A note ends with a break of its own, so a process with a note is followed by an empty line
  // before the next one.
  return lines.join(QStringLiteral("<br>"));
}
