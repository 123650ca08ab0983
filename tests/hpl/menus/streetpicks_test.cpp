// The street player pool and picks over the sample league, and the street user list, court
// choice and street word defaults.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/online/inputsync.h"
#include "core/random.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/streetpicks.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Every test here works on process-wide state (the roster, the game settings, the picks, the pool
// and the random generator), so the fixture sets all of it up before a test and empties it
// afterwards.
class StreetPicksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        // A fatal failure here makes gtest skip the test body but still run TearDown, so no test
        // runs on an empty roster.
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        GameSettingsTest_BlankGame();
        StreetMenu_ResetForTest();
        Street_SetDefaults();
        // The first turn and the random picks draw from this generator, so a fixed seed makes each
        // run repeat. Tests that need other draws seed it again.
        Rand_GlobalSeed(7);
    }
    void TearDown() override
    {
        // The pool holds raw pointers to roster players, and the picks hand out the same pointers,
        // so both are emptied before Roster_Shutdown ends the roster they point into.
        StreetPicks_Clear();
        *StreetPool_Get() = STREET_POOL{};
        StreetMenu_ResetForTest();
        UserSlot_ClearAll();
        GameSettingsTest_BlankGame();
        Roster_Shutdown();
    }
    // Compares by address and looks only at the first count entries, since whatever lies beyond
    // count is not part of the pool.
    static int32_t InPool(const PLAYER_RECORD* p)
    {
        const STREET_POOL* pool = StreetPool_Get();
        for (int32_t i = 0; i < pool->count; ++i)
            if (pool->players[i] == p) return 1;
        return 0;
    }
    // The entry's second argument is the size less one, so Pickup(3) passes 2. An ASSERT that
    // fails in here leaves only this helper, and the calling test carries on.
    static void Pickup(int32_t perSide)
    {
        ASSERT_EQ(Street_ChooseEntry(1, perSide - 1), 1);
        StreetPicks_Begin();
    }
};

TEST_F(StreetPicksTest, APickedPlayerLeavesEveryPageUntilHisPickIsUndone)
{
    Pickup(3);
    // Pages 0 and 1 are the two general lists and the team pages follow, so team n of this mask is
    // on page n + 2, and the count is the teams plus 2.
    ASSERT_EQ(StreetPool_GetPageCount(), TeamList_Count(GameSettings_GetUnlockedKindMask() & ~0x4u) + 2);
    ASSERT_GT(StreetPool_Get()->count, 0);
    PLAYER_RECORD* first = StreetPool_Get()->players[0];
    ASSERT_EQ(StreetPicks_Pick(first), 1);
    // Writing the page field does not refill the pool by itself, so each page needs its own
    // StreetPool_Build before it is searched.
    for (int32_t page = 0; page < StreetPool_GetPageCount(); ++page) {
        StreetPicks_Get()->page = page;
        StreetPool_Build();
        EXPECT_FALSE(InPool(first)) << "a picked player is on no page (page " << page << ")";
    }
    // The player came from page 0, so that page is selected before the undo. No StreetPool_Build
    // follows, which means StreetPicks_Undo itself has to put him back in the pool.
    StreetPicks_Get()->page = 0;
    ASSERT_EQ(StreetPicks_Undo(), 1);
    EXPECT_TRUE(InPool(first)) << "undo puts him back";
    // A team page lists that team's players only, best first by the overall rating.
    StreetPicks_Get()->page = 2;
    StreetPool_Build();
    const STREET_POOL* pool = StreetPool_Get();
    // With fewer than two players the order check below would compare nothing and still pass.
    ASSERT_GT(pool->count, 1);
    const TEAM_RECORD* team = TeamList_GetNth(GameSettings_GetUnlockedKindMask() & ~0x4u, 0);
    for (int32_t i = 0; i < pool->count; ++i) {
        EXPECT_EQ(pool->players[i]->team, team);
        // Each player is compared with the one before him, so the check starts at index 1. Equal
        // keys are allowed.
        if (i > 0) {
            EXPECT_GE(StreetPool_SortKey(pool->players[i - 1], 0), StreetPool_SortKey(pool->players[i], 0));
        }
    }
}

