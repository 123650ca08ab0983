// The locomotion move: the per-frame step, its clip choices and the target heading.
#include <cmath>
#include <cstring>

#include "common/code/camera/camera.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/inbound.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kLocomotionKind = 0x01u << MOVE_KIND_SHIFT;
// Seconds of movement before a stop below which StandingChoice answers with a start clip instead
// of a stop clip; the human value on the next line is slightly longer.
constexpr float kComputerStartWindow = 0.2f;
constexpr float kHumanStartWindow = 0.25f;
constexpr float kStickUsed = 0.4f;
constexpr float kStickPushed = 0.001f;
constexpr float kWalkStop = 60.96f;  // cm/s
constexpr float kRunStop = 365.76f;
constexpr int32_t kTurnInPlaceFrom = 5461;  // 30 degrees
// This pair is compared with the turn still left, signed so that positive means the turn clip has
// further to go. The upper end, 909, is about 5 degrees short of the target; the lower end,
// -30036, is about 165 degrees past it.
constexpr int32_t kTurnDoneLow = -30036;
constexpr int32_t kTurnDoneHigh = 909;
constexpr int32_t kStartClipsBeyond = 10924;  // 60 degrees
// The standing time it multiplies spans 0.95 s, from 0.05 to 1.0, so this slope raises a slide's
// opening rate by at most 0.33.
constexpr float kSlideStepRange = 0.33f / 0.95f;
constexpr float kRadiansPerAngle = 6.28318530717958647692f / 65536.0f;
constexpr int32_t kStreetGameA = 7;
constexpr int32_t kStreetGameB = 8;

struct LOCOMOTION_MODULE {
    // One record per actor slot, kept in static storage. PlayerMotion_GetLocomotionState hands out
    // pointers into this array and guards its bounds, so the size and that check must change
    // together.
    LOCOMOTION_STATE slots[10];
};
LOCOMOTION_MODULE g_loco;

// Wraps an angle of 65536 units per turn into -32768..32767, which makes a difference of two
// angles the shorter way round. For example 65000 - 500 = 64500 becomes -1036.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Unsigned16(int32_t a) { return a & 0xFFFF; }
int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }
float FrameTime() { return TimerRoot_LastFrameTime(); }

// An actor without a control record counts as computer driven, as does a negative controller
// index.
bool Computer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }
bool Hold(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->stateBits & CONTROL_KEEP_STILL) != 0; }
// Reads as zero while the keep-still bit is set, so tests against the stick thresholds treat a
// held actor as not pushing at all.
float Stick(const COURT_ACTOR* a) { return a->control != nullptr && !Hold(a) ? a->control->desiredSpeed : 0.0f; }
bool OnCourt(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }
bool SpecialModeSteers(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->flags & CONTROL_SPECIAL_MODE) != 0; }
int32_t Facing(COURT_ACTOR* a) { return Anm_GetActorFacing(a); }
int32_t Heading(const COURT_ACTOR* a) { return a->moveState != nullptr ? a->moveState->steering.heading : 0; }
float SpeedFraction(const COURT_ACTOR* a) { return a->moveState != nullptr ? a->moveState->steering.speedFraction : 0.0f; }
uint32_t AnimFlags(const COURT_ACTOR* a) { return a->instance != nullptr ? a->instance->clipAttribute : 0u; }
bool AnimBusy(const COURT_ACTOR* a) { return a->instance != nullptr && (a->instance->flags & ANM_INSTANCE_BLENDING) != 0; }
const ANM_CLIP* CurrentClip(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}
bool StreetGame()
{
    const int32_t t = GameSettings_GetRecord()->gameType;
    return t == kStreetGameA || t == kStreetGameB;
}

// The turn is relative to the present facing, and callers may pass a raw difference because it is
// wrapped here. A null clip leaves whatever is playing untouched.
void Play(COURT_ACTOR* a, const ANM_CLIP* clip, float rate, int32_t turn)
{
    if (clip == nullptr) return;
    Anm_PlayActorAnim(a, clip, 0.0f, 0.0f, rate, Signed16(turn), 1, 0);
}

// Picks the entry whose angle is closest round the circle, passing over entries without a clip.
// The strict comparison keeps the first of two equals; an empty list, or one with no clips, gives
// null.
template <typename T> const T* Nearest(const T* list, int32_t count, int32_t angle)
{
    const T* best = nullptr;
    for (int32_t i = 0; i < count; ++i)
        if (list[i].clip.clip != nullptr && (best == nullptr || Abs16(angle - list[i].angle) < Abs16(angle - best->angle)))
            best = &list[i];
    return best;
}

const ANM_CLIP* RandomOf(const MOTION_CLIP* list, int32_t count)
{
    if (count <= 0) return nullptr;
    int32_t i = static_cast<int32_t>(Rand_GlobalNextFloat() * static_cast<float>(count));
    // Guards the end of the list in case the random value, once scaled and rounded as a float,
    // reaches count itself.
    if (i >= count) i = count - 1;
    return list[i].clip;
}

void PlayIdle(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_STAND_CLIPS* st)
{
    // An idle is a loop, not a one-off clip, so the flag is cleared here and later frames are free
    // to choose again.
    s->turnPlaying = 0;
    const bool computerList = OnCourt(a) && Computer(a) && st->computerIdleCount > 0;
    const ANM_CLIP* clip = computerList ? RandomOf(st->computerIdle, st->computerIdleCount) : RandomOf(st->idle, st->idleCount);
    // A computer player's list may hold an empty entry; the common idle list then supplies the
    // clip.
    if (clip == nullptr) clip = RandomOf(st->idle, st->idleCount);
    Play(a, clip, 1.0f, s->targetHeading - Facing(a));
}

// g: how far the body has still to turn to face the target.
int32_t TurnLeft(COURT_ACTOR* a, const LOCOMOTION_STATE* s)
{
    const ANM_CLIP* c = CurrentClip(a);
    // The clip's root angle at its first frame is added, so the remainder is measured from the way
    // the animated body points within the clip and not from the actor's facing alone.
    const int32_t r0 = c != nullptr ? Anm_GetClipRootAngle(c, 0.0f) : 0;
    return Signed16(s->targetHeading + r0 - Facing(a));
}

