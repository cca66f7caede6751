// Stream routes of the process flow diagram: an orthogonal line from a port of the source block
// to a port of the sink block, around the blocks when automatic routing is on, with its tag; and
// the rerouting of streams whose blocks moved.
#include "diagrams/pfddiagramdoc.h"

#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"

#include <algorithm>
#include <vector>

namespace {

// Tags of a size above this move up by the difference.
constexpr int kTagBaseSize = 6;
// P&ID tags stand this much higher still.
constexpr int kPidTagLift = 2;

struct PortPoints
{
    bool attached = false;
    int ox = 0, oy = 0;   // on the symbol
    int sx = 0, sy = 0;   // on the outside box
    int side = 0;
};

PortPoints PointsOf(const CPfdDrawing& drawing, int block, int port)
{
    PortPoints points;
    int direction = 0, side = 0, stream = 0;
    const auto id = static_cast<CPfdDrawing::Id>(block);
    const bool symbol = block && drawing.GetOrigPortInfo(id, port, points.ox, points.oy, direction, side);
    const bool surface = block && drawing.GetSurfPortInfo(id, port, points.sx, points.sy, side, stream);
    points.attached = symbol && surface;
    // The sides are asked in this order; a port that is none of the first three lies on low y.
    if (drawing.IsLoXPort(id, port))
        points.side = CPfdDrawing::kLoX;
    else if (drawing.IsHiYPort(id, port))
        points.side = CPfdDrawing::kHiY;
    else if (drawing.IsHiXPort(id, port))
        points.side = CPfdDrawing::kHiX;
    else
        points.side = CPfdDrawing::kLoY;
    return points;
}

// The surface point moved outward by the stand-off across the port's side.
void StandOff(const PortPoints& port, int distance, int& x, int& y)
{
    x = port.sx;
    y = port.sy;
    switch (port.side) {
    case CPfdDrawing::kLoX: x -= distance; break;
    case CPfdDrawing::kHiY: y += distance; break;
    case CPfdDrawing::kHiX: x += distance; break;
    default: y -= distance; break;
    }
}

bool DiffersInOneCoordinate(const PortPoints& port)
{
    return (port.ox == port.sx) != (port.oy == port.sy);
}

} // namespace

void SimplifyOrthogonalPath(int& count, int* xs, int* ys)
{
    for (int i = 0; i + 1 < count; ++i)
        if (xs[i] != xs[i + 1] && ys[i] != ys[i + 1])
            return;   // a diagonal segment: the path is left as it is
    int i = 0;
    while (i < count - 2) {
        const bool sameX = xs[i] == xs[i + 1] && xs[i + 1] == xs[i + 2];
        const bool sameY = ys[i] == ys[i + 1] && ys[i + 1] == ys[i + 2];
        if (sameX || sameY) {
            std::copy(xs + i + 2, xs + count, xs + i + 1);
            std::copy(ys + i + 2, ys + count, ys + i + 1);
            --count;
        } else {
            ++i;
        }
    }
}

BOOL CPFDDoc::RouteStream(int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int tagLength, int& count, int* xs,
                          int* ys, int& tagX, int& tagY)
{
    count = 0;
    m_lastRoute.clear();
    if (sourceBlock == sinkBlock && sourcePort == sinkPort)
        return FALSE;
    const int shell = m_drawing->GetMasterShellThickness();
    const PortPoints source = PointsOf(*m_drawing, sourceBlock, sourcePort);
    const PortPoints sink = PointsOf(*m_drawing, sinkBlock, sinkPort);
    if (!source.attached && !sink.attached)
        return FALSE;
    std::vector<std::pair<int, int>> path;
    bool routed = false;
    if (!source.attached || !sink.attached) {
        // A free end stands off the attached port's side.
        const PortPoints& port = source.attached ? source : sink;
        int px = 0, py = 0;
        StandOff(port, shell, px, py);
        path = {{port.ox, port.oy}, {px, py}};
        if (!source.attached)
            std::reverse(path.begin(), path.end());
    } else {
        int m = 0;
        int rx[kPfdMaxPathPoints], ry[kPfdMaxPathPoints], scratch[kPfdMaxPathPoints];
        if (m_autoRoute) {
            m_routing->InstallEndPoints(source.sx, source.sy, sink.sx, sink.sy);
            // The routing area keeps what it found; that is taken back, and the route is
            // registered below only when it is used.
            if (m_routing->GetSolutionPath(kPfdMaxPathPoints, &m, rx, ry, scratch) && m > 0)
                m_routing->RemovePath(m, rx, ry);
        } else {
            m_drawing->GetQuickRoute(static_cast<CPfdDrawing::Id>(sourceBlock), sourcePort,
                                     static_cast<CPfdDrawing::Id>(sinkBlock), sinkPort, m, rx, ry);
        }
        const bool sourceEnd = DiffersInOneCoordinate(source);
        const bool sinkEnd = DiffersInOneCoordinate(sink);
        // A route that would pass the room of a path with its added ends counts as no route.
        routed = m > 0 && m + (sourceEnd ? 1 : 0) + (sinkEnd ? 1 : 0) <= kPfdMaxPathPoints;
        if (routed) {
            if (sourceEnd)
                path.emplace_back(source.ox, source.oy);
            for (int i = 0; i < m; ++i)
                path.emplace_back(rx[i], ry[i]);
            if (sinkEnd)
                path.emplace_back(sink.ox, sink.oy);
            // The route as returned, without the added ends, is what later searches keep clear of.
            m_routing->AddPath(m, rx, ry);
            for (int i = 0; i < m; ++i)
                m_lastRoute.push_back({rx[i], ry[i]});
        } else {
            const int mx = (source.ox + sink.ox) / 2;
            path = {{source.ox, source.oy}, {mx, source.oy}, {mx, sink.oy}, {sink.ox, sink.oy}};
        }
    }
    count = static_cast<int>(path.size());
    for (int i = 0; i < count; ++i) {
        xs[i] = path[static_cast<std::size_t>(i)].first;
        ys[i] = path[static_cast<std::size_t>(i)].second;
    }
    SimplifyOrthogonalPath(count, xs, ys);
    m_routing->PlaceTag(count, xs, ys, tagLength, m_streamTagSize, &tagX, &tagY, source.attached, sink.attached);
    if (m_streamTagSize > kTagBaseSize)
        tagY += kTagBaseSize - m_streamTagSize;
    if (m_drawingType == kPid)
        tagY -= kPidTagLift;
    return TRUE;
}

