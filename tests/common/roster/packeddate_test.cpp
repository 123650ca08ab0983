/*
 * Checks dates packed into one 32-bit number: their fields and validity, the steps by day, week
 * and month, the distance between two dates, their texts, and the schedule game that carries one.
 * Months count from 0 and days from 1, and 0 stands for no date. The text tests need the text pool
 * running before anything is formatted. Language words and the game mode are global, so the tests
 * that change them put them back.
 */
#include "common/code/roster/packeddate.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include "common/code/roster/schedule.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/memops.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// The month is zero-based, so D(2008, 1, 29) is 29 February. Date_Make returns 0 for an impossible
// date, so damaged dates below are made with the setters.
PACKED_DATE D(int32_t y, uint32_t m, int32_t d, int32_t h = 0, int32_t min = 0)
{
    return Date_Make(y, m, d, h, min);
}

TEST(PackedDate, PackingAndValidity)
{
    // 2000 is a leap year and 2100 is not, by the century rule. 2127 is the last year the offset
    // of 0 to 127 can hold.
    struct CASE {
        int32_t y;
        uint32_t m;
        int32_t d;
        bool valid;
    } cases[] = {
        {2008, 1, 29, true}, {2009, 1, 29, false}, {2008, 12, 1, false}, {2008, 0, 0, false},
        {2000, 1, 29, true}, {2100, 1, 29, false}, {2127, 11, 31, true}, {2008, 3, 31, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(D(c.y, c.m, c.d) != 0, c.valid);
    }
    EXPECT_EQ(D(8, 1, 29), D(2008, 1, 29)) << "a year of 0-127 is the offset itself";
    PACKED_DATE t = D(2008, 5, 17, 13, 45);
    // The low half holds the minute of the day above a five-bit sequence: 13:45 is minute 825, and
    // 825 * 32 = 26400.
    EXPECT_EQ(t & 0xFFFFu, 13u * 1920u + 45u * 32u);
    EXPECT_EQ(Date_GetYear(t), 2008);
    EXPECT_EQ(Date_GetMonth(t), 5u);
    EXPECT_EQ(Date_GetDay(t), 17u);
    EXPECT_EQ(Date_GetHour(t), 13u);
    EXPECT_EQ(Date_GetMinute(t), 45u);
    EXPECT_LT(D(2008, 5, 17, 23, 59), D(2008, 5, 18)) << "packed dates order as numbers";

    PACKED_DATE end = Date_WithEndOfDayTime(D(2008, 5, 17));
    EXPECT_EQ(Date_IsValid(end), 0) << "the end-of-day mark is no time";
    EXPECT_GT(end, D(2008, 5, 17, 23, 59));
    EXPECT_EQ(Date_IsValid(Date_WithLastMinute(end)), 1);
    EXPECT_EQ(Date_WithEndOfDayTime(0), 0u);
    // 33 does not fit in five bits and is cut to 1. Unmasked, its upper bit would have turned
    // minute 45 into 46.
    Date_SetSequence(&t, 33);
    EXPECT_EQ(Date_GetSequence(t), 1u) << "setters keep to their field";
    EXPECT_EQ(Date_GetMinute(t), 45u);
    Date_SetYear(&t, 2010);
    EXPECT_EQ(Date_GetYear(t), 2010);
    EXPECT_EQ(Date_ClearSequence(t) & 0x1Fu, 0u);
    EXPECT_EQ(Date_StripTime(t), D(2010, 5, 17));
}

TEST(PackedDate, StepsByTheWorkedValues)
{
    // A day step also drops the time, so 10:00 on 31 December leads to midnight on 1 January.
    EXPECT_EQ(Date_NextDay(D(2008, 11, 31, 10, 0)), D(2009, 0, 1));
    EXPECT_EQ(Date_PrevDay(D(2008, 2, 1)), D(2008, 1, 29));
    EXPECT_EQ(Date_NextWeek(D(2008, 11, 28)), D(2009, 0, 4));
    EXPECT_EQ(Date_PrevWeek(D(2009, 2, 3)), D(2009, 1, 24));
    EXPECT_EQ(Date_PrevDay(D(2000, 0, 1)), D(2127, 11, 31)) << "the year offset wraps";
    EXPECT_EQ(Date_NextDay(0), 0u);
    // A month step keeps the day, so 31 March becomes 31 February. D would refuse that date, so
    // the expected value is made by replacing the month bits, which start at bit 21.
    EXPECT_EQ(Date_PrevMonth(D(2008, 2, 31)), (D(2008, 2, 31) & ~(0xFu << 21)) | (1u << 21));
    EXPECT_EQ(Date_PrevMonth(D(2008, 0, 15, 8, 0)), D(2007, 11, 15, 8, 0));

    PACKED_DATE d = D(2008, 4, 10, 9, 30);
    EXPECT_EQ(Date_AddDays(d, 0), d) << "no step keeps the time";
    EXPECT_EQ(Date_AddDays(d, 1), D(2008, 4, 11));
    EXPECT_EQ(Date_AddDays(d, 30), D(2008, 5, 9));
    EXPECT_EQ(Date_AddDays(d, -40), D(2008, 2, 31));

    // Weekdays count from Sunday as 0, and 1 January 2008 was a Tuesday. Its week therefore starts
    // on 30 December 2007.
    EXPECT_EQ(Date_GetWeekday(D(2008, 0, 1)), 2);
    EXPECT_EQ(Date_GetWeekday(D(2001, 0, 1)), 1);
    EXPECT_EQ(Date_ToWeekStart(D(2008, 0, 1)), D(2007, 11, 30));
    EXPECT_EQ(Date_ToWeekStart(D(2008, 0, 5, 12, 0)), D(2007, 11, 30));
    EXPECT_EQ(Date_ToWeekStart(D(2008, 0, 6)), D(2008, 0, 6));
    EXPECT_EQ(Date_DaysSince2000(D(2001, 0, 1)), 366);
    EXPECT_EQ(Date_DaysSince2000(D(2000, 2, 1)), 60);

    PACKED_DATE feb30 = D(2008, 1, 28);
    Date_SetDay(&feb30, 30);
    EXPECT_EQ(Date_SameDayNormalised(feb30), D(2008, 1, 29)) << "a day past the month's end becomes its last day";
}

TEST(PackedDate, DaysBetweenCountsBothWaysAndKeepsItsCacheOnZero)
{
    PACKED_DATE a = D(2008, 0, 1), b = D(2009, 0, 1);
    EXPECT_EQ(Date_DaysBetween(a, b), 366);
    // The time of day does not count: the last minute of the day gives the same distance as its
    // midnight.
    EXPECT_EQ(Date_DaysBetween(Date_WithLastMinute(b), a), -366);
    EXPECT_EQ(Date_DaysBetween(0, a), 0);
    EXPECT_EQ(Date_DaysBetween(b, a), -366) << "the cached pair survives a call with 0";
    EXPECT_EQ(Date_DaysBetween(D(2008, 1, 27), D(2008, 2, 2)), 4);
    EXPECT_EQ(Date_DaysBetween(a, a), 0);
}

TEST(PackedDate, DaysBetweenEndsOnADamagedDate)
{
    PACKED_DATE bad = D(2008, 0, 1);
    Date_SetMonth(&bad, 14);  // no such month: every step from it is 0
    // The results are ignored on purpose. A walk by days that never met its target would hang
    // here, so returning is the whole test.
    Date_DaysBetween(bad, D(2008, 5, 1));
    Date_DaysBetween(D(2008, 5, 1), bad);
    PACKED_DATE day0 = D(2008, 4, 1);
    Date_SetDay(&day0, 0);
    Date_DaysBetween(D(2010, 4, 1), day0);
    SUCCEED() << "the walks ended";
}

class DateTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The pool takes its memory from the game heap, so it starts after the reset and shuts
        // down before the next one.
        TextPool_Init(256, Main_GetGameHeap());
    }
    void TearDown() override
    {
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // The text id and the payloads of the arguments of a formatted handle.
    static std::vector<uint32_t> Parts(TEXT_HANDLE h)
    {
        std::vector<uint32_t> out;
        // A handle with its low bit set is a plain text id and has no nodes to follow.
        if (h & 1u) return {h};
        for (TEXT_NODE* n = TextHandle_GetNode(&h); n != nullptr; n = n->next) out.push_back(n->payload);
        return out;
    }
};

