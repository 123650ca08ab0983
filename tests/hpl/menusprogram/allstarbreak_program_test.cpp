// The all-star break of a franchise season of the sample folder's league, in the program booted
// on it: the league's own all-star teams stand at their places, the season's schedule holds their
// game, the calendar names each conference's squad ten days before it, the game is played on its
// day by the squads named, and the season goes on to its end.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/allstar_squads.h"
#include "tests/support/franchise_program.h"

namespace {

class AllStarBreakProgramTest : public FranchiseProgramTest {};

TEST_F(AllStarBreakProgramTest, TheSampleLeaguesSeasonNamesItsAllStarsAndPlaysTheirGameOnItsDay)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // The season's draws start from fixed seeds: the franchise seeds its own from the clock.
    Rand_GlobalSeed(0xA115u);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Rand_Seed(Franchise_GetRandom(), 0xA116u);
    // Nobody is at the pad to answer a question about a hurt player: the days run without asking.
    const int32_t slot = Franchise_GetUserSlotOfTeam(user);
    ASSERT_GE(slot, 0);
    Franchise_SetPreGamePrompt(slot, 0);

    TEAM_RECORD* squads[2] = {GameMode_GetTeam(SEASON_ALL_STAR_FIRST), GameMode_GetTeam(SEASON_ALL_STAR_FIRST + 1)};
    ASSERT_NE(squads[0], nullptr) << "the league's first all-star team stands at place 30";
    ASSERT_NE(squads[1], nullptr) << "the league's second all-star team stands at place 31";
    EXPECT_EQ(squads[0]->kind, TEAM_KIND_ALL_STARS_A);
    EXPECT_EQ(squads[1]->kind, TEAM_KIND_ALL_STARS_B);
    EXPECT_EQ(Season_GetTeamCountWithoutAllStars(), SEASON_ALL_STAR_FIRST) << "listings leave the all-star teams out";

    SCHEDULE_GAME* star = nullptr;
    for (int32_t i = 0; i < Schedule_GetCount() && star == nullptr; ++i) {
        SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if (g != nullptr && ScheduleGame_IsAllStarGame(g)) star = g;
    }
    ASSERT_NE(star, nullptr) << "the season's schedule holds the all-star game";
    EXPECT_NE(star->flags & SCHEDULE_FLAG_MARKED, 0u) << "the user is offered to play the all-star game";
    EXPECT_NE(Schedule_GetFirstGame(), star);
    EXPECT_NE(Schedule_GetLastGame(), star) << "the all-star game falls inside the season";
    const PACKED_DATE day = star->date;

    // The squads are named on the calendar's day, ten days before the game.
    for (int32_t guard = 0; guard < 64 && GameMode_GetCurrentDate() < Date_PrevDay(day); ++guard)
        Season_SimulateToDateNoAsk(Date_PrevDay(day), nullptr, 1);
    ASSERT_EQ(star->flags & SCHEDULE_FLAG_FINAL, 0u) << "the all-star game is not played before its day";
    EXPECT_EQ(Franchise_GetState()->allStar & 1, 1) << "the all-star break is on once the squads are named";
    std::vector<const PLAYER_RECORD*> named[2];
    AllStarSquads_ExpectNamed(squads, named);
    if (HasFatalFailure()) return;

    for (int32_t guard = 0; guard < 64 && (star->flags & SCHEDULE_FLAG_FINAL) == 0; ++guard)
        Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1);
    ASSERT_NE(star->flags & SCHEDULE_FLAG_FINAL, 0u) << "the all-star game is played on its day";
    EXPECT_GT(Roster_SumFirstFive(star), 0) << "the home squad scored";
    EXPECT_GT(Roster_SumSecondFive(star), 0) << "the away squad scored";
    AllStarSquads_ExpectPlayedAsNamed(squads, named);

    // The season goes on past the break to its end.
    const PACKED_DATE over = Calendar_FindEventDate(CALENDAR_EVENT_SEASON_OVER, 0);
    ASSERT_NE(over, 0u);
    for (int32_t guard = 0; guard < 512 && GameMode_GetPhase() != 1; ++guard) Season_SimulateToDateNoAsk(over, nullptr, 1);
    EXPECT_EQ(GameMode_GetPhase(), 1) << "the season reaches its offseason";
}

}  // namespace
