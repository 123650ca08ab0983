/*
 * Checks the ankle breaker from its chances to its outcome: the draw probabilities by skill and
 * rating, the style records, and the paired move in which a handler's crossover makes a defender
 * stumble. The fixture puts a handler with the ball in front of a defender, with a second defender
 * out of reach, and links them to teams and rating records. Starting the move works out a window
 * in the clip; an update inside that window, with the breaker armed, catches the defender, whose
 * own update then decides when he is free. The style tables and the breaker state are global, so
 * teardown clears them.
 */
#include "basketball/code/ai/anklebreaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

TEST(AnkleChance, SkillLevelsAndTheRatingCurve)
{
    struct CASE {
        int32_t draw;
        float difference;
        int32_t skill;
        float chance;
    };
    // The skill level picks a base chance and the rating difference scales it. Draw A gives 0.3 at
    // skill 2 with equal ratings, and skills 7 and 0x7FFFFFFF both read as 4 and give 0.36. An
    // unknown draw number, 99, gives 0.
    const CASE cases[] = {
        {ANKLE_DRAW_A, 0.0f, 0, 0.0f},         {ANKLE_DRAW_B, 0.0f, 0, 0.0f},
        {ANKLE_DRAW_FALL, 0.0f, 0, 0.012f},    {ANKLE_DRAW_A, 0.0f, 2, 0.3f},
        {ANKLE_DRAW_B, -30.0f, 3, 0.15f},      {ANKLE_DRAW_FALL, 30.0f, 4, 0.008f},
        {ANKLE_DRAW_DEFENDER, -45.0f, 1, 0.2f},  // the curve holds its end value
        // A skill level from settings or an online league outside 0..4 reads as the nearest end.
        {ANKLE_DRAW_A, 0.0f, 7, 0.36f},        {ANKLE_DRAW_FALL, 0.0f, -3, 0.012f},
        {ANKLE_DRAW_A, 0.0f, 0x7FFFFFFF, 0.36f}, {99, 0.0f, 2, 0.0f},
    };
    for (const CASE& c : cases) {
        EXPECT_NEAR(Mvs_AnkleChance(c.draw, c.difference, c.skill), c.chance, 1e-6f)
            << "draw " << c.draw << " at " << c.difference << ", skill " << c.skill;
    }
}

TEST(AnkleStyles, TheFiveStyleBitsReadPastTheTwentyThreeRecordsAsTheFirst)
{
    // The style sits in bits 26 to 30, which can hold 0 to 31 while there are 23 records, so 23 to
    // 31 read as style 0. The mask 0x83FFFFFF sets exactly the remaining bits, to show that they
    // are ignored.
    for (uint32_t k = 0; k < 32; ++k) {
        const int32_t expected = k < ANKLE_STYLES ? static_cast<int32_t>(k) : 0;
        EXPECT_EQ(Mvs_GetAnkleStyleIndex(k << 26), expected) << k;
        EXPECT_EQ(Mvs_GetAnkleStyleIndex((k << 26) | 0x83FFFFFFu), expected) << "the other bits do not count: " << k;
    }
    // Unlike the bit reader, a direct lookup does not fall back to the first record: one past the
    // end and -1 both give null, so a caller must check.
    EXPECT_EQ(Mvs_GetAnkleStyle(ANKLE_STYLES), nullptr);
    EXPECT_EQ(Mvs_GetAnkleStyle(-1), nullptr);
}

