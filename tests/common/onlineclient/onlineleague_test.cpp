// The client's league store: listed and browsed leagues, removal that keeps every slot's tables
// apart, standings counted from the games' result codes, members leaving, pushed league events,
// and every table bounded by the store's capacities (what does not fit dropped and counted).
#include "common/code/onlineclient/onlineleague.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/onlineclient/onlineaccount.h"

namespace {

// Copies of the events passed to the callback, in order. They are kept in a global because the
// callback registered in SetUp captures nothing.
struct EVENT_LOG {
    std::vector<ONLINE_LEAGUE_EVENT> events;
};
EVENT_LOG g_log;

class LeagueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bounds tested below come from three of these numbers: 30 team slots to a league, 15
        // sub-entries to a team and 75 settings to a league. Changing one of them means changing
        // the loops and counts that go one past it.
        ASSERT_EQ(OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75), 1);
        g_log = EVENT_LOG{};
        OnlineLeague_SetEventCallback([](const ONLINE_LEAGUE_EVENT* e) { g_log.events.push_back(*e); });
    }
    void TearDown() override { OnlineLeague_FreeStore(); }

    // Values follow from the handle, so a league that turns up in the wrong slot can be
    // recognised: handle 30 gets id 0x101E and the letter E, as 30 % 26 is 4. The braces zero the
    // whole record, which is what terminates the name, since the loop copies no zero.
    static ONLINE_LEAGUE Description(uint32_t handle, uint16_t members = 4, uint8_t status = 4)
    {
        ONLINE_LEAGUE l{};
        l.handle = handle;
        l.id = 0x1000u + handle;
        l.memberCount = members;
        l.maxMembers = 8;
        l.status = status;
        l.type = 1;
        l.byte3 = 4;
        const std::u16string name = u"League " + std::u16string(1, static_cast<char16_t>(u'A' + handle % 26));
        for (size_t i = 0; i < name.size(); ++i) l.name[i] = name[i];
        return l;
    }
    // A league of `n` team slots, team index t held by user 100 + t.
    static uint32_t Put(uint32_t handle, int32_t n = 4, uint8_t status = 4)
    {
        const ONLINE_LEAGUE d = Description(handle, static_cast<uint16_t>(n), status);
        // A refused description makes Put return 0 instead of the handle, before any team is set.
        // Tests can therefore compare its result with the handle, or expect 0 when the store is
        // full.
        if (!OnlineLeague_Store(&d)) return 0;
        std::vector<ONLINE_LEAGUE_TEAM> teams(static_cast<size_t>(n));
        for (int32_t t = 0; t < n; ++t) {
            teams[static_cast<size_t>(t)].team = static_cast<uint16_t>(t);
            teams[static_cast<size_t>(t)].userId = 100u + static_cast<uint64_t>(t);
            // An owner name that is not empty, so that a later change to "[NoUser]" or to an empty
            // name can be seen.
            teams[static_cast<size_t>(t)].ownerName[0] = u'M';
        }
        OnlineLeague_SetTeams(handle, teams.data(), n);
        return handle;
    }
    // The result byte holds the first team's code in its high half and the second team's in its
    // low half: 0x17 is code 1 for the first and code 7 for the second. 0 is a game without a
    // result.
    static ONLINE_LEAGUE_GAME Game(uint32_t id, uint16_t first, uint16_t second, uint8_t result, uint8_t kind = 4)
    {
        ONLINE_LEAGUE_GAME g{};
        g.gameId = id;
        g.firstTeam = first;
        g.secondTeam = second;
        g.result = result;
        g.kind = kind;
        return g;
    }
    // Takes the game by reference so that a temporary from Game can be passed, which the store's
    // pointer parameter would not allow directly.
    static int32_t Add(uint32_t league, const ONLINE_LEAGUE_GAME& game) { return OnlineLeague_AddGame(league, &game); }
    // A pushed event's payload: code, second word, handle, then the event's own fields.
    struct EVENT {
        std::vector<uint8_t> b;
        EVENT(uint32_t code, uint32_t second, uint32_t handle) { U32(code).U32(second).U32(handle); }
        // push_back returns nothing, so the comma yields the object itself and the calls can be
        // chained. The cast keeps the low byte alone, which the wider writers rely on.
        EVENT& U8(uint32_t v) { return b.push_back(static_cast<uint8_t>(v)), *this; }
        // Low byte first: 0x1234 goes out as 34 12. U32 and U64 build on this, so the whole
        // payload has the same byte order whatever machine runs the test.
        EVENT& U16(uint32_t v) { return U8(v).U8(v >> 8); }
        EVENT& U32(uint32_t v) { return U16(v).U16(v >> 16); }
        EVENT& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
        EVENT& Wide(const std::u16string& s)
        {
            // Two bytes to a unit and a zero unit to end the string; no length is written in
            // front.
            for (char16_t c : s) U16(c);
            return U16(0);
        }
        int32_t Apply() const { return OnlineLeague_ApplyEvent(b.data(), static_cast<uint32_t>(b.size())); }
    };
};

