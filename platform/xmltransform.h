// Applies a client's XSLT file to an XML file and writes the outcome, serialised as the
// command-line XSLT processor does. The stylesheet may import and include others, but reads no
// other document (no document(), no DTD, no external entity, no network) and writes no file.
#pragma once

#include <string>

class CXMLTransform
{
public:
    CXMLTransform() = default;
    CXMLTransform(const char* xmlPath, const char* xsltPath, const char* outputPath);
    virtual ~CXMLTransform() = default;

    // True when the output file was written (through a temporary file renamed over it); a source
    // or stylesheet that does not parse, a failed transformation, a result that is not a
    // well-formed document (text output, two root elements, text beside the root) or an
    // unwritable output leaves the output untouched.
    bool Transform() const;

    std::string m_xmlPath;
    std::string m_xsltPath;
    std::string m_outputPath;
};
