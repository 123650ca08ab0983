// Passing moves: request flags, the throwing-clip choice, the release, the fake and the start-up
// measurements, and one computer pass caught end to end on the headless game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/inbound.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"
#include "tests/support/drill_probe.h"

namespace {

constexpr uint32_t kPassClass = 0x400;  // the clip attribute the release token asks for

// Builds a one-second clip with the given tokens. The attribute stays 0 unless the caller asks for
// one, which suits the catch clip; the throwing clips pass kPassClass, since the release time is
// looked up under that class.
CLIP_WRITER_CLIP TokenClip(std::vector<CLIP_WRITER_TOKEN> tokens, uint32_t attribute = 0)
{
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.attribute = attribute;
    c.tokens = std::move(tokens);
    return c;
}

// Rows of a small table: facing 0, the angle and distance ranges, flags; weight 1, no rating.
PASS_ANIM_ENTRY Row(int32_t angleMin, int32_t angleMax, float dMin, float dMax, uint32_t flags, int32_t rating = 0)
{
    // The value-initialised row leaves both clip pointers null, so a row made here has no mirror
    // clip until a test assigns one.
    PASS_ANIM_ENTRY e{};
    e.angleMin = angleMin;
    e.angleMax = angleMax;
    e.distanceMin = dMin;
    e.distanceMax = dMax;
    e.flags = flags;
    e.ratingMin = rating;
    e.weight = 1.0f;
    return e;
}

TEST(PassClipChoice, RowsFitByRatingDistanceAngleAndMasks)
{
    // Serves only as a non-null mirror pointer; there is no clip behind it to read. Row 1 alone
    // receives it, so row 1 is the one row that can answer the mirrored case.
    static const ANM_CLIP* const kMirror = reinterpret_cast<const ANM_CLIP*>(0x10);
    PASS_ANIM_ENTRY rows[] = {
        Row(10, 40, 0.0f, 10.0f, 0x2),         // 0: near, to the right
        Row(10, 40, 10.0f, 100.0f, 0x2),       // 1: far
        Row(10, 40, 0.0f, 100.0f, 0x2, 90),    // 2: rated passers only
        Row(10, 40, 0.0f, 100.0f, 0x2 | 0x8000),  // 3: the other hand's
    };
    rows[1].mirrorClip = kMirror;
    struct CASE {
        const char* what;
        int32_t rating;
        int32_t degrees;
        float cm;
        uint32_t tested, required;
        int32_t row, mirrored;  // row -1: none fits
    };
    // Distances arrive in centimetres while the rows hold feet: 200 cm is about 6.6 ft and fits
    // row 0, 600 cm is about 19.7 ft and fits row 1, and 5000 cm is about 164 ft, cut to 100. The
    // expected rows fit a mask rule in which a row's flags, masked by tested, must equal required:
    // row 3 gives 0x8002 against 0x2 and stays out.
    const CASE cases[] = {
        {"near", 50, 20, 200.0f, 0x2 | 0x8000, 0x2, 0, 0},
        {"far", 50, 20, 600.0f, 0x2 | 0x8000, 0x2, 1, 0},
        {"past 100 ft counts as 100", 50, 20, 5000.0f, 0x2 | 0x8000, 0x2, 1, 0},
        {"mirrored: the angle the other way", 50, -20, 600.0f, 0x2 | 0x8000, 0x2, 1, 1},
        {"no row for a moving passer", 50, 20, 200.0f, 0x4, 0x4, -1, 0},
        {"a tested bit keeps its rows out", 95, 20, 600.0f, 0x2 | 0x8000 | 0x10000, 0x2 | 0x10000, -1, 0},
        {"the rating lets row 2 in", 95, 20, 5000.0f, 0x2 | 0x8000, 0x2, -2, 0},
    };
    for (const CASE& c : cases) {
        PASS_ANIM_CHOICE choice{nullptr, 0};
        // A full turn is 65536 units. The integer division cuts toward zero, 20 degrees giving
        // 3640 rather than 3640.9, so two units are added away from zero: 3642, or -3642 for -20.
        const int32_t angle = c.degrees * 65536 / 360 + (c.degrees > 0 ? 2 : -2);
        const int32_t got = Mvs_ChoosePassAnim(&choice, rows, 4, c.rating, angle, c.cm, c.tested, c.required);
        if (c.row == -1) {
            EXPECT_EQ(got, 0) << c.what;
            continue;
        }
        ASSERT_EQ(got, 1) << c.what;
        if (c.row >= 0) {
            EXPECT_EQ(choice.entry, &rows[c.row]) << c.what;
            EXPECT_EQ(choice.mirrored, c.mirrored) << c.what;
        } else {
            // At rating 95 and a distance cut to 100 ft, rows 1 and 2 both fit with equal weight.
            // Either pick is right, so the test must not insist on one.
            EXPECT_TRUE(choice.entry == &rows[1] || choice.entry == &rows[2]) << c.what;
        }
    }
    // Mirroring moves each of these side bits to its neighbour and leaves the low bits 0x7 alone.
    // The move goes up for 0x8000, 0x20000 and 0x200000 but down for 0x100000, which becomes
    // 0x80000.
    EXPECT_EQ(Mvs_MirrorPassFlags(0x8000 | 0x20000 | 0x100000 | 0x200000 | 0x7),
              0x10000u | 0x40000u | 0x80000u | 0x400000u | 0x7u);
}

TEST(PassClipChoice, TheRequestFlagsOfAnActionDependOnWhoPasses)
{
    struct CASE {
        int32_t action;
        uint32_t user, computer;
    };
    // Only actions 2 and 5 tell a user from the computer: action 2 swaps flag 0x1 for 0x2, and
    // action 5 sets 0x80 for the computer alone.
    const CASE cases[] = {{1, 0, 0}, {2, 0x1, 0x2}, {3, 0x4, 0x4}, {4, 0x8, 0x8}, {5, 0, 0x80}, {6, 0, 0}};
    for (const CASE& c : cases) {
        EXPECT_EQ(Mvs_PassRequestFlags(c.action, 1), c.user) << "user, action " << c.action;
        EXPECT_EQ(Mvs_PassRequestFlags(c.action, 0), c.computer) << "computer, action " << c.action;
    }
}

TEST(PassTables, ReleaseDataIsMeasuredFromTheClips)
{
    CLIP_MEMORY with(ClipWriter_Write(TokenClip({{16, 0.3f, {}}}, kPassClass)));
    CLIP_MEMORY without(ClipWriter_Write(TokenClip({}, kPassClass)));
    // Binding a clip to a row is what measures it: the time of token 16 is stored as the row's
    // releaseTime. The two clips differ only in that token, so rows 0 and 1 show both outcomes.
    Mvs_SetPassClip(PASS_TABLE_STYLE0, 0, with.Loaded(), nullptr);
    Mvs_SetPassClip(PASS_TABLE_STYLE0, 1, without.Loaded(), nullptr);
    int32_t count = 0;
    PASS_ANIM_ENTRY* t = Mvs_GetPassTable(PASS_TABLE_STYLE0, &count);
    ASSERT_EQ(count, 141);
    EXPECT_FLOAT_EQ(t[0].releaseTime, 0.3f);
    EXPECT_EQ(t[1].releaseTime, 3.40282347e38f) << "no release token: the largest float";
    const int32_t sizes[PASS_TABLE_COUNT] = {141, 103, 62, 13, 22, 17, 2, 5, 5, 13};
    for (int32_t i = 0; i < PASS_TABLE_COUNT; ++i) {
        Mvs_GetPassTable(i, &count);
        EXPECT_EQ(count, sizes[i]) << "table " << i;
    }
    // PASS_TABLE_COUNT is one past the last valid index. The lookup must also zero the count,
    // otherwise a caller looping up to it would walk a null table.
    EXPECT_EQ(Mvs_GetPassTable(PASS_TABLE_COUNT, &count), nullptr);
    EXPECT_EQ(count, 0);
    // The pass out of a shot keeps the rows it was given.
    PASS_ANIM_ENTRY* oos = Mvs_GetPassTable(PASS_TABLE_OUT_OF_SHOT, &count);
    EXPECT_EQ(oos[13].facingOffset, 180);
    EXPECT_EQ(oos[16].ratingMin, 80);
    EXPECT_EQ(oos[9].flags, 0x10200u);
    // The tables outlive this test but the two clips are locals, so the rows are unbound before
    // the clip memory goes away.
    Mvs_SetPassClip(PASS_TABLE_STYLE0, 0, nullptr, nullptr);
    Mvs_SetPassClip(PASS_TABLE_STYLE0, 1, nullptr, nullptr);
}

// ---- On the headless game ----

class PassGame : public ::testing::Test {
protected:
    // Starts the game, then swaps every home player's control record for one owned by the fixture,
    // so a test can steer him by writing controls[i]. The order matters: the players exist only
    // once the game has started.
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkB))
            team.push_back(a);
        // The controls and saved arrays have five slots and the roles below index into the list,
        // so another count must stop the set-up here.
        ASSERT_EQ(team.size(), 5u);
        for (size_t i = 0; i < team.size(); ++i) {
            controls[i] = CONTROL_RECORD{};
            // A controller index of -1 makes the player computer-driven. The user pass test writes
            // 0 over it to get the user's behaviour.
            controls[i].controllerIndex = -1;
            controls[i].requestedMove = team[i]->moveState->actionCode;
            saved[i] = team[i]->control;
            team[i]->control = &controls[i];
            // Parks the team in a row 60 cm apart, from x = -700 to x = -460 at z = -1300, leaving
            // the middle of the floor free for the players a test places itself.
            Place(team[i], -700.0f + 60.0f * static_cast<float>(i), -1300.0f);
        }
        passer = team[0];
        receiver = team[1];
        Game_SetPhase(PHASE_LIVE);
        Mvs_InitPassTables();
        Mvs_InitCatchTables();
        // With the clock at zero when a move starts, the token times of its clip can be compared
        // directly with the clock.
        SetNow(0.0f);
    }
    // Undoes the set-up while the fixture's own memory is still alive: the tables drop pointers
    // into passClip and catchClip, and the players get their own control records back before the
    // game stops.
    void TearDown() override
    {
        for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) {
            int32_t n = 0;
            Mvs_GetPassTable(t, &n);
            for (int32_t r = 0; r < n; ++r) Mvs_SetPassClip(t, r, nullptr, nullptr);
        }
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, nullptr, nullptr);
        for (size_t i = 0; i < team.size(); ++i) team[i]->control = saved[i];
        game.Stop();
    }
    static void Place(COURT_ACTOR* a, float x, float z)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        // The previous position follows the current one and the velocity is cleared, so the jump
        // to the new spot does not read as movement.
        a->motion->previous.position = a->motion->current.position;
        a->motion->current.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    static void SetNow(float t) { GameplayClock_Set(t); }
    // Binds one throwing clip and one catching clip to every row, as both the normal and the
    // mirrored clip. Whichever row a choice lands on, the ball leaves at 0.3 s and the catch token
    // sits at 0.5 s.
    void BindClips()
    {
        passClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(TokenClip({{16, 0.3f, {}}}, kPassClass)));
        catchClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(TokenClip({{19, 0.5f, {}}})));
        const ANM_CLIP* pass = passClip->Loaded();
        const ANM_CLIP* caught = catchClip->Loaded();
        for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) {
            int32_t n = 0;
            Mvs_GetPassTable(t, &n);
            for (int32_t r = 0; r < n; ++r) Mvs_SetPassClip(t, r, pass, pass);
        }
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, caught, caught);
    }
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> team;
    CONTROL_RECORD controls[5];
    CONTROL_RECORD* saved[5] = {};
    COURT_ACTOR* passer = nullptr;
    COURT_ACTOR* receiver = nullptr;
    std::unique_ptr<CLIP_MEMORY> passClip, catchClip;
};

