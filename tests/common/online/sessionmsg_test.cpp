// Session control messages and keep-alive: a console that goes quiet is asked about after 15 s
// and removed after its 20th time-out with a console-left notice to the others; the others'
// reports decide; and hostile messages (unknown types, consoles not in the session, late notices
// for removed consoles, cut-short or out-of-range fields) are dropped with the session untouched.
#include "common/code/online/sessionmsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/onlineclient/onlinehost.h"
#include "core/ticks.h"

namespace {

constexpr uint32_t kLocal = 0x11, kOther = 0x22, kQuiet = 0x33;

struct SENT {
    uint32_t to;  // identity
    std::vector<uint8_t> bytes;
    uint32_t flags;
};

// A session whose transport records what it sends (a failing console's sends come back 0).
class TestSession : public ONLINESESSION {
public:
    int32_t SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags) override
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        sent.push_back({SessionMsg_Identity(console), std::vector<uint8_t>(b, b + length), flags});
        return SessionMsg_Identity(console) == failing ? 0 : static_cast<int32_t>(length);
    }
    int32_t IsLive() override { return 1; }
    int32_t OnHostData() override { return ++hostData; }
    std::vector<SENT> SentOf(uint8_t type) const
    {
        std::vector<SENT> out;
        for (const SENT& s : sent)
            if (!s.bytes.empty() && s.bytes[0] == type) out.push_back(s);
        return out;
    }
    std::vector<SENT> sent;
    uint32_t failing = 0;
    int32_t hostData = 0;
};

ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

std::vector<uint8_t> Message(uint8_t type, std::vector<uint32_t> words)
{
    std::vector<uint8_t> m = {type};
    for (uint32_t w : words)
        for (int32_t i = 0; i < 4; ++i) m.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return m;
}

class SessionMsgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionMsg_ClearDrops();
        const ONLINE_NET_ADDRESS local = Address(kLocal);
        OnlineLink_SetLocalAddress(&local);
        session.serviceSession = &game;
        session.inUse = 1;
        game.gameId = 0x5150;
    }
    void TearDown() override
    {
        if (session.serviceSession != &game) OnlineHost_Release(session.serviceSession);
        session.RemoveAllConsoles();
        OnlineLink_SetLocalAddress(nullptr);
    }
    // The local console (the host) first, then the others.
    void Place(std::vector<uint32_t> identities, int32_t hostIndex = 0)
    {
        for (size_t i = 0; i < identities.size(); ++i) {
            const CONSOLE_DESCRIPTOR_REF ref = {Address(identities[i]), nullptr};
            session.AddConsole(&ref, static_cast<int32_t>(i) == hostIndex ? 1 : 0);
        }
        session.sent.clear();
    }
    ONLINECONSOLE* Console(uint32_t identity) { return SessionMsg_FindByIdentity(&session, identity); }
    void Deliver(const std::vector<uint8_t>& m, ONLINECONSOLE* from = nullptr)
    {
        SessionMsg_Receive(&session, from, m.data(), static_cast<uint32_t>(m.size()));
    }
    // Frames of 0.5 s.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.5f) {
            SessionMsg_Update(&session, 0.5f);
        }
    }
    ONLINE_GAME_RECORD game = {};
    TestSession session;
};

TEST(SessionReports, TheVerdictFollowsTheMajorityOfTheReports)
{
    struct CASE {
        std::vector<int32_t> reports;
        int32_t verdict;
    };
    const CASE cases[] = {
        {{1, 1, 2}, 1}, {{2, 2, 1}, 2}, {{3, 3, 1}, 3}, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0}, {{2, 0}, 2}, {{1, 3, 3, 2}, 3},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SessionMsg_EvaluateReports(c.reports.data(), static_cast<int32_t>(c.reports.size())), c.verdict) << c.reports.size();
}

TEST_F(SessionMsgTest, ALiveSessionSendsItsKeepAliveEveryFiveSecondsToEveryOtherConsole)
{
    Place({kLocal, kOther, kQuiet});
    Run(4.5f);
    EXPECT_TRUE(session.SentOf(SESSION_MSG_KEEP_ALIVE).empty());
    Run(0.5f);
    const std::vector<SENT> alive = session.SentOf(SESSION_MSG_KEEP_ALIVE);
    ASSERT_EQ(alive.size(), 2u);
    EXPECT_EQ(alive[0].to, kOther);
    EXPECT_EQ(alive[1].to, kQuiet);
    EXPECT_EQ(alive[0].bytes, Message(SESSION_MSG_KEEP_ALIVE, {kLocal})) << "the type and the sender's identity";
    EXPECT_EQ(alive[0].flags & SESSION_SEND_RELIABLE, SESSION_SEND_RELIABLE);
}

