// The status-bar prompts of the basis tree's contractor commands come from the string table.
#include "platform/cstring.h"
#include "platform/msgbox.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

// Each prompt is looked up by its command id and compared as a whole text, so a change of one
// character fails the test.
TEST(ContractorPrompts, TheContractorCommandsHaveTheirStatusBarPrompts)
{
    // AfxLoadString can find the prompts only after this registration.
    resources::RegisterProgramStrings();
    const struct
    {
        UINT id;
        const char* prompt;
    } cases[] = {
        {resources::ID_ADD_CONTRACTOR, "Add a SubContractor Below the Present Item in the Tree"},
        {resources::ID_LINK_CONSTRUCTION_WORKFORCE, "Link to a Construction Woek Force"},
        {resources::ID_CONTRACTOR_DELETE, "Delete Contractor/Work Force"},
    };
    for (const auto& c : cases) {
        CString text;
        // A text that does not load ends the test here, so the comparison never runs on an
        // unfilled string.
        ASSERT_TRUE(AfxLoadString(c.id, text)) << c.id;
        EXPECT_EQ(text.str(), c.prompt) << c.id;
    }
}
