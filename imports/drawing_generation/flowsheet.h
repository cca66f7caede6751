// Flowsheet placement of the drawing generation library: where the project's components first
// stand in the process flow diagram and the P&ID.
#pragma once

class CZOVObjTree;

// Places the project's components in its drawing data (insertion points of drawing type 1, and
// of type 2 when alsoPid is set). placeAll 1 places every component anew; 0 only those without
// a point of that type, which take their "Insertion Point" from the diagram's placement file
// ("PFDDIG", "PIDDIG" in the current folder) when it has one. The rest go area by area, one row
// of cells per area (wrapping after kFlowsheetColumns), the cells as large as the largest
// symbol extent stored on the components. The object tree is accepted for the callers' form.
// Nonzero on success; 0 when the project does not open.
int DwgInitGenerateInfo(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree,
                        int placeAll, int alsoPid);

// Makes sure every simulator block of the tree's "PROJ" source has its place in the block-diagram
// file "BLKDIG" of the current folder, the place the process-flow-diagram position of a
// component mapped from the block is derived from: when a block has none, the block diagram's
// drawing data is laid out anew from the simulation. 1 when every block has a place; 0 when the
// project does not open or the drawing data cannot be made.
int DwgCalculatePFDPositions(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree);

constexpr int kFlowsheetColumns = 8;
constexpr int kFlowsheetMargin = 40;
constexpr int kFlowsheetGap = 60;
// The extent of a component whose symbol size is not yet known.
constexpr int kFlowsheetDefaultExtent = 60;
