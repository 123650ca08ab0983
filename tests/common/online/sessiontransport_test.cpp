// Session transports: the bandwidth budget and the lock-step set-up of a game session, the ports
// as offsets of each console's base, and two consoles (two processes) against the loopback
// service: one hosts a game session, the other finds and joins it, both see the same two
// consoles, and the joiner loses the host when its process ends.
#include "common/code/online/sessiontransport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <vector>

#include "common/code/online/sessionmsg.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/streamchannel.h"
#include "gfx/frametiming.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

ONLINE_NET_ADDRESS Address(uint32_t identity, uint16_t base) { return {identity, 0x7F000001u, base, 0, {}}; }

TEST(SessionBudget, TheBudgetGrowsWithTheConsolesAndEachShareShrinks)
{
    EXPECT_EQ(SessionTransport_Budget(2), 4096.0f);
    EXPECT_EQ(SessionTransport_Budget(3), 2.0f * 3803.0f);
    EXPECT_EQ(SessionTransport_Budget(8), 16366.0f);
    EXPECT_EQ(SessionTransport_Budget(10), 15768.0f);
    EXPECT_EQ(SessionTransport_Budget(1), 0.0f) << "nobody to send to";
}

class SessionTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OnlineSession_ResetAll();
        const ONLINE_NET_ADDRESS local = Address(0x11, 1100);
        OnlineLink_SetLocalAddress(&local);
    }
    void TearDown() override
    {
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
    }
};

TEST_F(SessionTransportTest, TheLockstepSetUpCarriesTheBudgetTheLatencyAndOneWordPerConsole)
{
    ONLINEGAMESESSION* game = OnlineSession_GetGame(0);
    ASSERT_EQ(OnlineSession_Create(ONLINESESSION_GAME, 7), game);
    CONSOLE_DESCRIPTOR two = {};
    two.address = Address(0x22, 1100);
    ConsoleDescriptor_SetId(&two, 0x22);
    two.userMask = 0x05;  // pads 0 and 2
    const CONSOLE_DESCRIPTOR_REF host = {Address(0x22, 1100), &two};
    game->AddConsole(&host, 1);
    const CONSOLE_DESCRIPTOR_REF local = {Address(0x11, 1100), nullptr};
    game->AddConsole(&local, 0);
    game->consoles[0].users[0].kind = 1;
    INPUT_SESSION_DESC setup;
    SessionTransport_BuildLockstep(game, &setup);
    EXPECT_FLOAT_EQ(setup.latency, 0.25f) << "no estimate and no link measured: 250 ms";
    game->consoles[0].link.state = ONLINELINK_DONE;
    game->consoles[0].link.results[0] = 65535.0f;
    SessionTransport_BuildLockstep(game, &setup);
    EXPECT_FLOAT_EQ(setup.latency, 0.25f) << "a probe that got no answer is no measure";
    game->consoles[0].link.results[0] = 80.0f;
    SessionTransport_BuildLockstep(game, &setup);
    EXPECT_FLOAT_EQ(setup.latency, 0.08f) << "the worst measured round trip";
    game->latency = 120.0f;
    SessionTransport_BuildLockstep(game, &setup);
    EXPECT_EQ(setup.mode, 0);
    EXPECT_EQ(setup.packetOverhead, 39);
    EXPECT_EQ(setup.bandwidth, 4096);
    EXPECT_FLOAT_EQ(setup.latency, 0.12f);
    ASSERT_EQ(setup.consoleCount, 2);
    EXPECT_EQ(setup.consoles[0], 2u | (0x05u << 2)) << "remote, its first user of kind 1, pads 0 and 2";
    EXPECT_EQ(setup.consoles[1], 1u) << "the local console";
    EXPECT_EQ(game->consoles[0].inputNumber, 0);
    EXPECT_EQ(game->consoles[1].inputNumber, 1);
}

struct EVENTS : OBSERVER {
    std::vector<uint32_t> seen;
    void OnNotify(uint32_t event, uintptr_t) override { seen.push_back(event); }
};

