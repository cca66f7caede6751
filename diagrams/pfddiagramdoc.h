// CPFDDoc: the process flow diagram document (also the P&ID, by its drawing type). It draws the
// project's components as blocks (symbols with ports, or yellow rectangles) and its streams as
// orthogonal lines from port to port with their tags, keeps a layout engine and a routing area in
// step with the drawing, and writes positions and stream lines back into the project. Nothing of
// the diagram is kept in the document's own file.
#pragma once

#include "diagrams/pfdeditstate.h"
#include "diagrams/vlgrafxdoc.h"

#include "imports/pfd_layout/pfddrawing.h"
#include "imports/routing/routingarea.h"

#include "platform/cstring.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CStrList;
class CvlProject;
class CvlProjectObject;
class CvlStream;
class CVgRubberLine;
class CVgRubberOrthoPoly;
class CVgSlidingRect;
class SK_Selection;
class SK_PinComp;
class SK_SymbolComp;
class SK_View;

// Room a path has, in points.
constexpr int kPfdMaxPathPoints = 256;
// A stream line's text stays below this many characters.
constexpr int kPfdPointListCapacity = 512;

// The stream line text: "n;" then "x,y;" per point, below capacity characters. TRUE only when
// every point was written; no points are never written.
BOOL FormatStreamPointList(int count, const int* xs, const int* ys, int capacity, CString& text);
// Reads a stream line by the strict rule, at most maximum points: TRUE only when the count was
// read and exactly that many points followed.
BOOL ParseStreamPointList(const char* text, int maximum, int& count, int* xs, int* ys);
// Drops the middle one of three neighbours on one vertical or horizontal line, until none is
// left; a path with a diagonal segment is left as it is.
void SimplifyOrthogonalPath(int& count, int* xs, int* ys);

class CPFDDoc : public CVLGrafxDoc
{
    DECLARE_DYNCREATE(CPFDDoc)
public:
    // Drawing types the project model is asked for.
    static constexpr int kProcessFlowDiagram = 1;
    static constexpr int kPid = 2;
    // A tag's object id is its item's id plus this.
    static constexpr int kTagIdOffset = 10000000;
    static constexpr int kStreamTagSize = 8;
    static constexpr int kBlockTagSize = 10;
    static constexpr int kFirstStreamId = 5001;
    static constexpr int kTableStep = 8;
    // The layout engine's grid, and the routing area's least size.
    static constexpr int kEngineGrid = 40;
    static constexpr int kRoutingWidth = 15000;
    static constexpr int kRoutingHeight = 9000;
    // The tolerance within which a path's ends must meet its ports to be kept.
    static constexpr int kPathTolerance = 2;

    CPFDDoc();
    ~CPFDDoc() override;

    // Writes and reads nothing: the diagram is rebuilt from the project.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // A cut takes its blocks out of the engine, the routing area and the tables before it runs;
    // a delete is allowed as it is.
    int PrepareDelete(SK_Action* action) override;
    // Moved or replaced symbols move their blocks and reroute their streams.
    int AfterGeometryChange(SK_Action* action) override;
    // Undoing a cut puts its blocks back into the engine, the routing area and the tables.
    void Undo(SK_Action* action) override;
    int OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;
    int OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;

    // Slots of the program side.
    virtual void SetDrawingType(int type) { m_drawingType = type; }
    virtual int GetDrawingType() const { return m_drawingType; }
    virtual int OnStreamAdded(CvlStream* stream);
    virtual int OnStreamChanged(CvlStream* stream);
    virtual void GetBlockTagText(int blockId, CString& text);
    virtual void GetDisplayText(const char* name, CString& text);
    virtual int IsBlockItem(int) { return 0; }
    virtual int IsStreamItem(int) { return 0; }
    virtual void OnBlockDoubleClick(int, CPoint) {}
    virtual void OnStreamDoubleClick(int, CPoint) {}
    virtual void OnBlockRightClick(int, CPoint) {}
    virtual void OnStreamRightClick(int, CPoint) {}
    virtual int OnBlockMoved(int, CPoint) { return 0; }
    virtual const char* GetProjectName() { return m_projectName ? m_projectName->c_str() : nullptr; }
    virtual unsigned GetUserInstance() { return m_userInstance; }
    virtual const char* GetScenarioName() { return m_scenarioName ? m_scenarioName->c_str() : nullptr; }

