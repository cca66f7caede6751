// The message file of the scenario's last evaluation run: what the results document carries as
// its errors, and what tells a client why an evaluation failed.
#pragma once

#include <string>
#include <vector>

class CvlProject;

// The run's messages as the file holds them; empty when the scenario names no capital report
// or the file cannot be read.
std::string RunMessages(const CvlProject& project);
// Adds lines at the end of the run's messages; false when the scenario names no capital report
// or the file cannot be written.
bool AppendRunMessages(const CvlProject& project, const std::vector<std::string>& lines);
// The run's fatal and error messages, one after another on one line; empty when there are none.
std::string RunFailures(const std::string& messages);
