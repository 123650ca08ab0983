/*
 * Runs two dribble moves: a ball handler's flourish, and a shadow in which one defender plays the
 * second clip of the handler's paired clip set. PlayerMotionDribble_OfferShadow chooses the
 * defender and starts the move, PlayerMotionDribble_UpdateShadow then keeps him in step or ends
 * it, and the end hook clears the defender pointer so another shadow can be offered. All running
 * state sits in one module block, so there is room for one flourish and one shadow at a time. The
 * flourish rows are built on first use, but their clips stay null until
 * PlayerMotionDribble_BindSignatureClips has run. The remaining functions answer animation script
 * calls or manage this state.
 */
#include "basketball/code/ai/dribbleshadow.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "basketball/code/ai/drill.h"

using namespace dribble;

const MOVE_DESCRIPTOR MoveDesc_DribbleSignature = {0x01000000u, nullptr, PlayerMotionDribble_UpdateSignatureMove,
                                                   Mvs_DefaultAnimOver, PlayerMotionDribble_EndFreeMove};
const MOVE_DESCRIPTOR MoveDesc_DribbleShadow = {0x01000000u, nullptr, PlayerMotionDribble_UpdateShadow, Mvs_DefaultAnimOver,
                                                PlayerMotionDribble_EndShadow};
// Has the same hooks as MoveDesc_DribbleShadow, and Shadowing accepts either one.
// PlayerMotionDribble_OfferShadow starts the first.
const MOVE_DESCRIPTOR MoveDesc_DribbleShadowB = {0x01000000u, nullptr, PlayerMotionDribble_UpdateShadow, Mvs_DefaultAnimOver,
                                                 PlayerMotionDribble_EndShadow};

