/*
 * Gives components their insertion points in the flow drawing and, on request, the P&ID, and
 * checks that simulator blocks have places in the block diagram. For each drawing type,
 * PlaceForType takes a point from the placement file or computes one on a grid whose cell size
 * comes from CellSize. The block check stops at the first block without a place and then has
 * Diagram make the drawing data again.
 */
#include "imports/drawing_generation/flowsheet.h"

#include "imports/block_layout/diagram.h"
#include "imports/list/idlist.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFlowDrawing = 1;
constexpr int kPidDrawing = 2;
constexpr const char* kPlacementSlot = "Insertion Point";

const char* PlacementFile(int type)
{
    return type == kPidDrawing ? "PIDDIG" : "PFDDIG";
}

// The placement record's point, when the diagram's placement file has one for the component.
bool StoredPlacement(int type, const char* component, double& x, double& y)
{
    const char* file = PlacementFile(type);
    if (!_vl_ld_31(file))
        return false;
    CString text;
    const int read = _vl_ld_10(file, component, kPlacementSlot, text, "");
    _vl_ld_33(file);
    int px = 0, py = 0, pz = 0;
    // Two numbers are enough, and a third is read but dropped: "120,80" is accepted, "120" is not.
    if (!read || std::sscanf(text.c_str(), "%d,%d,%d", &px, &py, &pz) < 2)
        return false;
    x = px;
    y = py;
    return true;
}

struct Cell
{
    int width = kFlowsheetDefaultExtent;
    int height = kFlowsheetDefaultExtent;
};

// The largest extent stored on any component, so that no symbol passes its cell.
Cell CellSize(const CvlProject& project, const CStrList& components, int type)
{
    Cell cell;
    for (int i = 0; i < components.GetCount(); ++i) {
        const CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
        double width = 0, height = 0;
        if (component.IsValid() && component.GetDwgExtent(type, width, height)) {
            cell.width = std::max(cell.width, static_cast<int>(width));
            cell.height = std::max(cell.height, static_cast<int>(height));
        }
    }
    return cell;
}

void PlaceForType(const CvlProject& project, int type, int placeAll)
{
    CStrList all;
    project.GetEquipment(all);
    // Measured over the equipment of the whole project, not area by area, so that columns and rows
    // line up across areas.
    const Cell cell = CellSize(project, all, type);
    CStrList areas;
    project.GetAreas(areas);
    int row = 0;
    for (int a = 0; a < areas.GetCount(); ++a) {
        CStrList components;
        // An area that yields no equipment takes no row of cells.
        if (!project.GetEquipment(components, areas.GetAt(a)))
            continue;
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
            if (!component.IsValid())
                continue;
            double x = 0, y = 0;
            if (!placeAll && component.GetDwgInsertionPoint(type, x, y))
                continue;
            // With placeAll set the placement file is not consulted, so stored points cannot
            // survive a fresh layout.
            if (placeAll || !StoredPlacement(type, components.GetAt(i), x, y)) {
                const int column = i % kFlowsheetColumns;
                const int line = row + i / kFlowsheetColumns;
                x = kFlowsheetMargin + column * (cell.width + kFlowsheetGap);
                y = kFlowsheetMargin + line * (cell.height + kFlowsheetGap);
            }
            component.SetDwgInsertionPoint(type, x, y, 0);
        }
        // Rounds up to whole rows so that the next area starts on a fresh one: 8 components take
        // (8 + 7) / 8 = 1 row, 9 take 2.
        row += (components.GetCount() + kFlowsheetColumns - 1) / kFlowsheetColumns;
    }
}

} // namespace

int DwgInitGenerateInfo(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree*, int placeAll,
                        int alsoPid)
{
    const CvlProject opened(userInstance, project, scenario);
    if (!opened.IsValid())
        return 0;
    PlaceForType(opened, kFlowDrawing, placeAll);
    if (alsoPid)
        PlaceForType(opened, kPidDrawing, placeAll);
    return 1;
}

int DwgCalculatePFDPositions(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree)
{
    constexpr const char* kBlockDiagramFile = "BLKDIG";
    constexpr const char* kProcessFile = "proc";
    if (!CvlProject(userInstance, project, scenario).IsValid())
        return 0;
    CIdList blocks;
    // Without a tree the list stays empty, the loop below does not run and the answer is 1.
    if (tree)
        tree->GetSourceSimIds("PROJ", blocks);
    bool placed = true;
    const bool loadedHere = _vl_ld_31(kBlockDiagramFile) != 0;
    for (int i = 0; placed && i < blocks.GetCount(); ++i) {
        CString source, area, block, point;
        placed = tree->GetInfoSimModel(blocks.GetAt(i), source, area, block) &&
                 _vl_ld_10(kBlockDiagramFile, block.c_str(), kPlacementSlot, point) && !point.IsEmpty();
    }
    // Unloaded only when the load above succeeded, and before either way out of the function.
    if (loadedHere)
        _vl_ld_33(kBlockDiagramFile);
    if (placed)
        return 1;
    // The drawing is written whole into a new file: a copy still loaded would stand for the old.
    if (_vl_ld_57(kBlockDiagramFile))
        ftClearFile(kBlockDiagramFile);
    // The user instance and file names are set on the class, not on an object, and come before the
    // generator is constructed and run.
    Diagram::SetUserInstance(userInstance);
    Diagram::SetProcFileName(kProcessFile);
    Diagram::SetBlkDigFileName(kBlockDiagramFile);
    Diagram generator;
    return generator.GetDrawingData();
}
