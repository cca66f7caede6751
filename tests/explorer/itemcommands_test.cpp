// The item menus on an open project: what a right click offers, reads and runs, answered through
// the real popup menu by entry text as a user would choose.
#include "controller/itemops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/itemmenus.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/custommodel.h"
#include "imports/app_utility/app_utils.h"
#include "imports/component_selection/projectselection.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_smm.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/registry/installpath.h"
#include "imports/user_task/usertask.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"
#include "platform/xmldom.h"
#include "tests/evaluation/eval_fixture.h"
#include "tests/platform/popup_menu.h"

namespace {

using velmar_test::ChooseFromNextPopup;
using velmar_test::PopupItem;
using velmar_test::PopupText;

// The value of IDNO, the answer No in a Windows message box.
constexpr int kNo = 7;

// The popup's item of that text (an empty item when it has none).
PopupItem ItemOf(const std::vector<PopupItem>& items, const std::string& text)
{
    for (const PopupItem& item : items)
        if (item.text == text)
            return item;
    // The empty item is also unchecked, so a test that expects an entry without a check mark
    // should first make sure that the entry was found.
    return {};
}

// Runs the item menus against the evaluation fixture's project. A test queues the menu choice and
// any box answers, then calls the right-click handler, and afterwards reads slots, recorded
// program arguments or the dialogs shown. User data and clipboard lie in the sandbox, so custom
// tasks and copies do not outlive the test.
class ItemCommands : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        m_userData = platform::PathJoin(m_sandbox.Root().string(), "user data");
        m_clipboard = platform::PathJoin(m_sandbox.Root().string(), "clipboard");
        ASSERT_TRUE(platform::MakeFolders(m_userData));
        ASSERT_TRUE(platform::MakeFolders(m_clipboard));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserDataDir", m_userData.c_str()));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ClipboardDir", m_clipboard.c_str()));
        // The base setup may have read these settings already; without this, the old folders could
        // still be used.
        VlRegClearAllCaches();
        m_pumpId = Id(m_pump, "Main Area");
        m_drumId = Id(m_drum, "Utilities Area");
        m_exchangerId = Id(m_exchanger, "Main Area");
        // A zero id means that the component was not found under that area; stopping here keeps
        // the tests from clicking on nothing.
        ASSERT_TRUE(m_pumpId && m_drumId && m_exchangerId);
    }
    void TearDown() override
    {
        // Open grid documents and remembered selections are not members of the fixture, so they
        // are cleared by hand, before the base fixture takes the project down.
        CloseAllOpenedGXGridSpecDocs(0);
        ProjectSelection::ForgetAll();
        EvaluationTest::TearDown();
    }

    DWORD_PTR Id(const std::string& name, const char* area) const
    {
        return m_shell->GetObjTree()->GetVlCompId("PROJ", area, name.c_str());
    }
    DWORD_PTR SourceId() const { return m_shell->GetObjTree()->GetSourceId("PROJ"); }
    // Reads through the shell by tree id, whereas SetSlot writes through its own project object by
    // component name; a test that uses both checks that the shell sees committed values.
    std::string Slot(DWORD_PTR id, const char* slot) const
    {
        CString text;
        ZovShell::TreeOps::GetComponentSlotText(*m_shell, id, slot, text);
        return text.str();
    }
    void SetSlot(const std::string& component, const char* slot, const char* value)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(object.IsValid()) << component;
        ASSERT_TRUE(object.SetValue(slot, value));
        ASSERT_TRUE(object.Commit());
    }
    void AddTask(const char* kind, const std::string& name, const std::string& program)
    {
        // The table is read, extended and written back whole, so several calls in one test add up
        // and do not replace each other.
        CustomTaskTable tasks = ReadCustomTasks(0, ZovShell::CustomTasksFile().c_str());
        tasks[kind].push_back({name, program});
        ASSERT_TRUE(WriteCustomTasks(0, ZovShell::CustomTasksFile().c_str(), tasks));
    }
    // Right-clicks the component and chooses the entry; the popup's items go to shown.
    int ChooseOnComponent(DWORD_PTR id, const std::string& entry, std::vector<PopupItem>* shown = nullptr)
    {
        // The choice has to be queued before the click, because the handler returns only once the
        // popup is closed. An empty entry chooses nothing, and the handler then answers 0.
        ChooseFromNextPopup(*m_dialogs, entry, shown);
        return m_shell->OnRightClickComponent(id, 10, 20);
    }
    int ChooseOnComponents(std::initializer_list<DWORD_PTR> ids, const std::string& entry,
                           std::vector<PopupItem>* shown = nullptr)
    {
        CIdList list;
        for (DWORD_PTR id : ids)
            list.AddTail(id);
        ChooseFromNextPopup(*m_dialogs, entry, shown);
        return m_shell->OnRightClickComponents(&list, 10, 20);
    }
    // Gives an empty text when no box was shown, as back() may not be called on an empty list.
    std::string LastBox() { return m_dialogs->Boxes().empty() ? "" : m_dialogs->Boxes().back().text.str(); }

    std::string m_userData;
    std::string m_clipboard;
    DWORD_PTR m_pumpId = 0, m_drumId = 0, m_exchangerId = 0;
};

