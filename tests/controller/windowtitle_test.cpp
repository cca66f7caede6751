// The main window's title: the title-bar text per product, the version part, and the document
// part of an open project.
#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "imports/dialogs/zov_dlgs_startup.h"
#include "imports/registry/vlregistry.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

namespace {

// The registry service started for one product in a sandbox, ended again at scope exit.
struct ProductSession
{
    // The caches are cleared before the product starts, so values read for an earlier product
    // don't carry over. EXPECT is used because the fatal ASSERT macros can't be used in a
    // constructor.
    explicit ProductSession(const char* product)
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        EXPECT_TRUE(VlRegInitializeProduct(product, 0)) << product;
        InitTracerDLL(product);
    }
    // The caches go last, so that nothing cached while the product shuts down is left for the next
    // session.
    ~ProductSession()
    {
        InitTracerDLL("");
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }
};

TEST(WindowTitle, TitleFollowsProductSettingsAndProjectState)
{
    XdgSandbox sandbox;
    struct Case
    {
        const char* product;
        const char* title;           // per-user "Title", null for none
        const char* productTitle;    // "TitleBar - <product>", null for none
        const char* documentPart;
        const char* build;
        const char* expected;
    };
    // An empty "Title" counts like a missing one and gives "Tarvo". A missing product title leaves
    // its two surrounding blanks, hence "Tarvo  40.0". Build "17" turns 40.0 into 40.0.17 but
    // leaves the release part alone.
    const Case cases[] = {
        {"Plexo", nullptr, nullptr, nullptr, nullptr, "Tarvo  40.0 (Release 40.0 2024) - Plexo Edition"},
        {"Plexo", "Acme", "Estimator", nullptr, nullptr, "Acme Estimator 40.0 (Release 40.0 2024) - Plexo Edition"},
        {"Zov", nullptr, "Process", "Alpha (Base)", nullptr,
         "Alpha (Base) - Tarvo Process 40.0 (Release 40.0 2024) - Zov Edition"},
        {"TQN", "", "Quick", nullptr, "17", "Tarvo Quick 40.0.17 (Release 40.0 2024) - TQN Edition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Lives for one pass, so one product has ended before the next starts.
        ProductSession session(c.product);
        // The sandbox is shared by the rows, so null is written too: otherwise "Acme" from the
        // second row would still title the third.
        VlRegSetUserInfo(nullptr, "Title", c.title);
        CString productValue;
        productValue.Format("TitleBar - %s", c.product);
        VlRegSetUserInfo(nullptr, productValue.c_str(), c.productTitle);
        ZovShell shell(nullptr, nullptr);
        EXPECT_EQ(shell.BuildWindowTitle(c.documentPart, c.build).str(), c.expected);
    }
}

// A shell without a main window must answer 0 and not reach for the missing window.
TEST(WindowTitle, OperationsOnTheMainWindowAnswerZeroWithoutOne)
{
    XdgSandbox sandbox;
    ProductSession session("Plexo");
    ZovShell shell(nullptr, nullptr);
    EXPECT_EQ(ZovShell::ViewOps::RetitleProject(shell, "New", "Old", "Base", "Case", "/tmp/none.yqw"), 0);
    EXPECT_EQ(shell.CreateWorkspaceViews(), 0);
    EXPECT_EQ(shell.CreatePalettes(), 0);
    EXPECT_EQ(shell.CreateCapitalBasisView(), 0);
    EXPECT_EQ(ZovShell::ViewOps::ShowProjectViewTab(shell), 0);
    EXPECT_EQ(ZovShell::ViewOps::ExpandTreeItem(shell, 1, 1), 0);
    // The exception among these calls: with no palettes there is nothing left to remove, and that
    // counts as success.
    EXPECT_EQ(shell.RemovePalettes(), 1);
}

} // namespace
