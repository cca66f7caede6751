// The results of the external line-sizing run: "SIZING.ERR" says whether the run failed,
// "SIZING.OUT" gives each piping line's variable length in fixed columns.
#pragma once

#include <map>
#include <string>
#include <string_view>

// Keyed by an equipment item's internal number times 100 plus the line number.
using SizingResults = std::map<int, float>;

constexpr const char* kSizingOutFileName = "SIZING.OUT";
constexpr const char* kSizingErrFileName = "SIZING.ERR";

// Reads both files of the scenario folder into results; 0 when the run reported a fatal error
// (results unchanged), else 1 (also when "SIZING.OUT" is missing).
int ReadSizingResults(const std::string& folder, SizingResults& results);
// The same on the files' contents, for the reader's tests and fuzzing.
int ReadSizingTexts(std::string_view errText, std::string_view outText, SizingResults& results);
