// The sizing run's files from any bytes: the input is split into "SIZING.ERR" and "SIZING.OUT"
// (the first two bytes give the length of the first), both written into a scratch scenario
// folder and read back; every line of any length reads without fault.
#include "imports/project_model/costing/sizingresults.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const char* temp = std::getenv("TMPDIR");
        std::string path = std::string(temp && *temp ? temp : "/tmp") + "/velmar-sizing-fuzz-XXXXXX";
        if (!::mkdtemp(path.data()))
            std::abort();
        static const std::string removeAtExit = path;
        std::atexit([] { std::system(("rm -rf '" + removeAtExit + "'").c_str()); });
        return path;
    }();
    return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t errSize = std::min<size_t>((static_cast<size_t>(data[0]) << 8 | data[1]), size - 2);
    WriteFile(ScratchFolder() + "/" + kSizingErrFileName, data + 2, errSize);
    WriteFile(ScratchFolder() + "/" + kSizingOutFileName, data + 2 + errSize, size - 2 - errSize);
    SizingResults results;
    const int answer = ReadSizingResults(ScratchFolder(), results);
    if (answer != 0 && answer != 1)
        std::abort();
    if (answer == 0 && !results.empty())
        std::abort();
    return 0;
}
