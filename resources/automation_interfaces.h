// The automation server's bus interfaces as introspection XML: the names, argument types and
// properties a client sees, and what registration writes for clients to read.
#pragma once

#include <string>
#include <vector>

namespace resources {

struct BusInterface
{
    const char* name; // "TarvoVelmar.IApplication" ...
    const char* xml;  // its <interface> element
};

// The class factory, IApplication, IProject and IProject2, in that order.
const std::vector<BusInterface>& AutomationInterfaces();
// The <interface> elements of the named interfaces joined, in the given order.
std::string AutomationInterfaceXml(const std::vector<std::string>& names);

} // namespace resources
