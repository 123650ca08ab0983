// Service 9, the league service: requests refused while nobody is signed in, the callback slots
// the requests share, the requests' payloads, and the replies that fill the league store, each
// bounded by the store's tables (a refused description leaves the league held as it was).
#include "common/code/onlineclient/leagueservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/onlineclient/loopback_service.h"
#include "tests/common/onlineclient/session_fixture.h"

namespace {

using loopback::REPLY;

// What the callbacks of this suite record. It is global because they are plain functions or
// lambdas without captures, and both SetUp and the table loops reset it.
struct HEARD {
    std::vector<std::pair<int32_t, bool>> calls;   // code, data given
    // Holds the first word of the data, taken only from calls that gave data with a code of 0 or
    // more.
    std::vector<uint32_t> values;
    // Two counters for two different callbacks, so a test can tell which of them a reply reached.
    int32_t a = 0, b = 0;
};
HEARD g_heard;

// A negative code is recorded but its data is not read. A general reply of code 3 and value 9
// leaves the call {3, true} and the value 9.
void Heard(int32_t code, void* data)
{
    g_heard.calls.emplace_back(code, data != nullptr);
    if (data != nullptr && code >= 0) g_heard.values.push_back(*static_cast<const uint32_t*>(data));
}

// Hands the bytes straight to the service's handler without a transport, so a test is free to
// choose any type and any malformed payload.
void Deliver(const REPLY& r, uint8_t type) { r.To(LeagueService_Handle, ONLINE_LEAGUE_SERVICE, type); }

// Eight bytes, low byte first: General(3, 9) is 3 0 0 0 9 0 0 0.
REPLY General(uint32_t code, uint32_t value) { return REPLY().U32(code).U32(value); }

// A full league description of 9/9.
REPLY& Description(REPLY& r, uint32_t handle, const std::u16string& name, uint16_t members, uint16_t seats, uint8_t status)
{
    // The fields must stay in this order and width, since the handler reads them by position. The
    // word that precedes the handle in a 9/9 reply is left to the caller.
    r.U32(handle).U8(1).Wide(name).Wide(u"second").U64(77).U64(0x5A11).Wide(u"third").U32(0).U32(0).U16(0)
        .U16(2008).U8(3).U8(4)            // the date
        .U16(members).U16(seats).U16(14)
        .U8(4).U8(0).U8(1).U8(status).U8(2).U8(0).U32(0).U8(3);
    return r;
}

class LeagueServiceTest : public OnlineSession {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, with the league service started and
        // stopped inside it.
        OnlineSession::SetUp();
        LeagueService_Start();
        g_heard = HEARD{};
    }
    void TearDown() override
    {
        LeagueService_Stop();
        OnlineClient_ResetSession();
        OnlineSession::TearDown();
    }
    // The league service's messages the client sent since the last look.
    std::vector<FAR_END::SENT> Sent()
    {
        // The client is stepped before the look and the record is cleared after it, so a second
        // call returns only what was sent in between.
        Step();
        std::vector<FAR_END::SENT> out;
        for (const FAR_END::SENT& m : far.Messages()) {
            // Messages of other services are left out, so tests can count and index the league's
            // requests alone.
            if (m.service == ONLINE_LEAGUE_SERVICE) out.push_back(m);
        }
        far.sent.clear();
        return out;
    }
    // The sample-sized league 1 with four slots, stored as the replies store it.
    void League(uint8_t status = 4)
    {
        REPLY r;
        r.U32(1);
        Description(r, 1, u"Loop League", 4, 8, status);
        Deliver(r, 9);
        REPLY teams;
        teams.U32(1).U32(1).U32(4);
        // Slot t belongs to user 500 + t, so slot 3 is user 503, the value later tests use to see
        // whether the slots were touched.
        for (uint32_t t = 0; t < 4; ++t) teams.U16(t).U64(500 + t).Wide(u"Owner").U32(t == 0 ? 1 : 0);
        Deliver(teams, 8);
        ASSERT_EQ(OnlineLeague_GetMemberCount(1), 4);
    }
};

