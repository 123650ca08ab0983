// The action-code moves and the dribble styles, and the two stick actions that lead to them: the
// codes' gates and keys, the style index of a roster player, the gesture's hand-over, its marker
// keys and the release move's timers.
#include <gtest/gtest.h>

#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/moveclips.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/dribble_actions_fixture.h"

namespace {

// Checks the path from a stick action or an action code to a styled move. DribbleStyle puts a code
// into the model state and calls the dispatch, which either starts a move and clears the code or
// leaves the code where it is. DribbleGesture, further down, starts one step earlier with a
// finished swing or a released stick; a swing can itself store a code for that dispatch. Chosen
// moves end up in the player's request, where the tests recognise them by clip. Values a test
// wants in the context are written after Refresh, which fills it.
class DribbleStyle : public DribbleActions {
protected:
    COURT_ACTOR* Coded(int32_t code, int32_t rating = 80, float speed = 0.0f)
    {
        COURT_ACTOR* h = Dribbler(800.0f);
        Rate(h, 6, rating);
        Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        DRIBBLE_CONTEXT* c = Refresh(h);
        // The dispatch reads the speed from the context, so it goes in after Refresh and holds for
        // the call that follows.
        c->speed = speed;
        PlayerMotionDribble_GetModelState(h)->actionCode = code;
        return h;
    }
    // The key of the main-table row the request holds (0 for none).
    static int32_t MainKey(COURT_ACTOR* h)
    {
        const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        const DRIBBLE_MOVE_TABLE* t = PlayerMotionDribble_GetMainTable();
        // The request is matched by clip, so the result is the key of the first row that uses this
        // clip. With no clip the loop never runs and 0 comes back.
        for (int32_t i = 0; q->clip != nullptr && i < t->count; ++i)
            if (t->rows[i].clip.clip == q->clip) return t->rows[i].key;
        return 0;
    }
};

TEST_F(DribbleStyle, CodeFiftyAndCodesOutsideTheFamilyAreLeftAsTheyAre)
{
    // 41 and 53 lie just outside the codes that start a move, and 50 is a gap among them. A
    // refused code has to stay in the model state, since clearing it would lose it for other
    // readers.
    for (int32_t code : {0, 41, 50, 53, 64, -7, 1000}) {
        COURT_ACTOR* h = Coded(code);
        EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 0) << code;
        EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, code) << code;
        EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_DECIDE) << code;
    }
}

TEST_F(DribbleStyle, EachCodeStartsItsMoveInItsMode)
{
    struct CASE {
        int32_t code, mode;
    } cases[] = {{42, 7}, {43, 11}, {44, 7}, {45, 3}, {46, 9}, {47, 10}, {48, 5}, {49, 8}, {52, 4}};
    for (const CASE& c : cases) {
        COURT_ACTOR* h = Coded(c.code);
        EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1) << c.code;
        EXPECT_EQ(PlayerMotion_GetSlot(h)->state, c.mode) << c.code;
        // A started move uses up its code; if it stayed, the next call would find it again.
        EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, 0) << "taken, " << c.code;
        EXPECT_NE(PlayerMotionDribble_GetRequest(h)->clip, nullptr) << c.code;
        Restart();
    }
}

TEST_F(DribbleStyle, RatingFiftyNineOutsidePhaseThreeGetsNoStyleMoveButTheScriptedCodesRun)
{
    COURT_ACTOR* h = Coded(42, 59);
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 0);
    EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, 42);
    // The same player, still rated 59, is used on purpose: the rating that refused 42 does not
    // stop 52 or 51.
    PlayerMotionDribble_GetModelState(h)->actionCode = 52;
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, 4);
    // Code 52 has left its move in the request, which is emptied so that 51 does not meet it.
    PlayerMotionDribble_ClearRequest(h);
    PlayerMotionDribble_GetModelState(h)->actionCode = 51;
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, 3) << "the scripted move";
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->running, 1);
    // The scripted move is marked as running at once, with 0x80 as its only flag.
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->flags, 0x80u);
    EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, 0);
}

