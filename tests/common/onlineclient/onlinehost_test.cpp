// Game hosting and search against the loopback service: games one console hosts are found by
// another, searches page and keep 25 results, stamped games skip the service, and hostile pages
// are bounded.
#include "common/code/onlineclient/onlinehost.h"

#include <vector>

#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;
using loopback::SERVICE;

// Collect bumps calls on each callback and then does one of three things: count an error, count an
// end, or append an id and a name. So calls equals errors plus ends plus ids.size(), which the
// tests use to check that nothing was called back twice or lost.
struct SEEN {
    int32_t calls = 0;
    int32_t ends = 0;
    int32_t errors = 0;
    std::vector<ONLINE_ID> ids;
    std::vector<std::u16string> names;
};
SEEN g_seen;

// The order of the tests matters. A nonzero code is an error whatever data holds, and a null
// record with code 0 is the end of the search, so the cast is reached with a record alone. The id
// and name are copied out, so the checks do not lean on the record after the callback returns.
void Collect(int32_t code, void* data)
{
    ++g_seen.calls;
    if (code != 0) {
        ++g_seen.errors;
        return;
    }
    if (data == nullptr) {
        ++g_seen.ends;
        return;
    }
    const ONLINE_GAME_RECORD* g = static_cast<const ONLINE_GAME_RECORD*>(data);
    g_seen.ids.push_back(g->gameId);
    g_seen.names.push_back(g->name);
}

struct ANNOUNCED {
    int32_t calls = 0;
    // Starts at a value no test expects, so a callback that reported 0 or -1 can be told from one
    // that never came.
    int32_t code = 99;
    ONLINE_GAME_RECORD* game = nullptr;
    void* data = nullptr;
};
ANNOUNCED g_announced;

// Keeps the record's pointer, not a copy. The tests pass that same pointer on to Update, Publish,
// Forget and Withdraw, which answer 2 for a record that is not one of the host's slots.
void OnAnnounce(int32_t code, ONLINE_GAME_RECORD* game, void* data)
{
    ++g_announced.calls;
    g_announced.code = code;
    g_announced.game = game;
    g_announced.data = data;
}

class OnlineHostTest : public loopback::ServiceTest<> {
protected:
    // Both logs are globals, because the callbacks are plain functions, and so they outlast a
    // test. Without the reset, counts from an earlier test in the same process would make
    // SearchDone true before the new search had answered.
    void SetUp() override
    {
        ServiceTest::SetUp();
        g_seen = SEEN{};
        g_announced = ANNOUNCED{};
    }
};

// A search finishes with an end or with an error, so waiting for either keeps a failed search from
// running into the time limit. It stays true until g_seen is reset, which has to happen before a
// second search in the same test.
bool SearchDone() { return g_seen.ends + g_seen.errors > 0; }

