// Keeping damaged settings files and telling the user of them once per run.
#include "platform/settingsdamage.h"

#include "platform/atomicfile.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include <unistd.h>

namespace platform {
namespace {

// Earlier copies with other bytes are kept; past this many the damage is not copied again.
constexpr int kMaxDamagedCopies = 20;

// The first copy carries no number, so for "a.ini" the names run "a.ini.damaged",
// "a.ini.damaged.2", "a.ini.damaged.3".
std::string CopyName(const std::string& file, int number)
{
    std::string name = file;
    name += ".damaged";
    if (number > 1) {
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

// A file that cannot be read on either side counts as different, so KeepDamagedCopy goes on to the
// next name instead of taking an unreadable copy for the one it wants.
bool SameBytes(const std::string& a, const std::string& b)
{
    const std::optional<std::string> left = ReadWholeFile(a);
    const std::optional<std::string> right = ReadWholeFile(b);
    return left && right && *left == *right;
}

std::set<std::string>& ReportedFiles()
{
    static std::set<std::string> files;
    return files;
}

std::mutex& ReportedMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

// Stops at the end of the input or once more than limit bytes are held, so a caller recognises
// input that is too long by a size above limit. The excess is at most one chunk: with a limit of
// 100000, two full reads of 65536 end the loop at 131072 bytes. On failure, bytes keeps what was
// read before the error.
bool ReadAtMost(int fd, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    char chunk[65536];
    while (bytes.size() <= limit) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> KeepDamagedCopy(const std::string& file, std::string* error)
{
    for (int number = 1; number <= kMaxDamagedCopies; ++number) {
        const std::string copy = CopyName(file, number);
        std::error_code ec;
        if (std::filesystem::exists(copy, ec)) {
            if (SameBytes(file, copy))
                return copy;   // this damage was kept before
            continue;
        }
        // Without options copy_file refuses to overwrite, so an earlier copy survives even if it
        // appeared after the check above. A failure here ends the search; later numbers are not
        // tried.
        std::filesystem::copy_file(file, copy, ec);
        if (!ec)
            return copy;
        if (error)
            *error = "it could not be copied to " + copy + ": " + ec.message();
        return std::nullopt;
    }
    if (error)
        *error = "there are already " + std::to_string(kMaxDamagedCopies) + " damaged copies beside it";
    return std::nullopt;
}

std::string SettingsDamageText(const SettingsDamage& damage)
{
    std::string text = "The settings file\n" + damage.file + "\nis damaged or unreadable: " + damage.reason + ".\n\n";
    if (!damage.keptCopy.empty()) {
        text += "Its damaged content was kept as\n" + damage.keptCopy +
                "\nThe settings that could be read are used, and the file is written anew at the next change.";
        return text;
    }
    text += "It is left as it is, and settings changed in this session are not saved.";
    if (!damage.copyProblem.empty())
        text += " No copy of it could be kept: " + damage.copyProblem + ".";
    return text;
}

void ReportSettingsDamage(const SettingsDamage& damage)
{
    {
        // The path is entered before the box opens, so a second report of it returns at once even
        // while the box is still up. The lock ends with this block because the mutex is not
        // recursive and a modal box can run code that reports another file.
        std::lock_guard guard(ReportedMutex());
        if (!ReportedFiles().insert(damage.file).second)
            return;
    }
    const std::string text = SettingsDamageText(damage);
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "velmar: %s\n", line.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace platform
