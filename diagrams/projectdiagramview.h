// CProjectDiagramView: what the diagram views bound to the open project share, over the diagram
// view each of them extends (the block flow, process flow and plot plan views). It takes project
// items dragged from the explorer (a copy scrolls to the first item's component; the items are
// not added again) and, in the views that say so, library equipment dragged from the palettes: a
// new component of the dropped code, centred where it was dropped, whose place the view then
// stores its own way. It answers the zoom steps and offers the ports switch.
//
// The class is instantiated for the three diagram views only (projectdiagramview.cpp).
#pragma once

#include "diagrams/vlview.h"
#include "platform/cmdtarget.h"
#include "platform/dragdrop.h"

class CIdList;
class COleDataObject;
class SK_Component;

template <class BASE>
class CProjectDiagramView : public BASE
{
public:
    static constexpr float kZoomStepPercent = 10.0f;

    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT GetDropEffect() const { return m_dropEffect; }

    // The drop of project items: a copy shows where the first of them is drawn.
    void DropItems(const CIdList& ids, DROPEFFECT effect);
    // The drop of library equipment: the component the user adds (area and name in the component
    // dialog) is centred on the point and its place stored. False when no component came of it.
    bool DropEquipment(const char* itemCode, CPoint point);

    // The ports switch; bound by the views that show ports.
    afx_msg void OnPortsVisible();
    afx_msg void OnUpdatePortsVisible(CCmdUI* ui);
    afx_msg void OnZoomIn();
    afx_msg void OnUpdateZoomIn(CCmdUI* ui);
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateZoomOut(CCmdUI* ui);

protected:
    // Whether the view takes library equipment besides project items.
    enum class Equipment { Refused, Taken };

    explicit CProjectDiagramView(Equipment equipment);

    // A dropped equipment component was moved to its place; the move passes no hook, so each
    // view stores the new place here, or the next opening would lose it.
    virtual void OnEquipmentPlaced(SK_Component* component);

    DECLARE_MESSAGE_MAP()

private:
    // The item drag of the open project; false for any other data or another project's items.
    bool ReadsItemDrag(COleDataObject* data, CIdList* ids) const;
    // The equipment drag's item code; false for none.
    bool ReadsEquipmentDrag(COleDataObject* data, CString* code) const;
    bool HoldsItems(COleDataObject* data) const;
    bool HoldsEquipment(COleDataObject* data) const;

    UINT m_itemFormat = 0;
    UINT m_equipmentFormat = 0;
    bool m_takesEquipment = false;
    DROPEFFECT m_dropEffect = 0;
};
