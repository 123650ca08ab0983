// Leaderboards and ranked games against the loopback service, and their tables and lists under
// replies that break their bounds.
#include "common/code/onlineclient/onlineboards.h"

#include <cstring>
#include <vector>

#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineranked.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

// lastCode starts at 99, a code no test expects, so a callback that was never called cannot pass
// for the success code 0.
struct HEARD {
    int32_t calls = 0, ends = 0, errors = 0, lastCode = 99;
    std::vector<std::u16string> names;
};
HEARD g_heard;

// One body serves the record types that have a name. A non-zero code is an error, code 0 without
// data is the end of a list, and code 0 with data is an entry. RECORD has to match what the
// request delivers, since the void pointer carries no type to check. The name is copied into the
// vector, so it outlives the call.
template <typename RECORD> void Hear(int32_t code, void* data)
{
    ++g_heard.calls;
    g_heard.lastCode = code;
    if (code != 0) ++g_heard.errors;
    else if (data == nullptr) ++g_heard.ends;
    else g_heard.names.push_back(static_cast<const RECORD*>(data)->name);
}


class OnlineBoardsTest : public loopback::ServiceTest<> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        g_heard = HEARD{};
    }
    // The statistics are reset first, while the base class has not yet taken its own part down.
    void TearDown() override
    {
        OnlineStats_Reset();
        ServiceTest::TearDown();
    }
};

TEST_F(OnlineBoardsTest, ThePageOfTheLeaderboardFillsRowsNamesAndCounts)
{
    ASSERT_TRUE(loopback::SignIn());
    // Only these two keys are asked for, which is why key 4 is found below and key 9 is not.
    const uint8_t keys[2] = {3, 4};
    ASSERT_EQ(OnlineBoards_ReadPage(2, nullptr, 0, 10, 2, keys, Hear<ONLINE_RANKING>), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.calls > 0; }));
    EXPECT_EQ(g_heard.lastCode, 0);
    EXPECT_EQ(OnlineBoards_GetTotal(), 5u);
    EXPECT_EQ(OnlineBoards_GetRowCount(), 5u) << "the board's five players of ten rows asked";
    EXPECT_EQ(std::u16string(OnlineBoards_GetName(0)), u"Player 1");
    EXPECT_EQ(OnlineBoards_GetNameEntry(4), 1005u);
    // Rows count from 0, so row 2 is the third player: rank 3, id 1003, score 203. GetValue takes
    // the row's index, while FindValue is given the player's id.
    uint32_t rank = 0, rows = 0;
    uint64_t score = 0, value = 0;
    EXPECT_TRUE(OnlineBoards_GetValue(2, ONLINE_BOARDS_KEY_RANK, &rank));
    EXPECT_EQ(rank, 3u);
    const ONLINE_ID third = 1003;
    EXPECT_TRUE(OnlineBoards_FindValue(2, &third, ONLINE_BOARDS_KEY_SCORE, &score));
    EXPECT_EQ(score, 203u);
    EXPECT_TRUE(OnlineBoards_FindValue(2, &third, 4, &value));
    EXPECT_EQ(value, 3024u);
    EXPECT_FALSE(OnlineBoards_FindValue(2, &third, 9, &value)) << "a key not asked for copies nothing";
    // Row 77 is far past the five rows read. The row count belongs to the whole table, so it is
    // answered whatever the index.
    EXPECT_TRUE(OnlineBoards_GetValue(77, ONLINE_BOARDS_KEY_ROWS, &rows));
    EXPECT_EQ(rows, 5u);
}

