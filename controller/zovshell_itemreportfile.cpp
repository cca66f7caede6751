// The text item report of all items: the title block, then area by area the report of each
// component, with the progress display; and the command that names the file and opens it in the
// report viewer.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"

#include "controller/repgen.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/utility/utility.h"
#include "platform/files.h"
#include "platform/waitcursor.h"
#include "platform/wnd.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr const char* kItemReportProgressTitle = "Generating Item Report for All Items";
constexpr const char* kItemReportSlot = "Item Report File";
constexpr const char* kItemReportExtension = ".IRP";
constexpr const char* kProjectSourceKey = "PROJ";
constexpr int kAreaLine = 3;
constexpr int kItemLine = 4;
constexpr int kFirstPosition = 5;
// The areas share 90 steps from position 5, so the display reaches at most 95 before the closing
// message sets 100.
constexpr int kAreasShare = 90;
constexpr int kLastPosition = 100;
constexpr char kPageBreak = 12;

// Writes the bytes as they are, without a format string, so a % in a project or unit name stays
// plain text.
void Put(std::FILE* file, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), file);
}

// std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The weekday
// must be filled in as well, because strftime takes %A from tm_wday and does not work it out from
// the date.
std::string DateText(const SYSTEMTIME& time)
{
    std::tm parts{};
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_wday = time.wDayOfWeek;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    char text[128] = {};
    std::strftime(text, sizeof text, "%A, %B %d, %Y", &parts);
    return text;
}

// The line must bring its own tabs and closing newline; without the newline the lower row of stars
// would run on behind the text.
std::string Banner(const std::string& line)
{
    return "\t\t\t******************************\n" + line + "\t\t\t******************************\n";
}

} // namespace

// Returns 1 once the areas have been walked; an area that can not be resolved is passed over and
// does not change the result. Every return after status_init must call status_close first, or the
// progress display stays open.
int ZovShell::EvaluationOps::WriteItemReportForAllItems(ZovShell& shell, const char* reportFile)
{
    CWaitCursor wait;
    status_init(kItemReportProgressTitle);
    status_write("Initailizing Report", 1, kAreaLine);
    status_write("", 1, kItemLine);
    if (!reportFile || !*reportFile) {
        status_close();
        return 0;
    }
    ::DeleteFile(reportFile);
    char version[64] = {};
    VlRegGetCurrentVersionNumber(version, sizeof version);
    // The file stays open for the whole run: every area and component appends to it.
    RepgenReportRun run(reportFile);
    std::FILE* report = run.Report();
    if (!report) {
        status_close();
        m_printf("Unable to create file %s, RG-91", reportFile);
        return 0;
    }
    CString projectName = shell.GetProjectName();
    projectName.MakeUpper();
    Put(report, "\n\t\t\t" + DateText(shell.LocalTime()) + "\n");
    Put(report, std::string("\n\t\t\tVersion ") + version + "\n");
    Put(report, "\n\n\n\n\n\n");
    Put(report, Banner("\t\t\t\t" + projectName.str() + " PROJECT REPORT\n"));
    CIdList areas;
    if (!shell.m_objTree || !shell.m_objTree->GetSourceNode(kProjectSourceKey)) {
        status_close();
        return 0;
    }
    shell.m_objTree->GetSourceAreas(kProjectSourceKey, areas);
    // The test avoids a division by zero for a project without areas. Four areas get 22 steps each
    // and start at 5, 27, 49 and 71; with more than 90 areas the share is cut to 0 and the
    // position stays at 5.
    const int share = areas.GetCount() ? static_cast<int>(static_cast<double>(kAreasShare) / areas.GetCount()) : kAreasShare;
    int position = kFirstPosition;
    // The position moves on in the loop header, so a zero id is skipped but still uses up its
    // share.
    for (int i = 0; i < areas.GetCount(); ++i, position += share)
        if (const DWORD_PTR area = areas.GetAt(i))
            EvaluationOps::WriteAreaItemReports(shell, area, run, position, share);
    status_write("Completed Generating Report", kLastPosition, kAreaLine);
    status_close();
    return 1;
}

// Writes nothing and returns 0 when the report is not open or the id is not an area. The start and
// share passed in bound the progress of this area's components.
int ZovShell::EvaluationOps::WriteAreaItemReports(ZovShell& shell, DWORD_PTR areaId, RepgenReportRun& run, int start, int share)
{
    CString source, area;
    if (!run.Report() || !shell.m_objTree || !shell.m_objTree->GetInfoArea(areaId, source, area))
        return 0;
    status_write(("Reporting Unit " + area).c_str(), start, kAreaLine);
    Put(run.Report(), std::string(1, kPageBreak) + "\n\n");
    Put(run.Report(), Banner("\t\t\t\tUNIT : " + area.str() + "\n"));
    Put(run.Report(), "\n\n");
    CIdList components;
    shell.m_objTree->GetAreaVlCompIds(areaId, components);
    const double perComponent = components.GetCount() ? static_cast<double>(share) / components.GetCount() : share;
    int position = start;
    // Each step is cut to a whole number, so the position can fall behind but not overrun the
    // share: 22 steps for 4 components give 5.5, counted as 5. The step is taken for skipped
    // components too.
    for (int i = 0; i < components.GetCount(); ++i, position += static_cast<int>(perComponent)) {
        CString componentSource, componentArea, key, name;
        if (!shell.m_objTree->GetInfoVlComp(components.GetAt(i), componentSource, componentArea, key, &name))
            continue;
        status_write(("Reporting Item " + name).c_str(), position, kItemLine);
        // The report is looked up by the component's key, while the progress line shows its name.
        repgen_write_item_report(run, key.c_str(), shell.GetConfigurationNames());
    }
    return 1;
}

// Asks for the report's name ("Item Report File"), writes "<name>.IRP" and opens it in the
// report viewer; 0 when the dialog is cancelled.
int ZovShell::OpenItemReportFile()
{
    CString name = GetProjectInfoValue(kItemReportSlot);
    if (name.IsEmpty())
        name = GetProjectName();
    CString option;
    if (!dlgbridge_item_report(option, name))
        return 0;
    // The dialog can hand back an empty name, so the project name is put in again; otherwise the
    // file would be called just ".IRP".
    if (name.IsEmpty())
        name = GetProjectName();
    // Stored before the option is tested, so the name is remembered for the next time even when no
    // report is written.
    SetProjectInfoValue(kItemReportSlot, name.c_str());
    const CString reportFile = name + kItemReportExtension;
    // A non-empty option ends the command here with 1: no file is written and no viewer opened.
    if (!option.IsEmpty())
        return 1;
    EvaluationOps::WriteItemReportForAllItems(*this, reportFile.c_str());
    EvaluationOps::LaunchReportViewer(*this, reportFile.c_str(), 1, 0, nullptr);
    return 1;
}
