// The project object's members.
#include "automation/coproject.h"

#include "automation/coserver.h"
#include "automation/qvoutputdoc.h"
#include "automation/resultpath.h"
#include "automation/runmessages.h"
#include "controller/zovshell.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/registry/vlregistry.h"
#include "platform/paths.h"
#include "platform/xmltransform.h"

namespace {

// The first name a client asks for may be either of these two. The constructor registers both, and
// error objects carry kIProject2 whichever was used.
const IID kIProject{"IProject"};
const IID kIProject2{"IProject2"};
constexpr const char* kRecord = "COM Server";
constexpr const char* kSlot = "OptionalInfo";
// Must stay equal to the initial value of m_optionalInfo in the class. While the member holds it,
// GetOptionalInfo still has to fetch the text from the object file.
constexpr const char* kEmptyMarker = "__empty";
constexpr int kEditedComponentClass = 1705;

// Each call allocates a new string, which passes to the receiver to free, so the object's own
// names are never handed out.
BSTR Copy(const CString& text)
{
    return SysAllocStringUtf8(text.c_str());
}

// The strings of a Blocks argument: an array of strings or a reference to one.
const SAFEARRAY* StringArray(const VARIANT& blocks)
{
    if (blocks.vt == (VT_ARRAY | VT_BSTR))
        return blocks.parray;
    if (blocks.vt == (VT_BYREF | VT_ARRAY | VT_BSTR) && blocks.pparray)
        return *blocks.pparray;
    // The type match is exact, so an array of variants also ends here, and DoLoadSimulatorData
    // turns the null into a type mismatch.
    return nullptr;
}

} // namespace

// The constructor and destructor are private, so an object starts here and ends through its
// reference count, not through a delete by the caller.
CCoProject* CCoProject::Create(const char* archive, const char* project, const char* scenario, ZovShell* shell)
{
    return new CCoProject(archive, project, scenario, shell);
}

// Null names are stored as empty ones; ArchiveOrNull turns an empty archive back into null for the
// shell. The shell pointer is borrowed and the destructor leaves it alone.
CCoProject::CCoProject(const char* archive, const char* project, const char* scenario, ZovShell* shell)
    : CCoServerObject({kIProject2, kIProject}, kIProject2), m_shell(shell), m_archive(archive ? archive : ""),
      m_project(project ? project : ""), m_scenario(scenario ? scenario : "")
{
    // Paired with the unlock in the destructor; an unbalanced count would end the program too
    // early or keep it running.
    CoServerLockApp();
    // The methods here call the same Do functions as their early-bound twins, so a change made in
    // a Do function reaches both ways of calling.
    SetMembers({
        {"Archive", DISPATCH_PROPERTYGET, [this](DispatchCall& call) { call.ReturnString(Copy(m_archive)); }},
        {"Project", DISPATCH_PROPERTYGET, [this](DispatchCall& call) { call.ReturnString(Copy(m_project)); }},
        {"Scenario", DISPATCH_PROPERTYGET, [this](DispatchCall& call) { call.ReturnString(Copy(m_scenario)); }},
        {"OptionalInfo", DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
         [this](DispatchCall& call) {
             if (call.IsPut()) {
                 VARIANT* value = call.PutValue();
                 const CString text = BstrToUtf8(value->vt == VT_BSTR ? value->bstrVal : nullptr);
                 // Null, or a value that is not a string, goes on as null and not as empty text:
                 // SetOptionalInfo writes the file for empty text but leaves it alone for null.
                 SetOptionalInfo(value->vt == VT_BSTR && value->bstrVal ? text.c_str() : nullptr);
             } else
                 call.ReturnString(Copy(GetOptionalInfo()));
         }},
        {"Evaluate", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             DoEvaluate(call.String(0), call.String(1));
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"Save", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             DoSave();
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"SaveAs", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             DoSaveAs(call.String(0), call.String(1), call.String(2), call.Bool(3));
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"LoadSimulatorData", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             DoLoadSimulatorData(call.String(0), *call.Variant(1), call.String(2));
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"Close", DISPATCH_METHOD, [this](DispatchCall& call) { call.ReturnBool(DoClose()); }},
        {"EditVelmarComponent", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             DoEditComponent(call.String(0));
             call.ReturnBool(VARIANT_TRUE);
         }},
    });
}

