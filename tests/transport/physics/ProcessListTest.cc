/*
 * Checks which physics processes are set up, first through the text that a UI command prints, then
 * through the process manager of each listed particle. Both tests begin with a run of zero events
 * and then query Geant4's global tables, so the run has to come before the lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../materials/CapturedOutput.hh"
#include "EmRunFixture.hh"
#include "G4EmProcessSubType.hh"
#include "G4ParticleTable.hh"
#include "G4ProcessManager.hh"
#include "G4ProcessTable.hh"
#include "G4UImanager.hh"
#include "G4VProcess.hh"

// /process/list names each process once, however many particles share it.
TEST(ProcessList, EveryStandardProcessOnce)
{
  EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1, 1, 1)); }, EmRun::Beam(), 0,
             EmRun::Hooks());
  std::string out;
  {
    // The inner scope ends the capture before the checks below, so the text is copied to `out`
    // while `capture` still exists.
    CapturedOutput capture;
    ASSERT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/process/list"), 0);
    out = capture.out;
  }
  std::map<std::string, int> seen;
  std::istringstream words(out);
  std::string word;
  while (words >> word) {
    // A name printed as "phot," is counted as "phot"; one trailing comma is dropped per word.
    if (!word.empty() && word.back() == ',') word.pop_back();
    ++seen[word];
  }
  // Indexing the map gives 0 for a name that was not printed, so a missing process fails as 0 and
  // a repeated one as 2.
  for (const char* name : {"Transportation", "phot", "compt", "conv", "Rayl", "eIoni", "eBrem",
                           "annihil", "msc", "hIoni", "ionIoni", "muIoni"})
    EXPECT_EQ(seen[name], 1) << name << " in:\n" << out;
  EXPECT_EQ(seen.count("CoulombScat"), 0u);

  // Types and subtypes as the listings and hit records expect.
  for (const G4EmProcessName& p : kG4EmProcessNames) {
    // Several process objects can share a name, so each one found is checked; a name with none
    // adds no check.
    for (G4VProcess* process : G4ProcessTable::GetProcessTable()->FindProcesses(p.name)) {
      EXPECT_EQ(process->GetProcessType(), fElectromagnetic) << p.name;
      EXPECT_EQ(process->GetProcessSubType(), p.subType) << p.name;
    }
  }
}

// Which particles get what: each charged long-lived particle is slowed and
// scattered.
TEST(ProcessList, ParticlesGetTheirProcesses)
{
  EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1, 1, 1)); }, EmRun::Beam(), 0,
             EmRun::Hooks());
  struct Case
  {
    const char* particle;
    // The complete electromagnetic set, as the count below is compared with its size; empty means
    // none at all.
    std::vector<std::string> processes;
  };
  const Case cases[] = {
    {"gamma", {"phot", "compt", "conv", "Rayl"}},
    {"e-", {"msc", "eIoni", "eBrem"}},
    {"e+", {"msc", "eIoni", "eBrem", "annihil"}},
    {"mu+", {"msc", "muIoni"}},
    {"proton", {"msc", "hIoni"}},
    {"anti_proton", {"msc", "hIoni"}},
    {"pi-", {"msc", "hIoni"}},
    {"kaon+", {"msc", "hIoni"}},
    {"deuteron", {"msc", "hIoni"}},
    {"triton", {"msc", "hIoni"}},
    {"alpha", {"msc", "ionIoni"}},
    {"He3", {"msc", "ionIoni"}},
    {"GenericIon", {"msc", "ionIoni"}},
    {"sigma+", {"msc", "hIoni"}},
    {"neutron", {}},
  };
  for (const Case& c : cases) {
    const G4ParticleDefinition* particle =
      G4ParticleTable::GetParticleTable()->FindParticle(c.particle);
    // ASSERT, not EXPECT, because the pointer is dereferenced next.
    ASSERT_NE(particle, nullptr) << c.particle;
    const G4ProcessManager* manager = particle->GetProcessManager();
    ASSERT_NE(manager, nullptr) << c.particle;
    for (const std::string& name : c.processes)
      EXPECT_NE(manager->GetProcess(name), nullptr) << c.particle << " " << name;
    // Names found plus an equal count make the match exact: a third electromagnetic process on the
    // proton would give 3 against 2.
    G4int electromagnetic = 0;
    for (const G4VProcess* p : manager->GetProcessList())
      if (p->GetProcessType() == fElectromagnetic) ++electromagnetic;
    EXPECT_EQ(electromagnetic, static_cast<G4int>(c.processes.size())) << c.particle;
  }
}
