// The projects palette and its template variant: the stored projects of the current archive
// location, or the user's templates, each with its scenarios, rebuilt unless the user keeps them.
#include "imports/project_model/projectpaths.h"
#include "palettes/palettetrees.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "tests/controller/shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "name" for each item, with its children's lines indented below it.
void Describe(const CTreeCtrl& tree, HTREEITEM item, const std::string& indent, std::vector<std::string>& lines)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(indent + tree.GetItemText(item).str());
        Describe(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
}

std::vector<std::string> Lines(const CTreeCtrl& tree)
{
    std::vector<std::string> lines;
    Describe(tree, tree.GetRootItem(), "", lines);
    return lines;
}

class ImportPaletteTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_location = m_sandbox.Path("archive");
        projmodel::SetCurrentLocation(m_location.c_str());
        for (const char* scenario : {"Alpha/BaseCase", "Alpha/Case2", "Beta/BaseCase"})
            ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_location, scenario)));
        char templates[512] = {};
        ASSERT_TRUE(VlRegGetInstallDir("UserTemplatesDir", templates, sizeof templates));
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(templates, "Plant template", "BaseCase")));
    }
    void TearDown() override
    {
        projmodel::SetCurrentLocation("");
        m_frame->DestroyWindow();
        ShellTest::TearDown();
    }
    bool Make(CImportPalette& palette) { return palette.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), m_frame, 1); }

    CFrameWnd* m_frame = nullptr;
    std::string m_location;
};

TEST_F(ImportPaletteTest, ListsTheStoredProjectsOrTheUserTemplatesWithTheirScenarios)
{
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    ASSERT_EQ(projects.InitImportTree(1), 1);
    EXPECT_EQ(Lines(projects),
              (std::vector<std::string>{"Projects", "  Alpha", "    BaseCase", "    Case2", "  Beta", "    BaseCase"}));

    CImportPalette templates(m_shell.get());
    templates.SetTemplateMode(TRUE);
    ASSERT_TRUE(Make(templates));
    ASSERT_EQ(templates.InitImportTree(1), 1);
    EXPECT_EQ(Lines(templates), (std::vector<std::string>{"Templates", "  Plant template", "    BaseCase"}));

    // Kept as it is while the user's setting says so.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_location, "Gamma", "BaseCase")));
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "AutoReloadImport", 0));
    EXPECT_EQ(projects.InitImportTree(1), 0);
    EXPECT_EQ(Lines(projects).size(), 6u);
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "AutoReloadImport", 1));
    ASSERT_EQ(projects.InitImportTree(1), 1);
    EXPECT_EQ(Lines(projects).back(), "    BaseCase");
    EXPECT_EQ(Lines(projects).size(), 8u);
}

} // namespace
