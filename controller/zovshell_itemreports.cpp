// HTML item reports of components and the report windows: the output name of the next report,
// the grouping of components by source, the calls into the item report library, opening an
// HTML page as a report window and showing the capital cost report as its page.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/installsettings.h"

#include "imports/item_report/itemreport.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "project/projfile_names.h"
#include "resources/resource_ids.h"

namespace {

// Turns a list of component ids into one HTML report and shows it in a report window. The ids are
// grouped by source, each usable group is run through the report library into the same output
// name, and the page is then opened as a document of the HTML report template. The documents open
// under that template are the shared state: a new report picks a name that none of them shows, and
// opening a page closes the one already showing its path. Relative names are resolved against the
// current folder, so that folder must not change between writing and opening. Capital cost reports
// join the same path at the opening step when their HTML page exists.
constexpr const char* kFirstItemReport = "TEMP_IRP.HTM";

CDocTemplate* HtmlReportTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    // The loop has no step of its own: GetNextDocTemplate moves the position on, and a null
    // position ends the walk.
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetResourceID() == resources::IDR_HTML_REPORT_TYPE)
            return docTemplate;
    return nullptr;
}

// A name starting with '/' is taken as complete; another is joined to the current folder, so
// "IRP00000.HTM" in "/work" becomes "/work/IRP00000.HTM".
std::string FullPath(const char* file)
{
    const std::string name = file ? file : "";
    return !name.empty() && name.front() == '/' ? name : platform::PathJoin(platform::CurrentFolder(), name);
}

// The report window's document showing the file, or null.
CDocument* FindReportDocument(const char* file)
{
    CDocTemplate* docTemplate = HtmlReportTemplate();
    if (!docTemplate || !file || !*file)
        return nullptr;
    // Documents are compared by full path, ignoring case, so a relative name has to be completed
    // before the search.
    const CString path = FullPath(file).c_str();
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (CDocument* document = docTemplate->GetNextDoc(position);
            document && document->GetPathName().CompareNoCase(path.c_str()) == 0)
            return document;
    return nullptr;
}

CString SourceFolder()
{
    // The buffer starts zeroed, so the result is an empty string if the registry call writes
    // nothing.
    char folder[512] = {};
    ZOVRegGetInstallDir("SourceDir", folder, sizeof folder);
    return folder;
}

} // namespace

void ZovShell::SetUseVLEdit32ForCC(int flag)
{
    // The setting in memory and the stored one change together; a nonzero flag is stored as "On".
    m_install->editCapitalCostsInEditor = flag;
    VlRegSetInstallSetting("Use VLEdit32 for CC", flag ? "On" : "Off");
}

// A name counts as taken only while a report window shows it; a file on disk does not matter and
// is reused. With TEMP_IRP.HTM and IRP00000.HTM both open, the loop ends at IRP00001.HTM.
CString ZovShell::EvaluationOps::NextItemReportName()
{
    CString name = kFirstItemReport;
    for (int n = 0; FindReportDocument(name.c_str()); ++n)
        name.Format("IRP%05d.HTM", n);
    return name;
}

int ZovShell::EvaluationOps::ShowItemReportOfItem(ZovShell& shell, DWORD_PTR id)
{
    CIdList ids;
    ids.AddTail(id);
    return EvaluationOps::ShowItemReports(shell, &ids);
}

int ZovShell::EvaluationOps::ShowItemReports(ZovShell& shell, const CIdList* ids)
{
    // The name is chosen before writing, so a page still on show is not overwritten. Whether the
    // report can be shown is decided by OpenReportPage, which answers 0 when the file does not
    // exist.
    const CString output = EvaluationOps::NextItemReportName();
    EvaluationOps::WriteItemReportPages(shell, ids, output.c_str(), shell.GetReportAdditionalData());
    return EvaluationOps::OpenReportPage(output.c_str());
}

