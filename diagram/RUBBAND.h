// SK_Rubberband: screen feedback drawn in XOR (R2_NOTXORPEN) over a window's picture, so that
// drawing it a second time removes it. It draws on a client device context of its window,
// prepared by the window's own preparation (scroll position and mapping of a view).
// SK_RubberHandles: the selection handles of a component, small squares centred on points.
// Only what selections need is here; the interactive rubber bands derive from the base.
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

    // Draws and marks the band drawn.
    virtual void Draw();
    // Forgets the mark and draws (after the window's picture was repainted under the band).
    virtual void Redraw();
    // When drawn, draws again to remove it and clears the mark.
    virtual void Erase();
    virtual int IsDrawn() const { return m_drawn; }
    virtual void SetPen(CPen* pen) { m_pen = pen; }
    virtual void SetWindow(CWnd* window) { m_window = window; }
    virtual void GetBounds(CRect& r) const { r.SetRectEmpty(); }
    CWnd* GetWindow() const { return m_window; }
    CPen* GetPen() const { return m_pen; }
    CPoint GetOffset() const { return m_offset; }

protected:
    // Draws the band's shape into a prepared XOR context; the base draws nothing.
    virtual void DrawShape(CDC*) {}

private:
    void DrawInWindow();

    CPen* m_pen;
    CWnd* m_window;
    int m_drawn = 0;
    CPoint m_offset;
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