namespace {

struct DRIBBLE_SHADOW_TUNING {
    int32_t enabled;
    // Measured from the defender to the spot the paired clip gives him, not to the ball handler.
    float reachFeet;
    float cooldown;   // s after a shadow ends
    float breakaway;  // s of the stick pulled away that ends a shadow
    // Least angle between the stick and the defender's steering heading that counts as pulling
    // away.
    float breakawayDegrees;
    float breakawayStick;
    float computerFeet;  // a computer defender counts his stick released this close to his spot
    float facingHold;    // s
    float tallDefender;  // cm: no shadow of a protective dribble from this height
};
constexpr DRIBBLE_SHADOW_TUNING kShadow = {1, 3.0f, 0.75f, 1.0f / 3.0f, 95.0f, 0.8f, 2.0f, 0.25f, 208.28f};
constexpr int32_t kClassFloors[4] = {95, 90, 85, 65};  // classes 1, 2, 4 from these; 8 above 65; 16 at or below it
constexpr float kSignatureStickWindow = 90.0f;          // degrees
constexpr float kSignatureStick = 0.1f;
constexpr float kSlideFeet = 6.0f;
constexpr uint32_t kDrillKeepsDribble = 0x2000000;

// Placeholder signature rows, one a handling class and a second for the best handlers.
struct SIGNATURE_SOURCE {
    // Seconds into the clip; a negative end means play to the clip's full length.
    float start, end, speed;
    // Degrees added to the basket direction for hand B; hand A uses the same number negated.
    int32_t turn;
    float check;
    uint32_t mask;
};
// A row's position is its identity: the clip names and kSignatureKeys both refer to it, so
// inserting a row in the middle shifts them. Each class bit from 1 to 16 has at least one row
// here, which the choice by class relies on, since it falls back to row 0 when nothing matches.
constexpr SIGNATURE_SOURCE kSignatureSources[] = {
    {0.0f, -1.0f, 1.0f, 0, 0.4f, 1},  {0.0f, -1.0f, 1.1f, 45, 0.4f, 1},  {0.0f, -1.0f, 1.0f, 30, 0.45f, 2},
    {0.0f, -1.0f, 1.0f, 0, 0.5f, 4},  {0.0f, -1.0f, 0.95f, 0, 0.5f, 8},  {0.0f, -1.0f, 0.9f, 0, 0.55f, 16},
};
constexpr int32_t kSignatureRows = sizeof(kSignatureSources) / sizeof(kSignatureSources[0]);
// The sample roster's own ball handlers and their flourishes (player ids of the sample league).
constexpr DRIBBLE_SIGNATURE_KEY kSignatureKeys[] = {{1000, 1}, {1001, 2}, {1002, 0}};

struct SIGNATURE_BLOCK {
    const ANM_CLIP* clip;
    float endTime;
    // Heading of the handler's velocity when the flourish began; the later stick check compares
    // against this, not against an earlier stick reading.
    int32_t startStick;
    float checkTime;
    int32_t hasVariants;
    int32_t checkDone;
};

// A non-null defender means a shadow is running and blocks new offers. The group is the clip set
// the shadow began with; if the handler's request moves to another set, the shadow ends.
struct SHADOW_BLOCK {
    const ANM_CLIP_SET* group;
    int32_t done;
    COURT_ACTOR* defender;
    int32_t turn;
    CATCH_UP_OFFSET offset;
    float breakaway;
    float cooldown;
};

// The rows keep pointers into the names array, so both live together in this one static object and
// must not be copied or moved apart.
struct SHADOW_MODULE {
    char names[kSignatureRows][2][20];
    DRIBBLE_SIGNATURE_ROW rows[kSignatureRows];
    int32_t built;
    SIGNATURE_BLOCK signature;
    SHADOW_BLOCK shadow;
};
SHADOW_MODULE g_shadow;

// Fills the name and row tables once. Later calls return at once, which also protects clip
// pointers that have been bound since; a second fill would set them back to null.
void Build()
{
    if (g_shadow.built) return;
    g_shadow.built = 1;
    for (int32_t i = 0; i < kSignatureRows; ++i) {
        std::snprintf(g_shadow.names[i][0], sizeof g_shadow.names[i][0], "drb_sig_%d_b", i);
        std::snprintf(g_shadow.names[i][1], sizeof g_shadow.names[i][1], "drb_sig_%d_a", i);
        const SIGNATURE_SOURCE& s = kSignatureSources[i];
        g_shadow.rows[i] = {{g_shadow.names[i][0], nullptr}, {g_shadow.names[i][1], nullptr}, s.start, s.end, s.speed, s.turn,
                            s.check, 0, s.mask};
    }
}

VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}
void Unlock(COURT_ACTOR* a)
{
    if (a->moveState != nullptr) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
}
// PlayerMotionDribble_OfferShadow refuses a defender whose lock bit is set. Each path here that
// sends a shadowing defender back to standing clears the bit first.
void Lock(COURT_ACTOR* a)
{
    if (a->moveState != nullptr) a->moveState->lock |= MOVE_LOCK_LOCKED;
}
void Stand(COURT_ACTOR* a) { Mvs_StartMove(a, &MoveDesc_Stand); }
bool Shadowing(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr &&
           (a->moveState->current == &MoveDesc_DribbleShadow || a->moveState->current == &MoveDesc_DribbleShadowB);
}

// Where participant `index` of the group stands at the ball handler's clip time t.
void Placement(const ANM_CLIP_SET* group, COURT_ACTOR* handler, float t, int32_t index, VECTOR4* p, int32_t* heading)
{
    const VECTOR4 at = PositionOf(handler);
    // The pair is laid out from the heading of the handler's animation instance; his facing is
    // used when he has no instance.
    const int32_t base = handler->instance != nullptr ? static_cast<int32_t>(handler->instance->heading) : Anm_GetActorFacing(handler);
    Anm_GetPairedClipPlacement(group, base, t, &at, index, handler->scale, p, heading, nullptr);
}
// Keeps the handler's time inside clip 0 of the set, so a placement is not asked for beyond its
// ends. With a clip of 1.2 s, a time of 1.5 becomes 1.2 and a negative time becomes 0; an empty
// set gives 0.
float GroupTime(const ANM_CLIP_SET* group, const COURT_ACTOR* handler)
{
    const float length = group->count > 0 ? ClipLength(Anm_ClipSetClip(group, 0)) : 0.0f;
    const float t = PlayingTime(handler);
    return t < 0.0f ? 0.0f : (t > length ? length : t);
}

}  // namespace

