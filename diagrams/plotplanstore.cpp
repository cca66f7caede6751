/*
 * Keeps the geometry, names, flags and scale of a plot plan as values on the objects of a project.
 * OpenProject comes first: without an open project the reads and writes of items answer 0. Each
 * item call opens its object anew through OpenObject, uses it and drops it on return. Positions
 * are pixels outside and native units in the project, converted both ways with the store's own
 * copy of the scale, so that copy must match the diagram's when items are read or written. The
 * destructor writes the reference values back.
 */
#include "diagrams/plotplanstore.h"

#include "diagrams/plotplantext.h"

#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <cmath>

namespace {

// These names are the stored form: changing one cuts existing projects off from the values they
// hold under it.
constexpr const char* kVertices = "__vl_Plot_Plan_Vertices";
constexpr const char* kAreaInsertion = "__vl_Plot_Plan_Area_RW_Insertion_Pnt";
constexpr const char* kEquipmentInsertion = "__vl_Plot_Plan_Equip_RW_Insertion_Pnt";
constexpr const char* kExtents = "__vl_Plot_Plan_Extents_Pnt";
constexpr const char* kAreaAdjustment = "__vl_Plot_Plan_Area_To_Eqp_RW_Adjust";
constexpr const char* kLabelPosition = "__vl_Plot_Plan_Label_Pos";
constexpr const char* kAreaDimensioning = "__vl_Plot_Plan_Area_RW_Dimensioning";
constexpr const char* kEquipmentInnerDimensioning = "__vl_Plot_Plan_Equip_Inner_Dimensioning";
constexpr const char* kEquipmentOuterDimensioning = "__vl_Plot_Plan_Equip_Outer_Dimensioning";
constexpr const char* kDisplayName = "Display Name";
constexpr const char* kRealWorldReference = "__vl_Plot_Plan_Real_World_Ref_Value";
constexpr const char* kDisplayReference = "__vl_Plot_Plan_Display_Ref_Value";
constexpr const char* kMagnification = "__vl_Plot_Plan_Magnification_Value";
constexpr const char* kNativeUnits = "__vl_Plot_Plan_Native_Units_Value";

// The keyword is stored as the name of an item's drawing reference and tells which shape it has.
// For an area it also decides whether the vertices or the rectangle are read.
constexpr const char* kPolygonKeyword = "_$POLYGON$_";
constexpr const char* kRectKeyword = "_$RECT$_";
constexpr const char* kEllipseKeyword = "_$ELLIPSE$_";

// Drawing type and reference class of the plot plan's shapes.
constexpr int kPlotPlanDrawing = 3;
// ReadArea demands this class along with a known keyword; ReadEquipment does not ask for it.
constexpr int kShapeReferenceClass = 3;

// A vertex list's text stays shorter than this.
constexpr std::size_t kVertexListCapacity = 511;
// A "Display Name" is a key of this many characters followed by the name shown.
constexpr int kDisplayKeyLength = 14;

bool IsDiagramCoordinate(double v)
{
    // The limit itself is allowed, on either side of 0. The test takes a double so that it can
    // come before any conversion to an integer.
    return std::isfinite(v) && std::fabs(v) <= kPlotPlanCoordinateLimit;
}

CString ShownName(const CString& displayName)
{
    // A name of 14 characters or fewer has no room for a key and a text, so it is shown whole; one
    // of 20 characters shows its last 6.
    return displayName.GetLength() > kDisplayKeyLength ? displayName.Mid(kDisplayKeyLength) : displayName;
}

// An area's "Display Name" when it has one; otherwise the name the project shows for it (its
// entry among the area display names, its title, else its object name), as most areas have.
CString AreaShownName(const CvlProjectObject& area)
{
    // The answer of GetValue decides, not the text, so the project's name is used only when the
    // value cannot be read.
    CString displayName;
    if (area.GetValue(kDisplayName, displayName))
        return ShownName(displayName);
    area.GetDisplayName(displayName);
    return displayName;
}

} // namespace

PlotPlanStore::PlotPlanStore() = default;

PlotPlanStore::~PlotPlanStore()
{
    // Only the two references are saved here. The magnification and the native unit reach the
    // project through WriteMagnification and WriteNativeUnits alone.
    if (m_project)
        WriteReferenceValues();
}

