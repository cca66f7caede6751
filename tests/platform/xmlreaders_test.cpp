// The two readers of outside XML documents: the event reader hands over the same elements,
// attributes, texts and lines as the pull reader, and both refuse the same documents with the
// same reason and line.
#include "platform/xmleventreader.h"
#include "platform/xmlreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::XmlEventHandler;
using platform::XmlEventReader;
using platform::XmlPullReader;

// What a reader made of a document: one line an event (texts of one run joined), then the fault.
struct XmlTrace
{
    std::vector<std::string> events;
    // Empty for a document read to its end, so the tests take an empty string as success.
    std::string error;
    int errorLine = 0;

    void AddText(std::string_view text, int line)
    {
        const std::string head = "text@" + std::to_string(line) + " ";
        if (!events.empty() && events.back().starts_with(head))
            events.back() += text;
        else
            events.push_back(head + std::string(text));
    }
};

// Takes whatever range unpacks into name and value pairs, so that the pull reader's attributes and
// the span given to a handler are written by the same code. The attributes keep the order in which
// the reader hands them over, which makes that order part of every comparison.
template <typename Attributes>
std::string StartEvent(std::string_view name, const Attributes& attributes, int line)
{
    std::string event = "start@" + std::to_string(line) + " " + std::string(name);
    for (const auto& [attribute, value] : attributes)
        event += " " + std::string(attribute) + "=" + std::string(value);
    return event;
}

std::string EndEvent(std::string_view name, int line) { return "end@" + std::to_string(line) + " " + std::string(name); }

// Calls Next() until it answers End or Error, reading the name, text and line that belong to the
// current event before asking for the next one. Events read before a fault stay in the trace.
XmlTrace PullTrace(std::string_view text)
{
    XmlTrace trace;
    XmlPullReader reader(text);
    for (;;) {
        switch (reader.Next()) {
        case XmlPullReader::Event::StartElement:
            trace.events.push_back(StartEvent(reader.Name(), reader.Attributes(), reader.Line()));
            break;
        case XmlPullReader::Event::EndElement:
            trace.events.push_back(EndEvent(reader.Name(), reader.Line()));
            break;
        case XmlPullReader::Event::Text:
            trace.AddText(reader.Text(), reader.Line());
            break;
        case XmlPullReader::Event::End:
            return trace;
        case XmlPullReader::Event::Error:
            trace.error = reader.ErrorText();
            trace.errorLine = reader.Line();
            return trace;
        }
    }
}

// Records every event; stops at the start of an element named stopAt.
class TracingHandler : public XmlEventHandler
{
public:
    // The handler keeps a reference to the trace and a view of the name, so both must outlive it.
    // The default empty name stops nothing, since an XML element name is not empty.
    explicit TracingHandler(XmlTrace& trace, std::string_view stopAt = {}) : m_trace(trace), m_stopAt(stopAt) {}

    bool OnStartElement(std::string_view name, std::span<const Attribute> attributes, int line) override
    {
        m_trace.events.push_back(StartEvent(name, attributes, line));
        // The start is recorded before the answer is given, so the element that stops the reading
        // is the last event of the trace.
        return name != m_stopAt;
    }
    bool OnEndElement(std::string_view name, int line) override
    {
        m_trace.events.push_back(EndEvent(name, line));
        return true;
    }
    bool OnText(std::string_view text, int line) override
    {
        m_trace.AddText(text, line);
        return true;
    }

private:
    XmlTrace& m_trace;
    std::string_view m_stopAt;
};

// The counterpart of PullTrace: one Read() call drives the handler, which fills the trace while
// reading, and the fault is copied in afterwards.
XmlTrace EventTrace(std::string_view text)
{
    XmlTrace trace;
    TracingHandler handler(trace);
    XmlEventReader reader;
    const XmlEventReader::Outcome outcome = reader.Read(text, handler);
    // Ties the two ways of telling a fault together: the outcome is Failed exactly when there is
    // an error text. Every test that goes through EventTrace checks this as well.
    EXPECT_EQ(outcome == XmlEventReader::Outcome::Failed, !reader.ErrorText().empty());
    trace.error = reader.ErrorText();
    // Copied after a good reading too, whereas PullTrace leaves the line at 0 then. Compare
    // errorLine only for documents that are refused.
    trace.errorLine = reader.Line();
    return trace;
}