TEST_F(OnlineBoardsTest, TheTablesKeepTheirCapacitiesAndTheTotalAnswersWithoutRows)
{
    OnlineBoards_Alloc(1, 1);
    // The 77 shows that the call really writes its 0 and does not merely leave the variable alone.
    uint32_t total = 77;
    EXPECT_TRUE(OnlineBoards_GetValue(0, ONLINE_BOARDS_KEY_TOTAL, &total));
    EXPECT_EQ(total, 0u) << "the total even when no row was read";
    // The drop counts are compared with this snapshot, so the test does not depend on their
    // starting at 0.
    const ONLINE_BOARDS_DROPS before = OnlineBoards_GetDrops();
    ASSERT_EQ(OnlineBoards_BeginWrite(1, nullptr, 3), 0);
    OnlineBoards_AddValue(1, 1, nullptr);  // a missing value reads back as all ones
    // With the missing value before it, the loop offers 81 values to a pool of 70, so 11 are
    // dropped. The keys run from 2 to 81 and do not collide with key 1.
    for (uint64_t i = 0; i < 80; ++i) OnlineBoards_AddValue(2, static_cast<uint8_t>(i + 2), &i);  // type 2: eight bytes
    OnlineBoards_EndWrite();
    // Ending a write does not give its row back: the single row stays used, and this second start
    // is refused and counted as one dropped row.
    EXPECT_EQ(OnlineBoards_BeginWrite(1, nullptr, 3), -1) << "one write row";
    EXPECT_EQ(OnlineBoards_GetDrops().rows, before.rows + 1);
    EXPECT_EQ(OnlineBoards_GetDrops().values, before.values + 11) << "a pool of 70 values";
    // Reading has a row of its own, so it can still begin after the write row is used up.
    ASSERT_EQ(OnlineBoards_BeginRead(nullptr, 3), 0);
    OnlineBoards_EndRead();
    EXPECT_EQ(OnlineBoards_BeginRead(nullptr, 3), -1) << "one read row";
    OnlineBoards_Free();
}

TEST_F(OnlineBoardsTest, ARefreshReplyOfMoreRowsAndValuesThanAskedDropsAndCountsThem)
{
    ASSERT_TRUE(loopback::SignIn());
    OnlineStats_Prepare(1, 1);
    // Key 7 alone is staged for board 4. The reply below brings keys 7, 8 and 9 for it, so two
    // values have no place.
    const uint16_t keys[1] = {7};
    ASSERT_EQ(OnlineStats_AddRow(4, 1, keys), 1);
    const ONLINE_ID user = 1009;
    ASSERT_EQ(OnlineStats_ReadRows(1, &user), 1);
    EXPECT_EQ(OnlineStats_GetStatus(), ONLINE_STATS_RUNNING);
    const ONLINE_BOARDS_DROPS before = OnlineBoards_GetDrops();
    loopback::REPLY reply;  // answered before the service's own reply comes
    reply.U8(2);
    // A row is a board, an id, a 32-bit number, the score and a count of values, followed by that
    // many values of key, type and eight bytes.
    reply.U8(4).U64(1009).U32(1).U64(55).U8(3);
    for (uint32_t k = 0; k < 3; ++k) reply.U8(7 + k).U8(2).U64(100 + k);
    reply.U8(4).U64(4242).U32(1).U64(66).U8(0);  // a row nobody asked for
    reply.To(OnlineBoards_OnMessage, ONLINE_BOARDS_SERVICE, ONLINE_BOARDS_REFRESH);
    // The reply went straight to the message handler, so the status changes without a RunFor in
    // between.
    EXPECT_EQ(OnlineStats_GetStatus(), ONLINE_STATS_IDLE);
    uint64_t value = 0;
    EXPECT_TRUE(OnlineStats_GetValue(4, &user, 0, 7, &value));
    EXPECT_EQ(value, 100u);
    EXPECT_TRUE(OnlineStats_GetValue(4, &user, 0, ONLINE_BOARDS_KEY_SCORE, &value));
    EXPECT_EQ(value, 55u);
    EXPECT_EQ(OnlineBoards_GetDrops().values, before.values + 2);
    EXPECT_EQ(OnlineBoards_GetDrops().rows, before.rows + 1);
    // Staging takes ten rows of at most 71 keys.
    for (uint32_t i = 1; i < ONLINE_STATS_ROWS_MAX; ++i) EXPECT_EQ(OnlineStats_AddRow(i, 1, keys), 1);
    // The row staged before the read still counts: with the nine from the loop it makes ten, board
    // 4 being staged twice, so one more is refused.
    EXPECT_EQ(OnlineStats_AddRow(11, 1, keys), 0);
}

