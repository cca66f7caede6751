// How a printed basis tree is cut into pages: each page shows the title in its fourth line from the
// top and the page number near its foot, and as many tree lines as fit between them.
#pragma once

// Lines the title and the foot take from every page.
constexpr int kTreePageFrameLines = 8;

// The tree lines one page holds: the printable height taken to screen pixels (the tree is printed
// at its size on the screen), over the line height, less the frame's lines; at least one, so a
// small printable area still prints every line, one a page.
int TreeLinesPerPage(int printableHeight, int printerDpi, int screenDpi, int itemHeight);
// The pages for lines tree lines; one page for an empty tree.
int TreePageCount(int lines, int linesPerPage);
