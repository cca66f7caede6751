// The orthogonal polyline bands: CVgRubberOrthoPoly drags one grabbed segment of a path while a
// jog keeps its two parts joined; CVgRubberOrthoPolyAutoEnd extends a path from one end, the free
// end routing itself orthogonally after the pointer; CVgRubberOrthoPolyFreeEnd grows a path by
// clicks. Drawing, point edits and reading are the polyline band's.
#pragma once

#include "diagrams/vgrubber.h"

class CVgRubberOrthoPoly : public CVgRubberPoly
{
public:
    CVgRubberOrthoPoly();
    explicit CVgRubberOrthoPoly(CWnd* window);

    // Only while the band holds no points and is neither active nor drawn.
    void Reset() override;
    // Refuses a path that is not orthogonal; the owner sets the window afterwards.
    void Start(int count, const POINT* points) override;
    // Grabs the path at the point nearest p and activates the band; nothing when p cannot be
    // located on the path.
    void StartOnPath(POINT p);
    void Track(POINT p);

    int GetDraggedIndex() const { return m_dragged; }
    int GetBeforeIndex() const { return m_before; }
    int GetAfterIndex() const { return m_after; }
    // 1 when that neighbour of the dragged vertex moves in y, 0 when in x.
    int BeforeMovesInY() const { return m_beforeMovesY; }
    int AfterMovesInY() const { return m_afterMovesY; }

private:
    void ResetOrtho();
    // Removes collinear vertices and zero-length segments.
    void RemoveRedundantPoints();
    void InsertJog(POINT nearest, int segment, int vertex);
    void Move(POINT p);
    // Absorbs the bend before or after the jog once the dragged segment passes it.
    void Merge();
    void MergeBefore();
    void MergeAfter();
    int MovementAlong(bool alongY) const;

    int m_dragged = 0;
    int m_before = 0;
    int m_after = 0;
    POINT m_lastPosition;
    int m_pathGiven = 0;
    int m_jogInserted = 0;
    int m_beforeMovesY = 0;
    int m_afterMovesY = 0;
};

class CVgRubberOrthoPolyAutoEnd : public CVgRubberPoly
{
public:
    CVgRubberOrthoPolyAutoEnd();
    // The window is set by the owner once the band is started.
    explicit CVgRubberOrthoPolyAutoEnd(CWnd* window);

    void Reset() override;
    void Start(int count, const POINT* points) override;
    // Starts from the end of the path nearer p: the points come in the order that puts that end
    // last. Refused unless p locates at an end of an orthogonal path.
    bool StartFromPath(POINT p, int count, const POINT* points);
    void StartAt(POINT p);
    void Track(POINT pointer);
};

class CVgRubberOrthoPolyFreeEnd : public CVgRubberPoly
{
public:
    CVgRubberOrthoPolyFreeEnd();
    explicit CVgRubberOrthoPolyFreeEnd(CWnd* window);

    void Reset() override;
    void Start(int count, const POINT* points) override;
    bool StartFromPath(POINT p, int count, const POINT* points);
    void AddPoint(POINT p);
    void Track(POINT pointer);
};
