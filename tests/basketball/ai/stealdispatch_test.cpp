// The steal dispatcher, the swipe and its judgement, the reach-in foul chance, the knock-loose and
// the end-early token, and the post strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/headless_game.h"
#include "tools/anim/clipwriter.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"
#include "tests/support/steal_settings.h"
#include "tests/support/roll_rig.h"

namespace {

// Only the kind is filled in, and the four pointers stay null. That is enough to make a player
// count as dribbling, or as lying on the floor, for code that looks at the kind of his move.
const MOVE_DESCRIPTOR kDribbleMove = {0x11u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
const MOVE_DESCRIPTOR kFloorMove = {0x0Fu << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};

// Builds a one-second clip whose swipe window opens at token 43 and closes at token 44. The
// arguments are times within the clip, so WindowClip(0.2f, 0.6f) leaves 0.4 inside the window and
// 0.1 and 0.7 outside it.
CLIP_WRITER_CLIP WindowClip(float open, float close)
{
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.tokens = {{43, open, {}}, {44, close, {}}};
    return c;
}

// Two hand-built players, a holder and a stealer, with one ball and no running game. The set-up
// points the global state (teams, actor list, ball pool, move table) at members of this object, so
// the tear-down has to take every such pointer back before the object goes. Tests start moves or
// call the steal functions directly, and set the sliders and rolls to force an outcome.
class StealFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        StealSettings_SetFoulSlider(0.5f);
        GameSettingsTest_BlankGame();
        // A fixed seed makes the draws repeat from run to run.
        Rand_GlobalSeed(11);
        SetFrameTime(1.0f / 60.0f);
        GameplayClock_Set(10.0f);
        Anm_InitChannels();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        holder.actor.index = 0;
        stealer.actor.index = 5;
        holder.actor.team = &offenceTeam;
        stealer.actor.team = &defenceTeam;
        Game_GetState()->offence = &offenceTeam;
        Game_GetState()->defence = &defenceTeam;
        Game_GetState()->phase = PHASE_LIVE;
        for (TEST_ACTOR* t : {&holder, &stealer}) t->moveState.current = &MoveDesc_Stand;
        holder.actor.contact = &contacts[0];
        stealer.actor.contact = &contacts[1];
        stealer.moveState.stealExposure = &stealerRecord;
        holder.moveState.stealExposure = &holderRecord;
        // The actor list is linked by hand, the holder first and the stealer after him, and its
        // head is then handed over as the list of all actors.
        holder.actor.nextActor = &stealer.actor;
        Actor_SetAllActors(&holder.actor);
        Ball_CreatePool(1);
        ball = Ball_GetList();
        // The fixture's body is lent only if the pool gave the ball none. The tear-down makes the
        // matching check and takes back only its own body.
        if (ball->physics == nullptr) ball->physics = &body;
        Ball_SetGameBall(ball);
        // The holder stands 300 cm short of the basket and the stealer 200 cm, so they are 100 cm
        // apart. The stealer is on the basket's side and faces 0x8000, which is towards -z and the
        // holder.
        holder.motion.current.position = {0.0f, 0.0f, BASKET_Z - 300.0f, 1.0f};
        stealer.motion.current.position = {0.0f, 0.0f, BASKET_Z - 200.0f, 1.0f};
        Anm_SetActorFacing(&stealer.actor, 0x8000);
        // All bits are set before the attach, so the mask cannot keep the holder from the ball. A
        // test that gives the ball to the stealer does the same for him first.
        holder.actor.ballMask = ~0u;
        Ball_AttachToPlayer(ball, &holder.actor);
        BallBodyFixture_Place(ball->physics, {0.0f, 100.0f, BASKET_Z - 290.0f, 1.0f});
        Mvs_InitSwipes();
        Mvs_InitPostStrips();
    }
    void TearDown() override
    {
        // The rows may point to clips owned by this fixture. They are emptied first, and the init
        // calls then run again on the empty rows, so nothing carries over to the next test.
        for (int32_t i = 0; i < SWIPE_ROWS; ++i) Mvs_GetSwipeRow(i)->clips[0] = Mvs_GetSwipeRow(i)->clips[1] = nullptr;
        for (int32_t i = 0; i < POST_STRIP_ROWS; ++i) Mvs_GetPostStripRow(i)->sets[0] = Mvs_GetPostStripRow(i)->sets[1] = nullptr;
        Mvs_InitSwipes();
        Mvs_InitPostStrips();
        Anm_InitChannels();
        // The ball is let go while the holder and the pool still exist; only afterwards is it
        // dropped as the game ball and the pool emptied.
        if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        if (ball->physics == &body) ball->physics = nullptr;
        Ball_SetGameBall(nullptr);
        Ball_CreatePool(0);
        Mvs_SetMoveTable(nullptr);
        Game_GetState()->offence = nullptr;
        Game_GetState()->defence = nullptr;
        Game_GetState()->phase = 0;
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
        StealSettings_Restore();
        RollRig_Restore();
        GameSettingsTest_BlankGame();
    }
    static void Slider(float s) { StealSettings_SetFoulSlider(s); }
    // In the stand move (a player's own stand move has its kind).
    static bool Standing(const TEST_ACTOR& t)
    {
        const MOVE_DESCRIPTOR* d = t.moveState.current;
        return d != nullptr && Move_KindOf(d->kind) == Move_KindOf(MoveDesc_Stand.kind);
    }
    const ANM_CLIP* Keep(const CLIP_WRITER_CLIP& c)
    {
        // The clip memory is held by pointer, so the address given out stays good when the vector
        // grows. It lasts as long as the fixture, which lets a test leave the clip in a global row
        // until the tear-down.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    void BindSwipes(const ANM_CLIP* c)
    {
        // Every row gets the clip on both sides, so the swipe finds it whichever row and hand it
        // picks. The init call comes after the rows are filled.
        for (int32_t i = 0; i < SWIPE_ROWS; ++i) Mvs_GetSwipeRow(i)->clips[0] = Mvs_GetSwipeRow(i)->clips[1] = c;
        Mvs_InitSwipes();
    }
    // The stealer's swiping hand on the holder's chest.
    void HandOnBody()
    {
        holder.PlaceJoint(1, 0.0f, 120.0f, BASKET_Z - 300.0f);
        // Both hands are placed, 10 cm from the holder's chest and at the same height, so the
        // result does not depend on which of them swipes.
        for (int32_t j : {14, 20}) stealer.PlaceJoint(j, 0.0f, 120.0f, BASKET_Z - 290.0f);
    }

    TEST_ACTOR holder, stealer;
    TEAM_AI_RECORD offenceTeam{}, defenceTeam{};
    CONTACT_RECORD contacts[2]{};
    STEAL_EXPOSURE stealerRecord{}, holderRecord{};
    BALL_RECORD* ball = nullptr;
    BALL_BODY body{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(StealFixture, ReachInFoulChanceFollowsAttemptSkillSliderPressureAndRating)
{
    struct CASE {
        int32_t attempts, skill;
        float slider, want;
    };
    // With three attempts at difficulty 2, moving the slider from 0.5 to 0.75 raises the chance
    // from 0.2625 to 0.6375, and at 0.009 nothing is left of it. At slider 0.5 and difficulty 2,
    // no attempts give 0.075, so the count of attempts matters as well.
    const CASE kCases[] = {
        {3, 2, 0.5f, 0.2625f}, {3, 2, 0.75f, 0.6375f}, {3, 2, 0.009f, 0.0f},
        {1, 0, 1.0f, 0.75f},   {5, 4, 0.5f, 0.675f},   {7, 4, 0.5f, 0.675f},  // the fifth row for five and more
        {0, 2, 0.5f, 0.075f},  {3, 9, 0.5f, 0.675f},   {3, -4, 0.5f, 0.0375f},  // held to the table
    };
    for (const CASE& k : kCases) {
        // The chance takes its inputs from three places: the attempts from the stealer's own
        // record, the difficulty from the game settings and the slider from the steal settings.
        // All three are written for each case, so no case leans on the one before.
        stealerRecord.attempts = k.attempts;
        GameSettings_GetRecord()->difficulty = k.skill;
        Slider(k.slider);
        EXPECT_NEAR(Mvs_GetReachInFoulChance(&stealer.actor, &holder.actor), k.want, 1e-5f)
            << k.attempts << " " << k.skill << " " << k.slider;
    }
    // A slider below 0.01 never calls the foul.
    stealerRecord.attempts = 3;
    Slider(0.005f);
    Game_ResetRolls();
    // The rig is set to call each roll, so an outcome of 0 here can only come from the chance of
    // zero. The roll is still recorded, which lets the test read its chance.
    RollRig_CallEvery();
    EXPECT_EQ(Mvs_CheckReachInFoul(&stealer.actor), 0);
    const GAME_ROLL* roll = RollRig_Latest(3, stealer.actor.team);
    ASSERT_NE(roll, nullptr) << "the reach-in is drawn as foul kind 3";
    EXPECT_EQ(roll->chance, 0.0f);
    EXPECT_EQ(roll->outcome, 0);
}

TEST_F(StealFixture, TheReachInFoulIsJudgedOnceAnAttemptAgainstTheOtherTeamsHolderInLivePlay)
{
    Game_ResetRolls();
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Mvs_CheckReachInFoul(&stealer.actor), 0);
    Game_GetState()->phase = PHASE_LIVE;
    // Moving the stealer to the offence makes the holder his teammate. The phase is live again by
    // now, so the team alone is what stops the foul.
    stealer.actor.team = &offenceTeam;
    EXPECT_EQ(Mvs_CheckReachInFoul(&stealer.actor), 0) << "a teammate's ball";
    stealer.actor.team = &defenceTeam;
    // Neither refused call may leave a roll behind: the phase and the team are checked before
    // anything is drawn.
    EXPECT_EQ(RollRig_Latest(0, nullptr), nullptr) << "nothing drawn";
    WHISTLE_TRIAL whistle;
    RollRig_CallEvery();
    // With the rolls reset, no attempts recorded and the rig calling each roll, the small chance
    // at slider 0.5 is enough for the foul.
    EXPECT_EQ(Mvs_CheckReachInFoul(&stealer.actor), 1);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_FOUL_14, &holder.actor)) << "a holder not shooting";
    const GAME_ROLL* first = RollRig_Latest(3, stealer.actor.team);
    ASSERT_NE(first, nullptr);
    const float drawnAt = first->time;
    EXPECT_EQ(Mvs_CheckReachInFoul(&stealer.actor), 0) << "once an attempt";
    EXPECT_EQ(RollRig_Latest(3, stealer.actor.team)->time, drawnAt) << "not drawn again";
}

