// Online sessions: the pool by kind, the wire records and their sizes, placing, receiving and
// removing consoles with host migration, the events observers hear, and records from other
// consoles that break a bound (each refused whole, the session as it was).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "common/code/online/onlinesession.h"
#include "common/code/onlineclient/onlinehost.h"
#include "host/net/sockets.h"

namespace {

// The argument is a pointer carried as an integer. What it points to depends on the event: a user
// for the user events, a console for CONSOLE_ADDED.
struct EVENT {
    uint32_t event;
    uintptr_t argument;
};

struct RECORDER : OBSERVER {
    std::vector<EVENT> events;
    std::vector<std::u16string> names;  // the user's name at USER_ADDED and USER_REMOVED
    void OnNotify(uint32_t event, uintptr_t argument) override
    {
        events.push_back({event, argument});
        // The name is copied during the call, because the user may be removed or its slot filled
        // by another once the call returns.
        if ((event == USER_ADDED || event == USER_REMOVED) && argument != 0)
            names.push_back(reinterpret_cast<const ONLINEUSER*>(argument)->GetName());
    }
    std::vector<uint32_t> Kinds() const
    {
        std::vector<uint32_t> k;
        for (const EVENT& e : events) k.push_back(e.event);
        return k;
    }
};

// Test consoles differ only in their identity. The network address is the loopback one and the
// port is the same for all, so two calls with one identity describe the same console.
ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

// Builds a console whose users sit on the pads 0, 1 and so on in the order of the names. Three
// names give the user mask 1 + 2 + 4 = 7, and identity 7 gives the console id 0x1007.
CONSOLE_DESCRIPTOR Descriptor(uint32_t identity, std::vector<const char16_t*> names)
{
    CONSOLE_DESCRIPTOR d = {};
    d.address = Address(identity);
    ConsoleDescriptor_SetId(&d, 0x1000u + identity);
    for (size_t pad = 0; pad < names.size(); ++pad) {
        std::u16string n = names[pad];
        // Only the characters are copied. The terminator comes from the zeroed descriptor, so a
        // name must be shorter than the field.
        std::memcpy(d.pads[pad].name, n.data(), 2 * n.size());
        d.userMask = static_cast<uint8_t>(d.userMask | (1u << pad));
    }
    d.primaryUser = 0;
    d.flags = CONSOLE_DESCRIPTOR_VOICE_BIT;
    return d;
}

class OnlineSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hosting listens for the joiners: the network up.
        uint16_t version = 0;
        // Paired with Os_NetCleanup at the end of the tear-down, after the sessions have been
        // reset.
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        // The ports are global settings that some tests change, so they are saved here and put
        // back in the tear-down.
        ports_ = *OnlineSession_GetPorts();
        OnlineSession_ResetAll();
        OnlineSession_ClearDrops();
        // Identity 1 is the local console in all these tests. A console added with another
        // identity counts as remote.
        const ONLINE_NET_ADDRESS local = Address(1);
        OnlineLink_SetLocalAddress(&local);
        OnlineSession_SetLocalDescriptor(nullptr);
    }
    void TearDown() override
    {
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
        OnlineSession_SetLocalDescriptor(nullptr);
        OnlineHost_SetMode(0);
        OnlineSession_SetPorts(&ports_);
        Os_NetCleanup();
    }
    ONLINESESSION_PORTS ports_ = {};
    ONLINECONSOLE* Add(ONLINESESSION* s, uint32_t identity, std::vector<const char16_t*> names, int32_t host = 0)
    {
        // The descriptor is stored in the fixture and the reference points at it. That pointer is
        // good for this call only, since the next Add may make the vector move its elements. The
        // result may be a console that was already there, or null when the session is full.
        descriptors_.push_back(Descriptor(identity, names));
        const CONSOLE_DESCRIPTOR_REF ref = {Address(identity), &descriptors_.back()};
        return s->AddConsole(&ref, host);
    }
    static std::vector<uint8_t> Packed(const ONLINESESSION* s)
    {
        std::vector<uint8_t> bytes(ONLINESESSION_MESSAGE_MAX * 8);
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Pack returns the number of bytes written, or 0 when the record does not fit, so a failed
        // pack shows as an empty vector.
        bytes.resize(s->Pack(&w));
        return bytes;
    }
    std::vector<CONSOLE_DESCRIPTOR> descriptors_;
};

