/*
 * Connects a process flow diagram to the open project's object tree, in both directions. Item
 * notices bring an id, the id is looked up as a tree node, and the node's kind decides whether a
 * block or a stream is handled. Streams drawn by the user go the other way, to the shell, which
 * puts them in the tree. The shell is looked up through the main window at the time of use, and
 * may be absent. Opening a document binds names and settings before the view's first update reads
 * them; closing saves the settings while the view still exists.
 */
#include "diagrams/pfddoc.h"

#include "controller/pointtext.h"
#include "diagrams/vliteminfo.h"

#include "controller/zovshell.h"
#include "imports/display_name/displaymapper.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/placement.h"
#include "resources/resource_ids.h"

#include "diagram/Pincomp.h"
#include "diagram/SKDIB.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKFRAME.h"
#include "diagram/SKVIEW.h"
#include "platform/afxres.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/waitcursor.h"

#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CZOVPFDDoc, CPFDDoc)

BEGIN_MESSAGE_MAP(CZOVPFDDoc, CPFDDoc)
    ON_COMMAND(resources::ID_ADD_STREAM, &CZOVPFDDoc::OnAddStream)
    ON_COMMAND(resources::ID_DRAW_DISCONNECTED_STREAM, &CZOVPFDDoc::OnDrawDisconnectedStream)
    ON_COMMAND(resources::ID_EDIT_CONNECTIVITY, &CZOVPFDDoc::OnEditConnectivity)
    ON_COMMAND(resources::ID_USE_AUTOMATIC_ROUTING, &CZOVPFDDoc::OnAutoRouting)
    ON_UPDATE_COMMAND_UI(resources::ID_USE_AUTOMATIC_ROUTING, &CZOVPFDDoc::OnUpdateAutoRouting)
    ON_COMMAND(resources::ID_REROUTE_ALL_STREAMS, &CZOVPFDDoc::OnRerouteAllStreams)
    ON_UPDATE_COMMAND_UI(resources::ID_REROUTE_ALL_STREAMS, &CZOVPFDDoc::OnUpdateRerouteAllStreams)
    ON_COMMAND(resources::ID_USE_AUTOMATIC_PLACEMENT, &CZOVPFDDoc::OnAutoPlacement)
    ON_UPDATE_COMMAND_UI(resources::ID_USE_AUTOMATIC_PLACEMENT, &CZOVPFDDoc::OnUpdateAutoPlacement)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CZOVPFDDoc::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CZOVPFDDoc::OnUpdatePrint)
END_MESSAGE_MAP()

namespace {

constexpr const char* kAutoRouteSetting = "PFD Auto Route";
constexpr const char* kAutoPlaceSetting = "PFD Auto Place";
constexpr const char* kPortsVisibleSetting = "PFD Ports Visible";
constexpr const char* kZoomLevelSetting = "PFD Zoom Level";
constexpr int kPfdSettingSize = 256;
constexpr int kPfdFolderSize = 512;
// data/fixcolor.bmp: a 16 by 16 picture of 8 bits whose colour table is ours: the colours the
// diagrams draw with, a 6 by 6 by 6 colour cube and greys.
constexpr const char* kPaletteFile = "fixcolor.bmp";
constexpr const char* kSourceDirSetting = "SourceDir";
constexpr const char* kPfdOn = "On";
constexpr const char* kPfdOff = "Off";
constexpr const char* kPidMarker = "PID";
constexpr const char* kPfdExtension = ".PFD";
// Type codes drawn besides those beginning with one of kDrawnCodeLetters.
constexpr const char* kDrawnCodeLetters = "DECY";
// These begin with B, so the letter test does not catch them. The first four characters are either
// "BPIP" or "BP" padded with two spaces; the spaces count in the match, so "BP PIPE" with one
// space is not found.
constexpr const char* kYardPipeCodes[] = {"BPIPYARD PIPE", "BP  YARD PIPE", "BPIPPIPE", "BP  PIPE"};

// An install setting read as a flag: off only when it says "Off", without regard to case.
int PfdSettingFlag(const char* name)
{
    // A setting that cannot be read counts as on, and so does other text: "off" gives 0, while "0"
    // or an empty value gives 1.
    char text[kPfdSettingSize] = {};
    return VlRegGetInstallSetting(name, text, kPfdSettingSize) && strcasecmp(text, kPfdOff) == 0 ? 0 : 1;
}

const char* PfdOnOff(int flag)
{
    return flag ? kPfdOn : kPfdOff;
}

const VL_ItemInfo* PfdItemOf(const SK_Component* component)
{
    const VL_ItemInfo* info = component ? VL_ItemInfo::Of(component) : nullptr;
    // Object id 0 marks an item that stands for nothing in the project, so callers get null for it
    // just as for a component without item information.
    return info && info->GetObjectId() != 0 ? info : nullptr;
}

// A node's shown name: the display-name map's name for its display name, else its name.
bool PfdShownName(const CZOVObjTreeNode& node, CString& name)
{
    // A mapped name that comes back empty is treated as no mapping, so the node's own name still
    // gets its turn. The result is false when that is empty too.
    if (node.DisplayName() && DisplayMapper::GetNodeData(node.DisplayName(), name) && !name.IsEmpty())
        return true;
    name = node.Name();
    return !name.IsEmpty();
}

} // namespace

