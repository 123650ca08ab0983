// The league data cache builds a kind once per league until a notice or a league change makes
// it stale, rebuilds in the league's own slot, and shares a kind's slots among leagues.
#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/online/onlineticker.h"
#include "common/code/onlineclient/onlinefeeds.h"

#include "tests/common/leaguedata/league_fixture.h"

namespace {

using LeagueCache = LeagueTest;

// Equal pointers alone prove little, since a rebuild lands in the same slot and gives the same
// address. The build counter is what tells a cached answer from a new build.
TEST_F(LeagueCache, AKindAskedTwiceIsBuiltOnceUntilANotice)
{
    const uint32_t league = Install(SeasonLeague(4));
    OnlineLeague_SetCurrent(league);
    const LEAGUEDATA_TEAMLIST* first = OnlineLeague_GetTeams();
    // Taken as a baseline after the first request, so the later checks are differences: no more
    // builds for the second request, one more after the notice.
    const uint32_t builds = LeagueCache_GetBuildCount(LEAGUE_CACHE_TEAMS);
    const LEAGUEDATA_TEAMLIST* second = OnlineLeague_GetTeams();
    EXPECT_EQ(first, second);
    EXPECT_EQ(LeagueCache_GetBuildCount(LEAGUE_CACHE_TEAMS), builds) << "a fresh slot answers without building";
    const int32_t slot = LeagueCache_GetLastSlot(LEAGUE_CACHE_TEAMS);
    EXPECT_EQ(slot, 6);

    // The notice carries the league's handle first. It only marks the slot stale; the rebuild
    // waits for the next OnlineLeague_GetTeams.
    LEAGUE_NOTICE notice = {league, 0, 4};
    LeagueCache_OnNotice(&notice);
    EXPECT_EQ(LeagueCache_IsSlotStale(slot), 1);
    EXPECT_EQ(OnlineLeague_GetTeams(), first);
    EXPECT_EQ(LeagueCache_GetBuildCount(LEAGUE_CACHE_TEAMS), builds + 1) << "a notice makes the next request rebuild";
    EXPECT_EQ(LeagueCache_GetLastSlot(LEAGUE_CACHE_TEAMS), slot) << "in the same slot";
    // The pointer from before the notice now reads the rebuilt list, so a caller that holds one
    // across a notice may find other contents behind it.
    EXPECT_EQ(first->GetCount(), 4);
}

TEST_F(LeagueCache, AThirdLeagueTakesAStaleSlotElseARandomOne)
{
    const uint32_t a = Install(SeasonLeague(2));
    const uint32_t b = Install(SeasonLeague(3));
    const uint32_t c = Install(SeasonLeague(4));
    // This kind has two slots, 8 and 9. After the fixture's reset neither has an owner, and they
    // are handed out in that order.
    OnlineLeague_GetMyUserOf(a);
    OnlineLeague_GetMyUserOf(b);
    EXPECT_EQ(LeagueCache_GetSlotOwner(8), a);
    EXPECT_EQ(LeagueCache_GetSlotOwner(9), b);
    OnlineLeague_GetMyUserOf(a);
    // One build each for the first two leagues; the repeated request in between adds none, so the
    // total stays at 2.
    EXPECT_EQ(LeagueCache_GetBuildCount(LEAGUE_CACHE_MY_USER), 2u) << "both results stay cached";

    // Marking just one league's slot stale makes the choice predictable: the third league must
    // take slot 9 and leave the fresh slot 8 alone.
    LeagueCache_InvalidateKind(LEAGUE_CACHE_MY_USER, b);
    OnlineLeague_GetMyUserOf(c);
    EXPECT_EQ(LeagueCache_GetSlotOwner(9), c) << "the stale slot of another league is reused";
    EXPECT_EQ(LeagueCache_GetSlotOwner(8), a);

    // Both slots fresh: one of the two, whichever the draw picks.
    OnlineLeague_GetMyUserOf(b);
    // Slots 8 and 9 are both fresh here and neither belongs to the league asked for, so the victim
    // is random. The test reads back which slot was used instead of expecting a fixed one.
    const int32_t slot = LeagueCache_GetLastSlot(LEAGUE_CACHE_MY_USER);
    EXPECT_TRUE(slot == 8 || slot == 9) << slot;
    EXPECT_EQ(LeagueCache_GetSlotOwner(slot), b);
}

TEST_F(LeagueCache, ResetFreesEverySlot)
{
    const uint32_t league = Install(SeasonLeague(4));
    OnlineLeague_GetUsersOf(league);
    // Raised by hand so that the reset has a busy state to clear.
    LeagueCache_SetBusy(1);
    LeagueCache_Reset();
    EXPECT_EQ(LeagueCache_IsBusy(), 0);
    // A freed slot has owner 0 and also counts as stale, so the next request has to build. The
    // walk begins at slot 1 and checks nothing about slot 0.
    for (int32_t s = 1; s < LEAGUE_CACHE_SLOTS; ++s) {
        EXPECT_EQ(LeagueCache_GetSlotOwner(s), 0u);
        EXPECT_EQ(LeagueCache_IsSlotStale(s), 1);
    }
    // The earlier request named its league by handle; this one goes through the current league,
    // which the test never sets.
    EXPECT_EQ(OnlineLeague_GetUsers(), nullptr) << "no current league, no list";
}

TEST_F(LeagueCache, SeasonScaleDividesEightyTwoByTheSeasonLength)
{
    EXPECT_EQ(OnlineLeague_GetSeasonScale(), 1u) << "without a current league";
    // The scale is a whole-number division with the remainder dropped: 82 / 15 gives 5 and 82 / 30
    // gives 2. A length of 0 has to answer 1, as there is nothing to divide by.
    const struct {
        uint16_t games;
        uint32_t scale;
    } cases[] = {{10, 8}, {15, 5}, {20, 4}, {30, 2}, {40, 2}, {82, 1}, {0, 1}};
    for (const auto& c : cases) {
        auto entry = SeasonLeague(2);
        entry->seasonLength = c.games;
        // Emptying the store leaves one league in it per case. Install still counts its handle up,
        // so no two cases share a handle.
        OnlineLeague_ResetStore();
        OnlineLeague_SetCurrent(Install(entry));
        EXPECT_EQ(OnlineLeague_GetSeasonScale(), c.scale) << c.games << " games";
    }
    // The argument is not a number of games: 0 stands for seven, 1 for one and 3 for five.
    EXPECT_EQ(OnlineLeague_SeriesGames(0), 7);
    EXPECT_EQ(OnlineLeague_SeriesGames(1), 1);
    EXPECT_EQ(OnlineLeague_SeriesGames(3), 5);
}

TEST_F(LeagueCache, PredicatesReadTheStatusAndType)
{
    auto entry = SeasonLeague(4);
    // Status and step are read together: playoffs at step 0 are starting, and at step 1 they are
    // underway.
    entry->status = LEAGUE_STATUS_PLAYOFFS;
    entry->statusStep = 0;
    const uint32_t league = Install(entry);
    EXPECT_TRUE(OnlineLeague_IsPlayoffsStarting(league));
    EXPECT_FALSE(OnlineLeague_IsPlayoffsUnderway(league));
    // The status stays the same and only the step moves from 0 to 1, which is enough to turn both
    // answers round.
    OnlineLeague_SetStatus(league, LEAGUE_STATUS_PLAYOFFS, 1);
    EXPECT_TRUE(OnlineLeague_IsPlayoffsUnderway(league));
    EXPECT_FALSE(OnlineLeague_IsTournament(league));
    EXPECT_FALSE(OnlineLeague_IsTournament(0));
    // Install counts handles upward and ran once here, so the next number belongs to no league.
    // Such a handle, like 0 above, gets a plain false.
    EXPECT_FALSE(OnlineLeague_IsRegularSeason(league + 1)) << "a handle that names no league";
    EXPECT_TRUE(OnlineLeague_IsFull(league)) << "four members of a limit of four";
    // SeasonLeague seats the user first, which makes this league the user's; no current league is
    // needed for it.
    EXPECT_TRUE(OnlineLeague_IsMine(league));
    EXPECT_EQ(OnlineLeague_CountMine(), 1);
}

TEST_F(LeagueCache, TheNoticeQueueIsARingOfThirty)
{
    // The sevens are markers: they would change if popping from an empty queue wrote to the
    // record.
    LEAGUE_NOTICE out = {7, 7, 7};
    LeagueNotices_Pop(&out);
    EXPECT_EQ(out.league, 7u) << "a pop from an empty queue leaves the record";
    EXPECT_EQ(LeagueNotices_GetCount(), 0);
    // The 31st push, with i = 30, is dropped and does not push out the oldest notice, so the pops
    // below return 0 to 29 in order.
    for (uint32_t i = 0; i < 31; ++i) {
        LEAGUE_NOTICE n = {i, i * 2, i % 13};
        LeagueNotices_Push(&n);
    }
    EXPECT_TRUE(LeagueNotices_IsFull());
    EXPECT_EQ(LeagueNotices_GetCount(), 30) << "a full queue takes no more";
    for (uint32_t i = 0; i < 30; ++i) {
        LeagueNotices_Pop(&out);
        EXPECT_EQ(out.league, i);
    }
    EXPECT_TRUE(LeagueNotices_IsEmpty());
    // This holds only if reading began at position 0 and the pop from the empty queue did not move
    // it; 30 steps round a ring of 30 then end where they began.
    EXPECT_EQ(LeagueNotices_GetReadPosition(), 0) << "30 pops bring the read position round";
}

TEST_F(LeagueCache, TheRecordKeepsPendingAndNoticeType)
{
    // No league is installed under this handle; the record keeps the number without needing a
    // stored league.
    OnlineLeague_SetCurrent(0x4C00);
    // Keeping the current league as pending also raises the clear-on-leave flag, checked next.
    EXPECT_EQ(OnlineLeague_KeepCurrentAsPending(), 1);
    EXPECT_EQ(OnlineLeague_GetRecordFlag(LEAGUE_FLAG_CLEAR_ON_LEAVE), 1);
    // Taking empties the field, so a second take answers 0. The notice type below works the same
    // way.
    EXPECT_EQ(OnlineLeague_TakePending(), 0x4C00u);
    EXPECT_EQ(OnlineLeague_TakePending(), 0u);
    OnlineLeague_SetNoticeType(9);
    EXPECT_EQ(OnlineLeague_TakeNoticeType(), 9);
    EXPECT_EQ(OnlineLeague_TakeNoticeType(), 0);
}

}  // namespace

