// The controller's deferred tree update and its registered documents.
#include "controller/zovbasedoc.h"
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "explorer/zovviews.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/vlregistry.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "tests/app/id_lists.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/scratch_current_folder.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

using velmar_test::Ids;

// Records every single hook it receives, with what the trees and the object tree show then.
class RecordingDoc : public CZOVBaseDoc
{
public:
    // The log, shell and object tree are held by reference, so they must outlive the document; the
    // tests meet this by making documents as locals while the fixture owns the rest.
    RecordingDoc(std::string name, Log& log, ZovShell& shell, CZOVObjTree& tree)
        : m_name(std::move(name)), m_log(log), m_shell(shell), m_tree(tree)
    {
    }

    // The three hooks differ only in the word they log; Note does the work, so a document's lines
    // appear in the order in which it was told.
    BOOL OnObjectAdded(DWORD_PTR id) override { return Note("added", id); }
    BOOL OnObjectUpdated(DWORD_PTR id) override { return Note("updated", id); }
    BOOL OnObjectDeleted(DWORD_PTR id) override { return Note("deleted", id); }

    // Stays -1 until a hook arrives, then becomes 1 if the shell was in the middle of an update
    // and 0 if not. Later hooks overwrite it, so it speaks for the last one.
    int m_flushRunning = -1;

private:
    // Reads the state of the view and the object tree at the moment of the call and writes it into
    // the line. For id 4 deleted from the view but still in the tree, the document "first" logs
    // "first deleted 4 hidden in-tree".
    BOOL Note(const char* what, DWORD_PTR id)
    {
        // A shell without a project view gives null here, which counts as hidden, so documents can
        // also log in tests that create no view.
        const CZOVTreeCtrl* view = m_shell.GetActiveProjectView();
        m_log.push_back(m_name + " " + what + " " + std::to_string(id) +
                        (view && view->FindItem(id) ? " shown" : " hidden") +
                        (m_tree.Contains(id) ? " in-tree" : ""));
        m_flushRunning = m_shell.IsNotUpdating() ? 0 : 1;
        return TRUE;
    }

    std::string m_name;
    Log& m_log;
    ZovShell& m_shell;
    CZOVObjTree& m_tree;
};

// Writes deletions into the same log as the documents, so one comparison settles the order between
// telling the documents and removing the node.
class RecordingObjTree : public CZOVObjTree
{
public:
    explicit RecordingObjTree(Log& log) : m_log(log) {}
    // Logs before the base class deletes, so the line marks the start of the removal. The id list
    // is read without a null check, so a caller must pass one.
    int Delete(const CIdList* ids, CIdList* removed) override
    {
        for (int index = 0; index < ids->GetCount(); ++index)
            m_log.push_back("object tree deleted " + std::to_string(ids->GetAt(index)));
        return CZOVObjTree::Delete(ids, removed);
    }

private:
    Log& m_log;
};

class CountingView : public CView
{
public:
    // Replaces the base handling with a count, so the number of redraws can be compared exactly.
    void OnUpdate(CView*, LPARAM, CObject*) override { ++m_updates; }
    int m_updates = 0;
};

// Runs a real shell on a bare frame with the recording object tree. Tests queue ids through
// TreeOps and then compare the log, the queues or the document slots.
class QueuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Cached settings live outside the fixture, so they are dropped here and again in TearDown
        // to keep one test's values from reaching the next.
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        // The plain project view: the flushes, not the report groups, are looked at here.
        VlRegSetUserInfoDW("Settings", "ShowReportGroup", 0);
        // The fixture never deletes the frame itself; TearDown ends it through DestroyWindow.
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        // The shell receives the address of a fixture member. TearDown resets the shell while that
        // member still exists, so the pointer stays valid for the shell's whole life.
        m_shell->SetObjTree(&m_objTree);
    }
    void TearDown() override
    {
        // The shell goes first because it was given the frame's handle and reads settings of the
        // product that is terminated below.
        m_shell.reset();
        if (m_frame)   // not made when the set-up failed early
            m_frame->DestroyWindow();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    Log m_log;
    // Must stay declared after m_log: members are built in declaration order and destroyed in
    // reverse, so the log exists whenever the tree writes to it.
    RecordingObjTree m_objTree{m_log};
    CFrameWnd* m_frame = nullptr;
    std::unique_ptr<ZovShell> m_shell;
};