TEST_F(OnlineBoardsTest, RankedListsCountTheirEntriesAndTheTopListEndsWithItsEnd)
{
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineRanked_ListRankings(NOTICE_WEEKLY_TOP, nullptr, 0, 0, 10, Hear<ONLINE_RANKING>), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.ends > 0; }));
    EXPECT_EQ(g_heard.calls, 4) << "three rankings and the end";
    uint32_t total = 0, count = 0;
    OnlineRanked_GetListCounts(&total, &count);
    EXPECT_EQ(total, 3u);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(g_heard.names[0], u"Player 1");
    EXPECT_NE(service.Log().find("recv 7/2 21"), std::string::npos) << "8 zero bytes in the id's place";

    // Without this reset the wait below would end at once, on the end already counted for the
    // first list.
    g_heard = HEARD{};
    ASSERT_EQ(OnlineRanked_ListTop(NOTICE_WEEKLY_TOP, 0, 20, Hear<ONLINE_TOP_ENTRY>), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.ends > 0; }));
    EXPECT_EQ(g_heard.calls, 10) << "nine and the end";

    // The result of a registered game is taken.
    const ONLINE_ID game = 0x77;
    EXPECT_EQ(OnlineRanked_Register(1, &game), 1);
    const ONLINE_RANKED_RESULT result = {1001, 1002, {1.0f, 0.0f, 2.5f}};
    g_heard = HEARD{};
    ASSERT_EQ(OnlineRanked_ReportResult(&result, nullptr, Hear<ONLINE_RANKING>), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.calls > 0; }));
    // The reply to a report carries no record, so Hear counts its single call with code 0 as an
    // end.
    EXPECT_EQ(g_heard.ends, 1);
    // Three ids of 8 bytes and three floats of 4 make 36, which leaves one byte of the 37 for the
    // absent detail.
    EXPECT_NE(service.Log().find("recv 7/4 37"), std::string::npos) << "id, two ids, three floats and no detail";
}

TEST_F(OnlineBoardsTest, AListEntryWithANamePastItsRoomIsDroppedAndACutListFails)
{
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineRanked_ListTop(1, 0, 3, Hear<ONLINE_TOP_ENTRY>), 1);  // answered before the service's reply
    const uint32_t before = OnlineRanked_GetDropCount();
    loopback::REPLY reply;
    reply.U32(3);
    // The 40-character name sits in the middle on purpose. "third" is heard only if the entry in
    // front of it is skipped by its full length, leaving the reader at the right byte.
    for (const std::u16string& name : {std::u16string(u"first"), std::u16string(40, u'n'), std::u16string(u"third")})
        reply.U64(1).U32(1).Wide(name).U32(0).U16(0).U16(0).U16(0).U32(0);
    reply.To(OnlineRanked_OnMessage, ONLINE_RANKED_SERVICE, ONLINE_RANKED_TOP);
    EXPECT_EQ(g_heard.names, (std::vector<std::u16string>{u"first", u"third"}));
    EXPECT_EQ(g_heard.ends, 1);
    EXPECT_EQ(OnlineRanked_GetDropCount(), before + 1);

    g_heard = HEARD{};
    ASSERT_EQ(OnlineRanked_ListTop(1, 0, 3, Hear<ONLINE_TOP_ENTRY>), 1);
    loopback::REPLY cut = reply;
    // The last field of the last entry is four bytes long, so three bytes fewer cut into "third".
    // "first" is heard, the long name is dropped, and the third entry turns into the error: one
    // name and two calls in all.
    cut.b.resize(cut.b.size() - 3);
    cut.To(OnlineRanked_OnMessage, ONLINE_RANKED_SERVICE, ONLINE_RANKED_TOP);
    EXPECT_EQ(g_heard.names.size(), 1u);
    EXPECT_EQ(g_heard.errors, 1) << "a cut list ends failed";
    EXPECT_EQ(g_heard.ends, 0);
    // The condition is never true, so this lets the full half second pass and gives the service's
    // replies to both requests time to arrive.
    RunFor(0.5f, [] { return false; });
    EXPECT_EQ(g_heard.calls, 2) << "the service's own reply finds no list waiting";
}

