// CPlotPlanDoc: the plot plan, a to-scale drawing of the project's areas, the equipment items in
// them and the lines between equipment items, each with a label, and of dimension lines that
// measure items. Every shape is built from values on the project's objects (PlotPlanStore) and
// carries an item record (PlotPlanItemList) reached through its VL_ItemInfo; the document file
// itself holds nothing. Shapes, labels, dimension lines, editing hooks and the scale live in
// plotplandoc*.cpp by concern.
#pragma once

#include "controller/plotplanhooks.h"
#include "diagrams/plotplanitems.h"
#include "diagrams/plotplanscale.h"
#include "diagrams/plotplanstore.h"
#include "diagrams/vlgrafxdoc.h"

#include "imports/drawing_dialogs/labelattribs.h"

#include <vector>

class CItemInformation;
class CPlotPlanView;
class SK_Catalog;
class SK_TextComp;

class CPlotPlanDoc : public CVLGrafxDoc, public CPlotPlanHooks
{
    DECLARE_DYNCREATE(CPlotPlanDoc)
public:
    static constexpr PlotPlanItemId kFirstLabelId = 70000001;
    static constexpr PlotPlanItemId kFirstDimLineId = 71000001;
    // The most vertices a stored area or line gives the drawing.
    static constexpr int kMaxStoredVertices = 128;
    // Clearance of a rerouted line around the items at its ends.
    static constexpr int kRouteClearance = 20;
    // The most points a route may have.
    static constexpr int kMaxRoutePointsKept = 256;
    static constexpr int kDimensionFontHeight = 10;
    static constexpr int kNameCapacity = 256;

    CPlotPlanDoc();
    // Writes the scale back to the project before the drawing goes.
    ~CPlotPlanDoc() override;

    // The plot plan lives in the project's objects: the file holds nothing of its own.
    void Serialize(CArchive& ar) override;

    int PreparePaste(SK_Action*) override { return 1; }
    int PrepareConnect(SK_Action*) override { return 1; }
    // After a move, replace or scale: stores each changed item and brings what depends on it.
    int AfterGeometryChange(SK_Action* action) override;

    // Hooks of the program side; the base knows no project tree and answers 0.
    virtual int GetEquipmentAreaName(const char* name, DWORD_PTR id, char* text, int capacity);
    virtual int GetLineEnds(const char* name, DWORD_PTR id, CString& startName, CString& endName);
    virtual int SetLineEnds(const char* name, const char* startName, const char* endName);

    // Opens the project for the store and takes its stored scale.
    int AttachProject(unsigned userInstance, const char* project, const char* scenario) override;

    // ---- Shapes (plotplandoc.cpp). Each answers 1 done, 0 not. ----
    int AddArea(const char* name, DWORD_PTR id);
    int UpdateArea(const char* name, DWORD_PTR id);
    // Takes the area's label, inner dimension lines and every equipment item with it.
    int RemoveArea(const char* name, DWORD_PTR id);
    int AddComponent(const char* name, DWORD_PTR id);
    int UpdateComponent(const char* name, DWORD_PTR id);
    // Takes the item's label and all its dimension lines with it.
    int RemoveComponent(const char* name, DWORD_PTR id);
    int AddLine(const char* name, DWORD_PTR id);
    // Stores a line the user drew, then shows it.
    int CreateLine(const char* name, DWORD_PTR id, int count, const POINT* vertices);
    int UpdateLine(const char* name, DWORD_PTR id);
    int RemoveLine(const char* name, DWORD_PTR id);

    SK_Component* FindComponentAt(const POINT& point);
    SK_Component* FindLineAt(const POINT& point);
    DWORD_PTR GetItemId(const SK_Component* shape) const;
    CString GetItemName(const SK_Component* shape) const;
    int GetItemKind(const SK_Component* shape) const;
    CItemInformation* GetItemRecord(const SK_Component* shape) const;
    // Areas, equipment, lines, labels and dimension lines, in that order.
    CItemInformation* FindItemRecord(DWORD_PTR id) const;
    // From the shape's geometry; empty for a shape of no plot-plan kind.
    static CRect GetShapeBounds(SK_Component* shape);
    // The integer mean of opposite edges, as every centre of the plot plan is taken.
    static CPoint CentreOf(const CRect& rect);

    // ---- Dimension lines (plotplandoc_dimensions.cpp) ----
    bool HasInnerDimensions(DWORD_PTR id);
    bool HasInnerDimensions(SK_Component* shape) const;
    bool HasOuterDimensions(DWORD_PTR id);
    bool HasOuterDimensions(SK_Component* shape) const;
    // With anyShape 0 only areas, equipment and lines are measured.
    void AddInnerDimensions(DWORD_PTR id, int anyShape);
    void AddInnerDimensions(SK_Component* shape, int anyShape);
    void AddOuterDimensions(DWORD_PTR id);
    void AddOuterDimensions(SK_Component* shape);
    void RemoveInnerDimensions(DWORD_PTR id);
    void RemoveInnerDimensions(SK_Component* shape);
    void RemoveOuterDimensions(DWORD_PTR id);
    void RemoveOuterDimensions(SK_Component* shape);
    // Rebuilds the item's dimension lines unless its bounds are those they were built for.
    void RefreshDimensions(SK_Component* shape);
    void RebuildAllDimensions();
    SK_Composite* CreateDimensionLine(const POINT& a, const POINT& b, COLORREF color, SK_Component* owner, int inner);
    static const char* GetUnitName(PlotPlanUnit code);
    // A text of the height and colour centred on the point; not yet in the drawing. Its bounds
    // as placed go to `placed` when given, so that the caller need not measure the text again.
    SK_TextComp* CreateTextComponent(const char* text, const POINT& centre, COLORREF* color, int height,
                                     CRect* placed = nullptr);

