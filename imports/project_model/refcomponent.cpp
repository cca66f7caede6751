// Reference components and their port tables.
#include "imports/project_model/stream.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/valuetext.h"
#include "imports/registry/installpath.h"
#include "platform/paths.h"

using namespace baseobj;

namespace {

constexpr const char* kPortTableRecord = "__$PORTS_QUICK_BY_ATTRIBUTE_";

std::string PortTableFile(std::string_view reference)
{
    char folder[MAX_PATH] = {};
    const std::string name = platform::BaseNameOf(reference);
    if (name.empty() || !ZOVRegGetInstallDir("ComponentsDir", folder, MAX_PATH) || !*folder)
        return std::string();
    return platform::PathJoin(folder, name);
}

int DirectionOf(std::string_view flow)
{
    if (flow == "In")
        return 1;
    return flow == "Out" ? 2 : 0;
}

std::vector<std::string> ListOf(const CvlGenericObject& table, const char* slot)
{
    CString text;
    table.GetValue(slot, text);
    return SplitList(text.str());
}

} // namespace

CvlRefComponent::CvlRefComponent(unsigned userInstance, const char* reference, int)
    : m_reference(reference ? reference : "")
{
    if (m_reference.IsEmpty())
        return;
    const std::string file = PortTableFile(m_reference.str());
    const CvlGenericObject table(userInstance, file.c_str(), kPortTableRecord);
    if (file.empty() || !table.IsValid()) {
        m_ports = {{1, 1, "Inlet"}, {2, 2, "Outlet"}};
        return;
    }
    const std::vector<std::string> ids = ListOf(table, "Port IDs");
    const std::vector<std::string> flows = ListOf(table, "Flow Directions");
    const std::vector<std::string> names = ListOf(table, "Port Names");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::optional<double> id = ParseNumber(ids[i]);
        if (!id || *id != static_cast<int>(*id))
            continue;
        const int portId = static_cast<int>(*id);
        const std::string name = i < names.size() && !names[i].empty() ? names[i] : "Port " + std::to_string(portId);
        m_ports.push_back({portId, i < flows.size() ? DirectionOf(flows[i]) : 0, name});
    }
}

const CvlRefComponent::Port* CvlRefComponent::FindPort(int portId) const
{
    for (auto port = m_ports.rbegin(); port != m_ports.rend(); ++port)
        if (port->id == portId)
            return &*port;
    return nullptr;
}

int CvlRefComponent::GetPortInfo(int portId, int& direction, CString& name, int) const
{
    const Port* port = IsValid() ? FindPort(portId) : nullptr;
    if (!port)
        return 0;
    direction = port->direction;
    name = port->name;
    return 1;
}

int CvlRefComponent::GetPortId(const char* connector) const
{
    if (!IsValid() || !connector || !*connector)
        return 0;
    for (auto port = m_ports.rbegin(); port != m_ports.rend(); ++port)
        if (port->name == connector)
            return port->id;
    return 0;
}
