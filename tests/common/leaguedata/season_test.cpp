// League season views, date lists, time and downloaded records that do not make sense.
#include "common/code/leaguedata/season.h"

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguetime.h"
#include "common/code/leaguedata/tourney.h"
#include "tests/common/leaguedata/league_fixture.h"

namespace {

using LeagueSeason = LeagueTest;

// Home and away are team numbers, and the last argument to the writer is the game number, fixed at
// 1 here. No date and no result are set, so such a record counts as open, and LeagueQueries below
// relies on it having no time until LeagueWriter_SetDate is called.
LEAGUE_GAME_RECORD Scheduled(uint32_t id, uint16_t home, uint16_t away, uint8_t week, uint8_t group)
{
    return LeagueWriter_Game(id, home, away, week, group, 1);
}

TEST_F(LeagueSeason, TheViewSummarisesWeeksAndDays)
{
    // The second argument is the status step, which the view is later expected to report as
    // currentWeek. It is 2 on purpose: the games below fall in weeks 1 and 3, so the current week
    // comes from the league's state and not from the games.
    auto entry = SeasonLeague(4, 2);
    uint32_t id = 1;
    for (uint8_t group = 1; group <= 5; ++group) {
        // Groups 1 and 2 land in week 1 and groups 3 to 5 in week 3, leaving week 2 empty. Team 0
        // therefore plays three times in week 3.
        LeagueWriter_AddSeasonGame(entry.get(), Scheduled(id++, 0, 1, group <= 2 ? 1 : 3, group));
    }
    // This fourth game of week 3 separates two counts: the week holds four games, but no team
    // plays more than three, so gamesPerWeek stays 3.
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(id++, 2, 3, 3, 5));
    const uint32_t league = Install(entry);
    LEAGUEDATA_SEASON_SCHEDULE view;
    int32_t complete = 0;
    LeagueSeason_BuildFromLeague(&view, league, &complete);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(view.lastWeek, 3);
    EXPECT_EQ(view.currentWeek, 2) << "the status step in the regular season";
    // The expected days fit day = group % 5 + 1: group 4 gives 5, while group 5 wraps round to 1.
    // The first day therefore comes from the highest group number.
    EXPECT_EQ(view.firstDay, 1) << "group 5";
    EXPECT_EQ(view.lastDay, 5) << "group 4";
    EXPECT_EQ(view.gamesPerWeek, 3) << "team 0 plays three games in the last week";
    LEAGUEDATA_MATCHLIST week;
    LeagueSeason_GetWeekGames(&view, &week, 3);
    EXPECT_EQ(week.GetCount(), 4);
    // A week counts as played when it has no open game, so an empty week passes too.
    EXPECT_EQ(LeagueSeason_IsCurrentWeekPlayed(&view), 1) << "week 2 has no games";
}

TEST_F(LeagueSeason, GroupZeroGivesDayOne)
{
    auto entry = SeasonLeague(2);
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(1, 0, 1, 1, 0));
    LEAGUEDATA_SEASON_SCHEDULE view;
    // The completeness flag is optional, and null is accepted here. Group 0 gives 0 % 5 + 1 = 1,
    // the same day as group 5, so first and last day coincide.
    LeagueSeason_BuildFromLeague(&view, Install(entry), nullptr);
    EXPECT_EQ(view.firstDay, 1);
    EXPECT_EQ(view.lastDay, 1);
}

// A league with no season games must not show the previous league's weeks.
TEST_F(LeagueSeason, AnEmptySeasonClearsTheHeaderAndReportsIncomplete)
{
    // The same view is built twice. The first league leaves lastWeek at 6, and the ASSERT below
    // proves there is an old value to clear before the empty league is read.
    auto full = SeasonLeague(2, 4);
    LeagueWriter_AddSeasonGame(full.get(), Scheduled(1, 0, 1, 6, 2));
    LEAGUEDATA_SEASON_SCHEDULE view;
    LeagueSeason_BuildFromLeague(&view, Install(full), nullptr);
    ASSERT_EQ(view.lastWeek, 6);
    // Starts at the opposite of the expected answer, so a builder that leaves the flag alone fails
    // the test.
    int32_t complete = 1;
    LeagueSeason_BuildFromLeague(&view, Install(SeasonLeague(2)), &complete);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(view.lastWeek, 0);
    EXPECT_EQ(view.currentWeek, 0);
    EXPECT_TRUE(view.games.IsEmpty());
}

