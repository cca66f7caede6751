/*
 * Moves the coloured run along the cells of the busy window and works out that window's
 * measurements. Advance keeps the positions and the cell colours in step, while ComputeBusyLayout
 * is plain arithmetic without state.
 */
#include "controller/busyband.h"

#include <algorithm>

const std::array<unsigned, BUSY_COLOUR_COUNT + 1> kBusyColours = {
    0xC0C0C0, 0xBF0000, 0x7F4040, 0xBFBF00, 0x00BF00, 0x40407F, 0x0000BF, 0xBF00BF};

BusyBand::Step BusyBand::Advance()
{
    Step step;
    for (int colour = 1; colour <= BUSY_COLOUR_COUNT; ++colour) {
        int& cell = m_positions[colour];
        cell = (cell + 1) % BUSY_CELL_COUNT;
        m_cells[cell] = colour;
        step.drawn[colour - 1] = cell;
    }
    // On the first tick colour 1 goes from cell 5 to 6 and colour 7 from -1 to 0, with nothing to
    // erase; the second tick erases cell 0.
    if (m_positions[0] >= 0) {
        m_cells[m_positions[0]] = 0;
        step.erased = m_positions[0];
    }
    m_positions[0] = m_positions[BUSY_COLOUR_COUNT];
    return step;
}

BusyLayout ComputeBusyLayout(int screenWidth, int screenHeight, int charHeight, int externalLeading,
                             int averageCharWidth)
{
    BusyLayout l;
    const int lineHeight = charHeight + externalLeading;
    l.charHeight = charHeight;
    l.margin = 3 * averageCharWidth;
    l.textHeight = 3 * lineHeight;
    l.cellHeight = lineHeight;
    // With charHeight 16, no leading and average width 7, the margin is 21 and the height 64 + 16
    // + 10 + 42 = 132, so the width is at most 396.
    l.height = 4 * lineHeight + charHeight + 2 * BusyLayout::kBorder + 6 * averageCharWidth;
    l.width = std::min(3 * l.height, screenWidth / 2);
    l.cellWidth = std::max(1, (l.width - 2 * (BusyLayout::kBorder + l.margin) - 46) / BUSY_CELL_COUNT);
    l.left = (screenWidth - l.width) / 2;
    l.top = (screenHeight - l.height) / 2;
    const int inner = BusyLayout::kBorder + l.margin;
    l.bandTop = inner + l.textHeight / 2 + l.textHeight / 2 + charHeight;
    for (int i = 0; i < BUSY_CELL_COUNT; ++i)
        l.cellLeft[i] = inner + i * (l.cellWidth + 3);
    return l;
}
