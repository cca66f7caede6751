// Damaged settings files (registry hives, the work INI file): keeping a copy of the damaged bytes
// and telling the user once per run which file it is, what is wrong and where the copy is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Reads an open file into `bytes`, stopping after limit + 1 bytes so an oversized file is told
// without reading all of it. False (errno set) on a read error.
bool ReadAtMost(int fd, std::string& bytes, std::size_t limit);

struct SettingsDamage
{
    std::string file;          // the damaged or unreadable file
    std::string reason;        // what is wrong with it
    std::string keptCopy;      // where its bytes were kept; empty when no copy was made
    std::string copyProblem;   // why no copy could be made, when one was tried
};

// Copies a damaged file beside itself as "<file>.damaged". An earlier copy with other bytes is
// never replaced: the copy is then "<file>.damaged.2", ".3" ... Answers the copy's path, or
// nothing with the reason in *error.
std::optional<std::string> KeepDamagedCopy(const std::string& file, std::string* error = nullptr);

// Tells the user of the damage: one line on stderr and one warning box through the dialog
// service, only the first time a file is reported in this run. Call it with no lock held: the
// box runs the event loop.
void ReportSettingsDamage(const SettingsDamage& damage);

// The text of the box for a damage report.
std::string SettingsDamageText(const SettingsDamage& damage);

} // namespace platform
