// The team budget and team history through the program booted on the sample folder: a franchise
// of the sample league, each screen pushed over the title with its game layout; the budget's
// values and bar follow the shown season, which the pad steps with wrap, and the history page
// names the user team.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/menus/teambudget.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

// Adds nothing to its base; the name only groups these tests.
class TeamInfoProgramTest : public FranchiseProgramTest {};

std::u16string Money(int32_t amount)
{
    // The expected strings go through the game's own money formatter, so a comparison checks which
    // amount a field shows and not how money is written.
    TEXT_HANDLE text{};
    Money_FormatText(amount, &text);
    return LayoutText_Take(text);
}

TEST_F(TeamInfoProgramTest, TheBudgetShowsTheShownSeasonsMoneyAndItsBarAndThePadStepsTheSeasonsWithWrap)
{
    // Without the sample folder there is no menu to return, so the skip is tested before the null
    // check; the other way round a missing folder would count as a failure.
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    // The budget page takes its team from the franchise's active team, so this is set before the
    // page is pushed.
    Franchise_SetActiveTeam(user);

    Menu_Push(menu, &FranchiseMenu_TeamInfo);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_TeamInfo);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"team_budget\" layout";
    // A pointer to the page's live state, not a copy: the season checks below see each step
    // through it.
    const TEAM_BUDGET_STATE* b = TeamBudget_GetState();
    ASSERT_EQ(b->team, user);
    // Keeps the comparisons that follow from passing on a cap that was never filled in.
    EXPECT_GT(b->cap[0], 0);
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET0"), Money(b->cap[0]));
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET1"), Money(b->taxLine[0]));
    // The third value is the team's whole commitment for the season: the payroll and what it still
    // owes, added together.
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET2"), Money(Finance_GetPayroll(user, 0) + Finance_GetOwed(user, 0)));
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET3"), Money(Finance_GetCapRoom(user, 0, 1.0f)));
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET10"), u"") << "one user team: no team-switch hint";
    const std::u16string name = LayoutText_Take(RosterTeam_GetNameText1(user));
    // Searching for an empty string succeeds in any text, so an empty name would make the next
    // check meaningless.
    ASSERT_FALSE(name.empty());
    EXPECT_NE(LayoutText_Field(menu, layout, "budget_values", "BUDGET12").find(name), std::u16string::npos);
    // The bar's position is given in frames while the layout keeps its time in seconds, hence the
    // conversion. A thirtieth of a second of difference is allowed.
    EXPECT_NEAR(Layout_GetElementTime(layout, TEAM_BUDGET_BAR_ELEMENT), Layout_FramesToSeconds(TeamBudget_GetBarTime()), 1.0f / 30.0f)
        << "the bar stands at the commitments";
    // Kept to show that the label changes with the season and returns to the same words after the
    // wrap.
    const std::u16string thisSeason = LayoutText_Field(menu, layout, "budget_values", "BUDGET13");

    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(b->season, 1) << "the next season";
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET0"), Money(b->cap[1]));
    EXPECT_NE(LayoutText_Field(menu, layout, "budget_values", "BUDGET13"), thisSeason);
    // The shown season is an index from 0 to 4. Two presses lead from 1 to 0 and then round to 4,
    // and one increase leads from 4 back to 0.
    Press(menu, MENU_BUTTON_PAIR1_DECREASE);
    Press(menu, MENU_BUTTON_PAIR1_DECREASE);
    EXPECT_EQ(b->season, 4) << "before this season comes the fourth one after it";
    Press(menu, MENU_BUTTON_PAIR1_INCREASE);
    EXPECT_EQ(b->season, 0) << "after the fourth comes this season again";
    EXPECT_EQ(LayoutText_Field(menu, layout, "budget_values", "BUDGET13"), thisSeason);

    // The arrows under the pointer step the seasons too.
    const auto click = [&](NAME_HASH element) {
        // The click acts on what the controller has as hovered, so the element is put there by
        // hand, without moving a pointer, and cleared after the event.
        menu->hovered = MENU_HOVER{layout, Layout_FindElement(layout, element), nullptr};
        // A failed assertion leaves only this lambda. The test goes on, and the season check after
        // the call fails as well because no click was sent.
        ASSERT_NE(menu->hovered.element, nullptr);
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_CLICK);
        menu->hovered = MENU_HOVER{};
    };
    // Entry 3 of the arrow table steps back and entry 1 steps forward. From season 0 the two
    // clicks give 4 and then 0, the same wrap as on the pad.
    click(TEAM_BUDGET_ARROW_ELEMENTS[3]);
    EXPECT_EQ(b->season, 4) << "the previous season's arrow";
    click(TEAM_BUDGET_ARROW_ELEMENTS[1]);
    EXPECT_EQ(b->season, 0) << "the next season's arrow";
}

