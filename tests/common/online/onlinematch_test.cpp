// Matchmaking: criteria built from the online settings and compared, the hosting modes, the
// match-search rows; and the match flows run by the real popup engine against the loopback
// service: a match hosted in one process is found and joined by another, both with the host's
// settings and criteria, and a cancelled wait releases its session.
#include "common/code/online/onlinematch.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/code/online/onlinesession.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlinehost.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

// Checks matchmaking in two parts. The first works on plain values: criteria of twelve words built
// from settings, compared and mapped to modes, and search fields stepped within their ranges. The
// second hosts and joins real matches through popups against a loopback service, with a forked
// process as the host and this one as the joiner. Sessions, settings, ports and the frame function
// are global, so the flow fixture resets them around each test, and waiting works only while
// client and sessions are stepped.
ONLINE_MATCH_CRITERIA Criteria(std::initializer_list<std::pair<int32_t, int32_t>> words)
{
    ONLINE_MATCH_CRITERIA c = {};
    for (const auto& w : words) c.words[w.first] = w.second;
    return c;
}

TEST(OnlineMatchCriteria, TheBandsComeFromDifficultyAndQuarterLength)
{
    ONLINE_GAME_SETTINGS s;
    OnlineSettings_SetDefaults(&s);
    // Difficulties 0 and 2 give band 1, while 3 and 4 give band 2. Quarter lengths 4 and 5 give
    // bands 1 and 2, and 6 and 12 both give band 3.
    const struct {
        int32_t difficulty, quarter, band6, band7;
    } cases[] = {{2, 5, 1, 2}, {3, 4, 2, 1}, {0, 6, 1, 3}, {4, 12, 2, 3}};
    for (const auto& c : cases) {
        s.difficulty = c.difficulty;
        s.quarterLength = c.quarter;
        ONLINE_MATCH_CRITERIA m;
        OnlineMatch_BuildCriteria(&m, &s);
        EXPECT_EQ(m.words[6], c.band6) << "difficulty " << c.difficulty;
        EXPECT_EQ(m.words[7], c.band7) << "quarter " << c.quarter;
    }
    s.lists[0] = 2;
    s.lists[1] = 1;
    s.switches[0] = 1;
    ONLINE_MATCH_CRITERIA m;
    OnlineMatch_BuildCriteria(&m, &s);
    EXPECT_EQ(m.words[0], 1) << "field 0 of 2";
    EXPECT_EQ(m.words[1], 1);
    EXPECT_EQ(m.words[3], 2);
    EXPECT_EQ(m.words[4], 1);
    EXPECT_EQ(m.words[8], 0) << "no team pair outside match size 2";
    EXPECT_EQ(m.words[9], 1);
    EXPECT_EQ(OnlineMatch_GetCapacity(&m), 2);
    // Word 4 is the match size and sets the capacity: size 1 has 2 places, size 2 has 10.
    m.words[4] = 2;
    EXPECT_EQ(OnlineMatch_GetCapacity(&m), 10);
}

