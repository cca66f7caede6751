// The collision library: moves apart the components the generators placed on top of each other.
#pragma once

// In both drawing types (1 process flow, 2 P&ID), every component whose box (its insertion point
// and stored extent, 60 by 60 when none is stored) overlaps a box to its left is pushed right in
// x until it overlaps none, keeping kCollisionGap between them. Components are taken by x, then
// y, then name, so the result does not depend on the project's order. 1 done, 0 when the project
// does not open.
int ResolveCollisions(const char* project, const char* scenario, unsigned userInstance);

constexpr int kCollisionGap = 20;
constexpr int kCollisionDefaultExtent = 60;
