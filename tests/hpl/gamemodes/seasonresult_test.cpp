/*
 * Checks how a finished game is settled into schedule flags, team records, season lines, injuries,
 * all-star squads and box-score history. The Settlement tests load a league, build a schedule
 * entry or a game copy of a player by hand, and run one settlement step on it. The last test
 * builds its own roster, plays a whole season through the day loop and then a bracket series, and
 * compares the totals with the schedule. Random seeds are fixed so that runs repeat.
 */
#include "hpl/code/gamemodes/seasonresult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/gameplayer.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/league_teams.h"
#include "tests/support/sim_league.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Loads the league anew for each test. Teardown clears the bracket and the schedule before the
// league they were used with is unloaded.
class Settlement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(league.Load());
        AllStar_Reset();
        Rand_GlobalSeed(11);
    }
    void TearDown() override
    {
        Bracket_Clear();
        Schedule_ResetModule();
        league.Unload();
    }
    // Builds an entry from points per period: indexes 0 to 3 are the quarters and 4 is overtime.
    // The parameters are references to arrays of exactly five, so an array of another length does
    // not compile.
    SCHEDULE_GAME Entry(const uint8_t (&home)[5], const uint8_t (&away)[5]) const
    {
        SCHEDULE_GAME g = league.Game(Date_Make(2009, 0, 10, 19, 30));
        for (int32_t k = 0; k < 5; ++k) {
            g.homePoints[k] = home[k];
            g.awayPoints[k] = away[k];
        }
        return g;
    }
    // The bytes are promoted to int before they are added, so a total above 255 does not wrap.
    static int32_t Sum(const uint8_t (&p)[5]) { return p[0] + p[1] + p[2] + p[3] + p[4]; }
    TEAM_RECORD* Home() const { return league.Team(0); }
    TEAM_RECORD* Away() const { return league.Team(1); }

    SIM_LEAGUE league;
};

TEST_F(Settlement, TheResultSetsTheFlagsTheStandingsAndWhoLedWhen)
{
    struct CASE {
        uint8_t home[5], away[5];
        uint32_t flags;
        int32_t homeLedHalf, homeTrailedHalf, awayLedHalf, awayTrailedHalf, homeLedThree, awayLedThree;
        const char* what;
    };
    // Row one is 50-50 at half, 100-100 after four quarters and 112-108 after overtime. In row two
    // the home team leads 60-40 at half, is level at 70-70 after three and loses 80-100. In row
    // three it trails 40-50 at half, leads 70-60 after three and loses 80-90.
    const CASE cases[] = {
        {{25, 25, 25, 25, 12}, {30, 20, 25, 25, 8}, 0x3u, 0, 0, 0, 0, 0, 0, "an overtime win sets bits 0 and 1; level halves count for no one"},
        {{30, 30, 10, 10, 0}, {20, 20, 30, 30, 0}, 0x1u, 1, 0, 0, 1, 0, 0, "led at half and lost: the loser's led and the winner's trailed counter"},
        {{20, 20, 30, 10, 0}, {25, 25, 10, 30, 0}, 0x1u, 0, 1, 1, 0, 1, 0, "led after three and lost"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (TEAM_RECORD* t : {Home(), Away()}) Team_ClearSeasonRecord(t);
        SCHEDULE_GAME entry = Entry(c.home, c.away);
        entry.flags = SCHEDULE_FLAG_OVERTIME;  // a stale bit a regulation result clears
        Season_RecordResult(&entry, Sum(c.home), Sum(c.away), c.home[4] + c.away[4] > 0 ? 1 : 0);
        EXPECT_EQ(entry.flags & 0x3u, c.flags);
        TEAM_RECORD* winner = Sum(c.home) >= Sum(c.away) ? Home() : Away();
        TEAM_RECORD* loser = winner == Home() ? Away() : Home();
        EXPECT_EQ(Team_GetWins(winner), 1);
        EXPECT_EQ(Team_GetLosses(loser), 1);
        EXPECT_EQ(Team_GetWins(loser) + Team_GetLosses(winner), 0);
        EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_LED_AT_HALF], c.homeLedHalf);
        EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_TRAILED_AT_HALF], c.homeTrailedHalf);
        EXPECT_EQ(Away()->seasonBytes[TEAM_BYTE_LED_AT_HALF], c.awayLedHalf);
        EXPECT_EQ(Away()->seasonBytes[TEAM_BYTE_TRAILED_AT_HALF], c.awayTrailedHalf);
        EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_LED_AFTER_THREE], c.homeLedThree);
        EXPECT_EQ(Away()->seasonBytes[TEAM_BYTE_LED_AFTER_THREE], c.awayLedThree);
        // After this game the loser is 0-1 and the winner 1-0: only the loser met a winning team.
        EXPECT_EQ(winner->seasonBytes[TEAM_BYTE_WINS_VS_WINNING], 0);
        // Both teams were 0-0 before the game, so a 1 here shows that the opponent's record is
        // read with this result already counted.
        EXPECT_EQ(loser->seasonBytes[TEAM_BYTE_LOSSES_VS_WINNING], 1);
    }
}