// Returns 1 when a turn clip started.
int32_t TurnInPlace(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_STAND_CLIPS* st)
{
    const ANM_CLIP* left = st->turnLeft.clip;
    const ANM_CLIP* right = st->turnRight.clip;
    const ANM_CLIP* current = CurrentClip(a);
    const int32_t g = TurnLeft(a, s);
    if (current != nullptr && (current == left || current == right)) {
        // A left turn runs while g is positive and a right turn while it is negative, so the sign
        // is flipped for the right clip. With the left clip, g = 4000 keeps turning, while 900 or
        // an overshoot of -2000 ends in an idle. A value such as -31000 lies beyond the low limit
        // and is treated as a turn still under way.
        const int32_t rest = current == right ? -g : g;
        if (rest >= kTurnDoneLow && rest <= kTurnDoneHigh) PlayIdle(a, s, st);
        return 0;
    }
    // No new turn starts during a blend or for a target within 30 degrees. Past this test g cannot
    // be near zero, so its sign alone picks the side.
    if (AnimBusy(a) || std::abs(g) <= kTurnInPlaceFrom) return 0;
    const ANM_CLIP* clip = g < 1 ? right : left;
    if (clip == nullptr) return 0;
    // The turn-playing flag stays clear: the standing choice must come back here each frame to stop
    // the clip once the body faces the target.
    Anm_PlayActorAnim(a, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0);
    return 1;
}

void ApplyArmed(COURT_ACTOR* a, LOCOMOTION_STATE* s)
{
    // The flag is raised by TurningChoice and cleared by PlayerMotion_ArmTargetHeading, so the
    // correction is applied once, on the first standing or running frame after a slide.
    if ((s->flags & LOCOMOTION_ARMED) != 0) PlayerMotion_ArmTargetHeading(a->moveState, a, a->instance);
}

// ---- Standing ----

void StandingChoice(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_ENTRY* e, const MOTION_ENTRY* previous, bool changed)
{
    // Clips are chosen on a change in this order: a start clip for a very short move, a stop clip,
    // a computer player's idle, a turn in place, a stance change, and last a plain idle. On later
    // frames just the facing is looked after.
    const MOTION_STAND_CLIPS* st = e->stand;
    if (st == nullptr) return;
    ApplyArmed(a, s);
    s->turnCompanion = 0;
    const int32_t cls = s->set != nullptr ? s->set->situationClass : -1;
    if (changed) {
        const float threshold = Computer(a) ? kComputerStartWindow : kHumanStartWindow;
        int32_t stopList = -1;
        COURT_ACTOR* guard = PlayerMotion_GetGuardTarget(a);
        // True when play is dead and this actor's guard target is the inbounder; it rules out both
        // the stop clips and the direct computer idle below.
        const bool inboundBlocked = Game_GetPhase() == PHASE_DEAD_BALL && guard != nullptr && guard == Ctrl_GetInbounder();
        const bool relaxedStraight = cls == 1 && PlayerMotion_IsRelaxedPhase(a) && a->motion != nullptr &&
                                     Abs16(Actor_GetBodyHeading(a) - a->motion->current.facing) <= kTurnInPlaceFrom;
        if (Stick(a) < kStickUsed && Computer(a) && !AI_IsInGroupWalkState(a) && !inboundBlocked &&
            (cls == 2 || relaxedStraight) && a->motion != nullptr) {
            const VECTOR4& v = a->motion->current.velocity;
            const float speed = std::sqrt(v.x * v.x + v.z * v.z);
            // Larger bodies get lower speed limits: with a scale of 1.2 the run limit is 365.76 /
            // 1.2 = 304.8 cm/s. A scale of zero or less is read as 1, which also avoids a division
            // by zero.
            const float scale = a->scale > 0.0f ? a->scale : 1.0f;
            // List 1 serves stops from a run and list 0 stops from a walk. Slower than the walk
            // limit, stopList stays -1 and no stop clip is looked up.
            if (speed > kRunStop / scale) stopList = 1;
            else if (speed > kWalkStop / scale) stopList = 0;
        }
        const int32_t d = Signed16(s->targetHeading - Facing(a));
        // Start clips are matched by the direction of travel relative to the target heading, stop
        // clips by d, the turn from the present facing to that heading.
        const int32_t fromTarget = Signed16(Heading(a) - s->targetHeading);
        const MOTION_ANGLE_CLIP* start = Nearest(st->starts, st->startCount, fromTarget);
        const MOTION_ANGLE_CLIP* stop = stopList >= 0 ? Nearest(st->stops[stopList], st->stopCount[stopList], d) : nullptr;
        // timeStanding is exactly zero just on the first standing frame after movement, because
        // Step adds the frame time after this choice. Adding it earlier would shut this branch
        // off.
        if (s->timeMoving < threshold && s->timeStanding == 0.0f && start != nullptr) {
            Play(a, start->clip.clip, 1.0f, s->targetHeading - Facing(a));
            s->turnPlaying = 1;
            s->turnStartHeading = fromTarget;
        } else if (stop != nullptr && !s->turnPlaying) {
            // The stop clip's listed angle is taken off the turn. With d = 18000 and a clip listed
            // at 16384, the remaining 1616 is passed on.
            Play(a, stop->clip.clip, 1.0f, d - stop->angle);
            s->turnPlaying = 1;
            s->turnStartHeading = d;
        } else if (cls == 1 && st->computerIdleCount > 0 && Computer(a) && !inboundBlocked) {
            PlayIdle(a, s, st);
        } else {
            s->turnPlaying = 0;
            // A turn clip that starts here wins. Otherwise a change between two standing entries
            // of different stance gets its linking clip, and the idle covers the case where there
            // is none.
            if (!TurnInPlace(a, s, st)) {
                const MOTION_CLIP* change = previous != nullptr && previous->kind == LOCO_ENTRY_STANDING &&
                                                    previous->stance != e->stance
                                                ? PlayerMotion_GetStanceClip(previous->stance, e->stance)
                                                : nullptr;
                if (change != nullptr && change->clip != nullptr) {
                    Play(a, change->clip, 1.0f, s->targetHeading - Facing(a));
                    s->turnPlaying = 1;
                } else {
                    PlayIdle(a, s, st);
                }
            }
        }
    }
    // While a one-off clip runs, the facing is left alone; PlayerMotion_LocomotionAnimOver clears
    // the flag when the clip ends.
    if (s->turnPlaying) return;
    // Entries with both turn clips turn the body by animation. The ones below have no such pair
    // and rotate the facing directly.
    if (st->turnLeft.clip != nullptr && st->turnRight.clip != nullptr) {
        TurnInPlace(a, s, st);
        if (!Player_IsOnOffense(a)) PlayerMotion_StartPairedContact(a, PlayerMotion_GetGuardTarget(a));
        return;
    }
    // 65536 units a second is one full turn per second. Classes 10 and 11 turn this way just while
    // held still and otherwise keep their facing; the remaining classes snap to the ball with no
    // rate limit.
    if (cls == 12 || cls == 13 || ((cls == 10 || cls == 11) && Hold(a))) {
        PlayerMotion_TurnTowardTarget(a, 65536.0f);
    } else if (cls != 10 && cls != 11) {
        Anm_SetActorFacing(a, Actor_GetAngleToBall(a));
    }
}

