// Copy, cut and paste through the clipboard object file, over a metric and an inch-pound
// project: what the clipboard holds, what a paste makes record by record, and what is refused.
#include "controller/itemops.h"
#include "controller/clipboardfile.h"
#include "controller/loadedfilehold.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "tests/explorer/itemedits_fixture.h"

#include <memory>

namespace {

// Points the ClipboardDir setting at a sandbox folder, so the shell's copy commands write there
// and the helpers read the same object file back. The helpers that look at the project open a
// CvlProject of their own for each call, so a test compares committed records and not a state kept
// from an earlier read. Tests index the pasted ids only after asserting their number.
class Clipboard : public ItemEdits
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the clipboard path is built from its sandbox.
        ItemEdits::SetUp();
        m_clipboard = platform::PathJoin(m_sandbox.Root().string(), "clipboard");
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ClipboardDir", m_clipboard.c_str()));
        // A ClipboardDir value cached during the base setup would otherwise be used in place of
        // the one just written.
        VlRegClearAllCaches();
    }

    // The name has no extension: the object file calls take it as it is, while a test that looks
    // for the file on disk appends ".tjq" itself.
    std::string ClipFile() const { return platform::PathJoin(m_clipboard, "CLIPBRD"); }
    // Gives the entries in their stored order, so the tests also check the order of copying. A
    // null list gives an empty vector, which means that callers cannot tell a missing record from
    // one without entries.
    std::vector<std::string> ClipList(const char* record)
    {
        std::vector<std::string> names;
        // Declared before the list is read and kept to the end of the function, so the read
        // happens while the hold exists.
        const LoadedFileHold loaded(ClipFile(), false);
        // The returned list belongs to the caller; the unique_ptr deletes it, and a null result
        // ends the loop below before its first step.
        std::unique_ptr<CStrList> list(lo_load_list2(ClipFile().c_str(), record));
        for (int i = 0; list && i < list->GetCount(); ++i)
            names.push_back(list->GetAt(i).str());
        return names;
    }
    // The component's values as the model gives them, less those a paste makes anew.
    std::vector<std::pair<std::string, std::string>> Values(const std::string& component)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        CStrList names, values;
        // The two lists run in parallel: the value at index i belongs to the name at index i.
        object.LoadAllSlots(names, values);
        // A vector of pairs keeps the slots in load order, so two components compare equal only
        // when the same slots come in the same order with the same values.
        std::vector<std::pair<std::string, std::string>> kept;
        for (int i = 0; i < names.GetCount(); ++i) {
            const std::string name = names.GetAt(i).str();
            if (name != "Display Name" && name != "CpItemDescription" && name != "DIRECT COSTS")
                kept.emplace_back(name, values.GetAt(i).str());
        }
        return kept;
    }
    // Needed because a pasted component may show the display name of its original while its object
    // name, the key of its project record, is a new one.
    std::string ObjectName(DWORD_PTR id) const
    {
        CString source, area, name;
        Tree().GetInfoVlComp(id, source, area, name);
        return name.str();
    }
    std::string AreaValue(const char* area, const char* slot)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(area, VL_CLASS_AREA, &project);
        CString value;
        object.GetValue(slot, value);
        return value.str();
    }
    // An ASSERT that fails here leaves only this helper. The calling test is marked as failed but
    // runs on with the slot unchanged.
    void SetComponentValue(const std::string& component, const char* slot, const char* value)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(object.SetValue(slot, value)) << slot;
        ASSERT_TRUE(object.Commit());
    }
    // Pastes into the area; the new ids.
    std::vector<DWORD_PTR> Paste(const char* area, int expected = 1)
    {
        // Each flush appends one vector of new ids, so the count tells a paste that added nothing
        // from one whose ids are last in the list. On a second paste in the same test the count
        // goes from 1 to 2 and back() holds the second paste's ids.
        const std::size_t before = m_flushes.added.size();
        // EXPECT and not ASSERT, because gtest's ASSERT macros can be used only in functions that
        // return void.
        EXPECT_EQ(ZovShell::ItemOps::PasteIntoArea(*m_shell, AreaId(area)), expected);
        return m_flushes.added.size() > before ? m_flushes.added.back() : std::vector<DWORD_PTR>{};
    }

    std::string m_clipboard;
};

