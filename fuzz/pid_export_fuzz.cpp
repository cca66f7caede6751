// Any bytes as a P&ID export through the stylesheet, the schema check and the load into a fresh
// template database, and the same bytes as a load file of their own: no crash, no hang, and a
// failure leaves the database as it was.
#include "fuzz/fuzz_input.h"
#include "imports/pid_xml_loader/pidxmlloader.h"
#include "tools/make_pid_template/pidgenerator.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& FuzzFolder()
{
    return fuzz::ProcessFolder("velmar-pid-export-fuzz");
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The empty template's bytes, written once.
const std::string& TemplateBytes()
{
    static const std::string bytes = [] {
        const std::string path = FuzzFolder() + "/template.accdb";
        std::string error;
        if (!pidgen::WritePidTemplate(path, &error))
            std::abort();
        return ReadAll(path);
    }();
    return bytes;
}

std::string FreshDatabase()
{
    const std::string path = FuzzFolder() + "/pid.accdb";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << TemplateBytes();
    return path;
}

void LoadAndCheck(const std::string& loadFile)
{
    const std::string database = FreshDatabase();
    const HRESULT loaded =
        LoadPidXml(CString(loadFile), CString(VELMAR_PID_DATA_DIR "/pid.xsd"), CString(database));
    // A refused load must leave the template byte for byte.
    if (FAILED(loaded) && ReadAll(database) != TemplateBytes())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    const std::string output = FuzzFolder() + "/ExportSPPID.xml";
    std::remove(output.c_str());
    if (SUCCEEDED(TransformPidXml(CString(input.Path()), CString(VELMAR_PID_DATA_DIR "/XSLTFile.xslt"),
                                  CString(output))))
        LoadAndCheck(output);
    LoadAndCheck(input.Path());
    return 0;
}
