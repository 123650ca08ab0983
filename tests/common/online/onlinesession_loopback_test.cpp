// Sessions over the loopback service: hosting waits for the service's answer before the local
// console (named after the signed-in account) takes the host's place, the hosted game is listed to
// searches until the session is left, and joining a found game places its host and this console.
#include <vector>

#include "common/code/online/onlinesession.h"
#include "common/code/onlineclient/onlinehost.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

// The search callback gets no context pointer, so its results and its end flag live in globals
// that Search resets before each request.
std::vector<ONLINE_ID> g_found;
int32_t g_searchEnded = 0;

// Called once per found game with code 0 and the record. Any other code, or a null record, ends
// the search. Only the game's id is kept, so the list does not depend on how long the record
// lives.
void Collect(int32_t code, void* data)
{
    if (code != 0 || data == nullptr) {
        g_searchEnded = 1;
        return;
    }
    g_found.push_back(static_cast<const ONLINE_GAME_RECORD*>(data)->gameId);
}

std::vector<ONLINE_ID> Search()
{
    g_found.clear();
    g_searchEnded = 0;
    OnlineHost_ClearCriteria();
    // The request must be accepted and its end seen within the time given to RunFor. An empty list
    // is returned both when that fails and when no game was found.
    if (OnlineHost_Search(0, 0, Collect) != 1 || !RunFor(10.0f, [] { return g_searchEnded != 0; })) return {};
    return g_found;
}

bool Listed(ONLINE_ID id)
{
    for (ONLINE_ID f : Search())
        if (f == id) return true;
    return false;
}

class SessionLoopbackTest : public loopback::ServiceTest<> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        OnlineSession_ResetAll();
        // The local console gets identity 1 on the loopback address. The join test gives its host
        // identity 77, so the two are placed as different consoles.
        const ONLINE_NET_ADDRESS local = {1, 0x7F000001u, 1100, 0, {}};
        OnlineLink_SetLocalAddress(&local);
        OnlineHost_SetMode(0);
    }
    void TearDown() override
    {
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
        ServiceTest::TearDown();
    }
};

TEST_F(SessionLoopbackTest, HostingWaitsForTheServiceThenTheLocalConsoleHostsUntilTheSessionIsLeft)
{
    ASSERT_TRUE(loopback::SignIn());
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    const HOST_RECORD record = {nullptr, nullptr, 2, 0, {0, 0}};
    // A result of 1 only means that the request went out. The outcome is read from the status,
    // which stays pending until the service has answered.
    ASSERT_EQ(s->Host(&record), 1);
    EXPECT_EQ(s->status, ONLINESESSION_PENDING);
    EXPECT_EQ(s->consoleCount, 0) << "no console before the service answers";
    ASSERT_TRUE(RunFor(10.0f, [s] { return s->status != ONLINESESSION_PENDING; }));
    ASSERT_EQ(s->status, ONLINESESSION_IDLE);
    ASSERT_EQ(s->consoleCount, 1);
    EXPECT_EQ(OnlineSession_IsHost(s), 1);
    EXPECT_EQ(s->localIndex, 0);
    ASSERT_NE(s->serviceSessionId, 0u);
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(s);
    ASSERT_EQ(local->userCount, 1) << "the signed-in user";
    // The account's name is cut to 16 characters before comparing, since a console's user holds no
    // more than that.
    EXPECT_EQ(std::u16string(local->users[0].GetName()), std::u16string(OnlineAccount_GetUserName()).substr(0, 16));
    EXPECT_EQ(local->users[0].userId, OnlineAccount_GetUserId());
    EXPECT_TRUE(Listed(s->serviceSessionId)) << "the hosted game is found by searches";

    // The id is saved first because the search after the release still needs it. The session
    // itself can be read after Release, as it is an instance of the pool that is only marked as
    // not in use.
    const ONLINE_ID hosted = s->serviceSessionId;
    OnlineSession_Release(s);
    EXPECT_EQ(s->consoleCount, 0);
    EXPECT_EQ(s->inUse, 0);
    EXPECT_FALSE(Listed(hosted)) << "left alone, the host ends the service's game";
}

TEST_F(SessionLoopbackTest, JoiningAFoundGamePlacesItsHostAndThenThisConsole)
{
    ASSERT_TRUE(loopback::SignIn());
    // The search is run for the client's own result list, from which the next line takes the first
    // game.
    ASSERT_FALSE(Search().empty()) << "the service's sample games";
    const ONLINE_GAME_RECORD* found = OnlineHost_GetResult(0);
    ASSERT_NE(found, nullptr);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 2);
    JOIN_RECORD join = {};
    join.found = found;
    join.capacity = 2;
    join.port = s->port;
    join.hostAddress = {77, 0x7F000001u, 1100, 0, {}};
    ASSERT_EQ(s->Join(&join), 1);
    EXPECT_EQ(s->serviceSessionId, found->gameId);
    ASSERT_EQ(s->consoleCount, 2);
    EXPECT_EQ(OnlineSession_GetHostConsole(s)->link.address.identity, 77u);
    EXPECT_EQ(s->localIndex, 1);
    EXPECT_EQ(OnlineSession_IsHost(s), 0);
    // The pointer is read before the release so that the client can be asked about the same record
    // afterwards.
    const ONLINE_GAME_RECORD* taken = s->serviceSession;
    EXPECT_EQ(OnlineHost_IsTakenIn(taken), 1) << "the client holds the joined game";
    OnlineSession_Release(s);
    EXPECT_EQ(OnlineHost_IsTakenIn(taken), 0) << "leaving lets the joined game go";
}

}  // namespace