TEST_F(Settlement, EqualShootingReboundsAndTurnoversRaiseNoCounter)
{
    Team_ClearSeasonRecord(Home());
    // After the won flag come the team's made and tried shots, the opponent's made and tried, then
    // rebounds and turnovers, own figure first.
    Season_RaiseStatCounters(Home(), 1, 30, 60, 30, 60, 40, 40, 12, 12);
    // Walks the counters by index, so the shooting, rebound and turnover values must stay
    // consecutive between these two.
    for (int32_t k = TEAM_BYTE_SHOOTING_WON; k <= TEAM_BYTE_TURNOVERS_LOST; ++k) EXPECT_EQ(Home()->seasonBytes[k], 0) << k;
    // The team is ahead in all three: 31 of 60 against 30 of 60, 41 rebounds against 40, and 11
    // turnovers against 12, where fewer is better. The flag is 0, so the counters for lost games
    // go up.
    Season_RaiseStatCounters(Home(), 0, 31, 60, 30, 60, 41, 40, 11, 12);
    EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_SHOOTING_LOST], 1);
    EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_REBOUNDS_LOST], 1);
    EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_TURNOVERS_LOST], 1);
    EXPECT_EQ(Home()->seasonBytes[TEAM_BYTE_SHOOTING_WON], 0);
}

// A game copy of a roster player with a statistics block of its own.
struct PLAYED {
    // The copy only borrows the statistics block that record owns, so it must not be used once
    // this object is gone.
    PLAYER_RECORD copy{};
    std::unique_ptr<PLAYER_GAME_RECORD> record = std::make_unique<PLAYER_GAME_RECORD>();
    explicit PLAYED(const PLAYER_RECORD* player, float seconds, int32_t points)
    {
        copy = *player;
        // Must follow the whole-record copy, which would otherwise overwrite it with the roster
        // player's own pointer.
        copy.gameRecord = record.get();
        record->stats.playingTime.time = seconds;
        record->stats.rows[0][0] = points;
    }
};