TEST_F(Clipboard, CopyingATheBPastesOnlyBWithItsRecordWhileBothAreListed)
{
    ASSERT_EQ(ZovShell::ItemOps::CopyComponentCommand(*m_shell, m_pumpId), 1);
    ASSERT_EQ(ZovShell::ItemOps::CopyComponentCommand(*m_shell, m_drumId), 1);
    // The list of components grows with each copy, while the list of selected components is
    // replaced by the latest one. The paste below follows the second list, so only the drum
    // arrives.
    EXPECT_EQ(ClipList("List of components"), (std::vector<std::string>{m_pump, m_drum}));
    EXPECT_EQ(ClipList("List of selected components"), std::vector<std::string>{m_drum});
    CString units;
    _vl_ld_31(ClipFile().c_str());
    // The pump's entry in the list carries the units basis it was copied under, which is what a
    // later paste can compare with the open project. The read stands between the _vl_ld_31 and
    // _vl_ld_33 calls on the same file.
    _vl_ld_10(ClipFile().c_str(), "List of components", m_pump.c_str(), units);
    _vl_ld_33(ClipFile().c_str());
    EXPECT_EQ(units.str(), m_shell->GetUnitsBasis().str());

    const std::vector<DWORD_PTR> pasted = Paste("Main Area");
    ASSERT_EQ(pasted.size(), 1u);
    const std::string copy = ObjectName(pasted[0]);
    // The original is still in the project, so the copy cannot share its object name.
    EXPECT_NE(copy, m_drum);
    EXPECT_EQ(Values(copy), Values(m_drum));
    // Values leaves the description out of its comparison, so it is checked here. The drum stands
    // in Utilities Area and its display name is free in Main Area, which is why the copy keeps
    // "V-201" without a prefix.
    EXPECT_EQ(ProjectSlot(copy, "CpItemDescription"), "V-201");
    EXPECT_EQ(std::string(Tree().GetNode(pasted[0])->DisplayName()), "V-201");
}

// Object names have to differ across both areas, but a display name only has to be free in the
// target area. The first copy in Utilities Area keeps "P-101", although the original in Main Area
// has it too; the second finds it taken there and becomes "#1#P-101".
TEST_F(Clipboard, PastingTwiceGivesUniqueDisplayAndObjectNames)
{
    ASSERT_EQ(ZovShell::ItemOps::CopyComponentCommand(*m_shell, m_pumpId), 1);
    const std::vector<DWORD_PTR> first = Paste("Utilities Area");
    const std::vector<DWORD_PTR> second = Paste("Utilities Area");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    const std::vector<std::string> names = {m_pump, ObjectName(first[0]), ObjectName(second[0])};
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    // The two checks above compare neighbours only and would pass if the second copy had taken the
    // original's name.
    EXPECT_NE(names[0], names[2]);
    EXPECT_EQ(std::string(Tree().GetNode(first[0])->DisplayName()), "P-101");
    EXPECT_EQ(std::string(Tree().GetNode(second[0])->DisplayName()), "#1#P-101");
    EXPECT_EQ(ParentArea(names[2]), "Utilities Area");
}

TEST_F(Clipboard, AComponentOfOtherUnitsIsNotPasted)
{
    ASSERT_EQ(ZovShell::ItemOps::CopyComponentCommand(*m_shell, m_pumpId), 1);
    // The clipboard is a file outside the project, so the pump copied from the metric project is
    // still on it when the inch-pound one opens.
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    StoreWithMainArea("Imperial", "US_IP");
    ASSERT_EQ(Open("Imperial"), 1);
    const DWORD_PTR main = AreaId("Main Area");
    // A zero id means that the area was not found. The zero results below must come from the
    // differing units and not from a missing target.
    ASSERT_NE(main, 0u);
    CIdList pasted;
    EXPECT_EQ(ZovShell::ItemOps::PasteComponents(*m_shell, main, &pasted), 0);
    EXPECT_EQ(pasted.GetCount(), 0);
    // The tree is asked as well, because an empty id list alone would not show whether a node had
    // been added.
    CIdList components;
    Tree().GetAreaVlCompIds(main, components);
    EXPECT_EQ(components.GetCount(), 0);
}