TEST_F(StreetPicksTest, TheSideChoicesPortraitsShowThePicksByTheSidesSize)
{
    // Index 9 is the highest the loop below asks for (side 1, place 4: 1 * 5 + 4), so this one
    // check shows that the league is large enough for ten different players.
    ASSERT_NE(Roster_GetPlayer(9), nullptr);
    for (int32_t side = 0; side < STREET_SIDES; ++side)
        for (int32_t place = 0; place < STREET_PLACES; ++place) StreetPicks_SetPlayer(side, place, Roster_GetPlayer(side * 5 + place));
    // Per players per side, the place each of a side's five slots shows (-1 none).
    const int32_t kShown[STREET_PLACES][STREET_PLACES] = {
        {-1, -1, 0, -1, -1}, {-1, 0, -1, -1, 1}, {-1, 0, 1, -1, 2}, {0, 1, -1, 2, 3}, {0, 1, 2, 3, 4},
    };
    for (int32_t size = 1; size <= STREET_PLACES; ++size) {
        GameSettings_GetRecord()->playersPerSide = size;
        for (int32_t slot = 0; slot < 2 * STREET_PLACES; ++slot) {
            // Slots 0 to 4 belong to side 0 and 5 to 9 to side 1. With three a side, slot 7 gives
            // column 7 % 5 = 2 of row 2, which is place 1, on side 7 / 5 = 1, so roster player 6
            // is expected.
            const int32_t place = kShown[size - 1][slot % STREET_PLACES];
            EXPECT_EQ(Street_SidesPortrait(slot), place < 0 ? nullptr : StreetPicks_GetPlayer(slot / STREET_PLACES, place))
                << size << " a side, slot " << slot;
        }
    }
    GameSettings_GetRecord()->playersPerSide = 9;
    EXPECT_EQ(Street_SidesPortrait(4), StreetPicks_GetPlayer(0, 4)) << "a stored size past 5 reads as 5";
    // Valid slots run from 0 to 9, so these two lie just outside either end.
    EXPECT_EQ(Street_SidesPortrait(-1), nullptr);
    EXPECT_EQ(Street_SidesPortrait(10), nullptr);
}

TEST_F(StreetPicksTest, ThePageTitleIsTheListsTitleOrThePagesTeam)
{
    Pickup(3);
    // This is the live state and not a copy, so a page written through it shows in the next title
    // at once, with no pool build in between.
    STREET_PICKS* picks = StreetPicks_Get();
    EXPECT_EQ(Street_PageTitle().word, 0xB4C7FA39u | 1u) << "the fifty best";
    picks->page = 1;
    EXPECT_EQ(Street_PageTitle().word, 0x876DE249u | 1u) << "the flagged players";
    picks->page = 2;
    ASSERT_NE(StreetPool_GetPageTeam(), nullptr);
    EXPECT_EQ(StreetPool_GetPageTeam(), TeamList_GetNth(GameSettings_GetUnlockedKindMask() & ~0x4u, 0));
    picks->page = StreetPool_GetPageCount();
    EXPECT_EQ(StreetPool_GetPageTeam(), nullptr) << "no team past the pages";
    // The title of page 0 depends on the stored pool kind as well as on the page: with kind 0 the
    // same page carries another title.
    GameSettings_GetRecord()->streetPlayerPool = 0;
    picks->page = 0;
    EXPECT_EQ(Street_PageTitle().word, 0x9B8471B3u | 1u);
}

TEST_F(StreetPicksTest, TurnsAlternateAndUndoGivesTheTurnBack)
{
    Pickup(2);
    STREET_PICKS* picks = StreetPicks_Get();
    // Two sides of two players each make four picks.
    EXPECT_EQ(picks->total, 4);
    // The starting turn is drawn at random, so the test reads it and does not assume a side.
    const int32_t firstTurn = picks->turn;
    ASSERT_EQ(StreetPicks_Pick(StreetPool_Get()->players[0]), 1);
    // A nonzero turn belongs to side 0 and a zero turn to side 1, so the turn value must not be
    // used directly as a side index.
    EXPECT_EQ(StreetPicks_GetCount(firstTurn != 0 ? 0 : 1), 1) << "the side whose turn it was picked";
    EXPECT_NE(picks->turn, firstTurn);
    ASSERT_EQ(StreetPicks_Undo(), 1);
    EXPECT_EQ(picks->turn, firstTurn) << "undo gives the turn back";
    EXPECT_EQ(StreetPicks_GetCount(0) + StreetPicks_GetCount(1), 0);
    EXPECT_EQ(StreetPicks_Undo(), 0) << "nothing left to undo";
    // Both sides fill in turn; the fifth pick on complete sides changes nothing.
    for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(StreetPicks_Pick(StreetPool_Get()->players[0]), 1);
    EXPECT_EQ(StreetPicks_IsComplete(), 1);
    EXPECT_EQ(StreetPicks_CanProceed(), 1);
    EXPECT_EQ(StreetPicks_Pick(StreetPool_Get()->players[0]), 0);
    EXPECT_EQ(StreetPicks_Pick(nullptr), 0);
}

