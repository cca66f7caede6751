// The process flow diagram and the P&ID of an open project: the controller's placement records of
// new components, its reading of the drawing reference file, opening each diagram anew from the
// installed template, the VELMAR mode, the refusal of a project name that would reach another
// folder, and the opened document's tips and equipment drops.
#include "controller/viewops.h"
#include "diagrams/pfddoc.h"
#include "diagrams/vliteminfo.h"

#include "tests/controller/objtree_fixture.h"
#include "tests/explorer/itemedits_fixture.h"

#include "diagram/CATALOG.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SYMCOMP.h"
#include "controller/dragpayload.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/display_name/displaymapper.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/apptasks.h"
#include "imports/registry/vlregistry.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace pfd_controller_test {

// What a placement record of a diagram object file holds.
std::string PlacementSlot(const char* file, const char* record, const char* slot)
{
    if (!_vl_ld_31(file))
        return "<no file>";
    CString value;
    const int read = _vl_ld_10(file, record, slot, value, "");
    // Pairs with the successful _vl_ld_31 above. The value is already in a local string, so both
    // outcomes of the read pass through here.
    _vl_ld_33(file);
    return read ? value.str() : std::string("<none>");
}

// Adds to the item fixture what a diagram needs to open: an install folder with the empty
// template, a symbols folder, a registered document template and an MDI main frame. The pump, drum
// and exchanger come from the base fixture.
class PfdControllerTest : public ItemEdits
{
protected:
    void SetUp() override
    {
        // The base comes first, since the sandbox and the shell used below are its members.
        ItemEdits::SetUp();
        const std::string install = m_sandbox.Path("install");
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(install, "template")));
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/template/EMPTY.PFD").c_str(),
                             platform::PathJoin(install, "template", "EMPTY.PFD").c_str(), FALSE));
        // Points the install folder at the sandbox, so that openings copy the template placed
        // there a moment ago.
        VlRegSetUserInfo("InstallDir", "SourceDir", install.c_str());
        UseComponentsDir(std::string(VELMAR_DATA_DIR) + "/symbols");
        m_app.AddDocTemplate(CreatePfdDocTemplate());
        m_main = new ShellTestFrame<CMDIFrameWnd>;
        ASSERT_TRUE(m_main->Create(nullptr, "Main"));
        m_main->m_shell = m_shell.get();
        m_app.m_pMainWnd = m_main;
        // The shell now works with the MDI frame instead of the base fixture's frame; TearDown
        // switches it back.
        m_shell->SetMainWindow(m_main->GetSafeHwnd());
    }
    void TearDown() override
    {
        // Both diagrams are closed while their main frame still exists. The shell and the
        // application then let go of that frame before it is destroyed, and the base is torn down
        // last.
        ZovShell::ViewOps::ClosePfd(*m_shell);
        ZovShell::ViewOps::ClosePidDiagram(*m_shell);
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
        m_app.m_pMainWnd = nullptr;
        // SetUp can stop at a failed assertion before the frame is made, which leaves this null.
        if (m_main)
            m_main->DestroyWindow();
        ItemEdits::TearDown();
    }
    void UseComponentsDir(const std::string& folder)
    {
        VlRegSetUserInfo("InstallDir", "ComponentsDir", folder.c_str());
        // Settings are cached, so a folder changed in the middle of a test needs the caches
        // cleared to take effect.
        VlRegClearAllCaches();
    }
    // A components folder whose reference file knows the pump's code only.
    void UseOwnReferenceFile()
    {
        const std::string folder = m_sandbox.Path("components");
        ASSERT_TRUE(platform::MakeFolders(folder));
        // One tab-separated line: the keyword, the component code and the symbol name. A code that
        // is not listed, such as DVT CYLINDER, ends up with an empty symbol.
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(folder, "DWGREF1.TXT"), "Compdef\tDCP CENTRIF\tPUMPX\n"));
        UseComponentsDir(folder);
    }
    // Null while no diagram is open, which the tests also use as their check that it is closed.
    CZOVPFDDoc* Pfd() const { return dynamic_cast<CZOVPFDDoc*>(m_shell->GetProcessFlowDiagramDoc()); }
    CZOVPFDDoc* Pid() const { return dynamic_cast<CZOVPFDDoc*>(m_shell->GetPidDiagramDoc()); }
    // Gives the first view, or null for a null document or one without views, so callers can pass
    // Pfd() or Pid() unchecked.
    CZOVPFDView* ViewOf(CZOVPFDDoc* document) const
    {
        POSITION position = document ? document->GetFirstViewPosition() : nullptr;
        return position ? dynamic_cast<CZOVPFDView*>(document->GetNextView(position)) : nullptr;
    }
    std::string Folder() const { return m_shell->ProjectFolder(0).str(); }

    CWinApp m_app{"Flowsheets"};
    ShellTestFrame<CMDIFrameWnd>* m_main = nullptr;
};

