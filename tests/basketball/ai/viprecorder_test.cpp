// The recorder's post-ups and pass starts: when a post-up is kept and what its entry holds, and
// the receiver's circumstances a pass start keeps for the pass's record.
#include <gtest/gtest.h>

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/vipblock.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"
#include "tests/basketball/ai/vip_recording_fixture.h"
#include "tests/support/headless_game.h"

namespace {

class VipRecorder : public VipRecordingGame {
protected:
    void SetUp() override
    {
        VipRecordingGame::SetUp();
        post = first;
    }
    // The post player holds the ball in his front court in live play, his side on offence.
    void Hold(COURT_ACTOR* a)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(a));
        a->motion->current.position.x = 0.0f;
        a->motion->current.position.z = dir * 1000.0f;
        Game_GetState()->phase = PHASE_LIVE;
        Game_GetState()->offence = home;
        Ball_AttachToPlayer(Ball_GetGameBall(), a);
    }
    COURT_ACTOR* post = nullptr;
};

enum POST_END { END_PASS, END_OTHER_HOLDS, END_LOOSE };

TEST_F(VipRecorder, APostUpIsKeptByItsLengthOrPassAndClosedByPassNewHolderOrFourSecondsWithoutTheBall)
{
    struct CASE {
        const char* name;
        float held;       // seconds the post player keeps the ball
        POST_END end;
        float looseFor;   // seconds with nobody holding before the last frame
        bool defended;
        int32_t postRating, defenceRating;
        bool kept;
        int32_t duration, edge, stored, passes;  // stored: the edge as its 5-bit field keeps it
    };
    const CASE cases[] = {
        {"shorter than 1.25 s with no pass: dropped", 1.2f, END_OTHER_HOLDS, 0.0f, true, 60, 50, false, 0, 0, 0, 0},
        {"a short one with a pass from it: kept", 0.5f, END_PASS, 0.0f, true, 60, 50, true, 0, 10, 10, 1},
        {"another player gets the ball", 3.6f, END_OTHER_HOLDS, 0.0f, true, 60, 50, true, 3, 10, 10, 0},
        {"whole seconds, at most 24", 30.0f, END_OTHER_HOLDS, 0.0f, true, 60, 50, true, 24, 10, 10, 0},
        {"the edge is clamped at 20", 2.0f, END_PASS, 0.0f, true, 95, 40, true, 2, 20, 15, 1},
        {"and at -20", 2.0f, END_PASS, 0.0f, true, 30, 90, true, 2, -20, -16, 1},
        {"no defender, no edge", 2.0f, END_PASS, 0.0f, false, 95, 40, true, 2, 0, 0, 1},
        {"4 s after he last had it", 2.0f, END_LOOSE, 4.1f, true, 60, 50, true, 6, 10, 10, 0},
        {"still open 3.9 s after", 2.0f, END_LOOSE, 3.9f, true, 60, 50, false, 0, 0, 0, 0},
    };
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        Actor_GetGamePlayer(post)->ratingCache[13] = c.postRating;
        Actor_GetGamePlayer(defender)->ratingCache[12] = c.defenceRating;
        GameplayClock_Set(t);
        Hold(post);
        Vip_RecordFrame();
        const int32_t at = record->posts.next;
        Vip_StartPostUp(post, c.defended ? defender : nullptr);
        for (float s = 0.5f; s < c.held; s += 0.5f) {
            GameplayClock_Set(t + s);
            Vip_RecordFrame();
        }
        GameplayClock_Set(t + c.held);
        Vip_RecordFrame();
        if (c.end == END_PASS) {
            Vip_OnPassReleased(post, mate, 0, 0, 0, nullptr);
        } else if (c.end == END_OTHER_HOLDS) {
            Ball_AttachToPlayer(Ball_GetGameBall(), mate);
            Vip_RecordFrame();
        } else {
            Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
            GameplayClock_Set(t + c.held + c.looseFor);
            Vip_RecordFrame();
        }
        EXPECT_EQ(record->posts.next != at, c.kept) << c.name;
        if (c.kept && record->posts.next != at) {
            const uint32_t bits = record->posts.entries[at].bits;
            EXPECT_EQ(static_cast<int32_t>((bits >> 9) & 0x1Fu), c.duration) << c.name;
            EXPECT_EQ(Vip_GetPostEdge(post, c.defended ? defender : nullptr), c.edge) << c.name;
            EXPECT_EQ(Edge(bits), c.stored) << c.name;
            EXPECT_EQ(static_cast<int32_t>((bits >> 23) & 3u), c.passes) << c.name;
        }
        t += 100.0f;
    }
}