// ---------------------------------------------------------------- life

bool CZOVPFDDoc::IsPidPath(const char* path)
{
    if (!path)
        return false;
    // The marker is "PID.PFD" and may stand anywhere in the path: "AREA1PID.PFD" matches,
    // "pid.pfd" and "PID1.PFD" do not.
    const std::string marker = std::string(kPidMarker) + kPfdExtension;
    return std::strstr(path, marker.c_str()) != nullptr;
}

void LoadDrawingPalette(const char* installFolder)
{
    // The palette is shared by the whole process, so later documents leave here without reading
    // the file again.
    if (sk_syscolors.m_palette)
        return;
    auto palette = std::make_unique<CPalette>();
    const std::string path = platform::PathJoin(installFolder ? installFolder : "", kPaletteFile);
    // Only the colour table is wanted: the bitmap itself is let go.
    if (HBITMAP bitmap = sk_dib_load_path(CString(path.c_str()), palette.get(), nullptr))
        DeleteObject(bitmap);
    sk_syscolors.m_palette = std::move(palette);
}

CZOVPFDDoc::CZOVPFDDoc()
{
    // The buffer starts out empty because the lookup's result is not tested; if nothing is written
    // to it, the palette file is sought by its bare name.
    char folder[kPfdFolderSize] = {};
    ZOVRegGetInstallDir(kSourceDirSetting, folder, kPfdFolderSize);
    LoadDrawingPalette(folder);
}

void CZOVPFDDoc::Serialize(CArchive& ar)
{
    CVLGrafxDoc::Serialize(ar);
}

// Runs after the base class has made or opened the document. It resets m_pid, so a caller that
// wants a P&ID must set the flag afterwards.
void CZOVPFDDoc::BindToProject()
{
    SetProjectName(GetProjectName());
    SetScenarioName(GetScenarioName());
    SetUserInstance(GetUserInstance());
    SetDrawingType(kProcessFlowDiagram);
    m_pid = 0;
    ReadSettings();
}

BOOL CZOVPFDDoc::OnNewDocument()
{
    if (!CPFDDoc::OnNewDocument())
        return FALSE;
    BindToProject();
    return TRUE;
}

BOOL CZOVPFDDoc::OnOpenDocument(LPCTSTR path)
{
    if (!CPFDDoc::OnOpenDocument(path))
        return FALSE;
    BindToProject();
    // This has to follow BindToProject, which clears m_pid and, through ReadSettings, chooses the
    // symbols by the shell's mode. Done earlier, both P&ID choices would be overwritten.
    if (IsPidPath(path)) {
        m_pid = 1;
        Set2DSymbols(0);
    }
    return TRUE;
}