CCoProject::~CCoProject()
{
    // If this was the last lock and no user controls the program, the host's lastLockReleased runs
    // from inside this call.
    CoServerUnlockApp();
}

// The Do functions report failure by throwing, so the early-bound members run their bodies through
// here and get an HRESULT to return.
HRESULT CCoProject::Early(const std::function<void()>& body)
{
    // Every member's error object names the second interface.
    return CallInScope(kIProject2, body);
}

// Records the closed error but does not throw, so the optional-information functions can carry on
// with what is in memory. RequireOpen is the throwing form.
int CCoProject::CheckOpen() const
{
    if (m_shell && m_shell->IsOpenProjectPath(m_project.c_str(), m_scenario.c_str(), ArchiveOrNull()))
        return 1;
    ErrMsgDll_SetLastError(kCoProjectClosed, CoServerErrorText(kCoProjectClosed));
    return 0;
}

void CCoProject::RequireOpen() const
{
    // CheckOpen has just recorded kCoProjectClosed, and that is the error raised here; nothing
    // that records another error may come between.
    if (!CheckOpen())
        CoServerThrowLastError();
}

// The path is built from project and scenario alone, without the archive, so callers first make
// sure that the open project is the one these names mean.
std::string CCoProject::ProjectObjectFile() const
{
    return platform::PathJoin(CvlZOVLib::GetProjectDir(m_project.c_str(), m_scenario.c_str(), 0).str(), "PROJ");
}

// ---- Names and the optional information ----

HRESULT CCoProject::get_Archive(BSTR* archive)
{
    // There is no open check: the names belong to this object and can be read after the project
    // has closed.
    return Early([&] {
        CoServerRequireOut(archive);
        *archive = Copy(m_archive);
    });
}

HRESULT CCoProject::get_Project(BSTR* project)
{
    return Early([&] {
        CoServerRequireOut(project);
        *project = Copy(m_project);
    });
}

HRESULT CCoProject::get_Scenario(BSTR* scenario)
{
    return Early([&] {
        CoServerRequireOut(scenario);
        *scenario = Copy(m_scenario);
    });
}

CString CCoProject::GetOptionalInfo()
{
    // The file is read only while the marker is still in place. If the project is closed or
    // _vl_ld_32 answers zero, the marker stays and a later call tries again.
    if (CheckOpen() && m_optionalInfo.CompareNoCase(kEmptyMarker) == 0) {
        const std::string file = ProjectObjectFile();
        if (_vl_ld_32(file.c_str())) {
            CString value;
            _vl_ld_10(file.c_str(), kRecord, kSlot, value, "");
            _vl_ld_34(file.c_str());
            // Replaces the marker even when the value is empty, so later calls answer from memory
            // without going back to the file.
            m_optionalInfo = value;
        }
    }
    return m_optionalInfo;
}

void CCoProject::SetOptionalInfo(const char* text)
{
    // Stored before any check, so GetOptionalInfo returns the text even when nothing reaches the
    // file. Null becomes empty, which also removes the marker and so prevents a later read.
    m_optionalInfo = text ? text : "";
    // Null is tested first, so clearing with null neither touches the file nor records a closed
    // error.
    if (!text || !CheckOpen())
        return;
    const std::string file = ProjectObjectFile();
    if (!_vl_ld_32(file.c_str()))
        return;
    if (!_vl_ld_27(file.c_str(), kRecord))
        _vl_ld_20(file.c_str(), kRecord, "");
    _vl_ld_13(file.c_str(), kRecord, kSlot, text);
    // Reached only after _vl_ld_32 succeeded; the early return above skips it. GetOptionalInfo
    // keeps the same pairing.
    _vl_ld_34(file.c_str());
}