namespace {

// Before a league's season is loaded into the league mode every roster team of its team list
// starts a clean season block; teams outside the league keep theirs.
TEST_F(LeagueCache, RefreshingTheTeamsClearsTheirSeasonBlocks)
{
    ASSERT_EQ(LoadRoster(6), 1);
    // Every team gets nonzero values, in a counter and in a byte. The league will hold teams 0 to
    // 3, which leaves 4 and 5 to show that outsiders are not cleared.
    for (int32_t t = 0; t < 6; ++t) {
        Roster_GetTeam(t)->seasonCounters[0] = 9;
        Roster_GetTeam(t)->seasonBytes[3] = 4;
    }
    // The result is 1 whether or not teams were cleared, so the season values have to be checked
    // as well.
    EXPECT_EQ(OnlineLeague_RefreshTeams(), 1) << "without a current league there is nothing to clear";
    EXPECT_EQ(Roster_GetTeam(0)->seasonCounters[0], 9);
    OnlineLeague_SetCurrent(Install(SeasonLeague(4)));
    EXPECT_EQ(OnlineLeague_RefreshTeams(), 1);
    for (int32_t t = 0; t < 6; ++t) {
        const bool inLeague = t < 4;
        EXPECT_EQ(Roster_GetTeam(t)->seasonCounters[0], inLeague ? 0 : 9) << "team " << t;
        EXPECT_EQ(Roster_GetTeam(t)->seasonBytes[3], inLeague ? 0 : 4) << "team " << t;
    }
}

// The league mode is started from the league's member entries, the open seat's team the user's.
TEST_F(LeagueCache, SettingUpTheModeTakesTheLeaguesTeamsWithTheOpenSeatAsTheUsers)
{
    // Install hands out handles from 0x4C01 up, so nothing is stored under this one. The mode is
    // still set up, with no teams.
    EXPECT_EQ(OnlineLeague_SetupMode(0x4C7Fu), 1);
    EXPECT_EQ(GameMode_GetType(), 4) << "a league nobody holds, with none current";
    EXPECT_EQ(GameMode_GetPhase(), 12);
    EXPECT_EQ(GameMode_GetTeamCount(), 0);

    // The divisions alternate 0, 1, 0, 1 over the first four teams, which is where the expected
    // group t % 2 comes from.
    ASSERT_EQ(LoadRoster(6, {0, 1, 0, 1}), 1);
    const uint32_t league = Install(SeasonLeague(4));
    OnlineLeague_SetCurrent(league);
    EXPECT_EQ(OnlineLeague_SetupMode(league), 1);
    ASSERT_EQ(GameMode_GetTeamCount(), 4);
    for (int32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(GameMode_GetTeam(t), Roster_GetTeam(t)) << t;
        EXPECT_EQ(GameMode_IsUserTeam(Roster_GetTeam(t)), t == 0 ? 1 : 0) << "the user's seat is the first " << t;
        EXPECT_EQ(GameMode_GetTeamGroup(Roster_GetTeam(t)), t % 2) << t;
    }

    auto playoffs = SeasonLeague(4);
    playoffs->status = LEAGUE_STATUS_PLAYOFFS;
    OnlineLeague_SetCurrent(Install(playoffs));
    // The handle passed is still the season league's while the current league is in playoffs, so
    // phase 13 can only come from the current one.
    EXPECT_EQ(OnlineLeague_SetupMode(league), 1);
    EXPECT_EQ(GameMode_GetPhase(), 13) << "the phase follows the current league";
    // The mode holds pointers to roster teams, and the fixture's Empty shuts the roster down
    // without calling this reset, so the test does it first.
    GameMode_Reset();
}

// Closing the league and leaving its lobby forget it and the settings' two league fields.
TEST_F(LeagueCache, ClosingAndLeavingTheLobbyForgetTheLeague)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    // Both functions share one signature and must leave the same state. Each pass installs a
    // league and fills the fields again, because the pass before cleared them.
    for (int32_t (*leave)() : {OnlineLeague_Close, OnlineLeague_LeaveLobby}) {
        OnlineLeague_SetCurrent(Install(SeasonLeague(4)));
        s->onlineLeague[0] = 3;
        s->onlineLeague[1] = 4;
        EXPECT_EQ(leave(), 1);
        EXPECT_EQ(OnlineLeague_GetCurrent(), 0u);
        EXPECT_EQ(s->onlineLeague[0], 0);
        EXPECT_EQ(s->onlineLeague[1], 0);
    }
}