void CZOVPFDDoc::OnCloseDocument()
{
    // The zoom and port visibility are read from the first view, and the framework's close
    // destroys the views, so saving comes first.
    SaveSettings();
    CPFDDoc::OnCloseDocument();
}

BOOL CZOVPFDDoc::CanCloseFrame(CFrameWnd* frame)
{
    // The framework's check asks about saving when the modified flag is set, so the flag is
    // cleared before the base class is called.
    SetModifiedFlag(FALSE);
    return CPFDDoc::CanCloseFrame(frame);
}

// Null when there is no shell. Tree and Node pass that null on, so their callers need a single
// test of the final pointer.
ZovShell* CZOVPFDDoc::Shell() const
{
    return ZovShell::FromMainWindow();
}

CZOVObjTree* CZOVPFDDoc::Tree() const
{
    ZovShell* shell = Shell();
    return shell ? shell->GetObjTree() : nullptr;
}

CZOVObjTreeNode* CZOVPFDDoc::Node(DWORD_PTR id) const
{
    CZOVObjTree* tree = Tree();
    return tree ? tree->GetNode(id) : nullptr;
}

const char* CZOVPFDDoc::GetProjectName()
{
    ZovShell* shell = Shell();
    if (!shell)
        return CPFDDoc::GetProjectName();
    // The answer points into m_shellProject, so it holds until the next call assigns that string
    // again. The scenario has a string of its own, which lets both names be used as arguments of
    // one call.
    m_shellProject = shell->GetProjectName().str();
    return m_shellProject.c_str();
}

const char* CZOVPFDDoc::GetScenarioName()
{
    ZovShell* shell = Shell();
    if (!shell)
        return CPFDDoc::GetScenarioName();
    m_shellScenario = shell->GetScenarioName().str();
    return m_shellScenario.c_str();
}

unsigned CZOVPFDDoc::GetUserInstance()
{
    ZovShell* shell = Shell();
    return shell ? shell->GetUserInstance() : CPFDDoc::GetUserInstance();
}

// ---------------------------------------------------------------- settings

void CZOVPFDDoc::ReadSettings()
{
    // Routing must be read before placement, since SetAutoPlacement hands m_autoRouting to the
    // engine. With routing "On" and placement "Off", the engine ends up not routing while
    // m_autoRouting stays 1. Both setters also write their value back, so a missing setting
    // becomes a stored "On".
    SetAutoRouting(PfdSettingFlag(kAutoRouteSetting));
    SetAutoPlacement(PfdSettingFlag(kAutoPlaceSetting));
    m_portsVisible = PfdSettingFlag(kPortsVisibleSetting);
    m_zoomLevel = kDefaultZoomLevel;
    char text[kPfdSettingSize] = {};
    // The stored zoom is a whole percentage. Text that atoi reads as zero or less, such as "abc"
    // or "-5", counts as not stored: the default of 40 stays and OnDiagramFilled may fit the
    // drawing to the window.
    m_zoomLevelStored = VlRegGetInstallSetting(kZoomLevelSetting, text, kPfdSettingSize) && *text && std::atoi(text) > 0;
    if (m_zoomLevelStored)
        m_zoomLevel = std::atoi(text);
    ZovShell* shell = Shell();
    // Symbols are 2D unless a shell is present and in its Velmar mode.
    Set2DSymbols(shell && shell->GetPfdVelmarMode() ? 0 : 1);
}

// Keeps the user's choice, passes it to the engine and stores it at once. The menu command for it
// is disabled while placement is off.
void CZOVPFDDoc::SetAutoRouting(int flag)
{
    m_autoRouting = flag;
    SetAutoRoute(flag);
    VlRegSetInstallSetting(kAutoRouteSetting, PfdOnOff(flag));
}

void CZOVPFDDoc::SetAutoPlacement(int flag)
{
    m_autoPlacement = flag;
    SetAutoPlace(flag);
    // Without placement the engine does not route; the user's routing choice is kept for later.
    SetAutoRoute(flag ? m_autoRouting : 0);
    VlRegSetInstallSetting(kAutoPlaceSetting, PfdOnOff(flag));
}

