// Any bytes as the project's P&ID database that the sample load file is loaded into: no crash,
// a refused load leaves the file byte for byte, and a load is only ever done on a file without
// triggers or views (what the program's own connection would refuse is refused here too).
#include "fuzz/fuzz_input.h"
#include "imports/pid_xml_loader/pidxmlloader.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& FuzzFolder()
{
    return fuzz::ProcessFolder("velmar-pid-load-database-fuzz");
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sample export's load file, made once.
const std::string& LoadFile()
{
    static const std::string path = [] {
        const std::string made = FuzzFolder() + "/ExportSPPID.xml";
        if (FAILED(TransformPidXml(CString(VELMAR_PID_DATA_DIR "/pid/sample/SPPID.xml"),
                                   CString(VELMAR_PID_DATA_DIR "/XSLTFile.xslt"), CString(made))))
            std::abort();
        return made;
    }();
    return path;
}

// Whether the file's schema names a trigger or a view, read without running any of it.
bool HoldsTriggerOrView(const std::string& path)
{
    sqlite3* db = nullptr;
    bool holds = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            holds = sqlite3_column_int(statement, 0) > 0;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return holds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string database = FuzzFolder() + "/pid.accdb";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(database, std::ios::binary | std::ios::trunc) << bytes;
    std::remove((database + "-journal").c_str());
    const HRESULT loaded =
        LoadPidXml(CString(LoadFile()), CString(VELMAR_PID_DATA_DIR "/pid.xsd"), CString(database));
    if (FAILED(loaded) && ReadAll(database) != bytes)
        std::abort();
    if (SUCCEEDED(loaded) && HoldsTriggerOrView(database))
        std::abort();
    return 0;
}
