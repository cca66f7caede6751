/*
 * Start-up chores and the export of a card file, each a plain function that keeps no state of its
 * own here. The seeding functions fill in what is missing on disk and leave existing libraries and
 * cached object files alone, so they can run at every start. The new-release check compares the
 * installed release with the one noted in the work INI file, using the same comparison that is
 * offered to other callers. The custom flag is read through the block file reader, the export
 * handed to the converter with switches built from its arguments.
 */
#include "controller/sysutil.h"

#include "imports/block_file/blkf.h"
#include "imports/dialog_bridge/plainmessage.h"
#include "imports/export/tqn_export.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/work_ini/work_ini.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr int kIniValueSize = 128;
// Counted from one, so the flag line has index 4 in the lines read.
constexpr int kCustomFlagLine = 5;
constexpr const char* kCustomFlagPrefix = "Custom Flag=";

// Blanks and tabs inside the text go too: " A B" becomes "AB".
CString WithoutBlanks(const char* text)
{
    CString result;
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t')
            result += *text;
    return result;
}

// The first kCustomFlagLine lines of the block file; fewer when it has fewer records.
std::vector<std::string> LeadingLines(const std::string& path)
{
    std::vector<std::string> lines;
    if (blkf_open(path.c_str()) != 0)
        return lines;
    char record[BLKF_RECORD_SIZE + 1];
    char line[BLKF_RECORD_SIZE + 1];
    // The count is tested before the read, so no record after the fifth is fetched; a failed read
    // or the end of the file simply leaves fewer lines.
    while (lines.size() < static_cast<std::size_t>(kCustomFlagLine) && blkf_read_record(record) == 0)
        lines.emplace_back(blkf_decode_record(record, line));
    blkf_close();
    return lines;
}

// An empty part is no number, so the middle part of "9..1" is compared as text.
bool IsNumber(const std::string& part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

int CompareParts(std::string a, std::string b)
{
    // Numbers are compared as digit strings, which cannot overflow however long the part is.
    // Without leading zeros the longer one is larger, and equal lengths compare digit by digit:
    // "007" against "10" becomes "7" against "10", so it is smaller. A part of zeros only becomes
    // empty, which makes "0" and "00" equal.
    if (IsNumber(a) && IsNumber(b)) {
        a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
        b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return a.compare(b);
    }
    return CString(a.c_str()).CompareNoCase(b.c_str());
}

std::vector<std::string> ReleaseParts(const char* text)
{
    // Starts with one empty part, so an empty or null text still gives one part and back() is
    // valid from the first character.
    std::vector<std::string> parts(1);
    for (; text && *text; ++text) {
        if (*text == '.')
            parts.emplace_back();
        else
            parts.back() += *text;
    }
    return parts;
}

} // namespace

int sysutil_read_custom_flag(CString& value)
{
    value.Empty();
    const std::string folder = vlreg::InstallFolder("WorkingDir");
    if (folder.empty())
        return 0;
    const std::vector<std::string> lines = LeadingLines(platform::PathJoin(folder, "custom.dat"));
    if (lines.size() < static_cast<std::size_t>(kCustomFlagLine))
        return 0;
    const std::string& line = lines[kCustomFlagLine - 1];
    const std::string prefix = kCustomFlagPrefix;
    // The prefix must stand at the start of the line in exactly this case; otherwise the value
    // stays empty.
    if (line.compare(0, prefix.size(), prefix) != 0)
        return 0;
    value = WithoutBlanks(line.c_str() + prefix.size());
    return 1;
}

int sysutil_seed_system_cache()
{
    const std::string cache = vlreg::InstallFolder("SystemCacheDir");
    const std::string source = vlreg::InstallFolder("SourceDir");
    const std::string templates = vlreg::InstallFolder("TemplatesDir");
    // Without a cache folder nothing is copied, yet the answer is still 1, so callers cannot tell
    // from it whether seeding took place.
    if (cache.empty() || !platform::MakeFolders(cache))
        return 1;
    // Seeds the installation does not ship are looked for at every start: each folder's names
    // are read once for all of them.
    const objfile::FolderListingScope lookups;
    for (const char* name : {"PXPROP", "MT_CLASS", "M_FILTER", "IPX", "MAP_CFG", "MENUTEXT", "DEFPROP"}) {
        const std::string target = platform::PathJoin(cache, name);
        // The names carry no extension; a ".tjq" file under the name marks the object file as
        // present and keeps the user's copy.
        if (platform::FileExists(target + ".tjq"))
            continue;
        const std::string& from = std::string(name) == "MAP_CFG" ? templates : source;
        const bool copied = ffile_obj_file_copy(platform::PathJoin(from, name).c_str(), target.c_str()) != 0;
        // MENUTEXT.D travels with MENUTEXT and is copied only after that copy succeeded. FALSE
        // lets it replace a MENUTEXT.D already in the cache.
        if (copied && std::string(name) == "MENUTEXT")
            CopyFile(platform::PathJoin(source, "MENUTEXT.D").c_str(), platform::PathJoin(cache, "MENUTEXT.D").c_str(),
                     FALSE);
    }
    return 1;
}