void CPFDDoc::RerouteStream(int streamId)
{
    const auto id = static_cast<CPfdDrawing::Id>(streamId);
    CPfdDrawing::Id sourceBlock = 0, sinkBlock = 0;
    int sourcePort = 0, sinkPort = 0;
    if (!m_drawing->GetStreamPorts(id, sourceBlock, sourcePort, sinkBlock, sinkPort))
        return;
    CString text;
    GetItemName(streamId, text);
    // The old route stops being an obstacle while the new one is searched, and comes back when
    // no new one is found: a stream keeps its line until a new one replaces it.
    std::vector<POINT> oldRoute = FreeRoute(streamId);
    int count = 0, tagX = 0, tagY = 0;
    int xs[kPfdMaxPathPoints], ys[kPfdMaxPathPoints];
    if (!RouteStream(static_cast<int>(sourceBlock), sourcePort, static_cast<int>(sinkBlock), sinkPort, text.GetLength(), count,
                     xs, ys, tagX, tagY)) {
        RestoreRoute(streamId, std::move(oldRoute));
        return;
    }
    KeepLastRoute(streamId);
    if (SK_Component* old = FindComponentByObjectId(static_cast<DWORD_PTR>(streamId)))
        Execute(new SK_DeleteAct(new SK_CompList(old)));
    DeleteTag(streamId);
    const int type = m_drawing->GetStreamType(id);
    COLORREF* color = GetStreamColor(type);
    m_drawing->UpdateStreamPath(id, count, xs, ys);
    AddStreamComponent(streamId, color, count, xs, ys, text);
    AddTag(streamId + kTagIdOffset, color, tagX, tagY, kStreamTagSize, text);
    // The line is stored under the stream's own line name; the text is only what the tag shows.
    const std::string lineName = StreamLineName(streamId);
    if (!lineName.empty())
        StoreStreamLine(lineName.c_str(), type, count, xs, ys);
}

void CPFDDoc::KeepLastRoute(int streamId)
{
    if (m_lastRoute.empty())
        return;
    m_routes[streamId] = std::move(m_lastRoute);
    m_lastRoute.clear();
}

std::vector<POINT> CPFDDoc::FreeRoute(int streamId)
{
    const auto found = m_routes.find(streamId);
    if (found == m_routes.end())
        return {};
    std::vector<POINT> route = std::move(found->second);
    m_routes.erase(found);
    std::vector<int> xs, ys;
    for (const POINT& point : route) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    m_routing->RemovePath(static_cast<int>(route.size()), xs.data(), ys.data());
    return route;
}

void CPFDDoc::RestoreRoute(int streamId, std::vector<POINT> route)
{
    if (route.empty())
        return;
    std::vector<int> xs, ys;
    for (const POINT& point : route) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    m_routing->AddPath(static_cast<int>(route.size()), xs.data(), ys.data());
    m_routes[streamId] = std::move(route);
}

BOOL CPFDDoc::RerouteStreamAtPort(int blockId, int portId)
{
    const CPfdDrawing::Id stream = m_drawing->GetChildStreamId(static_cast<CPfdDrawing::Id>(blockId), portId);
    CPfdDrawing::Id sourceBlock = 0, sinkBlock = 0;
    int sourcePort = 0, sinkPort = 0;
    if (!stream || !m_drawing->GetStreamPorts(stream, sourceBlock, sourcePort, sinkBlock, sinkPort))
        return FALSE;
    RerouteStream(static_cast<int>(stream));
    return TRUE;
}

void CPFDDoc::RerouteAllStreams()
{
    const int autoRoute = m_autoRoute;
    m_autoRoute = 1;
    std::vector<int> ids;
    for (int i = 0; i < GetStreamCount(); ++i)
        ids.push_back(GetStreamIdAt(i));
    for (int id : ids)
        RerouteStream(id);
    m_autoRoute = autoRoute;
}
