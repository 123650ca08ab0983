// The client against the loopback service, over real sockets: the service runs as its own
// process on a free port for the whole binary (started once, stopped by its process id).
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::kPhrase;
using loopback::SERVICE;

// The disconnect callbacks are lambdas without captures, so their count has to live at namespace
// scope. SetUp zeroes it, because the tests share one process.
int32_t g_disconnects = 0;

class LoopbackService : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        uint16_t version = 0;
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        ASSERT_TRUE(service.Start()) << "the loopback service prints its ready line";
    }
    static void TearDownTestSuite()
    {
        service.Stop();
        Os_NetCleanup();
    }
    void SetUp() override
    {
        g_disconnects = 0;
        loopback::UseService(service);
    }
    // This runs after a failed ASSERT as well, so a session abandoned halfway by one test is not
    // handed on to the next.
    void TearDown() override
    {
        OnlineClient_ResetSession();
        OnlineAccount_Stop();
        OnlineAccount_Clear();
        OnlineClient_SetTransport(nullptr);
    }
    template <typename DONE> bool RunFor(float seconds, DONE done) { return loopback::RunFor(seconds, done); }
    static SERVICE service;
};

SERVICE LoopbackService::service;

TEST_F(LoopbackService, TheClientSignsInStaysConnectedAndLogsOut)
{
    OnlineClient_Init();
    ASSERT_EQ(OnlineService_Connect(nullptr), 1);
    OnlineClient_SetDisconnectCallback([](int32_t, void*) { ++g_disconnects; });
    ASSERT_TRUE(RunFor(15.0f, [] { return OnlineClient_IsSessionConnected() != 0; }))
        << "signed in within the connect time (state " << OnlineClient_GetSessionState() << ")";
    // rfind from position 0 can match only at the very start, so this is a prefix test: "Player 3"
    // gives 0, and a name with the word further in gives npos.
    EXPECT_EQ(std::u16string(OnlineAccount_GetUserName()).rfind(u"Player ", 0), 0u);
    EXPECT_NE(OnlineAccount_GetUserId(), 0u);
    EXPECT_EQ(OnlineService_GetConnectStatus(), 0);
    const char16_t* names[] = {u"Sam"};
    OnlineClient_CheckTexts(1, names);
    EXPECT_TRUE(RunFor(5.0f, [] { return OnlineClient_IsTextCheckPending() == 0; })) << "the text check's reply";
    EXPECT_TRUE(OnlineClient_IsTextCheckClean());
    static int32_t pings = 0;
    // The initializer of a static runs once per process, so a repeated run needs this assignment
    // to start from 0 again.
    pings = 0;
    OnlineClient_Ping([](int32_t, void*) { ++pings; });
    EXPECT_TRUE(RunFor(5.0f, [] { return pings == 1; })) << "the keep-alive answered";
    OnlineClient_Shutdown();
    // 500 rounds of 10 ms bound the wait at about five seconds. The state is tested before each
    // update, so the loop stops at CLOSING and does not update past it.
    for (int32_t i = 0; i < 500 && OnlineClient_GetState() != ONLINE_CLIENT_CLOSING; ++i) {
        OnlineClient_Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_CLOSING) << "the session closed after the logout";
    // The log is written by another process, which may still be reading the logout when the client
    // has already closed its side.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string log = service.Log();
    EXPECT_NE(log.find("recv 20/1 12"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 21/1"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 10/1 0"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 20/3 8"), std::string::npos) << log;
}

// RunFor is expected to come back false here, so a passing run waits out the full four seconds.
TEST_F(LoopbackService, AWrongPassPhraseNeverSignsInAndTheConnectTimeEndsTheSession)
{
    OnlineClient_Init();
    OnlineClient_SetPassPhrase(u"not the service's phrase at all!");
    ASSERT_EQ(OnlineService_Connect(nullptr), 1);
    OnlineClient_SetDisconnectCallback([](int32_t, void*) { ++g_disconnects; });
    // The seed deciphers to garbage: the login the client sends is noise to the service.
    EXPECT_FALSE(RunFor(4.0f, [] { return OnlineClient_IsSessionConnected() != 0; }));
    EXPECT_NE(service.Log().find("refused"), std::string::npos) << "the service refuses the noise";
}

TEST_F(LoopbackService, AServiceThatGoesAwayEndsTheSessionThroughItsClosingStates)
{
    SERVICE own;  // its own, so the others' service stays up
    ASSERT_TRUE(own.Start());
    // SetUp has already pointed the client at the shared service. These two calls redirect it,
    // after Start because the port is read from the started service, and before Connect.
    OnlineService_SetAddress(0x7F000001u, own.port);
    OnlineService_ResolveAddress(u"localhost");
    OnlineClient_Init();
    ASSERT_EQ(OnlineService_Connect(nullptr), 1);
    OnlineClient_SetDisconnectCallback([](int32_t, void*) { ++g_disconnects; });
    ASSERT_TRUE(RunFor(15.0f, [] { return OnlineClient_IsSessionConnected() != 0; }));
    own.Stop();
    static int32_t seen = 0;
    seen = 0;
    EXPECT_TRUE(RunFor(5.0f, [] {
        const int32_t state = OnlineClient_GetSessionState();
        // Each state seen sets its own bit, so a state numbered 5 would add 32. The mask remembers
        // states passed through on the way to idle, which a check after the loop could no longer
        // see.
        if (state >= ONLINE_SESSION_ENDING) seen |= 1 << state;
        return state == ONLINE_SESSION_IDLE;
    })) << "state " << OnlineClient_GetSessionState();
    EXPECT_NE(seen & (1 << ONLINE_SESSION_CLOSING), 0) << "through the closing states";
    EXPECT_EQ(g_disconnects, 1) << "with the disconnect callback";
}

}  // namespace
