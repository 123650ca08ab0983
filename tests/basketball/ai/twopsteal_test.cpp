/*
 * Drives the paired steal, in which a defender rips at a holder who has ended his dribble, from
 * its chance formula through its start to both players' ways out of it. A plain test checks the
 * formula; one fixture builds two bare actors by hand, another takes two players from a headless
 * game. Both overwrite the steal tables, which outlive a test, so they save the rows first and put
 * them back at the end. The side slider forces the draw and update functions are called directly
 * on clip times set by hand, which makes the outcomes repeatable.
 */
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/twopsteal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/steal_settings.h"

namespace {

// The stand move of an actor outside the player kinds goes on into the motion-table idle.
bool Stood(const TEST_ACTOR& t) { return t.moveState.current == &MoveDesc_Stand || t.moveState.current == &MoveDesc_MotionIdle; }

// Laid out by hand as a count followed by its entries, because Set() passes the object off as a
// SYNC_ANIM_SET. The field order and sizes therefore have to match what the animation code reads
// through that type.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    // The result points into this object and copies nothing, so the TEST_SET has to outlive every
    // table row that was given it.
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// Rows three and four expect the same 0.55: a holder rating of 40 is raised to 50, and a mean of
// 99 is cut to 95. In the last row 80 + 81 = 161, which halves to 80 and not 80.5.
TEST(TwoPStealChance, WorkedValuesBeforeTheSlider)
{
    struct CASE {
        int32_t holder7, defender12, defender20;
        float chance;
    };
    const CASE cases[] = {
        {75, 95, 95, 0.15f},  // 0.1 - 0.25 + 0.3
        {99, 50, 50, 0.01f},  // -0.25 held at the floor
        {50, 95, 95, 0.55f},  // the curve's top
        {40, 99, 99, 0.55f},  // ratings held to 50..99 and the mean to 50..95
        {75, 80, 81, 0.05f},  // the mean in integer division: 80
    };
    for (const CASE& c : cases)
        EXPECT_NEAR(Mvs_GetTwoPStealBaseChance(c.holder7, c.defender12, c.defender20), c.chance, 1e-5f)
            << c.holder7 << " against " << c.defender12 << ", " << c.defender20;
}

// A holder 600 cm out on the line to the +z basket, running at it with his dribble ended and the
// ball in hand 2 (the side 0 rows), and a defender 60 cm in front of him facing him with his stick
// pushed at him. Every row plays one paired set of one-second clips.
class TwoPSteal : public ::testing::Test {
public:
    void SetUp() override
    {
        StandIn_Reset();
        StealSettings_Restore();
        Anm_InitChannels();
        // No sides and no phase, whatever an earlier test left: the basket lies at +z.
        GAME_STATE* g = Game_GetState();
        // The two team pointers belong to the shared game state. They are kept here and cleared,
        // then handed back in TearDown, so a test that runs later finds the sides it left.
        keptOffence = g->offence;
        keptDefence = g->defence;
        g->offence = g->defence = nullptr;
        keptPhase = Game_SetPhase(PHASE_NONE);
        SetFrameTime(1.0f / 60.0f);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        // A fixed seed makes any random draw repeat from run to run.
        Rand_GlobalSeed(7);
        // An earlier test may leave the game at a dead ball, where no steal starts.
        Game_SetPhase(PHASE_LIVE);
        // The pool holds a single ball, which is then the game ball. Possession is recorded at
        // both ends, the ball's holder and the actor's heldProps, and the two have to agree.
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        ball->holder = &holder.actor;
        holder.actor.heldProps = ball;
        // Index 0 is the holder and index 1 the defender. Each actor reaches his roster record
        // through owner, and the roster and game records point at each other, so a rating can be
        // looked up from either side.
        for (int32_t i = 0; i < 2; ++i) {
            TEST_ACTOR& t = i == 0 ? holder : defender;
            t.moveState.current = &MoveDesc_Stand;
            t.actor.contact = &contacts[i];
            t.actor.index = i;
            t.actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            // 80 lies above the 72 at which a failed steal still plays out, so by default both
            // outcomes of the draw start the pair.
            roster[i].ratings[10] = 80;
            records[i].rosterPlayer = &roster[i];
            for (int32_t& r : records[i].ratingCache) r = 75;
        }
        // Only the defender gets an exposure record, since that is where the tests look for the
        // noted attempt.
        defender.moveState.stealExposure = &exposure;
        Reset();
        set.count = 2;
        // An entry stores its clip as a 32-bit number, and the cast drops any higher bits. The
        // clip memory therefore has to lie at an address that fits in 32 bits.
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 0.0f, 0};
        // The second clip stands 60 cm ahead of the first and is turned by half a circle. That is
        // just where Reset() puts the defender: z 660 against 600, facing 0x8000 against 0.
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Clip())), 0.0f, 60.0f, 0x8000};
        // The rows are copied before SetAllPairs() overwrites their pairs; the other way round
        // TearDown would put back pointers to this fixture's own set.
        for (int32_t t = 0; t < TWOP_TABLES; ++t) {
            int32_t n = 0;
            const TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(t, &n);
            saved[t].assign(rows, rows + n);
        }
        SetAllPairs(set.Set());
    }
    // The players as the fixture has them, before a case changes them.
    void Reset()
    {
        // A test may have taken the ball from the holder or given it to the defender, so
        // possession is put back before the players stand again.
        ball->holder = &holder.actor;
        exposure = STEAL_EXPOSURE{};
        for (TEST_ACTOR* t : {&holder, &defender}) {
            // A steal that started leaves both players locked, and a locked holder is refused a
            // new one, so the lock has to go before the next attempt.
            t->moveState.lock = 0;
            Actor_SetScale(&t->actor, 1.0f);  // the stand move goes back to the base scale
            Mvs_StartMove(&t->actor, &MoveDesc_Stand);
        }
        if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(&holder.actor)) m->state = 0;
        // Assigned after Mvs_StartMove(), so these are the flags the steal sees whatever the stand
        // move did to them. Bit 0x2 names the ball hand and selects the side 0 rows.
        holder.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x2;
        holder.motion.current.position = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
        defender.motion.current.position = VECTOR4{0.0f, 0.0f, 660.0f, 1.0f};
        Anm_SetActorFacing(&holder.actor, 0);
        Anm_SetActorFacing(&defender.actor, 0x8000);
        // A stick of 0.8 is strong enough to start, while 0.69 is refused in a test below. Heading
        // 0x8000 points along -z, from the defender at 660 to the holder at 600.
        defender.control.desiredSpeed = 0.8f;
        defender.control.desiredHeading = 0x8000;
        Run(300.0f);
    }
    void TearDown() override
    {
        // The tables are shared by the whole process. Left as they are, their rows would point
        // into this fixture's set after it is destroyed.
        for (int32_t t = 0; t < TWOP_TABLES; ++t) {
            int32_t n = 0;
            TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(t, &n);
            for (int32_t r = 0; r < n; ++r) rows[r] = saved[t][r];
        }
        // The steal state keeps pointers to the holder and the defender, which are members of this
        // fixture, so it is emptied before they go.
        Mvs_ResetTwoPStealState(Mvs_GetTwoPStealState());
        Anm_InitChannels();
        // The ball lets go of the holder before its pool is released, so nothing still links the
        // pool to the fixture's actor.
        ball->holder = nullptr;
        Ball_ReleasePool();
        Mvs_SetMoveTable(nullptr);
        // The timers are cleared while no phase is set, and only then does the phase found by
        // SetUp() come back.
        Game_SetPhase(PHASE_NONE);
        TimerRoot_Clear();
        Game_SetPhase(keptPhase);
        Game_GetState()->offence = keptOffence;
        Game_GetState()->defence = keptDefence;
        StandIn_Reset();
        StealSettings_Restore();
    }
    TEAM_AI_RECORD* keptOffence = nullptr;
    TEAM_AI_RECORD* keptDefence = nullptr;
    int32_t keptPhase = 0;
    static void SetAllPairs(const SYNC_ANIM_SET* pair)
    {
        for (int32_t t = 0; t < TWOP_TABLES; ++t) {
            int32_t n = 0;
            TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(t, &n);
            for (int32_t r = 0; r < n; ++r) rows[r].pair = pair;
        }
    }
    void Run(float speed)
    {
        // The speed is signed along z: Run(-300) gives magnitude 300 with averageZ -300, a holder
        // running away from the +z basket. The magnitude itself is never negative.
        holder.motion.velocityRing.magnitude = std::fabs(speed);
        holder.motion.velocityRing.averageX = 0.0f;
        holder.motion.velocityRing.averageZ = speed;
    }
    const ANM_CLIP* Clip()
    {
        // Each clip is held through a unique_ptr, so it keeps its address when the vector grows.
        // The set's entries store those addresses as plain numbers.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    // Both players' shown clip at time t (the pair plays through the paired-animation routines).
    void At(float t)
    {
        // Both slots get the set's first clip, even the defender's, so the two players read the
        // same time on the same clip. Nothing advances the animation in these tests, so this call
        // is what moves the steal along.
        for (TEST_ACTOR* a : {&holder, &defender}) {
            a->instance.slotA->clip = Anm_ClipSetClip(set.Set(), 0);
            a->instance.slotA->time = t;
        }
    }
    // The success draw's outcome forced by the side slider.
    static void Win(bool win) { StealSettings_SetStealSlider(win ? 1.0f : -1.0f); }
    TEST_ACTOR holder;
    TEST_ACTOR defender;
    CONTACT_RECORD contacts[2]{};
    PLAYER_RECORD roster[2]{};
    PLAYER_GAME_RECORD records[2]{};
    STEAL_EXPOSURE exposure{};
    BALL_RECORD* ball = nullptr;
    // The table rows point here from SetUp() until TearDown() restores them.
    TEST_SET set{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    std::vector<TWOP_STEAL_ENTRY> saved[TWOP_TABLES];
};

TEST_F(TwoPSteal, AWonStealStartsOnBothAndLocksThem)
{
    Win(true);
    // One call does the whole start: it draws the outcome, picks a row, moves both players into
    // their steal moves and fills the shared state that the checks below read.
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    EXPECT_EQ(holder.moveState.current, &MoveDesc_TwoPStealVictim);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_TwoPStealer);
    EXPECT_NE(holder.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(defender.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(exposure.attempts, 1) << "the attempt is noted on the defender";
    const TWOP_STEAL_STATE* s = Mvs_GetTwoPStealState();
    EXPECT_EQ(s->success, 1);
    EXPECT_EQ(s->victim, &holder.actor);
    EXPECT_EQ(s->stealer, &defender.actor);
    // Equal distances: the last side 0 row of the moving table, which never lets the holder out.
    EXPECT_EQ(s->victimEscapeTime, -1.0f);
    // The rate does not shorten the end time, which is counted in the clip's own seconds: a
    // one-second clip played at 1.1 still ends at 1.0.
    EXPECT_FLOAT_EQ(s->rate, 1.1f);
    EXPECT_FLOAT_EQ(s->endTime, 1.0f) << "no end time: the lead clip's length";
    // The pair plays: the set's first clip on the holder, its second on the defender, at the row's
    // rate; the defender already stands on his spot 60 cm in front, so nothing is left to align.
    EXPECT_EQ(holder.instance.slotA->clip, Anm_ClipSetClip(set.Set(), 0));
    EXPECT_EQ(defender.instance.slotA->clip, Anm_ClipSetClip(set.Set(), 1));
    EXPECT_FLOAT_EQ(defender.actor.scale, holder.actor.scale);
    // Only x and z are measured, the distance along the floor. It is zero because the defender was
    // placed on the spot given by the second entry.
    EXPECT_NEAR(std::hypot(s->align.offset[0], s->align.offset[2]), 0.0f, 1e-3f);
    EXPECT_GT(s->align.duration, 0.0f) << "the alignment runs from the start";
    EXPECT_EQ(Contact_IsChained(&defender.actor, s->victim), 1);
}

TEST_F(TwoPSteal, TheLaterOfTwoEqualRowsIsUsedAndTheSideFollowsTheBallHand)
{
    Win(true);
    int32_t n = 0;
    TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(TWOP_TABLE_WIN_MOVING, &n);
    ASSERT_EQ(n, 20);
    // The || operators bind tighter than ?:, so rows 6, 7 and 16 get the set and the others none,
    // which leaves no other row to play. Sides lie ten rows apart: 16 is 6 + 10.
    for (int32_t r = 0; r < n; ++r) rows[r].pair = r == 6 || r == 7 || r == 16 ? set.Set() : nullptr;
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    EXPECT_FLOAT_EQ(Mvs_GetTwoPStealState()->endTime, 1.0f) << "row 7 (end 1.5 held to the clip)";
    // The first steal left both in their paired moves and locked. They are stood up and unlocked
    // by hand here, since Reset() would also put back the side 0 hand bit.
    Mvs_StartMove(&holder.actor, &MoveDesc_Stand);
    Mvs_StartMove(&defender.actor, &MoveDesc_Stand);
    holder.moveState.lock = defender.moveState.lock = 0;
    holder.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x1;  // ball-hand bit 0x2 clear: side 1
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    EXPECT_FLOAT_EQ(Mvs_GetTwoPStealState()->endTime, 0.9f) << "row 16, the side 1 twin of row 6";
}

TEST_F(TwoPSteal, AFailedDrawPlaysOnlyAgainstAHolderRatedSeventyTwo)
{
    Win(false);
    // The byte is read held to 50..99: a damaged 255 counts as 99, a 0 as 50.
    const struct {
        uint8_t byte;
        bool plays;
    } cases[] = {{71, false}, {72, true}, {0, false}, {255, true}};
    // A byte of 0 is read as 50, below 72, so nothing starts; 255 is read as 99 and the pair
    // plays.
    for (const auto& c : cases) {
        // Widened because a uint8_t sent to a stream prints as a character and not as a number.
        const int32_t rating = c.byte;
        roster[0].ratings[10] = c.byte;
        // The 0 case comes right after the 72 case, which starts a steal and locks both. Without
        // this line it would be refused for the lock, and the rating would go untested.
        holder.moveState.lock = defender.moveState.lock = 0;
        Mvs_StartMove(&holder.actor, &MoveDesc_Stand);
        Mvs_StartMove(&defender.actor, &MoveDesc_Stand);
        const int32_t started = Mvs_TryStartTwoPSteal(&defender.actor);
        EXPECT_EQ(started, c.plays ? 1 : 0) << "rating byte 10 of " << rating;
        EXPECT_EQ(holder.moveState.current == &MoveDesc_TwoPStealVictim, c.plays);
        if (started) {
            EXPECT_EQ(Mvs_GetTwoPStealState()->success, 0);
            EXPECT_FLOAT_EQ(Mvs_GetTwoPStealState()->victimEscapeTime, 0.7f) << "the failure table's last side 0 row";
        }
    }
}

TEST_F(TwoPSteal, RefusedWithoutTheConditions)
{
    // The draw is forced to succeed, so a refusal below can only come from the spoiled condition
    // and not from the dice.
    Win(true);
    struct CASE {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the fixture as
        // their argument instead.
        void (*change)(TwoPSteal*);
    };
    // The angles count 65536 to the circle: 18300 is about 100.5 degrees off for the stick, 14600
    // about 80.2 for the body. The spot case puts the defender at 737, which is 77 cm from his
    // spot at 660, just over 76.2, yet only 137 cm from the holder, so it is not the 260 cm case
    // again.
    const CASE cases[] = {
        {"a holder still dribbling", [](TwoPSteal* t) { t->holder.moveState.moveFlags = 0x2; }},
        {"a holder with the refusing flag", [](TwoPSteal* t) { t->holder.moveState.moveFlags |= MOVE_FLAG_NO_TWOP_STEAL; }},
        {"a locked holder", [](TwoPSteal* t) { t->holder.moveState.lock = MOVE_LOCK_LOCKED; }},
        {"a weak stick", [](TwoPSteal* t) { t->defender.control.desiredSpeed = 0.69f; }},
        {"a stick away from the holder", [](TwoPSteal* t) { t->defender.control.desiredHeading = 0x8000 + 18300; }},
        {"a defender turned away", [](TwoPSteal* t) { Anm_SetActorFacing(&t->defender.actor, 0x8000 + 14600); }},
        {"a defender too far", [](TwoPSteal* t) { t->defender.motion.current.position.z = 600.0f + 260.0f; }},
        {"a spot over 2.5 ft away", [](TwoPSteal* t) { t->defender.motion.current.position.z = 660.0f + 77.0f; }},
        {"a holder running away from his basket", [](TwoPSteal* t) { t->Run(-300.0f); }},
        {"a slow holder in a locomotion state", [](TwoPSteal* t) {
             // The refusal is for the two together, a low speed and a motion state other than the
             // 0 that Reset() gives.
             t->Run(100.0f);
             if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(&t->holder.actor)) m->state = 4;
         }},
        {"nobody holding the ball", [](TwoPSteal* t) { t->ball->holder = nullptr; }},
    };
    for (const CASE& c : cases) {
        // The steal is first shown to start from the untouched fixture, which proves that the
        // change alone refuses it. The second Reset() then takes away the locks and the noted
        // attempt that this start left behind.
        Reset();
        ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1) << "the fixture itself starts";
        Reset();
        c.change(this);
        EXPECT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 0) << c.what;
        EXPECT_TRUE(Stood(holder)) << c.what;
        // A refusal must come before the attempt is noted, or the defender would be charged for a
        // steal that never began.
        EXPECT_EQ(exposure.attempts, 0) << c.what;
    }
}

