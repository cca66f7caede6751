// The main frame's popup menus: after the commands' own update rules, submenus are enabled by
// edition and project state, and in template mode the Run, View and Tools menus are greyed.
#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_model/openmode.h"
#include "platform/doctemplate.h"

#include <algorithm>
#include <array>

namespace {

// The project document's template comes first among the application's templates.
constexpr int kProjectTemplateIndex = 0;

// With a maximised child window the child's system menu comes first on the menu bar, so these
// are the Run, View and Tools menus of the project menu.
constexpr UINT kRunMenu = 2;
constexpr UINT kViewMenu = 3;
constexpr UINT kToolsMenu = 4;

// The View menu's items that stay usable in template mode.
constexpr std::array<const char*, 6> kTemplateModeViewItems = {
    "&Toolbar", "&Status Bar", "Project E&xplorer\tAlt+0", "P&alette\tAlt+1", "&Properties Window\tAlt+2",
    "&Workbook Mode",
};

void SetItemEnabled(CMenu& popup, UINT position, bool enabled)
{
    popup.EnableMenuItem(position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

bool Is(const CString& text, const char* name)
{
    return text.CompareNoCase(name) == 0;
}

// The state of the program the menu rules ask about.
struct MenuState
{
    ZovShell* shell = nullptr;
    bool tqnProduct = false;

    bool Edition(Edition edition) const { return shell && shell->IsEdition(edition); }
    bool ProjectOpen() const { return shell && shell->IsProjectOpen(); }
    bool BulksSuppressed() const
    {
        return shell &&
               CvlZOVLib::IsBulksSuppressed(shell->GetProjectName().c_str(), shell->GetScenarioName().c_str());
    }
};

// Enables or greys a submenu by its name; submenus of other names keep their state.
void ApplySubmenuRule(CMenu& popup, UINT position, const CString& text, const MenuState& state)
{
    if (Is(text, "&Develop Schedule"))
        SetItemEnabled(popup, position, state.Edition(Edition::RXT));
    else if (Is(text, "Re-&number"))
        SetItemEnabled(popup, position, !state.tqnProduct);
    else if (Is(text, "Risk Analysis"))
        SetItemEnabled(popup, position,
                       state.Edition(Edition::Plexo) && state.ProjectOpen() && !state.BulksSuppressed());
    else if (Is(text, "DVXE Insights"))
        SetItemEnabled(popup, position,
                       state.ProjectOpen() && (state.Edition(Edition::Plexo) || state.Edition(Edition::Zov)) &&
                           !state.BulksSuppressed() && state.shell->IsDatabaseServerRemote());
    if (Is(text, "Merge"))
        SetItemEnabled(popup, position, state.Edition(Edition::Plexo));
}

void ApplyTemplateModeRule(CMenu& popup, UINT position, UINT menuIndex, const CString& text)
{
    const bool templateMode = CvlOpenMode::IsTemplateMode() != 0;
    if (templateMode && (menuIndex == kRunMenu || menuIndex == kViewMenu || menuIndex == kToolsMenu)) {
        const bool kept = menuIndex == kViewMenu &&
                          std::any_of(kTemplateModeViewItems.begin(), kTemplateModeViewItems.end(),
                                      [&text](const char* item) { return text == item; });
        if (!kept)
            SetItemEnabled(popup, position, false);
    } else if (!templateMode && menuIndex == kToolsMenu && text == "&Options") {
        SetItemEnabled(popup, position, true);
    }
}

} // namespace

HMENU CMainFrame::MenuOfChild(CMDIChildWnd* child) const
{
    HMENU own = CvlGXGridSpecWorkbook::MenuOfChild(child);
    if (own || !child || child->m_hWnd == m_startPageWindow || !m_shell || !m_shell->IsProjectOpen())
        return own;
    const auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp());
    const auto* project = app ? dynamic_cast<CMultiDocTemplate*>(app->GetTemplate(kProjectTemplateIndex)) : nullptr;
    return project ? project->m_hMenuShared : nullptr;
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CvlGXGridSpecWorkbook::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!pPopupMenu)
        return;
    MenuState state;
    state.shell = m_shell.get();
    if (auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp()))
        state.tqnProduct = app->GetProductCode().CompareNoCase("TQN") == 0;

    const UINT count = pPopupMenu->GetMenuItemCount();
    for (UINT position = 0; count != static_cast<UINT>(-1) && position < count; ++position) {
        char text[256] = {};
        MENUITEMINFO info;
        info.fMask = MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!pPopupMenu->GetMenuItemInfo(position, &info, TRUE))
            continue;
        if (info.hSubMenu)
            ApplySubmenuRule(*pPopupMenu, position, text, state);
        ApplyTemplateModeRule(*pPopupMenu, position, nIndex, text);
    }
}
