// Deleting components, areas and streams: what is refused while a spreadsheet shows it, what the
// user is told, what leaves the project, and that the trees hear of it in one flush.
#include "controller/itemops.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "tests/explorer/itemedits_fixture.h"

namespace {

// The exchanger stands between the two deletable ids, so the delete has to carry on past a refused
// item, and the call still answers 1 although one of the three stayed.
TEST_F(ItemEdits, ThreeComponentsDeletedKeepTheOneInItsSpecSheetAndFlushOnce)
{
    OpenGXGridSpecDoc(m_exchanger.c_str());
    const std::string shown = Tree().GetNode(m_exchangerId)->DisplayName();
    CIdList ids;
    for (DWORD_PTR id : {m_pumpId, m_exchangerId, m_drumId})
        ids.AddTail(id);
    // One answer is queued because one refusal box is expected; the spec sheet opened above is
    // what provokes it.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ItemOps::DeleteComponents(*m_shell, &ids), 1);

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"This item " + shown +
                                                   " is currently being edited in the spec sheet. Can't delete it."});
    EXPECT_FALSE(InProject(m_pump));
    EXPECT_FALSE(InProject(m_drum));
    EXPECT_TRUE(InProject(m_exchanger));
    EXPECT_EQ(Tree().GetNode(m_pumpId), nullptr);
    EXPECT_NE(Tree().GetNode(m_exchangerId), nullptr);
    ASSERT_EQ(m_flushes.deleted.size(), 1u) << "one flush for the whole list";
    // The ids come in the order of the list, with the refused one left out.
    EXPECT_EQ(m_flushes.deleted[0], (std::vector<DWORD_PTR>{m_pumpId, m_drumId}));
}

TEST_F(ItemEdits, DeletingAMappedComponentRefreshesItsModelAndAnEmptyListDeletesNothing)
{
    const DWORD_PTR model = Tree().AddSimModel("PROJ", "Main Area", "B1", "B1", "HEATX");
    // The link is what ties the model to the component: the delete below also flushes an update,
    // and that update names the model alone.
    ASSERT_EQ(Tree().SetMappingLink(model, m_exchangerId), 1);
    EXPECT_EQ(ZovShell::ItemOps::DeleteComponent(*m_shell, m_exchangerId), 1);
    ASSERT_EQ(m_flushes.updated.size(), 1u);
    EXPECT_EQ(m_flushes.updated[0], std::vector<DWORD_PTR>{model});
    EXPECT_FALSE(InProject(m_exchanger));

    CIdList none;
    EXPECT_EQ(ZovShell::ItemOps::DeleteComponents(*m_shell, &none), 1);
    // Flushes add up over the test, so the size of 1 is the exchanger's from above; the empty list
    // answers 1 without a flush.
    EXPECT_EQ(m_flushes.deleted.size(), 1u) << "nothing more told";
    EXPECT_TRUE(InProject(m_pump));
}

TEST_F(ItemEdits, TheAskingDeletesFollowTheAnswerAndTheConfirmationSetting)
{
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(m_shell->ConfirmAndDeleteComponent(m_pumpId), 0);
    EXPECT_TRUE(InProject(m_pump));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->ConfirmAndDeleteComponent(m_pumpId), 1);
    EXPECT_FALSE(InProject(m_pump));
    EXPECT_EQ(m_shell->ConfirmAndDeleteComponent(AreaId("Main Area")), 0) << "an area is no component";

    ASSERT_TRUE(VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Confirmation", "Delete Component", 0));
    // The caches are cleared so that the 0 just written is what the next delete reads. No answer
    // is queued from here on, and the box count must not move.
    VlRegClearAllCaches();
    const std::size_t boxes = m_dialogs->Boxes().size();
    CIdList ids;
    ids.AddTail(m_drumId);
    EXPECT_EQ(m_shell->ConfirmAndDeleteComponents(&ids), 1);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes) << "deleted at once";
    EXPECT_FALSE(InProject(m_drum));
}

TEST_F(ItemEdits, AnAreaGoesWithItsComponentsUnlessTheAreaSpreadsheetIsOpen)
{
    CString areas;
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25001, areas));
    OpenGXGridSpecDoc(areas.c_str());
    const DWORD_PTR main = AreaId("Main Area");
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ItemOps::DeleteAreaItem(*m_shell, main), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"An area can not be deleted while Area Spreadsheet View is open!"});
    EXPECT_TRUE(AreaInProject("Main Area"));
    EXPECT_TRUE(m_flushes.deleted.empty());

    CloseAllOpenedGXGridSpecDocs(0);
    // The same call with the same id succeeds once the sheet is closed, so the open document was
    // the reason for the refusal.
    EXPECT_EQ(ZovShell::ItemOps::DeleteAreaItem(*m_shell, main), 1);
    EXPECT_FALSE(AreaInProject("Main Area"));
    EXPECT_FALSE(InProject(m_pump));
    EXPECT_TRUE(InProject(m_drum));
    ASSERT_EQ(m_flushes.deleted.size(), 1u);
    // The area's id ends the flush, after those of the components that went with it.
    EXPECT_EQ(m_flushes.deleted[0].back(), main);
    EXPECT_EQ(ZovShell::ItemOps::DeleteAreaItem(*m_shell, main), 0) << "no longer an area";
}

} // namespace
