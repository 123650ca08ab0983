// Sim central's panels through the program booted on the sample folder, on a franchise of the
// sample league: after the user team's first game is simulated from the calendar, the standings
// rows show each team's record and games behind with the user team's row in its colour, the last
// results show the game won or lost with its score and opponent, the calendar day carries the
// game's mark, the leaders panel shows values, and a pointer over a weekday selects it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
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

}  // namespace