TEST_F(ItemCommands, VerifiedOnTwoComponentsOneVerifiedMarksBothAndAgainClearsBoth)
{
    // The odd case shows that "yES" counts as verified; the command itself writes "Yes" and "No".
    SetSlot(m_pump, "ZOV User Verified", "yES");
    std::vector<PopupItem> shown;
    EXPECT_EQ(ChooseOnComponents({m_pumpId, m_drumId}, "Verified", &shown), 1);
    ASSERT_EQ(ItemOf(shown, "Verified").text, "Verified");
    EXPECT_FALSE(ItemOf(shown, "Verified").checked) << "one of the two is not verified";
    // The mark is set for both as long as one of them lacks it. Only when both have it, as in the
    // second round, does the same entry clear it.
    EXPECT_EQ(Slot(m_pumpId, "ZOV User Verified") + "/" + Slot(m_drumId, "ZOV User Verified"), "Yes/Yes");

    EXPECT_EQ(ChooseOnComponents({m_pumpId, m_drumId}, "Verified", &shown), 1);
    EXPECT_TRUE(ItemOf(shown, "Verified").checked);
    EXPECT_EQ(Slot(m_pumpId, "ZOV User Verified") + "/" + Slot(m_drumId, "ZOV User Verified"), "No/No");
    EXPECT_EQ(m_shell->GetSingleItemSizing(), 1) << "the several-components menu closed without sizing";
}

TEST_F(ItemCommands, AComponentWhoseItemCannotBeReadIsNeverMarked)
{
    // The pump seen under an area the project does not have: its flags cannot be read.
    CZOVObjTree& tree = *m_shell->GetObjTree();
    // The area is added to the tree and not to the project, so the node below has a valid id but
    // no area record behind it.
    ASSERT_NE(tree.AddArea("PROJ", "Ghost Area", "Ghost Area", ZOV_ORIGIN_USER), 0u);
    const DWORD_PTR ghost = tree.AddVlComp("PROJ", "Ghost Area", m_pump.c_str());
    ASSERT_NE(ghost, 0u);
    SetSlot(m_pump, "ZOV User Verified", "Yes");
    std::vector<PopupItem> shown;
    // Leaves a verified state behind in the shell. If the next read failed without clearing it,
    // the ghost's menu would show the pump's check mark.
    EXPECT_EQ(ChooseOnComponent(m_pumpId, "", &shown), 0);   // the pump read: verified
    EXPECT_TRUE(ItemOf(shown, "Verified").checked);

    // The command still answers 1, so only the pump's slot can show that nothing was written.
    EXPECT_EQ(ChooseOnComponent(ghost, "Verified", &shown), 1);
    EXPECT_FALSE(m_shell->GetItemMenuState().read);
    EXPECT_FALSE(ItemOf(shown, "Verified").checked) << "the flags start cleared";
    EXPECT_EQ(Slot(m_pumpId, "ZOV User Verified"), "Yes") << "nothing written from a stale state";
}

