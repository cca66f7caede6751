#include "controller/itemcards.h"

namespace itemcards {

namespace {

constexpr std::size_t kRemoveColumn = 63;   // columns 64-69, counted from 1
constexpr std::size_t kDrawingColumn = 20;  // column 21
constexpr const char* kRemoveMark = "REMOVE";
constexpr std::size_t kRemoveMarkLength = 6;

// Fills the line that starts at start with blanks up to width characters, before its line break.
void PadLine(std::string& cards, std::size_t start, std::size_t width)
{
    std::size_t end = cards.find('\n', start);
    if (end == std::string::npos)
        end = cards.size();
    if (end - start < width)
        cards.insert(end, width - (end - start), ' ');
}

std::size_t KeyCardStart(const std::string& cards)
{
    if (cards.empty() || cards.front() != 'R')
        return 0;
    const std::size_t keyCard = cards.find("\nQ");
    return keyCard == std::string::npos ? 0 : keyCard + 1;
}

} // namespace

void MarkRemoved(std::string& cards)
{
    const std::size_t start = KeyCardStart(cards);
    PadLine(cards, start, kRemoveColumn + kRemoveMarkLength);
    cards.replace(start + kRemoveColumn, kRemoveMarkLength, kRemoveMark);
}

void MarkDrawing(std::string& cards, char mark)
{
    PadLine(cards, 0, kDrawingColumn + 1);
    cards[kDrawingColumn] = mark;
}

} // namespace itemcards
