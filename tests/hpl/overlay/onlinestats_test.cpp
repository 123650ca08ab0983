// The online statistics read item, run by the real popup engine over the loopback statistics
// query: the wait while the query is busy, the minimum time, the copy into the callers' records by
// column id, and the failed query that leaves them alone.
#include "hpl/code/overlay/onlinestatsread.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/standins/standin.h"
#include "tests/support/wait_popup.h"

namespace {

constexpr ONLINE_USER_KEY kFirst = {{0x1001u, 0x2002u}};
constexpr ONLINE_USER_KEY kSecond = {{0x3003u, 0x4004u}};

float g_busyFor = 0.0f;  // seconds the query stays busy
float g_elapsed = 0.0f;

// A hidden task beside the item: the loopback query finishes after g_busyFor seconds.
int32_t QueryClock(POPUP_DIALOG*, float dt)
{
    g_elapsed += dt;
    if (g_elapsed < g_busyFor) return 1;
    OnlineStatsStandIn_SetStatus(0);
    return 0;
}

class OnlineStatsReadTest : public WaitPopupTest {
protected:
    void SetUp() override
    {
        WaitPopupTest::SetUp();
        OnlineStatsStandIn_Clear();
        g_elapsed = 0.0f;
    }
    void TearDown() override
    {
        OnlineStatsStandIn_Clear();
        WaitPopupTest::TearDown();
    }
    // Runs the read as a wait popup whose query stays busy `busyFor` seconds; the item's final state.
    static int32_t Run(float busyFor)
    {
        g_busyFor = busyFor;
        OnlineStatsStandIn_SetStatus(busyFor > 0.0f ? 1 : 0);
        return RunWith(OnlineStatsRead_GetItem(), QueryClock);
    }
};

TEST_F(OnlineStatsReadTest, AQueryDoneWithinAFewTenthsStillKeepsThePopupASecondAndFillsTheRecords)
{
    OnlineStatsStandIn_AddRow(kFirst, u"a_name_longer_than_sixteen");
    OnlineStatsStandIn_SetValue(kFirst, 1, 0x100000007LL);  // the low 32 bits are kept
    OnlineStatsStandIn_SetSubValue(kFirst, 1, 6, 7200);
    OnlineStatsStandIn_SetSubValue(kFirst, 1, 2, 9);
    OnlineStatsStandIn_SetValue(kFirst, 5, 55);
    OnlineStatsStandIn_SetSubValue(kFirst, 5, 5, 4);
    OnlineStatsStandIn_SetValue(kFirst, 7, 70);
    OnlineStatsStandIn_SetSubValue(kFirst, 7, 1, 3);
    OnlineStatsStandIn_SetSubValue(kFirst, 7, 2, 1);
    OnlineStatsStandIn_SetSubValue(kFirst, 7, 5, 400);
    OnlineStatsStandIn_AddRow(kSecond, u"second");
    OnlineStatsStandIn_SetSubValue(kSecond, 7, 5, 123);  // sub-values 1 and 2 zero: the raw average

    const ONLINE_USER_KEY keys[2] = {kFirst, kSecond};
    ONLINE_STATS_RECORD first{}, second{};
    first.first = 0xABCDu;
    first.columns[2] = 33u;  // column 3 is not asked for: it stays
    ONLINE_STATS_RECORD* records[2] = {&first, &second};
    const int32_t columns[5] = {1, 5, 7, 0, 9};  // 0 and 9 name no column: skipped
    char16_t names[2][ONLINESTATS_NAME_CHARS] = {};
    OnlineStatsRead_Setup(2, keys, records, columns, 5, names);
    EXPECT_EQ(OnlineStatsRead_GetState(), 1);

    EXPECT_EQ(Run(0.3f), 3) << "a query that ends with status 0 fills the records";
    EXPECT_GE(PopupScript().frames, 58) << "the minimum time of a second";
    EXPECT_LE(PopupScript().frames, 64);
    EXPECT_EQ(first.first, 0xABCDu);
    EXPECT_EQ(first.columns[0], 7u);
    EXPECT_EQ(first.column1Time, 20) << "7,200 / 360";
    EXPECT_EQ(first.column1Counts[1], 9);
    EXPECT_EQ(first.columns[2], 33u);
    EXPECT_EQ(first.columns[4], 55u);
    EXPECT_EQ(first.column5Counts[4], 4);
    EXPECT_EQ(first.column7Counts[0], 3);
    EXPECT_EQ(first.average, 100u) << "400 / (3 + 1)";
    EXPECT_EQ(second.average, 123u);
    EXPECT_EQ(std::u16string(names[0]), u"a_name_longer_th") << "16 characters and the terminator";
    EXPECT_EQ(std::u16string(names[1]), u"second");
    EXPECT_EQ(OnlineStatsRead_GetState(), 0) << "the request is cleared";
    EXPECT_EQ(OnlineStatsStandIn_GetReleaseCount(), 1) << "the query's results are released";
}

TEST_F(OnlineStatsReadTest, AFailedQueryLeavesTheRecordsAndAUserWithoutARowIsSkippedWhenNamesAreAsked)
{
    const ONLINE_USER_KEY keys[1] = {kFirst};
    ONLINE_STATS_RECORD record{};
    record.columns[0] = 5u;
    ONLINE_STATS_RECORD* records[1] = {&record};
    const int32_t columns[1] = {1};
    OnlineStatsStandIn_AddRow(kFirst, u"first");
    OnlineStatsStandIn_SetValue(kFirst, 1, 77);
    OnlineStatsRead_Setup(1, keys, records, columns, 1, nullptr);
    g_busyFor = 0.0f;
    OnlineStatsStandIn_SetStatus(4);  // failed
    EXPECT_EQ(RunWith(OnlineStatsRead_GetItem(), nullptr), 2) << "a failed query ends the popup with state 2";
    EXPECT_EQ(record.columns[0], 5u) << "the record is left alone";

    OnlineStatsStandIn_Clear();  // no row for the user
    char16_t names[1][ONLINESTATS_NAME_CHARS] = {{u'x', 0}};
    OnlineStatsRead_Setup(1, keys, records, columns, 1, names);
    EXPECT_EQ(Run(0.0f), 3);
    EXPECT_EQ(record.columns[0], 5u) << "skipped without a row";
    EXPECT_EQ(names[0][0], u'x');
}

}  // namespace
