// The main window as the controller record reaches it. The main frame lives in the application
// layer above the controller, so the record speaks to it through these two interfaces: the
// frame's docking bars with their view tabs, its palettes bar and its title. The main frame and
// its workspace bars implement them.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"
#include "resources/resource_ids.h"

class CImportPalette;
class CProjBasisView;
class CWnd;
class PalettesWindow;
class ZovShell;
class SEC3DTabWnd;

// Tab ids of a workspace bar; each is also the resource number of its 16 by 16 icon.
constexpr UINT kProcessTabId = resources::IDI_PROCESS_TAB;
constexpr UINT kProjectTabId = resources::IDI_PROJECT_TAB;
constexpr UINT kBasisTabId = resources::IDI_BASIS_TAB;

// A docking bar whose tabs show tree views (the explorer bar and the basis bar).
class ZovWorkspaceTabs
{
public:
    // Each answers 1 when the tab was added, removed or activated, else 0.
    virtual int AddProcessTab(CWnd* tree, LPCTSTR caption) = 0;
    virtual int AddProjectTab(CWnd* tree, LPCTSTR caption) = 0;
    virtual int AddBasisTab(CProjBasisView* tree, LPCTSTR caption) = 0;
    virtual int RemoveProcessTab() = 0;
    virtual int RemoveProjectTab() = 0;
    virtual int RemoveBasisTab() = 0;
    virtual int ActivateViewTab(CWnd* tree) = 0;
    // The trees on the tabs, null while their tab does not exist.
    virtual CWnd* GetProcessTree() const = 0;
    virtual CWnd* GetProjectTree() const = 0;
    virtual CProjBasisView* GetBasisTree() const = 0;
    // The tab window: the parent of the trees.
    virtual SEC3DTabWnd* GetTabWindow() = 0;
    // Records whether the project-basis tree has the keyboard focus (the explorer's trees pass 0
    // when they gain it).
    virtual void SetBasisFocus(BYTE flag) = 0;
    // The title of the basis tab, as given when the tab was added; empty without one.
    virtual CString GetBasisTabTitle() const { return CString(); }

protected:
    ~ZovWorkspaceTabs() = default;
};

class ZovMainWindow
{
public:
    // The main window behind a window handle, or null (no window, or not the main frame).
    static ZovMainWindow* FromHandle(HWND window);

    virtual ZovWorkspaceTabs* GetExplorerTabs() = 0;
    // The list mode picked in the tool bar's combo box (8000 all components to 8007).
    virtual int GetListMode() const { return 8000; }
    virtual ZovWorkspaceTabs* GetBasisTabs() = 0;
    virtual PalettesWindow* GetPalettesWindow() = 0;
    // The palette trees the frame keeps for the program's other windows; not owned.
    virtual void SetProjectsPalette(CImportPalette* palette) = 0;
    virtual CImportPalette* GetProjectsPalette() const = 0;
    virtual void SetTemplatesPalette(CImportPalette* palette) = 0;
    virtual CImportPalette* GetTemplatesPalette() const = 0;
    // 1 when window states are saved and restored between runs.
    virtual int GetSaveWindowStates() const = 0;
    // Stores the frame's placement and its bars' states (the project bar's too unless skipProject)
    // when window states are saved between runs.
    virtual void SaveWindowStates(BOOL /*skipProject*/) {}
    // Shows or hides the explorer bar and the basis bar; 0 when the bar has no window.
    virtual int ShowWorkspaceBar(BOOL show) = 0;
    // The palette window's bar; a frame without palettes has nothing to show.
    virtual int ShowPaletteBar(BOOL /*show*/) { return 0; }
    virtual int ShowBasisBar(BOOL show) = 0;
    // Sets the title shown while no document adds its name, and shows it.
    virtual void SetMainTitle(LPCTSTR title) = 0;
    virtual CWnd* GetWindow() = 0;
    // The controller record the frame owns (the callbacks of the imported libraries reach it
    // this way).
    virtual ZovShell* GetShell() const = 0;
    // Adds a project's archive folder to the desktop's recent-project list.
    virtual void RegisterRecentProject(const char* /*archiveFolder*/) {}
    // Closes the start page when it is shown.
    virtual void CloseStartPage() {}
    // Shows the start page again once no project is open, as a start without a project shows it.
    virtual void ReturnToStartPage() {}
    // Opens entry 0 to 5 of the recent-project list (the list window passes its commands on).
    virtual void OpenRecentProject(int /*entry*/) {}
    // Closes the open project after asking whether to save it (the list window's frame closes
    // the project this way); 1 when it was closed.
    virtual int CloseProject() { return 0; }
    // Told after a diagram document was opened, registered and put in its controller slot.
    virtual int NotifyDiagramOpened() { return 1; }

protected:
    ~ZovMainWindow() = default;
};
