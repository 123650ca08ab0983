/*
 * Exercises the halftime snapshot, two lists of five player entries held in one shared state, from
 * its queries up to the menu that shows it. The first fixture runs a headless game and writes
 * entries and statistics by hand, so the ranking can be checked one key at a time. The second runs
 * the menu engine and watches the shown flag, the crowd's reaction timer and the top of the menu
 * stack. The lists start disabled; the queries find entries once that flag is cleared, which a
 * test does itself or leaves to the fill.
 */
#include "hpl/code/director/halftimesnapshot.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "basketball/code/ai/topperformer.h"
#include "basketball/code/gamestate.h"
#include "common/code/director/functions.h"
#include "common/code/menus/menuinput.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tests/support/menu_fixture.h"

namespace {

// The lists on the headless game, started as the game module starts them (empty and disabled);
// the tests fill them through the state.
class HalftimeSnapshotGame : public EventGame {
protected:
    // The base fixture starts the game first; the lists are then put back to their empty, disabled
    // start.
    void SetUp() override
    {
        EventGame::SetUp();
        HalftimeSnapshot_Init();
    }
    void TearDown() override
    {
        HalftimeSnapshot_Init();
        EventGame::TearDown();
    }
    // Side 0 is the home list and side 1 the away list. HalftimeSnapshot_GetEntryPlayer counts the
    // other way round: its second argument is 1 for home.
    static HALFTIME_SNAPSHOT_ENTRY& Entry(int32_t side, int32_t i) { return HalftimeSnapshot_Get()->lists[side][i]; }
    static void Put(int32_t side, int32_t i, PLAYER_RECORD* p, const void* data, int32_t k1, int32_t k2 = 0)
    {
        // Replaces the whole entry, so keys from an earlier use do not survive; k2 falls back to
        // 0.
        Entry(side, i) = HALFTIME_SNAPSHOT_ENTRY{p, data, k1, k2};
    }
    // Writes the statistic straight into the player's record, where the ranking reads it; 29 is
    // the index of points.
    static void Points(PLAYER_RECORD* p, float points) { STAT_BLOCKS::Write(Stats_GetPlayerRecord(p), 29, points); }
};

TEST_F(HalftimeSnapshotGame, AtTheStartItIsDisabledAndEveryQueryEmpty)
{
    const HALFTIME_SNAPSHOT* s = HalftimeSnapshot_Get();
    EXPECT_EQ(s->disabled, 1);
    EXPECT_EQ(s->shown, 0);
    PLAYER_RECORD* p = Roster(0, 0);
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), nullptr);
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetAwayTeam()), nullptr);
    EXPECT_EQ(HalftimeSnapshot_CountEntries(p), 0);
    EXPECT_EQ(HalftimeSnapshot_FindEntryData(p, 0), nullptr);
    // FLT_MAX is the answer for "not found", since 0 could be a real key.
    EXPECT_EQ(HalftimeSnapshot_FindEntryKey(p, 0), FLT_MAX);
    // The range runs one past both ends of the valid indices 0 to 4, so -1 and 5 must give null
    // too.
    for (int32_t i = -1; i <= 5; ++i) {
        EXPECT_EQ(HalftimeSnapshot_GetEntryData(i, 0), nullptr) << i;
        EXPECT_EQ(HalftimeSnapshot_GetEntryPlayer(i, 1), nullptr) << i;
    }
    // Even a filled list counts nothing while the snapshot is disabled.
    static const int data = 1;
    Put(0, 2, p, &data, 5);
    EXPECT_EQ(HalftimeSnapshot_CountEntries(p), 0);
    HalftimeSnapshot_Get()->disabled = 0;
    EXPECT_EQ(HalftimeSnapshot_CountEntries(p), 1);
    EXPECT_EQ(HalftimeSnapshot_FindEntryData(p, 0), &data);
    EXPECT_EQ(HalftimeSnapshot_FindEntryKey(p, 0), 5.0f);
    EXPECT_EQ(HalftimeSnapshot_GetEntryPlayer(2, 1), p);
    EXPECT_EQ(HalftimeSnapshot_GetEntryPlayer(2, 0), nullptr) << "the away list";
}

