// The transfer-file reader of the project model: any bytes are read whole, bounded and checked
// before an import may change anything; only a text that starts as a transfer file is taken. A
// text that reads is imported into a scenario made afresh from the installed template: the
// import comes in whole, or it answers 0 and leaves every file of the scenario as it was.
#include "fuzz/fuzz_input.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_store.h"
#include "imports/project_model/transfer.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTransferName = "Import.vl2";

// Settings and user data of the run's own, so an import reads no user's settings.
const std::string& Root()
{
    static const std::string root = [] {
        const std::string folder = fuzz::ProcessFolder("transfer-file-fuzz");
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const std::string path = platform::PathJoin(folder, variable);
            platform::MakeFolders(path);
            ::setenv(variable, path.c_str(), 1);
        }
        return folder;
    }();
    return root;
}

// Every file of the scenario but the transfer and the writers' lock, by name.
std::map<std::string, std::string> ScenarioFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::All))
        if (name != kTransferName && name != objfile::kFolderLockFileName)
            files[name] = platform::ReadWholeFile(platform::PathJoin(folder, name)).value_or("<unreadable>");
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!vlIsTransferText(text))
        return 0;
    if (text.find("VELMAR-TRANSFER 1\n") != 0)
        __builtin_trap();

    const std::string scenario = platform::PathJoin(Root(), "Plant", "BaseCase");
    ftReleaseDirectory(scenario.c_str());
    platform::DeleteTree(scenario);
    if (!platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                            scenario) ||
        !platform::WriteFileAtomically(platform::PathJoin(scenario, kTransferName), text))
        std::abort();
    const std::map<std::string, std::string> before = ScenarioFiles(scenario);
    const std::string transfer = platform::PathJoin(scenario, kTransferName);
    const int imported = vlImportTransferIntoFile(transfer.c_str(), platform::PathJoin(scenario, "proj").c_str(), 0);
    if (!imported && ScenarioFiles(scenario) != before)
        std::abort();
    return 0;
}