// ---------------------------------------------------------------- placements

TEST_F(PfdControllerTest, ANewComponentIsPlacedFromItsCreatorOrAtTheDefaultPoint)
{
    UseOwnReferenceFile();
    const DWORD_PTR model = Tree().AddSimModel("PROJ", "Main Area", "B-1", "B-1", "PUMP");
    ASSERT_NE(model, 0u);
    ASSERT_EQ(_vl_af3_11("BLKDIG"), OBJF_OK);
    ASSERT_EQ(_vl_af3_4("BLKDIG"), OBJF_OK);
    // The position of the creating block, from which the mapped component's places are derived
    // below.
    ASSERT_EQ(ZovShell::WriteDiagramPlacement("BLKDIG", "B-1", "100,40,0", nullptr), 1);
    // The code comes padded with blanks, as the tree keeps it.
    const DWORD_PTR mapped = Tree().AddMappedVlComp("PROJ", "Main Area", "P-900", model, "P-900", "DCP CENTRIF   ");
    // Has no creating model, and its code is not in the reference file: the case for the default
    // point and the empty symbol.
    const DWORD_PTR plain = Tree().AddVlComp("PROJ", "Main Area", "V-900", "V-900", "DVT CYLINDER");
    ASSERT_TRUE(mapped && plain);
    struct Case
    {
        DWORD_PTR id;
        const char* record;
        bool pid;
        const char* point;
        const char* symbol;
    };
    // The creator stands at 100,40. Its component goes to x 300 in the process flow diagram and x
    // 400 in the P&ID, with y 40 kept in both. Without a creator the points are fixed: 250,250 and
    // 10,10. PUMPX is found although the tree's code carries trailing blanks.
    const Case cases[] = {
        {mapped, "P-900", false, "300,40,0", "PUMPX"}, {mapped, "P-900", true, "400,40,0", "PUMPX"},
        {plain, "V-900", false, "250,250,0", ""},      {plain, "V-900", true, "10,10,0", ""},
    };
    for (const Case& c : cases) {
        const int placed = c.pid ? ZovShell::ViewOps::PlaceComponentInPidDiagram(*m_shell, c.id) : ZovShell::ViewOps::PlaceComponentInPfd(*m_shell, c.id);
        EXPECT_EQ(placed, 1) << c.record << (c.pid ? " P&ID" : " PFD");
        const char* file = c.pid ? "PIDDIG" : "PFDDIG";
        EXPECT_EQ(PlacementSlot(file, c.record, "Insertion Point"), c.point) << file << " " << c.record;
        EXPECT_EQ(PlacementSlot(file, c.record, "Compdef File"), c.symbol) << file << " " << c.record;
    }
    EXPECT_EQ(ZovShell::ViewOps::PlaceComponentInPfd(*m_shell, 999999), 0) << "no such component";
}

TEST_F(PfdControllerTest, AnUnreadableReferenceFileIsReportedAndNothingIsPlaced)
{
    // This folder is never created, so the reference file in it cannot be opened.
    UseComponentsDir(m_sandbox.Path("nowhere"));
    CString file;
    // Asks for the path under the same settings, so that the expected message names the very file
    // the controller tried.
    CvlAppFiles::GetDrawingRefFile(1, file);
    // Answers are queued before the call that raises the box, because the box is answered while
    // that call is still running.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ViewOps::PlaceComponentInPfd(*m_shell, m_pumpId), 0);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text, "Unable to open reference File: " + file.str());
    EXPECT_EQ(PlacementSlot("PFDDIG", m_pump.c_str(), "Insertion Point"), "<no file>");
}

// ---------------------------------------------------------------- opening