TEST_F(OnlineSessionTest, ThePoolHandsOutFiveGameSessionsOneLobbyAndOnePartyOnTheirPorts)
{
    for (uint32_t i = 0; i < 5; ++i) {
        ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 10 + i);
        ASSERT_NE(s, nullptr) << i;
        // Each game session has a port of its own counted up from 1200, so the fifth gets 1204.
        // The lobby and the party have one fixed port each, 1100 and 1150.
        EXPECT_EQ(s->port, 1200 + i);
    }
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_GAME, 99), nullptr) << "a sixth game session";
    ONLINESESSION* lobby = OnlineSession_Create(ONLINESESSION_LOBBY, 20);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->port, 1100);
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_LOBBY, 21), nullptr);
    // Identifiers are shared by all kinds: 20 belongs to the lobby, so the party is refused
    // although its own place is free.
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_PARTY, 20), nullptr) << "an identifier in use";
    ONLINESESSION* party = OnlineSession_Create(ONLINESESSION_PARTY, 30);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->port, 1150);
    // Identifiers 10 to 14 were handed out in order, so 12 is the third game session, index 2.
    // Once released, that same instance serves the next request.
    EXPECT_EQ(OnlineSession_FindById(12), OnlineSession_GetGame(2));
    OnlineSession_Release(OnlineSession_FindById(12));
    EXPECT_EQ(OnlineSession_FindById(12), nullptr);
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_GAME, 99), OnlineSession_GetGame(2)) << "a released instance is handed out again";
}

TEST_F(OnlineSessionTest, PortsAreSettingsSoASecondInstanceMovesItsBase)
{
    // The first number is the base and the others are offsets from it: 2100 + 100 = 2200 for the
    // first game session and 2100 + 50 = 2150 for the party. A session takes its port when it is
    // created, so the settings must be changed before that.
    const ONLINESESSION_PORTS second = {2100, 100, 0, 50};
    const ONLINESESSION_PORTS saved = *OnlineSession_GetPorts();
    OnlineSession_SetPorts(&second);
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_GAME, 1)->port, 2200);
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_PARTY, 2)->port, 2150);
    OnlineSession_SetPorts(&saved);
}

TEST_F(OnlineSessionTest, ASessionOfOneConsoleWithUserAbPacksIn528Bytes)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    Add(s, 7, {u"Ab"}, 1);
    ASSERT_EQ(s->consoleCount, 1);
    ASSERT_EQ(s->consoles[0].userCount, 1);
    // The sizes build on each other: the user takes 22 bytes, the console 468 + 4 for its user
    // count + 22 = 494, and the session 34 for its header + 494 = 528. The table of broken records
    // further down uses the same offsets.
    EXPECT_EQ(s->consoles[0].users[0].GetPackedSize(), 22u);
    EXPECT_EQ(s->consoles[0].GetPackedSize(), 494u);
    EXPECT_EQ(s->GetPackedSize(), 528u);
    EXPECT_EQ(Packed(s).size(), 528u);
    std::vector<uint8_t> small(527);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(small.data(), 527);
    EXPECT_EQ(s->Pack(&w), 0u) << "a buffer one byte short";
}

