// The transformation on libxslt, with the command-line processor's serialisation, a parser that
// loads no DTD and substitutes no entity, and security preferences that refuse document(), file writes and folder
// creation while the transformation runs. Only a result that is a document is written.
#include "platform/xmltransform.h"

#include "platform/atomicfile.h"
#include "platform/textrules.h"

#include <libxml/chvalid.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace {

// The command-line processor's parse options without those that load a DTD or substitute
// entities (either lets an external entity pull a local file into the result), and without
// network access.
constexpr int kParseOptions = XML_PARSE_NOCDATA | XML_PARSE_NONET;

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

bool IsExternalEntity(const xmlNode* node)
{
    if (node->type != XML_ENTITY_DECL)
        return false;
    const auto type = reinterpret_cast<const xmlEntity*>(node)->etype;
    return type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || type == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
           type == XML_EXTERNAL_PARAMETER_ENTITY;
}

// A document that declares an external entity is refused outright: even unsubstituted, such a
// declaration only serves to reach outside the files the client named.
bool DeclaresExternalEntity(const xmlDoc* document)
{
    for (const xmlDtd* subset : {document->intSubset, document->extSubset}) {
        if (!subset)
            continue;
        for (const xmlNode* node = subset->children; node; node = node->next) {
            if (IsExternalEntity(node))
                return true;
        }
    }
    return false;
}

xmlDocPtr ReadDocument(const std::string& path)
{
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, kParseOptions);
    if (document && DeclaresExternalEntity(document)) {
        xmlFreeDoc(document);
        return nullptr;
    }
    return document;
}

xsltDocLoaderFunc g_builtInLoader = nullptr;

// Imported and included stylesheets are read as the named ones are, not with the processor's
// entity-substituting options.
xmlDocPtr RefusingLoader(const xmlChar* uri, xmlDictPtr dict, int, void* context, xsltLoadType type)
{
    xmlDocPtr document = g_builtInLoader(uri, dict, kParseOptions, context, type);
    if (document && DeclaresExternalEntity(document)) {
        xmlFreeDoc(document);
        return nullptr;
    }
    return document;
}

// Installs the refusing loader for one transformation and puts the previous one back.
class LoaderScope
{
public:
    LoaderScope() : m_previous(xsltDocDefaultLoader)
    {
        g_builtInLoader = m_previous;
        xsltSetLoaderFunc(RefusingLoader);
    }
    ~LoaderScope() { xsltSetLoaderFunc(m_previous); }
    LoaderScope(const LoaderScope&) = delete;
    LoaderScope& operator=(const LoaderScope&) = delete;

private:
    xsltDocLoaderFunc m_previous;
};

// XML's white space is what platform::kBlanks holds; a node without content is blank.
bool IsBlankContent(const xmlNode* node)
{
    return platform::IsBlank(node->content ? reinterpret_cast<const char*>(node->content) : "");
}

// Whether the transformation made a document: one root element, and beside it nothing but
// comments, processing instructions and white space. Text output, or a result of two roots,
// is no document, and the file written from it would be no XML file for the client to load.
bool IsWellFormedResult(const xmlDoc* result, xsltStylesheet* style)
{
    const xmlChar* method = nullptr;
    XSLT_GET_IMPORT_PTR(method, style, method)
    if (method && xmlStrEqual(method, BAD_CAST "text"))
        return false;
    int roots = 0;
    for (const xmlNode* node = result->children; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE)
            ++roots;
        else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && !IsBlankContent(node))
            return false;
    }
    return roots == 1;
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
    const LoaderScope loader;
    std::unique_ptr<xmlDoc, DocFree> source(ReadDocument(m_xmlPath));
    if (!source)
        return false;
    xmlDocPtr styleDocument = ReadDocument(m_xsltPath);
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
    if (!IsWellFormedResult(result.get(), style.get()))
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
