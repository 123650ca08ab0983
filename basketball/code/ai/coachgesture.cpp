/*
 * Keeps one table of clips, shared by all coaches and indexed by gesture kind, and plays or
 * recognises gestures through it. Binding fills the table and must come before playing, since a
 * kind with a null entry is refused. Playing starts the single-clip move first, then the animation
 * turned toward the court; the queries compare the running move's clip with the table.
 */
#include "basketball/code/ai/coachgesture.h"

#include <cstdio>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/sideactor.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"

namespace {

constexpr float kBlend = 0.2f;

const ANM_CLIP* g_gestures[COACH_GESTURE_KINDS];

bool ValidKind(int32_t kind) { return kind >= 0 && kind < COACH_GESTURE_KINDS; }

const ANM_CLIP* PlayingClip(const COURT_ACTOR* coach)
{
    // The params are cast to this move's own type, so they may be read only while it runs.
    if (!ActorClip_IsRunning(coach)) return nullptr;
    return reinterpret_cast<const ACTOR_CLIP_PARAMS*>(coach->moveState->params)->clip;
}

}  // namespace

int32_t Coach_BindGestureClips(NAME_HASH package)
{
    int32_t found = 0;
    char name[32];
    for (int32_t k = 0; k < COACH_GESTURE_KINDS; ++k) {
        std::snprintf(name, sizeof name, "coach_gesture_%d", k);
        // A clip not found stores null, so binding again also drops whatever the slot held.
        g_gestures[k] = Anm_FindClip(package, Hash_Narrow(name));
        found += g_gestures[k] != nullptr;
    }
    return found;
}

void Coach_SetGestureClip(int32_t kind, const ANM_CLIP* clip)
{
    if (ValidKind(kind)) g_gestures[kind] = clip;
}

const ANM_CLIP* Coach_GetGestureClip(int32_t kind) { return ValidKind(kind) ? g_gestures[kind] : nullptr; }

int32_t Coach_PlayGesture(COURT_ACTOR* coach, int32_t kind)
{
    const ANM_CLIP* clip = Coach_GetGestureClip(kind);
    if (coach == nullptr || coach->motion == nullptr || clip == nullptr) return 0;
    if (ActorClip_Play(coach, clip, 1.0f, 0) == 0 || !ActorClip_IsRunning(coach)) return 0;
    // Toward the court: the point of the centre line level with him.
    const VECTOR4 court{0.0f, 0.0f, coach->motion->current.position.z, 1.0f};
    // Wrapping to signed 16 bits gives the shorter turn: 0x1000 - 0xF000 becomes 0x2000, not
    // -0xE000.
    const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(Actor_GetAngleToPoint(coach, &court) - Anm_GetActorFacing(coach)));
    Anm_PlayActorAnim(coach, clip, 0.0f, kBlend, 1.0f, turn, 1, 0);
    return 1;
}

int32_t Coach_IsPlayingGesture(COURT_ACTOR* coach, int32_t kind)
{
    const ANM_CLIP* clip = Coach_GetGestureClip(kind);
    // Without the null test, an unbound kind would match a coach playing no clip.
    return clip != nullptr && PlayingClip(coach) == clip ? 1 : 0;
}

int32_t Coach_IsInWatchMove(COURT_ACTOR* coach) { return Coach_IsPlayingGesture(coach, COACH_GESTURE_WATCH); }