TEST_F(Clipboard, CuttingAsksThenCopiesAndDeletes)
{
    // Answers are queued before the command that asks, since the command does not return until its
    // box is answered.
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(ZovShell::ItemOps::CutComponentCommand(*m_shell, m_pumpId), 0);
    EXPECT_TRUE(InProject(m_pump));
    // The folder starts without a clipboard file, so its absence proves that the question comes
    // before the copy. A No therefore also leaves alone what an earlier copy put on the clipboard.
    EXPECT_FALSE(platform::FileExists(ClipFile() + ".tjq")) << "nothing copied";

    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::ItemOps::CutComponentCommand(*m_shell, m_pumpId), 1);
    EXPECT_FALSE(InProject(m_pump));
    // The pump's record is gone from the project by now, so the copy must be taken before the
    // deletion.
    EXPECT_EQ(ClipList("List of selected components"), std::vector<std::string>{m_pump});
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Delete current item?");
    // The question names the item by its display name, not by its object name.
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Are you sure you want to delete 'P-101'?");
}

TEST_F(Clipboard, CompanionFilesAreCopiedOnlyUnderADecimalNumberAndAnUpperCaseTool)
{
    const std::string working = Working(kProject);
    CvlProject project(0, kProject, "BaseCase");
    CString internal;
    {
        // The inner scope ends this object before SetComponentValue changes the same record
        // through another one.
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        pump.GetValue("__vl__INTERNAL_NUMBER", internal);
    }
    ASSERT_FALSE(internal.IsEmpty());
    const std::string n = internal.str();
    // Each file holds its own name as its text. An internal number of 12 would give "12.xml",
    // "12.tmp" and "VlT12.XDQ".
    for (const std::string& name : {n + ".xml", n + ".tmp", "VlT" + n + ".XDQ"})
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(working, name), name));
    SetComponentValue(m_pump, "__vl_PID_Is_Attached", "1");
    // The two rounds differ only in the case of the tool's first letter: with "tool" the .tmp file
    // stays behind, with "Tool" it is copied.
    SetComponentValue(m_pump, "CpHeatExchangerDesignTool", "tool");
    ASSERT_EQ(ZovShell::ItemOps::CopyComponent(*m_shell, m_pumpId), 1);
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_clipboard, n + ".xml")));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_clipboard, n + ".tmp"))) << "design tool \"t\"";

    SetComponentValue(m_pump, "CpHeatExchangerDesignTool", "Tool");
    ASSERT_EQ(ZovShell::ItemOps::CopyComponent(*m_shell, m_pumpId), 1);
    // The first round left no .tmp file in the clipboard folder, so finding one now shows that
    // this copy brought it.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_clipboard, n + ".tmp")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_clipboard, "VlT" + n + ".XDQ")));

    // A crafted internal number reaches no file outside the two folders.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(working, "../x.xml"), "outside"));
    SetComponentValue(m_drum, "__vl_PID_Is_Attached", "1");
    // With ".xml" appended and joined to the working folder, this number names the file written
    // just above. The source exists, then, and only the form of the number can keep it from being
    // copied.
    SetComponentValue(m_drum, "__vl__INTERNAL_NUMBER", "../x");
    const std::size_t before = platform::ListFolder(m_clipboard).size();
    // The copy of the component itself still succeeds; only its companion file is left out. The
    // clipboard object file is already in the folder, so the number of entries must stay the same.
    ASSERT_EQ(ZovShell::ItemOps::CopyComponent(*m_shell, m_drumId), 1);
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(m_clipboard, "../x.xml")), std::nullopt);
    EXPECT_EQ(platform::ListFolder(m_clipboard).size(), before);
}

TEST_F(Clipboard, AreaSpecsPasteOntoAnAreaAfterTheQuestionKeepingItsContractorSet)
{
    ASSERT_EQ(ZovShell::ItemOps::CopyAreaSpecsCommand(*m_shell, AreaId("Utilities Area")), 1);
    // With no component selected, the same PasteIntoArea that pasted components in the tests above
    // turns to the area specifications and asks first.
    EXPECT_EQ(ClipList("List of selected components"), std::vector<std::string>{});
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject main("Main Area", VL_CLASS_AREA, &project);
        // Gives the target a contractor set number that can be recognised after its other values
        // have been overwritten.
        ASSERT_TRUE(main.SetValue("CsContractorSetNumber", "2"));
        ASSERT_TRUE(main.Commit());
    }
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(ZovShell::ItemOps::PasteIntoArea(*m_shell, AreaId("Main Area")), 0);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Paste Area Specs");
    // Shows that the No changed nothing, and also that the two lengths differ to begin with;
    // without that, the equality after the Yes would prove nothing.
    EXPECT_NE(AreaValue("Main Area", "ArAreaLength"), AreaValue("Utilities Area", "ArAreaLength"));

    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::ItemOps::PasteIntoArea(*m_shell, AreaId("Main Area")), 1);
    EXPECT_EQ(AreaValue("Main Area", "ArAreaLength"), AreaValue("Utilities Area", "ArAreaLength"));
    EXPECT_EQ(AreaValue("Main Area", "CsContractorSetNumber"), "2");
    const std::string title = AreaValue("Main Area", "ArAreaSubAreaTitle");
    // The title is taken from the copied area but altered, since that area still bears it: it
    // contains "Utilities Area" without being equal to it. The tree node must then show the same
    // altered title.
    EXPECT_NE(title, "Utilities Area");
    EXPECT_NE(title.find("Utilities Area"), std::string::npos) << title;
    EXPECT_EQ(std::string(Tree().GetNode(AreaId("Main Area"))->DisplayName()), title);
}

