// What the transform and the load share: reading a bounded file and answering a failure.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include "platform/xmltree.h"

#include <string>

namespace pidxml {

// The whole file, or false with the reason when it cannot be read or exceeds kPidXmlMaxBytes.
bool ReadBoundedFile(const std::string& path, std::string& bytes, std::string& reason);
using PidXmlDoc = platform::XmlTreeDocument;

// The file parsed with no network, no DTD loading and no entity substitution; a file that
// declares a document type is refused (neither an export nor a load file has one, and a
// declaration only serves to reach outside the file). `what` names the file in the reason.
bool ReadPlainXml(const std::string& path, const std::string& what, PidXmlDoc& document, std::string& reason);

// Gives the reason to the caller when it asked for one and answers E_FAIL.
HRESULT Fail(CString* reason, const std::string& text);

} // namespace pidxml