// Downloaded records with a side outside the league or a month of 0 or 13: the lists stay in
// bounds, the builders report incomplete, and nothing reads the bad record as a game.
TEST_F(LeagueSeason, BadRecordsAreLeftOutAndReported)
{
    auto entry = SeasonLeague(4);
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(1, 0, 1, 1, 1));
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(2, 0, 40, 1, 1));
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(3, 0xFFFF, 2, 1, 1));
    // Records 4 and 5 have valid sides and differ from record 1 in their broken month. They show
    // that a bad month costs a game its date but not its place in the game list.
    LEAGUE_GAME_RECORD month13 = Scheduled(4, 2, 3, 1, 1);
    LeagueWriter_SetDate(&month13, 2007, 13, 1, 19, 0);
    LeagueWriter_AddSeasonGame(entry.get(), month13);
    LEAGUE_GAME_RECORD month0 = Scheduled(5, 2, 3, 1, 1);
    LeagueWriter_SetDate(&month0, 2007, 0, 4, 19, 0);
    LeagueWriter_AddSeasonGame(entry.get(), month0);
    const uint32_t league = Install(entry);
    LEAGUEDATA_MATCHLIST games;
    int32_t complete = 1;
    LeagueGames_FromSeasonRecords(&games, league, &complete);
    EXPECT_EQ(complete, 0);
    // Records 1, 4 and 5 remain. Records 2 and 3 go because 40 is beyond the four teams and 0xFFFF
    // names no team, which a season game must have.
    EXPECT_EQ(games.GetCount(), 3) << "team 40 and an undecided season side are left out";
    LEAGUEDATA_DATETIMELIST dates;
    // Set back to 1 because the game builder has just written 0; without this the date builder's
    // own report would not be tested.
    complete = 1;
    LeagueDates_FromSeasonRecords(&dates, league, &complete);
    EXPECT_EQ(complete, 0);
    // The date list keeps an entry for each of the five records, even those the game list dropped.
    // Positions in the two lists therefore do not match, and entries have to be paired by match
    // id. Indexes 3 and 4 are the records with months 13 and 0.
    ASSERT_EQ(dates.GetCount(), 5);
    EXPECT_FALSE(dates.GetAt(3).HasDateOrTime()) << "month 13 is no date";
    EXPECT_FALSE(dates.GetAt(4).HasDateOrTime()) << "month 0 is no date";

    auto playoffs = SeasonLeague(4);
    playoffs->status = LEAGUE_STATUS_PLAYOFFS;
    playoffs->statusStep = 1;
    // In a playoff record the week and group arguments carry the round and the series: this is
    // game 1 of series 3 in round 2. Its 0xFFFF sides wait for earlier winners and become -1,
    // whereas the same value in a season record drops the game.
    LeagueWriter_AddPlayoffGame(playoffs.get(), LeagueWriter_Game(9, 0xFFFF, 0xFFFF, 2, 3, 1));
    LeagueWriter_AddPlayoffGame(playoffs.get(), LeagueWriter_Game(10, 0xFE, 1, 1, 1, 1));
    const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(Install(playoffs));
    ASSERT_NE(tourney, nullptr);
    EXPECT_EQ(tourney->gameCount, 1u) << "an undecided playoff side stays; team 254 does not";
    EXPECT_EQ(tourney->games[0].home, -1);
    EXPECT_EQ(tourney->roundCount, 2);
}

TEST_F(LeagueSeason, TheNextGameIsTheLowestOpenMatchIdOfTheUsersTeam)
{
    auto entry = SeasonLeague(4);
    // Game 1 is finished, game 2 does not involve the user's team 0, and games 7 and 5 are open
    // with team 0 away and at home. Adding 7 before 5 means that taking the first match in arrival
    // order would give the wrong answer.
    LeagueWriter_AddSeasonGame(entry.get(), Played(1, 0, 1, 100, 90));
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(7, 2, 0, 2, 1));
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(5, 0, 3, 2, 1));
    LeagueWriter_AddSeasonGame(entry.get(), Scheduled(2, 1, 3, 1, 1));
    LEAGUEDATA_MATCHUP next;
    int32_t complete = 0;
    LeagueGames_FindNextGame(&next, Install(entry), &complete);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(next.matchId, 5u);
}

