// What each list of the mapping dialog shows for an item, and the item's tooltip.
#include "exchange/sppidmappingdlg.h"

#include "imports/display_name/displaymapper.h"

namespace {

constexpr const char* kMappingMarker = "-->";
constexpr const char* kFluidMarker = "FLUID COMPONENT =";

// The format must hold exactly two %s, filled with first and then second.
CString Joined(const char* format, const CString& first, const CString& second)
{
    CString text;
    text.Format(format, first.c_str(), second.c_str());
    return text;
}

// The codes are those UnmapPidItems chooses its query by; a new type needs an entry in both
// places.
CString MappingTypeName(const CString& type)
{
    if (type == "1")
        return "Equipments";
    if (type == "2")
        return "Lines";
    if (type == "3")
        return "Line to Equipment";
    return "Unknown";
}

// "S1-->L-100" with S1 shown as "Feed" reads "Feed->L-100".
CString StreamMappingText(const CString& text)
{
    const int marker = text.Find(kMappingMarker);
    CString shown;
    if (marker < 0 || !DisplayMapper::GetNodeData(text.Left(marker).c_str(), shown))
        return text;
    // The marker is at 2 in "S1-->L-100", so Mid(3) starts at its second dash and gives "->L-100".
    return shown + text.Mid(marker + 1);
}

// Gives an empty text when the marker is absent, so a stream's tooltip then has nothing after the
// name and colon.
CString BeforeFluid(const CString& text)
{
    const int marker = text.Find(kFluidMarker);
    return marker < 0 ? CString() : text.Left(marker);
}

} // namespace

// Lists show their names column, except for the P&ID mappings, whose names hold only the type
// code, and the stream mappings, whose names are rewritten for display.
CString CSPPIDMappingDLG::ItemText(int listId, int index) const
{
    const PidColumns& columns = ColumnsOf(listId);
    if (listId == IDC_MAPPINGS && m_mode == kMapPidItems)
        return columns.texts[index];
    if (listId == IDC_MAPPINGS && m_mode == kMapStreams)
        return StreamMappingText(columns.names[index]);
    return columns.names[index];
}

CString CSPPIDMappingDLG::TipText(int listId, int index) const
{
    const PidColumns& columns = ColumnsOf(listId);
    const CString& name = columns.names[index];
    const CString& text = columns.texts[index];
    switch (listId) {
    case IDC_LEFT_EQUIPMENT:
    case IDC_RIGHT_EQUIPMENT:
        return text;
    case IDC_LEFT_LINES:
        if (m_mode == kMapPidItems)
            return Joined("Name:%s\n%s", name, text);
        if (m_mode == kMapStreams)
            return Joined("%s: %s", name, BeforeFluid(text));
        return Joined(m_leftLinesByEquipment ? "%s:%s" : "%s: %s", name, text);
    case IDC_MAPPINGS:
        // names holds the type code in this mode, while for connections texts holds the line tag.
        // The stream case reuses ItemText, so tooltip and row agree.
        if (m_mode == kMapPidItems)
            return "Type: " + MappingTypeName(name);
        if (m_mode == kConnectLines)
            return "Line tag: " + text;
        return "Mapped: " + ItemText(listId, index);
    default:
        return Joined("%s: %s", name, text);
    }
}
