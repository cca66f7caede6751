// String lists split from texts, and slot lists kept as two lists in step.
#include "imports/list/list2.h"
#include "imports/list/strlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks splitting a text into a CStrList, and the list2 functions that treat two such lists as
// one table, where a name and its value share an index. Those functions rely on both lists having
// the same length and change nothing when they differ. Entries copies a list into a vector, so
// order and content are compared in one step.
std::vector<std::string> Entries(const CStrList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetAt(i).str());
    return entries;
}

struct SplitCase
{
    const char* text;
    char separator;
    std::vector<std::string> expected;
};

TEST(StrListTest, AddTextListSplitsAtTheSeparator)
{
    // A separator ends an entry, so "a;b;" gives two and ";" gives one empty entry, while an empty
    // text gives none. An empty entry in the middle, as in "a||b|c", is kept.
    const SplitCase cases[] = {
        {"*.d0?;*.vl?;*.xls", ';', {"*.d0?", "*.vl?", "*.xls"}},
        {"a;b;", ';', {"a", "b"}},
        {"a||b|c", '|', {"a", "", "b", "c"}},
        {";", ';', {""}},
        {"", ';', {}},
        {"one line\nsecond\n", '\n', {"one line", "second"}},
    };
    for (const SplitCase& c : cases) {
        CStrList list;
        // An entry put in beforehand shows that splitting appends and does not clear the list.
        list.AddTail("kept");
        // Returns the entries added, not the list's length: the first case gives 3 while the list
        // then holds 4.
        EXPECT_EQ(list.AddTextList(c.text, c.separator), static_cast<int>(c.expected.size())) << c.text;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Entries(list), expected) << c.text;
    }
    CStrList list;
    EXPECT_EQ(list.AddTextList(nullptr, ';'), 0);
}

TEST(SlotListTest, SlotsAreSetReadAndRemovedInStep)
{
    CStrList names;
    CStrList values;
    EXPECT_EQ(list2_add_slot_value(&names, &values, "Map basis", "Default"), 1);
    EXPECT_EQ(list2_add_slot_value(&names, &values, "Map and size", "Yes"), 1);
    EXPECT_EQ(list2_add_slot_value(&names, &values, "Map basis", "Last Session"), 1) << "replaced in place";
    EXPECT_EQ(Entries(names), (std::vector<std::string>{"Map basis", "Map and size"}));
    EXPECT_EQ(Entries(values), (std::vector<std::string>{"Last Session", "Yes"}));

    // A lookup that misses clears the value, so a caller cannot take an old one for the slot's.
    CString value = "stale";
    EXPECT_EQ(list2_get_slot_value(&names, &values, "Map basis", value), 1);
    EXPECT_EQ(value, "Last Session");
    EXPECT_EQ(list2_get_slot_value(&names, &values, "map basis", value), 0) << "names compare exactly";
    EXPECT_EQ(value, "");

    EXPECT_EQ(list2_delete_slot(&names, &values, "Map basis"), 1);
    EXPECT_EQ(list2_delete_slot(&names, &values, "Map basis"), 0);
    EXPECT_EQ(Entries(names), (std::vector<std::string>{"Map and size"}));
    // The value at the removed name's index went with it; otherwise "Yes" would slip out of step
    // with "Map and size".
    EXPECT_EQ(Entries(values), (std::vector<std::string>{"Yes"}));

    // These two work on a single list. Used on one half of a pair they would leave the other half
    // longer.
    EXPECT_EQ(list2_member(&values, "Yes"), 1);
    EXPECT_EQ(list2_delete_item(&values, "Yes"), 1);
    EXPECT_EQ(list2_member(&values, "Yes"), 0);
}

TEST(SlotListTest, MissingOrUnevenListsChangeNothing)
{
    CStrList names;
    CStrList values;
    names.AddTail("cards");
    CString value;
    EXPECT_EQ(list2_add_slot_value(&names, nullptr, "a", "1"), 0);
    EXPECT_EQ(list2_add_slot_value(&names, &values, "a", "1"), 0) << "a name without a value";
    // The name is there but no value stands at its index, so the lengths are checked before the
    // name is looked up or removed.
    EXPECT_EQ(list2_delete_slot(&names, &values, "cards"), 0);
    EXPECT_EQ(list2_get_slot_value(&names, &values, "cards", value), 0);
    EXPECT_EQ(Entries(names), (std::vector<std::string>{"cards"}));
    EXPECT_EQ(values.GetCount(), 0);
    EXPECT_EQ(list2_member(nullptr, "cards"), 0);
    EXPECT_EQ(list2_delete_item(nullptr, "cards"), 0);
}

} // namespace
