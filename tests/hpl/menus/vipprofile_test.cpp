// The VIP profile pages: each cycle wraps, the avatar ring wraps at 70, bars hold their values to
// the bar and the side-assignment texts share six places three and three.
#include <gtest/gtest.h>

#include "hpl/code/menus/vipprofile.h"

namespace {

TEST(VIPProfileTest, PagesWrapWithinTheirCycle)
{
    for (int32_t mode : {VIP_CYCLE_STATISTICS, VIP_CYCLE_TENDENCIES}) {
        // Next and previous move within the cycle chosen here, so the mode must be set before the
        // pages are turned.
        VIPProfile_SetMode(mode);
        // The pointer leads to the live cycle and not to a snapshot: its index is read again after
        // each move.
        const VIP_PAGE_CYCLE* cycle = VIPProfile_GetCycle(mode);
        ASSERT_NE(cycle, nullptr);
        const MENU_DEFINITION* first = cycle->pages[0].screen;
        while (cycle->index != 0) VIPProfile_NextPage();
        const MENU_DEFINITION* last = VIPProfile_PrevPage();
        EXPECT_EQ(cycle->index, cycle->count - 1) << "previous from the first page is the last";
        EXPECT_EQ(last, cycle->pages[cycle->count - 1].screen);
        EXPECT_EQ(VIPProfile_NextPage(), first) << "next from the last is the first of the same cycle";
    }
    EXPECT_EQ(VIPProfile_GetCycle(0)->count, 4);
    EXPECT_EQ(VIPProfile_GetCycle(1)->count, 5);
    EXPECT_EQ(VIPProfile_GetCycle(2), nullptr);
}

TEST(VIPProfileTest, TheAvatarRingWrapsAndABadIdCountsAsTheFirst)
{
    // The ids run from 0 to 70, so the ring has 71 places and two steps back from 0 give 69.
    EXPECT_EQ(VIPAvatar_Next(70), 0);
    EXPECT_EQ(VIPAvatar_Prev(0), 70);
    const int32_t strip[5] = {VIPAvatar_Offset(0, -2), VIPAvatar_Offset(0, -1), VIPAvatar_Offset(0, 0),
                              VIPAvatar_Offset(0, 1), VIPAvatar_Offset(0, 2)};
    const int32_t expected[5] = {69, 70, 0, 1, 2};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(strip[i], expected[i]) << "strip place " << i;
    EXPECT_EQ(VIPAvatar_Next(71), 1) << "an id from save data past the ring";
    // A bad id is taken as 0 and then stepped. Plain wrapping would turn -4 into 67 and give 66,
    // not 70.
    EXPECT_EQ(VIPAvatar_Prev(-4), 70);
}

TEST(VIPProfileTest, BarsHoldTheirValuesToTheBar)
{
    EXPECT_FLOAT_EQ(VIPProfile_BarTime(1.3f), 1.0f);
    EXPECT_FLOAT_EQ(VIPProfile_BarTime(-0.2f), 0.0f);
    EXPECT_FLOAT_EQ(VIPProfile_BarTime(0.25f), 0.25f);
}

TEST(VIPProfileTest, FourOffensiveAndFiveDefensiveCallsGiveThreeAndThreeNames)
{
    const TEXT_HANDLE offence[4] = {TEXT_HANDLE(11u), TEXT_HANDLE(13u), TEXT_HANDLE(15u), TEXT_HANDLE(17u)};
    const TEXT_HANDLE defence[5] = {TEXT_HANDLE(21u), TEXT_HANDLE(23u), TEXT_HANDLE(25u), TEXT_HANDLE(27u), TEXT_HANDLE(29u)};
    TEXT_HANDLE out[VIP_PLAY_TEXTS];
    ASSERT_EQ(VIPTeamAssign_TakePlayTexts(offence, 4, defence, 5, out), 6);
    // Each side gives its first three, so 17 from the offence and 27 and 29 from the defence are
    // left out.
    const uint32_t expected[6] = {11, 13, 15, 21, 23, 25};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(out[i].word, expected[i]) << "text " << i;
    // One and two texts are packed together into places 0 to 2. The array still holds the first
    // call's results, so place 3, which held 21, shows that unused places are cleared.
    EXPECT_EQ(VIPTeamAssign_TakePlayTexts(offence, 1, defence, 2, out), 3);
    EXPECT_EQ(out[3].word, 0u) << "places past the count stay empty";
}

TEST(VIPProfileTest, TheLastGamesShotsLandByTheDisplaysShape)
{
    float x = 0.0f, y = 0.0f;
    VIPProfile_ShotPoint(0.0f, 0.0f, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 453.0f);
    EXPECT_FLOAT_EQ(y, 321.0f);
    // Both the position and the display flag differ from the first call, so each call pins one
    // point for one display shape.
    VIPProfile_ShotPoint(2.54f, 2.54f, 1, &x, &y);
    EXPECT_FLOAT_EQ(x, 452.0f);
    EXPECT_FLOAT_EQ(y, 312.0f);
}

}  // namespace