TEST_F(TwoPSteal, AfterHisEscapeTimeAHolderLeavesIntoHisPassOrShot)
{
    Win(false);
    // A failed draw needs at least 72 here, or there would be no pair to escape from.
    roster[0].ratings[10] = 80;
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    ASSERT_FLOAT_EQ(Mvs_GetTwoPStealState()->victimEscapeTime, 0.7f);
    PlayerMotionDribble_GetContext(&holder.actor)->hotspot = 1;  // the ball in the clip's hot spot
    holder.control.requestedMove = 5;                // a pass
    // One hundredth short of the escape time of 0.7. The hot spot and the requested pass are
    // already there, so time is the only thing still holding him.
    At(0.69f);
    Mvs_TwoPStealUpdateFunction(&holder.actor);
    EXPECT_EQ(holder.moveState.current, &MoveDesc_TwoPStealVictim) << "before the escape time, in the hot spot";
    At(0.7f);
    // His stick a quarter turn to his side: the limited turn takes 25 degrees a second of it.
    holder.moveState.steering.speedFraction = 0.9f;
    // 16384 is a quarter of the 65536 units in a circle, and the cast wraps the sum back into 16
    // bits.
    holder.moveState.steering.heading = static_cast<ANGLE16>(Anm_GetActorFacing(&holder.actor) + 16384);
    Mvs_TwoPStealUpdateFunction(&holder.actor);
    // Out of the steal into the pass the mode selects (with no clip to play it he stands).
    EXPECT_NE(holder.moveState.current, &MoveDesc_TwoPStealVictim) << "into the pass the mode selects";
    // At 25 degrees a second one frame of 1/60 s allows 0.4167 degrees, which is 0.4167 * 65536 /
    // 360 = 75.85 units, rounded to 76.
    EXPECT_EQ(Mvs_GetTwoPStealState()->turn, 76) << "the holder holds the ball and turns toward his stick";

    Reset();
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    PlayerMotionDribble_GetContext(&holder.actor)->hotspot = 1;
    At(0.7f);
    // The holder is explicitly locked, to show that the lock of the steal does not keep him from
    // leaving into the shot.
    holder.moveState.lock = MOVE_LOCK_LOCKED;
    holder.control.requestedMove = 21;  // a shot
    Mvs_TwoPStealUpdateFunction(&holder.actor);
    EXPECT_EQ(holder.moveState.current, &MoveDesc_ShotStart) << "into the shot move at once";
}

