// The block flow diagram of an open simulator project: opened by the controller from the installed
// template (every time anew) and filled with the project's simulator blocks and streams, closed
// with its slot or with the project, laid out anew; and, once open, the document following the
// project (colours, cut blocks, the stream kinds it draws), its tips and clicks, and the view's
// drops of explorer items.
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "diagrams/blockdoc.h"

#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/controller/simulator_files.h"
#include "controller/pointtext.h"
#include "tools/make_templates/blocktemplate.h"

#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "controller/dragpayload.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/list/idlist.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/mdi.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blockflow_program_test {

// Names the stored project and also goes into the drag data of the drop test, where any other name
// is refused.
constexpr const char* kProject = "Sim";
constexpr const char* kNotAvailable = "Block Flow Diagram is not available in this project";

TEST(BlockTemplate, TheInstalledEmptyDiagramIsANewDocumentSavedAsItIs)
{
    velmar_test::EnsureGui();
    XdgSandbox sandbox;
    const std::string written = sandbox.Path("EMPTY.BLK");
    std::string error;
    // The file is written afresh and compared byte for byte with the installed one, so the writer
    // has to give the same bytes on each run. After a change to the document's format the
    // installed template must be made again.
    ASSERT_TRUE(templategen::WriteEmptyBlockDiagram(written, &error)) << error;
    const std::string installed = std::string(VELMAR_DATA_DIR) + "/template/EMPTY.BLK";
    EXPECT_EQ(platform::ReadWholeFile(written), platform::ReadWholeFile(installed))
        << "run velmar_make_block_template data";
}

// The main window, noting at each diagram-opened notice whether the block diagram was in its
// slot and registered by then.
class NoticeFrame : public ShellTestFrame<CMDIFrameWnd>
{
public:
    // Looks at the slot and the register at the moment of the call, since a check after the
    // opening could not tell whether the notice came too early.
    int NotifyDiagramOpened() override
    {
        CDocument* document = m_shell ? m_shell->GetBlockDiagramDoc() : nullptr;
        notices.push_back(document && m_shell->FindRegisteredDocument(document));
        return 1;
    }
    // Holds one entry for each notice, so its size also tells how often the window was told.
    std::vector<bool> notices;
};