TEST_F(LeagueServiceTest, RequestsThatNeedTheSessionCallBackMinusOneAndReturnZeroWhileNobodyIsSignedIn)
{
    const ONLINE_LEAGUE league{};
    const std::vector<std::pair<const char*, std::function<int32_t()>>> requests = {
        {"create", [&] { return LeagueService_Create(&league, 0, nullptr, 0, Heard); }},
        {"2", [] { return LeagueService_Send2(1, 2, Heard); }},
        {"search", [] { return LeagueService_Search(0, 1, 2, u"x", Heard); }},
        {"4", [] { return LeagueService_Send4(5, Heard); }},
        {"my leagues", [] { return LeagueService_RequestMyLeagues(Heard); }},
        {"list 14", [] { return LeagueService_RequestList14(5, Heard); }},
        {"16", [] { return LeagueService_Send16(5, Heard); }},
        {"settings", [] { return LeagueService_SendSettings(1, 0, nullptr, Heard); }},
        {"status", [] { return LeagueService_SendStatus(1, 0, 0, 0, Heard); }},
        {"prepared", [] { return LeagueService_SendPrepared(1, "ab", 2, Heard); }},
        {"schedule", [] { return LeagueService_SendSchedule(1, 4, 0, 0, nullptr, Heard); }},
        {"15", [] { return LeagueService_Send15(1, 0, 0, 0, nullptr, Heard); }},
        {"17", [] { const ONLINE_ID id = 5; return LeagueService_Send17(1, &id, 2, 3, Heard); }},
        {"20", [] { return LeagueService_Send20(1, 0, nullptr, Heard); }},
        {"round", [] { const uint8_t b[4] = {}; return LeagueService_SendRound(1, b, 0, nullptr, Heard); }},
    };
    for (const auto& [name, request] : requests) {
        g_heard = HEARD{};
        // The refusal calls back inside the request itself: the call is checked right after it,
        // with no step of the client between.
        EXPECT_EQ(request(), 0) << name;
        ASSERT_EQ(g_heard.calls.size(), 1u) << name;
        EXPECT_EQ(g_heard.calls[0].first, -1) << name;
        EXPECT_FALSE(g_heard.calls[0].second) << name;
    }
    // These two take no callback, so the returned 0 is the only sign of the refusal.
    EXPECT_EQ(LeagueService_Send6(5), 0) << "6 returns 0 without a callback";
    EXPECT_EQ(LeagueService_Send26("ab", 2), 0);
    EXPECT_EQ(OnlineLeague_Refresh(), 0);
    EXPECT_EQ(OnlineLeague_GetListStatus(), ONLINE_LEAGUE_LIST_DONE) << "the refresh's callback ran at once";
}

TEST_F(LeagueServiceTest, TwoRequestsSharingTheGeneralSlotGiveTheFirstGeneralReplyToTheLater)
{
    SignIn();
    ASSERT_EQ(LeagueService_Send2(1, 2, [](int32_t, void*) { ++g_heard.a; }), 1);
    ASSERT_EQ(LeagueService_Send16(3, [](int32_t, void*) { ++g_heard.b; }), 1);
    // The reply's type is that of the first request, yet it reaches the second one's callback:
    // general replies go to whatever the shared slot holds.
    Deliver(General(0, 11), 2);
    EXPECT_EQ(g_heard.a, 0) << "the earlier request's callback was replaced";
    EXPECT_EQ(g_heard.b, 1);
    Deliver(General(0, 12), 16);
    EXPECT_EQ(g_heard.b, 1) << "the second reply finds the slot empty";

    // The user's leagues wait in the general slot; their own reply type is ignored.
    ASSERT_EQ(LeagueService_RequestMyLeagues(Heard), 1);
    // Type 5 is the type of the request just sent, but a reply of that type neither calls the
    // callback nor empties the slot.
    Deliver(General(0, 1), 5);
    EXPECT_TRUE(g_heard.calls.empty());
    // Type 21 belongs to no request made here and still serves the waiting callback, with its code
    // 3 passed on unchanged.
    Deliver(General(3, 9), 21);
    ASSERT_EQ(g_heard.calls.size(), 1u);
    EXPECT_EQ(g_heard.calls[0].first, 3);
    EXPECT_EQ(g_heard.values, (std::vector<uint32_t>{9}));
    // The slot was emptied by the reply before, so this one calls nobody.
    Deliver(General(0, 0), 22);
    EXPECT_EQ(g_heard.calls.size(), 1u);

    // A cut general reply still empties the slot, with code -1.
    ASSERT_EQ(LeagueService_Send16(3, Heard), 1);
    // One byte where the general reply needs eight.
    Deliver(REPLY().U8(1), 16);
    ASSERT_EQ(g_heard.calls.size(), 2u);
    EXPECT_EQ(g_heard.calls[1].first, -1);
    EXPECT_EQ(LeagueService_GetDrops().broken, 1u);
}

