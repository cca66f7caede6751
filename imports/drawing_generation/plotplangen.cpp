#include "imports/drawing_generation/plotplangen.h"

#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kProjectSource = "PROJ";
constexpr int kPlotPlanDrawing = 3;
constexpr int kShapeReferenceClass = 3;
constexpr const char* kRectKeyword = "_$RECT$_";
constexpr const char* kAreaInsertion = "__vl_Plot_Plan_Area_RW_Insertion_Pnt";
constexpr const char* kEquipmentInsertion = "__vl_Plot_Plan_Equip_RW_Insertion_Pnt";
constexpr const char* kExtents = "__vl_Plot_Plan_Extents_Pnt";
constexpr const char* kAreaAdjustment = "__vl_Plot_Plan_Area_To_Eqp_RW_Adjust";
constexpr const char* kNativeUnits = "__vl_Plot_Plan_Native_Units_Value";

// The layout, in metres: equipment squares on a grid of cells, areas around their grid with a
// margin, areas side by side in rows of kAreasPerRow.
constexpr double kEquipmentSide = 3.0;
constexpr double kCell = 6.0;
constexpr double kMargin = 3.0;
constexpr double kLeastAreaSide = 12.0;
constexpr double kAreaGap = 6.0;
constexpr int kAreasPerRow = 4;

struct UnitFactor
{
    const char* name;
    double perMetre;
};
// The factors the plot plan's stored values were always converted with (feet to metres 0.305).
constexpr UnitFactor kUnitsPerMetre[] = {
    {"meters", 1.0},       {"feet", 1.0 / 0.305}, {"inches", 12.0 / 0.305}, {"kilometers", 0.001},
    {"miles", 1.0 / 1609.344}, {"centimeters", 100.0}, {"millimeters", 1000.0},
};

std::string FormatReal(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

std::string FormatPair(double x, double y)
{
    return FormatReal(x) + "," + FormatReal(y);
}

bool ParsePair(const CString& text, double& x, double& y)
{
    const char* begin = text.c_str();
    const char* end = begin + text.GetLength();
    const auto first = std::from_chars(begin, end, x);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ',')
        return false;
    return std::from_chars(first.ptr + 1, end, y).ec == std::errc();
}

struct Rect
{
    double left = 0, top = 0, width = 0, height = 0;
};

} // namespace

// The generator's view of one project: its scale to native units and its objects.
class PlotPlanLayout
{
public:
    PlotPlanLayout(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree)
        : m_project(userInstance, project, scenario), m_tree(tree)
    {
        CString unit;
        if (m_project.IsValid() && m_project.GetValue(kNativeUnits, unit))
            for (const UnitFactor& factor : kUnitsPerMetre)
                if (unit == factor.name)
                    m_scale = factor.perMetre;
    }

    bool IsValid() const { return m_project.IsValid() && m_tree; }
    const CZOVObjTree& Tree() const { return *m_tree; }

    std::unique_ptr<CvlProjectObject> Area(DWORD_PTR id) const
    {
        CString source, name;
        if (!m_tree->GetInfoArea(id, source, name))
            return nullptr;
        return Open(name.c_str(), VL_CLASS_AREA);
    }
    std::unique_ptr<CvlProjectObject> Equipment(DWORD_PTR id, CString* areaName = nullptr) const
    {
        CString source, area, name;
        if (!m_tree->GetInfoVlComp(id, source, area, name))
            return nullptr;
        if (areaName)
            *areaName = area;
        return Open(name.c_str(), VL_CLASS_COMPONENT);
    }
    DWORD_PTR AreaIdOf(const CString& areaName) const { return m_tree->GetAreaId(kProjectSource, areaName.c_str()); }

    static bool HasShape(const CvlProjectObject& object)
    {
        CString reference;
        return object.GetDwgReferenceObject(kPlotPlanDrawing, reference) && !reference.IsEmpty();
    }
    static bool ReadRect(const CvlProjectObject& object, const char* insertion, Rect& rect)
    {
        CString at, size;
        return object.GetValue(insertion, at) && object.GetValue(kExtents, size) && ParsePair(at, rect.left, rect.top) &&
               ParsePair(size, rect.width, rect.height);
    }