void PlotPlanStore::SetScale(const PlotPlanScale& scale)
{
    // The native unit describes the stored lengths, not the diagram, so it survives a new scale
    // from outside. Taking over the caller's unit would change how every stored position is read.
    const PlotPlanUnit native = m_scale.GetNativeUnits();
    m_scale = scale;
    m_scale.SetNativeUnits(native);
}

int PlotPlanStore::OpenProject(unsigned userInstance, const char* project, const char* scenario, PlotPlanScale& scale)
{
    SetScale(scale);
    // An open project stays open whatever name is passed. The store has taken over the caller's
    // scale by now, and the stored scale values are not read again.
    if (m_project)
        return 1;
    m_project = std::make_unique<CvlProject>(userInstance, project, scenario, 0, nullptr, nullptr, 0);
    if (m_project->IsValid()) {
        // ReadReferenceValues may have set one pair before it fails. The defaults replace both, so
        // a stored pair is not mixed with one from the caller.
        if (!ReadReferenceValues())
            m_scale.SetDefaultReferences();
        if (!ReadMagnification())
            m_scale.ResetMagnification();
        // The result is not needed: without a stored name the store keeps the native unit it has.
        ReadNativeUnits();
    } else {
        // Dropping the project makes a null m_project mean "not open" for the other methods, and
        // keeps the destructor from writing to it.
        m_project.reset();
    }
    // The caller receives the references and the magnification now in force but keeps its own
    // native unit; the project's unit stays in m_scale.
    const PlotPlanUnit documentNative = scale.GetNativeUnits();
    scale = m_scale;
    scale.SetNativeUnits(documentNative);
    return m_project ? 1 : 0;
}

std::unique_ptr<CvlProjectObject> PlotPlanStore::OpenObject(const char* name, int classId) const
{
    // The caller owns the result. The object is given a plain pointer to the project, so it should
    // not outlive m_project; the methods here keep it only for their own run.
    if (!m_project || !m_project->IsValid() || !name || !*name)
        return nullptr;
    auto object = std::make_unique<CvlProjectObject>(name, classId, m_project.get(), 0);
    if (!object->IsValid())
        return nullptr;
    return object;
}

// ---------------------------------------------------------------------------------------------
// Coordinates and the value forms

RealPoint PlotPlanStore::DiagramToStored(int x, int y) const
{
    // Magnification and references are applied at the time of the call, so the same pixel is
    // stored differently after the scale changes.
    RealPoint realWorld;
    m_scale.PixelsToRealWorld(x, y, realWorld.x, realWorld.y);
    RealPoint native;
    m_scale.RealWorldToNative(realWorld, native);
    return native;
}

bool PlotPlanStore::StoredToDiagram(const RealPoint& stored, POINT& point) const
{
    RealPoint realWorld;
    m_scale.NativeToRealWorld(stored, realWorld);
    RealPoint pixels;
    m_scale.RealWorldToUnroundedPixels(realWorld, pixels);
    // The range is tested before rounding, because RoundToNearestInt would turn a huge value or
    // NaN into an ordinary int. On failure the caller's point is left as it was.
    if (!IsDiagramCoordinate(pixels.x) || !IsDiagramCoordinate(pixels.y))
        return false;
    point = POINT{RoundToNearestInt(pixels.x), RoundToNearestInt(pixels.y)};
    return true;
}

bool PlotPlanStore::ReadPoint(const CvlProjectObject& object, const char* slot, POINT& point) const
{
    CString text;
    RealPoint stored;
    // A missing value, a damaged one and one outside the diagram all give the same answer, false.
    if (!object.GetValue(slot, text) || !ParseRealPair(text, stored.x, stored.y))
        return false;
    return StoredToDiagram(stored, point);
}

int PlotPlanStore::WritePoint(CvlProjectObject& object, const char* slot, const POINT& point) const
{
    const RealPoint stored = DiagramToStored(point.x, point.y);
    return object.SetValue(slot, FormatRealPair(stored.x, stored.y).c_str(), 0) ? 1 : 0;
}

