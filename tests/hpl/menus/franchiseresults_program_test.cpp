// The settled games of a franchise day in the program booted on the sample folder: the season
// controller's result step gives each game its headline, counts the user team's result in his
// job, and moves the morale and season fatigue of everyone who played.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "tests/support/franchise_program.h"

namespace {

// Fixture for tests that change franchise options. SetOption overwrites a value in the shared
// options block and remembers what stood there, and TearDown writes it back, so the next test in
// the same process meets the block as it was.
class FranchiseResultsProgramTest : public FranchiseProgramTest {
protected:
    // Byte offsets into the options block, not word indexes: they are added straight to the
    // pointer GameSettings_GetOptions returns.
    enum : uint32_t { OPTION_MORALE = 0x290, OPTION_SEASON_FATIGUE = 0x298 };

    // Puts the options back before the base fixture takes the program down. Entries are restored
    // in the order they were saved, so an offset is to be set once per test: a second entry for it
    // would hold the first override and be written last.
    void TearDown() override
    {
        for (const SAVED& s : saved_) std::memcpy(GameSettings_GetOptions() + s.offset, &s.value, 4);
        FranchiseProgramTest::TearDown();
    }
    // Reads the old four bytes before writing the new ones; the other order would save the
    // override itself. memcpy moves the value in and out of the block without needing an int32_t
    // pointer into it.
    void SetOption(uint32_t offset, int32_t value)
    {
        SAVED s{offset, 0};
        std::memcpy(&s.value, GameSettings_GetOptions() + offset, 4);
        saved_.push_back(s);
        std::memcpy(GameSettings_GetOptions() + offset, &value, 4);
    }

private:
    struct SAVED {
        uint32_t offset;
        int32_t value;
    };
    std::vector<SAVED> saved_;
};

TEST_F(FranchiseResultsProgramTest, ADaysResultsMakeHeadlinesCountInTheUsersJobAndTireThePlayers)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // Tested before the pointer, so a run without the sample folder counts as skipped, whatever
    // StartToTitle returned.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // Both options are switched on before the franchise starts, as the checks at the end expect
    // morale and fatigue to move.
    SetOption(OPTION_MORALE, 1);
    SetOption(OPTION_SEASON_FATIGUE, 1);

    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    SCHEDULE_GAME* first = Schedule_GetFirstGame();
    ASSERT_NE(first, nullptr);
    const PACKED_DATE day = Date_StripTime(first->date);
    // Morale of the players on the league's teams before any game is settled, keyed by record. It
    // has to be taken before the simulation, or there would be nothing to compare the later values
    // with.
    std::map<const PLAYER_RECORD*, int32_t> morale;
    for (int32_t t = 0; t < GameMode_GetLeagueTeamCount(); ++t)
        if (const TEAM_RECORD* team = GameMode_GetTeam(t))
            for (int32_t i = 0; i < team->playerCount; ++i) morale[team->players[i]] = Morale_Get(team->players[i]);
    Season_SetCurrentDate(day);
    // Runs from the start of the day to its last moment, so the games of this one day are settled,
    // and no day after it.
    ASSERT_EQ(Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1), 1);

    int32_t userGames = 0, players = 0, tired = 0, moved = 0;
    for (int32_t n = 0; n < Schedule_CountGamesOnDay(day); ++n) {
        const SCHEDULE_GAME* g = Schedule_GetGameOnDay(day, n);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->flags & SCHEDULE_FLAG_FINAL, 0u) << "game " << n << " settled";
        userGames += ScheduleGame_GetHomeTeam(g) == user || ScheduleGame_GetAwayTeam(g) == user ? 1 : 0;
        // Looked up by the game's full date, not by the stripped day that the games of this date
        // share.
        BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date);
        ASSERT_NE(box, nullptr);
        for (int32_t side = 0; side < 2; ++side)
            for (uint32_t j = 0; j < BOX_SCORE_LINES_PER_SIDE; ++j) {
                BOX_SCORE_LINE* line = side == 0 ? &box->home[j] : &box->away[j];
                PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
                // Empty box score lines give no player, and short appearances are left out, so
                // players counts only those with ten minutes or more.
                if (p == nullptr || BoxScoreLine_GetMinutes(line) < 10) continue;
                ++players;
                tired += Fatigue_Get(p) > 0 ? 1 : 0;
                // The count test comes first because morale[p] would insert a 0 for a player
                // missing from the map and compare against that invented value.
                moved += morale.count(p) != 0 && Morale_Get(p) != morale[p] ? 1 : 0;
            }
    }
    // Without this the next check could pass as 0 equal to 0.
    ASSERT_GT(userGames, 0) << "the user's team plays on the first day";
    const USER_TEAM_SLOT& job = Franchise_GetState()->slots[0][0];
    EXPECT_EQ(job.wins + job.losses, userGames) << "each result of the user's team is counted in his job";
    ASSERT_GT(players, 0);
    // Fatigue is required of each counted player, while morale need move for just one: a game may
    // leave a player's morale where it was.
    EXPECT_EQ(tired, players) << "ten minutes or more of a game leave season fatigue";
    EXPECT_GT(moved, 0) << "the games moved some players' morale";

    int32_t results = 0;
    for (int32_t list = 0; list < NEWS_LISTS; ++list) {
        for (int32_t i = 0; i < News_GetPublishedCount(list); ++i) {
            const NEWS_ITEM* item = News_GetPublished(list, i);
            // Types 21 to 25 are taken as game results; the wording check below covers each
            // published item, whatever its type.
            results += item->type >= 21 && item->type <= 25 ? 1 : 0;
            EXPECT_NE(News_HeadlineTextId(item), NEWS_TEXT_FALLBACK) << "type " << item->type << " has a sample wording";
        }
    }
    EXPECT_GT(results, 0) << "the day's results reached the published news";
}

}  // namespace
