#include "palettes/shellpalettes.h"

#include "controller/devoptionshost.h"
#include "controller/mainwindow.h"
#include "imports/registry/vlregistry.h"
#include "palettes/importpalettehost.h"
#include "palettes/paletteswnd.h"
#include "palettes/palettetrees.h"

namespace {

constexpr DWORD kImportTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr UINT kProjectsPaletteId = 59396;
constexpr UINT kLibrariesPaletteId = 118;
constexpr UINT kComponentsPaletteId = 59395;
constexpr UINT kComponentsImageId = 183;
constexpr UINT kTemplatesPaletteId = 59398;
constexpr int kComponentsPaletteSize = 500;

// The projects and libraries palettes are made once per program run and kept program-wide.
std::unique_ptr<CImportPalette> g_projectsPalette;
std::unique_ptr<CDevOptions> g_librariesPalette;

// Puts the palette on a tab of the palettes bar, its window made when the tab is first shown or
// the palette is first asked for; the palette is kept in slot only when the tab is there.
template <typename Palette, typename MakeWindow>
Palette* AddPalette(std::unique_ptr<Palette>& slot, std::unique_ptr<Palette> palette, PalettesWindow& bar,
                    const char* tabName, UINT imageId, MakeWindow makeWindow)
{
    const auto makePaletteWindow = [makeWindow](CWnd& window, CWnd* parent) -> BOOL {
        return makeWindow(static_cast<Palette&>(window), parent) ? TRUE : FALSE;
    };
    if (!bar.AddPaletteTab(palette.get(), tabName, imageId, makePaletteWindow))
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

PaletteTab SelectedPaletteTab(const ZovMainWindow& frame)
{
    DWORD selected = static_cast<DWORD>(PaletteTab::Projects);
    DWORD stored = 0;
    if (frame.GetSaveWindowStates() &&
        VlRegGetUserInfoDW("Settings\\WindowStates\\Palettes", "LastTabPos", &stored) && stored != 0)
        selected = stored;
    return static_cast<PaletteTab>(selected);
}

// Removes the palette's tab (when the bar is still there) and deletes the palette.
template <typename Palette>
void RemovePalette(std::unique_ptr<Palette>& palette, PalettesWindow* bar)
{
    if (!palette)
        return;
    if (bar)
        bar->RemovePaletteTab(palette.get());
    palette.reset();
}

class ShellPalettes final : public PaletteViews
{
public:
    explicit ShellPalettes(ZovShell& shell) : m_shell(shell) {}

    int MakePalettes(ZovMainWindow& frame) override
    {
        PalettesWindow& bar = *frame.GetPalettesWindow();
        m_bar = &bar;
        // The tabs come one after the other: the bars are fitted to them once, at the end.
        const platform::SideBarFitBatch oneFit;
        if (!PutImportPalette(g_projectsPalette, frame, "Projects", kProjectsPaletteId, FALSE))
            return 0;
        if (!g_librariesPalette) {
            auto librariesPalette = std::make_unique<CDevOptions>(&m_shell);
            librariesPalette->SetHost(MakeDevOptionsHost(m_shell));
            if (!AddPalette(g_librariesPalette, std::move(librariesPalette), bar, "Libraries", kLibrariesPaletteId,
                            TreeWindow(kLibrariesPaletteId)))
                return 0;
        }
        if (!m_componentsPalette &&
            !AddPalette(m_componentsPalette, std::make_unique<VELMARPalette>(), bar, "Components", kComponentsImageId,
                        [](CWnd& palette, CWnd* parent) {
                            return palette.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                                  CRect(0, 0, kComponentsPaletteSize, kComponentsPaletteSize),
                                                  parent, kComponentsPaletteId);
                        }))
            return 0;
        return PutImportPalette(m_templatesPalette, frame, "Templates", kTemplatesPaletteId, TRUE) ? 1 : 0;
    }

    void SelectPaletteTab(ZovMainWindow& frame, bool withoutComponents) override
    {
        PalettesWindow& bar = *frame.GetPalettesWindow();
        PaletteTab selected = SelectedPaletteTab(frame);
        if (withoutComponents) {
            bar.EnablePaletteTab(m_componentsPalette.get(), FALSE);
            if (selected == PaletteTab::Components)
                selected = PaletteTab::Projects;
        }
        const int tab = static_cast<int>(selected);
        if (tab >= static_cast<int>(PaletteTab::Projects) && tab <= static_cast<int>(PaletteTab::Templates))
            bar.ActivatePaletteTab(Palette(selected));
    }

    CWnd* PaletteWindow(PaletteTab tab) const override
    {
        CWnd* palette = Palette(tab);
        if (palette && m_bar)
            m_bar->MakePaletteWindow(palette);
        return palette && palette->GetSafeHwnd() ? palette : nullptr;
    }

    void RemovePalettes(ZovMainWindow* frame) override
    {
        PalettesWindow* bar = frame ? frame->GetPalettesWindow() : nullptr;
        m_bar = nullptr;
        if (frame) {
            frame->SetProjectsPalette(nullptr);
            frame->SetTemplatesPalette(nullptr);
        }
        if (bar) {
            bar->SetImportPalette(nullptr);
            bar->SetTemplatePalette(nullptr);
        }
        RemovePalette(g_projectsPalette, bar);
        RemovePalette(m_templatesPalette, bar);
        RemovePalette(g_librariesPalette, bar);
        RemovePalette(m_componentsPalette, bar);
    }

    void InitImportTree(CImportPalette* palette) override
    {
        if (palette)
            palette->InitImportTree(1);
    }

    void GetChosenProject(CString& location, CString& project, CString& scenario) const override
    {
        const CImportPalette::ChosenProject& chosen = CImportPalette::GetChosenProject();
        location = chosen.location;
        project = chosen.project;
        scenario = chosen.scenario;
    }

    bool HasLibraryManager() const override { return CDevOptions::GetCurrent() != nullptr; }

    CString LibraryFilePath() const override
    {
        const CDevOptions* palette = CDevOptions::GetCurrent();
        return palette ? palette->GetCurrentFilePath() : CString();
    }

    void ReleaseLibraryByName(const char* libraryFile) override
    {
        if (CDevOptions* palette = CDevOptions::GetCurrent())
            palette->ReleaseLibraryByName(libraryFile);
    }

    int ExportToLibrary(int code, const char* path, int metric, int simulatorType, CString* exportedName) override
    {
        // The export finds its library in the tree: the palette is made first when not yet seen.
        PaletteWindow(PaletteTab::Libraries);
        return CDevOptions::ExportToLibrary(CDevOptions::GetCurrent(), code, path, metric, simulatorType,
                                            exportedName);
    }

private:
    // Puts the projects palette (the templates palette with templateMode) on its tab once and
    // makes it the bar's and the frame's; false when it could not be put there.
    bool PutImportPalette(std::unique_ptr<CImportPalette>& slot, ZovMainWindow& frame, const char* tabName, UINT id,
                          BOOL templateMode)
    {
        if (slot)
            return true;
        PalettesWindow& bar = *frame.GetPalettesWindow();
        CImportPalette* palette = AddImportPalette(slot, bar, tabName, id, templateMode);
        if (!palette)
            return false;
        if (templateMode) {
            bar.SetTemplatePalette(palette);
            frame.SetTemplatesPalette(palette);
        } else {
            bar.SetImportPalette(palette);
            frame.SetProjectsPalette(palette);
        }
        return true;
    }

    // Puts an import palette of the stored projects (of the templates with templateMode) on its
    // tab, answered by the record; null when there is no tab for it.
    CImportPalette* AddImportPalette(std::unique_ptr<CImportPalette>& slot, PalettesWindow& bar, const char* tabName,
                                     UINT id, BOOL templateMode)
    {
        auto palette = std::make_unique<CImportPalette>(&m_shell);
        if (templateMode)
            palette->SetTemplateMode(TRUE);
        palette->SetHost(MakeImportPaletteHost(m_shell));
        return AddPalette(slot, std::move(palette), bar, tabName, id, TreeWindow(id));
    }

    // The palette object of the tab, its window made or not.
    CWnd* Palette(PaletteTab tab) const
    {
        switch (tab) {
        case PaletteTab::Projects: return g_projectsPalette.get();
        case PaletteTab::Libraries: return g_librariesPalette.get();
        case PaletteTab::Components: return m_componentsPalette.get();
        case PaletteTab::Templates: return m_templatesPalette.get();
        }
        return nullptr;
    }

    ZovShell& m_shell;
    // The bar the palettes are on, which makes their windows.
    PalettesWindow* m_bar = nullptr;
    // Deleted in the reverse order: the templates palette, then the components palette.
    std::unique_ptr<VELMARPalette> m_componentsPalette;
    std::unique_ptr<CImportPalette> m_templatesPalette;
};

} // namespace

std::unique_ptr<PaletteViews> MakeShellPalettes(ZovShell& shell)
{
    return std::make_unique<ShellPalettes>(shell);
}