TEST_F(OnlineSessionTest, UnpackRebuildsTheSessionAndTellsObserversInOrder)
{
    ONLINESESSION* a = OnlineSession_Create(ONLINESESSION_GAME, 1);
    Add(a, 7, {u"Ab"}, 1);
    Add(a, 8, {u"Cy", u"Dee"});
    a->capacity = 4;
    a->registration = 1;
    a->SetState(1);
    a->serviceSessionId = 0x1122334455667788ull;
    a->sessionKey = 0x99;
    a->modeValue = 3;
    const std::vector<uint8_t> bytes = Packed(a);

    ONLINESESSION* b = OnlineSession_Create(ONLINESESSION_GAME, 2);
    // The receiving session starts with a console of its own, so the test also shows that a
    // received record replaces what was there.
    Add(b, 1, {u"Me"}, 1);
    RECORDER r;
    b->Attach(&r);
    ONLINE_MSG_READER rd = OnlineMsg_Reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_EQ(b->Unpack(&rd), 1);
    // The old consoles go with a single CONSOLES_CLEARED and no removal for each. Then every
    // console's users are told before the console itself: one user and a console, then two users
    // and a console.
    EXPECT_EQ(r.Kinds(), (std::vector<uint32_t>{CONSOLES_CLEARED, USER_ADDED, CONSOLE_ADDED, USER_ADDED, USER_ADDED, CONSOLE_ADDED}));
    EXPECT_EQ(r.names, (std::vector<std::u16string>{u"Ab", u"Cy", u"Dee"}));
    EXPECT_EQ(r.events[2].argument, reinterpret_cast<uintptr_t>(&b->consoles[0]));
    EXPECT_EQ(b->hostIndex, 0);
    EXPECT_EQ(b->localIndex, -1) << "the local console is in neither record";
    EXPECT_EQ(b->capacity, 4);
    EXPECT_EQ(b->closed, 1);
    EXPECT_EQ(b->registration, 1);
    EXPECT_EQ(b->serviceSessionId, 0x1122334455667788ull);
    EXPECT_EQ(b->modeValue, 3);
    ASSERT_EQ(b->consoleCount, 2);
    // The users' back pointers must lead into the receiving session, not to the console they were
    // packed from.
    EXPECT_EQ(b->consoles[1].users[1].console, &b->consoles[1]);
    // Packing the result again gives the same bytes, which covers the fields not checked one by
    // one.
    EXPECT_EQ(Packed(b), bytes) << "the same record again";
    EXPECT_EQ(b->consoles[0].IsAttached(&r), 1) << "session observers watch the received consoles";
}

TEST_F(OnlineSessionTest, AnObserverOfTheSessionHearsTheUsersOfEveryConsole)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_LOBBY, 1);
    ONLINECONSOLE* c0 = Add(s, 7, {}, 1);
    ONLINECONSOLE* c1 = Add(s, 8, {});
    RECORDER r;
    // Attached after both consoles are in place, so their adding is not recorded and only the
    // later changes are.
    s->Attach(&r);
    const ONLINEUSER_FIELDS ann = {0, 0, u"Ann", 5}, bob = {0, 1, u"Bob", 6};
    ONLINECONSOLE_AddUser(c1, &ann);
    ONLINECONSOLE_AddUser(c0, &bob);
    ONLINECONSOLE_RemoveUser(c1, &c1->users[0]);
    // This console has no users, so adding and removing it gives two console events and no new
    // name.
    Add(s, 9, {});
    s->RemoveConsole(&s->consoles[2]);
    EXPECT_EQ(r.Kinds(), (std::vector<uint32_t>{USER_ADDED, USER_ADDED, USER_REMOVED, CONSOLE_ADDED, CONSOLE_REMOVED}));
    EXPECT_EQ(r.names, (std::vector<std::u16string>{u"Ann", u"Bob", u"Ann"}));
    // Detaching from the session must also take the observer off each of its consoles.
    s->Detach(&r);
    EXPECT_EQ(c0->IsAttached(&r), 0);
    EXPECT_EQ(s->IsAttached(&r), 0);
}

