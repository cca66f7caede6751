// CBlockDoc: the block flow diagram document. Its boxes and streams are built from the
// block-diagram object file ("BLKDIG") that the block layout generator writes: a box per
// simulator block, a routed line per stream with a label, and an arrow where a stream comes from
// the left edge or goes to the right edge. A box the user moves is stored back in that file and
// its streams are routed anew around the other boxes.
#pragma once

#include "diagrams/blockidregistry.h"
#include "diagrams/vlgrafxdoc.h"

#include "imports/routing/routingarea.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CvlODB;
class Diagram;
class SK_PinComp;

class CBlockDoc : public CVLGrafxDoc
{
    DECLARE_DYNCREATE(CBlockDoc)
public:
    static constexpr int kDefaultExtent = 1000;
    static constexpr int kMaxVertices = 256;
    // Colours of the drawing.
    static constexpr COLORREF kStreamColor = RGB(223, 175, 128);
    static constexpr COLORREF kUtilityStreamColor = RGB(0, 128, 0);
    static constexpr COLORREF kLabelColor = RGB(255, 255, 0);
    static constexpr COLORREF kArrowColor = RGB(255, 0, 0);
    static constexpr int kArrowScale = 2;

    struct Vertex
    {
        int x, y, z;
    };
    // A box in the routing area's order: left, right, y1 (centre + half height), y2.
    struct BlockRect
    {
        int left, right, y1, y2;
    };

    CBlockDoc();
    ~CBlockDoc() override;

    // The extent from "**MAXIMUMS**" ("Xloc", "Yloc"; both 1000 when either is missing) and a new
    // routing area over it. Nothing without a valid block-diagram file.
    void LoadExtent();
    int GetExtentWidth() const { return m_extentWidth; }
    int GetExtentHeight() const { return m_extentHeight; }
    RoutingArea* GetRoutingArea() const { return m_routing.get(); }
    BlockIdRegistry& Registry() { return m_registry; }
    CvlODB* GetBlockDatabase() const { return m_blocks; }

    // The box of a block, built, pasted and coloured as undoable steps; null when the block has
    // no rectangle in the file. The caller attaches the block's item record.
    SK_Composite* AddBlock(const char* blockName, COLORREF* color);
    void SetBlockColor(SK_Component* component, COLORREF* color);
    // The stream's line between its blocks or edge arrows, with its label. 1 when built or when
    // the stream has no "Vertices"; 0 when they cannot be read.
    int AddStream(const char* streamName, DWORD_PTR objectId);

    virtual int UpdateStream(DWORD_PTR objectId);
    virtual int RemoveStream(DWORD_PTR objectId);
    // Name and id lookups of the drawing's own items (labels and arrows), through the registry.
    virtual DWORD_PTR IdOfName(const char* name);
    virtual std::optional<CString> NameOfId(DWORD_PTR id);
    virtual int WalkComposites(SK_Composite* composite);
    virtual int SaveBlockPosition(SK_Composite* block);
    virtual int RerouteStream(SK_Component* pin);
    virtual int SetLinkPoints(SK_LinkComp* link, int count, const int* xs, const int* ys, const int* zs);
    virtual int OnRectangleMoved(SK_Component* rectangle);

    // A moved, replaced or scaled box is stored and its streams rerouted.
    int AfterGeometryChange(SK_Action* action) override;

    // With exactly one view: the first child of the root, bottom-most first, whose graphic holds
    // the point; else null.
    SK_Component* FindOnlyViewComponentAt(const POINT& point);

    // "Vertices": the count (1 to 256) and exactly that many "x,y,z" after ';'; none otherwise.
    static std::optional<std::vector<Vertex>> ParseVertices(const char* text);
    static std::string FormatVertices(int count, const int* xs, const int* ys, const int* zs);
    bool GetBlockRect(const char* blockName, BlockRect& rect) const;

protected:
    // The component of the drawing's own item (label or arrow) with that registry number.
    SK_Component* FindRegistryItem(int number);

private:
    std::optional<std::vector<Vertex>> ReadVertices(const char* streamName) const;
    int WriteVertices(const char* streamName, int count, const int* xs, const int* ys, const int* zs);
    bool ReadSlot(const char* object, const char* slot, CString& value) const;
    CString ShownName(const char* object) const;
    SK_Component* MakeText(int x, int y, int fontHeight, const char* text);
    SK_LinkComp* MakeStreamLink(const char* streamName, DWORD_PTR objectId, POINT& first, POINT& last);
    SK_Composite* MakeArrow(const char* streamName, POINT& tip, POINT& tail);
    SK_Component* MakeArrowPolygon(int x, int y, int scale, COLORREF* fill, POINT& tip, POINT& tail);
    SK_Component* MakeStreamLabel(const char* streamName, int number);
    SK_PinComp* MakePin(const POINT& point, CPen* pen);
    // The pin at a stream end inside its block, regrouped into the block's composite.
    SK_PinComp* PinInBlock(SK_Component* block, const POINT& point);
    // The registered arrow for the stream with its pin; null when none is made.
    SK_PinComp* ArrowPin(const char* streamName, const char* side, SK_CompList& pasted);
    COLORREF* StreamColor(const char* streamName);
    void Execute(SK_Action* action);

    int m_extentWidth = kDefaultExtent;
    int m_extentHeight = kDefaultExtent;
    BlockIdRegistry m_registry;
    std::unique_ptr<RoutingArea> m_routing;
    std::unique_ptr<Diagram> m_layout;
    unsigned m_userInstance = 0;
    CvlODB* m_process = nullptr;
    CvlODB* m_blocks = nullptr;
};