TEST_F(StealFixture, TheSwipeContestStealsByTheDrawAndStartsTheRecovery)
{
    // The failing draw comes first and leaves the ball with the holder; the winning one comes
    // second and leaves it loose. The check after the loop for a ball without a holder relies on
    // this order.
    for (float adjust : {-1.0f, 1.0f}) {
        if (Ball_GetHolder(ball) == nullptr) Ball_AttachToPlayer(ball, &holder.actor);
        StealSettings_SetStealSlider(adjust);
        StandIn_ClearLog();
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        // The callback answers 2 when the touch has no effect and 0 when the ball has been knocked
        // away.
        const int32_t r = Mvs_SwipeTouchCallback(&stealer.actor, ball);
        if (adjust < 0.0f) {
            EXPECT_EQ(r, 2);
            EXPECT_EQ(Ball_GetHolder(ball), &holder.actor);
            EXPECT_EQ(CuesPlaying(u"Player:Steal-Ball"), 0);
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(Ball_GetHolder(ball), nullptr);
            EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
            EXPECT_EQ(CuesPlaying(u"Player:Steal-Ball"), 1);
            EXPECT_TRUE(BallBodyFixture_HandSpin(ball->physics)) << "off the hand";
        }
    }
    // Outside live play and the whistle, and without a player holder, no effect.
    StealSettings_SetStealSlider(1.0f);
    EXPECT_EQ(Mvs_SwipeTouchCallback(&stealer.actor, ball), 2) << "no holder";
    Ball_AttachToPlayer(ball, &holder.actor);
    // The ball has a holder again and the slider still favours the steal, so the dead ball is the
    // only reason left for the answer of 2.
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Mvs_SwipeTouchCallback(&stealer.actor, ball), 2);
}