TEST_F(StreetPicksTest, TheFirstTurnComesFromTheSharedGenerator)
{
    // A set keeps distinct values only, so a size of exactly 2 means that both turns came up over
    // the eleven seeds and no third value did.
    std::set<int32_t> turns;
    for (uint32_t seed = 1; seed < 12; ++seed) {
        // The seed has to be set before Pickup, because StreetPicks_Begin, which Pickup calls,
        // draws the turn.
        Rand_GlobalSeed(seed);
        Pickup(2);
        turns.insert(StreetPicks_Get()->turn);
    }
    EXPECT_EQ(turns.size(), 2u) << "either side may pick first";
}

TEST_F(StreetPicksTest, TheTypeFourOpponentIsNeverOneOfTheUsersPicks)
{
    PLAYER_RECORD* opponent = Roster_FindPlayerById(1013, nullptr);
    ASSERT_NE(opponent, nullptr) << "the sample league carries one of the fixed opponents";
    // The opponent is chosen at random, so one seed could miss a clash by luck. Seven seeds give
    // the exclusion several chances to fail.
    for (uint32_t seed = 1; seed < 8; ++seed) {
        Rand_GlobalSeed(seed);
        ASSERT_EQ(Street_ChooseEntry(0, 0), 1);
        StreetPicks_Begin();
        ASSERT_EQ(GameSettings_GetRecord()->subType, STREET_TYPE_4);
        // The user takes a fixed opponent himself, so the completion below has to find somebody
        // else for side 1.
        ASSERT_EQ(StreetPicks_Pick(opponent), 1);
        StreetPicks_CompleteSingleSide(2);
        for (int32_t i = 0; i < STREET_PLACES; ++i) EXPECT_NE(StreetPicks_GetPlayer(1, i), opponent);
        EXPECT_EQ(StreetPicks_GetPlayer(0, 0), opponent);
        EXPECT_EQ(StreetPicks_GetPad(0, 0), 2) << "the screen's pad controls the first pick";
        StreetPicks_Clear();
    }
}

TEST_F(StreetPicksTest, TheGameOf21PutsEachPlayerInOnePlace)
{
    ASSERT_EQ(Street_ChooseEntry(0, 3), 1);
    StreetPicks_Begin();
    std::vector<PLAYER_RECORD*> chosen;
    // The fourth pass checks the refusal: three picks complete the game, so the fourth must return
    // 0.
    for (int32_t i = 0; i < 4; ++i) {
        chosen.push_back(StreetPool_Get()->players[0]);
        const int32_t picked = StreetPicks_Pick(chosen.back());
        ASSERT_EQ(picked, i < 3 ? 1 : 0) << "three picks complete a game of 21";
    }
    // The fourth player was added to the list before his pick was refused, so he is dropped again
    // and only the three real picks remain.
    chosen.pop_back();
    ASSERT_EQ(StreetPicks_CanProceed(), 1);
    StreetPicks_CompleteSingleSide(1);
    // A multiset keeps repeats, so a player standing in two places would raise the size above 3. A
    // plain set would hide him.
    std::multiset<PLAYER_RECORD*> placed;
    for (int32_t s = 0; s < STREET_SIDES; ++s)
        for (int32_t i = 0; i < STREET_PLACES; ++i)
            if (StreetPicks_GetPlayer(s, i) != nullptr) placed.insert(StreetPicks_GetPlayer(s, i));
    EXPECT_EQ(placed.size(), 3u);
    for (PLAYER_RECORD* p : chosen) EXPECT_EQ(placed.count(p), 1u) << "every pick stands in exactly one place";
    // In a game of 21 the first pick stands on side 1, place 0, and the pad passed to
    // StreetPicks_CompleteSingleSide goes to that place. In type 4 it goes to side 0, place 0.
    EXPECT_EQ(StreetPicks_GetPlayer(1, 0), chosen[0]);
    EXPECT_EQ(StreetPicks_GetPad(1, 0), 1);
    EXPECT_EQ(GameSettings_GetRecord()->oneOnOneCount, 3);
    EXPECT_EQ(GameSettings_GetRecord()->playersPerSide, 2) << "the game's size: the players less one";
}

