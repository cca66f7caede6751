/*
 * Adds one "Component" element, with name and class id, to an XML document for a component node of
 * the object tree.
 */
#include "controller/custommodel.h"

#include "controller/itemmenus.h"
#include "imports/object_tree/objtreenode.h"
#include "platform/xmldom.h"

void custom_model_add_component(platform::XmlDocument* document, platform::XmlElement* parent,
                                const CZOVObjTreeNode* node)
{
    // The pointers are tested before the calls made through them.
    if (!document || !parent || parent->IsNull() || !node || !node->IsVelmarComp())
        return;
    const char* name = node->Name();
    // The tree records no class for its components: theirs is the component class.
    const int classId = node->GetClassId() ? node->GetClassId() : itemmenus::kComponentClass;
    if (!name || !*name)
        return;
    // Both attributes are made before the element is appended, so an error raised while making
    // them leaves the parent unchanged.
    platform::XmlAttribute nameAttribute = document->CreateAttribute("Name");
    nameAttribute.SetTypedValue(name);
    platform::XmlAttribute classAttribute = document->CreateAttribute("ClassID");
    classAttribute.SetTypedValue(classId);
    platform::XmlElement component = parent->AppendChild(document->CreateElement("Component"));
    platform::XmlAttributeMap attributes = component.Attributes();
    attributes.SetNamedItem(nameAttribute);
    attributes.SetNamedItem(classAttribute);
}