TEST(OnlineMatchCriteria, CompatibilityFollowsItsSteps)
{
    // Words not named in a row are 0 on both sides, so each row differs only in what it shows. A
    // few words have a value that matches others: 1 in word 8 goes with 0 but not with 2, and 0 in
    // word 3 goes with 2. In the fifth row word 5 is set and equal on both sides, which ends the
    // comparison before the differing words 4, 7, 9 and 11 count.
    const struct {
        const char* what;
        ONLINE_MATCH_CRITERIA a, b;
        int32_t compatible;
    } cases[] = {
        {"word 8 free against 0", Criteria({{1, 1}, {4, 2}, {8, 1}}), Criteria({{1, 1}, {4, 2}, {8, 0}}), 1},
        {"word 8 of 1 against 2", Criteria({{1, 1}, {4, 2}, {8, 1}}), Criteria({{1, 1}, {4, 2}, {8, 2}}), 0},
        {"word 5 differs with word 4 set on both", Criteria({{4, 1}, {5, 1}}), Criteria({{4, 1}, {5, 2}}), 0},
        {"word 5 differs with word 4 0 on one", Criteria({{4, 0}, {5, 1}}), Criteria({{4, 1}, {5, 2}}), 1},
        {"a's word 5 set: later words do not matter", Criteria({{5, 1}, {4, 1}, {7, 1}, {9, 1}}), Criteria({{5, 1}, {4, 2}, {7, 3}, {11, 1}}), 1},
        {"words 0 to 2 must be equal", Criteria({{0, 1}}), Criteria({{0, 0}}), 0},
        {"word 3 free", Criteria({{3, 2}}), Criteria({{3, 0}}), 1},
        {"word 3 differs", Criteria({{3, 2}}), Criteria({{3, 1}}), 0},
        {"word 6 differs", Criteria({{6, 1}}), Criteria({{6, 2}}), 0},
        {"words 9 to 11 must be equal", Criteria({{10, 1}}), Criteria({{10, 0}}), 0},
        {"word 7 differs", Criteria({{7, 1}}), Criteria({{7, 3}}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OnlineMatch_IsCompatible(&c.a, &c.b), c.compatible) << c.what;
}

TEST(OnlineMatchCriteria, HostingModesDefaultsAndKeptValues)
{
    // The mode is not a sum of the two words: either one alone gives 5 or 4, both give 8 and
    // neither gives 3.
    const struct {
        int32_t a, b, mode;
    } modes[] = {{0, 0, 3}, {0, 1, 4}, {1, 0, 5}, {1, 1, 8}};
    for (const auto& m : modes) {
        const ONLINE_MATCH_CRITERIA c = Criteria({{0, m.a}, {1, m.b}});
        EXPECT_EQ(OnlineMatch_HostingMode(&c), m.mode) << m.a << "," << m.b;
    }
    // Words 3 and 11 start out nonzero to show that the defaults overwrite the whole record and
    // not just the two words they set.
    ONLINE_MATCH_CRITERIA d = Criteria({{3, 7}, {11, 1}});
    OnlineMatch_DefaultCriteria(&d);
    EXPECT_EQ(d.words[0], 1);
    EXPECT_EQ(d.words[4], 1);
    for (int32_t i : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(d.words[i], 0) << i;
    // With match size 1, word 5 is an index into the table {0, 2, 3}, so 2 gives 3. Match size 2
    // gives 1 whatever word 5 says. In the last one word 5 is 9, which is past the table.
    const ONLINE_MATCH_CRITERIA sub = Criteria({{4, 1}, {5, 2}}), team = Criteria({{4, 2}, {5, 2}}), wild = Criteria({{5, 9}});
    EXPECT_EQ(OnlineMatch_KeptValue(&sub), 3) << "sub-type 2 of {0, 2, 3}";
    EXPECT_EQ(OnlineMatch_KeptValue(&team), 1) << "match size 2";
    EXPECT_EQ(OnlineMatch_KeptValue(&wild), 0) << "an index outside the table reads its first entry";
}

TEST(OnlineMatchSearchRows, ListsWrapTogglesFlipAndStoredValuesAreHeldToTheirRows)
{
    OnlineMatch_Reset();
    ONLINE_MATCH_SEARCH s;
    // The copy is a snapshot of the global search, so it has to be taken again after each step.
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[1], 1);
    EXPECT_EQ(s.fields[0], 0);
    // Field 0 runs 0 to 2: one step back from 0 gives 2, and one step on from there gives 0.
    OnlineMatchSearch_Previous(0);
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[0], 2) << "below 0 wraps to the top";
    OnlineMatchSearch_Next(0);
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[0], 0) << "above the top wraps to 0";
    // Four steps on from 0 go 1, 2, 3 and back to 0.
    for (int32_t i = 0; i < 4; ++i) OnlineMatchSearch_Next(4);
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[4], 0) << "field 4 runs 0 to 3";
    OnlineMatchSearch_Next(7);
    OnlineMatchSearch_Next(8);
    // Field 8 is stepped twice and ends where it began, while field 7 is stepped once and stays at
    // 1.
    OnlineMatchSearch_Next(8);
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[7], 1);
    EXPECT_EQ(s.fields[8], 0);
    // Stored values are held to the nearest end and not wrapped like steps: -4 in field 0 becomes
    // 0, where wrapping over three values would give 2, and 9 in field 1 becomes 2, where wrapping
    // would give 0.
    ONLINE_MATCH_SEARCH hostile = {{-4, 9, 2, 1, 3, 2, 5, 0, 1}};
    OnlineMatchSearch_CopyIn(&hostile);
    OnlineMatchSearch_CopyOut(&s);
    EXPECT_EQ(s.fields[0], 0);
    EXPECT_EQ(s.fields[1], 2);
    EXPECT_EQ(s.fields[6], 1);
    OnlineMatchSearch_Reset();
    OnlineMatchSearch_CopyOut(&s);
    // After a reset field 1 is the only one that is not 0.
    for (int32_t i = 0; i < ONLINE_MATCH_SEARCH_FIELDS; ++i) EXPECT_EQ(s.fields[i], i == 1 ? 1 : 0) << i;
}

// ---- The flows against the loopback service ----

ONLINE_NET_ADDRESS Address(uint32_t identity, uint16_t base) { return {identity, 0x7F000001u, base, 0, {}}; }

// This process's ports: beside the lock-step checks' of the same binary (21000 + pid % 70 x 600,
// their two consoles within 350 of it), so checks run side by side do not meet.
uint16_t Base(int32_t offset) { return static_cast<uint16_t>(21000 + getpid() % 70 * 600 + offset); }

