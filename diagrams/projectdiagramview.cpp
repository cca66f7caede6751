/*
 * Adds drag and drop and zoom commands on top of a diagram view. Entering the window settles the
 * drop effect, and the moves that follow repeat it without reading the payload again. A drop reads
 * the payload through the shell: project items scroll the view, while equipment becomes a new
 * component that is moved to the point and then passed to OnEquipmentPlaced. The bodies are
 * templates kept in this source file, so the instantiations at its end provide the code for other
 * files.
 */
#include "diagrams/projectdiagramview.h"

#include "diagrams/blockview.h"
#include "diagrams/pfdview.h"
#include "diagrams/plotplanview.h"
#include "diagrams/vlgrafxdoc.h"

#include "controller/zovshell.h"
#include "controller/dragpayload.h"
#include "imports/list/idlist.h"
#include "resources/resource_ids.h"

#include "platform/clipboard.h"
#include "platform/globalmem.h"

template <class BASE>
const AFX_MSGMAP* CProjectDiagramView<BASE>::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Written out rather than through BEGIN_MESSAGE_MAP, whose definitions cannot take a template's
// parameter list. The ports switch is not here: the plot plan has no ports.
template <class BASE>
const AFX_MSGMAP* CProjectDiagramView<BASE>::GetThisMessageMap()
{
    using ThisClass = CProjectDiagramView;
    static const AFX_MSGMAP_ENTRY messageEntries[] = {
        ON_COMMAND(resources::ID_ZOOM_IN, &ThisClass::OnZoomIn)
        ON_UPDATE_COMMAND_UI(resources::ID_ZOOM_IN, &ThisClass::OnUpdateZoomIn)
        ON_COMMAND(resources::ID_ZOOM_OUT, &ThisClass::OnZoomOut)
        ON_UPDATE_COMMAND_UI(resources::ID_ZOOM_OUT, &ThisClass::OnUpdateZoomOut)
        {0, 0, 0, 0, nullptr, nullptr}};
    // The base map's address links the two tables, so a command not listed here is looked up in
    // BASE next.
    static const AFX_MSGMAP messageMap = {&BASE::GetThisMessageMap, &messageEntries[0]};
    return &messageMap;
}

// Windows gives the same number for the same format name, so a drag source registering that name
// matches. A view that refuses equipment keeps 0 as its format.
template <class BASE>
CProjectDiagramView<BASE>::CProjectDiagramView(Equipment equipment)
    : m_itemFormat(RegisterClipboardFormat(dragpayload::kInternalFormat)),
      m_equipmentFormat(equipment == Equipment::Taken ? RegisterClipboardFormat(dragpayload::kEquipmentFormat) : 0),
      m_takesEquipment(equipment == Equipment::Taken)
{
}

template <class BASE>
bool CProjectDiagramView<BASE>::HoldsItems(COleDataObject* data) const
{
    return data && data->IsDataAvailable(m_itemFormat);
}

template <class BASE>
bool CProjectDiagramView<BASE>::HoldsEquipment(COleDataObject* data) const
{
    // The flag is tested first, so the format 0 of a refusing view is not asked for.
    return m_takesEquipment && data && data->IsDataAvailable(m_equipmentFormat);
}

template <class BASE>
bool CProjectDiagramView<BASE>::ReadsItemDrag(COleDataObject* data, CIdList* ids) const
{
    ZovShell* shell = ZovShell::FromMainWindow();
    HGLOBAL__* payload = shell && data ? data->GetGlobalData(m_itemFormat) : nullptr;
    if (!payload)
        return false;
    CString view;
    // Without a list only the drag's source is checked, which is enough while entering; the drop
    // passes a list to be filled with the ids.
    const int read = ids ? shell->ReadDragIds(payload, view, ids) : shell->ReadDragSource(payload, view);
    // The handle belongs to this method once fetched, so it is freed whatever the reading
    // answered, and only after it.
    GlobalFree(payload);
    return read == 1;
}

template <class BASE>
bool CProjectDiagramView<BASE>::ReadsEquipmentDrag(COleDataObject* data, CString* code) const
{
    ZovShell* shell = ZovShell::FromMainWindow();
    HGLOBAL__* payload = shell && data ? data->GetGlobalData(m_equipmentFormat) : nullptr;
    if (!payload)
        return false;
    CString read;
    const int answer = shell->ReadEquipmentDrop(payload, read);
    GlobalFree(payload);
    // The code is handed over even when the answer is 0, so a caller should use it only after
    // true.
    if (code)
        *code = read;
    return answer != 0;
}