TEST_F(QueuesTest, FlushAppliesDeletedUpdatedAddedItemsThenStreamsToTreesDocumentsAndObjectTree)
{
    ASSERT_TRUE(m_shell->CreateProjectView(m_frame));
    ASSERT_TRUE(ZovShell::ViewOps::CreateProcessView(*m_shell, m_frame));
    const DWORD_PTR source = m_objTree.AddSource("PROJ", "", ZOV_ORIGIN_USER);
    const DWORD_PTR area = m_objTree.AddArea("PROJ", "A", "", ZOV_ORIGIN_USER);
    const DWORD_PTR kept = m_objTree.AddVlComp("PROJ", "A", "K");
    const DWORD_PTR gone = m_objTree.AddVlComp("PROJ", "A", "G");
    const DWORD_PTR added = m_objTree.AddVlComp("PROJ", "A", "N");
    const DWORD_PTR addedStream = m_objTree.AddStream("PROJ", "S11", 0, "");
    const DWORD_PTR keptStream = m_objTree.AddStream("PROJ", "S12", 0, "");
    const DWORD_PTR goneStream = m_objTree.AddStream("PROJ", "S13", 0, "");
    // The added component and the three streams are left out of the view on purpose. The
    // component's later "shown" can then come only from the flush, and the streams' "hidden" shows
    // that the flush puts none into the view.
    const CIdList existing = Ids({source, area, kept, gone});
    m_shell->GetActiveProjectView()->AddItems(&existing);

    RecordingDoc first("first", m_log, *m_shell, m_objTree);
    RecordingDoc second("second", m_log, *m_shell, m_objTree);
    CountingView view;
    // The view hangs on the first document alone, so its count is the number of redraws that one
    // document received.
    first.AddView(&view);
    ASSERT_EQ(m_shell->RegisterDocument(&first), 1);
    ASSERT_EQ(m_shell->RegisterDocument(&second), 1);
    // The first document now sits in the project slot as well as among the registered ones, yet
    // the expected log has it told once per change.
    m_shell->SetProjectDoc(&first);

    // Added last, deleted first: the flush order does not follow the queueing order.
    ZovShell::TreeOps::QueueAddedStream(*m_shell, addedStream);
    ZovShell::TreeOps::QueueAdded(*m_shell, added);
    ZovShell::TreeOps::QueueUpdatedStream(*m_shell, keptStream);
    ZovShell::TreeOps::QueueUpdated(*m_shell, kept);
    // Queued twice on purpose: the expected log holds a single "updated" line per document for
    // this id.
    ZovShell::TreeOps::QueueUpdated(*m_shell, kept);
    ZovShell::TreeOps::QueueDeletedStream(*m_shell, goneStream);
    ZovShell::TreeOps::QueueDeleted(*m_shell, gone);

    ASSERT_EQ(m_shell->FlushTreeChanges(), 1);

    // The trees have the change before the documents hear of it; the object tree still holds a
    // deleted node while the documents are told and loses it afterwards. The trees show no
    // streams.
    const auto line = [](const char* who, const char* what, DWORD_PTR id, const char* state) {
        // Builds the same text as RecordingDoc::Note; the state must bring its own leading space.
        return std::string(who) + " " + what + " " + std::to_string(id) + state;
    };
    // Within a change the documents come in the order of registration. Across changes the sequence
    // is deleted, updated, added for the items and then the same again for the streams, with the
    // object tree's deletion following the last document told.
    const Log expected = {
        line("first", "deleted", gone, " hidden in-tree"),
        line("second", "deleted", gone, " hidden in-tree"),
        "object tree deleted " + std::to_string(gone),
        line("first", "updated", kept, " shown in-tree"),
        line("second", "updated", kept, " shown in-tree"),
        line("first", "added", added, " shown in-tree"),
        line("second", "added", added, " shown in-tree"),
        line("first", "deleted", goneStream, " hidden in-tree"),
        line("second", "deleted", goneStream, " hidden in-tree"),
        "object tree deleted " + std::to_string(goneStream),
        line("first", "updated", keptStream, " hidden in-tree"),
        line("second", "updated", keptStream, " hidden in-tree"),
        line("first", "added", addedStream, " hidden in-tree"),
        line("second", "added", addedStream, " hidden in-tree"),
    };
    EXPECT_EQ(m_log, expected);
    // The last hook ran while the shell still reported an update in progress; the next check shows
    // that the state is released once the flush returns.
    EXPECT_EQ(first.m_flushRunning, 1);
    EXPECT_EQ(m_shell->IsNotUpdating(), 1);
    // Six different ids changed but the view was redrawn once, so the redraw belongs to the flush
    // and not to the single changes.
    EXPECT_EQ(view.m_updates, 1);

    // The queues are empty again: a second flush tells nobody but redraws once more.
    m_log.clear();
    ASSERT_EQ(m_shell->FlushTreeChanges(), 1);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(view.m_updates, 2);
}

