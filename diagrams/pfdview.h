// CPFDView: the view of the process flow diagram. Outside the editing modes the framework selects
// and drags; a press on a stream drags one of its segments. In the modes its document holds, the
// mouse picks a stream's ports, an end to move or a block to drop into a stream, with a rubber
// line, a sliding rectangle or the dragged path as feedback and a cursor for each state.
#pragma once

#include "diagrams/vlview.h"

class CPFDDoc;

class CPFDView : public VL_View
{
    DECLARE_DYNCREATE(CPFDView)
public:
    CPFDDoc* GetPfdDocument() const;

    // VL_View's initial update with the ports shown.
    void OnInitialUpdate() override;
    // Ends the rubber bands that are active; the modes stay.
    virtual void EndRubberBands();

    // Each handles the click of its mode (1) or passes it on (0).
    int HandleStreamModeClick(POINT q);
    int HandleReconnectClick(POINT q);
    int HandleBlockSnapClick(POINT q);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowDocumentCursor(CPFDDoc& document, POINT q);
    // p moves onto the symbol point (surface: the surface point) of a port within reach of q.
    void SnapToPort(CPFDDoc& document, POINT q, int engineBlock, bool surface, POINT& p);
    void TrackBandLine(CPFDDoc& document, POINT q, POINT p);
    void TrackSnappedBlock(CPFDDoc& document, POINT p);
    void ArmFromHover(CPFDDoc& document, POINT q);
    void TrackCommonTail(CPFDDoc& document, POINT q, POINT p);
    void StartSegmentDrag(CPFDDoc& document, int streamId, POINT p);
    void FinishSegmentDrag(CPFDDoc& document);
};
