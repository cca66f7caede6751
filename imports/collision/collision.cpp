/*
 * Spreads the components of a project's drawings so that their boxes no longer overlap, one
 * drawing type after the other. For each type, PlacedBoxes reads and sorts the boxes, PushApart
 * shifts them in memory, and ResolveCollisions writes back the ones marked as moved. The sorted
 * order matters: a box yields only to those before it, so the first one never moves.
 */
#include "imports/collision/collision.h"

#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kCollisionDrawingTypes[] = {1, 2};

struct PlacedBox
{
    std::string name;
    double x, y, width, height;
    bool moved = false;
};

bool Overlap(const PlacedBox& a, const PlacedBox& b)
{
    // The comparisons are strict, so boxes that merely touch do not overlap and stay where they
    // are, without a gap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<PlacedBox> PlacedBoxes(const CvlProject& project, int type)
{
    std::vector<PlacedBox> boxes;
    CStrList components;
    project.GetEquipment(components);
    for (int i = 0; i < components.GetCount(); ++i) {
        const CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
        PlacedBox box{components.GetAt(i).str(), 0, 0, kCollisionDefaultExtent, kCollisionDefaultExtent};
        // A component with no insertion point in this drawing type is left out: it is neither
        // moved nor an obstacle to the others.
        if (!component.IsValid() || !component.GetDwgInsertionPoint(type, box.x, box.y))
            continue;
        double width = 0, height = 0;
        if (component.GetDwgExtent(type, width, height) && width > 0 && height > 0) {
            box.width = width;
            box.height = height;
        }
        boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end(), [](const PlacedBox& a, const PlacedBox& b) {
        return std::tie(a.x, a.y, a.name) < std::tie(b.x, b.y, b.name);
    });
    return boxes;
}

// Each box in turn leaves every box before it: pushed past the one it overlaps, it is checked
// against all of them again, so it never lands on another.
void PushApart(std::vector<PlacedBox>& boxes)
{
    for (std::size_t j = 1; j < boxes.size(); ++j) {
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < j; ++i) {
                if (Overlap(boxes[i], boxes[j])) {
                    // With widths of 60 and equal y, a box at x 10 behind one at x 0 goes to 0 +
                    // 60 + 20 = 80. An overlap means x was left of the other's right side, so each
                    // push increases x and the loop ends.
                    boxes[j].x = boxes[i].x + boxes[i].width + kCollisionGap;
                    boxes[j].moved = true;
                    again = true;
                }
            }
        }
    }
}

} // namespace

int ResolveCollisions(const char* project, const char* scenario, unsigned userInstance)
{
    const CvlProject opened(userInstance, project, scenario);
    if (!opened.IsValid())
        return 0;
    for (int type : kCollisionDrawingTypes) {
        std::vector<PlacedBox> boxes = PlacedBoxes(opened, type);
        PushApart(boxes);
        for (const PlacedBox& box : boxes) {
            if (!box.moved)
                continue;
            CvlProjectObject component(box.name.c_str(), VL_CLASS_COMPONENT, &opened);
            component.SetDwgInsertionPoint(type, box.x, box.y, 0);
        }
    }
    return 1;
}
