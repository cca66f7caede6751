// SK_Rubberband: screen feedback drawn in XOR (R2_NOTXORPEN) over a window's picture, so that
// drawing it a second time removes it. It draws outlines (no fill) with its pen on a client
// device context of its window, prepared by the window's own preparation (scroll position and
// mapping of a view), and follows the pointer through Track.
// SK_RubberHandles: the selection handles of a component, small squares centred on points.
#pragma once

#include "platform/geometry.h"

#include <functional>
#include <vector>

class CDC;
class CPen;
class CWnd;

class SK_Rubberband
{
public:
    SK_Rubberband(CPen* pen, CWnd* window, CPoint offset = CPoint(0, 0));
    SK_Rubberband(const SK_Rubberband&) = delete;
    SK_Rubberband& operator=(const SK_Rubberband&) = delete;
    virtual ~SK_Rubberband() = default;

    // Draws and marks the band drawn; nothing when it is drawn already, has no window or has no
    // figure to draw.
    virtual void Draw();
    // Forgets the mark and draws (after the window's picture was repainted under the band).
    virtual void Redraw();
    // When drawn, draws again to remove it and clears the mark.
    virtual void Erase();
    virtual int IsDrawn() const { return m_drawn; }
    // Moves the band to the pointer: erased at the old place, drawn at the new one; an
    // unchanged point does nothing.
    virtual void Track(CPoint point);
    virtual void SetPen(CPen* pen) { m_pen = pen; }
    virtual void SetWindow(CWnd* window) { m_window = window; }
    // The bounds of the band's current image in window coordinates; the base leaves r as is.
    virtual void GetBounds(CRect&) const {}
    CWnd* GetWindow() const { return m_window; }
    CPen* GetPen() const { return m_pen; }
    CPoint GetOffset() const { return m_offset; }
    CPoint GetCurrentPoint() const { return m_current; }

protected:
    // Draws the band's shape into a prepared XOR context; the base draws nothing.
    virtual void DrawShape(CDC*) {}
    // False for a band of points that holds none: such a band is never marked drawn.
    virtual bool HasFigure() const { return true; }
    // The start value of the tracked point, set by each band's constructor.
    void SetCurrentPoint(CPoint point) { m_current = point; }
    void SetDrawn(int drawn) { m_drawn = drawn; }
    // Runs draw on a client device context of the window, prepared by the window itself, with
    // the band's pen, no fill and R2_NOTXORPEN; nothing without a window.
    void PaintInWindow(const std::function<void(CDC*)>& draw);

private:
    void DrawInWindow();

    CPen* m_pen;
    CWnd* m_window;
    int m_drawn = 0;
    CPoint m_offset;
    CPoint m_current{0, 0};
};

// The handles are squares of the handle size centred on the points; the one at the moving index
// is drawn at the tracked point.
class SK_RubberHandles : public SK_Rubberband
{
public:
    SK_RubberHandles(CPen* pen, CWnd* window, const POINT* points, int count, int moving = 0, int handleSize = 6,
                     CPoint offset = CPoint(0, 0));

    // Moves only the moving handle: its square is drawn again at the old place (removing it)
    // and at the new one.
    void Track(CPoint point) override;
    // The smallest and largest x and y of the handle points as given, without the squares'
    // extent, the offset or the tracked point.
    void GetBounds(CRect& r) const override;
    int GetHalfSize() const { return m_handleSize / 2; }
    CWnd* GetView() const { return GetWindow(); }
    // A new array of the handle points with the moving one at the tracked point (freed by the
    // caller with delete[]), their count and the moving index.
    void GetPoints(POINT*& points, int& count, int& tracked) const;

protected:
    void DrawShape(CDC* dc) override;
    bool HasFigure() const override { return !m_points.empty(); }

private:
    CRect HandleRect(const POINT& p) const;
    // The handle point at index: the tracked point for the moving handle.
    CPoint HandleAt(std::size_t index) const;

    std::vector<POINT> m_points;
    int m_moving;
    int m_handleSize;
};
