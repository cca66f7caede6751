// The plain toolkit work the list and tree benchmarks measure our controls against: the same
// rows and texts put into the toolkit's own item model and tree widget. Built into the benchmark
// program only (bench/CMakeLists.txt), so the toolkit stays behind platform/.
#pragma once

#include <string>
#include <vector>

namespace plainqt {

// Seconds to fill a plain item model of rows x columns, each cell the text of its row number
// counted down from rows.
double TimeStandardModelFill(int rows, int columns);

struct TreeSeconds
{
    double add = 0;
    double update = 0;
};

// A shown tree widget of one root, one source, `areas` areas and one item per text spread over
// the areas round robin, each with one of `imageCount` coloured 16x16 icons: the seconds to add
// and expand everything, and to retitle every item "<text> (evaluated)".
TreeSeconds TimeTreeWidget(const std::vector<std::string>& texts, int areas, int imageCount);

} // namespace plainqt