TEST_F(SessionMsgTest, AConsoleSilentFor15SecondsIsAskedAboutAndItsKeepAliveAnswersTheQuery)
{
    Place({kLocal, kOther, kQuiet});
    for (int32_t t = 0; t < 28; ++t) {
        Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
        Run(0.5f);
    }
    EXPECT_EQ(Console(kQuiet)->answerState, ONLINECONSOLE_ANSWERING) << "14 s without a keep-alive";
    for (int32_t t = 0; t < 2; ++t) {
        Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
        Run(0.5f);
    }
    ONLINECONSOLE* quiet = Console(kQuiet);
    EXPECT_EQ(quiet->answerState, ONLINECONSOLE_NOT_ANSWERING);
    EXPECT_EQ(quiet->dropState, ONLINECONSOLE_UNDER_QUERY);
    EXPECT_EQ(quiet->missedCount, 1u);
    EXPECT_EQ(quiet->reports[0], 2) << "the local console's own report";
    EXPECT_EQ(Console(kOther)->answerState, ONLINECONSOLE_ANSWERING) << "its keep-alives came";
    const std::vector<SENT> queries = session.SentOf(SESSION_MSG_LINK_QUERY);
    ASSERT_EQ(queries.size(), 2u) << "to the other console, and once to the quiet one";
    EXPECT_EQ(queries[0].to, kOther);
    EXPECT_EQ(queries[0].bytes, Message(SESSION_MSG_LINK_QUERY, {kQuiet, kLocal}));
    EXPECT_EQ(queries[0].flags & SESSION_SEND_RELIABLE, SESSION_SEND_RELIABLE);
    EXPECT_EQ(queries[1].to, kQuiet);
    EXPECT_EQ(queries[1].flags & SESSION_SEND_RELIABLE, 0u);

    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kQuiet}));
    EXPECT_EQ(quiet->answerState, ONLINECONSOLE_ANSWERING);
    EXPECT_EQ(quiet->keepAliveTimer, 0.0f);
}

TEST_F(SessionMsgTest, TheTwentiethTimeOutRemovesTheConsoleWithAConsoleLeftNoticeToTheOthers)
{
    Place({kLocal, kOther, kQuiet});
    for (uint32_t miss = 1; miss < 20; ++miss) {
        for (int32_t t = 0; t < 30; ++t) {
            Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
            Run(0.5f);
        }
        ASSERT_EQ(Console(kQuiet)->missedCount, miss);
        ASSERT_EQ(session.consoleCount, 3);
        // It comes back each time, just after being asked about.
        Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kQuiet}));
    }
    session.sent.clear();
    for (int32_t t = 0; t < 30; ++t) {
        Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
        Run(0.5f);
    }
    EXPECT_EQ(session.consoleCount, 2);
    EXPECT_EQ(Console(kQuiet), nullptr);
    const std::vector<SENT> left = session.SentOf(SESSION_MSG_CONSOLE_LEFT);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].to, kOther);
    EXPECT_EQ(left[0].bytes, Message(SESSION_MSG_CONSOLE_LEFT, {kQuiet}));
}

TEST_F(SessionMsgTest, ATimeOutAMinuteAfterTheLastCountsAsTheFirstAgain)
{
    Place({kLocal, kQuiet});
    Run(15.0f);
    ASSERT_EQ(Console(kQuiet)->missedCount, 1u);
    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kQuiet}));
    Run(1.0f);
    EXPECT_EQ(Console(kQuiet)->missedCount, 1u) << "the miss was just now";
    // The miss a minute ago.
    Console(kQuiet)->lastMiss = static_cast<uint64_t>(Time_ReadTicks() - Time_SecondsToTicks(61.0f));
    Run(1.0f);
    EXPECT_EQ(Console(kQuiet)->missedCount, 0u);
    Run(13.0f);
    EXPECT_EQ(Console(kQuiet)->missedCount, 1u);
}