TEST_F(Settlement, APlayersGameGoesIntoHisSeasonLineUnlessHisTeamIsTheAllStars)
{
    struct CASE {
        float seconds;
        int32_t allStars;
        int32_t games, minutes, points;
        const char* what;
    };
    // 29 / 60 rounds down to 0 minutes and 30 / 60 = 0.5 rounds up to 1, while the game count
    // depends only on having played at all.
    for (const CASE c : {CASE{29.0f, 0, 1, 0, 2, "29 seconds: no minute but a game"},
                         CASE{30.0f, 0, 1, 1, 2, "30 seconds: a minute"},
                         CASE{0.0f, 0, 0, 0, 0, "no time: no game"},
                         CASE{600.0f, 1, 0, 0, 0, "an all-star game adds nothing"}}) {
        SCOPED_TRACE(c.what);
        PLAYER_RECORD* player = Home()->players[2];
        SeasonStats_ClearPlayer(player);
        // byte168 is what marks the team as all-stars for the commit. It is set back to 0 after
        // the loop because the team belongs to the shared league.
        Home()->byte168 = c.allStars != 0 ? TEAM_DIVISION_ALL_STARS : 0;
        PLAYED played(player, c.seconds, c.seconds > 0.0f ? 2 : 0);
        int32_t changed = 0;
        Season_CommitPlayerGame(&played.copy, player, Home(), &changed);
        EXPECT_EQ(SeasonStats_GetField(0, player, 0), c.games);
        EXPECT_EQ(SeasonStats_GetField(0, player, 2), c.minutes);
        EXPECT_EQ(SeasonStats_GetField(0, player, 16), c.points);
        EXPECT_EQ(changed, 0);
    }
    Home()->byte168 = 0;
}

TEST_F(Settlement, AnInjuryFromTheGameGoesOnTheRosterPlayer)
{
    struct CASE {
        int32_t type, days, minutes, changed;
        const char* what;
    };
    for (const CASE c : {CASE{8, 20, 0, 1, "an injury that keeps him out: no rotation minutes, the line-up rebuilt"},
                         CASE{7, 4, 30, 0, "one he plays through keeps his minutes"}}) {
        SCOPED_TRACE(c.what);
        PLAYER_RECORD* player = Home()->players[1];
        player->word48 = 30;
        player->injuryType = 0;
        player->injuryDays = 0;
        PLAYED played(player, 900.0f, 4);
        played.copy.injuryType = static_cast<uint8_t>(c.type);
        played.copy.injuryDays = static_cast<uint16_t>(c.days);
        int32_t changed = 0;
        Season_CommitPlayerGame(&played.copy, player, Home(), &changed);
        EXPECT_EQ(player->injuryType, c.type);
        EXPECT_EQ(player->injuryDays, c.days);
        // The rotation minutes are the low seven bits of word48, so the other bits are masked off.
        EXPECT_EQ(player->word48 & 0x7F, c.minutes);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST_F(Settlement, AFinalEntryIsNotCommittedAgain)
{
    LeagueTest_SetMode(LEAGUE_MODE_TOURNAMENT);
    SCHEDULE_GAME entry = Entry({20, 20, 20, 20, 0}, {10, 10, 10, 10, 0});
    entry.flags = SCHEDULE_FLAG_FINAL;
    Schedule_SetCurrentGame(&entry);
    const SCHEDULE_GAME before = entry;
    // The final flag makes the commit leave everything as it is: no win or loss, no box score, no
    // change to the entry. Otherwise a second call would count the game twice.
    Season_CommitPlayedGame();
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 0);
    EXPECT_EQ(Team_GetWins(Home()) + Team_GetLosses(Home()), 0);
    // The entry is a local variable, so the schedule has to drop its pointer before the test
    // returns.
    Schedule_SetCurrentGame(nullptr);
}

TEST_F(Settlement, TheAllStarGameGivesEveryPlayerHisMinutesBack)
{
    LeagueTest_SetMode(LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_REGULAR_SEASON);
    TEAM_RECORD* stars[2] = {Home(), Away()};
    stars[0]->kind = 5;
    stars[1]->kind = 6;
    GameMode_SetTeam(SEASON_ALL_STAR_FIRST, stars[0]);
    GameMode_SetTeam(SEASON_ALL_STAR_FIRST + 1, stars[1]);
    // Saved before AllStar_SetupTeam runs, so these are the minutes that settling the game has to
    // bring back.
    std::vector<uint16_t> own;
    for (TEAM_RECORD* t : stars)
        for (int32_t i = 0; i < t->playerCount; ++i) own.push_back(t->players[i]->word48);
    // The first all-star team plays for conference 1, the second for conference 0.
    AllStar_SetupTeam(stars[0], 1, 1);
    AllStar_SetupTeam(stars[1], 0, 1);
    // Writes 48 into the low seven bits and keeps the higher ones. A player whose own minutes were
    // not 48 passes the check below only if they are really restored.
    for (TEAM_RECORD* t : stars)
        for (int32_t i = 0; i < t->playerCount; ++i) t->players[i]->word48 = static_cast<uint16_t>((t->players[i]->word48 & ~0x7Fu) | 48u);
    SCHEDULE_GAME entry = Entry({30, 30, 30, 30, 0}, {20, 20, 20, 20, 0});
    entry.home = SEASON_ALL_STAR_FIRST;
    entry.away = SEASON_ALL_STAR_FIRST + 1;
    const int32_t headlines = News_GetPendingCount(NEWS_LEAGUE_LIST);
    Season_RecordResult(&entry, 120, 80, 0);
    // The counter k runs on across both teams in the order in which own was filled, so saved
    // values and slots match only while the rosters keep their order and size.
    size_t k = 0;
    for (TEAM_RECORD* t : stars)
        for (int32_t i = 0; i < t->playerCount; ++i, ++k)
            EXPECT_EQ(t->players[i]->word48 & 0x7Fu, own[k] & 0x7Fu) << "team " << t->teamId << " slot " << i;
    EXPECT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), headlines + 1) << "the franchise's news has the all-star result";
}