TEST_F(OnlineHostTest, AGameHostedByOneConsoleIsFoundByAnother)
{
    // Made before the fork so that both processes hold it. It carries the game's id to the parent,
    // and the blocking read there also orders the two: the parent does not search until the
    // child's announcement has completed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t host = fork();
    if (host == 0) {
        // The hosting console: its own process, so that two clients talk to one service.
        close(ready[0]);
        // Stays 0 if signing in or announcing fails and is written all the same, so the parent's
        // read returns and the check on the id reports the failure.
        ONLINE_ID id = 0;
        if (loopback::SignIn()) {
            const uint32_t kind = 7;
            OnlineHost_SetAttribute(40, 1, &kind);
            OnlineHost_Announce(4, 2, nullptr, OnAnnounce);
            if (RunFor(10.0f, [] { return g_announced.calls > 0; }) && g_announced.code == 0) id = g_announced.game->gameId;
        }
        if (write(ready[1], &id, sizeof id) != static_cast<ssize_t>(sizeof id)) _exit(1);
        RunFor(60.0f, [] { return false; });  // stays signed in until the check ends it
        // Leaves without the exit handlers and static destructors inherited through the fork.
        // Falling out of this block would run the rest of the test a second time in the child.
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies before writing makes the
    // read return 0 and fail. With it open, the read would wait forever.
    close(ready[1]);
    ONLINE_ID hosted = 0;
    ASSERT_EQ(read(ready[0], &hosted, sizeof hosted), static_cast<ssize_t>(sizeof hosted));
    close(ready[0]);
    ASSERT_NE(hosted, 0u) << "the hosting console's game got its id";

    ASSERT_TRUE(loopback::SignIn());
    const uint32_t kind = 7;
    // Same key, type and value as the child's attribute. The two sample games do not match it,
    // which is why one result is expected here and two in the search without criteria further
    // down.
    OnlineHost_SetCriterion(40, 1, &kind);
    ASSERT_EQ(OnlineHost_Search(0, 0, Collect), 1);
    ASSERT_TRUE(RunFor(10.0f, SearchDone));
    // The child is ended and reaped before the results are checked, because an ASSERT that fails
    // below returns from the test at once and would leave the child signed in for the rest of its
    // sixty seconds.
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    ASSERT_EQ(g_seen.ids.size(), 1u) << "only the game of that kind";
    EXPECT_EQ(g_seen.ids[0], hosted);
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(g_seen.names[0].rfind(u"Player ", 0), 0u) << "named after its host";
    ASSERT_EQ(OnlineHost_GetResultCount(), 1u);
    EXPECT_EQ(OnlineHost_GetResult(0)->firstCapacity, 4);
    EXPECT_EQ(OnlineHost_GetFirstFree(OnlineHost_GetResult(0)), 4u);
    uint32_t value = 0;
    // 0 means found here, not failed. It agrees with the attribute's position in the record: key
    // 40 is the first one, and in a later test key 3 of the keys 1 to 20 gives 2.
    EXPECT_EQ(OnlineHost_GetAttribute(OnlineHost_GetResult(0), 40, 1, &value), 0u);
    EXPECT_EQ(value, 7u);

    // Once its console is gone the game is no longer listed: the sample games alone are.
    g_seen = SEEN{};
    // With the criterion on key 40 still set, this search would leave out the sample games too and
    // could not show that they are still listed.
    OnlineHost_ClearCriteria();
    // Real time, not client time: the service has to notice that the killed console's connection
    // is gone before it is asked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(OnlineHost_Search(0, 0, Collect), 1);
    ASSERT_TRUE(RunFor(10.0f, SearchDone));
    EXPECT_EQ(g_seen.ids.size(), 2u);
}

TEST_F(OnlineHostTest, ASearchOfThirtyResultsOverTwoPagesKeeps25AndCallsBack31Times)
{
    // A service of its own with 28 games added to the two sample ones makes 30. It must be chosen
    // with UseService before SignIn, since that is when the client connects.
    SERVICE crowded;
    ASSERT_TRUE(crowded.Start({"--extra-games", "28"}));
    loopback::UseService(crowded);
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineHost_Search(1, 2, Collect), 1);
    ASSERT_TRUE(RunFor(10.0f, SearchDone));
    crowded.Stop();
    // 30 results and one end make 31 calls. The callback sees each result, while the client's own
    // list stops at 25, so a caller that needs the remaining five has to take them from the
    // callback.
    EXPECT_EQ(g_seen.calls, 31);
    EXPECT_EQ(g_seen.ends, 1);
    EXPECT_EQ(OnlineHost_GetResultCount(), 25u);
    // Index 24 is the last one kept. That its name equals the 25th name called back shows that the
    // list holds the first 25 in arrival order, and index 25 answers null.
    EXPECT_EQ(std::u16string(OnlineHost_GetResultName(24)), g_seen.names[24]);
    EXPECT_EQ(OnlineHost_GetResult(25), nullptr);
    const std::string log = crowded.Log();
    size_t pages = 0;
    // Searching on from at + 1 steps past the match just counted; searching from at would find the
    // same one without end.
    for (size_t at = log.find("send 13/4"); at != std::string::npos; at = log.find("send 13/4", at + 1)) ++pages;
    EXPECT_EQ(pages, 2u) << log;
}

