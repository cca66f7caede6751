// Object-file reader: any bytes are read without a crash, and what reads back is written in the
// documented form that reads back to the same content.
#include "imports/object_file/object_text_format.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    objfile::RecordSet records;
    if (!objfile::ParseObjectFile(std::string_view(reinterpret_cast<const char*>(data), size), &records))
        return 0;
    const std::string written = objfile::FormatObjectFile(records);
    objfile::RecordSet again;
    if (!objfile::ParseObjectFile(written, &again) || !(again == records) || objfile::FormatObjectFile(again) != written)
        std::abort();
    return 0;
}
