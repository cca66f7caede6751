// The export through the XSLT file: the platform's processor, which loads no DTD,
// substitutes no entity, refuses external entity declarations and touches no network or file
// of its own.
#include "imports/pid_xml_loader/pidxmlloader.h"

#include "platform/xmltransform.h"
#include "imports/pid_xml_loader/pidxmlfile.h"

HRESULT TransformPidXml(const CString& source, const CString& stylesheet, const CString& output, CString* reason)
{
    // Read and checked here first, so an oversize export or one with a document type never
    // reaches the processor.
    std::string why;
    pidxml::PidXmlDoc document;
    if (!pidxml::ReadPlainXml(source.str(), "the P&ID export", document, why))
        return pidxml::Fail(reason, why);
    if (!CXMLTransform(source, stylesheet, output).Transform())
        return pidxml::Fail(reason,
                            "the P&ID export " + source.str() + " cannot be transformed by " + stylesheet.str());
    return S_OK;
}
