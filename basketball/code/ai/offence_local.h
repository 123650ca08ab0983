// Helpers shared by the computer offence's own files (decisions, ball-holder states, the offence
// default, the isolation and the dribble-move sequences).
#pragma once

#include <cmath>
#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/maths.h"
#include "core/random.h"

namespace offence {

// Distance from centre court to a basket along z. The side comes from the sign Direction returns,
// so this constant stays positive.
constexpr float BASKET_Z_CM = 1272.54f;
constexpr float LOWEST = -3.4028235e38f;
constexpr float HIGHEST = 3.4028235e38f;

inline float Uniform() { return Rand_GlobalNextFloat(); }
inline bool Draw(float p) { return Uniform() < p; }

// An actor without motion reads as the centre of the floor, so a distance taken from him is a
// plausible number, not an error. Test the actor first where that matters.
inline VECTOR4 Pos(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return a->motion->current.position;
}
// Height is left out: a point straight above another is at distance 0.
inline float FloorDist(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }
inline float Dist(const COURT_ACTOR* a, const COURT_ACTOR* b) { return FloorDist(Pos(a), Pos(b)); }

// Shortest signed turn from b to a, -32768 to 32767. Keeping the low 16 bits handles the wrap: a =
// 0x1000 and b = 0xF000 differ by -0xE000, which becomes 0x2000, a small positive turn.
inline int32_t Turn(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF)); }
inline int32_t AbsTurn(int32_t a, int32_t b)
{
    const int32_t t = Turn(a, b);
    // The negation is done in 32 bits, so a half turn of -32768 gives 32768 without overflow.
    return t < 0 ? -t : t;
}
// The x difference goes first, so angle 0 points along +z and 0x4000 along +x.
inline int32_t AngleTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

// Null counts as excluded, so one test covers both a missing actor and one with either of the two
// low flag bits set.
inline bool Excluded(const COURT_ACTOR* a) { return a == nullptr || (a->flags & 0x3u) != 0; }
inline bool IsComputer(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex < 0; }

// Null covers a loose ball, no ball at all and a holder that is not a player; callers cannot tell
// these apart.
inline COURT_ACTOR* Holder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr && b->holder != nullptr && b->holder->kind == ACTOR_KIND_PLAYER ? b->holder : nullptr;
}
// The null test must stay: with a loose ball Holder is null too, and a null actor would otherwise
// compare equal to it.
inline bool HoldsBall(const COURT_ACTOR* a) { return a != nullptr && Holder() == a; }

// The kind sits in the bits from 24 up: 0x05000012 gives 5. No current move also gives 0.
inline uint32_t MoveKind(const COURT_ACTOR* a)
{
    if (a == nullptr || a->moveState == nullptr || a->moveState->current == nullptr) return 0;
    return a->moveState->current->kind >> 24;
}
inline bool MoveLocked(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0;
}
inline uint64_t MoveFlags(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->moveFlags : 0; }
// Move flag 0x10: the dribble has ended.
inline bool DribbleEnded(const COURT_ACTOR* a) { return (MoveFlags(a) & 0x10u) != 0; }
inline float TimeInMove(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->timeInMove : 0.0f; }

// A player without a game record rates 50, so formulas on ratings still get a usable number.
inline int32_t Rating(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    if (r == nullptr) return 50;
    return AI_GetEffectiveRating(r, slot, AI_GetSlotBaseRating(r, slot));
}

// Reduced to 1 or -1 so that it can be used as a factor; a zero or missing direction counts as 1.
inline int32_t Direction(const COURT_ACTOR* a)
{
    if (a == nullptr || a->team == nullptr || a->team->gameState == nullptr) return 1;
    return a->team->gameState->attackDirection < 0 ? -1 : 1;
}
// The basket the player attacks, on the floor (x 0, z = direction x 1272.54, w 1).
inline VECTOR4 Basket(const COURT_ACTOR* a)
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Direction(a)) * BASKET_Z_CM, 1.0f};
}
inline float BasketDist(const COURT_ACTOR* a) { return FloorDist(Pos(a), Basket(a)); }
inline int32_t AngleToBasket(const COURT_ACTOR* a) { return AngleTo(Pos(a), Basket(a)); }

inline COURT_ACTOR* NextOnTeam(const COURT_ACTOR* a) { return Actor_NextSameSide(a); }
inline COURT_ACTOR* FirstOf(const TEAM_AI_RECORD* team) { return team != nullptr ? team->onCourt : nullptr; }

inline int32_t PlayState(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr ? TeamPlay_GetPlayState(a->team) : -1; }
inline COURT_ACTOR* Designated(const COURT_ACTOR* a)
{
    TEAM_PLAY_STATE* b = a != nullptr ? TeamPlay_GetBlock(a->team) : nullptr;
    return b != nullptr ? b->designated : nullptr;
}
inline bool IsLive() { return Game_GetPhase() == PHASE_LIVE; }

// The index counts int32_t slots, not floats or pointers: slot 3 starts 12 bytes into the data for
// both helpers. Reader and writer must agree on the type kept in a slot.
inline float* F(int32_t* data, int32_t i) { return reinterpret_cast<float*>(data + i); }
inline COURT_ACTOR** A(int32_t* data, int32_t i) { return reinterpret_cast<COURT_ACTOR**>(data + i); }

inline BHV_FRAME* Top(const COURT_ACTOR* a) { return Bhv_GetTop(Bhv_GetStack(a)); }
// Compares the address of the state, and only for the top frame; FindState searches the stack
// below it as well.
inline bool OnTop(const COURT_ACTOR* a, const BHV_STATE* s)
{
    const BHV_FRAME* t = Top(a);
    return t != nullptr && t->state == s;
}
inline BHV_FRAME* FindState(const COURT_ACTOR* a, const BHV_STATE* s)
{
    BHV_STACK* st = Bhv_GetStack(a);
    return st != nullptr ? Bhv_Find(st, s) : nullptr;
}

}  // namespace offence