// ---- Running ----

void PlayRun(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_MOVE_CLIPS* m)
{
    // Starts the running loop. A computer player on court uses the entry's own computer clip if
    // there is one; otherwise the clip and its rate both come from the choice by height.
    s->turnPlaying = 0;
    const int32_t turn = Heading(a) - Facing(a);
    if (OnCourt(a) && Computer(a) && m->computer.clip != nullptr) {
        Play(a, m->computer.clip, PlayerMotion_ScaleClipSpeed(a, 1.0f), turn);
    } else {
        float rate = 1.0f;
        const ANM_CLIP* clip = PlayerMotion_ChooseClipByHeight(a, m, &rate);
        Play(a, clip, rate, turn);
    }
    s->turnStartHeading = Heading(a);
}

void RunningChoice(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_ENTRY* e, const MOTION_ENTRY* previous, bool changed)
{
    const MOTION_MOVE_CLIPS* m = e->move;
    if (m == nullptr) return;
    ApplyArmed(a, s);
    const int32_t offFacing = Abs16(Heading(a) - Facing(a));
    // An entry without start clips has no other way to handle a sharp change of direction. Once
    // the body is 60 degrees or more off the heading, the run is restarted; the previous entry is
    // then this same moving entry, so control drops to PlayRun at the end. Zeroing timeMoving
    // makes it count as a fresh start elsewhere too.
    if (!changed && !s->turnPlaying && !AnimBusy(a) && (AnimFlags(a) & 0x380u) == 0 && m->startCount == 0 &&
        offFacing >= kStartClipsBeyond) {
        changed = true;
        s->timeMoving = 0.0f;
    }
    const bool previousMoving = previous != nullptr && previous->kind == LOCO_ENTRY_MOVING;
    if (changed) {
        // Still the entry of the slide just left, since a moving entry does not overwrite it. Its
        // turn-start clip links the slide to the run, and the loop follows when that clip ends.
        const MOTION_TURN_ENTRY* t = s->turnEntry;
        if (previous != nullptr && previous->kind == LOCO_ENTRY_TURNING && t != nullptr && t->turnStartClip.clip != nullptr &&
            !s->turnPlaying) {
            Play(a, t->turnStartClip.clip, 1.0f, Heading(a) - Facing(a));
            s->turnPlaying = 1;
            s->turnStartHeading = Heading(a);
            return;
        }
        if (!previousMoving) {
            const ANM_CLIP* first = m->rowCount > 0 ? m->rows[0].clip.clip : nullptr;
            // The first row's clip stands for the whole entry when its attribute bits are compared
            // with those of the clip now playing.
            const uint32_t own = first != nullptr ? first->attribute : 0u;
            const uint32_t flags = AnimFlags(a);
            // Example: a current clip with 0x10 and a new one with 0x20 passes the first test. The
            // same current clip with a new one of 0x100 passes the second, because 0x10 lies
            // within 0x70. The second test also passes within the first 0.1 s of movement,
            // whatever is playing.
            const bool wantsStart = ((flags & 0x10u) != 0 && (own & 0x70u) != 0) ||
                                    (((flags & 0x70u) != 0 || s->timeMoving < 0.1f) && (own & 0x380u) != 0);
            const MOTION_ANGLE_CLIP* start = Nearest(m->starts, m->startCount, Heading(a) - Facing(a));
            if (wantsStart && start != nullptr) {
                const int32_t d = Signed16(Heading(a) - Facing(a));
                Play(a, start->clip.clip, 1.0f, d);
                s->turnPlaying = 1;
                return;
            }
        }
        // A change from one moving entry to another lets a one-off clip finish instead of cutting
        // it short with the loop.
        if (!s->turnPlaying || !previousMoving) PlayRun(a, s, m);
    }
}

// ---- Turning (slides) ----