HRESULT CCoProject::put_OptionalInfo(BSTR text)
{
    return Early([&] {
        const CString narrow = BstrToUtf8(text);
        SetOptionalInfo(text ? narrow.c_str() : nullptr);
    });
}

HRESULT CCoProject::get_OptionalInfo(BSTR* text)
{
    return Early([&] {
        CoServerRequireOut(text);
        *text = Copy(GetOptionalInfo());
    });
}

// ---- Evaluate ----

void CCoProject::DoEvaluate(BSTR xsltFile, BSTR resultFile)
{
    RequireOpen();
    // Both paths are needed for a document. With only one of them the evaluation runs and no
    // transformation is tried.
    const bool transform = xsltFile && resultFile;
    const CString xslt = BstrToUtf8(xsltFile);
    const CString result = BstrToUtf8(resultFile);
    // Checked before the run, so a refused result path costs no evaluation and leaves the project
    // as it was.
    if (transform && !IsAllowedResultPath(result.c_str()))
        CoServerRaise(kCoInvalidArguments);
    // Boxes answered unseen before this run belong to no run: they were told on standard error.
    CoServerTakeUnseenAnswers();
    const int evaluated = m_shell->EvaluateProjectDefault();
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(),
                       0, nullptr, nullptr, 0);
    // The answers are taken before the validity test, so they are used up either way. They are
    // appended before RunMessages is read for the failure reasons below.
    if (const auto unseen = CoServerTakeUnseenAnswers(); !unseen.empty() && project.IsValid())
        AppendRunMessages(project, unseen);
    if (transform) {
        if (project.IsValid()) {
            const CString folder =
                CvlZOVLib::GetProjectDir(m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(), 0);
            const std::string document = platform::PathJoin(folder.str(), "TarvoVelmar.xml");
            CQvOutputDoc output(project, document.c_str());
            // A raise here or in the transformation leaves before the evaluation result is looked
            // at. If the run failed and the document cannot be built, the client sees 20487 and
            // not 16384.
            if (!output.Build())
                CoServerRaise(kCoXmlCreateFailed);
            if (!CXMLTransform(document.c_str(), xslt.c_str(), result.c_str()).Transform())
                CoServerRaise(kCoXmlTranslateFailed);
        }
    }
    // A failed evaluation is reported after the document steps, which still ran, with the run's
    // own reasons so that the client need not look for the message file.
    if (!evaluated)
        RaiseEvaluationFailed(project.IsValid() ? RunFailures(RunMessages(project)) : std::string());
}

void CCoProject::RaiseEvaluationFailed(const std::string& reasons)
{
    // CoServerRaise would record the table text alone, so the text is joined here. "Evaluation:
    // failed." and the space take 20 of the 511 characters that CoServerThrowLastError lets
    // through, which leaves 491 for the reasons.
    const CString text = reasons.empty() ? CString(CoServerErrorText(kCoEvaluationFailed))
                                         : CString(CoServerErrorText(kCoEvaluationFailed)) + " " + reasons.c_str();
    ErrMsgDll_SetLastError(kCoEvaluationFailed, text.c_str());
    CoServerThrowLastError();
}

HRESULT CCoProject::Evaluate(BSTR xsltFile, BSTR resultFile, VARIANT_BOOL* result)
{
    return Early([&] {
        // Tested before the work, so a null out pointer stops the call before an evaluation
        // starts. The result is written only on success.
        CoServerRequireOut(result);
        DoEvaluate(xsltFile, resultFile);
        *result = VARIANT_TRUE;
    });
}

// ---- Save, SaveAs ----

void CCoProject::DoSave()
{
    RequireOpen();
    // No code is chosen here: whatever error was last recorded becomes the client's error.
    if (!m_shell->SaveProject())
        CoServerThrowLastError();
}

HRESULT CCoProject::Save(VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        DoSave();
        *result = VARIANT_TRUE;
    });
}