TEST_F(LeagueServiceTest, RequestsCarryTheirFieldsAndTheLeaguesStatusAndRevision)
{
    SignIn();
    League();
    // A null callback is accepted for a request whose answer does not matter.
    ASSERT_EQ(LeagueService_RequestMyLeagues(nullptr), 1);
    ASSERT_EQ(LeagueService_SendStatus(1, 7, 8, 9, nullptr), 1);
    ASSERT_EQ(LeagueService_Send4(0, nullptr), 0) << "a zero argument sends nothing";
    // The first -1 ends a group of values, so the first group counts as 10 and 20, without the 40,
    // and the second group is empty. The 300 goes out low byte first as 44, 1.
    LEAGUE_REPORT_REQUEST report = {300, 1, 2, {10, 20, -1, 40}, {-1, 0, 0, 0}};
    ASSERT_EQ(LeagueService_SendReport(1, &report, nullptr), 1);
    ASSERT_EQ(LeagueService_SendSeen(1), 0) << "the user holds no slot of league 1";
    const std::vector<FAR_END::SENT> sent = Sent();
    // Three messages for five calls: the zero argument and the user without a slot sent nothing.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].type, 5);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_EQ(sent[1].type, 22);
    EXPECT_EQ(sent[1].payload, (std::vector<uint8_t>{1, 0, 0, 0, 4, 2, 7, 8, 9})) << "status 4 and phase 2 from the store";
    EXPECT_EQ(sent[2].type, 30);
    // handle, revision 1, V, 2, A, B, two values, then {A, B, 1, value, 1} for each of the first group.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 1, 44, 1, 2, 1, 0, 2, 0, 2,
                                           1, 0, 2, 0, 1, 10, 0, 0, 0, 1, 1, 0, 2, 0, 1, 20, 0, 0, 0, 1};
    EXPECT_EQ(sent[2].payload, expected);
}

TEST_F(LeagueServiceTest, AScheduleReplyStoresItsGamesAndCountsAFirstCodeOfOneAsTheFirstTeamsWin)
{
    SignIn();
    League();
    REPLY r;
    // League 1, then the number of games that follow.
    r.U32(1).U32(2);
    // game 1: teams 0 and 1, first code 1, second code 7
    r.U32(1).U8(1).U8(4).U8(0).U8(1).U8(1).U16(2008).U8(3).U8(1).U8(19).U8(0).U8(0).U8(0)
        .U16(0).U32(101).U8(1).U8(0).U16(1).U32(99).U8(7).U8(0);
    // game 2: unplayed
    r.U32(2).U8(1).U8(4).U8(0).U8(2).U8(1).U16(0).U8(0).U8(0).U32(0).U16(2).U32(0).U8(0).U8(0).U16(3).U32(0).U8(0).U8(0);
    Deliver(r, 6);
    // Stops the test if the game was not stored, since the next line reads through the pointer.
    ASSERT_NE(OnlineLeague_FindGame(1, 1), nullptr);
    // The first team's code is the high half of the byte and the second's the low half: codes 1
    // and 7 give 0x17.
    EXPECT_EQ(OnlineLeague_FindGame(1, 1)->result, 0x17);
    EXPECT_EQ(OnlineLeague_FindGame(1, 2)->result, 0);
    // Both games count towards the kind, but only the one with a result counts as played.
    EXPECT_EQ(OnlineLeague_GetKind4Count(1), 2);
    EXPECT_EQ(OnlineLeague_CountPlayedKind4Games(1), 1);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(1, 0)->wins, 1);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(1, 1)->losses, 1);
    // Code 7 is counted for the team that had it, on top of that team's loss.
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(1, 1)->code7Count, 1);
}