TEST_F(ItemCommands, MenuStateFollowsTheItemsSlotsModelAndTheClipboard)
{
    SetSlot(m_pump, "CpScheduleDetails", "1");
    SetSlot(m_drum, "ZOV User Verified", "yes");
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
        // The mixed case shows that the model is recognised however it is written.
        ASSERT_TRUE(drum.SetModel("pccp LINE"));
        ASSERT_TRUE(drum.Commit());
    }
    ZovShell::ItemOps::ReadItemMenuState(*m_shell, m_pumpId);
    // A reference to the shell's own state: each later ReadItemMenuState changes what the checks
    // below see.
    const auto& state = m_shell->GetItemMenuState();
    // The three flags are compared as one vector, so a failure prints them all. The pump is not
    // verified, has schedule details and can be evaluated.
    EXPECT_EQ(std::vector<int>({state.verified, state.scheduleDetails, state.evaluate}), std::vector<int>({0, 1, 1}));
    ZovShell::ItemOps::ReadItemMenuState(*m_shell, m_drumId);
    EXPECT_EQ(std::vector<int>({state.verified, state.scheduleDetails, state.evaluate}), std::vector<int>({1, 0, 0}))
        << "a pipeline model is not evaluated alone";

    // Several components: a flag holds only where it holds for each of them.
    SetSlot(m_exchanger, "CpScheduleDetails", "1");
    CIdList scheduled, withPipeline;
    for (DWORD_PTR id : {m_pumpId, m_exchangerId})
        scheduled.AddTail(id);
    for (DWORD_PTR id : {m_pumpId, m_drumId})
        withPipeline.AddTail(id);
    {
        CvlProject project(0, kProject, "BaseCase");
        const itemmenus::MenuState both = ZovShell::ItemOps::CombinedMenuState(*m_shell, project, scheduled);
        // Pump and exchanger both have schedule details and neither is verified, which gives 0, 1,
        // 1.
        EXPECT_EQ(std::vector<int>({both.verified, both.scheduleDetails, both.evaluate}), std::vector<int>({0, 1, 1}));
        const itemmenus::MenuState mixed = ZovShell::ItemOps::CombinedMenuState(*m_shell, project, withPipeline);
        // Pump and drum agree on nothing: only the drum is verified, only the pump has schedule
        // details, and the drum's pipeline model rules out evaluation.
        EXPECT_EQ(std::vector<int>({mixed.verified, mixed.scheduleDetails, mixed.evaluate}), std::vector<int>({0, 0, 0}));
    }

    // Paste on the project item: an area's specifications on the clipboard, not components.
    const std::string clipboard = platform::PathJoin(m_clipboard, "CLIPBRD");
    ZovShell::ItemOps::ReadItemMenuState(*m_shell, SourceId());
    EXPECT_EQ(state.paste, 0) << "no clipboard file";
    // Builds a clipboard file by hand with one record, saved to disk so that the next read of the
    // menu state finds it.
    ASSERT_EQ(_vl_af3_11(clipboard.c_str()), OBJF_OK);
    ASSERT_NE(_vl_ld_20(clipboard.c_str(), "Area Specs"), 0);
    ASSERT_EQ(_vl_af3_4(clipboard.c_str()), OBJF_OK);
    ZovShell::ItemOps::ReadItemMenuState(*m_shell, SourceId());
    EXPECT_EQ(state.paste, 1);
    ASSERT_EQ(_vl_af3_11(clipboard.c_str()), OBJF_OK);
    ASSERT_NE(_vl_ld_20(clipboard.c_str(), "List of selected components"), 0);
    ASSERT_EQ(_vl_af3_4(clipboard.c_str()), OBJF_OK);
    ZovShell::ItemOps::ReadItemMenuState(*m_shell, SourceId());
    // Components are pasted into an area, so a clipboard with a selection offers no paste on the
    // project item.
    EXPECT_EQ(state.paste, 0);
}