TEST_F(StreetPicksTest, RandomCompletionLeavesPlacesOpenWhenThePoolRunsDry)
{
    ASSERT_EQ(Street_ChooseEntry(0, 4), 1);  // type 5, one pick
    StreetPicks_Begin();
    *StreetPool_Get() = STREET_POOL{};
    // An empty pool answers with null, so whoever takes a random player must be ready to get none.
    EXPECT_EQ(StreetPool_TakeRandom(), nullptr);
    // The pool is empty, so the user's one pick is written straight into the table, and the side's
    // count is set to match.
    StreetPicks_SetPlayer(0, 0, Roster_GetPlayer(0));
    StreetPicks_Get()->counts[0] = 1;
    StreetPicks_CompleteSingleSide(0);
    // With nobody left to draw, the completion has to end with the place open and not go on
    // looking for a player.
    EXPECT_EQ(StreetPicks_GetPlayer(1, 0), nullptr);
}

TEST_F(StreetPicksTest, ThePoolSkipsExcludedRepeatedAndPickedPlayersAndStopsWhenFull)
{
    // StreetPool_Add refuses players who are already picked, so leftover picks would spoil the
    // results below.
    StreetPicks_Clear();
    *StreetPool_Get() = STREET_POOL{};
    PLAYER_RECORD* a = Roster_GetPlayer(0);
    PLAYER_RECORD* b = Roster_GetPlayer(1);
    PLAYER_RECORD* c = Roster_GetPlayer(2);
    EXPECT_EQ(StreetPool_Add(a), 1);
    EXPECT_EQ(StreetPool_Add(a), 0);
    // Side 1, place 4 is the last place of the table, so refusing b shows that the search for
    // picked players reaches the end.
    StreetPicks_SetPlayer(1, 4, b);
    EXPECT_EQ(StreetPool_Add(b), 0);
    const uint16_t flags = c->flags;
    // This flag bit alone makes StreetPool_Add refuse the player.
    c->flags = static_cast<uint16_t>(c->flags | 0x80);
    EXPECT_EQ(StreetPool_Add(c), 0);
    // The flag is restored first, so that the next refusal of c can come only from the full pool.
    c->flags = flags;
    // Only the count is raised, and the added entries hold no players. It goes back to 1 before
    // StreetPool_Remove, so that the removal works on the one real entry.
    StreetPool_Get()->count = STREET_POOL_CAPACITY;
    EXPECT_EQ(StreetPool_Add(c), 0);
    StreetPool_Get()->count = 1;
    StreetPool_Remove(a);
    EXPECT_EQ(StreetPool_Get()->count, 0);
}

TEST_F(StreetPicksTest, AccessorsRefusePlacesOutsideTheTable)
{
    PLAYER_RECORD* p = Roster_GetPlayer(3);
    PLAYER_RECORD* q = Roster_GetPlayer(4);
    StreetPicks_Clear();
    // Places run from 0 to 4 and sides from 0 to 1. Writes outside them are dropped, and reads
    // outside them give null for a player and -1 for a pad.
    StreetPicks_SetPlayer(0, 5, p);
    StreetPicks_SetPlayer(2, 0, p);
    StreetPicks_SetPad(0, -1, 3);
    EXPECT_EQ(StreetPicks_GetPlayer(0, 5), nullptr);
    EXPECT_EQ(StreetPicks_GetPad(0, 5), -1);
    EXPECT_EQ(StreetPicks_FindPad(p), -1);
    // Side 1 answers before side 0 at the same place.
    StreetPicks_SetPlayer(0, 1, p);
    StreetPicks_SetPad(0, 1, 2);
    StreetPicks_SetPlayer(1, 1, p);
    StreetPicks_SetPad(1, 1, 6);
    EXPECT_EQ(StreetPicks_FindPad(p), 6);
    // The write follows the same search order as StreetPicks_FindPad, so the pad lands on side 1.
    StreetPicks_SetPadOfPlayer(p, 9);
    EXPECT_EQ(StreetPicks_GetPad(1, 1), 9);
    // The new player comes first and the old one second, and both places that held p now hold q.
    StreetPicks_ReplacePlayer(q, p);
    EXPECT_EQ(StreetPicks_GetPlayer(0, 1), q);
    EXPECT_EQ(StreetPicks_GetPlayer(1, 1), q);
    EXPECT_EQ(StreetPicks_UsedPadMask(), 0u) << "no street game is loaded";
}