// The popups' frame: the scripted frame, with the client and the sessions stepped as the game's
// frame steps them and real time passing.
bool NetFrame(MENU_CONTROLLER* menu)
{
    // A popup blocks its caller and runs only this frame while it waits. Without these steps the
    // service's answers and the session's traffic would not be handled, and the wait could end
    // only by the frame limit.
    OnlineClient_PollConnected();
    OnlineSession_UpdateAll(1.0f / 60.0f);
    // Sleeping gives the service and the other process real time to answer; otherwise the frame
    // limit would be used up almost at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return PopupScript_Frame(menu);
}

class OnlineMatchFlowTest : public loopback::ServiceTest<WaitPopupTest> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Kept so that teardown can put back the ports, which each test replaces with its own.
        saved_ = *OnlineSession_GetPorts();
        OnlineMatch_Reset();
        OnlineSession_ResetAll();
        Popup_SetFrameFunction(NetFrame);
        // At 2 milliseconds or more a frame, 3000 frames leave a wait at least 6 seconds.
        PopupScript().frameLimit = 3000;
        OnlineSettings_SetDefaults(OnlineSettings_GetCurrent());
    }
    void TearDown() override
    {
        // Match and sessions are released while the base fixture is still set up, so its own
        // teardown comes last.
        OnlineMatch_Reset();
        OnlineSession_ResetAll();
        OnlineHost_FreeResults();
        OnlineLink_SetLocalAddress(nullptr);
        OnlineSession_SetPorts(&saved_);
        OnlineSettings_SetDefaults(OnlineSettings_GetCurrent());
        ServiceTest::TearDown();
    }
    static void UseBase(uint32_t identity, uint16_t base)
    {
        // The same base goes into the session ports and into the announced address. A searcher can
        // therefore tell a host by its port.
        const ONLINESESSION_PORTS ports = {base, 100, 0, 50};
        OnlineSession_SetPorts(&ports);
        const ONLINE_NET_ADDRESS local = Address(identity, base);
        OnlineLink_SetLocalAddress(&local);
    }
    // The index of the game hosted from base `hostBase` among the results of a search; -1 none.
    static int32_t Find(uint16_t hostBase)
    {
        // The callback is a lambda without captures, and it can reach this flag only because the
        // flag is static. A static keeps its value between calls, hence the reset on the next
        // line.
        static bool searched = false;
        searched = false;
        // A call with code 0 and data is not the end of the search. A nonzero code or a call
        // without data is, and the flag then stays set through later calls.
        if (OnlineHost_Search(0, 0, [](int32_t code, void* data) { searched = searched || code != 0 || data == nullptr; }) != 1) return -1;
        if (!loopback::RunFor(10.0f, [] { return searched; })) return -1;
        for (uint32_t i = 0; i < OnlineHost_GetResultCount(); ++i) {
            ONLINE_NET_ADDRESS host = {};
            // Results are matched by host port and not by position, so other listed sessions do
            // not matter. A result without a host address is passed over.
            if (SessionTransport_GetHostAddress(OnlineHost_GetResult(i), &host, nullptr) && host.port == hostBase) return static_cast<int32_t>(i);
        }
        return -1;
    }
    ONLINESESSION_PORTS saved_ = {};
};

