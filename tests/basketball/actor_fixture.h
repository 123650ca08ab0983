// A court actor with every record the move switching, locomotion, motion tables and foot
// planting reach: a computer-controlled player standing at the origin facing +z.
#pragma once

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/animation/anim.h"
#include "basketball/code/collision.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"

struct TEST_ACTOR {
    COURT_ACTOR actor{};
    ACTOR_PLAYER_TAIL player{};  // laid out as a pool player: slot 0 unless a test sets one
    uint8_t kindData[40]{};
    CONTROL_RECORD control{};
    MOVE_STATE moveState{};
    ANM_INSTANCE instance{};
    MOTION_RECORD motion{};
    MATRIX4 joints[ACTOR_JOINT_COUNT]{};

    TEST_ACTOR()
    {
        static_assert(offsetof(TEST_ACTOR, player) == offsetof(PLAYER_ACTOR, player));
        actor.kind = ACTOR_KIND_PLAYER;
        actor.scale = 1.0f;
        actor.control = &control;
        actor.moveState = &moveState;
        Anm_InitInstance(&instance);
        actor.instance = &instance;
        actor.motion = &motion;
        actor.jointMatrices = joints;
        control.controllerIndex = -1;
        motion.current.position.w = 1.0f;
        motion.stretchScale = 1.0f;
        for (MATRIX4& j : joints) Matrix_InitIdentity(&j);
        Motion_InitSpring(&moveState);
    }

    void PlaceJoint(int32_t joint, float x, float y, float z)
    {
        joints[joint].m[3][0] = x;
        joints[joint].m[3][1] = y;
        joints[joint].m[3][2] = z;
    }
};

// The desired motion the locomotion reads: the control's while the player's channel runs, the
// move state's steering otherwise; both are set.
inline void SetDesiredMotion(TEST_ACTOR& t, float speed, ANGLE16 heading)
{
    t.control.desiredSpeed = speed;
    t.control.desiredHeading = heading;
    t.moveState.steering.speedFraction = speed;
    t.moveState.steering.heading = heading;
}

// A fresh root timer whose last frame took dt.
inline void SetFrameTime(float dt)
{
    TimerRoot_Clear();
    TimerRoot_Init();
    TimerRoot_Advance(dt);
}

inline float CallFloat(uint32_t index, int32_t arg) { return StandIn_WordFloat(StandIn_GetCall(index)->args[arg]); }
