// The frame of the project document while another program shows it in place: its tool bar goes
// into the container's frame, a resize bar runs along its edges and it takes drops. Nothing on
// this system shows the document that way; the project template names the frame all the same.
#pragma once

#include "platform/dragdrop.h"
#include "platform/oleclient.h"
#include "platform/toolbar.h"

class CInPlaceFrame : public COleIPFrameWnd
{
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    CInPlaceFrame();
    ~CInPlaceFrame() override;

    // The tool bar of the in-place server, made in the container's frame and docked there when
    // that frame docks bars; FALSE when it cannot be made or loaded.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

    const CToolBar& GetToolBar() const { return m_wndToolBar; }
    const COleResizeBar& GetResizeBar() const { return m_wndResizeBar; }
    const COleDropTarget& GetDropTarget() const { return m_dropTarget; }

protected:
    // After the frame's own creation: the resize bar, then the frame takes drops; -1 when the
    // resize bar cannot be made.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CToolBar m_wndToolBar;
    COleDropTarget m_dropTarget;
    COleResizeBar m_wndResizeBar;

    DECLARE_MESSAGE_MAP()
};
