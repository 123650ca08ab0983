/*
 * Reads and edits bits of a move state's flag word, remaps ankle-breaker codes and tests whether a
 * player's animation is running; nothing here keeps state of its own.
 */
#include "basketball/code/ai/movetests.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmchannel.h"
#include "common/code/animation/move.h"

namespace {
constexpr uint32_t kFlags70Mask = 0x10000070u;
}

int32_t Mvs_IsFlag1(const MOVE_STATE* moveState) { return (moveState->moveFlags & 0x1u) != 0; }

int32_t Mvs_IsFlag2(const MOVE_STATE* moveState) { return (moveState->moveFlags & 0x2u) != 0; }

int32_t Mvs_IsNotFlag20(const MOVE_STATE* moveState) { return (moveState->moveFlags & 0x20u) == 0; }

uint32_t Mvs_GetFlags70(const MOVE_STATE* moveState) { return static_cast<uint32_t>(moveState->moveFlags & kFlags70Mask); }

void Mvs_SetFlags70(MOVE_STATE* moveState, uint32_t bits)
{
    moveState->moveFlags = (moveState->moveFlags & ~kFlags70Mask) | (bits & kFlags70Mask);
}

// The mask is widened before it is inverted, so its upper 32 bits are ones and the AND leaves
// those flags alone.
void Mvs_ClearFlag8000(MOVE_STATE* moveState) { moveState->moveFlags &= ~static_cast<uint64_t>(0x8000u); }

// Odd codes choose by firstSide, even ones by secondSide: 57 gives 45 with firstSide set, else 42.
int32_t AnkleBreaker_MapToken(int32_t code, int32_t firstSide, int32_t secondSide)
{
    switch (code) {
    case 57: return firstSide ? 45 : 42;
    case 58: return secondSide ? 45 : 44;
    case 59: return firstSide ? 46 : 47;
    case 60: return secondSide ? 46 : 47;
    case 61: return firstSide ? 42 : 43;
    case 62: return secondSide ? 44 : 43;
    case 63: return firstSide ? 49 : 48;
    case 64: return secondSide ? 49 : 48;
    default: return code;
    }
}

int32_t Actor_IsPlayerAnimating(COURT_ACTOR* actor)
{
    // The kind test comes first because the channel lookup is for players.
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return 0;
    const ANIM_CHANNEL* channel = Anm_GetPlayerChannel(actor, 0);
    return channel != nullptr && channel->script != nullptr && (channel->stateFlags & ANIM_STATE_HALTED) == 0 ? 1 : 0;
}
