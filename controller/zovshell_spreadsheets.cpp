// The spreadsheet documents of components: a component's own document (named after its object
// name) and the multiple-component spreadsheets of its model's class. The controller computes
// the names; the grid-spec library keeps the documents.
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "controller/specsheets.h"

#include "imports/grid_spec/gridspec_docs.h"
#include "imports/grid_spec/gridspec_smm.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/libraryeditors.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kAreaSpreadsheetClass = 25001;
constexpr int kQuotedItemsClass = 25042;
constexpr char kAreaClassSeparator = '|';

struct FamilyTest
{
    int (*isMember)(int classId);
    int familyClass;
};

// The project model's families, tested in this order.
constexpr FamilyTest kFamilyTests[] = {
    {&CvlZOVLib::IsMultipleComponentUIVesselClass, 25013},  {&CvlZOVLib::IsMultipleComponentUITowerClass, 25016},
    {&CvlZOVLib::IsMultipleComponentUIHeatExchClass, 25019}, {&CvlZOVLib::IsMultipleComponentUIPumpClass, 25023},
    {&CvlZOVLib::IsMultipleComponentUICompressClass, 25037}, {&CvlZOVLib::IsMultipleComponentUIAreaClass, 25001},
};
// The classes every open-test of a class spreadsheet asks about, in order.
constexpr int kClassSpreadsheets[] = {25013, 25016, 25019, 25023, 25037, 25042};

struct ModelTest
{
    int (*test)(const char* model);
    int classId;
};

// The first test that knows the model decides its spreadsheet.
constexpr ModelTest kModelTests[] = {
    {&CvlZOVLib::IsVesselModel, 25013},   {&CvlZOVLib::IsTowerModel, 25016}, {&CvlZOVLib::IsHeatExchModel, 25019},
    {&CvlZOVLib::IsPumpModel, 25023},     {&CvlZOVLib::IsCompModel, 25037},
};

CString SpreadsheetNameOfClass(int classId)
{
    CString name;
    if (classId == 0 || !CvlZOVLib::GetDefaultMultiCompNameByClass(classId, name))
        return CString();
    return name;
}

} // namespace

// 1 when every spreadsheet document closed (saved first when save is set).
int ZovShell::CloseAllSpreadsheetDocs(int flag)
{
    return CloseAllOpenedGXGridSpecDocs(flag);
}

int ZovShell::ViewOps::CloseSpreadsheetDoc(const char* name, int flag)
{
    if (!name || !*name)
        return 0;
    return CloseGXGridSpecDoc(name, flag);
}

int ZovShell::IsSpreadsheetDocOpen(const char* name) const
{
    return name && *name ? IsGXGridSpecDocOpened(name) : 0;
}

int ZovShell::ViewOps::CloseComponentSpreadsheet(ZovShell& shell, DWORD_PTR id, int flag)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    return ViewOps::CloseSpreadsheetDoc(name.c_str(), flag);
}

int ZovShell::ViewOps::CloseComponentSpreadsheets(ZovShell& shell, const CIdList* ids, int flag)
{
    for (int i = 0; ids && i < ids->GetCount(); ++i)
        ViewOps::CloseComponentSpreadsheet(shell, ids->GetAt(i), flag);
    return 1;
}

int ZovShell::ViewOps::IsComponentSpreadsheetOpen(const ZovShell& shell, DWORD_PTR id)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    return shell.IsSpreadsheetDocOpen(name.c_str());
}

int ZovShell::ViewOps::ClassSpreadsheetOf(const ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    if (!node || !*node->Model())
        return 0;
    const CString model = CString(node->Model()).Left(255);
    for (const ModelTest& entry : kModelTests)
        if (entry.test(model.c_str()))
            return entry.classId;
    return 0;
}

int ZovShell::ViewOps::CloseClassSpreadsheet(ZovShell& shell, DWORD_PTR id, int flag)
{
    const CString name = SpreadsheetNameOfClass(ViewOps::ClassSpreadsheetOf(shell, id));
    return name.IsEmpty() ? 0 : ViewOps::CloseSpreadsheetDoc(name.c_str(), flag);
}

int ZovShell::ViewOps::CloseClassSpreadsheets(ZovShell& shell, const CIdList* ids, int flag)
{
    for (int i = 0; ids && i < ids->GetCount(); ++i)
        ViewOps::CloseClassSpreadsheet(shell, ids->GetAt(i), flag);
    return 1;
}