TEST_F(LeagueStoreTest, ABrowsedLeagueTakesTheLastSlotAndIsFoundAfterTheListed)
{
    ASSERT_EQ(Put(11), 11u);
    ASSERT_EQ(Put(12), 12u);
    // Storing leagues one by one does not mark the list as received: its status stays empty and it
    // is not ready, although two leagues can already be found.
    EXPECT_EQ(OnlineLeague_GetListStatus(), ONLINE_LEAGUE_LIST_EMPTY);
    EXPECT_EQ(OnlineLeague_IsListReady(), 0);
    int32_t browsing = 0;
    // With a browsing pointer set, the next leagues stored go to the slot set aside for browsing
    // and not into the user's list, so the listed count stays at 2 below.
    OnlineLeague_SetBrowsing(&browsing);
    ASSERT_EQ(Put(30), 30u);
    uint32_t listed[ONLINE_LEAGUE_LISTED] = {};
    EXPECT_EQ(OnlineLeague_ListHandles(3, 0, listed), 2) << "the browsed league is not one of the user's";
    ASSERT_NE(OnlineLeague_Find(30), nullptr);
    EXPECT_EQ(OnlineLeague_GetId(30), 0x1000u + 30);
    EXPECT_EQ(OnlineLeague_GetMemberCount(30), 4);
    // A second browsed league replaces the first.
    ASSERT_EQ(Put(31), 31u);
    EXPECT_EQ(OnlineLeague_Find(30), nullptr);
    // Put gives team index t to user 100 + t, so index 2 must be user 102: the teams were set on
    // the league that replaced the browsed one.
    EXPECT_EQ(OnlineLeague_GetTeamUser(31, 2), 102u);
    OnlineLeague_Remove(31);
    EXPECT_EQ(OnlineLeague_Find(31), nullptr);
    // Without an array to fill, the call just counts.
    EXPECT_EQ(OnlineLeague_ListHandles(3, 0, nullptr), 2);
}

TEST_F(LeagueStoreTest, RemovingTheFirstOfThreeMovesTheThirdInAndKeepsEveryLeaguesTablesApart)
{
    for (uint32_t h : {1u, 2u, 3u}) ASSERT_EQ(Put(h), h);
    // The game ids 10, 20 and 30 name their league, so a table that ends up under the wrong handle
    // gives itself away.
    for (uint32_t h : {1u, 2u, 3u}) ASSERT_EQ(Add(h, Game(h * 10, 0, 1, 0x10)), 1);
    OnlineLeague_Remove(1);
    uint32_t listed[ONLINE_LEAGUE_LISTED] = {};
    ASSERT_EQ(OnlineLeague_ListHandles(3, 0, listed), 2);
    // Removal fills the gap with the last league instead of moving the others up. The order of the
    // list is therefore not kept, and a position remembered from before a removal may mean another
    // league.
    EXPECT_EQ(listed[0], 3u) << "the former third fills the first slot";
    EXPECT_EQ(listed[1], 2u);
    EXPECT_NE(OnlineLeague_FindGame(3, 30), nullptr) << "it carries its own games";
    EXPECT_EQ(OnlineLeague_FindGame(3, 10), nullptr);
    // A league stored now takes the freed slot's tables, which were emptied.
    ASSERT_EQ(Put(4), 4u);
    EXPECT_EQ(OnlineLeague_FindGame(4, 10), nullptr);
    const ONLINE_LEAGUE* a = OnlineLeague_Find(2);
    const ONLINE_LEAGUE* b = OnlineLeague_Find(3);
    const ONLINE_LEAGUE* c = OnlineLeague_Find(4);
    // A move that copied the league record but left two slots pointing at one table would pass the
    // lookups until the next write. Comparing the pointers pair by pair catches it directly.
    EXPECT_NE(a->games, b->games);
    EXPECT_NE(b->games, c->games);
    EXPECT_NE(a->games, c->games);
    EXPECT_NE(a->teams[0].subEntries, b->teams[0].subEntries);
    ASSERT_EQ(Add(4, Game(40, 0, 1, 0)), 1);
    EXPECT_EQ(OnlineLeague_FindGame(3, 40), nullptr) << "a game of one league never shows in another";
}

