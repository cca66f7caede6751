// The growing vertex bands: the vertices of a poly-line or polygon collected click by click
// while one vertex follows the pointer, with a handle at each fixed vertex. They also carry an
// edited vertex list when a vertex is inserted or removed with Ctrl. All work in view units.
#pragma once

#include "diagram/Manips.h"
#include "diagram/RUBBAND.h"

#include <vector>

class SK_GrowingVertices : public SK_Rubberband, public SK_VertexBand
{
public:
    // At least one point; a negative index means a new vertex after the last.
    SK_GrowingVertices(CPen* pen, CWnd* window, const POINT* points, int count, int index, int handleSize);

    // Puts the moving vertex at the tracked point, also when there is no window to draw in,
    // then draws unless drawn already.
    void Draw() override;
    void GetBounds(CRect& r) const override;
    // Freezes the moving vertex where it was last drawn and starts a new one after it.
    void AddVertex(CPoint point) override;
    // Drops the vertex before the moving one.
    void RemoveLastVertex() override;
    // Inserts the point after the first vertex of the segment it lies on (within 3 units of
    // detour); nothing when it lies on none.
    virtual void InsertVertex(CPoint point);
    // The vertices as constructed, and the index then.
    virtual std::vector<CPoint> GetOriginal(int& index) const;
    // The fixed vertices (the moving one only when it replaces one of them) and the moving index.
    virtual std::vector<CPoint> GetCurrent(int& index) const;
    void RemoveVertex(int index);

    int GetCount() const { return m_count; }
    int GetMovingIndex() const { return m_moving; }

protected:
    // The figure through the fixed vertices and the moving one, then the handles.
    void DrawShape(CDC* dc) override;
    virtual void DrawFigure(CDC*, const CPoint*, int) {}
    virtual void DrawHandles(CDC* dc);
    // The index of the first segment the point lies on, or -1.
    int SegmentAt(CPoint point) const;
    void InsertAt(int index, CPoint point);

    std::vector<CPoint> m_points;   // the vertices, then room for the moving one
    int m_count;

private:
    // Keeps room for the moving vertex after the last one.
    void Reserve();
    void PlaceMovingVertex();

    int m_initialCount;
    int m_moving;
    int m_initialIndex;
    int m_handleSize;
};

class SK_GrowingMultiLine : public SK_GrowingVertices
{
public:
    using SK_GrowingVertices::SK_GrowingVertices;

protected:
    void DrawFigure(CDC* dc, const CPoint* points, int n) override;
};

// The band of a Ctrl press on a poly-line's vertices (zoomed): the whole line with a vertex
// inserted at the press when it lies 6 units or more from the grabbed vertex, else with the
// grabbed vertex removed while more than two remain.
SK_GrowingMultiLine* sk_vertex_edit_band(const POINT* vertices, int count, int grabbed, const POINT& press,
                                         int handleSize);

class SK_GrowingPolygon : public SK_GrowingVertices
{
public:
    using SK_GrowingVertices::SK_GrowingVertices;
    // A point on the closing edge is appended after the last vertex.
    void InsertVertex(CPoint point) override;

protected:
    void DrawFigure(CDC* dc, const CPoint* points, int n) override;
};

// Whether the point lies on the segment within a detour of less than 3 units.
bool sk_point_on_segment(CPoint a, CPoint b, CPoint point);
