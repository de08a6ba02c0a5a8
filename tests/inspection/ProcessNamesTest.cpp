/*
 * Checks the texts made from process type and subtype numbers: the names, the share words, the
 * ranked summary and the notes. Two helpers build hits that carry just the process numbers and a
 * PDG code, and the results are compared as exact strings, with their bullets and line breaks. The
 * tests share no state, so they can run in any order.
 */
#include "ProcessNames.h"

#include <gtest/gtest.h>

namespace {

// The default PDG code 11 is the electron, so a hit made without naming a particle is not an ion.
EventHit hitWithProcess(int type, int subType, int pdg = 11)
{
  EventHit hit;
  hit.processType = type;
  hit.processSubType = subType;
  hit.pdgEncoding = pdg;
  return hit;
}

std::vector<EventHit> repeated(int count, int type, int subType, int pdg = 11)
{
  // The parentheses pick the constructor that takes a count and a value. The count must not be
  // negative, as the cast would turn it into a huge size.
  return std::vector<EventHit>(static_cast<std::size_t>(count), hitWithProcess(type, subType, pdg));
}

} // namespace

TEST(ProcessNamesTest, ShortAndLongNamesFollowTheTypeAndSubtypeTables)
{
  struct Case
  {
    int type;
    int subType;
    const char* name;
    QString longForm;
  };
  // A subtype without a name of its own falls back to the name of its type: 2/20 gives
  // "Electromagnetic", and the long form quotes the 20. An unlisted type such as 5 gives
  // "Unknown", while a negative type or subtype gives "Unknown process" with no second line.
  const Case cases[] = {
    {1, 0, "Transportation", QStringLiteral("Transportation\n \u2139  Particle transport / boundary crossing")},
    {1, 91, "Transportation", QString()},
    {2, 2, "Ionisation", QString()},
    {2, 13, "Compton scattering", QStringLiteral("Compton scattering\n \u2139  Photon-electron scattering")},
    {2, 14, "Pair production", QStringLiteral("Pair production\n \u2139  Photon \u2192 e\u207ae\u207b")},
    {2, 49, "Muon pair production", QString()},
    {2, 20, "Electromagnetic", QStringLiteral("Electromagnetic\n \u2139  EM subtype 20")},
    {2, 0, "Electromagnetic", QString()},
    {3, 0, "Cerenkov", QStringLiteral("Cerenkov\n \u2139  Light from superluminal particles")},
    {3, 5, "OpBoundary", QString()},
    {3, 8, "Optical", QStringLiteral("Optical\n \u2139  Optical subtype 8")},
    {4, 141, "Fission", QStringLiteral("Fission\n \u2139  Nuclear fission")},
    {4, 210, "Radioactive decay", QString()},
    {4, 999, "Hadronic", QStringLiteral("Hadronic\n \u2139  Hadronic subtype 999")},
    {6, 201, "Decay", QString()},
    {7, 9, "User-defined", QStringLiteral("User-defined\n \u2139  Custom user process")},
    {7, 8, "General", QStringLiteral("General\n \u2139  General subtype 8")},
    {5, 1, "Unknown", QStringLiteral("Unknown\n \u2139  Unknown type 5")},
    {0, 0, "Unknown", QString()},
    {9, 0, "Unknown", QString()},
    {-1, 2, "Unknown process", QStringLiteral("Unknown process")},
    {2, -1, "Unknown process", QStringLiteral("Unknown process")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.subType);
    EXPECT_EQ(processDescription(c.type, c.subType, false), QString::fromUtf8(c.name));
    // A null long form marks a row where just the short name is checked.
    if (!c.longForm.isNull()) {
      EXPECT_EQ(processDescription(c.type, c.subType, true), c.longForm);
    }
  }
}

TEST(ProcessNamesTest, ShareWordsTakeTheHigherWordAtEachThreshold)
{
  // The lower bound belongs to the higher word: 90.0 is "Dominant" and 89.99 is "Mostly". NaN
  // compares false with every threshold and is expected to get the lowest word.
  const std::pair<double, const char*> cases[] = {
    {100.0, "All"},        {99.999, "Dominant"}, {90.0, "Dominant"}, {89.99, "Mostly"},
    {70.0, "Mostly"},      {40.0, "Mainly"},     {20.0, "Significant"}, {5.0, "Some"},
    {4.99, "Trace"},       {0.0, "Trace"},       {std::nan(""), "Trace"},
  };
  for (const auto& [share, word] : cases)
    EXPECT_EQ(processShareWord(share), QString::fromLatin1(word)) << share;
}

TEST(ProcessNamesTest, SummaryRanksByCountThenNameAndAddsNotes)
{
  EXPECT_EQ(summarizeProcesses({}), QStringLiteral("No processes to summarize"));

  // 12 of 13 hits are 92.31%, which reaches 90 and reads "Dominant"; the one left is 7.69%, which
  // reaches 5 and reads "Some".
  std::vector<EventHit> hits = repeated(12, 2, 13);
  hits.push_back(hitWithProcess(2, 2));
  EXPECT_EQ(summarizeProcesses(hits),
            QStringLiteral(" \u2022  Dominant compton scattering (92.31%)<br> \u2139  (gamma/electron scattering dominant)<br>"
                           "<br> \u2022  Some ionisation (7.69%)"));

  // One process alone reads "All" with the bare number 100.
  EXPECT_EQ(summarizeProcesses(repeated(3, 2, 12)),
            QStringLiteral(" \u2022  All photoelectric effect (100%)<br> \u2139  (gamma/electron scattering dominant)<br>"));

  // Equal counts: the name that compares greater comes first.
  std::vector<EventHit> tied = repeated(2, 2, 3);
  // Added after the bremsstrahlung hits, so the expected order cannot come from the order of the
  // input. Each has 2 of 4 hits, 50%, hence "Mainly" twice.
  const std::vector<EventHit> ionisation = repeated(2, 2, 2);
  tied.insert(tied.end(), ionisation.begin(), ionisation.end());
  EXPECT_EQ(summarizeProcesses(tied),
            QStringLiteral(" \u2022  Mainly ionisation (50.00%)<br> \u2022  Mainly bremsstrahlung (50.00%)"));
}

TEST(ProcessNamesTest, FissionNoteCountsOnlyIonsOfThatProcess)
{
  // Two fission hits carry an ion code, the third is a neutron (2112), and the fourth is an ion
  // from another process. The note must say 2, not 3 or 4.
  std::vector<EventHit> hits = repeated(2, 4, 141, 1000541360);
  hits.push_back(hitWithProcess(4, 141, 2112));
  hits.push_back(hitWithProcess(2, 2, 1000541360));
  EXPECT_EQ(processNote(QStringLiteral("Fission"), hits),
            QStringLiteral("<br> \u2139  (2 fission fragments detected \u2013 potential heavy ion products)<br>"));
  // Fission without ions: no note at all, not the scattering one.
  EXPECT_TRUE(processNote(QStringLiteral("Fission"), repeated(2, 4, 141, 2112)).isEmpty());
  EXPECT_EQ(processNote(QStringLiteral("OpRayleigh"), hits), QString());
  // None of the hits is photoelectric, so this note has to follow from the name alone.
  EXPECT_EQ(processNote(QStringLiteral("Photoelectric effect"), hits),
            QStringLiteral("<br> \u2139  (gamma/electron scattering dominant)<br>"));
}
