#include "imports/project_model/cards.h"

#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"

#include <algorithm>
#include <memory>

namespace projmodel {
namespace {

constexpr std::size_t kReaderCapacity = 65536;
constexpr const char* kShortSlot = "cards";
constexpr const char* kExtraSlot = "__$$__ALL_NB_CARDS_";

std::string ChunkSlot(int number) { return std::string(kShortSlot) + '-' + std::to_string(number); }

// Writes cards into a card text in place, one at a time, so that a card costs no allocation.
class CardWriter
{
public:
    explicit CardWriter(std::string& text) : m_text(text) {}

    void Begin() { m_cardStart = m_text.size(); }
    void Put(std::string_view text) { m_text.append(text); }
    void PutBlanks(std::size_t count) { m_text.append(count, ' '); }
    // A field's text: no "?" (it marks missing values only), no line break.
    // Every byte is replaced by a select rather than a branch, which the compiler does many
    // bytes at a time.
    void PutField(std::string_view text)
    {
        const std::size_t start = m_text.size();
        m_text.append(text);
        char* field = m_text.data() + start;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = field[i];
            field[i] = c == '?' ? '.' : (c == '\n' || c == '\r') ? ' ' : c;
        }
    }
    // A field cut or padded with blanks to its width.
    void PutField(std::string_view text, std::size_t width)
    {
        text = text.substr(0, width);
        PutField(text);
        PutBlanks(width - text.size());
    }
    // Cuts or pads the card to kCardWidth columns and ends its line.
    void End()
    {
        const std::size_t cardEnd = m_cardStart + kCardWidth;
        if (m_text.size() > cardEnd)
            m_text.resize(cardEnd);
        else
            m_text.append(cardEnd - m_text.size(), ' ');
        m_text += '\n';
    }

private:
    std::string& m_text;
    std::size_t m_cardStart = 0;
};

// The chunk texts of a card text of the chunked layout: the count line belongs to the first.
std::vector<std::string> Chunks(const std::string& text)
{
    int count = 1;
    std::string whole;
    for (;;) {
        whole = std::to_string(count) + '\n' + text;
        const int needed = static_cast<int>(whole.size() / kCardChunkSize) + 1;
        if (needed == count)
            break;
        count = needed;
    }
    std::vector<std::string> chunks;
    for (int i = 0; i < count; ++i)
        chunks.push_back(whole.substr(std::min(whole.size(), i * kCardChunkSize), kCardChunkSize));
    return chunks;
}

void RemoveChunkSlots(const char* file, const char* record, int from)
{
    for (int number = from; number < 10000; ++number) {
        CString ignored;
        if (!_vl_ld_10(file, record, ChunkSlot(number).c_str(), ignored))
            break;
        _vl_ld_24(file, record, ChunkSlot(number).c_str());
    }
}

} // namespace

bool WriteCardText(const char* file, const char* record, const std::string& text)
{
    if (text.size() < kCardChunkSize) {
        RemoveChunkSlots(file, record, 1);
        return _vl_ld_13(file, record, kShortSlot, text.c_str()) != 0;
    }
    _vl_ld_24(file, record, kShortSlot);
    const std::vector<std::string> chunks = Chunks(text);
    for (std::size_t i = 0; i < chunks.size(); ++i)
        if (!_vl_ld_13(file, record, ChunkSlot(static_cast<int>(i) + 1).c_str(), chunks[i].c_str()))
            return false;
    RemoveChunkSlots(file, record, static_cast<int>(chunks.size()) + 1);
    return true;
}

std::string ReadCardText(const char* file, const char* record)
{
    CString value;
    if (_vl_ld_10(file, record, kShortSlot, value)) {
        std::string text = value.str();
        CString extra;
        if (_vl_ld_10(file, record, kExtraSlot, extra)) {
            if (text.empty() || text.back() != '\n')
                text += '\n';
            text += extra.str();
        }
        return text;
    }
    std::string text;
    int expected = 2;
    for (int number = 1; number <= expected; ++number) {
        CString chunk;
        _vl_ld_10(file, record, ChunkSlot(number).c_str(), chunk);
        if (number == 1) {
            const std::string& first = chunk.str();
            const std::size_t lineEnd = first.find('\n');
            expected = static_cast<int>(baseobj::ParseNumber(first.substr(0, std::min<std::size_t>(lineEnd, 39))).value_or(0));
            text = lineEnd == std::string::npos ? std::string() : first.substr(lineEnd + 1);
        } else {
            text += chunk.str();
        }
        if (text.size() > kReaderCapacity - kCardChunkSize)
            break;
    }
    return text;
}

bool CardTextComplete(std::string_view cards, bool skipRLines)
{
    std::size_t start = 0;
    if (skipRLines && !cards.empty() && cards[0] == 'R') {
        const std::size_t firstEnd = cards.find('\n');
        if (firstEnd != std::string_view::npos) {
            start = firstEnd + 1;
            if (start < cards.size() && cards[start] == 'R') {
                const std::size_t secondEnd = cards.find('\n', start);
                if (secondEnd != std::string_view::npos)
                    start = secondEnd + 1;
            }
        }
    }
    return cards.find('?', start) == std::string_view::npos;
}

std::string BuildCardText(const std::string& project, const std::string& scenario, int classId,
                          const std::string& model, const std::string& objectKey, const std::vector<CardValue>& values)
{
    std::string text;
    text.reserve((3 + values.size()) * (kCardWidth + 1));   // one allocation for the usual card text
    CardWriter card(text);
    card.Begin();
    card.Put("R PROJECT ");
    card.PutField(project, 34);
    card.Put(" SCENARIO ");
    card.PutField(scenario);
    card.End();
    card.Begin();
    card.Put("R CLASS   ");
    card.PutField(std::to_string(classId), 10);
    card.Put(" MODEL ");
    card.PutField(model);
    card.End();
    card.Begin();
    card.Put("Q ");
    card.PutField(objectKey);
    card.End();
    for (const CardValue& value : values) {
        // "V", the slot (34 columns), the value (30), the unit (14); a longer value goes on in
        // continuation cards "+" of 78 columns each. A required value not given is "?".
        card.Begin();
        card.Put("V ");
        card.PutField(value.slot, 34);
        if (value.value.empty() && value.required) {
            card.Put("?");
            card.PutBlanks(29);
        } else {
            card.PutField(value.value, 30);
        }
        card.PutField(value.unit);
        card.End();
        const std::string_view given = value.value;
        for (std::size_t from = 30; from < given.size(); from += 78) {
            card.Begin();
            card.Put("+ ");
            card.PutField(given.substr(from, 78));
            card.End();
        }
    }
    return text;
}

} // namespace projmodel