TEST_F(OnlineHostTest, HostingMode6CompletesAtOnceWithTheStampedIdAndNothingAnnounced)
{
    ASSERT_TRUE(loopback::SignIn());
    const size_t logged = service.Log().size();  // what earlier checks logged
    OnlineHost_SetMode(6);
    int32_t data = 0;
    ASSERT_EQ(OnlineHost_Announce(2, 2, &data, OnAnnounce), 1);
    ASSERT_EQ(g_announced.calls, 1) << "completed within the call";
    EXPECT_EQ(g_announced.code, 0);
    // The caller's pointer comes back unchanged. The test compares the address and does not look
    // at what it points to.
    EXPECT_EQ(g_announced.data, &data);
    const ONLINE_ID id = g_announced.game->gameId;
    const ONLINE_ID user = OnlineAccount_GetUserId();
    // Checks that each bit set in the user's id is also set in the game's id and leaves the other
    // bits open. With a user of 0101 in binary, an id of 1101 would pass and 1001 would not.
    EXPECT_EQ(id & user, user) << "the id carries the user's id";
    char expected[64];
    std::snprintf(expected, sizeof expected, "stamp %llx", static_cast<unsigned long long>(id));
    // The condition is never true, so the client runs for the whole second. That gives the stamp
    // time to reach the service's log, and gives weight to the check that no announcement is
    // there.
    RunFor(1.0f, [] { return false; });
    const std::string log = service.Log().substr(logged);
    EXPECT_NE(log.find(expected), std::string::npos) << "the stamp went to the service: " << log;
    EXPECT_EQ(log.find("recv 13/1"), std::string::npos) << "no announcement";
    EXPECT_EQ(OnlineHost_Withdraw(g_announced.game), 0);
    const ONLINE_GAME_RECORD elsewhere = {};
    EXPECT_EQ(OnlineHost_Withdraw(&elsewhere), 2) << "not one of the slots";
}

TEST_F(OnlineHostTest, RequestsWhileNotSignedInCallBackMinusOneAndAnswer0)
{
    // The client is started but SignIn is left out, so the requests below are refused within the
    // call: each answers 0 and calls back once, with no waiting needed.
    OnlineClient_Init();
    EXPECT_EQ(OnlineHost_Announce(2, 2, nullptr, OnAnnounce), 0);
    EXPECT_EQ(g_announced.calls, 1);
    EXPECT_EQ(g_announced.code, -1);
    EXPECT_EQ(g_announced.game, nullptr);
    EXPECT_EQ(OnlineHost_Search(0, 0, Collect), 0);
    EXPECT_EQ(g_seen.errors, 1);
    // The refused announcement gave its slot back: eight more still find room.
    OnlineHost_SetMode(6);
    // Mode 6 takes a slot without being signed in, which makes it a way to count free slots. Had
    // the refused announcement kept its slot, the last of these eight would answer 0. A null
    // callback is accepted.
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(OnlineHost_Announce(1, 1, nullptr, nullptr), 1) << i;
    EXPECT_EQ(OnlineHost_Announce(1, 1, nullptr, nullptr), 0) << "eight slots";
}

TEST_F(OnlineHostTest, TwentyAttributesAreAnnouncedAndAStagedTwentyFirstHasNoRoom)
{
    ASSERT_TRUE(loopback::SignIn());
    // The drop counts run on across tests in one process, so the checks compare with this snapshot
    // and not with 0.
    const ONLINE_HOST_DROPS before = OnlineHost_GetDrops();
    for (uint32_t key = 1; key <= 20; ++key) {
        const uint64_t value = key;  // type 2: eight bytes
        EXPECT_EQ(OnlineHost_SetAttribute(key, 2, &value), 1);
    }
    const uint64_t wide = 0x1122334455667788ull;
    // Replacing works while all twenty places are taken because it needs no new one. The announced
    // record still has 20 attributes, and key 3 reads back as this value instead of 3.
    EXPECT_EQ(OnlineHost_SetAttribute(3, 2, &wide), 1) << "a held key is replaced";
    EXPECT_EQ(OnlineHost_SetAttribute(21, 1, &wide), 0);
    EXPECT_EQ(OnlineHost_GetDrops().attributes, before.attributes + 1);
    ASSERT_EQ(OnlineHost_Announce(2, 2, nullptr, OnAnnounce), 1);
    ASSERT_TRUE(RunFor(10.0f, [] { return g_announced.calls > 0; }));
    EXPECT_EQ(g_announced.code, 0);
    EXPECT_EQ(g_announced.game->attributeCount, 20u);
    uint64_t read = 0;
    EXPECT_EQ(OnlineHost_GetAttribute(g_announced.game, 3, 2, &read), 2u);
    EXPECT_EQ(read, wide);
    // An attribute takes 16 bytes, as in Game below: a four-byte key, a four-byte type and an
    // eight-byte value. 20 times 16 is 320, and with the 7 bytes before them that is 327.
    EXPECT_NE(service.Log().find("recv 13/1 327"), std::string::npos) << "4 + 3 bytes and 20 attributes of 16";
    // The staged attributes belong to the client and not to the fixture, so they are cleared here
    // to keep them out of a later test's announcement.
    OnlineHost_ClearAttributes();
}

