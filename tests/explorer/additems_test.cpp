// Adding components by dropping equipment: the drop dialog, the pipeline-area rule, unique
// names, the user tag, and components filled from the shipped libraries.
#include "controller/itemlistinfo.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/specsheet.h"
#include "platform/msgbox.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/explorer/itemedits_fixture.h"
#include "platform/winapp.h"

#include <functional>
#include <string>

namespace {

// The cast is unchecked, so it may only be used on dialogs that really are CStandInDialog objects.
CStandInDialog* Form(CObject* dialog) { return static_cast<CStandInDialog*>(dialog); }

// Adds a pipeline area to the base fixture's project and wraps the drop in one call. Drop queues
// the answers first and then calls the shell, which consumes them while it runs; the remaining
// helpers look up what the drop left behind.
class AddItems : public ItemEdits
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, as the project and the tree are used right
        // after it.
        ItemEdits::SetUp();
        CvlProject project(0, kProject, "BaseCase");
        // The area is entered twice, as a committed project object and as a tree node, so that
        // both sides know it.
        CvlProjectObject pipes("Pipe Area", VL_CLASS_PIPELINE_AREA, &project, 1);
        ASSERT_TRUE(pipes.IsValid() && pipes.Commit());
        ASSERT_NE(Tree().AddArea("PROJ", "Pipe Area", "Pipe Area", ZOV_ORIGIN_USER), 0u);
    }
    // Drops the equipment on the area (0: none), the dialog answered with the name, tag and area.
    // Answers queued by then serve the dialogs after the drop dialog.
    DWORD_PTR Drop(const char* code, DWORD_PTR areaId, const char* name, const char* area, const char* tag = "",
                   std::string* preselected = nullptr, const std::function<void()>& thenAnswer = {})
    {
        // Queued before AddNewComponent is called, because the dialog is answered during that
        // call. The lambda copies the pointers, not the texts, so the arguments must live until
        // the call returns, which they do here.
        m_dialogs->AnswerNextDialog(IDOK, [=](CObject* dialog) {
            // Has to be read before the area is set below, or it would give the answer instead of
            // the preselection.
            if (preselected)
                *preselected = Form(dialog)->Get("area").str();
            EXPECT_TRUE(Form(dialog)->Set("name", name));
            EXPECT_TRUE(Form(dialog)->Set("user tag", tag));
            EXPECT_TRUE(Form(dialog)->Set("area", area));
        });
        // Runs after the drop dialog's answer is queued, so these answers come second in line.
        if (thenAnswer)
            thenAnswer();
        return m_shell->AddNewComponent(code, areaId);
    }
    // Gives the component's own name in the project, which differs from the display name: the
    // latter may carry a prefix such as "#1#".
    std::string Object(DWORD_PTR id)
    {
        CString source, area, name;
        Tree().GetInfoVlComp(id, source, area, name);
        return name.str();
    }
    int ClassOf(const std::string& name)
    {
        CvlProject project(0, kProject, "BaseCase");
        return CvlZOVLib::GetClassId(project.ProjectFile().c_str(), name.c_str());
    }
};

TEST_F(AddItems, ThePipelineAreaRuleRefusesWithItsTextsAndAllowsTheRest)
{
    // The cases try the rule from both sides: equipment is refused in the pipeline area and a pipe
    // line outside it, then each is accepted in the other place. "BAX" shows that some items other
    // than pipe lines are accepted in a pipeline area.
    struct Case
    {
        const char* code;
        const char* area;
        const char* refusal;   // null: added
    };
    const Case cases[] = {
        {"EHE FIXED T S", "Pipe Area", "Item not allowed in a pipeline area.  Item not created."},
        {"DCP CENTRIF", "Pipe Area", "Item not allowed in a pipeline area.  Item not created."},
        {"PPL PIPE LINE", "Main Area", "Item not allowed in anything other than a pipeline area.  Item not created."},
        {"PPL PIPE LINE", "Pipe Area", nullptr},
        {"EHE FIXED T S", "Main Area", nullptr},
        {"BAX", "Pipe Area", nullptr},
    };
    for (const Case& c : cases) {
        // The refusal; an added component's spec sheet opens beside the trees.
        if (c.refusal)
            m_dialogs->AnswerNextBox(IDOK);
        // An id of 0 means nothing was added. The two checks below use it to tie the outcome to
        // the expected refusal and to whether a spec sheet window exists.
        const DWORD_PTR id = Drop(c.code, AreaId(c.area), "X-1", c.area);
        EXPECT_EQ(id != 0, c.refusal == nullptr) << c.code << " in " << c.area;
        EXPECT_EQ(id != 0, CvlSpecSheetWindow::Find(Object(id).c_str()) != nullptr) << c.code;
        if (c.refusal) {
            EXPECT_EQ(BoxTexts().back(), c.refusal) << c.code;
        }
    }
}

