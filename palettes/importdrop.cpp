// Importing by drag and drop from the projects palette: the palette runs its own drag, with a drag
// image and the mouse captured, and at the release asks the controller where the drop landed;
// then each dragged item goes into the open project after the password, the units check and one
// question.
#include "palettes/ImportPalette.h"

#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "palettes/importflags.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/waitcursor.h"

#include <algorithm>
#include <memory>

namespace {

// Carries a drag from its first notification to the import. OnBegindrag vets the item and
// StartDrag fills m_dragged and captures the mouse; OnMouseMove then moves the image, and
// OnLButtonUp ends the drag before it looks for a target. DropDraggedItems walks m_dragged and
// puts the first item through IsFirstDropAccepted. m_dragging ties the handlers together: without
// it a move or a release is ordinary tree input. The drop steps use m_host unchecked, because
// OnLButtonUp has already tested it.
constexpr int kDropLockMessageLength = 256;
// A negative hot spot lies outside the image, so the image hangs 15 pixels right of and below the
// pointer and leaves the spot under it visible.
constexpr POINT kDragHotSpot {-15, -15};
constexpr const char* kUnknownComponentName = "< UNKNOWN COMP >";
constexpr const char* kImportQuestionTitle = "Import";
constexpr const char* kImportErrorTitle = "Import Error";

bool IsListedKind(int kind)
{
    return kind == kImportArea || kind == kImportComponent;
}

std::string WithoutFinalSeparator(const CString& folder)
{
    // At most one separator goes: "D:\lib\" becomes "D:\lib". The empty test must come first, as
    // back() on an empty string is undefined.
    std::string text = folder.str();
    if (!text.empty() && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

// The question asked before the first item goes in, by the kind and the number of the items.
CString ImportQuestion(int kind, std::size_t count, const CString& label)
{
    // The last two cases take any other kind as a component, which holds because DropDraggedItems
    // lets only the three known kinds get this far.
    CString question;
    if (kind == kImportScenario)
        question.Format("Scenario \"%s\" will be imported.  Do you want to continue?", label.c_str());
    else if (kind == kImportArea && count == 1)
        question.Format("Area \"%s\" will be imported.  Do you want to continue?", label.c_str());
    else if (kind == kImportArea)
        question.Format("%d Areas will be imported.  Do you want to continue?", static_cast<int>(count));
    else if (count == 1)
        question.Format("Component \"%s\" will be imported.  Do you want to continue?", label.c_str());
    else
        question.Format("%d Components will be imported.  Do you want to continue?", static_cast<int>(count));
    return question;
}

} // namespace

std::vector<CString> CImportPalette::GetDraggedLabels() const
{
    std::vector<CString> labels;
    for (const DraggedItem& item : m_dragged)
        labels.push_back(item.label);
    return labels;
}

// The newest item decides what may stay selected. If it is an area, selected components are
// deselected and other areas stay; if it is a scenario, everything else goes, other scenarios
// included.
void CImportPalette::KeepSelectionOfOneKind(HTREEITEM newest)
{
    const ImportItemData* chosen = GetImportData(newest);
    if (!chosen || m_keepingSelection || !IsMultipleSelection())
        return;
    // Makes a nested call return at once, should deselecting an item lead back here.
    m_keepingSelection = TRUE;
    for (const HTREEITEM item : GetSelectedItems()) {
        const ImportItemData* data = GetImportData(item);
        const bool sameKind = data && data->kind == chosen->kind && IsListedKind(chosen->kind);
        if (item != newest && !sameKind)
            SetItemSelected(item, FALSE);
    }
    m_keepingSelection = FALSE;
}

void CImportPalette::OnBegindrag(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    const auto* drag = reinterpret_cast<NMTREEVIEW*>(notify);
    if (m_templateMode || (m_host && m_host->RefusesDrag()))
        return;
    const HTREEITEM item = drag->itemNew.hItem;
    const ImportItemData* data = GetImportData(item);
    if (!data)
        return;
    // A locked scenario is turned away before StartDrag, so there is no capture or drag image to
    // undo.
    if (data->kind == kImportScenario) {
        char message[kDropLockMessageLength] = {};
        if (YqwDlg_IsScenarioLocked(data->archive.c_str(), data->project.c_str(), data->scenario.c_str(), message,
                                    sizeof message)) {
            AfxMessageBox(message, MB_OK);
            return;
        }
    }
    if (data->draggable)
        StartDrag(item, drag->ptDrag);
}

// The item must have import data, as its kind is read without a test; OnBegindrag sees to that.
void CImportPalette::StartDrag(HTREEITEM item, POINT client)
{
    m_dragging = TRUE;
    m_dragged.clear();
    std::vector<HTREEITEM> selected = GetSelectedItems();
    // A drag begun on an item outside the selection takes that item alone and ignores the
    // selection.
    if (std::find(selected.begin(), selected.end(), item) == selected.end())
        selected = {item};
    // The kind of the item under the pointer rules: with two areas and a component selected, a
    // drag begun on an area takes the two areas. m_dragged therefore holds a single kind, which
    // the import question relies on.
    const int kind = GetImportData(item)->kind;
    for (const HTREEITEM chosen : selected) {
        const ImportItemData* data = GetImportData(chosen);
        // A scenario goes alone; areas and components only with their own kind.
        if (data && data->kind == kind && (chosen == item || IsListedKind(kind)))
            m_dragged.push_back({*data, GetItemText(chosen)});
    }
    if (m_host)
        m_host->RemoveDropHighlight();
    // The list from CreateDragImage is owned here and may go when the function ends, since
    // BeginDrag makes a temporary list of its own for the drag. Without an image the drag still
    // runs, only unseen.
    const std::unique_ptr<CImageList> image(CreateDragImage(item));
    POINT screen = client;
    ::ClientToScreen(GetSafeHwnd(), &screen);
    if (image && image->BeginDrag(0, kDragHotSpot))
        CImageList::DragEnter(nullptr, screen);
    // Keeps mouse messages coming to the palette while the pointer is over other windows; without
    // it the release over the project would not reach OnLButtonUp.
    SetCapture();
}

void CImportPalette::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging) {
        // DragEnter was given no window, so the image moves in screen coordinates.
        POINT screen {point.x, point.y};
        ::ClientToScreen(GetSafeHwnd(), &screen);
        CImageList::DragMove(screen);
        if (m_host) {
            // The image is hidden while the host may redraw its highlight, or that drawing would
            // mix with the image and leave traces.
            CImageList::DragShowNolock(FALSE);
            m_host->TrackDropTarget(screen);
            CImageList::DragShowNolock(TRUE);
        }
    }
    CTreeCtrl::OnMouseMove(nFlags, point);
}

