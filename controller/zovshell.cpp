// The controller record: construction, resets, destruction and the small getters and setters.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/areacache.h"
#include "controller/basisstate.h"
#include "controller/diagramdocuments.h"
#include "controller/installsettings.h"
#include "controller/itemactionstate.h"
#include "controller/openprojectstate.h"
#include "controller/resultlinks.h"
#include "controller/signin.h"
#include "controller/simulatordata.h"
#include "controller/specsheets.h"
#include "controller/viewrefresh.h"

#include "controller/itemlistinfo.h"
#include "controller/sysutil.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/vlregistry.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/utility/utility.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/waitcursor.h"

// Builds the record for the main window and module instance and initialises it
// (IsInitialized tells whether that worked).
ZovShell::ZovShell(HWND mainWindow, HANDLE instance)
    : m_openProject(std::make_unique<OpenProjectState>()),
      m_areaCache(std::make_unique<AreaCache>()), m_install(std::make_unique<InstallSettings>()),
      m_signIn(std::make_unique<SignIn>()), m_viewRefresh(std::make_unique<ViewRefresh>()),
      m_documents(std::make_unique<DiagramDocuments>()), m_simulator(std::make_unique<SimulatorData>()),
      m_basis(std::make_unique<BasisState>()), m_results(std::make_unique<ResultLinks>()),
      m_specSheets(std::make_unique<SpecSheets>()), m_itemActions(std::make_unique<ItemActionState>())
{
    // The header repeats the length so that its users need not include signin.h; the build stops
    // if the two values drift apart.
    static_assert(SignIn::kEditionCodeLength == kEditionCodeLength);
    m_install->customFlag = "";
    ProjectOps::ResetSessionState(*this);
    CWaitCursor wait;
    // The clipboard format of copied items; other windows look it up by name.
    RegisterClipboardFormat("ZOVClip");
    // Must come before Initialize and the two setters below, because it nulls the window, instance
    // and object tree pointers and clears m_initialized.
    ProjectOps::ResetFields(*this);
    // Published before Initialize runs, so code reached from there can already look this record
    // up.
    zovlib_v_set_zovshell(this);
    // A failure does not stop construction: the steps below still run, and the caller has to ask
    // IsInitialized.
    m_initialized = Initialize() ? 1 : 0;

    // Zero-filled, so SetEditionFlags gets a terminated, empty text if the registry call writes
    // nothing.
    char productCode[256] = {};
    VlRegGetProductName(productCode, sizeof productCode);
    ProjectOps::SetEditionFlags(*this, productCode);

    m_signIn->projectPassword = 0;
    SetMainWindow(mainWindow);
    ProjectOps::SetInstanceHandle(*this, instance);
}

// Takes the record down from the outside in: the open project first, while all state members still
// exist, then the workbook and windows, and the object tree after the windows that show its items.
// The global registrations are withdrawn last.
ZovShell::~ZovShell()
{
    if (m_openProject->projectOpen)
        CloseProject(1);
    ViewOps::ExcelUnloadWorkbook(*this);
    RemovePalettes();
    ViewOps::RemoveBasisWindowView(*this);
    ProjectOps::Terminate(*this);
    TreeOps::ClearObjectTree(*this);
    // Withdrawn only while it is still this record, so another one registered since then stays in
    // place.
    if (zovlib_v_get_zovshell() == this)
        zovlib_v_set_zovshell(nullptr);
    if (m_mainWindow && m_printf_get_hwnd() == m_mainWindow)
        m_printf_set_hwnd(nullptr);
}

