// SK_Rubberband: screen feedback drawn in XOR (R2_NOTXORPEN) over a window's picture, so that
// drawing it a second time removes it. It draws outlines (no fill) with its pen on a client
// device context of its window, prepared by the window's own preparation (scroll position and
// mapping of a view), and follows the pointer through Track.
// SK_RubberHandles: the selection handles of a component, small squares centred on points.
#pragma once

#include "platform/geometry.h"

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

    // Draws and marks the band drawn; nothing when it is drawn already or has no window.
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
    // The start value of the tracked point, set by each band's constructor.
    void SetCurrentPoint(CPoint point) { m_current = point; }

private:
    void DrawInWindow();

    CPen* m_pen;
    CWnd* m_window;
    int m_drawn = 0;
    CPoint m_offset;
    CPoint m_current{0, 0};
};

class SK_RubberHandles : public SK_Rubberband
{
public:
    SK_RubberHandles(CPen* pen, CWnd* window, const POINT* points, int count, int moving = 0, int handleSize = 6,
                     CPoint offset = CPoint(0, 0));

    void GetBounds(CRect& r) const override;
    int GetHalfSize() const { return m_handleSize / 2; }
    CWnd* GetView() const { return GetWindow(); }
    // A new array of the handle points (freed by the caller with delete[]), their count and
    // the index of the tracked point.
    void GetPoints(POINT*& points, int& count, int& tracked) const;

protected:
    void DrawShape(CDC* dc) override;

private:
    CRect HandleRect(const POINT& p) const;

    std::vector<POINT> m_points;
    int m_moving;
    int m_handleSize;
};
