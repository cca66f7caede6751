// The connection and drawing data of items (components and streams).
#include "imports/project_model/projectobject.h"

#include "imports/base_object/private_records.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "platform/paths.h"

#include <memory>
#include <set>

using namespace baseobj;

namespace {

constexpr std::string_view kConnectionPrefix = "#vl#conn\t";

// The slot for one kind of drawing data in one drawing type, such as "#vl#dwg\t1\tpoint". Getters
// and setters both build their names here, so stored data is found again only while this form
// stays the same.
std::string DrawingSlot(int type, const char* what) { return "#vl#dwg\t" + std::to_string(type) + '\t' + what; }

// The class templates' record naming each component class's symbol for the process flow diagram
// and the P&ID, as "type 1\ntype 2".
constexpr const char* kDrawingReferencesRecord = "Drawing References";
constexpr int kTemplateDrawingTypes = 2;

// A component's drawing reference object from its class template; empty when there is none.
std::string TemplateDrawingReference(const CvlItemObject& item, int type)
{
    // Only project objects have a model to look up, so any other item ends here with an empty
    // text, as does a type outside 1 to 2.
    const auto* component = dynamic_cast<const CvlProjectObject*>(&item);
    if (!component || !IsComponentClass(item.ClassId()) || type < 1 || type > kTemplateDrawingTypes)
        return std::string();
    const std::string itemCode = projmodel::ItemCodeOf(component->Model().str());
    if (itemCode.empty())
        return std::string();
    // The symbols are read from the inch-pound template file whatever units the project uses.
    const std::vector<std::string> references = SplitList(projmodel::ReadSlotOfFile(
        platform::PathJoin(CvlTemplateList::Folder(), kInchPoundTemplateFile), kDrawingReferencesRecord, itemCode.c_str()));
    // Type 1 is entry 0 and type 2 entry 1; a class that lists a single symbol therefore has none
    // for type 2.
    return static_cast<int>(references.size()) >= type ? references[static_cast<std::size_t>(type - 1)] : std::string();
}

// One connection as seen from this item: its own connector, which is the rest of the slot name
// after the prefix, and the object at the other end with its class and connector, which are the
// value's three fields in that order.
struct Connection
{
    std::string connector;
    std::string owner;
    int ownerClass = 0;
    std::string otherConnector;
};

// The item's connections, read from its private record without a copy of its other slots.
std::vector<Connection> ConnectionsOf(const char* file, const std::string& privateRecord)
{
    std::vector<Connection> connections;
    lo_visit_slots(file, privateRecord.c_str(), [&connections](std::string_view slot, std::string_view value) {
        if (!slot.starts_with(kConnectionPrefix))
            return;
        const std::vector<std::string> fields = SplitList(value);
        // An entry with fewer than three fields is passed over, so one incomplete slot does not
        // hide the item's other connections.
        if (fields.size() < 3)
            return;
        // A class that is not a number is kept as 0 and the connection still counts.
        connections.push_back({std::string(slot.substr(kConnectionPrefix.size())), fields[0],
                               static_cast<int>(ParseNumber(fields[1]).value_or(0)), fields[2]});
    });
    return connections;
}

} // namespace

// Appends to the list without emptying it first, and returns 0 when the item is invalid or has no
// connections.
int CvlItemObject::GetConnectedObjects(CvlObjectInfoList& objects) const
{
    if (!IsValid())
        return 0;
    // An object joined through several connectors is listed once; name and class together identify
    // it, so objects of the same name but different classes both appear.
    std::set<std::pair<std::string, int>> seen;
    for (const Connection& connection : ConnectionsOf(FileText(), PrivateRecordName()))
        if (seen.insert({connection.owner, connection.ownerClass}).second)
            objects.Append(CvlObjectInfoNode(connection.owner.c_str(), connection.ownerClass, FileText()));
    return seen.empty() ? 0 : 1;
}