template <class BASE>
DROPEFFECT CProjectDiagramView<BASE>::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (HoldsItems(data)) {
        // Set to none first, so an item drag that cannot be read is refused for as long as it
        // stays over the view.
        m_dropEffect = DROPEFFECT_NONE;
        if (ReadsItemDrag(data, nullptr))
            m_dropEffect = (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        return m_dropEffect;
    }
    if (HoldsEquipment(data)) {
        m_dropEffect = DROPEFFECT_COPY;
        return m_dropEffect;
    }
    return BASE::OnDragEnter(data, keyState, point);
}

template <class BASE>
DROPEFFECT CProjectDiagramView<BASE>::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (HoldsItems(data) || HoldsEquipment(data))
        return m_dropEffect;
    return BASE::OnDragOver(data, keyState, point);
}

template <class BASE>
void CProjectDiagramView<BASE>::OnDragLeave()
{
    m_dropEffect = DROPEFFECT_NONE;
    BASE::OnDragLeave();
}

template <class BASE>
BOOL CProjectDiagramView<BASE>::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    CIdList ids;
    CString code;
    // Items go first: data holding both formats is treated as an item drag, even when its ids
    // cannot be read.
    if (HoldsItems(data)) {
        if (ReadsItemDrag(data, &ids))
            DropItems(ids, effect);
    } else if (HoldsEquipment(data) && ReadsEquipmentDrag(data, &code)) {
        DropEquipment(code.c_str(), point);
    }
    // The base class sees every drop, including those handled above, and its answer is the one
    // returned.
    return BASE::OnDrop(data, effect, point);
}

template <class BASE>
void CProjectDiagramView<BASE>::DropItems(const CIdList& ids, DROPEFFECT effect)
{
    // A move, or a copy with an empty list, leaves the view where it is.
    if (effect == DROPEFFECT_COPY && ids.GetCount() > 0)
        this->ScrollToObject(ids.GetAt(0));
}

template <class BASE>
bool CProjectDiagramView<BASE>::DropEquipment(const char* itemCode, CPoint point)
{
    ZovShell* shell = ZovShell::FromMainWindow();
    CVLGrafxDoc* document = this->GetGrafxDocument();
    if (!shell || !document || !itemCode)
        return false;
    // The flush after the component dialog draws the new component.
    const DWORD_PTR id = shell->AddNewComponent(itemCode, 0);
    // An id of 0 and a component with no shape in this document both end the drop with false.
    SK_Component* component = id ? document->FindComponentByObjectId(id) : nullptr;
    if (!component)
        return false;
    // The move has to come before the hook, which stores the place the shape has at that time.
    this->MoveComponentCenterTo(point, component);
    OnEquipmentPlaced(component);
    return true;
}

template <class BASE>
void CProjectDiagramView<BASE>::OnEquipmentPlaced(SK_Component*)
{
}

template <class BASE>
void CProjectDiagramView<BASE>::OnPortsVisible()
{
    // Any nonzero state switches to 0 and 0 switches to 1; the window is then marked for
    // redrawing.
    this->SetPinsVisible(this->GetPinsVisible() ? 0 : 1);
    this->Invalidate();
}

template <class BASE>
void CProjectDiagramView<BASE>::OnUpdatePortsVisible(CCmdUI* ui)
{
    ui->SetCheck(this->GetPinsVisible() ? 1 : 0);
}

// The plot plan view's zoom steps take its scale along; the others are the diagram view's.
template <class BASE>
void CProjectDiagramView<BASE>::OnZoomIn()
{
    // The call needs "this->" because ZoomIn belongs to a base that depends on the template
    // parameter. On the plot plan a step takes 40 % to 50 %.
    this->ZoomIn(kZoomStepPercent);
}

template <class BASE>
void CProjectDiagramView<BASE>::OnUpdateZoomIn(CCmdUI* ui)
{
    // The plot plan's ZoomIn makes the same test, so there the command is disabled exactly when a
    // step would answer false.
    ui->Enable(vl_can_zoom_in(this));
}

template <class BASE>
void CProjectDiagramView<BASE>::OnZoomOut()
{
    this->ZoomOut(kZoomStepPercent);
}

template <class BASE>
void CProjectDiagramView<BASE>::OnUpdateZoomOut(CCmdUI* ui)
{
    ui->Enable(vl_can_zoom_out(this));
}

// A view over another base needs its own line here; without it the program would compile but not
// link.
template class CProjectDiagramView<CBlockView>;
template class CProjectDiagramView<CPFDView>;
template class CProjectDiagramView<CPlotPlanView>;
