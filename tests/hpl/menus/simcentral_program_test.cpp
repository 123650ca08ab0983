// Sim central's panels through the program booted on the sample folder, on a franchise of the
// sample league: after the user team's first game is simulated from the calendar, the standings
// rows show each team's record and games behind with the user team's row in its colour, the last
// results show the game won or lost with its score and opponent, the calendar day carries the
// game's mark, the leaders panel shows values, and a pointer over a weekday selects it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/simcentral.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"
#include "tests/support/named_node.h"

namespace {

constexpr const char* kPanels = "sim_central_panels";
constexpr const char* kCalendar = "sim_central_calendar";

class SimCentralProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        SimCentral_Reset();
        FranchiseProgramTest::TearDown();
    }
    static PACKED_DATE Day(PACKED_DATE date) { return Date_StripTime(Date_ClearSequence(date)); }
    static std::u16string Field(MENU_CONTROLLER* menu, const char* element, const std::string& field, uint32_t* colour = nullptr)
    {
        return LayoutText_Field(menu, Menu_GetLayout(menu), element, field.c_str(), colour);
    }
    // Whether the calendar's material of a weekday shows, as the screen's object callback leaves it.
    static bool Shown(MENU_CONTROLLER* menu, const std::string& kind, int32_t weekday)
    {
        const LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        const std::u16string name = Text(kind + std::to_string(weekday));
        for (const LAYOUT_OBJECT_ENTRY* e = layout->objectEntries; e != nullptr && e->function != nullptr; ++e) {
            if (std::u16string(e->object) != name) continue;
            MATERIAL m{};
            LAYOUT_NODE_CONTEXT call{layout->name, {e->user}, menu, &m};
            e->function(&call);
            return m.layerMask != 0;
        }
        ADD_FAILURE() << "no callback for " << kind << weekday;
        return false;
    }
    // Moves the selection to a day through the screen's own step.
    static int32_t SelectWeekOf(MENU_CONTROLLER* menu, PACKED_DATE day)
    {
        SimCentral_MoveSelection(menu, Date_DaysBetween(SimCentral_GetCalendarDate(), day));
        EXPECT_EQ(SimCentral_GetCalendarDate(), day) << "a selectable day";
        EXPECT_TRUE(GameFrame(menu));
        return Date_DaysBetween(SimCentral_GetState()->weekStart, day);
    }
    static std::u16string Text(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    static std::u16string Name(const TEAM_RECORD* team)
    {
        TEXT_HANDLE h{};
        GameMode_GetTeamDisplayName(&h, team);
        std::u16string s = LayoutText_Resolve(h);
        TextHandle_Release(&h);
        return s;
    }
};