void TurningChoice(COURT_ACTOR* a, LOCOMOTION_STATE* s, const MOTION_ENTRY* e, const MOTION_ENTRY* previous,
                   const MOTION_TURN_ENTRY* previousTurn, bool changed)
{
    const MOTION_TURN_ENTRY* t = s->turnEntry;
    if (t == nullptr) return;
    const float speed = PlayerMotion_ScaleClipSpeed(a, t->speed);
    // On the first slide frame the present facing is stored as the target and the flag raised, so
    // that whichever choice or end of move comes next knows a correction is due.
    if ((s->flags & LOCOMOTION_ARMED) == 0) {
        s->targetHeading = Facing(a);
        s->flags |= LOCOMOTION_ARMED;
    }
    const bool guarding = PlayerMotion_IsGuardingBallHolder(a) != 0;
    // 9102 units are 50 degrees and 10923 are 60, so a defender on the ball holder is allowed less
    // deviation before his clip is replaced.
    const int32_t near = guarding ? 9102 : 10923;
    bool turnChanged = t != previousTurn || changed;
    bool force = false;
    if (s->turnPlaying) {
        // During a one-off slide clip turnStartHeading is compared as a slide angle, not as a
        // court heading. A new slide direction too far from it breaks into the clip.
        force = Abs16(s->turnStartHeading - t->angle) > near;
    } else if (AnimBusy(a) && turnChanged && previousTurn != nullptr) {
        // While a blend runs, the earlier slide is kept if the body is still close enough to its
        // angle, so small swings of the stick do not restart clips. Guarding, with heading 16384,
        // old angle 0 and facing 8000, the gap of 8384 is under 9102 and the old entry stays. It
        // is written back so the next frame compares against the entry really in use.
        if (Abs16(Heading(a) - previousTurn->angle - Facing(a)) <= (guarding ? near : 11833)) {
            t = previousTurn;
            s->turnEntry = t;
            turnChanged = false;
        }
    }
    // Computed after the step above, because t may have been put back to the previous entry.
    const int32_t bodyTurn = Signed16(Heading(a) - t->angle - Facing(a));
    const bool previousMoving = previous != nullptr && previous->kind == LOCO_ENTRY_MOVING;
    if (turnChanged && s->timeMoving >= 0.1f && previousMoving && t->turnStartClip.clip != nullptr && !s->turnPlaying) {
        Play(a, t->turnStartClip.clip, speed, bodyTurn);
        s->turnPlaying = 1;
        s->turnStartHeading = t->angle;
    } else if (t->turnClip.clip != nullptr && (turnChanged || force)) {
        // timeStanding still holds the wait before this slide, since Step zeroes it after the
        // choice. A wait of 0.05 s or less plays at the plain speed; one second or more gives 0.95
        // * 0.33 / 0.95 + 1 = 1.33 times that.
        float standing = s->timeStanding < 0.05f ? 0.05f : (s->timeStanding > 1.0f ? 1.0f : s->timeStanding);
        Play(a, t->turnClip.clip, speed * ((standing - 0.05f) * kSlideStepRange + 1.0f), bodyTurn);
        s->turnPlaying = 1;
    } else if (turnChanged || force) {
        const ANM_INSTANCE* in = a->instance;
        // If the same clip is already playing, it resumes at its present time, so a change of
        // slide angle does not throw the feet back to the first frame.
        const float from = in != nullptr && in->slotA != nullptr && in->slotA->clip == t->clip.clip ? in->slotA->time : 0.0f;
        if (t->clip.clip != nullptr) Anm_PlayActorAnim(a, t->clip.clip, from, 0.0f, speed, bodyTurn, 1, 0x1u);
        s->turnPlaying = 0;
    } else if (!s->turnPlaying && a->instance != nullptr && a->instance->slotA != nullptr) {
        // With the loop already running, just its rate is refreshed, so a change in the scaled
        // speed takes effect without restarting the clip.
        a->instance->slotA->rate = speed;
    }
    (void)e;
    // The body swings toward facing the heading less the slide's angle.
    const int32_t want = Signed16(Heading(a) - t->angle - Facing(a));
    // Half a turn per second: at 60 frames a second the limit is about 546 units, or 3 degrees. A
    // wanted turn of 2000 is therefore spread over four frames.
    const int32_t limit = Math_RoundToInt(FrameTime() * 32768.0f);
    const int32_t step = want > limit ? limit : (want < -limit ? -limit : want);
    if (step != 0) Anm_SetActorFacing(a, Facing(a) + step);
}

void RunningTurnRate(COURT_ACTOR* a, LOCOMOTION_STATE* s)
{
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(a);
    const float rating = record != nullptr ? static_cast<float>(AI_GetRating22(record)) : 50.0f;
    // Ratings up to 49.5 give 0 and 99 gives 1. The base rate then runs from 81920 units a second
    // (450 degrees) to 109227 (600 degrees). The default rating of 50 gives k of about 0.01 and a
    // rate of 82196.
    float k = 2.0f * rating / 99.0f - 1.0f;
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    float rate = 81920.0f + static_cast<float>(Math_RoundToInt(27307.0f * k));
    const uint32_t flags = AnimFlags(a);
    // The three boosts exclude one another, the first match winning, while the relaxed factor
    // below multiplies whatever came out.
    if ((flags & 0x40u) != 0) rate *= 1.3f;
    else if ((flags & 0x80u) != 0) rate *= 1.2f;
    else if (s->turnPlaying) rate *= 1.1f;
    if (PlayerMotion_IsRelaxedPhase(a)) rate *= 0.6f;
    Anm_TurnActorToTarget(a, rate * kRadiansPerAngle);
}

// ---- Target heading ----

ANGLE16 FaceGuardTargetWithLead(COURT_ACTOR* a, LOCOMOTION_STATE* s, COURT_ACTOR* guard)
{
    // Blends two directions: the one to the guard target (e) and the one to the ball or its holder
    // (f). Far from the basket and near full speed, the result gives way to the direction of
    // travel.
    VECTOR4 me{}, target{};
    Actor_GetPosition(a, &me);
    Motion_PredictPosition(&target, guard, 0.15f);
    // The angles to the guard and to the ball (its holder's, or its own a little ahead), both
    // in one call.
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    VECTOR4 ahead{};
    if (holder != nullptr) {
        Motion_PredictPosition(&ahead, holder, 0.2f);
    } else {
        VECTOR4 b{}, v{};
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_GetPosition(ball, &b);
        Ball_GetVelocity(ball, &v);
        ahead.x = b.x + 0.05f * v.x;
        ahead.z = b.z + 0.05f * v.z;
    }
    ANGLE16 e = 0, f = 0;
    Math_Atan2ToAnglePair(target.x - me.x, target.z - me.z, ahead.x - me.x, ahead.z - me.z, &e, &f);
    // Both angles are known by now, and d is the shorter way from the ball's direction to the
    // guard target's.
    s->targetHeadingSet = 1;
    const int32_t d = Signed16(e - f);
    const int32_t m = std::abs(d);
    // The heading starts from the ball and leans toward the guard target. The weight grows to 0.45
    // at 20935 units apart, then falls to zero at 32768. A gap of 10467 leans by about 2355. As d
    // flips sign at half a turn, the vanishing weight there keeps the heading from jumping from
    // one side to the other.
    int32_t heading = m > 20934 ? f + Math_RoundToInt(static_cast<float>(d) * 0.45f * static_cast<float>(32768 - m) / 11833.0f)
                                : f + Math_RoundToInt(static_cast<float>(d) * 0.45f * static_cast<float>(m) / 20935.0f);
    // Each distance once: nothing between the readings moves either of them.
    const float mine = Actor_GetDistToPlayBasket(a);
    if (mine > 609.6f) {
        const float his = Actor_GetDistToPlayBasket(guard);
        // The guard target's distance is clamped to 609.6..1432.56, so t runs from 60.96 to 152.4
        // and u stays 121.92 below it. The divisor t - u is thus fixed and cannot be zero.
        const float l = his < 609.6f ? 609.6f : (his > 1432.56f ? 1432.56f : his);
        const float t = (l - 609.6f) * 91.44f / 822.96f + 60.96f;
        const float u = t - 121.92f;
        // How much farther from the basket the guard target is than this actor. With his = 1021.08
        // and mine = 975.36, m2 is 45.72, t is 106.68 and u is -15.24, so k = 0.5 and the heading
        // lies halfway between travel and the blended direction.
        const float m2 = his - mine;
        if (m2 <= t && SpeedFraction(a) >= 0.9f) {
            const int32_t moving = Heading(a);
            if (m2 < u) {
                heading = moving;
            } else {
                const float k = (m2 - u) / (t - u);
                heading = moving + Math_RoundToInt(static_cast<float>(Signed16(heading - moving)) * k);
            }
        }
    }
    return static_cast<ANGLE16>(Unsigned16(heading));
}

}  // namespace

