/*
 * Carries a drive to the basket from the choice of finish to the release of the ball.
 * Mvs_TrySelectDriveFinish turns the shot request into a clip and may tie a nearby defender to the
 * shooter. Mvs_ShotUpdate then steps the finish, handling further defenders, hand targets, a pass
 * out, a foul and an in-air adjustment, until Mvs_ReleaseLayup or Mvs_ReleaseDunk lets the ball
 * go. The single g_drive record holds the contact group and hand targets, so it describes one
 * shooter at a time. Mvs_InitShotHands must fill in the hand bones before they are read.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/shotrelease.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/syncmove.h"

#include <bit>
#include <cmath>
#include <utility>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotclip.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/anmtoken.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/basket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/dunkattempt.h"
#include "basketball/code/ai/drill_chal.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kKind4F = 0x4Fu << MOVE_KIND_SHIFT;
constexpr float kDriveRange = 579.12f;  // 19 ft
constexpr float kMovingLayupNear = 259.08f, kMovingLayupFar = 609.6f;
// Angles count 65536 to the full turn, so 60 degrees is 65536 / 6, rounded to 10923. The other
// angle limits here use the same scale.
constexpr int32_t kStraightLayupTurn = 10923;  // 60 degrees
constexpr float kJumpShotBeyond = 243.84f;
constexpr float kPostDunkChance = 0.5f;
constexpr float kDriftLimit = 10.0f * 2.54f * 12.0f;  // 10 ft
// StepDrift takes kDriftLimit off this, so the drift ends at 1310.64 - 304.8 = 1005.84 from
// mid-court.
constexpr float kDriftLine = 1310.64f;
constexpr float kDriftSpeed = 24.0f * 12.0f * 2.54f;  // 24 ft/s
constexpr float kContactDistance = 36.0f * 2.54f;
constexpr float kFastTravel = 121.92f, kFastSpeed = 300.0f;
constexpr float kLayupContactRange = 106.68f;
constexpr float kRimFar = 91.44f;
constexpr float kFarDunkChance = 0.1f;
constexpr int32_t kContactStateReleased = 8;
constexpr int32_t kContactStateClose = 15;
constexpr float kContactDefenderTime = 1.3f;
constexpr float kKeepWithoutBall = 3.0f;
constexpr float kAdjustHeight = 18.288f;
constexpr float kAdjustLow = 0.1f, kAdjustHigh = 0.85f;
constexpr float kAdjustSkill = 66.0f;
constexpr float kAdjustArm = 0.8f;
constexpr int32_t kAdjustQuadrantTurn = 4551;  // 25 degrees
constexpr int32_t kAdjustFacing = 14564;       // 80 degrees
constexpr int32_t kAdjustSide = 7282;          // 40 degrees
constexpr int32_t kAdjustBack = 25486;         // 140 degrees
constexpr int32_t kLineCone = 8192;            // 45 degrees
constexpr float kAdjustBlockerReach = 121.92f;  // cm
constexpr RESPONSE_CURVE kContactFoulCurve = {0.5f, 1.0f, 1.5f, 0.1f, 0.15f, 0.2f};
constexpr int32_t kRowContactShot = 652;
constexpr int32_t kRowUnderBasket = 653;
constexpr uint32_t kClipHolding = 0x2000F000u;
constexpr uint32_t kClipKeepsShooter = 0x10u;
constexpr uint32_t kUserPlayerFlag2 = 0x2u;
constexpr uint64_t kFlagHold8000 = MOVE_FLAG_ACTION_8000;
constexpr uint64_t kFlagHandWindows = 0x10000u;
constexpr uint64_t kSideFlagB = 0x80000u, kSideFlagA = 0x100000u;

// The in-air adjustment's alternatives {clip row, allow bits: 1 one side, 2 the other, 8 back}.
struct ADJUST_ALT {
    const char* script;
    uint32_t allow;
};
constexpr ADJUST_ALT kAdjustAlts[3] = {
    {"shot_adjust_side_1", 0x1u}, {"shot_adjust_side_2", 0x2u}, {"shot_adjust_back_1", 0x8u}};

// While the named clip plays between start and end, the marked hands are pinned to the shared
// targets. Mvs_ShotUpdate applies this only while the actor holds the ball.
struct SHOT_HAND_HOLD {
    const ANM_CLIP* clip;
    float start, end;
    int32_t left, right, disabled;
};

// Index 0 of bones and targets goes with limb 1 in Mvs_SetLimbTarget and index 1 with limb 0. The
// crossing is the same throughout and must be kept.
struct SHOT_HANDS {
    int32_t bones[2];  // left, right
    VECTOR4 targets[2];
    float blend[2];
    float fade;
    // Mvs_UpdateShotHands does nothing while this is 0. Mvs_SetRimTarget turns it on and
    // Mvs_InitShotHands turns it off.
    int32_t on;
    // Makes the targets follow the hand joints while the ball is held. Whether the two hands have
    // separate time windows is decided by kFlagHandWindows, not by this.
    int32_t useWindows;
    SHOT_HAND_HOLD holds[4];
    int32_t holdCount;
};

struct DRIVE_STATE {
    SHOT_CONTACT_GROUP group;
    SHOT_HANDS hands;
    // The actor whose hand joints were read last. Mvs_ReleaseDunk lets go of his limb targets and
    // then clears this.
    COURT_ACTOR* previousDunker;
};
DRIVE_STATE g_drive;

// Wraps an angle difference into -32768 to 32767, so the sign tells the shorter way round: 40000
// becomes -25536.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
float Dt() { return TimerRoot_LastFrameTime(); }
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool Active(COURT_ACTOR* a) { return IsPlayer(a) && Actor_IsPlayerAnimating(a) != 0; }
SHOT_PARAMS* P(COURT_ACTOR* a) { return Mvs_GetShotParams(a); }
ANIM_CHANNEL* C0(COURT_ACTOR* a) { return Anm_GetPlayerChannel(a, 0); }
// Channel 0 comes first and the actor's own instance is the fallback. The result is null when
// neither has a clip.
const ANM_CLIP* Clip0(COURT_ACTOR* a)
{
    ANIM_CHANNEL* c = C0(a);
    if (c != nullptr && Anm_GetChannelClip(c) != nullptr) return Anm_GetChannelClip(c);
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}
float ClipTime0(COURT_ACTOR* a)
{
    ANIM_CHANNEL* c = C0(a);
    if (c != nullptr && c->script != nullptr) return Anm_GetChannelTime(c);
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}

VECTOR4 Basket(const COURT_ACTOR* a)
{
    VECTOR4 b;
    Actor_GetTargetBasketPosition(&b, a);
    return b;
}
VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    return p;
}
float HorizontalDistance(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
void SetMoveDone(COURT_ACTOR* a)
{
    if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
}

// A player without a game record is rated 50, so rating tests on him still give an answer.
int32_t Rating(COURT_ACTOR* a, int32_t (*getter)(PLAYER_GAME_RECORD*))
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    return r != nullptr ? getter(r) : 50;
}

void PlayRow(COURT_ACTOR* a, int32_t row) { Anm_StartScript(a, row, 0); }
void PlayNamed(COURT_ACTOR* a, const char* name, int32_t n) { Anm_StartScript(a, PlayerMotion_ResolveScriptRow(name), n); }

// A package's clip on channel 0: the clip, its turn and speed.
void SetPackageClip(COURT_ACTOR* a, const SHOT_ROW* package)
{
    // Writes only the channel's fields and starts nothing. Each caller here follows it with
    // PlayRow, which starts the script on the channel prepared this way.
    ANIM_CHANNEL* c = C0(a);
    if (c == nullptr || package == nullptr) return;
    c->directClip = const_cast<ANM_CLIP*>(package->clip);
    c->directVariantSet = nullptr;
    c->intRegisters[3] = package->turn;
    c->baseRate = package->speed;
}

bool LockedElsewhere(const COURT_ACTOR* d)
{
    // An unlocked defender is free. A locked one is still free in move kinds 0x1F, 0x2F, 0x02 and
    // 0x24; in any other kind, or with no current move, he is taken.
    if (d->moveState == nullptr || (d->moveState->lock & MOVE_LOCK_LOCKED) == 0) return false;
    const int32_t k = d->moveState->current != nullptr ? static_cast<int32_t>(Move_KindOf(d->moveState->current->kind)) : -1;
    return k != 0x1F && k != 0x2F && k != 0x02 && k != 0x24;
}

bool InGroup(const COURT_ACTOR* d)
{
    // Entries can be null after a defender has left, so the loop runs over count and doesn't stop
    // at the first gap.
    for (int32_t i = 0; i < g_drive.group.count; ++i)
        if (g_drive.group.defenders[i] == d) return true;
    return false;
}

// The nearest opposing player to the point who may join the group.
COURT_ACTOR* NearestJoiner(COURT_ACTOR* shooter, const VECTOR4& spot)
{
    if (shooter->team == nullptr || shooter->team->opponent == nullptr) return nullptr;
    COURT_ACTOR* best = nullptr;
    // Starting from the contact distance builds the range limit into the search. Nobody beyond
    // 91.44 can win, and of two at the same distance the later in the list is taken.
    float bestD = kContactDistance;
    int32_t guard = 0;
    for (COURT_ACTOR* o = shooter->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        // Passes over defenders who are already in the group, hold a ball, play a partner move or
        // are locked in another move.
        if (InGroup(o) || Actor_GetHeldBall(o) != nullptr || Mvs_IsInContactPartnerMove(o) || LockedElsewhere(o)) continue;
        const float d = HorizontalDistance(Position(o), spot);
        if (d <= bestD) {
            bestD = d;
            best = o;
        }
    }
    return best;
}

bool ShotBeforeTakeoff(COURT_ACTOR* a, float window)
{
    const float t = ClipTime0(a);
    // Token 36 marks the take-off, and a negative time means the clip has none, so only the window
    // counts. With a window of 0.4 and the token at 0.3, time 0.35 is too late.
    const float t36 = Mvs_GetClipTokenTime(Clip0(a), 36);
    return t < window && (t36 < 0.0f || t < t36);
}

// An alternative of the shooter's contact package that no defender plays yet and whose window is
// still open before the take-off, with the spot the package's set gives its partner now (without a
// set: the shooter's own).
bool OpenAlternative(COURT_ACTOR* shooter, int32_t alt, VECTOR4* spot)
{
    const SHOT_CONTACT_GROUP& g = g_drive.group;
    // Tests the package and the range before alts is indexed, so callers may loop over the
    // alternatives even when no contact finish is set up.
    if (g.package == nullptr || alt < 0 || alt >= SHOT_CONTACT_DEFENDERS) return false;
    const SHOT_CONTACT_ALT& a = g.package->alts[alt];
    // altUsed holds the alternative plus one, the numbering used for the partners of a contact
    // set.
    for (int32_t i = 0; i < g.count; ++i)
        if (g.altUsed[i] == alt + 1) return false;
    if (a.clip == nullptr || !ShotBeforeTakeoff(shooter, a.window)) return false;
    *spot = Position(shooter);
    if (g.package->contactSet != nullptr) {
        // The call takes the shooter's place as input and writes its result through spot, so the
        // input is copied to keep the two apart.
        const VECTOR4 at = *spot;
        int32_t heading = 0;
        Anm_GetPairedClipPlacement(g.package->contactSet, Anm_GetActorFacing(shooter), ClipTime0(shooter), &at, alt + 1, shooter->scale,
                                   spot, &heading, nullptr);
    }
    return true;
}

// A shooting contact: logged as the pair's contact, and judged by the referees as a shooting foul
// by the defender, a light one (a finish played with a protecting arm) at a quarter of the weight.
void PostContactEvent(COURT_ACTOR* shooter, COURT_ACTOR* other)
{
    EVT_Contact(shooter, other, 4, 0);
    EVT_Collision(shooter, other, 4, Mvs_IsChannelFlag4Or2Held(shooter) != 0 ? 0.25f : 1.0f, 0);
}

// The in-air adjustment, at most once a shot.
void TryInAirAdjustment(COURT_ACTOR* a, SHOT_PARAMS* p)
{
    // Tried on each shot update until something triggers it. Only then is adjustmentUsed set, so a
    // failed test here leaves the chance open for later.
    if (p->adjustmentUsed != 0 || Game_GetPhase() != PHASE_LIVE) return;
    ANIM_CHANNEL* c = C0(a);
    const ANIM_ROOT_RECORD* r = c != nullptr ? c->rootRecord : nullptr;
    if (r == nullptr || !(r->heightOffset > kAdjustHeight) || !(r->airborneDuration > 0.0f)) return;
    // Share of the flight already done. A jump of 0.8 s can be adjusted from 0.08 s to 0.68 s.
    const float progress = r->airborneClock / r->airborneDuration;
    if (progress < kAdjustLow || progress > kAdjustHigh) return;
    // The mean of three ratings has to be above 66. Ratings 70, 65 and 66 average 67 and pass,
    // while three times 66 fails.
    const float skill = (Rating(a, AI_GetRating22) + Rating(a, AI_GetRating04) + Rating(a, AI_GetRating05)) / 3.0f;
    if (!(skill > kAdjustSkill)) return;
    const int32_t toBasket = Actor_GetAngleToTargetBasket(a);
    int32_t push = 0;
    bool trigger = false;
    if (IsUser(a)) {
        const int32_t controller = a->control->controllerIndex;
        const float m = Pad_GetActionStickMagnitude(controller, 5);
        const int32_t angle = Pad_GetActionStickWorldAngle(controller, 5);
        int32_t startAngle = 0;
        const int32_t startQuadrant = Mvs_GetShotStickQuadrant(a, &startAngle);
        // For a shot begun in quadrant 5, action 11 must have been let go. For the others the push
        // has to reach 0.8 in a different quadrant and at least 25 degrees from the starting
        // angle, so a stick still held where the shot began doesn't count.
        bool armed;
        if (startQuadrant == 5)
            armed = Pad_IsActionHeld(controller, 11) == 0;
        else
            armed = m < kAdjustArm ||
                    (Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(toBasket), static_cast<ANGLE16>(angle)) != startQuadrant &&
                     std::abs(Signed16(angle - startAngle)) >= kAdjustQuadrantTurn);
        trigger = armed && m >= kAdjustArm;
        push = angle;
    } else {
        // Angle 0 or half a turn, whichever points down the court in the attacking direction.
        const int32_t axis = Actor_GetAttackDirection(a) >= 0 ? 0 : 0x8000;
        // A computer finisher turns away from a blocker in the air right in front of him, and a
        // rated one from a crowd of them.
        int32_t airborne = 0, airborneClose = 0, guard = 0;
        if (a->team != nullptr && a->team->opponent != nullptr)
            for (COURT_ACTOR* o = a->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
                const ANM_CLIP* oc = Clip0(o);
                if (oc == nullptr || (oc->attribute & 0x380u) == 0 || !Actor_IsWithinLineAngle(a, o, kLineCone)) continue;
                // Counted only if the opponent's clip has one of the 0x380 attribute bits and he
                // is within 45 degrees of the line. The close count also needs him within 121.92.
                ++airborne;
                if (Actor_GetDistToActor(a, o) <= kAdjustBlockerReach) ++airborneClose;
            }
        trigger = airborneClose > 0 ||
                  (std::abs(Signed16(Anm_GetActorFacing(a) - axis)) <= kAdjustFacing && Rating(a, AI_GetRating06) >= 90 &&
                   airborne >= 3);
        // The push points straight behind the way he faces. Facing the basket gives an offset of
        // half a turn, which means the back clip with a rating of 86 or more and the second side
        // clip below that.
        push = Anm_GetActorFacing(a) + 0x8000;
    }
    if (!trigger) return;
    // Angle of the push from the direction of the basket. Up to 40 degrees counts as toward it and
    // asks for no new clip; from 140 degrees a player rated 86 or more goes back, and the rest go
    // to the side given by the sign.
    const int32_t off = Signed16(push - toBasket);
    uint32_t want;
    if (std::abs(off) <= kAdjustSide) {
        want = 0;
    } else if (std::abs(off) >= kAdjustBack && Rating(a, AI_GetRating06) >= 86) {
        want = 0x8u;
    } else {
        want = off > 0 ? 0x1u : 0x2u;
    }
    // Set even when no clip is wanted, so a push toward the basket also uses up the one adjustment
    // and still pays the loss of quality below.
    p->adjustmentUsed = 1;
    if (want != 0) {
        int32_t seen = 0;
        const ADJUST_ALT* chosen = nullptr;
        // The k-th match replaces the choice with probability 1/k, which gives all matches equal
        // chances. The present table has one entry for each bit, so the first match stands. seen
        // goes up only for matches because the bit test comes first.
        for (const ADJUST_ALT& alt : kAdjustAlts)
            if ((alt.allow & want) != 0 && Rand_GlobalNextFloat() * static_cast<float>(++seen) < 1.0f) chosen = &alt;
        if (chosen != nullptr) PlayNamed(a, chosen->script, 0);
    }
    const float q = Math_ClampFloat(static_cast<float>(Rating(a, AI_GetRating04)) / 99.0f, 0.6f, 0.95f);
    // Maps 0.6 to 0.95 onto a factor of 0.5 to 0.8, so an adjustment always costs quality. A
    // rating of 80 gives q 0.808 and a factor of about 0.68.
    p->quality *= (q - 0.6f) * 0.3f / 0.35f + 0.5f;
    a->moveState->moveWords[0] = 0;
    p->adjustmentDone = 1;
}

void StepDrift(COURT_ACTOR* a)
{
    SHOT_SLOT* slot = Mvs_GetShotSlot(a);
    if (slot == nullptr || slot->driftCorrection == 0 || a->motion == nullptr) return;
    const float t36 = Mvs_GetClipTokenTime(Clip0(a), 36);
    // The drift works only on the ground and stops once the clip reaches its take-off token.
    if (t36 >= 0.0f && ClipTime0(a) >= t36) return;
    const float dir = static_cast<float>(Actor_GetAttackDirection(a));
    const float line = (kDriftLine - kDriftLimit) * dir;
    // A reference into the actor's motion, so the assignment below moves him directly and has to
    // be reported with Actor_NotePlaceWritten.
    float& z = a->motion->current.position.z;
    const float step = kDriftSpeed * dir * Dt();
    const float before = std::fabs(line - z);
    // The step is taken only if it brings him nearer to the line, so a player already past it
    // isn't pulled along. At 60 frames a second a step is about 12.2, and from 998 it would cross
    // 1005.84, so he is put on the line.
    const float next = std::fabs(line - (z + step)) < before ? z + step : z;
    // Never past the line.
    z = (line - z) * (line - next) < 0.0f ? line : next;
    Actor_NotePlaceWritten();
}

}  // namespace

// Shares its kind and all four functions with the partner's descriptor below. The two roles can be
// told apart only by the descriptor's address, which is how the tests here do it.
const MOVE_DESCRIPTOR MoveDesc_ShotContact = {kKind4F, Mvs_ContactMoveStart, Mvs_ContactMoveUpdate, Mvs_ContactMoveAnimOver,
                                              Mvs_ContactMoveEnd};
const MOVE_DESCRIPTOR MoveDesc_ShotContactPartner = {kKind4F, Mvs_ContactMoveStart, Mvs_ContactMoveUpdate,
                                                     Mvs_ContactMoveAnimOver, Mvs_ContactMoveEnd};

SHOT_CONTACT_GROUP* Mvs_GetContactGroup() { return &g_drive.group; }

// Empties the group without ending the moves of defenders still in it. Their own update finds that
// the group no longer matches their shooter and stands them up.
void Mvs_ResetContactGroup(COURT_ACTOR* shooter)
{
    g_drive.group = SHOT_CONTACT_GROUP{};
    g_drive.group.shooter = shooter;
}

int32_t Mvs_IsInShotMove4F(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_ShotContact ? 1 : 0;
}
int32_t Mvs_IsDriving(const COURT_ACTOR* actor)
{
    constexpr float kDriveSpeed = 182.88f;
    constexpr int32_t kDriveCone = 8192;  // 45 degrees
    if (actor == nullptr || actor->motion == nullptr || actor->moveState == nullptr || Actor_GetHeldBall(const_cast<COURT_ACTOR*>(actor)) == nullptr)
        return 0;
    const uint64_t flags = actor->moveState->moveFlags;
    // Needs the dribble-used flag set and the may-dribble flag clear; either one alone isn't
    // enough.
    if ((flags & MOVE_FLAG_DRIBBLE_USED) == 0 || (flags & MOVE_FLAG_MAY_DRIBBLE) != 0) return 0;
    const VECTOR4& v = actor->motion->current.velocity;
    if (v.x * v.x + v.z * v.z < kDriveSpeed * kDriveSpeed) return 0;
    // The cast wraps the difference, so headings on both sides of zero compare correctly: 300
    // against 65000 gives 836, well inside the cone.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(Math_Atan2ToAngle(v.x, v.z) - Actor_GetAngleToOffenseBasket(actor)));
    return off >= -kDriveCone && off <= kDriveCone ? 1 : 0;
}

// Lets a particular defender join a contact finish already under way, under the same conditions
// NearestJoiner uses. It returns 0 when there is no room, no open alternative or no spot near
// enough.
int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter)
{
    const SHOT_CONTACT_GROUP& g = g_drive.group;
    if (defender == nullptr || shooter == nullptr || g.shooter != shooter || g.package == nullptr || g.count >= SHOT_CONTACT_DEFENDERS)
        return 0;
    if (Actor_GetHeldBall(shooter) == nullptr || !Mvs_IsShooting(shooter)) return 0;
    if (InGroup(defender) || Actor_GetHeldBall(defender) != nullptr || Mvs_IsInContactPartnerMove(defender) || LockedElsewhere(defender))
        return 0;
    for (int32_t alt = 0; alt < SHOT_CONTACT_DEFENDERS; ++alt) {
        VECTOR4 spot{};
        // Alternatives are tried in order and the first that fits is taken, even if a later one
        // has a spot nearer to him.
        if (!OpenAlternative(shooter, alt, &spot) || HorizontalDistance(Position(defender), spot) > kContactDistance) continue;
        const SHOT_CONTACT_ALT& a = g.package->alts[alt];
        return Mvs_StartContactPartner(alt + 1, shooter, g.package, a.speed, a.turn, defender);
    }
    return 0;
}

int32_t Mvs_IsInContactPartnerMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_ShotContactPartner ? 1 : 0;
}
int32_t Mvs_GetContactLanded(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const MOVE_DESCRIPTOR* d = actor->moveState->current;
    // The parameter words are a SHOT_CONTACT_PARAMS only in the two contact moves, so the move
    // must be checked before the cast.
    if (d != &MoveDesc_ShotContact && d != &MoveDesc_ShotContactPartner) return 0;
    return reinterpret_cast<const SHOT_CONTACT_PARAMS*>(actor->moveState->params)->landed;
}

// ---- Drive-finish selection ----

int32_t Mvs_TrySelectDriveFinish(COURT_ACTOR* actor)
{
    SHOT_PARAMS* p = P(actor);
    // Returning 0 means that no drive finish was started, here because there are no shot
    // parameters, the drill forbids it or the game is still warming up.
    if (p == nullptr || Drill_HasFlags(0x8000000u) || Game_GetPhase() == PHASE_WARMUP) return 0;
    const float d = Actor_GetDistToTargetBasket(actor);
    if (!(d <= kDriveRange)) return 0;
    MOVE_STATE* ms = actor->moveState;
    const bool fromPost = Mvs_WasInPostUp(actor) != 0;
    const bool dribbleEnded = (ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
    int32_t code = p->shotRequest;
    int32_t contested = 0;
    if (fromPost) {
        // From a post-up these four requests become a dunk only if one is possible and a draw
        // under 0.5 agrees. Otherwise 28 and 35 turn into 33, and 29 and 36 into 34.
        if (code == 28 || code == 29 || code == 35 || code == 36) {
            const bool dunk = Dunk_CanAttempt(actor, nullptr) != 0 && Rand_GlobalNextFloat() < kPostDunkChance;
            if (!dunk) code = code == 28 || code == 35 ? 33 : 34;
        } else if (code >= 71 && code <= 74 && !dribbleEnded && (ms->moveFlags & kSideFlagA) != 0) {
            // Codes 71 to 74 and 75 to 78 are two sets of four. Before the dribble is used, the
            // side flag moves a code to its counterpart in the other set, such as 72 to 76.
            code += 4;
        } else if (code >= 75 && code <= 78 && !dribbleEnded && (ms->moveFlags & kSideFlagB) != 0) {
            code -= 4;
        }
    } else {
        // In the drill challenge of type 8 the challenge decides whether a dunk may be tried.
        const bool dunkAllowed =
            Dunk_CanAttempt(actor, &contested) != 0 && (DrillChal_IsChallenge(8) == 0 || DrillChal_AllowsDunk() != 0);
        if (code == 18) {
            // Request 18 leaves the kind of finish open: 27 if state bit 0x4 is on and a dunk is
            // allowed, otherwise 22.
            code = actor->control != nullptr && (actor->control->stateBits & 0x4u) != 0 && dunkAllowed ? 27 : 22;
        } else if (code == 21) {
            // Request 21 becomes 25 for a shooter on the move, facing within 60 degrees of the
            // basket, at 259.08 or more. Failing that, anything beyond 243.84 is no drive finish,
            // and nearer in it stays 21.
            const bool straight = std::abs(Signed16(Anm_GetActorFacing(actor) - Actor_GetAngleToTargetBasket(actor))) <= kStraightLayupTurn;
            if (Mvs_IsShootingOnTheMove(actor) && d >= kMovingLayupNear && d <= kMovingLayupFar && straight)
                code = 25;
            else if (d > kJumpShotBeyond)
                return 0;
        } else if (code >= 27 && code <= 31 && !dunkAllowed) {
            code = 22;
        }
    }
    // The final code goes to the shot parameters, the control record and the move state, so that
    // all three agree on the finish being played.
    p->shotRequest = code;
    Mvs_SetControlRequest(actor, code);
    actor->moveState->actionCode = code;
    p->finishFlag = 1;

    const SHOT_ROW* package = Mvs_ChooseShotClip(actor, code, contested != 0 ? SHOT_ROW_CONTESTED : 0u);
    if (package == nullptr) return 0;

    const bool contactAllowed = !fromPost && Game_GetPhase() != PHASE_WARMUP && !Drill_HasFlags(0x10000000u);
    // The package must have a first alternative, and a defender must be within 91.44 of the
    // shooter. Otherwise the finish is played without contact.
    COURT_ACTOR* defender = contactAllowed && package->alts[0].clip != nullptr ? NearestJoiner(actor, Position(actor)) : nullptr;
    if (defender != nullptr) {
        Lock(actor);
        if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_ANCHORED;
        SetPackageClip(actor, package);
        PlayRow(actor, kRowContactShot);
        g_drive.group.package = package;
        Mvs_StartContactPartner(1, actor, package, package->alts[0].speed, package->alts[0].turn, defender);
        p->contactPartner = defender;
        // Replaces the 1 set above. The partner's update reads it, because request 98 lets him go
        // only while it is 0.
        p->finishFlag = package->finishWord;
        if (SHOT_SLOT* s = Mvs_GetShotSlot(actor)) s->driftCorrection = 0;
        // Subtracting the curve's value at 0.5 leaves the package's own foul word as the chance at
        // a game speed factor of 0.5. Other speeds shift it up or down, and the clamp keeps it a
        // probability.
        const float foul = Math_ClampFloat(Mvs_GetContactFoulChance() - AI_EvalCurve(&kContactFoulCurve, 0.5f) + package->foulWord, 0.0f, 1.0f);
        // The foul is only decided here. Mvs_ShotUpdate posts it once the recent mark is set and
        // play is live.
        if (Rand_GlobalNextFloat() < foul) p->contactFoulDrawn = 1;
        const float r = Math_ClampFloat(static_cast<float>(Rating(actor, AI_GetRating32)), 50.0f, 99.0f);
        // Rating 50 gives the low speed and 99 the high one, in a straight line between. With
        // speeds 1.0 and 1.5, a rating of 80 gives about 1.31.
        p->contactSpeed = package->lowSpeed + (r - 50.0f) * (package->highSpeed - package->lowSpeed) / 49.0f;
        Actor_SpendEnergy(actor, 0.002f);
        Actor_SpendEnergy(defender, 0.003f);
    } else if (code == 33 || code == 34) {
        const SHOT_ROW* layup = nullptr;
        Mvs_ChooseLayupClip(actor, code, &layup);
        if (layup == nullptr) return 0;
        package = layup;
        const float dir = static_cast<float>(Actor_GetAttackDirection(actor));
        // The handed flag turns only the sideways offset round, while the attacking direction
        // turns both axes.
        const float mirror = Mvs_IsHandedPlayer(actor) != 0 ? -1.0f : 1.0f;
        // The offset runs until token 26. Without that token the end time is 0, and Mvs_ShotUpdate
        // then leaves the root offset out altogether.
        const float t26 = Mvs_GetClipTokenTime(layup->clip, 26);
        p->rootOffsetWindow = MOVE_ROOT_WINDOW{layup->offsetX * actor->scale * dir * mirror, layup->offsetZ * actor->scale * dir,
                                               0.0f, 0.0f, t26 > 0.0f ? t26 : 0.0f};
        SetPackageClip(actor, layup);
        if (SHOT_SLOT* s = Mvs_GetShotSlot(actor)) s->driftCorrection = 0;
        PlayRow(actor, kRowUnderBasket);
        Lock(actor);
    } else {
        // With the whole hand mask set, the clip decides: package flag 0x100 drops bit 0x1 and
        // flag 0x80 drops bit 0x2.
        if ((ms->moveFlags & MOVE_FLAG_HAND_MASK) == MOVE_FLAG_HAND_MASK) {
            if ((package->flags & 0x100u) != 0) ms->moveFlags &= ~static_cast<uint64_t>(0x1u);
            if ((package->flags & 0x80u) != 0) ms->moveFlags &= ~static_cast<uint64_t>(0x2u);
        }
        SetPackageClip(actor, package);
        // A negative row means the package names no script of its own, so the general under-basket
        // row plays its clip.
        PlayRow(actor, package->clipRow >= 0 ? package->clipRow : kRowUnderBasket);
        Lock(actor);
    }

    // From here on bodies that touch the shooter reach Mvs_ContactCallback, which can draw a foul
    // against a defender outside the contact group.
    if (actor->contact != nullptr) actor->contact->callback = Mvs_ContactCallback;
    Contact_UpdateRadius(actor);
    if (ANIM_CHANNEL* c2 = Anm_GetPlayerChannel(actor, 2))
        if (c2->script != nullptr) PlayNamed(actor, "passOutOfShotUpperEnd", 2);
    p->driveFlags = package->flags;
    if (fromPost) {
        p->releasePhase = SHOT_PHASE_GROUNDED;
        // Steers Mvs_ReleaseLayup to the post shot's chance formula.
        p->shotClass = SHOT_CLASS_POST_B;
    } else {
        const ANM_CLIP* clip = package->clip;
        const float t36 = Mvs_GetClipTokenTime(clip, 36);
        if (t36 > 0.0f) {
            ANM_ROOT_SAMPLE travel{};
            Anm_GetClipRootDelta(clip, &travel, 0.0f, t36);
            const float dist = std::hypot(travel.x, travel.z) * actor->scale;
            // Marks a fast, long approach. 200 covered in 0.5 s is a speed of 400 and sets the
            // bit; 200 in 0.8 s is only 250. For a plain shot class Mvs_ReleaseLayup then uses the
            // close-range chance.
            if (dist > kFastTravel && dist / t36 > kFastSpeed) p->driveFlags |= 0x2u;
        }
    }
    const uint32_t f = package->flags;
    int32_t w = 0;
    // The first match wins, with the dunk codes ahead of the general bits. Code 28 without flag
    // 0x20 falls through, so with flag 0x2 it reports 32. No match leaves 0.
    if (code == 30 && (f & 0x80u)) w = 8;
    else if (code == 29 && (f & 0x40u)) w = 4;
    else if (code == 28 && (f & 0x20u)) w = 2;
    else if (code == 27 && (f & 0x10u)) w = 1;
    else if (f & 0x1u) w = 16;
    else if (f & 0x2u) w = 32;
    else if (f & 0x4u) w = 64;
    else if (f & 0x200u) w = 128;
    // Three ways on: a prepared shot posts neither event here, an ordinary finish posts the
    // attempt now, and the flags 0xC000 or the second word's 0x10000 switch to the continuing shot
    // with its own event.
    if ((f & 0xC00u) != 0) {
        Mvs_SwitchMoveInPlace(actor, &MoveDesc_PreparedShot);
    } else if ((f & 0xC000u) == 0 && (package->secondWord & 0x10000u) == 0) {
        EVT_ShotAttempt(actor, w, static_cast<int32_t>(f));
        EVT_FinishReaction(actor, 0);
    } else {
        Mvs_SwitchMoveInPlace(actor, &MoveDesc_ShotContinue);
        EVT_DriveFinish(actor, w, static_cast<int32_t>(f));
        StealExposure_Set(actor, 3, 0);
    }
    return 1;
}

// ---- Contact group ----

int32_t Mvs_StartContactPartner(int32_t index, COURT_ACTOR* shooter, const SHOT_ROW* package, float speed, int32_t turn,
                                COURT_ACTOR* defender)
{
    SHOT_CONTACT_GROUP& g = g_drive.group;
    if (shooter == nullptr || defender == nullptr || defender == shooter || defender->moveState == nullptr) return 0;
    // A new shooter takes over the shared group, which drops whatever remained of the last one.
    if (g.shooter != shooter) Mvs_ResetContactGroup(shooter);
    if (g.count >= SHOT_CONTACT_DEFENDERS || InGroup(defender)) return 0;
    // He may come in with the lock of one of the move kinds LockedElsewhere lets through. It is
    // cleared before his new move starts and set again once that has succeeded.
    Unlock(defender);
    // The place is taken before the move starts, so a refused start has to give it back, which the
    // failure branch does by lowering count.
    const int32_t slot = g.count++;
    g.defenders[slot] = defender;
    g.altUsed[slot] = index;
    SHOT_CONTACT_PARAMS params{shooter, 0};
    uint32_t words[MOVE_PARAM_WORDS] = {};
    // The move takes raw words, so the parameters are copied in byte by byte. They must fit into
    // MOVE_PARAM_WORDS.
    std::memcpy(words, &params, sizeof(params));
    if (!Mvs_StartMoveWithParams(defender, &MoveDesc_ShotContactPartner, words)) {
        g.defenders[--g.count] = nullptr;
        return 0;
    }
    Lock(defender);
    // The first defender is linked to the shooter as a pair. With the second, all three are linked
    // again as one chain.
    if (g.count == 1) {
        Contact_LinkPair(shooter, defender);
    } else {
        COURT_ACTOR* chain[3] = {shooter, g.defenders[0], g.defenders[1]};
        Contact_LinkGroup(chain, 3);
    }
    for (COURT_ACTOR* a : {shooter, defender})
        if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
    g.package = package;
    // Partners are numbered from 1 and alternatives from 0. A number out of range falls back to
    // the first alternative.
    const int32_t alt = index >= 1 && index <= SHOT_CONTACT_DEFENDERS ? index - 1 : 0;
    const SHOT_CONTACT_ALT* a = package != nullptr ? &package->alts[alt] : nullptr;
    if (a != nullptr && a->clip != nullptr) {
        const ANIM_CHANNEL* c = C0(shooter);
        // The shooter's own rate is multiplied in so both clips keep the same pace. A rate that is
        // missing or not positive counts as 1.
        const float rate = speed * (c != nullptr && c->baseRate > 0.0f ? c->baseRate : 1.0f);
        // Degrees to angle units: 90 becomes 16384. The turn is meant relative to the shooter, so
        // the call below converts it to one relative to the defender's own facing.
        const int32_t t = static_cast<int32_t>(std::lround(static_cast<float>(turn) * 65536.0f / 360.0f));
        Anm_PlayActorAnim(defender, a->clip, 0.0f, 0.1f, rate, Signed16(t + Anm_GetActorFacing(shooter) - Anm_GetActorFacing(defender)), 1, 0);
    }
    // The defender's place is his alternative's participant of the package's set.
    SyncAnim_UpdatePairAlignment(package != nullptr ? package->contactSet : nullptr, shooter, defender, &g.align[slot],
                                 g.altUsed[slot], 1);
    return 1;
}

// Clears only the landed flag. The shooter in the same block was passed in by
// Mvs_StartContactPartner and must stay.
void Mvs_ContactMoveStart(COURT_ACTOR* actor)
{
    reinterpret_cast<SHOT_CONTACT_PARAMS*>(actor->moveState->params)->landed = 0;
}

void Mvs_ContactMoveUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    SHOT_CONTACT_PARAMS* cp = reinterpret_cast<SHOT_CONTACT_PARAMS*>(ms->params);
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t state = ball != nullptr ? Ball_GetState(ball) : -1;
    // Once the ball is loose or up for a rebound, the actor is let go after 1.3 s so that he can
    // play it, even if his clip hasn't ended.
    if (ms->timeInMove > kContactDefenderTime && (state == BALL_STATE_LOOSE || state == BALL_STATE_REBOUND)) {
        Unlock(actor);
        Mvs_StandActor(actor);
        return;
    }
    const ANM_CLIP* clip = Clip0(actor);
    const float t = ClipTime0(actor);
    const float t37 = Mvs_GetClipTokenTime(clip, 37), t36 = Mvs_GetClipTokenTime(clip, 36);
    // Token 37 marks the landing. The flag stays set for the rest of the move, and
    // Mvs_GetContactLanded reports it.
    if (t37 >= 0.0f && t >= t37) cp->landed = 1;
    const int32_t request = actor->control != nullptr ? actor->control->requestedMove : 0;
    // After landing, requests 99 and 85 end the move early. Before token 36 the codes differ by
    // role: a partner answers to 100, or to 98 with finishFlag 0, and the other role to 96 and
    // 100.
    bool release = cp->landed != 0 && (request == 99 || request == 85);
    const bool before36 = t36 < 0.0f || t < t36;
    if (ms->current == &MoveDesc_ShotContactPartner) {
        const SHOT_PARAMS* sp = cp->shooter != nullptr ? P(cp->shooter) : nullptr;
        if (before36 && (request == 100 || (request == 98 && sp != nullptr && sp->finishFlag == 0))) release = true;
    } else if (before36 && (request == 96 || request == 100)) {
        release = true;
    }
    if (release) {
        // The lock comes off first, then the direct action is set, so the update called next can
        // act on the waiting request.
        Unlock(actor);
        ms->actionCode = MOVE_ACTION_DIRECT;
        Mvs_UpdateActor(actor);
        return;
    }
    COURT_ACTOR* shooter = cp->shooter;
    // The partner is held only while his shooter is in one of these two shot moves. When the
    // shooter leaves them, the code at the end stands the partner up.
    const bool shooting = shooter != nullptr && shooter->moveState != nullptr &&
                          (shooter->moveState->current == &MoveDesc_ShotStart || shooter->moveState->current == &MoveDesc_ShotContinue);
    SHOT_CONTACT_GROUP& g = g_drive.group;
    if (shooting && g.shooter == shooter && g.package != nullptr) {
        for (int32_t i = 0; i < g.count; ++i) {
            if (g.defenders[i] != actor) continue;
            SyncAnim_UpdatePairAlignment(g.package->contactSet, shooter, actor, &g.align[i], g.altUsed[i], 0);
            // The alignment is applied only while it is blending. When elapsed reaches duration he
            // is no longer shifted, though the pair's data is still updated.
            if (g.align[i].elapsed < g.align[i].duration) SyncAnim_ApplyPairAlignment(actor, &g.align[i]);
        }
        return;
    }
    Unlock(actor);
    Mvs_StandActor(actor);
}

void Mvs_ContactMoveAnimOver(COURT_ACTOR* actor)
{
    SetMoveDone(actor);
    Anm_ResetActorMotion(actor->motion);
    Mvs_ClearRecentMark(actor);
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_ContactMoveEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Actor_ResetScale(actor);
    SetMoveDone(actor);
    Anm_StopPlayerChannels(actor);
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) {
        // Undoes the anchoring made when the contact began and turns ball contact on, so the
        // player can touch the ball in his next move.
        actor->contact->flags = (actor->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        actor->contact->words[0] = actor->contact->words[1] = 0;
    }
    Mvs_ClearRecentMark(actor);
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
    SHOT_CONTACT_GROUP& g = g_drive.group;
    // The entry is emptied but count stays. His place and alternative therefore remain used until
    // the group is reset for another shot.
    for (int32_t i = 0; i < g.count; ++i)
        if (g.defenders[i] == actor) g.defenders[i] = nullptr;
}

// ---- Shot update ----

void Mvs_ShotUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    SHOT_PARAMS* p = P(actor);
    if (ms == nullptr || p == nullptr) return;
    SHOT_CONTACT_GROUP& g = g_drive.group;
    // 1. More defenders join a user's contact finish while their windows are open.
    if (IsUser(actor) && g.shooter == actor && g.count < SHOT_CONTACT_DEFENDERS && g.package != nullptr) {
        // Count is tested on every turn because each start may fill a place. Only a user's finish
        // gains defenders here; a computer's can still gain one through Block_TryContact.
        for (int32_t alt = 0; alt < SHOT_CONTACT_DEFENDERS && g.count < SHOT_CONTACT_DEFENDERS; ++alt) {
            const SHOT_CONTACT_ALT& a = g.package->alts[alt];
            VECTOR4 spot{};
            if (!OpenAlternative(actor, alt, &spot)) continue;
            // The joiner is the free defender nearest where the package's set puts this
            // alternative's partner now (without a set: nearest the shooter).
            if (COURT_ACTOR* d = NearestJoiner(actor, spot))
                Mvs_StartContactPartner(alt + 1, actor, g.package, a.speed, a.turn, d);
        }
    }
    // 2.
    const BALL_RECORD* game = Ball_GetGameBall();
    const int32_t ballState = game != nullptr ? Ball_GetState(game) : -1;
    // Gives the shooter contact with the ball once it is no longer held, shot or made, so he can
    // take part in a loose ball.
    if (Anm_IsChannelFlag2(actor) && ballState != BALL_STATE_HELD && ballState != BALL_STATE_MADE && ballState != BALL_STATE_SHOT &&
        actor->contact != nullptr)
        actor->contact->flags |= CONTACT_FLAG_BALL;
    // 3-6.
    Mvs_UpdateShotHands(actor, 0.0f);
    if (ms->holdUntilTime != 0.0f) {
        if (Gameplay_GetTime() < ms->holdUntilTime)
            ms->holdUntilTime = 0.0f;
        else
            ms->moveFlags &= ~kFlagHold8000;
    }
    // The end time is above 0 only for a finish that set a root offset, such as the layups for
    // requests 33 and 34.
    if (p->rootOffsetWindow.to > 0.0f) Mvs_StepRootOffsetByClip(actor, &p->rootOffsetWindow);
    if (CONTROL_RECORD* c = actor->control) {
        const int32_t r = c->requestedMove;
        // Requests 8 and 9 replace whatever is queued. Other pass codes only fill an empty queue,
        // so the first one stands, and 84 is never queued.
        if (Mvs_IsPassRequestCode(r) && (r == 8 || r == 9 || (r != 84 && p->queuedRequest == 0))) {
            p->queuedRequest = r;
            p->queuedArgument = static_cast<int32_t>(reinterpret_cast<intptr_t>(c->target));
        }
    }
    // 7. A holder's timed hand holds, the drift toward the basket and a pass out of the finish.
    if (Actor_GetHeldBall(actor) != nullptr) {
        const ANM_CLIP* clip = Clip0(actor);
        const float t = ClipTime0(actor);
        // A hold counts only for the clip it names, so a change of clip ends it at once without
        // any clearing.
        for (int32_t i = 0; i < g_drive.hands.holdCount; ++i) {
            const SHOT_HAND_HOLD& h = g_drive.hands.holds[i];
            if (h.disabled || h.clip != clip || t < h.start || t > h.end) continue;
            if (h.left) Mvs_SetLimbTarget(actor, 1, &g_drive.hands.targets[0], 1.0f, 1, 0);
            if (h.right) Mvs_SetLimbTarget(actor, 0, &g_drive.hands.targets[1], 1.0f, 1, 0);
        }
        StepDrift(actor);
        // The pass out of the finish is a move of its own: the shot's parameter block now holds the
        // pass, so nothing below may read it as the shot's.
        if (Mvs_GetRecentMark(ms) != 0 && Gameplay_GetTime() - Mvs_GetRecentMarkTime(ms) < 0.1f && p->queuedRequest != 0 &&
            Mvs_StartPassOutOfShot(actor, p->queuedRequest, p->queuedArgument) != 0)
            return;
    }
    // 8.
    if (p->contactFoulDrawn != 0 && p->contactPartner != nullptr && Game_GetPhase() == PHASE_LIVE && Mvs_GetRecentMark(ms) != 0) {
        // Waits for live play and the recent mark that Mvs_DriveTakeoff sets. The flag is cleared
        // right after, so one draw posts one foul.
        PostContactEvent(actor, p->contactPartner);
        p->contactFoulDrawn = 0;
    }
    // 9, 10.
    TryInAirAdjustment(actor, p);
    // A result of 0 means a new clip has just been started on the actor, so the ending tests below
    // are skipped for this update.
    if (Active(actor) && Mvs_CheckShotOverContact(actor) == 0) return;
    // 11. A ball holder keeps the move; without the ball the shooter keeps it while his clip runs.
    bool keep = Actor_GetHeldBall(actor) != nullptr;
    if (!keep) {
        const ANM_CLIP* clip = actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->clip : nullptr;
        // Without the ball, the clip must have attribute 0x10 and none of the holding bits, and
        // this holds for at most 3 s. A player still animating is kept regardless.
        const bool clipKeeps = clip != nullptr && (clip->attribute & kClipHolding) == 0 && (clip->attribute & kClipKeepsShooter) != 0;
        keep = (clipKeeps && ms->timeInMove <= kKeepWithoutBall) || Actor_IsPlayerAnimating(actor) != 0;
    }
    if (keep) {
        // The entry time is moved along while the shot is kept, so time measured from it starts
        // only when the shot is over.
        ms->animStateEntryTime = Gameplay_GetTime();
        return;
    }
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
    ms->actionCode = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

int32_t Mvs_CheckShotOverContact(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = Clip0(actor);
    const float t4 = Mvs_GetClipTokenTime(clip, 4);
    const ANIM_CHANNEL* c = C0(actor);
    // Reached either by token 4 in the clip or by user bit 0x200 on the channel of an animating
    // player.
    const bool reached = (t4 >= 0.0f && t4 <= ClipTime0(actor)) || (Active(actor) && c != nullptr && (c->userBits & 0x200u) != 0);
    // Only a player who asks for more than 0.7 of speed gets the follow-on clip. One who stands
    // still lets the shot run out.
    if (reached && actor->control != nullptr && actor->control->desiredSpeed > 0.7f) {
        PlayNamed(actor, "jumpshot_over", 0);
        return 0;
    }
    return 1;
}

// ---- Hand targets ----

void Mvs_InitShotHands()
{
    // Also empties the contact group and forgets the last dunker, so calling this in the middle of
    // a shot would drop its partners.
    g_drive.hands = SHOT_HANDS{};
    g_drive.hands.bones[0] = ACTOR_JOINT_HAND_1;
    g_drive.hands.bones[1] = ACTOR_JOINT_HAND_0;
    g_drive.hands.fade = 0.1f;
    g_drive.group = SHOT_CONTACT_GROUP{};
    g_drive.previousDunker = nullptr;
}

void Mvs_SetRimTarget(const VECTOR4* a, const VECTOR4* b)
{
    // A null pointer keeps that hand's old target, but the targets are switched on in either case.
    if (a != nullptr) g_drive.hands.targets[0] = *a;
    if (b != nullptr) g_drive.hands.targets[1] = *b;
    g_drive.hands.on = 1;
}

void Mvs_ReadShotHandBones(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->jointMatrices == nullptr) return;
    for (int32_t i = 0; i < 2; ++i) {
        const MATRIX4& m = actor->jointMatrices[g_drive.hands.bones[i]];
        // Row 3 of a joint matrix is its position, so the targets become the places where the
        // hands are now.
        g_drive.hands.targets[i] = VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    }
    // Remembered for Mvs_ReleaseDunk, which frees this actor's limbs even if the dunk is released
    // by another.
    g_drive.previousDunker = actor;
}

void Mvs_GetShotHandTargets(VECTOR4* a, VECTOR4* b)
{
    if (a != nullptr) *a = g_drive.hands.targets[0];
    if (b != nullptr) *b = g_drive.hands.targets[1];
}

void Mvs_UpdateShotHands(COURT_ACTOR* actor, float startTime)
{
    SHOT_HANDS& h = g_drive.hands;
    if (h.on == 0) return;
    const ANM_CLIP* clip = Clip0(actor);
    float t0 = startTime;
    // A start time of 0 means take it from the clip: token 29, less 0.01. A clip without that
    // token gets no hand targets at all.
    if (t0 == 0.0f) {
        const float t29 = Mvs_GetClipTokenTime(clip, 29);
        if (t29 < 0.0f) return;
        t0 = t29 - 0.01f;
    }
    const float tEnd = Mvs_GetClipTokenTime(clip, 30);
    float lw[2] = {Mvs_GetClipTokenTime(clip, 77), Mvs_GetClipTokenTime(clip, 78)};
    float rw[2] = {Mvs_GetClipTokenTime(clip, 69), Mvs_GetClipTokenTime(clip, 70)};
    // For a clip with attribute 0x4 the two hands change roles, so their windows have to change
    // places as well.
    if (Anm_ClipHasAttribute(clip, 0x4u)) std::swap(lw, rw);
    const bool separate = (actor->moveState->moveFlags & kFlagHandWindows) != 0;
    if (h.useWindows != 0 && Actor_GetHeldBall(actor) != nullptr) Mvs_ReadShotHandBones(actor);
    const float t = ClipTime0(actor);
    const float fade = h.fade > 0.0f ? h.fade : 0.1f;
    // Rises from 0 to 1 over the fade time after a and falls again after b. With a fade of 0.1 and
    // a window of 0.5 to 0.8, time 0.55 gives 0.5 and 0.84 gives 0.6. A negative a means never, a
    // negative b means no end.
    auto weight = [&](float a, float b) {
        if (a < 0.0f || t < a) return 0.0f;
        if (b >= 0.0f && t > b) return Math_ClampFloat(1.0f - (t - b) / fade, 0.0f, 1.0f);
        return Math_ClampFloat((t - a) / fade, 0.0f, 1.0f);
    };
    const float wl = separate ? weight(lw[0], lw[1]) : weight(t0, tEnd);
    const float wr = separate ? weight(rw[0], rw[1]) : weight(t0, tEnd);
    // True until one frame has passed since the start time, which includes the time before it.
    const bool first = t - t0 < Dt();
    Mvs_SetLimbTarget(actor, 1, &h.targets[0], wl, 1, first ? 1 : 0);
    Mvs_SetLimbTarget(actor, 0, &h.targets[1], wr, 1, first ? 1 : 0);
}

// ---- Contact foul ----

float Mvs_GetContactFoulChance() { return AI_EvalCurve(&kContactFoulCurve, Mvs_GetGameSpeedFactor()); }

int32_t Mvs_ContactCallback(COURT_ACTOR* driver, COURT_ACTOR* other, const VECTOR4*, const VECTOR4*)
{
    if (driver == nullptr || other == nullptr || driver->moveState == nullptr || other->moveState == nullptr) return 0;
    const MOVE_DESCRIPTOR* od = other->moveState->current;
    if (od != nullptr && Move_KindOf(od->kind) == 0x2F) return 0;
    SHOT_PARAMS* p = P(driver);
    if (p->contactCallbackDone != 0) return 0;
    // Both players need the recent mark, so a touch before the driver's take-off doesn't use up
    // the single draw.
    if (Mvs_GetRecentMark(driver->moveState) == 0 || Mvs_GetRecentMark(other->moveState) == 0) return 0;
    if (!Actor_IsWithinLineAngle(driver, other, kLineCone)) return 0;
    // Set before the draw, so a shot gets one chance of this foul. If the draw fails, later
    // touches are ignored.
    p->contactCallbackDone = 1;
    if (!(Rand_GlobalNextFloat() < Mvs_GetContactFoulChance())) return 0;
    PostContactEvent(driver, other);
    return 1;
}

// ---- Takeoff and releases ----

void Mvs_DriveTakeoff(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    if (!Active(actor)) {
        if (ANIM_ROOT_RECORD* r = C0(actor) != nullptr ? C0(actor)->rootRecord : nullptr) r->horizontalScale = 1.0f;
        if (actor->motion != nullptr) actor->motion->stretchScale = 1.0f;
    }
    // This mark is what the rest of the finish waits for: the drawn foul, the contact callback and
    // the 0.1 s in which a queued pass can still go out.
    Mvs_SetRecentMark(actor->moveState);
    EVT_ShotHang(actor);
}

int32_t Mvs_IsBallFarFromRim(const BALL_RECORD* ball, const COURT_ACTOR* actor)
{
    if (ball == nullptr || actor == nullptr) return 0;
    VECTOR4 b;
    Ball_GetPosition(ball, &b);
    // Measured on the floor only, so a ball straight above or below the rim counts as near.
    return HorizontalDistance(b, Basket(actor)) >= kRimFar ? 1 : 0;
}

void Mvs_ReleaseLayup(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (actor->contact != nullptr) {
        // A ball within 106.68 of the basket gives 15 in place of 8. Without a ball it stays 8,
        // and the contact record is still updated.
        int32_t state = kContactStateReleased;
        if (ball != nullptr) {
            VECTOR4 b;
            Ball_GetPosition(ball, &b);
            const VECTOR4 basket = Basket(actor);
            const float dx = b.x - basket.x, dz = b.z - basket.z;
            if (dx * dx + dz * dz < kLayupContactRange * kLayupContactRange) state = kContactStateClose;
        }
        actor->contact->ballTouchPause = state;
        actor->contact->words[0] = 0;
    }
    if (ball == nullptr) return;
    if (Game_GetGameClock() <= 0.0f) ball->flags &= ~0x200u;
    const int32_t direction = Actor_GetAttackDirection(actor);
    // An actor no longer in a shot still lets the ball go, but with a chance of 0 and without a
    // release event or shot note.
    if (!Mvs_IsShooting(actor)) {
        Ball_Release(ball, BALL_STATE_SHOT);
        Shot_ReleaseCloseShot(ball, direction, 0.0f, 0);
        return;
    }
    SHOT_PARAMS* p = P(actor);
    // Filled in by whichever chance function runs. Its top defender goes into the release event at
    // the end.
    SHOT_CONTEST_SUMMARY description{nullptr, 0.0f, 0.0f};
    float chance;
    if (p->shotClass == SHOT_CLASS_PLAIN && (p->driveFlags & 0x2u) != 0)
        chance = Shot_GetCloseRangeChance(&description, actor, p->quality, 0.0f);
    else if (p->shotClass == SHOT_CLASS_POST_A || p->shotClass == SHOT_CLASS_POST_B)
        chance = Shot_GetMakeChanceB(&description, actor, p->shotClass, p->quality, 0.0f, 1);
    else
        chance = Shot_GetMakeChanceA(&description, actor, p->shotClass, p->quality, 0.0f, 1);
    // Held to a probability like the jump shot's.
    chance = Math_ClampFloat(std::isfinite(chance) ? chance : 0.0f, 0.0f, 1.0f);
    // The chance is worked out first, while the shooter still has the ball, and only then is the
    // ball released.
    Ball_Release(ball, BALL_STATE_SHOT);
    // Drive flag 0x10 forces the bank shot; otherwise the table decides.
    const int32_t bank = (p->driveFlags & 0x10u) != 0 ? 1 : Mvs_ChooseBankShot(actor, ball, &kLayupBankTable, 1);
    if ((p->driveFlags & 0x40u) != 0)
        Shot_ReleaseJumpShot(ball, direction, chance, bank, 1);
    else
        Shot_ReleaseCloseShot(ball, direction, chance, bank);
    Mvs_NoteShotReleased(actor);
    EVT_BallReleased(ball, actor, chance, 0.0f, description.topDefender, p->contactPartner != nullptr ? 1 : 0);
}

void Mvs_ReleaseDunk(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // Comes before the ball is looked up, so the hands are freed even when the dunker has lost it.
    if (g_drive.previousDunker != nullptr) {
        Mvs_ReleaseLimbTargets(g_drive.previousDunker, 0);
        g_drive.previousDunker = nullptr;
    }
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) return;
    if (Game_GetGameClock() <= 0.0f) ball->flags &= ~0x200u;
    SHOT_PARAMS* p = P(actor);
    const float chance = AI_GetDunkChance(actor, p->quality);
    const float q = Math_ClampFloat(p->quality, 0.9f, 1.0f);
    // Quality 0.9 or less gives 1, 0.95 gives 0.5 and 1.0 gives 0. The number goes only into the
    // release event and has no effect on the chance.
    const float amount = 1.0f - 10.0f * (q - 0.9f);
    const bool far = Mvs_IsBallFarFromRim(ball, actor) != 0;
    VECTOR4 velocity{};
    // Distance and velocity are read before the release, so the rim shake reflects how fast the
    // ball moved in the hand. A speed of 400 gives a strength of 4.
    Ball_GetVelocity(ball, &velocity);
    Ball_Release(ball, BALL_STATE_SHOT);
    if (actor->contact != nullptr) actor->contact->ballTouchPause = kContactStateReleased;
    Basket_StartRimShake(3, Actor_GetAttackDirection(actor) >= 0 ? 1 : -1, actor,
                         std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z) * 0.01f);
    const int32_t direction = Actor_GetAttackDirection(actor);
    // The event must carry the chance really used, so the far branch replaces this with its own
    // 0.1.
    float reported = chance;
    if (far) {
        // Too far from the rim to go down through it: an ordinary shot of small chance.
        Shot_ReleaseCloseShot(ball, direction, kFarDunkChance, 0);
        reported = kFarDunkChance;
    } else if (Rand_GlobalNextFloat() < chance) {
        Ball_DunkThrough(ball, direction);
    } else {
        Ball_DunkRimOut(ball);
    }
    Mvs_NoteShotReleased(actor);
    EVT_BallReleased(ball, actor, reported, amount, nullptr, p->contactPartner != nullptr ? 1 : 0);
}

void Mvs_TryShotPass(COURT_ACTOR* actor)
{
    SHOT_PARAMS* p = actor != nullptr ? P(actor) : nullptr;
    // Does nothing when no pass was queued. The queue is filled by Mvs_ShotUpdate from the control
    // record's requests.
    if (p == nullptr || p->queuedRequest == 0) return;
    Mvs_StartShotPass(actor, p->queuedRequest, p->queuedArgument);
}
