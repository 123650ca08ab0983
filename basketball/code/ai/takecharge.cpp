/*
 * Runs the defender's charge-taking stance and what can come of it: a fall, a brace, a side hit, a
 * two-man collision or a body-up against a drive. The stance installs a contact callback, which
 * adds up the push, fixes a verdict, makes the foul roll and then replaces the stance with a
 * reaction. Each move keeps its data in the actor's one block of move parameters, so anything
 * needed from the old move must be read before the next one starts. Clips and collision sets have
 * to be bound beforehand; a fall or side hit without its clip ends at once.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/getup.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/ballevents.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"

namespace {
// Declared ahead because the descriptor for the collision pair takes its address before the body
// appears.
void CollisionPairUpdate(COURT_ACTOR* actor);
}

// The two body-up descriptors hold the same values but are separate objects: the attacker's update
// compares the partner's current move with the defender's address to see whether he is still in
// the pair. There is no start function, since Mvs_TryBodyUp fills the parameters after starting
// both moves.
const MOVE_DESCRIPTOR MoveDesc_BodyUpAttacker = {static_cast<uint32_t>(TAKE_CHARGE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                 Mvs_BodyUpUpdateFunction, Mvs_DefaultAnimOver, Mvs_BodyUpEndFunction};
const MOVE_DESCRIPTOR MoveDesc_BodyUpDefender = {static_cast<uint32_t>(TAKE_CHARGE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                 Mvs_BodyUpUpdateFunction, Mvs_DefaultAnimOver, Mvs_BodyUpEndFunction};

// The address of this descriptor serves as the test for being in the stance. The kind alone would
// not do, because the body-up moves carry the same one.
const MOVE_DESCRIPTOR MoveDesc_TakeCharge = {static_cast<uint32_t>(TAKE_CHARGE_KIND) << MOVE_KIND_SHIFT,
                                             Mvs_TakeChargeStartFunction, Mvs_TakeChargeUpdateFunction,
                                             Mvs_DefaultAnimOver, Mvs_TakeChargeEndFunction};
// Fall, brace and side hit share their animation-over and end functions. A get-up follows from the
// fall alone, which the shared function recognises by this address.
const MOVE_DESCRIPTOR MoveDesc_ChargeFall = {static_cast<uint32_t>(CHARGE_REACTION_KIND) << MOVE_KIND_SHIFT,
                                             Mvs_ChargeFallStartFunction, Mvs_ChargeFallUpdateFunction,
                                             Mvs_ChargeAnimationOverFunction, Mvs_ChargeEndFunction};
const MOVE_DESCRIPTOR MoveDesc_ChargeBrace = {static_cast<uint32_t>(CHARGE_REACTION_KIND) << MOVE_KIND_SHIFT,
                                              Mvs_ChargeBraceStartFunction, Mvs_ChargeReactionUpdateFunction,
                                              Mvs_ChargeAnimationOverFunction, Mvs_ChargeEndFunction};
const MOVE_DESCRIPTOR MoveDesc_SideHit = {static_cast<uint32_t>(CHARGE_REACTION_KIND) << MOVE_KIND_SHIFT,
                                          Mvs_SideHitStartFunction, Mvs_ChargeReactionUpdateFunction,
                                          Mvs_ChargeAnimationOverFunction, Mvs_ChargeEndFunction};
// No start function here either: Mvs_TryCollisionPair writes the parameters after the move has
// started on both actors.
const MOVE_DESCRIPTOR MoveDesc_ChargeCollisionPair = {static_cast<uint32_t>(CHARGE_REACTION_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                CollisionPairUpdate, Mvs_DefaultAnimOver,
                                                Mvs_TakeChargeCollisionEndMoveFunction};

namespace {

// Marks a stance whose set time is unknown. No game time exceeds it, so every "now > setTime" test
// fails and the defender counts as not yet set.
constexpr float kNotSet = std::numeric_limits<float>::max();
constexpr int32_t kTravelCone = 13289;      // 73 degrees
constexpr int32_t kAheadCone = 12743;       // 70 degrees
constexpr float kNoMarkTime = 99.9f;
constexpr float kStanceRelease = 0.33f;
constexpr float kChargeLandingSettle = 0.2f;  // s over which a fall's landing settles onto the floor
constexpr int32_t kHoldButton = 26;
constexpr float kFarAttacker = 457.2f;
constexpr float kTokenWindow = 0.175f;
constexpr float kCollisionReach = 60.96f;
constexpr uint32_t kDrillAlwaysFalls = 0x80000000u;
constexpr uint32_t kClearControlBits = 0x30000u;
constexpr int32_t kKindDribble = 0x06;

// Call chance by foul slider: this curve for kind 0, the push built up in the stance, and the next
// for other kinds, the direct stance hit and the body-up.
constexpr RESPONSE_CURVE kContactCallCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.8f, 1.0f};
constexpr RESPONSE_CURVE kHitCallCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.9f, 1.0f};
// Seconds to look ahead by distance: from 0.2 s for an attacker within 152.4 cm up to 0.8 s at
// 304.8 cm.
constexpr RESPONSE_RAMP kLookAhead = {152.4f, 304.8f, 0.2f, 0.8f};
// Authored: the defender's chance to go down by his post-defence rating, and the collision's
// charge chance by the rating difference (defender's 14 less the attacker's 13).
constexpr CURVE_KEY kFallChance[5] = {{25.0f, 0.2f}, {50.0f, 0.4f}, {70.0f, 0.6f}, {85.0f, 0.8f}, {99.0f, 0.95f}};
constexpr RESPONSE_CURVE kCollisionCharge = {-30.0f, 0.0f, 30.0f, 0.15f, 0.4f, 0.75f};

// Fall rows by the hit's angle relative to the root heading; the follow-up is the get-up's fall type.
struct FALL_ROW {
    // Rows are searched in order for the first bound not below the angle, so bounds must rise and
    // the last must be 32767 to catch the remainder.
    const char* clip;
    int32_t bound;
    float rate;
    int32_t followUp;
};
// The angle is the victim's facing less the heading to the hitter. A hit from straight ahead gives
// 0, passes over -8192 and takes the second row, the fall on the back; a hit from his right gives
// -16384 and takes the first, the fall to the left.
constexpr FALL_ROW kFallRows[CHARGE_FALL_ROWS] = {
    {"charge_fall_left", -8192, 1.0f, 3},
    {"charge_fall_back", 8192, 1.0f, 1},
    {"charge_fall_right", 24576, 1.0f, 4},
    {"charge_fall_front", 32767, 1.0f, 2},
};
// These two serve falls with the charge flag, picked by a draw against fallChance instead of by
// angle, so their bounds are not searched.
constexpr FALL_ROW kCalledCharge = {"charge_fall_called_back", 32767, 1.0f, 1};
constexpr FALL_ROW kCalledChargeMiss = {"charge_fall_called_stagger", 32767, 1.1f, 5};

struct SIDE_HIT_ROW {
    const char* clip;
    int32_t bound;
    int32_t followUp;
};
// Same search as the fall rows. The band around 0 runs from -7645 to 7646, about 42 degrees to
// either side, and selects the front clip. The first and last rows together cover hits from
// behind, where the signed angle wraps.
constexpr SIDE_HIT_ROW kSideHits[CHARGE_SIDE_HIT_ROWS] = {
    {"side_hit_back_l", -28763, 0},  {"side_hit_back_side_l", -21845, 0}, {"side_hit_side_l", -10559, 0},
    {"side_hit_front_side_l", -7646, 0}, {"side_hit_front", 7646, 0},     {"side_hit_front_side_r", 10559, 0},
    {"side_hit_side_r", 21845, 0},   {"side_hit_back_side_r", 28763, 0}, {"side_hit_back_r", 32767, 0},
};

// Collision pairs: the set by name and the get-up variant; the rest filled from the set at start-up.
struct COLLISION_ROW {
    const char* set;
    int32_t getUpVariant;
    int32_t angle;    // of the partner's start offset, ANGLE16
    float distance;   // cm
    float tokenTime;  // the first type-94 token; 0 none
    // Kept as authored, not filled at start-up: 1 matches a defender with move flag bit 2 set, 0
    // one without it.
    int32_t rootKind21;
    // Null until Mvs_InitCollisionPairs finds the set; Mvs_TryCollisionPair passes over such rows.
    const SYNC_ANIM_SET* resolved;
};
COLLISION_ROW g_collisionRows[CHARGE_COLLISION_ROWS] = {
    {"charge_collide_front_1", 1, 0, 0, 0, 0, nullptr}, {"charge_collide_front_2", 1, 0, 0, 0, 0, nullptr},
    {"charge_collide_front_3", 2, 0, 0, 0, 0, nullptr}, {"charge_collide_left_1", 3, 0, 0, 0, 0, nullptr},
    {"charge_collide_left_2", 3, 0, 0, 0, 0, nullptr},  {"charge_collide_right_1", 4, 0, 0, 0, 0, nullptr},
    {"charge_collide_right_2", 4, 0, 0, 0, 0, nullptr}, {"charge_collide_drive_1", 1, 0, 0, 0, 0, nullptr},
    {"charge_collide_drive_2", 2, 0, 0, 0, 0, nullptr}, {"charge_collide_drive_3", 5, 0, 0, 0, 0, nullptr},
    {"charge_collide_air_1", 1, 0, 0, 0, 1, nullptr},   {"charge_collide_air_2", 2, 0, 0, 0, 1, nullptr},
};

struct CHARGE_MODULE {
    // The angle rows come first; index CHARGE_FALL_ROWS holds the called fall and the one after it
    // the stagger.
    const ANM_CLIP* fallClips[CHARGE_FALL_ROWS + 2];
    const ANM_CLIP* sideHitClips[CHARGE_SIDE_HIT_ROWS];
};
CHARGE_MODULE g_charge;

// The collision pair's words: its partner, the get-up variant and the attacker's root window.
struct COLLISION_PARAMS {
    COURT_ACTOR* partner;
    int32_t getUpVariant;
    // Stays zero for the defender, whose update then does nothing; the attacker alone is shifted.
    MOVE_ROOT_WINDOW window;
};

// Wraps an angle difference into -32768..32767, the short way round. From 65000 to 500 the raw
// difference is -64500, which becomes 1036.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// A view of the actor's parameter words, meaningful only while he is in the collision-pair move.
// The other parameter accessors below read the same storage as different types.
COLLISION_PARAMS* CollisionParams(COURT_ACTOR* a) { return reinterpret_cast<COLLISION_PARAMS*>(a->moveState->params); }

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

void StartStand(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// Hands the actor to the move his control requests. If that request has no default move, he is
// merely unlocked and the current move carries on.
void RunMoveSwitch(COURT_ACTOR* a)
{
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    if (a->control != nullptr && Mvs_DefaultMove(a->control->requestedMove) != nullptr)
        Mvs_StartDefaultMove(a, a->control->requestedMove);
}

bool IsAirborne(const COURT_ACTOR* a) { return Anm_IsChannelFlag4(a) != 0 || Anm_IsChannelFlag2(a) != 0; }
// An actor without a control record counts as a computer player, so a false result also guarantees
// that control may be dereferenced.
bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex == -1; }
bool InDribble(const COURT_ACTOR* a)
{
    return a->moveState != nullptr && (a->moveState->moveFlags & MOVE_FLAG_HAND_MASK) == MOVE_FLAG_HAND_MASK;
}

float Slider(float v) { return Math_Clamp01OrZero(v); }

// Slot 14 gives that rating and any other slot gives 13. An actor without a game record rates 50.
int32_t RatingOf(COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    if (g == nullptr) return 50;
    return slot == 14 ? AI_GetRating14(g) : AI_GetRating13(g);
}

// The first token of a type in the clip the actor shows, and that clip's time.
const ANM_TOKEN* ChannelToken(COURT_ACTOR* a, int32_t type, float* time)
{
    const ANM_CLIP_SLOT* slot = a->instance != nullptr ? a->instance->slotA : nullptr;
    const ANM_CLIP* clip = slot != nullptr ? slot->clip : nullptr;
    // The time is written even when no token is found, and is 0 when the actor shows no clip.
    if (time != nullptr) *time = slot != nullptr ? slot->time : 0.0f;
    return clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
}

// The referees' record of the charge draw just made for the attacker's side.
const GAME_ROLL* RecentChargeRoll(const COURT_ACTOR* attacker)
{
    return Game_FindRecentRoll(CHARGE_FOUL_KIND, attacker != nullptr ? attacker->team : nullptr, Game_GetRollWindow(CHARGE_FOUL_KIND));
}

// Call it right after a successful roll: for a charge it looks up the recent roll of the
// attacker's team and passes that record on with the event.
void Report(COURT_ACTOR* attacker, COURT_ACTOR* defender, int32_t verdict)
{
    if (verdict == CHARGE_VERDICT_CHARGE)
        EVT_ChargingFoul(RecentChargeRoll(attacker), attacker, defender);
    else
        EVT_BlockingFoul(defender, attacker, 0);
}

void CollisionPairUpdate(COURT_ACTOR* actor)
{
    COLLISION_PARAMS* p = CollisionParams(actor);
    if (p->window.to > 0.0f) Mvs_StepRootOffsetByTime(actor, &p->window);
}

}  // namespace

TAKE_CHARGE_PARAMS* Mvs_GetTakeChargeParams(COURT_ACTOR* actor)
{
    return reinterpret_cast<TAKE_CHARGE_PARAMS*>(actor->moveState->params);
}

CHARGE_FALL_PARAMS* Mvs_GetChargeFallParams(COURT_ACTOR* actor)
{
    return reinterpret_cast<CHARGE_FALL_PARAMS*>(actor->moveState->params);
}

float Mvs_GetChargeCallChance(float slider, int32_t kind)
{
    return AI_EvalCurve(kind != 0 ? &kHitCallCurve : &kContactCallCurve, Slider(slider));
}

int32_t Mvs_FindFallRow(int32_t angle)
{
    // With a signed 16-bit angle some row matches, since the last bound is 32767; -1 needs a
    // larger value.
    for (int32_t r = 0; r < CHARGE_FALL_ROWS; ++r)
        if (kFallRows[r].bound >= angle) return r;
    return -1;
}

int32_t Mvs_FindSideHitRow(int32_t angle)
{
    for (int32_t r = 0; r < CHARGE_SIDE_HIT_ROWS; ++r)
        if (kSideHits[r].bound >= angle) return r;
    return -1;
}

int32_t Mvs_IsInTakeCharge(const COURT_ACTOR* actor)
{
    const uint32_t k = Move_ActorKind(actor);
    return k >= 0x26 && k <= 0x28 ? 1 : 0;
}

// ---- Clips ----

int32_t Mvs_BindChargeClips(NAME_HASH package)
{
    // Counts the clips found. A clip missing from the package stores null over whatever was bound
    // before, and the moves that need it then end as soon as they start.
    int32_t found = 0;
    for (int32_t r = 0; r < CHARGE_FALL_ROWS; ++r)
        found += (g_charge.fallClips[r] = Anm_FindClip(package, Hash_Narrow(kFallRows[r].clip))) != nullptr;
    found += (g_charge.fallClips[CHARGE_FALL_ROWS] = Anm_FindClip(package, Hash_Narrow(kCalledCharge.clip))) != nullptr;
    found += (g_charge.fallClips[CHARGE_FALL_ROWS + 1] = Anm_FindClip(package, Hash_Narrow(kCalledChargeMiss.clip))) != nullptr;
    for (int32_t r = 0; r < CHARGE_SIDE_HIT_ROWS; ++r)
        found += (g_charge.sideHitClips[r] = Anm_FindClip(package, Hash_Narrow(kSideHits[r].clip))) != nullptr;
    return found;
}

void Mvs_SetChargeFallClip(int32_t row, const ANM_CLIP* clip)
{
    // The two indexes past the angle rows are accepted as well; they set the called fall and the
    // stagger.
    if (row >= 0 && row < CHARGE_FALL_ROWS + 2) g_charge.fallClips[row] = clip;
}

void Mvs_SetSideHitClip(int32_t row, const ANM_CLIP* clip)
{
    if (row >= 0 && row < CHARGE_SIDE_HIT_ROWS) g_charge.sideHitClips[row] = clip;
}

void Mvs_ClearChargeClips() { g_charge = CHARGE_MODULE{}; }

// ---- The stance ----

float Mvs_PredictPathSide(COURT_ACTOR* attacker, COURT_ACTOR* defender, float t, VECTOR4* ahead)
{
    VECTOR4 a{}, d{}, p{};
    Actor_GetPosition(attacker, &a);
    Actor_GetPosition(defender, &d);
    Motion_PredictFloorPosition(&p, attacker, t);
    if (ahead != nullptr) *ahead = p;
    // The line runs from the attacker's present place to his predicted one, so a turn already
    // under way bends it toward where he is going.
    float ux = p.x - a.x, uz = p.z - a.z;
    float len = std::sqrt(ux * ux + uz * uz);
    // Written as a negated test so that a length that is not a number also falls back to the
    // facing instead of reaching the division.
    if (!(len > 0.0f)) {
        // Standing: his line runs along his facing.
        const ANGLE16 f = Anm_GetActorFacing(attacker);
        ux = Math_SinAngle16(f);
        uz = Math_CosAngle16(f);
        len = 1.0f;
    }
    // Right of the line (x' = x cos + z sin turned so +z is travel) counts positive.
    return ((d.x - a.x) * uz - (d.z - a.z) * ux) / len;
}

// Sets up the stance: picks the attacker, offers the body-up first, then either stands in the path
// or slides toward it. The contact callback goes in last, so a start that turned into a body-up
// leaves none behind.
void Mvs_TakeChargeStartFunction(COURT_ACTOR* actor)
{
    TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(actor);
    std::memset(p, 0, sizeof(*p));
    p->setTime = kNotSet;
    Lock(actor);
    // Decides once per stance whether a dribbler on the floor may set off the hit reaction: one
    // stance in ten, or each one in a drill with the flag. Mvs_TakeChargeContact reads it.
    p->fallAllowed = Drill_IsActive() && Drill_HasFlags(kDrillAlwaysFalls) ? 1 : (Rand_GlobalNextFloat() < 0.1f ? 1 : 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball's holder counts if he is a player; with a loose ball the defender's guard target
    // takes his place.
    COURT_ACTOR* attacker = ball != nullptr && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
    if (attacker == nullptr) attacker = Bhv_GetGuardTarget(actor);
    // The body-up starts another move on this actor, which takes over the parameters behind p, so
    // nothing below may run after it.
    if (Mvs_TryBodyUp(actor)) return;  // the stance ends there
    if (attacker != nullptr && attacker != actor) {
        const float d = Actor_GetDistToActor(actor, attacker);
        const float t = AI_EvalRamp(&kLookAhead, d);
        const float offset = Mvs_PredictPathSide(attacker, actor, t, nullptr);
        // 1 slides right, 0 slides left, and 2 means he is already close enough to the line to
        // hold his spot.
        int32_t side = offset > CHARGE_PATH_OFFSET ? 1 : offset < -CHARGE_PATH_OFFSET ? 0 : 2;
        // No slide for a defender already beaten (farther from his basket than the attacker) or too far off.
        if (AI_GetDistToOwnBasket(actor) > AI_GetDistToAttackBasket(attacker) || d > kFarAttacker) side = 2;
        if (side == 2) {
            PlayerMotion_SetWantedHeading(actor, Actor_GetAngleToActor(actor, attacker));
            Anm_StartScript(actor, CHARGE_SCRIPT_IN_PATH, 0);
        } else {
            // Half a turn from the attacker's heading to his basket, so the sliding defender faces
            // back up the expected route instead of at the attacker himself.
            PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>((Actor_GetAngleToTargetBasket(attacker) + 0x8000) & 0xFFFF));
            Anm_StartScript(actor, side == 0 ? CHARGE_SCRIPT_SLIDE_LEFT : CHARGE_SCRIPT_SLIDE_RIGHT, 0);
            ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0);
            const ANM_CLIP* clip = ch != nullptr ? Anm_GetChannelClip(ch) : nullptr;
            if (clip != nullptr && ch->rate > 0.0f) {
                const float now = Anm_GetChannelTime(ch);
                // Clip time over playback rate gives real seconds: 0.6 s of clip left at rate 1.2
                // lasts 0.5 s. The rate was tested above because it divides here.
                const float left = (clip->duration - now) / ch->rate;
                ANM_ROOT_SAMPLE r{};
                Anm_GetClipRootDelta(clip, &r, now, clip->duration);
                const float c = std::sqrt(r.x * r.x + r.z * r.z);
                // Past this test both divisors are positive: left by the first half, and c because
                // it exceeds an absolute value.
                if (left > 0.0f && c > std::fabs(offset)) {
                    VECTOR4 v = {r.x, 0.0f, r.z, 0.0f}, turned{};
                    Math_RotateAboutY(&turned, &v, Anm_GetActorFacing(actor));
                    const float k = -offset / c / left;
                    p->slideX = turned.x * k;
                    p->slideZ = turned.z * k;
                    p->slideTime = left;
                }
            }
        }
    } else {
        PlayerMotion_SetWantedHeading(actor, Anm_GetActorFacing(actor));
        Anm_StartScript(actor, CHARGE_SCRIPT_IN_PATH, 0);
    }
    if (actor->contact != nullptr) actor->contact->callback = Mvs_TakeChargeContact;
    EVT_DefenderAction(actor);
}

// Sets the time from which the defender counts as set, which decides between charge and block.
// Returns 0, changing nothing, for an actor who is not in the stance.
int32_t Mvs_SetChargeReadyTime(COURT_ACTOR* actor, int32_t immediate, int32_t, int32_t)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current != &MoveDesc_TakeCharge) return 0;
    TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(actor);
    // An immediate request is honoured just below 40 cm/s; a faster defender has to wait for his
    // clip.
    if (immediate != 0 && Motion_GetSpeed(actor) < 40.0f) {
        p->setTime = Gameplay_GetTime();
        return 1;
    }
    ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0);
    const ANM_CLIP* clip = ch != nullptr ? Anm_GetChannelClip(ch) : nullptr;
    // Without a clip, or with a stopped one, there is no arrival to compute, so he counts as set
    // now.
    if (clip == nullptr || !(ch->rate > 0.0f)) {
        p->setTime = Gameplay_GetTime();
        return 1;
    }
    const ANM_TOKEN* t = Anm_FindClipToken(clip, 43);
    // The type-43 token marks the moment; without it the segment's end, or the clip's when there
    // is no segment end, takes its place.
    const float end = t != nullptr ? t->time : std::fmin(clip->duration, ch->segmentEndTime > 0.0f ? ch->segmentEndTime : clip->duration);
    // With the token at 0.9, the channel at 0.5 and a rate of 2, he is set 0.2 s from now. A token
    // already passed gives a time in the past, so he is set at once.
    p->setTime = Gameplay_GetTime() + (end - Anm_GetChannelTime(ch)) / ch->rate;
    return 1;
}

void Mvs_TakeChargeUpdateFunction(COURT_ACTOR* actor)
{
    TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(actor);
    const float dt = TimerRoot_LastFrameTime();
    if (p->slideTime > 0.0f && dt > 0.0f) {
        // The last step is cut to the time left, so the total shift does not depend on frame rate.
        // With 0.05 s left and frames of 0.033 s, the steps are 0.033 and 0.017.
        const float step = std::fmin(dt, p->slideTime);
        Actor_TranslateXZ(actor, p->slideX * step, p->slideZ * step);
        p->slideTime -= step;
    }
    if (Game_GetPhase() != PHASE_LIVE) {
        StartStand(actor);
        return;
    }
    const float now = Gameplay_GetTime();
    // These requests are honoured only once he is set; until then the unset time keeps the
    // comparison false.
    if (now > p->setTime && actor->control != nullptr) {
        const int32_t a = actor->control->requestedMove;
        if (a == 96 || a == 98) {
            RunMoveSwitch(actor);
            return;
        }
    }
    if (p->setTime != kNotSet && now >= p->setTime + kStanceRelease) {
        // A user who keeps the button down stays locked, while a computer player is released 0.33
        // s after the set time. IsComputer must come first, since it covers a missing control
        // record. Pressing the button again later does not bring the lock back.
        const bool held = !IsComputer(actor) && Pad_IsActionHeld(actor->control->controllerIndex, kHoldButton) != 0;
        if (!held) Unlock(actor);
    }
}

void Mvs_TakeChargeEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    // Removed along with the stance, so later contacts do not come back to Mvs_TakeChargeContact
    // through this actor.
    if (actor->contact != nullptr) actor->contact->callback = nullptr;
    Anm_StopPlayerChannels(actor);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
}

// ---- Contact ----

int32_t Mvs_TakeChargeContact(COURT_ACTOR* defender, COURT_ACTOR* other, const VECTOR4* selfPush, const VECTOR4* otherPush)
{
    // The stance's contact callback. Returns 1 when the hit started a reaction and 0 when the
    // stance goes on. It can run many times in one stance, with impulse and verdict carried over
    // between calls.
    if (defender == nullptr || other == nullptr || defender->moveState == nullptr ||
        defender->moveState->current != &MoveDesc_TakeCharge)
        return 0;
    if (defender->team != nullptr && defender->team == other->team) return 0;
    VECTOR4 o{}, d{};
    Actor_GetPosition(other, &o);
    Actor_GetPosition(defender, &d);
    const int32_t toDefender = Math_Atan2ToAngle(d.x - o.x, d.z - o.z);
    // The attacker must be moving within 73 degrees of the line to the defender; brushing past or
    // backing away counts for nothing.
    if (Abs(Signed16(toDefender - Motion_GetVelocityHeading(other))) > kTravelCone) return 0;
    TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(defender);
    const bool dribbling = Move_ActorKind(other) == kKindDribble;
    const bool added = IsAirborne(other) || dribbling;
    // The impulse is the whole push the separation gives the pair.
    const float impulse = Contact_GetImpulse(selfPush, otherPush);
    // Push adds up over successive contacts, from airborne or dribble-move attackers alone. A
    // value that is not finite is dropped, as one such term would spoil the sum for the rest of
    // the stance.
    if (added && std::isfinite(impulse)) p->impulse += impulse;
    if (Mvs_IsShooting(other) == 0 && !dribbling) {
        // An airborne attacker who is neither shooting nor in the dribble move can knock the
        // defender down, but no foul is rolled.
        if (added && p->impulse > CHARGE_IMPULSE_LIMIT) {
            Mvs_StartChargeFall(defender, other, Actor_GetAngleToActor(defender, other), 0);
            return 1;
        }
        if (!added && Actor_GetHeldBall(other) != nullptr && InDribble(other) && p->fallAllowed &&
            (other->moveState == nullptr || (other->moveState->lock & MOVE_LOCK_LOCKED) == 0 || dribbling))
            return Mvs_ResolveStanceHit(other, defender, Gameplay_GetTime());
        return 0;
    }
    const float now = Gameplay_GetTime();
    // The verdict is fixed at the first qualifying touch, while the fall may come later when the
    // push passes the limit. A defender who becomes set between the two is still judged as
    // blocking.
    if (p->verdict == CHARGE_VERDICT_NONE) {
        p->verdict = CHARGE_VERDICT_BLOCK;
        const float mark = other->moveState != nullptr && other->moveState->recentMark != 0
                               ? Mvs_GetRecentMarkTime(other->moveState)
                               : kNoMarkTime;
        const int32_t ahead = Abs(Signed16(Actor_GetAngleToActor(defender, other) - Anm_GetActorFacing(defender)));
        // A charge needs all four: set before now, the attacker's mark later than the set time,
        // the referees' own test, and the attacker within 70 degrees of the defender's facing.
        // Otherwise the block stands.
        if (p->setTime < now && mark > p->setTime && Game_TestCharge(other, defender) && ahead <= kAheadCone)
            p->verdict = CHARGE_VERDICT_CHARGE;
    }
    // Too little push so far: the verdict is kept and the stance continues.
    if (!(p->impulse > CHARGE_IMPULSE_LIMIT)) return 0;
    // Both calls go through the foul roll (its rules and record).
    if (p->verdict == CHARGE_VERDICT_CHARGE) {
        if (Game_RollChance(other, CHARGE_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetChargeSlider(), 0)))
            Report(other, defender, CHARGE_VERDICT_CHARGE);
    } else if (Game_RollChance(defender, BLOCK_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetBlockingSlider(), 0))) {
        Report(other, defender, CHARGE_VERDICT_BLOCK);
    }
    Mvs_StartChargeFall(defender, other, Actor_GetAngleToActor(defender, other), 0);
    return 1;
}

int32_t Mvs_ResolveStanceHit(COURT_ACTOR* attacker, COURT_ACTOR* defender, float now)
{
    if (attacker == nullptr || defender == nullptr || defender->moveState == nullptr ||
        defender->moveState->current != &MoveDesc_TakeCharge)
        return 0;
    const TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(defender);
    int32_t called = 0;
    // An unset defender still has the largest float as his set time, so he lands in the blocking
    // branch.
    if (now > p->setTime) {
        if (Game_RollChance(attacker, CHARGE_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetChargeSlider(), 1)))
            called = CHARGE_VERDICT_CHARGE;
    } else if (Game_RollChance(defender, BLOCK_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetBlockingSlider(), 1))) {
        called = CHARGE_VERDICT_BLOCK;
    }
    // The rolls come first because the reaction replaces the stance and its set time. The call is
    // reported only once a reaction has started.
    if (!Mvs_StartChargeReaction(attacker, defender)) return 0;
    if (called != 0) Report(attacker, defender, called);
    return 1;
}

int32_t Mvs_StartChargeReaction(COURT_ACTOR* handler, COURT_ACTOR* defender)
{
    if (handler == nullptr || defender == nullptr || handler->moveState == nullptr || defender->moveState == nullptr)
        return 0;
    const bool usedDribble = (handler->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
    // The two-man collision is tried first: an attacker on the floor with his dribble used and no
    // recent mark, against a defender whose move is of the stance's kind. If no pair fits, the
    // separate reactions below take over.
    if (usedDribble && !IsAirborne(handler) && handler->moveState->recentMark == 0 && Move_ActorKind(defender) == TAKE_CHARGE_KIND &&
        Mvs_TryCollisionPair(handler, defender))
        return 1;
    if (Actor_GetHeldBall(handler) == nullptr) return 0;
    // The defender falls in either case; the handler braces only if his dribble was used, and
    // otherwise keeps his current move.
    Mvs_StartChargeFall(defender, handler, Actor_GetAngleToActor(defender, handler), 0);
    if (usedDribble) {
        Anm_ResetActorMotion(handler->motion);
        Unlock(handler);
        MVS_ResetActor(handler);
        Mvs_StartMove(handler, &MoveDesc_ChargeBrace);
    }
    return 1;
}

// ---- Falls ----

void Mvs_StartChargeFall(COURT_ACTOR* victim, COURT_ACTOR* other, int32_t hitAngle, int32_t chargeFlag)
{
    if (victim == nullptr || victim->moveState == nullptr) return;
    MVS_ResetActor(victim);
    uint32_t words[MOVE_PARAM_WORDS] = {};
    CHARGE_FALL_PARAMS* p = reinterpret_cast<CHARGE_FALL_PARAMS*>(words);
    p->hitAngle = hitAngle;
    p->chargeFlag = chargeFlag;
    // Not above zero, so the update leaves the height alone until Mvs_ChargeLanding sets a length.
    p->smoothLength = -1.0f;
    if (chargeFlag != 0) {
        // A victim rated 50, which is also the value without a game record, gets 0.4.
        p->fallChance = Math_InterpolateKeys(kFallChance, 5, static_cast<float>(RatingOf(victim, 14)));
        float t = 0.0f;
        const ANM_TOKEN* token = other != nullptr ? ChannelToken(other, 94, &t) : nullptr;
        // The hitter's clip must be within 0.175 s of its type-94 token, before or after, for a
        // charge to be rolled. A called charge raises the chance to 1, which selects the called
        // fall over the stagger.
        if (token != nullptr && std::fabs(t - token->time) <= kTokenWindow) {
            const float diff = static_cast<float>(RatingOf(victim, 14) - RatingOf(other, 13));
            const float chance = AI_EvalCurve(&kCollisionCharge, diff) * Slider(GameSettings_GetChargeSlider());
            if (Game_RollChance(other, CHARGE_FOUL_KIND, chance)) {
                EVT_ChargingFoul(RecentChargeRoll(other), other, victim);
                p->fallChance = 1.0f;
            }
        }
    }
    Mvs_StartMoveWithParams(victim, &MoveDesc_ChargeFall, words);
    if (chargeFlag == 0) {
        Rumble_PlayPreset(victim, 1);
        if (other != nullptr) Rumble_PlayPreset(other, 1);
    }
}

void Mvs_StartChargeFallToward(COURT_ACTOR* victim, COURT_ACTOR* other, int32_t chargeFlag)
{
    if (victim == nullptr || other == nullptr) return;
    Mvs_StartChargeFall(victim, other, Actor_GetAngleToActor(victim, other), chargeFlag);
}

void Mvs_ChargeFallStartFunction(COURT_ACTOR* actor)
{
    CHARGE_FALL_PARAMS* p = Mvs_GetChargeFallParams(actor);
    const FALL_ROW* row = nullptr;
    const ANM_CLIP* clip = nullptr;
    int32_t facing = Anm_GetActorFacing(actor);
    if (p->chargeFlag != 0) {
        const bool back = Rand_GlobalNextFloat() < p->fallChance;
        row = back ? &kCalledCharge : &kCalledChargeMiss;
        clip = g_charge.fallClips[CHARGE_FALL_ROWS + (back ? 0 : 1)];
        // Called falls are turned to a fixed court heading; ordinary ones keep the present facing,
        // so the turn passed to the animation comes out as 0.
        facing = (Actor_GetAngleToOffenseBasket(actor) + 0x8000) & 0xFFFF;  // away from the basket under attack
    } else {
        const int32_t r = Mvs_FindFallRow(Signed16(Anm_GetActorFacing(actor) - p->hitAngle));
        if (r >= 0) {
            row = &kFallRows[r];
            clip = g_charge.fallClips[r];
        }
    }
    // Released before the fall plays, and only when what he holds is the game ball.
    if (BALL_RECORD* ball = Actor_GetHeldBall(actor); ball != nullptr && ball == Ball_GetGameBall()) Ball_Release(ball, 7);
    p->followUp = row != nullptr ? row->followUp : 0;
    p->smoothLength = -1.0f;
    Anm_StopPlayerChannels(actor);
    EVT_FallCue(actor);
    if (actor->contact != nullptr) {
        // Mvs_ChargeEndFunction takes the anchor flag off again and has the contact radius updated
        // after this doubling.
        actor->contact->flags |= CONTACT_FLAG_ANCHORED;
        actor->contact->radius *= 2.0f;
        Actor_NotePlaceWritten();
    }
    if (clip == nullptr) {
        // Nothing to play: the fall is over at once (no get-up without a fall).
        Mvs_DefaultAnimOver(actor);
        return;
    }
    Lock(actor);
    // A clip here means a row was chosen too, so row may be dereferenced.
    Anm_PlayActorAnim(actor, clip, 0.0f, 0.0f, row->rate, Signed16(facing - Anm_GetActorFacing(actor)), 1, 0);
}

void Mvs_ChargeFallUpdateFunction(COURT_ACTOR* actor)
{
    CHARGE_FALL_PARAMS* p = Mvs_GetChargeFallParams(actor);
    if (!(p->smoothLength > 0.0f) || actor->motion == nullptr) return;
    p->smoothTime += TimerRoot_LastFrameTime();
    // Clamped at 1, so after the settle the height is written as heightStart less heightSpan,
    // which is 0, and the body is held on the floor for the rest of the move.
    const float c = std::fmin(p->smoothTime / p->smoothLength, 1.0f);
    // A smooth ease with no jerk at either end. From 30 cm over 0.2 s: after 0.05 s c is 0.25, the
    // eased share 0.156 and the height about 25.3; after 0.1 s it is 15.
    p->smoothValue = p->heightStart - c * c * (3.0f - 2.0f * c) * p->heightSpan;
    actor->motion->current.position.y = p->smoothValue;
    Actor_NotePlaceWritten();
}

// Starts the settle that Mvs_ChargeFallUpdateFunction carries out. Other moves are ignored, since
// their parameter words mean something else. A second call restarts the settle from the height
// reached.
void Mvs_ChargeLanding(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->motion == nullptr) return;
    if (actor->moveState->current != &MoveDesc_ChargeFall) return;
    CHARGE_FALL_PARAMS* p = Mvs_GetChargeFallParams(actor);
    // The body settles from where the clip's landing finds it onto the floor.
    p->heightStart = actor->motion->current.position.y;
    p->heightSpan = p->heightStart;
    p->smoothTime = 0.0f;
    p->smoothLength = kChargeLandingSettle;
}

void Mvs_ChargeAnimationOverFunction(COURT_ACTOR* actor)
{
    // Read before the get-up starts, because the new move may take over the parameters.
    const int32_t followUp = Mvs_GetChargeFallParams(actor)->followUp;
    Unlock(actor);
    if (actor->moveState->current == &MoveDesc_ChargeFall && followUp > 0) {
        Mvs_StartGetUp(actor, followUp);
        return;
    }
    Mvs_DefaultAnimOver(actor);
}

// Shared by fall, brace and side hit, so it also clears an anchor flag that the latter two did not
// set themselves. The default end runs last, after the lock and channels are cleared.
void Mvs_ChargeEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    Mvs_SetWaitTime(actor, 0.0f);
    if (actor->contact != nullptr) {
        actor->contact->flags |= CONTACT_FLAG_BALL;
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    }
    Contact_UpdateRadius(actor);
    Anm_StopPlayerChannels(actor);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_ChargeBraceStartFunction(COURT_ACTOR* actor)
{
    Mvs_GetChargeFallParams(actor)->followUp = 0;
    // Without the ball there is nothing to brace with: no lock and no script.
    if (Actor_GetHeldBall(actor) == nullptr) return;
    Lock(actor);
    Anm_StartScript(actor, CHARGE_SCRIPT_BRACE, 0);
}

void Mvs_ChargeReactionUpdateFunction(COURT_ACTOR* actor)
{
    if (actor->control != nullptr) actor->control->stateBits &= ~kClearControlBits;
    float t = 0.0f;
    const ANM_TOKEN* token = ChannelToken(actor, 34, &t);
    // Once the clip is past its type-34 token the actor may leave for his requested move. This is
    // tried each frame until a move takes over; without the token the reaction lasts until its
    // animation is over.
    if (token != nullptr && t > token->time) RunMoveSwitch(actor);
}

void Mvs_StartSideHit(COURT_ACTOR* victim, COURT_ACTOR* hitter, int32_t hitAngle)
{
    if (victim == nullptr || victim->moveState == nullptr) return;
    const uint32_t k = Move_ActorKind(victim);
    // An actor already in the stance or in a reaction of these kinds is not hit again.
    if ((k >= 0x26 && k <= 0x28) || k == 0x35 || k == 0x36) return;
    const float height = victim->motion != nullptr ? victim->motion->current.position.y : 0.0f;
    // The height limit grows with the actor's scale, so tall and short players are refused at the
    // same relative height.
    if (height > CHARGE_SIDE_HIT_HEIGHT * victim->scale) return;
    Anm_ResetActorMotion(victim->motion);
    MVS_ResetActor(victim);
    uint32_t words[MOVE_PARAM_WORDS] = {};
    // Here hitAngle already holds the facing less the hit heading, whereas a charge fall stores
    // the heading and subtracts later. Mvs_SideHitStartFunction therefore looks up its row
    // directly.
    reinterpret_cast<CHARGE_FALL_PARAMS*>(words)->hitAngle = Signed16(Anm_GetActorFacing(victim) - hitAngle);
    reinterpret_cast<CHARGE_FALL_PARAMS*>(words)->smoothLength = -1.0f;
    Mvs_StartMoveWithParams(victim, &MoveDesc_SideHit, words);
    Rumble_PlayPreset(victim, 1);
    if (hitter != nullptr) Rumble_PlayPreset(hitter, 1);
}

void Mvs_SideHitStartFunction(COURT_ACTOR* actor)
{
    Anm_StopPlayerChannels(actor);
    CHARGE_FALL_PARAMS* p = Mvs_GetChargeFallParams(actor);
    const int32_t r = Mvs_FindSideHitRow(p->hitAngle);
    const ANM_CLIP* clip = r >= 0 ? g_charge.sideHitClips[r] : nullptr;
    if (clip == nullptr) {
        Mvs_DefaultAnimOver(actor);
        return;
    }
    Lock(actor);
    p->followUp = kSideHits[r].followUp;
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    // On the floor he keeps the ball. In the air it flies out along his facing at 243.84 to 426.72
    // cm/s with 152.4 to 304.8 cm/s upward.
    if (ball != nullptr && IsAirborne(actor)) {
        Ball_Release(ball, 3);
        const ANGLE16 f = Anm_GetActorFacing(actor);
        const float speed = 243.84f + 182.88f * Rand_GlobalNextFloat();
        const VECTOR4 v = {Math_SinAngle16(f) * speed, 152.4f + 152.4f * Rand_GlobalNextFloat(), Math_CosAngle16(f) * speed, 0.0f};
        if (ball->physics != nullptr) Ball_SetVelocity(ball->physics, &v);
        EVT_BallReleased(ball, actor, 0.01f, 0.0f, nullptr, 0);
    }
    // Play begins at the type-33 token, skipping the lead-in before it; without one it begins at
    // 0.
    const ANM_TOKEN* start = Anm_FindClipToken(clip, 33);
    Anm_PlayActorAnim(actor, clip, start != nullptr ? start->time : 0.0f, 0.0f, 1.2f, 0, 0, 0);
}

// ---- Collision pairs ----

void Mvs_InitCollisionPairs()
{
    // Resolves the sets and measures where each places its partner at time 0. Run it before any
    // collision is tried, as unresolved rows are skipped.
    for (COLLISION_ROW& row : g_collisionRows) {
        row.resolved = Anm_FindClipSet(0, Hash_Narrow(row.set));
        row.angle = 0;
        row.distance = 0.0f;
        row.tokenTime = 0.0f;
        if (row.resolved == nullptr || row.resolved->count < 2) continue;
        const ANM_CLIP* lead = Anm_ClipSetClip(row.resolved, 0);
        const ANM_CLIP* partner = Anm_ClipSetClip(row.resolved, 1);
        ANM_ROOT_SAMPLE a{}, b{};
        Anm_SampleClipRoot(lead, 0.0f, &a);
        Anm_SampleClipRoot(partner, 0.0f, &b);
        const float dx = b.x - a.x, dz = b.z - a.z;
        // Angle 0 lies along +z: a partner 90 cm ahead gives angle 0 and distance 90, and one 90
        // cm along +x gives 16384.
        row.angle = Math_Atan2ToAngle(dx, dz);
        row.distance = std::sqrt(dx * dx + dz * dz);
        if (const ANM_TOKEN* t = Anm_FindClipToken(lead, 94)) row.tokenTime = t->time;
    }
}

int32_t Mvs_TryCollisionPair(COURT_ACTOR* attacker, COURT_ACTOR* defender)
{
    // Two actors without a team compare equal and are refused like team-mates.
    if (attacker == nullptr || defender == nullptr || attacker->team == defender->team) return 0;
    const uint64_t flags = defender->moveState->moveFlags;
    VECTOR4 a{}, d{};
    Actor_GetPosition(attacker, &a);
    Actor_GetPosition(defender, &d);
    const int32_t heading = Anm_GetActorFacing(attacker);
    int32_t best = -1;
    float bestDistance = kCollisionReach;
    for (int32_t r = 0; r < CHARGE_COLLISION_ROWS; ++r) {
        const COLLISION_ROW& row = g_collisionRows[r];
        if (row.resolved == nullptr) continue;
        // Rows for a defender in the air (move flag bit 2) and on the floor (bit 1).
        if ((row.rootKind21 != 0) != ((flags & 0x4u) != 0)) continue;
        const ANGLE16 h = static_cast<ANGLE16>((heading + row.angle) & 0xFFFF);
        // Where the defender would have to stand for this set, seen from the attacker. With a row
        // of angle 0 and distance 90, an attacker at the origin facing +z and a defender at z 120,
        // the miss is 30 cm and the row qualifies.
        const float px = a.x + Math_SinAngle16(h) * row.distance, pz = a.z + Math_CosAngle16(h) * row.distance;
        const float dist = std::sqrt((px - d.x) * (px - d.x) + (pz - d.z) * (pz - d.z));
        // The reach shrinks to the best miss so far, starting from 60.96 cm; on a tie the later
        // row wins.
        if (dist <= bestDistance) {
            bestDistance = dist;
            best = r;
        }
    }
    if (best < 0) return 0;
    const COLLISION_ROW& row = g_collisionRows[best];
    COURT_ACTOR* both[2] = {attacker, defender};
    for (COURT_ACTOR* x : both) {
        Unlock(x);
        Mvs_StartMove(x, &MoveDesc_ChargeCollisionPair);
        Lock(x);
    }
    SYNC_PAIRED_PLAY play{};
    play.set = row.resolved;
    play.actors[0] = attacker;
    play.actors[1] = defender;
    play.count = 2;
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    // Above 0, so both actors take this scale while the set plays.
    play.scale = 1.0f;
    play.heading = Anm_GetActorFacing(defender);
    SyncAnim_StartSet(&play);
    if (defender->motion != nullptr) defender->motion->current.position.y = 0.0f;
    Actor_NotePlaceWritten();
    for (int32_t i = 0; i < 2; ++i) {
        COURT_ACTOR* x = both[i];
        if (x->contact != nullptr) x->contact->flags |= CONTACT_FLAG_ANCHORED;
        COLLISION_PARAMS* p = CollisionParams(x);
        // Cleared here because the move has no start function to do it and the words may hold an
        // earlier move's data.
        std::memset(p, 0, sizeof(*p));
        p->partner = both[1 - i];
        p->getUpVariant = row.getUpVariant;
    }
    COLLISION_PARAMS* ap = CollisionParams(attacker);
    // The last value is the time of the set's type-94 token but at least 0.1 s, so a row without a
    // token still gets a window of some length.
    ap->window = MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f,
                                  std::fmax(row.tokenTime, 0.1f)};
    EVT_FallCue(attacker);
    EVT_FallCue(defender);
    return 1;
}

void Mvs_TakeChargeCollisionEndMoveFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Mvs_AllowRedribble(actor);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Tokens ----

void Mvs_ChargeKnockBall(COURT_ACTOR* actor)
{
    if (actor == nullptr || Actor_GetHeldBall(actor) == nullptr) return;
    // A holder who is on the floor and not in a charge reaction keeps the ball.
    if (Move_ActorKind(actor) == CHARGE_REACTION_KIND || IsAirborne(actor)) Mvs_KnockBallLoose(actor);
}

void Mvs_ChargeGetUpToken(COURT_ACTOR* actor)
{
    // Acts only once play has stopped; in live play the token does nothing and the clip runs on.
    if (actor == nullptr || actor->moveState == nullptr || Game_GetPhase() == PHASE_LIVE) return;
    if (actor->moveState->current != &MoveDesc_ChargeCollisionPair) return;
    const int32_t variant = CollisionParams(actor)->getUpVariant;
    // The variant was copied out first, since either start may replace the pair's parameters. He
    // gets up by himself only if no help could be started.
    if (!Mvs_TryChargeHelp(actor, variant)) Mvs_StartGetUp(actor, variant);
}

// ---- The drive body-up ----

namespace {

constexpr CURVE_KEY kBodyUpSuccess[7] = {{-40.0f, 0.05f}, {-30.0f, 0.1f}, {-20.0f, 0.2f}, {-10.0f, 0.35f},
                                         {0.0f, 0.65f},   {20.0f, 0.85f}, {40.0f, 1.0f}};
constexpr RESPONSE_CURVE kEscapeCurve = {50.0f, 75.0f, 99.0f, 0.2f, 0.7f, 0.9f};
constexpr RESPONSE_CURVE kRecoveryCurve = {50.0f, 75.0f, 99.0f, 0.2f, 0.6f, 1.0f};
// Added to a computer attacker's rating by difficulty, 0 to 4: a rating of 70 is judged as 50 on
// the lowest and 100 on the highest.
constexpr float kSkillOffsets[5] = {-20.0f, 0.0f, 15.0f, 25.0f, 30.0f};
constexpr float kBodyUpReach = 320.04f;
constexpr float kBodyUpFarFromBasket = 487.68f;
constexpr float kBodyUpSpeed = 315.0f;
constexpr float kBodyUpContact = 76.2f;
constexpr float kStickHold = 0.1167f;
constexpr int32_t kBodyUpRows = 10;

// {dribble-hand side, set, rate, start, end, turn, push time (-1: the set's token 43), rating-gated}
struct BODY_UP_ROW {
    int32_t handSide;
    const char* set;
    float rate;
    float start;
    float end;
    int32_t turn;
    float pushTime;
    int32_t ratingGated;
};
// The right-hand rows mirror the left-hand ones. The last row of each half is open only to an
// attacker who outrates the defender.
constexpr BODY_UP_ROW kBodyUps[kBodyUpRows] = {
    {0, "bodyup_l_front", 1.1f, 0.0f, 1.0f, 0, -1.0f, 0},      {0, "bodyup_l_inside", 1.1f, 0.0f, 1.0f, -5461, -1.0f, 0},
    {0, "bodyup_l_outside", 1.1f, 0.0f, 1.0f, 5461, -1.0f, 0}, {0, "bodyup_l_wide", 1.1f, 0.0f, 1.0f, 10923, -1.0f, 0},
    {0, "bodyup_l_strong", 1.1f, 0.0f, 1.0f, 0, -1.0f, 1},     {1, "bodyup_r_front", 1.1f, 0.0f, 1.0f, 0, -1.0f, 0},
    {1, "bodyup_r_inside", 1.1f, 0.0f, 1.0f, 5461, -1.0f, 0},  {1, "bodyup_r_outside", 1.1f, 0.0f, 1.0f, -5461, -1.0f, 0},
    {1, "bodyup_r_wide", 1.1f, 0.0f, 1.0f, -10923, -1.0f, 0},  {1, "bodyup_r_strong", 1.1f, 0.0f, 1.0f, 0, -1.0f, 1},
};

struct BODY_UP_PARAMS {
    COURT_ACTOR* partner;
    // 1 on the attacker, whose update runs the whole pair; the defender's returns at once.
    int32_t attackerSide;
    float pushTime;
    int32_t escapes;
    // Seconds the stick has pointed forward without a break; any lapse puts it back to 0.
    float stickHeld;
    int32_t called;
    // The defender's place just after the set started, the point from which the foul test measures
    // the attacker.
    float contactX, contactZ;
};

BODY_UP_PARAMS* BodyUp(COURT_ACTOR* a) { return reinterpret_cast<BODY_UP_PARAMS*>(a->moveState->params); }

int32_t Rating(COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    if (g == nullptr) return 50;
    switch (slot) {
    case 6: return AI_GetRating06(g);
    case 20: return AI_GetRating20(g);
    default: return AI_GetRating21(g);
    }
}

float RatingDifference(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    // The mean of the defender's ratings 20 and 21 less the attacker's 6, so positive favours the
    // defender. With 80 and 70 against 85 it is -10, which the success keys turn into 0.35.
    return 0.5f * static_cast<float>(Rating(defender, 20) + Rating(defender, 21)) - static_cast<float>(Rating(attacker, 6));
}

}  // namespace

float Mvs_GetBodyUpSuccessChance(float difference) { return Math_InterpolateKeys(kBodyUpSuccess, 7, difference); }

// Checks whether the attacker is really driving at this defender: far enough from the basket,
// rated above 70 in slot 6, both hand flags set, dribble not yet used, within reach and fast
// enough. A locked attacker passes only in the dribble move.
int32_t Mvs_IsBodyUpDrive(COURT_ACTOR* a, COURT_ACTOR* d)
{
    if (a == nullptr || d == nullptr || a == d || a->moveState == nullptr || a->control == nullptr) return 0;
    if ((a->control->stateBits & 0x5u) == 0) return 0;
    if (Actor_GetDistToTargetBasket(a) < kBodyUpFarFromBasket || Rating(a, 6) <= 70) return 0;
    if (Game_GetPhase() == PHASE_DEAD_BALL) return 0;
    const MOVE_STATE* ms = a->moveState;
    if ((ms->moveFlags & MOVE_FLAG_HAND_MASK) != MOVE_FLAG_HAND_MASK || (ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0) return 0;
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0 && Move_ActorKind(a) != kKindDribble) return 0;
    if (Actor_GetDistToActor(a, d) > kBodyUpReach) return 0;
    if (Abs(Signed16(Actor_GetAngleToActor(d, a) - Anm_GetActorFacing(d))) > 18204) return 0;  // 100 degrees
    if (Abs(Signed16(Motion_GetVelocityHeading(a) - Actor_GetAngleToActor(a, d))) > 21845) return 0;  // 120 degrees
    return Motion_GetSpeed(a) >= kBodyUpSpeed ? 1 : 0;
}

int32_t Mvs_TryBodyUp(COURT_ACTOR* d)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* a = ball != nullptr ? ball->holder : nullptr;
    if (a == nullptr || a->kind != ACTOR_KIND_PLAYER || !Mvs_IsBodyUpDrive(a, d)) return 0;
    const int32_t handSide = (a->moveState->moveFlags & 0x1u) != 0 ? 0 : 1;
    const bool gatedOk = RatingDifference(d, a) < 0.0f;
    const int32_t rel = Signed16(Actor_GetAngleToActor(d, a) - Anm_GetActorFacing(d));
    // Four fifths of the attacker's bearing from the defender's facing. A bearing of 18204 (100
    // degrees) gives 14563 (80 degrees), which passes for hand side 0 and is refused for side 1.
    const int32_t turn = static_cast<int32_t>(static_cast<float>(rel) * 0.8f);
    // 60 degrees to the dribble hand's side, 90 to the other.
    const bool turnOk = handSide == 0 ? (turn >= -10923 && turn <= 16384) : (turn >= -16384 && turn <= 10923);
    if (!turnOk) return 0;
    const float feet = Actor_GetDistToActor(a, d) / 30.48f;
    int32_t best = -1;
    float bestFeet = 3.5f;
    const SYNC_ANIM_SET* bestSet = nullptr;
    for (int32_t r = 0; r < kBodyUpRows; ++r) {
        const BODY_UP_ROW& row = kBodyUps[r];
        if (row.handSide != handSide || (row.ratingGated && !gatedOk)) continue;
        const SYNC_ANIM_SET* set = Anm_FindClipSet(0, Hash_Narrow(row.set));
        if (set == nullptr || set->count < 2) continue;
        const float rowFeet = std::sqrt(set->entries[1].offsetX * set->entries[1].offsetX +
                                        set->entries[1].offsetZ * set->entries[1].offsetZ) / 30.48f;
        const float off = std::fabs(feet - rowFeet);
        // Picks the set whose authored spacing is closest to the real one, within 3.5 feet. On a
        // tie the later row wins, so an open gated row beats an equal one before it.
        if (off <= bestFeet) {
            bestFeet = off;
            best = r;
            bestSet = set;
        }
    }
    if (best < 0) return 0;
    const BODY_UP_ROW& row = kBodyUps[best];
    for (COURT_ACTOR* x : {a, d}) Unlock(x);
    Mvs_StartMove(a, &MoveDesc_BodyUpAttacker);
    Mvs_StartMove(d, &MoveDesc_BodyUpDefender);
    SYNC_PAIRED_PLAY play{};
    play.set = bestSet;
    play.actors[0] = a;
    play.actors[1] = d;
    play.count = 2;
    play.startTime = row.start;
    play.blendTime = 0.2f;
    play.speed = row.rate;
    play.heading = (Anm_GetActorFacing(a) + turn) & 0xFFFF;
    SyncAnim_StartSet(&play);
    const ANM_TOKEN* push = Anm_FindClipToken(Anm_ClipSetClip(bestSet, 0), 43);
    VECTOR4 at{};
    Actor_GetPosition(d, &at);
    // Filled in after both moves have started, since neither has a start function. Both sides
    // receive the same push time and contact point.
    for (int32_t i = 0; i < 2; ++i) {
        COURT_ACTOR* x = i == 0 ? a : d;
        Lock(x);
        BODY_UP_PARAMS* p = BodyUp(x);
        std::memset(p, 0, sizeof(*p));
        p->partner = i == 0 ? d : a;
        p->attackerSide = i == 0 ? 1 : 0;
        // Stays -1 when neither the row nor the set gives a time; then only an attacker marked to
        // escape can break away by stick.
        p->pushTime = row.pushTime >= 0.0f ? row.pushTime : (push != nullptr ? push->time : -1.0f);
        p->contactX = at.x;
        p->contactZ = at.z;
    }
    // A computer attacker's escape is drawn once at the start; a user has to wait for the push
    // time.
    if (IsComputer(a)) {
        const int32_t level = GameSettings_GetRecord()->difficulty;
        const float skill = kSkillOffsets[level < 0 ? 0 : level > 4 ? 4 : level];
        BodyUp(a)->escapes = Rand_GlobalNextFloat() < AI_EvalCurve(&kEscapeCurve, static_cast<float>(Rating(a, 6)) + skill) ? 1 : 0;
    }
    return 1;
}

void Mvs_BodyUpUpdateFunction(COURT_ACTOR* actor)
{
    BODY_UP_PARAMS* p = BodyUp(actor);
    if (!p->attackerSide) return;
    COURT_ACTOR* d = p->partner;
    const ANM_CLIP_SLOT* slot = actor->instance != nullptr ? actor->instance->slotA : nullptr;
    const float t = slot != nullptr ? slot->time : 0.0f;
    // From the push time, or from the start for an attacker marked to escape, holding the stick
    // above 0.4 and within 60 degrees of his facing for 0.1167 s breaks him out.
    if ((p->pushTime >= 0.0f && t >= p->pushTime) || p->escapes) {
        const CONTROL_RECORD* c = actor->control;
        const bool onHeading = c != nullptr && c->desiredSpeed > 0.4f &&
                               Abs(Signed16(c->desiredHeading - Anm_GetActorFacing(actor))) < 10923;
        p->stickHeld = onHeading ? p->stickHeld + TimerRoot_LastFrameTime() : 0.0f;
        if (p->stickHeld >= kStickHold) {
            StartStand(actor);
            // The partner may have left the pair already, so his current move is checked. He
            // recovers by a draw on his ratings; otherwise his clip plays on. The return matters,
            // since p no longer describes a body-up.
            if (d != nullptr && d->moveState != nullptr && d->moveState->current == &MoveDesc_BodyUpDefender &&
                Rand_GlobalNextFloat() < AI_EvalCurve(&kRecoveryCurve, 0.5f * static_cast<float>(Rating(d, 20) + Rating(d, 21))))
                StartStand(d);
            return;
        }
    }
    // One foul decision per body-up, no sooner than 0.8 s in. While the attacker is more than 76.2
    // cm from the contact point, called stays 0 and the test repeats next frame.
    if (Game_GetPhase() == PHASE_LIVE && !p->called && d != nullptr &&
        actor->moveState->timeInMove >= std::fmax(p->pushTime, 0.8f)) {
        VECTOR4 at{};
        Actor_GetPosition(actor, &at);
        const float dx = at.x - p->contactX, dz = at.z - p->contactZ;
        if (dx * dx + dz * dz <= kBodyUpContact * kBodyUpContact) {
            p->called = 1;
            const bool success = Rand_GlobalNextFloat() < Mvs_GetBodyUpSuccessChance(RatingDifference(d, actor));
            bool charged = false;
            if (success && Game_RollChance(actor, CHARGE_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetChargeSlider(), 1))) {
                Report(actor, d, CHARGE_VERDICT_CHARGE);
                charged = true;
            }
            // The block is rolled when the defender did not succeed, and also when he did but the
            // charge was not called.
            if (!charged && Game_RollChance(d, BLOCK_FOUL_KIND, Mvs_GetChargeCallChance(GameSettings_GetBlockingSlider(), 1)))
                Report(actor, d, CHARGE_VERDICT_BLOCK);
        }
    }
    const int32_t a = actor->control != nullptr ? actor->control->requestedMove : 0;
    // Requests are looked at after the foul test, so leaving for a shot on this frame does not
    // skip the call.
    if (Ctrl_IsGroupSCommand(a)) {
        Unlock(actor);
        Mvs_StartMoveWithParams(actor, &MoveDesc_ShotStart, nullptr);
    } else if (Ctrl_IsGroupPCommand(a)) {
        RunMoveSwitch(actor);
    }
}

// Runs for each side separately. The default end comes last, after the paired animation, the
// anchor and the lock are released.
void Mvs_BodyUpEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    BodyUp(actor)->called = 0;
    if (actor->contact != nullptr) {
        actor->contact->callback = nullptr;
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    }
    SyncAnim_EndActor(actor);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