// Groups stand in the order their source first appears and are added to what the caller passes in.
// Ids from sources A, B, A give A with two names and B with one. Ids the tree does not know as
// components are skipped; only a null list answers 0, so 1 can come with no groups.
int ZovShell::EvaluationOps::GroupComponentsBySource(const ZovShell& shell, const CIdList* ids, std::vector<ComponentGroup>& groups)
{
    if (!ids)
        return 0;
    CZOVObjTree* tree = shell.GetObjTree();
    for (int i = 0; tree && i < ids->GetCount(); ++i) {
        CString source, area, name;
        if (!tree->GetInfoVlComp(ids->GetAt(i), source, area, name))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const ComponentGroup& entry) { return entry.source == source; });
        // insert returns the position of the new entry, which keeps group valid even if the vector
        // had to move its storage.
        if (group == groups.end())
            group = groups.insert(groups.end(), ComponentGroup{source, {}});
        group->keys.AddTail(name);
    }
    return 1;
}

int ZovShell::EvaluationOps::WriteItemReportPages(ZovShell& shell, const CIdList* ids, const char* outputName, int additionalProcessData)
{
    std::vector<ComponentGroup> groups;
    if (!ids || !EvaluationOps::GroupComponentsBySource(shell, ids, groups))
        return 0;
    const std::string templatePath = platform::PathJoin(SourceFolder().str(), "template", "IRPPROC.HTM");
    CString projectFolder;
    vlGetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), projectFolder);
    const std::string itemFolder = platform::PathJoin(projectFolder.str(), "REPORTS.$$$");
    int result = 0;
    for (std::size_t position = 0; position < groups.size(); ++position) {
        const ComponentGroup& group = groups[position];
        if (group.source.IsEmpty() || group.keys.IsEmpty())
            continue;
        CString projectFile, sizingFile;
        const int numbered = projfile_numbered_proj_name(group.source.c_str(), projectFile);
        projfile_numbered_size_name(group.source.c_str(), sizingFile);
        CString title = shell.GetProjectName();
        // The source is added to the title only when the name call answers nonzero: project
        // "Plant" with source "2" gives "Plant (2)".
        if (numbered)
            title.Format("%s (%s)", shell.GetProjectName().c_str(), group.source.c_str());
        // The list is created and deleted around each library call, so an early exit added between
        // the two must delete it as well.
        irp_gDone_obj_list_create();
        result = rep_gen_html_report_many(projectFile.c_str(), &group.keys, "proc", sizingFile.c_str(), outputName,
                                          position == 0 ? 0 : 1, additionalProcessData, templatePath.c_str(),
                                          title.c_str(), shell.GetScenarioName().c_str(), itemFolder.c_str());
        irp_gDone_obj_list_delete();
    }
    // Runs once after the last group, because the groups share one output. The answer returned is
    // that of the last group written, or 0 when none was.
    rep_gen_terminate_report(outputName);
    return result;
}

int ZovShell::EvaluationOps::OpenReportPage(const char* file)
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd || !file || !*file || !platform::FileExists(file))
        return 0;
    // The window showing this path is closed first, so the page is loaded again from the file and
    // not shown by two documents.
    if (CDocument* shown = FindReportDocument(file))
        shown->OnCloseDocument();
    return app->OpenDocumentFile(FullPath(file).c_str()) ? 1 : 0;
}

// A null or empty name lets the user choose a report, and 0 means none was chosen. An existing
// HTML page is preferred; without one the report goes to the viewer, and the answer is then 1.
int ZovShell::EvaluationOps::ShowCapitalCostReportPage(ZovShell& shell, const char* reportFile)
{
    CString report = reportFile ? reportFile : "";
    if (report.IsEmpty() && !EvaluationOps::ChooseCapitalCostReport(shell, report))
        return 0;
    CString page;
    EvaluationOps::GetReportPageName(report.c_str(), page);
    if (platform::FileExists(page.str()))
        return EvaluationOps::OpenReportPage(page.c_str());
    EvaluationOps::LaunchReportViewer(shell, report.c_str(), 1, 1, nullptr);
    return 1;
}

void ZovShell::EvaluationOps::DeleteReportFile(const char* reportFile)
{
    if (!reportFile || !*reportFile)
        return;
    ::DeleteFile(reportFile);
    // The page's name is derived from the report's name, so it can still be found after the report
    // itself is deleted.
    CString page;
    if (EvaluationOps::GetReportPageName(reportFile, page))
        ::DeleteFile(page.c_str());
}