TEST(XmlReaders, TheEventReaderHandsOverWhatThePullReaderReads)
{
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!-- a report -->\n"
                                 "<r xmlns=\"urn:r\" xmlns:q=\"urn:q\" q:id=\"7\">\n"
                                 "  <a name=\"x &amp; y\" unit=\"&#38;&lt;&#x41;\"\n"
                                 "     tab=\"S&#9;x\"/>\n"
                                 "  <v>  12 &amp; 13\n"
                                 "  </v>\n"
                                 "  <v> <!-- between -->4<?pi data?> <![CDATA[<5>]]></v>\n"
                                 "  <v>\xC3\xA9t\xC3\xA9</v><v>   </v>\n"
                                 "</r>\n";
    const XmlTrace read = EventTrace(document);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.events, PullTrace(document).events);
    const std::vector<std::string> expected = {
        "start@3 r xmlns=urn:r xmlns:q=urn:q q:id=7",
        "start@5 a name=x & y unit=&<A tab=S\tx",
        "end@5 a",
        "start@6 v",
        "text@6   12 & 13\n  ",
        "end@6 v",
        "start@8 v",
        "text@8 4<5>",
        "end@8 v",
        "start@9 v",
        "text@9 \xC3\xA9t\xC3\xA9",
        "end@9 v",
        "start@9 v",
        "end@9 v",
        "end@3 r",
    };
    EXPECT_EQ(read.events, expected);
}

TEST(XmlReaders, TheEventReaderCountsLinesPastTheSixteenBitRange)
{
    const std::string document = "<r>" + std::string(70000, '\n') + "<a/></r>";
    const XmlTrace read = EventTrace(document);
    // The start and end of both elements; the line breaks between them give no text event. The
    // assertion ends the test here on another count, so that the index below stays within the
    // list.
    ASSERT_EQ(read.events.size(), 4u);
    EXPECT_EQ(read.events[1], "start@70001 a");
}

// The parser is given a long text in pieces: elements, attribute values, references and
// letters of several bytes cut at a piece's end read as when the text is read whole, and a
// fault far into the text is reported with its line.
TEST(XmlReaders, ALongDocumentReadsAsThePullReaderReadsIt)
{
    std::string body;
    // The runs of "x" and of spaces repeat every 13 and every 7 elements, so a pair of lengths
    // returns only after 91 elements. The element lengths therefore keep shifting, and cuts at a
    // fixed distance fall on different places of the markup.
    for (int element = 0; body.size() < 900 * 1024; ++element)
        body += "<v n=\"" + std::string(element % 13, 'x') + "\xC3\xA9&amp;\">" + std::string(element % 7, ' ') +
                "\xE2\x82\xAC " + std::to_string(element) + " &lt;</v>\n";
    const std::string document = "<r>\n" + body + "</r>\n";
    const XmlTrace read = EventTrace(document);
    EXPECT_EQ(read.error, "");
    // Shows that the long text was really read through. An element takes at most 52 bytes here, so
    // 900 KiB hold more than 17000 of them, each with a start, a text and an end.
    EXPECT_GT(read.events.size(), 30000u);
    EXPECT_TRUE(read.events == PullTrace(document).events);   // the whole list would flood a failure

    // The pull reader reads ahead of what it hands over, so only the faults are compared.
    const std::string broken = "<r>\n" + body + "<v></w>\n</r>\n";
    const XmlTrace faulted = EventTrace(broken);
    const XmlTrace pulled = PullTrace(broken);
    EXPECT_EQ(faulted.error, pulled.error);
    EXPECT_EQ(faulted.errorLine, pulled.errorLine);
    // Without this the two comparisons above would also pass if both readers accepted the
    // document.
    EXPECT_NE(faulted.error, "");
}

TEST(XmlReaders, AHandlerEndsTheReadingWithoutAFault)
{
    XmlTrace trace;
    TracingHandler handler(trace, "b");
    XmlEventReader reader;
    // The second line is malformed, yet the outcome is Stopped with no error text: once the
    // handler has answered false, what follows in the document must not turn into a fault. Neither
    // the end of "b" nor the start of "c" reaches the trace.
    EXPECT_EQ(reader.Read("<r><a/><b/><c/>\n<broken</r>", handler), XmlEventReader::Outcome::Stopped);
    EXPECT_EQ(reader.ErrorText(), "");
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start@1 r", "start@1 a", "end@1 a", "start@1 b"}));
}