TEST_F(StealFixture, KnockLooseSendsTheBallAlongTheStealersFacingByType)
{
    struct CASE {
        int32_t type;
        float horizontal, up;
    };
    // Each type has its own speed along the facing and its own vertical speed. Type 0 with the
    // stealer facing -z gives a velocity of (0, 305, -395), type 2 sends the ball down, and the
    // unknown type 9 falls back to the values of type 0.
    for (const CASE& k : {CASE{0, 395.0f, 305.0f}, CASE{1, 300.0f, 450.0f}, CASE{2, 300.0f, -400.0f}, CASE{9, 395.0f, 305.0f}}) {
        // Each knock leaves the ball loose, so it is given back to the holder before the next
        // type.
        Ball_AttachToPlayer(ball, &holder.actor);
        StandIn_ClearLog();
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        Mvs_StealKnockBallLoose(&holder.actor, &stealer.actor, ball, k.type);
        EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
        // The stealer faces -z.
        EXPECT_NEAR(ball->physics->velocity.x, 0.0f, 0.01f) << k.type;
        EXPECT_NEAR(ball->physics->velocity.z, -k.horizontal, 0.01f) << k.type;
        EXPECT_NEAR(ball->physics->velocity.y, k.up, 0.01f) << k.type;
        EXPECT_EQ(CuesPlaying(u"Player:Steal-Ball"), 1);
        EXPECT_NE(ball->flags & BALL_FLAG_TOUCHED, 0u) << "the stealer's touch is noted";
    }
}