    // Where the next row of areas starts: below the placed areas, with a gap; with none placed,
    // the gap from the top, so that no area's edge lies on the edge of the drawing.
    double PlacedBottom() const
    {
        double bottom = Native(kAreaGap);
        CIdList areas;
        m_tree->GetSourceAreas(kProjectSource, areas);
        for (int i = 0; i < areas.GetCount(); ++i) {
            const std::unique_ptr<CvlProjectObject> area = Area(areas.GetAt(i));
            Rect rect;
            if (area && HasShape(*area) && ReadRect(*area, kAreaInsertion, rect))
                bottom = std::max(bottom, rect.top + rect.height + Native(kAreaGap));
        }
        return bottom;
    }

    // The area's size for n equipment items: a square-ish grid of cells and the margin.
    Rect AreaSizeFor(int n) const
    {
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
        const int rows = std::max(1, (n + columns - 1) / columns);
        Rect rect;
        rect.width = Native(std::max(kLeastAreaSide, 2 * kMargin + columns * kCell));
        rect.height = Native(std::max(kLeastAreaSide, 2 * kMargin + rows * kCell));
        return rect;
    }

    bool WriteArea(CvlProjectObject& area, const Rect& rect) const
    {
        return area.SetValue(kAreaInsertion, FormatPair(rect.left, rect.top).c_str()) &&
               area.SetValue(kExtents, FormatPair(rect.width, rect.height).c_str()) &&
               area.SetValue(kAreaAdjustment, FormatPair(0.0, 0.0).c_str()) &&
               area.SetDwgReferenceObject(kPlotPlanDrawing, kRectKeyword, kShapeReferenceClass);
    }

    // The size the component keeps, or the default square written for it.
    bool EnsureSize(CvlProjectObject& equipment) const
    {
        CString size;
        double w = 0, h = 0;
        if (equipment.GetValue(kExtents, size) && ParsePair(size, w, h) && w > 0 && h > 0)
            return true;
        return equipment.SetValue(kExtents, FormatPair(Native(kEquipmentSide), Native(kEquipmentSide)).c_str()) != 0;
    }

    // Places the equipment in cell slot of its area (the count of its members already placed).
    // An area whose last row is full grows by a row, so that the item lies inside it.
    bool PlaceEquipment(CvlProjectObject& equipment, int slot, CvlProjectObject& area, Rect& areaRect) const
    {
        if (!EnsureSize(equipment))
            return false;
        const int columns = std::max(1, static_cast<int>((areaRect.width - 2 * Native(kMargin)) / Native(kCell)));
        const double x = Native(kMargin) + (slot % columns) * Native(kCell);
        const double y = Native(kMargin) + (slot / columns) * Native(kCell);
        const double neededHeight = y + Native(kCell) + Native(kMargin);
        if (areaRect.height < neededHeight) {
            areaRect.height = neededHeight;
            if (!area.SetValue(kExtents, FormatPair(areaRect.width, areaRect.height).c_str()))
                return false;
        }
        return equipment.SetValue(kEquipmentInsertion, FormatPair(x, y).c_str()) &&
               equipment.SetDwgReferenceObject(kPlotPlanDrawing, kRectKeyword, kShapeReferenceClass);
    }

    bool IsPlacedMember(DWORD_PTR id) const
    {
        const std::unique_ptr<CvlProjectObject> member = Equipment(id);
        return member && HasShape(*member);
    }

    // Places the members without a shape one after the other, each in the next free cell.
    void PlaceUnplacedMembers(DWORD_PTR areaId, CvlProjectObject& area, Rect& areaRect) const
    {
        CIdList members;
        m_tree->GetAreaVlCompIds(areaId, members);
        std::vector<std::unique_ptr<CvlProjectObject>> unplaced;
        int placed = 0;
        for (int i = 0; i < members.GetCount(); ++i) {
            std::unique_ptr<CvlProjectObject> member = Equipment(members.GetAt(i));
            if (member && HasShape(*member))
                ++placed;
            else if (member)
                unplaced.push_back(std::move(member));
        }
        for (const std::unique_ptr<CvlProjectObject>& member : unplaced)
            if (PlaceEquipment(*member, placed, area, areaRect))
                ++placed;
    }