// A stored simulator project opened with the sample report (its first open reads the report and
// lays the block diagram out), with the block diagram template installed, a main window the
// documents find the controller through, and the project's object tree.
class BlockFlowProgramTest : public LifecycleTest
{
protected:
    // The order matters: the installed template, the document template and the report with its
    // design file are in place before the project opens, because that first open already reads the
    // report and lays the diagram out.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        const std::string install = m_sandbox.Path("install");
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(install, "template")));
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/template/EMPTY.BLK").c_str(),
                             platform::PathJoin(install, "template", "EMPTY.BLK").c_str(), FALSE));
        // Points the program at the sandbox's install folder. The caches are cleared afterwards so
        // that a folder read earlier is not used in its place.
        VlRegSetUserInfo("InstallDir", "SourceDir", install.c_str());
        VlRegClearAllCaches();
        m_app.AddDocTemplate(CreateBlockDocTemplate());

        const std::string report = m_sandbox.Path("plant.xml");
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/plant.xml").c_str(), report.c_str(), FALSE));
        // The report names the preheater's exchanger design beside it.
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/e101.xdq").c_str(),
                             platform::PathJoin(platform::FolderOf(report), "e101.xdq").c_str(), FALSE));
        const std::string folder = StoreWithMainArea(kProject, "US_Metric");
        // WriteRecord is given bare file names, which are found in the current folder. It is
        // therefore the project's stored folder while the two records are written, and the
        // sandbox's root again before the project opens.
        platform::SetCurrentFolder(folder);
        simfiles::WriteRecord("projinfo", "Project Information", {{"Input File Format", "Tarvo Plus"}, {"Input File", report}});
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ASSERT_EQ(Open(kProject), 1);

        m_frame = new NoticeFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_frame->m_shell = m_shell.get();
        m_app.m_pMainWnd = m_frame;
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
        // The tree has to exist and be loaded before a test asks for an id: Tree, ModelId and
        // StreamId use it without a check.
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        m_shell->FlushTreeChanges();
    }
    void TearDown() override
    {
        // The project closes while the main window still exists. Then the shell and the
        // application let go of the window, and only after that is it destroyed, so neither keeps
        // a handle or pointer to a dead one.
        if (m_shell && m_shell->IsProjectOpen())
            m_shell->CloseProject(0);
        m_shell->SetMainWindow(nullptr);
        m_app.m_pMainWnd = nullptr;
        // Still null when the set-up stopped before making the window.
        if (m_frame)
            m_frame->DestroyWindow();
        LifecycleTest::TearDown();
    }

    std::string WorkingPath(const char* name) const { return platform::PathJoin(Working(kProject), name); }
    // Null when the slot is empty or holds a document of another type. BlockColor and View use the
    // result unchecked, so they need an open diagram.
    CZOVBlockDoc* Diagram() const { return dynamic_cast<CZOVBlockDoc*>(m_shell->GetBlockDiagramDoc()); }
    CZOVObjTree& Tree() const { return *m_shell->GetObjTree(); }
    // Walks the simulator models of the tree and compares names exactly. Gives 0 when there is no
    // such block, which the tests take as "not found".
    DWORD_PTR ModelId(const char* block) const
    {
        CIdList ids;
        ZovShell::TreeOps::GetSimulatorModelIds(*m_shell, &ids);
        for (int i = 0; i < ids.GetCount(); ++i)
            if (std::string(Tree().GetNode(ids.GetAt(i))->Name()) == block)
                return ids.GetAt(i);
        return 0;
    }
    // Looks the stream up under the number 3005. A stream added under 3105 is not drawn, as the
    // test of the followed project shows.
    DWORD_PTR StreamId(const char* name) const { return Tree().GetStreamId("PROJ", name, 3005); }
    // Gives 0, which is black, when the block, its graphic or its colour is absent, so a missing
    // block cannot pass for a green or a yellow one.
    COLORREF BlockColor(DWORD_PTR id) const
    {
        SK_Component* block = Diagram()->FindComponentByObjectId(id);
        const COLORREF* colour = block && block->GetGraphic() ? block->GetGraphic()->GetFgColor() : nullptr;
        return colour ? *colour : 0;
    }
    SK_View* View() const
    {
        POSITION position = Diagram()->GetFirstViewPosition();
        return dynamic_cast<SK_View*>(Diagram()->GetNextView(position));
    }

    CWinApp m_app{"Blocks"};
    NoticeFrame* m_frame = nullptr;
};

