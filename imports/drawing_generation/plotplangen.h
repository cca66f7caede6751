// The plot-plan generator: places on the plot plan the areas and equipment items of a project
// that have no plot-plan shape yet, so that a plot plan opens with every item drawn. Items that
// have a shape keep their values untouched. The layout and its numbers are in README.md.
#pragma once

class CZOVObjTree;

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
