// The OLE classes of the project document and its frames: made by class name as archives and
// templates make them, the sizes an embedding would use, the in-place frame's bars, and the child
// frame that always shows maximised.
#include "app/childfrm.h"
#include "app/ipframe.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovtestitems.h"
#include "platform/dc.h"
#include "platform/mdi.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OleClasses, AreMadeByClassNameWithTheirBases)
{
    struct Case
    {
        const char* name;
        const CRuntimeClass* base;
        UINT schema;
    };
    // A schema of 0xFFFF is what MFC gives a class that is not declared serial; the container
    // item, with schema 0, is the serial one here.
    const Case cases[] = {
        {"CZovtestCntrItem", RUNTIME_CLASS(COleClientItem), 0},
        {"CInPlaceFrame", RUNTIME_CLASS(COleIPFrameWnd), 0xFFFF},
        {"CChildFrame", RUNTIME_CLASS(SECWorksheetWnd), 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRuntimeClass* record = CRuntimeClass::FromName(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_wSchema, c.schema);
        // CreateObject gives the caller ownership. No window is created for the two frames, so
        // they can be deleted directly like any other object.
        const std::unique_ptr<CObject> made(record->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsKindOf(c.base));
    }
    // The server item exists only on a document: never made by name.
    const CRuntimeClass* server = CRuntimeClass::FromName("CZovtestSrvrItem");
    // The class is registered by name, so the lookup succeeds, but it has no creator function and
    // CreateObject answers null.
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->CreateObject(), nullptr);
}

TEST(OleItems, TheListShowsAs3000By3000AndAnEmbeddedObjectLiesAt10To210)
{
    CZovtestDoc document;
    // The item and the embedded object below are declared after the document they belong to, so
    // both are destroyed while it still exists.
    const std::unique_ptr<COleServerItem> item(document.OnGetEmbeddedItem());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CZovtestSrvrItem)));
    EXPECT_EQ(item->GetDocument(), &document);
    EXPECT_TRUE(item->IsAutoDelete());

    // Starts from a size that is not the expected one, so an OnGetExtent that answers true without
    // writing would be noticed.
    CSize extent(1, 1);
    EXPECT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, extent));
    EXPECT_EQ(extent, CSize(3000, 3000));
    EXPECT_FALSE(item->OnGetExtent(DVASPECT_ICON, extent));

    CImageDC dc(40, 40);
    CSize size;
    EXPECT_TRUE(item->OnDraw(&dc, size));
    // Drawing leaves the context with a window of 3000 by 3000 units, the same as the extent,
    // which the anisotropic mode lets a container scale to its own rectangle.
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(3000, 3000));

    CZovtestCntrItem embedded(&document);
    EXPECT_EQ(embedded.GetDocument(), &document);
    CRect position;
    embedded.OnGetItemPosition(position);
    EXPECT_EQ(position, CRect(10, 10, 210, 210));
    EXPECT_FALSE(embedded.CanActivate());
}

class OleFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // The tool bars are registered before any test makes a frame that loads one of them.
        resources::RegisterProgramToolBars();
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Container"));
    }
    void TearDown() override { m_main->DestroyWindow(); }

    CMDIFrameWnd* m_main = nullptr;
};

TEST_F(OleFrames, TheInPlaceFramePutsItsToolBarIntoTheContainersFrame)
{
    // The frame is made through its runtime class, as a document template does, and ended with
    // DestroyWindow, not delete.
    auto* frame = static_cast<CInPlaceFrame*>(RUNTIME_CLASS(CInPlaceFrame)->CreateObject());
    ASSERT_TRUE(frame->Create(nullptr, "In place"));
    EXPECT_NE(frame->GetResizeBar().GetSafeHwnd(), nullptr);
    EXPECT_EQ(frame->GetResizeBar().GetDlgCtrlID(), static_cast<int>(AFX_IDW_RESIZE_BAR));
    ASSERT_NE(frame->GetDropTarget().GetRegisteredWindow(), nullptr);
    EXPECT_EQ(frame->GetDropTarget().GetRegisteredWindow()->GetSafeHwnd(), frame->GetSafeHwnd());

    // The second argument would be the container's document window. Without one the bar goes to
    // the main frame, and without a main frame, as tried below, the call answers false.
    ASSERT_TRUE(frame->OnCreateControlBars(m_main, nullptr));
    const CToolBar& bar = frame->GetToolBar();
    ASSERT_NE(bar.GetParent(), nullptr);
    // Handles are compared rather than pointers, because one window may be represented by
    // different wrapper objects.
    EXPECT_EQ(bar.GetParent()->GetSafeHwnd(), m_main->GetSafeHwnd());
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_EDIT_CUT));
    EXPECT_EQ(bar.GetDockingStyle(), CBRS_ALIGN_ANY);
    EXPECT_NE(bar.GetBarStyle() & CBRS_TOOLTIPS, 0u);
    EXPECT_FALSE(frame->OnCreateControlBars(nullptr, nullptr));
    frame->DestroyWindow();
}

TEST_F(OleFrames, AChildFrameAskedForNormalShowsMaximisedEveryTime)
{
    auto* child = static_cast<CChildFrame*>(RUNTIME_CLASS(CChildFrame)->CreateObject());
    ASSERT_TRUE(child->Create(nullptr, "List", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, m_main));
    child->ActivateFrame(SW_SHOWNORMAL);
    EXPECT_TRUE(child->IsMaximized());
    // Unlike the start page, a child frame really leaves the maximised state here. The second
    // activation therefore starts from a restored window and shows that the rule holds beyond the
    // first showing.
    child->MDIRestore();
    ASSERT_FALSE(child->IsMaximized());
    child->ActivateFrame(SW_SHOWNORMAL);
    EXPECT_TRUE(child->IsMaximized());
    child->DestroyWindow();
}

} // namespace