TEST_F(HalftimeSnapshotGame, TheBestEntryHasTheMostPointsThenTheLargerKeysAndEntryZeroNeverWins)
{
    // Five distinct addresses serve as entry data. The queries hand the pointer back, so the
    // contents do not matter.
    static const int d[5] = {};
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(0, 1);
    PLAYER_RECORD* c = Roster(0, 2);
    Points(a, 30);
    Points(b, 10);
    Points(c, 10);
    Put(0, 0, a, &d[0], 99);  // the most points, but entry 0
    Put(0, 1, b, &d[1], 3, 1);
    Put(0, 3, c, &d[3], 3, 2);
    // b and c are level on 10 points and on k1 = 3, so k2 decides: c's 2 beats b's 1. a's 30
    // points do not count from entry 0.
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), &d[3]) << "equal points and k1: the larger k2";
    Entry(0, 3).k2 = 1;
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), &d[1]) << "all equal: the earlier";
    Entry(0, 3).k1 = 4;
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), &d[3]) << "equal points: the larger k1";
    // Points go before keys: b now leads 11 to 10 although c has the larger k1, 4 against 3.
    Points(b, 11);
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), &d[1]) << "more points";
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetAwayTeam()), nullptr);
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(nullptr), nullptr);
    // From the third period the performance score ranks them, not points alone.
    const HALFTIME_SNAPSHOT_ENTRY eb = Entry(0, 1), ec = Entry(0, 3);
    // The function tells whether its second argument beats its first. b leads on points, so asking
    // for c over b gives false.
    EXPECT_FALSE(HalftimeSnapshot_IsBetter(&eb, &ec));
    Game_GetState()->period = 3;
    STAT_BLOCKS::Write(Stats_GetPlayerRecord(c), 30, 20.0f);  // rebounds
    // The expected answer comes from the two scores themselves, so the test does not depend on how
    // the score weighs points and rebounds.
    const int32_t expected = Stats_GetPerformanceScore(c) > Stats_GetPerformanceScore(b) ? 1 : 0;
    EXPECT_EQ(HalftimeSnapshot_IsBetter(&eb, &ec), expected);
    // An entry without a player loses from either position, whichever argument it is.
    const HALFTIME_SNAPSHOT_ENTRY empty{};
    EXPECT_TRUE(HalftimeSnapshot_IsBetter(&empty, &eb));
    EXPECT_FALSE(HalftimeSnapshot_IsBetter(&eb, &empty));
}

TEST_F(HalftimeSnapshotGame, TheDirectorsFunctionsAreFilledAndOneHundredTwoClearsTheScriptWord)
{
    for (uint32_t id : {100u, 101u, 102u}) {
        const DIRECTOR_FUNCTION* f = Director_GetFunction(id);
        // Stops the test on a missing entry, before the next line reads through the pointer.
        ASSERT_NE(f, nullptr) << id;
        EXPECT_NE(f->first, nullptr) << id;
    }
    EXPECT_EQ(Director_GetSignatureKind(100), 19u);
    EXPECT_EQ(Director_GetSignatureKind(101), 4u);
    EXPECT_EQ(Director_GetSignatureKind(102), 1u);
    // The word must hold something other than 0 first, or the clearing would not show.
    HalftimeSnapshot_Get()->scriptWord = 7;
    HalftimeSnapshot_FnClearScriptWord();
    EXPECT_EQ(HalftimeSnapshot_Get()->scriptWord, 0);
}

// The menu on the menu engine: shown while up, the crowd moved each frame, the snapshot drawn
// over the game's view, and the back button of any pad closing it once.
class HalftimeSnapshotMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StandIn_Reset();
        root_ = Definition(u"Root");
        second_ = Definition(u"Pause");
        ASSERT_GT(Start(&root_), 0);
        HalftimeSnapshot_Init();
    }
    void TearDown() override
    {
        StandIn_Reset();
        MenuFixture::TearDown();
    }
    // Members, because the menu stack is compared by the address of its definitions and these must
    // outlive the pushes.
    MENU_DEFINITION root_{}, second_{};
};