TEST_F(SessionTransportTest, LockstepAsksForTwoBlanksAFrameWhileOnAndGivesThemBackWhenItEnds)
{
    ONLINEGAMESESSION* game = OnlineSession_GetGame(0);
    OnlineSession_Create(ONLINESESSION_GAME, 7);
    const CONSOLE_DESCRIPTOR_REF host = {Address(0x22, 1100), nullptr};
    game->AddConsole(&host, 1);
    const CONSOLE_DESCRIPTOR_REF local = {Address(0x11, 1100), nullptr};
    game->AddConsole(&local, 0);
    EVENTS events;
    game->Attach(&events);
    if (ONLINEGAMESESSION_StartLockstep(game)) {
        EXPECT_EQ(FramePacing_Get()->interval[2], 2);
        EXPECT_EQ(FramePacing_Get()->busy[2], 1);
        EXPECT_EQ(OnlineGameSession_GetLockstep(), game);
        ASSERT_FALSE(events.seen.empty());
        EXPECT_EQ(events.seen.back(), static_cast<uint32_t>(LOCKSTEP_STARTED));
        ONLINEGAMESESSION_EndLockstep(game);
        EXPECT_EQ(events.seen.back(), static_cast<uint32_t>(LOCKSTEP_ENDED));
        EXPECT_EQ(game->consoles[1].inputNumber, 0);
    } else {
        EXPECT_TRUE(events.seen.empty()) << "a refused start tells nobody";
        EXPECT_EQ(OnlineGameSession_GetLockstep(), nullptr);
    }
    EXPECT_EQ(FramePacing_Get()->interval[2], 1);
    EXPECT_EQ(FramePacing_Get()->busy[2], 0);
    EXPECT_EQ(game->pacing, 0);
    EXPECT_EQ(OnlineGameSession_GetLockstep(), nullptr);
    game->Detach(&events);
}

TEST_F(SessionTransportTest, RegisteringNeedsTheFlagAServiceSessionAndTheSignIn)
{
    ONLINEGAMESESSION* game = OnlineSession_GetGame(0);
    OnlineSession_Create(ONLINESESSION_GAME, 7);
    const CONSOLE_DESCRIPTOR_REF local = {Address(0x11, 1100), nullptr};
    game->AddConsole(&local, 1);
    EXPECT_EQ(ONLINEGAMESESSION_RegisterWithService(game), 0) << "no service session";
    ONLINE_GAME_RECORD record = {};
    game->serviceSession = &record;
    EXPECT_EQ(ONLINEGAMESESSION_RegisterWithService(game), 0) << "no registration flag";
    EXPECT_EQ(game->registrationResult, 2) << "as reset";
    game->registration = 1;
    EXPECT_EQ(ONLINEGAMESESSION_RegisterWithService(game), 0) << "nobody signed in";
    EXPECT_EQ(game->registrationResult, 2);
    EXPECT_EQ(game->consoles[0].registered, 0);
    game->serviceSession = nullptr;
}

std::vector<uint8_t> ConsoleRecord(uint32_t identity)
{
    CONSOLE_DESCRIPTOR d = {};
    d.address = Address(identity, 1100);
    ConsoleDescriptor_SetId(&d, identity);
    d.pads[0].name[0] = u'J';
    d.userMask = 1;
    const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
    ONLINECONSOLE console;
    ONLINECONSOLE_InitFromDescriptor(&console, &ref);
    std::vector<uint8_t> bytes(ONLINESESSION_MESSAGE_MAX);
    bytes[0] = SESSION_MSG_CONSOLE;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes.data() + 1, static_cast<uint32_t>(bytes.size() - 1));
    bytes.resize(1 + console.Pack(&w));
    ONLINECONSOLE_Release(&console);
    return bytes;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t n)
{
    bytes.resize(n);
    return bytes;
}