void CZOVPFDDoc::SaveSettings()
{
    VlRegSetInstallSetting(kAutoRouteSetting, PfdOnOff(m_autoRouting));
    VlRegSetInstallSetting(kAutoPlaceSetting, PfdOnOff(m_autoPlacement));
    int zoom = 0, pinsVisible = 1;
    // The first view alone supplies the zoom and the port visibility; further views are not
    // consulted.
    POSITION position = GetFirstViewPosition();
    if (auto* view = position ? dynamic_cast<VL_View*>(GetNextView(position)) : nullptr) {
        // The view's factor becomes a percentage with the fraction cut off: 0.456 is stored as 45.
        // A result of 0, from a tiny factor or from having no view, leaves the earlier stored zoom
        // as it was.
        zoom = static_cast<int>(view->GetZoom() * 100.0f);
        pinsVisible = view->GetPinsVisible();
    }
    if (zoom > 0)
        VlRegSetInstallSetting(kZoomLevelSetting, std::to_string(zoom).c_str());
    VlRegSetInstallSetting(kPortsVisibleSetting, PfdOnOff(pinsVisible));
}

void CZOVPFDDoc::OnDiagramFilled()
{
    // A stored zoom has already been applied by the view's first update and must not be replaced
    // by a fitted one.
    if (m_zoomLevelStored)
        return;
    for (POSITION position = GetFirstViewPosition(); position;)
        if (auto* view = dynamic_cast<VL_View*>(GetNextView(position)))
            view->ZoomToShowWholeDrawing();
}

// ---------------------------------------------------------------- item notices

bool CZOVPFDDoc::IsDrawnComponentCode(const char* code)
{
    // The empty test is needed for more than speed: strchr also finds a string's closing null, so
    // an empty code would otherwise count as drawn.
    if (!code || !*code)
        return false;
    if (std::strchr(kDrawnCodeLetters, code[0]))
        return true;
    for (const char* pipe : kYardPipeCodes)
        if (std::strstr(code, pipe))
            return true;
    return false;
}

// Answers 0 for an unknown id and for nodes that are neither component nor stream, such items
// having no place in the drawing.
BOOL CZOVPFDDoc::OnObjectAdded(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    if (node->IsVelmarComp())
        return AddComponentBlock(id);
    return node->IsStream() ? AddProjectStream(id) : 0;
}

BOOL CZOVPFDDoc::OnObjectUpdated(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    // The two kinds differ here: a component's block is merely checked for and stays as drawn,
    // while a stream is taken out and drawn anew.
    if (node->IsVelmarComp())
        return CheckComponentBlock(id);
    return node->IsStream() ? RedrawProjectStream(id) : 0;
}

BOOL CZOVPFDDoc::OnObjectDeleted(DWORD_PTR id)
{
    // The node's kind is read from the tree, so the notice must come while the node is still
    // there. Once it is gone the answer is 0 and the drawing keeps the item.
    const CZOVObjTreeNode* node = Node(id);
    if (!node)
        return 0;
    if (node->IsVelmarComp())
        return RemoveBlock(static_cast<int>(id));
    return node->IsStream() ? RemoveStream(static_cast<int>(id)) : 0;
}

// Fetches source, area and name together and keeps the name; it is emptied on failure so that
// callers can test for a missing component with IsEmpty.
CString CZOVPFDDoc::ComponentRecordName(DWORD_PTR id) const
{
    CString source, area, name;
    CZOVObjTree* tree = Tree();
    if (!tree || !tree->GetInfoVlComp(id, source, area, name))
        name.Empty();
    return name;
}

int CZOVPFDDoc::AddComponentBlock(DWORD_PTR id)
{
    CZOVObjTree* tree = Tree();
    CString source, area, name, display, code;
    // The type code comes from the same lookup as the name, so the test for drawn codes has to
    // stand last in this condition.
    if (!tree || !tree->GetInfoVlComp(id, source, area, name, &display, &code) || !IsDrawnComponentCode(code))
        return 0;
    return AddBlock(name, static_cast<int>(id)) ? 1 : 0;
}