// A search result as a hostile service might write it.
void Game(loopback::REPLY* page, uint64_t id, const std::u16string& name, uint32_t attributes, uint8_t byteCount)
{
    // Both counts go out exactly as the caller gives them, ahead of the data they describe: first
    // the attribute count, then four single bytes and the byte count, then the bytes, then the
    // attributes. That lets a test claim more than a record can hold while the page itself stays
    // well formed.
    page->U64(id).U64(id + 1).Wide(name).U32(0).U32(attributes).U8(2).U8(1).U8(2).U8(0).U8(byteCount);
    for (uint8_t i = 0; i < byteCount; ++i) page->U8(i);
    for (uint32_t i = 0; i < attributes; ++i) page->U32(i + 1).U32(1).U64(i);
}

TEST_F(OnlineHostTest, AHostilePageIsBoundedDroppedAndCounted)
{
    ASSERT_TRUE(loopback::SignIn());
    const ONLINE_HOST_DROPS before = OnlineHost_GetDrops();
    ASSERT_EQ(OnlineHost_Search(0, 0, Collect), 1);
    loopback::REPLY page;  // answered before the service's own page comes
    page.U32(0);
    // The low bits count the four games that follow. The top bit marks the page as the search's
    // last, in keeping with the single end called back after it.
    page.U32(4u | 0x80000000u);
    // Five attributes more than the 20 a record keeps. The surplus is dropped but the game stays,
    // and the reader must still step over all 25, or the next game would be read from the wrong
    // place.
    Game(&page, 10, u"many attributes", 25, 3);
    Game(&page, 20, u"a name of thirty units, too long", 1, 0);
    // One byte above the limit, where the next game's 43 is exactly at it. This game and the one
    // with the long name are dropped whole, unlike the first, which merely loses attributes.
    Game(&page, 30, u"forty-four bytes", 1, 44);
    Game(&page, 40, u"fits", 0, 43);
    page.To(OnlineHost_OnMessage, ONLINE_HOST_SERVICE, ONLINE_HOST_SEARCH);
    ASSERT_EQ(g_seen.ids.size(), 2u);
    EXPECT_EQ(g_seen.ids[0], 10u);
    EXPECT_EQ(g_seen.ids[1], 40u);
    EXPECT_EQ(g_seen.ends, 1);
    EXPECT_EQ(OnlineHost_GetResult(0)->attributeCount, 20u);
    EXPECT_EQ(OnlineHost_GetResult(1)->byteCount, 43);
    const ONLINE_HOST_DROPS after = OnlineHost_GetDrops();
    // 25 attributes less the 20 kept give 5, and the two games dropped whole are counted under
    // results.
    EXPECT_EQ(after.attributes, before.attributes + 5);
    EXPECT_EQ(after.results, before.results + 2);

    // A page cut inside a result fails the search.
    g_seen = SEEN{};
    ASSERT_EQ(OnlineHost_Search(0, 0, Collect), 1);
    loopback::REPLY cut;
    cut.U32(0);
    cut.U32(2u | 0x80000000u);
    Game(&cut, 50, u"whole", 0, 0);
    Game(&cut, 60, u"cut", 3, 0);
    // Takes five of the eight bytes of the third attribute's value while the counts still promise
    // two games and three attributes, so the reader runs out inside the second game.
    cut.b.resize(cut.b.size() - 5);
    cut.To(OnlineHost_OnMessage, ONLINE_HOST_SERVICE, ONLINE_HOST_SEARCH);
    // Results are called back as they are read: the whole game has already been reported when the
    // cut is met. A caller can therefore hold results from a search that then fails.
    EXPECT_EQ(g_seen.ids.size(), 1u);
    EXPECT_EQ(g_seen.errors, 1);
    EXPECT_EQ(OnlineHost_GetDrops().pages, after.pages + 1);
    // The service's own pages that follow find no search waiting.
    RunFor(1.0f, [] { return false; });
    // One result and one error. The service's real answers to both searches arrive during the
    // second above and add nothing, since neither search is waiting any more.
    EXPECT_EQ(g_seen.calls, 2);
}

