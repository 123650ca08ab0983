/*
 * Runs one frame for the player with the ball and starts two-actor clips. The frame step tries to
 * start a post-up first, without a defender and then with one, and falls through to the dribble
 * handling only if neither starts; its result tells the caller whether to hand over. The paired
 * start works in a fixed order, since the partner's heading is derived from where the lead stands
 * once the lead's clip is playing.
 */
#include "basketball/code/ai/ballhandler.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"

using namespace dribble;

namespace {

constexpr int32_t kContactMoves = 1;        // the contact-move switch
constexpr float kContactSettle = 0.05f;     // s in the mode before a contact move
constexpr float kContactRange = 548.64f;    // 18 ft from the attacked basket
constexpr uint32_t kStoppedPlayKind = 0x0C;

}  // namespace

int32_t PlayerMotion_BallHandlerStep(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || actor->moveState == nullptr) return 0;
    const bool special = Game_GetPhase() == PHASE_DEAD_BALL || HasMoveFlag(actor, kStopped);
    const MOVE_DESCRIPTOR* current = actor->moveState->current;
    const bool kind0C = current != nullptr && Move_KindOf(current->kind) == kStoppedPlayKind;
    // Contact moves wait until the current mode has lasted 0.05 s, and are not tried at all in a
    // dead ball or while the actor is stopped.
    if (!special && r->stateTime >= kContactSettle) {
        const float distance = Actor_GetDistToTargetBasket(actor);
        if (kContactMoves && distance <= kContactRange && !kind0C && PlayerMotionDribble_IsPostEntryMode(r->state) &&
            (ControlFlags(actor) & kDriveBit) != 0 && Mvs_TryStartPostUp(actor, nullptr, 0))
            return 1;
        // This second attempt has no test of the move kind, mode or drive bit here; it depends on
        // a defender being found.
        if (COURT_ACTOR* d = PlayerMotionDribble_FindPostUpDefender(actor, distance))
            if (Mvs_TryStartPostUp(actor, d, 0)) return 1;
    }
    Mvs_PlayerMotionHandleModeMoveDribble(actor);
    // The two flags are requests left in the slot; clearing them as they are reported makes each
    // count for one frame only.
    if (r->moveChange != 0 || r->moveReplaced != 0) {
        r->moveChange = 0;
        r->moveReplaced = 0;
        return 1;
    }
    return 0;
}

int32_t PlayerMotion_StartPairedClips(const ANM_CLIP_SET* chain, COURT_ACTOR* lead, COURT_ACTOR* partner, int32_t heading,
                                      float start, float speed, CATCH_UP_OFFSET* placement)
{
    if (chain == nullptr || lead == nullptr || chain->count == 0) return 0;
    const float scale = lead->scale;
    const int32_t leadFacing = Anm_GetActorFacing(lead);
    int32_t partnerFacing = 0;
    if (partner != nullptr) {
        partnerFacing = Anm_GetActorFacing(partner);
        // The partner takes the lead's scale, since the placement below is worked out with that
        // one scale. This happens even if the chain turns out to have a single clip.
        partner->scale = scale;
    }
    // The turn is the heading difference wrapped to 16 bits: heading 1000 from facing 65000 is
    // -64000, which wraps to a short turn of 1536.
    Anm_PlayActorAnim(lead, Anm_ClipSetClip(chain, 0), start, 0.0f, speed, Signed16(heading - leadFacing), 1, 0);
    VECTOR4 at{};
    Actor_GetPosition(lead, &at);
    // Read after the lead's clip has started, so the instance's heading is the one in force for
    // that clip.
    const int32_t root = lead->instance != nullptr ? static_cast<int32_t>(lead->instance->heading) : heading;
    int32_t base = 0;
    Anm_GetPairedClipPlacement(chain, root, start, &at, 1, scale, nullptr, nullptr, &base);
    if (partner == nullptr || chain->count < 2) return 0;
    Anm_PlayActorAnim(partner, Anm_ClipSetClip(chain, 1), start, 0.0f, speed, Signed16(base - partnerFacing), 1, 0);
    if (placement != nullptr) {
        placement->elapsed = 0.0f;
        PlayerMotionDribble_PredictShadowOffset(chain, lead, partner, placement, 1, 1);
    }
    return 1;
}

void PlayerMotionDribble_Nop() {}