TEST_F(LeagueSeason, SortByDatePutsEqualKeysInReverseArrival)
{
    LEAGUEDATA_MATCHLIST games;
    LEAGUEDATA_DATETIMELIST dates;
    // The date words hold year, month and day from the top down: 0x07D70B02 is 2 November 2007,
    // and time 0x130000 is 19:00. Game 2 is a day earlier but at 20:00, so it leads only if the
    // date is compared before the time. Games 1 and 3 have equal keys and come out as 3, 1.
    const uint32_t keys[][2] = {{0x07D70B02u, 0x130000u}, {0x07D70B01u, 0x140000u}, {0x07D70B02u, 0x130000u}};
    for (uint32_t i = 0; i < 3; ++i) {
        LEAGUEDATA_MATCHUP g;
        g.matchId = i + 1;
        games.Add(g);
        LEAGUEDATA_DATETIME d;
        d.matchId = i + 1;
        d.date = keys[i][0];
        d.time = keys[i][1];
        dates.Add(d);
    }
    LeagueGames_SortByDate(&games, &dates);
    EXPECT_EQ(games.GetAt(0).matchId, 2u);
    EXPECT_EQ(games.GetAt(1).matchId, 3u);
    EXPECT_EQ(games.GetAt(2).matchId, 1u);
}

TEST_F(LeagueSeason, FutureGamesCompareDateThenTime)
{
    // 2007-12-22 12:22 on the service's clock.
    SetServiceClock(2007u | (12u << 16) | (22u << 24), 12u | (22u << 8));
    LEAGUEDATA_DATETIME game;
    // A game's date has the year on top and the day lowest, so larger numbers are later dates. The
    // service clock words above run the other way, with the year or hour lowest, and cannot be
    // compared with these directly.
    game.date = (2007u << 16) | (12u << 8) | 22u;
    game.time = (12u << 16) | (22u << 8);
    EXPECT_EQ(LeagueDateTime_IsInFuture(&game), 0) << "the same moment";
    game.time = (13u << 16) | (5u << 8);
    EXPECT_EQ(LeagueDateTime_IsInFuture(&game), 1);
    // The time is still 13:05, later than the clock's 12:22, but the day before has passed
    // whatever its hour.
    game.date = (2007u << 16) | (12u << 8) | 21u;
    EXPECT_EQ(LeagueDateTime_IsInFuture(&game), 0);

    const PACKED_DATE today = LeagueTime_TodayPacked();
    EXPECT_EQ(today >> 25, 7u) << "the year offset from 2000";
    EXPECT_EQ(Date_GetYear(today), 2007);
    // Months in a PACKED_DATE count from 0, so December reads as 11, while the clock word and the
    // game's date word both use 12.
    EXPECT_EQ(Date_GetMonth(today), 11u);
    EXPECT_EQ(Date_GetDay(today), 22u);
    // The low half is minutes since midnight times 32: 12:22 is 742 minutes, and 742 * 32 = 23744.
    // The last minute of a day gives 1439 * 32 = 46048, which still fits in 16 bits.
    EXPECT_EQ(today & 0xFFFFu, 12u * 1920u + 22u * 32u);
    // The service clock is a calendar moment: a login's month 13 or 0 is made a date by the
    // clock itself, so today is always one.
    SetServiceClock(2007u | (13u << 16) | (1u << 24), 0);
    EXPECT_NE(LeagueTime_TodayPacked(), 0u) << "month 13 on the wire";
    SetServiceClock(2007u | (0u << 16) | (1u << 24), 0);
    EXPECT_NE(LeagueTime_TodayPacked(), 0u) << "month 0 on the wire";
}