// Backing in: the holder in a post-up move pushing the stick toward the basket starts a post-up
// of his own after a third of a second; a soft or wide stick, or control state bit 0x4, does not.
TEST_F(VipRecorder, BackingInTowardTheBasketForAThirdOfASecondStartsAPostUp)
{
    struct CASE {
        const char* name;
        const MOVE_DESCRIPTOR* move;
        float speed;
        int32_t offset;  // stick heading off the line to the basket
        uint32_t stateBits;
        float pushFor;   // seconds
        bool started;
    };
    const CASE cases[] = {
        {"half a second toward the basket", &MOVE_POST_UP, 1.0f, 0, 0, 0.5f, true},
        {"within the angle", &MOVE_POST_UP, 0.5f, 10000, 0, 0.5f, true},
        {"only 0.3 s", &MOVE_POST_UP, 1.0f, 0, 0, 0.3f, false},
        {"a soft stick", &MOVE_POST_UP, 0.2f, 0, 0, 0.5f, false},
        {"too wide", &MOVE_POST_UP, 1.0f, 12000, 0, 0.5f, false},
        {"control state bit 0x4", &MOVE_POST_UP, 1.0f, 0, 0x4u, 0.5f, false},
        {"not in a post move", post->moveState->current, 1.0f, 0, 0, 0.5f, false},
    };
    ASSERT_NE(post->control, nullptr);
    const MOVE_DESCRIPTOR* was = post->moveState->current;
    const uint32_t bits = post->control->stateBits;
    const float dt = 1.0f / 60.0f;
    float t = 100.0f;
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        GameplayClock_Set(t);
        Hold(post);
        Vip_RecordFrame();
        const int32_t at = record->posts.next;
        post->moveState->current = c.move;
        post->control->stateBits = c.stateBits;
        for (int32_t f = 1; f <= 150; ++f) {
            const bool pushing = static_cast<float>(f) * dt <= c.pushFor + 1e-4f;
            post->control->desiredSpeed = pushing ? c.speed : 0.0f;
            post->control->desiredHeading = static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(post) + c.offset);
            TimerRoot_Advance(dt);
            Vip_RecordFrame();
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        Vip_RecordFrame();
        EXPECT_EQ(record->posts.next != at, c.started) << c.name;
        t += 100.0f;
    }
    post->moveState->current = was;
    post->control->stateBits = bits;
    post->control->desiredSpeed = 0.0f;
}

// A pass start keeps the receiver's circumstances only for a recording side's players in live
// play; the pass's record at the release takes the value it was started with.
TEST_F(VipRecorder, APassStartIsKeptForTheReleaseOnlyInLivePlayForARecordingSide)
{
    Hold(post);
    GameplayClock_Set(50.0f);
    Vip_ResetRecorder();
    struct CASE {
        const char* name;
        COURT_ACTOR* passer;
        COURT_ACTOR* receiver;
        int32_t phase;
        bool kept;
    };
    COURT_ACTOR* ball = nullptr;
    const CASE cases[] = {
        {"the recording side in live play", post, mate, PHASE_LIVE, true},
        {"not in live play", post, mate, PHASE_DEAD_BALL, false},
        {"the other side does not record", defender, Actor_NextSameSide(defender), PHASE_LIVE, false},
        {"no receiver", post, ball, PHASE_LIVE, false},
    };
    for (const CASE& c : cases) {
        Vip_ResetRecorder();
        Game_GetState()->phase = c.phase;
        Vip_OnPassStart(c.passer, c.receiver, 0.42f);
        const VIP_PASS_START* s = Vip_GetPassStart();
        EXPECT_EQ(s != nullptr, c.kept) << c.name;
        if (s != nullptr && c.kept) {
            EXPECT_EQ(s->passer, c.passer) << c.name;
            EXPECT_EQ(s->receiver, c.receiver) << c.name;
            EXPECT_FLOAT_EQ(s->value, 0.42f) << c.name;
        }
    }
    Game_GetState()->phase = PHASE_LIVE;
    Vip_ResetRecorder();
    Vip_OnPassStart(post, mate, 0.42f);
    VIP_PASS_RING& ring = record->passes[0];
    VIP_PASS_RING& zone = record->passes[2];
    const int32_t at = ring.next, zoneAt = zone.next;
    Vip_OnPassReleased(post, mate, 0, 0, 0, nullptr);
    EXPECT_EQ(Vip_GetPassStart(), nullptr) << "the release uses the start up";
    VIP_PASS_RING& used = ring.next != at ? ring : zone;
    ASSERT_TRUE(ring.next != at || zone.next != zoneAt) << "the pass was written";
    EXPECT_EQ(used.entries[ring.next != at ? at : zoneAt].values & 0x7Fu, 42u) << "the value from the start";
}

// Through the game's own events and frames: a recording side's post-up against a defender is
// written when the ball goes on to a teammate, and its pass start feeds the pass's record.
TEST_F(VipRecorder, ThePostUpAndPassStartEventsOfARunningGameEndUpInTheRecord)
{
    Hold(post);
    game.Step();  // the possession is logged
    const int32_t posts = record->posts.next;
    EVT_PostUp(post, defender);
    Hold(post);
    game.Run(100);  // the game's own recorder frames while he backs in
    Hold(post);
    const VECTOR4 from = post->motion->current.position;
    const VECTOR4 to = mate->motion->current.position;
    EVT_PassStart(post, mate, &from, &to, 0.5f, 0, 0, 0);
    const VIP_PASS_START* s = Vip_GetPassStart();
    ASSERT_NE(s, nullptr) << "the pass start event reached the recorder";
    EXPECT_EQ(s->receiver, mate);
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    game.Run(2);
    EXPECT_NE(record->posts.next, posts) << "the post-up entry was written";
    const uint32_t bits = record->posts.entries[posts].bits;
    EXPECT_GE(static_cast<int32_t>((bits >> 9) & 0x1Fu), 1) << "it lasted over a second";
    EXPECT_EQ(Vip_RepairRecord(record), 1) << "every ring index stays in range";
}

TEST_F(VipRecorder, LivePlayEndingClosesThePossessionAndPlayGoingOnKeepsIt)
{
    Hold(post);
    game.Step();  // the possession is logged
    ASSERT_NE(Vip_GetCurrentPossession(), nullptr);
    Game_SetPhase(PHASE_LIVE);
    EXPECT_NE(Vip_GetCurrentPossession(), nullptr) << "live play going on";
    Game_SetPhase(PHASE_WHISTLE);
    EXPECT_EQ(Vip_GetCurrentPossession(), nullptr) << "the whistle ends the possession's record";
}

}  // namespace