TEST_F(QueuesTest, QueuesIgnoreZeroNullListsAndRepeatsUntilTheFlush)
{
    // The object tree is empty in this test, so the queue takes ids without asking whether such
    // nodes exist.
    ZovShell::TreeOps::QueueAdded(*m_shell, 5);
    ZovShell::TreeOps::QueueAdded(*m_shell, 5);
    ZovShell::TreeOps::QueueAdded(*m_shell, 0);
    // With 5 already waiting, 6 is appended, 5 is a repeat, 0 is dropped and 7 is appended, which
    // leaves 5, 6, 7.
    const CIdList more = Ids({6, 5, 0, 7});
    ZovShell::TreeOps::QueueAddedList(*m_shell, &more);
    ZovShell::TreeOps::QueueAddedList(*m_shell, nullptr);
    EXPECT_EQ(m_shell->GetAddedQueue().GetCount(), 3);
    // The positions matter too: an id keeps the place of its first queueing, and a repeat does not
    // move it to the end.
    EXPECT_EQ(m_shell->GetAddedQueue().GetAt(0), 5u);
    EXPECT_EQ(m_shell->GetAddedQueue().GetAt(1), 6u);
    EXPECT_EQ(m_shell->GetAddedQueue().GetAt(2), 7u);

    // A flushed id is no longer waiting: queueing it again after the flush is a new change.
    ASSERT_EQ(m_shell->FlushTreeChanges(), 1);
    EXPECT_TRUE(m_shell->GetAddedQueue().IsEmpty());
    // 6 was part of the batch just flushed. The test for repeats looks at waiting ids, so it is
    // accepted again.
    ZovShell::TreeOps::QueueAdded(*m_shell, 6);
    ASSERT_EQ(m_shell->GetAddedQueue().GetCount(), 1);
    EXPECT_EQ(m_shell->GetAddedQueue().GetAt(0), 6u);
}

TEST_F(QueuesTest, WithoutMainWindowTheFlushFailsAndKeepsTheQueues)
{
    RecordingDoc document("doc", m_log, *m_shell, m_objTree);
    m_shell->RegisterDocument(&document);
    ZovShell::TreeOps::QueueAdded(*m_shell, 4);
    // Takes only the shell's window away; the frame itself lives on until TearDown.
    m_shell->SetMainWindow(nullptr);
    EXPECT_EQ(m_shell->FlushTreeChanges(), 0);
    // The failed flush stops before any document is told, so no change is announced that is still
    // waiting in the queue.
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_shell->GetAddedQueue().GetCount(), 1);
}