TEST_F(SessionMsgTest, TheOthersReportsDecideWhetherAQueriedConsoleStays)
{
    Place({kLocal, kOther, kQuiet});
    Run(15.0f);  // both quiet: both asked about
    ASSERT_EQ(Console(kQuiet)->answerState, ONLINECONSOLE_NOT_ANSWERING);
    // The other console hears the quiet one; the quiet one answers about the other.
    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
    Deliver(Message(SESSION_MSG_LINK_REPORT, {kQuiet, kOther, 1}));
    Deliver(Message(SESSION_MSG_LINK_REPORT, {kQuiet, kQuiet, 1}));
    EXPECT_EQ(Console(kQuiet)->reports[1], 1);
    EXPECT_EQ(Console(kQuiet)->answerState, ONLINECONSOLE_ANSWERING) << "its own answer";

    // Reports {2 (local), 2 (other), 0}: gone after the 10 s wait, notice to the other console.
    Run(15.0f);
    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
    Deliver(Message(SESSION_MSG_LINK_REPORT, {kQuiet, kOther, 2}));
    session.sent.clear();
    Run(5.0f);
    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kOther}));
    EXPECT_EQ(session.consoleCount, 3);
    Run(5.5f);
    EXPECT_EQ(session.consoleCount, 2);
    ASSERT_EQ(session.SentOf(SESSION_MSG_CONSOLE_LEFT).size(), 1u);
    EXPECT_EQ(session.SentOf(SESSION_MSG_CONSOLE_LEFT)[0].to, kOther);
}

TEST_F(SessionMsgTest, AQueryIsAnsweredWithTheReceiversOwnViewToTheAskingConsole)
{
    Place({kLocal, kOther, kQuiet});
    Console(kQuiet)->answerState = ONLINECONSOLE_NOT_ANSWERING;
    Deliver(Message(SESSION_MSG_LINK_QUERY, {kQuiet, kOther}));
    const std::vector<SENT> reports = session.SentOf(SESSION_MSG_LINK_REPORT);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].to, kOther);
    EXPECT_EQ(reports[0].bytes, Message(SESSION_MSG_LINK_REPORT, {kQuiet, kLocal, 2}));
}

TEST_F(SessionMsgTest, AFailedSendPutsTheConsoleUnderQueryOnce)
{
    Place({kLocal, kOther, kQuiet});
    session.failing = kQuiet;
    SessionMsg_SendKeepAlive(&session);
    EXPECT_EQ(Console(kQuiet)->dropState, ONLINECONSOLE_UNDER_QUERY);
    EXPECT_EQ(Console(kQuiet)->answerState, ONLINECONSOLE_NOT_ANSWERING);
    const size_t queries = session.SentOf(SESSION_MSG_LINK_QUERY).size();
    EXPECT_EQ(queries, 2u);
    SessionMsg_SendKeepAlive(&session);
    EXPECT_EQ(session.SentOf(SESSION_MSG_LINK_QUERY).size(), queries) << "its drop state was already set";
}

TEST_F(SessionMsgTest, StateAndSessionDataComeOnlyFromTheHost)
{
    const ONLINE_NET_ADDRESS local = Address(kOther);
    OnlineLink_SetLocalAddress(&local);  // this console is a client of kLocal's session
    Place({kLocal, kOther, kQuiet});
    ASSERT_EQ(session.hostIndex, 0);
    ASSERT_EQ(session.localIndex, 1);
    Deliver({SESSION_MSG_STATE, 1}, Console(kQuiet));
    EXPECT_EQ(session.closed, 0);
    Deliver({SESSION_MSG_STATE, 1}, nullptr);
    EXPECT_EQ(session.closed, 0);
    Deliver({SESSION_MSG_STATE, 1}, Console(kLocal));
    EXPECT_EQ(session.closed, 1);
    EXPECT_EQ(SessionMsg_GetDrops().notFromHost, 2u);

    std::vector<uint8_t> data(1 + SESSION_DATA_BYTES, 0);
    data[0] = SESSION_MSG_SESSION_DATA;
    data[1] = 0x77;  // a new game id
    Deliver(data, Console(kQuiet));
    EXPECT_EQ(session.hostData, 0);
    Deliver(data, Console(kLocal));
    EXPECT_EQ(session.hostData, 1);
    ASSERT_NE(session.serviceSession, nullptr);
    EXPECT_EQ(session.serviceSession->gameId, 0x77u);
    EXPECT_EQ(session.serviceSessionId, 0x77u);
}