TEST_F(PassGame, AComputerPassIsReleasedAtItsTokenAndCaughtAtTheArrival)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    BindClips();
    Place(passer, 0.0f, 0.0f);
    Place(receiver, 0.0f, 600.0f);
    controls[0].desiredHeading = 0;  // toward the receiver
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, passer);
    ASSERT_EQ(Ball_GetHolderPlayer(), passer);
    StandIn_ClearLog();
    ASSERT_EQ(Mvs_StartActionMove(passer, 1, 0), 1);
    ASSERT_EQ(passer->moveState->current, &MOVE_PASS);
    // In spite of the flag's name a real pass must set it too, so the bit alone does not tell a
    // fake from a pass.
    EXPECT_NE(passer->moveState->moveFlags & MOVE_FLAG_PASS_FAKE, 0u) << "the passing flag";
    EXPECT_EQ(passer->control->mode, 7) << "the pass start event put the passer in passing mode before the release";
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    ASSERT_EQ(rec->receiver, receiver);
    EXPECT_NEAR(rec->releaseTime, 0.3f, 1e-4f);
    ASSERT_EQ(Move_KindOf(receiver->moveState->current->kind), 0x0Cu) << "the receiver waits to catch";
    const float arrival = rec->arrivalTime;
    ASSERT_GT(arrival, rec->releaseTime);

    const float dt = 1.0f / 60.0f;
    float releasedAt = -1.0f, caughtAt = -1.0f, rate = 0.0f;
    int32_t releaseState = -1, caughtCues = 0;
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    // Runs up to 180 frames, three seconds, and ends early at the catch. The clock is set before
    // each step so that the moves read the time of the frame being run.
    for (int32_t f = 1; f <= 180 && caughtAt < 0.0f; ++f) {
        const float now = static_cast<float>(f) * dt;
        SetNow(now);
        // Cleared every frame, so the count taken at the catch holds only the sounds begun in that
        // frame.
        COURT_CUES::Clear();
        game.Step(dt);
        if (releasedAt < 0.0f && ball->holder == nullptr) {
            releasedAt = now;
            // Taken in the very frame the holder disappears, because the state changes again once
            // the receiver has the ball.
            releaseState = ball->state;
        }
        // The rate is sampled only while the catch clip itself is in the slot. It stays 0 if that
        // clip never plays, so the lower bound of 0.9 further down also proves that it did.
        if (receiver->moveState->current == &MoveDesc_Catch && receiver->instance->slotA->clip == catchClip->Clip())
            rate = receiver->instance->slotA->rate;
        if (ball->holder == receiver) {
            caughtAt = now;
            caughtCues = CatchCuesPlaying();
        }
    }
    ASSERT_GT(releasedAt, 0.0f) << "the ball left the hand";
    // Frame 18 is 18/60 = 0.3 s, exactly on the token. Float rounding can push the release to
    // frame 19, hence one frame of tolerance.
    EXPECT_NEAR(releasedAt, 0.3f, dt + 1e-4f) << "at the release token";
    EXPECT_EQ(releaseState, BALL_STATE_PASSED);
    ASSERT_GT(caughtAt, 0.0f) << "the receiver caught it";
    // The catch token falls on the arrival; the hands may take the ball as it reaches them, a
    // frame or two before.
    EXPECT_LE(caughtAt, arrival + dt + 1e-4f) << "caught by the arrival";
    EXPECT_GE(caughtAt, arrival - 3.0f * dt) << "not long before it";
    EXPECT_GE(rate, 0.9f);
    EXPECT_LE(rate, 1.1f);
    EXPECT_GE(StandIn_IndexOf("Drill_OnPass"), 0) << "the release reached the drill";
    EXPECT_EQ(caughtCues, 1) << "the catch sounds in the frame the receiver takes the ball";
}

