/*
 * Multiplies six factors into one running-speed factor: body scale, speed rating, boost, ball
 * handling, slider and nearness to the basket. Nothing is kept between calls; the game state,
 * options and settings are read afresh, so the factor can change from one frame to the next. The
 * fast-break test serves twice: it grants the boost and lifts the slow-down near the basket.
 */
#include "basketball/code/ai/speedfactor.h"
#include "basketball/code/ai/gameplay.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/teamplay.h"
#include "core/maths.h"

namespace {

constexpr RESPONSE_CURVE kSliderCurve = {0.0f, 0.5f, 1.0f, 0.75f, 1.02f, 1.3f};
constexpr CURVE_KEY kNormalKeys[] = {{50.0f, 0.85f}, {75.0f, 0.97f}, {99.0f, 1.07f}};
constexpr CURVE_KEY kBoostedKeys[] = {{50.0f, 0.97f}, {75.0f, 1.04f}, {99.0f, 1.12f}};
constexpr float kBoostDistance = 1066.8f;
constexpr uint32_t kDefenceBoostOption = 0x10;
constexpr int32_t kFastBreakState = 2;

bool FastBreak()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr && g->offence != nullptr && TeamPlay_GetPlayState(g->offence) == kFastBreakState;
}

}  // namespace

float Player_GetMovementSlider()
{
    const float s = GameSettings_GetRecord()->movementSlider;
    return s >= 0.0f ? (s <= 1.0f ? s : 1.0f) : 0.0f;  // NaN too
}

float Player_GetSliderSpeedFactor() { return AI_EvalCurve(&kSliderCurve, Player_GetMovementSlider()); }

// The boost needs live play. A defender with the option bit set has it at any distance; everyone
// else needs the distance or a fast break, which counts for both sides.
int32_t Player_IsSpeedBoosted(const COURT_ACTOR* actor)
{
    if (actor == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    const GAME_STATE* g = Game_GetState();
    if (g != nullptr && actor->team != nullptr && actor->team == g->defence &&
        (Gameplay_GetOptionsByte() & kDefenceBoostOption) != 0)
        return 1;
    if (Actor_GetDistanceToOffenseBasket(actor) > kBoostDistance) return 1;
    return FastBreak() ? 1 : 0;
}

float Player_GetSpeedFactor(COURT_ACTOR* actor, int32_t allowBoost)
{
    if (actor == nullptr) return 1.0f;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const float speed = record != nullptr ? static_cast<float>(AI_GetRating21(record)) : 75.0f;
    const float v = actor->scale > 0.0f ? 1.0f / actor->scale : 1.0f;
    const float o = Math_InterpolateKeys(kNormalKeys, 3, speed);
    // The boost curve multiplies the normal one and does not replace it.
    const float w = allowBoost && Player_IsSpeedBoosted(actor) ? Math_InterpolateKeys(kBoostedKeys, 3, speed) : 1.0f;
    float d = 1.0f;
    if (Actor_GetHeldBall(actor) != nullptr) {
        const float handling = record != nullptr ? static_cast<float>(AI_GetRating06(record)) : 50.0f;
        // A handling rating of 75 gives 0.92 + 25 * 0.0016 = 0.96; from 100 up the ball costs
        // nothing.
        d = 0.92f + (Math_ClampFloat(handling, 50.0f, 100.0f) - 50.0f) * 0.0016f;
    }
    const float s = Player_GetSliderSpeedFactor();
    float i = 1.0f;
    // 0.92 at 60.96 cm or nearer, 0.96 at 182.88 cm, 1 from 304.8 cm out.
    if (!FastBreak()) i = 0.92f + (Math_ClampFloat(Actor_GetDistanceToOffenseBasket(actor), 60.96f, 304.8f) - 60.96f) * 0.08f / 243.84f;
    return v * o * w * d * s * i;
}