// The user's leagues in the ticker: one item each under the leagues' topic, the earlier ones
// taken out first.
TEST_F(LeagueCache, TheLeaguesTickerItemsAreMadeAgainNotAddedTwice)
{
    // The fixture does not touch the ticker, so the test starts it afresh here and shuts it down
    // at the end.
    OnlineTicker_Shutdown();
    OnlineTicker_Init();
    OnlineTicker_Start();
    EXPECT_EQ(OnlineLeague_RebuildTickerItems(), 0) << "no subscription covers the leagues' topic";
    ONLINE_SUBSCRIPTION s = {};
    s.mask = LEAGUE_TICKER_TOPIC;
    OnlineTicker_OnSubscription(0, &s);
    Install(SeasonLeague(4));
    Install(SeasonLeague(6));
    // With no output array the call just reports how many leagues it finds.
    ASSERT_EQ(OnlineLeague_ListHandles(3, 0, nullptr), 2);
    EXPECT_EQ(OnlineLeague_RebuildTickerItems(), 2);
    EXPECT_EQ(OnlineTicker_GetItemCount(), 2);
    // The result is the number of items made by this call, not the number added to the total:
    // again 2, with 2 in the ticker and not 4.
    EXPECT_EQ(OnlineLeague_RebuildTickerItems(), 2);
    EXPECT_EQ(OnlineTicker_GetItemCount(), 2) << "the items made before were taken out";
    ONLINETICKER_ITERATOR* walk = OnlineTicker_AcquireIterator();
    ASSERT_NE(walk, nullptr);
    const TICKER_ENTRY* e = walk->Current();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::u16string(e->text), u"Test League");
    // The iterator is handed back before the shutdown, and after the last use of the entry reached
    // through it.
    OnlineTicker_ReleaseIterator(walk);
    OnlineTicker_Shutdown();
}

}  // namespace
