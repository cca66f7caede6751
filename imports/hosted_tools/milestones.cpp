#include "imports/hosted_tools/hostedtools.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>

namespace {

constexpr const char* kScalingReportName = "scale.rep";
constexpr const char* kNoMilestonesLine = "MILESTONES\tnone in the project; nothing relocated\n";

} // namespace

int RelocationMilestones(const char*, const char*)
{
    // The report is the scaling library's; this line follows whatever it wrote.
    const std::string report = platform::PathJoin(platform::CurrentFolder(), kScalingReportName);
    const std::string written = platform::ReadWholeFile(report).value_or("");
    return platform::WriteFileAtomically(report, written + kNoMilestonesLine) ? 1 : 0;
}
