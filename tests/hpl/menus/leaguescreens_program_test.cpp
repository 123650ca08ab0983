// The league's statistics screens through the program booted on the sample folder: a franchise
// of the sample league plays its first days by the statistical simulation, and the real menu
// controller opens the division standings, the team statistics and the streaks comparison, whose
// lists show the standings and the statistics of the games the season played.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "hpl/code/game/gamemain.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/allstarballot.h"
#include "hpl/code/menus/awardscreens.h"
#include "hpl/code/menus/leaders.h"
#include "hpl/code/menus/playerstatsmenus.h"
#include "hpl/code/menus/recordsmenus.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/menus/standings.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/teamstatsmenus.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"
#include "tests/support/named_node.h"

namespace {

constexpr int32_t kDays = 6;
// PlaySeasonDays sets this word to 0 after the franchise has started and before the days are
// simulated.
constexpr uint32_t kInjuriesOption = 24;  // the options block's injuries word

// Each test boots the program to its title, plays the season's first days with PlaySeasonDays and
// only then opens screens, because the pages draw on the season in progress. Expected texts come
// from the same cell functions the menus are built around, so a test mostly checks that the right
// team, player or record stands in the right row and column.
class LeagueScreensProgramTest : public FranchiseProgramTest {
protected:
    // The franchise's first days played; the user's team.
    TEAM_RECORD* PlaySeasonDays(MENU_CONTROLLER* menu)
    {
        // An ASSERT macro returns no value and so cannot stand in a function that returns a
        // pointer. Each failure is recorded with EXPECT and then passed on as nullptr, on which
        // the calling tests stop.
        TEAM_RECORD* user = StartFranchise(1);
        EXPECT_NE(user, nullptr) << "the sample league has a second team";
        if (user == nullptr) return nullptr;
        const SCHEDULE_GAME* first = Schedule_GetFirstGame();
        EXPECT_NE(first, nullptr) << "the season has a schedule";
        if (first == nullptr) return nullptr;
        // Only the year, month and day of the first game are taken over. The remaining parts are
        // zero, so the game's own time of day does not end up in the start date.
        const PACKED_DATE day = Date_Make(Date_GetYear(first->date), Date_GetMonth(first->date), static_cast<int32_t>(Date_GetDay(first->date)), 0, 0);
        Season_SetCurrentDate(day);
        // An injury to a user team's player asks the pad of no one here: the days play without.
        GameSettings_SetOptionWord(kInjuriesOption, 0);
        // The first day counts as one of the six, so the end lies kDays - 1 = 5 days later: a
        // season opening on the 1st is played to the end of the 6th. The end-of-day time keeps the
        // last day's games inside the span.
        const int32_t simulated = Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(Date_AddDays(day, kDays - 1)), nullptr, 1);
        EXPECT_EQ(simulated, 1) << "the days are simulated";
        if (simulated != 1) return nullptr;
        (void)menu;
        return user;
    }
    // Cells are compared by the text they resolve to, not by handle, since two handles may differ
    // and still show the same words.
    static std::u16string Text(const TEXT_HANDLE& h) { return LayoutText_Resolve(h); }
    static std::u16string CellText(MENU_LIST* list, int32_t row, int32_t column)
    {
        // A missing cell gives a marker text instead of a null access, so the comparison fails
        // with something readable.
        LIST_CELL* c = MenuList_GetCell(list, row, column);
        return c != nullptr ? Text(c->text) : u"<none>";
    }
    // A click on the layout element of that name.
    static void Click(MENU_CONTROLLER* menu, const char16_t* name)
    {
        // The node lives only as long as this call. The hovered pointer must therefore be cleared
        // again before returning, or the menu would keep the address of a dead local.
        NAMED_NODE node(name);
        menu->hovered.object = &node.node;
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        menu->hovered.object = nullptr;
    }
    void Open(MENU_CONTROLLER* menu, const MENU_DEFINITION* screen)
    {
        // The screen is pushed on top of whatever is open, and four frames run before the check
        // that it is on top. A failed ASSERT in here leaves only this helper; the calling test
        // goes on to its own check of the focused list.
        Menu_Push(menu, screen);
        for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), screen);
    }
};

