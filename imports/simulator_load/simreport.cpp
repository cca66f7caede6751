#include "imports/simulator_load/simreport.h"

#include "platform/xmlreader.h"

#include <array>
#include <optional>
#include <unordered_set>
#include <utility>

namespace simload {

namespace {

using platform::XmlPullReader;
using Attributes = std::vector<XmlPullReader::Attribute>;

constexpr std::string_view kRootElement = "simulationCase";
constexpr std::string_view kSectionElement = "section";
constexpr std::string_view kBlockElement = "block";
constexpr std::string_view kValueElement = "value";
constexpr std::string_view kStreamElement = "stream";

// Records and slots of the process file the loader writes itself, and the prefixes of records
// that other libraries keep there: a block or section may not take their names.
constexpr std::array<std::string_view, 5> kReservedRecords = {"_parent_object_", "_other_object_", "Simulation Case",
                                                              "equipment information", "ZOV Component"};
constexpr std::array<std::string_view, 2> kReservedPrefixes = {"PREMAP#", "#vl#"};
constexpr std::array<std::string_view, 4> kReservedValueNames = {"ITEM MODEL", "Display Name", "HIDE DURING MAP",
                                                                 "__CLASS_ID__"};

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsReservedRecord(std::string_view name)
{
    for (std::string_view reserved : kReservedRecords)
        if (name == reserved)
            return true;
    for (std::string_view prefix : kReservedPrefixes)
        if (StartsWith(name, prefix))
            return true;
    return false;
}

bool IsReservedValueName(std::string_view name)
{
    for (std::string_view reserved : kReservedValueNames)
        if (name == reserved)
            return true;
    return StartsWith(name, "#vl#");
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class ReportParser
{
public:
    ReportParser(std::string_view text, Report& report) : m_reader(text), m_report(report) {}

    bool Parse()
    {
        for (;;) {
            switch (m_reader.Next()) {
            case XmlPullReader::Event::StartElement:
                if (!Start())
                    return false;
                break;
            case XmlPullReader::Event::EndElement:
                if (!End())
                    return false;
                break;
            case XmlPullReader::Event::Text:
                if (m_open.empty() || m_open.back() != kValueElement)
                    return Fail("unexpected text");
                m_valueText += m_reader.Text();
                break;
            case XmlPullReader::Event::End:
                return m_rootSeen || Fail("the report is empty");
            case XmlPullReader::Event::Error:
                return Fail(m_reader.ErrorText());
            }
        }
    }
    bool CheckStreamEnds()
    {
        for (const Stream& stream : m_report.streams)
            for (const std::string* end : {&stream.fromBlock, &stream.toBlock})
                if (!end->empty() && !m_recordNames.count(*end)) {
                    m_fault = {m_streamLines[&stream - m_report.streams.data()],
                               "the stream " + Quoted(stream.name) + " ends at no block " + Quoted(*end)};
                    return false;
                }
        return true;
    }
    const ReportFault& Fault() const { return m_fault; }

private:
    bool Fail(std::string reason)
    {
        m_fault = {m_reader.Line(), std::move(reason)};
        return false;
    }

    // The attributes of the element, each known; nullopt after a fault.
    std::optional<std::vector<std::string>> TakeAttributes(std::initializer_list<std::string_view> known,
                                                           std::initializer_list<std::string_view> required)
    {
        std::vector<std::string> values(known.size());
        std::vector<bool> seen(known.size());
        for (const auto& [name, value] : m_reader.Attributes()) {
            std::size_t index = 0;
            for (std::string_view candidate : known) {
                if (candidate == name)
                    break;
                ++index;
            }
            if (index == known.size()) {
                Fail("unknown attribute " + Quoted(name) + " of <" + m_reader.Name() + ">");
                return std::nullopt;
            }
            values[index] = value;
            seen[index] = true;
        }
        std::size_t index = 0;
        for (std::string_view candidate : known) {
            for (std::string_view must : required)
                if (must == candidate && !seen[index]) {
                    Fail("<" + m_reader.Name() + "> has no " + Quoted(candidate));
                    return std::nullopt;
                }
            ++index;
        }
        return values;
    }

    bool CheckText(std::string_view what, std::string_view text, std::size_t limit)
    {
        if (text.size() > limit)
            return Fail(std::string(what) + " is longer than " + std::to_string(limit) + " bytes");
        if (HasControlCharacter(text))
            return Fail(std::string(what) + " holds a control character");
        return true;
    }
    bool CheckName(std::string_view what, std::string_view name)
    {
        if (name.empty())
            return Fail(std::string(what) + " has an empty name");
        return CheckText(std::string(what) + " name " + Quoted(name.substr(0, 40)), name, kMaxNameBytes);
    }
    // Sections and blocks become records of one file: their names share one space.
    bool ClaimRecordName(std::string_view what, const std::string& name)
    {
        if (!CheckName(what, name))
            return false;
        if (IsReservedRecord(name))
            return Fail(std::string(what) + " name " + Quoted(name) + " is reserved");
        if (!m_recordNames.insert(name).second)
            return Fail("the name " + Quoted(name) + " is given twice");
        return true;
    }

    bool Start()
    {
        const std::string parent = m_open.empty() ? std::string() : m_open.back();
        const std::string& name = m_reader.Name();
        bool known = false;
        if (parent.empty())
            known = name == kRootElement && !m_rootSeen && StartRoot();
        else if (parent == kRootElement)
            known = (name == kSectionElement && StartSection()) || (name == kBlockElement && StartBlock(true)) ||
                    (name == kStreamElement && StartStream());
        else if (parent == kSectionElement)
            known = name == kBlockElement && StartBlock(false);
        else if (parent == kBlockElement)
            known = name == kValueElement && StartValue();
        if (!known && m_fault.reason.empty())
            Fail("unknown element <" + name + ">" + (parent.empty() ? "" : " in <" + parent + ">"));
        if (!known)
            return false;
        m_open.push_back(name);
        return true;
    }

    bool End()
    {
        if (m_open.back() == kValueElement) {
            BlockValue& value = CurrentBlock().values.back();
            value.number = std::move(m_valueText);
            m_valueText.clear();
            if (!CheckText("the value " + Quoted(value.name), value.number, kMaxValueBytes))
                return false;
        }
        m_open.pop_back();
        return true;
    }

    bool StartRoot()
    {
        const auto attributes = TakeAttributes({"simulator", "units"}, {"simulator"});
        if (!attributes || !CheckName("the simulator", (*attributes)[0]) ||
            !CheckText("the units", (*attributes)[1], kMaxNameBytes))
            return false;
        m_report.simulator = (*attributes)[0];
        m_report.units = (*attributes)[1];
        m_rootSeen = true;
        return true;
    }

    bool StartSection()
    {
        const auto attributes = TakeAttributes({"name"}, {"name"});
        if (!attributes || !ClaimRecordName("a section", (*attributes)[0]))
            return false;
        if (m_report.sections.size() - (m_outsideSection ? 1 : 0) >= kMaxSections)
            return Fail("more than " + std::to_string(kMaxSections) + " sections");
        m_report.sections.push_back(Section{(*attributes)[0], {}});
        m_currentSection = m_report.sections.size() - 1;
        return true;
    }

    bool StartBlock(bool outsideSection)
    {
        const auto attributes = TakeAttributes({"name", "model", "display", "hidden"}, {"name", "model"});
        if (!attributes || !ClaimRecordName("a block", (*attributes)[0]) ||
            !CheckText("the model of " + Quoted((*attributes)[0]), (*attributes)[1], kMaxNameBytes) ||
            !CheckText("the display name of " + Quoted((*attributes)[0]), (*attributes)[2], kMaxNameBytes))
            return false;
        const std::string& hidden = (*attributes)[3];
        if (!hidden.empty() && hidden != "yes" && hidden != "no")
            return Fail("\"hidden\" is neither \"yes\" nor \"no\"");
        if (++m_blockCount > kMaxBlocks)
            return Fail("more than " + std::to_string(kMaxBlocks) + " blocks");
        if (outsideSection)
            m_currentSection = OutsideSection();
        m_report.sections[m_currentSection].blocks.push_back(
            Block{(*attributes)[0], (*attributes)[1], (*attributes)[2], hidden == "yes", {}});
        m_valueNames.clear();
        return true;
    }

    bool StartValue()
    {
        const auto attributes = TakeAttributes({"name", "unit"}, {"name"});
        if (!attributes || !CheckName("a value", (*attributes)[0]) ||
            !CheckText("the unit of " + Quoted((*attributes)[0]), (*attributes)[1], kMaxNameBytes))
            return false;
        if (IsReservedValueName((*attributes)[0]))
            return Fail("the value name " + Quoted((*attributes)[0]) + " is reserved");
        if (!m_valueNames.insert((*attributes)[0]).second)
            return Fail("the value " + Quoted((*attributes)[0]) + " is given twice");
        Block& block = CurrentBlock();
        if (block.values.size() >= kMaxValuesPerBlock)
            return Fail("the block " + Quoted(block.name) + " has more than " + std::to_string(kMaxValuesPerBlock) +
                        " values");
        block.values.push_back(BlockValue{(*attributes)[0], {}, (*attributes)[1]});
        m_valueText.clear();
        return true;
    }

    bool StartStream()
    {
        const auto attributes = TakeAttributes({"name", "from", "to"}, {"name"});
        if (!attributes || !CheckName("a stream", (*attributes)[0]))
            return false;
        if (!m_streamNames.insert((*attributes)[0]).second)
            return Fail("the stream " + Quoted((*attributes)[0]) + " is given twice");
        if (m_report.streams.size() >= kMaxStreams)
            return Fail("more than " + std::to_string(kMaxStreams) + " streams");
        m_report.streams.push_back(Stream{(*attributes)[0], (*attributes)[1], (*attributes)[2]});
        m_streamLines.push_back(m_reader.Line());
        return true;
    }

    // The section that holds the blocks given outside any section, made when first needed.
    std::size_t OutsideSection()
    {
        if (!m_outsideSection) {
            m_report.sections.push_back(Section{});
            m_outsideSection = m_report.sections.size() - 1;
        }
        return *m_outsideSection;
    }
    Block& CurrentBlock() { return m_report.sections[m_currentSection].blocks.back(); }

    XmlPullReader m_reader;
    Report& m_report;
    ReportFault m_fault;
    std::vector<std::string> m_open;
    bool m_rootSeen = false;
    std::size_t m_currentSection = 0;
    std::optional<std::size_t> m_outsideSection;
    std::size_t m_blockCount = 0;
    std::unordered_set<std::string> m_recordNames;
    std::unordered_set<std::string> m_valueNames;
    std::unordered_set<std::string> m_streamNames;
    std::vector<int> m_streamLines;
    std::string m_valueText;
};

} // namespace

bool ParseReport(std::string_view text, Report* report, ReportFault* fault)
{
    *report = Report{};
    if (text.size() > kMaxReportBytes) {
        *fault = {0, "the report is larger than " + std::to_string(kMaxReportBytes / (1024 * 1024)) + " MiB"};
        return false;
    }
    ReportParser parser(text, *report);
    if (parser.Parse() && parser.CheckStreamEnds())
        return true;
    *fault = parser.Fault();
    *report = Report{};
    return false;
}

std::string DescribeFault(std::string_view file, const ReportFault& fault)
{
    std::string text(file);
    if (fault.line > 0)
        text += ", line " + std::to_string(fault.line);
    return text + ": " + fault.reason;
}

} // namespace simload