TEST_F(BlockFlowProgramTest, EachOpeningCopiesTheTemplateAnewAndDrawsEverySimulatorBlock)
{
    // Set-up has opened the project but not the diagram, so this file comes from the layout made
    // by the first open.
    ASSERT_TRUE(platform::FileExists(WorkingPath("BLKDIG.tjq"))) << "the first open laid the diagram out";
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    ASSERT_NE(Diagram(), nullptr);
    EXPECT_EQ(m_shell->IsBlockDiagramOpen(), 1);
    EXPECT_NE(m_shell->FindRegisteredDocument(Diagram()), nullptr);
    CString caption;
    m_shell->GetProjectCaption(caption);
    EXPECT_EQ(Diagram()->GetTitle().str(), caption.str() + " Block Flow Diagram");
    for (const char* block : {"P-101", "E-101", "V-201", "T-201"}) {
        ASSERT_NE(ModelId(block), 0u) << block;
        EXPECT_NE(Diagram()->FindComponentByObjectId(ModelId(block)), nullptr) << block;
        EXPECT_EQ(BlockColor(ModelId(block)), RGB(255, 255, 0)) << block << " is not mapped";
    }
    EXPECT_NE(Diagram()->FindComponentByObjectId(StreamId("2")), nullptr);
    // The working copy starts out as the template. That it differs from it now shows that it was
    // saved again after the blocks and streams were drawn.
    const auto saved = platform::ReadWholeFile(WorkingPath("Serialized.BLK"));
    ASSERT_TRUE(saved);
    EXPECT_NE(*saved, *platform::ReadWholeFile(std::string(VELMAR_DATA_DIR) + "/template/EMPTY.BLK"))
        << "saved once filled";

    EXPECT_EQ(ZovShell::ViewOps::CloseBlockDiagram(*m_shell), 1);
    EXPECT_EQ(m_shell->GetBlockDiagramDoc(), nullptr);
    EXPECT_EQ(ZovShell::ViewOps::CloseBlockDiagram(*m_shell), 0) << "an empty slot";
    // Spoils the working copy on purpose. If the next opening read it instead of copying the
    // template over it, that opening would fail.
    ASSERT_TRUE(platform::WriteFileAtomically(WorkingPath("Serialized.BLK"), "not a diagram"));
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1) << "the old file is not read";
    const auto again = platform::ReadWholeFile(WorkingPath("Serialized.BLK"));
    ASSERT_TRUE(again);
    // The same drawing, under the new identifiers of its components.
    EXPECT_EQ(again->size(), saved->size());
    EXPECT_EQ(again->substr(0, 16), saved->substr(0, 16));
}

TEST_F(BlockFlowProgramTest, AnOpenedDiagramShowsMaximisedAndTheMainWindowIsToldOnceItIsInItsSlot)
{
    // A window counts as visible only when its parents are too, so the main window is shown before
    // the view is asked.
    m_frame->ShowWindow(SW_SHOW);
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    // Exactly one notice, and by then the document was in its slot and registered.
    EXPECT_EQ(m_frame->notices, std::vector<bool>{true});
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsWindowVisible());
    CMDIChildWnd* window = nullptr;
    // Climbs from the view and stops at the first MDI child window, the one that should be
    // maximised.
    for (CWnd* parent = View()->GetParent(); parent && !window; parent = parent->GetParent())
        window = dynamic_cast<CMDIChildWnd*>(parent);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsMaximized());

    ASSERT_EQ(ZovShell::ViewOps::CloseBlockDiagram(*m_shell), 1);
    // The call below takes a bare name, so the project's working folder has to be the current one.
    platform::SetCurrentFolder(Working(kProject));
    ASSERT_NE(_vl_ld_26("BLKDIG"), 0);
    // The answer is queued before the call that brings up the message box, as the box is answered
    // while OpenBlockDiagram is still running.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->OpenBlockDiagram(), 0);
    EXPECT_EQ(m_frame->notices.size(), 1u) << "no notice when nothing opened";
}

TEST_F(BlockFlowProgramTest, TheCommandsToggleTheDiagramAndTheProjectClosesIt)
{
    EXPECT_EQ(m_shell->ShowBlockDiagram(1), 1);
    CDocument* opened = m_shell->GetBlockDiagramDoc();
    ASSERT_NE(opened, nullptr);
    // 1 means that the call opened the diagram. For one already open the result is 0, and the slot
    // keeps the same document.
    EXPECT_EQ(m_shell->ShowBlockDiagram(1), 0) << "an open diagram is brought forward";
    EXPECT_EQ(m_shell->GetBlockDiagramDoc(), opened);
    EXPECT_EQ(m_shell->ShowBlockDiagram(0), 1);
    EXPECT_EQ(m_shell->IsBlockDiagramOpen(), 0);
    EXPECT_EQ(m_shell->ShowViewByName("bfd"), 1);
    EXPECT_EQ(m_shell->IsBlockDiagramOpen(), 1);

    // The diagram was opened again by name just before, so closing the project has an open
    // document to take away.
    m_shell->CloseProject(0);
    EXPECT_EQ(m_shell->IsBlockDiagramOpen(), 0);
    EXPECT_EQ(m_shell->FindRegisteredDocument(opened), nullptr);
    // The block diagram's template is the one that set-up added to this application, so its count
    // covers the documents of that kind.
    POSITION position = m_app.GetFirstDocTemplatePosition();
    EXPECT_EQ(m_app.GetNextDocTemplate(position)->GetDocumentCount(), 0) << "the document is gone";
}