int ZovShell::IsClassSpreadsheetOpen(DWORD_PTR id) const
{
    const CString name = SpreadsheetNameOfClass(ViewOps::ClassSpreadsheetOf(*this, id));
    return name.IsEmpty() ? 0 : IsSpreadsheetDocOpen(name.c_str());
}

int ZovShell::IsAnyClassSpreadsheetOpen() const
{
    for (int classId : kClassSpreadsheets) {
        const CString name = SpreadsheetNameOfClass(classId);
        if (!name.IsEmpty() && IsSpreadsheetDocOpen(name.c_str()))
            return 1;
    }
    return 0;
}

int ZovShell::IsAreaSpreadsheetOpen(int) const
{
    const CString name = SpreadsheetNameOfClass(kAreaSpreadsheetClass);
    return name.IsEmpty() ? 0 : IsSpreadsheetDocOpen(name.c_str());
}

// ---- The spreadsheet windows of the classes ----

int ZovShell::ViewOps::SpreadsheetFamilyOfClass(int classId)
{
    for (const FamilyTest& test : kFamilyTests)
        if (test.isMember(classId))
            return test.familyClass;
    return classId == kQuotedItemsClass ? kQuotedItemsClass : 0;
}

// The spreadsheet windows of the classes: whether the window of the class's family is open,
// opening it (with the user's changed template applied once), and closing it by the class's
// own default name. Opening answers 0 without an open project or a valid spreadsheet object.
int ZovShell::IsSpreadsheetViewOpen(int classId) const
{
    const CString name = SpreadsheetNameOfClass(ViewOps::SpreadsheetFamilyOfClass(classId));
    return !name.IsEmpty() && IsSpreadsheetDocOpen(name.c_str()) ? 1 : 0;
}

int ZovShell::ViewOps::OpenSpreadsheetView(ZovShell& shell, int classId)
{
    auto project = std::make_shared<CvlProject>(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project->IsValid())
        return 0;
    auto feed = std::make_unique<CvlMultipleComponentUI>(shell.m_userInstance, classId, project.get());
    if (!feed->IsValid())
        return 0;
    const CStrList changed = shell.m_specSheets->templateRefreshList;
    if (changed.GetCount() > 0) {
        const CString name = SpreadsheetNameOfClass(classId);
        if (CvlZOVLib::IsMultipleComponentUIAreaClass(classId)) {
            ViewOps::ApplyAreaSpreadsheetTemplates(shell, changed, *project);
        } else if (!name.IsEmpty() && changed.Find(name.c_str()) >= 0) {
            feed->SetUserTplObject();
            shell.m_specSheets->templateRefreshList.RemoveAt(shell.m_specSheets->templateRefreshList.Find(name.c_str()));
        }
    }
    return OpenSMMDocument(std::move(feed), std::move(project));
}

int ZovShell::ViewOps::ApplyAreaSpreadsheetTemplates(ZovShell& shell, const CStrList& changed, const CvlProject& project)
{
    CStrList areaClasses;
    CvlZOVLib::GetAllMultipleComponentAreaClassIds(areaClasses);
    for (int i = 0; i < areaClasses.GetCount(); ++i) {
        const CString& entry = areaClasses.GetAt(i);
        const int separator = entry.Find(kAreaClassSeparator);
        const CString name = separator < 0 ? entry : entry.Left(separator);
        const int classId = separator < 0 ? 0 : std::atoi(entry.Mid(separator + 1).c_str());
        if (changed.Find(name.c_str()) < 0)
            continue;
        // Made only to mark its template: released again at once.
        CvlMultipleComponentUI marker(shell.m_userInstance, classId, &project);
        if (!marker.IsValid())
            continue;
        marker.SetUserTplObject();
        const int listed = shell.m_specSheets->templateRefreshList.Find(name.c_str());
        if (listed >= 0)
            shell.m_specSheets->templateRefreshList.RemoveAt(listed);
    }
    return 1;
}

int ZovShell::ViewOps::CloseSpreadsheetView(int classId)
{
    const CString name = SpreadsheetNameOfClass(classId);
    if (name.IsEmpty())
        return 0;
    ViewOps::CloseSpreadsheetDoc(name.c_str(), 1);
    return 1;
}

// The "Spreadsheet View" commands: flag 0 closes the class's window; otherwise 1 when it is
// open, else it is opened.
int ZovShell::OpenClassSpreadsheet(int classId, int flag)
{
    if (flag == 0)
        return ViewOps::CloseSpreadsheetView(classId);
    if (IsSpreadsheetViewOpen(classId))
        return 1;
    return ViewOps::OpenSpreadsheetView(*this, classId);
}