TEST_F(LeagueScreensProgramTest, TheDivisionStandingsShowThePlayedDaysAndOpenOnTheUsersDivision)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // The skip has to be tested before the menu pointer, so that a machine without the sample
    // folder reports a skipped test and not a failed one.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = PlaySeasonDays(menu);
    ASSERT_NE(user, nullptr) << "the franchise plays its first days";
    int32_t played = 0;
    // Empty league places are passed over. A game between two listed teams adds two to the sum,
    // one win and one loss, which does not matter here because only a sum above zero is needed.
    for (int32_t i = 0; i < STANDINGS_TEAMS; ++i)
        if (const TEAM_RECORD* t = GameMode_GetTeam(i)) played += Team_GetWins(t) + Team_GetLosses(t);
    ASSERT_GT(played, 0) << "the simulated days gave the teams records";

    // The sample league's two clubs play in different conferences: the check puts the other club
    // in the user's division, so that the page has a leader and a gap to show.
    const int32_t division = GameMode_GetTeamGroup(user);
    for (int32_t i = 0; i < 2; ++i)
        if (TEAM_RECORD* t = GameMode_GetTeam(i)) GameMode_SetTeamGroup(t, division);
    Open(menu, &TeamStats_DivisionStandingsMenu);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr) << "the standings page has its list";
    // The list's page number is the division's number, which is why the two can be compared
    // directly here and after each arrow click.
    EXPECT_EQ(list->page, division) << "the page opens on the user's division";
    ASSERT_GT(list->rows, 0);
    float leader = 0.0f;
    for (int32_t r = 0; r < list->rows; ++r) {
        TEAM_RECORD* team = Standings_GetDivisionTeam(division, r);
        ASSERT_NE(team, nullptr);
        // A row's id is the team's address cut to 32 bits, so the expected address is narrowed in
        // the same way before comparing.
        EXPECT_EQ(MenuList_GetRowId(list, r), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(team))) << "row " << r;
        EXPECT_EQ(GameMode_GetTeamGroup(team), division);
        const std::u16string record = std::u16string(u"") + Text(TeamStatsCell_Record(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(team))));
        EXPECT_EQ(CellText(list, r, 2), record) << "row " << r << " shows the team's record";
        // Text returns a string of its own, so one handle can be filled again for the next cell
        // and released once after the last.
        TEXT_HANDLE h;
        EXPECT_EQ(CellText(list, r, 5), Text(*StandingsCell_Home(&h, team))) << "home record, row " << r;
        EXPECT_EQ(CellText(list, r, 6), Text(*StandingsCell_Road(&h, team))) << "road record, row " << r;
        TextHandle_Release(&h);
        const TEAM_STANDING* s = Standings_GetTeamStanding(team);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->homeWins + s->roadWins, Team_GetWins(team)) << "the split records add up to the record";
        EXPECT_EQ(s->homeLosses + s->roadLosses, Team_GetLosses(team));
        // Half of wins minus losses turns records into games: a leader at 4-1 has 1.5, a team at
        // 2-3 has -0.5, and the gap is 2 games behind. Row 0 sets the leader's value, so its own
        // gap must come out as 0. Every row is measured against row 0.
        const float value = 0.5f * static_cast<float>(Team_GetWins(team) - Team_GetLosses(team));
        if (r == 0) leader = value;
        EXPECT_LE(value, leader) << "sorted best first";
        EXPECT_FLOAT_EQ(s->gamesBehind, leader - value);
    }
    EXPECT_EQ(StatsFrame_GetState()->bannersBound, 1) << "the sample folder's banner is bound";
    // One column page: the help bar's arrows, page or item arrows alike, step the divisions.
    const int32_t next = (division + 1) % STANDINGS_DIVISIONS;
    Click(menu, kArrowPageForward);
    EXPECT_EQ(list->page, next) << "the forward arrow shows the next division";
    Click(menu, kArrowItemBack);
    EXPECT_EQ(list->page, division) << "the back arrow the one before";
    Click(menu, kArrowItemForward);
    EXPECT_EQ(list->page, next);
    Click(menu, kArrowPageBack);
    EXPECT_EQ(list->page, division);
    // The click takes the same path as the arrows with a name that is none of them, and must leave
    // the page where the last back arrow put it.
    Click(menu, u"title_text");
    EXPECT_EQ(list->page, division) << "a click on anything else is no arrow";

    Open(menu, &TeamStats_TeamStatsMenu);
    list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows, TeamStats_CountLeagueTeams()) << "one row a league team";
    const TEAM_RECORD* firstTeam = GameMode_GetTeam(0);
    ASSERT_NE(firstTeam, nullptr);
    // Column 25 is team statistic 29, the season's points.
    EXPECT_EQ(TEAMSTATS_COLUMN_STATS[24], STAT_PTS);
    LIST_CELL* points = MenuList_GetCell(list, 0, 25);
    ASSERT_NE(points, nullptr);
    // Row 0 is compared with league team 0, which holds only while the page opens in the league's
    // team order. Both sides are cut to whole numbers, as the cell's value is read as a number
    // here.
    EXPECT_EQ(static_cast<int32_t>(points->value), static_cast<int32_t>(StatStore_GetTeamStat(firstTeam, STAT_PTS, SPLIT_SEASON)));
    EXPECT_GT(static_cast<int32_t>(points->value), 0) << "the played days scored points";

    Open(menu, &TeamStats_StreaksMenu);
    list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    // The expected team is looked up for whatever division the page opened on, so the check does
    // not depend on which division that is.
    TEAM_RECORD* top = Standings_GetDivisionTeam(list->page, 0);
    ASSERT_NE(top, nullptr);
    TEXT_HANDLE h;
    EXPECT_EQ(CellText(list, 0, 3), Text(*StandingsCell_Streak(&h, top, 0))) << "the current streak";
    EXPECT_EQ(CellText(list, 0, 8), Text(*StandingsCell_LastTen(&h, top, 0))) << "the last ten";
    TextHandle_Release(&h);
}