TEST_F(LeagueStoreTest, ResultCodesGiveWinsLossesAndCode7Counts)
{
    // Each team's half of the result is read on its own. Code 1 is a win, codes 2 and 7 are
    // losses, and 7 is counted separately as well; 0 counts for nothing. So 0x17 gives the first
    // team a win and the second a loss and a code 7, and 0x71 is the mirror image.
    const struct {
        uint8_t result;
        uint16_t firstWins, firstLosses, firstCode7, secondWins, secondLosses, secondCode7;
    } cases[] = {
        {0x17, 1, 0, 0, 0, 1, 1},
        {0x71, 0, 1, 1, 1, 0, 0},
        {0x21, 0, 1, 0, 1, 0, 0},
        {0x00, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case begins from an empty store, so the single game added below is the one game
        // counted.
        OnlineLeague_ResetStore();
        ASSERT_EQ(Put(5, 2), 5u);
        const ONLINE_LEAGUE_GAME g = Game(1, 0, 1, c.result);
        ASSERT_EQ(OnlineLeague_AddGame(5, &g), 1);
        OnlineLeague_RecountStandings(5);
        const ONLINE_LEAGUE_TEAM* first = OnlineLeague_FindTeamByIndex(5, 0);
        const ONLINE_LEAGUE_TEAM* second = OnlineLeague_FindTeamByIndex(5, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The cast makes the code print as a number; a uint8_t would be written to the stream as a
        // character.
        EXPECT_EQ(first->wins, c.firstWins) << std::hex << int(c.result);
        EXPECT_EQ(first->losses, c.firstLosses) << std::hex << int(c.result);
        EXPECT_EQ(first->code7Count, c.firstCode7) << std::hex << int(c.result);
        EXPECT_EQ(second->wins, c.secondWins) << std::hex << int(c.result);
        EXPECT_EQ(second->losses, c.secondLosses) << std::hex << int(c.result);
        EXPECT_EQ(second->code7Count, c.secondCode7) << std::hex << int(c.result);
    }
    // A game whose second team holds no slot is skipped.
    OnlineLeague_ResetStore();
    ASSERT_EQ(Put(5, 2), 5u);
    // The code would give team 0 a win if the game were counted. Team 9 has no slot in this league
    // of two, so the wins must stay at 0.
    const ONLINE_LEAGUE_GAME stray = Game(2, 0, 9, 0x10);
    OnlineLeague_AddGame(5, &stray);
    OnlineLeague_RecountStandings(5);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(5, 0)->wins, 0);
}

TEST_F(LeagueStoreTest, AMemberLeavingAFormingLeagueShortensItsTeamsElseTheSlotStaysWithoutAUser)
{
    // Status 0 is the forming league of this test and status 4 the one already under way. The same
    // call removes the slot in the first and keeps it in the second.
    ASSERT_EQ(Put(6, 4, 0), 6u);
    OnlineLeague_RemoveMember(6, 101);
    EXPECT_EQ(OnlineLeague_GetMemberCount(6), 3);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(6, 1), nullptr);
    // After the removal, position 1 holds team 2, so a position in the table and a team index are
    // no longer the same. FindTeamByIndex goes by the team field.
    EXPECT_EQ(OnlineLeague_GetTeams(6)[1].team, 2) << "later slots move up";

    ASSERT_EQ(Put(7, 4, 4), 7u);
    OnlineLeague_RemoveMember(7, 101);
    EXPECT_EQ(OnlineLeague_GetMemberCount(7), 4);
    const ONLINE_LEAGUE_TEAM* left = OnlineLeague_FindTeamByIndex(7, 1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->userId, 0u);
    EXPECT_EQ(std::u16string(left->ownerName), u"[NoUser]");

    // The event of a member who left clears the name instead.
    ASSERT_EQ(EVENT(6, 0, 7).U64(102).Apply(), 1);
    const ONLINE_LEAGUE_TEAM* gone = OnlineLeague_FindTeamByIndex(7, 2);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->userId, 0u);
    EXPECT_EQ(gone->ownerName[0], 0);
}

