// The season awards through the franchise calendar: a few days of the sample league's season, then
// the regular season's end as the calendar holds it, which records the awards in the winners'
// season lines before the award goals are judged.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/menus/seasonawards.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/headless_franchise.h"

namespace {

class FranchiseAwardsTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        LoadSampleLeague();
        Rand_GlobalSeed(11);
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
    // The roster's players holding the award in their current season line.
    static int32_t Holders(int32_t kind, PLAYER_RECORD** holder)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            PLAYER_RECORD* p = Roster_GetPlayer(i);
            if (SeasonStats_GetField(SEASON_SLOT_CURRENT, p, AWARD_FIRST_FIELD + kind) != 1) continue;
            *holder = p;
            ++n;
        }
        return n;
    }
};

TEST_F(FranchiseAwardsTest, TheRegularSeasonsEndRecordsTheAwards)
{
    HEADLESS_FRANCHISE run;
    run.Start(0, 2, Date_Make(2008, 9, 28, 0, 0));
    for (int32_t d = 0; d < 3; ++d) run.RunDay();
    PLAYER_RECORD* expected = nullptr;
    Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 0, 1, 0, 1, &expected, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_GT(Awards_SeasonScore(expected, 0), 0) << "the days' games gave the league's players season lines";
    PLAYER_RECORD* holder = nullptr;
    EXPECT_EQ(Holders(AWARD_MVP, &holder), 0) << "nothing is given during the season";

    // The regular season's end as the season's calendar would hold it, then the finals.
    Calendar_AddEvent(CALENDAR_EVENT_REGULAR_SEASON_END, 0, Date_Make(2009, 3, 20, 23, 0), 0);
    run.EndSeason();
    ASSERT_EQ(Holders(AWARD_MVP, &holder), 1);
    EXPECT_EQ(holder, expected);
    EXPECT_EQ(SeasonStats_GetField(SEASON_SLOT_CURRENT, expected, AWARD_FIRST_FIELD + AWARD_ALL_LEAGUE_FIRST), 1)
        << "the most valuable player is on the first all-league team";
    PLAYER_RECORD* any = nullptr;
    EXPECT_GE(Holders(AWARD_ALL_LEAGUE_FIRST, &any), 1);
    EXPECT_LE(Holders(AWARD_ALL_LEAGUE_FIRST, &any), AWARD_RESULT_SLOTS);
}

}  // namespace