// The first three floors are inclusive and the last is not: 95 gives 1, 94 gives 2, 85 gives 4, 84
// and 66 give 8, and 65 gives 16.
uint32_t PlayerMotionDribble_SignatureClass(int32_t rating)
{
    if (rating >= kClassFloors[0]) return 1;
    if (rating >= kClassFloors[1]) return 2;
    if (rating >= kClassFloors[2]) return 4;
    if (rating > kClassFloors[3]) return 8;
    return 16;
}

// Returns -1 when there is no actor, game record or roster player. No signature key uses -1, so
// such a player gets a flourish by class.
int32_t PlayerMotionDribble_GetIdentityKey(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* record = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    return record != nullptr && record->rosterPlayer != nullptr ? record->rosterPlayer->playerId : -1;
}

int32_t PlayerMotionDribble_FindSignatureRow(int32_t identity)
{
    // A key whose row is out of range counts as no key, so the caller can use any non-negative
    // result as an index.
    for (const DRIBBLE_SIGNATURE_KEY& k : kSignatureKeys)
        if (k.identity == identity) return k.row >= 0 && k.row < kSignatureRows ? k.row : -1;
    return -1;
}

const DRIBBLE_SIGNATURE_ROW* PlayerMotionDribble_GetSignatureRow(int32_t row)
{
    Build();
    return row >= 0 && row < kSignatureRows ? &g_shadow.rows[row] : nullptr;
}

// Returns 0 before touching the flourish state if the motion slot or dribble context is missing.
// Otherwise it records the chosen row's times for PlayerMotionDribble_UpdateSignatureMove, plays
// the clip and starts the move.
int32_t PlayerMotionDribble_StartSignatureMove(COURT_ACTOR* actor)
{
    Build();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    if (r == nullptr || c == nullptr) return 0;
    // 1.
    SIGNATURE_BLOCK& b = g_shadow.signature;
    b = SIGNATURE_BLOCK{nullptr, -1.0f, 0, -1.0f, 0, 0};
    const bool handB = c->handB != 0;
    // 2. His own flourish, else one of his handling class.
    int32_t row = PlayerMotionDribble_FindSignatureRow(PlayerMotionDribble_GetIdentityKey(actor));
    if (row < 0) {
        const uint32_t cls = PlayerMotionDribble_SignatureClass(Rating06(actor));
        int32_t n = 1;
        row = 0;
        for (int32_t i = 0; i < kSignatureRows; ++i) {
            if (g_shadow.rows[i].classMask != cls) continue;
            // The first match is taken and n becomes 2, then the second replaces it with a chance
            // of one half. The two class 1 rows therefore come up equally often, and the other
            // classes have one row each.
            if (Rand_GlobalNextFloat() < 1.0f / static_cast<float>(n)) {
                row = i;
                ++n;
            }
        }
    }
    const DRIBBLE_SIGNATURE_ROW& s = *PlayerMotionDribble_GetSignatureRow(row);
    // 3.
    const ANM_CLIP* clip = handB ? s.clipHandB.clip : s.clipHandA.clip;
    const float start = s.startTime > 0.0f ? s.startTime : 0.0f;
    b.clip = clip;
    b.endTime = s.endTime < 0.0f ? ClipLength(clip) : s.endTime;
    b.checkTime = s.checkTime;
    b.hasVariants = s.hasVariants;
    b.startStick = Math_Atan2ToAngle(c->velocity.x, c->velocity.z);
    // 4.
    Mvs_ClearMoveRequestBits(actor);
    // The turn is mirrored by hand: a row with 45 turns +45 degrees from the basket direction for
    // hand B and -45 for hand A. The animation call needs it relative to the present facing, hence
    // the subtraction below.
    const int32_t turn = Degrees(static_cast<float>(handB ? s.turnDegrees : -s.turnDegrees));
    // With an unbound clip nothing is played but the move still starts; its first update then
    // finds no matching clip and puts the player back to standing.
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, start, 0.0f, s.speed, Signed16(c->basketAngle + turn - c->facing), 1, 0);
    // 5.
    r->moveReplaced = 1;
    r->stateTime += 0.01f;
    Mvs_StartMove(actor, &MoveDesc_DribbleSignature);
    return 1;
}

