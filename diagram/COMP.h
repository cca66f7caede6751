// SK_Component: the model object of the diagram framework. It owns one graphic that carries
// its geometry and attributes, and adds a stable identifier, four permission flags, the
// program's user object, its place in the component tree and the way it applies and reverts
// undoable actions.
#pragma once

#include "platform/cobject.h"
#include "platform/gdi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CDC;
class SK_Action;
class SK_AlignAct;
class SK_Connector;
class SK_Selection;
class SK_Document;
class SK_Graphic;
class SK_Manipulator;
class SK_RubberHandles;
class SK_Tool;
class SK_View;
class SK_Transformer;
struct SK_Event;

class SK_Component : public CObject
{
    DECLARE_SERIAL(SK_Component)
public:
    explicit SK_Component(SK_Graphic* graphic = nullptr);
    ~SK_Component() override;
    SK_Component(const SK_Component&) = delete;
    SK_Component& operator=(const SK_Component&) = delete;

    // The identifier, drawn on first use: the low 16 bits of the seed as a signed number, made
    // positive (0 becomes 1), raised past every identifier in use.
    virtual int GetId();
    // The seed of new identifiers; by default the component's address. Tests install their own
    // source to make identifiers deterministic; null restores the default.
    using IdSeedSource = std::function<std::uintptr_t(const SK_Component*)>;
    static void SetIdSeedSource(IdSeedSource source);

    // The base record: version, user object, identifier and the four permission flags; every
    // older version is read, and an identifier that another live component holds is replaced by
    // a new one before it is written or once it is read.
    void Serialize(CArchive& ar) override;

    virtual SK_Component* Clone() { return nullptr; }
    // Records the old and the new area as damage and tells the document's views.
    virtual void Update();
    virtual void Interpret(SK_Action* action);
    virtual void Uninterpret(SK_Action* action);
    // The manipulator for a press with the tool (the component, move, scale, stretch and rotate
    // tools; null for others). The event's point is constrained to the view in place. The
    // manipulator takes over the transformer.
    virtual SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool);
    // The action a finished manipulator of those tools stands for, or null (also for edits that
    // would change nothing or make the component degenerate).
    virtual SK_Action* InterpretManipulator(SK_Manipulator* manipulator);
    virtual void Draw(CDC* dc);
    // Selection handles, drawn for one view at a time. Show and Redraw make them when missing;
    // Recreate makes new ones for the view (after zooming or scrolling); Hide erases and
    // deletes them.
    virtual void ShowHandles(SK_View* view);
    virtual void RedrawHandles(SK_View* view);
    virtual void RecreateHandles(SK_View* view);
    virtual void HideHandles();
    // Searches of components with children; a plain component has none. Lists are new and
    // belong to the caller.
    virtual SK_Selection* GetChildren() { return nullptr; }
    virtual SK_Selection* TopmostContaining(const POINT&) { return nullptr; }
    virtual SK_Selection* AllContaining(const POINT&) { return nullptr; }
    virtual SK_Selection* TopmostIntersecting(const RECT&) { return nullptr; }
    virtual SK_Selection* AllIntersecting(const RECT&) { return nullptr; }
    virtual SK_Selection* AllWithin(const RECT&) { return nullptr; }
    virtual SK_Connector* FindConnector(const RECT&) { return nullptr; }
    virtual int GetMobility() { return 2; }
    virtual void SetMobility(int) {}
    virtual void SetChildParent(SK_Component* component, SK_Component* composite);
    virtual SK_Component* GetOwnerOf(SK_Graphic* graphic);
    // Stores the graphic and becomes its owner; answers the previous graphic, which the caller
    // now owns.
    virtual std::unique_ptr<SK_Graphic> SetGraphic(SK_Graphic* graphic);
    // Four corner handles of the graphic's box, in the view's units; replaces the member
    // without deleting an existing one (callers delete first).
    virtual void CreateHandles(SK_View* view);
    virtual int NearestPoint(const POINT* points, int count, const POINT& point);
    SK_RubberHandles* GetHandles() const { return m_handles.get(); }
    void MakeHandles(SK_View* view) { CreateHandles(view); }

    // Tree and document
    SK_Graphic* GetGraphic() const { return m_graphic.get(); }
    SK_Component* GetParent() const;
    SK_Component* GetRoot();
    void SetDocument(SK_Document* document) { m_document = document; }
    SK_Document* GetDocument();
    CObject* GetUserData() const { return m_userData.get(); }
    // Stores the object, which the component deletes when it is destroyed; answers the
    // previous one, which the caller now owns.
    std::unique_ptr<CObject> SetUserData(CObject* object);

    // Permission flags: the component's own flag ANDed with the document's switch.
    int IsReshapeAllowed();
    int IsMoveAllowed();
    int IsPartPickAllowed();
    int IsSelectAllowed();
    void SetReshapeAllowed(int flag) { m_reshapeAllowed = flag; }
    void SetMoveAllowed(int flag) { m_moveAllowed = flag; }
    void SetSelectAllowed(int flag) { m_selectAllowed = flag; }
    int GetPinSearchFlag();

    // Geometry and attributes
    CRect GetBounds();
    // Moves the bounds' top-left corner to the point as an undoable action of the document.
    void MoveTo(const CPoint& point);
    CPen* GetPen() const;
    CFont* GetFont() const;
    CBrush* GetBrush() const;
    COLORREF* GetForegroundColor() const;
    COLORREF* GetFillColor() const;
    COLORREF* GetBackgroundColor() const;
    void AddDamage(SK_Graphic* graphic);
    // Called by the component's graphic before its first change since TakeSnapshot: the
    // snapshot becomes a copy of the graphic as it still is.
    void KeepSnapshotOf(SK_Graphic& graphic);
    // A picture of the component on a background of the colour, for tool buttons: drawn at its
    // own size in the top-left corner, shrunk (each direction on its own) when it is larger.
    // A new bitmap owned by the caller, or null.
    CBitmap* RenderBitmap(int width, int height, COLORREF color);

    // Shared attributes in archives, always through the shared catalog.
    static CBrush* ReadSharedBrush(CArchive& ar);
    static COLORREF* ReadSharedColor(CArchive& ar);
    static CFont* ReadSharedFont(CArchive& ar);
    static CPen* ReadSharedPen(CArchive& ar);
    static SK_Transformer* ReadSharedTransformer(CArchive& ar);
    // Reads a transformer record into the graphic's own transformer (none when absent).
    static void ReadSharedTransformerInto(CArchive& ar, SK_Graphic& graphic);
    static char* ReadSharedString(CArchive& ar);
    static void WriteSharedBrush(CBrush* brush, CArchive& ar);
    static void WriteSharedColor(const COLORREF* color, CArchive& ar);
    static void WriteSharedFont(CFont* font, CArchive& ar);
    static void WriteSharedPen(CPen* pen, CArchive& ar);
    static void WriteSharedTransformer(const SK_Transformer* transformer, CArchive& ar);
    static void WriteSharedString(const char* text, CArchive& ar);
    // A point array: the count, then x and y of each point. Reading answers a new array owned
    // by the caller (null for none) and bounds the count by the bytes left.
    static void ReadPoints(CArchive& ar, POINT*& points, int& count);
    // The same record read into a list (empty for none).
    static std::vector<POINT> ReadPointList(CArchive& ar);
    static void WritePoints(const POINT* points, int count, CArchive& ar);

    // The classes a component's user object may have in archives (the program's item records);
    // a user object of another class fails the read. A class may bring the way its objects copy
    // themselves, which components that copy their user object (a cloned pin) use.
    using UserObjectCloner = CObject* (*)(const CObject* object);
    static void RegisterUserObjectClass(const CRuntimeClass* userClass, UserObjectCloner cloner = nullptr);
    static bool IsUserObjectClass(const CRuntimeClass* userClass);
    // A new copy of the user object by its class's cloner, owned by the caller; null for null or
    // for an object whose class brought no cloner.
    static CObject* CloneUserObject(const CObject* object);