TEST(LeagueTime, SixtyFourBitTimes)
{
    EXPECT_FALSE(Time64_Less({5, 7}, {5, 7}));
    // The pairs are high word, then low word. The high word decides first, so a full low word
    // under high 0 is still less than {1, 0}.
    EXPECT_TRUE(Time64_Less({0, 0xFFFFFFFFu}, {1, 0}));
    // Subtracting 1 from a zero low word has to borrow from the high word, which drops from 1 to
    // 0.
    const TIME64 d = Time64_Sub({1, 0}, {0, 1});
    EXPECT_EQ(d.high, 0u);
    EXPECT_EQ(d.low, 0xFFFFFFFFu);
    const TIME_MS a = LeagueTime_ToMs(2007u | (12u << 16) | (22u << 24), 12u | (22u << 8));
    const TIME_MS b = LeagueTime_ToMs(2007u | (12u << 16) | (22u << 24), 12u | (23u << 8));
    EXPECT_EQ(b - a, 60000u);
    // The zone sits in the top byte of the time word, above hour and minute. One zone step moves
    // the result forward by 60 * 60 * 1000 ms.
    const TIME_MS zoned = LeagueTime_ToMs(2007u | (12u << 16) | (22u << 24), 12u | (22u << 8) | (1u << 24));
    EXPECT_EQ(zoned - a, 3600000u) << "the zone byte counts in hours";
}

TEST(LeagueDates, PackAndUnpack)
{
    LEAGUE_DATE d;
    LeagueDate_Unpack(&d, (2008u << 16) | (3u << 8) | 9u);
    EXPECT_EQ(d.year, 2008);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 9);
    EXPECT_EQ(LeagueDate_Pack(&d), (2008u << 16) | (3u << 8) | 9u);
    LEAGUE_TIME_OF_DAY t;
    // Filled with a non-zero value first, so the check below proves that unpacking clears the
    // field and does not merely leave it untouched.
    t.zero = 9;
    LeagueTime_Unpack(&t, (13u << 16) | (5u << 8) | 30u);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.zero, 0);
    // Packing takes a pointer and writes to its argument: the field is cleared, and the 4 does not
    // reach the packed word. The 30 in the low byte survives the round trip.
    t.zero = 4;
    EXPECT_EQ(LeagueTime_Pack(&t), (13u << 16) | (5u << 8) | 30u);
    EXPECT_EQ(t.zero, 0);
}

using LeagueQueries = LeagueTest;

TEST_F(LeagueQueries, AnswerNoneWithoutACurrentLeague)
{
    // Nothing has been made current, so each query has to give its own empty answer: -1 for an
    // index, null for a pointer, 0 for a count, rank or success flag. Callers may ask before a
    // league is chosen, but must test for the value that fits the return type.
    EXPECT_EQ(OnlineLeague_GetUserTeamIndex(), -1);
    EXPECT_EQ(OnlineLeague_GetUserEntry(), nullptr);
    EXPECT_EQ(OnlineLeague_GetTeamCount(), 0);
    EXPECT_EQ(OnlineLeague_FindTeamStats(3), nullptr);
    EXPECT_EQ(OnlineLeague_GetTeamPowerRank(3), 0);
    EXPECT_FALSE(OnlineLeague_IsCurrentRegularSeason());
    LEAGUE_DATE d;
    LEAGUE_TIME_OF_DAY t;
    EXPECT_EQ(OnlineLeague_GetGameTime(&d, &t, 1), 0);
}