    // ---- Labels (plotplandoc_labels.cpp) ----
    void AddLabel(SK_Component* shape, int flag = 0);
    SK_TextComp* CreateLabel(const char* text, const POINT& a, const POINT& b, COLORREF color, SK_Component* owner);
    void RemoveLabel(SK_Component* shape);
    void DeleteLabel(PlotPlanItemId labelId);
    void PlaceLabelOf(SK_Component* shape);
    int StoreLabelPosition(SK_Component* label);
    void GetLabelStyle(const SK_Component* owner, COLORREF& color, int& fontSize) const;
    const SLabelAttribsStruct& GetLabelAttributes() const { return m_labelAttributes; }
    // Takes new attributes and makes every label again under them.
    void SetLabelAttributes(const SLabelAttribsStruct& attributes);

    // ---- Editing hooks (plotplandoc_hooks.cpp) ----
    int StoreItemGeometry(SK_Component* shape);
    void MoveAreaEquipment(SK_Component* area);
    void RerouteEquipmentLines(SK_Component* equipment);
    // The orthogonal path between the points around the rectangles; empty without a route.
    std::vector<POINT> RouteBetween(const POINT& a, const POINT& b, const RECT& startRect, const RECT& endRect) const;

    // ---- Scale (plotplandoc_scale.cpp) ----
    // The scale dialog over the document's scale; OK stores it and rebuilds every dimension
    // line, Cancel changes nothing. 1 when the dialog answered OK.
    int EditScale(const char* title);
    // From zoom factor current to next: the real-world reference follows and next becomes the
    // magnification.
    void RescaleForZoom(double current, double next);

    PlotPlanScale& GetScale() { return m_scale; }
    const PlotPlanScale& GetScale() const { return m_scale; }
    PlotPlanStore& GetStore() { return m_store; }
    CPlotPlanView* GetPressView() const { return m_pressView; }
    void SetPressView(CPlotPlanView* view) { m_pressView = view; }

protected:
    SK_Catalog* Catalog();
    // Pastes or deletes one shape past the edit gate.
    void PasteShape(SK_Component* shape);
    void DeleteShape(SK_Component* shape);
    SK_Component* ShapeOf(DWORD_PTR id) { return id ? FindComponentByObjectId(id) : nullptr; }

private:
    void AttachLink(SK_Component* shape, CItemInformation* record);
    static void ClearLink(SK_Component* shape);
    void StyleShape(SK_Component* shape, int kind);
    void RegisterArea(SK_Component* shape, const char* name, DWORD_PTR id);
    void RegisterEquipment(SK_Component* shape, const char* name, DWORD_PTR id, CItemInformation* area,
                           SK_Component* areaShape);
    void RegisterLine(SK_Component* shape, const char* name, DWORD_PTR id, PlotPlanItemId startId,
                      PlotPlanItemId endId);
    std::vector<PlotPlanItemId> MembersOf(const CItemInformation* area) const;
    void RemoveItemDimensions(SK_Component* shape, bool inner);
    void MakeInnerDimensions(SK_Component* shape);
    void MakeOuterDimensions(SK_Component* shape);
    void NoteDimensionedBounds(SK_Component* shape);
    void PlaceLabel(SK_Component* label, SK_Component* owner);
    void StoreOwnerLabelPosition(SK_Component* owner, const POINT& centre);
    int StoreAreaShape(SK_Component* shape);
    int StoreEquipmentShape(SK_Component* shape, int code);
    int StoreLineVertices(SK_Component* shape);
    void FollowArea(SK_Component* equipment, const CRect& areaBounds);
    void MoveFollower(SK_Component* follower, const CPoint& topLeft);
    void RerouteLine(SK_Component* line, SK_Component* moved);
    void MakeAllLabelsAgain();

    PlotPlanStore m_store;
    PlotPlanItemId m_nextLabelId = kFirstLabelId;
    PlotPlanItemId m_nextDimLineId = kFirstDimLineId;
    PlotPlanItemList m_items;
    CPlotPlanView* m_pressView = nullptr;
    PlotPlanScale m_scale;
    SLabelAttribsStruct m_labelAttributes;
};

class CvlProject;

// The units scale dialog over the project's stored plot-plan references. OK writes both
// references and the magnification 1.0; Cancel or an invalid project writes nothing. 1 on OK.
int EditPlotPlanScale(CvlProject* project, const char* title);