TEST_F(OnlineBoardsTest, RequestsWhileNotSignedInCallBackMinusOneAndAnswer0)
{
    OnlineClient_Init();
    EXPECT_EQ(OnlineRanked_GetRanking(1, nullptr, 0, Hear<ONLINE_RANKING>), 0);
    EXPECT_EQ(OnlineRanked_ListTop(1, 0, 3, Hear<ONLINE_TOP_ENTRY>), 0);
    EXPECT_EQ(OnlineBoards_ReadPage(1, nullptr, 0, 3, 0, nullptr, Hear<ONLINE_RANKING>), 0);
    // The three refused requests above each called back with an error before returning. Register
    // takes no callback, so the count moves to 4 only with the notice request.
    EXPECT_EQ(g_heard.errors, 3);
    EXPECT_EQ(OnlineRanked_Register(1, nullptr), 0);
    EXPECT_EQ(OnlineNotice_Request(3, Hear<ONLINE_RANKING>), 0);
    EXPECT_EQ(g_heard.errors, 4);
    EXPECT_EQ(OnlineStats_Write(), 0);
    EXPECT_EQ(OnlineStats_GetStatus(), ONLINE_STATS_FAILED);
}

}  // namespace

namespace {

// Collects the key and word of each dismissed notice. The fixture resets only g_heard, so the test
// clears this list itself.
std::vector<std::pair<uint32_t, uint32_t>> g_dismissed;

TEST_F(OnlineBoardsTest, DismissingAPendingWordHandsEachOfItsNoticesToTheMenusAndEmptiesThePendingList)
{
    ASSERT_TRUE(loopback::SignIn());
    g_dismissed.clear();
    Notices_SetDismissRoutine([](uint32_t key, uint32_t pending) { g_dismissed.emplace_back(key, pending); });
    ASSERT_EQ(Notices_Refresh(), 1);
    ASSERT_TRUE(RunFor(10.0f, [] { return Notices_IsRefreshing() == 0; }));
    ASSERT_EQ(Notices_SelectPendingInsert(), 1) << "the service's notice 3 waits with word 7";
    EXPECT_EQ(Notices_GetSelectedKey(), 3u);

    Notices_Dismiss(8);
    EXPECT_TRUE(g_dismissed.empty()) << "no notice waits with word 8";
    EXPECT_EQ(Notices_SelectPendingInsert(), 0) << "yet every pending word is cleared";

    // The dismissal with word 8 emptied the pending list, so the notice has to be fetched again
    // before word 7 can be tried.
    Notices_Reset();
    ASSERT_EQ(Notices_Refresh(), 1);
    ASSERT_TRUE(RunFor(10.0f, [] { return Notices_IsRefreshing() == 0; }));
    Notices_Dismiss(7);
    ASSERT_EQ(g_dismissed.size(), 1u);
    EXPECT_EQ(g_dismissed[0], std::make_pair(3u, 7u));
    EXPECT_EQ(Notices_SelectPendingInsert(), 0);
    // The routine is taken out before the last call, which also keeps it from staying set for
    // later tests.
    Notices_SetDismissRoutine(nullptr);
    Notices_Dismiss(0);   // no routine: nothing but the clearing
}

}  // namespace