TEST_F(TwoPSteal, ARowWithoutAnEscapeKeepsTheHolderToItsEnd)
{
    Win(true);
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    // -1 is a marker stored as it stands and not a computed time, so an exact comparison is right.
    ASSERT_EQ(Mvs_GetTwoPStealState()->victimEscapeTime, -1.0f);
    holder.control.requestedMove = 5;
    for (float t : {0.0f, 0.5f, 0.99f}) {
        At(t);
        Mvs_TwoPStealUpdateFunction(&holder.actor);
        EXPECT_EQ(holder.moveState.current, &MoveDesc_TwoPStealVictim) << t;
    }
    EXPECT_EQ(holder.moveState.actionCode, 0) << "never out into the pass, hot spot clear or not";
    // The end time is the clip's length, 1.0, and reaching it is enough. Only the holder's update
    // is called, yet it also stands the defender and clears the state.
    At(1.0f);
    Mvs_TwoPStealUpdateFunction(&holder.actor);
    EXPECT_TRUE(Stood(holder));
    EXPECT_TRUE(Stood(defender)) << "the end stands the stealer too";
    EXPECT_EQ(Mvs_GetTwoPStealState()->victim, nullptr);
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_BALL, 0u);
}

TEST_F(TwoPSteal, TheStealerBreaksOffWithTheStickOnlyAfterHisReleaseTime)
{
    Win(false);
    roster[0].ratings[10] = 80;
    int32_t n = 0;
    TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(TWOP_TABLE_FAIL_MOVING, &n);
    // Every row but the seventh index is kept at -1, so the release seen in the second pass can
    // only come from row 7, the one this set-up picks.
    for (int32_t r = 0; r < n; ++r) rows[r].stealerReleaseTime = r == 7 ? 0.5f : -1.0f;
    for (float release : {-1.0f, 0.5f}) {
        rows[7].stealerReleaseTime = release;
        holder.moveState.lock = defender.moveState.lock = 0;
        Mvs_StartMove(&holder.actor, &MoveDesc_Stand);
        Mvs_StartMove(&defender.actor, &MoveDesc_Stand);
        // In the second pass the stick still points at 0x4000 from the first. That is 90 degrees
        // off the holder, which the start accepts; the refused case above is about 100.
        ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
        // The stick 90 degrees off the way he moves, for 0.3 s.
        defender.motion.velocityRing.averageX = 0.0f;
        // He moves along +z, heading 0, so the stick at 0x4000 is a quarter turn off his way.
        defender.motion.velocityRing.averageZ = 100.0f;
        defender.control.desiredHeading = 0x4000;
        // 0.6 lies after the release time of 0.5 and before the end at 1.0, so a stand here is the
        // stealer breaking off and not the clip running out.
        At(0.6f);
        // 18 frames of 1/60 s make the 0.3 s of held stick. The clip time stays at 0.6 throughout.
        for (int32_t f = 0; f < 18; ++f) Mvs_TwoPStealUpdateFunction(&defender.actor);
        const bool freed = release >= 0.0f;
        EXPECT_EQ(Stood(defender), freed) << "release " << release;
        EXPECT_EQ(Stood(holder), freed) << "release " << release;
    }
}

