// The clipboard object file "CLIPBRD" in the clipboard folder, which copies, cuts, pastes and
// copy-drops of every running instance share, and the companion files of copied components.
#pragma once

#include "platform/cstring.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace clipboardfile {

inline constexpr const char* kFileName = "CLIPBRD";
inline constexpr const char* kEmptyTemplate = "EMPTY";
inline constexpr const char* kCopiedItems = "List of components";
inline constexpr const char* kSelectedComponents = "List of selected components";
inline constexpr const char* kEmptyMessage = "Clipboard is empty.";
inline constexpr const char* kChangedElsewhere =
    "The clipboard was changed by another window of the program at the same time. Nothing was copied; copy again.";
// The names of companion files: "n.xml", "n.tmp" and "VlTn.XDQ".
inline constexpr const char* kCompanionPatterns[] = {".xml", ".XDQ", ".tmp"};

// The clipboard folder and the object file in it (no extension); empty without a folder.
std::string Folder();
// Keeps the clipboard folder as the settings name it when this object is made, for its life: an
// operation that reaches the clipboard once an item reads the settings once, and once the object
// file is prepared there, looks for it on disk no more (no instance deletes it while another runs).
class KeptFolder
{
public:
    KeptFolder();
    ~KeptFolder();
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

    const std::string& Path() const { return m_folder; }
    bool FileIsThere() const { return m_fileThere; }
    void NoteFileThere() { m_fileThere = true; }

private:
    std::string m_folder;
    KeptFolder* m_outer;
    bool m_fileThere = false;
};
std::string File();
// Whether the object file is on disk.
bool Exists();
// Whether the object file is on disk exactly as Prepare makes it from the installed template, in
// one part, and this process holds no copy of it. folderNames: the names in the clipboard folder.
bool IsFresh(const std::vector<std::string>& folderNames);
// Whether the clipboard folder holds nothing but a fresh object file (and the folder's lock):
// emptying the folder and preparing the clipboard again would leave it as it is.
bool HoldsOnlyAFreshClipboard();
// Makes the folder and the object file (from the installed empty object file) when missing;
// false when neither can be had.
bool Prepare();

// The companion number of a component: a decimal number of at most 9 digits, nothing else.
std::optional<long> CompanionNumber(const CString& internalNumber);
// Copies a component's companion files from the scenario folder into the clipboard folder: the
// P&ID file when attached, the heat-exchanger design files when the design tool begins with
// "C" or "T". Files that do not exist are not copied. The scenario folder, which the settings
// name, is asked for only when a file is to be copied: a drop copies thousands of components.
void CopyCompanionFiles(const std::function<std::string()>& scenarioFolder, const CString& internalNumber,
                        bool pidAttached, const CString& designTool);

} // namespace clipboardfile
