// The controller record: construction, resets, destruction and the small getters and setters.
#include "controller/zovshell.h"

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
{
    m_customFlag = "";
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

    m_projectPassword = 0;
    SetMainWindow(mainWindow);
    SetInstanceHandle(instance);
}

ZovShell::~ZovShell()
{
    if (m_projectOpen)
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
    m_projectDoc = m_blockDoc = m_pfdDoc = m_pidDoc = m_plotPlanDoc = m_spareDoc = nullptr;
    m_initialized = 0;
    m_editCapitalCostsInEditor = 1;
    m_editItemReportsInEditor = 0;
    m_pfdProductMode = 1;
    m_showSpreadsheetsInExcel = 0;
    m_reportAdditionalProcessData = 1;
    m_workbook = nullptr;
    m_workbookSync = nullptr;
    m_utilityModelState = 0;
    m_componentsPalette = nullptr;
    m_projectOpen = 0;
    m_inputRead = 0;
    m_timedRecovery = 0;
    m_basisSpecEditable = 0;
    m_scenarioName = "";
    m_notUpdating = 1;
    m_userControl = 1;
    m_saveAsState = 1;
}

void ZovShell::ResetSessionState()
{
    m_projectFiles = ProjectFiles{};
    ClearBasisTableMaps();
    m_unitText1.Empty();
    m_unitText2.Empty();
    m_classificationItem.Empty();
    m_inputFile.Empty();
    m_reportFolder.Empty();
    m_simulatorLoadText1.Empty();
    m_simulatorLoadText2.Empty();
    m_outputFile.Empty();
    m_outputFileFormat.Empty();
    m_userComponentsLibraryFile.Empty();
    for (CString& file : m_evaluationFiles)
        file.Empty();
    m_spreadsheetText.Empty();
    for (auto& list : m_fileTableLists)
        list.reset();
    m_simulatorTemplatePath.Empty();
    m_configurationNames.RemoveAll();
    m_unitsDefinitions.Clear();
    m_unitsSelections.Clear();
    m_areaCache.Clear();
    m_mapping = MappingLists{};
    m_cardCount = 0;
    m_projectCards.reset();
    m_userInstance = 0;
    m_unitsIndex = -1;
    m_workFilesClean = 1;
    m_cardState1 = 1;
    m_cardState2 = 1;
    m_sizingAllowed = 1;
}

void ZovShell::SetProjectCards(const char* text)
{
    m_projectCards = text ? std::make_unique<CString>(text) : nullptr;
}

int ZovShell::GetProjectCaption(CString& caption) const
{
    if (m_projectFiles.projectName.IsEmpty() || m_scenarioName.IsEmpty())
        return 0;
    caption.Format("%s (%s)", m_projectFiles.projectName.c_str(), m_scenarioName.c_str());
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
