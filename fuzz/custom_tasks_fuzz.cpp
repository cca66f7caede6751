// The custom tasks file, read by the item menus and written by the tasks dialog: any bytes are
// read without a crash, and a file that does not read as an object file is never written over
// (it holds the tasks of every kind, which a write of the dialog's table would lose).
#include "fuzz/fuzz_input.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_text_format.h"
#include "imports/user_task/usertask.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = platform::PathJoin(fuzz::ProcessFolder("custom-tasks-fuzz"), "CustomTasks");
    const std::string disk = file + ".tjq";
    if (!platform::WriteFileAtomically(disk, bytes))
        std::abort();
    CustomTaskTable tasks = ReadCustomTasks(0, file.c_str());
    tasks["Project"].push_back({"Fuzz", "/bin/true"});
    const int written = WriteCustomTasks(0, file.c_str(), tasks);
    objfile::RecordSet records;
    if (!objfile::ParseObjectFile(bytes, &records) && (written || platform::ReadWholeFile(disk) != bytes))
        std::abort();
    return 0;
}
