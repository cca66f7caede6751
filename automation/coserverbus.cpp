/*
 * Puts the automation server on the session bus and takes it off again. Starting hands the
 * platform's bus the fixed names and two callbacks, one that makes an application object and one
 * that picks the interface descriptions for an object. Registering and unregistering share the bus
 * name and the interface table, so removal names the same interfaces that were written.
 */
#include "automation/coserverbus.h"

#include "automation/coapplication.h"
#include "platform/automationbus.h"
#include "resources/automation_interfaces.h"

namespace {

// The interfaces an object answers on the bus: the application's, or the project's two.
std::string InterfacesOf(IDispatch* object)
{
    IDispatch* application = nullptr;
    if (object->QueryInterface(IID{"IApplication"}, &application) == S_OK) {
        // A successful query added a reference. Without this release the object would never die
        // and would hold its application lock for good.
        application->Release();
        return resources::AutomationInterfaceXml({"TarvoVelmar.IApplication"});
    }
    return resources::AutomationInterfaceXml({"TarvoVelmar.IProject", "TarvoVelmar.IProject2"});
}

} // namespace

bool CoServerStartBus(std::string* reason, std::function<void()> busClosed)
{
    platform::AutomationBusOptions options;
    options.busName = kCoServerBusName;
    options.rootPath = kCoServerRootPath;
    options.factoryInterface = "TarvoVelmar.ClassFactory";
    options.errorPrefix = "TarvoVelmar.Error.";
    options.createInstance = [] { return static_cast<IDispatch*>(CCoApplication::Create()); };
    options.interfaceXml = InterfacesOf;
    options.busClosed = std::move(busClosed);
    return platform::StartAutomationBus(options, reason);
}

void CoServerStopBus()
{
    platform::StopAutomationBus();
}

bool CoServerRegisterBus(const std::string& program)
{
    std::vector<std::pair<std::string, std::string>> interfaces;
    for (const resources::BusInterface& interface : resources::AutomationInterfaces())
        interfaces.emplace_back(interface.name, interface.xml);
    return platform::WriteBusActivation(kCoServerBusName, program, "-Automation", interfaces);
}

bool CoServerUnregisterBus()
{
    std::vector<std::string> names;
    for (const resources::BusInterface& interface : resources::AutomationInterfaces())
        names.emplace_back(interface.name);
    return platform::RemoveBusActivation(kCoServerBusName, names);
}