TEST_F(LeagueStoreTest, EveryTableIsBoundedAndWhatDoesNotFitIsDroppedAndCounted)
{
    ASSERT_EQ(Put(8, 30), 8u);
    // A description announcing 31 members is refused whole: the league stays as it was.
    ONLINE_LEAGUE big = Description(8, 31);
    // A different status from the stored one, so a description that was refused only after being
    // partly copied would be noticed by the status check below.
    big.status = 5;
    EXPECT_EQ(OnlineLeague_Store(&big), 0);
    EXPECT_EQ(OnlineLeague_GetDrops().refused, 1u);
    EXPECT_EQ(OnlineLeague_GetMemberCount(8), 30);
    EXPECT_EQ(OnlineLeague_GetStatus(8), 4);
    ONLINE_LEAGUE wide = Description(8, 4);
    wide.maxMembers = 31;
    EXPECT_EQ(OnlineLeague_Store(&wide), 0) << "nor may it promise more seats than it can hold";

    // One more than the league's 30 slots. The call returns how many it kept, and the one left
    // over is counted.
    std::vector<ONLINE_LEAGUE_TEAM> teams(31);
    for (size_t t = 0; t < teams.size(); ++t) teams[t].team = static_cast<uint16_t>(t);
    EXPECT_EQ(OnlineLeague_SetTeams(8, teams.data(), 31), 30);
    EXPECT_EQ(OnlineLeague_GetDrops().teams, 1u);

    // The settings are given keys but keep the value 0, so reading key 74 gives 0 for a stored
    // setting, while -1 stands for a key that is not there.
    std::vector<ONLINE_LEAGUE_SETTING> settings(76);
    for (size_t s = 0; s < settings.size(); ++s) settings[s].key = static_cast<uint16_t>(s);
    EXPECT_EQ(OnlineLeague_SetSettings(8, settings.data(), 76), 75);
    EXPECT_EQ(OnlineLeague_GetSettingCount(8), 75);
    EXPECT_EQ(OnlineLeague_GetDrops().settings, 1u);
    EXPECT_EQ(OnlineLeague_GetSetting(8, 74), 0);
    EXPECT_EQ(OnlineLeague_GetSetting(8, 75), -1) << "the 76th was never stored";

    for (uint32_t i = 0; i < ONLINE_LEAGUE_MAX_GAMES; ++i) {
        // The first 1,230 games are of kind 4 and the rest of kind 5. The counts below, 1,230 and
        // 105, add up to the table's 1,335, and the first game of kind 5 has id 1231 because ids
        // start at 1.
        const ONLINE_LEAGUE_GAME g = Game(i + 1, 0, 1, 0, i < 1230 ? 4 : 5);
        ASSERT_EQ(OnlineLeague_AddGame(8, &g), 1) << i;
    }
    const ONLINE_LEAGUE_GAME extra = Game(5000, 0, 1, 0, 5);
    EXPECT_EQ(OnlineLeague_AddGame(8, &extra), 0) << "the 1,336th game";
    EXPECT_EQ(OnlineLeague_GetDrops().games, 1u);
    EXPECT_EQ(OnlineLeague_GetKind4Count(8), 1230);
    EXPECT_EQ(OnlineLeague_GetKind5Count(8), 105);
    EXPECT_EQ(OnlineLeague_GetFirstKind5Game(8)->gameId, 1231u);
    // Game 7 was added with kind 4, and this one says kind 5. It is replaced where it stands, so
    // the kind 4 count does not drop; moving it by its new kind would shift the point at which the
    // kind 5 games begin.
    const ONLINE_LEAGUE_GAME again = Game(7, 2, 3, 0x10, 5);
    EXPECT_EQ(OnlineLeague_AddGame(8, &again), 1) << "a known game id is replaced, even with the table full";
    EXPECT_EQ(OnlineLeague_FindGame(8, 7)->firstTeam, 2);
    EXPECT_EQ(OnlineLeague_GetKind4Count(8), 1230) << "and keeps its kind's run";

    for (uint16_t k = 0; k < 16; ++k) {
        // Keys 0 to 14 fill the fifteen places of team slot 0, and key 15 is refused. Had it been
        // written beyond them into the next slot's entries, that slot's first key could read 15
        // instead of 0.
        const ONLINE_LEAGUE_SUB_ENTRY e = {k, {1, 2, 3, 4}};
        EXPECT_EQ(OnlineLeague_SetTeamSubEntry(8, 0, &e), k < 15 ? 1 : 0) << k;
    }
    EXPECT_EQ(OnlineLeague_GetDrops().subEntries, 1u);
    EXPECT_EQ(OnlineLeague_GetTeams(8)[0].subEntryCount, 15u);
    EXPECT_EQ(OnlineLeague_GetTeams(8)[1].subEntries[0].key, 0) << "the next slot's entries are untouched";

    // Eleven leagues: the eleventh is not listed.
    OnlineLeague_ResetStore();
    // Ten leagues fill the user's list. The eleventh is refused while its description is being
    // stored, so Put returns 0 and the drop is counted under leagues.
    for (uint32_t h = 1; h <= 10; ++h) ASSERT_EQ(Put(h), h);
    EXPECT_EQ(OnlineLeague_IsListFull(), 1);
    EXPECT_EQ(Put(11), 0u);
    EXPECT_EQ(OnlineLeague_Find(11), nullptr);
    EXPECT_EQ(OnlineLeague_GetDrops().leagues, 1u);
}