TEST_F(PassGame, TheReleaseMarksErrantPassesLooseExceptTheAlleyOop)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    BALL_RECORD* ball = Ball_GetGameBall();
    struct CASE {
        uint32_t planFlags;
        int32_t style;
        int32_t state;
    };
    const CASE cases[] = {{0, 0, BALL_STATE_PASSED}, {PLAN_ERRANT, 0, BALL_STATE_LOOSE},
                          {PLAN_ERRANT, PASS_STYLE_ALLEY_OOP, BALL_STATE_PASSED}};
    for (const CASE& c : cases) {
        Ball_AttachToPlayer(ball, passer);
        // The record is wiped and refilled for each case, so no flag or style of the case before
        // can decide the ball's state.
        PASS_RECORD* rec = Mvs_GetPassRecord(passer);
        *rec = PASS_RECORD{};
        rec->receiver = receiver;
        rec->style = c.style;
        rec->planFlags = c.planFlags;
        rec->releaseTime = 0.0f;
        rec->arrivalTime = 1.0f;
        rec->ballTarget = VECTOR4{0.0f, 0.0f, 500.0f, 1.0f};
        Mvs_ReleasePass(passer);
        EXPECT_EQ(ball->holder, nullptr);
        EXPECT_EQ(ball->state, c.state) << "flags " << c.planFlags << " style " << c.style;
        EXPECT_EQ(ball->passReceiver, receiver);
    }
    // A flight shorter than a frame hands the ball over at once (a ball without a body to fly:
    // the launch stand-in flies a body at least one frame).
    Ball_AttachToPlayer(ball, passer);
    PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    rec->planFlags = 0;
    rec->style = 0;
    // Arrival equal to release makes a flight of zero length. The receiver set by the last case is
    // still needed, as he is the one handed the ball.
    rec->arrivalTime = rec->releaseTime;
    StandIn_ClearLog();
    game.Step();
    Ball_AttachToPlayer(ball, passer);
    // The body is kept aside and put back right after the release, since the ball needs it again
    // for later flights.
    BALL_BODY* own = ball->physics;
    ball->physics = nullptr;
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    Mvs_ReleasePass(passer);
    ball->physics = own;
    EXPECT_EQ(ball->holder, receiver);
    EXPECT_EQ(CatchCuesPlaying(), 1);
    // Without a ball the release unlocks the move and does nothing else.
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    StandIn_ClearLog();
    // The receiver took the ball in the hand-over above, so this second call finds the passer
    // empty-handed. The log was cleared just before, so a count of 0 speaks for this call alone.
    Mvs_ReleasePass(passer);
    EXPECT_EQ(passer->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(StandIn_CountOf("Drill_OnPass"), 0u);
}