// Sets the starting values of the handles, flags and install options. Pointers are only set to
// null here: a tree held by m_ownedObjTree is not deleted by this.
void ZovShell::ProjectOps::ResetFields(ZovShell& shell)
{
    shell.m_mainWindow = nullptr;
    shell.m_instance = nullptr;
    shell.m_objTree = nullptr;
    *shell.m_documents = DiagramDocuments{};
    shell.m_initialized = 0;
    shell.m_install->editCapitalCostsInEditor = 1;
    shell.m_install->editItemReportsInEditor = 0;
    shell.m_install->pfdProductMode = 1;
    shell.m_install->showSpreadsheetsInExcel = 0;
    shell.m_install->reportAdditionalProcessData = 1;
    shell.m_results->workbook = nullptr;
    shell.m_results->workbookSync = nullptr;
    shell.m_openProject->projectOpen = 0;
    shell.m_simulator->inputRead = 0;
    shell.m_openProject->timedRecovery = 0;
    shell.m_basis->basisSpecEditable = 0;
    shell.m_openProject->scenarioName = "";
    shell.m_viewRefresh->notUpdating = 1;
    shell.m_openProject->userControl = 1;
}

// Empties what belongs to one project session, working inside the existing state objects. The open
// flag, scenario name and window handles are left alone; ResetFields sets those.
void ZovShell::ProjectOps::ResetSessionState(ZovShell& shell)
{
    shell.m_openProject->projectFiles = ProjectFiles{};
    BasisOps::ClearBasisTableMaps(shell);
    shell.m_basis->classificationItem.Empty();
    shell.m_simulator->inputFile.Empty();
    shell.m_simulator->reportFolder.Empty();
    shell.m_simulator->simulatorLoadText1.Empty();
    shell.m_simulator->simulatorLoadText2.Empty();
    shell.m_simulator->outputFile.Empty();
    shell.m_simulator->outputFileFormat.Empty();
    shell.m_basis->userComponentsLibraryFile.Empty();
    for (CString& file : shell.m_results->evaluationFiles)
        file.Empty();
    // Each list becomes absent, which is different from present but empty.
    for (auto& list : shell.m_simulator->fileTableLists)
        list.reset();
    shell.m_simulator->simulatorTemplatePath.Empty();
    shell.m_simulator->configurationNames.RemoveAll();
    shell.m_basis->unitsDefinitions.Clear();
    shell.m_basis->unitsSelections.Clear();
    shell.m_areaCache->Clear();
    shell.m_simulator->mapping = MappingLists{};
    shell.m_openProject->projectCards.reset();
    shell.m_userInstance = 0;
    shell.m_openProject->workFilesClean = 1;
    shell.m_basis->sizingAllowed = 1;
}

// Null removes the cards, while an empty text is stored as an empty string. The copy is made
// before the old string is released, so the text may point into the current cards.
void ZovShell::ProjectOps::SetProjectCards(ZovShell& shell, const char* text)
{
    shell.m_openProject->projectCards = text ? std::make_unique<CString>(text) : nullptr;
}

// "%s (%s)" of project and scenario; 0 (caption untouched) when either is empty.
int ZovShell::GetProjectCaption(CString& caption) const
{
    if (m_openProject->projectFiles.projectName.IsEmpty() || m_openProject->scenarioName.IsEmpty())
        return 0;
    // Project "Plant" with scenario "Base" gives "Plant (Base)".
    caption.Format("%s (%s)", m_openProject->projectFiles.projectName.c_str(), m_openProject->scenarioName.c_str());
    return 1;
}

// Keeps three holders of the handle in step: the record, the system utilities and the message
// printer. The destructor compares the printer's handle with m_mainWindow before clearing it, so a
// change made in one place only would break that test.
void ZovShell::SetMainWindow(HWND window)
{
    m_mainWindow = window;
    sysutil_set_main_window(window);
    m_printf_set_hwnd(window);
}

void ZovShell::ProjectOps::SetInstanceHandle(ZovShell& shell, HANDLE instance)
{
    shell.m_instance = instance;
    sysutil_set_instance(instance);
}

// Whether the risk report workbook of the registry's risk-analysis kind exists in the
// current folder.
int ZovShell::RiskReportExists() const
{
    // Only the workbook of the current kind counts: with a quantity-based registry setting, an
    // existing CostRiskReport.xlsm still gives 0.
    const char* workbook = VLRegIsQtyBased() ? "QtyRiskReport.xlsm" : "CostRiskReport.xlsm";
    return platform::FileExists(workbook) ? 1 : 0;
}