namespace {

// The user's libraries by install folder and specification code, with the folder of their seed
// files in the installation's "user_libraries".
struct SysutilUserLibrary
{
    const char* installFolder;
    int code;
    const char* seedFolder;
};

constexpr SysutilUserLibrary kSysutilUserLibraries[] = {
    {"PIDDir", 22011, "pid"},
    {"CustomExternalIndirectsDir", 22004, "custom/indirects"},
    {"CustomExternalCivilDir", 22005, "custom/civil"},
    {"CustomExternalBldgDir", 22006, "custom/bldg"},
    {"CustomExternalInPartsDir", 22007, "custom/inparts"},
    {"CustomExternalInAsmblyDir", 22008, "custom/inasmbly"},
    {"CustomExternalInsulDir", 22009, "custom/insul"},
    {"CustomExternalCurrencyDir", 22010, "custom/currency"},
    {"CustomExternalFittingsDir", 22014, "custom/fittings"},
    {"CustomExternalSteelDir", 22018, "custom/steel"},
    {"CustomExternalInsulHotSchedDir", 22021, "custom/insulhotsched"},
    {"CustomExternalInsulColdSchedDir", 22023, "custom/insulcoldsched"},
    {"CustomExternalInControlDir", 22024, "custom/incontrol"},
    {"CustomExternalSP3DImportDir", 22026, "custom/sp3dimport"},
};

} // namespace

int sysutil_seed_user_libraries()
{
    const std::string seeds = platform::PathJoin(vlreg::InstallFolder("SourceDir"), "user_libraries");
    for (const SysutilUserLibrary& library : kSysutilUserLibraries) {
        const std::string folder = vlreg::InstallFolder(library.installFolder);
        // The existence test must come before MakeFolders, which would make every library look
        // like one the user already has. Once the folder exists, later calls skip the seed files
        // and the units folders as well.
        if (folder.empty() || platform::FolderExists(folder) || !platform::MakeFolders(folder))
            continue;
        const std::string seed = platform::PathJoin(seeds, library.seedFolder);
        if (platform::FolderExists(seed))
            platform::CopyTree(seed, folder, false);
        // A library kept per units needs both units folders to receive and list files.
        for (int metric : {0, 1}) {
            CString unitsFolder;
            if (CvlZOVLib::GetConfigLibDir(library.code, metric, "", unitsFolder))
                platform::MakeFolders(unitsFolder.str());
        }
    }
    return 1;
}

int sysutil_check_fresh_install()
{
    char installed[kIniValueSize] = {};
    char lastSeen[kIniValueSize] = {};
    zov_ini_get_string_no_drive("Zov", "Release Version", installed, sizeof installed);
    zov_ini_work_get_entry("Zov Install", "Release Version", lastSeen, sizeof lastSeen);
    // On a first run lastSeen is empty and counts as older than any installed release, so the flag
    // is set. An empty installed release is never newer, and nothing is written.
    if (sysutil_compare_releases(lastSeen, installed) < 0) {
        zov_ini_work_write_string("Zov Install", "FreshInstall", "YES");
        // Noting the release makes the next comparison equal, so FreshInstall is written once for
        // each newer release.
        zov_ini_work_write_string("Zov Install", "Release Version", installed);
    }
    return 1;
}

int sysutil_compare_releases(const char* first, const char* second)
{
    const bool firstEmpty = !first || !*first;
    const bool secondEmpty = !second || !*second;
    if (firstEmpty || secondEmpty)
        return firstEmpty == secondEmpty ? 0 : (firstEmpty ? -1 : 1);
    std::vector<std::string> a = ReleaseParts(first);
    std::vector<std::string> b = ReleaseParts(second);
    const std::size_t count = std::max(a.size(), b.size());
    // Missing parts count as "0", so "9" and "9.0" are equal while "9.1" is newer than "9".
    a.resize(count, "0");
    b.resize(count, "0");
    // The first differing part decides: for "9.0" and "10.0" it is 9 against 10, giving -1, and
    // the rest is not looked at.
    for (std::size_t i = 0; i < count; ++i)
        if (const int order = CompareParts(a[i], b[i]); order != 0)
            return order < 0 ? -1 : 1;
    return 0;
}

int sysutil_export_input_file(const char* card, const char* output, const char* format, const char* option)
{
    struct FormatSwitch { const char* name; const char* flag; };
    static constexpr FormatSwitch kSwitches[] = {
        {"Brindle (BDL)", "-bdl"}, {"RXT", "-rxt"}, {"VELMAR 2000 (specs)", "-vl2"}, {"COST (CST)", "-cst"}};
    // Stays in force for a null format or a name the table does not hold.
    const char* formatSwitch = "-vl2";
    for (const FormatSwitch& s : kSwitches)
        if (format && CString(format).CompareNoCase(s.name) == 0)
            formatSwitch = s.flag;
    // An option "abc" is passed as "-abc"; a null or empty one as an empty text, not a lone dash.
    const CString optionSwitch = (option && *option) ? CString("-") + option : CString();
    const int answer = tqn_export("-w", formatSwitch, "-ed", card, output, optionSwitch);
    // Formats without a converter are no failure of the user's files: say what is missing.
    if (answer == TQN_EXPORT_NOT_AVAILABLE)
        ShowPrintfMessage("The export to %s is not available yet.", format ? format : formatSwitch);
    return answer;
}
