// Simulator report reader: any bytes are read without a crash, and a report that reads makes a
// process file that the object-file reader takes back.
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_text_format.h"
#include "imports/simulator_load/simload.h"
#include "imports/simulator_load/simreport.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simload::Report report;
    simload::ReportFault fault;
    if (!simload::ParseReport(std::string_view(reinterpret_cast<const char*>(data), size), &report, &fault)) {
        if (fault.reason.empty())
            std::abort();
        return 0;
    }
    objfile::RecordSet records;
    if (!objfile::ParseObjectFile(objfile::FormatObjectFile(report.process), &records))
        std::abort();
    return 0;
}
