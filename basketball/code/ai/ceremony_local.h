// Helpers shared by the dead-ball behaviours' own files: the inbounder and receivers, the
// free-throw line-up, the referees, the jump ball and injuries, the shot for first possession
// and the stoppages.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmactor.h"
#include "core/maths.h"
#include "core/random.h"

namespace ceremony {

inline int32_t Phase() { return Game_GetPhase(); }
inline float Uniform() { return Rand_GlobalNextFloat(); }
// Linear between the two ends: Range(2, 5) with a draw of 0.5 gives 3.5. The ends may come in
// either order.
inline float Range(float a, float b) { return a + (b - a) * Uniform(); }
inline int32_t CoinBit() { return static_cast<int32_t>(Rand_GlobalNext64() & 1u); }

// An actor without motion reads as the court origin, which looks like a real position; callers
// that care must test the actor first.
inline VECTOR4 Pos(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return a->motion->current.position;
}
inline int32_t Facing(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr ? a->motion->current.facing : 0; }
// Height is ignored, so a ball high above a player still counts as near him.
inline float DistXZ(const VECTOR4& a, const VECTOR4& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }
// The signed short way round from b to a on a 65536-unit circle: Gap(0x0010, 0xFFF0) is 32, not
// -65504.
inline int32_t Gap(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
// Ranges from 0 to 32768; the negation is done in 32 bits, so an exact half turn does not
// overflow.
inline int32_t AbsGap(int32_t a, int32_t b)
{
    const int32_t g = Gap(a, b);
    return g < 0 ? -g : g;
}
// The x difference goes first and z second, the order that headings here rely on; swapping them
// would mirror the angle.
inline int32_t AngleTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
// Zero counts as positive, so the result can be used as a direction without a third case.
inline float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Returns 0 when there is no current move, so a kind of 0 does not prove that a move is running.
inline uint32_t MoveKind(const COURT_ACTOR* a)
{
    if (a == nullptr || a->moveState == nullptr || a->moveState->current == nullptr) return 0;
    return Move_KindOf(a->moveState->current->kind);
}
inline bool MoveLocked(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
inline void ReleaseLock(COURT_ACTOR* a)
{
    if (a != nullptr && a->moveState != nullptr) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
}
inline void SetMoveFlags(COURT_ACTOR* a, uint64_t bits)
{
    if (a != nullptr && a->moveState != nullptr) a->moveState->moveFlags |= bits;
}
inline void ClearMoveFlags(COURT_ACTOR* a, uint64_t bits)
{
    if (a != nullptr && a->moveState != nullptr) a->moveState->moveFlags &= ~bits;
}
// True when at least one of the bits is set, not only when all are: asking for 0x3 succeeds with
// just 0x1 present.
inline bool HasMoveFlags(const COURT_ACTOR* a, uint64_t bits) { return a != nullptr && a->moveState != nullptr && (a->moveState->moveFlags & bits) != 0; }
inline void SetActivity(COURT_ACTOR* a, int32_t v)
{
    if (a != nullptr && a->moveState != nullptr) a->moveState->activity = v;
}
// The clip's motion class bits (0x10 in place, 0x70 standing, 0x380 walking); 0 without a clip.
inline uint32_t MotionClass(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr ? a->instance->clipAttribute & 0x3F0u : 0u; }

inline CONTROL_RECORD* Control(COURT_ACTOR* a) { return a != nullptr ? a->control : nullptr; }
// The cast keeps the low 16 bits, so a heading computed past a full turn wraps by itself. Actors
// without a control record are skipped.
inline void Stick(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    if (CONTROL_RECORD* c = Control(a)) {
        c->desiredHeading = static_cast<ANGLE16>(direction);
        c->desiredSpeed = magnitude;
    }
}
// Only the speed is cleared; the last heading stays in the record.
inline void StopStick(COURT_ACTOR* a)
{
    if (CONTROL_RECORD* c = Control(a)) c->desiredSpeed = 0.0f;
}
inline void ClearButtons(COURT_ACTOR* a, uint32_t bits)
{
    if (CONTROL_RECORD* c = Control(a)) c->stateBits &= ~bits;
}
inline void SetButtons(COURT_ACTOR* a, uint32_t bits)
{
    if (CONTROL_RECORD* c = Control(a)) c->stateBits |= bits;
}
// Turn in place toward a heading: the stick at full along it with the turn button.
inline void TurnTo(COURT_ACTOR* a, int32_t heading)
{
    Stick(a, heading, 1.0f);
    SetButtons(a, 0x40u);
}
// Writes a request as if the actor's controller had made it. The notify callback comes last, so it
// already sees the new move and the cleared argument.
inline void PostAction(COURT_ACTOR* a, int32_t code)
{
    CONTROL_RECORD* c = Control(a);
    if (c == nullptr) return;
    c->requestedMove = code;
    // A command of its own: an argument an earlier request left behind (a pass's receiver) would
    // let it break into a locked move, and the free-throw shooter's aim restarted for ever.
    c->commandArgument = 0;
    if (c->notify != nullptr) c->notify(a, code);
}
// An actor with no control record counts as computer-run, as does a negative controller index, but
// a null actor does not.
inline bool IsComputer(const COURT_ACTOR* a) { return a != nullptr && (a->control == nullptr || a->control->controllerIndex < 0); }
inline bool IsTeamPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

inline BALL_RECORD* GameBall() { return Ball_GetGameBall(); }
inline VECTOR4 BallPos()
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (BALL_RECORD* b = GameBall()) Ball_GetPosition(b, &p);
    return p;
}
// Without a ball this reads as a new one, so callers can compare states without a null test.
inline int32_t BallState()
{
    BALL_RECORD* b = GameBall();
    return b != nullptr ? b->state : BALL_STATE_NEW;
}
inline COURT_ACTOR* BallHolder()
{
    BALL_RECORD* b = GameBall();
    return b != nullptr ? b->holder : nullptr;
}
// The null test matters: with a loose ball the holder is null, and a null actor would otherwise
// appear to hold it.
inline bool Holds(const COURT_ACTOR* a) { return a != nullptr && BallHolder() == a; }

// Always 1 or -1, so it can be multiplied into a coordinate. A missing team or game state, and a
// stored direction of 0, all give 1.
inline int32_t TeamDirection(const TEAM_AI_RECORD* team)
{
    if (team == nullptr || team->gameState == nullptr) return 1;
    return team->gameState->attackDirection < 0 ? -1 : 1;
}
inline float OffenceDirection() { return Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f; }

// A frame's words as floats and vectors.
inline float& F(int32_t* d, int32_t i) { return *reinterpret_cast<float*>(&d[i]); }
// The index counts 32-bit words, not vectors. A vector at i covers words i to i + 3, so the next
// free slot after V(d, 2) is 6.
inline VECTOR4& V(int32_t* d, int32_t i) { return *reinterpret_cast<VECTOR4*>(&d[i]); }

// Null both when the actor has no behaviours and when the lookup finds no frame, so test the
// result before reading its words.
inline BHV_FRAME* FrameOn(const COURT_ACTOR* a, const BHV_STATE* s) { return a != nullptr && a->behaviours != nullptr ? Bhv_Find(a->behaviours, s) : nullptr; }
inline bool OnTop(const COURT_ACTOR* a, const BHV_STATE* s) { return a != nullptr && a->behaviours != nullptr && Bhv_IsCurrent(a->behaviours, s); }

}  // namespace ceremony
