// The plot-plan generator: places on the plot plan the areas and equipment items of a project
// that have no plot-plan shape yet, so that a plot plan opens with every item drawn. Items that
// have a shape keep their values untouched. The layout and its numbers are in README.md.
#pragma once

#include <memory>

class CString;
class CvlProjectObject;
class CZOVObjTree;
class PlotPlanLayout;

// The generator over one project for many items in a row (those an import or a merge adds):
// the project is opened once, and each member of an area is read once for the count of those
// placed. While it lives, a member's shape must change only through it, or in the item it was
// last asked about in that area (what an import copies into the item it has just placed).
class PlotPlanPlacement
{
public:
    PlotPlanPlacement(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree);
    ~PlotPlanPlacement();
    PlotPlanPlacement(const PlotPlanPlacement&) = delete;
    PlotPlanPlacement& operator=(const PlotPlanPlacement&) = delete;

    // As DwgInitGenerateEquipmentInfo, DwgPlaceAreaPlotPlanItem and DwgPlaceEquipPlotPlanItem.
    int GiveEquipmentSize(unsigned long id);
    int PlaceArea(unsigned long id);
    int PlaceEquipment(unsigned long id);
    // GiveEquipmentSize, then PlaceEquipment's answer.
    int SizeAndPlaceEquipment(unsigned long id);

private:
    struct AreaMembers;
    struct State;
    int OpenAndPlaceEquipment(unsigned long id, bool sizeFirst);
    int PlaceOpenEquipment(unsigned long id, CvlProjectObject& equipment, const CString& areaName);
    int PlacedMembers(unsigned long areaId, unsigned long placing);

    std::unique_ptr<State> m_state;
};

// Places every area of the project's "PROJ" source without a plot-plan shape, in rows below
// the areas placed before, each sized for its equipment, and every equipment item without a
// shape on a grid inside its area. The flag is not used. 1 when the project opened.
int DwgInitPlotPlan(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree, int flag);
// Gives the component its plot-plan size when it has none. 1 when it has one afterwards.
int DwgInitGenerateEquipmentInfo(const char* project, const char* scenario, unsigned userInstance, CZOVObjTree* tree,
                                 unsigned long id);
// Places one new area below the placed ones; 1 when placed, 0 when it has a shape already or
// cannot be read.
int DwgPlaceAreaPlotPlanItem(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree,
                             unsigned long id);
// Places one new equipment item in the next free cell of its area's grid, placing first an area
// that has no shape yet as DwgPlaceAreaPlotPlanItem does; 0 when the item has a shape already.
int DwgPlaceEquipPlotPlanItem(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree,
                              unsigned long id);
