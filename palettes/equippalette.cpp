/*
 * Reads the equipment models from the installed template file, shows them in a two-column list and
 * lets a row be dragged out as text in a registered clipboard format. The page creates the palette
 * along with itself but fills it only when first shown, by passing it the product name. The
 * palette keeps its own copy of the listed items, and a row number is the index into that copy, so
 * the two must stay in the same order.
 */
#include "palettes/equippalette.h"

#include "controller/dragpayload.h"
#include "imports/base_object/filehold.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/vlregistry.h"
#include "platform/clipboard.h"
#include "platform/olesrvdoc.h"
#include "platform/paths.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CEquipPalette, CWnd)
IMPLEMENT_DYNAMIC(VELMARPalette, CWnd)

namespace {

// The component models of the templates: the record that labels every model by its item code.
constexpr const char* kModelLabelsRecord = "Labels";
constexpr int kCodeColumnWidth = 110;
constexpr int kDescriptionColumnWidth = 260;
constexpr int kProductNameLength = 255;
// Where the host first puts the palette; its size handling then lays it over the whole page.
constexpr RECT kFirstPaletteRect = {50, 50, 100, 100};

// Empty labels are skipped so that no stray commas appear: the labels "Pumps", "" and "Inline"
// give "Pumps, Inline".
std::string DescribeLabels(const std::string& labels)
{
    std::string description;
    for (const std::string& label : baseobj::SplitList(labels)) {
        if (label.empty())
            continue;
        if (!description.empty())
            description += ", ";
        description += label;
    }
    return description;
}

} // namespace

std::vector<EquipmentItem> ListEquipmentItems()
{
    std::vector<EquipmentItem> items;
    const std::string file = platform::PathJoin(CvlTemplateList::Folder(), baseobj::kInchPoundTemplateFile);
    baseobj::FileHold hold(file);
    CStrList* codes = nullptr;
    CStrList* labels = nullptr;
    // If the file does not load or the record cannot be read, the result is an empty list and no
    // message.
    if (!hold.Load() || !lo_load_list2_all(file.c_str(), kModelLabelsRecord, &codes, &labels))
        return items;
    // The lists read from the record belong to this function from here on and are freed on return.
    const std::unique_ptr<CStrList> ownCodes(codes), ownLabels(labels);
    // Codes and labels are paired by position, and the shorter list ends the loop, so a code
    // without labels is left out.
    for (int i = 0; i < codes->GetCount() && i < labels->GetCount(); ++i)
        items.push_back({codes->GetAt(i).str(), DescribeLabels(labels->GetAt(i).str())});
    // The stable sort keeps models with the same code in the order of the record.
    std::stable_sort(items.begin(), items.end(),
                     [](const EquipmentItem& a, const EquipmentItem& b) { return a.code < b.code; });
    return items;
}

std::string EquipmentDragText(const std::string& code)
{
    return "x@#" + code + "@#";
}

BEGIN_MESSAGE_MAP(CEquipPalette, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_NOTIFY(LVN_BEGINDRAG, CEquipPalette::kItemListId, &CEquipPalette::OnBeginDrag)
END_MESSAGE_MAP()

CEquipPalette::CEquipPalette() = default;
CEquipPalette::~CEquipPalette() = default;

int CEquipPalette::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // A result of -1 makes the creation of the whole palette fail. LVS_SINGLESEL fits the drag,
    // which carries one item.
    if (!m_items.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                        kItemListId))
        return -1;
    m_items.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_items.InsertColumn(0, "Item Code", LVCFMT_LEFT, kCodeColumnWidth);
    m_items.InsertColumn(1, "Description", LVCFMT_LEFT, kDescriptionColumnWidth);
    return 0;
}

void CEquipPalette::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive before the list exists, as it is created only in OnCreate.
    if (m_items.GetSafeHwnd())
        m_items.MoveWindow(0, 0, cx, cy);
}

BOOL CEquipPalette::SetProductName(LPCTSTR productName)
{
    m_productName = productName ? productName : "";
    FillItems();
    return TRUE;
}

void CEquipPalette::FillItems()
{
    // The items are kept even when there is no list window, so DragItem works without one.
    m_listed = ListEquipmentItems();
    if (!m_items.GetSafeHwnd())
        return;
    m_items.DeleteAllItems();
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        // The list has no sort style, so a row stays where it is inserted and its number matches
        // its index in m_listed.
        const int row = m_items.InsertItem(static_cast<int>(i), m_listed[i].code.c_str());
        m_items.SetItemText(row, 1, m_listed[i].description.c_str());
    }
}

void CEquipPalette::OnBeginDrag(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    DragItem(reinterpret_cast<NMLISTVIEW*>(notify)->iItem);
}

DWORD CEquipPalette::DragItem(int row)
{
    // A drag can begin with no row under it, in which case the row is -1.
    if (row < 0 || row >= static_cast<int>(m_listed.size()))
        return DROPEFFECT_NONE;
    const std::string payload = EquipmentDragText(m_listed[static_cast<std::size_t>(row)].code);
    COleDataSource source;
    // The size counts the characters only; no closing zero goes with the text.
    source.CacheData(RegisterClipboardFormat(dragpayload::kEquipmentFormat),
                     reinterpret_cast<const BYTE*>(payload.data()), payload.size());
    return source.DoDragDrop(DROPEFFECT_COPY);
}

BEGIN_MESSAGE_MAP(VELMARPalette, CWnd)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_SIZE()
END_MESSAGE_MAP()

VELMARPalette::VELMARPalette() = default;
VELMARPalette::~VELMARPalette() = default;

int VELMARPalette::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A palette that cannot be made leaves the page empty; the page itself still stands. Its
    // items are listed when the page is first shown.
    m_palette.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, kFirstPaletteRect, this, 0);
    return 0;
}

void VELMARPalette::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    // The flag is set only once there is a palette to fill, and after that hiding and showing the
    // page does not read the templates again.
    if (!bShow || m_listed || !m_palette.GetSafeHwnd())
        return;
    m_listed = true;
    // The extra byte leaves room for the closing zero after a name of full length.
    char product[kProductNameLength + 1] = {};
    VlRegGetProductName(product, sizeof product);
    m_palette.SetProductName(product);
}

void VELMARPalette::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_palette.GetSafeHwnd()) {
        m_palette.MoveWindow(0, 0, cx, cy);
        m_palette.Invalidate();
    }
}
