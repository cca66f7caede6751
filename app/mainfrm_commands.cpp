// The main frame's command routing and the small operations of its command table that the
// frame runs itself: the File menu's project commands by id, the import procedure notice and
// the docking of the right-hand bars.
#include "app/commandtable.h"
#include "app/mainfrm.h"

#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "resources/resource_ids.h"

using namespace resources;

namespace {

constexpr int kRightBarHeight = 200;
constexpr float kHalfWidth = 0.5f;

} // namespace

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view and document, the frame's own map and the application come first; the
    // command table serves what none of them takes.
    if (CvlGXGridSpecWorkbook::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!frame_commands::Find(nID))
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI)
        return pExtra ? frame_commands::Update(*this, *static_cast<CCmdUI*>(pExtra)) : FALSE;
    if (nCode == CN_COMMAND)
        return frame_commands::Run(*this, nID);
    return FALSE;
}

void CMainFrame::RunFileCommand(UINT id)
{
    switch (id) {
    case ID_PROJECT_NEW: OnFileNew(); break;
    case ID_PROJECT_NEW_TEMPLATE: OnFileNewTemplate(); break;
    case ID_PROJECT_OPEN: OnFileOpen(); break;
    case ID_PROJECT_OPEN_TEMPLATE: OnFileOpenTemplate(); break;
    case ID_PROJECT_CLOSE: OnFileClose(); break;
    case ID_PROJECT_SAVE: OnFileSave(); break;
    case ID_PROJECT_SAVE_AS: OnFileSaveAs(); break;
    case ID_PROJECT_SAVE_AS_TEMPLATE: OnFileSaveAsTemplate(); break;
    default: break;
    }
}

void CMainFrame::ShowImportProcedure()
{
    ShowPaletteBar(TRUE);
    MessageBox("To import from another project, please follow the procedure below:\n"
               "1. Go to \"Projects\" tab in the \"Palette\",\n"
               "2. Select a project and then a scenario,\n"
               "3. Double-click on the scenario to get a listing of the scenario contents,\n"
               "4. Select an area or a component to import by dragging the area/component from the \"Palette\" "
               "to the \"Project View\" of the currently opened project.",
               "Message", MB_OK);
}

void CMainFrame::ToggleDockedRightBar(int which)
{
    DockControlBarEx(&m_wndPalettes, AFX_IDW_DOCKBAR_RIGHT, 0, 0, kHalfWidth, kRightBarHeight);
    DockControlBarEx(&m_wndProperties, AFX_IDW_DOCKBAR_RIGHT, 1, 0, kHalfWidth, kRightBarHeight);
    if (which == 0)
        ShowPaletteBar(!m_wndPalettes.IsVisible());
    else
        ShowPropertiesBar(!m_wndProperties.IsVisible());
}
