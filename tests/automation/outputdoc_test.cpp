// The output tree and its XML: insertion order and refusals, and the bytes the writer produces
// for the shapes a results document can take, including texts XML cannot hold as they are.
#include "automation/outputdoc.h"

#include "platform/xmltree.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace {

// The caller owns the node until Insert takes it. A null text goes to SetText as it is, and such
// an element is later written without content, as in <ProjectScenario/>.
std::unique_ptr<COutputNode> Node(const char* name, const char* text = nullptr)
{
    auto node = std::make_unique<COutputNode>(name);
    node->SetText(text);
    return node;
}

// A null parent makes the node a root. When Insert refuses, the node is still held by the local
// pointer and is freed on return, so the caller gets only null.
OutputEntry* Add(COutputDoc& doc, OutputEntry* parent, const char* name, const char* text = nullptr)
{
    auto node = Node(name, text);
    return doc.Tree().Insert(node, parent);
}

// Follows the sibling links one level deep, so grandchildren are left out and an entry without
// children gives an empty vector.
std::vector<std::string> ChildNames(const OutputEntry* parent)
{
    std::vector<std::string> names;
    for (const OutputEntry* child = OutputTree::FirstChild(parent); child; child = OutputTree::Next(child))
        names.push_back(OutputTree::NodeOf(child)->m_name);
    return names;
}

// Checks only that the parser accepts the bytes; what it read is not compared.
bool ReParses(const std::string& xml)
{
    platform::XmlTreeDocument document;
    return document.Parse(xml, "written") == platform::XmlTreeDocument::Outcome::Read;
}

// The closing newline belongs to it: a document without a root is written as exactly this text.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

TEST(OutputNode, AttributesKeepOrderAndRepeatsAndSkipMissingParts)
{
    COutputNode node("Equipment");
    node.AddAttribute("Name", "P-100");
    // The node keeps both entries and FindAttribute returns the first. The writer settles repeats
    // its own way, see the repeated attribute case below.
    node.AddAttribute("Name", "second");
    node.AddAttribute("Model", nullptr);
    node.AddAttribute(nullptr, "x");
    node.AddIntAttribute("Index", 0);
    node.AddIntAttribute(nullptr, 5);
    // Two times Name and one Index: a null name or a null value adds nothing.
    ASSERT_EQ(node.m_attributes.size(), 3u);
    EXPECT_EQ(node.FindAttribute("Name").m_value, "P-100");
    EXPECT_EQ(node.FindAttribute("Index").m_value, "0");
    // A failed search gives an attribute with an empty name, so callers test the name and not a
    // pointer.
    EXPECT_EQ(node.FindAttribute("name").m_name, "") << "names compare with case";
    EXPECT_EQ(node.FindAttribute(nullptr).m_name, "");
}

