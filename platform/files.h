// Files and folders: the Win32-shaped calls the system's code makes (CopyFile, DeleteFile,
// CreateDirectory, FindFirstFile ...) and the C++ helpers they are built on. Nothing here
// throws: failures answer FALSE, false, an empty text or nothing, and the Win32-shaped calls
// leave a reason for GetLastError.
#pragma once

#include "platform/paths.h"
#include "platform/winerror.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool FileExists(PathText path);   // an existing entry that is not a folder
bool FolderExists(PathText path);

// Whether the program may write the entry (a file, or a folder's list of names): the system lets
// this process write it and it is not marked read-only (no write permission for its owner). The
// marking counts even where the system would let the process write regardless, as for root, as
// the older platform's read-only attribute did. False for an entry that does not exist.
bool IsWritable(PathText path);

// Creates the folder and every missing folder above it; true when the folder exists afterwards.
bool MakeFolders(PathText path);
// The outermost folder of path that does not exist yet, the one MakeFolders would make first
// (deleting it undoes the making); empty when path exists.
std::string FirstMissingFolder(PathText path);
// Deletes the folder with everything in it (or the single file); true when nothing is left,
// which includes a path that did not exist. Symbolic links are removed, never followed.
bool DeleteTree(PathText path);

// Copies the contents of folder source into folder target (made when missing), all levels
// deep. An existing file in the target is replaced only when overwrite is set. When accept is
// given, only the files it accepts are copied; it receives the path relative to source.
// Symbolic links are copied as links. The copied files are writable by their owner, whatever
// the source's marking. Answers false when anything failed to copy.
bool CopyTree(PathText source, PathText target, bool overwrite = true,
              const std::function<bool(const std::string& relativePath)>& accept = {});

// Wildcard matching as file names are matched by the older platform: '*' any run, '?' any one
// character, letters compared without case; "*.*" matches every name, also one without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Whether name matches one of the patterns of a list separated by ';' or ',' ("*.xml; *.dat").
bool MatchesAnyPattern(std::string_view name, std::string_view patternList);

enum class ListKind { Files, Folders, All };
// Names (not paths) of the entries of folder whose names match pattern, sorted byte-wise.
// "." and ".." are never listed. An unreadable or missing folder answers an empty list.
std::vector<std::string> ListFolder(PathText folder, std::string_view pattern = "*",
                                    ListKind kind = ListKind::Files);
// The path of the file called name in folder, the name compared without regard to case as the
// older platform's file names are (an exact match first): files written under one spelling are
// looked up under another. Empty when there is none or name holds a wildcard.
std::string FindFileNoCase(PathText folder, std::string_view name);

// What a folder entry is; a symbolic link is itself, never what it leads to.
enum class EntryType { File, Folder, Link, Other };
struct FolderEntry
{
    std::string name;
    EntryType type = EntryType::Other;
};
// Every entry of folder but "." and "..", in the order the file system lists them, typed from the
// listing itself (looked up only where the file system gives no type) and without a path built
// for each: for callers that read one folder for many patterns. A missing or unreadable folder
// answers an empty list; an entry that cannot be looked up ends the list there.
std::vector<FolderEntry> ListFolderEntries(PathText folder);

std::optional<std::uint64_t> FileSize(PathText path);
std::optional<std::time_t> FileModificationTime(PathText path);
// Bytes free for this user on the file system that holds path.
std::optional<std::uint64_t> FreeSpace(PathText path);

std::string CurrentFolder();
bool SetCurrentFolder(PathText path);

std::string UserName();
std::string ComputerName();
// The folder for temporary files ($TMPDIR or /tmp), without a trailing '/'.
std::string TempFolder();
// Creates a new empty file "<folder>/<prefix>XXXXXX<extension>" with a unique name, readable
// and writable by this user only; answers its path, or empty when it could not be made.
std::string CreateTempFile(PathText folder, std::string_view prefix, std::string_view extension = "");

} // namespace platform

// ---- Win32-shaped calls ----

DWORD GetLastError();
void SetLastError(DWORD code);

// GetLastError answers the codes of platform/winerror.h.

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;

BOOL CopyFile(LPCSTR existingFile, LPCSTR newFile, BOOL failIfExists);
BOOL DeleteFile(LPCSTR file);
BOOL MoveFile(LPCSTR existingFile, LPCSTR newFile);
BOOL MoveFileEx(LPCSTR existingFile, LPCSTR newFile, DWORD flags);
// One level only: the folder above must exist. The security record is ignored.
BOOL CreateDirectory(LPCSTR folder, LPVOID securityAttributes);
// Only an empty folder is removed.
BOOL RemoveDirectory(LPCSTR folder);
DWORD GetFileAttributes(LPCSTR path);

// Both answer the length of the text without its NUL; when the buffer is too small, nothing
// is written and the size needed (with the NUL) is answered. 0 means failure.
DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer);
DWORD GetTempPath(DWORD bufferLength, LPSTR buffer); // ends with '/'
// Names have no short forms here: the short path of an existing entry is the path itself.
DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength);
BOOL SetCurrentDirectory(LPCSTR folder);

// *size holds the buffer size on entry. On success GetUserName sets it to the length with the
// NUL, GetComputerName to the length without; on a too small buffer both set the size needed.
BOOL GetUserName(LPSTR buffer, DWORD* size);
BOOL GetComputerName(LPSTR buffer, DWORD* size);

// Writes "<folder>/<first 3 characters of prefix><hex number>.TMP" into buffer (MAX_PATH bytes).
// With unique 0 a number is chosen whose file does not exist yet and the file is created
// (empty); otherwise the name is only formed from unique. Answers the number, 0 on failure.
UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR buffer);

// mode 0 exists, 2 writable, 4 readable, 6 both; answers 0 when allowed, -1 otherwise.
int _access(const char* path, int mode);

// Folder listing by a wildcard pattern "folder/*.lck". One entry per call; the search handle is
// released by FindClose.
struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char cFileName[MAX_PATH] = {};
};
HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data);
BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE search);
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