TEST_F(LeagueScreensProgramTest, TheLeadersListThePlayedDaysAndTheRacesRankTheSeasonsPlayers)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(PlaySeasonDays(menu), nullptr);

    Open(menu, &PlayerStats_LeagueLeadersMenu);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    // The page's own row table gives the expected count. It must not be empty, or the loop below
    // would compare nothing.
    const PLAYERSTATS_ROWS* rows = PlayerStats_GetRows();
    ASSERT_GT(rows->count, 0) << "the days' players have lines";
    EXPECT_EQ(list->rows, rows->count);
    // Column 14 is the season's points after the name, the team and twelve per-game columns.
    for (int32_t r = 0; r < list->rows; ++r) {
        // The id is turned back into a pointer, which works only while the records lie at
        // addresses that fit in 32 bits.
        const PLAYER_RECORD* p = reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(MenuList_GetRowId(list, r)));
        ASSERT_NE(p, nullptr);
        LIST_CELL* points = MenuList_GetCell(list, r, 14);
        ASSERT_NE(points, nullptr);
        float shown = 0.0f;
        // This page's value is read as the raw bits of a float, so the bytes are copied instead of
        // converted. The comparison that follows is exact, with no tolerance.
        std::memcpy(&shown, &points->value, sizeof shown);
        EXPECT_EQ(shown, StatStore_GetPlayerStat(p, STAT_PTS, SPLIT_SEASON)) << "row " << r;
    }
    // The points-per-game leaders: qualified players first either way, unqualified behind.
    for (int32_t descending : {1, 0}) {
        MenuList_SortByColumn(list, 2, descending);
        bool unqualifiedSeen = false;
        int32_t qualified = 0;
        for (int32_t r = 0; r < list->rows; ++r) {
            const PLAYER_RECORD* p = reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(MenuList_GetRowId(list, r)));
            const bool q = Stats_QualifiesForLeaders(p, 81, SPLIT_SEASON) != 0;
            // Once set, the flag stays set for the rest of the pass. Rows of qualified, qualified,
            // unqualified pass; qualified, unqualified, qualified fails at row 2.
            if (!q) unqualifiedSeen = true;
            EXPECT_FALSE(q && unqualifiedSeen) << "row " << r << " qualifies behind an unqualified player";
            qualified += q;
        }
        // Without a single qualified player the order check above could not fail, so at least one
        // is demanded in each direction.
        EXPECT_GT(qualified, 0) << "players of every game so far qualify";
    }

    Open(menu, &PlayerAward_AwardRaces);
    const AWARD_SCREEN_STATE* award = AwardScreen_GetState();
    PLAYER_RECORD* players[5] = {};
    TEAM_RECORD* teams[5] = {};
    // The race is ranked a second time, apart from the screen, and the screen's list must match it
    // in number and order. The result indexes the two arrays below, so it must not exceed their
    // five places.
    const int32_t ranked = Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 0, 5, 1, 1, players, teams);
    ASSERT_GT(ranked, 0);
    EXPECT_EQ(award->listedCount, ranked);
    list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows, ranked) << "one row a candidate of the race";
    for (int32_t i = 0; i < ranked; ++i) EXPECT_EQ(award->listed[i], players[i]) << "candidate " << i;
}

