// What the benchmarks of the real program compare it with: the same stored project worked with
// the plain calls. Its archives unpacked with the zip library (each file written once, plainly),
// the object files an open reads parsed with the plain object-file calls, and a save's files and archives written
// back.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plainside {

// Files by their path inside a scenario folder, with their bytes.
using Files = std::vector<std::pair<std::string, std::string>>;

// Every area's slots and the slots of each component's list row, read once from the project
// file.
void ReadListRows(const std::string& projectFile, int components);

// Extracts every archive of the stored scenario folder (project and data archive) into the folder.
void UnpackArchives(const std::string& storedFolder, const std::string& folder);

// Reads the object files of the unpacked folder that showing the project reads: the project
// file as ReadListRows reads it, each other one loaded whole and let go; not the project file's
// backup copy nor the design sheets, which the program's open leaves unread.
void ReadObjectFilesToShow(const std::string& folder, int components);

// An open's plain work: the stored scenario folder's archives unpacked into the folder, then the
// object files an open reads read there (UnpackArchives, ReadObjectFilesToShow).
void OpenStoredProject(const std::string& storedFolder, const std::string& folder, int components);

// The files under the folder, with their bytes.
Files FilesUnder(const std::string& folder);
// The files of after whose bytes differ from before, or that before lacks.
Files ChangedFiles(const Files& before, const Files& after);

// Writes each file under the folder through a temporary file renamed over it, as a save writes.
void WriteFilesAtomically(const std::string& folder, const Files& files);

// Rewrites the archives of the stored scenario folder with the changed files: an entry of the
// same name is replaced, a file no archive holds goes into the project archive; every other
// entry is copied as it is stored. Entries are deflated at the level the program packs them.
void WriteArchives(const std::string& storedFolder, const Files& changed);

} // namespace plainside