TEST_F(HalftimeSnapshotMenuTest, TheBackButtonOfAnyPadPopsItOnceAndTheCrowdKeepsMoving)
{
    // This menu lies between the root and the snapshot, so a second pop by mistake would uncover
    // the root and be noticed.
    Menu_Push(Controller(), &second_);
    Frame();
    const float reaction = CrowdSound_GetReactionTimer(0);
    Menu_Push(Controller(), &HalftimeSnapshotMenu);
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &HalftimeSnapshotMenu);
    EXPECT_EQ(HalftimeSnapshot_Get()->shown, 1);
    EXPECT_GT(CrowdSound_GetReactionTimer(0), reaction) << "the crowd's sound ran its step under the menu";
    // Two pads at once: one pop, the pause menu stays.
    Tap(2, Menu_GetSecondaryButtonMask());
    Tap(5, Menu_GetSecondaryButtonMask());
    Frame();
    // The extra frame gives a second pop the chance to happen; the pause menu must still be on top
    // after it.
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &second_);
    EXPECT_EQ(HalftimeSnapshot_Get()->shown, 0);
}

TEST_F(HalftimeSnapshotMenuTest, TheCrowdsSoundStepsUnderTheMenuOnlyInAGameWithAFullCrowd)
{
    struct CASE {
        int32_t gameType;
        bool steps;
    };
    // Types 0 and 1 let the crowd's timer grow under the menu; types 4 and 8 leave it where it
    // was.
    const CASE cases[] = {{0, true}, {1, true}, {4, false}, {8, false}};
    Menu_Push(Controller(), &second_);
    Frame();
    Menu_Push(Controller(), &HalftimeSnapshotMenu);
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &HalftimeSnapshotMenu);
    // The settings record is shared, so its game type is put back after the cases.
    const int32_t kept = GameSettings_GetRecord()->gameType;
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        // Read again for each case, since the timer has grown in the cases before.
        const float before = CrowdSound_GetReactionTimer(0);
        Frame();
        EXPECT_EQ(CrowdSound_GetReactionTimer(0) > before, c.steps) << "game type " << c.gameType;
    }
    GameSettings_GetRecord()->gameType = kept;
}

TEST_F(HalftimeSnapshotGame, TheFillTakesEachSidesFiveBestByPointsThenReboundsAndEnablesTheLists)
{
    PLAYER_RECORD* home = Game_GetHomeFirstPlayer();
    PLAYER_RECORD* second = Game_GetHomeNextPlayer(home);
    PLAYER_RECORD* third = Game_GetHomeNextPlayer(second);
    Points(third, 12.0f);
    Points(second, 7.0f);
    // He is level on 0 points with the players who were given none, so his 4 rebounds put him
    // third, behind 12 and 7 points.
    STAT_BLOCKS::Write(Stats_GetPlayerRecord(home), 30, 4.0f);  // no points, the most rebounds
    PLAYER_RECORD* away = Game_GetAwayNextPlayer(Game_GetAwayFirstPlayer());
    Points(away, 3.0f);
    // The fill ranks by the statistics at the time of the call, so they are all written before it.
    HalftimeSnapshot_Fill();
    EXPECT_EQ(HalftimeSnapshot_Get()->disabled, 0);
    EXPECT_EQ(Entry(0, 0).player, third);
    EXPECT_EQ(Entry(0, 1).player, second);
    EXPECT_EQ(Entry(0, 2).player, home) << "level on points: the rebounds decide";
    EXPECT_NE(Entry(0, 4).player, nullptr) << "a full side fills all five";
    EXPECT_EQ(Entry(1, 0).player, away);
    EXPECT_EQ(HalftimeSnapshot_CountEntries(third), 1);
    // A filled entry's data is its player's record. third, with 12 points, sits in entry 0 and is
    // passed over, so second with 7 is the best.
    EXPECT_EQ(HalftimeSnapshot_GetBestEntryData(Game_GetHomeTeam()), second) << "entry 0 never counts";
}

}  // namespace