// The release says who may touch the pass on its way. In live play the receiver takes it with his
// hands but his legs let it by, and a teammate standing in its lane lets it by (a ball thrown past a
// standing body once bounced off it and ran loose); in a dead ball only the receiver plays it, so an
// official's hand-off no longer bounces off the inbounder standing between the two officials.
TEST_F(PassGame, AReleasedPassIsTouchedOnlyByThoseItsFilterLets)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* bystander = team[2];
    // A touch mask has one bit per joint, with the root at bit 0. Several joints can be asked
    // about at once, as the root | hands case does.
    const uint32_t hands = 1u << ACTOR_JOINT_HAND_0, legs = 1u << ACTOR_JOINT_FOOT_A, root = 1u;
    struct CASE {
        int32_t phase;
        COURT_ACTOR* who;
        uint32_t bones;
        int32_t touches;
    };
    const CASE cases[] = {
        {PHASE_LIVE, receiver, hands, 1},     {PHASE_LIVE, receiver, legs, 0},
        {PHASE_LIVE, bystander, hands, 0},    {PHASE_LIVE, bystander, root | hands, 0},
        {PHASE_DEAD_BALL, receiver, hands, 1}, {PHASE_DEAD_BALL, bystander, hands, 0},
        {PHASE_DEAD_BALL, bystander, 1u << ACTOR_JOINT_HEAD, 0},
    };
    for (const CASE& c : cases) {
        // The phase is set before the release because the release fixes who may touch the pass;
        // the query afterwards only reads that decision.
        Game_SetPhase(c.phase);
        Ball_AttachToPlayer(ball, passer);
        PASS_RECORD* rec = Mvs_GetPassRecord(passer);
        *rec = PASS_RECORD{};
        rec->receiver = receiver;
        rec->releaseTime = 0.0f;
        rec->arrivalTime = 1.0f;
        // This is the receiver's own parking spot from the set-up, x = -700 + 60 * 1 = -640, at a
        // height of 120 cm.
        rec->ballTarget = VECTOR4{-640.0f, 120.0f, -1300.0f, 1.0f};
        Mvs_ReleasePass(passer);
        EXPECT_EQ(Contact_MayTouchPass(c.who, c.bones), c.touches)
            << "phase " << c.phase << (c.who == receiver ? ", the receiver" : ", a teammate in the lane") << ", bones " << c.bones;
    }
    Game_SetPhase(PHASE_LIVE);
}

