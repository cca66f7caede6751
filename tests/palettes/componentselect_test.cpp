// The component selection as the area menu's "Add Component" shows it: the installed classes as
// a tree by level, a search box that narrows the tree, and OK, Select and Cancel answering with
// the name and the chosen class's labels.
#include "imports/base_object/templates.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/dialog_bridge/modulehandles.h"
#include "imports/spec_mapping/componentselectdlg.h"
#include "platform/treectrl.h"

#include "dialog_script.h"
#include "isolated_settings.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CComponentSelectDlg;

// Runs the selection against the class templates of the test data. The array of texts plays the
// caller's variables: the name first, then the labels from the top level down to the class. A test
// fills it, calls Run with the dialog's actions and compares what is left in it.
class ComponentSelect : public ::testing::Test
{
protected:
    void SetUp() override { CvlTemplateList::SetFolder(std::string(VELMAR_DATA_DIR) + "/class_templates"); }
    void TearDown() override
    {
        // The template folder is set through a static call and would outlast this fixture, so it
        // is set again after each test.
        CvlTemplateList::SetFolder("");
        // An answer left over means that an expected dialog or message box never came up, which
        // the test's own checks might miss.
        EXPECT_TRUE(script.Responder().AllAnswersUsed());
    }

    // Runs the selection on the caller's texts; answers the result and leaves the texts as the
    // caller then holds them.
    int Run(platform::DialogActions actions)
    {
        // The actions have to be queued first, because the call below does not return until the
        // dialog has closed.
        script.Responder().DriveNextDialog(std::move(actions), Dlg::IDD);
        return dlgbridge_component_select(texts[0], texts[1], texts[2], texts[3], texts[4], 0);
    }

    static CTreeCtrl& Tree(CObject* dialog) { return *static_cast<CTreeCtrl*>(static_cast<Dlg*>(dialog)->GetDlgItem(Dlg::kClasses)); }

    // The tree's items, "<depth><text>" in display order.
    static std::vector<std::string> Items(CTreeCtrl& tree)
    {
        std::vector<std::string> items;
        // The walk goes from one visible item to the next, and children of a collapsed item are
        // not visible. The tests that look for classes at depth 2 therefore count on the tree
        // being shown expanded.
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item)) {
            int depth = 0;
            for (HTREEITEM up = tree.GetParentItem(item); up; up = tree.GetParentItem(up))
                ++depth;
            items.push_back(std::to_string(depth) + tree.GetItemText(item).str());
        }
        return items;
    }

    // Takes the first visible item with exactly this text, or null when the search has hidden it
    // or it does not exist.
    static HTREEITEM Find(CTreeCtrl& tree, const char* text)
    {
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
            if (tree.GetItemText(item) == text)
                return item;
        return nullptr;
    }

    std::vector<std::string> Texts() const
    {
        return {texts[0].str(), texts[1].str(), texts[2].str(), texts[3].str(), texts[4].str()};
    }

    IsolatedSettings settings;
    DialogScript script;
    CString texts[5];
};

TEST_F(ComponentSelect, TheTreeListsTheInstalledClassesByLevel)
{
    std::vector<std::string> shown;
    EXPECT_EQ(Run(platform::DialogActions()
                      .Then([&](CObject* dialog, platform::DialogDriver&) { shown = Items(Tree(dialog)); })
                      .Escape()),
              0);
    // Every class of the templates is a leaf under its upper levels, each level once.
    const std::vector<baseobj::ComponentClass> classes = baseobj::InstalledComponentClasses();
    ASSERT_FALSE(classes.empty());
    for (const baseobj::ComponentClass& entry : classes) {
        // Several classes can share a top level, yet its label must be counted once at depth 0.
        // The class's own label is looked for at depth 2, below the middle level.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "0" + entry.labels[0]), 1) << entry.code;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "2" + entry.labels[2]), 1) << entry.code;
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "1Vessels"), 1) << "two vessel classes share their level";
    EXPECT_EQ(Texts(), (std::vector<std::string>(5))) << "Cancel leaves the caller's texts";
}