TEST_F(QueuesTest, RegistrationAndSlots)
{
    RecordingDoc project("project", m_log, *m_shell, m_objTree);
    RecordingDoc plotPlan("plot plan", m_log, *m_shell, m_objTree);
    // Never registered in this test, which makes it the probe for slots and registration being
    // separate.
    RecordingDoc stranger("stranger", m_log, *m_shell, m_objTree);

    EXPECT_EQ(m_shell->RegisterDocument(&project), 1);
    // A second registration is refused with 0, so a document cannot be listed twice and then be
    // told twice.
    EXPECT_EQ(m_shell->RegisterDocument(&project), 0);
    EXPECT_EQ(m_shell->RegisterDocument(&plotPlan), 1);
    m_shell->SetProjectDoc(&project);
    m_shell->SetPlotPlanDoc(&plotPlan);

    // Unregistering a stranger changes nothing; unregistering a slot's document empties the slot.
    EXPECT_EQ(m_shell->UnregisterDocument(&stranger), 0);
    EXPECT_EQ(m_shell->GetProjectDoc(), &project);
    EXPECT_EQ(m_shell->UnregisterDocument(&project), 1);
    EXPECT_EQ(m_shell->IsDocumentRegistered(&project), 0);
    EXPECT_EQ(m_shell->GetProjectDoc(), nullptr);
    // Only the slot that held the removed document is emptied; the plot plan keeps its own.
    EXPECT_EQ(m_shell->GetPlotPlanDoc(), &plotPlan);

    // The slot setters accept a document that was never registered. ClearDocuments therefore has
    // to empty the slots themselves and cannot rely on unregistering the listed documents.
    m_shell->SetBlockDiagramDoc(&stranger);
    m_shell->SetProcessFlowDiagramDoc(&stranger);
    m_shell->SetPidDiagramDoc(&stranger);
    EXPECT_EQ(ZovShell::TreeOps::ClearDocuments(*m_shell), 1);
    EXPECT_EQ(m_shell->IsDocumentRegistered(&plotPlan), 0);
    for (CDocument* slot : {m_shell->GetProjectDoc(), m_shell->GetBlockDiagramDoc(), m_shell->GetProcessFlowDiagramDoc(),
                            m_shell->GetPidDiagramDoc(), m_shell->GetPlotPlanDoc()})
        EXPECT_EQ(slot, nullptr);
}

TEST_F(QueuesTest, RenameReachesEveryRegisteredDocument)
{
    RecordingDoc first("first", m_log, *m_shell, m_objTree);
    RecordingDoc second("second", m_log, *m_shell, m_objTree);
    first.SetPathName("/p/Old/Old.YQW", FALSE);
    second.SetPathName("/p/Old/diagram.blk", FALSE);
    m_shell->RegisterDocument(&first);
    m_shell->RegisterDocument(&second);
    // The new name comes before the old one in the arguments.
    EXPECT_EQ(ZovShell::TreeOps::NotifyRenamed(*m_shell, "New", "Old"), 1);
    // Here the old name is both the folder and the file's stem, so both change. In the second
    // document only the folder matches and "diagram" stays.
    EXPECT_EQ(first.GetPathName(), "/p/New/New.YQW");
    EXPECT_EQ(second.GetPathName(), "/p/New/diagram.blk");
}

