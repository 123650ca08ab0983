/*
 * Checks which entries of the franchise menu bars are hidden or greyed as the season's phase and
 * date change. The fixture starts a root menu, switches to franchise mode and loads a schedule of
 * three games on consecutive days. A test then moves the phase and date with At and reads the bar
 * back through Flags, which runs the entries' own state callbacks. Some checks go straight to a
 * rule by number or to an entry's confirm callback instead. Mode, phase, date and schedule are
 * global, so a test must set what it depends on before reading a bar.
 */
#include "hpl/code/menus/franchisebars.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/awardsmenu.h"
#include "tests/support/menu_fixture.h"

namespace {

// The bars' entries as the engine refreshes them: each entry's state callback on cleared flags.
class FranchiseBarsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GE(Start(&root), 0);
        GameMode_SetType(LEAGUE_MODE_FRANCHISE);
        for (size_t i = 0; i < games.size(); ++i) {
            games[i] = SCHEDULE_GAME{};
            // Months count from 0, so 10 is November and the games fall on the 28th, 29th and 30th
            // at 19:00. A fourth game would run past the month's end.
            games[i].date = Date_Make(2008, 10, 28 + static_cast<int32_t>(i), 19, 0);
            games[i].home = 0;
            games[i].away = 1;
        }
        Schedule_SetTemplate(0, games.data(), static_cast<int32_t>(games.size()));
        Schedule_LoadTemplate(0, static_cast<int32_t>(games.size()));
    }
    void TearDown() override
    {
        // The franchise mode queued its desk package on the default device: it goes with the test.
        GameMode_SetType(LEAGUE_MODE_NONE);
        // The schedule template was given a pointer into games, so the reset runs while that
        // vector still exists.
        Schedule_ResetModule();
        MenuFixture::TearDown();
    }
    // The hidden and greyed flags of each entry of the bar.
    std::vector<uint32_t> Flags(const MENU_DEFINITION* bar)
    {
        std::vector<uint32_t> out;
        for (int32_t i = 0; i < bar->entryCount; ++i) {
            // A fresh state for each entry keeps one callback's flags from leaking into the next.
            // An entry without a callback stays at 0 and counts as shown and enabled.
            MENU_ENTRY_STATE s{};
            s.entry = &bar->entries[i];
            if (bar->entries[i].stateCallback != nullptr) bar->entries[i].stateCallback(Controller(), &s);
            TextHandle_Release(&s.label);
            out.push_back(s.flags & (MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED));
        }
        return out;
    }
    static void At(int32_t phase, int32_t year, uint32_t month, int32_t day)
    {
        GameMode_SetPhase(phase);
        Season_SetCurrentDate(Date_Make(year, month, day, 12, 0));
    }

    std::vector<SCHEDULE_GAME> games = std::vector<SCHEDULE_GAME>(3);
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

constexpr uint32_t H = MENU_ENTRY_HIDDEN;

TEST_F(FranchiseBarsTest, TheStandingsBarFollowsThePhaseAndThePlayoffWatchTheMonth)
{
    const struct {
        int32_t phase, year;
        uint32_t month;
        std::vector<uint32_t> flags;
    } cases[] = {
        {12, 2009, 2, {0, 0, 0, 0, 0, 0}},  // March: everything
        {12, 2009, 6, {0, 0, 0, 0, 0, 0}},  // July is month 6: the playoff watch still shows
        {12, 2009, 7, {0, 0, 0, H, 0, 0}},
        {13, 2009, 3, {H, H, H, H, H, H}},  // the playoffs
        {3, 2009, 7, {H, H, H, H, H, H}},   // the off-season
    };
    for (const auto& c : cases) {
        At(c.phase, c.year, c.month, 5);
        // Comparing whole vectors also fixes the bar at six entries.
        EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_Standings), c.flags) << "phase " << c.phase << " month " << c.month;
    }
    // The playoff tree is in the main bar only in the playoffs.
    At(13, 2009, 3, 5);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOnNav)[3], 0u);
    At(12, 2009, 3, 5);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOnNav)[3], H);
}

TEST_F(FranchiseBarsTest, LeagueLeadersWaitForTheSeasonsFirstDayToPass)
{
    At(12, 2008, 10, 28);  // the day of the schedule's first game
    EXPECT_EQ(FranchiseBars_GamesPlayed(), 0);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_Statistics)[0], H);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_MetricStats)[0], H);
    At(12, 2008, 10, 29);
    // No result is entered, yet the count rises from 0 to 1 at noon on the 29th: it follows the
    // date, and that day's 19:00 game does not count yet.
    EXPECT_EQ(FranchiseBars_GamesPlayed(), 1);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_Statistics)[0], 0u);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_MetricStats)[0], 0u);
}

TEST_F(FranchiseBarsTest, RulesByPhaseAsATable)
{
    const struct {
        int32_t rule, phase;
        int32_t shows;
    } cases[] = {
        {1, 11, 1}, {1, 12, 1}, {1, 13, 0}, {2, 3, 1},  {2, 12, 0}, {3, 13, 1}, {3, 12, 0},  {11, 13, 1},
        {11, 2, 0}, {13, 5, 1}, {13, 6, 1}, {13, 7, 0}, {21, 11, 1}, {21, 13, 0}, {22, 13, 1}, {22, 12, 0},
        {25, 12, 1}, {25, 4, 0}, {16, 1, 1},
    };
    for (const auto& c : cases) {
        // The date stays fixed so that the phase alone decides each row.
        At(c.phase, 2009, 1, 5);
        EXPECT_EQ(FranchiseBars_RuleShows(c.rule), c.shows) << "rule " << c.rule << " phase " << c.phase;
    }
    At(1, 2009, 1, 5);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_Gameplan)[2], MENU_ENTRY_DISABLED) << "team sliders greyed in phase 1";
    At(12, 2009, 1, 5);
    EXPECT_EQ(Flags(&FranchiseMenu_SlideOn_LeagueNews)[2], 0u) << "the injuries entry always shows";
}

TEST_F(FranchiseBarsTest, ATeamOfElevenCannotOpenTheLineupOrRotation)
{
    TEAM_RECORD team{};
    // The global now points at a local record, so it must be cleared before the test returns. The
    // checks in the loop use EXPECT, which lets a failure still reach that line.
    Franchise_SetActiveTeam(&team);
    for (const auto& c : {std::pair<uint8_t, int32_t>{11, 0}, {12, 1}, {13, 1}}) {
        team.playerCount = c.first;
        for (int32_t entry : {0, 1}) {
            MENU_ENTRY_STATE s{};
            EXPECT_EQ(FranchiseMenu_SlideOn_Gameplan.entries[entry].confirm(nullptr, &s), c.second)
                << int32_t(c.first) << " players, entry " << entry;
        }
    }
    Franchise_SetActiveTeam(nullptr);
}

}  // namespace
