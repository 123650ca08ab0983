/*
 * Drives the season calendar and its event handlers on a small schedule of two games, which give
 * the season its first and last day. Some tests build the calendar and compare the whole list of
 * events; others call a handler directly, or register the handlers and let Calendar_ProcessDay
 * reach them, then look at the state it changed and the follow-up event it added. The handlers
 * read the league phase and their parameter, so a test sets the phase first. Months count from
 * zero throughout: Day(2009, 11, 25) is 25 December.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/code/menus/messagebar.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/ratings/teamlineup.h"
#include "common/code/standins/standin.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

// A season whose first game is on Thursday 29 October 2009 at 19:00 and whose last is on
// 14 April 2010.
class FranchiseCalendarTest : public FranchiseTest {
protected:
    enum : uint32_t { OPTION_SINGLE_SEASON = 0x21C };

    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        // The array handed to the schedule is a fixture member, so it outlives the test body and
        // is still there when TearDown resets the schedule module.
        storage.assign(64, SCHEDULE_GAME{});
        for (SCHEDULE_GAME& g : storage) Schedule_InitGame(&g);
        Schedule_SetTemplate(0, storage.data(), static_cast<int32_t>(storage.size()));
        Schedule_LoadTemplate(3, 40);
        // Month 9 is October and month 2 would be March, so the second date, with month 3, is 14
        // April 2010.
        for (PACKED_DATE d : {Date_Make(2009, 9, 29, 19, 0), Date_Make(2010, 3, 14, 19, 0)}) {
            SCHEDULE_GAME* g = Schedule_InsertGame(d);
            ASSERT_NE(g, nullptr);
            g->home = 0;
            g->away = 1;
        }
        // The calendar starts empty, because the tests compare total event counts and an event
        // left by the set-up would be counted too.
        Calendar_Clear();
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
    static PACKED_DATE Day(int32_t y, int32_t m, int32_t d) { return Date_Make(y, m, d, 0, 0); }
    // Packs the day at 0:00 and then swaps in the end-of-day time, for events that fall at the
    // close of a day; Day gives those at its start.
    static PACKED_DATE End(int32_t y, int32_t m, int32_t d) { return Date_WithEndOfDayTime(Day(y, m, d)); }

    struct ROW {
        int32_t id;
        PACKED_DATE date;
        int32_t parameter;
    };
    // Every event of the calendar is one of the rows, and every row is on the calendar.
    static void ExpectCalendar(const std::vector<ROW>& rows)
    {
        // Equal counts plus a match for each row leave no room for an extra event, provided the
        // rows differ from one another. Two identical rows could both match one event and hide a
        // stray one, so keep the rows distinct.
        EXPECT_EQ(Calendar_GetCount(), static_cast<int32_t>(rows.size()));
        for (const ROW& r : rows) {
            bool found = false;
            for (int32_t i = 0; i < Calendar_GetCount() && !found; ++i) {
                const CALENDAR_EVENT* e = Calendar_GetEvent(i);
                found = e->type == r.id && e->date == r.date && e->parameter == r.parameter;
            }
            // The message adds one to the month, so a failure reads as a normal calendar date:
            // month 9 prints as 10.
            EXPECT_TRUE(found) << "event " << r.id << " on " << Date_GetYear(r.date) << "-" << Date_GetMonth(r.date) + 1 << "-"
                               << Date_GetDay(r.date) << " parameter " << r.parameter;
        }
    }

    std::vector<SCHEDULE_GAME> storage;
};

TEST_F(FranchiseCalendarTest, ASeasonsEventsFallOnTheirDays)
{
    FranchiseCalendar_Build();
    FranchiseCalendar_AddOpeningEvents();
    // This is the close of 28 October 2009, the evening before the first game. The first row falls
    // on the same day at 19:01, which is 23 hours and 59 minutes before tip-off at 19:00 on the
    // 29th.
    const PACKED_DATE opening = End(2009, 9, 28);
    // 10 July 2010 is the first Saturday on or after 9 July; the deadline is 18 February 2010.
    ExpectCalendar({
        {0, Date_Make(2009, 9, 28, 19, 1), 0},  {55, End(2009, 9, 31), 0},        {7, End(2010, 3, 14) - 32u, 0},
        {8, Date_Make(2010, 5, 23, 24, 0), 0},  {30, End(2009, 9, 29), 0},        {17, Day(2009, 9, 30), 0},
        {12, Day(2009, 9, 30), 0},              {24, End(2009, 10, 1), -1},       {25, End(2009, 10, 1), 164 << 16},
        {21, End(2009, 9, 29), 0},              {22, End(2009, 9, 29), 0},        {18, Day(2009, 9, 30), 0},
        {10, Day(2009, 9, 30), 0},              {15, Day(2009, 9, 30), 0},        {3, End(2010, 0, 1), 0},
        {34, End(2010, 5, 24), 0},              {35, End(2010, 5, 28), 0},        {36, End(2010, 5, 29), 0},
        {37, End(2010, 5, 30), 0},              {38, End(2010, 5, 30), 0},        {40, End(2010, 6, 7), 0},
        {41, Day(2010, 6, 9), 0},               {42, End(2010, 6, 9), 0},         {44, End(2010, 6, 17), 0},
        {45, Day(2010, 6, 18), 0},              {46, End(2010, 6, 18), 0},        {47, End(2010, 6, 18), 0},
        {48, End(2010, 6, 24), 0},              {51, End(2010, 6, 24), 0},        {52, End(2010, 7, 15), 0},
        {53, End(2010, 7, 15), 0},              {54, End(2010, 7, 22), 0},        {49, Day(2010, 9, 10), 0},
        {5, Day(2010, 1, 16), 0},               {6, Date_Make(2010, 1, 18, 15, 0), 0}, {4, Day(2010, 1, 4), 0},
        {27, Day(2010, 2, 1), 0},               {19, Day(2009, 10, 1), 0},
        {56, opening, 1},                       {11, opening, 0},                 {23, opening, 0},
        {26, opening, 0},                       {14, opening, 0},                 {13, opening, 0},
        {2, opening, 0},
    });
    // The getter and the calendar must agree: the same moment, 18 February 2010 at 15:00, is the
    // date of the row with id 6 above.
    EXPECT_EQ(Franchise_GetTradeDeadlineDate(), Date_Make(2010, 1, 18, 15, 0));
}

TEST_F(FranchiseCalendarTest, ASingleSeasonHoldsOnlyItsRegularSeasonAndPlayoffsAndItsEndFinishesTheFranchise)
{
    // The option has to be set before the build, which decides by it what goes on the calendar: 13
    // events remain of the 45 in a full franchise, and of those on the opening evening only id 2
    // is dropped.
    SetOption(OPTION_SINGLE_SEASON, 1);
    FranchiseCalendar_Build();
    FranchiseCalendar_AddOpeningEvents();
    const PACKED_DATE opening = End(2009, 9, 28);
    ExpectCalendar({
        {0, Date_Make(2009, 9, 28, 19, 1), 0}, {55, End(2009, 9, 31), 0}, {7, End(2010, 3, 14) - 32u, 0},
        {8, Date_Make(2010, 5, 23, 24, 0), 0}, {30, End(2009, 9, 29), 0}, {17, Day(2009, 9, 30), 0},
        {12, Day(2009, 9, 30), 0},             {56, opening, 1},          {11, opening, 0},
        {23, opening, 0},                      {26, opening, 0},          {14, opening, 0},
        {13, opening, 0},
    });
    // The handler is called directly rather than through the day loop, so the phase the league
    // would have reached by then is set by hand.
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    EXPECT_EQ(FranchiseEvent_SeasonOver(Date_Make(2010, 5, 23, 24, 0), 0, nullptr), 0) << "the day loop stops at the end";
    EXPECT_EQ(GameMode_GetPhase(), 0) << "the franchise is finished";
}

TEST_F(FranchiseCalendarTest, TheFortiethSeasonIsRefusedWithTheNotice)
{
    GameMode_SetSeasonNumber(FRANCHISE_LAST_SEASON);
    // The calendar was cleared in SetUp and the refused call adds nothing to it, so the single
    // season start counted at the end belongs to the second call alone.
    EXPECT_EQ(Franchise_BeginNextSeason(nullptr), 0);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_SEASON_START), 0) << "no further season is set up";
    GameMode_SetSeasonNumber(FRANCHISE_LAST_SEASON - 1);
    Franchise_BeginNextSeason(nullptr);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_SEASON_START), 1) << "the thirty-ninth season still leads into the next";
}

TEST_F(FranchiseCalendarTest, TheMonthlyMarksComeBackOnTheirDays)
{
    // The handlers take the season to be running only by this phase; the end of the test changes
    // it and the monthly chain stops.
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    FRANCHISE_STATE* s = Franchise_GetState();
    s->prospectPointsLeft[0] = 2;
    // 0x60 is 0x40 and 0x20 together. The month's step takes away 0x20 and must leave 0x40 as it
    // was.
    s->workouts[0][3].flags = 0x60;
    EXPECT_EQ(FranchiseEvent_ProspectMonth(Day(2009, 11, 25), 0, nullptr), 1);
    EXPECT_EQ(s->prospectPointsLeft[0], FRANCHISE_PROSPECT_POINTS);
    EXPECT_EQ(s->workouts[0][3].flags, 0x40) << "only the month's booking mark is cleared";
    // The next date is found by going ten days on and then to the first of the following month: 25
    // December becomes 4 January, and the step returns on 1 February, which is month 1.
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_PROSPECT_MONTH, 0), Day(2010, 1, 1)) << "25 December + 10 days is in January";

    // The parameter counts the months: the step for 1 December carries 3 and adds one for 1
    // January carrying 4.
    EXPECT_EQ(FranchiseEvent_Monthly(Day(2009, 11, 1), 3, nullptr), 1);
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_MONTHLY, 0), Day(2010, 0, 1));
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_MONTHLY, 0)->parameter, 4);
    // The January event added above is still on the calendar; without clearing it the count of
    // zero below would fail.
    Calendar_Clear();
    GameMode_SetPhase(3);
    // The handler still returns 1 here, so the days go on; only the follow-up event is missing.
    EXPECT_EQ(FranchiseEvent_Monthly(Day(2010, 6, 1), 11, nullptr), 1);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_MONTHLY), 0) << "the offseason ends the chain";
}

TEST_F(FranchiseCalendarTest, TheSeasonLabelCarriesTheTwoYearsOfTheSeason)
{
    struct CASE {
        int32_t season;
        const char16_t* label;
    };
    // Season 0 starts in 2008, so season n is labelled with the last two digits of 2008 + n and of
    // the year after. Season 91 starts in 2099 and ends in 2100, which checks that the second half
    // wraps to 00 and keeps both digits.
    for (const CASE& c : {CASE{0, u"08-09"}, CASE{1, u"09-10"}, CASE{91, u"99-00"}}) {
        GameMode_SetSeasonNumber(c.season);
        TEXT_HANDLE label{};
        Franchise_SeasonLabel(&label);
        EXPECT_EQ(Resolve(label), std::u16string(c.label)) << "season " << c.season;
        // The handle is released in each pass, after its text has been resolved, because the next
        // pass starts with a new empty one.
        TextHandle_Release(&label);
    }
}

}  // namespace

namespace {

// The big board through its calendar step: while a class is there, every prospect is ranked by
// what the league knows of him, the best five in the top tier, and the board comes back four
// weeks later; without a class nothing is ranked and the step ends.
TEST_F(FranchiseCalendarTest, TheBigBoardRanksTheClassEveryFourWeeksWhileThereIsOne)
{
    // This test goes through Calendar_ProcessDay, which reaches the step by its event type, 9; the
    // handlers must be registered before the day is processed.
    Franchise_RegisterCalendarHandlers();
    const PACKED_DATE day = Day(2009, 11, 5);
    Calendar_AddEvent(9, 0, day, 0);
    ASSERT_TRUE(Calendar_ProcessDay(day, nullptr));
    EXPECT_EQ(ProspectList_GetBoardRound(), 0) << "no class, no ranking";
    // The event was used up by the day and not renewed, so the second half has to add it again by
    // hand.
    EXPECT_EQ(Calendar_CountEvents(9), 0) << "and the step is not added again";

    // The players of team 2 serve as the class, each registered under his index.
    for (int32_t k = 0; k < PLAYERS; ++k) ProspectList_Register(Player(2, k), k);
    Calendar_AddEvent(9, 0, day, 0);
    ASSERT_TRUE(Calendar_ProcessDay(day, nullptr));
    EXPECT_EQ(ProspectList_GetBoardRound(), 1);
    EXPECT_EQ(Calendar_FindEventDate(9, 0), Date_AddDays(day, 28));
    // The running bound starts at 100, so the first place also has to be worth no more than that.
    // Equal values in neighbouring places are accepted.
    float last = 100.0f;
    for (int32_t place = 0; place < PLAYERS; ++place) {
        const PROSPECT_ENTRY* e = ProspectList_GetBoardEntry(place);
        ASSERT_NE(e, nullptr) << "place " << place;
        const float value = Scout_ProspectValue(e, nullptr, 0.2f, 0);
        EXPECT_LE(value, last) << "best first, place " << place;
        last = value;
        // Places 0 to 4 are in tier 0. The class has nine players, so places 5 to 8 are left and
        // all are in tier 1.
        EXPECT_EQ(e->tier, place <= 4 ? 0 : 1) << "the best five are the top tier, the next places up to the first bound the second";
    }
    // Places count from zero, so index PLAYERS is the first one past the class.
    EXPECT_EQ(ProspectList_GetBoardEntry(PLAYERS), nullptr) << "a class of nine fills nine places";
}

}  // namespace

namespace {

// The all-star weekend's three steps, each a league headline: the squads' best starters, then
// six days later their best off the bench, then a day later each conference's best left out.
TEST_F(FranchiseCalendarTest, TheAllStarWeekendPostsItsStartersBenchesAndSnubs)
{
    // The league's own selection of each conference's players.
    TEAM_RECORD squadA{}, squadB{};
    // The two squads are installed as league teams 30 and 31, behind the thirty places that the
    // search for the left-out players goes through.
    GameMode_SetTeam(30, &squadA);
    GameMode_SetTeam(31, &squadB);
    GameMode_SetTeamGroup(Team(1), 3);  // the second conference
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    const PACKED_DATE day = Day(2010, 1, 10);
    auto headline = [](uint32_t subject) -> const NEWS_ITEM* {
        const NEWS_LIST& l = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
        // Searches the pending league headlines, as nothing has been published yet, and returns
        // null when the weekend's headline with this subject is not among them.
        for (int32_t i = 0; i < l.count; ++i)
            if (l.items[i].type == 28 && l.items[i].subject == subject) return &l.items[i];
        return nullptr;
    };
    auto best = [](const TEAM_RECORD* t, int32_t from) {
        PLAYER_RECORD* b = nullptr;
        // The comparison is strict, so the earlier of two equal scores wins. The result is null
        // when the team has no player from that place on.
        for (int32_t i = from; i < t->playerCount; ++i)
            if (b == nullptr || RosterPlayer_GetAllStarScore(t->players[i]) > RosterPlayer_GetAllStarScore(b)) b = t->players[i];
        return b;
    };

    // The parameter is the step of the weekend. Each of the first two steps adds the next one to
    // the calendar: step 1 adds step 2 six days on.
    EXPECT_EQ(FranchiseEvent_AllStar(day, 1, nullptr), 1);
    ASSERT_EQ(squadA.playerCount, 12) << "the first conference's twelve";
    EXPECT_GT(squadB.playerCount, 0) << "the second conference's own players";
    // Team 1 is the team moved to group 3 above, so the second squad may hold only its players.
    for (int32_t i = 0; i < squadB.playerCount; ++i) {
        bool own = false;
        for (int32_t k = 0; k < Team(1)->playerCount; ++k) own = own || Team(1)->players[k] == squadB.players[i];
        EXPECT_TRUE(own) << "place " << i << " comes from the second conference's team";
    }
    EXPECT_EQ(Franchise_GetState()->allStar, 1);
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_ALL_STAR, 0)->parameter, 2);
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_ALL_STAR, 0), Date_AddDays(day, 6));
    ASSERT_NE(headline(NEWS_SUBJECT_PLAIN), nullptr);
    EXPECT_EQ(News_GetNthTeam(headline(NEWS_SUBJECT_PLAIN), 0), &squadA);
    EXPECT_NE(News_GetNthPlayer(headline(NEWS_SUBJECT_PLAIN), 0), nullptr) << "a starter of the first squad";
    // Clears the event for step 2, so that the date looked up after the next call is the one that
    // call added.
    Calendar_Clear();

    EXPECT_EQ(FranchiseEvent_AllStar(Date_AddDays(day, 6), 2, nullptr), 1);
    ASSERT_NE(headline(NEWS_SUBJECT_ALL_STAR_RESERVES), nullptr);
    // The first five places are the starters; index 5 is the sixth man, where the bench begins.
    EXPECT_EQ(News_GetNthPlayer(headline(NEWS_SUBJECT_ALL_STAR_RESERVES), 0), best(&squadA, 5)) << "the first squad's best from place six on";
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_ALL_STAR, 0), Date_AddDays(day, 7));

    EXPECT_EQ(FranchiseEvent_AllStar(Date_AddDays(day, 7), 3, nullptr), 1);
    const NEWS_ITEM* snubs = headline(NEWS_SUBJECT_ALL_STAR_SNUBS);
    ASSERT_NE(snubs, nullptr);
    // Each conference's best by the score on neither squad: the groups 3 to 5 first, then 0 to 2.
    auto leftOut = [&](int32_t conference) {
        PLAYER_RECORD* b = nullptr;
        for (int32_t t = 0; t < 30; ++t) {
            const TEAM_RECORD* team = GameMode_GetTeam(t);
            // Empty league places are skipped, as are the teams of the other conference.
            if (team == nullptr || GameMode_GetTeamGroupClass(team) != conference) continue;
            for (int32_t i = 0; i < team->playerCount; ++i) {
                PLAYER_RECORD* p = team->players[i];
                bool picked = false;
                // A player counts as picked if either squad holds him, whichever conference he is
                // from.
                for (const TEAM_RECORD* squad : {&squadA, &squadB})
                    for (int32_t k = 0; k < squad->playerCount; ++k) picked = picked || squad->players[k] == p;
                if (p != nullptr && !picked && (b == nullptr || RosterPlayer_GetAllStarScore(p) > RosterPlayer_GetAllStarScore(b))) b = p;
            }
        }
        return b;
    };
    EXPECT_EQ(News_GetNthPlayer(snubs, 0), leftOut(0)) << "the conference of groups 3 to 5";
    EXPECT_EQ(News_GetNthPlayer(snubs, 1), leftOut(1)) << "the conference of groups 0 to 2";
    // Keeps the comparison before it meaningful: without a left-out player here, null would equal
    // null and the check would pass with no headline player at all.
    EXPECT_NE(leftOut(1), nullptr);
    // The squads are local variables, so the league must let go of them before the test returns.
    GameMode_SetTeam(30, nullptr);
    GameMode_SetTeam(31, nullptr);
}

// The weekly update shows its line on the simulation screen with the week's number.
TEST_F(FranchiseCalendarTest, TheWeeklyUpdateShowsItsProgressLine)
{
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    // The tally covers all frames shown so far; starting it again makes the single frame counted
    // below the one from this update.
    MessageBar_ResetFrameTally();
    EXPECT_EQ(FranchiseEvent_Weekly(Day(2009, 10, 7), 4, nullptr), 1);
    EXPECT_EQ(MessageBar_CountAllFramesShown(), 1u);
    // The week's number goes up by one in the event that follows: week 4 adds week 5.
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_WEEKLY, 0)->parameter, 5);
}

}  // namespace
