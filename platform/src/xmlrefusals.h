// What the two readers of outside XML documents (XmlPullReader, XmlEventReader) share so that
// they refuse the same documents with the same reasons and lines.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::xmlrefusals {

// No network, no external subset, no attribute defaults from a declaration, entities left as
// references (which are then refused), and no warnings on standard error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

constexpr const char* kNoDeclaration = "a document type declaration is not accepted";
constexpr const char* kNoEntity = "an entity reference is not accepted";
constexpr const char* kMalformed = "malformed XML";
constexpr const char* kTooLarge = "the document is too large to read";
constexpr const char* kEmpty = "Document is empty";
// The parser's bound on open elements, in its own words, for where it does not check it itself.
constexpr std::size_t kMaxDepth = 256;
constexpr const char* kTooDeep = "Excessive depth in document: 256 use XML_PARSE_HUGE option";

#if LIBXML_VERSION >= 21200
using ErrorPointer = const xmlError*;
#else
using ErrorPointer = xmlErrorPtr;
#endif

// The parser's first error (not a warning): its reason and line.
struct FirstError
{
    std::string reason;
    int line = 0;

    void Note(ErrorPointer error);
};

// The line of a document type declaration in the prolog (before the first element), 0 when
// there is none. The parser would only report it after reading all of it.
int DeclarationLine(std::string_view text);

} // namespace platform::xmlrefusals