// The address of this record also identifies the move: TargetHeading and the tests further down
// compare the current descriptor with it.
const MOVE_DESCRIPTOR MoveDesc_OffBallLocomotion = {kLocomotionKind, PlayerMotion_LocomotionStart,
                                                    PlayerMotion_LocomotionUpdate, PlayerMotion_LocomotionAnimOver,
                                                    PlayerMotion_LocomotionEnd};

// Gives null for a null actor, one that is not a player, or a slot outside 0..9, so callers check
// before use. The pointer refers to shared static storage and must not be freed.
LOCOMOTION_STATE* PlayerMotion_GetLocomotionState(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_loco.slots[slot] : nullptr;
}

// A byte-wise clear, so LOCOMOTION_STATE must remain plain data without constructors or owned
// members. It also drops the clip-set and entry pointers of every slot.
void PlayerMotion_ResetLocomotionStates() { std::memset(&g_loco, 0, sizeof(g_loco)); }

void Locomotion_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* heading)
{
    float s = 0.0f;
    ANGLE16 h = 0;
    // The control record is read just while the actor is animating; otherwise the steering values
    // serve. With neither available both results are zero, and either output pointer may be null.
    if (actor != nullptr && actor->control != nullptr && Actor_IsPlayerAnimating(actor)) {
        s = actor->control->desiredSpeed;
        h = actor->control->desiredHeading;
    } else if (actor != nullptr && actor->moveState != nullptr) {
        s = actor->moveState->steering.speedFraction;
        h = actor->moveState->steering.heading;
    }
    if (speed != nullptr) *speed = s;
    if (heading != nullptr) *heading = h;
}

int32_t PlayerMotion_IsSprinting(COURT_ACTOR* actor)
{
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (c == nullptr) return 0;
    // Bit 0x4 counts for everyone; bit 0x1 counts as well when the control is not human driven.
    const uint32_t bits = Control_IsHumanDriven(c) ? 0x4u : 0x5u;
    return (c->stateBits & bits) != 0 ? 1 : 0;
}

int32_t PlayerMotion_IsRelaxedPhase(COURT_ACTOR* actor)
{
    const int32_t phase = Game_GetPhase();
    int32_t relaxed;
    if (phase != PHASE_DEAD_BALL) {
        // Live play is not relaxed, and a whistle becomes so after 2 seconds. Phases other than
        // live, whistle and dead ball are relaxed at once.
        relaxed = phase != PHASE_LIVE && (phase != PHASE_WHISTLE || Game_GetState()->phaseTime > 2.0f) ? 1 : 0;
    } else if (Game_GetState()->inboundState == 3) {
        relaxed = 0;
    } else {
        COURT_ACTOR* inbounder = Ctrl_GetInbounder();
        // Once the inbounder holds the ball, everyone but the inbounder himself stops being
        // relaxed. Before that, or with no inbounder, the answer is relaxed.
        relaxed = !(actor != inbounder && inbounder != nullptr && Ball_GetHolderPlayer() == inbounder) ? 1 : 0;
    }
    // These extra reasons can raise the answer but not lower it, and they apply to computer
    // players alone.
    if (!relaxed && actor != nullptr && Computer(actor) &&
        (Stoppage_FreeToAct(actor) || (actor->moveState != nullptr && (actor->moveState->moveFlags & 0x200u) != 0) ||
         Stoppage_WasRecent()))
        relaxed = 1;
    return relaxed;
}

// An actor without the ball qualifies at once. A ball holder does so just in a dead ball or free
// throws, and outside the street games not during an inbound while the attack is not going
// forward. A zero makes PlayerMotion_LocomotionUpdate hand over to the other locomotion move.
int32_t PlayerMotion_UsesLocomotion(COURT_ACTOR* actor)
{
    if (Actor_GetHeldBall(actor) == nullptr) return 1;
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_DEAD_BALL && phase != PHASE_FREE_THROWS) return 0;
    if (phase == PHASE_DEAD_BALL && !StreetGame() && !Game_IsAttackingForward() && Game_IsInbound()) return 0;
    return 1;
}

int32_t PlayerMotion_IsInDefensiveStance(COURT_ACTOR* actor, COURT_ACTOR* ballHolder)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    // Off offense the answer rests on a rule bit or on the ball holder's clip attributes. On
    // offense it is 0 just for a player at near full speed for at least 0.1 s, with no heading
    // mode set and not past the z limit below.
    if (!Player_IsOnOffense(actor)) {
        if ((GameSettings_GetWords()->ruleWord & 0x4) != 0) return 1;
        return ballHolder != nullptr && ballHolder->instance != nullptr && (ballHolder->instance->clipAttribute & 0x6000u) != 0;
    }
    VECTOR4 p{};
    Actor_GetPosition(actor, &p);
    // Multiplying by the direction of attack makes one test serve both ends of the court.
    if (static_cast<float>(Game_GetOffenseDirection()) * p.z > 457.2f) return 1;
    if (s != nullptr && s->headingMode != 0) return 1;
    if (SpeedFraction(actor) < 0.9f) return 1;
    return s != nullptr && s->timeMoving < 0.1f ? 1 : 0;
}