// A swipe's hand on the handler's body: judged once inside the token 43-44 window; a clean touch
// knocks the ball loose, a called reach-in does not.
TEST_F(StealFixture, ACleanSwipeOnTheBodyKnocksTheBallLooseAndACalledOneDoesNot)
{
    WHISTLE_TRIAL whistle;
    BindSwipes(Keep(WindowClip(0.2f, 0.6f)));
    HandOnBody();
    struct CASE {
        float time;
        int32_t foul;
        bool judged, loose;
    };
    // The first two times lie before and after the window of 0.2 to 0.6, so nothing may be judged.
    // The last two share the time 0.4 and differ only in whether the foul is called. The clean one
    // comes last because it takes the ball from the holder.
    for (const CASE& k : {CASE{0.1f, 0, false, false}, CASE{0.7f, 0, false, false}, CASE{0.4f, 1, true, false},
                          CASE{0.4f, 0, true, true}}) {
        if (Ball_GetHolder(ball) == nullptr) Ball_AttachToPlayer(ball, &holder.actor);
        // The lock is cleared so that the stand move can replace a swipe still running from the
        // pass before. The next swipe then begins as a new attempt, which matters because the
        // reach-in is judged once an attempt.
        stealer.moveState.lock = 0;
        Mvs_StartMove(&stealer.actor, &MoveDesc_Stand);
        Game_ResetRolls();
        RollRig_CallEvery();
        // The rig calls each roll in all the cases, so the slider decides the foul: 0.5 leaves a
        // chance above zero, and 0 makes the chance zero.
        Slider(k.foul != 0 ? 0.5f : 0.0f);  // a clean swipe: nothing to call
        StandIn_ClearLog();
        WHISTLE_TRIAL::Begin();
        ASSERT_EQ(Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_Swipe, nullptr), 1);
        ASSERT_EQ(stealer.moveState.current, &MoveDesc_Swipe);
        EXPECT_EQ(contacts[1].touchCallback, &Mvs_SwipeTouchCallback);
        // The clip time is set by hand, which puts the swipe before, inside or after its window
        // without running frames.
        stealer.instance.slotA->time = k.time;
        Mvs_SwipeUpdateFunction(&stealer.actor);
        // A second update at the same clip time follows, and the expected holder and whistle must
        // still stand after it.
        Mvs_SwipeUpdateFunction(&stealer.actor);
        // A recorded roll of kind 3 is the sign that the touch was judged. A clean swipe leaves
        // one too, with a chance of zero, so judged is true in both cases inside the window.
        EXPECT_EQ(RollRig_Latest(3, stealer.actor.team) != nullptr, k.judged) << k.time << " judged inside the window";
        EXPECT_EQ(Ball_GetHolder(ball) == nullptr, k.loose) << k.time << " foul " << k.foul;
        // The trial reports -1 when no whistle has been called since Begin.
        EXPECT_EQ(WHISTLE_TRIAL::Called(), k.foul != 0 ? STOP_FOUL_14 : -1) << k.time;
    }
    stealer.moveState.lock = 0;
    Mvs_StartMove(&stealer.actor, &MoveDesc_Stand);
    EXPECT_EQ(contacts[1].touchCallback, nullptr) << "the end disarms the hand";
}

