/*
 * Parses the XML text of a report into a Report, refusing it at the first fault. The XML reader
 * drives ReportParser through its start, end and text callbacks, and a stack of open elements
 * decides what may come next. Sections and blocks go to a record builder, while streams go
 * straight into the report. Once the text has ended, the stream ends are checked against the names
 * collected on the way, and only then are the process records finished. A fault carries the line
 * it belongs to, and a refused report is handed back empty.
 */
#include "imports/simulator_load/simreport.h"

#include "imports/simulator_load/processrecords.h"
#include "platform/xmleventreader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace simload {

namespace {

using platform::XmlEventReader;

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
constexpr std::array<std::string_view, 5> kReservedValueNames = {"ITEM MODEL", "Display Name", "HIDE DURING MAP",
                                                                 "__CLASS_ID__", "__UNITOP_GUID"};
// The slots a stream of the project keeps of its own (its ends, its line, its utility).
constexpr std::array<std::string_view, 6> kReservedStreamValueNames = {"From Block", "To Block", "UTILITY",
                                                                       "type",       "Base Stream", "Line Name"};

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be negative and
// count as below 0x20. Tabs and line breaks are refused too.
bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A text shorter than the prefix is no problem: substr then gives the whole text, which cannot
// equal the longer prefix.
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

// The stream names are refused for streams only: a block may have a value called "type", a stream
// may not.
bool IsReservedValueName(std::string_view name, bool ofStream)
{
    for (std::string_view reserved : kReservedValueNames)
        if (name == reserved)
            return true;
    if (ofStream)
        for (std::string_view reserved : kReservedStreamValueNames)
            if (name == reserved)
                return true;
    return StartsWith(name, "#vl#");
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The elements a report is made of, as they are open while it is read.
enum class Element
{
    Root,
    Section,
    Block,
    Value,
    Stream,
};

// The attributes of an element, named in a fixed order: the required ones first.
template <std::size_t Count>
struct AttributeNames
{
    std::array<std::string_view, Count> names;
    // The first this many names must be given; the rest may be missing. With 2 for a block, "name"
    // and "model" are needed, "display" and "hidden" are not.
    std::size_t required;
};

// Up to this many values a block's value names are checked for repeats without a set.
constexpr std::size_t kValuesSearchedPlainly = 32;

constexpr AttributeNames<2> kRootAttributes{{"simulator", "units"}, 1};
constexpr AttributeNames<1> kSectionAttributes{{"name"}, 1};
constexpr AttributeNames<4> kBlockAttributes{{"name", "model", "display", "hidden"}, 2};
constexpr AttributeNames<2> kValueAttributes{{"name", "unit"}, 1};
constexpr AttributeNames<4> kStreamAttributes{{"name", "from", "to", "utility"}, 1};

class ReportParser : public platform::XmlEventHandler
{
public:
    // The parser keeps a view of the text and a reference to the report, so both must outlive it.
    // Its state is never reset, so one parser serves one report.
    ReportParser(std::string_view text, Report& report) : m_text(text), m_report(report) {}

    // A callback that refuses has already stored its fault, so Stopped adds nothing. When the XML
    // itself is broken, the line comes from the reader, since the last event may lie further up.
    bool Parse()
    {
        XmlEventReader reader;
        switch (reader.Read(m_text, *this)) {
        case XmlEventReader::Outcome::Ended:
            return m_rootSeen || Fail("the report is empty");
        case XmlEventReader::Outcome::Stopped:
            return false;
        case XmlEventReader::Outcome::Failed:
            m_line = reader.Line();
            return Fail(reader.ErrorText());
        }
        return false;
    }

    // The line is stored before anything is checked, because Fail takes it from m_line. The name
    // and attributes are kept as views only, for use while Start runs.
    bool OnStartElement(std::string_view name, std::span<const Attribute> attributes, int line) override
    {
        m_line = line;
        m_name = name;
        m_attributes = attributes;
        return Start();
    }
    bool OnEndElement(std::string_view /*name*/, int line) override
    {
        m_line = line;
        return End();
    }
    bool OnText(std::string_view text, int line) override
    {
        m_line = line;
        if (m_open.empty() || m_open.back() != Element::Value)
            return Fail("unexpected text");
        // Text is appended, so a value that arrives in pieces is joined: "12" and then ".5" give
        // "12.5". Its length is checked in End, when the total is known.
        m_valueText += text;
        return true;
    }
    // Runs after the whole text has been read, so that a stream may name a block that comes later
    // in the report. An empty end is left alone.
    bool CheckStreamEnds()
    {
        for (const Stream& stream : m_report.streams)
            for (const std::string* end : {&stream.fromBlock, &stream.toBlock})
                if (!end->empty() && !m_recordNames.count(*end)) {
                    // m_streamLines has one entry per stream in the same order, so the stream's
                    // position in the vector finds its line. Fail would not do here: m_line has
                    // moved on to the last event.
                    m_fault = {m_streamLines[&stream - m_report.streams.data()],
                               "the stream " + Quoted(stream.name) + " ends at no block " + Quoted(*end)};
                    return false;
                }
        return true;
    }
    const ReportFault& Fault() const { return m_fault; }
    // The process file's records, once the report has read.
    void FinishRecords() { m_report.process = m_records.Finish(m_report.simulator, m_report.units); }

private:
    bool Fail(std::string reason)
    {
        m_fault = {m_line, std::move(reason)};
        return false;
    }

    // Views of the element's attributes in the order of names (empty where not given), valid
    // until the next element; false after a fault.
    template <std::size_t Count>
    bool TakeAttributes(const AttributeNames<Count>& known, std::array<std::string_view, Count>* values)
    {
        values->fill({});
        // Kept apart from the values because an empty attribute still counts as given: model=""
        // meets the requirement, a missing model does not.
        std::array<bool, Count> seen{};
        for (const auto& [name, value] : m_attributes) {
            const auto found = std::find(known.names.begin(), known.names.end(), name);
            if (found == known.names.end())
                return Fail("unknown attribute " + Quoted(name) + " of <" + std::string(m_name) + ">");
            // The position in the known names decides the place, not the order in the report:
            // "model" of a block is always found at index 1.
            const auto index = static_cast<std::size_t>(found - known.names.begin());
            (*values)[index] = value;
            seen[index] = true;
        }
        for (std::size_t index = 0; index < known.required; ++index)
            if (!seen[index])
                return Fail("<" + std::string(m_name) + "> has no " + Quoted(known.names[index]));
        return true;
    }

    // what() names the text in a fault; it is only asked for when there is one.
    template <typename What>
    bool CheckText(const What& what, std::string_view text, std::size_t limit)
    {
        // The limit is inclusive and counts bytes, not characters: a name of 511 bytes passes, one
        // of 512 is refused.
        if (text.size() > limit)
            return Fail(what() + " is longer than " + std::to_string(limit) + " bytes");
        if (HasControlCharacter(text))
            return Fail(what() + " holds a control character");
        return true;
    }
    bool CheckName(std::string_view what, std::string_view name)
    {
        if (name.empty())
            return Fail(std::string(what) + " has an empty name");
        // Only the first 40 bytes are quoted, since the name may be refused for being far too
        // long.
        return CheckText([&] { return std::string(what) + " name " + Quoted(name.substr(0, 40)); }, name,
                         kMaxNameBytes);
    }
    // Sections and blocks become records of one file: their names share one space.
    bool ClaimRecordName(std::string_view what, std::string_view name)
    {
        if (!CheckName(what, name))
            return false;
        if (IsReservedRecord(name))
            return Fail(std::string(what) + " name " + Quoted(name) + " is reserved");
        // emplace answers false when the name is already there, so a section and a block cannot
        // share a name either. The set also serves CheckStreamEnds later.
        if (!m_recordNames.emplace(name).second)
            return Fail("the name " + Quoted(name) + " is given twice");
        return true;
    }

    bool Start()
    {
        const std::string_view name = m_name;
        // Stays empty both when the element is not allowed here and when its own Start method
        // refused it. The two cases are told apart below by whether a reason has been stored, so
        // the more exact reason is not overwritten.
        std::optional<Element> started;
        if (m_open.empty()) {
            // m_rootSeen keeps out a second root after the first has closed; it is then reported
            // as an unknown element.
            if (name == kRootElement && !m_rootSeen && StartRoot())
                started = Element::Root;
        } else {
            switch (m_open.back()) {
            case Element::Root:
                if (name == kSectionElement && StartSection())
                    started = Element::Section;
                else if (name == kBlockElement && StartBlock(true))
                    started = Element::Block;
                else if (name == kStreamElement && StartStream())
                    started = Element::Stream;
                break;
            case Element::Section:
                if (name == kBlockElement && StartBlock(false))
                    started = Element::Block;
                break;
            case Element::Block:
            case Element::Stream:
                if (name == kValueElement && StartValue())
                    started = Element::Value;
                break;
            case Element::Value:
                break;
            }
        }
        if (!started && m_fault.reason.empty())
            Fail("unknown element <" + std::string(name) + ">" +
                 (m_open.empty() ? std::string() : " in <" + std::string(ElementName(m_open.back())) + ">"));
        if (!started)
            return false;
        m_open.push_back(*started);
        return true;
    }

    static std::string_view ElementName(Element element)
    {
        switch (element) {
        case Element::Root:
            return kRootElement;
        case Element::Section:
            return kSectionElement;
        case Element::Block:
            return kBlockElement;
        case Element::Value:
            return kValueElement;
        case Element::Stream:
            return kStreamElement;
        }
        return {};
    }

    // The innermost open element tells what is ending; the tag name is not looked at. m_open must
    // therefore hold an element whenever this is called.
    bool End()
    {
        switch (m_open.back()) {
        case Element::Value: {
            BlockValue& value = m_values[m_valueCount - 1];
            std::swap(value.number, m_valueText);   // both keep their room for the next ones
            m_valueText.clear();
            if (!CheckText([&] { return "the value " + Quoted(value.name); }, value.number, kMaxValueBytes))
                return false;
            break;
        }
        case Element::Block:
            // The record is made here and not in StartBlock because the values arrive between the
            // two. Until then the block's attributes wait in the m_block members.
            m_records.AddBlock(m_currentSection, m_blockName, m_blockModel, m_blockDisplayName, m_blockHidden,
                               BlockValues());
            break;
        case Element::Stream:
            // The values are copied out because the next block or stream reuses the same places in
            // m_values.
            for (const BlockValue& value : BlockValues())
                m_report.streams.back().values.push_back({value.name, value.number, value.unit});
            break;
        // The current section need not be reset when a section closes: a block directly under the
        // root selects the outside section itself.
        case Element::Root:
        case Element::Section:
            break;
        }
        m_open.pop_back();
        return true;
    }

    bool StartRoot()
    {
        std::array<std::string_view, 2> attributes;
        if (!TakeAttributes(kRootAttributes, &attributes) || !CheckName("the simulator", attributes[0]) ||
            !CheckText([] { return std::string("the units"); }, attributes[1], kMaxNameBytes))
            return false;
        m_report.simulator = attributes[0];
        m_report.units = attributes[1];
        m_rootSeen = true;
        return true;
    }

    bool StartSection()
    {
        std::array<std::string_view, 1> attributes;
        if (!TakeAttributes(kSectionAttributes, &attributes) || !ClaimRecordName("a section", attributes[0]))
            return false;
        // The unnamed section for outside blocks does not use up the limit. With it and 999 named
        // sections the count is 1000, less 1 is 999, and one more named section still fits.
        if (m_records.SectionCount() - (m_outsideSection ? 1 : 0) >= kMaxSections)
            return Fail("more than " + std::to_string(kMaxSections) + " sections");
        m_currentSection = m_records.AddSection(attributes[0]);
        return true;
    }

    bool StartBlock(bool outsideSection)
    {
        std::array<std::string_view, 4> attributes;
        if (!TakeAttributes(kBlockAttributes, &attributes) || !ClaimRecordName("a block", attributes[0]))
            return false;
        const std::string_view name = attributes[0];
        if (!CheckText([&] { return "the model of " + Quoted(name); }, attributes[1], kMaxNameBytes) ||
            !CheckText([&] { return "the display name of " + Quoted(name); }, attributes[2], kMaxNameBytes))
            return false;
        const std::string_view hidden = attributes[3];
        if (!hidden.empty() && hidden != "yes" && hidden != "no")
            return Fail("\"hidden\" is neither \"yes\" nor \"no\"");
        // Counted before the comparison, so block 100,000 is accepted and block 100,001 refused.
        if (++m_blockCount > kMaxBlocks)
            return Fail("more than " + std::to_string(kMaxBlocks) + " blocks");
        if (outsideSection)
            m_currentSection = OutsideSection();
        // Copied into strings because the attribute views do not last until the block ends, when
        // they are needed.
        m_blockName = name;
        m_blockModel = attributes[1];
        m_blockDisplayName = attributes[2];
        m_blockHidden = hidden == "yes";
        StartValues("block");
        return true;
    }

    bool StartValue()
    {
        std::array<std::string_view, 2> attributes;
        if (!TakeAttributes(kValueAttributes, &attributes) || !CheckName("a value", attributes[0]))
            return false;
        const std::string_view name = attributes[0];
        if (!CheckText([&] { return "the unit of " + Quoted(name); }, attributes[1], kMaxNameBytes))
            return false;
        // Wrapping the literal in a string_view makes this compare the characters and not two
        // pointers.
        if (IsReservedValueName(name, m_valuesOwner == std::string_view("stream")))
            return Fail("the value name " + Quoted(name) + " is reserved");
        if (!ClaimValueName(name))
            return Fail("the value " + Quoted(name) + " is given twice");
        if (m_valueCount >= kMaxValuesPerBlock)
            return Fail("the " + std::string(m_valuesOwner) + " " + Quoted(m_blockName) + " has more than " +
                        std::to_string(kMaxValuesPerBlock) + " values");
        // The values of the blocks before keep their room: a block's value takes the place of
        // the one at its position in the block before.
        if (m_valueCount == m_values.size())
            m_values.emplace_back();
        // The place may still hold a value of an earlier block. Name and unit are overwritten here
        // and the number in End, so nothing old remains once the value has closed.
        BlockValue& value = m_values[m_valueCount++];
        value.name = name;
        value.unit = attributes[1];
        m_valueText.clear();
        return true;
    }

    // A block's first values are compared with each other directly, which costs less than
    // hashing and keeping their names; past those the names go into a set.
    bool ClaimValueName(std::string_view name)
    {
        // This view points into m_values and would dangle if the vector grew, so StartValue calls
        // this before it adds a place.
        const std::span<const BlockValue> values = BlockValues();
        if (values.size() < kValuesSearchedPlainly) {
            for (const BlockValue& value : values)
                if (value.name == name)
                    return false;
            return true;
        }
        // First reached at the 33rd value, when 32 are stored: their names are put into the set,
        // and then the new one is tried. From the 34th on the set is already filled.
        if (m_valueNames.empty())
            for (const BlockValue& value : values)
                m_valueNames.emplace(value.name);
        return m_valueNames.emplace(name).second;
    }

    // The values that follow belong to a block or a stream (named by m_blockName).
    void StartValues(const char* owner)
    {
        m_valuesOwner = owner;
        // Only the count goes back to zero; m_values keeps its size. The name set must be emptied,
        // or a name used in the block before would be refused as a repeat.
        m_valueCount = 0;
        if (!m_valueNames.empty())
            m_valueNames.clear();
    }

    bool StartStream()
    {
        std::array<std::string_view, 4> attributes;
        if (!TakeAttributes(kStreamAttributes, &attributes) || !CheckName("a stream", attributes[0]))
            return false;
        if (!CheckText([&] { return "the utility of " + Quoted(attributes[0]); }, attributes[3], kMaxNameBytes))
            return false;
        // Streams have a name set of their own, so a stream may bear the same name as a block.
        if (!m_streamNames.emplace(attributes[0]).second)
            return Fail("the stream " + Quoted(attributes[0]) + " is given twice");
        if (m_report.streams.size() >= kMaxStreams)
            return Fail("more than " + std::to_string(kMaxStreams) + " streams");
        Stream& stream = m_report.streams.emplace_back();
        stream.name = attributes[0];
        // The ends are not checked here, as their blocks may not have been read yet. Matching them
        // later against claimed names also holds them to the length and character rules for names.
        stream.fromBlock = attributes[1];
        stream.toBlock = attributes[2];
        stream.utility = attributes[3];
        m_streamLines.push_back(m_line);
        // For a stream this only serves the message about too many values.
        m_blockName = attributes[0];
        StartValues("stream");
        return true;
    }

    // The section that holds the blocks given outside any section, made when first needed.
    std::size_t OutsideSection()
    {
        // An optional is used because 0 is a valid section index. All outside blocks share this
        // one section, wherever they stand in the report.
        if (!m_outsideSection)
            m_outsideSection = m_records.AddSection({});
        return *m_outsideSection;
    }
    // The values of the block being read, as far as read.
    std::span<const BlockValue> BlockValues() const { return std::span<const BlockValue>(m_values.data(), m_valueCount); }

    std::string_view m_text;
    Report& m_report;
    int m_line = 0;   // of the event being read
    std::string_view m_name;   // of the element being started
    std::span<const Attribute> m_attributes;
    ReportFault m_fault;
    // The innermost element is last; empty before the root opens and after it closes.
    std::vector<Element> m_open;
    bool m_rootSeen = false;
    std::size_t m_currentSection = 0;
    std::optional<std::size_t> m_outsideSection;
    std::size_t m_blockCount = 0;
    ProcessRecordBuilder m_records;
    // The block being read; its record is made at its end.
    std::string m_blockName;
    std::string m_blockModel;
    std::string m_blockDisplayName;   // empty: none
    bool m_blockHidden = false;
    const char* m_valuesOwner = "block";
    std::vector<BlockValue> m_values;   // the first m_valueCount are the block's
    std::size_t m_valueCount = 0;
    std::unordered_set<std::string> m_recordNames;
    std::unordered_set<std::string> m_valueNames;   // of the current block, once it has many values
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
    // The order is fixed: the stream ends can be checked only when all names are known, and the
    // records are finished only for a report that passed both. On a fault the report is cleared,
    // so streams read before it do not reach the caller.
    if (parser.Parse() && parser.CheckStreamEnds()) {
        parser.FinishRecords();
        return true;
    }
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
