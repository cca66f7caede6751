// A record keeps its slots as lines in one block of bytes and hands out views of them. These tests
// run edits on records against a plain list of slots and check, after each edit, the slots, the
// file text they make and what that text reads back as.
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using objfile::Record;
using objfile::RecordSet;
using objfile::Slot;

struct ModelSlot
{
    std::string name, kind, value;
};

// One edit: set (name, kind, value) or, with remove, delete the slot.
struct Edit
{
    std::string name;
    std::string kind;
    std::string value;
    bool remove = false;
};

void ApplyToModel(std::vector<ModelSlot>* model, const Edit& edit)
{
    auto it = std::find_if(model->begin(), model->end(), [&](const ModelSlot& s) { return s.name == edit.name; });
    if (edit.remove) {
        if (it != model->end())
            model->erase(it);
        return;
    }
    const std::string kind = edit.kind.empty() ? "c" : edit.kind;
    if (it != model->end())
        *it = ModelSlot{edit.name, kind, edit.value};
    else
        model->push_back(ModelSlot{edit.name, kind, edit.value});
}

std::vector<ModelSlot> SlotsOf(const Record& record)
{
    std::vector<ModelSlot> slots;
    for (const Slot slot : record.Slots())
        slots.push_back(ModelSlot{std::string(slot.name), std::string(slot.kind), std::string(slot.value)});
    return slots;
}

bool operator==(const ModelSlot& a, const ModelSlot& b)
{
    return std::tie(a.name, a.kind, a.value) == std::tie(b.name, b.kind, b.value);
}

// Runs the edits on one record of a set, checking the record against the model after each, and
// the set's file text against a text read back after all.
void CheckEdits(const std::vector<Edit>& edits, const std::string& label)
{
    RecordSet set;
    set.Ensure("before");
    set.Ensure("edited");
    set.Find("before")->SetSlot("kept", "c", "as it was");
    std::vector<ModelSlot> model;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        Record& record = *set.Find("edited");
        if (edits[i].remove)
            record.RemoveSlot(edits[i].name);
        else
            record.SetSlot(edits[i].name, edits[i].kind, edits[i].value);
        ApplyToModel(&model, edits[i]);
        ASSERT_EQ(SlotsOf(record), model) << label << ", after edit " << i;
        for (const ModelSlot& slot : model)
            ASSERT_EQ(record.FindSlot(slot.name)->value, slot.value) << label << ", after edit " << i;
    }
    const std::string text = objfile::FormatObjectFile(set);
    RecordSet read;
    ASSERT_TRUE(objfile::ParseObjectFile(text, &read)) << label << "\n" << text;
    EXPECT_EQ(SlotsOf(*read.Find("edited")), model) << label;
    EXPECT_TRUE(read == set) << label << ": a record read back equals the one written";
    EXPECT_EQ(objfile::FormatObjectFile(read), text) << label << ": read back, it writes the same bytes";
}

TEST(ObjectRecords, EditsKeepSlotsInOrderAndWriteWhatReadsBack)
{
    const std::vector<std::pair<std::string, std::vector<Edit>>> cases = {
        {"rewritten with the same size in place", {{"a", "c", "12"}, {"b", "c", "34"}, {"a", "f", "56"}}},
        {"rewritten longer and shorter", {{"a", "c", "1"}, {"b", "c", "2"}, {"a", "c", "longer value"}, {"b", "", ""}}},
        {"kind of another size", {{"a", "c", "1"}, {"b", "c", "2"}, {"a", "real", "1"}}},
        {"removed in the middle, then last, then added again",
         {{"a", "c", "1"}, {"b", "c", "2"}, {"c", "c", "3"}, {"b", "", "", true}, {"c", "", "", true}, {"b", "c", "again"}}},
        {"bytes to escape in every field",
         {{"tab\tname", "c", "line\nfeed"}, {"plain", "c", "back\\slash"}, {"k", "\x01", "\x7f"}, {"plain", "c", "now plain"}}},
        {"an escaped slot rewritten plain, then removed",
         {{"a", "c", "x\ty"}, {"b", "c", "2"}, {"a", "c", "xy"}, {"a", "", "", true}}},
        {"empty names and values", {{"", "c", ""}, {"a", "c", ""}, {"", "c", "filled"}}},
    };
    for (const auto& [label, edits] : cases)
        CheckEdits(edits, label);
}

