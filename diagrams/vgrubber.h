// The CVg rubber bands: XOR feedback in one window while the user drags in a diagram view — a
// line with marked ends, a polyline and a sliding rectangle (the orthogonal polylines are in
// vgorthobands.h). They stand apart from the framework's SK_Rubberband: no component, no pen
// given from outside. Points are in the window's client (device) coordinates; they become logical
// coordinates only while drawing, in a client device context the window prepares itself (zoom,
// scrolling), with R2_NOTXORPEN and a dotted black pen, so drawing a figure twice removes it.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <vector>

class CDC;
class CWnd;

class CVgRubberBase
{
public:
    CVgRubberBase();
    explicit CVgRubberBase(CWnd* window);
    CVgRubberBase(const CVgRubberBase&) = delete;
    CVgRubberBase& operator=(const CVgRubberBase&) = delete;
    virtual ~CVgRubberBase() = default;

    // Back to idle: inactive, not drawn, no window.
    virtual void Reset();
    virtual void Draw() {}
    virtual void Erase(int invalidate = 0) { (void)invalidate; }
    virtual void End() {}

    void Activate() { m_active = 1; }
    void Deactivate() { m_active = 0; }
    int IsActive() const { return m_active; }
    void SetWindow(CWnd* window);
    CWnd* GetWindow() const { return m_window; }
    int HasWindow() const { return m_hasWindow; }
    void SetDrawn(int drawn) { m_drawn = drawn; }
    int IsDrawn() const { return m_drawn; }
    // Repaints the whole client area, only while active with a window.
    void InvalidateWindow();

protected:
    using Figure = std::function<void(CDC& dc)>;
    // Draws the figure in XOR into the window. A window that has been destroyed is dropped
    // first, and nothing is drawn (false).
    bool DrawFigure(const Figure& figure);
    // Whether the window is still there; drops it when not.
    bool KeepLiveWindow();

private:
    int m_active = 0;
    int m_hasWindow = 0;
    int m_drawn = 0;
    CWnd* m_window = nullptr;
    HWND m_handle = nullptr;   // tells whether m_window still exists without touching it
};

// A segment with a circle and a cross at each end.
class CVgRubberLine : public CVgRubberBase
{
public:
    CVgRubberLine();
    explicit CVgRubberLine(CWnd* window);
    ~CVgRubberLine() override;

    // Nothing while active or drawn.
    void Reset() override;
    void Draw() override;
    void Erase(int invalidate = 0) override;
    // Stops the band and keeps its points while it was active; ending it again clears it.
    void End() override;

    void SetStart(POINT p);
    void SetEnd(POINT p);
    // The first track fixes the start; every track moves the end.
    void Track(POINT p);
    int IsStarted() const { return m_started; }
    int IsEnded() const { return m_ended; }
    POINT GetStart() const { return m_start; }
    POINT GetEnd() const { return m_end; }

private:
    void DrawLine();

    int m_started = 0;
    int m_ended = 0;
    POINT m_start;
    POINT m_end;
};

// A polyline whose points the owner edits; the band owns its points.
class CVgRubberPoly : public CVgRubberBase
{
public:
    CVgRubberPoly();
    explicit CVgRubberPoly(CWnd* window);
    ~CVgRubberPoly() override;

    void Reset() override;
    void Draw() override;
    void Erase(int invalidate = 0) override;
    void End() override;
    // Ignored while the band holds points, is active or is drawn.
    virtual void Start(int count, const POINT* points);

    // Each edit answers whether it was made.
    bool InsertPoint(int index, POINT p);
    // With check, p must continue the path orthogonally.
    bool AppendPoint(POINT p, bool check);
    bool RemovePoint(int index);
    bool RemoveLastPoint();
    bool SetPoint(int index, POINT p);
    bool IsNearGrabPoint(POINT p) const;
    void Clear();
    // Copies every point; fails when the band is empty or holds more than capacity points.
    bool GetPoints(int capacity, int& count, POINT* points) const;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<POINT>& Points() const { return m_points; }
    int IsDrawable() const { return m_drawable; }
    int IsMoved() const { return m_moved; }

protected:
    // The band's own reset without the virtual dispatch of Reset.
    void ResetPoly();
    void CopyPoints(int count, const POINT* points);
    // The start of the bands that extend a path from one end: p must locate at an end of an
    // orthogonal path; the points are taken in the order that puts that end last, and the end
    // becomes the located point. Answers whether the band started (it is then active).
    bool StartFromPathEnd(POINT p, int count, const POINT* points);
    // While active, appends p unchecked; otherwise the band becomes the two points p, p and is
    // activated.
    void AppendOrBegin(POINT p);
    std::vector<POINT>& MutablePoints() { return m_points; }
    POINT& PointAt(int index) { return m_points[static_cast<std::size_t>(index)]; }
    void SetMoved(int moved) { m_moved = moved; }
    void SetGrabPoint(POINT p) { m_grab = p; }
    void UpdateDrawable() { m_drawable = m_points.size() > 1 ? 1 : 0; }

private:
    void DrawPolyline();

    int m_drawable = 0;
    int m_moved = 0;
    std::vector<POINT> m_points;
    POINT m_grab;
};

// A hollow rectangle of a fixed size centred on the pointer.
class CVgSlidingRect : public CVgRubberBase
{
public:
    CVgSlidingRect();
    explicit CVgSlidingRect(CWnd* window);
    ~CVgSlidingRect() override;

    // Nothing while drawn.
    void Reset() override;
    void Draw() override;
    void Erase(int invalidate = 0) override;
    void End() override;

    void SetRect(POINT centre, int width, int height);
    void Track(POINT centre, int width, int height);
    void Move(POINT centre);
    RECT GetRect() const;

private:
    void DrawRect();

    POINT m_centre;
    int m_width = 0;
    int m_height = 0;
};
