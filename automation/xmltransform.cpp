// The transformation on libxslt, with the command-line processor's parse options and
// serialisation, and security preferences that refuse document(), file writes and folder
// creation while the transformation runs.
#include "automation/xmltransform.h"

#include "platform/atomicfile.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace {

// What the command-line processor passes to the parser, with network access off.
constexpr int kParseOptions = XSLT_PARSE_OPTIONS | XML_PARSE_NONET;

struct DocFree
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
struct StyleFree
{
    void operator()(xsltStylesheetPtr style) const { xsltFreeStylesheet(style); }
};
struct ContextFree
{
    void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};
struct PrefsFree
{
    void operator()(xsltSecurityPrefsPtr prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// Errors go nowhere: the caller answers the failure with its own code.
void Silent(void*, const char*, ...) {}

std::unique_ptr<xsltSecurityPrefs, PrefsFree> RefusingPrefs()
{
    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    return prefs;
}

} // namespace

CXMLTransform::CXMLTransform(const char* xmlPath, const char* xsltPath, const char* outputPath)
    : m_xmlPath(xmlPath ? xmlPath : ""), m_xsltPath(xsltPath ? xsltPath : ""), m_outputPath(outputPath ? outputPath : "")
{
}

bool CXMLTransform::Transform() const
{
    if (m_xmlPath.empty() || m_xsltPath.empty() || m_outputPath.empty())
        return false;
    xmlSetGenericErrorFunc(nullptr, Silent);
    xsltSetGenericErrorFunc(nullptr, Silent);
    std::unique_ptr<xmlDoc, DocFree> source(xmlReadFile(m_xmlPath.c_str(), nullptr, kParseOptions));
    if (!source)
        return false;
    xmlDocPtr styleDocument = xmlReadFile(m_xsltPath.c_str(), nullptr, kParseOptions);
    if (!styleDocument)
        return false;
    // The stylesheet owns its document from here, also when it does not compile.
    std::unique_ptr<xsltStylesheet, StyleFree> style(xsltParseStylesheetDoc(styleDocument));
    if (!style) {
        xmlFreeDoc(styleDocument);
        return false;
    }
    if (style->errors != 0)
        return false;
    std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style.get(), source.get()));
    if (!context)
        return false;
    auto prefs = RefusingPrefs();
    if (xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        return false;
    xsltSetCtxtParseOptions(context.get(), kParseOptions);
    std::unique_ptr<xmlDoc, DocFree> result(
        xsltApplyStylesheetUser(style.get(), source.get(), nullptr, nullptr, nullptr, context.get()));
    if (!result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED)
        return false;
    xmlChar* bytes = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&bytes, &size, result.get(), style.get()) != 0)
        return false;
    std::string output = bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                               : std::string();
    xmlFree(bytes);
    return platform::WriteFileAtomically(m_outputPath, output);
}