TEST_F(LeagueServiceTest, ARefusedDescriptionLeavesTheLeagueHeldAsItWas)
{
    SignIn();
    League();
    // A copy of the name, because the store's own text may be overwritten by the replies below.
    const std::u16string before(OnlineLeague_GetName(1));
    struct CASE {
        const char* what;
        std::function<void(REPLY&)> write;
    };
    // The cases that carry a status give 5 where the stored league has 4, so a partly applied
    // description would show in the status as well as in the name. The last case keeps 4 members,
    // so its 31 seats alone must cause the refusal.
    const CASE cases[] = {
        {"cut short", [](REPLY& r) { r.U32(1).U32(1).U8(2).Wide(u"Changed"); }},
        {"a name past 32 units", [](REPLY& r) { r.U32(1); Description(r, 1, std::u16string(40, u'x'), 4, 8, 5); }},
        {"31 members", [](REPLY& r) { r.U32(1); Description(r, 1, u"Changed", 31, 31, 5); }},
        {"31 seats", [](REPLY& r) { r.U32(1); Description(r, 1, u"Changed", 4, 31, 5); }},
    };
    // The cases run one after another on the same league, which works only because each refusal
    // leaves it unchanged.
    for (const CASE& c : cases) {
        REPLY r;
        c.write(r);
        Deliver(r, 9);
        EXPECT_EQ(std::u16string(OnlineLeague_GetName(1)), before) << c.what;
        EXPECT_EQ(OnlineLeague_GetStatus(1), 4) << c.what;
        EXPECT_EQ(OnlineLeague_GetMemberCount(1), 4) << c.what;
        EXPECT_EQ(OnlineLeague_GetTeamUser(1, 3), 503u) << c.what;
    }
    EXPECT_EQ(LeagueService_GetDrops().broken, 2u) << "the cut and the long name broke their replies";
    EXPECT_EQ(OnlineLeague_GetDrops().refused, 2u) << "the store refused the two oversized leagues";
    // A sound one is taken, with the full description's flag.
    REPLY good;
    good.U32(1);
    Description(good, 1, u"Changed", 4, 8, 5);
    Deliver(good, 9);
    EXPECT_EQ(std::u16string(OnlineLeague_GetName(1)), u"Changed");
    EXPECT_EQ(OnlineLeague_TestFlag(1, 31), 1);
    // A description carries no team slots, so the users stored by the earlier team reply remain.
    EXPECT_EQ(OnlineLeague_GetTeamUser(1, 3), 503u) << "its slots stay";
}

TEST_F(LeagueServiceTest, MembersSettingsAndGamesPastTheStoresTablesAreDroppedAndCounted)
{
    SignIn();
    League();
    REPLY teams;
    teams.U32(1).U32(1).U32(31);
    for (uint32_t t = 0; t < 31; ++t) teams.U16(t).U64(600 + t).Wide(u"Far too long an owner name").U32(0);
    Deliver(teams, 8);
    // The surplus member may be counted by the reply's reader or by the store; the sum accepts
    // either, as long as it is counted once.
    EXPECT_EQ(OnlineLeague_GetDrops().teams + LeagueService_GetDrops().listItems, 1u) << "the 31st member";
    // The new list replaced the users of the held slots: slot 3 went from 503 to 603.
    EXPECT_EQ(OnlineLeague_GetTeamUser(1, 3), 603u);
    EXPECT_EQ(std::u16string(OnlineLeague_FindTeamByIndex(1, 3)->ownerName), u"Far too long an ") << "16 kept";

    REPLY settings;
    settings.U32(1).U32(1).U32(201);
    // Setting s has the value 2 * s, so the last one kept, 74, must read 148, and asking for 75
    // gives -1.
    for (uint32_t s = 0; s < 201; ++s) settings.U16(s).U8(0).U32(s * 2);
    Deliver(settings, 7);
    EXPECT_EQ(OnlineLeague_GetSettingCount(1), 75);
    EXPECT_EQ(OnlineLeague_GetSetting(1, 74), 148);
    EXPECT_EQ(OnlineLeague_GetSetting(1, 75), -1);
    // The drop counters run on through the whole test: one item from the member list above and one
    // from this reply.
    EXPECT_EQ(LeagueService_GetDrops().listItems, 2u) << "the 201st setting past the reply's own list";
    // Two limits apply in turn: the reader passes 200 of the 201 settings, and the store keeps 75
    // of those, which leaves 125 refused.
    EXPECT_EQ(OnlineLeague_GetDrops().settings, 125u) << "and 125 past the league's 75";

    REPLY games;
    games.U32(1).U32(1336);
    // Game numbers run from 1 to 1336, one more than the store holds, and only the surplus game is
    // dropped.
    for (uint32_t g = 0; g < 1336; ++g) {
        games.U32(g + 1).U8(1).U8(4).U8(0).U8(1).U8(1).U16(0).U8(0).U8(0).U32(0).U16(0).U32(0).U8(0).U8(0).U16(1).U32(0).U8(0).U8(0);
    }
    Deliver(games, 6);
    EXPECT_EQ(OnlineLeague_GetKind4Count(1), 1335);
    EXPECT_EQ(OnlineLeague_GetDrops().games, 1u);

    // A count that promises more than the reply holds stops where the bytes end.
    REPLY lying;
    // A million entries are promised and four bytes follow. This is the first reply here counted
    // as broken; the overlong but complete lists before it were not.
    lying.U32(1).U32(1000000).U32(9);
    Deliver(lying, 10);
    EXPECT_EQ(LeagueService_GetDrops().broken, 1u);
}