TEST(OutputNode, NumbersAreWrittenAsPercentD)
{
    for (const int number : {0, 7, -7, 1000000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        COutputNode node("Item");
        node.AddIntAttribute("Index", number);
        // The longest number, -2147483648, takes 11 characters and the terminator, which fits in
        // 16.
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d", number);
        EXPECT_EQ(node.FindAttribute("Index").m_value, expected);
    }
}

TEST(OutputTree, InsertsInOrderAndRefusesForeignPlaces)
{
    COutputDoc doc;
    OutputEntry* root = Add(doc, nullptr, "Root");
    OutputEntry* b = Add(doc, root, "B");
    Add(doc, root, "D");
    auto first = Node("A");
    // Without a position a node goes last, as B and D did; kFirst puts A before both.
    EXPECT_NE(doc.Tree().Insert(first, root, OutputTree::kFirst), nullptr);
    auto after = Node("C");
    // An entry given as the position means directly after it, so C lands between B and D.
    EXPECT_NE(doc.Tree().Insert(after, root, b), nullptr);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(OutputTree::NodeOf(OutputTree::LastChild(root))->m_name, "D");

    COutputDoc other;
    OutputEntry* foreign = Add(other, nullptr, "Foreign");
    // One node serves all three refusals below, which works only because a refused Insert leaves
    // the pointer filled.
    auto refused = Node("X");
    EXPECT_EQ(doc.Tree().Insert(refused, foreign), nullptr);
    ASSERT_TRUE(refused) << "a refused node stays with the caller";
    EXPECT_EQ(doc.Tree().Insert(refused, root, foreign), nullptr);
    OutputEntry* grandchild = Add(doc, b, "B1");
    // B1 hangs under B while the parent given here is A, so the position does not fit the parent
    // although both are in this tree.
    EXPECT_EQ(doc.Tree().Insert(refused, OutputTree::FirstChild(root), grandchild), nullptr)
        << "a position outside the parent's subtree";
    // Root, A, B, C, D and B1; the refused node was not counted in.
    EXPECT_EQ(doc.Tree().Size(), 6u);

    doc.Clear();
    EXPECT_EQ(doc.Tree().Size(), 0u);
    EXPECT_FALSE(doc.Tree().Contains(root));
    EXPECT_NE(Add(doc, nullptr, "Again"), nullptr) << "a cleared tree can be filled again";
}

TEST(OutputDocWriter, WritesTheShapesOfAResultsDocument)
{
    // Each build function fills a new document, and body is the expected output after the
    // declaration.
    struct Case
    {
        const char* label;
        std::function<void(COutputDoc&)> build;
        const char* body;
    };
    // The repeated Name takes the later value but stays in the earlier place, before Units. A
    // refused element takes its children with it and spares its siblings; a refused attribute
    // keeps what was written before it and drops the later attributes and the children.
    const Case cases[] = {
        {"empty root", [](COutputDoc& d) { Add(d, nullptr, "ProjectScenario"); }, "<ProjectScenario/>\n"},
        {"only the first of two roots",
         [](COutputDoc& d) {
             OutputEntry* first = Add(d, nullptr, "First");
             Add(d, nullptr, "Second");
             Add(d, first, "Child");
         },
         "<First><Child/></First>\n"},
        {"text before children",
         [](COutputDoc& d) {
             OutputEntry* root = Add(d, nullptr, "Errors", "line 1\n");
             Add(d, root, "Later");
         },
         "<Errors><![CDATA[line 1\n]]><Later/></Errors>\n"},
        {"a repeated attribute replaces the earlier",
         [](COutputDoc& d) {
             OutputEntry* root = Add(d, nullptr, "Item");
             OutputTree::NodeOf(root)->AddAttribute("Name", "a");
             OutputTree::NodeOf(root)->AddAttribute("Units", "m");
             OutputTree::NodeOf(root)->AddAttribute("Name", "b & <c>");
         },
         "<Item Name=\"b &amp; &lt;c&gt;\" Units=\"m\"/>\n"},
        {"a refused element name skips that element only",
         [](COutputDoc& d) {
             OutputEntry* root = Add(d, nullptr, "Root");
             OutputEntry* bad = Add(d, root, "1bad");
             Add(d, bad, "Inner");
             Add(d, root, "Good");
         },
         "<Root><Good/></Root>\n"},
        {"a refused attribute name ends its element",
         [](COutputDoc& d) {
             OutputEntry* root = Add(d, nullptr, "Root");
             OutputTree::NodeOf(root)->AddAttribute("Kept", "1");
             OutputTree::NodeOf(root)->AddAttribute("bad name", "2");
             OutputTree::NodeOf(root)->AddAttribute("Skipped", "3");
             Add(d, root, "SkippedChild");
         },
         "<Root Kept=\"1\"/>\n"},
    };
    for (const Case& c : cases) {
        COutputDoc doc;
        c.build(doc);
        EXPECT_EQ(doc.ToXml(), std::string(kDeclaration) + c.body) << c.label;
    }
    COutputDoc empty;
    EXPECT_EQ(empty.ToXml(), kDeclaration);
}

TEST(OutputDocWriter, TextsXmlCannotHoldStillReParse)
{
    // Each "]]>" is split after "]]" so that no section ends early. A byte that is not part of
    // valid UTF-8 is read as Latin-1, so e9 becomes c3 a9, and a forbidden control byte becomes
    // U+FFFD. A carriage return is written as &#13; between sections, since references are not
    // recognised inside CDATA.
    const struct
    {
        const char* label;
        std::string text;
        const char* body;
    } cases[] = {
        {"CDATA end", "a]]>b]]>", "<R><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]></R>\n"},
        {"Latin-1 byte", "caf\xe9", "<R><![CDATA[caf\xc3\xa9]]></R>\n"},
        {"control bytes", std::string("a\x01\x1f\tb", 5), "<R><![CDATA[a\xef\xbf\xbd\xef\xbf\xbd\tb]]></R>\n"},
        {"overlong and surrogate UTF-8", "\xc0\xaf\xed\xa0\x80", "<R><![CDATA[\xc3\x80\xc2\xaf\xc3\xad\xc2\xa0\xc2\x80]]></R>\n"},
        {"valid UTF-8 kept", "\xe2\x82\xac", "<R><![CDATA[\xe2\x82\xac]]></R>\n"},
        {"carriage returns", "a\r\nb\r", "<R><![CDATA[a]]>&#13;<![CDATA[\nb]]>&#13;</R>\n"},
    };
    for (const auto& c : cases) {
        COutputDoc doc;
        auto node = Node("R", c.text.c_str());
        doc.Tree().Insert(node);
        const std::string xml = doc.ToXml();
        EXPECT_EQ(xml, std::string(kDeclaration) + c.body) << c.label;
        EXPECT_TRUE(ReParses(xml)) << c.label;
    }
    COutputDoc doc;
    auto node = Node("R");
    // One forbidden control byte and one byte that is never valid in UTF-8, this time in an
    // attribute value.
    node->AddAttribute("V", "\x02\xff");
    doc.Tree().Insert(node);
    EXPECT_TRUE(ReParses(doc.ToXml()));
}

TEST(OutputDocWriter, CarriageReturnsReadBackAsWritten)
{
    // XML parsers turn a literal carriage return, alone or before a line feed, into a line feed,
    // so these texts come back unchanged only if each one is written as a reference.
    for (const std::string text : {"\r", "a\r\nb\r\r", "x]]>\ry"}) {
        COutputDoc doc;
        auto node = Node("R", text.c_str());
        doc.Tree().Insert(node);
        const std::string xml = doc.ToXml();
        platform::XmlTreeDocument document;
        ASSERT_EQ(document.Parse(xml, "written"), platform::XmlTreeDocument::Outcome::Read) << xml;
        EXPECT_EQ(document.Root().Content(), text) << xml;
    }
}

class OutputDocSave : public ScratchFolderTest
{
};

TEST_F(OutputDocSave, WritesTheFileAndRefusesAMissingPath)
{
    COutputDoc doc;
    Add(doc, nullptr, "ProjectScenario");
    EXPECT_FALSE(doc.Save(nullptr));
    EXPECT_FALSE(doc.Save(""));
    // Save does not create missing folders.
    EXPECT_FALSE(doc.Save(at("missing/folder/out.xml").c_str()));
    ASSERT_TRUE(doc.Save(at("out.xml").c_str()));
    EXPECT_EQ(read("out.xml"), std::string(kDeclaration) + "<ProjectScenario/>\n");
}
