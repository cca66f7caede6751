// The application object's members. Each checks its arguments and the server's state and hands
// the project work to the controller, which records what went wrong before answering 0.
#include "automation/coapplication.h"

#include "automation/coproject.h"
#include "automation/coserver.h"
#include "controller/zovshell.h"
#include "imports/error_message/errmsg.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wnd.h"

namespace {

const IID kIApplication{"IApplication"};

CString Narrow(BSTR text)
{
    return BstrToUtf8(text);
}

// A null BSTR is a missing string.
const char* OrNull(BSTR text, const CString& narrow)
{
    // The pointer points into the caller's narrow string, so that string must be a named local
    // that outlives the call. Null and empty stay distinct: a missing scenario arrives as null, an
    // empty one as "".
    return text ? narrow.c_str() : nullptr;
}

ZovShell& Shell()
{
    ZovShell* shell = CoServerShell();
    // The raise does not come back, so the dereference below is reached only with a shell.
    if (!shell)
        CoServerRaise(kCoUnknownError);
    return *shell;
}

std::vector<CString> TemplateFolders()
{
    std::vector<CString> list;
    CoServerListDirectories(vlreg::InstallFolder("ZOVSimTemplatesDir").c_str(), 2, list);
    return list;
}

std::vector<CString> Materials()
{
    return {"Carbon Steel", "Stainless Steel"};
}

// The archive folders a client may store into: one not made yet (on a fresh home) is made now,
// so that every folder answered exists.
std::vector<CString> MadeArchiveFolders()
{
    std::vector<CString> folders = CoServerArchiveFolders();
    for (const CString& folder : folders)
        platform::MakeFolders(folder.str());
    return folders;
}

IDispatch* MakeProject(const char* archive, const char* project, const char* scenario)
{
    CCoProject* object = CCoProject::Create(archive, project, scenario, CoServerShell());
    if (!object)
        CoServerRaise(kCoNoMemory);
    return object;
}

} // namespace

// Finds the folders in two registry steps: the product name selects a "Current Version - " value,
// and the version read there names the key whose InstallDir values are listed. With product "ZOV"
// and version "40.0", the value "Current Version - ZOV" leads to the subkey "40.0\InstallDir". If
// a key or the version cannot be read, the list is empty.
std::vector<CString> CoServerArchiveFolders()
{
    std::vector<CString> folders;
    char product[260] = {};
    VlRegGetProductName(product, sizeof product);
    const CString valueName = CString("Current Version - ") + product;
    constexpr const char* kProductsKey = "SOFTWARE\\TarvoTech\\Tarvo Velmar Products\\40.0";
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return folders;
    char version[260] = {};
    DWORD size = sizeof version;
    const LONG read = RegQueryValueEx(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(version), &size);
    // The handle is closed before the result is tested, so both outcomes release it, and the
    // variable is free for the second key.
    RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return folders;
    const CString installKey = CString(kProductsKey) + "\\" + version + "\\InstallDir";
    if (RegOpenKeyEx(HKEY_CURRENT_USER, installKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return folders;
    for (DWORD index = 0;; ++index) {
        char name[260] = {};
        char data[260] = {};
        // Both sizes are set again in each round because RegEnumValue overwrites them with the
        // lengths it found; carried over, a short name would shrink the room for the next one.
        DWORD nameSize = sizeof name;
        DWORD dataSize = sizeof data;
        if (RegEnumValue(key, index, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        const CString valueText(name);
        // Both prefixes are 17 characters long, so numbered names such as "ProjectArchiveAlt2"
        // match too. The Dir folder goes to the front wherever it turns up, and the alternatives
        // keep their order: Alt1, Dir, Alt2 gives Dir, Alt1, Alt2.
        if (valueText.Left(17).CompareNoCase("ProjectArchiveAlt") == 0)
            folders.emplace_back(data);
        else if (valueText.Left(17).CompareNoCase("ProjectArchiveDir") == 0)
            folders.insert(folders.begin(), CString(data));
    }
    RegCloseKey(key);
    return folders;
}

CCoApplication* CCoApplication::Create()
{
    return new CCoApplication();
}

CCoApplication::CCoApplication() : CCoServerObject({kIApplication}, kIApplication)
{
    // Each application object holds one lock on the program, paired with the unlock in the
    // destructor. The automation start installs a handler for the last release that ends the
    // program unless its main window is visible.
    CoServerLockApp();
    // The table serves calls by name. Its entries and the direct interface methods share the same
    // Do methods, so a change of behaviour belongs there, while a change of arguments has to be
    // made in both places. The lambdas hold this object's pointer and must not outlive it.
    SetMembers({
        {"Show", DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
         [this](DispatchCall& call) {
             RequireInitialized();
             if (call.IsPut()) {
                 VARIANT* value = call.PutValue();
                 // A client may put a Boolean or a number: a value not typed VT_BOOL is read as a
                 // long, and 1 counts as true just as VARIANT_TRUE, which is -1, does.
                 DoShow(value->vt == VT_BOOL ? value->boolVal : (value->lVal ? VARIANT_TRUE : VARIANT_FALSE));
             } else
                 call.ReturnBool(DoGetShow());
         }},
        {"Initialize", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             // This entry has no initialised check, since it is the call that sets the flag.
             DoInitialize(call.String(0));
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"OpenProject", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             RequireInitialized();
             call.ReturnObject(DoOpenProject(call.String(0), call.String(1), call.String(2)));
         }},
        {"NewProject", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             RequireInitialized();
             call.ReturnObject(DoNewProject(call.String(0), call.String(1), call.String(2), call.Short(3), call.Bool(4),
                                            call.String(5), call.String(6), call.Bool(7)));
         }},
        {"GetCurrentProject", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             RequireInitialized();
             call.ReturnObject(DoGetCurrentProject());
         }},
        {"GetTemplates", DISPATCH_METHOD, [this](DispatchCall& call) { ReturnList(call, TemplateFolders()); }},
        {"GetArchives", DISPATCH_METHOD, [this](DispatchCall& call) { ReturnList(call, MadeArchiveFolders()); }},
        {"DeleteProject", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             RequireInitialized();
             DoDeleteProject(call.String(0), call.String(1), call.String(2));
             call.ReturnBool(VARIANT_TRUE);
         }},
        {"GetMaterials", DISPATCH_METHOD,
         [this](DispatchCall& call) {
             ReturnList(call, Materials());
         }},
    });
}