void PlayerMotionDribble_UpdateSignatureMove(COURT_ACTOR* actor)
{
    SIGNATURE_BLOCK& b = g_shadow.signature;
    const ANM_CLIP* playing = PlayingClip(actor);
    // If something else has replaced the flourish clip, its timings no longer apply, so the move
    // ends.
    if (playing == nullptr || playing != b.clip) {
        Stand(actor);
        return;
    }
    const float t = PlayingTime(actor);
    // The stick is tested once, on the first update past the check time. The flourish goes on only
    // if the stick is pushed beyond 0.1 and lies within 90 degrees either side of the starting
    // heading; a missing control record counts as not pushed.
    if (!b.checkDone && t > b.checkTime) {
        b.checkDone = 1;
        const CONTROL_RECORD* k = actor->control;
        const bool pushed = k != nullptr && k->desiredSpeed > kSignatureStick;
        const bool along = k != nullptr && Abs16(k->desiredHeading - b.startStick) <= Degrees(kSignatureStickWindow);
        if (!pushed || !along) {
            Stand(actor);
            return;
        }
    }
    if (t >= b.endTime) Stand(actor);
}

// Shared clean-up for the flourish and the shadow. It puts back scale and contact state, and the
// contact radius is updated last, after the flags and the default end handling.
void PlayerMotionDribble_EndFreeMove(COURT_ACTOR* actor, intptr_t incoming)
{
    Actor_ResetScale(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) {
        actor->contact->flags = (actor->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        actor->contact->words[0] = actor->contact->words[1] = 0;
    }
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
}

// Clearing the defender is what lets PlayerMotionDribble_OfferShadow run again. No cooldown is set
// here; that happens only where PlayerMotionDribble_UpdateShadow breaks the shadow off.
void PlayerMotionDribble_EndShadow(COURT_ACTOR* actor, intptr_t incoming)
{
    PlayerMotionDribble_EndFreeMove(actor, incoming);
    g_shadow.shadow.defender = nullptr;
}

// Works from whoever holds the ball, not from the argument. Returns 1 only when a defender has
// been put into the shadow move.
int32_t PlayerMotionDribble_OfferShadow(COURT_ACTOR* ballHandler)
{
    (void)ballHandler;
    SHADOW_BLOCK& s = g_shadow.shadow;
    // 1.
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (!kShadow.enabled || holder == nullptr || s.defender != nullptr) return 0;
    // The cooldown runs down only on calls that get this far, so it stands still while nobody
    // holds the ball. After a break of 0.75 s, about 45 calls at 60 frames a second are needed.
    s.cooldown -= FrameTime();
    if (s.cooldown < 0.0f) s.cooldown = 0.0f;
    if (s.cooldown > 0.0f) return 0;
    // 2.
    const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(holder);
    const ANM_CLIP_SET* group = q != nullptr ? q->variantGroup : nullptr;
    // Clip 0 belongs to the handler and clip 1 to the defender, so a set with fewer than two clips
    // has no part for a shadow.
    if (group == nullptr || group->count < 2) return 0;
    const float t = GroupTime(group, holder);
    VECTOR4 p{};
    int32_t heading = 0;
    Placement(group, holder, t, 1, &p, &heading);
    // 3. The defender nearest the spot, if he is free and close enough.
    COURT_ACTOR* d = nullptr;
    float best = 0.0f;
    if (holder->team != nullptr && holder->team->opponent != nullptr)
        for (COURT_ACTOR* o = holder->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
            const VECTOR4 at = PositionOf(o);
            const float dist = std::sqrt((at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z));
            // Only the nearest opponent is considered: if he fails a test below, the next nearest
            // is not tried. On equal distances the earlier one in the list stays.
            if (d == nullptr || dist < best) {
                d = o;
                best = dist;
            }
        }
    if (d == nullptr || d->moveState == nullptr) return 0;
    const PLAYER_MOTION_STATE* hr = PlayerMotion_GetSlot(holder);
    if (hr != nullptr && hr->state == DRIBBLE_MODE_PROTECT && Actor_GetHeightCm(d) >= kShadow.tallDefender - 0.1f) return 0;
    if (Mvs_GetRecentMark(d->moveState) != 0 || Shadowing(d) || (d->moveState->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    // A defender who is not computer-controlled must be pushing his stick and not holding turbo; a
    // computer defender skips both conditions.
    if (!Computer(d) && (d->control->desiredSpeed < kStickOn || (d->control->stateBits & kTurboBit) != 0)) return 0;
    if (best > kShadow.reachFeet * kFeet) return 0;
    // 4.
    s.group = group;
    Mvs_StartMove(d, &MoveDesc_DribbleShadow);
    Lock(d);
    // Starting at the handler's clip time rather than at 0 puts the two clips in step from the
    // first frame.
    Anm_PlayActorAnim(d, Anm_ClipSetClip(group, 1), t, 0.0f, q->speed, Signed16(heading - Anm_GetActorFacing(d)), 1, 0);
    // Forced, so that a half-finished slide left from an earlier shadow is replaced by the gap
    // measured now.
    PlayerMotionDribble_PredictShadowOffset(group, holder, d, &s.offset, 1, 1);
    s.defender = d;
    s.breakaway = 0.0f;
    return 1;
}

// Does nothing while the defender's own team holds the ball. Otherwise it copies the handler's
// request, checks whether the pair still matches, measures how long the stick has been pulled
// away, and then either ends the shadow or slides the defender towards his spot.
void PlayerMotionDribble_UpdateShadow(COURT_ACTOR* actor)
{
    SHADOW_BLOCK& s = g_shadow.shadow;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // 1.
    if (holder != nullptr && holder->team == actor->team) return;
    // 2.
    const DRIBBLE_MOVE_REQUEST* hq = holder != nullptr ? PlayerMotionDribble_GetRequest(holder) : nullptr;
    DRIBBLE_MOVE_REQUEST* mine = PlayerMotionDribble_GetRequest(actor);
    bool behind = false;
    if (hq != nullptr && mine != nullptr) {
        *mine = *hq;
        // Both clips began at the same time and speed, so a handler whose time is lower, say 0.1 s
        // against 0.9 s, has started his clip again and the pair no longer matches.
        behind = PlayingTime(holder) < PlayingTime(actor);
    }
    const ANM_CLIP_SET* group = hq != nullptr ? hq->variantGroup : nullptr;
    // When this is false, holder and group are both known to be non-null; the placement and slide
    // calls below depend on that.
    const bool changed = behind || holder == nullptr || group == nullptr || group != s.group;
    // 3-4. A computer defender lets go of his stick once he is on his spot.
    const CONTROL_RECORD* k = actor->control;
    float stick = k != nullptr ? k->desiredSpeed : 0.0f;
    if (!changed && s.defender != nullptr) {
        VECTOR4 p{};
        Placement(group, holder, GroupTime(group, holder), 1, &p, nullptr);
        const VECTOR4 at = PositionOf(actor);
        const float dist = std::sqrt((at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z));
        // Only the local copy is zeroed, so the control record keeps its value. It stops a
        // computer defender who is within 2 feet of his spot from building up breakaway time.
        if (Computer(actor) && stick >= kStickOn && dist <= kShadow.computerFeet * kFeet) stick = 0.0f;
    }
    // 5. Pulling the stick away breaks off.
    const int32_t motion = actor->moveState != nullptr ? actor->moveState->steering.heading : Anm_GetActorFacing(actor);
    // The timer fills while the stick is pulled away and drains at the same rate otherwise, so a
    // brief flick does not end the shadow. At 60 frames a second the limit is about 20 frames: 12
    // pulled and 5 released leave 7, and 13 more are needed.
    if (k != nullptr && stick >= kShadow.breakawayStick && Abs16(k->desiredHeading - motion) >= Degrees(kShadow.breakawayDegrees))
        s.breakaway += FrameTime();
    else
        s.breakaway = s.breakaway > FrameTime() ? s.breakaway - FrameTime() : 0.0f;
    // 6.
    if (changed || s.defender == nullptr || s.breakaway >= kShadow.breakaway) {
        s.cooldown = kShadow.cooldown;
        Unlock(actor);
        Stand(actor);
        return;
    }
    // A requested move also ends the shadow, but without a cooldown, so a new one may be offered
    // straight away.
    if (k != nullptr && k->requestedMove != 0) {
        Unlock(actor);
        Stand(actor);
        return;
    }
    // The elapsed time was copied from the handler's request above, so the quarter second counts
    // from his move, not from the defender's start.
    if (mine != nullptr && mine->elapsed > kShadow.facingHold && s.turn != 0) Anm_TurnActor(actor, s.turn);
    // Not forced: a new gap is measured only once the previous slide has finished.
    PlayerMotionDribble_PredictShadowOffset(group, holder, actor, &s.offset, 1, 0);
    if ((s.offset.x != 0.0f || s.offset.z != 0.0f) && s.offset.duration > s.offset.elapsed)
        PlayerMotionDribble_AdvanceCatchUp(actor, &s.offset);
}

// Measures the gap between the defender and his spot at the handler's current clip time and stores
// it as a new slide. Unless forced, an unfinished slide is left alone, since replacing it every
// frame would keep restarting its easing.
void PlayerMotionDribble_PredictShadowOffset(const ANM_CLIP_SET* group, COURT_ACTOR* ballHandler, COURT_ACTOR* defender,
                                             CATCH_UP_OFFSET* offset, int32_t participant, int32_t force)
{
    if (group == nullptr || ballHandler == nullptr || defender == nullptr || offset == nullptr) return;
    if (participant < 0 || static_cast<uint32_t>(participant) >= group->count) return;
    const bool refill = force || offset->duration <= 0.0f || offset->blend >= 1.0f;
    if (!refill) return;
    VECTOR4 p{};
    Placement(group, ballHandler, PlayingTime(ballHandler), participant, &p, nullptr);
    const VECTOR4 at = PositionOf(defender);
    const float x = p.x - at.x, y = p.y - at.y, z = p.z - at.z;
    float feet = std::sqrt(x * x + z * z) / kFeet;
    // The gap is capped at 6 feet for timing only; the full distance is still stored. The slide
    // lasts 0.17 s for no gap, 0.285 s for 3 feet and 0.40 s for 6 feet or more.
    feet = feet < 0.0f ? 0.0f : (feet > kSlideFeet ? kSlideFeet : feet);
    *offset = CATCH_UP_OFFSET{x, y, z, 0.0f, 0.0f, feet / kSlideFeet * 0.23f + 0.17f};
}

void PlayerMotionDribble_AdvanceCatchUp(COURT_ACTOR* actor, CATCH_UP_OFFSET* offset)
{
    // Written as a negated comparison so that a zero or NaN duration is also turned away before
    // the division below.
    if (actor == nullptr || offset == nullptr || actor->motion == nullptr || !(offset->duration > 0.0f)) return;
    offset->elapsed += FrameTime();
    float e = offset->elapsed / offset->duration;
    // Without this limit the easing curve would fall again past 1 and pull the defender back.
    if (e > 1.0f) e = 1.0f;
    // Eases in and out, and blend remembers the share already applied, so each frame adds only the
    // difference. Going from e = 0.25 to 0.5 raises g from 0.156 to 0.5, which moves a 40-unit gap
    // by 13.75. At 1 the whole gap has been added once, whatever the frame rate, and a new one may
    // be measured.
    const float g = e * e * (3.0f - 2.0f * e);
    actor->motion->current.position.x += (g - offset->blend) * offset->x;
    actor->motion->current.position.z += (g - offset->blend) * offset->z;
    Actor_NotePlaceWritten();
    offset->blend = g;
}

// Does nothing if the recorded defender is null or has already gone on to another move. Sets no
// cooldown.
void PlayerMotionDribble_SendShadowHome()
{
    COURT_ACTOR* d = g_shadow.shadow.defender;
    if (!Shadowing(d)) return;
    Unlock(d);
    Stand(d);
}

void PlayerMotionDribble_ClearShadowDone() { g_shadow.shadow.done = 0; }
// Applied on every update after the facing hold, so it stays in force until set to 0 or until
// PlayerMotionDribble_ResetShadow.
void PlayerMotionDribble_SetShadowTurn(int32_t turn) { g_shadow.shadow.turn = turn; }
COURT_ACTOR* PlayerMotionDribble_GetShadowDefender() { return g_shadow.shadow.defender; }
float PlayerMotionDribble_GetShadowCooldown() { return g_shadow.shadow.cooldown; }
// Forgets the state without ending a move or clearing a lock. A defender still in the shadow move
// is unlocked and stood up by his next update against an opposing holder, because the defender
// pointer is then null. The built rows and bound clips are kept.
void PlayerMotionDribble_ResetShadow()
{
    g_shadow.signature = SIGNATURE_BLOCK{};
    g_shadow.shadow = SHADOW_BLOCK{};
}

// The sample roster carries no per-player script clips or key list: the tables are empty, so the
// clip callback finds nobody and the key-list form of the player test is false.
int32_t PlayerMotionDribble_ScriptSetClipByPlayer(COURT_ACTOR*, int32_t, int32_t, int32_t) { return 0; }

int32_t PlayerMotionDribble_ScriptIsInFrontCourt(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (actor == nullptr) return 0;
    const float z = PositionOf(actor).z;
    // Exactly on z = 0 the sign is 0, which does not match an attack direction of 1 or -1.
    const int32_t sign = z > 0.0f ? 1 : (z < 0.0f ? -1 : 0);
    return sign == Actor_GetAttackDirection(actor) ? 1 : 0;
}

int32_t PlayerMotionDribble_ScriptIsPlayer(COURT_ACTOR* actor, int32_t, int32_t value, int32_t)
{
    if (actor == nullptr || value < 0) return 0;
    const int32_t slot = Actor_GetSlot(actor);
    if (slot < 0 || slot > 9) return 0;
    // Slots 0 to 4 and 5 to 9 are the two sides, so the value is a place within a side: slot 2 and
    // slot 7 both match 2, and a value above 4 matches nobody.
    return (slot < 5 ? slot : slot - 5) == value ? 1 : 0;
}

int32_t PlayerMotionDribble_ScriptSetDribbleUsed(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    actor->moveState->moveFlags = (actor->moveState->moveFlags & ~kDribbleLive) | kPickedUp | kNoPivot;
    return 1;
}

// Returns 1 even when an active drill with the keep-dribble flag leaves the dribble flags as they
// are.
int32_t ANISCRIPT_StopDribbling(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (!(Drill_IsActive() && Drill_HasFlags(kDrillKeepsDribble))) Mvs_ResetDribbleFlags(actor, "ANISCRIPT_StopDribbling", 16435);
    return 1;
}

// Passes names rather than clips, so it can run before anything is bound. The names stay valid
// after the call because they live in the module block.
void PlayerMotionDribble_ForEachSignatureClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    Build();
    for (int32_t i = 0; i < kSignatureRows; ++i) {
        visit(user, g_shadow.names[i][0], MOTION_ROLE_DRIBBLE_HAND_B, 0.0f, Degrees(static_cast<float>(kSignatureSources[i].turn)));
        visit(user, g_shadow.names[i][1], MOTION_ROLE_DRIBBLE_HAND_A, 0.0f, Degrees(static_cast<float>(-kSignatureSources[i].turn)));
    }
}

// Returns how many clips were found, at most two per row, so 12 for the six rows. Binding again
// overwrites every pointer, with null for a clip the new package lacks.
int32_t PlayerMotionDribble_BindSignatureClips(uint32_t package)
{
    Build();
    int32_t found = 0;
    for (DRIBBLE_SIGNATURE_ROW& r : g_shadow.rows) {
        r.clipHandB.clip = Mvs_FindMoveClip(package, r.clipHandB.name);
        r.clipHandA.clip = Mvs_FindMoveClip(package, r.clipHandA.name);
        found += (r.clipHandB.clip != nullptr) + (r.clipHandA.clip != nullptr);
    }
    return found;
}
