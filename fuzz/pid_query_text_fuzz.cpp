// Stored query texts from any bytes: the insert parser either refuses a text or binds every
// insert as a parameter, and the data-object layer runs the result only as one plain statement
// on a copy of the template, whose changes are rolled back.
#include "exchange/piddatabase.h"
#include "exchange/pidinserts.h"
#include "exchange/pidqueries.h"
#include "tools/make_pid_template/pidgenerator.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

bool OpenTemplateCopy()
{
    std::string folder = "/tmp/velmar-pid-text-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    static const std::string removeAtExit = folder;
    std::atexit([] { std::system(("rm -rf '" + removeAtExit + "'").c_str()); });
    const std::string path = folder + "/pid.accdb";
    std::string error;
    return pidgen::WritePidSample(path, &error) && ConnectPidDatabase(CString(path)) == kPidModeAdo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool opened = OpenTemplateCopy();
    if (!opened)
        std::abort();
    const CString text(std::string(reinterpret_cast<const char*>(data), size));
    const PidInserts values = {PidInsertValue::Text("x' OR 1=1 --"), PidInsertValue::Number(3),
                               PidInsertValue::Text("\"q\";")};
    PidBoundStatement bound;
    CString reason;
    if (BindPidInserts(text, values, bound, reason)) {
        // Every insert became a parameter: no "%<digit>" is left outside quotes and comments.
        for (const PidBoundParameter& parameter : bound.parameters)
            if (bound.sql.Find("@" + parameter.name) < 0)
                std::abort();
    }
    PidDatabase->BeginTransaction();
    ExecutePidActionQuery(text, values);
    PidDatabase->RollbackTransaction();
    return 0;
}
