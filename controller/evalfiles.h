// The files around a project evaluation that the controller itself writes or reads: the
// completion marker, the resources log, the engine's project identifiers, the scan-error banner
// and the engine's work files that a failed evaluation leaves behind.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"
#include "platform/systime.h"

#include <array>
#include <string>

namespace evalfiles {

constexpr const char* kCompletionMarker = "COSTDONE.MRK";
constexpr const char* kEngineRunFile = "BPROJID";
constexpr const char* kEngineIdFile = "ZPROJID";
constexpr const char* kResourcesLog = "zov_res.log";
constexpr const char* kSavedScanMessages = "TQNSCAN0.MG1";

// The engine's work files, in the order they are removed.
extern const std::array<const char*, 55> kEngineWorkFiles;

// The local time as the utility library writes it: "Mon Dec 14 15:04:23 2026".
CString LocalTimeText(const SYSTEMTIME& time);
// The marker's text for the local time.
std::string CompletionMarkerText(const SYSTEMTIME& time);
// Appends one resources entry with the label to the log; nothing when it cannot be opened.
void WriteResourcesLog(const char* logFile, const char* label);
// Reads "ZPROJID" lines "name|..|..|value|.." into the pairs (blanks removed from name and
// value); lines of fewer than four fields are skipped. False when the file cannot be read.
bool ReadEngineIds(const char* file, CStrList& names, CStrList& values);
// The banner written before the saved scan messages.
std::string ScanErrorsBanner();
// Appends the bytes of source to target (made when missing); false when either fails.
bool AppendFile(const char* source, const char* target);

} // namespace evalfiles
