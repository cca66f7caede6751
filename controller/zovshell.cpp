// The controller record: construction, resets, destruction and the small getters and setters.
#include "controller/zovshell.h"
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

ZovShell::ZovShell(HWND mainWindow, HANDLE instance)
    : m_openProject(std::make_unique<OpenProjectState>()),
      m_areaCache(std::make_unique<AreaCache>()), m_install(std::make_unique<InstallSettings>()),
      m_signIn(std::make_unique<SignIn>()), m_viewRefresh(std::make_unique<ViewRefresh>()),
      m_documents(std::make_unique<DiagramDocuments>()), m_simulator(std::make_unique<SimulatorData>()),
      m_basis(std::make_unique<BasisState>()), m_results(std::make_unique<ResultLinks>()),
      m_specSheets(std::make_unique<SpecSheets>()), m_itemActions(std::make_unique<ItemActionState>())
{
    static_assert(SignIn::kEditionCodeLength == kEditionCodeLength);
    m_install->customFlag = "";
    ResetSessionState();
    CWaitCursor wait;
    // The clipboard format of copied items; other windows look it up by name.
    RegisterClipboardFormat("ZOVClip");
    ResetFields();
    zovlib_v_set_zovshell(this);
    m_initialized = Initialize() ? 1 : 0;

    char productCode[256] = {};
    VlRegGetProductName(productCode, sizeof productCode);
    SetEditionFlags(productCode);

    m_signIn->projectPassword = 0;
    SetMainWindow(mainWindow);
    SetInstanceHandle(instance);
}

ZovShell::~ZovShell()
{
    if (m_openProject->projectOpen)
        CloseProject(1);
    ExcelUnloadWorkbook();
    RemovePalettes();
    RemoveBasisWindowView();
    Terminate();
    ClearObjectTree();
    if (zovlib_v_get_zovshell() == this)
        zovlib_v_set_zovshell(nullptr);
    if (m_mainWindow && m_printf_get_hwnd() == m_mainWindow)
        m_printf_set_hwnd(nullptr);
}

void ZovShell::ResetFields()
{
    m_mainWindow = nullptr;
    m_instance = nullptr;
    m_objTree = nullptr;
    *m_documents = DiagramDocuments{};
    m_initialized = 0;
    m_install->editCapitalCostsInEditor = 1;
    m_install->editItemReportsInEditor = 0;
    m_install->pfdProductMode = 1;
    m_install->showSpreadsheetsInExcel = 0;
    m_install->reportAdditionalProcessData = 1;
    m_results->workbook = nullptr;
    m_results->workbookSync = nullptr;
    m_componentsPalette = nullptr;
    m_openProject->projectOpen = 0;
    m_simulator->inputRead = 0;
    m_openProject->timedRecovery = 0;
    m_basis->basisSpecEditable = 0;
    m_openProject->scenarioName = "";
    m_viewRefresh->notUpdating = 1;
    m_openProject->userControl = 1;
}

void ZovShell::ResetSessionState()
{
    m_openProject->projectFiles = ProjectFiles{};
    ClearBasisTableMaps();
    m_basis->classificationItem.Empty();
    m_simulator->inputFile.Empty();
    m_simulator->reportFolder.Empty();
    m_simulator->simulatorLoadText1.Empty();
    m_simulator->simulatorLoadText2.Empty();
    m_simulator->outputFile.Empty();
    m_simulator->outputFileFormat.Empty();
    m_basis->userComponentsLibraryFile.Empty();
    for (CString& file : m_results->evaluationFiles)
        file.Empty();
    for (auto& list : m_simulator->fileTableLists)
        list.reset();
    m_simulator->simulatorTemplatePath.Empty();
    m_simulator->configurationNames.RemoveAll();
    m_basis->unitsDefinitions.Clear();
    m_basis->unitsSelections.Clear();
    m_areaCache->Clear();
    m_simulator->mapping = MappingLists{};
    m_openProject->projectCards.reset();
    m_userInstance = 0;
    m_openProject->workFilesClean = 1;
    m_basis->sizingAllowed = 1;
}

void ZovShell::SetProjectCards(const char* text)
{
    m_openProject->projectCards = text ? std::make_unique<CString>(text) : nullptr;
}

int ZovShell::GetProjectCaption(CString& caption) const
{
    if (m_openProject->projectFiles.projectName.IsEmpty() || m_openProject->scenarioName.IsEmpty())
        return 0;
    caption.Format("%s (%s)", m_openProject->projectFiles.projectName.c_str(), m_openProject->scenarioName.c_str());
    return 1;
}

void ZovShell::SetMainWindow(HWND window)
{
    m_mainWindow = window;
    sysutil_set_main_window(window);
    m_printf_set_hwnd(window);
}

void ZovShell::SetInstanceHandle(HANDLE instance)
{
    m_instance = instance;
    sysutil_set_instance(instance);
}

int ZovShell::RiskReportExists() const
{
    const char* workbook = VLRegIsQtyBased() ? "QtyRiskReport.xlsm" : "CostRiskReport.xlsm";
    return platform::FileExists(workbook) ? 1 : 0;
}