    // Places a new area below the placed ones, sized for the members it has now.
    bool PlaceArea(CvlProjectObject& area, DWORD_PTR areaId, Rect& rect) const
    {
        rect = AreaSizeFor(MemberCount(areaId));
        rect.left = Native(kAreaGap);
        rect.top = PlacedBottom();
        return WriteArea(area, rect);
    }

    int MemberCount(DWORD_PTR areaId) const
    {
        CIdList members;
        m_tree->GetAreaVlCompIds(areaId, members);
        return members.GetCount();
    }

    // A length of the layout in the project's native unit.
    double Native(double metres) const { return metres * m_scale; }

private:
    std::unique_ptr<CvlProjectObject> Open(const char* name, int classId) const
    {
        auto object = std::make_unique<CvlProjectObject>(name, classId, &m_project);
        return object->IsValid() ? std::move(object) : nullptr;
    }
    CvlProject m_project;
    CZOVObjTree* m_tree;
    double m_scale = 1.0;
};

// What a placement knows of one area's members: whether each member read so far has a shape,
// and the member it was last asked about, read again at the next call, since what was copied
// into that item after it was placed may have changed its shape.
struct PlotPlanPlacement::AreaMembers
{
    std::unordered_map<DWORD_PTR, bool> shaped;
    DWORD_PTR lastAsked = 0;
};

struct PlotPlanPlacement::State
{
    State(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree)
        : layout(userInstance, project, scenario, tree)
    {
    }
    PlotPlanLayout layout;
    std::unordered_map<DWORD_PTR, AreaMembers> areas;
};

PlotPlanPlacement::PlotPlanPlacement(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree)
    : m_state(std::make_unique<State>(userInstance, project, scenario, tree))
{
}

PlotPlanPlacement::~PlotPlanPlacement() = default;

int PlotPlanPlacement::GiveEquipmentSize(unsigned long id)
{
    const PlotPlanLayout& layout = m_state->layout;
    const std::unique_ptr<CvlProjectObject> equipment = layout.IsValid() ? layout.Equipment(id) : nullptr;
    return equipment && layout.EnsureSize(*equipment) ? 1 : 0;
}

int PlotPlanPlacement::PlaceArea(unsigned long id)
{
    const PlotPlanLayout& layout = m_state->layout;
    const std::unique_ptr<CvlProjectObject> area = layout.IsValid() ? layout.Area(id) : nullptr;
    Rect rect;
    return area && !PlotPlanLayout::HasShape(*area) && layout.PlaceArea(*area, id, rect) ? 1 : 0;
}

int PlotPlanPlacement::PlaceEquipment(unsigned long id)
{
    return OpenAndPlaceEquipment(id, false);
}

int PlotPlanPlacement::SizeAndPlaceEquipment(unsigned long id)
{
    return OpenAndPlaceEquipment(id, true);
}

// Sized first, a new item is read once for both steps: the size it is given is the one its
// place is made for.
int PlotPlanPlacement::OpenAndPlaceEquipment(unsigned long id, bool sizeFirst)
{
    const PlotPlanLayout& layout = m_state->layout;
    CString areaName;
    const std::unique_ptr<CvlProjectObject> equipment = layout.IsValid() ? layout.Equipment(id, &areaName) : nullptr;
    if (!equipment)
        return 0;
    if (sizeFirst)
        layout.EnsureSize(*equipment);
    return PlaceOpenEquipment(id, *equipment, areaName);
}

