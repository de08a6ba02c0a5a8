/*
 * Looks up run records by the text of the run's identifier in the process-wide runRecords list.
 * The run action writes through findOrCreateRunRecord(), while currentRunRecord() gives read
 * access and adds nothing.
 */
#include "RunRecord.h"

#include "G4Run.hh"
#include "G4RunManager.hh"

RunRecord& findOrCreateRunRecord(const std::string& runID)
{
  for (RunRecord& record : runRecords) {
    if (record.runID == runID)
      return record;
  }
  // The new record holds nothing but its identifier; the caller fills in the rest.
  RunRecord record;
  record.runID = runID;
  runRecords.append(record);
  return runRecords.last();
}

std::string currentRunKey()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  const G4Run* run = manager != nullptr ? manager->GetCurrentRun() : nullptr;
  return std::to_string(run != nullptr ? run->GetRunID() : 0);
}

const RunRecord* currentRunRecord()
{
  const std::string key = currentRunKey();
  // The current run's record is the last one but in a few tests.
  for (auto record = runRecords.crbegin(); record != runRecords.crend(); ++record) {
    if (record->runID == key)
      return &*record;
  }
  return nullptr;
}