TEST_F(ItemCommands, MenusCarryTheirExtensionsByKindAndSetting)
{
    AddTask("Project Component", "Sheet", "/bin/true");
    AddTask("Unit Operation", "Flash", "/bin/true");
    AddTask("Project", "Report", "/bin/true");
    const std::string component = ZovShell::ItemOps::ComponentMenuText(*m_shell, m_pumpId).str();
    // Compares from "Verified" to the end, so the entries before it can change without breaking
    // this test. In the menu text a "*" is a separator, "#" opens a heading and a leading space
    // marks an entry under it.
    EXPECT_EQ(component.substr(component.find("Verified[CHECK]")),
              "Verified[CHECK]\n*\nCustom Model\n#Custom Tasks\n Sheet");
    EXPECT_EQ(ZovShell::ItemOps::UnitOperationMenuText(*m_shell).str(), "View\n*\nMap\nDelete Mappings\n#Custom Tasks\n Flash");
    EXPECT_EQ(ZovShell::ItemOps::SourceMenuText(*m_shell, 0).str(),
              "Add Area\n*\nExpand\nCollapse\n*\nPaste[ENABLE]\n*\n#Custom Tasks\n Report");
    const DWORD_PTR area = m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area");
    EXPECT_EQ(ZovShell::ItemOps::AreaMenuText(*m_shell, area, 0).str(), std::string(itemmenus::kUserAreaMenu) + "\n*\nCustom Model");

    // "Import DI2000 Specs" only for exactly "oN"; no "Custom Model" when it is switched off.
    for (const char* value : {"on", "ON", "oN"}) {
        ASSERT_TRUE(VlRegSetUserInfo("", "Import DI2000", value));
        VlRegClearAllCaches();
        const bool offered = ZovShell::ItemOps::SourceMenuText(*m_shell, 1).Find("\n*\nImport DI2000 Specs\n*\n#Custom Tasks") >= 0;
        EXPECT_EQ(offered, std::string(value) == "oN") << value;
    }
    // Switches the custom model entry off by a zero in the settings; area and component menus must
    // both lose it.
    ASSERT_TRUE(VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "ActivateCustomModel", 0));
    VlRegClearAllCaches();
    EXPECT_EQ(ZovShell::ItemOps::AreaMenuText(*m_shell, area, 0).str(), itemmenus::kUserAreaMenu);
    EXPECT_EQ(ZovShell::ItemOps::ComponentMenuText(*m_shell, m_pumpId).Find("Custom Model"), -1);

    // The scheduling product offers its scheduling mark and no custom tasks.
    VlRegTerminateProduct();
    // The earlier product is terminated before the other is started, and the caches are cleared,
    // so the menus are built from the new product's settings.
    ASSERT_TRUE(VlRegInitializeProduct("RXT", 0));
    VlRegClearAllCaches();
    // A text put in beforehand shows that the call empties its result and does not merely leave it
    // alone.
    CString tasks = "untouched";
    EXPECT_EQ(ZovShell::ItemOps::GetCustomTasksMenuText(*m_shell, "Project Component", tasks), 0);
    EXPECT_TRUE(tasks.IsEmpty());
    const CString rxt = ZovShell::ItemOps::ComponentMenuText(*m_shell, m_pumpId);
    EXPECT_NE(rxt.Find("Verified[CHECK]\nCreate Detailed Scheduling Data[CHECK]"), -1) << rxt.c_str();
    EXPECT_EQ(rxt.Find("#Custom Tasks"), -1) << rxt.c_str();
}

