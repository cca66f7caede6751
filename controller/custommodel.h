// The element the system adds to the custom-model document for each component it exports.
#pragma once

namespace platform {
class XmlDocument;
class XmlElement;
} // namespace platform

class CZOVObjTreeNode;

// Appends to parent an element "Component" with the attributes "Name" (the node's name) and
// "ClassID" (its class id, the component class where the tree keeps none), in that order.
// Nothing for a missing document or parent, a node that is no component or one without name. A
// failing document call raises _com_error.
void custom_model_add_component(platform::XmlDocument* document, platform::XmlElement* parent,
                                const CZOVObjTreeNode* node);
