// Writing the output tree as XML through the platform's document model. The tree's texts come from project files in any
// encoding, so every text is made valid XML first: bytes that are not UTF-8 are read as
// Latin-1, characters XML cannot hold become U+FFFD, and a text holding "]]>" is split over
// several CDATA sections. A name XML refuses ends its element as the writer finds it: the
// element (or the attributes so far) stays, what follows in it is skipped.
#include "automation/outputdoc.h"

#include "platform/atomicfile.h"
#include "platform/xmldom.h"

namespace {

// Appends a Unicode scalar value (never a surrogate, never above U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// The UTF-8 sequence at text[i] as one character and its length; 0 length when it is not a
// valid, shortest-form sequence.
std::size_t DecodeUtf8(const std::string& text, std::size_t i, char32_t& c)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// The text as UTF-8 that XML can hold.
std::string XmlSafeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t length = DecodeUtf8(text, i, c);
        if (length == 0) {
            c = static_cast<unsigned char>(text[i]);
            length = 1;
        }
        AppendUtf8(out, IsXmlChar(c) ? c : char32_t{0xFFFD});
        i += length;
    }
    return out;
}

namespace {

// One stretch of text as CDATA sections, split after "]]" wherever "]]>" occurs.
void AppendCDataSections(platform::XmlElement& element, const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t found = text.find("]]>"); found != std::string::npos; found = text.find("]]>", found + 1)) {
        element.AppendCData(std::string_view(text).substr(start, found + 2 - start));
        start = found + 2;
    }
    element.AppendCData(std::string_view(text).substr(start));
}

// The text as CDATA sections. A reader turns a carriage return inside CDATA into a line feed,
// so each one goes between the sections as a character reference that reads back as written.
void AppendCData(platform::XmlElement& element, const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t found = text.find('\r'); found != std::string::npos; found = text.find('\r', start)) {
        if (found > start)
            AppendCDataSections(element, text.substr(start, found - start));
        element.AppendText("\r");
        start = found + 1;
    }
    if (start < text.size() || start == 0)
        AppendCDataSections(element, text.substr(start));
}

void WriteNode(platform::XmlDocument& document, platform::XmlElement* parent, const OutputEntry* entry)
{
    const COutputNode* node = OutputTree::NodeOf(entry);
    const std::string name = XmlSafeText(node->m_name);
    if (!platform::IsXmlName(name.c_str()))
        return;
    platform::XmlElement element = document.CreateElement(name.c_str());
    if (parent)
        parent->AppendChild(element);
    else
        document.SetDocumentElement(element);
    if (!node->m_text.empty())
        AppendCData(element, XmlSafeText(node->m_text));
    for (const COutputAttribute& attribute : node->m_attributes) {
        const std::string attributeName = XmlSafeText(attribute.m_name);
        if (!platform::IsXmlName(attributeName.c_str()))
            return;
        // A later attribute of the same name replaces the earlier one.
        element.SetAttribute(attributeName.c_str(), XmlSafeText(attribute.m_value).c_str());
    }
    for (const OutputEntry* child = OutputTree::FirstChild(entry); child; child = OutputTree::Next(child))
        WriteNode(document, &element, child);
}

} // namespace

std::string COutputDoc::ToXml() const
{
    platform::XmlDocument document;
    if (const OutputEntry* root = m_tree.FirstTopLevel())
        WriteNode(document, nullptr, root);
    return document.Xml();
}

bool COutputDoc::Save(const char* path) const
{
    if (!path || !*path)
        return false;
    return platform::WriteFileAtomically(path, ToXml());
}