TEST_F(AddItems, ADroppedComponentGetsItsNameTagAndAUniqueNameAndIsFlushedOnce)
{
    // A main window that leads to the controller, as the program's: the tree's notices then
    // fill each new node's list row.
    CWinApp app{"Add items"};
    auto* main = new ShellTestFrame<CFrameWnd>;   // frees itself when destroyed
    ASSERT_TRUE(main->Create(nullptr, "Main"));
    main->m_shell = m_shell.get();
    app.m_pMainWnd = main;
    // Its destructor also runs when an ASSERT leaves the test early. Being declared after app, it
    // is destroyed first, while app and the main window pointer are still valid.
    struct MainWindowGone
    {
        CWinApp& app;
        ~MainWindowGone()
        {
            app.m_pMainWnd->DestroyWindow();
            app.m_pMainWnd = nullptr;
        }
    } gone{app};
    // The marker differs from an empty text, so the check below also proves that the dialog was
    // shown and its area read.
    std::string preselected = "?";
    // The tag has 14 characters; the first 12, "TAG-01234567", are what the project and the list
    // row must hold.
    const DWORD_PTR id = Drop("DCP CENTRIF", 0, "P-101", "Main Area", "TAG-0123456789", &preselected);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(preselected, "") << "area id 0 preselects nothing";
    EXPECT_EQ(std::string(Tree().GetNode(id)->DisplayName()), "#1#P-101") << "the area holds a P-101";
    const std::string name = Object(id);
    EXPECT_NE(name, m_pump);
    EXPECT_EQ(ProjectSlot(name, "CpItemDescription"), "#1#P-101");
    EXPECT_EQ(ProjectSlot(name, "CpUserTag"), "TAG-01234567") << "a tag of at most 12 characters";
    // The list shows the tag at once, without a refresh.
    const auto* row = reinterpret_cast<const CZOVItemListInfo*>(Tree().GetNode(id)->GetData());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetUserTag().str(), "TAG-01234567");
    EXPECT_EQ(ParentArea(name), "Main Area");
    EXPECT_EQ(ClassOf(name), VL_CLASS_COMPONENT);
    // One flush holding one id: a second flush, or another id in the same one, would fail.
    EXPECT_EQ(m_flushes.added, (std::vector<std::vector<DWORD_PTR>>{{id}}));

    std::string shown;
    ASSERT_NE(Drop("DCP CENTRIF", AreaId("Utilities Area"), "P-9", "Utilities Area", "", &shown), 0u);
    EXPECT_EQ(shown, "Utilities Area");
    EXPECT_EQ(m_shell->AddNewComponent("", AreaId("Main Area")), 0u);
}

TEST_F(AddItems, LibraryCodesTakeTheirItemAndACancelledChoiceAddsNothing)
{
    // Builds an answer that sets one field. The pointers are captured by value, because pick has
    // returned by the time the dialog opens.
    const auto pick = [](const char* field, const char* value) {
        return [=](CObject* dialog) { EXPECT_TRUE(Form(dialog)->Set(field, value)); };
    };
    // Queues the library before the item, the order in which the two dialogs ask. It returns a
    // function so that Drop can run it after queueing its own answer.
    const auto choose = [&](const char* library, const char* item) {
        return [=, this] {
            m_dialogs->AnswerNextDialog(IDOK, pick("Library", library));
            m_dialogs->AnswerNextDialog(IDOK, pick("Item", item));
        };
    };
    const DWORD_PTR model = Drop("y", AreaId("Main Area"), "Flare", "Main Area", "", nullptr, choose("Packages", "PKG-FLARE"));
    ASSERT_NE(model, 0u);
    EXPECT_EQ(ClassOf(Object(model)), VL_CLASS_EML_COMPONENT);
    // The slot holds the amount and the currency in one text, split by a line break.
    EXPECT_EQ(ProjectSlot(Object(model), "CpEquipmentCost"), "620000\nUSD");

    const DWORD_PTR unitCost =
        Drop("LIB", AreaId("Main Area"), "Fence", "Main Area", "", nullptr, choose("SiteWorks", "UC-FENCE"));
    ASSERT_NE(unitCost, 0u);
    EXPECT_EQ(ClassOf(Object(unitCost)), VL_CLASS_UCL_COMPONENT);

    // Taken after the two successful drops, so that only a flush caused by the cancelled one can
    // change it.
    const std::size_t flushes = m_flushes.added.size();
    // The drop dialog itself is confirmed; it is the next dialog that is cancelled. The checks
    // after this make sure that no flush, tree node or project entry remains from the
    // half-finished drop.
    EXPECT_EQ(Drop("Y", AreaId("Main Area"), "Gone", "Main Area", "", nullptr,
                   [this] { m_dialogs->AnswerNextDialog(IDCANCEL); }),
              0u);
    EXPECT_EQ(m_flushes.added.size(), flushes);
    CIdList components;
    Tree().GetAreaVlCompIds(AreaId("Main Area"), components);
    for (int i = 0; i < components.GetCount(); ++i)
        EXPECT_EQ(std::string(Tree().GetNode(components.GetAt(i))->DisplayName()).find("Gone"), std::string::npos);
    EXPECT_FALSE(InProject("Y             Gone"));
}

} // namespace