    void SetProjectName(const char* name);
    void SetScenarioName(const char* name);
    void SetUserInstance(unsigned instance) { m_userInstance = instance; }
    void SetAutoRoute(int flag) { m_autoRoute = flag; }
    void SetAutoPlace(int flag) { m_autoPlace = flag; }
    void Set2DSymbols(int flag) { m_2dSymbols = flag; }
    int GetAutoRoute() const { return m_autoRoute; }

    // Drawing and removing items.
    SK_Component* AddBlock(const char* name, int blockId);
    int AddStream(CvlStream* stream, int streamId);
    int RemoveBlock(int blockId);
    int RemoveStream(int streamId);
    int OnBlockGeometryChanged(SK_Component* block);
    int DeleteComponentById(int id);
    COLORREF* GetStreamColor(int type) const;

    // Lookups of the tables.
    int GetBlockIdAt(int index) const;
    int FindBlockIndex(int blockId) const;
    int FindBlockByName(const char* name, int& blockId) const;
    void GetBlockName(int blockId, CString& name) const;
    int GetStreamIdAt(int index) const;
    int FindStreamIndex(int streamId) const;
    int FindStreamByName(const char* name, int& streamId) const;
    void GetItemName(int id, CString& text);
    int GetBlockCount() const { return static_cast<int>(m_blocks.records.size()); }
    int GetStreamCount() const { return static_cast<int>(m_streams.records.size()); }
    int GetPortCount() const { return static_cast<int>(m_ports.records.size()); }
    int GetBlockTableCapacity() const { return m_blocks.capacity; }
    // The document's only view, else null.
    SK_View* GetSingleView();

    // Storage in the project.
    BOOL StoreStreamLine(const char* streamName, int type, int count, const int* xs, const int* ys);
    BOOL ReadStreamLine(const char* streamName, int type, int maximum, int& count, int* xs, int* ys, int& tagX, int& tagY);
    void StoreBlockPosition(const char* blockName, int cx, int cy, int width, int height);
    BOOL GetSymbolPath(const char* reference, CString& path) const;
    void ReadPortTable(const char* symbolPath, CStrList& portIds, CStrList& directions) const;

    // Routes.
    BOOL RouteStream(int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int tagLength, int& count, int* xs,
                     int* ys, int& tagX, int& tagY);
    void RerouteStream(int streamId);
    BOOL RerouteStreamAtPort(int blockId, int portId);
    void RerouteAllStreams();

    // Connectivity in the project model.
    void GetStreamEnd(CvlStream* stream, int end, int& portId, CString& blockName);
    int GetPortDirection(int blockId, int portId) const;
    int ConnectStreamEnd(CvlStream* stream, int end, int blockId, int portId);
    void DisconnectStreamSource(CvlStream* stream);
    void DisconnectStreamSink(CvlStream* stream);
    int ConnectSinkToFreeInlet(CvlStream* stream, int blockId, int portId);
    // A stream name base_2, base_3, ... that no stream of the type has; empty when none is free.
    CString MakeUniqueStreamName(const char* base, int type);
    int CreateSplitStream(const char* name, int type, int sourceBlock, int sourcePort, int sinkBlock, int sinkPort,
                          const char* baseStream);


    // ---- editing (pfdediting.cpp, pfdreconnect.cpp)
    // The modes the commands start; the first three do nothing while a mode is on.
    void StartAddStream();
    void StartDrawStream(const char* name, int type, int streamId);
    void StartEditConnectivity();
    void StartReconnect(int streamId, int sourceEnd);
    void BeginStreamMode(const char* name, int type, int streamId);
    void ResetStreamMode();
    void ResetReconnect();
    void ResetBlockSnap();
    void EnterReconnectFromHover();
    void EnterBlockSnapFromHover();