struct XmlRefusal
{
    const char* what;
    std::string text;
    std::string reason;   // the start of the reason
    int line;
};

// Puts each start tag on a line of its own, so level n opens on line n, and all the end tags on
// one line after them. The line of a depth fault thus tells how deep the reader got.
std::string Nested(int depth)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += "<a>\n";
    for (int level = 0; level < depth; ++level)
        text += "</a>";
    return text;
}

TEST(XmlReaders, BothReadersRefuseTheSameDocumentsWithTheSameReasonAndLine)
{
    const std::vector<XmlRefusal> refusals = {
        {"document type", "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE r [<!ENTITY e \"x\">]>\n<r>&e;</r>\n",
         "a document type declaration is not accepted", 3},
        {"document type behind a byte order mark", "\xEF\xBB\xBF<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
         "a document type declaration is not accepted", 1},
        {"external document type", "<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\">\n<r/>",
         "a document type declaration is not accepted", 1},
        {"entity in an attribute", "<r>\n<a v=\"&e;\"/>\n</r>", "Entity 'e' not defined", 2},
        {"entity in text", "<r>\n&e;\n</r>", "Entity 'e' not defined", 2},
        {"deep nesting", Nested(300), "Excessive depth in document: 256", 258},
        {"malformed text", "<r>\n1 < 2\n</r>", "StartTag: invalid element name", 2},
        {"mismatched end", "<r>\n<a>\n</b>\n</r>", "Opening and ending tag mismatch: a line 2 and b", 3},
        {"text after the root", "<r/>\ntail", "Extra content at the end of the document", 2},
        {"bytes that are not UTF-8", "<r>\n<a v=\"\xC3\"/>\n</r>", "Input is not proper UTF-8", 2},
        {"an encoding the parser does not know", "<?xml version=\"1.0\"\n encoding=\"bogus\"?>\n<r/>",
         "Unsupported encoding bogus", 2},
        {"UTF-16 behind its byte order mark", std::string("\xFF\xFE<\0r\0/\0>\0", 10), "Char 0x0 out of allowed range", 1},
    };
    for (const XmlRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        for (const XmlTrace& trace : {PullTrace(refusal.text), EventTrace(refusal.text)}) {
            // Only the start is compared, so a reason may go on with further details. An empty
            // error fails here too, as no expected reason is empty.
            EXPECT_EQ(trace.error.substr(0, refusal.reason.size()), refusal.reason) << trace.error;
            EXPECT_EQ(trace.errorLine, refusal.line);
        }
    }
}

// The text is UTF-8 unless its declaration names another encoding: the bytes C3 A9 are one
// letter in UTF-8 and two in Latin-1.
TEST(XmlReaders, BothReadersTakeTheEncodingTheDeclarationNames)
{
    const std::string utf8 = "\xC3\xA9";
    // Read as Latin-1, C3 is the letter U+00C3 and A9 the sign U+00A9; written as UTF-8 these are
    // C3 83 and C2 A9.
    const std::string fromLatin1 = "\xC3\x83\xC2\xA9";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", fromLatin1},
        {"<?xml version='1.0' encoding = 'utf-8'?>", utf8},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", utf8},
    };
    for (const auto& [declaration, letter] : cases) {
        SCOPED_TRACE(declaration);
        // The same two bytes stand in an attribute and in a text, so the decoding is checked in
        // both places.
        const std::string document = declaration + "\n<r a=\"\xC3\xA9\">\xC3\xA9</r>\n";
        const XmlTrace read = EventTrace(document);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.events, PullTrace(document).events);
        EXPECT_EQ(read.events, (std::vector<std::string>{"start@2 r a=" + letter, "text@2 " + letter, "end@2 r"}));
    }
}

TEST(XmlReaders, BothReadersRefuseAnEmptyDocument)
{
    // Only the presence of a fault is required here; its wording and line are left open.
    EXPECT_NE(PullTrace("").error, "");
    EXPECT_NE(EventTrace("").error, "");
}

} // namespace