CCoApplication::~CCoApplication()
{
    CoServerUnlockApp();
}

// Runs the body of a direct interface call inside CallInScope and answers its HRESULT. The Do
// methods report failure by raising, so they are to be called from inside such a body.
HRESULT CCoApplication::Early(const std::function<void()>& body)
{
    return CallInScope(kIApplication, body);
}

// The flag belongs to this object, not to the program: a second application object must call
// Initialize itself, even when the session is already running.
void CCoApplication::RequireInitialized() const
{
    if (!m_initialized)
        CoServerRaise(kCoNotInitialized);
}

void CCoApplication::ReturnList(DispatchCall& call, const std::vector<CString>& list) const
{
    RequireInitialized();
    // A caller that wants no result passes none, and the list is then dropped.
    if (call.Result())
        VariantFromStrings(list, call.Result());
}

// ---- Show ----

void CCoApplication::DoShow(VARIANT_BOOL show)
{
    // With no main window the window steps are skipped, but the error library's user mode still
    // follows the request: 0 for shown, 1 for hidden.
    CWnd* main = CWnd::FromHandle(CoServerMainWindow());
    if (show) {
        if (main) {
            main->ShowWindow(SW_SHOW);
            main->SetFocus();
        }
        ErrMsgDll_SetUserMode(0);
    } else {
        if (main)
            main->ShowWindow(SW_HIDE);
        ErrMsgDll_SetUserMode(1);
    }
}

VARIANT_BOOL CCoApplication::DoGetShow() const
{
    CWnd* main = CWnd::FromHandle(CoServerMainWindow());
    // A missing main window reads as hidden.
    return main && main->IsWindowVisible() ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT CCoApplication::put_Show(VARIANT_BOOL show)
{
    return Early([&] {
        RequireInitialized();
        DoShow(show);
    });
}

HRESULT CCoApplication::get_Show(VARIANT_BOOL* show)
{
    return Early([&] {
        // The out pointer is checked before anything else, so a null one is refused even before
        // the initialised check.
        CoServerRequireOut(show);
        RequireInitialized();
        *show = DoGetShow();
    });
}

// ---- Initialize ----

void CCoApplication::DoInitialize(BSTR productName)
{
    const CString product = Narrow(productName);
    // Case does not matter, so "zov" passes; a null name is refused along with other products.
    if (!productName || product.CompareNoCase("ZOV") != 0)
        CoServerRaise(kCoOnlyZov);
    // A session is already attached, so no second frame is built; only its edition is checked. The
    // window and the user mode stay as they are, because the session may be in use by someone.
    if (CoServerIsAttached()) {
        ZovShell* shell = CoServerShell();
        if (!shell || !shell->IsEdition(Edition::Zov))
            CoServerRaise(kCoNoZovEdition);
        m_initialized = 1;
        return;
    }
    // Runs the host's hidden start, which builds the frame and attaches the session as its last
    // step, so a later Initialize takes the branch above. A failed start has recorded its error,
    // which is passed on here, and the flag stays unset.
    if (!CoServerStartHidden(product.c_str()))
        CoServerThrowLastError();
    m_initialized = 1;
    // The frame was left hidden, so the user mode is set as DoShow sets it when hiding.
    ErrMsgDll_SetUserMode(1);
}

HRESULT CCoApplication::Initialize(BSTR productName, VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        DoInitialize(productName);
        *result = VARIANT_TRUE;
    });
}

// ---- Projects ----

