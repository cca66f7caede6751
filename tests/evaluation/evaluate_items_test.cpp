// Evaluating a part of the project in place: the card text of several components (openings first
// and marked, drawing marks, areas in order, one source), the checks with their messages, and what
// a run shows afterwards: the error list on engine messages, else the item report.
#include "controller/evaluationops.h"
#include "controller/itemops.h"
#include "controller/itemcards.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/cards.h"
#include "imports/project_model/zovlib.h"
#include "platform/framewnd.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The type part is padded to 14 columns and the tag starts in column 15, as in "DCP CENTRIF
// P-901" below. The "Q" line of ShortOpeningCards repeats this name literally, so the two must
// change together.
constexpr const char* kOpeningKey = "BSTLOPN       OPN-1";
constexpr const char* kHtmlItemReportSetting = "View Evaluation Item Report";

// The helpers change two things separately: the stored project, through short-lived CvlProject
// objects that are committed, and the object tree, where a new item is added by its own call. The
// exchanger and the pump lie in the main area, the drum in the utilities area, and the drum's
// specification is incomplete until CompleteTheDrum runs.
class EvaluateItemsTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        SetSetting(kHtmlItemReportSetting, 3);
    }

    // Dereferences the shell's tree unchecked, so it may be called only while the shell has one.
    CZOVObjTree& Tree() { return *m_shell->GetObjTree(); }
    DWORD_PTR Id(const std::string& name, const char* area) { return Tree().GetVlCompId("PROJ", area, name.c_str()); }
    DWORD_PTR AreaId(const char* area) { return Tree().GetAreaId("PROJ", area); }

    // A failed ASSERT ends this helper, not the test that called it, and the test then runs on
    // with the component unchanged or half set.
    void SetValues(const std::string& name, const std::vector<std::pair<const char*, const char*>>& values)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(component.IsValid()) << name;
        for (const auto& [slot, value] : values)
            ASSERT_TRUE(component.SetValue(slot, value)) << slot;
        ASSERT_TRUE(component.Commit());
    }
    // The height is the value the drum lacks; without it every evaluation that includes the drum
    // is refused. Value and unit are stored as two lines of one slot.
    void CompleteTheDrum() { SetValues(m_drum, {{"CpHeight", "3\nM"}}); }

    // The structure opening of the main area, tagged "OPN1", with a card text of short lines, and
    // the pump placed in it.
    void AddOpeningForThePump()
    {
        {
            // The block ends the life of this project object before the tree is changed and before
            // SetValues opens a project of its own.
            CvlProject project(0, kProject, "BaseCase");
            CvlProjectObject area("Main Area", 0, &project);
            CvlProjectObject opening(kOpeningKey, VL_CLASS_COMPONENT, &area, 1);
            ASSERT_TRUE(opening.IsValid());
            opening.SetValue("Display Name", kOpeningKey);
            // Stored in lower case while the pump refers to "OPN1", so the opening is found only
            // if the tags are compared without regard to case.
            opening.SetValue("CpUserTag", "opn1");
            ASSERT_TRUE(opening.Commit());
            const std::string file = opening.FnWithPath().str();
            // The card text is written after the commit, because it must replace what the commit
            // stored. The write stands between _vl_ld_32 and _vl_ld_34 on the same file, as
            // elsewhere in these tests.
            ASSERT_TRUE(_vl_ld_32(file.c_str()));
            ASSERT_TRUE(projmodel::WriteCardText(file.c_str(), kOpeningKey, ShortOpeningCards()));
            ASSERT_TRUE(_vl_ld_34(file.c_str()));
        }
        // The tree gets the opening by its own call; the order check later asks the tree for the
        // opening's id by this same key.
        ASSERT_NE(Tree().AddVlComp("PROJ", "Main Area", kOpeningKey, kOpeningKey, "BSTLOPN"), 0u);
        SetValues(m_pump, {{"CpStructureTag", "OPN1"}});
    }
    // The two areas as the report group "Process" (number 3) of a report-group view; answers
    // the group's id. The main area comes first in the group.
    DWORD_PTR GroupBothAreas()
    {
        // For each area the project object is closed before the row information is rebuilt, so the
        // rebuild comes after the new group values are stored.
        for (const char* area : {"Main Area", "Utilities Area"}) {
            {
                CvlProject project(0, kProject, "BaseCase");
                CvlProjectObject object(area, VL_CLASS_AREA, &project);
                EXPECT_TRUE(object.IsValid()) << area;
                object.SetValue("ArReportGroupTitle", "Process");
                object.SetValue("ArReportGroupNumber", 3.0);
                object.Commit();
            }
            m_shell->RebuildItemListInfo(AreaId(area));
        }
        m_frame = new CFrameWnd;   // frees itself when destroyed
        EXPECT_TRUE(m_frame->Create(nullptr, "Main"));
        auto* view = dynamic_cast<CZOVRGProjView*>(m_shell->CreateProjectView(m_frame));
        // An EXPECT with an explicit return, since a fatal gtest assertion cannot be used in a
        // function that returns a value. The answer 0 then stands for a failed setup.
        EXPECT_NE(view, nullptr);
        if (!view)
            return 0;
        // The source goes in before its areas, and the main area before the utilities area; the
        // checks below expect the group to keep that order.
        CIdList ids;
        ids.AddTail(Tree().GetSourceId("PROJ"));
        ids.AddTail(AreaId("Main Area"));
        ids.AddTail(AreaId("Utilities Area"));
        view->AddItems(&ids);
        CIdList areas;
        EXPECT_EQ(view->GetReportGroupAreas(3, areas), 1);
        EXPECT_EQ(areas.GetCount(), 2);
        EXPECT_EQ(areas.GetAt(0), AreaId("Main Area"));
        return 3;
    }
    void TearDown() override
    {
        // The frame goes before the base class tears down, as the view inside it was made by the
        // shell.
        if (m_frame)
            m_frame->DestroyWindow();
        EvaluationTest::TearDown();
    }
    // Null unless GroupBothAreas ran. Not an owning pointer, and a second call of GroupBothAreas
    // in one test would lose the first frame without destroying it.
    CFrameWnd* m_frame = nullptr;

    // The "Q" line is 21 characters long, far short of the column where "REMOVE" belongs, so
    // marking it has to pad with 42 blanks: 21 + 42 = 63.
    static std::string ShortOpeningCards() { return "R PROJECT Plant\nR CLASS 1705\nQ BSTLOPN       OPN-1\nV CpUserTag"; }

    static std::string StoredCards(const std::string& name)
    {
        // Read from the stored project at the moment of the call, so an expected text must be
        // built after the last change to the components it names.
        return CvlZOVLib::GetObjectCards("proj", name.c_str()).str();
    }
    static std::string WithColumn21(std::string cards, char mark)
    {
        // Index 20 is column 21. Unlike itemcards::MarkDrawing this pads nothing: the first line
        // must already reach that column, or the mark would land in the next card or past the end.
        cards[20] = mark;
        return cards;
    }
};