TEST_F(StealFixture, TheSwipeHandIsKnownWhileTheSwipeRuns)
{
    BindSwipes(Keep(WindowClip(0.2f, 0.6f)));
    HandOnBody();
    VECTOR4 hand;
    // Before the swipe starts there is no swiping hand, and the call says so by returning 0. The
    // position may be used only after a result of 1.
    EXPECT_EQ(Mvs_GetSwipeHandPosition(&stealer.actor, &hand), 0);
    ASSERT_EQ(Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_Swipe, nullptr), 1);
    ASSERT_EQ(Mvs_GetSwipeHandPosition(&stealer.actor, &hand), 1);
    EXPECT_FLOAT_EQ(hand.y, 120.0f);
    // The fixture's record starts at zero, and starting the move is what raises the count; no
    // touch or judgement is needed.
    EXPECT_EQ(stealerRecord.attempts, 1) << "the attempt is counted";
}

TEST_F(StealFixture, TheEndEarlyTokenUnlocksOnALooseBallOrAStrongStick)
{
    stealer.moveState.lock = MOVE_LOCK_LOCKED;
    MVS_HandleStealEndEarlyToken(&stealer.actor);
    // The lock must survive while the holder keeps the ball, or the stealer could leave the move
    // before its outcome is known.
    EXPECT_NE(stealer.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "the holder still has it";
    Ball_Release(ball, BALL_STATE_LOOSE);
    MVS_HandleStealEndEarlyToken(&stealer.actor);
    EXPECT_EQ(stealer.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // The stealer with the ball and the stick beyond 0.9.
    stealer.actor.ballMask = ~0u;
    Ball_AttachToPlayer(ball, &stealer.actor);
    // The limit is strict: a stick at exactly 0.9 keeps the lock, and 0.95 clears it. The lock is
    // set again on each pass so that the result belongs to that stick value.
    for (float stick : {0.9f, 0.95f}) {
        stealer.moveState.lock = MOVE_LOCK_LOCKED;
        stealer.control.desiredSpeed = stick;
        MVS_HandleStealEndEarlyToken(&stealer.actor);
        EXPECT_EQ((stealer.moveState.lock & MOVE_LOCK_LOCKED) == 0, stick > 0.9f) << stick;
    }
    Ball_Release(ball, BALL_STATE_LOOSE);
}

TEST_F(StealFixture, TheDispatcherTakesTheFirstStealThatStarts)
{
    // A paired steal that will start: the holder's dribble clip opens its reach window, the
    // defender stands where the pair wants him and the steal slider makes the chance certain.
    CLIP_WRITER_CLIP reach = ClipFixture_OneSecond();
    // The three tokens sit at the same times as t0, t1 and t2 below, so the clip and the entry
    // agree on the reach window.
    reach.tokens = {{45, 0.2f, {}}, {45, 0.4f, {}}, {45, 0.6f, {}}};
    const ANM_CLIP* holderClip = Keep(reach);
    const ANM_CLIP* defenderClip = Keep(ClipFixture_OneSecond());
    PAIRED_STEAL_ENTRY* entry = Mvs_GetPairedStealEntry(0);
    entry->records[0].holder = holderClip;
    entry->records[0].defender = defenderClip;
    entry->t0 = 0.2f;
    entry->t1 = 0.4f;
    entry->t2 = 0.6f;
    // The holder has to be playing the very clip named in the entry's record, and from its start,
    // for the pair to match him.
    holder.instance.slotA->clip = holderClip;
    holder.instance.slotA->time = 0.0f;
    // The channel needs a script that is not null to pass as running. It keeps the pointer, so the
    // array is static, and the test clears the pointer again when the pair has been checked.
    static const uint32_t kRunning[2] = {};
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(&holder.actor, 0);
    c0->script = kRunning;
    c0->stateFlags &= ~ANIM_STATE_HALTED;
    c0->userBits = 0x4;
    StealSettings_SetStealSlider(1.0f);
    holder.moveState.current = &kDribbleMove;
    // One request to the dispatcher must move both players: the stealer goes into the defender's
    // half of the pair and the holder into his own.
    ASSERT_EQ(Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_StealDispatch, nullptr), 1);
    EXPECT_EQ(stealer.moveState.current, &MoveDesc_PairedStealDefender) << "the paired steal started";
    EXPECT_EQ(holder.moveState.current, &MoveDesc_PairedStealHolder);
    c0->script = nullptr;
    c0->userBits = 0;
    // Running the init again comes before the second half, so the entry filled in above cannot
    // start another pair. The locks are then cleared to let the stealer stand.
    Mvs_PairedStealInit();
    stealer.moveState.lock = holder.moveState.lock = 0;
    Mvs_StartMove(&stealer.actor, &MoveDesc_Stand);
    // A holder lying with the ball: no dribble steal; with no swipe to play the request ends.
    holder.moveState.current = &kFloorMove;
    StandIn_ClearLog();
    Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_StealDispatch, nullptr);
    EXPECT_NE(holder.moveState.current, &MoveDesc_PairedStealHolder) << "not a dribble move: no paired steal";
    EXPECT_TRUE(Standing(stealer));
}