TEST_F(OnlineSessionTest, RemovingTheHostPassesOverTheConsoleThatFollowedIt)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    s->capacity = 10;
    Add(s, 7, {u"A"}, 1);
    Add(s, 8, {u"B"});
    ONLINECONSOLE* third = Add(s, 9, {u"C"});
    ASSERT_EQ(s->hostIndex, 0);
    (void)third;
    // The consoles behind the removed one move down a place: 7, 8, 9 with host index 0 becomes 8,
    // 9 with host index 1. Because of that move, the pointer taken for the third console no longer
    // leads to it, and the host is looked up again.
    s->RemoveConsole(&s->consoles[0]);
    ASSERT_EQ(s->consoleCount, 2);
    EXPECT_EQ(s->hostIndex, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(OnlineSession_GetHostConsole(s)->users[0].GetName()),
                 reinterpret_cast<const char*>(u"C"))
        << "the console that was third before the removal hosts";
    s->RemoveConsole(&s->consoles[1]);
    EXPECT_EQ(s->hostIndex, 0) << "one console left: it hosts";
    s->RemoveConsole(&s->consoles[0]);
    EXPECT_EQ(s->consoleCount, 0);
    EXPECT_EQ(s->hostIndex, -1) << "no console, no host";
    EXPECT_EQ(OnlineSession_GetHostConsole(s), nullptr);
    // A console that is not part of the session's table must be ignored, even when the table is
    // empty.
    ONLINECONSOLE stranger;
    s->RemoveConsole(&stranger);
    EXPECT_EQ(s->consoleCount, 0) << "a console not in the session changes nothing";
}

TEST_F(OnlineSessionTest, TheLocalIndexFollowsRemovalsAndForgetsTheLocalConsole)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    Add(s, 7, {u"Host"}, 1);
    s->AddLocalConsole(0);
    ASSERT_EQ(s->localIndex, 1);
    // The host at index 0 goes and the local console moves from 1 to 0. Both indexes have to
    // follow, or they would point past the one console left.
    s->RemoveConsole(&s->consoles[0]);
    EXPECT_EQ(s->localIndex, 0);
    EXPECT_EQ(s->hostIndex, 0);
    EXPECT_EQ(OnlineSession_IsHost(s), 1) << "the host left: the local console hosts";
    Add(s, 8, {u"New"});
    // The new console moves into index 0 when the local one goes. The local index must become -1
    // and not stay at 0, where it would name a remote console.
    s->RemoveConsole(OnlineSession_GetLocalConsole(s));
    EXPECT_EQ(s->localIndex, -1) << "no other console stands in for the local one";
    EXPECT_EQ(OnlineSession_GetLocalConsole(s), nullptr);
}

TEST_F(OnlineSessionTest, AddingAKnownAddressGivesTheConsoleAlreadyThere)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_PARTY, 1);
    RECORDER r;
    s->Attach(&r);
    ONLINECONSOLE* first = Add(s, 7, {u"Ann", u"Bob"}, 1);
    // The address decides: the second call returns the same pointer, does not take over the name
    // it brought, and sends no events, as the list below shows.
    EXPECT_EQ(Add(s, 7, {u"Other"}), first);
    EXPECT_EQ(s->consoleCount, 1);
    EXPECT_EQ(first->userCount, 2);
    EXPECT_EQ(first->users[1].pad, 1);
    EXPECT_EQ(first->users[1].userId, first->GetConsoleId());
    EXPECT_EQ(ONLINECONSOLE_GetPrimaryUser(first), &first->users[0]);
    // Each user is told once it stands in the session's console, then the console.
    ASSERT_EQ(r.Kinds(), (std::vector<uint32_t>{USER_ADDED, USER_ADDED, CONSOLE_ADDED}));
    EXPECT_EQ(r.events[0].argument, reinterpret_cast<uintptr_t>(&first->users[0]));
    EXPECT_EQ(r.events[1].argument, reinterpret_cast<uintptr_t>(&first->users[1]));
    EXPECT_EQ(r.events[2].argument, reinterpret_cast<uintptr_t>(first));
    EXPECT_EQ(OnlineSession_FindConsole(s, &first->link.address), first);
    ONLINECONSOLE* by = nullptr;
    // The second user carries the console's id as well, so a search by that id gives the first
    // user in order. The console is handed back through the last parameter.
    EXPECT_EQ(OnlineSession_FindUser(s, first->GetConsoleId(), &by), &first->users[0]);
    EXPECT_EQ(by, first);
    EXPECT_EQ(OnlineSession_GetUserCount(s), 2);
    EXPECT_EQ(OnlineSession_GetUserAt(s, 1), &first->users[1]);
}

