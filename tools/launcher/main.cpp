// The way users start the workbench (the desktop entry, scripts/run.sh): starts "velmar" from
// this program's own folder with the same arguments, once the C library is told to give its
// allocator's memory huge pages where the kernel offers them.
//
// Opening a project fills hundreds of megabytes with small pieces. On 4 KB pages each first touch
// of a page is a fault of its own; on a virtual machine that costs several microseconds, and the
// faults took a third of the open of 10,000 components. The C library reads the setting only when
// a process starts (GLIBC_TUNABLES), so it is set here, before the workbench starts; the
// workbench starting itself again would load its libraries twice. A setting the user gave
// already is kept as given.
//
// Only the C library is used: this start is part of every start of the workbench.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

constexpr const char* kProgram = "velmar";
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageSetting = "glibc.malloc.hugetlb";
constexpr const char* kHugePagesAsked = "glibc.malloc.hugetlb=1";
constexpr int kCannotStart = 127;

// The workbench beside this program, or false when this program's own file is not known.
bool ProgramBesideThis(char (&path)[PATH_MAX])
{
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    char* folderEnd = std::strrchr(path, '/');
    if (!folderEnd || static_cast<std::size_t>(folderEnd + 1 - path) + std::strlen(kProgram) >= sizeof path)
        return false;
    std::strcpy(folderEnd + 1, kProgram);
    return true;
}

// GLIBC_TUNABLES with the huge pages asked for, unless the setting is there already.
void AskForHugePages()
{
    const char* given = std::getenv(kTunables);
    if (!given || !*given) {
        setenv(kTunables, kHugePagesAsked, 1);
        return;
    }
    if (std::strstr(given, kHugePageSetting))
        return;
    char joined[4096];
    if (std::snprintf(joined, sizeof joined, "%s:%s", given, kHugePagesAsked) < static_cast<int>(sizeof joined))
        setenv(kTunables, joined, 1);
}

} // namespace

int main(int argc, char** argv)
{
    char program[PATH_MAX];
    if (!ProgramBesideThis(program)) {
        std::fprintf(stderr, "velmar-start: the folder of this program cannot be found\n");
        return kCannotStart;
    }
    AskForHugePages();
    // The workbench's name is its own: the toolkit names its windows after the first argument.
    // A start without even a first argument gets one.
    char* programOnly[] = {program, nullptr};
    char** arguments = argc > 0 ? argv : programOnly;
    arguments[0] = program;
    execv(program, arguments);
    std::fprintf(stderr, "velmar-start: %s cannot be started: %s\n", program, std::strerror(errno));
    return kCannotStart;
}
