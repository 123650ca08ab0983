#include "basketball/code/replaycamhooks.h"

#include <cmath>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/replaytargets.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/replaycampresets.h"

namespace {

constexpr float kTargetFloorHeight = 125.0f;
constexpr int32_t kWhistleKindMask = 31;
constexpr int32_t kAimedWhistleKind = 5;

// The replay's own state reset for a new shot: the court-side objects and the player slots.
void ResetReplayState()
{
    Stadium_RequestCourtSideReset();
    Replay_ClearPlayerSlots();
}

// Raised off the floor, and a fixed eye turned to the replayed play's end of the court.
void Raise(REPLAY_CAMERA* c)
{
    c->targetFloor.y = kTargetFloorHeight;
    if (c->shot.eyeMode == REPLAY_EYE_FIXED || c->shot.eyeMode == REPLAY_EYE_FIXED_HEIGHT)
        c->shot.eyeVector.z *= static_cast<float>(Replay_GetAttackDirection());
}

void HookA(REPLAY_CAMERA*) { ResetReplayState(); }

void HookB(REPLAY_CAMERA* c)
{
    ResetReplayState();
    Raise(c);
}

void HookC(REPLAY_CAMERA* c)
{
    HookB(c);
    if (!HighlightCreate_IsActive()) c->dofSwitch = 1;
}

// The newest whistle of the current possession, or of the previous one when the current has none.
const GAME_EVENT* LatestWhistle()
{
    const int32_t p = EventLog_GetPossession();
    const GAME_EVENT* e = p >= 0 ? EventLog_FindInPossession(p, EVENT_WHISTLE) : nullptr;
    if (e == nullptr && p > 0 && EventLog_IsInWindow(p - 1)) e = EventLog_FindInPossession(p - 1, EVENT_WHISTLE);
    return e;
}

// C, and a fixed eye moved over the spot of a whistle of kind 5; an eye that follows the target
// keeps its length and height and turns to look from that spot.
void HookD(REPLAY_CAMERA* c)
{
    HookC(c);
    const GAME_EVENT* e = LatestWhistle();
    if (e == nullptr || (e->value & kWhistleKindMask) != kAimedWhistleKind) return;
    // Events hold x and z in the attack's frame: x against the attack direction, z along it.
    const float dir = static_cast<float>(Replay_GetAttackDirection());
    const float x = -e->x * dir, z = e->z * dir;
    VECTOR4& eye = c->shot.eyeVector;
    if (c->shot.eyeMode != REPLAY_EYE_OFFSET && c->shot.eyeMode != REPLAY_EYE_ORBIT) {
        eye.x = x;
        eye.z = z;
        return;
    }
    VECTOR4 target = {0.0f, 0.0f, 0.0f, 1.0f};
    Replay_GetTargetPoint(&target, nullptr);
    const float dx = x - target.x, dz = z - target.z;
    const float d = std::sqrt(dx * dx + dz * dz), length = std::sqrt(eye.x * eye.x + eye.z * eye.z);
    if (d < 1.0f) return;  // the spot is the target: no direction to take
    eye.x = dx / d * length;
    eye.z = dz / d * length;
}

}  // namespace

void ReplayCamHooks_Install()
{
    REPLAY_CAM_COURT_HOOKS* h = ReplayCamPresets_GetCourtHooks();
    h->hooks[0] = HookA;
    h->hooks[1] = HookB;
    h->hooks[2] = HookC;
    h->hooks[3] = HookD;
}

namespace {
const bool kCourtHooks = (ReplayCamHooks_Install(), true);
}  // namespace