TEST_F(OnlineSessionTest, TheWorstLatencyIsTheSlowestMeasuredRemoteConsole)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_LOBBY, 1);
    s->AddLocalConsole(1);
    EXPECT_EQ(OnlineSession_GetLocalConsole(s)->link.state, ONLINELINK_DONE) << "the local link needs no probe";
    // With nothing measured the answer is 250, and the local console's finished link does not
    // count as a measurement.
    EXPECT_FLOAT_EQ(OnlineSession_GetWorstLatency(s), 250.0f) << "no remote console measured";
    ONLINECONSOLE* remote = Add(s, 7, {u"Ab"});
    EXPECT_FLOAT_EQ(OnlineSession_GetWorstLatency(s), 250.0f) << "still probing";
    // A single update finishes the remote link. Having no probe of its own, it counts as no
    // answer, so the value jumps from 250 to 65535.
    s->Update(1.0f / 60);
    ASSERT_EQ(remote->link.state, ONLINELINK_DONE);
    EXPECT_FLOAT_EQ(OnlineSession_GetWorstLatency(s), 65535.0f) << "a link without a probe of its own reports no answer";
}

TEST_F(OnlineSessionTest, UsersAreFoundByTheirConsolesInputNumberAndTheirPad)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    ONLINECONSOLE* a = Add(s, 7, {u"A0", u"A1"});
    ONLINECONSOLE* b = Add(s, 8, {u"B0"});
    // The input numbers run against the order of adding, so a lookup that used the index by
    // mistake would return the wrong console.
    a->inputNumber = 1;
    b->inputNumber = 0;
    EXPECT_EQ(OnlineSession_GetConsoleByInput(s, 0), b);
    EXPECT_EQ(OnlineSession_GetConsoleByInput(s, 1), a);
    EXPECT_EQ(OnlineSession_GetConsoleByInput(s, -1), nullptr);
    // The second argument here is the console's index and not its input number: index 0 is the
    // console with input number 1.
    EXPECT_EQ(OnlineSession_GetUser(s, 0, 1), &a->users[1]);
    EXPECT_EQ(OnlineSession_GetUser(s, 0, 2), nullptr);
    EXPECT_EQ(OnlineSession_GetUser(s, 2, 0), nullptr);
    // Users are numbered across the consoles in order: 0 and 1 are A0 and A1, 2 is B0, and 3 is
    // past the end.
    EXPECT_EQ(OnlineSession_GetUserAt(s, 2), &b->users[0]);
    EXPECT_EQ(OnlineSession_GetUserAt(s, 3), nullptr);
    ONLINEUSER loose;
    EXPECT_EQ(loose.GetInputSlot(), -1) << "a user on no console has no input slot";
}

