// The "Components" page: the equipment palette fills its page, hears the product name, lists the
// templates' equipment and drags an item as the explorer and the diagrams take equipment.
#include "controller/dragpayload.h"
#include "imports/base_object/templates.h"
#include "imports/registry/vlregistry.h"
#include "palettes/equippalette.h"
#include "platform/clipboard.h"
#include "platform/dragdrop.h"
#include "platform/framewnd.h"
#include "tests/palettes/isolated_settings.h"
#include "tests/platform/qt_test_env.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window that keeps the equipment text of the last drop on it.
class EquipmentTarget : public COleDropTarget
{
public:
    // Enter and over both answer copy, so the drag stays accepted until the drop and DragItem can
    // end with DROPEFFECT_COPY.
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override
    {
        // At most 1024 bytes of the equipment format are asked for. If the data object gives none,
        // the drop is refused and the text of an earlier drop stays in place.
        const auto bytes = data->GetGlobalData(RegisterClipboardFormat(dragpayload::kEquipmentFormat), 1024);
        if (!bytes)
            return FALSE;
        // The bytes are kept as delivered and are not cut at a zero, so a stray terminator would
        // make the later comparison fail.
        dropped.assign(bytes->begin(), bytes->end());
        return TRUE;
    }
    std::string dropped;
};

class EquipPaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the GUI must run before a window is made, and the template folder and
        // product must be set before a test creates its page, because the tests read the list and
        // product name straight after Create.
        velmar_test::EnsureGui();
        CvlTemplateList::SetFolder(std::string(VELMAR_DATA_DIR) + "/class_templates");
        ASSERT_TRUE(VlRegInitializeProduct("Zov", 0));
        m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->MoveWindow(0, 0, 800, 800);
    }
    void TearDown() override
    {
        // Destroying the window also frees the frame, so there is no delete here and m_frame must
        // not be used afterwards. The page was local to the test body and is already gone.
        m_frame->DestroyWindow();
        VlRegTerminateProduct();
        // The folder is static state of the class and would otherwise carry over into the next
        // test.
        CvlTemplateList::SetFolder("");
    }

    // As a member this is built before SetUp and destroyed after TearDown, so the product is both
    // opened and closed inside the private settings.
    IsolatedSettings m_settings;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(EquipPaletteTest, ThePaletteCoversItsPageAndListsTheTemplatesEquipmentForTheProduct)
{
    VELMARPalette page;
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 500), m_frame, 59395));
    CEquipPalette& palette = page.GetEquipPalette();
    ASSERT_TRUE(palette.GetSafeHwnd());
    char product[256] = {};
    ASSERT_TRUE(VlRegGetProductName(product, sizeof product));
    EXPECT_EQ(palette.GetProductName().str(), product);

    // From 500 by 500, the first size shrinks both sides and the second makes the page narrower
    // but taller, so the palette has to follow in both directions.
    for (const CSize size : {CSize(300, 200), CSize(180, 640)}) {
        page.MoveWindow(0, 0, size.cx, size.cy);
        // Events run before measuring, so a layout done in answer to the resize has taken place.
        velmar_test::RunEventsFor(20);
        CRect inside, list;
        palette.GetClientRect(&inside);
        palette.GetItemList().GetClientRect(&list);
        EXPECT_EQ(inside.Width(), size.cx);
        EXPECT_EQ(inside.Height(), size.cy);
        EXPECT_EQ(list.Width(), size.cx);
    }

    const std::vector<EquipmentItem> items = ListEquipmentItems();
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(palette.GetItemList().GetItemCount(), static_cast<int>(items.size()));
    // The row stays -1 when no row has the code, which the check after the loop catches.
    int pump = -1;
    for (int row = 0; row < palette.GetItemList().GetItemCount(); ++row)
        if (palette.GetItemList().GetItemText(row, 0).str() == "DCP CENTRIF")
            pump = row;
    ASSERT_GE(pump, 0);
    EXPECT_FALSE(palette.GetItemList().GetItemText(pump, 1).IsEmpty());
    // Comparing only the ends needs at least two items with different codes.
    EXPECT_LT(items.front().code, items.back().code);
}

TEST_F(EquipPaletteTest, DraggingAnItemDeliversItsCodeBetweenTheMarkers)
{
    VELMARPalette page;
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 500), m_frame, 59395));
    CWnd target;
    ASSERT_TRUE(target.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_frame, 2));
    EquipmentTarget drops;
    ASSERT_TRUE(drops.Register(&target));

    CEquipPalette& palette = page.GetEquipPalette();
    int row = -1;
    for (int i = 0; i < palette.GetItemList().GetItemCount(); ++i)
        if (palette.GetItemList().GetItemText(i, 0).str() == "DCP CENTRIF")
            row = i;
    ASSERT_GE(row, 0);
    // The drop must be scripted before DragItem runs. The point 10, 10 lies inside the 100 by 100
    // target.
    platform::ScriptDrops({{&target, CPoint(10, 10), 0}});
    EXPECT_EQ(palette.DragItem(row), DROPEFFECT_COPY);
    EXPECT_EQ(drops.dropped, "x@#DCP CENTRIF@#");

    // Past the last row nothing is dragged.
    EXPECT_EQ(palette.DragItem(palette.GetItemList().GetItemCount()), DROPEFFECT_NONE);
    drops.Revoke();
}

} // namespace