TEST_F(EvaluateItemsTest, SelectedComponentsMakeOneCardTextWithTheirOpeningFirstAndMarked)
{
    CompleteTheDrum();
    // The two slots lead to different drawing marks: the attached exchanger gets '1' in column 21,
    // the drum with a volumetric model gets '2', and the pump, which has neither, stays unmarked.
    SetValues(m_exchanger, {{"__vl_PID_Is_Attached", "1"}});
    SetValues(m_drum, {{"CpVolumetricModel", "VM-1"}});
    // The exchanger and the drum come first in the selection, so the main area comes first.
    CIdList ids;
    for (const DWORD_PTR id : {Id(m_exchanger, "Main Area"), Id(m_drum, "Utilities Area"), Id(m_pump, "Main Area")})
        ids.AddTail(id);

    // One run prices what the card text names: both areas' components in one report. (The cost
    // tables hold no row for a structure opening, so the opening joins the area afterwards.)
    ASSERT_EQ(m_shell->EvaluateItems(&ids), 1);
    // The report is read before the opening is added. It must name components of both areas, which
    // shows that one run covered the whole selection.
    const std::string report = File("TEMP.CCI");
    for (const char* item : {"E-101", "P-101", "V-201"})
        EXPECT_NE(report.find(item), std::string::npos) << item;
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());

    // The selection in ids is not touched: the opening is never selected, and comes in only
    // through the pump's structure tag.
    AddOpeningForThePump();
    CString source, cards;
    CIdList evaluated;
    // Collects the text and the ids without running the engine, so the opening can be checked here
    // although it could not be priced.
    ASSERT_EQ(ZovShell::EvaluationOps::CollectItemCards(*m_shell, &ids, source, cards, evaluated), 1);

    // The opening's key card is padded to its 63rd column before "REMOVE" goes in.
    const std::string markedOpening = "R PROJECT Plant\nR CLASS 1705\nQ BSTLOPN       OPN-1" + std::string(42, ' ') +
                                      "REMOVE\nV CpUserTag";
    // Within the main area the opening moves ahead of the exchanger, although it belongs to the
    // pump, the last component selected. The utilities area follows with the drum, which was
    // selected before the pump.
    const std::string expected = StoredCards("Main Area") + "\n" + markedOpening + "\n" +
                                 WithColumn21(StoredCards(m_exchanger), '1') + "\n" + StoredCards(m_pump) + "\n" +
                                 StoredCards("Utilities Area") + "\n" + WithColumn21(StoredCards(m_drum), '2');
    EXPECT_EQ(cards.str(), expected);
    EXPECT_EQ(source.str(), "PROJ");
    // The ids run in another order than the cards: here the opening stands directly before the
    // pump that needs it, after the exchanger, while in the card text it precedes both.
    const std::vector<DWORD_PTR> order = {AreaId("Main Area"),      Id(m_exchanger, "Main Area"),
                                          Id(kOpeningKey, "Main Area"), Id(m_pump, "Main Area"),
                                          AreaId("Utilities Area"), Id(m_drum, "Utilities Area")};
    // Fatal, because the loop below indexes order by the count of evaluated and would run past its
    // end if there were more ids.
    ASSERT_EQ(evaluated.GetCount(), static_cast<int>(order.size()));
    for (int i = 0; i < evaluated.GetCount(); ++i)
        EXPECT_EQ(evaluated.GetAt(i), order[static_cast<std::size_t>(i)]) << i;
}