TEST_F(TeamInfoProgramTest, TheHistoryPageLabelsItsLinesAndNamesTheUserTeam)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);

    Menu_Push(menu, &FranchiseMenu_TeamHistory);
    // One frame is run before the layout's fields are read.
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"team_history_hpl_com\" layout";
    const std::u16string name = LayoutText_Take(RosterTeam_GetNameText1(user));
    EXPECT_EQ(LayoutText_Field(menu, layout, "team_history", "LABEL0"), u"Founded");
    // A line's label and value share its number, so LABEL9 heads the championships text that
    // VALUE9 holds.
    EXPECT_EQ(LayoutText_Field(menu, layout, "team_history", "LABEL9"), u"Championships");
    EXPECT_NE(LayoutText_Field(menu, layout, "team_history", "SUBTITLE").find(name), std::u16string::npos);
    // A team without a title gets a whole sentence here instead of a count of zero.
    EXPECT_EQ(LayoutText_Field(menu, layout, "team_history", "VALUE9"), name + u" have won no championship yet.");
}

// The history's facts on record: the arena, the head coach, and the user's own years with the
// team (playoff seasons, wins, losses, titles) as the franchise counts them; the facts from
// before the user took over show the empty cell.
TEST_F(TeamInfoProgramTest, TheHistoryShowsTheArenaTheCoachAndTheUsersYearsWithTheTeam)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    // The counts are made before the page is pushed. Three wins against one loss means that the
    // two lines cannot be swapped unnoticed.
    for (int32_t i = 0; i < 3; ++i) Franchise_AddSlotWin(user);
    Franchise_AddSlotLoss(user);
    Franchise_AddSlotPlayoffs(user);

    Menu_Push(menu, &FranchiseMenu_TeamHistory);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    const auto value = [&](int32_t line) { return LayoutText_Field(menu, layout, "team_history", ("VALUE" + std::to_string(line)).c_str()); };
    ASSERT_NE(user->arena, nullptr) << "the sample teams play in their arenas";
    TEXT_HANDLE arena{};
    EXPECT_EQ(value(TEAM_HISTORY_ARENA), LayoutText_Take(*Arena_GetNameText(&arena, user->arena)));
    // The search may find no coach. The page then says "Vacant", and the check accepts whichever
    // case the sample team is in.
    const STAFF_RECORD* coach = RosterTeam_FindStaff(user, 0, 0);
    EXPECT_EQ(value(TEAM_HISTORY_COACH), coach != nullptr ? LayoutText_Take(Staff_GetFullNameText(coach)) : std::u16string(u"Vacant"));
    EXPECT_EQ(value(TEAM_HISTORY_PLAYOFFS), u"1");
    EXPECT_EQ(value(TEAM_HISTORY_WINS), u"3");
    EXPECT_EQ(value(TEAM_HISTORY_LOSSES), u"1");
    EXPECT_EQ(value(TEAM_HISTORY_FOUNDED), u"1946") << "the sample club's founding year";
    // This 3 is not the three wins added above: nothing in the test sets it, so it comes with the
    // sample team.
    EXPECT_EQ(value(TEAM_HISTORY_RETIRED), u"3");
    for (int32_t line : {TEAM_HISTORY_BEST, TEAM_HISTORY_WORST}) EXPECT_EQ(value(line), u"-") << "no season of the franchise is over yet";
    const std::u16string name = LayoutText_Take(RosterTeam_GetNameText1(user));
    // The playoff season counted above is not a title, so the sentence stays the one for a team
    // without any.
    EXPECT_EQ(value(TEAM_HISTORY_TITLES), name + u" have won no championship yet.");
}

// The franchise's own seasons: the best and worst regular season with its record and season, and
// the titles with the years of their finals, as the playoffs' last series leaves them.
TEST_F(TeamInfoProgramTest, TheHistoryShowsTheBestAndWorstSeasonAndTheChampionshipYears)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    // The best season is neither the first nor the last recorded, and the even 41-41 may appear on
    // neither line, so the page has to choose by the record and not by the order.
    TeamHistory_RecordSeason(user, 0, 30, 52);
    TeamHistory_RecordSeason(user, 1, 55, 27);
    TeamHistory_RecordSeason(user, 2, 41, 41);
    // The season number is set before each title because the title's year comes from it: season 1
    // is 09-10 with its final in 2010, and season 2 gives 2011.
    GameMode_SetSeasonNumber(1);
    Team_AddChampionship(user);
    GameMode_SetSeasonNumber(2);
    Team_AddChampionship(user);

    Menu_Push(menu, &FranchiseMenu_TeamHistory);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr);
    const auto value = [&](int32_t line) { return LayoutText_Field(menu, layout, "team_history", ("VALUE" + std::to_string(line)).c_str()); };
    // Season indexes count from 08-09, so the 55-27 recorded for index 1 reads 09-10.
    EXPECT_EQ(value(TEAM_HISTORY_BEST), u"55-27 in 09-10");
    EXPECT_EQ(value(TEAM_HISTORY_WORST), u"30-52 in 08-09");
    const std::u16string name = LayoutText_Take(RosterTeam_GetNameText1(user));
    EXPECT_EQ(value(TEAM_HISTORY_TITLES), u"Titles won by the " + name + u": 2 (2010, 2011)");
    // A title the record counts from before the franchise has no year on record.
    user->bytes174[0] = 3;
    // The open page picks up the changed count without being pushed again: the number becomes 3
    // while the list keeps its two years.
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(value(TEAM_HISTORY_TITLES), u"Titles won by the " + name + u": 3 (2010, 2011)");
}

}  // namespace