TEST_F(OnlineSessionTest, MergingPlacesTheOtherSessionsConsolesWhenTheyFit)
{
    ONLINESESSION* a = OnlineSession_Create(ONLINESESSION_GAME, 1);
    ONLINESESSION* b = OnlineSession_Create(ONLINESESSION_GAME, 2);
    for (uint32_t i = 0; i < 6; ++i) Add(a, 10 + i, {u"a"}, i == 0);
    for (uint32_t i = 0; i < 5; ++i) Add(b, 30 + i, {u"b"}, i == 2);
    // A session holds ten consoles at most, and 6 + 5 = 11 do not fit. The merge is refused whole,
    // with none of the five placed.
    EXPECT_EQ(a->Merge(b), 0) << "eleven consoles";
    EXPECT_EQ(a->consoleCount, 6);
    // Taking out the last console leaves the other session's host at its index 2 and makes the sum
    // exactly ten. The recorders are attached only afterwards, so this removal is not in their
    // lists.
    b->RemoveConsole(&b->consoles[4]);
    RECORDER theirs, ours;
    b->Attach(&theirs);
    a->Attach(&ours);
    EXPECT_EQ(a->Merge(b), 1);
    EXPECT_EQ(a->consoleCount, 10);
    // The merged consoles are placed after the six already there, so the other host's index 2
    // becomes 6 + 2 = 8.
    EXPECT_EQ(a->hostIndex, 8) << "the other session's host hosts";
    const std::vector<uint32_t> kinds = ours.Kinds();
    EXPECT_EQ(kinds.size(), 8u) << "a user and its console for each of the four";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), CONSOLE_ADDED), 4);
    EXPECT_TRUE(theirs.events.empty()) << "the other session's observers hear nothing of the placing";
    EXPECT_EQ(Add(a, 99, {u"x"}), nullptr) << "an eleventh console has no place";
    // Index 9 is a console that came from the other session. Its removal shows that the old
    // session's observers were left behind in the merge.
    a->RemoveConsole(&a->consoles[9]);
    EXPECT_TRUE(theirs.events.empty()) << "a merged console is watched by its new session's observers only";
    EXPECT_EQ(a->consoles[8].IsAttached(&theirs), 0);
    b->Detach(&theirs);
    a->Detach(&ours);
}

TEST_F(OnlineSessionTest, HostingInALocalModeGivesASessionWithTheLocalConsoleAsHost)
{
    OnlineHost_SetMode(4);
    // Ports of this process's own: checks run side by side.
    const ONLINESESSION_PORTS ports = {static_cast<uint16_t>(20000 + getpid() % 200 * 200), 100, 0, 50};
    // The base is 20000 plus 200 for each step of the process id modulo 200. Process 1234 gives 34
    // * 200 + 20000 = 26800 and games from 26900. The highest base is 59800, which fits 16 bits,
    // and the step of 200 covers every port of one instance. Set before the session is created,
    // which reads it.
    OnlineSession_SetPorts(&ports);
    CONSOLE_DESCRIPTOR mine = Descriptor(1, {u"Me"});
    OnlineSession_SetLocalDescriptor(&mine);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    const HOST_RECORD record = {nullptr, nullptr, 2, 0, {0, 0}};
    EXPECT_EQ(s->Host(&record), 1);
    // In this mode hosting finishes within the call: the status is idle and the console placed at
    // once, with no service to wait for.
    EXPECT_EQ(s->status, ONLINESESSION_IDLE);
    ASSERT_EQ(s->consoleCount, 1);
    EXPECT_EQ(s->hostIndex, 0);
    EXPECT_EQ(s->localIndex, 0);
    EXPECT_NE(s->serviceSession, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(OnlineSession_GetLocalConsole(s)->users[0].GetName()), reinterpret_cast<const char*>(u"Me"));
    s->Leave();
    EXPECT_EQ(s->consoleCount, 0);
    EXPECT_EQ(s->serviceSession, nullptr);
}

TEST_F(OnlineSessionTest, HostingWhileNotSignedInIsRefused)
{
    OnlineHost_SetMode(0);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    const HOST_RECORD record = {nullptr, nullptr, 2, 0, {0, 0}};
    s->Host(&record);
    // The refusal is read from the status, and no console may have been placed.
    EXPECT_EQ(s->status, ONLINESESSION_REFUSED);
    EXPECT_EQ(s->consoleCount, 0);
}

