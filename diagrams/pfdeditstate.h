// The editing state of a process flow diagram: one record per group of fields, each cleared as a
// whole by its reset (the document's Reset... operations), so a mode never keeps a stale pick.
#pragma once

#include "platform/wintypes.h"

#include <string>

// The ends of a stream and the flow directions of ports, as the project model numbers them.
constexpr int kPfdSourceEnd = 1;
constexpr int kPfdSinkEnd = 2;
constexpr int kPfdFlowIn = 1;
constexpr int kPfdFlowOut = 2;
// Reconnection picks the end of a stream within this distance.
constexpr int kPfdStreamEndReach = 40;

// The tolerance within which a click or the pointer picks a port.
constexpr double kPfdPortTolerance = 20.0;

// A stream segment dragged outside the modes.
struct PfdSegmentDrag
{
    int active = 0;
    int blockPressed = 0;   // the button went down on a block
    int streamId = 0;
};

struct PfdCommonEdit
{
    int modeFlag = 0;   // an editing mode was started
    int editConnectivity = 0;
    int overBlock = 0;   // results of the last hit test
    int overStream = 0;
};

// Drawing a stream from a source port to a sink port.
struct PfdStreamDrawing
{
    int on = 0;
    int sourcePicked = 0;
    std::string name;
    int type = 0;
    int sourceBlock = 0;
    int sourcePort = 0;
    int sinkPicked = 0;
    int sourceAtPort = 0;
    int sinkAtPort = 0;
    int sinkBlock = 0;
    int sinkPort = 0;
    int givenId = 0;
    int abort = 0;
    int highlightShown = 0;
    RECT highlightBox{0, 0, 0, 0};
    int highlightBlock = 0;
    double tolerance = kPfdPortTolerance;
};

// Moving one end of a stream to another port.
struct PfdReconnection
{
    int on = 0;
    int hoverShown = 0;
    int fromEditConnectivity = 0;
    int streamPicked = 0;
    int movingSource = 0;
    int movingSink = 0;
    int shortStream = 0;
    std::string name;
    int streamId = 0;
    int type = 0;
    int oldSourceBlock = 0, oldSourcePort = 0, oldSinkBlock = 0, oldSinkPort = 0;
    int newEndPicked = 0;
    int newEndAtPort = 0;
    RECT hoveredBox{0, 0, 0, 0};
    int newSourceBlock = 0, newSourcePort = 0, newSinkBlock = 0, newSinkPort = 0;
    int abort = 0;
    int hoveredBlock = 0;
    double tolerance = kPfdPortTolerance;
};

// Dropping a free block into a stream, which it splits.
struct PfdBlockSnap
{
    int on = 0;
    int blockPicked = 0;
    int done = 0;
    int streamPicked = 0;
    int blockId = 0;
    int streamId = 0;
    std::string name;
};

// Cursor resources of the editing modes; 0 stands for the standard arrow.
constexpr int kPfdCursorArrow = 0;
constexpr int kPfdCursorHand = 303;         // a block may be carried
constexpr int kPfdCursorSinkEnd = 304;      // an arrow running into a bar
constexpr int kPfdCursorSourceEnd = 305;    // a bar with an arrow leaving it
constexpr int kPfdCursorNotHere = 306;      // a circle with a slash
constexpr int kPfdCursorPickPort = 307;     // a dotted cross-hair
constexpr int kPfdCursorPickItem = 309;     // a small square