TEST_F(PassGame, AFakeAnnouncesAPassKeepsTheBallAndGivesTheDribbleBack)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    BindClips();
    Place(passer, 0.0f, 0.0f);
    Place(receiver, 0.0f, 500.0f);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, passer);
    // Marks the dribble as spent beforehand, so the permission checked below has to come from the
    // fake.
    passer->moveState->moveFlags |= MOVE_FLAG_DRIBBLE_USED;
    StandIn_ClearLog();
    Mvs_StartPassFake(passer, receiver);
    EXPECT_EQ(passer->moveState->current, &MOVE_PASS_FAKE);
    EXPECT_NE(passer->moveState->moveFlags & MOVE_FLAG_MAY_DRIBBLE, 0u) << "may dribble again";
    // Announced to the defence as a fake: nobody jumps the passing lane, as a real pass has one do.
    for (COURT_ACTOR* d = Defense_FirstOpponent(passer); d != nullptr; d = Actor_NextSameSide(d))
        EXPECT_EQ(Intent_GetPending(Intent_GetTable(d), INTENT_PASS_LANE), nullptr) << "announced as a fake";
    // One second of play takes the clip well beyond its release token at 0.3 s, frame 18, where a
    // real pass would have let the ball go.
    for (int32_t f = 1; f <= 60; ++f) {
        SetNow(static_cast<float>(f) / 60.0f);
        game.Step();
    }
    EXPECT_EQ(ball->holder, passer) << "no ball leaves the hand";
    EXPECT_EQ(StandIn_CountOf("Drill_OnPass"), 0u);
}