TEST(ObjectRecords, ManyRewritesOfALargeRecordKeepEverySlot)
{
    // Rewrites of changing sizes leave old lines behind until the record tidies its bytes; slots
    // past the plain search are found through the index.
    std::vector<Edit> edits;
    for (int i = 0; i < 100; ++i)
        edits.push_back({"slot " + std::to_string(i), "c", std::to_string(i)});
    for (int round = 0; round < 30; ++round)
        for (int i = round % 7; i < 100; i += 7)
            edits.push_back({"slot " + std::to_string(i), round % 2 ? "f" : "c", std::string(round % 5 + 1, 'v')});
    for (int i = 0; i < 100; i += 3)
        edits.push_back({"slot " + std::to_string(i), "", "", true});
    CheckEdits(edits, "many rewrites");
}

TEST(ObjectRecords, EntriesTakenOutNearEitherEndKeepTheOrderOfWhatStays)
{
    // A list whose first entries are taken out and added again at its end (a component copied
    // again), then entries taken out near its start, its end and its middle, in a list searched
    // from its start and in one found through its index.
    for (const int entries : {10, 100}) {
        std::vector<Edit> edits;
        const auto entry = [](int i) { return "entry " + std::to_string(i); };
        for (int i = 0; i < entries; ++i)
            edits.push_back({entry(i), "c", std::to_string(i)});
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < entries; ++i) {
                edits.push_back({entry(i), "", "", true});
                edits.push_back({entry(i), "c", "again " + std::to_string(round)});
            }
        for (int i = 1; i < entries / 2; i += 2)
            edits.push_back({entry(i), "", "", true});
        for (int i = entries - 1; i > entries - 6; --i)
            edits.push_back({entry(i), "", "", true});
        edits.push_back({entry(entries / 2 + 2), "", "", true});
        edits.push_back({entry(1), "c", "back"});
        CheckEdits(edits, "a list of " + std::to_string(entries));
    }
}

TEST(ObjectRecords, ARecordShrinkingPastThePlainSearchAndGrowingAgainFindsEverySlot)
{
    // A record of a few dozen slots is searched from its start; a larger one keeps an index of
    // its names, which removals shift and which goes and comes back with the record's size.
    std::vector<Edit> edits;
    for (int i = 0; i < 40; ++i)
        edits.push_back({"slot " + std::to_string(i), "c", std::to_string(i)});
    for (int i = 0; i < 40; i += 4)
        edits.push_back({"slot " + std::to_string(i), "", "", true});
    for (int i = 40; i < 45; ++i)
        edits.push_back({"slot " + std::to_string(i), "c", std::to_string(i)});
    edits.push_back({"slot 0", "c", "back"});
    CheckEdits(edits, "shrinking and growing");
}