TEST_F(BlockFlowProgramTest, WithoutItsObjectFileTheDiagramIsNotAvailable)
{
    platform::SetCurrentFolder(Working(kProject));
    // After this the layout is gone from the working folder, and the opening is refused with a
    // message while the slot stays empty.
    ASSERT_NE(_vl_ld_26("BLKDIG"), 0);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->OpenBlockDiagram(), 0);
    EXPECT_EQ(LastBoxText(), kNotAvailable);
    EXPECT_EQ(m_shell->GetBlockDiagramDoc(), nullptr);
}

TEST_F(BlockFlowProgramTest, RegeneratingLaysTheDiagramOutAnewAndReopensAnOpenOne)
{
    // ReadSlot and WriteRecord below name the file without a folder, so they depend on this one
    // being current.
    platform::SetCurrentFolder(Working(kProject));
    const auto laidOut = platform::ReadWholeFile(WorkingPath("BLKDIG.tjq"));
    ASSERT_TRUE(laidOut);
    int x = 0, y = 0, z = -1;
    // The point computed for the block has to match the text in the file, written as x,y,z. Since
    // z starts at -1, a z left unset would show in the comparison unless the file held -1 too.
    ASSERT_EQ(ZovShell::ViewOps::GetSimBlockInsertionPoint(*m_shell, ModelId("V-201"), &x, &y, &z), 1);
    EXPECT_EQ(simfiles::ReadSlot("BLKDIG", "V-201", "Insertion Point"),
              std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));

    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    // A move the user made is in the file until the diagram is laid out anew.
    simfiles::WriteRecord("BLKDIG", "V-201", {{"Insertion Point", "1,2,0"}});
    EXPECT_EQ(m_shell->RegenerateBlockDiagram(), 1);
    // Byte for byte the first layout again: the moved point 1,2,0 is gone, and laying out the same
    // project twice gives the same file.
    EXPECT_EQ(platform::ReadWholeFile(WorkingPath("BLKDIG.tjq")), laidOut);
    EXPECT_EQ(m_shell->IsBlockDiagramOpen(), 1) << "reopened over the new layout";
    EXPECT_NE(Diagram()->FindComponentByObjectId(ModelId("V-201")), nullptr);

    // Without a simulator there is nothing to lay out, and the call reports 0.
    m_shell->SetSimulatorType("No Simulator");
    EXPECT_EQ(m_shell->RegenerateBlockDiagram(), 0);
}