TEST(AnkleStyles, TheCreationScreensAccessors)
{
    EXPECT_EQ(Mvs_CountAnkleStyles(0.0f), 1) << "the first style is always there";
    EXPECT_EQ(Mvs_CountAnkleStyles(99.0f), ANKLE_STYLES);
    EXPECT_EQ(Mvs_IsAnkleStyleAvailable(0, 0.0f), 1);
    // The threshold itself is enough to unlock a style, and half a point less is not. Indices
    // outside the records are unavailable whatever the rating.
    const float top = Mvs_GetAnkleStyle(ANKLE_STYLES - 1)->threshold;
    EXPECT_EQ(Mvs_IsAnkleStyleAvailable(ANKLE_STYLES - 1, top), 1);
    EXPECT_EQ(Mvs_IsAnkleStyleAvailable(ANKLE_STYLES - 1, top - 0.5f), 0);
    EXPECT_EQ(Mvs_IsAnkleStyleAvailable(ANKLE_STYLES, 99.0f), 0);
    EXPECT_EQ(Mvs_IsAnkleStyleAvailable(-5, 99.0f), 0);
    // Entry 3 is no gesture's: it is never offered.
    EXPECT_EQ(Mvs_NextAnkleStyleMove(0, 2), 4);
    // Entries run from 0 to 7 and wrap, so 7 leads to 0. A current value of 10 wraps to 2, whose
    // successor 3 is skipped, giving 4. A style that does not exist gives -1.
    EXPECT_EQ(Mvs_NextAnkleStyleMove(0, 7), 0);
    EXPECT_EQ(Mvs_NextAnkleStyleMove(0, -1), 0);
    EXPECT_EQ(Mvs_NextAnkleStyleMove(0, 10), 4);
    EXPECT_EQ(Mvs_NextAnkleStyleMove(40, 0), -1);

    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_OneSecond()));
    struct {
        uint32_t count;
        // The entry keeps the clip's address in 32 bits, so the clip has to lie in the lowest 4 GB
        // of memory for the address to survive.
        ANM_CLIP_SET_ENTRY entries[2];
    } set{1, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip.Loaded())), 0.0f, 0.0f, 0}, {}}};
    // This is a reference into the live style table, so the entry is saved first and written back
    // on the last line; later tests read the same table.
    ANKLE_STYLE_MOVE& m = Mvs_GetAnkleStyle(4)->moves[1];
    const ANKLE_STYLE_MOVE saved = m;
    m.refs[0] = &set;
    m.refs[1] = nullptr;
    // Start and end are set outside the one-second clip on both sides, and the accessor must bring
    // them in to 0 and 1.
    m.start = -2.0f;
    m.end = 5.0f;
    float start = -1.0f, end = -1.0f, value = -1.0f;
    EXPECT_EQ(Mvs_GetAnkleStyleMove(4, 0, 1, &start, &end, &value), clip.Clip());
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 1.0f) << "no end past the clip";
    EXPECT_EQ(value, m.value);
    // The second argument chooses the mirrored reference, which is null here. The two calls after
    // it go one past the last entry and one past the last style, and also give null.
    EXPECT_EQ(Mvs_GetAnkleStyleMove(4, 1, 1, &start, &end, &value), nullptr) << "no mirrored clip bound";
    EXPECT_EQ(Mvs_GetAnkleStyleMove(4, 0, 8, &start, &end, &value), nullptr);
    EXPECT_EQ(Mvs_GetAnkleStyleMove(23, 0, 1, &start, &end, &value), nullptr);
    m = saved;
}

// A count followed directly by the entries, one for each participant; a count of 0 is a set that
// offers no clip.
struct PAIR_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