POINT PlotPlanStore::ReadAdjustment(const CvlProjectObject& object) const
{
    // Never a failure: what a damaged value holds before its fault counts, the rest is 0.
    CString text;
    // Starts at 0,0, which is the adjustment of an object without the value.
    RealPoint stored;
    if (object.GetValue(kAreaAdjustment, text)) {
        PlotPlanToken first;
        // The second number is looked for only after a comma, from where the first one ended. If
        // it is bad, y is set back to 0 and x still counts.
        if (ParseRealToken(text, 0, stored.x, first) && first.separator == ',') {
            PlotPlanToken second;
            if (!ParseRealToken(text, first.next, stored.y, second))
                stored.y = 0.0;
        }
    }
    POINT point{};
    // If either coordinate falls outside the diagram, both are dropped and the adjustment is 0,0.
    if (!StoredToDiagram(stored, point))
        point = POINT{};
    return point;
}

bool PlotPlanStore::ReadRect(const CvlProjectObject& object, const char* insertionSlot, RECT& rect) const
{
    POINT topLeft;
    POINT size;
    // The size goes through the same conversion as a position. That works because the conversion
    // only multiplies; an offset added to it would falsify every width and height.
    if (!ReadPoint(object, insertionSlot, topLeft) || !ReadPoint(object, kExtents, size))
        return false;
    // The sums are formed as doubles, so they cannot overflow before the range test. Each corner
    // must lie inside the diagram, not only the position and the size.
    const double right = static_cast<double>(topLeft.x) + size.x;
    const double bottom = static_cast<double>(topLeft.y) + size.y;
    if (!IsDiagramCoordinate(right) || !IsDiagramCoordinate(bottom))
        return false;
    rect = RECT{topLeft.x, topLeft.y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    return true;
}

int PlotPlanStore::WriteRect(CvlProjectObject& object, const char* insertionSlot, const RECT& rect) const
{
    // A rectangle from 100,50 to 300,150 is stored as the position 100,50 and the size 200,100. If
    // the position cannot be written, the size is not tried.
    return WritePoint(object, insertionSlot, POINT{rect.left, rect.top}) &&
           WritePoint(object, kExtents, POINT{rect.right - rect.left, rect.bottom - rect.top});
}

bool PlotPlanStore::ReadVertices(const CvlProjectObject& object, int capacity, std::vector<POINT>& vertices) const
{
    CString text;
    std::vector<RealPoint> stored;
    if (!object.GetValue(kVertices, text) || !ParseVertexList(text, capacity, stored))
        return false;
    // Conversion goes into a separate list, so one vertex outside the diagram rejects them all and
    // leaves the caller's vertices untouched.
    std::vector<POINT> converted(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!StoredToDiagram(stored[i], converted[i]))
            return false;
    vertices = std::move(converted);
    return true;
}

int PlotPlanStore::WriteVertices(CvlProjectObject& object, int count, const POINT* vertices) const
{
    if (count <= 0 || !vertices)
        return 0;
    std::vector<RealPoint> stored;
    stored.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        stored.push_back(DiagramToStored(vertices[i].x, vertices[i].y));
    std::string text;
    // A list that cannot be formatted within the capacity is not written at all, so the vertices
    // stored before remain instead of a cut list.
    if (!FormatVertexList(count, stored.data(), kVertexListCapacity, text))
        return 0;
    return object.SetValue(kVertices, text.c_str(), 0) ? 1 : 0;
}

int PlotPlanStore::WriteShape(CvlProjectObject& object, const char* keyword) const
{
    return object.SetDwgReferenceObject(kPlotPlanDrawing, keyword, kShapeReferenceClass) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Areas

int PlotPlanStore::ReadArea(const char* name, CString& shownName, int& shape, int vertexCapacity,
                            std::vector<POINT>& vertices, RECT& rect, POINT& adjustment)
{
    const std::unique_ptr<CvlProjectObject> area = OpenObject(name, VL_CLASS_AREA);
    CString keyword;
    int referenceClass = 0;
    if (!area || !area->GetDwgReferenceObject(kPlotPlanDrawing, keyword, &referenceClass) ||
        referenceClass != kShapeReferenceClass)
        return 0;
    // Only these two keywords are accepted for an area; an ellipse is refused before any output is
    // changed.
    const bool polygon = keyword == kPolygonKeyword;
    if (!polygon && keyword != kRectKeyword)
        return 0;
    shape = polygon ? kPlotPlanShapePolygon : kPlotPlanShapeRect;
    // Shape, adjustment and name are filled in before the geometry is read, so they may have
    // changed even when the answer is 0.
    adjustment = ReadAdjustment(*area);
    shownName = AreaShownName(*area);
    // Only the output belonging to the shape is written: vertices for a polygon, rect for a
    // rectangle. The caller must look at shape before using either.
    return (polygon ? ReadVertices(*area, vertexCapacity, vertices) : ReadRect(*area, kAreaInsertion, rect)) ? 1 : 0;
}

int PlotPlanStore::WriteAreaPolygon(const char* name, int count, const POINT* vertices, const POINT& adjustment)
{
    const std::unique_ptr<CvlProjectObject> area = OpenObject(name, VL_CLASS_AREA);
    // The steps stop at the first failure, and what was written before it stays. An answer of 0
    // therefore does not mean that the area is unchanged.
    return area && WriteShape(*area, kPolygonKeyword) && WritePoint(*area, kAreaAdjustment, adjustment) &&
                   WriteVertices(*area, count, vertices)
               ? 1
               : 0;
}

int PlotPlanStore::WriteAreaRect(const char* name, const RECT& rect, const POINT& adjustment)
{
    const std::unique_ptr<CvlProjectObject> area = OpenObject(name, VL_CLASS_AREA);
    // Vertices from an earlier polygon are not removed. They do no harm to a later read, since
    // ReadArea follows the keyword.
    return area && WritePoint(*area, kAreaAdjustment, adjustment) && WriteShape(*area, kRectKeyword) &&
                   WriteRect(*area, kAreaInsertion, rect)
               ? 1
               : 0;
}

int PlotPlanStore::ReadAreaLabelPos(const char* name, POINT& point)
{
    // Areas and equipment use the same value name for the label; the class passed on decides which
    // kind of object is opened.
    return ReadLabelPos(name, VL_CLASS_AREA, point);
}

int PlotPlanStore::WriteAreaLabelPos(const char* name, const POINT& point)
{
    return WriteLabelPos(name, VL_CLASS_AREA, point);
}

int PlotPlanStore::ReadAreaDimensioning(const char* name, int& flag)
{
    return ReadFlag(name, VL_CLASS_AREA, kAreaDimensioning, flag);
}

int PlotPlanStore::WriteAreaDimensioning(const char* name, int flag)
{
    return WriteFlag(name, VL_CLASS_AREA, kAreaDimensioning, flag);
}

int PlotPlanStore::ReadAreaDisplayName(const char* name, CString& text)
{
    return ReadDisplayName(name, VL_CLASS_AREA, text);
}

// ---------------------------------------------------------------------------------------------
// Equipment

int PlotPlanStore::ReadEquipment(const char* name, CString& shownName, int& shape, RECT& rect)
{
    const std::unique_ptr<CvlProjectObject> equipment = OpenObject(name, VL_CLASS_COMPONENT);
    CString displayName;
    // Unlike an area, equipment has no substitute name: without a "Display Name" it counts as
    // unreadable.
    if (!equipment || !equipment->GetValue(kDisplayName, displayName))
        return 0;
    shownName = ShownName(displayName);
    CString keyword;
    if (!equipment->GetDwgReferenceObject(kPlotPlanDrawing, keyword))
        return 0;
    // The answer depends on the rectangle alone. A keyword other than these two leaves shape as
    // the caller had it, so the caller should set it beforehand.
    const bool read = ReadRect(*equipment, kEquipmentInsertion, rect);
    if (keyword == kEllipseKeyword)
        shape = kPlotPlanShapeEllipse;
    else if (keyword == kRectKeyword)
        shape = kPlotPlanShapeRect;
    return read ? 1 : 0;
}

int PlotPlanStore::WriteEquipment(const char* name, int shape, const RECT& rect)
{
    // A shape without a keyword here, such as a polygon, is refused before the object is opened,
    // so nothing is written.
    const char* keyword = shape == kPlotPlanShapeRect ? kRectKeyword
                          : shape == kPlotPlanShapeEllipse ? kEllipseKeyword
                                                           : nullptr;
    if (!keyword)
        return 0;
    const std::unique_ptr<CvlProjectObject> equipment = OpenObject(name, VL_CLASS_COMPONENT);
    return equipment && WriteShape(*equipment, keyword) && WriteRect(*equipment, kEquipmentInsertion, rect) ? 1 : 0;
}

int PlotPlanStore::ReadEquipmentLabelPos(const char* name, POINT& point)
{
    return ReadLabelPos(name, VL_CLASS_COMPONENT, point);
}

int PlotPlanStore::WriteEquipmentLabelPos(const char* name, const POINT& point)
{
    return WriteLabelPos(name, VL_CLASS_COMPONENT, point);
}

int PlotPlanStore::ReadEquipmentInnerDimensioning(const char* name, int& flag)
{
    // The inner and outer flags are separate values, so either can be set without the other.
    return ReadFlag(name, VL_CLASS_COMPONENT, kEquipmentInnerDimensioning, flag);
}

int PlotPlanStore::WriteEquipmentInnerDimensioning(const char* name, int flag)
{
    return WriteFlag(name, VL_CLASS_COMPONENT, kEquipmentInnerDimensioning, flag);
}

int PlotPlanStore::ReadEquipmentOuterDimensioning(const char* name, int& flag)
{
    return ReadFlag(name, VL_CLASS_COMPONENT, kEquipmentOuterDimensioning, flag);
}

int PlotPlanStore::WriteEquipmentOuterDimensioning(const char* name, int flag)
{
    return WriteFlag(name, VL_CLASS_COMPONENT, kEquipmentOuterDimensioning, flag);
}

int PlotPlanStore::ReadEquipmentDisplayName(const char* name, CString& text)
{
    return ReadDisplayName(name, VL_CLASS_COMPONENT, text);
}

// ---------------------------------------------------------------------------------------------
// Lines

int PlotPlanStore::ReadLine(const char* name, CString& shownName, int vertexCapacity, std::vector<POINT>& vertices)
{
    const std::unique_ptr<CvlProjectObject> line = OpenObject(name, VL_CLASS_COMPONENT);
    if (!line)
        return 0;
    CString displayName;
    // A missing name is no failure for a line: the shown name becomes empty and the vertices alone
    // decide the answer.
    shownName = line->GetValue(kDisplayName, displayName) ? ShownName(displayName) : CString();
    return ReadVertices(*line, vertexCapacity, vertices) ? 1 : 0;
}

int PlotPlanStore::WriteLineVertices(const char* name, int count, const POINT* vertices)
{
    if (count <= 0)
        return 0;
    const std::unique_ptr<CvlProjectObject> line = OpenObject(name, VL_CLASS_COMPONENT);
    return line ? WriteVertices(*line, count, vertices) : 0;
}

// ---------------------------------------------------------------------------------------------
// Shared per-item values

int PlotPlanStore::ReadFlag(const char* name, int classId, const char* slot, int& flag)
{
    // The flag is cleared first, so a failed read leaves 0. The answer tells a flag stored as off
    // (1) from one that cannot be read (0).
    flag = 0;
    const std::unique_ptr<CvlProjectObject> object = OpenObject(name, classId);
    CString text;
    if (!object || !object->GetValue(slot, text))
        return 0;
    flag = ParsePlotPlanFlag(text) ? 1 : 0;
    return 1;
}

int PlotPlanStore::WriteFlag(const char* name, int classId, const char* slot, int flag)
{
    const std::unique_ptr<CvlProjectObject> object = OpenObject(name, classId);
    // Any nonzero flag is stored as the same text, so a 5 comes back from ReadFlag as 1.
    return object && object->SetValue(slot, FormatPlotPlanFlag(flag != 0), 0) ? 1 : 0;
}

int PlotPlanStore::ReadLabelPos(const char* name, int classId, POINT& point)
{
    const std::unique_ptr<CvlProjectObject> object = OpenObject(name, classId);
    return object && ReadPoint(*object, kLabelPosition, point) ? 1 : 0;
}

int PlotPlanStore::WriteLabelPos(const char* name, int classId, const POINT& point)
{
    const std::unique_ptr<CvlProjectObject> object = OpenObject(name, classId);
    return object ? WritePoint(*object, kLabelPosition, point) : 0;
}

int PlotPlanStore::ReadDisplayName(const char* name, int classId, CString& text)
{
    // Without a name the caller's text stays as it is; past this point a failure leaves it empty.
    if (!name || !*name)
        return 0;
    text.Empty();
    const std::unique_ptr<CvlProjectObject> object = OpenObject(name, classId);
    // An area that opens always succeeds, because AreaShownName falls back on the project's name
    // for it.
    if (object && classId == VL_CLASS_AREA) {
        text = AreaShownName(*object);
        return 1;
    }
    CString displayName;
    if (!object || !object->GetValue(kDisplayName, displayName))
        return 0;
    text = ShownName(displayName);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The scale's values on the project

int PlotPlanStore::ReadReferenceValues()
{
    if (!m_project)
        return 0;
    double value = 0.0;
    CString unit;
    // Each pair is applied as soon as it is read, even if the other is missing. The magnification
    // is stored separately, so the setters are told not to adjust it.
    const bool realWorld = m_project->GetValue(kRealWorldReference, value, unit);
    if (realWorld)
        m_scale.SetRealWorldReference(ParsePlotPlanUnit(unit), value, 0);
    const bool display = m_project->GetValue(kDisplayReference, value, unit);
    if (display)
        m_scale.SetDisplayReference(ParsePlotPlanUnit(unit), value, 0);
    // An unknown unit name parses to code 0, which makes the scale invalid and the answer 0, as
    // does a value that is too small.
    return realWorld && display && m_scale.IsValid() ? 1 : 0;
}

int PlotPlanStore::WriteReferenceValues()
{
    // An invalid scale is not saved, so the references already in the project remain.
    if (!m_project || !m_scale.IsValid())
        return 0;
    char unitName[kPlotPlanUnitNameCapacity] = "";
    PlotPlanUnit unit = kPlotPlanNoUnit;
    double value = 0.0;
    m_scale.GetRealWorldReference(unit, value);
    GetPlotPlanUnitName(unit, unitName, kPlotPlanUnitNameCapacity);
    const int realWorld = m_project->SetValue(kRealWorldReference, value, unitName, 0);
    // Keeps the real-world unit's name out of the second value should GetPlotPlanUnitName write
    // nothing. The second value is written even if the first one failed.
    unitName[0] = '\0';
    m_scale.GetDisplayReference(unit, value);
    GetPlotPlanUnitName(unit, unitName, kPlotPlanUnitNameCapacity);
    const int display = m_project->SetValue(kDisplayReference, value, unitName, 0);
    return realWorld && display ? 1 : 0;
}

int PlotPlanStore::ReadMagnification()
{
    // A magnification of no size would divide every stored length by zero: taken as absent.
    double magnification = 0.0;
    if (!m_project || !m_project->GetValue(kMagnification, magnification) || !std::isfinite(magnification) ||
        magnification <= 0.0)
        return 0;
    // Reached only with a finite value above 0. In the other cases the scale is unchanged, and
    // OpenProject then resets it to 1.
    m_scale.SetMagnification(magnification);
    return 1;
}

int PlotPlanStore::WriteMagnification()
{
    return m_project && m_project->SetValue(kMagnification, m_scale.GetMagnification(), nullptr, 0) ? 1 : 0;
}

int PlotPlanStore::ReadNativeUnits()
{
    CString name;
    if (!m_project || !m_project->GetValue(kNativeUnits, name))
        return 0;
    // A name that is not known sets code 0 and still answers 1. Conversions then use a factor of 1
    // for the native side.
    m_scale.SetNativeUnits(ParsePlotPlanUnit(name));
    return 1;
}

int PlotPlanStore::WriteNativeUnits()
{
    if (!m_project)
        return 0;
    // The buffer starts empty because a code without a name leaves it untouched. Such a unit is
    // stored as empty text, which ParsePlotPlanUnit reads back as code 0.
    char unitName[kPlotPlanUnitNameCapacity] = "";
    GetPlotPlanUnitName(m_scale.GetNativeUnits(), unitName, kPlotPlanUnitNameCapacity);
    return m_project->SetValue(kNativeUnits, unitName, 0) ? 1 : 0;
}
