// The drag payloads as bytes: the internal payload written and read back, the equipment markers,
// and what a payload from outside may not carry.
#include "controller/dragpayload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dragpayload::ReadEquipmentCode;
using dragpayload::ReadIds;
using dragpayload::ReadSource;

// The window number that a payload must name to be accepted. Internal writes it out as 77, so the
// two have to change together.
constexpr long kWindow = 77;

// Two empty lines stand between the window number and the ids. For "Plant" and "12ld" the text
// ends in "77\n\n\n12ld".
std::string Internal(const std::string& project, const std::string& ids)
{
    return "ZOV Tree View\n" + project + "\n77\n\n\n" + ids;
}

TEST(DragPayload, IdsTwelveAndSevenAreWrittenByteForByteAndReadBack)
{
    const std::string text = dragpayload::InternalText("ZOV Component List View", "Plant", kWindow, {12, 7});
    EXPECT_EQ(text, "ZOV Component List View\nPlant\n77\n\n\n12ld\n7ld");
    CString view;
    std::vector<DWORD_PTR> ids;
    ASSERT_TRUE(ReadIds(text + std::string(10, '\0') + "\n99ld", "Plant", kWindow, view, ids))
        << "the text ends at its first zero byte";
    EXPECT_EQ(view.str(), "ZOV Component List View");
    EXPECT_EQ(ids, (std::vector<DWORD_PTR>{12, 7}));
}

TEST(DragPayload, TheSourceMustBeThisProjectInAnyCaseAndThisWindow)
{
    // The project name is compared without regard to case, the window number exactly: 78 is
    // refused, and so is a block that ends before the window's line.
    struct Case
    {
        std::string block;
        bool taken;
    };
    const Case cases[] = {
        {Internal("Plant", ""), true},
        {Internal("pLANT", ""), true},
        {Internal("Other", ""), false},
        {"ZOV Tree View\nPlant\n78\n\n", false},
        {"ZOV Tree View\nPlant", false},
        {"", false},
    };
    for (const Case& c : cases) {
        CString view;
        EXPECT_EQ(ReadSource(c.block, "Plant", kWindow, view), c.taken) << c.block;
    }
}

TEST(DragPayload, IdLinesAreReadToTheirFirstNonDigitAndOverflowRefusesThePayload)
{
    struct Case
    {
        std::string block;
        bool read;
        std::vector<DWORD_PTR> ids;
    };
    // In the first case "12ld" gives 12, the empty line and "x5" have no leading digit, and a zero
    // id is dropped. 4294967295 is the largest 32-bit value; one more refuses the whole payload,
    // not just its line.
    const Case cases[] = {
        {Internal("Plant", "12ld\n\nx5\n0ld\n4294967295ld"), true, {12, 4294967295u}},
        {Internal("Plant", "4294967296ld"), false, {}},
        {Internal("Plant", "123456789012345678901234567890"), false, {}},
        {"ZOV Tree View\nPlant\n77\n\n", false, {}},
        {Internal("Other", "12ld"), false, {}},
    };
    for (const Case& c : cases) {
        CString view;
        std::vector<DWORD_PTR> ids;
        EXPECT_EQ(ReadIds(c.block, "Plant", kWindow, view, ids), c.read) << c.block;
        // A refused payload must leave the id list empty.
        EXPECT_EQ(ids, c.ids) << c.block;
    }
}

TEST(DragPayload, TheEquipmentCodeStandsBetweenTheFirstTwoMarkers)
{
    struct Case
    {
        std::string block;
        const char* code;   // null: none
    };
    const std::string longest(dragpayload::kMaxItemCodeLength, 'C');
    // A marker at the very start of the block does not count, so the first case has no code while
    // the second, with an "x" before it, has one. The last case gives its length, 8, because the
    // string would otherwise end at its zero byte.
    const Case cases[] = {
        {"@#DCP@#", nullptr},
        {"x@#DCP CENTRIF@#rest@#more", "DCP CENTRIF"},
        {"x@#@#", nullptr},
        {"x@#DCP", nullptr},
        {"x@#" + longest + "@#", longest.c_str()},
        {"x@#" + longest + "C@#", nullptr},
        {"x@#DC\tP@#", nullptr},
        {std::string("x@#D\0P@#", 8), nullptr},
    };
    for (const Case& c : cases) {
        CString code;
        EXPECT_EQ(ReadEquipmentCode(c.block, code), c.code != nullptr) << c.block;
        EXPECT_EQ(code.str(), c.code ? c.code : "") << c.block;
    }
}

TEST(DragPayload, OversizeBlocksAreRefused)
{
    std::string internal = Internal("Plant", "5ld");
    // The padding is zero bytes, where the text ends anyway, so only the size of the block can be
    // the reason for the refusal.
    internal.resize(dragpayload::kMaxInternalBytes + 1, '\0');
    CString view;
    std::vector<DWORD_PTR> ids;
    EXPECT_FALSE(ReadIds(internal, "Plant", kWindow, view, ids));
    EXPECT_FALSE(ReadSource(internal, "Plant", kWindow, view));
    std::string equipment = "x@#DCP@#";
    equipment.resize(dragpayload::kMaxEquipmentBytes + 1, '\0');
    CString code;
    EXPECT_FALSE(ReadEquipmentCode(equipment, code));
}

} // namespace