TEST_F(SessionTransportTest, TheHostTakesAJoinersRecordButNeverOneThatNamesTheHostItselfOrNobody)
{
    SessionTransport_ClearDrops();
    ONLINEGAMESESSION* game = OnlineSession_GetGame(0);
    OnlineSession_Create(ONLINESESSION_GAME, 7);
    const CONSOLE_DESCRIPTOR_REF local = {Address(0x11, 1100), nullptr};
    game->AddConsole(&local, 1);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t channel;
        int32_t consoles;
    } cases[] = {
        {"a record naming this console", ConsoleRecord(0x11), 0, 1},
        {"a record naming nobody", ConsoleRecord(0), 0, 1},
        {"a record not on a channel", ConsoleRecord(0x44), -1, 1},
        {"a record cut short", Cut(ConsoleRecord(0x44), 100), 0, 1},
        {"a joiner's record", ConsoleRecord(0x44), 0, 2},
    };
    for (const auto& c : cases) {
        SessionTransport_Deliver(game, nullptr, c.channel, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(game->consoleCount, c.consoles) << c.what;
        EXPECT_EQ(game->localIndex, 0) << c.what;
        EXPECT_EQ(game->hostIndex, 0) << c.what;
        EXPECT_EQ(game->consoles[0].userCount, 0) << c.what << ": this console's own record stays";
    }
    EXPECT_EQ(game->consoles[1].link.address.identity, 0x44u);
    EXPECT_EQ(SessionTransport_GetDrops().badRecord, 3u);
    EXPECT_EQ(SessionTransport_GetDrops().unknownSource, 1u);
}

TEST_F(SessionTransportTest, PortsAreOffsetsOfEachConsolesOwnBase)
{
    ONLINESESSION* game = OnlineSession_Create(ONLINESESSION_GAME, 1);
    ONLINESESSION* party = OnlineSession_Create(ONLINESESSION_PARTY, 2);
    ASSERT_EQ(game->port, 1200);
    const CONSOLE_DESCRIPTOR_REF other = {Address(0x22, 3100), nullptr};
    ONLINECONSOLE* far = game->AddConsole(&other, 0);
    EXPECT_EQ(SessionTransport_PeerPort(game, far), 3200) << "its base and the session's offset";
    EXPECT_EQ(SessionTransport_StreamPort(game, 1200), 1220);
    EXPECT_EQ(SessionTransport_StreamPort(party, 1150), 36150);
}

// ---- Two consoles over the loopback service ----

struct SEEN {
    int32_t consoles = 0;
    int32_t hostIndex = -1;
    uint32_t identities[2] = {};
    int32_t users[2] = {};
};

SEEN Seen(const ONLINESESSION* s)
{
    SEEN seen;
    seen.consoles = s->consoleCount;
    seen.hostIndex = s->hostIndex;
    for (int32_t i = 0; i < 2 && i < s->consoleCount; ++i) {
        seen.identities[i] = s->consoles[i].link.address.identity;
        seen.users[i] = s->consoles[i].userCount;
    }
    return seen;
}

struct CLEARED : OBSERVER {
    int32_t cleared = 0;
    void OnNotify(uint32_t event, uintptr_t) override { cleared += event == CONSOLES_CLEARED ? 1 : 0; }
};

int32_t g_lost = 0;
void OnLost(ONLINESESSION*, int32_t) { ++g_lost; }

class TransportLoopbackTest : public loopback::ServiceTest<> {
public:
    void SetUp() override
    {
        ServiceTest::SetUp();
        saved_ = *OnlineSession_GetPorts();
    }
    void TearDown() override
    {
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
        OnlineSession_SetPorts(&saved_);
        ServiceTest::TearDown();
    }
    // Each console on its own base: two on one machine.
    static void UseBase(uint32_t identity, uint16_t base)
    {
        const ONLINESESSION_PORTS ports = {base, 100, 0, 50};
        OnlineSession_SetPorts(&ports);
        const ONLINE_NET_ADDRESS local = Address(identity, base);
        OnlineLink_SetLocalAddress(&local);
    }
    template <typename DONE> static bool Step(float seconds, DONE done)
    {
        return loopback::RunFor(seconds, [&] {
            OnlineSession_UpdateAll(0.01f);
            return done();
        });
    }
    ONLINESESSION_PORTS saved_ = {};
};