TEST_F(LeagueQueries, RecentGamesAreTheNewestPlayedFirst)
{
    auto entry = SeasonLeague(4);
    for (uint32_t i = 0; i < 5; ++i) {
        LEAGUE_GAME_RECORD g = Played(i + 1, 0, static_cast<uint16_t>(1 + i % 3), 100, 90);
        // Ids rise while dates fall: game 1 is on 10 November and game 5 on 6 November. Sorting by
        // id would put game 5 first, so the expected 1, 2, 3 proves the order comes from the
        // dates.
        LeagueWriter_SetDate(&g, 2007, 11, static_cast<uint8_t>(10 - i), 19, 0);   // later ids play earlier
        LeagueWriter_AddSeasonGame(entry.get(), g);
    }
    LEAGUE_GAME_RECORD open = Scheduled(9, 0, 2, 2, 1);
    LeagueWriter_SetDate(&open, 2007, 11, 20, 19, 30);
    LeagueWriter_AddSeasonGame(entry.get(), open);
    // Deliberately left without a date. It must still count as an open game of team 2, yet have no
    // time and stay out of the search for the latest open game.
    LEAGUE_GAME_RECORD unscheduled = Scheduled(10, 1, 2, 2, 1);
    LeagueWriter_AddSeasonGame(entry.get(), unscheduled);
    OnlineLeague_SetCurrent(Install(entry));
    LEAGUEDATA_MATCHLIST recent;
    OnlineLeague_GetRecentGames(&recent, 3, 0);
    ASSERT_EQ(recent.GetCount(), 3);
    EXPECT_EQ(recent.GetAt(0).matchId, 1u) << "the game of 11-10 is the newest";
    EXPECT_EQ(recent.GetAt(2).matchId, 3u);
    OnlineLeague_GetRecentGames(&recent, 10, 0);
    // Asking for more than exist returns the five played games; open game 9 of the same team does
    // not fill the gap.
    EXPECT_EQ(recent.GetCount(), 5);
    LEAGUEDATA_MATCHLIST open2;
    OnlineLeague_GetOpenGamesOfTeam(&open2, 2);
    ASSERT_EQ(open2.GetCount(), 2);
    EXPECT_EQ(open2.GetAt(0).matchId, 9u);
    EXPECT_EQ(OnlineLeague_GetUserTeamIndex(), 0);
    EXPECT_TRUE(OnlineLeague_TeamHasUser(1));
    EXPECT_FALSE(OnlineLeague_TeamHasUser(0)) << "the user's own seat has no member id";
    EXPECT_EQ(OnlineLeague_FindUserTeam(102), 2);
    // The single team counted is the user's own. The other seats carry member ids such as 102 for
    // team 2, and a seat without an id counts as having no user.
    EXPECT_EQ(OnlineLeague_CountTeamsWithoutUser(), 1);
    ASSERT_NE(OnlineLeague_FindTeamStats(0), nullptr);
    EXPECT_EQ(OnlineLeague_FindTeamStats(0)->homeWins, 5);
    EXPECT_EQ(OnlineLeague_FindTeamStats(30), nullptr);

    LEAGUE_DATE d;
    LEAGUE_TIME_OF_DAY t;
    EXPECT_EQ(OnlineLeague_GetGameTime(&d, &t, 9), 1);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(OnlineLeague_GetGameTime(&d, &t, 10), 0) << "an entry without date and time has no time";
    LEAGUEDATA_DATETIME latest;
    // Games 9 and 10 are both open, but 10 has no date to compare, so the higher id does not win.
    EXPECT_EQ(OnlineLeague_GetLatestOpenGame(&latest, OnlineLeague_GetCurrent()), 1);
    EXPECT_EQ(latest.matchId, 9u);
}

// The home user of the game being set up is the member whose seat holds its home team.
TEST_F(LeagueQueries, TheHomeUserHoldsTheSetUpGamesHomeTeam)
{
    // The same member is asked about at three stages: without a league, with a league but no game
    // set up, and with both. The answer is true only at the last, so both steps must come before
    // the question.
    EXPECT_FALSE(OnlineLeague_IsHomeUser(102)) << "no current league";
    OnlineLeague_SetCurrent(Install(SeasonLeague(4)));
    EXPECT_FALSE(OnlineLeague_IsHomeUser(102)) << "no game set up: no home team";
    // The returned pointer leads to the shared set-up game, so writing through it changes what
    // OnlineLeague_IsHomeUser reads next.
    LEAGUEDATA_MATCHUP* setup = OnlineLeague_GetSetupMatchup();
    setup->home = 2;
    setup->away = 3;
    struct {
        uint64_t member;
        bool home;
    } const cases[] = {{102, true}, {103, false}, {777, false}};
    for (const auto& c : cases) EXPECT_EQ(OnlineLeague_IsHomeUser(c.member), c.home) << "member " << c.member;
}

}  // namespace