void CCoProject::DoSaveAs(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL overwrite)
{
    RequireOpen();
    const CString a = BstrToUtf8(archive), p = BstrToUtf8(project), s = BstrToUtf8(scenario);
    // Null arguments stay null for the shell, because c_str() would turn them into text. On
    // failure the throw comes before the names change, so this object still names the old project.
    if (!m_shell->AutomationSaveAs(archive ? a.c_str() : nullptr, project ? p.c_str() : nullptr,
                                   scenario ? s.c_str() : nullptr, overwrite ? 1 : 0))
        CoServerThrowLastError();
    // From here the object stands for the saved copy, and later open checks compare these new
    // names.
    m_archive = a;
    m_project = p;
    m_scenario = s;
}

HRESULT CCoProject::SaveAs(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL overwrite, VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        DoSaveAs(archive, project, scenario, overwrite);
        *result = VARIANT_TRUE;
    });
}

// ---- LoadSimulatorData ----

void CCoProject::DoLoadSimulatorData(BSTR simulatorFile, const VARIANT& blocks, BSTR materialType)
{
    RequireOpen();
    // Cleared before the type check, so a mismatch leaves Blocks() empty and not holding the names
    // of an earlier call.
    m_blocks.clear();
    const SAFEARRAY* array = StringArray(blocks);
    if (!array)
        CoServerRaise(kCoTypeMismatch);
    // These starting values describe an empty range, so the loop does nothing unless the bounds
    // calls fill in others.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    // Runs over the array's own bounds, which need not start at 0: bounds 1 and 3 read elements 1,
    // 2 and 3, while 0 and -1 read none.
    for (LONG i = lower; i <= upper; ++i) {
        BSTR element = nullptr;
        SafeArrayGetElement(array, &i, &element);
        m_blocks.push_back(BstrToUtf8(element));
        // SafeArrayGetElement hands out a copy of the string, which would leak without this.
        SysFreeString(element);
    }
    m_materialType = BstrToUtf8(materialType);
    const CString file = BstrToUtf8(simulatorFile);
    // Set before the mapping, since MapSimulatorBlocks is given only the block names and no file.
    m_shell->SetSimulatorInputFile(simulatorFile ? file.c_str() : nullptr, 0, "");
    CStrList names;
    for (const CString& block : m_blocks)
        names.AddTail(block);
    if (!m_shell->MapSimulatorBlocks(names))
        CoServerThrowLastError();
}

HRESULT CCoProject::LoadSimulatorData(BSTR simulatorFile, VARIANT blocks, BSTR materialType, VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        DoLoadSimulatorData(simulatorFile, blocks, materialType);
        *result = VARIANT_TRUE;
    });
}

// ---- Close ----

VARIANT_BOOL CCoProject::DoClose()
{
    // Already closed counts as success, and another open project is left alone. CheckOpen is not
    // used because it would record an error.
    if (!m_shell || !m_shell->IsOpenProjectPath(m_project.c_str(), m_scenario.c_str(), ArchiveOrNull()))
        return VARIANT_TRUE;
    // A refused close is answered with VARIANT_FALSE, not raised as a failed save is, so the
    // client has to look at the result.
    return m_shell->CloseProject(0) ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT CCoProject::Close(VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        *result = DoClose();
    });
}

// ---- EditVelmarComponent ----

void CCoProject::DoEditComponent(BSTR component)
{
    if (!component || !m_shell)
        CoServerRaise(kCoInvalidComponent);
    const CString name = BstrToUtf8(component);
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        CoServerRaise(kCoInvalidProject);
    CvlProjectObject object(name.c_str(), kEditedComponentClass, &project, 0);
    if (!object.IsValid())
        CoServerRaise(kCoInvalidComponent);
    // The editor gets the found object's own name and class, not the client's text, which may be a
    // reference number according to the error text of kCoInvalidComponent.
    CvlProjectObjectUI editor(object.ObjectName().c_str(), object.ClassId(), &project, 0);
    if (!editor.IsValid())
        CoServerRaise(kCoInvalidComponent);
    editor.EditWithDlgExt(nullptr);
}

HRESULT CCoProject::EditVelmarComponent(BSTR component, VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        DoEditComponent(component);
        *result = VARIANT_TRUE;
    });
}