TEST_F(LeagueServiceTest, TheBoardPlacesCellsByTheirOwnRowAndColumnInsideTheBoardOnly)
{
    SignIn();
    // Static, so the lambda can store the pointer without a capture. The board is read through it
    // after the callback has returned.
    static const LEAGUE_BOARD* board = nullptr;
    ASSERT_EQ(LeagueService_RequestBoard(1, 2, [](int32_t, void* data) { board = static_cast<const LEAGUE_BOARD*>(data); }), 1);
    REPLY r;
    r.U32(5).U8(1).U8(2).U8(2).U16(9).U8(1).U8(2).U8(3);
    // Each cell is a row byte, a column byte and a 16-bit value: (1,0) is 10, (0,1) is 11, (200,0)
    // is 12 and (0,0) is 13.
    r.U8(1).U8(0).U16(10).U8(0).U8(1).U16(11).U8(200).U8(0).U16(12).U8(0).U8(0).U16(13);
    Deliver(r, 41);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->cells[1][0], 10);
    EXPECT_EQ(board->cells[0][1], 11);
    // This cell follows the one that was off the board, so its value shows that the dropped cell
    // was skipped whole and reading went on in step.
    EXPECT_EQ(board->cells[0][0], 13);
    EXPECT_EQ(LeagueService_GetDrops().listItems, 1u) << "row 200 is off the board";
}

}  // namespace

