// Small helpers the ball handler's dribble files share: angle words, the frame time, the player
// motion state's stick words, channel 0 and the clip the handler plays.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

struct DRIBBLE_CONTEXT;

// Refreshes every field of the context; the frame step's form (mainHandler) also writes the drive
// request and takes its own wide test and the stick in use for facingToStick.
void Dribble_FillContext(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context, bool mainHandler);

namespace dribble {

constexpr float kFeet = 30.48f;      // cm
constexpr float kStickOn = 0.4f;     // a stick at or above it counts as pushed
constexpr float kStickMid = 0.625f;
constexpr float kStickHigh = 0.9f;

// Control flag bits.
constexpr uint32_t kSprintBit = 0x1;
constexpr uint32_t kPivotBit = 0x2;
constexpr uint32_t kTurboBit = 0x4;
constexpr uint32_t kDriveBit = 0x8;
constexpr uint32_t kHoldBit = 0x40;  // stick input ignored

// Move flags.
constexpr uint64_t kHandA = 0x1;
constexpr uint64_t kHandB = 0x2;
constexpr uint64_t kDribbleLive = 0x10;
constexpr uint64_t kPickedUp = 0x20;
constexpr uint64_t kNoPivot = 0x40;
constexpr uint64_t kStopped = 0x40000;
constexpr uint64_t kHand2Forced = 0x80000;
constexpr uint64_t kHand1Forced = 0x100000;

inline int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
inline int32_t Unsigned16(int32_t a) { return a & 0xFFFF; }
inline int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }
inline int32_t Degrees(float d) { return Math_DegreesToAngle(d); }

// The octant 0-7 of an angle about a reference: 0 within 22.5 degrees of it, 4 opposite, 1 to 3
// toward positive angles.
inline int32_t OctantOf(int32_t angle, int32_t reference)
{
    static constexpr int32_t kOctants[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};
    return kOctants[Unsigned16(angle - reference) / 4096];
}
// An angle inside the span from `from` to `to`, counted upward in unsigned 16-bit steps; an empty
// span holds every angle.
inline bool InSpan(int32_t angle, int32_t from, int32_t to)
{
    const uint32_t span = static_cast<uint32_t>(to - from) & 0xFFFFu;
    if (span == 0) return true;
    return (static_cast<uint32_t>(angle - from) & 0xFFFFu) <= span;
}
// Rating slot 6, the handling the dribble moves read (0 without a game record).
inline int32_t Rating06(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* record = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return record != nullptr ? AI_GetRating06(record) : 0;
}
inline float ClipLength(const ANM_CLIP* clip) { return clip != nullptr ? clip->duration : 0.0f; }
// The time of the clip's first token of the type, else the fallback.
inline float TokenTime(const ANM_CLIP* clip, int32_t type, float fallback)
{
    if (clip == nullptr || Anm_ClipIsAlias(clip)) return fallback;
    for (const ANM_TOKEN* t = Anm_ClipTokens(clip); t != nullptr && t->type != ANM_TOKEN_END; ++t)
        if (t->type == type) return t->time;
    return fallback;
}
inline float FrameTime() { return TimerRoot_LastFrameTime(); }

inline uint32_t ControlFlags(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0u; }
inline bool Computer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex == -1; }
inline uint64_t MoveFlags(const COURT_ACTOR* a) { return a->moveState != nullptr ? a->moveState->moveFlags : 0u; }
inline bool HasMoveFlag(const COURT_ACTOR* a, uint64_t bit) { return (MoveFlags(a) & bit) != 0; }

// The four stick words of the player motion state: raw from the control, in use from the move
// state (or the control's while the stick is taken as it is).
inline float RawStick(const PLAYER_MOTION_STATE* r) { return r->stickMagnitude; }
inline int32_t RawAngle(const PLAYER_MOTION_STATE* r) { return r->stickAngle; }
inline float StickInUse(const PLAYER_MOTION_STATE* r) { return r->driveMagnitude; }
inline int32_t AngleInUse(const PLAYER_MOTION_STATE* r) { return r->driveDirection; }

// The clip the handler plays now, its time and whether it loops.
inline const ANM_CLIP_SLOT* PlayingSlot(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr && a->instance->slotA->clip != nullptr ? a->instance->slotA
                                                                                                        : nullptr;
}
inline const ANM_CLIP* PlayingClip(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = PlayingSlot(a);
    return s != nullptr ? s->clip : nullptr;
}
inline float PlayingTime(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = PlayingSlot(a);
    return s != nullptr ? s->time : 0.0f;
}
inline bool PlayingLoops(const COURT_ACTOR* a)
{
    const ANM_CLIP* c = PlayingClip(a);
    return c != nullptr && (c->flags & ANM_CLIP_LOOPING) != 0;
}
// Channel 0 is busy while its script plays a segment or cross-fades into one.
inline bool ChannelFree(COURT_ACTOR* a)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    return c == nullptr || c->script == nullptr || (c->stateFlags & (ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE)) == 0;
}

}  // namespace dribble