TEST_F(StreetPicksTest, StoredStreetWordsOutOfRangeAreReadSafely)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    // The words are stored out of range on purpose. The getters bring them into range when they
    // are read: type 9 becomes pickup and size 40 becomes 5, which gives a total of 2 * 5 = 10
    // picks.
    s->subType = 9;
    s->playersPerSide = 40;
    s->streetPlayerPool = -3;
    EXPECT_EQ(Street_GetType(), STREET_TYPE_PICKUP);
    EXPECT_EQ(Street_GetPlayersPerSide(), 5);
    StreetPicks_Begin();
    EXPECT_EQ(StreetPool_GetPageCount(), 1);
    EXPECT_EQ(StreetPicks_Get()->total, 10);
    s->playersPerSide = 0;
    EXPECT_EQ(Street_GetPlayersPerSide(), 1);
    // A page number beyond the kind's pages reads as page 0.
    s->streetPlayerPool = 1;
    StreetPicks_Get()->page = 99;
    StreetPool_Build();
    EXPECT_EQ(StreetPicks_Get()->page, 0);
    EXPECT_EQ(StreetPicks_StepPage(-1), 1);
    EXPECT_EQ(StreetPicks_Get()->page, StreetPool_GetPageCount() - 1) << "previous from page 0 is the last page";
    EXPECT_EQ(StreetPicks_StepPage(1), 1);
    EXPECT_EQ(StreetPicks_Get()->page, 0) << "next from the last page is page 0";
}

TEST_F(StreetPicksTest, TheStreetUserListTakesEachSignedInPortOnce)
{
    UserSlot_Set(UserSlot_FromPort(1), 1, 0, u"one", u"One", 0);
    StreetUsers_Add(1);
    StreetUsers_Add(1);
    StreetUsers_Add(2);   // nobody signed in there
    StreetUsers_Add(30);  // no such port
    EXPECT_EQ(StreetUsers_GetCount(), 1);
    EXPECT_EQ(StreetUsers_GetPort(0), 1);
    // The list holds one port, so index 1 is past its end and gives -1, which cannot be taken for
    // a port.
    EXPECT_EQ(StreetUsers_GetPort(1), -1);
    StreetUsers_Reset();
    EXPECT_EQ(StreetUsers_GetCount(), 0);
}

TEST_F(StreetPicksTest, TheCourtChoiceWrapsAndSurvivesAnEmptyList)
{
    StreetCourt_SelectList(0);
    ASSERT_EQ(StreetCourt_GetCount(), 1) << "the sample league has one outdoor court";
    ARENA_RECORD* court = StreetCourt_GetCurrent();
    ASSERT_NE(court, nullptr);
    // With a single court, stepping either way wraps to the same one, so the index stays 0.
    StreetCourt_Next();
    EXPECT_EQ(StreetCourt_GetCurrent(), court);
    StreetCourt_Previous();
    StreetCourt_ChooseRandom();
    EXPECT_EQ(StreetCourt_GetIndex(), 0);
    // While the override is on, the current court is the arena of the game settings and not the
    // entry chosen in the list.
    StreetCourt_SetOverride(1);
    EXPECT_EQ(StreetCourt_GetCurrent(), GameSettings_GetArena());
    StreetCourt_SetOverride(0);
    // Half-court mode's list has no court in the sample league: no court, and no step divides.
    GameSettings_GetRecord()->halfCourt = 1;
    StreetCourt_SelectList(1);
    // The checks apply only when the list is empty, so a sample league with a half court would
    // pass this block by.
    if (StreetCourt_GetCount() == 0) {
        EXPECT_EQ(StreetCourt_GetCurrent(), nullptr);
        StreetCourt_Next();
        StreetCourt_Previous();
        StreetCourt_ChooseRandom();
        EXPECT_EQ(StreetCourt_GetIndex(), 0);
    }
}

