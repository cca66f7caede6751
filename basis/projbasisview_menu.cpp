// The project-basis tree's context menu and its commands: the entry's operation flags name the
// entries offered, and the operations act on the selected basis key through the controller.
#include "basis/basishelp.h"
#include "basis/projbasisview.h"
#include "controller/zovshell.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/winapp.h"

#include <iterator>
#include <strings.h>

namespace {


// Calibrate is offered for this key alone, and BuildEntryMenu also asks for the Plexo edition.
constexpr const char* kIndexingKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING";
// The keys whose files are kept in the project whatever the user asks: "Remove Selection" does
// nothing for them and is never offered.
constexpr const char* kKeysWithoutRemoval[] = {"vl_CAPITAL_COSTS_STANDARD_BASIS", "vl_SCHEDULE_DETAIL_SETTINGS"};

// The menu entries of the operation flags, by flag position.
struct FlagEntry
{
    UINT command;
    const char* text;
};
// The index in this table is the position in the entry's flag string, so the order carries
// meaning: flags "1010" offer Edit and Remove Selection. A new entry goes at the end, or the
// existing flags would name other commands.
constexpr FlagEntry kFlagEntries[] = {
    {CProjBasisView::kEditCommand, "Edit..."},
    {CProjBasisView::kSelectCommand, "Select..."},
    {CProjBasisView::kRemoveSelectionCommand, "Remove Selection"},
    {CProjBasisView::kExportToLibraryCommand, "Export to Library..."},
};
constexpr const char* kCalibrateText = "Calibrate";
constexpr int kProductNameSize = 100;

bool IsKeyWithoutRemoval(const CString& key)
{
    for (const char* fixed : kKeysWithoutRemoval)
        if (key.CompareNoCase(fixed) == 0)
            return true;
    return false;
}

} // namespace

// Draws on two sources: which entries appear comes from the entry's flags, while Calibrate and the
// greying depend on the program-wide selected key. The two describe the same entry only if it was
// selected before the call.
void CProjBasisView::BuildEntryMenu(CMenu& menu, const CBasisEntry& entry) const
{
    if (!entry.HasOperations())
        return;
    const CString& flags = entry.GetOperationFlags();
    // The shorter of table and string ends the loop: two flag characters can offer no more than
    // Edit and Select, and characters after the fourth are ignored.
    for (int position = 0; position < static_cast<int>(std::size(kFlagEntries)) && position < flags.GetLength();
         ++position)
        if (flags[position] == '1')
            menu.AppendMenu(MF_STRING, kFlagEntries[position].command, kFlagEntries[position].text);
    const CString& key = GetSelectedBasisKey();
    const bool calibrate = key.CompareNoCase(kIndexingKey) == 0 && m_shell && m_shell->IsEdition(Edition::Plexo);
    if (calibrate)
        menu.AppendMenu(MF_STRING, CProjBasisView::kCalibrateCommand, kCalibrateText);
    // One answer of the controller governs removal, export and calibration alike; without a
    // controller they are greyed too. Greying goes by command number, so it has to follow the
    // appending.
    if (!m_shell || !m_shell->CanRemoveBasisFile(key.c_str())) {
        menu.EnableMenuItem(CProjBasisView::kRemoveSelectionCommand, MF_BYCOMMAND | MF_GRAYED);
        menu.EnableMenuItem(CProjBasisView::kExportToLibraryCommand, MF_BYCOMMAND | MF_GRAYED);
        if (calibrate)
            menu.EnableMenuItem(CProjBasisView::kCalibrateCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    // This holds even where the controller would allow the removal; the entry stays visible but
    // greyed.
    if (IsKeyWithoutRemoval(key))
        menu.EnableMenuItem(CProjBasisView::kRemoveSelectionCommand, MF_BYCOMMAND | MF_GRAYED);
}

void CProjBasisView::OnRightClick(NMHDR*, LRESULT* result)
{
    // A nonzero result tells the tree control that the click is handled. It is set before the
    // early returns, so it also holds for a click beside the items.
    if (result)
        *result = 1;
    const HTREEITEM item = ItemUnderCursor();
    if (!item)
        return;
    // A right click alone does not move a tree control's selection, and both the menu and its
    // commands work on the selected key rather than on the clicked item.
    SelectItem(item);
    const CBasisEntry* entry = GetItemEntry(item);
    if (!entry)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildEntryMenu(menu, *entry);
    const DWORD position = GetMessagePos();
    // The message position packs two signed 16-bit screen coordinates. On a monitor left of the
    // primary one the low word may be 0xFF9C, which the cast turns into -100 instead of 65436.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(position)),
                        static_cast<short>(HIWORD(position)), this);
}

void CProjBasisView::ShowKeyHelp()
{
    const DWORD context = BasisKeyHelpContext(GetSelectedBasisKey().c_str());
    if (context == 0)
        return;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(context, kHelpContextPopup);
}

void CProjBasisView::SelectSpecFile()
{
    if (!m_shell)
        return;
    m_shell->SelectBasisFile(m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(),
                             GetSelectedBasisKey().c_str());
    // The selection has not changed, so no selection message would come; setting the same entry
    // again brings the component list up to date with the chosen file.
    SetCurrentEntry(GetItemEntry(GetSelectedItem()));
}

void CProjBasisView::RemoveSpecFile()
{
    CWnd* mainWindow = AfxGetMainWnd();
    if (::MessageBox(mainWindow ? mainWindow->GetSafeHwnd() : nullptr,
                   "The specifications file will be deleted.  Do you want to continue?", "Warning",
                   MB_YESNO) != IDYES)
        return;
    if (m_shell)
        m_shell->RemoveBasisFile(GetSelectedBasisKey().c_str());
    SetCurrentEntry(GetItemEntry(GetSelectedItem()));
}

void CProjBasisView::ExportSpecFile()
{
    if (m_shell)
        m_shell->ExportBasisFileToLibrary(GetSelectedBasisKey().c_str());
}

int CProjBasisView::Calibrate()
{
    return m_shell ? m_shell->CalibrateIndexing() : 0;
}

void CProjBasisView::GetContextHelp(CString& path, int64_t& topic, UINT& command) const
{
    const CBasisEntry* entry = GetItemEntry(GetSelectedItem());
    if (!entry)
        return;
    char product[kProductNameSize] = {};
    VlRegGetProductName(product, sizeof product);
    const char* helpFile = nullptr;
    int found = 0;
    if (BasisTitleHelpTopic(product, entry->GetTitle().c_str(), helpFile, found)) {
        char helpFolder[MAX_PATH] = {};
        ZOVRegGetInstallDir("HelpDir", helpFolder, sizeof helpFolder);
        path = CString(platform::PathJoin(helpFolder, helpFile).c_str());
        topic = found;
    }
    // The test is on the caller's topic, not on the lookup's answer: a topic that was already
    // nonzero on entry switches the command even when the title has none.
    if (topic != 0)
        command = kHelpContextTopic;
}

void CProjBasisView::OnShowKeyHelp()
{
    ShowKeyHelp();
}

void CProjBasisView::OnEditEntry()
{
    DisplaySelected();
}

void CProjBasisView::OnSelectSpecFile()
{
    SelectSpecFile();
}

void CProjBasisView::OnRemoveSpecFile()
{
    RemoveSpecFile();
}

void CProjBasisView::OnExportSpecFile()
{
    ExportSpecFile();
}

void CProjBasisView::OnCalibrate()
{
    (void)Calibrate();
}