void CImportPalette::OnLButtonUp(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnLButtonUp(nFlags, point);
    ReleaseCapture();
    if (!m_dragging)
        return;
    CWaitCursor wait;
    // Cleared before any message box can open, so that mouse moves arriving meanwhile are not
    // taken for a drag. The image is taken down here for the same reason.
    m_dragging = FALSE;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    POINT screen {point.x, point.y};
    ::ClientToScreen(GetSafeHwnd(), &screen);
    if (!m_host || !m_host->IsProjectOpen())
        return;
    if (const std::optional<ImportDropTarget> target = m_host->FindDropTarget(screen))
        DropDraggedItems(*target);
}

std::string CImportPalette::DropSourceFolder(const ImportItemData& data)
{
    // A packed scenario is read from its unpacked copy in the projects folder, a loose one
    // straight from its own folder: archive "D:\lib\", project "P" and scenario "S" give
    // "D:\lib\P\S".
    if (m_host->HasProjectArchive(data.archive.c_str(), data.project.c_str(), data.scenario.c_str()))
        return platform::PathJoin(projmodel::ProjectsDir(), data.project.str(), data.scenario.str());
    return platform::PathJoin(WithoutFinalSeparator(data.archive), data.project.str(), data.scenario.str());
}

// Every refusal removes the drop highlight itself, so the caller only has to return. The scenario
// is extracted only when the source folder does not exist yet, and this must come before the units
// check, which reads that folder.
bool CImportPalette::IsFirstDropAccepted(const DraggedItem& first, const std::string& sourceFolder)
{
    const ImportItemData& data = first.data;
    // A working copy that cannot be placed (the open one has its name) is never imported from.
    if (!platform::FolderExists(sourceFolder) && !ExtractScenario(data.archive, data.project, data.scenario, TRUE)) {
        m_host->RemoveDropHighlight();
        return false;
    }
    CString current;
    vlGetProjectDir(m_host->OpenProjectName().c_str(), m_host->OpenScenarioName().c_str(), current);
    if (!CheckUnitsConsistency(current.c_str(), sourceFolder.c_str())) {
        m_host->RemoveDropHighlight();
        CString message;
        AfxLoadString(ImportUnitsMismatchMessageId(data.kind), message);
        ::MessageBox(GetSafeHwnd(), message.c_str(), kImportErrorTitle, MB_OK | MB_ICONWARNING);
        return false;
    }
    const CString question = ImportQuestion(data.kind, m_dragged.size(), first.label);
    if (::MessageBox(GetSafeHwnd(), question.c_str(), kImportQuestionTitle, MB_YESNO) != IDYES) {
        m_host->RemoveDropHighlight();
        return false;
    }
    return true;
}