TEST_F(PfdControllerTest, EachOpeningCopiesTheTemplateAnewAndDrawsTheComponents)
{
    const std::string path = platform::PathJoin(Folder(), "Serialized.PFD");
    // Text that is no diagram archive stands where the diagram's file belongs. An opening that
    // read it instead of copying the template over it could not show the components.
    ASSERT_TRUE(platform::WriteFileAtomically(path, "not a diagram"));
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_EQ(m_shell->ShowProcessFlowDiagram(1), 1) << opening;
        ASSERT_NE(Pfd(), nullptr);
        EXPECT_NE(m_shell->FindRegisteredDocument(Pfd()), nullptr);
        EXPECT_EQ(Pfd()->GetDrawingType(), 1);
        EXPECT_EQ(Pfd()->GetObjectFileName(), "PFDDIG");
        CString caption;
        m_shell->GetProjectCaption(caption);
        EXPECT_EQ(Pfd()->GetTitle().str(), caption.str() + " Process Flow Diagram");
        for (DWORD_PTR id : {m_pumpId, m_drumId, m_exchangerId})
            EXPECT_NE(Pfd()->FindComponentByObjectId(id), nullptr) << id;
        // The argument 0 closes the diagram, after which the shell has no document for it.
        EXPECT_EQ(m_shell->ShowProcessFlowDiagram(0), 1);
        EXPECT_EQ(Pfd(), nullptr);
        // Spoils the file again, so that the second round, and the opening by name after the loop,
        // start from unusable contents too.
        ASSERT_TRUE(platform::WriteFileAtomically(path, "not a diagram"));
    }
    // By name, without regard to case.
    EXPECT_EQ(m_shell->ShowViewByName("pfd"), 1);
    EXPECT_NE(Pfd(), nullptr);
}

TEST_F(PfdControllerTest, TheGeneratedPlacesKeepComponentsApart)
{
    // No placement was written beforehand, so the blocks stand where the opening itself put them.
    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(*m_shell), 1);
    std::vector<CRect> boxes;
    for (DWORD_PTR id : {m_pumpId, m_drumId, m_exchangerId}) {
        SK_Component* block = Pfd()->FindComponentByObjectId(id);
        ASSERT_NE(block, nullptr);
        boxes.push_back(block->GetBounds());
    }
    // Compares each pair once: three blocks give 0-1, 0-2 and 1-2. IntersectRect returns false for
    // an empty intersection, so blocks that merely touch count as apart.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(boxes[i], boxes[j])) << i << " and " << j;
        }
    // Regenerating places them again and reopens the open diagram, whose file every opening
    // makes anew.
    const std::string file = Pfd()->GetPathName().str();
    // Deleted while the document is open, so that the file can be there afterwards only if the
    // diagram was opened anew. The path is kept in a local string because that reopening replaces
    // the document.
    ASSERT_TRUE(DeleteFile(file.c_str()));
    EXPECT_EQ(m_shell->GeneratePfdPositions(), 1);
    ASSERT_NE(Pfd(), nullptr);
    EXPECT_TRUE(platform::FileExists(file)) << "closed and opened again";
}

TEST_F(PfdControllerTest, ThePidOpensInItsModeWithThePlainSymbols)
{
    ASSERT_EQ(m_shell->ShowPidDiagram(1), 1);
    ASSERT_NE(Pid(), nullptr);
    EXPECT_EQ(Pid()->IsPidDocument(), 1);
    EXPECT_EQ(Pid()->GetDrawingType(), 2);
    EXPECT_EQ(Pid()->GetObjectFileName(), "PIDDIG");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Folder(), std::string(kProject) + "PID.PFD")));
    // Mode 0 turns the process flow diagram grey, as a later test shows. The P&ID must ignore it
    // and keep its background.
    m_shell->SetPfdVelmarMode(0);
    ASSERT_NE(ViewOf(Pid()), nullptr);
    EXPECT_EQ(ViewOf(Pid())->GetBackgroundColor(), RGB(0, 0, 128)) << "a P&ID stays navy";
}

TEST_F(PfdControllerTest, AProjectNameThatReachesAnotherFolderIsRefusedBeforeAnythingIsDeleted)
{
    // With the name "../x" the P&ID's file, project name plus "PID.PFD", would be this one,
    // outside the project folder.
    const std::string elsewhere = platform::PathJoin(Folder(), "..", "xPID.PFD");
    ASSERT_TRUE(platform::WriteFileAtomically(elsewhere, "kept"));
    // The other two names contain no "..", yet a separator of either kind is enough for a refusal.
    for (const char* name : {"../x", "a/b", "a\\b"}) {
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(ZovShell::ViewOps::OpenPidDiagram(*m_shell, name), 0) << name;
        EXPECT_EQ(Pid(), nullptr);
    }
    // A deleted file would read as an empty text and fail here just as a changed one would. Each
    // refusal shows one box, hence three.
    EXPECT_EQ(platform::ReadWholeFile(elsewhere).value_or(""), "kept");
    EXPECT_EQ(m_dialogs->Boxes().size(), 3u);
}