// Draws nothing. The answer is 1 when the component has a record name and a block with its id is
// in the diagram.
int CZOVPFDDoc::CheckComponentBlock(DWORD_PTR id)
{
    return !ComponentRecordName(id).IsEmpty() && FindComponentByObjectId(id) ? 1 : 0;
}

// Takes the stream's name and kind from the tree, opens it in the current project and hands it to
// the diagram under the tree's id. That shared id is how later notices and clicks find the stream
// again.
int CZOVPFDDoc::AddProjectStream(DWORD_PTR id)
{
    CZOVObjTree* tree = Tree();
    CString source, name;
    int kind = 0;
    if (!tree || !tree->GetInfoStream(id, source, name, &kind))
        return 0;
    const CvlProject project(GetUserInstance(), GetProjectName(), GetScenarioName());
    if (!project.IsValid())
        return 0;
    CvlStream stream(name, kind, &project);
    if (!stream.IsValid())
        return 0;
    // The stream is a local object, so the pointer is good just for the length of this call.
    return AddStream(&stream, static_cast<int>(id));
}

int CZOVPFDDoc::RedrawProjectStream(DWORD_PTR id)
{
    // The result is ignored on purpose of the sequence: a stream not yet in the diagram is simply
    // added. If adding fails, the stream stays out of the drawing.
    RemoveStream(static_cast<int>(id));
    return AddProjectStream(id);
}

// ---------------------------------------------------------------- stream notices

int CZOVPFDDoc::OnStreamAdded(CvlStream* stream)
{
    ZovShell* shell = Shell();
    if (!stream || !stream->IsValid() || !shell)
        return 0;
    // The controller's flush calls the object-added hook, which draws the stream.
    return shell->AddStreamToTree(stream, 1) ? 1 : 0;
}

// Answers 1 as soon as the change has been passed to the shell; unlike OnStreamAdded, it does not
// report the shell's own result.
int CZOVPFDDoc::OnStreamChanged(CvlStream* stream)
{
    ZovShell* shell = Shell();
    if (!stream || !stream->IsValid() || !shell)
        return 0;
    shell->UpdateStreamInTree(stream, 1);
    return 1;
}

// ---------------------------------------------------------------- item hooks

int CZOVPFDDoc::IsBlockItem(int id)
{
    const CZOVObjTreeNode* node = Node(static_cast<DWORD_PTR>(id));
    return node && node->IsVelmarComp() ? 1 : 0;
}

int CZOVPFDDoc::IsStreamItem(int id)
{
    const CZOVObjTreeNode* node = Node(static_cast<DWORD_PTR>(id));
    return node && node->IsStream() ? 1 : 0;
}

// Converts from the client area of the document's first view. Without a view or its window the
// point is returned unconverted.
POINT CZOVPFDDoc::ScreenPointOf(CPoint point) const
{
    POINT screen{point.x, point.y};
    POSITION position = GetFirstViewPosition();
    CView* view = position ? GetNextView(position) : nullptr;
    if (view && view->GetSafeHwnd())
        ClientToScreen(view->GetSafeHwnd(), &screen);
    return screen;
}

void CZOVPFDDoc::OnBlockDoubleClick(int id, CPoint point)
{
    const POINT screen = ScreenPointOf(point);
    if (ZovShell* shell = Shell())
        shell->OnDblClkComponent(static_cast<DWORD_PTR>(id), screen.x, screen.y);
}

void CZOVPFDDoc::OnStreamDoubleClick(int id, CPoint point)
{
    const POINT screen = ScreenPointOf(point);
    if (ZovShell* shell = Shell())
        shell->OnDblClkStream(static_cast<DWORD_PTR>(id), screen.x, screen.y);
}

void CZOVPFDDoc::OnBlockRightClick(int id, CPoint point)
{
    const POINT screen = ScreenPointOf(point);
    if (ZovShell* shell = Shell())
        shell->OnRightClickComponent(static_cast<DWORD_PTR>(id), screen.x, screen.y);
}