void CImportPalette::DropDraggedItems(const ImportDropTarget& dropTarget)
{
    int imported = 0;
    bool first = true;
    for (const DraggedItem& dragged : m_dragged) {
        const ImportItemData& data = dragged.data;
        // A fresh copy for each item, so clearing the model and area for a scenario does not touch
        // the caller's target.
        ImportDropTarget target = dropTarget;
        ImportDropItem item {data.archive.str(), std::string(), data.project.str(), data.scenario.str(), data.kind, 0};
        if (data.kind == kImportScenario) {
            target.model.clear();
            target.area.clear();
        } else if (data.kind == kImportArea) {
            item.sourceName = dragged.label.str();
        } else if (data.kind == kImportComponent) {
            item.sourceName = data.objectName.IsEmpty() ? kUnknownComponentName : data.objectName.str();
        } else {
            // Skipped with "first" still set, so the next usable item gets the checks.
            continue;
        }
        // The stored scenario's password before anything of it is copied.
        if (data.kind == kImportScenario &&
            !m_host->AskStoredPassword(data.archive.c_str(), data.project.c_str(), data.scenario.c_str())) {
            m_host->RemoveDropHighlight();
            return;
        }
        // Asked once for the whole drop; a refusal ends it with nothing imported.
        if (first && !IsFirstDropAccepted(dragged, DropSourceFolder(data)))
            return;
        first = false;
        // Read again for each item, so a setting changed during the drop counts from the next item
        // on.
        item.flags = ReadImportFlags();
        const ImportDropResult result = m_host->ImportDroppedItem(item, target);
        // A failure stops the drop but undoes nothing: if the third of five items fails, the
        // message reports 2 and the last two are not tried. A result that is neither Failed nor
        // Imported goes uncounted and the loop continues.
        if (result == ImportDropResult::Failed) {
            m_host->RemoveDropHighlight();
            CString message;
            message.Format("\"%s\" could not be imported; %d item(s) before it were imported.", dragged.label.c_str(),
                           imported);
            ::MessageBox(GetSafeHwnd(), message.c_str(), kImportErrorTitle, MB_OK | MB_ICONWARNING);
            return;
        }
        if (result == ImportDropResult::Imported)
            ++imported;
    }
}