TEST_F(ItemCommands, ACustomTaskReachesItsItemsByItsWholeName)
{
    // Three hundred characters, so that a name cut short on its way to the menu would no longer
    // match the entry chosen below.
    const std::string longName(300, 't');
    AddTask("Project Component", longName, FakeProgram("Task"));
    AddTask("Project Component", "Sheet", FakeProgram("Sheet"));
    AddTask("Unit Operation", "Flash", FakeProgram("Flash"));
    const CZOVObjTreeNode* pump = m_shell->GetObjTree()->GetNode(m_pumpId);
    const CZOVObjTreeNode* drum = m_shell->GetObjTree()->GetNode(m_drumId);

    std::vector<PopupItem> shown;
    EXPECT_EQ(ChooseOnComponent(m_pumpId, " " + longName, &shown), 1);
    // The program is given the project, the scenario, the component's object name and its class
    // number.
    EXPECT_EQ(RecordedArguments("Task"), (std::vector<std::string>{"Plant", "BaseCase", pump->Name(), "1705"}));
    const std::string text = PopupText(shown);
    // substr throws when its start is npos, so the entry must be found before the text is cut
    // there.
    ASSERT_NE(text.find("\nVerified\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find("\nVerified\n")),
              "\nVerified\n-\nCustom Model\n~Custom Tasks\n " + longName + "\n Sheet\n");

    // The program runs once for the pump and once for the drum, and each run records over the one
    // before.
    EXPECT_EQ(ChooseOnComponents({m_pumpId, m_drumId}, " Sheet"), 1);
    EXPECT_EQ(RecordedArguments("Sheet"), (std::vector<std::string>{"Plant", "BaseCase", drum->Name(), "1705"}))
        << "once per component, the last one's arguments remain";

    const DWORD_PTR block = m_shell->GetObjTree()->AddSimModel("PROJ", "Main Area", "B-1", "B-1", "FLASH2");
    ASSERT_NE(block, 0u);
    ChooseFromNextPopup(*m_dialogs, " Flash");
    EXPECT_EQ(m_shell->OnRightClickUnitOperation(block, 1, 2), 1);
    const std::vector<std::string> flash = RecordedArguments("Flash");
    // Only the first two arguments are compared; the size is asserted so that reading them stays
    // within the vector.
    ASSERT_GE(flash.size(), 2u);
    EXPECT_EQ(flash[0] + "/" + flash[1], "Plant/BaseCase");
}

TEST_F(ItemCommands, EntriesReachTheirOperationsAndNoChangesNothing)
{
    struct Case
    {
        const char* what;
        std::function<int()> click;
        const char* entry;
        const char* box;
    };
    const DWORD_PTR area = m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area");
    const auto onComponent = [this] { return m_shell->OnRightClickComponent(m_pumpId, 0, 0); };
    // No custom-model program is installed here: the entry names the one it looked for.
    const std::string noTracker = CvlAppUtils::MissingProgramText(
        platform::PathJoin(vlreg::InstallFolder("SourceDir"), "velmar-custom-model").c_str()).str();
    const Case cases[] = {
        {"component", onComponent, "Custom Model", noTracker.c_str()},
    };
    for (const Case& c : cases) {
        // Two answers are queued for one click: the entry for the popup, then OK for the box that
        // the command shows.
        ChooseFromNextPopup(*m_dialogs, c.entry);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(c.click(), 1) << c.what << " " << c.entry;
        EXPECT_EQ(LastBox(), c.box) << c.what << " " << c.entry;
    }

    // A No keeps the component and the area; the component answers 0, the area 1.
    ChooseFromNextPopup(*m_dialogs, "Delete");
    m_dialogs->AnswerNextBox(kNo);
    EXPECT_EQ(onComponent(), 0);
    // An answer serves one box only, so the area's question needs a No of its own.
    m_dialogs->AnswerNextBox(kNo);
    EXPECT_EQ(ZovShell::ItemOps::DoAreaCommand(*m_shell, area, "Delete Area"), 1);
    EXPECT_NE(Id(m_pump, "Main Area"), 0u);
    EXPECT_NE(m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area"), 0u);
    // Matching ignores case (Modify Item opens the component's spec sheet, modeless); a choice
    // that matches nothing does nothing.
    const std::size_t boxes = m_dialogs->Boxes().size();
    const std::size_t dialogs = m_dialogs->Dialogs().size();
    EXPECT_EQ(ZovShell::ItemOps::DoComponentCommand(*m_shell, m_pumpId, "modify ITEM"), 1);
    EXPECT_NE(CvlSpecSheetWindow::Find(m_pump.c_str()), nullptr);
    // The spec sheet is modeless and is found as a window; the number of dialogs must not change.
    EXPECT_EQ(m_dialogs->Dialogs().size(), dialogs);
    EXPECT_EQ(ZovShell::ItemOps::DoComponentCommand(*m_shell, m_pumpId, "Modify Item Now"), 0);
    EXPECT_EQ(ZovShell::ItemOps::DoComponentCommand(*m_shell, m_pumpId, ""), 0);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
}

TEST_F(ItemCommands, ItemReportUnderSettingThreeShowsTheHtmlItemReport)
{
    SetSetting("View Evaluation Item Report", 3);
    // Makes sure that no earlier report lies there, so the file found afterwards comes from this
    // command.
    EXPECT_FALSE(Exists("TEMP_IRP.HTM"));
    EXPECT_EQ(ChooseOnComponent(m_exchangerId, "Item Report"), 1);
    ASSERT_TRUE(Exists("TEMP_IRP.HTM"));
    EXPECT_NE(File("TEMP_IRP.HTM").find("E-101"), std::string::npos);
}

TEST_F(ItemCommands, SizingAsksBeforeReSizingAndNeverSizesSeveralInteractively)
{
    // The popup counts as a dialog as well. Re-Size answered No adds only the menu (1), Size Item
    // adds menu and sizing screen (3), Re-Size of two adds only the menu (4), and the direct call
    // with one component adds only its screen (5).
    const std::size_t before = m_dialogs->Dialogs().size();
    // Re-Size answered No: nothing is sized.
    m_dialogs->AnswerNextBox(kNo);
    EXPECT_EQ(ChooseOnComponent(m_pumpId, "Re-Size"), 0);
    EXPECT_NE(LastBox().find("Are you sure you want to proceed with the ReSize?"), std::string::npos);
    EXPECT_EQ(m_dialogs->Dialogs().size(), before + 1) << "only the menu";

    // One component: its sizing screen.
    ChooseFromNextPopup(*m_dialogs, "Size Item");
    m_dialogs->AnswerNextDialog(IDCANCEL);
    // Cancelling the sizing screen still answers 1: the command was carried out, whatever the user
    // did in it.
    EXPECT_EQ(m_shell->OnRightClickComponent(m_pumpId, 0, 0), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), before + 3);
    EXPECT_EQ(CvlProjectObjectUI::LastSizingOption(), 0);

    // Several components: no sizing screen, and one component may be sized alone afterwards.
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ChooseOnComponents({m_pumpId, m_drumId}, "Re-Size"), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), before + 4);
    EXPECT_EQ(CvlProjectObjectUI::LastSizingOption(), 1);
    // Sizing several components suppresses the screen, so this checks that a single one may show
    // it again afterwards.
    EXPECT_EQ(m_shell->GetSingleItemSizing(), 1);

    // A list of one is one component: its sizing screen is shown.
    CIdList one;
    one.AddTail(m_drumId);
    m_dialogs->AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(ZovShell::ItemOps::SizeComponents(*m_shell, &one, 0, 0), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), before + 5);
    EXPECT_EQ(m_shell->GetSingleItemSizing(), 1);
}