void CZOVPFDDoc::OnStreamRightClick(int id, CPoint point)
{
    const POINT screen = ScreenPointOf(point);
    if (ZovShell* shell = Shell())
        shell->OnRightClickStream(static_cast<DWORD_PTR>(id), screen.x, screen.y);
}

// Writes the block's new top left corner, with 0 as third coordinate, to the object file under the
// component's record name. Nothing is written before SetObjectFileName has given a file. The
// answer is 0 in either case, so it does not tell whether a position was written.
int CZOVPFDDoc::OnBlockMoved(int id, CPoint topLeft)
{
    const CString record = ComponentRecordName(static_cast<DWORD_PTR>(id));
    if (record.IsEmpty() || m_objectFile.empty())
        return 0;
    char insertion[kPointTripletTextSize] = {};
    FormatPointTriplet(topLeft.x, topLeft.y, 0, insertion);
    ZovShell::WriteDiagramPlacement(m_objectFile.c_str(), record, insertion, nullptr);
    return 0;
}

// ---------------------------------------------------------------- tips and ports

int CZOVPFDDoc::OnComponentHook(SK_View*, SK_Component* component, CPoint, CString& text, CRect&, SK_Component* pin)
{
    const VL_ItemInfo* info = PfdItemOf(component);
    const CZOVObjTreeNode* node = info ? Node(static_cast<DWORD_PTR>(info->GetObjectId())) : nullptr;
    CString shown;
    if (!node || !PfdShownName(*node, shown))
        return 0;
    if (node->IsStream()) {
        text = CString("Stream: ") + shown;
        return 1;
    }
    // The cast gives null both for no pin and for a component of another class, so either case
    // falls through to the plain block tip.
    const VL_ItemInfo* port = dynamic_cast<SK_PinComp*>(pin) ? VL_ItemInfo::Of(pin) : nullptr;
    CString portName;
    int direction = 0;
    // The port is looked up by the node's own name, since the project knows the component by that;
    // the shown name may come from the display map and serves for the text alone. A pin's kind is
    // its port id.
    if (node->IsVelmarComp() && port && port->GetKind() && GetPortName(node->Name(), port->GetKind(), direction, portName)) {
        text = CString("Port: '") + portName + "' on " + shown;
        return 1;
    }
    text = shown;
    return 1;
}

// Goes from the project to the component, from there to the name of the symbol it uses on process
// flow diagrams, and then asks that symbol for the port. Port id 0 means no port.
int CZOVPFDDoc::GetPortName(const char* componentName, int portId, int& direction, CString& name)
{
    if (!componentName || !*componentName || !portId)
        return 0;
    const CvlProject project(GetUserInstance(), GetProjectName(), GetScenarioName());
    if (!project.IsValid())
        return 0;
    const CvlProjectObject component(componentName, VL_CLASS_COMPONENT, &project);
    CString reference;
    if (!component.IsValid() || !component.GetDwgReferenceObject(kProcessFlowDiagram, reference))
        return 0;
    const CvlRefComponent symbol(component.UserInstance(), reference, 0);
    return symbol.GetPortInfo(portId, direction, name);
}

int CZOVPFDDoc::ReconnectStream(DWORD_PTR id, int sourceEnd)
{
    const CZOVObjTreeNode* node = Node(id);
    if (!node || !node->IsStream())
        return 0;
    StartReconnect(static_cast<int>(id), sourceEnd);
    return 1;
}

// ---------------------------------------------------------------- commands

void CZOVPFDDoc::OnAddStream()
{
    StartAddStream();
}

void CZOVPFDDoc::OnDrawDisconnectedStream()
{
    ZovShell* shell = Shell();
    CZOVObjTree* tree = Tree();
    // The id is 0 when there is no shell or no stream was chosen, and the command then ends
    // without starting to draw.
    const DWORD_PTR id = shell ? shell->ChooseDisconnectedStream(1) : 0;
    CString source, name;
    int kind = 0;
    if (id && tree && tree->GetInfoStream(id, source, name, &kind))
        StartDrawStream(name, kind, static_cast<int>(id));
}