    // Hit tests, in diagram units.
    int BlockAtPoint(POINT q, int& blockId);
    int StreamAtPoint(POINT q, int& streamId);
    void HitTest(POINT q, int& streamId, int& blockId);
    int EngineBlockAtPoint(POINT q, int& blockId);
    int NearestPort(int blockId, POINT q, double tolerance, int& portId) const;
    SK_SymbolComp* SymbolOfBlock(int blockId);
    // The ids of the streams meeting the box of that size centred on the point.
    void StreamsInBox(POINT centre, int width, int height, int& count, std::vector<int>& ids);

    // Free ports of the symbol turn green by direction; a block's pins black again.
    void HighlightFreePorts(SK_SymbolComp* symbol, int outlets, int inlets, int undirected);
    void UnhighlightBlock(int blockId);
    void HighlightBlockForStream(POINT q);
    void HighlightHoveredBlock(POINT q);
    // The cursor of the state at the point ((-1, -1) for none): a resource id, 0 the arrow.
    int UpdateCursor(POINT q);
    int GetCursorId() const { return m_cursorId; }
    int GetBandAnchor(POINT& anchor);

    // Stream drawing.
    int IsStreamPickValid() const;
    void PickSource(POINT q);
    void PickSink(POINT q);
    void CompleteStream();

    // Reconnection and block snap.
    void DimStream(int streamId);
    void PickStreamEnd(POINT q);
    void PickNewEnd(POINT q);
    // 1 when the click finished the reconnection (applied or aborted), 0 while it waits.
    int OnReconnectClick(POINT q);
    void ApplyReconnect();
    void RestoreStream(int streamId);
    int OnBlockSnapClick(POINT q);
    int PickSnapStream(POINT q);
    int FindNearestPorts(int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int blockId, int& inlet, int& outlet);

    // A dragged path (diagram units) becomes the stream's path, its stored line and the place
    // of its tag; a path over the room of a path leaves the stream as it was (0).
    int ApplyDraggedPath(int streamId, int count, const POINT* points);

    PfdSegmentDrag& SegmentDrag() { return m_drag; }
    PfdCommonEdit& CommonEdit() { return m_common; }
    PfdStreamDrawing& StreamDrawing() { return m_draw; }
    PfdReconnection& Reconnection() { return m_reconnect; }
    PfdBlockSnap& BlockSnap() { return m_snap; }
    CVgRubberLine& RubberLine() { return *m_rubberLine; }
    CVgSlidingRect& SlidingRect() { return *m_slidingRect; }
    CVgRubberOrthoPoly& OrthoPoly() { return *m_orthoPoly; }

    CPfdDrawing& Engine() { return *m_drawing; }
    RoutingArea& Routing() { return *m_routing; }
    // The route the stream holds in the routing area; empty when it holds none.
    std::vector<POINT> GetStreamRoute(int streamId) const
    {
        const auto found = m_routes.find(streamId);
        return found == m_routes.end() ? std::vector<POINT>{} : found->second;
    }
    CvlProject* GetProject() const { return m_project.get(); }

    static constexpr int kMaxUniqueNameTries = 10000;

private:
    struct Record
    {
        int id;
        std::string name;
    };
    // A table that grows by kTableStep entries and fills a gap with its last entry.
    template <typename T>
    struct Table
    {
        std::vector<T> records;
        int capacity = 0;
        void Add(T record);
        void RemoveAt(int index);
    };
    // What a cut block needs to come back.
    struct CutBlock
    {
        std::string name;
        int cx, cy, width, height;
        struct Port
        {
            int id, direction, x, y;
        };
        std::vector<Port> ports;
    };

