/*
 * Keeps the automation server's D-Bus interface descriptions as constant XML fragments and joins
 * the ones a caller names. AutomationInterfaces pairs each fragment with its interface name, and
 * AutomationInterfaceXml looks names up in that table. The fragments hold no enclosing node
 * element, so a complete introspection document needs one around the joined text.
 */
#include "resources/automation_interfaces.h"

namespace resources {
namespace {

// The raw string opens on the tag's own line and ends with a line break, so fragments can be
// joined without a separator.
constexpr const char* kFactory = R"x(  <interface name="TarvoVelmar.ClassFactory">
    <method name="CreateInstance">
      <arg name="object" type="o" direction="out"/>
    </method>
  </interface>
)x";

// The type codes are D-Bus signatures: s string, b boolean, n signed 16-bit integer, o object
// path, as array of strings. Projects are handed out as object paths, on which the client then
// calls IProject. Names and signatures are the contract with clients; changing one breaks their
// calls.
constexpr const char* kApplication = R"x(  <interface name="TarvoVelmar.IApplication">
    <property name="Show" type="b" access="readwrite"/>
    <method name="Initialize">
      <arg name="bstrProductName" type="s" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="OpenProject">
      <arg name="Archive" type="s" direction="in"/>
      <arg name="Project" type="s" direction="in"/>
      <arg name="Scenario" type="s" direction="in"/>
      <arg name="ppProject" type="o" direction="out"/>
    </method>
    <method name="NewProject">
      <arg name="bstrArchive" type="s" direction="in"/>
      <arg name="bstrProject" type="s" direction="in"/>
      <arg name="bstrScenario" type="s" direction="in"/>
      <arg name="nUnitsOfMeasure" type="n" direction="in"/>
      <arg name="bTemplate" type="b" direction="in"/>
      <arg name="bstrTemplate" type="s" direction="in"/>
      <arg name="bstrOptionalInfo" type="s" direction="in"/>
      <arg name="bOverwrite" type="b" direction="in"/>
      <arg name="ppProject" type="o" direction="out"/>
    </method>
    <method name="GetCurrentProject">
      <arg name="ppProject" type="o" direction="out"/>
    </method>
    <method name="GetTemplates">
      <arg name="pTemplates" type="as" direction="out"/>
    </method>
    <method name="GetArchives">
      <arg name="pArchives" type="as" direction="out"/>
    </method>
    <method name="DeleteProject">
      <arg name="bstrArchive" type="s" direction="in"/>
      <arg name="bstrProject" type="s" direction="in"/>
      <arg name="bstrScenario" type="s" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="GetMaterials">
      <arg name="pMaterials" type="as" direction="out"/>
    </method>
    <method name="Release">
    </method>
  </interface>
)x";

// Blocks has the type v, a variant, so the value carries its own type and the signature does not
// tell a client what to pass. Of the four properties only OptionalInfo can be written.
constexpr const char* kProject = R"x(  <interface name="TarvoVelmar.IProject">
    <property name="Archive" type="s" access="read"/>
    <property name="Project" type="s" access="read"/>
    <property name="Scenario" type="s" access="read"/>
    <property name="OptionalInfo" type="s" access="readwrite"/>
    <method name="Evaluate">
      <arg name="bstrXSLTFile" type="s" direction="in"/>
      <arg name="bstrResultFile" type="s" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="Save">
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="SaveAs">
      <arg name="bstrArchive" type="s" direction="in"/>
      <arg name="bstrProject" type="s" direction="in"/>
      <arg name="bstrScenario" type="s" direction="in"/>
      <arg name="bOverwrite" type="b" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="LoadSimulatorData">
      <arg name="bstrSimulatorFile" type="s" direction="in"/>
      <arg name="Blocks" type="v" direction="in"/>
      <arg name="bstrMaterialType" type="s" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="Close">
      <arg name="pbRet" type="b" direction="out"/>
    </method>
    <method name="Release">
    </method>
  </interface>
)x";

// D-Bus interfaces do not inherit, so this fragment does not bring in the methods of IProject. An
// object offering both needs both names in its list.
constexpr const char* kProject2 = R"x(  <interface name="TarvoVelmar.IProject2">
    <method name="EditVelmarComponent">
      <arg name="bstrComponent" type="s" direction="in"/>
      <arg name="pbRet" type="b" direction="out"/>
    </method>
  </interface>
)x";

} // namespace

const std::vector<BusInterface>& AutomationInterfaces()
{
    // Built once, at the first call. The entries only point to the constants above, so they stay
    // valid for the whole run. Each name here must equal the one inside its fragment: lookups use
    // the first, clients see the second.
    static const std::vector<BusInterface> interfaces = {{"TarvoVelmar.ClassFactory", kFactory},
                                                         {"TarvoVelmar.IApplication", kApplication},
                                                         {"TarvoVelmar.IProject", kProject},
                                                         {"TarvoVelmar.IProject2", kProject2}};
    return interfaces;
}

// The outer loop runs over the names, so the caller's order wins over the table's: IProject2
// before IProject gives the fragments in that order. Names match exactly, including case. An
// unknown name adds nothing, a repeated one adds its fragment again, and an empty list gives an
// empty text.
std::string AutomationInterfaceXml(const std::vector<std::string>& names)
{
    std::string xml;
    for (const std::string& name : names)
        for (const BusInterface& interface : AutomationInterfaces())
            if (name == interface.name)
                xml += interface.xml;
    return xml;
}

} // namespace resources