TEST_F(BlockFlowProgramTest, TheDocumentFollowsTheProjectsBlocksAndStreams)
{
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    const DWORD_PTR pump = ModelId("P-101");
    CString source, area, block;
    // Called for the block's area, which the mapped component has to be added under.
    ASSERT_TRUE(Tree().GetInfoSimModel(pump, source, area, block));
    const DWORD_PTR component = Tree().AddMappedVlComp("PROJ", area.c_str(), "PUMP-1", pump);
    ASSERT_NE(component, 0u);
    // Changing the tree is not enough for this check: the document is told by hand, and recolours
    // the block by looking up its mapping at that time.
    EXPECT_TRUE(Diagram()->OnObjectUpdated(pump));
    EXPECT_EQ(BlockColor(pump), RGB(0, 255, 0)) << "mapped";
    ASSERT_TRUE(Tree().RemoveMappingLink(pump, component));
    EXPECT_TRUE(Diagram()->OnObjectUpdated(pump));
    EXPECT_EQ(BlockColor(pump), RGB(255, 255, 0)) << "unmapped again";

    // A deleted model's block is cut, as the user can undo.
    EXPECT_TRUE(Diagram()->OnObjectDeleted(pump));
    // The block leaves the drawing, but the cut is in the history, so one Undo brings it back
    // under the same id.
    EXPECT_EQ(Diagram()->FindComponentByObjectId(pump), nullptr);
    Diagram()->GetGlobal()->Undo(View()->GetRoot(), 1);
    EXPECT_NE(Diagram()->FindComponentByObjectId(pump), nullptr);

    // Only the simulator's streams are drawn.
    const DWORD_PTR other = Tree().AddStream("PROJ", "UTIL-1", 3105, "");
    ASSERT_NE(other, 0u);
    // False says that the document took no notice of the stream, and no component exists for it
    // afterwards.
    EXPECT_FALSE(Diagram()->OnObjectAdded(other));
    EXPECT_EQ(Diagram()->FindComponentByObjectId(other), nullptr);
    EXPECT_EQ(Diagram()->IdOfName("T-201"), ModelId("T-201"));
    // Names are matched exactly, so a lower-case t finds nothing and gives 0.
    EXPECT_EQ(Diagram()->IdOfName("t-201"), 0u) << "case counts";
    EXPECT_EQ(Diagram()->NameOfId(ModelId("T-201")), std::optional<CString>(CString("T-201")));
}

TEST_F(BlockFlowProgramTest, TipsAndClicksReachTheItemsTheyStandFor)
{
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    CZOVBlockDoc& document = *Diagram();
    // Object id 10 is the drawing's own item: a stream of another id.
    ASSERT_NE(StreamId("3"), CZOVBlockDoc::kOwnItemId);
    SK_Component* stream = document.FindComponentByObjectId(StreamId("3"));
    ASSERT_NE(stream, nullptr);
    CString text;
    CRect rect;
    ASSERT_EQ(document.OnComponentHook(View(), stream, CPoint(), text, rect, nullptr), 1);
    EXPECT_EQ(text.str(), "Stream: 3");

    // The drawing's own item numbered 10 shows its stored name and ignores the right button.
    SK_Composite own;
    own.SetUserData(new VL_ItemInfo(0, "Legend", 10));
    ASSERT_EQ(document.OnComponentHook(View(), &own, CPoint(), text, rect, nullptr), 1);
    // For this id the tip is the stored name itself, without the "Stream: " put before a stream's
    // name.
    EXPECT_EQ(text.str(), "Legend");
    EXPECT_EQ(document.OnComponentRButtonDown(View(), &own, CPoint(), 0), 1);
    EXPECT_EQ(document.OnComponentRButtonDown(View(), stream, CPoint(), 0), 1) << "a stream has no menu here";

    // A double click on a stream opens its editor.
    std::string edited;
    // Set up before the double click, which runs the dialog. The title is noted only if the dialog
    // is the object editor; for any other, edited stays empty and the check below fails.
    // Cancelling leaves the stream as it was.
    m_dialogs->AnswerNextDialogBy([&](CObject* dialog) {
        if (auto* editor = dynamic_cast<CStandInDialog*>(dialog); editor && editor->Name() == kObjectEditorDialog)
            edited = editor->Title().str();
        return IDCANCEL;
    });
    EXPECT_EQ(document.OnComponentDblClk(View(), stream, CPoint(), 0), 1);
    EXPECT_EQ(edited, "3") << "the object editor of the stream";
}

