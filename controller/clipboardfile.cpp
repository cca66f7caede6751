/*
 * Locates, creates and checks the clipboard's object file and copies numbered companion files
 * beside it. Paths start at Folder(), which takes the innermost KeptFolder's path when one lives
 * and reads the install settings otherwise. File() adds the base name without extension, so code
 * here that reads the disk directly appends ".tjq" itself. An empty folder name means there is no
 * clipboard: the checks and Prepare answer false, and nothing is copied.
 */
#include "controller/clipboardfile.h"

#include "imports/object_file/object_file.h"
#include "imports/object_file/object_store.h"
#include "imports/registry/installpath.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <algorithm>

namespace clipboardfile {
namespace {

// Nine digits reach at most 999999999, which fits a 32-bit long, so CompanionNumber can add up
// digits without an overflow test.
constexpr int kMaxCompanionDigits = 9;
constexpr const char* kObjectFileExtension = ".tjq";

// The KeptFolder that lives now (the innermost); null when none does.
KeptFolder* g_keptFolder = nullptr;

// FALSE lets the copy replace a file of the same name left by an earlier copy.
void CopyIfThere(const std::string& from, const std::string& to)
{
    if (platform::FileExists(from))
        ::CopyFile(from.c_str(), to.c_str(), FALSE);
}

// The object file's name on disk, its first part.
std::string OwnFileName()
{
    return std::string(kFileName) + kObjectFileExtension;
}

} // namespace

// Folder() runs before g_keptFolder is changed, so a nested object takes over the outer one's path
// instead of reading the settings again. Its file-is-there mark starts false all the same.
KeptFolder::KeptFolder() : m_folder(Folder()), m_outer(g_keptFolder) { g_keptFolder = this; }

// Restores the outer object, so these objects must end in the reverse order of their making, as
// local variables do.
KeptFolder::~KeptFolder() { g_keptFolder = m_outer; }

std::string Folder()
{
    return g_keptFolder ? g_keptFolder->Path() : vlreg::InstallFolder("ClipboardDir");
}

std::string File()
{
    const std::string folder = Folder();
    return folder.empty() ? std::string() : platform::PathJoin(folder, kFileName);
}

bool Exists()
{
    // Only a found file is remembered. A missing one is looked for on disk at each call, since
    // Prepare may make it in between.
    if (g_keptFolder && g_keptFolder->FileIsThere())
        return true;
    const std::string file = File();
    const bool there = !file.empty() && ffile_exists((file + kObjectFileExtension).c_str());
    if (there && g_keptFolder)
        g_keptFolder->NoteFileThere();
    return there;
}

bool IsFresh(const std::vector<std::string>& folderNames)
{
    const std::string file = File();
    const std::string templates = vlreg::InstallFolder("TemplatesDir");
    // A copy loaded in this process may differ from the bytes on disk, so the comparison below
    // would prove nothing.
    if (file.empty() || templates.empty() || _vl_ld_57(file.c_str()))
        return false;
    // A file of more parts than its first holds more than the empty one.
    const std::string ownFile = OwnFileName();
    // The dot belongs to the prefix: "CLIPBRD.x" counts as a further part and ends the check,
    // while "CLIPBRD2.tjq" is passed over.
    const std::string ownParts = std::string(kFileName) + ".";
    for (const std::string& name : folderNames)
        if (platform::EqualNoCase(std::string_view(name).substr(0, ownParts.size()), ownParts) &&
            !platform::EqualNoCase(name, ownFile))
            return false;
    const auto current = platform::ReadWholeFile(file + kObjectFileExtension);
    const auto empty = platform::ReadWholeFile(platform::PathJoin(templates, kEmptyTemplate) + kObjectFileExtension);
    // Both reads must succeed, so a missing clipboard or template counts as not fresh.
    return current && empty && *current == *empty;
}

bool HoldsOnlyAFreshClipboard()
{
    const std::string folder = Folder();
    if (folder.empty())
        return false;
    const std::vector<std::string> names = platform::ListFolder(folder, "*", platform::ListKind::All);
    const std::string ownFile = OwnFileName();
    // An empty folder passes this test too, but IsFresh then refuses it because the object file
    // cannot be read.
    const bool onlyOwn = std::all_of(names.begin(), names.end(), [&ownFile](const std::string& name) {
        return name == ownFile || name == objfile::kFolderLockFileName;
    });
    return onlyOwn && IsFresh(names);
}

bool Prepare()
{
    const std::string file = File();
    if (file.empty())
        return false;
    // An existing clipboard keeps its contents; the template is used only for a missing one.
    if (Exists())
        return true;
    platform::MakeFolders(Folder());
    const std::string templates = vlreg::InstallFolder("TemplatesDir");
    if (!templates.empty() && _vl_ld_36(platform::PathJoin(templates, kEmptyTemplate).c_str(), file.c_str()))
        return true;
    // Without the installed template an empty object file is the same start.
    return _vl_af3_11(file.c_str()) == OBJF_OK && _vl_af3_4(file.c_str()) == OBJF_OK;
}

std::optional<long> CompanionNumber(const CString& internalNumber)
{
    const std::string text = internalNumber.str();
    if (text.empty() || text.size() > kMaxCompanionDigits)
        return std::nullopt;
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "407" grows as 4, 40, 407. Leading zeros vanish: "007" gives 7, and the companion file
        // looked for is then "7.xml".
        number = number * 10 + (c - '0');
    }
    return number;
}

void CopyCompanionFiles(const std::function<std::string()>& scenarioFolder, const CString& internalNumber,
                        bool pidAttached, const CString& designTool)
{
    const std::optional<long> number = CompanionNumber(internalNumber);
    const bool designed = !designTool.IsEmpty() && (designTool[0] == 'C' || designTool[0] == 'T');
    if (!number || (!pidAttached && !designed))
        return;
    const std::string folder = Folder();
    if (folder.empty())
        return;
    // Asked for after all the tests that can end the call, because the callback may be costly.
    const std::string from = scenarioFolder();
    const std::string n = std::to_string(*number);
    if (pidAttached)
        CopyIfThere(platform::PathJoin(from, n + ".xml"), platform::PathJoin(folder, n + ".xml"));
    if (!designed)
        return;
    // Number 12 gives "12.tmp" and "VlT12.XDQ".
    for (const std::string& name : {n + ".tmp", "VlT" + n + ".XDQ"})
        CopyIfThere(platform::PathJoin(from, name), platform::PathJoin(folder, name));
}

} // namespace clipboardfile