TEST_F(PassGame, PassesWithoutABallOrReceiverStandOrAreRefused)
{
    BindClips();
    // The stand move hands a player on to his own standing move at once.
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    Mvs_StartPass(passer, receiver, 0);
    EXPECT_NE(Move_KindOf(passer->moveState->current->kind), 0x19u) << "no ball: standing";
    EXPECT_EQ(passer->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "and unlocked";
    Ball_AttachToPlayer(Ball_GetGameBall(), passer);
    Mvs_StartPass(passer, nullptr, 0);
    EXPECT_NE(Move_KindOf(passer->moveState->current->kind), 0x19u);
    int32_t n = 0;
    // A real table is passed with the passer as his own receiver, so the receiver is the reason
    // for that refusal; the next call has a good receiver and lacks the table.
    const PASS_ANIM_ENTRY* t = Mvs_GetPassTable(PASS_TABLE_SHOT_PASS, &n);
    EXPECT_EQ(Mvs_StartPassWithTable(passer, passer, 0, 0x800, t, n), 0) << "to himself";
    EXPECT_EQ(Mvs_StartPassWithTable(passer, receiver, 0, 0x800, nullptr, 0), 0) << "no table";
    EXPECT_EQ(Mvs_StartShotPass(passer, 1, 0), 0) << "nobody to pass to";
}

TEST_F(PassGame, AUserPassWaitsForTheDelayWithItsStickFlag)
{
    BindClips();
    Place(passer, 0.0f, 0.0f);
    Place(receiver, 0.0f, 500.0f);
    // Index 0 turns the passer into a user. His action 2 then carries flag 0x1, and the move
    // starts as the delay instead of the pass itself.
    controls[0].controllerIndex = 0;
    controls[0].desiredSpeed = 0.05f;  // at rest
    Ball_AttachToPlayer(Ball_GetGameBall(), passer);
    ASSERT_EQ(Mvs_StartActionMove(passer, 2, 0), 1);
    EXPECT_EQ(passer->moveState->current, &MOVE_PASS_DELAY);
    EXPECT_NE(passer->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    SetNow(0.04f);
    // The update is called directly and not through a game step, so only the clock can end the
    // delay. It started at 0, still holds at 0.04 s and is over by 0.06 s.
    Mvs_PassDelayUpdateFunction(passer);
    EXPECT_EQ(passer->moveState->current, &MOVE_PASS_DELAY) << "not yet";
    SetNow(0.06f);
    Mvs_PassDelayUpdateFunction(passer);
    EXPECT_EQ(passer->moveState->current, &MOVE_PASS);
    EXPECT_EQ(Mvs_GetPassReceiver(passer), receiver);
}


// ---- Special passes ----

TEST_F(PassGame, AnAlleyOopGoesAstrayFarOutByRatingAloneOrThroughDefendersInTheLane)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(passer);
    ASSERT_NE(r, nullptr);
    // The attack direction is 1 or -1 and multiplies every z below, so the same layout works at
    // whichever end this team attacks.
    const float dir = static_cast<float>(Actor_GetAttackDirection(receiver));
    std::vector<COURT_ACTOR*> defenders;
    for (COURT_ACTOR* d = receiver->team->opponent->onCourt; d != nullptr; d = reinterpret_cast<COURT_ACTOR*>(d->listLinkB))
        defenders.push_back(d);
    ASSERT_FALSE(defenders.empty());
    // All opponents are sent to the far end first, so that a defender matters only in the steps
    // that place him in the lane.
    for (COURT_ACTOR* d : defenders) Place(d, -700.0f, -dir * 1300.0f);
    Place(receiver, 0.0f, dir * 700.0f);
    // Adds up the 0 or 1 results of repeated draws, giving the number of errant passes out of the
    // draws asked for.
    auto errantShare = [&](int32_t draws) {
        int32_t n = 0;
        for (int32_t i = 0; i < draws; ++i) n += Mvs_IsAlleyOopErrant(receiver, passer);
        return n;
    };
    // A fixed seed repeats the same draws on every run, so the counts cannot drift across the
    // bounds by chance.
    Rand_GlobalSeed(11);
    // Far out (more than 914.4 cm from the basket) a passer rated 60 always throws it astray.
    Place(passer, 0.0f, dir * 200.0f);
    r->ratingCache[8] = 60;
    EXPECT_EQ(errantShare(50), 50);
    // Near, nobody in the air in the lane: the rating alone, nothing at 80.
    Place(passer, 300.0f, dir * 900.0f);
    r->ratingCache[8] = 80;
    EXPECT_EQ(errantShare(200), 0);
    r->ratingCache[8] = 35;
    const int32_t alone = errantShare(400);
    // 140 to 260 of 400 draws is 35 to 65 percent, wide enough around one half not to depend on
    // the exact formula.
    EXPECT_GT(alone, 140) << "about half at 35";
    EXPECT_LT(alone, 260);
    // A defender in the lane: only through him, even for a passer rated 80, whether he is up in
    // the air or stands on the floor as players in play do.
    r->ratingCache[8] = 80;
    COURT_ACTOR* up = defenders[0];
    up->motion->current.position = VECTOR4{0.0f, 100.0f, dir * 1000.0f, 1.0f};
    const int32_t through = errantShare(400);
    // At rating 80 the clear lane gave 0 of 200, so every errant pass counted here comes from the
    // defender. The bounds of 30 and 250 are 7.5 and 62.5 percent of 400.
    EXPECT_GT(through, 30) << "the rating alone would keep it clean";
    EXPECT_LT(through, 250);
    up->motion->current.position.y = 0.0f;
    const int32_t standing = errantShare(400);
    EXPECT_GT(standing, 30) << "a defender standing in the lane counts too";
    EXPECT_LT(standing, 250);
    // The same defender lying on the floor is not considered.
    up->motion->current.position.y = 40.0f - ACTOR_STANDING_ROOT_HEIGHT * up->scale;
    EXPECT_EQ(Actor_IsLyingDown(up), 1);
    EXPECT_EQ(errantShare(100), 0);
}

TEST_F(PassGame, APassOutOfAShotBeyondItsReachIsCutShortAndErrant)
{
    BindClips();
    BALL_RECORD* ball = Ball_GetGameBall();
    Place(passer, 0.0f, -600.0f);
    Place(receiver, 0.0f, 800.0f);  // 1400 cm away
    controls[0].desiredHeading = 0;
    Ball_AttachToPlayer(ball, passer);
    // Refused while the passer carries no mark (the shot sets it), or the receiver carries one.
    Mvs_ClearRecentMark(passer);
    Mvs_ClearRecentMark(receiver);
    EXPECT_EQ(Mvs_StartPassOutOfShot(passer, 1, 0), 0);
    Mvs_SetRecentMark(receiver->moveState);
    Mvs_SetRecentMark(passer->moveState);
    DrillProbe_SetReceiver(receiver);  // chosen all the same
    EXPECT_EQ(Mvs_StartPassOutOfShot(passer, 1, 0), 0);
    Mvs_ClearRecentMark(receiver);
    DrillProbe_Set(1);  // no errant draw: only the reach decides
    ASSERT_EQ(Mvs_StartPassOutOfShot(passer, 1, 0), 1);
    EXPECT_EQ(passer->moveState->current, &MOVE_PASS_OUT_OF_SHOT);
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    // The flight is measured from the release point in all three axes, not from the passer's spot
    // on the floor. With the receiver 1400 cm away, a length of 914.4 cm means the ball is aimed
    // short of him.
    const float dx = rec->ballTarget.x - rec->releasePoint.x, dy = rec->ballTarget.y - rec->releasePoint.y,
                dz = rec->ballTarget.z - rec->releasePoint.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 914.4f, 0.1f);
    EXPECT_NE(rec->planFlags & PLAN_ERRANT, 0u);
    EXPECT_NEAR(rec->arrivalTime - rec->releaseTime, 914.4f / 1200.0f, 1e-4f) << "0.762 s after the release";
}

