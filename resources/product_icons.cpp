// The program's own icons 372, 373 and 375, one per edition family, 48 by 48 in the XPM form:
// a tile in the edition's colour with a distillation column piped to a stack of coins. The three
// share the drawing and differ in the tile's colours ('t' the tile, 'd' its rim).
#include "resources/product_icons.h"

#include "platform/imagelist.h"

#include <array>

namespace resources {

namespace {

constexpr int kColours = 8;
constexpr int kRows = 48;

// The drawing: '.' transparent, 'k' outline, 'w' column, 'g' trays, 'y' and 'o' the coins.
constexpr std::array<const char*, kRows> kDrawing = {
    "................................................",
    "......dddddddddddddddddddddddddddddddddddd......",
    "....dddddttttttttttttttttttttttttttttttddddd....",
    "...dddttttttttttttttttttttttttttttttttttttddd...",
    "..ddttttttttttttttttttttttttttttttttttttttttdd..",
    "..ddttttttttttttttttttttttttttttttttttttttttdd..",
    ".ddtttttttttkkkkkktttttttttttttttttttttttttttdd.",
    ".ddttttttttkkkkkkkkttttttttttttttttttttttttttdd.",
    ".ddtttttttkkwwwwwwkktttttttttttttttttttttttttdd.",
    ".dtttttttkkwwwwwwwwkktttttttttttttttttttttttttd.",
    ".dtttttttkkwwwwwwwwkkkkkkkkkkkkkkkttttttttttttd.",
    ".dtttttttkkwwwwwwwwkkkkkkkkkkkkkkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwgggggggggktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwgggggggggktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttkkttttttttttttd.",
    ".dtttttttkwwwwwwwwwwktttttttttttttttttttttttttd.",
    ".dtttttttkwwwwwwwwwwkttttttttooooooooootttttttd.",
    ".dtttttttkwwwwwwwwwwktttttooooyyyyyyyyoooottttd.",
    ".dtttttttkwwwwwwwwwwkttttoooyyyyyyyyyyyyoootttd.",
    ".dtttttttkwgggggggggkttttooyyyyyyyyyyyyyyootttd.",
    ".dtttttttkwwwwwwwwwwkttttooyyyyyyyyyyyyyyootttd.",
    ".dtttttttkwwwwwwwwwwkttttoooyyyyyyyyyyyyoootttd.",
    ".dtttttttkwwwwwwwwwwktttttooooyyyyyyyyoooottttd.",
    ".dtttttttkwwwwwwwwwwkttttoooyooooooooooyoootttd.",
    ".dtttttttkwwwwwwwwwwkttttooyyyyyyyyyyyyyyootttd.",
    ".dtttttttkwgggggggggktttoooyyyyyyyyyyyyyyooottd.",
    ".dtttttttkwwwwwwwwwwktttooooyyyyyyyyyyyyoooottd.",
    ".dtttttttkwwwwwwwwwwktttooooooyyyyyyyyoooooottd.",
    ".dtttttttkwwwwwwwwwwkttttoooyooooooooooyoootttd.",
    ".dtttttttkkwwwwwwwwkkttttooyyyyyyyyyyyyyyootttd.",
    ".dtttttttkkwwwwwwwwkktttoooyyyyyyyyyyyyyyooottd.",
    ".dtttttttkkwwwwwwwwkktttooooyyyyyyyyyyyyoooottd.",
    ".ddtttttttkkwwwwwwkkttttooooooyyyyyyyyooooootdd.",
    ".ddttttttttkkkkkkkkttttttttttoooooooooottttttdd.",
    ".ddtttttttttkkkkkktttttttttttttttttttttttttttdd.",
    "..ddttttttttttttttttttttttttttttttttttttttttdd..",
    "..ddttttttttttttttttttttttttttttttttttttttttdd..",
    "...dddttttttttttttttttttttttttttttttttttttddd...",
    "....dddddttttttttttttttttttttttttttttttddddd....",
    "......dddddddddddddddddddddddddddddddddddd......",
    "................................................",
};

// The XPM lines of one icon: the header, the colours, then the drawing.
struct ProductIcon
{
    std::array<const char*, 1 + kColours + kRows> lines;

    constexpr ProductIcon(const char* tile, const char* rim) : lines{}
    {
        const std::array<const char*, 1 + kColours> head = {
            "48 48 8 1", ". c None", "k c #303030", "w c #FFFFFF", "g c #8A8A8A", "y c #F2C94C", "o c #B8862B",
            tile, rim};
        for (std::size_t i = 0; i < head.size(); ++i)
            lines[i] = head[i];
        for (std::size_t i = 0; i < kDrawing.size(); ++i)
            lines[head.size() + i] = kDrawing[i];
    }
};

// Blue for the Plexo, TQN and Tessary editions, green for Zov, red for RXT.
constexpr ProductIcon kDefaultProductIcon("t c #2F6DB5", "d c #1D4A80");
constexpr ProductIcon kZovProductIcon("t c #2E8B57", "d c #1C5E3A");
constexpr ProductIcon kRxtProductIcon("t c #B5452F", "d c #7E2C1D");

} // namespace

void RegisterProductIcons()
{
    platform::RegisterIconResource(IDI_PRODUCT_DEFAULT, kDefaultProductIcon.lines.data());
    platform::RegisterIconResource(IDI_PRODUCT_ZOV, kZovProductIcon.lines.data());
    platform::RegisterIconResource(IDI_PRODUCT_RXT, kRxtProductIcon.lines.data());
}

} // namespace resources