TEST_F(ComponentSelect, AClassChosenInTheTreeOrFoundByTheSearchComesBackWithTheName)
{
    struct Case
    {
        const char* how;
        std::function<void(CObject*, platform::DialogDriver&)> choose;
        std::vector<std::string> expected;
    };
    // A search that leaves a single class also chooses it, so Enter works without a click in the
    // tree. Case does not matter: "centrifugal p" fits "Centrifugal pump" but not "Centrifugal
    // compressor". The last case finds its class by the item code, as "dgc" is not part of the
    // label.
    const std::vector<Case> cases = {
        {"chosen in the tree",
         [](CObject* dialog, platform::DialogDriver&) {
             CTreeCtrl& tree = Tree(dialog);
             ASSERT_TRUE(tree.SelectItem(Find(tree, "Horizontal drum")));
         },
         {"D-1", "Process equipment", "Vessels", "Horizontal drum", ""}},
        {"the only class the search finds",
         [](CObject*, platform::DialogDriver& driver) { ASSERT_TRUE(driver.SetText(Dlg::kSearch, "centrifugal p")); },
         {"D-1", "Process equipment", "Pumps", "Centrifugal pump", ""}},
        {"typed by its item code", [](CObject*, platform::DialogDriver& driver) { driver.SetText(Dlg::kSearch, "dgc centrif"); },
         {"D-1", "Process equipment", "Compressors", "Centrifugal compressor", ""}},
    };
    for (const Case& c : cases) {
        // Only the name is cleared. The labels of the round before stay in the other texts, so the
        // second round opens with "Horizontal drum" as the caller's class and the search has to
        // replace it.
        texts[0] = "";
        const int answer = Run(platform::DialogActions().Type(Dlg::kName, "D-1").Then(c.choose).Enter());
        EXPECT_EQ(answer, Dlg::kAnswerOk) << c.how;
        EXPECT_EQ(Texts(), c.expected) << c.how;
    }
}

TEST_F(ComponentSelect, TheCallersClassStartsChosenAndSelectHandsTheChoiceToTheClassification)
{
    // The three labels must name a class along its whole path, from top level to leaf, for the
    // tree to open with that class selected.
    texts[0] = "P-7";
    texts[1] = "Process equipment";
    texts[2] = "Pumps";
    texts[3] = "Centrifugal pump";
    CString chosen;
    EXPECT_EQ(Run(platform::DialogActions()
                      .Then([&](CObject* dialog, platform::DialogDriver&) {
                          // The selection is read inside the dialog's run, before the click on
                          // Select, since the tree is gone once Run returns.
                          CTreeCtrl& tree = Tree(dialog);
                          chosen = tree.GetItemText(tree.GetSelectedItem());
                      })
                      .Click(Dlg::kSelect)),
              Dlg::kAnswerSelect);
    EXPECT_EQ(chosen, "Centrifugal pump");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"P-7", "Process equipment", "Pumps", "Centrifugal pump", ""}));
}

TEST_F(ComponentSelect, OkWithoutANameOrAClassSaysWhatIsMissingAndKeepsTheDialog)
{
    // One answer for each of the three refusals expected below; TearDown checks that none is left.
    script.AnswerBox(IDOK);
    script.AnswerBox(IDOK);
    script.AnswerBox(IDOK);
    bool openAfterRefusals = false;
    // The third refusal is the subtle one. Searching "drum" narrows the tree to one class, but
    // "zzz" then hides everything, and a class that is no longer shown must not be accepted by
    // Enter.
    const int answer = Run(platform::DialogActions()
                               .Enter()                       // no name
                               .Type(Dlg::kName, "X-1")
                               .Enter()                       // no class
                               .Type(Dlg::kSearch, "drum")    // one class, then hidden by another search
                               .Type(Dlg::kSearch, "tower")
                               .Type(Dlg::kSearch, "zzz")
                               .Enter()                       // the search hides every class
                               .Then([&](CObject*, platform::DialogDriver& driver) { openAfterRefusals = driver.IsOpen(); })
                               .Escape());
    EXPECT_EQ(answer, Dlg::kAnswerCancel);
    EXPECT_TRUE(openAfterRefusals);
    const auto& boxes = script.Responder().Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].text.Find("name"), -1) << boxes[0].text.str();
    EXPECT_NE(boxes[1].text.Find("class"), -1) << boxes[1].text.str();
    EXPECT_NE(boxes[2].text.Find("class"), -1) << boxes[2].text.str();
    // The name X-1 was typed before Escape, yet none of it reaches the caller's texts.
    EXPECT_EQ(Texts(), (std::vector<std::string>(5)));
}

} // namespace