TEST_F(DateTexts, TimeUsesTheTwelveHourClock)
{
    // Midnight and noon both show as 12, and 23 as 11. The four parts are the text id, the hour,
    // the minute and the morning or afternoon marker.
    struct CASE {
        int32_t h, m;
        uint32_t hour;
        uint32_t marker;
    } cases[] = {{0, 5, 12, DATE_TEXT_MORNING}, {12, 0, 12, DATE_TEXT_AFTERNOON}, {23, 59, 11, DATE_TEXT_AFTERNOON},
                 {9, 7, 9, DATE_TEXT_MORNING}};
    for (const CASE& c : cases) {
        TEXT_HANDLE h = 0;
        Date_FormatTime(&h, D(2008, 0, 1, c.h, c.m));
        std::vector<uint32_t> p = Parts(h);
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[0], Date_GetFormatTextId(DATE_TEXT_TIME) | 1u);
        EXPECT_EQ(p[1], c.hour);
        EXPECT_EQ(p[2], static_cast<uint32_t>(c.m));
        TextHandle_Release(&h);
    }
    TEXT_HANDLE h = 0;
    EXPECT_EQ(*Date_FormatTime(&h, 0), Date_GetFormatTextId(DATE_TEXT_EMPTY) | 1u);
}

TEST_F(DateTexts, DateArgumentsFollowTheLanguageOrder)
{
    TEXT_HANDLE h = 0;
    Date_FormatMonthDay(&h, D(2008, 3, 9));
    // The month is stored from 0 but shown from 1, so the stored 3 appears as 4.
    EXPECT_EQ(Parts(h), (std::vector<uint32_t>{Date_GetFormatTextId(DATE_TEXT_MONTH_DAY) | 1u, 4, 9}));
    // The language settings' regional words say day first.
    int32_t* regional = GameSettings_GetRegionalWords();
    // These words are shared by all tests, so the old value is kept and restored below.
    const int32_t kept = regional[2];
    regional[2] = 1;
    Date_FormatMonthDay(&h, D(2008, 3, 9));
    EXPECT_EQ(Parts(h), (std::vector<uint32_t>{Date_GetFormatTextId(DATE_TEXT_MONTH_DAY) | 1u, 9, 4}));
    Date_FormatWithMonthName(&h, D(2008, 3, 9));
    EXPECT_EQ(Parts(h).size(), 4u);
    EXPECT_EQ(Parts(h)[1], 9u);
    EXPECT_EQ(Parts(h)[3], 2008u);
    regional[2] = kept;
    TextHandle_Release(&h);
    PACKED_DATE bad = D(2008, 3, 9);
    Date_SetDay(&bad, 31);
    EXPECT_EQ(*Date_FormatWithMonthName2(&h, bad), Date_GetFormatTextId(DATE_TEXT_EMPTY) | 1u);
}