// A handler 600 cm out on the line to the +z basket and a defender 60 cm in front of him facing him,
// both rated 50 unless a case sets them.
class AnkleBreaker : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        // Channels are started afresh here and again in teardown, so no gesture script carries
        // over from one test to the next.
        Anm_InitChannels();
        SetFrameTime(1.0f / 60.0f);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Mvs_ResetAnkleBreakerState();
        Rand_GlobalSeed(11);
        TEST_ACTOR* all[3] = {&handler, &defender, &other};
        for (int32_t i = 0; i < 3; ++i) {
            TEST_ACTOR& t = *all[i];
            t.moveState.current = &MoveDesc_Stand;
            t.actor.contact = &contacts[i];
            t.actor.index = i;
            t.player.slot = i;
            // Ratings are reached from the actor through his roster entry to the game record, and
            // the record points back. The owner field holds the address as an integer. Without
            // these links the draws would have no ratings to compare.
            t.actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            records[i].rosterPlayer = &roster[i];
            // Equal ratings make the difference 0, so a draw's chance depends on the skill level
            // alone until a test changes a rating.
            for (int32_t& r : records[i].ratingCache) r = 50;
            t.actor.nextActor = i + 1 < 3 ? &all[i + 1]->actor : nullptr;
        }
        Actor_SetAllActors(&handler.actor);
        handler.actor.team = &offence;
        defender.actor.team = other.actor.team = &defence;
        offence.opponent = &defence;
        defence.opponent = &offence;
        defence.onCourt = &defender.actor;
        // The defence's on-court list runs from the defender to the other player through this
        // link, which also stores an address as an integer. It is how the second defender becomes
        // a candidate to be caught.
        defender.actor.listLinkB = reinterpret_cast<intptr_t>(&other.actor);
        Place(handler, 0.0f, 600.0f, 0.0f);
        Place(defender, 0.0f, 660.0f, 180.0f);
        // About 4 m from the handler, too far to be caught, so that the test can show the move
        // picks one man and not the whole defence.
        Place(other, 300.0f, 900.0f, 180.0f);
        Ball_CreatePool(1);
        Ball_AttachToPlayer(Ball_GetList(), &handler.actor);
    }
    void TearDown() override
    {
        for (int32_t e = 0; e < ANKLE_STYLE_MOVES; ++e) {
            // The style table outlives the fixture while the sets bound into it are the fixture's
            // or a test's own, so the references are cleared here.
            ANKLE_STYLE_MOVE& m = Mvs_GetAnkleStyle(0)->moves[e];
            m.refs[0] = m.refs[1] = nullptr;
        }
        Anm_InitChannels();
        Mvs_ResetAnkleBreakerState();
        Ball_ReleasePool();
        Mvs_SetMoveTable(nullptr);
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    static void Place(TEST_ACTOR& t, float x, float z, float facing)
    {
        t.motion.current.position = {x, 0.0f, z, 1.0f};
        // Converts degrees to 16-bit angle units, 65536 to the turn: 180 becomes 32768, or 0x8000.
        Anm_SetActorFacing(&t.actor, static_cast<ANGLE16>(std::lround(facing * 65536.0f / 360.0f)));
    }
    // Runs one draw many times for the handler and adds up the results, so it counts wins as long
    // as a draw returns 1 or 0. Each trial moves the seeded generator on, which keeps the totals
    // repeatable.
    int32_t Wins(int32_t (*draw)(COURT_ACTOR*, int32_t, int32_t, int32_t), int32_t trials)
    {
        int32_t n = 0;
        for (int32_t k = 0; k < trials; ++k) n += draw(&handler.actor, 0, 0, 0);
        return n;
    }
    // Every style-0 entry plays a paired set: the defender's clip 60 cm ahead, facing the handler.
    void BindStyleSets()
    {
        for (int32_t i = 0; i < 2; ++i) {
            clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        }
        set.count = 2;
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0]->Loaded())), 0.0f, 0.0f, 0};
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1]->Loaded())), 0.0f, 60.0f, 0x8000};
        for (int32_t e = 0; e < ANKLE_STYLE_MOVES; ++e) {
            ANKLE_STYLE_MOVE& m = Mvs_GetAnkleStyle(0)->moves[e];
            // The plain and the mirrored reference get the same set, so the tests work whichever
            // hand has the ball.
            m.refs[0] = m.refs[1] = &set;
        }
    }
    // The handler runs at the basket and crosses over (gesture 42) into the ankle breaker.
    void StartCrossover()
    {
        // Without animation channels the clip plays on its own: no script of the gesture runs.
        handler.player.slot = 99;
        // Velocity along +z, towards the basket he attacks.
        handler.motion.current.velocity = {0.0f, 0.0f, 400.0f, 0.0f};
        handler.control.requestedMove = 42;
        handler.moveState.lock = 0;
        Mvs_StartMove(&handler.actor, &MoveDesc_AnkleBreaker);
        // The request is withdrawn once the move runs. The updates look at the requested mode, and
        // one left standing could take the handler out of the move.
        handler.control.requestedMove = 0;
    }

    TEST_ACTOR handler, defender, other;
    CONTACT_RECORD contacts[3]{};
    PLAYER_RECORD roster[3]{};
    PLAYER_GAME_RECORD records[3]{};
    TEAM_AI_RECORD offence{}, defence{};
    PAIR_SET set{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(AnkleBreaker, AtSkillZeroOnlyTheFallDrawCanWinWithItsOneInEightyThreeChance)
{
    GameSettings_GetRecord()->difficulty = 0;
    EXPECT_EQ(Wins(Mvs_AnkleDrawA, 2000), 0);
    EXPECT_EQ(Wins(Mvs_AnkleDrawB, 2000), 0);
    // The expected 240 wins vary by about 15 either way, so the limits of 170 and 310 are loose
    // enough for chance and tight enough to notice a changed rate.
    const int32_t falls = Wins(Mvs_AnkleDrawFall, 20000);
    EXPECT_GT(falls, 170) << "0.012 of 20000 is 240";
    EXPECT_LT(falls, 310);
    EXPECT_EQ(Mvs_GetAnkleBreakerState()->fall, 1);
}

TEST_F(AnkleBreaker, AHandlerRatedAbove74NeverWinsDrawB)
{
    GameSettings_GetRecord()->difficulty = 4;
    records[0].ratingCache[6] = 75;
    EXPECT_EQ(Wins(Mvs_AnkleDrawB, 3000), 0) << "slot 6 of 75";
    // One point decides: at 75 he does not win at all, while at 74 about 0.138 x 3000 = 414 wins
    // are expected, far above the 200 asked for.
    records[0].ratingCache[6] = 74;
    EXPECT_GT(Wins(Mvs_AnkleDrawB, 3000), 200) << "slot 6 of 74 against 50: 0.92 x 0.15";
}

TEST_F(AnkleBreaker, TheDrawsNeedADefenderAheadAndTheHandlerPastHalfCourt)
{
    GameSettings_GetRecord()->difficulty = 4;
    // At skill 4 the chance is 0.36, so about 72 of 200 draws should win.
    EXPECT_GT(Wins(Mvs_AnkleDrawA, 200), 50);
    // The defender moves along and stays 60 cm ahead, so the handler's distance from half court is
    // all that changes.
    Place(handler, 0.0f, 200.0f, 0.0f);
    Place(defender, 0.0f, 260.0f, 180.0f);
    EXPECT_EQ(Wins(Mvs_AnkleDrawA, 200), 0) << "short of 243.84 cm past half court";
    GameSettings_GetRecord()->practiceSwitch = 1;
    EXPECT_EQ(Wins(Mvs_AnkleDrawA, 200), 0) << "the practice switch counts in practice games only";
    GameSettings_GetRecord()->gameType = 4;  // a practice game
    EXPECT_GT(Wins(Mvs_AnkleDrawA, 200), 50) << "the practice switch lets it count anywhere";
    GameSettings_GetRecord()->gameType = 0;
    GameSettings_GetRecord()->practiceSwitch = 0;
    Place(defender, 0.0f, 140.0f, 180.0f);
    EXPECT_EQ(Wins(Mvs_AnkleDrawA, 200), 0) << "the defender behind him";
    EXPECT_EQ(Wins(Mvs_AnkleDrawFall, 200), 0);
}

TEST_F(AnkleBreaker, TheWindowCatchesTheNearestDefenderOnceAndTheStickBreaksHimFree)
{
    BindStyleSets();
    StartCrossover();
    ASSERT_EQ(handler.moveState.current, &MoveDesc_AnkleBreaker);
    const ANKLE_BREAKER_STATE* s = Mvs_GetAnkleBreakerState();
    EXPECT_EQ(s->side, -1) << "ball-hand bit clear";
    // With the end at the clip's 1 s, end - 0.2 gives 0.8, which is the larger value as long as
    // the start is no later than 0.5.
    EXPECT_FLOAT_EQ(s->windowStart, 0.8f) << "max(start + 0.3, end - 0.2)";
    // The window does nothing unless the breaker is armed; the tests arm it directly instead of
    // relying on a draw.
    Mvs_SetAnkleBroken(&handler.actor, 1, 0, 0);
    handler.instance.slotA->time = 0.5f;
    Mvs_AnkleBreakerUpdate(&handler.actor);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_Stand) << "before the window";
    // The window includes its first moment, so 0.8 exactly is enough to catch him. The catch uses
    // up the arming, which is why it has to be set again below.
    handler.instance.slotA->time = 0.8f;
    Mvs_AnkleBreakerUpdate(&handler.actor);
    ASSERT_EQ(defender.moveState.current, &MoveDesc_AnkleBroken);
    EXPECT_EQ(other.moveState.current, &MoveDesc_Stand) << "out of reach";
    EXPECT_EQ(Mvs_IsAnkleBroken(), 1);
    EXPECT_EQ(s->armed, 0);

    // Armed again, the stumbling defender is not caught a second time, nor is the far one.
    Mvs_SetAnkleBroken(&handler.actor, 1, 0, 0);
    Mvs_AnkleBreakerUpdate(&handler.actor);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_AnkleBroken) << "still in his one stumble";
    EXPECT_EQ(other.moveState.current, &MoveDesc_Stand);

    // A stick pushed this far lets the defender work himself free. At 60 frames a second 0.4 s is
    // 24 updates, and a 25th is allowed for rounding in the summed frame times. The cap of 40
    // keeps a stumble that does not end from hanging the test.
    defender.control.desiredSpeed = 0.95f;
    int32_t frames = 0;
    for (; frames < 40 && defender.moveState.current == &MoveDesc_AnkleBroken; ++frames) {
        Mvs_AnkleBrokenUpdate(&defender.actor);
    }
    EXPECT_NE(defender.moveState.current, &MoveDesc_AnkleBroken);
    EXPECT_GE(frames, 24) << "0.4 s of a pushed stick at 60 frames a second";
    EXPECT_LE(frames, 25);
}