TEST_F(StreetPicksTest, TheGamePointStepsSevenToTwentyOneThenThirtyOneAndFortyOneAndWraps)
{
    const int32_t up[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 31, 41, 7};
    // Each neighbouring pair is tested in both directions: 21 steps up to 31, and 31 steps down to
    // 21. The closing 7 makes the last pair test the wrap, 41 up to 7 and 7 down to 41.
    for (size_t i = 0; i + 1 < sizeof(up) / sizeof(up[0]); ++i) {
        EXPECT_EQ(Street_StepGamePoint(up[i], 1), up[i + 1]);
        EXPECT_EQ(Street_StepGamePoint(up[i + 1], -1), up[i]);
    }
}

TEST_F(StreetPicksTest, TheDefaultsFollowTheLastGameOf21)
{
    ASSERT_EQ(Street_ChooseEntry(0, 3), 1);
    Street_SetDefaults();
    EXPECT_EQ(GameSettings_GetRecord()->streetWinBy, 1) << "after a game of 21 win by defaults to 1";
    // The second call gives 2 where the first gave 1, so the first call must also have replaced
    // the game of 21 it found.
    Street_SetDefaults();
    EXPECT_EQ(GameSettings_GetRecord()->streetWinBy, 2);
    EXPECT_EQ(GameSettings_GetRecord()->streetGamePoint, 21);
    EXPECT_EQ(GameSettings_GetWords()->eventPlayerCount, 2);
}

TEST_F(StreetPicksTest, EachStreetTypeShowsItsOwnOptions)
{
    // Bits: court mode, game point, win by, over-the-point, winners out, half-court possession.
    const struct {
        int32_t type;
        uint32_t shown;
    } cases[] = {{STREET_TYPE_PICKUP, 0x07u}, {STREET_TYPE_ONE_ON_ONE, 0x36u}, {STREET_TYPE_GAME_OF_21, 0x08u},
                 {STREET_TYPE_3, 0u},         {STREET_TYPE_4, 0u},            {STREET_TYPE_5, 0u}};
    // Bit 0 is the first option named above. Pickup's 0x07 is court mode, game point and win by;
    // 0x36 is game point, win by, winners out and half-court possession; 0x08 is over-the-point
    // alone.
    for (const auto& c : cases) EXPECT_EQ(Street_VisibleOptions(c.type), c.shown) << "type " << c.type;
}

TEST_F(StreetPicksTest, TwoGameOf21RowsNeverShareAPadAndTheSetUpWaitsForOne)
{
    // Stepping through the pads offers connected ones only, so two are marked as connected here,
    // with no device needed.
    for (int32_t pad : {0, 1}) InputSync_Get()->slots[pad].applied.connected = 1;
    ASSERT_EQ(Street_ChooseEntry(0, 3), 1);
    StreetPicks_Begin();
    for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(StreetPicks_Pick(StreetPool_Get()->players[0]), 1);
    // Passing -1 leaves the first pick without a pad, so the set-up starts out not ready.
    StreetPicks_CompleteSingleSide(-1);
    EXPECT_EQ(Street_IsSetupReady(), 0) << "no shown player has a pad";
    EXPECT_EQ(Street_StartFromSetup(nullptr), 0) << "start is refused until the set-up is ready";
    int32_t side = 0, place = 0;
    ASSERT_EQ(Street_SetupRowPlace(0, &side, &place), 1);
    EXPECT_EQ(side, 1);
    // From -1, which stands for the computer, a step up reaches the first free connected pad, here
    // pad 0.
    StreetPicks_SetPad(side, place, Street_NextSetupPad(0, -1, 1));
    EXPECT_EQ(StreetPicks_GetPad(1, 0), 0);
    EXPECT_EQ(Street_IsSetupReady(), 1);
    ASSERT_EQ(Street_SetupRowPlace(1, &side, &place), 1);
    EXPECT_EQ(Street_NextSetupPad(1, -1, 1), 1) << "pad 0 controls another row";
    EXPECT_EQ(Street_NextSetupPad(1, 1, 1), -1) << "past the last connected pad comes the computer";
    EXPECT_EQ(Street_NextSetupPad(1, -1, -1), 1) << "and down from the computer wraps to the top";
    EXPECT_EQ(Street_SetupRowPlace(3, &side, &place), 0) << "a game of three shows three rows";
    // The input slots are shared and TearDown does not touch them, so the test disconnects its
    // pads itself.
    for (int32_t pad : {0, 1}) InputSync_Get()->slots[pad].applied.connected = 0;
}

}  // namespace