TEST_F(LeagueServiceTest, TheLaterRequestsWriteTheirListsAndTheLeaguesStateAndRefuseListsPastTheirBounds)
{
    SignIn();
    League();
    // Values with differing bytes make the byte order visible in the payload: 0x0105 must go out
    // as 5, 1.
    const LEAGUE_SCHEDULE_ENTRY schedule[2] = {{{1, 2, 3, 4}, 0x0105, 6}, {{5, 6, 7, 8}, 9, 10}};
    const uint8_t round[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    const LEAGUE_ROUND_ENTRY rounds[1] = {{0x11223344, {7, 8}, 3, 4}};
    const ONLINE_ID user = 0x0102030405060708ull;
    const LEAGUE_USER_WORD users[1] = {{user, 9}};
    const LEAGUE_KEYED_BYTE keyed[1] = {{0x0201, 3}};
    const uint16_t fifteen[2] = {0x0304, 5};
    LEAGUE_BOARD board = {};
    board.count = 1;
    board.rows = 1;
    board.columns = 2;
    board.items[0] = {7, {1, 2, 3}};
    // Unlike the reply's cells, the cells of a board being sent carry no row or column; the values
    // simply follow each other, as 0x0B, 0x0A, 0x0D, 0x0C.
    board.cells[0][0] = 0x0A0B;
    board.cells[0][1] = 0x0C0D;
    ASSERT_EQ(LeagueService_SendSchedule(1, 4, 9, 2, schedule, nullptr), 1);
    ASSERT_EQ(LeagueService_Send15(1, 1, 2, 2, fifteen, nullptr), 1);
    // Handle 3 is not in the store. This request and the next carry nothing from the stored
    // league, so they go out all the same.
    ASSERT_EQ(LeagueService_Send17(3, &user, 0x0405, 6, nullptr), 1);
    ASSERT_EQ(LeagueService_Send20(3, 1, users, nullptr), 1);
    ASSERT_EQ(LeagueService_Send23(1, 2, 3), 1);
    ASSERT_EQ(LeagueService_SendRound(1, round, 1, rounds, nullptr), 1);
    ASSERT_EQ(LeagueService_Send31(1, 2, 3, 4, 5, nullptr), 1);
    ASSERT_EQ(LeagueService_Send38(1, 2, 1, keyed, nullptr), 1);
    ASSERT_EQ(LeagueService_Send39(1, 2, 3, 4, nullptr), 1);
    ASSERT_EQ(LeagueService_SendBoard(1, 2, &board, nullptr), 1);
    using BYTES = std::vector<uint8_t>;
    // Listed in the order the requests were made, because the messages are compared by position.
    const std::vector<std::pair<uint8_t, BYTES>> expected = {
        // handle, revision 1, status 4, phase 2, the two bytes, count 2, {u32 0, four bytes, two slots} each
        {12, {1, 0, 0, 0, 1, 4, 2, 4, 9, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 1, 6, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 0, 10, 0}},
        {15, {1, 0, 0, 0, 4, 2, 1, 2, 2, 0, 0, 0, 4, 3, 5, 0}},
        {17, {3, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 5, 4, 6}},
        {20, {3, 0, 0, 0, 1, 8, 7, 6, 5, 4, 3, 2, 1, 9, 0, 0, 0}},
        {23, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0}},
        {27, {1, 0, 0, 0, 1, 4, 2, 0xA1, 0xA2, 0xA3, 0xA4, 1, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 7, 8, 3, 0, 4, 0}},
        {31, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 5}},
        {38, {1, 0, 0, 0, 2, 0, 1, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
        {39, {1, 0, 0, 0, 2, 0, 3, 0, 4}},
        {42, {1, 0, 0, 0, 2, 0, 1, 1, 2, 7, 0, 1, 2, 3, 0x0B, 0x0A, 0x0D, 0x0C}},
    };
    const std::vector<FAR_END::SENT> sent = Sent();
    // Must stop the test on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].type, expected[i].first);
        EXPECT_EQ(sent[i].payload, expected[i].second) << "9/" << int(expected[i].first);
    }

    // Lists past their bounds, or missing, are refused with (-1, 0) and nothing goes out.
    board.rows = LEAGUE_SERVICE_BOARD_CELLS + 1;
    // The counts of 256 come with arrays of one or two entries, so the refusal has to happen
    // before the list is read.
    const std::vector<std::pair<const char*, std::function<int32_t()>>> refused = {
        {"schedule past the games' table", [] { return LeagueService_SendSchedule(1, 4, 0, LEAGUE_SERVICE_SCHEDULE_MAX + 1, nullptr, Heard); }},
        {"schedule without entries", [] { return LeagueService_SendSchedule(1, 4, 0, 1, nullptr, Heard); }},
        {"15 past 255", [&] { return LeagueService_Send15(1, 0, 0, 256, fifteen, Heard); }},
        {"17 without an id", [] { return LeagueService_Send17(1, nullptr, 0, 0, Heard); }},
        {"round without its bytes", [&] { return LeagueService_SendRound(1, nullptr, 1, rounds, Heard); }},
        {"38 past 255", [&] { return LeagueService_Send38(1, 0, 256, keyed, Heard); }},
        {"board of 33 rows", [&] { return LeagueService_SendBoard(1, 0, &board, Heard); }},
    };
    for (const auto& [name, request] : refused) {
        g_heard = HEARD{};
        EXPECT_EQ(request(), 0) << name;
        ASSERT_EQ(g_heard.calls.size(), 1u) << name;
        EXPECT_EQ(g_heard.calls[0].first, -1) << name;
    }
    // The client is signed in here, so the empty record comes from the bounds checks and not from
    // a missing session.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LeagueServiceTest, RequestsThatDoNotNeedTheSessionAreQueuedBeforeTheSignIn)
{
    // A zeroed board, with no items, rows or columns, is within the bounds and is accepted.
    LEAGUE_BOARD board = {};
    ASSERT_EQ(LeagueService_Send39(1, 2, 3, 4, Heard), 1);
    ASSERT_EQ(LeagueService_Send31(1, 2, 3, 4, 5, Heard), 1);
    // Missing date and time pointers are accepted here, and so is the missing list of the next
    // request, whose count is 0.
    ASSERT_EQ(LeagueService_SendDated(1, nullptr, nullptr, 0, 0, 0, 0, Heard), 1);
    ASSERT_EQ(LeagueService_Send38(1, 2, 0, nullptr, Heard), 1);
    ASSERT_EQ(LeagueService_SendBoard(1, 2, &board, Heard), 1);
    ASSERT_EQ(LeagueService_Send23(1, 2, 3), 1);
    // A refusal would have called Heard at once with -1, so an empty record together with the
    // returned 1s shows that the requests were taken.
    EXPECT_TRUE(g_heard.calls.empty()) << "nothing called back while they wait";
}
