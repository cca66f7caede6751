// What the controller asks of an open process flow or P&ID document besides the item hooks: its
// drawing type and diagram object file before it is filled, and the reconnection of a stream end
// chosen from the stream menu, and
// the notice that the document has been filled.
#pragma once

#include "platform/wintypes.h"

class CPfdDiagramHooks
{
public:
    virtual ~CPfdDiagramHooks() = default;
    // 1 the process flow diagram, 2 the P&ID.
    virtual void SetDiagramDrawingType(int type) = 0;
    // "PFDDIG" or "PIDDIG": where moved blocks' positions are written.
    virtual void SetDiagramObjectFile(const char* name) = 0;
    // Lets the user draw the new end of the stream (source end when set); 0 for no stream.
    virtual int ReconnectStream(DWORD_PTR id, int sourceEnd) = 0;
    // The controller has drawn the project's items into the document.
    virtual void OnDiagramFilled() = 0;
};