    using ItemHook = void (CPFDDoc::*)(int, CPoint);
    // A block's or a stream's hook for a component of a project item, at the client point.
    int PassItemHook(SK_View* view, SK_Component* component, CPoint point, ItemHook blockHook, ItemHook streamHook);
    static int IdAt(const Table<Record>& table, int index);
    static int IndexOf(const Table<Record>& table, int id);
    static int IdOfName(const Table<Record>& table, const char* name, int& id);
    void OpenProject();
    std::unique_ptr<CvlProjectObject> OpenBlockObject(const char* name) const;
    void InitializeEngine();
    void AddPorts(int blockId, int symbolLeft, int symbolTop, const char* symbolPath, SK_SymbolComp* symbol);
    void AddTag(int id, COLORREF* color, int x, int y, int size, const char* text);
    void AddStreamComponent(int id, COLORREF* color, int count, const int* xs, const int* ys, const char* text);
    int PlaceStream(const char* name, int type, int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int id);
    void MoveBlockInEngine(int blockId, int& cx, int& cy);
    void AddBlockBox(int blockId);
    void ClearBlockBox(int blockId);
    void RemovePortsOf(int blockId);
    void TakeOutCutBlock(int blockId);
    void RestoreCutBlocks(SK_Action* cut);
    void Execute(SK_Action* action);
    int DeleteTag(int id);
    // The stream's line name for its id: the name it was drawn under.
    std::string StreamLineName(int streamId) const;
    // The route RouteStream registered last becomes the stream's; the stream's route is freed in
    // the routing area and answered (empty when it holds none); a taken route is registered
    // again for the stream.
    void KeepLastRoute(int streamId);
    std::vector<POINT> FreeRoute(int streamId);
    void RestoreRoute(int streamId, std::vector<POINT> route);
    int NextStreamId() { return ++m_lastStreamId; }
    std::unique_ptr<CvlStream> OpenStream(const char* name, int type, int create = 0) const;
    // The first component of the class among those the selection holds, else null.
    template <typename T>
    static T* FirstOf(SK_Selection* found);
    SK_Composite* ViewRoot();
    void SetCursorId(int id) { m_cursorId = id; }
    // Block snap: the block goes to q in the engine and its symbol and tag follow.
    void MoveSnappedBlock(POINT q);
    // 1 when the stream was split at the block: it ran between two ports and the block has
    // an inlet and an outlet.
    int SplitSnappedStream();

    std::unique_ptr<CvlProject> m_project;
    std::unique_ptr<CPfdDrawing> m_drawing;
    std::unique_ptr<RoutingArea> m_routing;
    int m_streamTagSize = kStreamTagSize;
    int m_blockTagSize = kBlockTagSize;
    int m_autoRoute = 0;
    int m_autoPlace = 1;
    Table<Record> m_blocks;
    Table<std::pair<int, int>> m_ports;
    Table<Record> m_streams;
    // Streams drawn from a line name other than their object name keep it here by id.
    std::map<int, std::string> m_lineNames;
    // The route each stream holds in the routing area, as the search or the engine gave it; the
    // route of the last successful RouteStream until a stream takes it.
    std::map<int, std::vector<POINT>> m_routes;
    std::vector<POINT> m_lastRoute;
    std::map<int, CutBlock> m_cutBlocks;
    int m_lastStreamId = kFirstStreamId - 1;
    int m_engineToInitialise = 1;
    int m_2dSymbols = 0;
    std::unique_ptr<std::string> m_projectName;
    std::unique_ptr<std::string> m_scenarioName;
    unsigned m_userInstance = 0;
    int m_drawingType = kProcessFlowDiagram;

    PfdSegmentDrag m_drag;
    PfdCommonEdit m_common;
    PfdStreamDrawing m_draw;
    PfdReconnection m_reconnect;
    PfdBlockSnap m_snap;
    std::unique_ptr<CVgRubberLine> m_rubberLine;
    std::unique_ptr<CVgSlidingRect> m_slidingRect;
    std::unique_ptr<CVgRubberOrthoPoly> m_orthoPoly;
    int m_cursorId = kPfdCursorArrow;
};