TEST_F(DribbleStyle, CodeFiftyTwoKeysBySpeedAndRating)
{
    struct CASE {
        float speed;
        // At 150 cm/s or less the key changes between ratings 70 and 71 and again between 88 and
        // 89: 93, 95, 97. Above 150 the first change gives 91 and 89, and a rating of 99 still
        // gets 89.
        int32_t rating, key;
    } cases[] = {{150.0f, 88, 95}, {150.0f, 89, 97}, {150.0f, 70, 93}, {150.0f, 71, 95},
                 {150.1f, 70, 91}, {150.1f, 71, 89}, {151.0f, 99, 89}};
    for (const CASE& c : cases) {
        COURT_ACTOR* h = Coded(52, c.rating, c.speed);
        ASSERT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1);
        EXPECT_EQ(MainKey(h), c.key) << "speed " << c.speed << " rating " << c.rating << " with hand B";
        Restart();
    }
}

TEST_F(DribbleStyle, CodeFortyFiveWithTheStickTurnedAwayStaysPendingAndARunningMoveBlocksUntilItsCommit)
{
    COURT_ACTOR* h = Coded(45);
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(120.0f));
    Refresh(h);
    // A return of 1 means that the code was dealt with this frame, not that a move began; the code
    // still in place tells the two apart.
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1) << "handled";
    EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, 45) << "and kept for the next frame";
    // A running move in mode 7 before its commit time holds code 42, but not code 46.
    RunRow(h, 5, 0.0f);
    // The move was started at time 0, so a commit time of 0.5 s keeps it uncommitted for both
    // calls below.
    PlayerMotionDribble_GetRequest(h)->commitTime = 0.5f;
    PlayerMotion_SetState(h, 7, 1);
    PlayerMotionDribble_GetModelState(h)->actionCode = 42;
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 0);
    PlayerMotionDribble_GetModelState(h)->actionCode = 46;
    EXPECT_EQ(PlayerMotionDribbler_DoAnkleBreaker(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, 9);
}

TEST_F(DribbleStyle, TheStyleIndexOfARosterPlayerReadsBitsTwentySixToThirtyAndABadOneReadsSetZero)
{
    PLAYER_RECORD p{};
    // The mask sets bit 31 and bits 0 to 25, so reading 21 shows that none of them leaks into the
    // index. 21 is also the last of the 22 sets.
    p.word192 = (21u << 26) | 0x83FFFFFFu;  // the other bits are not his style
    EXPECT_EQ(PlayerMotionDribble_GetStyleIndex(&p), 21);
    p.word192 = 31u << 26;  // past the 22 sets, as a downloaded roster may carry
    EXPECT_EQ(PlayerMotionDribble_GetStyleIndex(&p), 0);
    // 22 is the first index past the end, while 31 above is the largest that five bits can hold.
    p.word192 = 22u << 26;
    EXPECT_EQ(PlayerMotionDribble_GetStyleIndex(&p), 0);
    EXPECT_EQ(PlayerMotionDribble_GetStyleIndex(nullptr), 0);
    EXPECT_EQ(PlayerMotionDribble_GetStyle(22), nullptr);
    // A bad style in the roster still fills a move from set 0.
    COURT_ACTOR* h = Coded(42);
    // Setting all five bits gives 31 whatever style he had before, so the move has to come from
    // set 0.
    Actor_GetGamePlayer(h)->rosterPlayer->word192 |= 31u << 26;
    EXPECT_EQ(PlayerMotion_FillStyledMove(0, h), 1);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->clip, PlayerMotionDribble_GetStyle(0)->entries[0].clipHandB.clip);
    EXPECT_EQ(PlayerMotion_FillStyledMove(8, h), 0);
    EXPECT_EQ(PlayerMotion_FillStyledMove(-1, h), 0);
    // The two refused entries, 8 and -1, must leave the request alone: these are still the values
    // of entry 0.
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->flags, 0x91u);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->rowWord, 2) << "entry 0 leaves the ball in the other hand";
}