TEST(ObjectRecords, ALargeRecordKeepsEverySlotThroughCopiesAndRemovals)
{
    Record record("big");
    const std::string value(48, 'v');
    constexpr int kSlots = 5000;
    for (int i = 0; i < kSlots; ++i)
        record.SetSlot("slot " + std::to_string(i), "c", value + std::to_string(i));
    Record copy = record;
    EXPECT_TRUE(copy == record);
    for (int i = 0; i < kSlots; i += 100)
        ASSERT_TRUE(copy.RemoveSlot("slot " + std::to_string(i)));
    EXPECT_EQ(copy.SlotCount(), std::size_t{kSlots - kSlots / 100});
    for (int i = 1; i < kSlots; i += 7) {
        if (i % 100 == 0)
            continue;
        ASSERT_EQ(copy.FindSlot("slot " + std::to_string(i))->value, value + std::to_string(i)) << i;
    }
    EXPECT_FALSE(copy.FindSlot("slot 4900"));
    EXPECT_EQ(record.FindSlot("slot 4900")->value, value + "4900") << "the copy's removals reach the original";

    // A slot taken out of the middle and set again goes last; the others keep their order and
    // are found where they now stand.
    ASSERT_TRUE(copy.RemoveSlot("slot 2501"));
    copy.SetSlot("slot 2501", "c", "last");
    std::vector<std::string> expected;
    for (int i = 0; i < kSlots; ++i)
        if (i % 100 != 0 && i != 2501)
            expected.push_back("slot " + std::to_string(i));
    expected.push_back("slot 2501");
    std::vector<std::string> order;
    for (const Slot slot : copy.Slots())
        order.emplace_back(slot.name);
    EXPECT_EQ(order, expected);
    for (const char* name : {"slot 1", "slot 2502", "slot 4999", "slot 2501"})
        EXPECT_EQ(copy.FindSlot(name)->name, name);
    EXPECT_EQ(copy.FindSlot("slot 2501")->value, "last");
}

// A copy under another name with room at its end, for a record with and without its name index
// (a few slots, then past the plain search): the same slots in the same order, slots added to it
// found with every copied one, the original untouched.
TEST(ObjectRecords, ARenamedCopyWithRoomKeepsTheSlotsAndTakesMore)
{
    for (const int slots : {3, 200}) {
        Record original("original");
        for (int i = 0; i < slots; ++i)
            original.SetSlot("slot " + std::to_string(i), "c", "value " + std::to_string(i));
        Record copy(original, "copy", 2, 64);
        EXPECT_EQ(copy.Name(), "copy");
        EXPECT_EQ(SlotsOf(copy), SlotsOf(original)) << slots;
        for (int added = 0; added < 5; ++added)
            copy.SetSlot("added " + std::to_string(added), "c", std::string(40, 'a'));
        copy.SetSlot("slot 1", "c", "rewritten");
        for (int i = 0; i < slots; ++i)
            ASSERT_TRUE(copy.FindSlot("slot " + std::to_string(i))) << slots << ": slot " << i;
        EXPECT_EQ(copy.FindSlot("slot 1")->value, "rewritten");
        EXPECT_EQ(copy.FindSlot("added 4")->value, std::string(40, 'a'));
        EXPECT_EQ(copy.SlotCount(), std::size_t(slots + 5));
        EXPECT_EQ(original.SlotCount(), std::size_t(slots)) << "the copy's additions reach the original";
        EXPECT_EQ(original.FindSlot("slot 1")->value, "value 1");
        EXPECT_FALSE(original.FindSlot("added 0"));
    }
}