TEST_F(Clipboard, AreaSpecsPastedOnASourceMakeANewAreaInReportGroupOne)
{
    ASSERT_EQ(ZovShell::ItemOps::CopyAreaSpecs(*m_shell, AreaId("Utilities Area")), 1);
    CIdList before;
    Tree().GetSourceAreas("PROJ", before);
    // The target is the id of the source and not of an area, so there is nothing to overwrite and
    // no question is answered here.
    EXPECT_EQ(ZovShell::ItemOps::PasteAreaSpecs(*m_shell, Tree().GetSourceId("PROJ")), 1);
    CIdList after;
    Tree().GetSourceAreas("PROJ", after);
    // The new area is read as the last one in the list, so the count must have grown by exactly
    // one before that index is used.
    ASSERT_EQ(after.GetCount(), before.GetCount() + 1);
    CString source, area;
    ASSERT_TRUE(Tree().GetInfoArea(after.GetAt(after.GetCount() - 1), source, area));
    EXPECT_EQ(AreaValue(area.c_str(), "ArReportGroupNumber"), "1");
    EXPECT_EQ(AreaValue(area.c_str(), "ArAreaLength"), AreaValue("Utilities Area", "ArAreaLength"));
}

TEST_F(Clipboard, ACopyDropOfThreePastesThreeAndLeavesTheThirdSelected)
{
    CIdList ids;
    // An area id is put between the components to show that it is skipped without ending the loop:
    // four ids go in and three copies come out.
    for (DWORD_PTR id : {m_pumpId, AreaId("Main Area"), m_exchangerId, m_drumId})
        ids.AddTail(id);
    // The result 1 says that something was pasted and is not a count; the number of copies is read
    // from the single flush.
    EXPECT_EQ(m_shell->CopyDroppedComponents(AreaId("Utilities Area"), &ids, 1), 1);
    ASSERT_EQ(m_flushes.added.size(), 1u);
    ASSERT_EQ(m_flushes.added[0].size(), 3u) << "the area is no component";
    EXPECT_EQ(ParentArea(ObjectName(m_flushes.added[0][0])), "Utilities Area");
    // Each copy replaces the selection, so after pump, exchanger and drum only the drum is left in
    // it.
    EXPECT_EQ(ClipList("List of selected components"), std::vector<std::string>{m_drum});
    EXPECT_EQ(ClipList("List of components"), (std::vector<std::string>{m_pump, m_exchanger, m_drum}))
        << "each copy went through the clipboard, written once at the end";
    CIdList none;
    EXPECT_EQ(m_shell->CopyDroppedComponents(AreaId("Utilities Area"), &none, 1), 0);
    EXPECT_EQ(m_shell->CopyDroppedComponents(0, &ids, 1), 0);

    // The last component's record is gone from the project: its copy fails and leaves nothing
    // selected, while the pump before it is still copied and pasted.
    const std::string projectFile = CvlProject(0, kProject, "BaseCase").ProjectFile();
    ASSERT_EQ(_vl_af3_2(projectFile.c_str()), OBJF_OK);
    // Removes the record from the project file only. The tree still has a node for the drum, so
    // the drop starts from a valid id and fails when it copies the record.
    ASSERT_TRUE(_vl_ld_25(projectFile.c_str(), m_drum.c_str()));
    ASSERT_EQ(_vl_af3_4(projectFile.c_str()), OBJF_OK);
    CIdList pumpThenDrum;
    pumpThenDrum.AddTail(m_pumpId);
    pumpThenDrum.AddTail(m_drumId);
    EXPECT_EQ(m_shell->CopyDroppedComponents(AreaId("Utilities Area"), &pumpThenDrum, 1), 1);
    EXPECT_EQ(m_flushes.added.back().size(), 1u);
    // An empty selection, and not the pump's, means that a later paste does not repeat a component
    // from before the failure.
    EXPECT_TRUE(ClipList("List of selected components").empty());
}

