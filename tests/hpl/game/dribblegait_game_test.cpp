// The ball handler's style gaits in the program's own game over the sample folder: a good ball
// handler near the basket he attacks dribbles the gait of the stick's octant about it, and with
// the stick held steady in any octant, pushed or sprinting, he faces the stick and goes its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/exhibition_fixture.h"

namespace {

// The stick the behaviour below holds: an angle on the court, a push and the sprint bit.
struct HELD_STICK {
    int32_t angle;
    float push;
    uint32_t sprint;
};
HELD_STICK g_stick{};

int32_t HoldTheStick(COURT_ACTOR* actor, int32_t*)
{
    actor->control->desiredSpeed = g_stick.push;
    actor->control->desiredHeading = static_cast<ANGLE16>(g_stick.angle);
    actor->control->stateBits = (actor->control->stateBits & ~0x1u) | g_stick.sprint;
    return 0;
}
const BHV_STATE kHoldTheStick = {HoldTheStick, nullptr, 0, &kHoldTheStick};

int32_t Off(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

class StyleGaitsInAGame : public InLivePlay {
public:
    // The style set the holder's gait plays now, or -1 when it plays none of the style sets.
    static int32_t StyleSetPlaying(COURT_ACTOR* h)
    {
        const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(h);
        const ANM_INSTANCE* in = h->instance;
        if (model == nullptr || in == nullptr || in->slotA == nullptr || h->moveState->current != &MoveDesc_Locomotion) return -1;
        const int32_t s = model->styleEntry[1];
        if (s < 6 || s > 12) return -1;
        for (const GAIT_ENTRY& e : PlayerMotion_GetGaitSet(s)->entries)
            if (in->slotA->clip == e.clipA.clip || in->slotA->clip == e.clipB.clip) return s;
        return -1;
    }
};

// Near the basket a good handler's gait for a stick in octant k about the basket is style set 5 + k.
// On the placeholder clips, which run straight ahead, sets 6 to 10 turned him 90 to 180 degrees off
// the stick and he ran that way: with the stick held away from the basket he ran at it.
TEST_F(StyleGaitsInAGame, AHandlerNearTheBasketFacesASteadyStickAndGoesItsWayInEveryStyleGait)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    COURT_ACTOR* h = ball->holder;
    // A good enough ball handler for the list (the handling the dribble reads is the roster's
    // rating 10; the game record keeps what it computed); everybody else well away, so it holds.
    Actor_GetRosterPlayer(h)->ratings[10] = 90;
    Actor_GetGamePlayer(h)->ratingCache[6] = 0;
    ASSERT_GE(AI_GetRating06(Actor_GetGamePlayer(h)), 75);
    const float dir = static_cast<float>(Actor_GetAttackDirection(h));
    struct CASE {
        int32_t octant;
        uint32_t sprint;
    } cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {2, 1}, {4, 1}, {6, 1}};
    const int32_t tolerance = Math_DegreesToAngle(20.0f);
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "octant " << c.octant << (c.sprint ? ", sprinting" : ""));
        int32_t n = 0;
        for (TEAM_AI_RECORD* side : {h->team, h->team->opponent})
            for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++n)
                if (a != h) Motion_PlaceActor(a, 1, -650.0f + 60.0f * static_cast<float>(n % 5), -dir * (400.0f + 120.0f * static_cast<float>(n / 5)));
        Motion_PlaceActor(h, 1, 0.0f, dir * (1272.54f - 450.0f));
        Bhv_ClearAll(h);
        g_stick = HELD_STICK{(Actor_GetAngleToTargetBasket(h) + c.octant * 8192) & 0xFFFF, 0.8f, c.sprint};
        Bhv_Push(h, &kHoldTheStick);
        const VECTOR4 from = h->motion->current.position;
        bool ownSet = false;
        int32_t gaitFrames = 0, worstFacing = 0, worstTravel = 0;
        for (int32_t f = 0; f < 120; ++f) {
            Frame();
            ASSERT_EQ(ball->holder, h) << "he keeps the ball, frame " << f;
            const int32_t s = StyleSetPlaying(h);
            if (s < 0) continue;
            ownSet = ownSet || s == 5 + c.octant;
            // The first third of a second turns him from where the case before left him facing.
            if (f < 20) continue;
            ++gaitFrames;
            worstFacing = std::max(worstFacing, Off(h->motion->current.facing, g_stick.angle));
            const VECTOR4 v = h->motion->current.velocity;
            if (std::hypot(v.x, v.z) > 100.0f) worstTravel = std::max(worstTravel, Off(Math_Atan2ToAngle(v.x, v.z), g_stick.angle));
        }
        EXPECT_TRUE(ownSet) << "the octant's own style set " << 5 + c.octant << " plays";
        EXPECT_GE(gaitFrames, 20) << "the style gaits carry him on for a third of a second";
        EXPECT_LE(worstFacing, tolerance) << "he faces the stick (worst " << worstFacing << ")";
        EXPECT_LE(worstTravel, tolerance) << "and runs its way (worst " << worstTravel << ")";
        const VECTOR4 to = h->motion->current.position;
        const float radians = static_cast<float>(g_stick.angle) * 6.28318531f / 65536.0f;
        const float along = (to.x - from.x) * std::sin(radians) + (to.z - from.z) * std::cos(radians);
        EXPECT_GT(along, 200.0f) << "he went the stick's way";
    }
}

}  // namespace