TEST_F(OnlineHostTest, TwoUserQueriesInFlightFillTheirOwnSlots)
{
    ASSERT_TRUE(loopback::SignIn());
    // The expected words are the ids less 1000, 5 and 42, so answers put into each other's slots
    // would show as swapped values.
    const ONLINE_ID first = 1005, second = 1042;
    const uint8_t a = OnlineHost_QueryUser(&first, 0);
    const uint8_t b = OnlineHost_QueryUser(&second, 1);
    EXPECT_NE(a, b);
    // The client has not been run since the queries went out, so no answer can have been handled
    // yet.
    EXPECT_FALSE(OnlineHost_IsQueryDone(0));
    ASSERT_TRUE(RunFor(10.0f, [] { return OnlineHost_IsQueryDone(0) && OnlineHost_IsQueryDone(1); }));
    EXPECT_EQ(OnlineHost_GetQueryWord(0), 5u);
    EXPECT_EQ(OnlineHost_GetQueryWord(1), 42u);
}

}  // namespace

namespace {

TEST(OnlineHostSlots, GamesTakenInShareTheEightSlotsAndAreReleasedTogether)
{
    // A plain TEST without the service fixture, so the host is started and stopped by hand.
    OnlineHost_Start();
    ONLINE_GAME_RECORD learned = {};
    learned.gameId = 0x55;
    learned.attributeCount = 99;  // as a record from elsewhere might claim
    learned.byteCount = 200;
    ONLINE_GAME_RECORD* taken[3] = {};
    // The assignment inside the check fills the array through the reference. The same record is
    // taken in three times and gets three slots: a game id that is already held is not looked for.
    for (ONLINE_GAME_RECORD*& t : taken) ASSERT_NE(t = OnlineHost_TakeIn(&learned), nullptr);
    EXPECT_EQ(taken[0]->gameId, 0x55u);
    EXPECT_EQ(taken[0]->attributeCount, static_cast<uint32_t>(ONLINE_HOST_ATTRIBUTES_MAX)) << "bounded to the slot's room";
    EXPECT_EQ(taken[0]->byteCount, ONLINE_HOST_BYTES_MAX);
    EXPECT_TRUE(OnlineHost_IsTakenIn(taken[1]));
    EXPECT_FALSE(OnlineHost_IsTakenIn(&learned)) << "not one of the slots";
    for (int32_t mode : {4, 8}) {
        OnlineHost_SetMode(mode);
        EXPECT_EQ(OnlineHost_Announce(1, 1, nullptr, nullptr), 1) << "mode " << mode << " needs no service";
    }
    // Mode 8 is still set from the loop above, so these complete locally as well. Three taken in,
    // two hosted in the loop and three here fill the eight slots, and the next request of either
    // sort is refused.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(OnlineHost_Announce(1, 1, nullptr, nullptr), 1);
    EXPECT_EQ(OnlineHost_Announce(1, 1, nullptr, nullptr), 0) << "eight slots in all";
    EXPECT_EQ(OnlineHost_TakeIn(&learned), nullptr);
    EXPECT_EQ(OnlineHost_ReleaseTakenIn(), 0);
    EXPECT_FALSE(OnlineHost_IsTakenIn(taken[0]));
    EXPECT_NE(OnlineHost_TakeIn(&learned), nullptr) << "the taken-in slots are free again, the hosted ones kept";
    EXPECT_EQ(OnlineHost_Release(taken[0]), 0);
    // 2 is the same answer that Withdraw, Update and Forget give for a record that is not one of
    // the slots.
    EXPECT_EQ(OnlineHost_Release(&learned), 2);
    OnlineHost_Stop();
}

}  // namespace

