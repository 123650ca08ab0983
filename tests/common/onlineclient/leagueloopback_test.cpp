// The league service's requests against the loopback service: each goes out in the layout the
// service reads and comes back as a general reply of its own type with the league's handle.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/code/onlineclient/leagueservice.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

struct ANSWER {
    // Starts at 99 because 0 means success: a reply that never came cannot pass as a good one.
    int32_t code = 99;
    uint32_t value = 0;
    int32_t calls = 0;
};
ANSWER g_answer;

// The shared callback of the requests below. It keeps the first word of the data, or 0 when there
// is none, and counts its calls so that a second answer would show.
void Answer(int32_t code, void* data)
{
    g_answer.code = code;
    g_answer.value = data != nullptr ? *static_cast<const uint32_t*>(data) : 0;
    ++g_answer.calls;
}

// The base starts one service for the suite and points the client at it before each test; signing
// in is left to the test.
class LeagueLoopbackTest : public loopback::ServiceTest<> {};

TEST_F(LeagueLoopbackTest, EveryLaterLeagueRequestIsReadWholeByTheServiceAndAnsweredInItsGeneralSlot)
{
    ASSERT_TRUE(loopback::SignIn());
    const LEAGUE_SCHEDULE_ENTRY schedule[3] = {{{1, 4, 1, 1}, 0, 1}, {{1, 4, 1, 2}, 2, 3}, {{1, 4, 2, 1}, 0, 2}};
    const uint8_t round[4] = {1, 2, 3, 4};
    const LEAGUE_ROUND_ENTRY rounds[2] = {{7, {5, 1}, 0, 3}, {8, {5, 1}, 1, 2}};
    const ONLINE_ID user = 1001;
    const LEAGUE_USER_WORD users[2] = {{1001, 1}, {1002, 2}};
    const LEAGUE_KEYED_BYTE keyed[2] = {{1, 2}, {3, 4}};
    const uint16_t values[3] = {1, 2, 3};
    const ONLINE_DATE date = {2008, 3, 4};
    const ONLINE_TIME time = {19, 30, 0, 0};
    LEAGUE_BOARD board = {};
    board.count = 2;
    board.rows = 3;
    board.columns = 4;
    // Each general reply is expected to bring this handle back as its value.
    const uint32_t league = 0x4C000001u;
    // Each request is paired with its message type, which is used to name it in failures. The
    // lambdas hold references to the arrays above, so those must outlive the loop.
    const std::vector<std::pair<int, std::function<int32_t()>>> requests = {
        {12, [&] { return LeagueService_SendSchedule(league, 4, 0, 3, schedule, Answer); }},
        {15, [&] { return LeagueService_Send15(league, 1, 2, 3, values, Answer); }},
        {17, [&] { return LeagueService_Send17(league, &user, 3, 1, Answer); }},
        {20, [&] { return LeagueService_Send20(league, 2, users, Answer); }},
        {27, [&] { return LeagueService_SendRound(league, round, 2, rounds, Answer); }},
        {31, [&] { return LeagueService_Send31(league, 2, 3, 4, 5, Answer); }},
        {33, [&] { return LeagueService_SendDated(league, &date, &time, 90, 7, 1, 2, Answer); }},
        {38, [&] { return LeagueService_Send38(league, 2, 2, keyed, Answer); }},
        {39, [&] { return LeagueService_Send39(league, 2, 3, 4, Answer); }},
        {42, [&] { return LeagueService_SendBoard(league, 2, &board, Answer); }},
    };
    for (const auto& [type, request] : requests) {
        // Cleared before the request goes out, so the count belongs to this request alone.
        g_answer = ANSWER{};
        ASSERT_EQ(request(), 1) << "9/" << type;
        // Each answer is awaited before the next request, because the requests share one callback
        // slot and a later one would replace the callback still waiting.
        ASSERT_TRUE(RunFor(5.0f, [] { return g_answer.calls > 0; })) << "9/" << type << " answered";
        EXPECT_EQ(g_answer.code, 0) << "9/" << type << " read whole by the service";
        EXPECT_EQ(g_answer.value, league) << "9/" << type;
        EXPECT_EQ(g_answer.calls, 1) << "9/" << type;
    }
    // 9/23 has no answer: the general slot stays as the last reply left it.
    g_answer = ANSWER{};
    ASSERT_EQ(LeagueService_Send23(league, 2, 3), 1);
    // This request is sent right behind the unanswered one. Its answer with code 0 shows that the
    // service read past 9/23, and a single call for the two requests shows that only this one was
    // answered.
    ASSERT_EQ(LeagueService_Send39(league, 2, 3, 4, Answer), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_answer.calls > 0; }));
    EXPECT_EQ(g_answer.code, 0);
    EXPECT_EQ(g_answer.calls, 1);
}

}  // namespace