TEST_F(SessionMsgTest, AConsoleThatBecomesHostSendsTheSessionDataToTheOthers)
{
    const ONLINE_NET_ADDRESS local = Address(kQuiet);
    OnlineLink_SetLocalAddress(&local);
    session.capacity = 10;
    game.byteCount = 3;
    Place({kLocal, kOther, kQuiet});  // kLocal hosts; this console is third
    session.RemoveConsole(Console(kLocal));
    ASSERT_EQ(session.hostIndex, session.localIndex) << "the console after the old host's follower";
    const std::vector<SENT> data = session.SentOf(SESSION_MSG_SESSION_DATA);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].to, kOther);
    ASSERT_EQ(data[0].bytes.size(), 1u + SESSION_DATA_BYTES);
    EXPECT_EQ(std::memcmp(data[0].bytes.data() + 1, &game, SESSION_DATA_BYTES), 0) << "the head of the service's game record";
}

TEST_F(SessionMsgTest, HostileMessagesAreDroppedAndTheSessionIsUntouched)
{
    Place({kLocal, kOther, kQuiet});
    const ONLINECONSOLE before = *Console(kQuiet);
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const CASE cases[] = {
        {"unknown type, no handler", {7, 1, 2, 3}},
        {"empty", {}},
        {"keep-alive cut short", {SESSION_MSG_KEEP_ALIVE, 0x33}},
        {"keep-alive of no console", Message(SESSION_MSG_KEEP_ALIVE, {0x99})},
        {"report of an answer state 7", Message(SESSION_MSG_LINK_REPORT, {kQuiet, kOther, 7})},
        {"report about no console", Message(SESSION_MSG_LINK_REPORT, {0x99, kOther, 2})},
        {"report by no console", Message(SESSION_MSG_LINK_REPORT, {kQuiet, 0x99, 2})},
        {"report cut short", Message(SESSION_MSG_LINK_REPORT, {kQuiet, kOther})},
        {"query about no console", Message(SESSION_MSG_LINK_QUERY, {0x99, kOther})},
        {"query by no console", Message(SESSION_MSG_LINK_QUERY, {kQuiet, 0x99})},
        {"console left: no console", Message(SESSION_MSG_CONSOLE_LEFT, {0x99})},
        {"console left cut short", {SESSION_MSG_CONSOLE_LEFT, 0x33, 0}},
        {"session data cut short", {SESSION_MSG_SESSION_DATA, 1, 2, 3}},
        {"state with no flag", {SESSION_MSG_STATE}},
    };
    for (const CASE& c : cases) {
        Console(kQuiet)->answerState = ONLINECONSOLE_NOT_ANSWERING;
        Deliver(c.bytes, Console(kOther));
        EXPECT_EQ(session.consoleCount, 3) << c.what;
        EXPECT_EQ(Console(kQuiet)->answerState, ONLINECONSOLE_NOT_ANSWERING) << c.what;
        for (int32_t i = 0; i < ONLINESESSION_CONSOLES_MAX; ++i) EXPECT_EQ(Console(kQuiet)->reports[i], before.reports[i]) << c.what;
        EXPECT_TRUE(session.SentOf(SESSION_MSG_LINK_REPORT).empty()) << c.what;
    }
    const SESSION_MSG_DROPS drops = SessionMsg_GetDrops();
    EXPECT_EQ(drops.unknownType, 1u);
    EXPECT_GE(drops.truncated, 4u);
    EXPECT_GE(drops.unknownConsole, 6u);
    EXPECT_EQ(drops.badValue, 1u);
}

TEST_F(SessionMsgTest, ALateNoticeForAConsoleAlreadyRemovedRemovesNobody)
{
    Place({kLocal, kOther, kQuiet});
    const std::vector<uint8_t> left = Message(SESSION_MSG_CONSOLE_LEFT, {kQuiet});
    Deliver(left, Console(kOther));
    ASSERT_EQ(session.consoleCount, 2);
    Deliver(left, Console(kOther));
    Deliver(Message(SESSION_MSG_KEEP_ALIVE, {kQuiet}));
    Deliver(Message(SESSION_MSG_LINK_REPORT, {kQuiet, kOther, 2}));
    EXPECT_EQ(session.consoleCount, 2);
    EXPECT_NE(Console(kOther), nullptr);
    EXPECT_NE(Console(kLocal), nullptr);
    EXPECT_EQ(session.consoles[2].inUse, 0) << "the freed slot is never written";
    EXPECT_EQ(SessionMsg_GetDrops().unknownConsole, 3u);
}

}  // namespace