// Supplies a finished swing without playing it frame by frame: Swung writes the gesture state that
// the stick tracking would have left. The release test does not use it and sets the timers in the
// motion slot instead.
class DribbleGesture : public DribbleActions {
protected:
    // Running at 200 cm/s 30 ft out, a completed swing of the stick from start octant to the swing.
    COURT_ACTOR* Swung(int32_t start, int32_t swing, int32_t rating = 80)
    {
        COURT_ACTOR* h = Dribbler(914.0f);
        Rate(h, 6, rating);
        Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        DRIBBLE_CONTEXT* c = Refresh(h);
        c->speed = 200.0f;
        PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_LIST1;  // gesture page 2
        STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(h);
        // State 2 is a completed gesture; a test below shows that state 1 is refused.
        g->state = 2;
        g->startOctant = start;
        // A swing to the negative side wraps into 0 to 7, so -2 becomes octant 6. The angle keeps
        // the sign, here -16384, and so tells which way the stick went.
        g->flickOctant = swing & 7;
        g->flickAngle = static_cast<int16_t>(swing * 8192);
        return h;
    }
};

TEST_F(DribbleGesture, RatingsAtOrBelowSeventyThreeTurnTheMarkersIntoPlainMoves)
{
    // The markers are on page 1, which a user's held sprint in his front court reads; hand B and a
    // swing back (negative) hand nothing to the action codes or the second step.
    struct CASE {
        int32_t rating, key;
    } cases[] = {{73, 61}, {74, 104}};
    for (const CASE& k : cases) {
        COURT_ACTOR* h = Swung(6, -2, k.rating);
        h->control->controllerIndex = 0;
        DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(h);
        // Both this frame's and the previous frame's flag are set, which makes it a held sprint.
        c->sprint = c->previousSprint = 1;
        c->inFrontCourt = 1;
        // Makes sure that this cell of the page really holds marker 104. A rating of 74 plays that
        // key as it is, and 73 gets the plain key 61 in its place.
        ASSERT_EQ(PlayerMotionDribble_GetGestureKey(1, 6, 6, 1), 104);
        const int32_t took = PlayerMotionDribbler_DoStickGesture(h, c);
        EXPECT_EQ(took, 1) << k.rating;
        const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        const DRIBBLE_MOVE_TABLE* t = PlayerMotionDribble_GetMainTable();
        int32_t key = 0;
        for (int32_t i = 0; i < t->count; ++i)
            if (t->rows[i].clip.clip == q->clip) key = t->rows[i].key;
        EXPECT_EQ(key, k.key) << "rating " << k.rating;
        h->control->controllerIndex = -1;
        Restart();
    }
}

TEST_F(DribbleGesture, NothingNearTheBasketOrSlowOrWithoutAGesture)
{
    // One player goes through the gates in turn, and each value is put right before the next one
    // is spoiled. Every refusal so has one cause, and the last call shows that the same swing is
    // accepted once nothing stands in its way.
    COURT_ACTOR* h = Swung(0, 3);
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(h);
    // 5 ft are 152.4 cm, so this is just inside.
    c->distToBasket = 152.3f;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 0) << "within 5 ft";
    c->distToBasket = 914.0f;
    c->speed = 84.9f;
    // With sprint on, 85 cm/s is the limit that refuses him; with it off, even 150 is not enough,
    // while 200 passes at the end.
    c->sprint = 1;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 0) << "below 85 cm/s";
    c->sprint = 0;
    c->speed = 150.0f;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 0) << "150 cm/s without sprint";
    c->speed = 200.0f;
    PlayerMotionDribble_GetGesture(h)->state = 1;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 0) << "the gesture not complete";
    PlayerMotionDribble_GetGesture(h)->state = 2;
    PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_PHASE3;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 0) << "gesture kind 0";
    PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_LIST1;
    EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 1) << "page 2, start 0, swing 3: key 52";
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_TURN);
}