void CZOVPFDDoc::OnEditConnectivity()
{
    StartEditConnectivity();
}

void CZOVPFDDoc::OnAutoRouting()
{
    SetAutoRouting(m_autoRouting ? 0 : 1);
}

void CZOVPFDDoc::OnUpdateAutoRouting(CCmdUI* ui)
{
    // With placement off the item is disabled and shown unchecked even if m_autoRouting is 1.
    // Turning placement on again brings the check mark back, because the choice itself was kept.
    ui->Enable(m_autoPlacement ? TRUE : FALSE);
    ui->SetCheck(m_autoPlacement && m_autoRouting ? 1 : 0);
}

void CZOVPFDDoc::OnRerouteAllStreams()
{
    CWaitCursor wait;
    RerouteAllStreams();
}

void CZOVPFDDoc::OnUpdateRerouteAllStreams(CCmdUI* ui)
{
    ui->Enable(m_autoPlacement ? TRUE : FALSE);
}

void CZOVPFDDoc::OnAutoPlacement()
{
    // Goes through the setter so that the engine's routing is switched along with placement and
    // the choice is stored.
    SetAutoPlacement(m_autoPlacement ? 0 : 1);
}

void CZOVPFDDoc::OnUpdateAutoPlacement(CCmdUI* ui)
{
    ui->SetCheck(m_autoPlacement ? 1 : 0);
}

void CZOVPFDDoc::OnUpdatePrint(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CZOVPFDView, CPFDView)

BEGIN_MESSAGE_MAP(CZOVPFDView, CProjectDiagramView<CPFDView>)
    ON_COMMAND(resources::ID_PORTS_VISIBLE, &CZOVPFDView::OnPortsVisible)
    ON_UPDATE_COMMAND_UI(resources::ID_PORTS_VISIBLE, &CZOVPFDView::OnUpdatePortsVisible)
END_MESSAGE_MAP()

CZOVPFDView::CZOVPFDView() : CProjectDiagramView(Equipment::Taken) {}

// Null when the attached document is of another class, so callers test the result.
CZOVPFDDoc* CZOVPFDView::GetZovDocument() const
{
    return dynamic_cast<CZOVPFDDoc*>(GetDocument());
}

void CZOVPFDView::OnInitialUpdate()
{
    CPFDView::OnInitialUpdate();
    CZOVPFDDoc* document = GetZovDocument();
    if (!document)
        return;
    // The level is a percentage and the view wants a factor: the default 40 becomes 0.4. The
    // document has read its settings by now, since the framework opens it before the first update.
    if (document->GetZoomLevel())
        SetZoom(static_cast<float>(document->GetZoomLevel()) / 100.0f);
    SetPinsVisible(document->GetPortsVisible());
    ZovShell* shell = ZovShell::FromMainWindow();
    // The grey background goes with the 2D symbols: a P&ID and the shell's Velmar mode keep the
    // view's own colour.
    if (!document->IsPidDocument() && shell && !shell->GetPfdVelmarMode())
        SetBackgroundColor(CZOVPFDDoc::kCatalogGrey);
}

// A drop places the block from the view's side, so the document is told here and can treat it as a
// change of the block's geometry.
void CZOVPFDView::OnEquipmentPlaced(SK_Component* block)
{
    if (CZOVPFDDoc* document = GetZovDocument())
        document->OnBlockGeometryChanged(block);
}

// The caller receives a new object and must pass it on or delete it. The framework creates
// document, frame and view from these runtime classes, so the three must support dynamic creation.
CMultiDocTemplate* CreatePfdDocTemplate()
{
    return new CMultiDocTemplate(resources::IDR_PFD_TYPE, RUNTIME_CLASS(CZOVPFDDoc), RUNTIME_CLASS(SK_Frame),
                                 RUNTIME_CLASS(CZOVPFDView));
}