TEST_F(TwoPSteal, TheStealerWithTheBallEndsItsDribble)
{
    Win(true);
    ASSERT_EQ(Mvs_TryStartTwoPSteal(&defender.actor), 1);
    // Only the ball's holder is changed, which stands in for the hand-over during the clips.
    ball->holder = &defender.actor;  // the clips' tokens took it
    defender.moveState.moveFlags = MOVE_FLAG_MAY_DRIBBLE;
    Mvs_TwoPStealUpdateFunction(&defender.actor);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_TwoPStealer);
    EXPECT_NE(defender.moveState.moveFlags & MOVE_FLAG_DRIBBLE_USED, 0u);
    // With no holder at all the same update must end the steal rather than wait for a ball nobody
    // has.
    ball->holder = nullptr;
    Mvs_TwoPStealUpdateFunction(&defender.actor);
    EXPECT_TRUE(Stood(defender)) << "a missing holder stands the stealer";
}

// ---- In a game, in live play: the offence's first player has ended his dribble running at the
// basket and the defence's first player rips at the ball ----

class TwoPStealInAGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_SetPhase(PHASE_LIVE);
        GAME_STATE* g = Game_GetState();
        holder = g->offence->onCourt;
        defender = g->defence->onCourt;
        // The players' control records are replaced by the fixture's own, so a test can set sticks
        // and commands directly. Index -1 below marks both as computer players.
        holder->control = &holderControl;
        defender->control = &defenderControl;
        holderControl.controllerIndex = defenderControl.controllerIndex = -1;
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        // Used as the sign of z, so every position, speed and heading in Ready() is mirrored to
        // whichever basket the holder attacks.
        direction = static_cast<float>(Actor_GetAttackDirection(holder));
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        set.count = 2;
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip->Loaded())), 0.0f, 0.0f, 0};
        // Both entries carry no offset, unlike the set of the other fixture, so these tests look
        // at the start and the way out and not at the alignment.
        set.entries[1] = set.entries[0];
        for (int32_t t = 0; t < TWOP_TABLES; ++t) {
            int32_t n = 0;
            TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(t, &n);
            saved[t].assign(rows, rows + n);
            for (int32_t r = 0; r < n; ++r) rows[r].pair = set.Set();
        }
        Ready();
    }
    void TearDown() override
    {
        for (int32_t t = 0; t < TWOP_TABLES; ++t) {
            int32_t n = 0;
            TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(t, &n);
            for (int32_t r = 0; r < n; ++r) rows[r] = saved[t][r];
        }
        Mvs_ResetTwoPStealState(Mvs_GetTwoPStealState());
        // The control records are members of the fixture, so the players must let go of them; this
        // is done while the game still owns its actors, before Stop().
        holder->control = nullptr;
        defender->control = nullptr;
        Anm_InitChannels();
        game.Stop();
        StandIn_Reset();
        StealSettings_Restore();
        GameSettingsTest_BlankGame();
    }
    // Both standing unlocked, 60 cm apart on the line to the basket, the holder running at it at
    // 3 m/s with his dribble ended and the defender's stick pushed at him.
    void Ready()
    {
        for (COURT_ACTOR* a : {holder, defender}) {
            a->moveState->lock = 0;
            Mvs_StartMove(a, &MoveDesc_Stand);
        }
        // The low eight bits are cleared and the hand bit 0x2 set, while the higher flags the game
        // gave the holder stay. The mask is 64 bits wide so that it does not cut them off.
        holder->moveState->moveFlags = (holder->moveState->moveFlags & ~0xFFull) | MOVE_FLAG_DRIBBLE_USED | 0x2;
        Motion_PlaceActor(holder, 1, 0.0f, direction * 600.0f);
        Motion_PlaceActor(defender, 1, 0.0f, direction * 660.0f);
        holder->motion->velocityRing.magnitude = 300.0f;
        holder->motion->velocityRing.averageX = 0.0f;
        holder->motion->velocityRing.averageZ = direction * 300.0f;
        if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(holder)) m->state = 0;
        const ANGLE16 toBasket = direction > 0.0f ? 0 : 0x8000;
        Anm_SetActorFacing(holder, toBasket);
        // Half a turn from the holder's heading, wrapped to 16 bits: for a basket at -z, 0x8000 +
        // 0x8000 = 0x10000 becomes 0.
        Anm_SetActorFacing(defender, static_cast<ANGLE16>((toBasket + 0x8000) & 0xFFFF));
        defenderControl.desiredSpeed = 0.8f;
        defenderControl.desiredHeading = static_cast<ANGLE16>((toBasket + 0x8000) & 0xFFFF);
    }
    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* defender = nullptr;
    CONTROL_RECORD holderControl{};
    CONTROL_RECORD defenderControl{};
    float direction = 1.0f;
    std::unique_ptr<CLIP_MEMORY> clip;
    TEST_SET set{};
    std::vector<TWOP_STEAL_ENTRY> saved[TWOP_TABLES];
};

