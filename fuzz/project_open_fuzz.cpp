// The project as the program opens it: a stored scenario made of the input, in a sandbox of this
// run's own, opened by the controller as Open does and closed without saving. The input is a run
// of files: a byte choosing the name, two bytes of length (little-endian), the bytes; a later
// file of the same name replaces an earlier one. Every open must end with the project either
// open or refused, the close must close it, and opening and closing without a save must leave
// the stored scenario as it was.
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_program.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr const char* kProject = "Plant";
constexpr const char* kScenario = "BaseCase";
// The files a stored scenario holds: its object files, its data files and its packed archives.
constexpr const char* kFileNames[] = {"proj.tjq",     "projinfo.tjq", "STD.tjq",          "DESIGN.tjq",   "INV.tjq",
                                      "OP.tjq",       "PROD.tjq",     "RAW.tjq",          "TQNUNTUN.tjq", "UTILITY.tjq",
                                      "_$project.tjq", "CURRENCY.DAT", "BaseCase.vzp",     "BaseCase.szp", "PFDDIG.tjq",
                                      "proc.d01",     "projmap.tjq",  "Project.lck"};
constexpr std::size_t kNameCount = sizeof kFileNames / sizeof kFileNames[0];
constexpr std::size_t kHeaderBytes = 3;

// The scenario's files but its lock, which a session takes and gives back.
std::map<std::string, std::string> StoredFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::All))
        if (name != "Project.lck")
            files[name] = platform::ReadWholeFile(platform::PathJoin(folder, name)).value_or("<unreadable>");
    return files;
}

// Stores the input's files as the scenario, after the last input's stored and working copies.
std::string StoreInput(std::string_view input)
{
    const std::string stored = platform::PathJoin(projmodel::ArchiveDir(), kProject, kScenario);
    platform::DeleteTree(platform::PathJoin(projmodel::ArchiveDir(), kProject));
    platform::DeleteTree(platform::PathJoin(projmodel::ProjectsDir(), kProject));
    platform::MakeFolders(stored);
    while (input.size() >= kHeaderBytes) {
        const char* name = kFileNames[static_cast<unsigned char>(input[0]) % kNameCount];
        const std::size_t length =
            static_cast<unsigned char>(input[1]) | (static_cast<std::size_t>(static_cast<unsigned char>(input[2])) << 8);
        input.remove_prefix(kHeaderBytes);
        const std::string_view bytes = input.substr(0, std::min(length, input.size()));
        input.remove_prefix(bytes.size());
        platform::WriteFileAtomically(platform::PathJoin(stored, name), bytes);
    }
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ProgramInSandbox& program = fuzz::ProgramInSandbox::Get();
    if (size < 1)
        return 0;
    fuzz::FixedAnswers answers((data[0] & 1) ? IDYES : IDNO);
    platform::ScopedDialogResponder installed(answers);
    fuzz::ProgramInSandbox::ForgetTheLastProject();
    const std::string stored = StoreInput(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::map<std::string, std::string> before = StoredFiles(stored);
    program.Shell().SetScenarioName(kScenario);
    if (program.Shell().OpenProject(kProject))
        program.Shell().CloseProject(0);
    if (program.Shell().IsProjectOpen())
        std::abort();
    if (StoredFiles(stored) != before)
        std::abort();
    return 0;
}