TEST(ScheduleGame, TotalsWinnerAndFlags)
{
    StandIn_Reset();
    SCHEDULE_GAME g;
    // Filling the record with a nonzero pattern first shows that the initialiser really sets the
    // fields checked below.
    Mem_Set(&g, 0x5A, sizeof(g));
    Schedule_InitGame(&g);
    EXPECT_EQ(g.date, 0u);
    EXPECT_EQ(g.home, 32767);
    EXPECT_EQ(g.away, 32767);
    EXPECT_EQ(g.flags, 0u);
    EXPECT_EQ(Roster_SumFirstFive(&g) + Roster_SumSecondFive(&g), 0);

    g.home = 3;
    g.away = 8;
    const uint8_t home[5] = {20, 25, 22, 30, 0}, away[5] = {24, 20, 26, 27, 0};
    for (uint32_t i = 0; i < 5; ++i) {
        Roster_SetByteA(&g, i, home[i]);
        Roster_SetByteB(&g, i, away[i]);
    }
    // Only periods 0 to 4 exist. The 99 must not show up in the points or in the spare bytes.
    Roster_SetByteA(&g, 5, 99);
    EXPECT_EQ(Schedule_GetHomePeriodPoints(&g, 5), 0);
    EXPECT_EQ(g.spare18[0], 0) << "period 5 writes nothing";
    g.flags = SCHEDULE_FLAG_PLAYED;
    EXPECT_EQ(Roster_SumFirstFive(&g), 97);
    EXPECT_EQ(Schedule_GetWinnerTeam(&g), nullptr) << "97:97 has no winner";

    // A league with the away side's team in slot 8.
    TEAM_RECORD awayRecord{};
    TEAM_RECORD* awayTeam = &awayRecord;
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    GameMode_SetTeam(8, awayTeam);
    // Five points in the last period lift the away side from 97 to 102. The scores then stay the
    // same while the played flag alone decides whether there is a winner.
    Roster_SetByteB(&g, 4, 5);
    g.flags = 0;
    EXPECT_EQ(Schedule_GetWinnerTeam(&g), nullptr) << "not played yet";
    g.flags = SCHEDULE_FLAG_PLAYED;
    EXPECT_EQ(Schedule_GetWinnerTeam(&g), awayTeam) << "102:97 is the away team's";
    // The league slot points to a local team record, so it is released before the test ends.
    GameMode_Reset();

    g.flags = 0xFF;
    Schedule_ResetFlags(&g);
    // Of the eight low bits, 0xA8 keeps 3, 5 and 7; the reset clears the other five, including
    // whatever was set there.
    EXPECT_EQ(g.flags, 0xA8u);
    Schedule_ClearScores(&g);
    EXPECT_EQ(Roster_SumSecondFive(&g), 0);
    Schedule_SetHomeFirstPeriod(&g, 7);
    EXPECT_EQ(Schedule_GetHomePeriodPoints(&g, 0), 7);
    StandIn_Reset();
}

}  // namespace
