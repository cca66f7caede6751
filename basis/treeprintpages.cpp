/*
 * Turns a printable height into tree lines and a number of lines into whole pages.
 */
#include "basis/treeprintpages.h"

#include <algorithm>

int TreeLinesPerPage(int printableHeight, int printerDpi, int screenDpi, int itemHeight)
{
    if (printableHeight <= 0 || printerDpi <= 0 || screenDpi <= 0 || itemHeight <= 0)
        return 1;
    // 6000 printer units at 600 dpi are 960 pixels at 96 dpi; lines of 16 pixels give 60 - 8 = 52.
    // The product is taken in 64 bits so it cannot overflow an int.
    const long long screenHeight = static_cast<long long>(printableHeight) * screenDpi / printerDpi;
    return static_cast<int>(std::max<long long>(1, screenHeight / itemHeight - kTreePageFrameLines));
}

int TreePageCount(int lines, int linesPerPage)
{
    // Rounds up without a remainder test: 53 lines at 52 a page give 52 / 52 + 1 = 2.
    return (std::max(lines, 1) - 1) / std::max(linesPerPage, 1) + 1;
}