TEST_F(PfdControllerTest, TheVelmarModeReopensAnOpenDiagramInItAndIsKeptAsASetting)
{
    // Changing the mode with nothing open stores the setting and must not open a diagram as a side
    // effect.
    m_shell->SetPfdVelmarMode(0);
    EXPECT_EQ(m_shell->GetPfdVelmarMode(), 0);
    EXPECT_EQ(m_shell->IsPfdOpen(), 0) << "a closed diagram stays closed";
    char text[16] = {};
    // The mode is kept as a word, so 0 is read back as "Off".
    ASSERT_TRUE(VlRegGetInstallSetting("PFD VELMAR Mode", text, sizeof text));
    EXPECT_STREQ(text, "Off");

    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(*m_shell), 1);
    EXPECT_EQ(ViewOf(Pfd())->GetBackgroundColor(), RGB(192, 192, 192));
    const std::string file = Pfd()->GetPathName().str();
    // As with regenerating, the deleted file coming back is the proof of a reopening; the
    // background then shows that the new view took the new mode.
    ASSERT_TRUE(DeleteFile(file.c_str()));
    m_shell->SetPfdVelmarMode(1);
    ASSERT_NE(Pfd(), nullptr);
    EXPECT_TRUE(platform::FileExists(file)) << "reopened";
    EXPECT_EQ(ViewOf(Pfd())->GetBackgroundColor(), RGB(0, 0, 128));
}

// ---------------------------------------------------------------- the opened document

