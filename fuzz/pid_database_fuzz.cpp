// The P&ID database opened from any bytes: a file that opens answers every lookup of the
// template's stored queries, and every table reads whole through every reader, without a crash.
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "exchange/pidtemplate.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One folder of this process's own, made at the first input and removed at exit.
const std::string& DatabasePath()
{
    static const std::string path = [] {
        std::string folder = "/tmp/velmar-pid-fuzz-XXXXXX";
        if (!::mkdtemp(folder.data()))
            std::abort();
        static const std::string removeAtExit = folder;
        std::atexit([] { std::system(("rm -rf '" + removeAtExit + "'").c_str()); });
        return folder + "/pid.accdb";
    }();
    return path;
}

void ReadWhole(PidRows& rows)
{
    for (long guard = 0; !rows.IsEOF() && guard < 100000; ++guard) {
        for (int index = 0; index < rows.FieldCount(); ++index) {
            CString text;
            const CString name = rows.FieldName(index);
            int integer = 0;
            double real = 0.0;
            rows.GetText(index, text);
            rows.GetText(name, text);
            rows.GetInt(name, integer);
            rows.GetDouble(name, real);
            rows.IsNull(index);
            rows.FieldType(index);
        }
        rows.MoveNext();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(DatabasePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::remove((DatabasePath() + "-journal").c_str());
    PidDatabase = std::make_unique<CADODatabase>();
    PidDatabase->SetConnectionString(PidConnectionString(CString(DatabasePath())));
    PidDatabase->RequireSchema(PidTemplateSchema());
    if (!PidDatabase->Open()) {
        PidDatabase.reset();
        return 0;
    }
    PidDatabaseMode = kPidModeAdo;
    for (const PidStoredQuery& query : PidStoredQueries()) {
        CString text;
        LookupPidQuery(PidQueryLookupStatement(query.number), text);
    }
    for (const PidTemplateTable& table : PidTemplateTables()) {
        PidRows rows;
        if (rows.Open(CString("SELECT * FROM ") + table.name))
            ReadWhole(rows);
    }
    PidDatabase.reset();
    PidDatabaseMode = kPidModeNone;
    return 0;
}
