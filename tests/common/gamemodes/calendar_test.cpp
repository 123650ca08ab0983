/*
 * Checks the league calendar, a date-ordered list of events that is processed one event per call.
 * Tests add events, process a date and look at what was kept, removed or added by the processing
 * itself. Whole-state checks compare the saved bytes before and after, which catches a change in a
 * field no getter reads here. The calendar and the league's current date are module state, so the
 * fixture clears both around each test.
 */
#include "common/code/gamemodes/calendar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/standins/standin.h"
#include "tools/saves/leagueblocks.h"

namespace {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        Calendar_Clear();
    }
    void TearDown() override
    {
        Calendar_Clear();
        GameMode_Reset();
        StandIn_Reset();
    }
    // Noon by default, so a test can tell an exact date match from a match on the day alone.
    static PACKED_DATE Day(int32_t d, int32_t hour = 12) { return Date_Make(2008, 10, d, hour, 0); }
    static std::vector<uint8_t> Saved()
    {
        std::vector<uint8_t> b(Calendar_GetSaveSize());
        Calendar_Save(b.data());
        return b;
    }
};

// Insertion is stable: parameters 1, 2 and 3 share day 5 and keep the order they were added in,
// while 9 on day 4 moves to the front.
TEST_F(CalendarTest, EqualDatesKeepTheirOrderAndAnEarlierOneGoesFirst)
{
    for (int32_t p = 1; p <= 3; ++p) ASSERT_EQ(Calendar_AddEvent(27, p, Day(5), 0), 1);
    ASSERT_EQ(Calendar_AddEvent(27, 9, Day(4), 0), 1);
    ASSERT_EQ(Calendar_GetCount(), 4);
    const int32_t expected[] = {9, 1, 2, 3};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Calendar_GetEvent(i)->parameter, expected[i]) << i;
}

TEST_F(CalendarTest, TheEventPastTheCapacityIsRefusedWithNothingChanged)
{
    for (uint32_t i = 0; i < CALENDAR_CAPACITY; ++i) ASSERT_EQ(Calendar_AddEvent(27, static_cast<int32_t>(i), Day(1 + i % 28), 1), 1);
    std::vector<uint8_t> before = Saved();
    EXPECT_EQ(Calendar_AddEvent(27, -1, Day(1), 0), 0);
    EXPECT_EQ(Saved(), before) << "a full calendar stays as it was";
}

TEST_F(CalendarTest, ProcessingMatchesTheExactDateAndKeptEventsRunOnce)
{
    // The last argument decides what happens after processing: 1 keeps the event and marks it
    // done, 0 removes it.
    Calendar_AddEvent(0, 1, Day(3), 1);  // kept marker
    Calendar_AddEvent(0, 2, Day(3), 0);
    Calendar_AddEvent(0, 3, Day(7), 0);
    EXPECT_EQ(Calendar_ProcessDay(Day(5), nullptr), 0) << "a date between events processes nothing";
    EXPECT_EQ(Calendar_ProcessDay(Day(3, 13), nullptr), 0) << "the time of day is part of the date";
    EXPECT_EQ(Calendar_GetCount(), 3);

    // One call handles one event. The first marks the kept event done, the second removes
    // parameter 2, and the third finds nothing left on that date.
    EXPECT_EQ(Calendar_ProcessDay(Day(3), nullptr), 1);
    EXPECT_EQ(Calendar_GetEvent(0)->done, 1) << "the kept event stays, done";
    EXPECT_EQ(GameMode_GetCurrentDate(), Day(3)) << "the league's day moves to the event";
    EXPECT_EQ(Calendar_ProcessDay(Day(3), nullptr), 1) << "the next one of that date";
    EXPECT_EQ(Calendar_GetCount(), 2) << "the other is removed";
    EXPECT_EQ(Calendar_ProcessDay(Day(3), nullptr), 0) << "the kept event is not processed again";
    EXPECT_EQ(Calendar_GetNextEventDate(), Day(7)) << "done events are skipped";
}