TEST_F(LeagueScreensProgramTest, TheRecordsScreensShowTheFranchisesBookAndTheTeamBookOpensOnTheUsersTeam)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = PlaySeasonDays(menu);
    ASSERT_NE(user, nullptr);

    Open(menu, &HPLRecordsMenu);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pageCount, 4) << "game, playoff game, season and career records";
    ASSERT_EQ(list->rows, RECORDS_GAME_CATEGORIES);
    TEXT_HANDLE h;
    for (int32_t c = 0; c < RECORDS_GAME_CATEGORIES; ++c) {
        // The row number is the category. Column 0 has its name, 1 the holder, 2 the date and 3
        // the value.
        EXPECT_EQ(CellText(list, c, 0), Text(TEXT_HANDLE(RecordsBook_GetCategoryName(RECORDS_KIND_GAME, c)))) << "category " << c;
        EXPECT_EQ(CellText(list, c, 1), Text(*RecordsCell_Holder(&h, RECORDS_KIND_GAME, c, RECORDS_LEAGUE_TABLE))) << "category " << c;
        EXPECT_EQ(CellText(list, c, 3), Text(*RecordsCell_Value(&h, RECORDS_KIND_GAME, c, RECORDS_LEAGUE_TABLE))) << "category " << c;
    }
    // The loop compares the page with the book's own text functions and would also pass if both
    // sides were empty. A literal name and a holder that is not empty rule that out.
    EXPECT_EQ(CellText(list, 0, 0), u"Points") << "the sample folder names the categories";
    EXPECT_FALSE(CellText(list, 0, 1).empty()) << "the league's points record has a holder";
    // The record kind serves as the page number. The season page has its own number of categories,
    // so the row count is asserted again before a cell is read.
    MenuList_SetPage(list, RECORDS_KIND_SEASON);
    ASSERT_EQ(list->rows, RECORDS_SEASON_CATEGORIES);
    EXPECT_EQ(CellText(list, 0, 2), Text(*RecordsCell_Date(&h, RECORDS_KIND_SEASON, 0, RECORDS_LEAGUE_TABLE)));

    Open(menu, &TeamRecordsMenu);
    list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pageCount, TeamStats_CountLeagueTeams()) << "a page a league team";
    // A team's league index is also the number of its table in the book, and the same index picks
    // the expected rows below.
    ASSERT_EQ(RecordsMenu_GetTeamTable(menu), static_cast<int32_t>(user->leagueIndex)) << "the book opens on the user's team";
    ASSERT_EQ(list->rows, RECORDS_TEAM_ROWS);
    // The played days set the team's game marks: its points record is one of its players'.
    const RECORD_ROW* points = RecordsBook_GetRow(RECORDS_KIND_GAME, 0, user->leagueIndex);
    ASSERT_NE(points, nullptr);
    EXPECT_GT(points->value, 0u) << "the simulated games set the team's records";
    EXPECT_EQ(CellText(list, 0, 3), Text(*RecordsCell_Value(&h, RECORDS_KIND_GAME, 0, user->leagueIndex)));
    EXPECT_EQ(CellText(list, 0, 1), Text(*RecordsCell_Holder(&h, RECORDS_KIND_GAME, 0, user->leagueIndex)));
    EXPECT_EQ(CellText(list, 0, 2), Text(*RecordsCell_Date(&h, RECORDS_KIND_GAME, 0, user->leagueIndex)));
    // Two dashes are the text of a missing date. The comparison with the date function alone would
    // accept them, so they are excluded here.
    EXPECT_NE(CellText(list, 0, 2), u"--") << "a game record has its date";
    TextHandle_Release(&h);

    // The portal's team book follows the team the portal shows; the other one starts on the user's.
    TEAM_RECORD* other = nullptr;
    // The second loop condition ends the search at the first team that is not the user's.
    for (int32_t p = 0; p < TeamStats_CountLeagueTeams() && other == nullptr; ++p)
        if (TeamStats_GetLeagueTeam(p) != user) other = TeamStats_GetLeagueTeam(p);
    ASSERT_NE(other, nullptr);
    Menu_Pop(menu);
    // The focus has to be moved before the screen opens, since the table is chosen on entering.
    GameMode_SetFocusTeam(other);
    Open(menu, &TeamRecordsMenu_HPLdotcom);
    EXPECT_EQ(RecordsMenu_GetTeamTable(menu), static_cast<int32_t>(other->leagueIndex)) << "the portal's team";
    Menu_Pop(menu);
    // The focus is put on the other team once more, so that the next check starts from a focus
    // that is not the user's. The page must still open on the user's team.
    GameMode_SetFocusTeam(other);
    Open(menu, &TeamRecordsMenu);
    EXPECT_EQ(RecordsMenu_GetTeamTable(menu), static_cast<int32_t>(user->leagueIndex)) << "entering starts on the franchise's team";
    // Moving the focus must not change whose franchise it is.
    EXPECT_EQ(GameMode_GetUserTeam(), user);
}