// Side 0 takes the connectors of all sides. The caller owns the list and must delete it; null
// stands for an invalid item and for no match alike, so a returned list is never empty.
CvlConnectorList* CvlItemObject::GetConnectors(int side, int, int) const
{
    if (!IsValid())
        return nullptr;
    auto list = std::make_unique<CvlConnectorList>();
    for (const Connection& connection : ConnectionsOf(FileText(), PrivateRecordName()))
        if (side == 0 || CvlConnector::SideOf(connection.connector.c_str()) == side)
            list->Append(CvlConnectorInfoNode(ObjectName(), ClassId(), connection.connector.c_str()));
    return list->IsEmpty() ? nullptr : list.release();
}

// Makes the connector from the name alone, without checking that the item has a connection there.
// The caller has to delete it.
CvlConnector* CvlItemObject::GetConnector(const char* name, int) const
{
    if (!IsValid() || !name || !*name)
        return nullptr;
    return new CvlConnector(this, ObjectName(), ClassId(), name);
}

CString CvlItemObject::ProjectName() const
{
    if (m_project)
        return m_project->ProjectName();
    // Without a project object the names come from the folders: for the path "/data/plant/base"
    // the project is "plant" and, in ScenarioName, the scenario is "base".
    return CString(platform::FileNameOf(platform::FolderOf(Path().str())));
}

CString CvlItemObject::ScenarioName() const
{
    if (m_project)
        return m_project->ScenarioName();
    return CString(platform::FileNameOf(Path().str()));
}

int CvlItemObject::GetDrawingPair(int type, const char* what, double& first, double& second) const
{
    const CString text = IsValid() ? Meta(DrawingSlot(type, what).c_str()) : CString();
    const auto a = ParseNumber(FirstEntry(text.str()));
    const auto b = ParseNumber(SecondEntry(text.str()));
    if (!a || !b)
        return 0;
    // Written only once both numbers have been read, so a failed call leaves the caller's values
    // alone.
    first = *a;
    second = *b;
    return 1;
}

// Stores both numbers in one slot, parted by a line break, the form GetDrawingPair takes apart.
int CvlItemObject::SetDrawingPair(int type, const char* what, double first, double second)
{
    return IsValid() ? SetMeta(DrawingSlot(type, what).c_str(), (FormatNumber(first) + '\n' + FormatNumber(second)).c_str())
                     : 0;
}

int CvlItemObject::GetDwgInsertionPoint(int type, double& x, double& y) const { return GetDrawingPair(type, "point", x, y); }

int CvlItemObject::SetDwgInsertionPoint(int type, double x, double y, int) { return SetDrawingPair(type, "point", x, y); }

int CvlItemObject::SetDwgExtent(int type, double width, double height, int)
{
    return SetDrawingPair(type, "extent", width, height);
}

int CvlItemObject::GetDwgExtent(int type, double& width, double& height) const
{
    return GetDrawingPair(type, "extent", width, height);
}

// The stored text is "class\nreference". The reference is emptied at the start, so a call that
// finds nothing leaves no old one behind; classId may be null.
int CvlItemObject::GetDwgReferenceObject(int type, CString& reference, int* classId) const
{
    reference.Empty();
    const CString text = IsValid() ? Meta(DrawingSlot(type, "ref").c_str()) : CString();
    if (text.IsEmpty()) {
        // A component without one of its own draws as its class does.
        reference = TemplateDrawingReference(*this, type).c_str();
        // The template names only a symbol, so no class goes with it.
        if (classId)
            *classId = 0;
        return reference.IsEmpty() ? 0 : 1;
    }
    reference = CString(SecondEntry(text.str()));
    if (classId)
        *classId = static_cast<int>(ParseNumber(FirstEntry(text.str())).value_or(0));
    return 1;
}

// An empty reference is still stored, as "0\n" for class 0. That text is not empty, so the getter
// then returns it instead of turning to the class template.
int CvlItemObject::SetDwgReferenceObject(int type, const char* reference, int classId)
{
    if (!IsValid() || !reference)
        return 0;
    return SetMeta(DrawingSlot(type, "ref").c_str(), (std::to_string(classId) + '\n' + reference).c_str());
}
