// PlotPlanStore: the plot plan's values on the objects of the open project. The plot plan has no
// file of its own; these values are its format, and what an earlier version wrote must still
// read.
//
// Where the values live:
//   the scale                        on the project itself
//   an area's shape                  on the area's object (class 155)
//   an equipment item's or a line's  on the component's object (class 1705)
// The shape of an area or equipment item is the object's drawing reference object for drawing
// type 3 with reference class 3: "_$POLYGON$_" (areas), "_$RECT$_" (both), "_$ELLIPSE$_"
// (equipment, stored by its bounding rectangle). The named values:
//   "__vl_Plot_Plan_Vertices"                polygon area, line   vertex list, absolute
//   "__vl_Plot_Plan_Area_RW_Insertion_Pnt"   rectangular area     pair: top-left, absolute
//   "__vl_Plot_Plan_Equip_RW_Insertion_Pnt"  equipment            pair: top-left relative to
//                                                                 its area's top-left corner
//   "__vl_Plot_Plan_Extents_Pnt"             rect. area, equip.   pair: width, height
//   "__vl_Plot_Plan_Area_To_Eqp_RW_Adjust"   area                 pair, written with every shape
//   "__vl_Plot_Plan_Label_Pos"               area, equipment      pair: label centre relative to
//                                                                 the owner's top-left corner
//   "__vl_Plot_Plan_Area_RW_Dimensioning"    area                 flag
//   "__vl_Plot_Plan_Equip_Inner_Dimensioning", "..._Outer_Dimensioning"  equipment  flags
//   "Display Name"                           area, equip., line   read only: shown from its
//                                                                 15th character on
//   "__vl_Plot_Plan_Real_World_Ref_Value", "__vl_Plot_Plan_Display_Ref_Value"
//                                            project              number with a unit name
//   "__vl_Plot_Plan_Magnification_Value"     project              number
//   "__vl_Plot_Plan_Native_Units_Value"      project              unit name
// Every length is stored in the project's native unit; the text forms are in plotplantext.h.
// Diagram coordinates convert through the store's scale: stored to diagram is native to real
// world to pixels, and back. A stored value whose diagram coordinate would lie beyond
// kPlotPlanCoordinateLimit is malformed.
//
// Persistence: the store sets values on the open project and never commits. They reach the
// stored scenario with the project's save, like any other edit, and are lost when the project is
// closed without saving.
#pragma once

#include "diagrams/plotplanscale.h"

#include "platform/cstring.h"

#include <memory>
#include <vector>

class CvlProject;
class CvlProjectObject;

// Shape codes exchanged with the document.
constexpr int kPlotPlanShapePolygon = 7;
constexpr int kPlotPlanShapeEllipse = 8;
constexpr int kPlotPlanShapeRect = 9;

// The largest diagram coordinate a stored value may give, either way.
constexpr double kPlotPlanCoordinateLimit = 1'000'000'000.0;

class PlotPlanStore
{
public:
    PlotPlanStore();
    // Writes the reference values to the open project first.
    ~PlotPlanStore();
    PlotPlanStore(const PlotPlanStore&) = delete;
    PlotPlanStore& operator=(const PlotPlanStore&) = delete;

    // Opens the project once and reads its scale, falling back to 10 feet to 1 inch and
    // magnification 1; hands the scale back in scale (whose native unit stays). 1 when a
    // project is open.
    int OpenProject(unsigned userInstance, const char* project, const char* scenario, PlotPlanScale& scale);
    // Takes over a scale; the store keeps its own native unit.
    void SetScale(const PlotPlanScale& scale);
    const PlotPlanScale& GetScale() const { return m_scale; }
    bool HasProject() const { return m_project != nullptr; }

    // Areas. ReadArea gives the shape code and either the vertices (polygon) or the rectangle.
    int ReadArea(const char* name, CString& shownName, int& shape, int vertexCapacity, std::vector<POINT>& vertices,
                 RECT& rect, POINT& adjustment);
    int WriteAreaPolygon(const char* name, int count, const POINT* vertices, const POINT& adjustment);
    int WriteAreaRect(const char* name, const RECT& rect, const POINT& adjustment);
    int ReadAreaLabelPos(const char* name, POINT& point);
    int WriteAreaLabelPos(const char* name, const POINT& point);
    int ReadAreaDimensioning(const char* name, int& flag);
    int WriteAreaDimensioning(const char* name, int flag);
    int ReadAreaDisplayName(const char* name, CString& text);

    // Equipment items. A shape other than ellipse or rectangle leaves shape as the caller set it.
    int ReadEquipment(const char* name, CString& shownName, int& shape, RECT& rect);
    int WriteEquipment(const char* name, int shape, const RECT& rect);
    int ReadEquipmentLabelPos(const char* name, POINT& point);
    int WriteEquipmentLabelPos(const char* name, const POINT& point);
    int ReadEquipmentInnerDimensioning(const char* name, int& flag);
    int WriteEquipmentInnerDimensioning(const char* name, int flag);
    int ReadEquipmentOuterDimensioning(const char* name, int& flag);
    int WriteEquipmentOuterDimensioning(const char* name, int flag);
    int ReadEquipmentDisplayName(const char* name, CString& text);

    // Lines. A line without a display name reads with an empty one.
    int ReadLine(const char* name, CString& shownName, int vertexCapacity, std::vector<POINT>& vertices);
    int WriteLineVertices(const char* name, int count, const POINT* vertices);

    // The scale's values on the project. A stored magnification of 0 or less reads as absent.
    int ReadReferenceValues();
    int WriteReferenceValues();
    int ReadMagnification();
    int WriteMagnification();
    int ReadNativeUnits();
    int WriteNativeUnits();

private:
    std::unique_ptr<CvlProjectObject> OpenObject(const char* name, int classId) const;

    RealPoint DiagramToStored(int x, int y) const;
    bool StoredToDiagram(const RealPoint& stored, POINT& point) const;
    bool ReadPoint(const CvlProjectObject& object, const char* slot, POINT& point) const;
    int WritePoint(CvlProjectObject& object, const char* slot, const POINT& point) const;
    POINT ReadAdjustment(const CvlProjectObject& object) const;
    bool ReadRect(const CvlProjectObject& object, const char* insertionSlot, RECT& rect) const;
    int WriteRect(CvlProjectObject& object, const char* insertionSlot, const RECT& rect) const;
    bool ReadVertices(const CvlProjectObject& object, int capacity, std::vector<POINT>& vertices) const;
    int WriteVertices(CvlProjectObject& object, int count, const POINT* vertices) const;
    int WriteShape(CvlProjectObject& object, const char* keyword) const;
    int ReadFlag(const char* name, int classId, const char* slot, int& flag);
    int WriteFlag(const char* name, int classId, const char* slot, int flag);
    int ReadLabelPos(const char* name, int classId, POINT& point);
    int WriteLabelPos(const char* name, int classId, const POINT& point);
    int ReadDisplayName(const char* name, int classId, CString& text);

    PlotPlanScale m_scale;
    std::unique_ptr<CvlProject> m_project;
};
