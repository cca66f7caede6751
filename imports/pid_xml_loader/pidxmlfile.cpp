/*
 * Reads a file into memory under a size limit, parses it as XML and turns each failure into a
 * reason text. ReadPlainXml gets its bytes from ReadBoundedFile, so the limit applies before the
 * parser sees any content.
 */
#include "imports/pid_xml_loader/pidxmlfile.h"

#include "imports/pid_xml_loader/pidxmlloader.h"

#include <fstream>
#include <optional>
#include <iterator>

namespace pidxml {

bool ReadBoundedFile(const std::string& path, std::string& bytes, std::string& reason)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open " + path;
        return false;
    }
    // Read one byte past the bound so an oversize file is known without reading it all.
    bytes.assign(kPidXmlMaxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case; only
    // bad() means a real read error.
    if (in.bad()) {
        reason = "cannot read " + path;
        return false;
    }
    if (bytes.size() > kPidXmlMaxBytes) {
        reason = path + " is larger than " + std::to_string(kPidXmlMaxBytes) + " bytes";
        // Drops the partial content, so the caller cannot take it for the whole file.
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadPlainXml(const std::string& path, const std::string& what, PidXmlDoc& document, std::string& reason)
{
    std::string bytes;
    if (!ReadBoundedFile(path, bytes, reason))
        return false;
    switch (document.Parse(bytes, path)) {
    case PidXmlDoc::Outcome::Read:
        return true;
    case PidXmlDoc::Outcome::Malformed: {
        const std::optional<int> line = document.ErrorLine();
        reason = what + " " + path + " is not well-formed XML" +
                 (line ? " at line " + std::to_string(*line) : std::string());
        return false;
    }
    case PidXmlDoc::Outcome::DeclaresDocumentType:
        // Leaves the switch for the refusal below it; the other outcomes have returned already.
        break;
    }
    reason = what + " " + path + " declares a document type, which it never has";
    return false;
}

HRESULT Fail(CString* reason, const std::string& text)
{
    // A null pointer means the caller wants only the result code.
    if (reason)
        *reason = CString(text);
    return E_FAIL;
}

} // namespace pidxml
