// The installed registry defaults (the ".reg" files in <data>/registry) and the placeholders
// their texts may hold.
#pragma once

#include "platform/registry.h"

#include <string>
#include <string_view>

namespace vlreg {

// "%DATA%" stands for the installed data folder, "%USERDATA%" for the user's data folder.
constexpr std::string_view kDataPlaceholder = "%DATA%";
constexpr std::string_view kUserDataPlaceholder = "%USERDATA%";

// Every "*.reg" file of <installed data>/registry, read in name order into one tree per root.
// Held in memory until DropInstalledDefaults; a bad file is named on stderr and skipped in part.
const platform::RegistryText& InstalledDefaults();
void DropInstalledDefaults();

// The tree of one root of the defaults (empty when the defaults have none).
const platform::RegistryTree& DefaultsOf(std::string_view rootName);

// The text with the placeholders replaced by the folders they stand for.
std::string ExpandPlaceholders(std::string_view text);
// A copy of the tree with every text value's placeholders expanded.
platform::RegistryTree ExpandedTree(const platform::RegistryTree& tree);

} // namespace vlreg
