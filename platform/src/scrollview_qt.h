// The platform's private side of CScrollView: the picture of the client area, what waits to be
// repainted, and the scroll state.
#pragma once

#include "platform/scrollview.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractScrollArea>

#include <memory>

namespace platform {

// The widget of a scroll view: its viewport shows the view's picture, its scroll bars move
// the view's scroll position.
class ScrollViewArea : public QAbstractScrollArea
{
public:
    ScrollViewArea(CScrollView* view, QWidget* parent);
    void SyncScrollBars();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CScrollView* m_view;
    bool m_syncing = false;
};

} // namespace platform

struct CScrollView::ScrollImpl
{
    int mapMode = 1;   // MM_TEXT
    CSize total{0, 0};
    CSize page{0, 0};
    CSize line{0, 0};
    CPoint position{0, 0};
    std::shared_ptr<QImage> picture;   // the client area, device pixels
    QRegion pending;                   // waits to be repainted, client coordinates
    QPointer<platform::ScrollViewArea> area;

    QSize ClientSize() const;
    // Makes the picture the size of the client area; a new picture waits to be painted whole.
    void FitPicture();
    // Repaints the region of the picture through the view's OnPrepareDC and OnDraw.
    void Paint(CScrollView& view, const QRegion& region);
    void ShowPicture();
};