TEST_F(EvaluateItemsTest, MarksFillShortLinesAndKeepTheNextCard)
{
    // The marker is held as a function so that calls with and without a mark character share one
    // table.
    struct Case
    {
        std::string cards;
        std::function<void(std::string&)> mark;
        std::string expected;
    };
    // "REMOVE" overwrites columns 64 to 69 of the "Q" line, wherever that line stands: of 73
    // characters, 63 stay in front and 4 behind. The drawing mark overwrites column 21 of the
    // first line: "R X" takes 17 blanks to reach 20 characters, and the line of 31 keeps 20 before
    // the mark and 10 after it.
    const Case cases[] = {
        {"Q A\nV X", [](std::string& c) { itemcards::MarkRemoved(c); }, "Q A" + std::string(60, ' ') + "REMOVE\nV X"},
        {"R 1\nR 2\nQ B" + std::string(70, '.'), [](std::string& c) { itemcards::MarkRemoved(c); },
         "R 1\nR 2\nQ B" + std::string(60, '.') + "REMOVE" + std::string(4, '.')},
        {"R X", [](std::string& c) { itemcards::MarkDrawing(c, '2'); }, "R X" + std::string(17, ' ') + "2"},
        {"R" + std::string(30, '-') + "\nQ", [](std::string& c) { itemcards::MarkDrawing(c, '1'); },
         "R" + std::string(19, '-') + "1" + std::string(10, '-') + "\nQ"},
    };
    for (const Case& c : cases) {
        // The markers change the text in place, so they work on a copy; the untouched text labels
        // a failure.
        std::string cards = c.cards;
        c.mark(cards);
        EXPECT_EQ(cards, c.expected) << c.cards;
    }
}

