// A Plexo controller record over a scenario made from the installed template project (a prime
// contractor with its two workforces, conset 1, every other basis set empty), behind a main
// frame that serves the five basis tree templates. Tests write the basis sets through the model
// and read the trees back as dumps: one line per item, indented by depth, with its label, its
// images and its record.
#pragma once

#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "controller/basissection.h"
#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/doctemplate.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/model/template_scenario.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The main frame as the basis trees reach it: an MDI frame, where their documents open.
using BasisTestFrame = ShellTestFrame<CMDIFrameWnd>;

using Slots = std::vector<std::pair<const char*, std::string>>;

class BasisTest : public ::testing::Test
{
protected:
    static constexpr const char* kProject = "Plant";
    static constexpr const char* kScenario = "BaseCase";
    static constexpr int kFrameWidth = 900;
    static constexpr int kFrameHeight = 800;

    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        resources::RegisterProgramStrings();
        resources::RegisterProgramMenus();
        resources::RegisterProgramDialogs();
        projmodel::SetCurrentLocation("");
        m_folder = projmodel::WorkingFolder(kProject, kScenario);
        ASSERT_TRUE(CopyTemplateWithMainArea("US_IP", m_folder));
        CvlZOVLib::SetCurrentProjectScenario(kProject, kScenario);
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });

        m_frame = new BasisTestFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        m_frame->MoveWindow(0, 0, kFrameWidth, kFrameHeight);
        m_frame->ShowWindow(SW_SHOW);
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        m_frame->m_shell = m_shell.get();
        m_shell->SetProjectName(kProject);
        m_shell->SetScenarioName(kScenario);
        CurrentBasisSectionKey.Empty();
        OpenBasisTreeCount = 0;
    }
    void TearDown() override
    {
        CloseTreeWindows();
        m_shell.reset();
        m_app.m_pMainWnd = nullptr;
        if (m_frame)
            m_frame->DestroyWindow();
        CvlZOVLib::SetCurrentProjectScenario("", "");
        projmodel::SetCurrentLocation("");
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // The five basis templates, as the program registers them.
    void AddBasisTemplates()
    {
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_SCHEDULE_SCD_TYPE, RUNTIME_CLASS(CZOVTreeDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZOVTreeView)));
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_SCHEDULE_SPB_TYPE, RUNTIME_CLASS(CZOVSpbTreeDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZOVSpbTreeView)));
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_SCHEDULE_SPC_TYPE, RUNTIME_CLASS(CZOVSpcTreeDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZOVSpcTreeView)));
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_SCHEDULE_SPD_TYPE, RUNTIME_CLASS(CZOVSpdTreeDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZOVSpdTreeView)));
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_SCHEDULE_SCS_TYPE, RUNTIME_CLASS(CZOVScsTreeDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CZOVScsTreeView)));
    }
    void CloseTreeWindows()
    {
        if (!m_frame)
            return;
        for (CMDIChildWnd* child : m_frame->GetChildFrames())
            child->DestroyWindow();
    }

    std::string StandardBasis() const { return platform::PathJoin(m_folder, "STD"); }

    // ---- Writing the standard basis through the model ----

    // Adds entry "Item number" to a set with the slots given (numbers as text).
    void AddEntry(int setClass, int number, const Slots& slots)
    {
        CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
        ASSERT_TRUE(set.IsValid()) << setClass;
        const std::string name = "Item " + std::to_string(number);
        ASSERT_TRUE(set.AddEntry(name.c_str())) << setClass << " " << name;
        std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(name.c_str()));
        ASSERT_NE(entry, nullptr);
        for (const auto& [slot, value] : slots)
            ASSERT_TRUE(entry->SetValue(slot, value.c_str())) << slot;
        entry->Commit();
        set.Commit();
    }
    void DeleteEntry(int setClass, int number)
    {
        CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
        const std::string name = "Item " + std::to_string(number);
        ASSERT_TRUE(set.DeleteEntry(name.c_str())) << name;
        set.Commit();
    }
    // A unit substation: its three entries from first, the description on the first alone.
    void AddUnit(int first, int id, int subordinate, int parent, const char* description)
    {
        for (int column = 1; column <= 3; ++column)
            AddEntry(2319, first + column - 1,
                     {{"PdId", std::to_string(id)}, {"PdSubordinateId", std::to_string(subordinate)},
                      {"PdParentId", std::to_string(parent)}, {"PdUnitSubstationColumnNumber", std::to_string(column)},
                      {"PdUnitSubstationDescription", column == 1 ? description : ""}});
    }
    // Two lines, four mains (13 under line 1, 7 at the top, 27 and 21 under line 2), unit 20 at
    // the top with its sub-unit 21, unit 30 under line 2 and unit 40 under main 1 of line 2.
    void WritePowerDistribution()
    {
        AddEntry(2317, 1, {{"PdParentId", "10"}, {"PdTransmissionLineDescription", "NORTH LINE"}});
        AddEntry(2317, 2, {{"PdParentId", "20"}, {"PdTransmissionLineDescription", "SOUTH LINE"}});
        AddEntry(2318, 1, {{"PdParentId", "13"}, {"PdMainSubstationDescription", "MAIN A"}});
        AddEntry(2318, 2, {{"PdParentId", "7"}, {"PdMainSubstationDescription", "MAIN B"}});
        AddEntry(2318, 3, {{"PdParentId", "27"}, {"PdMainSubstationDescription", "MAIN C"}});
        AddEntry(2318, 4, {{"PdParentId", "21"}, {"PdMainSubstationDescription", "MAIN D"}});
        AddUnit(1, 2, 0, 0, "UNIT X");
        AddUnit(4, 2, 1, 0, "UNIT X1");
        AddUnit(7, 3, 0, 20, "UNIT Y");
        AddUnit(10, 4, 0, 21, "UNIT Z");
    }
    // Operator center 1 with control center 1 and SPC center 3; PLC center 2 at the top.
    void WriteProcessControl()
    {
        AddEntry(2320, 1, {{"PcId", "1"}, {"PcParentId", "0"}, {"PcOperatorCenterDescription", "CONTROL ROOM"}});
        AddEntry(2321, 1, {{"PcId", "1"}, {"PcParentId", "1"}, {"PcControlCenterDescription", "DCS"}});
        AddEntry(2322, 1, {{"PcId", "2"}, {"PcParentId", "0"}, {"PcControlCenterDescription", "PACKAGE PLC"}});
        AddEntry(2323, 1, {{"PcId", "3"}, {"PcParentId", "1"}, {"PcControlCenterDescription", "ANALYZER"}});
    }

    std::unique_ptr<CvlProjectConfigItem> Item(int classId, const char* name) const
    {
        return std::make_unique<CvlProjectConfigItem>(0, classId, StandardBasis().c_str(), nullptr, name);
    }
    // The same, made when missing.
    std::unique_ptr<CvlProjectConfigItem> NewItem(int classId, const char* name) const
    {
        return std::make_unique<CvlProjectConfigItem>(0, classId, StandardBasis().c_str(), nullptr, name, nullptr, nullptr, 1);
    }
    // An entry "Item number" of a set, as an item of its entry class.
    std::unique_ptr<CvlProjectConfigItem> Entry(int setClass, int number) const
    {
        CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
        return std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(("Item " + std::to_string(number)).c_str()));
    }
    // A numeric slot of the entry "Item entry" of a set; -1 when it has none.
    double EntryNumber(int setClass, int entry, const char* slot) const
    {
        double value = -1;
        std::unique_ptr<CvlProjectConfigItem> item = Entry(setClass, entry);
        EXPECT_NE(item, nullptr) << setClass << " " << entry;
        if (item)
            item->GetValue(slot, value);
        return value;
    }
    // A contractor entry "Item number" under the contractor numbered parent, named "C" and its
    // contractor number (the entry number unless one is given).
    void AddContractor(int number, int parent, int contractorNumber = 0)
    {
        const int shown = contractorNumber ? contractorNumber : number;
        AddEntry(2302, number,
                 {{"CsContractorNumber", std::to_string(shown)}, {"CsParentNumber", std::to_string(parent)},
                  {"CsContractorName", "C" + std::to_string(shown)}});
    }
    // The entry names of a set, in order.
    std::vector<std::string> EntryNames(int setClass) const
    {
        CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
        CStrList names;
        set.GetEntries(names);
        std::vector<std::string> all;
        for (int i = 0; i < names.GetCount(); ++i)
            all.push_back(names.GetAt(i).str());
        return all;
    }
    // The names the owner links to under a kind, in link order.
    static std::vector<std::string> LinkedNames(const CvlObject& owner, int kind)
    {
        std::vector<std::string> names;
        std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(kind));
        for (int i = 0; links && i < links->GetCount(); ++i)
            names.push_back(links->At(i)->ObjectName().str());
        return names;
    }
    void Link(CvlObject& owner, int kind, const CvlBaseObject& target)
    {
        ASSERT_TRUE(owner.SetLink(kind, target)) << kind;
        owner.Commit();
    }
    // An area of the project with the four texts its label shows.
    void MakeArea(const char* name, const char* type, const char* group, const char* reference)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area(name, VL_CLASS_AREA, &project, 1);
        ASSERT_TRUE(area.IsValid()) << name;
        area.SetValue("ArAreaSubAreaTitle", name);
        area.SetValue("ArAreaType", type);
        area.SetValue("ArReportGroupNumber", group);
        area.SetValue("ArAreaReferenceNumber", reference);
        area.Commit();
    }
    std::unique_ptr<CvlProjectObject> Area(const char* name) const
    {
        m_project = std::make_unique<CvlProject>(0, kProject, kScenario);
        return std::make_unique<CvlProjectObject>(name, VL_CLASS_AREA, m_project.get());
    }

    // ---- Reading trees ----

    // One line per item in tree order: depth times two blanks, the label in brackets, the two
    // images, and the record: its class, number, parent number and entry number; of a link its
    // linked class and name.
    // " class number,parent,entry" of a record, with " -> class name" of a link; empty for none.
    static std::string RecordText(const CGenTree* record)
    {
        if (!record)
            return std::string();
        std::string text = std::string(" ") + record->GetRuntimeClass()->m_lpszClassName + " " +
                           std::to_string(record->number) + "," + std::to_string(record->parentNumber) + "," +
                           std::to_string(record->entryNumber);
        if (const auto* link = dynamic_cast<const CGenLink*>(record))
            text += " -> " + std::to_string(link->linkClass) + " " + link->linkName.str();
        return text;
    }
    static std::vector<std::string> Dump(const CTreeCtrl& tree)
    {
        std::vector<std::string> lines;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            DumpItem(tree, item, 0, lines);
        return lines;
    }
    static void DumpItem(const CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<std::string>& lines)
    {
        int image = -1, selected = -1;
        tree.GetItemImage(item, image, selected);
        std::string line = std::string(2 * depth, ' ') + "[" + tree.GetItemText(item).str() + "] " +
                           std::to_string(image) + "/" + std::to_string(selected);
        line += RecordText(RecordOf(tree, item));
        lines.push_back(line);
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            DumpItem(tree, child, depth + 1, lines);
    }

    // The tree of a section built by a document into a control of its own, read back and freed.
    std::vector<std::string> BuildDump(const char* key)
    {
        CurrentBasisSectionKey = key;
        CTreeCtrl tree;
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_frame, 1));
        CZOVTreeDoc document;
        document.BuildTree(tree);
        std::vector<std::string> lines = Dump(tree);
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            ReleaseItemRecords(tree, item);
        tree.DestroyWindow();
        return lines;
    }

    // The records of a tree, one line per item: its record and its ancestors' (class, number,
    // parent number, entry number; of a link its class and name), sorted, so that two trees with
    // the same items under the same parents compare equal whatever the order of siblings.
    static std::vector<std::string> Records(const CTreeCtrl& tree)
    {
        std::vector<std::string> lines;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            RecordLines(tree, item, std::string(), lines);
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // A record as a fresh build must give it back. The commands number some records otherwise
    // than the tree document does, in fields nothing reads again: a center added gets the count
    // of its set plus 1 and no parent, a board added no parent, a link added its owner's entry
    // as parent, and a moved main its own number (the code modulo 10) where the build gives the
    // whole code. Those fields are left out here; the tests of those commands check them.
    static std::string ComparableRecordText(const CGenTree* record)
    {
        if (!record)
            return std::string();
        const auto is = [&](const CRuntimeClass* kind) { return record->IsKindOf(kind); };
        const bool center = is(RUNTIME_CLASS(CPCCtlCenter)) || is(RUNTIME_CLASS(CPCPLCCenter)) ||
                            is(RUNTIME_CLASS(CPCSPCCenter));
        const auto* link = dynamic_cast<const CGenLink*>(record);
        const bool workforce = link && (link->linkClass == 2370 || link->linkClass == 2371);
        std::string number = std::to_string(is(RUNTIME_CLASS(CPDMainSubstation)) ? record->number % 10 : record->number);
        std::string parent = std::to_string(record->parentNumber);
        if (center)
            number = parent = "*";
        if (is(RUNTIME_CLASS(CPBLightingPanelBoard)) || (link && !workforce))
            parent = "*";
        std::string text = std::string(" ") + record->GetRuntimeClass()->m_lpszClassName + " " + number + "," + parent +
                           "," + std::to_string(record->entryNumber);
        if (link)
            text += " -> " + std::to_string(link->linkClass) + " " + link->linkName.str();
        return text;
    }
    static void RecordLines(const CTreeCtrl& tree, HTREEITEM item, const std::string& above,
                            std::vector<std::string>& lines)
    {
        const std::string line = above + " /" + ComparableRecordText(RecordOf(tree, item));
        lines.push_back(line);
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            RecordLines(tree, child, line, lines);
    }
    // The records of the current section built afresh from the standard basis.
    std::vector<std::string> FreshRecords()
    {
        CTreeCtrl tree;
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_frame, 1));
        CZOVTreeDoc document;
        document.BuildTree(tree);
        std::vector<std::string> lines = Records(tree);
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            ReleaseItemRecords(tree, item);
        tree.DestroyWindow();
        return lines;
    }
    // The view's tree holds what a fresh build of the standard basis gives.
    void ExpectFreshBuild(const CZOVTreeView& view)
    {
        EXPECT_EQ(Records(view.GetTreeCtrl()), FreshRecords());
    }

    // The item with that label, anywhere in the tree; null when there is none.
    static HTREEITEM FindItem(const CTreeCtrl& tree, const std::string& label, HTREEITEM from = nullptr)
    {
        for (HTREEITEM item = from ? tree.GetChildItem(from) : tree.GetRootItem(); item;
             item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemText(item).str() == label)
                return item;
            if (HTREEITEM found = FindItem(tree, label, item))
                return found;
        }
        return nullptr;
    }
    // The tree view of the open basis tree document; null when none is open.
    CZOVTreeView* OpenView()
    {
        for (POSITION at = m_app.GetFirstDocTemplatePosition(); at;) {
            CDocTemplate* docTemplate = m_app.GetNextDocTemplate(at);
            for (POSITION doc = docTemplate->GetFirstDocPosition(); doc;) {
                CDocument* document = docTemplate->GetNextDoc(doc);
                POSITION view = document->GetFirstViewPosition();
                if (auto* tree = dynamic_cast<CZOVTreeView*>(document->GetNextView(view)))
                    return tree;
            }
        }
        return nullptr;
    }
    // Opens a section's tree as the project-basis view does; its view, or null.
    CZOVTreeView* OpenSection(const char* key)
    {
        EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, key), 1);
        CZOVTreeView* view = OpenView();
        // A window large enough to show every line of the trees the tests build.
        for (CWnd* parent = view ? view->GetParent() : nullptr; parent; parent = parent->GetParent())
            if (auto* child = dynamic_cast<CMDIChildWnd*>(parent)) {
                child->MoveWindow(0, 0, kFrameWidth - 100, kFrameHeight - 100);
                break;
            }
        return view;
    }
    // A right click at the middle of an item's label (or at a client point), as the tree
    // reports it to the view.
    static void RightClick(CZOVTreeView& view, HTREEITEM item)
    {
        CRect label;
        view.GetTreeCtrl().EnsureVisible(item);   // the root comes collapsed
        ASSERT_TRUE(view.GetTreeCtrl().GetItemRect(item, &label, TRUE));
        RightClickAt(view, CPoint(label.left + 4, (label.top + label.bottom) / 2));
    }
    // Chooses a command from the context menu of the item with that label; script queues the
    // answers of the dialogs the command shows.
    void RunCommand(CZOVTreeView& view, const std::string& label, UINT command, const std::function<void()>& script = {})
    {
        const HTREEITEM item = FindItem(view.GetTreeCtrl(), label);
        ASSERT_NE(item, nullptr) << label;
        m_dialogs->AnswerNextDialogBy([command](CObject* dialog) -> INT_PTR {
            auto* menu = dynamic_cast<CMenu*>(dialog);
            EXPECT_NE(menu, nullptr);
            EXPECT_TRUE(menu && !(menu->GetMenuState(command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
                << "the menu offers " << command;
            return command;
        });
        if (script)
            script();
        RightClick(view, item);
    }
    // Adds through the menu of the item: the title typed into the title dialog's edit, the item's
    // editor answered.
    void AddByMenu(CZOVTreeView& view, const std::string& below, UINT command, int titleEdit, const char* title,
                   INT_PTR editor = IDCANCEL)
    {
        RunCommand(view, below, command, [&] {
            TypeTitle(titleEdit, title);
            m_dialogs->AnswerNextDialog(editor);
        });
    }
    // Runs a link command from the menu of the item with that label, choosing in its link dialog
    // (dialogId) the candidates whose text holds one of the parts.
    void ChooseLinksIn(CZOVTreeView& view, const std::string& label, UINT command, int dialogId,
                       const CStrList& candidates, const std::vector<std::string>& parts)
    {
        RunCommand(view, label, command, [&] {
            m_dialogs->AnswerNextDialog(IDOK, [candidates, parts](CObject* dialog) {
                auto* link = dynamic_cast<CBasisLinkDlg*>(dialog);
                ASSERT_NE(link, nullptr);
                for (int i = 0; i < candidates.GetCount(); ++i)
                    for (const std::string& part : parts)
                        if (candidates.GetAt(i).Find(part.c_str()) >= 0)
                            link->m_chosen.AddTail(candidates.GetAt(i), candidates.GetDataAt(i));
            }, dialogId);
        });
    }
    // The next dialog's edit takes the text, then OK.
    void TypeTitle(int editId, const char* title)
    {
        m_dialogs->DriveNextDialog(platform::DialogActions().Type(editId, title).Click(IDOK));
    }
    std::string LastBox() { return m_dialogs->Boxes().empty() ? std::string() : m_dialogs->Boxes().back().text.str(); }

    static void RightClickAt(CZOVTreeView& view, CPoint point)
    {
        CTreeCtrl& tree = view.GetTreeCtrl();
        POINT at{point.x, point.y};
        ASSERT_TRUE(ClientToScreen(tree.m_hWnd, &at));
        platform::SetMessagePos(at.x, at.y);
        NMHDR hdr{};
        hdr.hwndFrom = tree.m_hWnd;
        hdr.idFrom = CTreeView::kTreeId;
        hdr.code = NM_RCLICK;
        view.SendMessage(WM_NOTIFY, CTreeView::kTreeId, reinterpret_cast<LPARAM>(&hdr));
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app{"Basis"};
    std::string m_folder;
    BasisTestFrame* m_frame = nullptr;
    std::unique_ptr<ZovShell> m_shell;
    mutable std::unique_ptr<CvlProject> m_project;
};