TEST_F(ItemCommands, CustomModelsRunAfterSizingForTheirComponentOnly)
{
    const std::string models = CustomModelsFile();
    ASSERT_EQ(_vl_af3_11(models.c_str()), OBJF_OK);
    ASSERT_NE(_vl_ld_20(models.c_str(), m_drum.c_str()), 0);
    // The record bears the drum's name, and its entry links the model's name to the program to
    // run. The pump has no record.
    ASSERT_NE(_vl_ld_13(models.c_str(), m_drum.c_str(), "Check", FakeProgram("Check").c_str()), 0);
    ASSERT_EQ(_vl_af3_4(models.c_str()), OBJF_OK);
    // Having no custom model is no failure: the answer is 1 and nothing is started.
    EXPECT_EQ(ZovShell::ItemOps::RunComponentCustomModels(m_pump.c_str()), 1);
    EXPECT_FALSE(Ran("Check", 200));
    CIdList both;
    both.AddTail(m_pumpId);
    both.AddTail(m_drumId);
    EXPECT_EQ(ZovShell::ItemOps::RunComponentsCustomModels(*m_shell, &both), 1);
    // The program is given the component's name and then the name of the model.
    EXPECT_EQ(RecordedArguments("Check"), (std::vector<std::string>{m_drum, "Check"}));
}

TEST_F(ItemCommands, TheComponentElementOfTheCustomModelDocument)
{
    platform::XmlDocument document;
    platform::XmlElement scenario = document.CreateElement("Scenario");
    document.SetDocumentElement(scenario);
    const CZOVObjTree& tree = *m_shell->GetObjTree();
    // The tree keeps no class of its components: theirs is the component class.
    custom_model_add_component(&document, &scenario, tree.GetNode(m_pumpId));
    // This call and the next two must add nothing: an area is no component, and a null scenario or
    // document leaves nowhere to add to. The exact text below proves it for all three at once.
    custom_model_add_component(&document, &scenario, tree.GetNode(tree.GetAreaId("PROJ", "Main Area")));
    custom_model_add_component(&document, nullptr, tree.GetNode(m_drumId));
    custom_model_add_component(nullptr, &scenario, tree.GetNode(m_drumId));
    EXPECT_EQ(document.Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scenario><Component Name=\"" + m_pump +
                                  "\" ClassID=\"1705\"/></Scenario>\n");
    // An XML element name may not contain a space, so creating one throws.
    EXPECT_THROW(document.CreateElement("no name"), _com_error);
}