TEST_F(AnkleBreaker, AnEntryWithoutAUsableSetFallsBackToTheGesturesScript)
{
    // A set without participants gives no clip: the gesture's script row decides, and with none
    // that ends at once the move is over without locking the handler.
    PAIR_SET empty{};
    for (int32_t e = 0; e < ANKLE_STYLE_MOVES; ++e) {
        ANKLE_STYLE_MOVE& m = Mvs_GetAnkleStyle(0)->moves[e];
        m.refs[0] = m.refs[1] = &empty;
    }
    // A real slot this time, unlike StartCrossover, so that the gesture's script can run in place
    // of the missing clip.
    handler.player.slot = 0;
    handler.motion.current.velocity = {0.0f, 0.0f, 400.0f, 0.0f};
    handler.control.requestedMove = 42;
    Mvs_StartMove(&handler.actor, &MoveDesc_AnkleBreaker);
    EXPECT_EQ(Mvs_GetAnkleBreakerState()->handlerClip, nullptr);
    // Both outcomes are allowed, since the script may keep the move going. Only if the move has
    // already ended must the handler be unlocked.
    if (handler.moveState.current != &MoveDesc_AnkleBreaker) {
        EXPECT_EQ(handler.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "left unlocked in the move its end gave him";
    }
    EXPECT_EQ(Mvs_BindAnkleClips(0), 0) << "no clip of the names is loaded";
}

TEST_F(AnkleBreaker, APassModeLeavesTheMoveAndTheEndClearsTheFlags)
{
    BindStyleSets();
    StartCrossover();
    ASSERT_EQ(handler.moveState.current, &MoveDesc_AnkleBreaker);
    Mvs_SetAnkleBroken(&handler.actor, 1, 0, 0);
    // A pass request has to win over the running move, and leaving the move must disarm the
    // breaker, so that no defender is caught afterwards.
    handler.control.requestedMove = 1;
    Mvs_AnkleBreakerUpdate(&handler.actor);
    EXPECT_NE(handler.moveState.current, &MoveDesc_AnkleBreaker);
    EXPECT_EQ(Mvs_GetAnkleBreakerState()->armed, 0);
}

TEST_F(AnkleBreaker, TheStyleClipSwapReportsItsCodeAndPlaysTheStyleEntry)
{
    BindStyleSets();
    struct CASE {
        int32_t row;
        int32_t code;
        int32_t swapped;  // row 290 names entry 3, which no style uses
    };
    // The code and the swap are independent. Row 290 reports code 2 although nothing is swapped,
    // rows 306 and 305 likewise report without a swap, and row 287 has no code and neither reports
    // nor swaps.
    const CASE cases[] = {{285, 1, 1}, {292, 2, 1}, {290, 2, 0}, {298, 4, 1}, {306, 8, 0}, {305, 3, 0}, {287, -1, 0}};
    for (const CASE& c : cases) {
        StandIn_ClearLog();
        // The counter goes on adding from row to row, so each row compares it with its value just
        // before the call.
        const int32_t counted = HandCounters_Get(1);
        EXPECT_EQ(Mvs_AnkleSwapStyleClip(&handler.actor, 0, c.row, 0), c.swapped) << c.row;
        // The code goes out as the ankle breaker of the director's counts.
        EXPECT_EQ(HandCounters_Get(1), counted + (c.code < 0 ? 0 : 1)) << c.row;
    }
}

}  // namespace