// A document whose hook closes another registered document: the closed one unregisters and is
// deleted at once, as the main frame does when a document announces its closing.
class ClosingDoc : public CZOVBaseDoc
{
public:
    // Holds a reference to the test's own smart pointer, so resetting it in the hook leaves null
    // for the test to check.
    ClosingDoc(ZovShell& shell, std::unique_ptr<RecordingDoc>& victim) : m_shell(shell), m_victim(victim) {}
    BOOL OnObjectDeleted(DWORD_PTR) override
    {
        // Makes the hook harmless when it runs again after the victim is gone.
        if (m_victim) {
            // Unregistering has to come before the deletion, or the shell would keep a pointer to
            // a destroyed document.
            m_shell.UnregisterDocument(m_victim.get());
            m_victim.reset();
        }
        return TRUE;
    }

private:
    ZovShell& m_shell;
    std::unique_ptr<RecordingDoc>& m_victim;
};

TEST_F(QueuesTest, ADocumentClosedDuringANotificationIsNotToldAnyMore)
{
    auto victim = std::make_unique<RecordingDoc>("victim", m_log, *m_shell, m_objTree);
    ClosingDoc closer(*m_shell, victim);
    // The order of registration is the point: the closer is told first, while the victim is still
    // ahead in the same round.
    m_shell->RegisterDocument(&closer);
    m_shell->RegisterDocument(victim.get());
    CIdList ids = Ids({7});
    EXPECT_EQ(ZovShell::TreeOps::NotifyDeleted(*m_shell, &ids), 1);
    EXPECT_EQ(victim, nullptr);
    // The victim logs every hook it gets, so an empty log proves it was skipped. A loop over a
    // list copied beforehand, without looking again, would have called a deleted object.
    EXPECT_TRUE(m_log.empty());
}

class ProjectDocumentFileTest : public QueuesTest
{
protected:
    ScratchCurrentFolder m_current;
    // Taken from m_current, which therefore has to be declared first.
    const std::filesystem::path& m_folder = m_current.Path();
};

TEST_F(ProjectDocumentFileTest, FileNameGetsTheExtensionAndIsCutToFitThePath)
{
    // The name is extended in place, so the buffer needs room beyond the name itself.
    char buffer[512] = "Alpha";
    EXPECT_EQ(ZovShell::TreeOps::MakeYqwFileName(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "Alpha.YQW");

    const int folderLength = static_cast<int>(m_folder.string().size());
    const std::string longName(300, 'n');
    std::snprintf(buffer, sizeof buffer, "%s", longName.c_str());
    EXPECT_EQ(ZovShell::TreeOps::MakeYqwFileName(buffer, sizeof buffer), 1);
    // The limit counts the current folder too, leaving the separator out of this sum. With a
    // folder of 40 characters the name may take 216: 212 times the letter n and the 4 characters
    // of the extension.
    EXPECT_EQ(folderLength + static_cast<int>(std::strlen(buffer)), 256);
    EXPECT_STREQ(buffer + std::strlen(buffer) - 4, ".YQW");

    // An empty name is refused instead of becoming a bare extension; a null buffer and a size of
    // zero are refused as well.
    char empty[8] = "";
    EXPECT_EQ(ZovShell::TreeOps::MakeYqwFileName(empty, sizeof empty), 0);
    EXPECT_EQ(ZovShell::TreeOps::MakeYqwFileName(nullptr, 8), 0);
    EXPECT_EQ(ZovShell::TreeOps::MakeYqwFileName(buffer, 0), 0);
}

TEST_F(ProjectDocumentFileTest, HeaderFileIsOneLineWithProductAndPath)
{
    const std::string path = (m_folder / "Alpha.YQW").string();
    ASSERT_EQ(ZovShell::TreeOps::WriteProjectHeaderFile(path.c_str()), 1);
    std::ifstream file(path);
    // Stream buffer iterators skip no white space, so the comparison also covers the line end.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Plexo Project: " + path + "\n");
    // The folder "missing" does not exist, so the file cannot be written there and the answer is
    // 0.
    EXPECT_EQ(ZovShell::TreeOps::WriteProjectHeaderFile((m_folder / "missing" / "x.YQW").string().c_str()), 0);
}

} // namespace