namespace {

TEST_F(OnlineHostTest, AHostsPlacesTakenAndByteStringReachTheSearchAndAForgottenGameIsNoLongerFound)
{
    ASSERT_TRUE(loopback::SignIn());
    const uint32_t kind = 9;
    OnlineHost_SetAttribute(40, 1, &kind);
    ASSERT_EQ(OnlineHost_Announce(4, 2, nullptr, OnAnnounce), 1);
    ASSERT_TRUE(RunFor(10.0f, [] { return g_announced.calls > 0; }));
    ASSERT_EQ(g_announced.code, 0);
    ONLINE_GAME_RECORD* game = g_announced.game;
    // The capacities are 4 and 2. The 3 is taken as it is and the 7 is cut to 2, so a searcher
    // sees 4 - 3 = 1 place free in the first group and 2 - 2 = 0 in the second.
    ASSERT_EQ(OnlineHost_Update(game, 3, 7), 1);
    EXPECT_EQ(game->firstUsed, 3);
    EXPECT_EQ(game->secondUsed, 2) << "never above the capacity";
    // The length leaves out the terminating zero, so what a searcher receives is not a terminated
    // string; the check below builds its string from exactly three bytes.
    ASSERT_EQ(OnlineHost_Publish(game, "abc", 3), 1);
    const uint8_t tooLong[ONLINE_HOST_BYTES_MAX + 1] = {};
    EXPECT_EQ(OnlineHost_Publish(game, tooLong, sizeof tooLong), 2);
    EXPECT_EQ(game->byteCount, 3) << "a refused string leaves the slot's";
    ONLINE_GAME_RECORD stranger = {};
    EXPECT_EQ(OnlineHost_Update(&stranger, 1, 1), 2);
    EXPECT_EQ(OnlineHost_Forget(&stranger), 2);

    // g_seen is reset first, or SearchDone would already be true from the search before. The
    // criteria are cleared and set again so that each call asks the same question.
    const auto search = [&] {
        g_seen = SEEN{};
        OnlineHost_ClearCriteria();
        OnlineHost_SetCriterion(40, 1, &kind);
        return OnlineHost_Search(0, 0, Collect) == 1 && RunFor(10.0f, SearchDone);
    };
    // There is no wait after Update and Publish: the check relies on the service handling this
    // client's messages in the order they were sent.
    ASSERT_TRUE(search());
    ASSERT_EQ(OnlineHost_GetResultCount(), 1u);
    const ONLINE_GAME_RECORD* found = OnlineHost_GetResult(0);
    EXPECT_EQ(found->gameId, game->gameId);
    EXPECT_EQ(OnlineHost_GetFirstFree(found), 1u);
    EXPECT_EQ(OnlineHost_GetSecondFree(found), 0u);
    ASSERT_EQ(found->byteCount, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(found->bytes), 3), "abc");

    // Forget takes the game out of the service's list but leaves the slot in use here, which is
    // why Withdraw still succeeds on it afterwards.
    ASSERT_EQ(OnlineHost_Forget(game), 1);
    ASSERT_TRUE(search());
    EXPECT_EQ(OnlineHost_GetResultCount(), 0u) << "forgotten by the service";
    EXPECT_EQ(OnlineHost_Withdraw(game), 0) << "still hosted here";
}

TEST_F(OnlineHostTest, PlacesTakenAreKeptButNotSentWhileNotSignedIn)
{
    // Started without signing in. Mode 6 still hands out a slot, which the calls below can then
    // change locally.
    OnlineClient_Init();
    OnlineHost_SetMode(6);
    ASSERT_EQ(OnlineHost_Announce(4, 2, nullptr, OnAnnounce), 1);
    ASSERT_EQ(g_announced.calls, 1);
    // 0 says that nothing was sent, not that nothing changed: the slot holds the new number. The 2
    // for a foreign record, by contrast, means the call was refused.
    EXPECT_EQ(OnlineHost_Update(g_announced.game, 2, 1), 0);
    EXPECT_EQ(g_announced.game->firstUsed, 2);
    EXPECT_EQ(OnlineHost_Forget(g_announced.game), 0);
    // The bytes are the game's whatever the state; whether they went out depends on the network
    // this process has (a check of its own has none).
    EXPECT_NE(OnlineHost_Publish(g_announced.game, "x", 1), 2);
    EXPECT_EQ(g_announced.game->byteCount, 1);
    EXPECT_EQ(g_announced.game->bytes[0], 'x');
}

}  // namespace
