// The controller record's palettes on the main frame's palettes bar: projects, libraries,
// components and templates. The projects and libraries palettes are made once per program run
// and kept program-wide; the record keeps the components and templates palettes.
#include "controller/zovshell.h"
#include "controller/signin.h"

#include "controller/devoptionshost.h"
#include "controller/importpalettehost.h"
#include "controller/mainwindow.h"
#include "controller/zovshell_windows.h"
#include "imports/registry/vlregistry.h"
#include "palettes/paletteswnd.h"

namespace {

constexpr DWORD kImportTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr UINT kProjectsPaletteId = 59396;
constexpr UINT kLibrariesPaletteId = 118;
constexpr UINT kComponentsPaletteId = 59395;
constexpr UINT kComponentsImageId = 183;
constexpr UINT kTemplatesPaletteId = 59398;
constexpr int kComponentsPaletteSize = 500;

enum PaletteTab
{
    kProjectsTab = 1,
    kLibrariesTab = 2,
    kComponentsTab = 3,
    kTemplatesTab = 4,
};

std::unique_ptr<CImportPalette> g_projectsPalette;
std::unique_ptr<CDevOptions> g_librariesPalette;

// Makes the palette's window on the palettes bar and puts it on a tab; the palette is kept in
// slot only when both worked.
template <typename Palette, typename MakeWindow>
Palette* AddPalette(std::unique_ptr<Palette>& slot, std::unique_ptr<Palette> palette, PalettesWindow& bar,
                    const char* tabName, UINT imageId, MakeWindow makeWindow)
{
    if (!makeWindow(*palette, bar.GetTabParent()) || !bar.AddPaletteTab(palette.get(), tabName, imageId))
        return nullptr;
    slot = std::move(palette);
    return slot.get();
}

auto TreeWindow(UINT id)
{
    return [id](CTreeCtrl& tree, CWnd* parent) {
        return tree.Create(kImportTreeStyle, CRect(0, 0, 0, 0), parent, id);
    };
}

int SelectedPaletteTab(const ZovMainWindow& frame)
{
    DWORD selected = kProjectsTab;
    DWORD stored = 0;
    if (frame.GetSaveWindowStates() &&
        VlRegGetUserInfoDW("Settings\\WindowStates\\Palettes", "LastTabPos", &stored) && stored != 0)
        selected = stored;
    return static_cast<int>(selected);
}

} // namespace

int ZovShell::CreatePalettes()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame || !frame->GetPalettesWindow())
        return 0;
    PalettesWindow& bar = *frame->GetPalettesWindow();
    WorkspaceWindows& windows = Windows();
    if (!m_componentsPalette) {
        if (!g_projectsPalette) {
            auto projectsPalette = std::make_unique<CImportPalette>(this);
            projectsPalette->SetHost(MakeImportPaletteHost(*this));
            CImportPalette* projects = AddPalette(g_projectsPalette, std::move(projectsPalette), bar, "Projects",
                                                  kProjectsPaletteId, TreeWindow(kProjectsPaletteId));
            if (!projects)
                return 0;
            bar.SetImportPalette(projects);
            frame->SetProjectsPalette(projects);
        }
        if (!g_librariesPalette) {
            auto librariesPalette = std::make_unique<CDevOptions>(this);
            librariesPalette->SetHost(MakeDevOptionsHost(*this));
            if (!AddPalette(g_librariesPalette, std::move(librariesPalette), bar, "Libraries", kLibrariesPaletteId,
                            TreeWindow(kLibrariesPaletteId)))
                return 0;
        }
        m_componentsPalette = AddPalette(
            windows.componentsPalette, std::make_unique<VELMARPalette>(), bar, "Components", kComponentsImageId,
            [](CWnd& palette, CWnd* parent) {
                return palette.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, kComponentsPaletteSize, kComponentsPaletteSize), parent,
                                      kComponentsPaletteId);
            });
        if (!m_componentsPalette)
            return 0;
        auto templatesPalette = std::make_unique<CImportPalette>(this);
        templatesPalette->SetTemplateMode(TRUE);
        templatesPalette->SetHost(MakeImportPaletteHost(*this));
        CImportPalette* templates = AddPalette(windows.templatesPalette, std::move(templatesPalette), bar,
                                               "Templates", kTemplatesPaletteId, TreeWindow(kTemplatesPaletteId));
        if (!templates)
            return 0;
        bar.SetTemplatePalette(templates);
        frame->SetTemplatesPalette(templates);
    }

    int selected = SelectedPaletteTab(*frame);
    if (m_signIn->tqn && !m_signIn->plexo) {
        bar.EnablePaletteTab(m_componentsPalette, FALSE);
        if (selected == kComponentsTab)
            selected = kProjectsTab;
    }
    CWnd* const palettes[] = {g_projectsPalette.get(), g_librariesPalette.get(), m_componentsPalette,
                              windows.templatesPalette.get()};
    if (selected >= kProjectsTab && selected <= kTemplatesTab && palettes[selected - 1])
        bar.ActivatePaletteTab(palettes[selected - 1]);
    return 1;
}

// Removes the palette's tab (when the bar is still there) and deletes the palette.
template <typename Palette>
static void RemovePalette(std::unique_ptr<Palette>& palette, PalettesWindow* bar)
{
    if (!palette)
        return;
    if (bar)
        bar->RemovePaletteTab(palette.get());
    palette.reset();
}

int ZovShell::RemovePalettes()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    PalettesWindow* bar = frame ? frame->GetPalettesWindow() : nullptr;
    if (frame) {
        frame->SetProjectsPalette(nullptr);
        frame->SetTemplatesPalette(nullptr);
    }
    if (bar) {
        bar->SetImportPalette(nullptr);
        bar->SetTemplatePalette(nullptr);
    }
    RemovePalette(g_projectsPalette, bar);
    if (m_windows)
        RemovePalette(m_windows->templatesPalette, bar);
    RemovePalette(g_librariesPalette, bar);
    if (m_windows)
        RemovePalette(m_windows->componentsPalette, bar);
    m_componentsPalette = nullptr;
    return 1;
}