COURT_ACTOR* PlayerMotion_GetGuardTarget(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    // A target assigned by the behavior code wins; the search by distance is the fallback.
    if (COURT_ACTOR* g = Bhv_GetGuardTarget(actor)) return g;
    if (actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    COURT_ACTOR* first = actor->team->opponent->onCourt;
    // The nearest on the floor (Actor_GetDistToActor), the first of equals, by the squares the
    // distances are the roots of: one root instead of one an opponent. Roots keep the squares'
    // order but two squares a hair apart can share a root, so an opponent before the first nearest
    // square whose square lies that close is told by his own root. A first square that is not a
    // number stays, as its root did.
    constexpr int32_t kLooked = 16;
    COURT_ACTOR* looked[kLooked];
    float square[kLooked];
    int32_t count = 0, nearest = -1;
    VECTOR4 me{};
    Actor_GetFloorPosition(actor, &me);
    for (COURT_ACTOR* o = first; o != nullptr && count < kLooked; o = Actor_NextSameSide(o), ++count) {
        VECTOR4 at{};
        Actor_GetFloorPosition(o, &at);
        const float dx = at.x - me.x, dz = at.z - me.z;
        looked[count] = o;
        square[count] = dx * dx + dz * dz;
        if (nearest < 0 || square[count] < square[nearest]) nearest = count;
    }
    if (nearest < 0) return first;
    const float root = Math_Sqrt(square[nearest]);
    // Just earlier opponents can displace the nearest. With a smallest square of 1000000, one of
    // up to about 1000001 is checked by its root, and the first with an equal root is returned.
    for (int32_t i = 0; i < nearest; ++i)
        if (square[i] <= square[nearest] * 1.000001f && Math_Sqrt(square[i]) == root) return looked[i];
    return looked[nearest];
}

namespace {

#ifdef HOOP_TEST_BUILD
bool g_verifyGuardAsk = true;
#else
bool g_verifyGuardAsk = false;
#endif

// The guard target as one locomotion update asks for it: its heading, its test of guarding the
// holder and its choice of motion set come before anything in the update moves anyone or changes
// who guards whom, so the first answer serves all three (asked again, the guard target gives the
// same answer and leaves the carrier flag as it found it). Test builds ask again and stop on a
// difference.
struct GUARD_ASK {
    // Kept apart from the pointer because null is a valid answer that must also be remembered.
    bool known = false;
    COURT_ACTOR* guard = nullptr;
};

COURT_ACTOR* GuardOf(COURT_ACTOR* actor, GUARD_ASK* ask)
{
    // Without a cache the guard target is worked out afresh, which suits callers outside a single
    // update.
    if (ask == nullptr) return PlayerMotion_GetGuardTarget(actor);
    if (!ask->known) {
        ask->guard = PlayerMotion_GetGuardTarget(actor);
        ask->known = true;
    } else if (g_verifyGuardAsk && PlayerMotion_GetGuardTarget(actor) != ask->guard) {
        std::fprintf(stderr, "locomotion: the guard target changed within an update (actor %d)\n", actor->id);
        std::abort();
    }
    return ask->guard;
}

int32_t GuardsHolder(COURT_ACTOR* actor, GUARD_ASK* ask)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // The guard target is asked for last, so with no ball holder, or for an actor on offense, the
    // cache may still be empty after this call.
    return holder != nullptr && !Player_IsOnOffense(actor) && GuardOf(actor, ask) == holder ? 1 : 0;
}

ANGLE16 TargetHeading(COURT_ACTOR* actor, GUARD_ASK* ask);
void Step(COURT_ACTOR* actor, int32_t force, GUARD_ASK* ask);

}  // namespace

void PlayerMotion_SetGuardCheck(bool on) { g_verifyGuardAsk = on; }

int32_t PlayerMotion_IsGuardingBallHolder(COURT_ACTOR* actor) { return GuardsHolder(actor, nullptr); }

int32_t PlayerMotion_IsLocomotionOrContact(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = actor != nullptr && actor->moveState != nullptr ? actor->moveState->current : nullptr;
    return d == &MoveDesc_OffBallLocomotion || PlayerMotion_IsInPairMove(actor) ? 1 : 0;
}

int32_t Mvs_IsInContactMove(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = actor != nullptr && actor->moveState != nullptr ? actor->moveState->current : nullptr;
    if (d == nullptr) return 0;
    return PlayerMotion_IsInPairMove(actor) || d == &MoveDesc_ShotContact || d == &MoveDesc_ShotContactPartner ? 1 : 0;
}

float PlayerMotion_GetMoveClock(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr ? actor->moveState->timeInMove : 0.0f;
}

// Spans run upward from start to end, through zero if need be. From 65000 to 1000 the whole is
// 1536; angle 200 gives 736 + 800 = 1536 and is inside. Angle 2000 gives 2536 + 64536, a full turn
// too much, and is outside.
int32_t PlayerMotion_IsSpanContaining(int32_t angle, int32_t start, int32_t end)
{
    // The two partial spans add up to the whole one when the angle lies on it.
    const int32_t whole = Unsigned16(end - start);
    const int32_t a = Unsigned16(angle - start);
    const int32_t b = Unsigned16(end - angle);
    return std::abs(a + b - whole) <= 91 ? 1 : 0;
}

float PlayerMotion_GetReachLimit() { return 457.2f; }

ANGLE16 PlayerMotion_GetTargetHeading(COURT_ACTOR* actor) { return TargetHeading(actor, nullptr); }

