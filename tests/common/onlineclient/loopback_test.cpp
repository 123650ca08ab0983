// The client against the loopback service, over real sockets: the service runs as its own
// process on a free port for the whole binary (started once, stopped by its process id).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/onlineclient/streamtransport.h"
#include "host/net/sockets.h"

namespace {

const char16_t kPhrase[] = u"loopback phrase for the checks 1";

struct SERVICE {
    pid_t pid = -1;
    uint16_t port = 0;
    std::string log;

    bool Start()
    {
        const std::string dir = testing::TempDir();
        const std::string phrase = dir + "/onlineservice-phrase.txt";
        static int32_t instances = 0;  // a check may start its own beside the binary's
        log = dir + "/onlineservice-" + std::to_string(getpid()) + "-" + std::to_string(++instances) + ".log";
        std::ofstream(phrase) << "loopback phrase for the checks 1\n";
        std::remove(log.c_str());
        int out[2];
        if (pipe(out) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(HOOP_ONLINESERVICE, HOOP_ONLINESERVICE, "--pass-phrase-file", phrase.c_str(), "--port", "0", "--log",
                  log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[128] = {};
        const bool ready = in != nullptr && fgets(line, sizeof line, in) != nullptr;
        if (in != nullptr) fclose(in);
        unsigned p = 0;
        if (!ready || std::sscanf(line, "onlineservice: ready on 127.0.0.1:%u", &p) != 1) return false;
        port = static_cast<uint16_t>(p);
        return true;
    }
    void Stop()
    {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    std::string Log() const
    {
        std::ifstream f(log);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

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
        OnlineClient_SetTransport(StreamTransport_Get());
        OnlineClient_SetPassPhrase(kPhrase);
        OnlineService_SetAddress(0x7F000001u, service.port);
        OnlineService_ResolveAddress(u"localhost");
    }
    void TearDown() override
    {
        OnlineClient_ResetSession();
        OnlineAccount_Stop();
        OnlineAccount_Clear();
        OnlineClient_SetTransport(nullptr);
    }
    // Steps the client as the game's frames do until `done` or `seconds` of real time.
    template <typename DONE> bool RunFor(float seconds, DONE done)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(seconds * 100); ++i) {
            OnlineClient_PollConnected();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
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
    EXPECT_EQ(std::u16string(OnlineAccount_GetUserName()).rfind(u"Player ", 0), 0u);
    EXPECT_NE(OnlineAccount_GetUserId(), 0u);
    EXPECT_EQ(OnlineService_GetConnectStatus(), 0);
    const char16_t* names[] = {u"Sam"};
    OnlineClient_CheckTexts(1, names);
    EXPECT_TRUE(RunFor(5.0f, [] { return OnlineClient_IsTextCheckPending() == 0; })) << "the text check's reply";
    EXPECT_TRUE(OnlineClient_IsTextCheckClean());
    static int32_t pings = 0;
    pings = 0;
    OnlineClient_Ping([](int32_t, void*) { ++pings; });
    EXPECT_TRUE(RunFor(5.0f, [] { return pings == 1; })) << "the keep-alive answered";
    OnlineClient_Shutdown();
    for (int32_t i = 0; i < 500 && OnlineClient_GetState() != ONLINE_CLIENT_CLOSING; ++i) {
        OnlineClient_Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_CLOSING) << "the session closed after the logout";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string log = service.Log();
    EXPECT_NE(log.find("recv 20/1 12"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 21/1"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 10/1 0"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 20/3 8"), std::string::npos) << log;
}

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
        if (state >= ONLINE_SESSION_ENDING) seen |= 1 << state;
        return state == ONLINE_SESSION_IDLE;
    })) << "state " << OnlineClient_GetSessionState();
    EXPECT_NE(seen & (1 << ONLINE_SESSION_CLOSING), 0) << "through the closing states";
    EXPECT_EQ(g_disconnects, 1) << "with the disconnect callback";
}

}  // namespace