IDispatch* CCoApplication::DoOpenProject(BSTR archive, BSTR project, BSTR scenario)
{
    const CString a = Narrow(archive), p = Narrow(project), s = Narrow(scenario);
    ZovShell& shell = Shell();
    // An open project is never replaced. Asking for the same one again gives a new object for it;
    // asking for another raises kCoAnotherProjectOpen.
    if (shell.IsProjectOpen()) {
        // The shell takes project, scenario, archive, while clients pass the archive first. All
        // three are plain character pointers, so a mix-up would compile.
        if (!shell.IsOpenProjectPath(OrNull(project, p), OrNull(scenario, s), OrNull(archive, a)))
            CoServerRaise(kCoAnotherProjectOpen);
    } else if (!shell.OpenProjectByName(OrNull(project, p), OrNull(scenario, s), OrNull(archive, a)))
        CoServerThrowLastError();
    return MakeProject(OrNull(archive, a), OrNull(project, p), OrNull(scenario, s));
}

HRESULT CCoApplication::OpenProject(BSTR archive, BSTR project, BSTR scenario, IDispatch** projectObject)
{
    return Early([&] {
        CoServerRequireOut(projectObject);
        RequireInitialized();
        *projectObject = DoOpenProject(archive, project, scenario);
    });
}

IDispatch* CCoApplication::DoNewProject(BSTR archive, BSTR project, BSTR scenario, std::int16_t units,
                                        VARIANT_BOOL fromTemplate, BSTR templateFolder, BSTR optionalInfo,
                                        VARIANT_BOOL overwrite)
{
    const CString a = Narrow(archive), p = Narrow(project), s = Narrow(scenario), t = Narrow(templateFolder);
    // VARIANT_TRUE is -1, so both flags are turned into 1 or 0 for the shell.
    if (!Shell().CreateProjectForAutomation(OrNull(project, p), OrNull(scenario, s), OrNull(archive, a), units,
                                            fromTemplate ? 1 : 0, OrNull(templateFolder, t), overwrite ? 1 : 0))
        CoServerThrowLastError();
    IDispatch* object = MakeProject(OrNull(archive, a), OrNull(project, p), OrNull(scenario, s));
    const CString info = Narrow(optionalInfo);
    // The cast holds because MakeProject creates nothing but CCoProject objects. The information
    // is set on the object after the project exists and plays no part in creating it.
    static_cast<CCoProject*>(object)->SetOptionalInfo(OrNull(optionalInfo, info));
    return object;
}

HRESULT CCoApplication::NewProject(BSTR archive, BSTR project, BSTR scenario, std::int16_t unitsOfMeasure,
                                   VARIANT_BOOL fromTemplate, BSTR templateFolder, BSTR optionalInfo,
                                   VARIANT_BOOL overwrite, IDispatch** projectObject)
{
    return Early([&] {
        // Checked first, so that no project is created whose object could not be handed back.
        CoServerRequireOut(projectObject);
        RequireInitialized();
        *projectObject = DoNewProject(archive, project, scenario, unitsOfMeasure, fromTemplate, templateFolder,
                                      optionalInfo, overwrite);
    });
}

IDispatch* CCoApplication::DoGetCurrentProject()
{
    ZovShell& shell = Shell();
    if (!shell.IsProjectOpen())
        CoServerRaise(kCoNoProjectOpen);
    // The object names where the open project lives, so that it passes its own open check even
    // when the project was opened from another archive folder.
    CString location;
    // An unknown or empty location falls back to the product's standard archive folder.
    if (!CvlZOVLib::GetCurrentProjectLocation(location) || location.IsEmpty())
        location = CString(vlreg::InstallFolder("ProjectArchiveDir"));
    return MakeProject(location.c_str(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
}

HRESULT CCoApplication::GetCurrentProject(IDispatch** projectObject)
{
    return Early([&] {
        CoServerRequireOut(projectObject);
        RequireInitialized();
        *projectObject = DoGetCurrentProject();
    });
}

// ---- Lists ----

HRESULT CCoApplication::GetTemplates(VARIANT* templates)
{
    return Early([&] {
        CoServerRequireOut(templates);
        RequireInitialized();
        VariantFromStrings(TemplateFolders(), templates);
    });
}

HRESULT CCoApplication::GetArchives(VARIANT* archives)
{
    return Early([&] {
        CoServerRequireOut(archives);
        RequireInitialized();
        VariantFromStrings(MadeArchiveFolders(), archives);
    });
}

HRESULT CCoApplication::GetMaterials(VARIANT* materials)
{
    return Early([&] {
        CoServerRequireOut(materials);
        RequireInitialized();
        VariantFromStrings(Materials(), materials);
    });
}

// ---- DeleteProject ----

void CCoApplication::DoDeleteProject(BSTR archive, BSTR project, BSTR scenario)
{
    const CString a = Narrow(archive), p = Narrow(project), s = Narrow(scenario);
    // This call takes the archive first, unlike the open and create calls of the shell.
    if (!Shell().DeleteProjectForAutomation(OrNull(archive, a), OrNull(project, p), OrNull(scenario, s)))
        CoServerThrowLastError();
}

HRESULT CCoApplication::DeleteProject(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL* result)
{
    return Early([&] {
        CoServerRequireOut(result);
        RequireInitialized();
        // A failed deletion raises here, so the client's result is written only after success.
        DoDeleteProject(archive, project, scenario);
        *result = VARIANT_TRUE;
    });
}