TEST_F(DribbleGesture, WithSprintHeldABigSwingHandsAnActionCodeToTheDispatch)
{
    struct CASE {
        int32_t handB, swing, drive, code;
    } cases[] = {{1, 2, 0, 42}, {1, 2, 1, 43}, {0, -2, 0, 44}, {0, -2, 1, 43}};
    for (const CASE& k : cases) {
        COURT_ACTOR* h = Swung(0, k.swing);
        // Both hand bits are cleared first so that exactly one is set, and Refresh then carries
        // the hand into the context.
        h->moveState->moveFlags = (h->moveState->moveFlags & ~0x3ull) | (k.handB ? 0x2u : 0x1u);
        DRIBBLE_CONTEXT* c = Refresh(h);
        // Swung had set this speed already, but Refresh has filled the context anew since.
        c->speed = 200.0f;
        c->sprint = c->previousSprint = 1;
        c->driveRequest = k.drive;
        Rate(h, 6, 50);  // too low for the style move: the code stays where the gesture put it
        EXPECT_EQ(PlayerMotionDribbler_DoStickGesture(h, c), 1);
        EXPECT_EQ(PlayerMotionDribble_GetModelState(h)->actionCode, k.code) << k.handB << " " << k.swing << " " << k.drive;
        Restart();
    }
}

TEST_F(DribbleGesture, AReleaseMoveNeedsBothTimersAndNeverStartsInModeFourteen)
{
    COURT_ACTOR* h = Dribbler(914.0f);
    PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_DEFAULT;  // release set 1
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    DRIBBLE_CONTEXT* c = Refresh(h);
    // Every call starts from an empty request in the decide mode, because a successful release
    // leaves him in mode 14, where no other can start. The stick is at 0, so inUse is the whole
    // drop: 0.7 is enough and 0.25 is not.
    auto release = [&](float on, float off, float inUse = 0.7f) {
        PlayerMotionDribble_ClearRequest(h);
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        r->stickMagnitude = 0.0f;
        r->driveMagnitude = inUse;
        r->stickAngle = Actor_GetAngleToTargetBasket(h);
        r->driveOnTime = on;
        r->stickReleasedTime = off;
        return PlayerMotionDribbler_DoStickReleaseMove(h, c);
    };
    EXPECT_EQ(release(0.4166f, 0.05f), 0) << "pushed too briefly";
    // 0.4166667 s are 25 frames at 60 a second and 0.05 s are 3. Each of the two refusals misses
    // just one of these limits.
    EXPECT_EQ(release(0.4166667f, 0.049f), 0) << "released too briefly";
    EXPECT_EQ(release(0.4166667f, 0.05f), 1);
    EXPECT_EQ(r->state, DRIBBLE_MODE_STYLE);
    // Called directly, since the helper would first put him back into the decide mode.
    EXPECT_EQ(PlayerMotionDribbler_DoStickReleaseMove(h, c), 0) << "mode 14 already";
    EXPECT_EQ(release(1.0f, 1.0f, 0.25f), 0) << "a drop of 0.25 is too little";
}

}  // namespace

namespace {

TEST_F(DribbleStyle, ThePackageHoldsEveryStyleAndSignatureClipByName)
{
    // Each entry has one clip for either hand, hence the factor 2. The count is of clips found, so
    // a single missing name makes it fall short.
    EXPECT_EQ(PlayerMotionDribble_BindStyleClips(MOVES_CLIP_PACKAGE), DRIBBLE_STYLE_SETS * DRIBBLE_STYLE_ENTRIES * 2);
    EXPECT_EQ(PlayerMotionDribble_BindSignatureClips(MOVES_CLIP_PACKAGE), 12);
}

}  // namespace