// Before the all-star game is settled an injured all-star makes way for the best healthy player
// of his position in his conference who is not on the squad; a healthy one keeps his place.
TEST_F(Settlement, AnInjuredAllStarIsReplacedFromHisConference)
{
    LeagueTest_SetMode(LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_REGULAR_SEASON);
    GameMode_SetTeamGroup(Home(), 0);
    GameMode_SetTeamGroup(Away(), 1);  // both in the conference of groups 0 to 2
    // This squad exists only in the test but holds pointers to six of the home team's players. The
    // injury set below therefore lands on the league's own record, which is why it is cleared at
    // the end.
    TEAM_RECORD squad{};
    squad.kind = 5;
    for (int32_t i = 0; i < 6; ++i) squad.players[i] = Home()->players[i];
    squad.playerCount = 6;
    PLAYER_RECORD* hurt = squad.players[0];
    PLAYER_RECORD* healthy = squad.players[1];
    hurt->injuryType = 3;
    hurt->injuryDays = 10;
    AllStar_SetupTeam(&squad, GameMode_GetTeamGroupClass(Home()), 1);
    // The substitute is expected in the injured player's own slot, and slot 1 must keep its
    // player.
    PLAYER_RECORD* in = squad.players[0];
    ASSERT_NE(in, nullptr) << "the conference has a healthy player of his position";
    EXPECT_NE(in, hurt);
    EXPECT_EQ(in->position, hurt->position) << "of the injured player's position";
    EXPECT_EQ(in->injuryDays, 0);
    for (int32_t i = 1; i < squad.playerCount; ++i) EXPECT_NE(squad.players[i], in) << "not already on the squad";
    EXPECT_EQ(squad.players[1], healthy);
    hurt->injuryType = 0;
    hurt->injuryDays = 0;
}

