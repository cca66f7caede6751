// The "Components" page of the palettes bar: VELMARPalette, a plain window whose only child is
// the equipment palette (CEquipPalette), the list of equipment items an estimator drags into a
// project.
#pragma once

#include "platform/cstring.h"
#include "platform/listctrl.h"
#include "platform/wnd.h"

#include <string>
#include <vector>

// One equipment item of the class templates: its item code and a description of its class.
struct EquipmentItem
{
    std::string code;
    std::string description;
};

// The component models of the installed class templates, ordered by item code; the
// description joins the model's labels ("class label, sub-class label, third label").
std::vector<EquipmentItem> ListEquipmentItems();

// The drag text of an item, as the explorer and the diagrams read it: "x@#<item code>@#".
std::string EquipmentDragText(const std::string& code);

class CEquipPalette : public CWnd
{
    DECLARE_DYNCREATE(CEquipPalette)
public:
    // The dispatch member the palette's host calls once with the product name.
    static constexpr int kSetProductNameDispId = 4;
    static constexpr UINT kItemListId = 1;

    CEquipPalette();
    ~CEquipPalette() override;

    // Lists the equipment items of the product; always TRUE, as the host only passes the name on.
    BOOL SetProductName(LPCTSTR productName);
    const CString& GetProductName() const { return m_productName; }

    CListCtrl& GetItemList() { return m_items; }
    // Drags the item of the row as the explorer and the diagrams take equipment; the effect of
    // the drop, DROPEFFECT_NONE for a row that is not there.
    DWORD DragItem(int row);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnBeginDrag(NMHDR* notify, LRESULT* result);

private:
    void FillItems();

    CString m_productName;
    CListCtrl m_items;
    std::vector<EquipmentItem> m_listed;

    DECLARE_MESSAGE_MAP()
};

class VELMARPalette : public CWnd
{
    DECLARE_DYNAMIC(VELMARPalette)
public:
    VELMARPalette();
    ~VELMARPalette() override;

    CEquipPalette& GetEquipPalette() { return m_palette; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    CEquipPalette m_palette;
    // The items are listed once the page is first shown.
    bool m_listed = false;

    DECLARE_MESSAGE_MAP()
};