TEST_F(OnlineMatchFlowTest, AHostedMatchIsFoundAndJoinedByAnotherProcessWithTheHostsSettings)
{
    // Worked out before the fork, so that both processes hold the same number; in the child the
    // process id, and so the base, would differ. For a process id that leaves 2 modulo 70 it is
    // 21000 + 1200 + 360 = 22560. The largest base used here, 21000 + 41400 + 470 = 62870, still
    // fits 16 bits.
    const uint16_t hostBase = Base(360);
    const ONLINE_MATCH_CRITERIA criteria = Criteria({{1, 1}, {4, 1}, {7, 2}});
    // The child reports over this pipe with two words: first that the match is hosted, later that
    // both consoles are in it.
    int up[2];
    ASSERT_EQ(pipe(up), 0);
    const pid_t host = fork();
    // The child must not fall through into the test framework, so every path out of this block
    // ends in _exit, and it reports by pipe instead of by test checks.
    if (host == 0) {
        close(up[0]);
        UseBase(0xA1, hostBase);
        // Set after the fork, so these values exist only in the child. The joiner can see them
        // only if they come with the host's game.
        OnlineSettings_GetCurrent()->teams[0] = 3;
        OnlineSettings_GetCurrent()->teams[1] = 5;
        OnlineSettings_GetCurrent()->quarterLength = 2;
        int32_t ok = 0;
        // Signing in comes first, since a match cannot be announced without it; a failure leaves
        // no session and reports 0.
        ONLINESESSION* s = loopback::SignIn() ? OnlineMatch_HostMatchAndActivate(&criteria) : nullptr;
        ok = s != nullptr && s == OnlineSession_GetCurrentGame() && s == OnlineSession_GetActive() && s->serviceSession != nullptr &&
                     static_cast<ONLINEGAMESESSION*>(s)->matchCriteria[7] == 2
                 ? 1
                 : 0;
        if (write(up[1], &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok)) _exit(1);
        // The joiner comes in over the session's channel.
        ok = ok && loopback::RunFor(20.0f, [&] {
            OnlineSession_UpdateAll(0.01f);
            return s->consoleCount == 2;
        });
        if (write(up[1], &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok)) _exit(1);
        // The condition is never true: the host just keeps its session stepped for up to 30
        // seconds while the joiner finishes its checks, and is normally killed before that.
        loopback::RunFor(30.0f, [&] {
            OnlineSession_UpdateAll(0.01f);
            return false;
        });
        _exit(0);
    }
    // With this process's write end closed, the reads below end when the child dies instead of
    // blocking for good.
    close(up[1]);
    int32_t ok = 0;
    // Waits until the match is announced, as a search started earlier could miss it.
    ASSERT_EQ(read(up[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    ASSERT_EQ(ok, 1) << "the host's match is hosted, current and active, with its criteria";

    // Another base and identity than the host's, so that the two do not meet on one machine.
    UseBase(0xB2, Base(470));
    ASSERT_TRUE(loopback::SignIn());
    const int32_t index = Find(hostBase);
    ASSERT_GE(index, 0) << "the search lists the hosted match";
    // Starts at 99 so that an attribute which is not there cannot pass for 0. Word 5 of the
    // criteria is 0, and the table's first value is 0.
    uint32_t kind = 99;
    OnlineHost_GetAttribute(OnlineHost_GetResult(static_cast<uint32_t>(index)), ONLINE_MATCH_ATTR_KIND, 1, &kind);
    EXPECT_EQ(kind, 0u) << "the sub-type table's first value";
    ASSERT_EQ(OnlineMatch_JoinFound(index, &criteria), 1);
    ONLINESESSION* s = OnlineSession_GetCurrentGame();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, OnlineSession_GetActive());
    EXPECT_EQ(s->identifier, ONLINE_MATCH_ID_JOINED);
    EXPECT_EQ(static_cast<ONLINEGAMESESSION*>(s)->matchCriteria[7], 2) << "the criteria copied into the session";
    int32_t home = -1, away = -1;
    OnlineMatch_GetTeamPair(&home, &away);
    EXPECT_EQ(home, 3) << "the host's team pair came with its game";
    EXPECT_EQ(away, 5);
    EXPECT_EQ(OnlineSettings_GetCurrent()->quarterLength, 2);
    // The joiner has to keep stepping its own session while it waits, so the pipe is polled with
    // no timeout instead of being read. The wait ends when this side counts two consoles and the
    // host's second word has arrived.
    EXPECT_TRUE(loopback::RunFor(20.0f, [&] {
        OnlineSession_UpdateAll(0.01f);
        pollfd p = {up[0], POLLIN, 0};
        return s->consoleCount == 2 && poll(&p, 1, 0) == 1;
    }));
    ASSERT_EQ(read(up[0], &ok, sizeof ok), static_cast<ssize_t>(sizeof ok));
    EXPECT_EQ(ok, 1) << "the host has both consoles";
    // The host would go on stepping for its 30 seconds, so it is ended here and then collected,
    // which leaves no process behind.
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    close(up[0]);
}

TEST_F(OnlineMatchFlowTest, AHostingThatDoesNotSettleWellReleasesItsSession)
{
    UseBase(0xC3, Base(470));
    // Not signed in: the announcement is refused or waits for a service that never answers, until
    // the popup is closed from outside.
    PopupScript().frameLimit = 30;
    const ONLINE_MATCH_CRITERIA criteria = Criteria({{4, 1}});
    EXPECT_EQ(OnlineMatch_HostMatch(&criteria), nullptr);
    // Hosting creates the session before the announcement settles, so a failure has to take it
    // back from the session list and from both the current and the active place.
    EXPECT_EQ(OnlineSession_FindById(ONLINE_MATCH_ID_HOSTED), nullptr) << "released";
    EXPECT_EQ(OnlineSession_GetCurrentGame(), nullptr);
    EXPECT_EQ(OnlineSession_GetActive(), nullptr);
    // No search has been made in this test, so index 0 is already outside the results.
    EXPECT_EQ(OnlineMatch_JoinFound(0, &criteria), 0) << "no search result to join";
}

}  // namespace