TEST_F(LeagueScreensProgramTest, TheAllStarBallotListsEachPositionsBestVotedPlayersOfTheConference)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(PlaySeasonDays(menu), nullptr);

    Open(menu, &PlayerStats_AllStarBallotMenu);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pageCount, BALLOT_CONFERENCES);
    EXPECT_EQ(list->columns, BALLOT_COLUMNS);
    int32_t listed = 0;
    for (int32_t page = 0; page < BALLOT_CONFERENCES; ++page) {
        MenuList_SetPage(list, page);
        for (int32_t position = 0; position < BALLOT_POSITIONS; ++position) {
            PLAYER_RECORD* out[AWARD_BALLOT_PLAYERS] = {};
            const int32_t n = Awards_BuildBallot(position, page, out);
            // A position may have fewer voted players than the list has rows, but never more. The
            // assertion keeps the reads below inside the list.
            ASSERT_LE(n, list->rows);
            for (int32_t r = 0; r < n; ++r) {
                EXPECT_EQ(AllStarBallot_GetPlayer(page, position, r), out[r]);
                // Each position takes two columns with the name in the first, so position 0 is
                // read from column 0 and position 2 from column 4.
                EXPECT_EQ(CellText(list, r, 2 * position), std::u16string(RosterPlayer_GetDisplayNameString(out[r])))
                    << "conference " << page << " position " << position << " place " << r;
            }
            listed += n;
        }
    }
    // Empty ballots would run through the loops without a single comparison, so the total over
    // both loops must be above zero.
    EXPECT_GT(listed, 0) << "the played days' players are voted";
}

}  // namespace

namespace {

// Last season's standings: the division's teams with the record the season's end kept, apart
// from this season's.
TEST_F(LeagueScreensProgramTest, LastSeasonsStandingsShowTheRecordTheSeasonsEndKept)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = PlaySeasonDays(menu);
    ASSERT_NE(user, nullptr) << "the franchise plays its first days";
    const int32_t division = GameMode_GetTeamGroup(user);
    for (int32_t i = 0; i < STANDINGS_TEAMS; ++i) {
        if (TEAM_RECORD* team = GameMode_GetTeam(i)) {
            // Byte 16 holds the wins and byte 17 the losses. Team i gets 30 + i and 52 - i, so
            // team 4 stands at 34-48 and every team's record differs while adding up to 82.
            team->seasonBytes[16] = static_cast<uint8_t>(30 + i);  // as Team_SaveSeasonRecord leaves them
            team->seasonBytes[17] = static_cast<uint8_t>(52 - i);
        }
    }
    for (const MENU_DEFINITION* screen :
         {&TeamStats_DivisionStandingsLastYearMenu, &TeamStats_DivisionStandingsLastYearMenu_HPLdotcom}) {
        // Both screens run through the same checks, so the definition's address is added to each
        // failure message to tell them apart.
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(screen));
        Open(menu, screen);
        MENU_LIST* list = Menu_GetFocusedList(menu);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->page, division) << "the page opens on the user's division";
        // The user's own team belongs to this division, so the page cannot rightly be empty.
        ASSERT_GT(list->rows, 0);
        for (int32_t r = 0; r < list->rows; ++r) {
            TEAM_RECORD* team = reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(MenuList_GetRowId(list, r)));
            ASSERT_NE(team, nullptr);
            EXPECT_EQ(Team_GetLastSeasonWins(team) + Team_GetLastSeasonLosses(team), 82) << "row " << r;
            const std::u16string record = Text(TeamStatsCell_LastSeasonRecord(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(team))));
            EXPECT_EQ(CellText(list, r, 2), record) << "row " << r << " shows last season's record";
            // A record of the few days played cannot add up to 82 games, so equal texts would mean
            // that the page shows the current season.
            EXPECT_NE(record, Text(TeamStatsCell_Record(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(team)))));
        }
        // The screen is closed and a frame runs before the loop pushes the next one, so each of
        // the two is entered from the same place.
        Menu_Pop(menu);
        ASSERT_TRUE(GameFrame(menu));
    }
}

}  // namespace