// A paste and a copy-drop, whose first component has no bulk sets: the project's bulk file is
// looked for once for all pastes, and found, the pump's copy takes its sets.
TEST_F(Clipboard, APastedOrCopyDroppedComponentTakesTheBulkSetsOfItsOriginal)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, &project);
        // The set number has to be the one that pastedEntries reads back below.
        CvlInstallationBulkSet lines(7175, pump, 1);
        ASSERT_TRUE(lines.AddEntry("Line 1"));
        ASSERT_TRUE(lines.AddEntry("Line 2"));
        ASSERT_TRUE(lines.Commit());
    }
    // Opens the project anew for each call, so the entries come from what the paste committed.
    const auto pastedEntries = [this](DWORD_PTR id) {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject copy(ObjectName(id).c_str(), VL_CLASS_COMPONENT, &project);
        CStrList entries;
        CvlInstallationBulkSet copied(7175, copy);
        copied.GetEntries(entries);
        std::vector<std::string> names;
        for (int i = 0; i < entries.GetCount(); ++i)
            names.push_back(entries.GetAt(i).str());
        return names;
    };
    const std::vector<std::string> lines = {"Line 1", "Line 2"};

    ASSERT_EQ(ZovShell::ItemOps::CopyComponentCommand(*m_shell, m_pumpId), 1);
    const std::vector<DWORD_PTR> pasted = Paste("Utilities Area");
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pastedEntries(pasted[0]), lines);

    CIdList ids;
    ids.AddTail(m_drumId);
    ids.AddTail(m_pumpId);
    ASSERT_EQ(m_shell->CopyDroppedComponents(AreaId("Main Area"), &ids, 1), 1);
    ASSERT_EQ(m_flushes.added.back().size(), 2u);
    // The ids are flushed in the order of the drop: index 0 is the drum's copy, which has no
    // entries to take, and index 1 the pump's.
    EXPECT_TRUE(pastedEntries(m_flushes.added.back()[0]).empty());
    EXPECT_EQ(pastedEntries(m_flushes.added.back()[1]), lines);
}

TEST_F(Clipboard, AnEmptyClipboardIsSaidSo)
{
    struct Case
    {
        const char* what;
        // Brings the clipboard folder into the state to be tested. An ASSERT that fails inside it
        // leaves only the lambda, so the loop still goes on to the paste.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"no clipboard file", [] {}},
        {"a selection without the list of components",
         [this] {
             // The file has to exist before its records can be changed. One list is then taken out
             // and the other put in, and the result is saved.
             ASSERT_TRUE(clipboardfile::Prepare());
             ASSERT_EQ(_vl_af3_2(ClipFile().c_str()), OBJF_OK);
             _vl_ld_25(ClipFile().c_str(), "List of components");
             _vl_af3_12(ClipFile().c_str(), "List of selected components");
             ASSERT_EQ(_vl_af3_4(ClipFile().c_str()), OBJF_OK);
         }},
        {"an area clipboard whose first entry cannot be read",
         [this] {
             ASSERT_TRUE(clipboardfile::Prepare());
             ASSERT_EQ(_vl_af3_2(ClipFile().c_str()), OBJF_OK);
             _vl_ld_25(ClipFile().c_str(), "List of selected components");
             _vl_af3_12(ClipFile().c_str(), "List of components");
             // The list names "Ghost Area", but no record of that name is written, so following
             // the entry finds nothing to paste.
             _vl_af3_18(ClipFile().c_str(), "List of components", "Ghost Area", "c", "METRIC");
             ASSERT_EQ(_vl_af3_4(ClipFile().c_str()), OBJF_OK);
         }},
    };
    for (const Case& c : cases) {
        // Each case starts without a folder, so no case sees the records of the one before; for
        // the first case this is the whole preparation.
        platform::DeleteTree(m_clipboard);
        c.make();
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(ZovShell::ItemOps::PasteIntoArea(*m_shell, AreaId("Main Area")), 0) << c.what;
        EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Clipboard is empty.") << c.what;
    }
    // Checked once after the loop, as the flushes add up over the cases.
    EXPECT_TRUE(m_flushes.added.empty());
}

} // namespace