TEST_F(SimCentralProgramTest, AfterTheUsersFirstGameThePanelsShowRecordsGamesBehindAndTheResult)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    Menu_Push(menu, &FranchiseMenu_Calendar_SimCentral);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Calendar_SimCentral);
    EXPECT_EQ(Field(menu, kPanels, "SC_LAST0_RESULT"), u"") << "no game played yet";

    // Simulate to the user team's first game day.
    const SCHEDULE_GAME* game = Schedule_FindNextGameOfTeam(Season_GetCurrentDate(), user);
    ASSERT_NE(game, nullptr);
    const PACKED_DATE day = Day(game->date);
    SimCentral_SetCalendarDate(day);
    PopupScript_Start({SIMCENTRAL_ANSWER_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE});
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_NE(game->flags & SCHEDULE_FLAG_FINAL, 0u) << "the user's game was settled";
    ASSERT_TRUE(GameFrame(menu));

    // Standings: every row's record is its team's, the leader shows the leader text, the rest the
    // half-difference; only the user's row has the active colour.
    // The sample league's two clubs play in different conferences: the check puts the other club
    // in the user's division, so that the panel has a leader and a gap to show.
    for (int32_t i = 0; i < 2; ++i)
        if (TEAM_RECORD* t = GameMode_GetTeam(i)) GameMode_SetTeamGroup(t, SimCentral_GetState()->group);
    SIMCENTRAL_STANDING rows[SIMCENTRAL_STANDING_ROWS] = {};
    const int32_t n = SimCentral_FillStandings(SimCentral_GetState()->group, rows);
    ASSERT_GE(n, 2);
    int32_t userRows = 0;
    for (int32_t r = 0; r < n; ++r) {
        const std::string row = "SC_ROW" + std::to_string(r);
        uint32_t colour = 0;
        EXPECT_EQ(Field(menu, kPanels, row, &colour), Name(rows[r].team)) << row;
        const bool active = rows[r].team == user;
        userRows += active;
        EXPECT_EQ(colour, active ? SIMCENTRAL_COLOUR_ACTIVE_ROW : SIMCENTRAL_COLOUR_ROW) << row;
        EXPECT_EQ(Field(menu, kPanels, row + "_RECORD"),
                  Text(std::to_string(rows[r].team->seasonCounters[0]) + "-" + std::to_string(rows[r].team->seasonCounters[1])))
            << row;
        const std::u16string behind = Field(menu, kPanels, row + "_BEHIND");
        if (rows[r].gamesBehind < 0.1f) {
            EXPECT_EQ(behind, u"-") << row << " leads";
        } else {
            EXPECT_NE(behind.find(u'.'), std::u16string::npos) << row << " shows " << std::string(behind.begin(), behind.end());
        }
    }
    EXPECT_EQ(userRows, 1) << "the user's team stands in its own group";
    if (n < SIMCENTRAL_STANDING_ROWS) {
        EXPECT_EQ(Field(menu, kPanels, "SC_ROW" + std::to_string(n) + "_RECORD"), u"") << "past the group";
    }

    // The last results: the game just played, won or lost from the user's side, against whom.
    const bool atHome = ScheduleGame_GetHomeTeam(game) == user;
    int32_t home = 0, away = 0;
    for (int32_t p = 0; p < static_cast<int32_t>(SCHEDULE_PERIODS); ++p) home += game->homePoints[p], away += game->awayPoints[p];
    const int32_t own = atHome ? home : away, other = atHome ? away : home;
    ASSERT_NE(own, other);
    EXPECT_EQ(Field(menu, kPanels, "SC_LAST0_RESULT"), Text((own > other ? "W " : "L ") + std::to_string(own) + "-" + std::to_string(other)));
    EXPECT_EQ(Field(menu, kPanels, "SC_LAST0_OPPONENT"),
              (atHome ? u"vs " : u"at ") + Name(atHome ? ScheduleGame_GetAwayTeam(game) : ScheduleGame_GetHomeTeam(game)));
    EXPECT_NE(Field(menu, kPanels, "SC_LAST0_DATE"), u"");
    EXPECT_EQ(Field(menu, kPanels, "SC_LAST1_RESULT"), u"") << "one game played";
    // The calendar day of the game carries its mark; its number is dimmed, the day being over.
    const int32_t weekday = Date_DaysBetween(SimCentral_GetState()->weekStart, day);
    ASSERT_GE(weekday, 0);
    ASSERT_LT(weekday, 7);
    uint32_t dayColour = 0;
    Field(menu, kCalendar, "SC_DAY" + std::to_string(weekday), &dayColour);
    EXPECT_EQ(Field(menu, kCalendar, "SC_MARK" + std::to_string(weekday)), own > other ? u"W" : u"L");
    EXPECT_EQ(dayColour & 0xFF000000u, SIMCENTRAL_DIMMED_ALPHA) << "a day that is over";

    // A pointer over another weekday of the shown week selects it.
    const int32_t nextDay = weekday < 6 ? weekday + 1 : weekday - 1;
    const std::u16string otherName = Text("SC_DAY" + std::to_string(nextDay));
    NAMED_NODE node(otherName.c_str());
    menu->hovered.object = &node.node;
    Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_OVER);
    menu->hovered.object = nullptr;
    EXPECT_EQ(SimCentral_GetCalendarDate(), Date_AddDays(SimCentral_GetState()->weekStart, nextDay));

    // The leaders panel: the team's first category holds values, names in the active colour.
    Menu_SendEvent(menu, 0, MENU_EVENT_ALTERNATE);
    ASSERT_EQ(SimCentral_GetState()->panelChoice, 0);
    EXPECT_EQ(Field(menu, kPanels, "SC_ROW0"), u"") << "the standings rows stay empty under the leaders";
    uint32_t colour = 0;
    EXPECT_NE(Field(menu, kPanels, "SC_LEADER0", &colour), u"");
    EXPECT_EQ(colour, SIMCENTRAL_COLOUR_ACTIVE_ROW) << "the team's own leaders";
    SIMCENTRAL_LEADER leaders[SIMCENTRAL_LEADER_ROWS] = {};
    ASSERT_GT(SimCentral_FillLeaders(SimCentral_GetState()->category, leaders), 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f", static_cast<double>(leaders[0].value));
    EXPECT_EQ(Field(menu, kPanels, "SC_LEADER0_VALUE"), Text(expected)) << "the leader's value with one decimal";
}

