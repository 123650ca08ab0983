// Helpers shared by the team-play modules' own files.
#pragma once

#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/maths.h"
#include "core/random.h"

namespace teamplay {

// Gameplay time: the root timer the gameplay frame advances.

inline VECTOR4 Pos(const COURT_ACTOR* a)
{
    // A missing actor or one without motion reads as the court origin, so a distance to him is an
    // ordinary number that looks valid. Callers for whom that matters must test the actor first.
    if (a == nullptr || a->motion == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return a->motion->current.position;
}

// Height is ignored and no root is taken, so limits must be squared too: points 3 apart in x and 4
// in z give 25, which is compared with 5 * 5.
inline float DistSqXZ(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Actor flags bits 0 and 1: hidden or set aside, out of team play.
inline bool Excluded(const COURT_ACTOR* a) { return a == nullptr || (a->flags & 0x3u) != 0; }

// The top byte of the current move's kind word: 0x12000034 gives 0x12. No actor or no move gives
// 0, the same as a kind whose top byte is 0.
inline uint32_t MoveKind(const COURT_ACTOR* a)
{
    if (a == nullptr || a->moveState == nullptr || a->moveState->current == nullptr) return 0;
    return a->moveState->current->kind >> 24;
}

inline bool MoveLocked(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0;
}

inline bool HasController(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex >= 0; }

inline int32_t Id(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a)) : 0; }

// An actor without a game record rates a middling 50, so comparisons between players still work.
// Otherwise the slot's base rating is passed through the effective-rating step.
inline int32_t Rating(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    if (r == nullptr) return 50;
    return AI_GetEffectiveRating(r, slot, AI_GetSlotBaseRating(r, slot));
}

// Only the sign counts: any negative attackDirection gives -1, while 0, a positive value or a
// missing team gives 1. The result can therefore be used directly as a multiplier.
inline int32_t Direction(const TEAM_AI_RECORD* team)
{
    if (team == nullptr || team->gameState == nullptr) return 1;
    return team->gameState->attackDirection < 0 ? -1 : 1;
}

inline COURT_ACTOR* NextOnTeam(const COURT_ACTOR* a) { return Actor_NextSameSide(a); }

inline BALL_RECORD* GameBall() { return Ball_GetGameBall(); }

// Null covers a loose ball, no ball at all and a holder who is not of the player kind.
inline COURT_ACTOR* Holder()
{
    BALL_RECORD* b = GameBall();
    return b != nullptr && b->holder != nullptr && b->holder->kind == ACTOR_KIND_PLAYER ? b->holder : nullptr;
}

inline float Uniform() { return Rand_GlobalNextFloat(); }

// Whether other lies within limit (ANGLE16) of the line from 'from' to the point.
inline bool WithinLine(const COURT_ACTOR* from, const VECTOR4& point, const COURT_ACTOR* other, int32_t limit)
{
    const VECTOR4 f = Pos(from);
    const VECTOR4 o = Pos(other);
    const int32_t a = Math_Atan2ToAngle(point.x - f.x, point.z - f.z);
    const int32_t b = Math_Atan2ToAngle(o.x - f.x, o.z - f.z);
    // Wrapping to 16 bits takes the short way round the circle: from 28672 to -28672 the raw
    // difference is -57344, which becomes 8192. Without it, two nearly equal directions either
    // side of the wrap would seem far apart.
    int32_t d = static_cast<int16_t>(static_cast<uint16_t>(b - a));
    if (d < 0) d = -d;
    // The limit is inclusive and only direction is tested, so a player beyond the point still
    // counts as on the line.
    return d <= limit;
}

// Count of the team's on-court players.
inline int32_t TeamCount(const TEAM_AI_RECORD* team)
{
    int32_t n = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) ++n;
    return n;
}

}  // namespace teamplay
