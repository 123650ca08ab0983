// The downloaded-content list's choices, run by the real popup engine: a rating is kept in the
// entry's row and marks the list changed, a cancelled rating leaves it not rated, a deleted last
// entry leaves an empty list on which a choice does nothing.
#include "common/code/menus/online/contentupload.h"

#include <gtest/gtest.h>

#include "common/code/shell/contentmanager.h"
#include "tests/support/wait_popup.h"

namespace {

class ContentMineTest : public WaitPopupTest {
protected:
    void SetUp() override
    {
        WaitPopupTest::SetUp();
        ContentHistory_Reset();
        ContentMine_Reset();
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        ContentHistory_Add(0, u"Loopback", 1, 0, 0, 0, u"Sample league roster", u"");
    }
    void Choose(std::vector<int32_t> answers)
    {
        PopupScript_StartByValue(std::move(answers));
        ContentMyDownload_ChooseEntry(Controller(), 0);
    }
    static int32_t Rating() { return ContentHistory_Get(0xFFFFFFFFu, 0)->status; }
};

TEST_F(ContentMineTest, ARatingIsKeptAndACancelledOneLeavesTheEntryNotRated)
{
    Choose({1, 0});  // rate, then cancel the rating
    EXPECT_EQ(Rating(), 0);
    EXPECT_EQ(ContentMine_GetState()->changed, 0) << "nothing changed";
    Choose({1, 4});  // rate, four stars
    EXPECT_EQ(Rating(), 4);
    EXPECT_EQ(ContentMine_GetState()->changed, 1);
}

TEST_F(ContentMineTest, DeletingTheLastEntryLeavesAnEmptyListWhereAChoiceDoesNothing)
{
    Choose({2});  // delete
    EXPECT_EQ(ContentMyDownload_Count(), 0);
    EXPECT_EQ(ContentMine_GetState()->changed, 1);
    const size_t popups = PopupScript().messages.size();
    Choose({1});
    EXPECT_EQ(PopupScript().messages.size(), 0u) << "no popup on an empty list (" << popups << " before)";
}

}  // namespace
