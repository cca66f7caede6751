// The band of the busy window: 24 cells through which a run of seven coloured cells travels one
// cell per tick, colour 1 leading, the cell behind colour 7 returning to grey; and the window's
// layout, computed from the screen size and the text metrics.
#pragma once

#include <array>

constexpr int BUSY_CELL_COUNT = 24;
constexpr int BUSY_COLOUR_COUNT = 7;
constexpr unsigned BUSY_TIMER_ID = 1234;
constexpr unsigned BUSY_TIMER_PERIOD_MS = 200;

class BusyBand
{
public:
    struct Step
    {
        std::array<int, BUSY_COLOUR_COUNT> drawn{};  // the cell of colour 1 to 7, in that order
        int erased = -1;                             // the cell returned to grey, -1 for none
    };

    // One tick: every colour moves one cell on (after cell 23 comes 0), then the cell behind
    // the run of the previous tick is erased.
    Step Advance();
    // Colour index of every cell: 0 grey, 1 to 7 the band colours.
    const std::array<int, BUSY_CELL_COUNT>& Cells() const { return m_cells; }

private:
    // Index 0 the cell to erase, 1 to 7 the cells of the seven colours.
    std::array<int, BUSY_COLOUR_COUNT + 1> m_positions{-1, 5, 4, 3, 2, 1, 0, -1};
    std::array<int, BUSY_CELL_COUNT> m_cells{};
};

struct BusyLayout
{
    static constexpr int kBorder = 5;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int margin = 0;
    int textHeight = 0;
    int charHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int bandTop = 0;
    std::array<int, BUSY_CELL_COUNT> cellLeft{};
};

// screenWidth/Height the screen's size; charHeight, externalLeading and averageCharWidth the
// metrics of the window's font.
BusyLayout ComputeBusyLayout(int screenWidth, int screenHeight, int charHeight, int externalLeading,
                             int averageCharWidth);

// The seven band colours (index 1 to 7) and the face colour (index 0), as 0xRRGGBB.
extern const std::array<unsigned, BUSY_COLOUR_COUNT + 1> kBusyColours;