TEST_F(EvaluateItemsTest, AreasOfTwoSourcesAreRefusedNamingThem)
{
    // The second source exists in the tree only and has no stored project here, which is enough
    // because the selection is refused before any evaluation.
    ASSERT_NE(Tree().AddSource("PROJ0001", "PROJ0001", ZOV_ORIGIN_IMPORT), 0u);
    ASSERT_NE(Tree().AddArea("PROJ0001", "Imported Area", "Imported Area", ZOV_ORIGIN_IMPORT), 0u);
    const DWORD_PTR imported = Tree().AddVlComp("PROJ0001", "Imported Area", "DCP CENTRIF   P-901", "P-901");
    ASSERT_NE(imported, 0u);
    CIdList ids;
    ids.AddTail(Id(m_exchanger, "Main Area"));
    ids.AddTail(imported);
    // The answer is queued before the call, since the box opens and must be answered while
    // EvaluateItems is still running.
    m_dialogs->AnswerNextBox(IDOK);

    EXPECT_EQ(m_shell->EvaluateItems(&ids), 0);
    EXPECT_EQ(LastBoxText(), "Can't evaluate items of more than one source together: PROJ, PROJ0001.");
    EXPECT_FALSE(Exists("TEMP.CCI"));
}

TEST_F(EvaluateItemsTest, IncompleteSpecificationsAreNamedAndNothingIsEvaluated)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<int()> evaluate;
        const char* message;   // none: no message box
    };
    // Writes over the area's card text without a commit; a slot holding "?" is enough to make the
    // area incomplete. A later commit of the area would store it anew and undo this.
    const auto incompleteUtilitiesArea = [this] {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject area("Utilities Area", VL_CLASS_AREA, &project);
        const std::string file = area.FnWithPath().str();
        ASSERT_TRUE(_vl_ld_32(file.c_str()));
        ASSERT_TRUE(projmodel::WriteCardText(file.c_str(), "Utilities Area", "Q Utilities Area\nV ArAreaLength ?"));
        ASSERT_TRUE(_vl_ld_34(file.c_str()));
    };
    // The name has a type part but no tag. The component is committed first so that its file
    // exists when the card text is written over it, then added to the tree.
    const auto shortNamedComponent = [this] {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject area("Main Area", 0, &project);
        CvlProjectObject component("DCP CENTRIF", VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(component.Commit());
        // A complete card text: only the name keeps it from being evaluated.
        const std::string file = component.FnWithPath().str();
        ASSERT_TRUE(_vl_ld_32(file.c_str()));
        ASSERT_TRUE(projmodel::WriteCardText(file.c_str(), "DCP CENTRIF", "Q DCP CENTRIF"));
        ASSERT_TRUE(_vl_ld_34(file.c_str()));
        ASSERT_NE(Tree().AddVlComp("PROJ", "Main Area", "DCP CENTRIF", "DCP CENTRIF"), 0u);
    };
    // The exchanger alone could be evaluated; the drum beside it makes the whole selection fail.
    const auto both = [this] {
        CIdList ids;
        ids.AddTail(Id(m_exchanger, "Main Area"));
        ids.AddTail(Id(m_drum, "Utilities Area"));
        return m_shell->EvaluateItems(&ids);
    };
    const auto wholeProject = [this] { return ZovShell::EvaluationOps::EvaluateProjectInPlace(*m_shell, Tree().GetSourceId("PROJ")); };
    // Set by the prepare step of the report group case and read later by its evaluate step, hence
    // the captures by reference.
    DWORD_PTR group = 0;
    // The cases share one project and run in this order. The component cases must precede those
    // that spoil the utilities area, which stays spoiled afterwards. From then on both the area
    // and its drum are incomplete, and the message names the areas: they are checked before the
    // components.
    const Case cases[] = {
        {"incomplete component", [] {}, [this] { return ZovShell::EvaluationOps::EvaluateItem(*m_shell, "PROJ", "Utilities Area", m_drum.c_str()); },
         "Can't evaluate item \"DVT CYLINDER  V-201\", because the specification is incomplete."},
        {"area with an incomplete component", [] {}, [this] { return ZovShell::EvaluationOps::EvaluateArea(*m_shell, "PROJ", "Utilities Area"); },
         "Can't evaluate area, because one or more components' specifications are incomplete."},
        {"several items, one incomplete", [] {}, both,
         "Can't evaluate multiple items because one or more components' specifications are incomplete."},
        {"whole source, one component incomplete", [] {}, wholeProject,
         "Can't evaluate project because one or more components' specifications are incomplete."},
        {"whole source, second area incomplete", incompleteUtilitiesArea, wholeProject,
         "Can't evaluate project because one or more areas' specifications are incomplete."},
        // Grouping the areas stores them anew, so the second is made incomplete afterwards.
        {"report group, second area incomplete", [&] { group = GroupBothAreas(); incompleteUtilitiesArea(); },
         [&] { return ZovShell::EvaluationOps::EvaluateReportGroup(*m_shell, group); },
         "Can't evaluate report group Process because one or more areas' specifications are incomplete."},
        {"incomplete area", incompleteUtilitiesArea, [this] { return ZovShell::EvaluationOps::EvaluateArea(*m_shell, "PROJ", "Utilities Area"); },
         "Can't evaluate area, because area specifications are incomplete."},
        {"name of 14 characters", shortNamedComponent,
         [this] { return ZovShell::EvaluationOps::EvaluateItem(*m_shell, "PROJ", "Main Area", "DCP CENTRIF"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Counted after the prepare step, so that a box shown there would not be taken for one of
        // the evaluation.
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (c.message)
            m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(c.evaluate(), 0);
        if (c.message) {
            ASSERT_EQ(m_dialogs->Boxes().size(), boxes + 1);
            EXPECT_EQ(LastBoxText(), c.message);
            EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Message");
        } else {
            // The name is refused silently: the answer is 0 as for the others, but no box opens.
            EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
        }
        // No case may start the engine, so neither file may appear at any point in the loop.
        EXPECT_FALSE(Exists("TEMP.CCI"));
        EXPECT_FALSE(Exists("TEMP_IRP.HTM"));
    }
}

TEST_F(EvaluateItemsTest, ACleanRunShowsTheItemReportAndEngineMessagesTheErrorList)
{
    // From the component's menu: evaluated into "TEMP.CCI", then its item report.
    EXPECT_EQ(ZovShell::ItemOps::DoComponentCommand(*m_shell, Id(m_exchanger, "Main Area"), "Evaluate Item"), 1);
    EXPECT_NE(File("TEMP.CCI").find("E-101"), std::string::npos);
    ASSERT_TRUE(Exists("TEMP_IRP.HTM"));
    EXPECT_NE(File("TEMP_IRP.HTM").find("E-101"), std::string::npos);
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());
    EXPECT_NE(File("zov_res.log").find("[Evaluate Item]"), std::string::npos);

    // Tables that cannot be read stop the engine with a fatal message: the error list opens on
    // the run's messages and no item report follows.
    ::DeleteFile(platform::PathJoin(m_folder, "TEMP_IRP.HTM").c_str());
    // The first run's report page is deleted and the tables are switched only now, after a run
    // that succeeded. Otherwise the page left behind would hide whether the failed run made one.
    costing::SetTablesFolderForTesting(platform::PathJoin(m_sandbox.Root().string(), "no-tables"));
    EXPECT_EQ(ZovShell::EvaluationOps::EvaluateComponentObject(*m_shell, "PROJ", "Main Area", m_pump.c_str(), "TEMP.CCI"), 0);
    // The list was empty after the first run, so these lines belong to the second.
    EXPECT_FALSE(zov_dlgs_error_list_lines().empty());
    EXPECT_FALSE(Exists("TEMP_IRP.HTM"));
}

TEST_F(EvaluateItemsTest, AWholeSourceIsEvaluatedAsOneCardText)
{
    // The drum has to be completed first; with it incomplete the same call is refused before the
    // engine starts.
    CompleteTheDrum();
    EXPECT_EQ(ZovShell::EvaluationOps::EvaluateProjectInPlace(*m_shell, Tree().GetSourceId("PROJ")), 1);
    const std::string report = File("TEMP.CCI");
    for (const char* item : {"E-101", "P-101", "V-201"})
        EXPECT_NE(report.find(item), std::string::npos) << item;
    EXPECT_TRUE(zov_dlgs_error_list_lines().empty());
}

} // namespace