TEST(ObjectRecords, ASetOfManyRecordsFindsEachAfterRemovalsAndReadsBackWhatItWrote)
{
    RecordSet set;
    constexpr int kRecords = 3000;
    for (int i = 0; i < kRecords; ++i)
        set.Ensure("record " + std::to_string(i)).SetSlot("number", "c", std::to_string(i));
    RecordSet read;
    ASSERT_TRUE(objfile::ParseObjectFile(objfile::FormatObjectFile(set), &read));
    EXPECT_TRUE(read == set);
    // The first, one in the middle, one a few before the end, the last.
    const std::vector<int> removed = {0, 1500, 2990, 2999};
    for (const int i : removed)
        ASSERT_TRUE(set.Remove("record " + std::to_string(i)));
    EXPECT_EQ(set.Records().size(), kRecords - removed.size());
    for (int i = 0; i < kRecords; ++i) {
        const Record* record = set.Find("record " + std::to_string(i));
        if (std::find(removed.begin(), removed.end(), i) != removed.end()) {
            EXPECT_FALSE(record) << i;
            continue;
        }
        ASSERT_TRUE(record) << i;
        ASSERT_EQ(record->FindSlot("number")->value, std::to_string(i));
    }
    // A copy finds its own records: what it takes out and renews leaves the original alone.
    RecordSet copy = set;
    ASSERT_TRUE(copy.Remove("record 1000"));
    copy.Ensure("record 1000").SetSlot("number", "c", "renewed");
    EXPECT_EQ(copy.Records().back().Name(), "record 1000") << "a renewed record goes to the end";
    EXPECT_EQ(copy.Find("record 1000")->FindSlot("number")->value, "renewed");
    EXPECT_EQ(set.Find("record 1000")->FindSlot("number")->value, "1000");
    EXPECT_EQ(std::next(set.Records().begin(), 999)->Name(), "record 1000") << "the original keeps its order";
    copy = set;
    EXPECT_TRUE(copy == set);
    EXPECT_EQ(copy.Find("record 2998")->FindSlot("number")->value, "2998");
}

TEST(ObjectRecords, SlotViewsOutliveTheirRecordMovingInItsSet)
{
    // A slot's fields stay valid until its own record changes: records added to the set, which
    // move the records already there, leave them alone, short slots included.
    RecordSet set;
    set.Ensure("first").SetSlot("k", "c", "v");
    const Slot slot = *set.Find("first")->FindSlot("k");
    for (int i = 0; i < 100; ++i)
        set.Ensure("record " + std::to_string(i)).SetSlot("k", slot.kind, slot.value);
    EXPECT_EQ(slot.name, "k");
    EXPECT_EQ(slot.value, "v");
    EXPECT_EQ(set.Find("record 99")->FindSlot("k")->value, "v");
}

TEST(ObjectRecords, SlotsSetFromTheirOwnRecordsBytes)
{
    // A slot's fields are views of its record's bytes (valid until the record changes), which a
    // longer rewrite may move while it copies them.
    Record record("r");
    record.SetSlot("source", "c", "a value long enough to be moved when the bytes grow");
    record.SetSlot("short", "c", "s");
    for (int i = 0; i < 5; ++i) {
        Slot source = *record.FindSlot("source");
        record.SetSlot("short", source.kind, source.value);
        source = *record.FindSlot("source");
        record.SetSlot(source.name, "c", source.value);
        const Slot copied = *record.FindSlot("short");
        record.SetSlot("copy " + std::to_string(i), copied.kind, copied.value);
    }
    EXPECT_EQ(record.FindSlot("short")->value, "a value long enough to be moved when the bytes grow");
    EXPECT_EQ(record.FindSlot("copy 4")->value, record.FindSlot("source")->value);
    EXPECT_EQ(record.SlotCount(), 7u);
}

TEST(ObjectRecords, RecordsEqualWhateverWayTheirSlotsWereMade)
{
    // The merge of two programs' changes compares records: one read from a file and one built by
    // rewrites hold their bytes differently and are still equal when their slots are.
    Record built("r");
    built.SetSlot("a", "c", "first");
    built.SetSlot("b", "c", "2");
    built.SetSlot("a", "c", "1");   // its line moves to the end of the bytes
    RecordSet set;
    set.Add(built);
    RecordSet read;
    ASSERT_TRUE(objfile::ParseObjectFile(objfile::FormatObjectFile(set), &read));
    EXPECT_TRUE(*read.Find("r") == built);
    Record other = built;
    other.SetSlot("b", "c", "3");
    EXPECT_FALSE(*read.Find("r") == other);
    Record reordered("r");
    reordered.SetSlot("b", "c", "2");
    reordered.SetSlot("a", "c", "1");
    EXPECT_FALSE(*read.Find("r") == reordered) << "the order of slots counts";
}

} // namespace