namespace {

ANGLE16 TargetHeading(COURT_ACTOR* actor, GUARD_ASK* ask)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    const bool inMove = actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_OffBallLocomotion;
    // One a special mode stands on his spot faces along the stick it gives him, not toward his
    // guard or the ball holder.
    if (s != nullptr && inMove && SpecialModeSteers(actor) && Stick(actor) < kStickUsed) return actor->control->desiredHeading;
    COURT_ACTOR* guard = GuardOf(actor, ask);
    // Outside this move, or with nobody to guard, the player faces the way he is steered.
    if (s == nullptr || !inMove || guard == nullptr) return static_cast<ANGLE16>(Unsigned16(Heading(actor)));
    if (Game_GetPhase() == PHASE_DEAD_BALL && Hold(actor) && actor->control != nullptr) return actor->control->desiredHeading;
    int32_t mode = s->headingMode;
    BALL_RECORD* ball = Ball_GetGameBall();
    // Mode 0 means automatic. The choice goes into the local copy, so the stored mode stays 0 and
    // is decided anew on the next call. Mode 4 has no case of its own and falls to the default,
    // the basket.
    if (mode == 0) {
        if (ball != nullptr && (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND)) mode = 4;
        else if (PlayerMotion_IsInDefensiveStance(actor, Ball_GetHolderPlayer())) mode = 1;
    }
    switch (mode) {
    case 0: return FaceGuardTargetWithLead(actor, s, guard);
    case 1:
        if (s->overrideTarget != nullptr) return Actor_GetAngleToActor(actor, s->overrideTarget);
        if (COURT_ACTOR* h = Ball_GetHolderPlayer()) return Actor_GetAngleToActor(actor, h);
        return Actor_GetAngleToBall(actor);
    case 2: return Actor_GetAngleToActor(actor, guard);
    // Below 0.4 of full speed the present facing is kept, since the heading says little about a
    // player who hardly moves.
    case 3: return static_cast<ANGLE16>(Unsigned16(SpeedFraction(actor) > 0.4f ? Heading(actor) : Facing(actor)));
    case 5: {
        // The point the broadcast looks at.
        const VECTOR4* focus = Camera_GetFocusPoint();
        const VECTOR4 origin{0.0f, 0.0f, 0.0f, 1.0f};
        return Actor_GetAngleToPoint(actor, focus != nullptr ? focus : &origin);
    }
    case 6:
        if (COURT_ACTOR* injured = Injury_GetInjuredActor()) return Actor_GetAngleToActor(actor, injured);
        return static_cast<ANGLE16>(Facing(actor));
    case 7: return Actor_GetAngleToTargetBasket(actor);
    case 8: {
        VECTOR4 spot{};
        int32_t facing = 0;
        if (Formation_GetSpot(actor, &spot, &facing)) return static_cast<ANGLE16>(Unsigned16(facing));
        // With no spot to be had, the mode goes back to automatic for later calls, and the facing
        // is held for this one.
        s->headingMode = 0;
        return static_cast<ANGLE16>(Facing(actor));
    }
    case 9:
        if (Bhv_IsOnFreeThrowLaneSpot(actor)) {
            VECTOR4 p{};
            Actor_GetPosition(actor, &p);
            // A quarter turn one way or the other according to the side of x = 0; -16384 becomes
            // 49152 once wrapped.
            return static_cast<ANGLE16>(Unsigned16(p.x <= 0.0f ? 16384 : -16384));
        }
        return Actor_GetAngleToPlayBasket(actor);
    default: return Actor_GetAngleToPlayBasket(actor);
    }
}

}  // namespace

// Turns the facing by the gap between the stored target and the instance's heading, and takes the
// flag down. With target 10000, instance heading 8000 and facing 8500, the new facing is 10500.
void PlayerMotion_ArmTargetHeading(MOVE_STATE* moveState, COURT_ACTOR* actor, ANM_INSTANCE* instance)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    if (s == nullptr) return;
    s->flags &= ~LOCOMOTION_ARMED;
    const int32_t root = instance != nullptr ? static_cast<int32_t>(instance->heading) : Facing(actor);
    const int32_t turn = Signed16(s->targetHeading - root);
    (void)moveState;
    Anm_SetActorFacing(actor, static_cast<ANGLE16>(Unsigned16(Facing(actor) + turn)));
    // Asked for after the facing is set, because some heading modes return the facing itself; the
    // old target had to be used up first.
    s->targetHeading = PlayerMotion_GetTargetHeading(actor);
}

// The fraction is a turn rate in angle units per second. The target is worked out again on each
// call and stored, even when no turn is needed.
void PlayerMotion_TurnTowardTarget(COURT_ACTOR* actor, float fraction)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    const int32_t limit = Math_RoundToInt(FrameTime() * fraction);
    const int32_t target = PlayerMotion_GetTargetHeading(actor);
    int32_t turn = Signed16(target - Facing(actor));
    turn = turn > limit ? limit : (turn < -limit ? -limit : turn);
    if (s != nullptr) s->targetHeading = target;
    if (turn == 0) return;
    Anm_SetActorFacing(actor, static_cast<ANGLE16>(Unsigned16(Facing(actor) + turn)));
    if (actor->motion != nullptr) actor->motion->turnThisFrame = turn;
}

// ---- The move ----

void PlayerMotion_LocomotionStart(COURT_ACTOR* actor)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    Mvs_ClearMoveRequestBits(actor);
    Anm_StopPlayerChannels(actor);
    if (s == nullptr) return;
    // With the set and entries cleared, the forced step below counts as a change and picks clips
    // from scratch.
    s->set = nullptr;
    s->entry = s->previousEntry = nullptr;
    s->turnEntry = nullptr;
    s->turnPlaying = 0;
    s->targetHeadingSet = 1;
    s->skipOnce = 0;
    // The timers are seeded from the clip in progress. Either seed keeps StandingChoice from
    // playing a start clip at once: 0.5 s of standing is not zero, and 0.5 s of moving exceeds
    // both start windows.
    if ((AnimFlags(actor) & 0x10u) != 0) {
        s->timeMoving = 0.0f;
        s->timeStanding = 0.5f;
    } else {
        s->timeMoving = 0.5f;
        s->timeStanding = 0.0f;
    }
    s->targetHeading = PlayerMotion_IsRelaxedPhase(actor) ? Facing(actor) : PlayerMotion_GetTargetHeading(actor);
    PlayerMotion_LocomotionStep(actor, 1);
    // Set after the forced step, so the next unforced one is skipped and the choice just made is
    // not repeated.
    s->skipOnce = 1;
}

