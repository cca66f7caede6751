// Orthogonal paths (every segment horizontal or vertical) in integer window coordinates: how a
// point lies against a segment or a path, and how far along the path it is. The rubber bands and
// the plot plan's tracker decide with them what a press on a line does. A segment of zero length
// counts as vertical; a diagonal segment makes a search fail.
#pragma once

#include "platform/wintypes.h"

bool IsVerticalPair(const POINT& a, const POINT& b);
bool IsHorizontalPair(const POINT& a, const POINT& b);
bool IsOrthogonalPair(const POINT& a, const POINT& b);
// At least two points, each consecutive pair orthogonal.
bool IsOrthogonalPath(int count, const POINT* points);

// How far p lies from segment a-b across it (dx for a vertical segment) and beyond its ends.
bool SegmentDistance(const POINT& p, const POINT& a, const POINT& b, int& dx, int& dy);
bool NearestOnSegment(const POINT& p, const POINT& a, const POINT& b, POINT& nearest);
// Among equally near segments the earliest wins. Fails for fewer than two points or as soon as
// a segment is diagonal.
bool NearestOnPath(const POINT& p, int count, const POINT* points, POINT& nearest);
// The nearest point, the segment that holds it and the nearer of that segment's vertices (the
// middle of a segment belongs to its second vertex).
bool LocateOnPath(const POINT& p, int count, const POINT* points, POINT& nearest, int& segment, int& vertex);
// The distance along the path from its first point to where p projects; 0 when p cannot be
// located.
int PathLengthTo(const POINT& p, int count, const POINT* points);
bool IsInFirstHalfOfPath(const POINT& p, int count, const POINT* points);
// A copy grown by margin on every side; unchanged for a margin of 0 or less.
RECT InflateRectBy(const RECT& rect, int margin);
