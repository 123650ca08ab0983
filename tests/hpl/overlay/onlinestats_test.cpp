// The online statistics read item, run by the real popup engine against the loopback service:
// the statistics a game's result wrote come back by column into the callers' records after the
// popup's minimum time; a request while nobody is signed in fails and leaves the records alone;
// a user the service has no row for is skipped when names are asked.
#include "hpl/code/overlay/onlinestatsread.h"

#include "common/code/onlineclient/onlineboards.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

constexpr ONLINE_ID kFirst = 1001, kSecond = 1002;

// Beside the item: the client stepped as the game's frames step it, with real time passing.
int32_t StepClient(POPUP_DIALOG*, float)
{
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return 0;
}

class OnlineStatsReadTest : public loopback::ServiceTest<WaitPopupTest> {
protected:
    // A game's result as the service keeps it: the user's values on a board, written as a row.
    static void WriteRow(ONLINE_ID user, uint8_t board, std::initializer_list<std::pair<uint8_t, uint64_t>> values)
    {
        ASSERT_GE(OnlineBoards_BeginWrite(1, &user, board), 0);
        for (const auto& [key, value] : values) OnlineBoards_AddValue(2, key, &value);
        OnlineBoards_EndWrite();
    }
};

TEST_F(OnlineStatsReadTest, WrittenStatisticsComeBackByColumnAfterThePopupsSecond)
{
    ASSERT_TRUE(loopback::SignIn());
    OnlineStats_Prepare(4, 8);
    WriteRow(kFirst, 1, {{6, 7200}, {2, 9}});
    WriteRow(kFirst, 5, {{5, 4}});
    WriteRow(kFirst, 7, {{1, 3}, {2, 1}, {5, 400}});
    WriteRow(kSecond, 7, {{1, 0}, {2, 0}, {5, 123}});  // sub-values 1 and 2 zero: the raw average
    ASSERT_EQ(OnlineStats_Write(), 1);
    ASSERT_TRUE(loopback::RunFor(5.0f, [] { return OnlineStats_IsRunning() == 0; }));
    ASSERT_EQ(OnlineStats_GetStatus(), ONLINE_STATS_IDLE) << "the service took the rows";

    const ONLINE_ID keys[2] = {kFirst, kSecond};
    ONLINE_STATS_RECORD first{}, second{};
    first.first = 0xABCDu;
    first.columns[2] = 33u;  // column 3 is not asked for: it stays
    ONLINE_STATS_RECORD* records[2] = {&first, &second};
    const int32_t columns[5] = {1, 5, 7, 0, 9};  // 0 and 9 name no column: skipped
    char16_t names[2][ONLINESTATS_NAME_CHARS] = {{u'x', 0}, {u'y', 0}};
    OnlineStatsRead_Setup(2, keys, records, columns, 5, names);
    EXPECT_EQ(OnlineStatsRead_GetState(), 1);
    EXPECT_EQ(RunWith(OnlineStatsRead_GetItem(), StepClient), 3) << "the request ended well";
    EXPECT_GE(PopupScript().frames, 58) << "the minimum time of a second";
    EXPECT_LE(PopupScript().frames, 64);
    EXPECT_EQ(first.first, 0xABCDu);
    EXPECT_EQ(first.columns[0], 101u) << "board 1's score for user 1001";
    EXPECT_EQ(first.column1Time, 20) << "7,200 / 360";
    EXPECT_EQ(first.column1Counts[1], 9);
    EXPECT_EQ(first.columns[2], 33u);
    EXPECT_EQ(first.columns[4], 501u);
    EXPECT_EQ(first.column5Counts[4], 4);
    EXPECT_EQ(first.column7Counts[0], 3);
    EXPECT_EQ(first.average, 100u) << "400 / (3 + 1)";
    EXPECT_EQ(second.average, 123u);
    EXPECT_EQ(second.columns[6], 702u);
    EXPECT_EQ(names[0][0], 0) << "rows read by id carry no names";
    EXPECT_EQ(OnlineStatsRead_GetState(), 0) << "the request is cleared";
    EXPECT_EQ(OnlineStats_GetStatus(), ONLINE_STATS_IDLE);
    EXPECT_EQ(OnlineBoards_GetReadRowsUsed(), 0u) << "the tables are freed";
}

TEST_F(OnlineStatsReadTest, ARequestWhileNobodyIsSignedInFailsAndAUserWithoutARowIsSkipped)
{
    OnlineClient_Init();
    const ONLINE_ID keys[1] = {kFirst};
    ONLINE_STATS_RECORD record{};
    record.columns[0] = 5u;
    ONLINE_STATS_RECORD* records[1] = {&record};
    const int32_t columns[1] = {1};
    OnlineStatsRead_Setup(1, keys, records, columns, 1, nullptr);
    EXPECT_EQ(RunWith(OnlineStatsRead_GetItem(), nullptr), 2) << "a failed request ends the popup with state 2";
    EXPECT_EQ(record.columns[0], 5u) << "the record is left alone";

    ASSERT_TRUE(loopback::SignIn());
    const ONLINE_ID stranger[1] = {5};  // no user of the service: its row is left out
    char16_t names[1][ONLINESTATS_NAME_CHARS] = {{u'x', 0}};
    OnlineStatsRead_Setup(1, stranger, records, columns, 1, names);
    EXPECT_EQ(RunWith(OnlineStatsRead_GetItem(), StepClient), 3);
    EXPECT_EQ(record.columns[0], 5u) << "skipped without a row";
    EXPECT_EQ(names[0][0], u'x');
}

}  // namespace