TEST_F(PfdControllerTest, TipsNameTheBlockAndThePortUnderThePointer)
{
    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(*m_shell), 1);
    auto* pump = dynamic_cast<SK_SymbolComp*>(Pfd()->FindComponentByObjectId(m_pumpId));
    ASSERT_NE(pump, nullptr);
    SK_PinComp* port = nullptr;
    // Walks the symbol's parts and stops at the first pin, which for the pump is expected to be
    // its Suction port.
    for (POSITION position = pump->GetHeadPosition(); position && !port;)
        port = dynamic_cast<SK_PinComp*>(pump->GetNext(position));
    ASSERT_NE(port, nullptr);
    CString shown;
    ASSERT_TRUE(Tree().GetNode(m_pumpId)->DisplayName());
    // Builds the expected name: the mapped display name or, where the mapping fails or gives an
    // empty text, the node's own name.
    if (!DisplayMapper::GetNodeData(Tree().GetNode(m_pumpId)->DisplayName(), shown) || shown.IsEmpty())
        shown = Tree().GetNode(m_pumpId)->Name();
    CString text;
    CRect rect;
    ASSERT_EQ(Pfd()->OnComponentHook(ViewOf(Pfd()), pump, CPoint(), text, rect, nullptr), 1);
    EXPECT_EQ(text, shown);
    // The same block with a port under the pointer: the tip names the port first and then the
    // block.
    ASSERT_EQ(Pfd()->OnComponentHook(ViewOf(Pfd()), pump, CPoint(), text, rect, port), 1);
    EXPECT_EQ(text.str(), "Port: 'Suction' on " + shown.str());

    // A stream's component names its stream; a component of no item has no tip.
    const DWORD_PTR stream = Tree().AddStream("PROJ", "S-77", 3105, "S-77");
    // The stream's id goes into the item record below, both as its kind and as its object id. The
    // tip can then be found from the component's user object, without the component being part of
    // the document.
    ASSERT_NE(stream, 0u);
    SK_RectComp line(RECT{0, 0, 10, 10}, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
    (void)line.SetUserData(new VL_ItemInfo(static_cast<int>(stream), "S-77", static_cast<int>(stream)));
    ASSERT_EQ(Pfd()->OnComponentHook(ViewOf(Pfd()), &line, CPoint(), text, rect, nullptr), 1);
    EXPECT_EQ(text, "Stream: S-77");
    // Without an item record there is nothing to name, and the hook reports 0.
    SK_RectComp nothing(RECT{0, 0, 10, 10}, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
    EXPECT_EQ(Pfd()->OnComponentHook(ViewOf(Pfd()), &nothing, CPoint(), text, rect, nullptr), 0);
}

TEST_F(PfdControllerTest, AnEquipmentDropAddsAComponentCentredOnTheDropPoint)
{
    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(*m_shell), 1);
    CZOVPFDView* view = ViewOf(Pfd());
    ASSERT_NE(view, nullptr);
    const UINT format = RegisterClipboardFormat(dragpayload::kEquipmentFormat);
    COleDataSource source;
    // The component code is the middle field, between two "@#" marks.
    const std::string text = "x@#DCP CENTRIF@#y";
    // The size includes the terminating zero, so the receiver can read the data as a C string.
    source.CacheData(format, reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
    COleDataObject data;
    data.AttachDataSource(source);
    EXPECT_EQ(view->OnDragEnter(&data, 0, CPoint(300, 200)), DROPEFFECT_COPY);
    // The two answers are used in the order they are queued: first the form that asks for name and
    // area, then the new component's own screen. Cancelling the second does not take the component
    // back, as the checks below show.
    m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
        auto* form = static_cast<CStandInDialog*>(dialog);
        EXPECT_TRUE(form->Set("name", "P-777"));
        EXPECT_TRUE(form->Set("area", "Main Area"));
    });
    m_dialogs->AnswerNextDialog(IDCANCEL);   // the new component's screen
    view->OnDrop(&data, DROPEFFECT_COPY, CPoint(300, 200));
    // The drop hands back no id, so the new component is found as the one in the tree that is none
    // of the fixture's three.
    CIdList ids;
    Tree().GetTreeVlCompIds(ids);
    DWORD_PTR added = 0;
    for (int i = 0; i < ids.GetCount(); ++i)
        if (ids.GetAt(i) != m_pumpId && ids.GetAt(i) != m_drumId && ids.GetAt(i) != m_exchangerId)
            added = ids.GetAt(i);
    ASSERT_NE(added, 0u);
    SK_Component* block = Pfd()->FindComponentByObjectId(added);
    ASSERT_NE(block, nullptr);
    POINT drop{300, 200};
    POINT logical{};
    // The drop point is in device coordinates and block bounds are in logical ones, so it is
    // converted through the same view before comparing.
    vl_device_to_logical(view, drop, logical);
    const CRect bounds = block->GetBounds();
    // The centre may be off by up to one grid step in each direction.
    EXPECT_NEAR(bounds.CenterPoint().x, logical.x, CPfdDrawing::kDefaultGrid);
    EXPECT_NEAR(bounds.CenterPoint().y, logical.y, CPfdDrawing::kDefaultGrid);
    // The moved block's corner is its placement.
    CString record, area, sourceName;
    Tree().GetInfoVlComp(added, sourceName, area, record);
    // The record holds the top left corner and not the drop point: a block whose corner is at
    // 280,180 is stored as "280,180,0".
    EXPECT_EQ(PlacementSlot("PFDDIG", record.c_str(), "Insertion Point"),
              std::to_string(bounds.left) + "," + std::to_string(bounds.top) + ",0");
}

TEST_F(PfdControllerTest, ItemsDraggedFromAnotherProjectAreRefused)
{
    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(*m_shell), 1);
    CZOVPFDView* view = ViewOf(Pfd());
    ASSERT_NE(view, nullptr);
    const UINT format = RegisterClipboardFormat(dragpayload::kInternalFormat);
    // Builds a fresh payload and data object for each call. Project name and keys are the sole
    // differences between the calls, so they alone decide the effect.
    const auto effectFor = [&](const char* project, DWORD keys) {
        COleDataSource source;
        const std::string text = dragpayload::InternalText(dragpayload::kTreeView, project,
                                                           dragpayload::WindowNumber(m_main->GetSafeHwnd()), {m_pumpId});
        source.CacheData(format, reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
        COleDataObject data;
        data.AttachDataSource(source);
        return view->OnDragEnter(&data, keys, CPoint(5, 5));
    };
    // The item id and the window number are valid here as well; the foreign project name is what
    // leads to the refusal.
    EXPECT_EQ(effectFor("Elsewhere", 0), DROPEFFECT_NONE);
    EXPECT_EQ(effectFor(kProject, 0), DROPEFFECT_COPY);
    // Shift turns the copy into a move. These calls just enter the view, so nothing is dropped and
    // the diagram can be reused between them.
    EXPECT_EQ(effectFor(kProject, MK_SHIFT), DROPEFFECT_MOVE);
}

} // namespace pfd_controller_test