TEST_F(OnlineSessionTest, JoiningPlacesTheHostThenTheLocalConsole)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    ONLINE_GAME_RECORD found = {};
    found.gameId = 0xABCD;
    JOIN_RECORD join = {};
    join.found = &found;
    join.keyLow = 5;
    join.keyHigh = 1;
    join.capacity = 2;
    join.port = 1201;
    join.hostAddress = Address(50);
    ASSERT_EQ(s->Join(&join), 1);
    // The key's halves are joined as high * 2^32 + low, so 1 and 5 give 0x100000005.
    EXPECT_EQ(s->sessionKey, 0x100000005ull);
    EXPECT_EQ(s->serviceSessionId, 0xABCDu);
    ASSERT_EQ(s->consoleCount, 2);
    EXPECT_EQ(s->hostIndex, 0);
    EXPECT_EQ(s->localIndex, 1);
    EXPECT_EQ(OnlineSession_IsHost(s), 0);
    join.found = nullptr;
    // Without a found game there is nothing to join. A fresh session is used, since the first one
    // has already joined.
    EXPECT_EQ(OnlineSession_Create(ONLINESESSION_GAME, 2)->Join(&join), 0);
}

// ---- Records from other consoles ----

struct BAD_RECORD {
    const char* what;
    // Breaks a private copy of a good record in one way. It takes the vector itself because some
    // cases change its length.
    void (*spoil)(std::vector<uint8_t>* bytes);
    // Names the drop counter that must go up for this case, as a pointer to a member so that the
    // test can read it from the current counters.
    uint32_t ONLINESESSION_DROPS::*counter;
};

// Offsets in a record of two consoles, the first with one user "Ab".
constexpr size_t kCount = 30, kFirstConsole = 34, kFirstUsers = kFirstConsole + 468, kFirstUser = kFirstUsers + 4;

// Copied byte by byte because the fields are not aligned: the offsets 18, 30 and 34 are no
// multiples of 4.
void PutU32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }

// Each entry breaks one bound and leaves the rest of the record valid. The host index at offset 18
// is signed: -1 is allowed and means no host, so the lowest bad value is 0xFFFFFFFE, which is -2.
// The first console starts at 34, its user count is at 34 + 468 = 502 and its first user at 506.
const BAD_RECORD kBad[] = {
    {"eleven consoles", [](std::vector<uint8_t>* b) { PutU32(b, kCount, 11); }, &ONLINESESSION_DROPS::consoleCount},
    {"a console count past any table", [](std::vector<uint8_t>* b) { PutU32(b, kCount, 0x80000000u); }, &ONLINESESSION_DROPS::consoleCount},
    {"six users", [](std::vector<uint8_t>* b) { PutU32(b, kFirstUsers, 6); }, &ONLINESESSION_DROPS::userCount},
    {"a host index past the consoles", [](std::vector<uint8_t>* b) { PutU32(b, 18, 2); }, &ONLINESESSION_DROPS::indexes},
    {"a host index below -1", [](std::vector<uint8_t>* b) { PutU32(b, 18, 0xFFFFFFFEu); }, &ONLINESESSION_DROPS::indexes},
    {"a primary user index past the pads", [](std::vector<uint8_t>* b) { PutU32(b, kFirstConsole, 5); }, &ONLINESESSION_DROPS::indexes},
    {"a pad past the five", [](std::vector<uint8_t>* b) { PutU32(b, kFirstUser + 4, 9); }, &ONLINESESSION_DROPS::indexes},
    {"a name without its terminator",
     [](std::vector<uint8_t>* b) {
         // The record now ends right behind the two characters of the name, at 506 + 8 + 4 = 518,
         // so the reader meets the end of the data before any terminator.
         b->resize(kFirstUser + 8 + 4);
         (*b)[kFirstUser + 12 - 2] = 'x';
     },
     &ONLINESESSION_DROPS::strings},
    {"a name of seventeen characters",
     [](std::vector<uint8_t>* b) {
         std::vector<uint8_t> name(2 * 17, 'n');
         for (size_t i = 1; i < name.size(); i += 2) name[i] = 0;
         // Inserting 34 - 4 = 30 bytes puts 15 characters in front of "Ab", which makes 17, one
         // more than a name may have. The terminator is still in place, so only the length is
         // wrong.
         b->insert(b->begin() + kFirstUser + 8, name.begin(), name.end() - 4);  // "Ab" grows to 17
     },
     &ONLINESESSION_DROPS::strings},
    {"the same console twice",
     [](std::vector<uint8_t>* b) {
         // The first console takes 472 bytes and one user of 22, so the second starts at 34 + 494
         // = 528. Copying the four bytes of the address's identity makes both consoles the same
         // one.
         const size_t second = kFirstConsole + 472 + 22;
         std::memcpy(b->data() + second + 4, b->data() + kFirstConsole + 4, 4);
     },
     &ONLINESESSION_DROPS::indexes},
    {"a record cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 3); }, &ONLINESESSION_DROPS::truncated},
    {"a header cut short", [](std::vector<uint8_t>* b) { b->resize(20); }, &ONLINESESSION_DROPS::truncated},
};

TEST_F(OnlineSessionTest, ARecordThatBreaksABoundIsDroppedAndTheSessionIsUntouched)
{
    ONLINESESSION* source = OnlineSession_Create(ONLINESESSION_GAME, 1);
    Add(source, 7, {u"Ab"}, 1);
    Add(source, 8, {u"Cy"});
    const std::vector<uint8_t> good = Packed(source);
    // Checks the layout that the offsets above rely on: a header of 34 bytes and two consoles of
    // 494 each. Both names have two characters, so the consoles are equally long.
    ASSERT_EQ(good.size(), 34u + 494u + 494u);

    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 2);
    Add(s, 1, {u"Me"}, 1);
    Add(s, 3, {u"You"});
    RECORDER r;
    s->Attach(&r);
    const std::vector<uint8_t> before = Packed(s);
    for (const BAD_RECORD& bad : kBad) {
        std::vector<uint8_t> bytes = good;
        bad.spoil(&bytes);
        // Cleared for every case, so that a count of exactly 1 belongs to this record alone.
        OnlineSession_ClearDrops();
        ONLINE_MSG_READER rd = OnlineMsg_Reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(s->Unpack(&rd), 0) << bad.what;
        EXPECT_EQ(OnlineSession_GetDrops().*bad.counter, 1u) << bad.what;
        EXPECT_EQ(Packed(s), before) << bad.what;
        EXPECT_TRUE(r.events.empty()) << bad.what;
        EXPECT_EQ(s->localIndex, 0) << bad.what;
    }
    // The same session accepts the good record, so the refusals above were due to the broken
    // fields and not to the session's state.
    ONLINE_MSG_READER rd = OnlineMsg_Reader(good.data(), static_cast<uint32_t>(good.size()));
    EXPECT_EQ(s->Unpack(&rd), 1) << "the unspoilt record is taken";
}