// The sample league the writers make, advanced through its season by the day loop: every game is
// simulated and settled into the standings, the season lines and the box-score history, and the
// playoff series after it is fed by its results until it has a winner.
TEST(SampleSeason, TheDayLoopSettlesTheSeasonAndFeedsTheBracket)
{
    StandIn_Reset();
    Roster_Init();
    ROSTER_WRITER writer;
    RosterWriter_BuildSample(&writer);
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    TEAM_RECORD* teams[2] = {Roster_GetTeam(0), Roster_GetTeam(1)};
    ASSERT_NE(teams[0], nullptr);
    ASSERT_NE(teams[1], nullptr);
    LeagueTest_SetTeams(teams, 2, LEAGUE_MODE_TOURNAMENT);
    for (TEAM_RECORD* t : teams) Team_ClearSeasonRecord(t);
    BoxScoreHistory_Clear();
    Calendar_Clear();
    Rand_GlobalSeed(3);
    Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
    const int32_t games = Schedule_GetCount();
    ASSERT_EQ(games, ROSTER_SAMPLE_LONG_SEASON);
    Season_SetDefaultStartDate();
    // The event is dated from the current date, so the start date has to be set first.
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Date_NextDay(Season_GetCurrentDate()), 0);

    const PACKED_DATE last = Schedule_GetLastGame()->date;
    EXPECT_EQ(Season_SimulateToDateNoAsk(Date_NextDay(last), nullptr, 1), 1);
    EXPECT_EQ(Schedule_GetNextUnplayedDate(), 0u) << "every game settled";
    // With two teams and no ties, each game adds one win to the pair and one decision to team 0.
    EXPECT_EQ(Team_GetWins(teams[0]) + Team_GetWins(teams[1]), games);
    EXPECT_EQ(Team_GetWins(teams[0]) + Team_GetLosses(teams[0]), games);
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, games);
    int32_t points = 0;
    // The comparison acts as a factor of 1 or 0. Team 0 at home in a 100-90 game adds 100 here and
    // 0 in the next loop; as the visitor it adds 0 here and 90 there.
    for (int32_t i = 0; i < games; ++i) points += Roster_SumFirstFive(Schedule_GetGameByIndex(i)) * (Schedule_GetGameByIndex(i)->home == 0);
    for (int32_t i = 0; i < games; ++i) points += Roster_SumSecondFive(Schedule_GetGameByIndex(i)) * (Schedule_GetGameByIndex(i)->away == 0);
    EXPECT_EQ(teams[0]->seasonCounters[TEAM_SEASON_POINTS], points) << "the team's season points are its games' points";
    const BOX_SCORE_HISTORY* history = GameMode_GetSeasonBlock();
    for (int32_t g = 0; g < history->count; ++g) {
        int32_t played = 0;
        for (const BOX_SCORE_LINE& line : history->games[g].home) played += BoxScoreLine_GetMinutes(&line) > 0 ? 1 : 0;
        EXPECT_GE(played, 5) << "game " << g << ": at least five players have minutes";
        // Box scores are kept in schedule order, so index g means the same game in both.
        EXPECT_EQ(history->games[g].date, Schedule_GetGameByIndex(g)->date);
    }

    // A series between the two, scheduled after the season.
    const int16_t pairs[16] = {0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Teams 0 and 1 form the only pairing, and -1 leaves a place empty. The series starts two days
    // after the last game, and the run below goes on to 30 days after it, which has to be enough
    // to decide it.
    Bracket_Create(Date_AddDaysKeepTime(last, 2), 4, pairs);
    ASSERT_NE(Schedule_GetNextUnplayedDate(), 0u);
    EXPECT_EQ(Season_SimulateToDateNoAsk(Date_AddDaysKeepTime(last, 30), nullptr, 1), 1);
    EXPECT_EQ(Series_IsDecided(0, 0), 1);
    const int32_t winner = Series_GetLeader(0, 0);
    EXPECT_EQ(Bracket_GetSeries(1, 0)->firstTeam, winner) << "the winner moves on";
    // The check is for equality: once a team has the wins it needs, no further game of the series
    // may add to them.
    EXPECT_EQ(Bracket_GetTeamWinsInRound(winner, 0), Bracket_GetWinsNeeded(0));

    // The modules are emptied before Roster_Shutdown because the game mode was given team records
    // that belong to the roster.
    Bracket_Clear();
    Calendar_Clear();
    Schedule_ResetModule();
    GameMode_Reset();
    Roster_Shutdown();
    StandIn_Reset();
}

}  // namespace
