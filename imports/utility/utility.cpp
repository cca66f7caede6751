/*
 * Checks, copies, deletes and lists folders, converts numbers to and from text, and shows message
 * boxes. Two pieces of state outlive a call: the window that owns the boxes, used by m_printf and
 * by the free-space check, and the single remembered folder that dir_save_path sets and
 * dir_restore_path enters. Neither is guarded by a lock.
 */
#include "imports/utility/utility.h"

#include "platform/cstring.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/msgbox.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HWND g_messageOwner = nullptr;
std::string g_savedPath;

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// Answers 0 in either case, so a caller can return its result directly as the failure.
int Refuse(int showMessage, const CString& text)
{
    if (showMessage)
        MessageBox(g_messageOwner, text.c_str(), "Tarvo", MB_OK | MB_ICONERROR);
    return 0;
}

} // namespace

int dir_chk_free_space(const char* folder, int& megabytes, int showMessage)
{
    CString text;
    if (!folder || !*folder || !platform::FolderExists(folder)) {
        text.Format("The folder %s does not exist.", folder ? folder : "");
        return Refuse(showMessage, text);
    }
    const auto free = platform::FreeSpace(folder);
    // Rounds down: 10.9 MB free counts as 10, so a request for 11 is refused.
    const std::uint64_t freeMegabytes = free ? *free / kMegabyte : 0;
    // Unknown free space is tested apart from the amount, since its 0 would otherwise satisfy a
    // request for 0 MB. A negative request counts as 0.
    if (!free || freeMegabytes < static_cast<std::uint64_t>(megabytes < 0 ? 0 : megabytes)) {
        text.Format("There is not enough free disk space in %s. At least %d MB are needed.", folder, megabytes);
        return Refuse(showMessage, text);
    }
    megabytes = freeMegabytes > INT_MAX ? INT_MAX : static_cast<int>(freeMegabytes);
    return 1;
}

void m_printf_set_hwnd(HWND window)
{
    g_messageOwner = window;
}

HWND m_printf_get_hwnd()
{
    return g_messageOwner;
}

void m_printf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up its argument list, so it gets a copy and the original stays
    // usable for the writing pass.
    std::va_list copy;
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative size, which becomes an empty text here.
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    MessageBox(g_messageOwner, text.c_str(), "Tarvo", MB_OK);
}

int convert_todouble(const char* text, double& value)
{
    if (!text)
        return 0;
    CString trimmed = text;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty())
        return 0;
    // strtod does not clear errno, so an ERANGE left by an earlier call would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(trimmed.c_str(), &end);
    // "12mm" fails because parsing stops at the first "m", "1e999" sets ERANGE, and "inf" parses
    // but is not finite.
    if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(parsed))
        return 0;
    value = parsed;
    return 1;
}

CString compiler_float_to_string(double value)
{
    CString text;
    // Fifteen digits keep every decimal a user typed and hide the binary noise of arithmetic
    // (0.7 * 100 reads "70", not "70.00000000000001").
    text.Format("%.15g", value);
    return text;
}

int dir_save_path()
{
    // Replaces the folder remembered before, even when the current one cannot be found; a restore
    // then answers 0.
    g_savedPath = platform::CurrentFolder();
    return g_savedPath.empty() ? 0 : 1;
}

int dir_restore_path()
{
    // The remembered folder is kept, so it can be restored repeatedly.
    return !g_savedPath.empty() && platform::SetCurrentFolder(g_savedPath) ? 1 : 0;
}

int dir_copy_dir(const char* source, const char* target)
{
    // MakeFolders comes last, so a missing source does not leave a new target behind.
    if (!source || !*source || !target || !*target || !platform::FolderExists(source) || !platform::MakeFolders(target))
        return 0;
    int copied = 1;
    for (const std::string& name : platform::ListFolder(source, "*", platform::ListKind::Files)) {
        const std::string from = platform::PathJoin(source, name);
        const std::string to = platform::PathJoin(target, name);
        // One failed copy does not stop the loop: the remaining files are still tried and the
        // answer becomes 0.
        if (!CopyFile(from.c_str(), to.c_str(), FALSE))
            copied = 0;
    }
    return copied;
}

int dir_delete_tree(const char* folder)
{
    return folder && *folder && platform::DeleteTree(folder) ? 1 : 0;
}

int dir_get_filelist_basename(const char* pattern, CString& names)
{
    names.Empty();
    const std::string text = pattern ? pattern : "";
    const std::size_t slash = text.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : text.substr(0, slash);
    const std::string mask = slash == std::string::npos ? text : text.substr(slash + 1);
    if (!platform::FolderExists(folder))
        return 0;
    const std::vector<std::string> files = platform::ListFolder(folder, mask);
    std::string list;
    for (const std::string& name : files) {
        const std::size_t dot = name.find_last_of('.');
        // Only the last extension goes: "a.b.DAT" becomes "a.b", and ".profile" stays whole
        // because its dot comes first. Files that differ only in extension give the same name
        // twice, and both are counted.
        list += (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + '\n';
    }
    names = CString(list);
    return static_cast<int>(files.size());
}