// The hosting console in its own process: hosts a session of the kind, says so, then tells what
// it sees once a second console came, and stays until the check ends it.
pid_t HostInChild(int32_t kind, uint16_t base, int* hosted, int* seen, int32_t capacity = 2)
{
    const pid_t host = fork();
    if (host != 0) {
        close(hosted[1]);
        close(seen[1]);
        return host;
    }
    close(hosted[0]);
    close(seen[0]);
    TransportLoopbackTest::UseBase(0xA1, base);
    int32_t ok = 0;
    ONLINESESSION* s = nullptr;
    if (loopback::SignIn()) {
        s = OnlineSession_Create(kind, 1);
        OnlineSession_SetActive(s);
        const HOST_RECORD record = {nullptr, nullptr, kind == ONLINESESSION_PARTY ? 10 : capacity, 0, {0, 0}};
        ok = s->Host(&record) && TransportLoopbackTest::Step(10.0f, [&] { return s->consoleCount == 1 && s->status == ONLINESESSION_IDLE; }) ? 1 : 0;
    }
    if (write(hosted[1], &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok)) _exit(1);
    SEEN mine;
    if (ok && TransportLoopbackTest::Step(20.0f, [&] { return s->consoleCount == 2; })) mine = Seen(s);
    if (write(seen[1], &mine, sizeof mine) != static_cast<ssize_t>(sizeof mine)) _exit(1);
    TransportLoopbackTest::Step(60.0f, [] { return false; });
    _exit(0);
}

// The joining console: finds the game hosted by 0xA1 and joins it (capacity 2 for a game).
ONLINESESSION* FindAndJoin(int32_t kind, uint16_t hostBase, CLEARED* watcher, int32_t capacity = 2)
{
    bool searched = false;
    static bool* done = nullptr;
    done = &searched;
    EXPECT_EQ(OnlineHost_Search(0, 0, [](int32_t code, void* data) { *done = *done || code != 0 || data == nullptr; }), 1);
    EXPECT_TRUE(loopback::RunFor(10.0f, [&] { return searched; }));
    const ONLINE_GAME_RECORD* found = nullptr;
    ONLINE_NET_ADDRESS hostAddress = {};
    uint16_t sessionPort = 0;
    for (uint32_t i = 0; i < OnlineHost_GetResultCount() && found == nullptr; ++i)
        if (SessionTransport_GetHostAddress(OnlineHost_GetResult(i), &hostAddress, &sessionPort) && hostAddress.identity == 0xA1)
            found = OnlineHost_GetResult(i);
    EXPECT_NE(found, nullptr) << "the hosted game announces its host";
    if (found == nullptr) return nullptr;
    EXPECT_EQ(hostAddress.port, hostBase);
    ONLINESESSION* s = OnlineSession_Create(kind, 1);
    s->Attach(watcher);
    OnlineSession_SetActive(s);
    EXPECT_EQ(OnlineSession_GetPorts()->base + sessionPort - hostBase, OnlineSession_GetPorts()->base + (kind == ONLINESESSION_PARTY ? 50 : 100));
    JOIN_RECORD join = {};
    join.callbackA = OnLost;
    join.found = found;
    join.capacity = kind == ONLINESESSION_PARTY ? 10 : capacity;
    join.port = sessionPort;
    join.hostAddress = hostAddress;
    EXPECT_EQ(s->Join(&join), 1);
    return s;
}

void ExpectTheSameTwoConsoles(const ONLINESESSION* s, const SEEN& theirs)
{
    const SEEN mine = Seen(s);
    EXPECT_EQ(theirs.consoles, 2);
    EXPECT_EQ(mine.consoles, 2);
    EXPECT_EQ(mine.hostIndex, 0);
    EXPECT_EQ(theirs.hostIndex, 0);
    EXPECT_EQ(s->localIndex, 1);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(mine.identities[i], theirs.identities[i]) << i;
        EXPECT_EQ(mine.users[i], theirs.users[i]) << i;
        EXPECT_EQ(mine.users[i], 1) << "the signed-in user of console " << i;
    }
    EXPECT_EQ(mine.identities[0], 0xA1u);
    EXPECT_EQ(mine.identities[1], 0xB2u);
}