TEST_F(PassGame, TheInboundRunPassNeedsAClipWhoseFootStaysOut)
{
    // This clip carries no tokens, so nothing in it shows where a foot comes down, and the answer
    // must be no, the same as for a null clip.
    CLIP_MEMORY none(ClipWriter_Write(ClipFixture_OneSecond()));
    EXPECT_EQ(Mvs_ClipStaysOutOfBounds(none.Loaded(), passer, 0), 0) << "no foot token";
    EXPECT_EQ(Mvs_ClipStaysOutOfBounds(nullptr, passer, 0), 0);
    // Not the inbounder, or not in phase 7: refused before anything is planned.
    Ball_AttachToPlayer(Ball_GetGameBall(), passer);
    EXPECT_EQ(Mvs_StartInboundRunPass(passer, receiver), 0);
    EXPECT_EQ(Mvs_GetCatchParams(receiver), nullptr) << "no catch was started for the receiver";
    EXPECT_FALSE(Mvs_IsInInboundRunPass(passer));
}

// An official's hand-in to an inbounder beyond the baseline is a bounce pass, caught facing into
// the court from the spot the inbound set-up gives.
TEST_F(PassGame, AnOfficialBouncesTheBallToAnInbounderOutOfBounds)
{
    BindClips();
    COURT_ACTOR* official = Actor_GetLeadReferee();
    ASSERT_NE(official, nullptr);
    ASSERT_NE(official->moveState, nullptr);
    Game_SetPhase(PHASE_DEAD_BALL);
    Place(official, 0.0f, 0.0f);
    Place(receiver, 0.0f, 1500.0f);  // beyond the baseline
    receiver->instance->clipAttribute |= 0x10u;
    // The slot player and the restart spot are set before the spots are computed, because the
    // computation works from them; the pass then reads the result for the catch angle.
    Inbound_SetSlotPlayer(receiver, 0);
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, 1500.0f, 1.0f};  // the ball goes in from beyond the +z baseline
    Inbound_ComputeSpots(receiver->team);
    Ball_AttachToActor(Ball_GetGameBall(), official);
    Mvs_StartPass(official, receiver, 0);
    EXPECT_EQ(Mvs_GetPassRecord(official)->style, PASS_STYLE_BOUNCE);
    EXPECT_NE(Mvs_GetPassRecord(official)->planFlags & PLAN_INBOUND_CATCH, 0u);
    ASSERT_NE(Mvs_GetCatchParams(receiver), nullptr);
    // Angles wrap at 16 bits, so the mask drops any whole turns. 0x8000 is half a turn from
    // heading 0, which points to +z, so from z = 1500 he looks back toward the court.
    EXPECT_EQ(Mvs_GetCatchParams(receiver)->catchAngle & 0xFFFF, 0x8000) << "he catches it facing into the court";
    receiver->instance->clipAttribute &= ~0x10u;
}

TEST_F(PassGame, BadRequestsStartNothing)
{
    BindClips();
    Ball_AttachToPlayer(Ball_GetGameBall(), passer);
    // MOVE_ACTION_CODES is one past the last valid code, and -1 tests the lower end; either one
    // used as an index would read outside the table.
    EXPECT_EQ(Mvs_StartActionMove(passer, MOVE_ACTION_CODES, 0), 0) << "past the action table";
    EXPECT_EQ(Mvs_StartActionMove(passer, -1, 0), 0);
    // A drill hook that names the passer himself: no pass, and nobody waits for a catch.
    DrillProbe_SetReceiver(passer);
    Mvs_StartActionMove(passer, 1, 0);
    DrillProbe_Stop();
    EXPECT_NE(Move_KindOf(passer->moveState->current->kind), 0x19u);
    // Kind 0x0C is the receiver's waiting move and 0x19 a passing move, so the whole team is
    // checked for a catch wait left behind by the refused pass.
    for (COURT_ACTOR* a : team) EXPECT_NE(Move_KindOf(a->moveState->current->kind), 0x0Cu);
    EXPECT_NE(passer->control->mode, 7) << "no pass start event";
}

}  // namespace