protected:
    // For shapes that snap to the grid by the centre of their graphic: aligns by it and answers
    // true when the action is an align-to-grid action and there is a graphic.
    bool AlignToGridByCentre(SK_Action* action);
    // Handles at the points (document coordinates), in the view's units.
    void CreatePointHandles(SK_View* view, const POINT* points, int count);
    // Handles at points given in the view's units already.
    void CreateViewHandles(SK_View* view, const POINT* points, int count);
    // The snapshot keeps the graphic as it is now (as read, or as last repainted), for the area
    // its next change repaints. Until the graphic changes it stands for its own snapshot; the
    // copy (SK_Graphic::Snapshot) is made by the first change (SK_Graphic::BeforeChange).
    void TakeSnapshot();
    // The graphic stops standing for the snapshot: the snapshot is dropped.
    void DropSnapshot();
    // Before writing and after reading: another live component under the identifier gets this
    // one a new identifier, else this one is registered under it.
    void CheckIdentifier();

private:
    // Lines the component up with its reference in the align action; false when it stays put.
    bool AlignTo(SK_AlignAct* action);
    void ReadIdentifierAndFlags(CArchive& ar, int version);

protected:

    int m_identifier = 0;
    int m_reshapeAllowed = 1;
    int m_moveAllowed = 1;
    int m_partPickAllowed = 1;
    int m_selectAllowed = 1;

private:
    std::unique_ptr<SK_Graphic> m_graphic;
    std::unique_ptr<SK_RubberHandles> m_handles;
    std::unique_ptr<SK_Graphic> m_snapshot;
    SK_Document* m_document = nullptr;
    std::unique_ptr<CObject> m_userData;

    // The catalog this component is registered in (its serial number; 0 for none), the
    // identifier it is registered under, and the other components registered under the same
    // identifier (an older file may repeat one): a catalog answers a component's identifier,
    // and whether it holds it alone, without a table keyed by component.
    friend class SK_Catalog;
    std::uint64_t m_catalogSerial = 0;
    int m_registeredId = 0;
    SK_Component* m_previousHolder = nullptr;
    SK_Component* m_nextHolder = nullptr;
};
