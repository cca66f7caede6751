// Whether the open project holds a change of the user's that a save would keep: closing it asks
// to save only then. The working folder's files (names, sizes, write times) are noted when the
// project has been opened, evaluated or saved, with what the program holds in memory and writes
// at a save (the project information, the import and mapping lists); a file added, removed or
// rewritten since, a held list that differs, an object file's unwritten change or a modified
// document is a change. What the mark cannot tell
// (nothing noted for this project, a folder it cannot read) counts as a change: asking
// needlessly costs a click, not asking loses work.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct ProjectFileInfo;
struct MappingLists;

// What the program holds of the open project in memory and writes at a save, as one text.
std::string HeldProjectText(const ProjectFileInfo* info, const MappingLists& mapping);

class ProjectChangeMark
{
public:
    // Answers what the program holds of the project now (HeldProjectText).
    using HeldText = std::function<std::string()>;

    // Notes the folder and what is held as they stand now: what the open wrote is no change.
    void Settle(const std::string& workingFolder, HeldText held);
    // The same after a save, which stores every change made until now.
    void Saved(const std::string& workingFolder, HeldText held);
    // The project opens from a working copy whose changes were never stored.
    void NoteUnstoredCopy() { m_knownChange = true; }
    // An evaluation writes results and rewrites object files of its own: a change made before
    // it is kept as one, and the folder is noted again after it.
    void BeforeEvaluation();
    void AfterEvaluation();
    // The project is closed: nothing is known of the next one until it is noted.
    void Forget();
    bool HasChanges() const;

private:
    struct FileStamp
    {
        std::uintmax_t size = 0;
        std::int64_t writeTime = 0;
        bool operator==(const FileStamp&) const = default;
    };
    using FolderStamps = std::map<std::string, FileStamp>;   // by path within the folder

    // Empty when the folder cannot be read whole.
    static std::optional<FolderStamps> StampsOf(const std::string& folder);
    bool FolderChanged() const;

    std::string m_folder;                  // empty while nothing is noted
    std::optional<FolderStamps> m_noted;
    HeldText m_held;
    std::string m_notedHeld;
    bool m_knownChange = false;            // seen before an evaluation, or brought by the open
};