TEST_F(OnlineSessionTest, AConsoleReceivedAgainReplacesItselfOnlyWhenAsked)
{
    ONLINESESSION* source = OnlineSession_Create(ONLINESESSION_GAME, 1);
    Add(source, 7, {u"Ab"}, 1);
    std::vector<uint8_t> bytes(1024);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes.data(), 1024);
    // Packs the console alone, without the session's header, which is the form ReceiveConsole
    // reads.
    bytes.resize(source->consoles[0].Pack(&w));

    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 2);
    ONLINE_MSG_READER rd = OnlineMsg_Reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ONLINECONSOLE* c = s->ReceiveConsole(&rd, 0);
    ASSERT_NE(c, nullptr);
    RECORDER r;
    s->Attach(&r);
    // A reader is used up by a call, so each attempt needs a new one over the same bytes.
    rd = OnlineMsg_Reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(s->ReceiveConsole(&rd, 0), nullptr);
    EXPECT_TRUE(r.events.empty());
    rd = OnlineMsg_Reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // With the flag set the console is removed and read again into the same place, so the pointer
    // and the count stay the same. Observers hear the removal first, the console before its user,
    // and then the adding, the user before its console.
    EXPECT_EQ(s->ReceiveConsole(&rd, 1), c);
    EXPECT_EQ(s->consoleCount, 1);
    EXPECT_EQ(r.Kinds(), (std::vector<uint32_t>{CONSOLE_REMOVED, USER_REMOVED, USER_ADDED, CONSOLE_ADDED}));
}

}  // namespace
