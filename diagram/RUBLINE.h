// The line rubber bands (a line whose second end follows the pointer, one that slides, scales
// or rotates, one kept horizontal or vertical) and the point-list bands (a figure given as
// points that slides, scales or rotates as a whole, and the vertex list of handles). All work
// in view units.
#pragma once

#include "diagram/RUBBAND.h"

#include <vector>

// The smallest and largest x and y of at least one point.
void sk_point_bounds(const CPoint* points, int count, CPoint& min, CPoint& max);

class SK_RubberLine : public SK_Rubberband
{
public:
    SK_RubberLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint offset = CPoint(0, 0));

    void GetBounds(CRect& r) const override;
    virtual void GetOriginal(CPoint& p0, CPoint& p1) const;
    // The first end stays; the second is the pointer.
    virtual void GetCurrent(CPoint& p0, CPoint& p1) const;

protected:
    void DrawShape(CDC* dc) override;
    CPoint P0() const { return m_p0; }
    CPoint P1() const { return m_p1; }

private:
    CPoint m_p0, m_p1;
};

// The second end level with the first on the axis the pointer is nearer to.
class SK_RubberAxis : public SK_RubberLine
{
public:
    using SK_RubberLine::SK_RubberLine;
    void GetCurrent(CPoint& p0, CPoint& p1) const override;
};

// Both ends moved by the pointer's travel from the grab point.
class SK_SlidingLine : public SK_RubberLine
{
public:
    SK_SlidingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint grab, CPoint offset = CPoint(0, 0));
    void GetCurrent(CPoint& p0, CPoint& p1) const override;

private:
    CPoint m_grab;
};

// Both ends scaled about the centre by one factor.
class SK_ScalingLine : public SK_RubberLine
{
public:
    SK_ScalingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint centre, CPoint offset = CPoint(0, 0));
    void GetCurrent(CPoint& p0, CPoint& p1) const override;
    float GetScaling() const;

private:
    CPoint m_centre;
    CSize m_size;
};

// Both ends turned about the centre by the angle from the reference point to the pointer.
class SK_RotatingLine : public SK_RubberLine
{
public:
    SK_RotatingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint centre, CPoint reference,
                    CPoint offset = CPoint(0, 0));
    void GetCurrent(CPoint& p0, CPoint& p1) const override;
    float GetOriginalAngle() const;
    float GetCurrentAngle() const;

private:
    CPoint m_centre, m_reference;
};

// A copy of the caller's points; draws nothing itself.
class SK_RubberPointList : public SK_Rubberband
{
public:
    SK_RubberPointList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint offset = CPoint(0, 0));
    int GetCount() const { return static_cast<int>(m_points.size()); }

protected:
    bool HasFigure() const override { return !m_points.empty(); }

    std::vector<CPoint> m_points;
};

// The points with the one at index following the pointer.
class SK_RubberVertex : public SK_RubberPointList
{
public:
    SK_RubberVertex(CPen* pen, CWnd* window, const POINT* points, int count, int index, CPoint offset = CPoint(0, 0));
    void GetBounds(CRect& r) const override;
    virtual std::vector<CPoint> GetOriginal(int& index) const;
    virtual std::vector<CPoint> GetCurrent(int& index) const;

private:
    int m_index;
};

// The whole figure moved by the pointer's travel from the grab point.
class SK_SlidingPointList : public SK_RubberPointList
{
public:
    SK_SlidingPointList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint grab, CPoint offset = CPoint(0, 0));
    void Track(CPoint point) override;
    void GetBounds(CRect& r) const override;
    virtual std::vector<CPoint> GetOriginal() const;
    virtual std::vector<CPoint> GetCurrent() const;

private:
    CPoint m_grab;
};

// A sliding figure drawn as one polyline.
class SK_SlidingLineList : public SK_SlidingPointList
{
public:
    using SK_SlidingPointList::SK_SlidingPointList;

protected:
    void DrawShape(CDC* dc) override;
};

// A polyline whose current points UpdatePoints computes from the initial ones and the pointer.
class SK_TransformingLineList : public SK_RubberPointList
{
public:
    SK_TransformingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint offset);
    void Track(CPoint point) override;
    void GetBounds(CRect& r) const override;
    virtual std::vector<CPoint> GetOriginal() const { return m_points; }
    virtual std::vector<CPoint> GetCurrent() const { return m_current; }
    virtual void UpdatePoints() = 0;

protected:
    void DrawShape(CDC* dc) override;

    std::vector<CPoint> m_current;
};

// A polyline scaled about the centre by one factor.
class SK_ScalingLineList : public SK_TransformingLineList
{
public:
    SK_ScalingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint centre, CPoint offset = CPoint(0, 0));
    void UpdatePoints() override;
    float GetScaling() const;

private:
    CPoint m_centre;
    CSize m_size;
};

// A polyline turned about the centre by the angle from the reference point to the pointer.
class SK_RotatingLineList : public SK_TransformingLineList
{
public:
    SK_RotatingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint centre, CPoint reference,
                        CPoint offset = CPoint(0, 0));
    void UpdatePoints() override;
    float GetOriginalAngle() const;
    float GetCurrentAngle() const;

private:
    CPoint m_centre, m_reference;
};