TEST_F(TransportLoopbackTest, OneConsoleHostsAGameAnotherJoinsBothSeeTheSameTwoConsolesAndTheJoinerLosesAGoneHost)
{
    const uint16_t hostBase = static_cast<uint16_t>(20000 + getpid() % 100 * 400);
    int hosted[2], seen[2];
    ASSERT_EQ(pipe(hosted), 0);
    ASSERT_EQ(pipe(seen), 0);
    const pid_t host = HostInChild(ONLINESESSION_GAME, hostBase, hosted, seen);
    int32_t ok = 0;
    ASSERT_EQ(read(hosted[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1) << "the host's session has its console";

    UseBase(0xB2, static_cast<uint16_t>(hostBase + 200));
    ASSERT_TRUE(loopback::SignIn());
    CLEARED watcher;
    g_lost = 0;
    ONLINESESSION* s = FindAndJoin(ONLINESESSION_GAME, hostBase, &watcher);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->port, hostBase + 300) << "the joiner's base and the host's offset";
    ASSERT_TRUE(Step(20.0f, [&] { return watcher.cleared > 0 && s->consoleCount == 2; })) << "the host's session record came";
    SEEN theirs;
    ASSERT_EQ(read(seen[0], &theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    ExpectTheSameTwoConsoles(s, theirs);
    ONLINEGAMESESSION* game = static_cast<ONLINEGAMESESSION*>(s);
    game->registration = 1;
    EXPECT_EQ(ONLINEGAMESESSION_RegisterWithService(game), 1);
    EXPECT_EQ(game->registrationResult, 0);
    EXPECT_EQ(game->consoles[1].registered, 1) << "the local console";
    // The two keep each other alive: a few seconds of keep-alives and nobody is asked about.
    Step(6.0f, [] { return false; });
    EXPECT_EQ(s->consoles[0].answerState, ONLINECONSOLE_ANSWERING);
    EXPECT_EQ(s->consoles[0].dropState, ONLINECONSOLE_DROP_NONE);

    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    close(hosted[0]);
    close(seen[0]);
    EXPECT_TRUE(Step(10.0f, [&] { return s->consoleCount == 1; })) << "the host's channel closed: a session of two loses its host";
    EXPECT_EQ(g_lost, 1) << "the owner heard of the loss";
    EXPECT_EQ(s->localIndex, 0);
    s->Detach(&watcher);
}

TEST_F(TransportLoopbackTest, AMemberJoinsAPartyOverItsChannelAndBothSeeTheSameTwoConsoles)
{
    // Party channels are at the session port less 30536: bases well above that.
    const uint16_t hostBase = static_cast<uint16_t>(40000 + getpid() % 50 * 400);
    int hosted[2], seen[2];
    ASSERT_EQ(pipe(hosted), 0);
    ASSERT_EQ(pipe(seen), 0);
    const pid_t host = HostInChild(ONLINESESSION_PARTY, hostBase, hosted, seen);
    int32_t ok = 0;
    ASSERT_EQ(read(hosted[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1) << "the host's party has its console";

    UseBase(0xB2, static_cast<uint16_t>(hostBase + 200));
    ASSERT_TRUE(loopback::SignIn());
    CLEARED watcher;
    ONLINESESSION* s = FindAndJoin(ONLINESESSION_PARTY, hostBase, &watcher);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Step(20.0f, [&] { return watcher.cleared > 0 && s->consoleCount == 2; })) << "the host's session record came";
    SEEN theirs;
    ASSERT_EQ(read(seen[0], &theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    ExpectTheSameTwoConsoles(s, theirs);
    EXPECT_EQ(s->connected, 1);
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    close(hosted[0]);
    close(seen[0]);
    s->Detach(&watcher);
}

bool Readable(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

TEST_F(TransportLoopbackTest, WhenTheHostOfThreeGoesTheOthersAgreeItIsGoneAndTheNextHostsThemBoth)
{
    const uint16_t hostBase = static_cast<uint16_t>(20000 + getpid() % 70 * 600);
    const uint16_t otherBase = static_cast<uint16_t>(hostBase + 200), myBase = static_cast<uint16_t>(hostBase + 400);
    int hosted[2], seen[2], joined[2], after[2];
    ASSERT_EQ(pipe(hosted), 0);
    ASSERT_EQ(pipe(seen), 0);
    ASSERT_EQ(pipe(joined), 0);
    ASSERT_EQ(pipe(after), 0);
    const pid_t host = HostInChild(ONLINESESSION_GAME, hostBase, hosted, seen, 10);
    int32_t ok = 0;
    ASSERT_EQ(read(hosted[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1);
    // The first joiner (0xB2), in its own process: it tells when it is in, and what it sees once
    // a new host has taken it back.
    const pid_t other = fork();
    if (other == 0) {
        close(joined[0]);
        close(after[0]);
        UseBase(0xB2, otherBase);
        CLEARED watcher;
        ONLINESESSION* s = loopback::SignIn() ? FindAndJoin(ONLINESESSION_GAME, hostBase, &watcher, 10) : nullptr;
        int32_t in = s != nullptr && Step(20.0f, [&] { return watcher.cleared > 0 && s->consoleCount == 2; }) ? 1 : 0;
        if (write(joined[1], &in, sizeof in) != static_cast<ssize_t>(sizeof in)) _exit(1);
        // The host tells it of the third console before the host goes.
        in = in && Step(20.0f, [&] { return s->consoleCount == 3; }) ? 1 : 0;
        if (write(joined[1], &in, sizeof in) != static_cast<ssize_t>(sizeof in)) _exit(1);
        SEEN mine;
        if (in && Step(90.0f, [&] {
                return s->consoleCount == 2 && OnlineSession_GetHostConsole(s) != nullptr &&
                       OnlineSession_GetHostConsole(s)->link.address.identity == 0xC3 && s->connected && watcher.cleared > 1;
            }))
            mine = Seen(s);
        if (write(after[1], &mine, sizeof mine) != static_cast<ssize_t>(sizeof mine)) _exit(1);
        Step(60.0f, [] { return false; });
        _exit(0);
    }
    close(joined[1]);
    close(after[1]);
    int32_t in = 0;
    ASSERT_EQ(read(joined[0], &in, sizeof in), static_cast<ssize_t>(sizeof in));
    ASSERT_EQ(in, 1) << "the first joiner is in";

    UseBase(0xC3, myBase);
    ASSERT_TRUE(loopback::SignIn());
    CLEARED watcher;
    ONLINESESSION* s = FindAndJoin(ONLINESESSION_GAME, hostBase, &watcher, 10);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Step(20.0f, [&] { return watcher.cleared > 0 && s->consoleCount == 3; })) << "three consoles";
    EXPECT_EQ(s->localIndex, 2);
    ASSERT_EQ(read(joined[0], &in, sizeof in), static_cast<ssize_t>(sizeof in));
    ASSERT_EQ(in, 1) << "the first joiner heard of this console";
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    // Silent for 15 s, asked about, both others report it gone 10 s later: this console, the one
    // after the old host's follower, hosts; the other connects to it again.
    ONLINEGAMESESSION* game = static_cast<ONLINEGAMESESSION*>(s);
    EXPECT_TRUE(Step(60.0f, [&] {
        return s->consoleCount == 2 && s->IsHost() && StreamChannel_IsConnected(game->channels[0]) && Readable(after[0]);
    }));
    SEEN theirs;
    ASSERT_EQ(read(after[0], &theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    const SEEN mine = Seen(s);
    EXPECT_EQ(mine.consoles, 2);
    EXPECT_EQ(theirs.consoles, 2);
    EXPECT_EQ(mine.hostIndex, 1);
    EXPECT_EQ(theirs.hostIndex, 1);
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(mine.identities[i], theirs.identities[i]) << i;
    EXPECT_EQ(mine.identities[0], 0xB2u);
    EXPECT_EQ(mine.identities[1], 0xC3u);
    s->Detach(&watcher);
    for (int fd : {hosted[0], seen[0], joined[0], after[0]}) close(fd);
}

}  // namespace