TEST_F(LeagueStoreTest, PushedEventsChangeTheLeagueAndReachTheEventCallback)
{
    ASSERT_EQ(Put(9, 2), 9u);
    // 1: status and phase, two slots appended, the second id, one sub-entry.
    ASSERT_EQ(EVENT(1, 77, 9).U8(0).U8(0).U8(2).U8(1).U32(2).U16(5).U16(6).U64(0xABCDu).U32(1)
                  .U16(5).U16(40).U8(1).U8(2).U8(3).U8(4).Apply(), 1);
    // The fields after the handle are read in this order: two bytes, the status, the phase, a
    // count with that many team indexes, the second id, and a count of sub-entries, each with its
    // team, key and four values.
    EXPECT_EQ(OnlineLeague_GetStatus(9), 2);
    EXPECT_EQ(OnlineLeague_GetPhase(9), 1);
    // The league began with two teams, and the event adds 5 and 6 to them without replacing the
    // list.
    EXPECT_EQ(OnlineLeague_GetMemberCount(9), 4);
    EXPECT_EQ(OnlineLeague_GetSecondId(9), 0xABCDu);
    ASSERT_NE(OnlineLeague_FindTeamSubEntry(9, 40), nullptr);
    // The callback gets the three header words back: code, second word and handle. The event's own
    // fields have to be read from the store.
    ASSERT_EQ(g_log.events.size(), 1u);
    EXPECT_EQ(g_log.events[0].handle, 9u);
    EXPECT_EQ(g_log.events[0].secondWord, 77u);
    EXPECT_EQ(g_log.events[0].code, 1u);

    // 2: the revision and two games.
    ASSERT_EQ(EVENT(2, 0, 9).U8(3).U8(0).U8(0).U8(4).U8(0).U32(2)
                  .U32(501).U8(4).U8(1).U8(0).U8(1).U16(0).U16(1)
                  .U32(502).U8(4).U8(1).U8(0).U8(2).U16(5).U16(6).Apply(), 1);
    EXPECT_EQ(OnlineLeague_GetRevision(9), 3);
    // Both games carry kind 4 in the byte after their id. Game 501 is between teams 0 and 1, which
    // the result events below build on.
    EXPECT_EQ(OnlineLeague_GetKind4Count(9), 2);

    // 10: a result with the service clock's moment; 15 clears it and recounts.
    ASSERT_EQ(EVENT(10, 0, 9).U32(501).U32(98).U8(1).U32(90).U8(7).U8(0).Apply(), 1);
    // The event gives the codes 1 and 7 in separate bytes, and the store packs them as 1 * 16 + 7
    // = 0x17.
    EXPECT_EQ(OnlineLeague_FindGame(9, 501)->result, 0x17);
    EXPECT_EQ(OnlineLeague_FindGame(9, 501)->value1, 98u);
    // The test asks for this recount itself. After event 15 it does not, and the win is gone all
    // the same, because that event recounts on its own.
    OnlineLeague_RecountStandings(9);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(9, 0)->wins, 1);
    ASSERT_EQ(EVENT(15, 0, 9).U32(501).Apply(), 1);
    EXPECT_EQ(OnlineLeague_FindGame(9, 501)->result, 0);
    EXPECT_EQ(OnlineLeague_FindTeamByIndex(9, 0)->wins, 0);

    // 5: a user takes a new slot while the league has room; an owner name is kept to 16.
    ASSERT_EQ(EVENT(5, 0, 9).U16(7).U64(333).Wide(u"A name much longer than sixteen").Apply(), 1);
    EXPECT_EQ(OnlineLeague_GetMemberCount(9), 5);
    // Exactly 16 units are kept, and the stored name is still terminated, as building a string
    // from it requires. The event as a whole is accepted despite the long name.
    EXPECT_EQ(std::u16string(OnlineLeague_FindTeamByIndex(9, 7)->ownerName), u"A name much long");

    // 16: the full description; an unknown game id ends an event without a callback.
    const size_t before = g_log.events.size();
    // A result of 1 says that the payload was whole, not that anything changed: game 999 is not in
    // the league, so the event ends quietly and the callback is not called.
    ASSERT_EQ(EVENT(14, 0, 9).U32(999).U8(1).U8(1).U16(2008).U8(1).U8(1).U32(0).Apply(), 1);
    EXPECT_EQ(g_log.events.size(), before);
    ASSERT_EQ(EVENT(16, 0, 9).Apply(), 1);
    EXPECT_EQ(OnlineLeague_TestFlag(9, 31), 1);
    // An unknown league: no effect, no callback; a cut event is refused.
    ASSERT_EQ(EVENT(9, 0, 4444).U8(0).U8(0).U8(7).U8(0).Apply(), 1);
    // The one added event is 16. The event for the unknown handle 4444 was accepted but did not
    // reach the callback.
    EXPECT_EQ(g_log.events.size(), before + 1);
    // The same event as the one above, but with one of its four bytes. Too short a payload is the
    // case that answers 0, and it has to be noticed before anything is stored.
    EXPECT_EQ(EVENT(9, 0, 9).U8(0).Apply(), 0);
    EXPECT_EQ(OnlineLeague_GetStatus(9), 4) << "the cut event changed nothing";
    // 4: the league is removed.
    ASSERT_EQ(EVENT(4, 0, 9).Apply(), 1);
    EXPECT_EQ(OnlineLeague_Find(9), nullptr);
}