TEST_F(BlockFlowProgramTest, ADropOfExplorerItemsOnlyFindsTheFirstOfThemAndOnlyFromThisProject)
{
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    auto* view = dynamic_cast<CZOVBlockView*>(View());
    ASSERT_NE(view, nullptr);
    const UINT format = RegisterClipboardFormat(dragpayload::kInternalFormat);
    // Builds what the explorer would hand over: the project's name, the number of the main window
    // and one item id. Each call makes a new object, so no drag reuses the data of another.
    const auto dataOf = [&](const char* project) {
        COleDataSource source;
        const std::string text = dragpayload::InternalText(dragpayload::kTreeView, project,
                                                           dragpayload::WindowNumber(m_frame->GetSafeHwnd()),
                                                           {ModelId("T-201")});
        // The size takes in the closing zero, so the receiver can read the data as a C string.
        source.CacheData(format, reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
        auto data = std::make_unique<COleDataObject>();
        data->AttachDataSource(source);
        return data;
    };
    // Data naming another project is refused as soon as it enters the view.
    EXPECT_EQ(view->OnDragEnter(dataOf("Elsewhere").get(), 0, CPoint(5, 5)), DROPEFFECT_NONE);
    // Shift makes the drag a move; without keys, as at the end of this test, it is a copy. The
    // move is accepted, but dropping it leaves the scroll position alone.
    EXPECT_EQ(view->OnDragEnter(dataOf(kProject).get(), MK_SHIFT, CPoint(5, 5)), DROPEFFECT_MOVE);
    const CPoint scrolled = view->GetScrollPosition();
    view->OnDrop(dataOf(kProject).get(), DROPEFFECT_MOVE, CPoint(5, 5));
    EXPECT_EQ(view->GetScrollPosition(), scrolled) << "a move does not scroll";
    EXPECT_EQ(view->OnDragEnter(dataOf(kProject).get(), 0, CPoint(5, 5)), DROPEFFECT_COPY);
}

TEST_F(BlockFlowProgramTest, TheMouseTakesTheReshapeOfWhatItReachesOnlyWhileTheViewIsTheOnlyOne)
{
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    auto* view = dynamic_cast<CBlockView*>(View());
    ASSERT_NE(view, nullptr);
    auto* box = new SK_RectComp(RECT{2, 2, 30, 30}, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
    Diagram()->GetRoot()->AddHead(box);
    // The mouse handlers take device coordinates, so the point on the left edge, x 2, is converted
    // first.
    POINT device{2, 10};   // on its outline: an unfilled box is hit there
    view->LogicalToDevice(device);

    // A second view on the same document is enough to switch the behaviour off, even though it has
    // no window.
    CBlockView second;
    Diagram()->AddView(&second);
    view->OnMouseMove(0, CPoint(device));
    EXPECT_EQ(box->IsReshapeAllowed(), 1) << "two views: nothing is touched";
    // Taken off again both for the checks that follow and because second is a local object, which
    // the document must not keep once the test ends.
    Diagram()->RemoveView(&second);

    view->OnMouseMove(0, CPoint(device));
    EXPECT_EQ(box->IsReshapeAllowed(), 0);
    EXPECT_EQ(view->IsButtonDown(), 0);
    // Allowed again, so that the next check shows the button press taking it away by itself and
    // not the mouse move before it.
    box->SetReshapeAllowed(1);
    view->OnLButtonDown(0, CPoint(device));
    EXPECT_EQ(view->IsButtonDown(), 1);
    EXPECT_EQ(box->IsReshapeAllowed(), 0);
    view->OnLButtonUp(0, CPoint(device));
    EXPECT_EQ(view->IsButtonDown(), 0);
}

// A device context over an image of its own.
class ImageDC : public CDC
{
public:
    using CDC::CreateImageSurface;
};

TEST_F(BlockFlowProgramTest, TheDrawingShowsMappedGreenUnmappedYellowRedArrowsAndYellowLabelsOnNavy)
{
    ASSERT_EQ(m_shell->OpenBlockDiagram(), 1);
    // One block is mapped and the rest are not, so both colours occur in the same picture.
    const DWORD_PTR pump = ModelId("P-101");
    CString source, area, block;
    ASSERT_TRUE(Tree().GetInfoSimModel(pump, source, area, block));
    ASSERT_NE(Tree().AddMappedVlComp("PROJ", area.c_str(), "PUMP-1", pump), 0u);
    ASSERT_TRUE(Diagram()->OnObjectUpdated(pump));

    const int width = Diagram()->GetExtentWidth();
    const int height = Diagram()->GetExtentHeight();
    EXPECT_EQ(View()->GetBackgroundColor(), RGB(0, 0, 128));
    ImageDC dc;
    // The image is as large as the extent, so one document unit is one pixel and places from the
    // file can be looked up directly. It is filled with the view's background because only the
    // root's components are drawn onto it.
    ASSERT_TRUE(dc.CreateImageSurface(width, height, View()->GetBackgroundColor(), 96));
    Diagram()->GetRoot()->Draw(&dc);

    // The boxes from the block-diagram file: the pixels of a colour inside each, and outside all.
    std::vector<CRect> boxes;
    // Gives the block's rectangle from the file and also keeps it in boxes for the label count
    // further down. The point is the centre: x 100 and width 41 give 80 to 121. The width and
    // height must not be empty, as stoi throws on empty text.
    const auto boxOf = [&](const char* name) {
        int x = 0, y = 0, z = 0;
        ParsePointTriplet(simfiles::ReadSlot("BLKDIG", name, "Insertion Point").c_str(), &x, &y, &z);
        const int w = std::stoi(simfiles::ReadSlot("BLKDIG", name, "Width"));
        const int h = std::stoi(simfiles::ReadSlot("BLKDIG", name, "Height"));
        boxes.emplace_back(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
        return boxes.back();
    };
    // Counts both edges of the area, cut to the image, so a box reaching over the border reads no
    // pixel outside.
    const auto count = [&](const CRect& area, COLORREF colour) {
        int found = 0;
        for (int y = std::max(0, int(area.top)); y <= std::min(height - 1, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x <= std::min(width - 1, int(area.right)); ++x)
                found += dc.GetPixel(x, y) == colour ? 1 : 0;
        return found;
    };
    const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    const CRect mapped = boxOf("P-101");
    EXPECT_GT(count(mapped, green), 0);
    // No yellow at all: a mapped block changes its colour as a whole.
    EXPECT_EQ(count(mapped, yellow), 0);
    for (const char* name : {"E-101", "V-201", "T-201"}) {
        const CRect unmapped = boxOf(name);
        EXPECT_GT(count(unmapped, yellow), 0) << name;
        EXPECT_EQ(count(unmapped, green), 0) << name;
    }
    // Adds the boxes of the other drawn models, leaving out those without a width in the file.
    // Without them, the yellow of an unmapped block could be taken for a label. A box entered
    // twice does no harm.
    CIdList models;
    ZovShell::TreeOps::GetSimulatorModelIds(*m_shell, &models);
    for (int i = 0; i < models.GetCount(); ++i)
        if (const char* name = Tree().GetNode(models.GetAt(i))->Name(); !simfiles::ReadSlot("BLKDIG", name, "Width").empty())
            boxOf(name);
    // The edges are counted too, so one less than the width and height covers the whole image.
    const CRect all(0, 0, width - 1, height - 1);
    EXPECT_GT(count(all, red), 0) << "the edge arrows";
    int labelPixels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inBox = std::any_of(boxes.begin(), boxes.end(), [&](const CRect& b) {
                return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
            });
            // Yellow outside all the boxes cannot come from a block, so it is taken for a stream's
            // label.
            labelPixels += !inBox && dc.GetPixel(x, y) == yellow ? 1 : 0;
        }
    EXPECT_GT(labelPixels, 0) << "the stream labels";
    // The far corner is bare background, so nothing is drawn over it.
    EXPECT_EQ(dc.GetPixel(width - 1, height - 1), RGB(0, 0, 128));
}

} // namespace blockflow_program_test
