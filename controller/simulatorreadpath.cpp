#include "controller/simulatorreadpath.h"

#include <array>
#include <cctype>
#include <string>

namespace simreadpath {

namespace {

// Case files of the simulators, read by the case reader whatever the simulator.
constexpr std::array<std::string_view, 6> kCaseExtensions = {"ads", "bkp", "qsc", "tpw", "tpwz", "qscz"};

// The text after the last dot of the file name, in lower case; empty when the dot is the
// name's first character or there is none.
std::string LowerExtension(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string();
    std::string extension(name.substr(dot + 1));
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

} // namespace

ReadPath ChooseReadPath(int code, std::string_view path)
{
    if (path.empty() || path.front() == '\n' || path.front() == '\r')
        return ReadPath::None;
    const std::string extension = LowerExtension(path);
    if (code == kQuentaCode && extension == "d01")
        return ReadPath::CopyData;
    for (std::string_view caseExtension : kCaseExtensions)
        if (extension == caseExtension)
            return ReadPath::SimulationCase;
    if (code == kTarvoPlusCode && extension == "xml")
        return ReadPath::TarvoProject;
    return ReadPath::ReportLoader;
}

} // namespace simreadpath