TEST_F(LeagueStoreTest, ListedLeaguesFilterByTypeAndTheirFourthWord)
{
    // Three leagues of type 1 at first; b then becomes type 2 and c gets a fourth word of 1, so
    // each filter below has a different set to pick out.
    ONLINE_LEAGUE a = Description(1), b = Description(2), c = Description(3);
    b.type = 2;
    c.word4 = 1;
    for (const ONLINE_LEAGUE* l : {&a, &b, &c}) ASSERT_EQ(OnlineLeague_Store(l), 1);
    uint32_t out[ONLINE_LEAGUE_LISTED] = {};
    // The type argument works like a bit mask: 3 takes types 1 and 2, and 2 takes type 2 alone.
    // The fourth word must match exactly, so c is missing here and is the sole match when 1 is
    // asked for.
    EXPECT_EQ(OnlineLeague_ListHandles(3, 0, out), 2);
    EXPECT_EQ(OnlineLeague_ListHandles(2, 0, out), 1);
    EXPECT_EQ(out[0], 2u);
    EXPECT_EQ(OnlineLeague_ListHandles(3, 1, out), 1);
    EXPECT_EQ(out[0], 3u);
    // For type 1 the number comes from byte3, 4 - 1 = 3. For type 2 it comes from maxMembers, 8 -
    // 1 = 7.
    EXPECT_EQ(OnlineLeague_GetDerivedCount(1), 3) << "playoff teams less one";
    EXPECT_EQ(OnlineLeague_GetDerivedCount(2), 7) << "a tournament: every seat less one";
    // For an unknown handle the numbers answer -1 and the name answers null, so a caller has to
    // test for both before using them.
    EXPECT_EQ(OnlineLeague_GetCount1(99), -1);
    EXPECT_EQ(OnlineLeague_GetName(99), nullptr);
    // 1 is therefore no proof that the league exists. For a known one it means that status or
    // phase differed; the call below sets what is already there and gets 0.
    EXPECT_EQ(OnlineLeague_SetStatus(99, 1, 1), 1) << "an unknown league reports a change";
    EXPECT_EQ(OnlineLeague_SetStatus(1, 4, 0), 0);
}

}  // namespace
