// What the P&ID mapping dialog shows in each of its modes: caption, texts, hidden and disabled
// controls and the filter's entries.
#pragma once

#include <vector>

struct PidControlText
{
    int id;
    const char* text;
};

struct PidMappingLayout
{
    int mode;
    const char* caption;
    // The texts that replace the template's.
    std::vector<PidControlText> texts;
    std::vector<int> hidden;
    std::vector<int> disabled;
    // The filter's entries after "----Refresh the list boxes----".
    std::vector<const char*> filters;
    // What the action button reads before a mapping row is clicked, and after.
    const char* mapText;
    const char* unmapText;
    // The question before everything is un-mapped.
    const char* unmapAllQuestion;
};

constexpr const char* kPidFilterRefresh = "----Refresh the list boxes----";

// The layout of mode 1, 2 or 3; mode 1's for any other number.
const PidMappingLayout& PidMappingLayoutOf(int mode);
// The text a control shows in the mode before anything is clicked (a pane its header); null
// when the layout keeps the template's.
const char* PidLayoutText(const PidMappingLayout& layout, int id);