void PlayerMotion_LocomotionUpdate(COURT_ACTOR* actor)
{
    // Checked on each update, since the actor may have picked up the ball since the last one.
    if (!PlayerMotion_UsesLocomotion(actor)) {
        Mvs_StartMove(actor, &MoveDesc_Locomotion);
        return;
    }
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    if (s == nullptr) return;
    GUARD_ASK ask;
    // The heading must be fresh before the step, whose choices read it. The cache is shared so the
    // guard target is worked out once for both.
    s->targetHeading = TargetHeading(actor, &ask);
    Step(actor, 0, &ask);
}

void PlayerMotion_LocomotionAnimOver(COURT_ACTOR* actor)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    if (s == nullptr) return;
    const MOTION_ENTRY* e = s->entry;
    if (e == nullptr) {
        s->targetHeading = PlayerMotion_GetTargetHeading(actor);
        PlayerMotion_LocomotionStep(actor, 1);
        s->skipOnce = 1;
        return;
    }
    // The entry was read before this call, so the switch below still follows the clip that has
    // just ended.
    if (s->set != nullptr && PlayerMotion_IsRelaxedPhase(actor)) Locomotion_Reset(actor);
    switch (e->kind) {
    case LOCO_ENTRY_STANDING:
        s->turnPlaying = 0;
        // A finished clip gives way to another turn if the target is still more than 30 degrees
        // off, and otherwise to an idle.
        if (e->stand != nullptr && !TurnInPlace(actor, s, e->stand)) PlayIdle(actor, s, e->stand);
        break;
    case LOCO_ENTRY_MOVING:
        s->turnPlaying = 0;
        if (e->move != nullptr) PlayRun(actor, s, e->move);
        break;
    default: {
        if (s->turnEntry == nullptr) {
            s->turnEntry = PlayerMotion_ChooseTurnEntry(actor, Facing(actor), nullptr, e->turn, 1);
            PlayerMotion_LocomotionStep(actor, 1);
        }
        // Read again here because the forced step above may have replaced the turn entry.
        const MOTION_TURN_ENTRY* t = s->turnEntry;
        if (t == nullptr) break;
        const int32_t body = Unsigned16(Heading(actor) - t->angle);
        Play(actor, t->clip.clip, PlayerMotion_ScaleClipSpeed(actor, t->speed), body - Facing(actor));
        s->turnPlaying = 0;
        break;
    }
    }
}

void PlayerMotion_LocomotionEnd(COURT_ACTOR* actor, intptr_t)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    // A move ended in mid-slide still has its facing correction pending, so it is applied before
    // control passes to another move.
    if (s != nullptr && (s->flags & LOCOMOTION_ARMED) != 0) PlayerMotion_ArmTargetHeading(actor->moveState, actor, actor->instance);
    Mvs_ClearMoveRequestBits(actor);
}

void PlayerMotion_LocomotionStep(COURT_ACTOR* actor, int32_t force) { Step(actor, force, nullptr); }

namespace {

void Step(COURT_ACTOR* actor, int32_t force, GUARD_ASK* ask)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    if (s == nullptr || actor->moveState == nullptr) return;
    // A forced step goes through without using up the skip.
    if (s->skipOnce && !force) {
        s->skipOnce = 0;
        return;
    }
    bool changed = false;
    // One-off clips and blends normally finish before the set is chosen again. Guarding the ball
    // holder overrides that, so a defender reacts at once.
    if (force || GuardsHolder(actor, ask) || (!s->turnPlaying && !AnimBusy(actor))) {
        const MOTION_SET* next = PlayerMotion_ChooseMotionSetGuarding(actor, s->set, GuardOf(actor, ask));
        // Sets are compared by their entry tables, so moving between two sets that share a table
        // does not restart the animation.
        changed = s->set == nullptr || (next != nullptr && next->entries != s->set->entries);
        s->set = next;
    }
    if (s->set == nullptr) s->set = PlayerMotion_GetDefaultMotionSet();
    const MOTION_ENTRY* previous = s->entry;
    const MOTION_TURN_ENTRY* previousTurn = s->turnEntry;
    const MOTION_ENTRY* e = PlayerMotion_ChooseEntry(actor, previous, s->set->entries, changed ? 1 : 0);
    // A forced step has to end with something playing, so the table's first entry stands in. An
    // unforced one without a choice returns and leaves entry and timers as they were.
    if (e == nullptr && force) e = s->set->entries[0];
    if (e == nullptr) return;
    // A turn clip still plays out while the stick asks the same stance to start moving.
    if (s->turnPlaying && previous != nullptr && previous->kind == LOCO_ENTRY_STANDING && e->kind == previous->kind &&
        Stick(actor) >= kStickPushed)
        e = previous;
    // A new set counts as a change even when the entry itself is the same.
    changed = changed || e != previous;
    s->previousEntry = previous;
    s->entry = e;
    // In each case below the timers move after the choice, because the choices test how long the
    // player stood or moved before this frame.
    const float dt = FrameTime();
    switch (e->kind) {
    case LOCO_ENTRY_STANDING:
        StandingChoice(actor, s, e, previous, changed);
        s->timeStanding += dt;
        s->timeMoving = 0.0f;
        break;
    case LOCO_ENTRY_MOVING:
        RunningChoice(actor, s, e, previous, changed);
        // Runs after the choice, so the rate follows the clip and the one-off flag just set.
        RunningTurnRate(actor, s);
        s->timeMoving += dt;
        s->timeStanding = 0.0f;
        break;
    default:
        // Stored before TurningChoice, which reads it from the state and may put the previous
        // entry back.
        s->turnEntry = PlayerMotion_ChooseTurnEntry(actor, Facing(actor), previousTurn, e->turn, changed ? 1 : 0);
        TurningChoice(actor, s, e, previous, previousTurn, changed);
        s->timeMoving += dt;
        s->timeStanding = 0.0f;
        break;
    }
}

}  // namespace
