#pragma once

#include "RunRecord.h"

#include <QString>

#include <vector>

// Words for the kernel's process type and subtype numbers, and a ranked
// summary of the processes behind a set of hits. The numbers are those the
// kernel stores in EventHit.

// The short process name; with a description "name\n ℹ  description".
// A negative type or subtype is "Unknown process" in both forms.
QString processDescription(int processType, int processSubType, bool withDescription);

// "All" at exactly 100 %, then "Dominant", "Mostly", "Mainly", "Significant",
// "Some" and "Trace" as the share falls.
QString processShareWord(double percentage);

// A remark that follows a summary line, or empty.
QString processNote(const QString& processName, const std::vector<EventHit>& hits);

// One line per step process, most frequent first, joined with "<br>".
QString summarizeProcesses(const std::vector<EventHit>& hits);
