// The generated large projects that the program benchmarks and the end-to-end tests open,
// evaluate, save and start with: areas of 100 pumps with their sizes and report-group titles,
// written from the US_IP template into a scenario "BaseCase" of the current user's projects.
#pragma once

#include <string>

namespace largeproject {

constexpr int kPerArea = 100;
constexpr const char* kScenario = "BaseCase";

// The key of pump number n: its model code padded to 14 characters, then its name.
std::string PumpKey(int number);

// Writes the project's working copy anew; false when the template cannot be copied.
bool WriteProject(const std::string& name, int components);

// Writes the project and stores it loose in the archive location with no working copy left, so
// that the program's open copies it as it copies a user's stored project; false when a step
// fails.
bool StoreProject(const std::string& name, int components);

} // namespace largeproject