// The calendar's cells: the user's game day shows the opponent's small logo from the slot of its
// day of the month, an all-star game's day the all-star marker, a playoffs day the playoffs icon,
// and a day without any of them nothing.
TEST_F(SimCentralProgramTest, CalendarCellsShowTheOpponentsLogoTheAllStarMarkerAndThePlayoffsIcon)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(1);
    ASSERT_NE(user, nullptr);
    Menu_Push(menu, &FranchiseMenu_Calendar_SimCentral);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Calendar_SimCentral);

    const SCHEDULE_GAME* game = Schedule_FindNextGameOfTeam(Season_GetCurrentDate(), user);
    ASSERT_NE(game, nullptr);
    const PACKED_DATE day = Day(game->date);
    const TEAM_RECORD* opponent = ScheduleGame_GetHomeTeam(game) == user ? ScheduleGame_GetAwayTeam(game) : ScheduleGame_GetHomeTeam(game);
    const int32_t weekday = SelectWeekOf(menu, day);
    ASSERT_TRUE(weekday >= 0 && weekday < 7);
    EXPECT_EQ(SimCentral_CellPicture(day), SIMCENTRAL_PICTURE_LOGO);
    // The slot of the day of the month holds the opponent's small logo.
    Logo_SetSmallSlot(LOGO_SLOT_COUNT - 1, opponent);
    const LOGO_SLOT* slot = Logo_GetSlot(Date_GetDay(day));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::u16string(slot->images[0].name), std::u16string(Logo_GetSlot(LOGO_SLOT_COUNT - 1)->images[0].name));
    Logo_ClearSlot(LOGO_SLOT_COUNT - 1);
    // Shown once the small logos' archive has the texture resident.
    EXPECT_EQ(Shown(menu, "sc_logo", weekday), Logo_GetSmallTeamLogoTexture(opponent) != nullptr);
    EXPECT_FALSE(Shown(menu, "sc_allstar", weekday));
    EXPECT_FALSE(Shown(menu, "ci_playoff", weekday));

    // An all-star game on a day of the week without a game of the user: its marker, not a logo.
    int32_t free = -1;
    for (int32_t i = 0; i < 7 && free < 0; ++i) {
        const PACKED_DATE d = Date_AddDays(SimCentral_GetState()->weekStart, i);
        if (Schedule_FindTeamGameOnDay(d, user) == nullptr) free = i;
    }
    ASSERT_GE(free, 0) << "a week has a day off";
    EXPECT_FALSE(Shown(menu, "sc_logo", free)) << "no game, no logo";
    EXPECT_FALSE(Shown(menu, "sc_allstar", free));
    const PACKED_DATE allStarDay = Date_AddDays(SimCentral_GetState()->weekStart, free);
    SCHEDULE_GAME* allStar = Schedule_InsertGame(Date_AddDaysKeepTime(game->date, free - weekday));
    ASSERT_NE(allStar, nullptr);
    const PACKED_DATE allStarDate = allStar->date;
    allStar->home = SIMCENTRAL_ALL_STAR_TEAM;
    allStar->away = SIMCENTRAL_ALL_STAR_TEAM + 1;
    EXPECT_EQ(SimCentral_CellPicture(allStarDay), SIMCENTRAL_PICTURE_ALL_STAR);
    EXPECT_TRUE(Shown(menu, "sc_allstar", free));
    EXPECT_FALSE(Shown(menu, "sc_logo", free));
    ASSERT_EQ(Schedule_RemoveGame(allStarDate), 1);

    // A day of the playoffs without a game of the user: the playoffs icon.
    const PACKED_DATE start = Day(Calendar_FindEventDate(7, 0)), end = Day(Calendar_FindEventDate(8, 0));
    ASSERT_NE(start, 0u) << "the season's calendar has its playoffs";
    PACKED_DATE playoffs = 0;
    for (PACKED_DATE d = start; d <= end && playoffs == 0; d = Date_AddDays(d, 1))
        if (Schedule_FindTeamGameOnDay(d, user) == nullptr) playoffs = d;
    ASSERT_NE(playoffs, 0u) << "the playoffs have a day off";
    const int32_t playoffDay = SelectWeekOf(menu, playoffs);
    EXPECT_EQ(SimCentral_CellPicture(playoffs), SIMCENTRAL_PICTURE_SPECIAL);
    EXPECT_TRUE(Shown(menu, "ci_playoff", playoffDay));
    EXPECT_FALSE(Shown(menu, "sc_logo", playoffDay));
    if (playoffs == start && playoffDay > 0) {
        EXPECT_FALSE(Shown(menu, "ci_playoff", playoffDay - 1)) << "the day before the playoffs";
    }
}

}  // namespace
