// The transformation writes what the command-line processor writes for the same files, byte for
// byte, and refuses stylesheets that read other documents, write files or make no document,
// writing nothing.
#include "platform/xmltransform.h"

#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The source document of the tests. It holds a letter outside ASCII, a CDATA section with markup
// characters and a line break, and equipment that points to its area through AreaIndex, which the
// key lookup below relies on.
constexpr const char* kResults = R"x(<?xml version="1.0" encoding="UTF-8"?>
<ProjectScenario ProjectName="Plant" ScenarioName="BaseCase"><Areas><Area Index="0" Name="Feed"/><Area Index="1" Name="Reaction"/></Areas><Equipments><Equipment Index="0" Name="Pump &#xe9;" AreaIndex="1"><CostData Total="120" Units="USD"/></Equipment><Equipment Index="1" Name="Drum" AreaIndex="0"><CostData Total="80" Units="USD"/></Equipment><Equipment Index="2" Name="Heater" AreaIndex="1"><CostData Total="40" Units="USD"/></Equipment></Equipments><Errors><![CDATA[E1 <warning>
]]></Errors></ProjectScenario>
)x";

// Deliberately left without the closing ">", so each stylesheet built from it has to begin its own
// part with that character.
constexpr const char* kHead = R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform")x";

// Quotes a path for the shell, so that spaces and most special characters pass through unchanged.
// The path itself must not contain a single quote, which would end the quoting.
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

class XmlTransformTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        Write("results.xml", kResults);
    }
    // A failed assertion leaves only this helper, not the test that called it; the test is marked
    // as failed but runs on.
    void Write(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(platform::WriteFileAtomically(at(name), text));
    }
    // Runs the transformation on results.xml as it stands at the time of the call, so a test may
    // replace that file first. The temporary strings behind the c_str() pointers live until the
    // end of the whole expression, which covers the Transform() call.
    bool Ours(const std::string& xslt, const std::string& output)
    {
        return CXMLTransform(at("results.xml").c_str(), at(xslt).c_str(), at(output).c_str()).Transform();
    }
    // The command-line processor's output for the same files.
    std::string Reference(const std::string& xslt)
    {
        // The network is switched off and the processor's messages are dropped; only its exit
        // status and its output file count.
        const std::string command = "xsltproc --nonet -o " + Quoted(at("reference.out")) + " " + Quoted(at(xslt)) + " " +
                                    Quoted(at("results.xml")) + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << "xsltproc must be installed (scripts/setup.sh)";
        return read("reference.out");
    }
};

} // namespace