TEST_F(CalendarTest, AHandlerThatIsNotFinishedHoldsItsEventForTheNextCall)
{
    // Static so that the lambda can use them without a capture, which it must not have to convert
    // to a plain function pointer. Statics outlive a run of the test, hence the explicit resets.
    static int32_t finished = 0, calls = 0;
    finished = 0;
    calls = 0;
    Calendar_SetHandler(5, [](PACKED_DATE, int32_t, void*) -> int32_t { return ++calls, finished; });
    Calendar_AddEvent(5, 11, Day(3), 0);
    Calendar_AddEvent(0, 12, Day(3), 0);
    // A handler returning 0 stops the call, so the event behind it on the same date isn't reached
    // either.
    EXPECT_EQ(Calendar_ProcessDay(Day(3), nullptr), 0);
    EXPECT_EQ(Calendar_GetCount(), 2);
    EXPECT_EQ(calls, 1);
    finished = 1;
    EXPECT_EQ(Calendar_ProcessDay(Day(3), nullptr), 1);
    EXPECT_EQ(Calendar_GetEvent(0)->parameter, 12) << "then the one behind it";
    // The next part needs type 5 without a handler.
    Calendar_SetHandler(5, nullptr);
    // Without the franchise's handlers its events are done as they come up, and the player-status
    // check does not book itself again.
    Calendar_Clear();
    Calendar_AddEvent(5, 0, Day(4), 0);
    Calendar_AddEvent(CALENDAR_EVENT_STATUS_CHECK, 0, Day(4), 0);
    EXPECT_EQ(Calendar_ProcessDay(Day(4), nullptr), 1);
    EXPECT_EQ(Calendar_ProcessDay(Day(4), nullptr), 1);
    EXPECT_EQ(Calendar_GetCount(), 0);
    EXPECT_EQ(Calendar_ProcessDay(Day(4), nullptr), 0) << "nothing left that day";
}

TEST_F(CalendarTest, TheDailyInjuryStepAddsTomorrowsStep)
{
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Day(3), 0);
    ASSERT_EQ(Calendar_ProcessDay(Day(3), nullptr), 1);
    ASSERT_EQ(Calendar_GetCount(), 1);
    EXPECT_EQ(Calendar_GetEvent(0)->date, Day(4, 0)) << "at the start of the next day";
    EXPECT_EQ(Calendar_GetEvent(0)->type, static_cast<int32_t>(CALENDAR_EVENT_INJURY_STEP));
}

// The two events lie an hour apart across midnight. A search from 1:00 on day 3 still finds the
// one at 23:00, and one from 20:00 on day 4 removes the one at 0:00.
TEST_F(CalendarTest, DaySearchesCoverTheWholeCalendarDay)
{
    Calendar_AddEvent(16, 1, Day(3, 23), 0);
    Calendar_AddEvent(16, 2, Day(4, 0), 0);
    EXPECT_EQ(Calendar_FindEventOnDay(Day(3, 1), 16)->parameter, 1);
    EXPECT_EQ(Calendar_HasEventTypeOnDay(Day(3), 17), 0);
    EXPECT_EQ(Calendar_FindEventDate(16, 1), Day(4, 0));
    EXPECT_EQ(Calendar_CountEvents(16), 2);
    EXPECT_EQ(Calendar_RemoveEventOnDay(16, Day(4, 20)), 1);
    EXPECT_EQ(Calendar_CountEvents(16), 1);
}

TEST_F(CalendarTest, ASavedCalendarLoadsBackAndABadOneChangesNothing)
{
    // Thirty events over twenty dates give ten shared dates, so the round trip also covers the
    // order of equal dates.
    for (int32_t i = 0; i < 30; ++i) Calendar_AddEvent(i % 5, i, Day(1 + i % 20), i % 2);
    std::vector<uint8_t> saved = Saved();
    Calendar_Clear();
    ASSERT_EQ(Calendar_Load(saved.data()), 1);
    EXPECT_EQ(Saved(), saved);

    // Loading must check the whole block before it replaces anything, because the calendar loaded
    // above has to survive each refusal.
    const struct {
        std::vector<uint8_t> block;
        const char* why;
    } bad[] = {
        {LeagueBlocks_WriteCalendar({}, 1025), "a count above 1,024"},
        {LeagueBlocks_WriteCalendar({}, -2), "a negative count"},
        {LeagueBlocks_WriteCalendar({{Day(2), 73, 0, 0, 0}}), "an event type without a row"},
        {LeagueBlocks_WriteCalendar({{Day(2), 0, 0, 0, 0}, {Day(1), 0, 0, 0, 0}}), "events out of date order"},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(Calendar_Load(b.block.data()), 0) << b.why;
        EXPECT_STRNE(Calendar_GetLoadError(), "") << b.why;
        EXPECT_EQ(Saved(), saved) << b.why << ": the calendar is unchanged";
    }
}

}  // namespace