// Adds a main frame window, in which the spreadsheet windows open, to the menu fixture.
class ItemSpreadsheets : public ItemCommands
{
protected:
    void SetUp() override
    {
        ItemCommands::SetUp();
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        // The frame must have been created first, because its window handle is what is registered
        // here.
        AddSMMDocTemplate(m_frame->m_hWnd);
    }
    void TearDown() override
    {
        // The documents are closed while their frame still exists; then the handle is withdrawn
        // and the frame destroyed, so nothing keeps a handle to a window that is gone.
        CloseAllOpenedGXGridSpecDocs(0);
        AddSMMDocTemplate(nullptr);
        if (m_frame)
            m_frame->DestroyWindow();
        ItemCommands::TearDown();
    }
    // Null until SetUp creates the frame. TearDown tests it, because gtest runs TearDown even
    // after a SetUp that stopped early.
    CMDIFrameWnd* m_frame = nullptr;
};

TEST_F(ItemSpreadsheets, AFamilysWindowListsItsComponentsAndClosesByName)
{
    // 1705 is the class of the components in general and belongs to no family, so it has no
    // spreadsheet to open, find or close.
    EXPECT_EQ(ZovShell::ViewOps::SpreadsheetFamilyOfClass(1705), 0);
    EXPECT_EQ(m_shell->IsSpreadsheetViewOpen(1705), 0);
    // Pairs of a class and the family whose window it shares; the last one, 25042, is its own
    // family.
    const std::pair<int, int> families[] = {{25014, 25013}, {25041, 25016}, {25021, 25019}, {25036, 25023},
                                            {25040, 25037}, {25012, 25001}, {25042, 25042}};
    for (const auto& [member, family] : families)
        EXPECT_EQ(ZovShell::ViewOps::SpreadsheetFamilyOfClass(member), family) << member;

    EXPECT_EQ(m_shell->OpenClassSpreadsheet(25014, 1), 1);
    CvlGXGridSpecMultiCompFrame* window = FindSMMWindow("Vessels");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->List().GetItemCount(), 1);
    // The window was opened for class 25014 but lists the family's components, here only the drum.
    EXPECT_EQ(window->List().GetItemText(0, 0).str(), m_drum);
    // A further class of the same family reports the same window as open.
    EXPECT_EQ(m_shell->IsSpreadsheetViewOpen(25029), 1);
    EXPECT_EQ(m_shell->IsClassSpreadsheetOpen(m_drumId), 1);
    // Opening it again answers 1 and keeps the window; the pointer comparison below shows that it
    // was not replaced.
    EXPECT_EQ(m_shell->OpenClassSpreadsheet(25013, 1), 1);
    EXPECT_EQ(FindSMMWindow("Vessels"), window) << "the open window is the family's";

    // A second argument of 0 closes the window, and any member will do: 25015 closes what 25014
    // opened.
    EXPECT_EQ(m_shell->OpenClassSpreadsheet(25015, 0), 1);
    EXPECT_EQ(FindSMMWindow("Vessels"), nullptr);
    EXPECT_EQ(m_shell->IsSpreadsheetViewOpen(25013), 0);
    EXPECT_EQ(ZovShell::ViewOps::CloseSpreadsheetView(1705), 0);
}

TEST_F(ItemSpreadsheets, AChangedTemplateIsTakenOnceAndTheAreasApplyEveryListedClass)
{
    // A reference to the shell's own list, so the entries that opening a view takes out disappear
    // from it here too.
    CStrList& changed = m_shell->GetChangedPreferences();
    changed.AddTextList("Pumps\nAreas\nVessels", '\n');
    // Opening the pumps' view takes "Pumps" from the list and leaves the other two for their own
    // views.
    ASSERT_EQ(ZovShell::ViewOps::OpenSpreadsheetView(*m_shell, 25023), 1);
    EXPECT_EQ(changed.GetCount(), 2);
    EXPECT_EQ(changed.Find("Pumps"), -1);
    ASSERT_EQ(ZovShell::ViewOps::OpenSpreadsheetView(*m_shell, 25001), 1);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(changed.GetAt(0).str(), "Vessels");
    // The view answers 0 here because it is already open, unlike OpenClassSpreadsheet, which
    // answers 1 in that case. Nothing is taken from the list.
    EXPECT_EQ(ZovShell::ViewOps::OpenSpreadsheetView(*m_shell, 25023), 0) << "already open";
    EXPECT_EQ(changed.GetCount(), 1);
}

} // namespace