TEST_F(StealFixture, AStealThatFindsNothingEndsStandingWhileTheRequestIsStillPending)
{
    // The holder beyond 243.84 cm: the lunge, which has no rows here and ends into the request
    // again; the request must not start over inside itself.
    stealer.motion.current.position.z = BASKET_Z - 300.0f + 250.0f;
    // The request stays set while the dispatcher runs, as it does when a player has just asked for
    // the move. If the failed lunge acted on it again, the dispatcher would be entered from within
    // itself.
    stealer.control.requestedMove = 96;
    StandIn_ClearLog();
    Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_StealDispatch, nullptr);
    EXPECT_TRUE(Standing(stealer));
    EXPECT_NE(holder.moveState.current, &MoveDesc_PairedStealHolder) << "a target out of reach gets the lunge only";
    // The steal request with no reach entry bound, likewise.
    stealer.control.requestedMove = 98;
    // The stealer goes back to 100 cm from the holder, so this time distance is not what makes the
    // request fail.
    stealer.motion.current.position.z = BASKET_Z - 200.0f;
    Mvs_StartMoveWithParams(&stealer.actor, &MoveDesc_StealRequest, nullptr);
    EXPECT_TRUE(Standing(stealer));
}

TEST_F(StealFixture, APostStripTakesTheBallUnlessTheReachInIsCalled)
{
    const ANM_CLIP* c = Keep(ClipFixture_OneSecond());
    // Lays out by hand what the strip code reads as a SYNC_ANIM_SET: a count followed directly by
    // that many entries, here one for each player. The order and types of the members must not
    // change, because the rows take the set through a cast.
    struct SET {
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[2];
    } set{2, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)), 0.0f, 0.0f, 0},
              {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)), 0.0f, 60.0f, 0x8000}}};
    // All rows and both of their sides get the same set, so the strip can start whichever one it
    // picks.
    for (int32_t i = 0; i < POST_STRIP_ROWS; ++i)
        Mvs_GetPostStripRow(i)->sets[0] = Mvs_GetPostStripRow(i)->sets[1] = reinterpret_cast<const SYNC_ANIM_SET*>(&set);
    Mvs_InitPostStrips();
    WHISTLE_TRIAL whistle;
    stealerRecord.attempts = 3;  // a reach-in chance above nothing
    // The called foul goes first because it leaves the ball with the holder. The clean strip
    // loosens the ball, so it comes last, and the check after the loop starts from a loose ball.
    for (int32_t foul : {1, 0}) {
        WHISTLE_TRIAL::Begin();
        if (Ball_GetHolder(ball) == nullptr) Ball_AttachToPlayer(ball, &holder.actor);
        for (TEST_ACTOR* t : {&holder, &stealer}) {
            // Both players may still be locked in the strip of the pass before. They are unlocked
            // and put back to standing so that the next strip can start from the same state.
            t->moveState.lock = 0;
            Mvs_StartMove(&t->actor, &MoveDesc_Stand);
        }
        // One call starts both halves, the victim's move and the stripper's, and arms the
        // stripper's hand with the touch callback.
        ASSERT_EQ(Mvs_StartPostStrip(&holder.actor, &stealer.actor, 0, 0), 1);
        EXPECT_EQ(holder.moveState.current, &MoveDesc_PostStripVictim);
        EXPECT_EQ(stealer.moveState.current, &MoveDesc_PostStripper);
        EXPECT_EQ(contacts[1].touchCallback, &Mvs_PostStripTouchCallback);
        // The rolls are emptied after the strip has started, so the reach-in found at the end of
        // the pass was drawn by this pass's touch.
        Game_ResetRolls();
        StandIn_ClearLog();
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        RollRig_CallEvery();
        Slider(foul != 0 ? 0.5f : 0.0f);
        // The callback answers 1 when the reach-in is called and 0 when the strip takes the ball.
        // The two outcomes exclude each other: a foul leaves the holder, plays no steal cue and
        // blows the whistle.
        EXPECT_EQ(Mvs_PostStripTouchCallback(&stealer.actor, ball), foul ? 1 : 0) << foul;
        EXPECT_EQ(Ball_GetHolder(ball) == nullptr, foul == 0);
        EXPECT_EQ(CuesPlaying(u"Player:Steal-Ball"), foul ? 0 : 1) << "no steal is credited on a called reach-in";
        EXPECT_EQ(WHISTLE_TRIAL::Called(), foul ? STOP_FOUL_14 : -1) << foul;
        // The foul check: 3.5 times the swipe's chance for the stripper.
        ASSERT_NE(RollRig_Latest(3, stealer.actor.team), nullptr) << "the reach-in was drawn";
    }
    RollRig_Restore();
    for (TEST_ACTOR* t : {&holder, &stealer}) {
        t->moveState.lock = 0;
        Mvs_StartMove(&t->actor, &MoveDesc_Stand);
    }
    // Ending the strip must clear the callback, or later touches by the stealer would still be
    // judged as part of it.
    EXPECT_EQ(contacts[1].touchCallback, nullptr);
    EXPECT_EQ(Mvs_TryPostStrip(&stealer.actor, &holder.actor), 0) << "the defender holds no ball";
}