TEST_F(XmlTransformTest, OutputEqualsTheCommandLineProcessors)
{
    // Each case exercises a different part of the output. In "keys and sorts" the key gathers the
    // equipment of an area: Reaction gets 120 + 40 = 160 and Feed 80, with Reaction first because
    // the names sort in descending order. In "another encoding" the euro sign does not exist in
    // ISO-8859-1, so it can only be written as a character reference.
    const struct
    {
        const char* label;
        std::string stylesheet;
    } cases[] = {
        {"identity", std::string(kHead) + R"x(><xsl:template match="@*|node()"><xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy></xsl:template></xsl:stylesheet>)x"},
        {"keys and sorts",
         std::string(kHead) + R"x(><xsl:key name="byArea" match="Equipment" use="@AreaIndex"/>
<xsl:template match="/"><Totals><xsl:for-each select="//Area"><xsl:sort select="@Name" order="descending"/>
<Area Name="{@Name}" Total="{sum(key('byArea', @Index)/CostData/@Total)}"/></xsl:for-each></Totals></xsl:template></xsl:stylesheet>)x"},
        {"comment and white space beside the root", std::string(kHead) + R"x(><xsl:template match="/"><xsl:comment>made</xsl:comment><xsl:text> </xsl:text><R/></xsl:template></xsl:stylesheet>)x"},
        {"html output", std::string(kHead) + R"x(><xsl:output method="html"/><xsl:template match="/"><html><body><table><xsl:for-each select="//Equipment"><tr><td><xsl:value-of select="@Name"/></td></tr></xsl:for-each></table><br/></body></html></xsl:template></xsl:stylesheet>)x"},
        {"import", std::string(kHead) + R"x(><xsl:import href="base.xsl"/><xsl:template match="/"><R><xsl:apply-templates select="//Area"/></R></xsl:template><xsl:template match="Area"><A><xsl:apply-imports/></A></xsl:template></xsl:stylesheet>)x"},
        {"indent", std::string(kHead) + R"x(><xsl:output indent="yes"/><xsl:template match="/"><List><xsl:for-each select="//Equipment"><Item><xsl:value-of select="@Name"/></Item></xsl:for-each></List></xsl:template></xsl:stylesheet>)x"},
        {"another encoding", std::string(kHead) + R"x(><xsl:output encoding="ISO-8859-1"/><xsl:template match="/"><Names><xsl:for-each select="//Equipment"><N><xsl:value-of select="@Name"/></N></xsl:for-each><xsl:text>&#x20ac;</xsl:text></Names></xsl:template></xsl:stylesheet>)x"},
    };
    // Must be in place before the loop, since the "import" case names it by a relative address and
    // is written to the same folder.
    Write("base.xsl", std::string(kHead) + R"x(><xsl:template match="Area"><Imported><xsl:value-of select="@Name"/></Imported></xsl:template></xsl:stylesheet>)x");
    for (const auto& c : cases) {
        Write("style.xsl", c.stylesheet);
        // Takes away the result of the case before, so that a run which writes nothing cannot be
        // compared by way of an old file.
        std::filesystem::remove(at("ours.out"));
        ASSERT_TRUE(Ours("style.xsl", "ours.out")) << c.label;
        EXPECT_EQ(read("ours.out"), Reference("style.xsl")) << c.label;
    }
}

TEST_F(XmlTransformTest, RefusedOrBrokenStylesheetsWriteNothing)
{
    // The file the stylesheets try to reach does exist, so a refusal cannot be put down to a
    // missing file.
    Write("secret.xml", "<secret>1</secret>");
    // Not well-formed, as its elements are never closed. The next stylesheet is well-formed XML
    // but no valid XSLT: its template has neither a match nor a name, and it uses an unknown
    // instruction.
    Write("broken.xsl", std::string(kHead) + "><xsl:template match=\"/\">");
    Write("invalid.xsl", std::string(kHead) + "><xsl:template><xsl:nosuch/></xsl:template></xsl:stylesheet>");
    Write("document.xsl", std::string(kHead) + R"x(><xsl:template match="/"><x><xsl:value-of select="document('secret.xml')"/></x></xsl:template></xsl:stylesheet>)x");
    // Aims at a file in a folder that does not exist. The check after the loop can then tell
    // whether even the folder was made.
    Write("exsl.xsl", R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:exsl="http://exslt.org/common" extension-element-prefixes="exsl"><xsl:template match="/"><exsl:document href=")x" +
                          at("written/side.txt") + R"x(" method="text">x</exsl:document><done/></xsl:template></xsl:stylesheet>)x");
    // The stylesheet itself asks for the processing to end, and this has to count as a failure
    // rather than as an empty result.
    Write("terminate.xsl", std::string(kHead) + R"x(><xsl:template match="/"><xsl:message terminate="yes">stop</xsl:message></xsl:template></xsl:stylesheet>)x");
    // Results that are no document: text, two roots, text beside the root, nothing at all.
    Write("text.xsl", std::string(kHead) + R"x(><xsl:output method="text"/><xsl:template match="/"><R><xsl:value-of select="//Area/@Name"/></R></xsl:template></xsl:stylesheet>)x");
    Write("two-roots.xsl", std::string(kHead) + R"x(><xsl:template match="/"><A/><B/></xsl:template></xsl:stylesheet>)x");
    Write("loose-text.xsl", std::string(kHead) + R"x(><xsl:template match="/">total <R/></xsl:template></xsl:stylesheet>)x");
    Write("empty.xsl", std::string(kHead) + R"x(><xsl:template match="/"/></xsl:stylesheet>)x");
    const std::string entityHead = "<!DOCTYPE xsl:stylesheet [<!ENTITY secret SYSTEM '" + at("secret.xml") + "'>]>";
    Write("entity.xsl", entityHead + kHead + R"x(><xsl:template match="/"><x>&secret;</x></xsl:template></xsl:stylesheet>)x");
    // Declares the entity but never refers to it: the declaration alone is enough for a refusal.
    Write("unused-entity.xsl", entityHead + kHead + R"x(><xsl:template match="/"><x/></xsl:template></xsl:stylesheet>)x");
    // A parameter entity is referred to inside the document type declaration itself, so it comes
    // into play before the first element is read.
    Write("parameter-entity.xsl", "<!DOCTYPE xsl:stylesheet [<!ENTITY % p SYSTEM '" + at("secret.xml") + "'> %p;]>" +
                                      kHead + R"x(><xsl:template match="/"><x/></xsl:template></xsl:stylesheet>)x");
    // Has no declaration of its own; the entity comes in through the imported stylesheet, which
    // shows that the rule reaches imports as well.
    Write("imports-entity.xsl", std::string(kHead) + R"x(><xsl:import href="entity.xsl"/></xsl:stylesheet>)x");
    // The first name is never written, so it stands for a stylesheet that does not exist.
    for (const char* stylesheet : {"missing.xsl", "broken.xsl", "invalid.xsl", "document.xsl", "exsl.xsl", "terminate.xsl",
                                   "entity.xsl", "unused-entity.xsl", "parameter-entity.xsl", "imports-entity.xsl",
                                   "text.xsl", "two-roots.xsl", "loose-text.xsl", "empty.xsl"}) {
        EXPECT_FALSE(Ours(stylesheet, "out.txt")) << stylesheet;
        // Nothing removes out.txt between the rounds, so a file written by one stylesheet would
        // fail the following rounds too; the first label reported is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(at("out.txt"))) << stylesheet;
    }
    EXPECT_FALSE(std::filesystem::exists(at("written"))) << "no folder made, no file written";
    EXPECT_FALSE(CXMLTransform(at("nosuch.xml").c_str(), at("broken.xsl").c_str(), at("out.txt").c_str()).Transform());
    EXPECT_FALSE(Ours("broken.xsl", "no/folder/out.txt"));
}

TEST_F(XmlTransformTest, ASourceDeclaringAnExternalEntityIsRefused)
{
    Write("secret.xml", "<secret>1</secret>");
    // Replaces the document written by SetUp. This time the source carries the entity and the
    // stylesheet has none.
    Write("results.xml", "<!DOCTYPE R [<!ENTITY secret SYSTEM '" + at("secret.xml") + "'>]><R>&secret;</R>");
    // Copies the whole source to the output, so the content of the entity would show up there if
    // it were expanded.
    Write("copy.xsl", std::string(kHead) + R"x(><xsl:template match="/"><xsl:copy-of select="."/></xsl:template></xsl:stylesheet>)x");
    EXPECT_FALSE(Ours("copy.xsl", "out.txt"));
    EXPECT_FALSE(std::filesystem::exists(at("out.txt")));
}