int PlotPlanPlacement::PlaceOpenEquipment(unsigned long id, CvlProjectObject& equipment, const CString& areaName)
{
    const PlotPlanLayout& layout = m_state->layout;
    const DWORD_PTR areaId = layout.AreaIdOf(areaName);
    if (PlotPlanLayout::HasShape(equipment)) {
        if (areaId)
            m_state->areas[areaId].lastAsked = id;
        return 0;
    }
    const std::unique_ptr<CvlProjectObject> area = areaId ? layout.Area(areaId) : nullptr;
    if (!area)
        return 0;
    // The item's place is relative to its area: an area the plot plan has never placed is placed
    // first, as a new area would be.
    Rect rect;
    const bool areaPlaced = PlotPlanLayout::HasShape(*area) ? PlotPlanLayout::ReadRect(*area, kAreaInsertion, rect)
                                                            : layout.PlaceArea(*area, areaId, rect);
    if (!areaPlaced)
        return 0;
    const int slot = PlacedMembers(areaId, id);
    const bool placed = layout.PlaceEquipment(equipment, slot, *area, rect);
    AreaMembers& known = m_state->areas[areaId];
    known.shaped[id] = placed;
    known.lastAsked = id;
    return placed ? 1 : 0;
}

// The members of the area with a shape, but for the one being placed: each member is read once
// while the placement lives, the one last asked about again.
int PlotPlanPlacement::PlacedMembers(unsigned long areaId, unsigned long placing)
{
    AreaMembers& known = m_state->areas[areaId];
    if (known.lastAsked && known.lastAsked != placing)
        known.shaped.erase(known.lastAsked);
    known.lastAsked = 0;
    CIdList members;
    m_state->layout.Tree().GetAreaVlCompIds(areaId, members);
    int placed = 0;
    for (int i = 0; i < members.GetCount(); ++i) {
        const DWORD_PTR member = members.GetAt(i);
        if (member == placing)
            continue;
        auto found = known.shaped.find(member);
        if (found == known.shaped.end())
            found = known.shaped.emplace(member, m_state->layout.IsPlacedMember(member)).first;
        placed += found->second ? 1 : 0;
    }
    return placed;
}

int DwgInitPlotPlan(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree, int)
{
    const PlotPlanLayout layout(userInstance, project, scenario, tree);
    if (!layout.IsValid())
        return 0;
    const double top = layout.PlacedBottom();
    CIdList areas;
    tree->GetSourceAreas(kProjectSource, areas);
    const double left = layout.Native(kAreaGap);
    double x = left, y = top, rowHeight = 0.0;
    int inRow = 0;
    for (int i = 0; i < areas.GetCount(); ++i) {
        const DWORD_PTR areaId = areas.GetAt(i);
        const std::unique_ptr<CvlProjectObject> area = layout.Area(areaId);
        if (!area)
            continue;
        Rect rect;
        if (!PlotPlanLayout::HasShape(*area)) {
            if (inRow == kAreasPerRow) {
                x = left;
                y += rowHeight + layout.Native(kAreaGap);
                rowHeight = 0.0;
                inRow = 0;
            }
            rect = layout.AreaSizeFor(layout.MemberCount(areaId));
            rect.left = x;
            rect.top = y;
            if (!layout.WriteArea(*area, rect))
                continue;
            x += rect.width + layout.Native(kAreaGap);
            rowHeight = std::max(rowHeight, rect.height);
            ++inRow;
        } else if (!PlotPlanLayout::ReadRect(*area, kAreaInsertion, rect)) {
            continue;
        }
        layout.PlaceUnplacedMembers(areaId, *area, rect);
    }
    return 1;
}

int DwgInitGenerateEquipmentInfo(const char* project, const char* scenario, unsigned userInstance, CZOVObjTree* tree,
                                 unsigned long id)
{
    return PlotPlanPlacement(userInstance, project, scenario, tree).GiveEquipmentSize(id);
}

int DwgPlaceAreaPlotPlanItem(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree,
                             unsigned long id)
{
    return PlotPlanPlacement(userInstance, project, scenario, tree).PlaceArea(id);
}

int DwgPlaceEquipPlotPlanItem(unsigned userInstance, const char* project, const char* scenario, CZOVObjTree* tree,
                              unsigned long id)
{
    return PlotPlanPlacement(userInstance, project, scenario, tree).PlaceEquipment(id);
}