// In a headless game: a steal request against a dribbler runs the dribble steal, the pair, the
// two-player steal, then the swipe.
TEST(StealDispatchGame, ARequestAgainstADribblerTriesEachStealInTurnThenSwipes)
{
    // This test has no fixture, so everything it changes in the game and in the global tables has
    // to be put back by hand at its end.
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS options;
    options.seed = 44;
    ASSERT_TRUE(game.Start(options));
    Game_GetState()->phase = PHASE_LIVE;
    COURT_ACTOR* holder = Game_GetState()->offence != nullptr ? Game_GetState()->offence->onCourt : nullptr;
    ASSERT_NE(holder, nullptr);
    // The defender with the best steal rating: the pair's draw on a dribble move can pass.
    COURT_ACTOR* stealer = nullptr;
    // Looks through the opponents on court for the highest rating. Only a strictly higher one
    // replaces the choice, so the first of several equals is kept.
    for (COURT_ACTOR* o = holder->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        if (stealer == nullptr || AI_GetRating12(Actor_GetGamePlayer(o)) > AI_GetRating12(Actor_GetGamePlayer(stealer)))
            stealer = o;
    }
    ASSERT_NE(stealer, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    Ball_AttachToPlayer(ball, holder);
    // The lock is cleared so that whatever the holder was doing since the start of the game can
    // give way to the dribble.
    holder->moveState->lock = 0;
    Mvs_StartMove(holder, &kDribbleMove);
    // Face to face, 100 cm apart.
    VECTOR4 p = holder->motion->current.position;
    stealer->motion->current.position = {p.x, p.y, p.z + 100.0f, 1.0f};
    Anm_SetActorFacing(stealer, 0x8000);
    // The clip lives in this function while the swipe rows are global. The rows are therefore
    // emptied, and the init is run again, before the test returns.
    CLIP_MEMORY swipeClip(ClipWriter_Write(WindowClip(0.2f, 0.6f)));
    const ANM_CLIP* swipeRow = swipeClip.Loaded();
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) Mvs_GetSwipeRow(i)->clips[0] = Mvs_GetSwipeRow(i)->clips[1] = swipeRow;
    Mvs_InitSwipes();
    // A control record of the test's own replaces the stealer's: no controller, the stick fully
    // pushed and the heading towards the holder. What the game had put in his real record cannot
    // influence the steal.
    CONTROL_RECORD control{};
    control.controllerIndex = -1;
    control.desiredSpeed = 1.0f;
    control.desiredHeading = 0x8000;
    CONTROL_RECORD* own = stealer->control;
    stealer->control = &control;
    // Seeding here, just before the request, makes the draws independent of how many the start of
    // the game has used.
    Rand_GlobalSeed(1);
    StandIn_ClearLog();
    EXPECT_EQ(Mvs_StartMoveWithParams(stealer, &MoveDesc_StealDispatch, nullptr), 1);
    // The pair between them leaves no mark of its own; its handler bits have their own check.
    EXPECT_NE(holder->moveState->current, &MoveDesc_PairedStealHolder) << "no pair took him";
    EXPECT_NE(holder->moveState->current, &MoveDesc_TwoPStealVictim) << "nor the two-player steal";
    // The swipe comes last in the order, so finding it running, with the holder in neither
    // victim's move, shows that the earlier steals were passed over.
    EXPECT_EQ(stealer->moveState->current, &MoveDesc_Swipe);
    stealer->moveState->lock = 0;
    Mvs_StartMove(stealer, &MoveDesc_Stand);
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) Mvs_GetSwipeRow(i)->clips[0] = Mvs_GetSwipeRow(i)->clips[1] = nullptr;
    Mvs_InitSwipes();
    // The record in use is a local of this test, so the stealer gets his own back before the game
    // is stopped.
    stealer->control = own;
    holder->moveState->lock = 0;
    Mvs_StartMove(holder, &MoveDesc_Stand);
    game.Stop();
    Anm_InitChannels();
    StandIn_Reset();
    GameSettingsTest_BlankGame();
}

}  // namespace
