// The loopback service for the client's checks: its own process on a free port, started from a
// check (with any extra arguments), its ready line read, stopped by its process id; and a fixture
// that points the client at it and steps the client as the game's frames do.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/onlineclient/streamtransport.h"
#include "host/net/sockets.h"

namespace loopback {

inline const char16_t kPhrase[] = u"loopback phrase for the checks 1";

struct SERVICE {
    pid_t pid = -1;
    uint16_t port = 0;
    std::string log;

    bool Start(const std::vector<std::string>& extra = {})
    {
        const std::string dir = testing::TempDir();
        static int32_t instances = 0;  // a check may start its own beside the binary's
        const std::string name = dir + "/onlineservice-" + std::to_string(getpid()) + "-" + std::to_string(++instances);
        // The phrase file is the process's own too: checks run side by side would otherwise cut it
        // short while another's service reads it.
        const std::string phrase = name + "-phrase.txt";
        log = name + ".log";
        std::ofstream(phrase) << "loopback phrase for the checks 1\n";
        std::remove(log.c_str());
        std::vector<std::string> args = {HOOP_ONLINESERVICE, "--pass-phrase-file", phrase, "--port", "0", "--log", log};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return false;
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            // The service goes with the checks' process: one left behind by a check that aborted
            // would hold the test runner's output open until its time-out.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            dup2(out[1], 1);
            close(out[0]);
            execv(HOOP_ONLINESERVICE, argv.data());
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

// Points the client at a service.
inline void UseService(const SERVICE& service)
{
    OnlineClient_SetTransport(StreamTransport_Get());
    OnlineClient_SetPassPhrase(kPhrase);
    OnlineService_SetAddress(0x7F000001u, service.port);
    OnlineService_ResolveAddress(u"localhost");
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

// Starts the client's modules, connects and waits for the sign-in.
inline bool SignIn()
{
    OnlineClient_Init();
    if (OnlineService_Connect(nullptr) != 1) return false;
    return RunFor(15.0f, [] { return OnlineClient_IsSessionConnected() != 0; });
}

// Ends the client's session and modules as a check's tear-down does.
inline void SignOff()
{
    OnlineClient_ResetSession();
    OnlineClient_Shutdown();
    OnlineAccount_Clear();
    OnlineClient_SetTransport(nullptr);
}

// A check's fixture (on `BASE`) with one loopback service for its whole suite, the client pointed
// at it before each check and signed off after.
template <typename BASE = testing::Test> class ServiceTest : public BASE {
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
        BASE::SetUp();
        UseService(service);
    }
    void TearDown() override
    {
        SignOff();
        BASE::TearDown();
    }
    static SERVICE service;
};
template <typename BASE> SERVICE ServiceTest<BASE>::service;

// A reply's payload as a hostile service might write it, handed straight to a service's handler.
struct REPLY {
    std::vector<uint8_t> b;
    REPLY& U8(uint32_t v) { return b.push_back(static_cast<uint8_t>(v)), *this; }
    REPLY& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    REPLY& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    REPLY& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
    REPLY& Wide(const std::u16string& s)
    {
        for (char16_t c : s) U16(c);
        return U16(0);
    }
    REPLY& Narrow(const std::string& s)
    {
        for (char c : s) U8(static_cast<uint8_t>(c));
        return U8(0);
    }
    REPLY& Bytes(uint32_t n, uint8_t v)
    {
        b.insert(b.end(), n, v);
        return *this;
    }
    void To(void (*handler)(const ONLINE_MESSAGE*), uint8_t service, uint8_t type) const
    {
        ONLINE_MESSAGE m = {};
        m.service = service;
        m.type = type;
        m.payload = b.data();
        m.payloadLength = static_cast<uint32_t>(b.size());
        handler(&m);
    }
};

}  // namespace loopback