TEST_F(TwoPStealInAGame, AFailedDrawStartsNothingAgainstRatingByte10Of71AndThePairAt72)
{
    StealSettings_SetStealSlider(-1.0f);  // the draw fails
    PLAYER_RECORD* roster = Actor_GetRosterPlayer(holder);
    ASSERT_NE(roster, nullptr);
    for (uint8_t rating : {71, 72}) {
        // The players are set up afresh for each rating, so the second attempt does not depend on
        // what the first left.
        Ready();
        roster->ratings[10] = rating;
        const int32_t started = Mvs_TryStartTwoPSteal(defender);
        EXPECT_EQ(started, rating >= 72 ? 1 : 0) << "rating byte 10 of " << static_cast<int32_t>(rating);
        EXPECT_EQ(holder->moveState->current == &MoveDesc_TwoPStealVictim, rating >= 72);
        if (started) {
            EXPECT_EQ(Mvs_GetTwoPStealState()->success, 0);
            EXPECT_EQ(defender->moveState->current, &MoveDesc_TwoPStealer);
        }
    }
}

TEST_F(TwoPStealInAGame, AfterHisEscapeTimeAHolderInAShotModeLeavesIntoTheShot)
{
    StealSettings_SetStealSlider(-1.0f);
    Actor_GetRosterPlayer(holder)->ratings[10] = 90;
    ASSERT_EQ(Mvs_TryStartTwoPSteal(defender), 1);
    // The time is read from the row that was picked and not written out, so the test holds
    // whichever row that is. The check above zero rules out the -1 of a row with no escape.
    const float escape = Mvs_GetTwoPStealState()->victimEscapeTime;
    ASSERT_GT(escape, 0.0f);
    holder->instance->slotA->clip = clip->Clip();
    holder->instance->slotA->time = escape;
    holderControl.requestedMove = 21;
    Mvs_TwoPStealUpdateFunction(holder);
    EXPECT_EQ(holder->moveState->current, &MoveDesc_ShotStart);
}

}  // namespace
