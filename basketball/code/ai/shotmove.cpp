/*
 * Carries a player's shot from its request to its landing. The start picks a drive finish, a post
 * shot or a jump shot, the update follows passes, the button release and the clip's tokens, and
 * the release turns timing and contest into a make chance and sends the ball off. A shot's state
 * lives in the parameter words of the current move, which the start clears and the later stages
 * read, while g_shot keeps what belongs to a player slot. The stages rely on their order: start,
 * takeoff, release, landing. Fakes and prepared shots are moves of their own that use the same
 * parameter layout.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/shotmove.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/contact.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/courtcollide.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotrelease.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/shotstyle.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kKind(uint32_t id) { return id << MOVE_KIND_SHIFT; }

// Marks a token the clip does not have. It is handed on unchanged, so an exact == test finds it.
// Test for it before comparing times: as the lowest float it would pass a check such as t4 <=
// clipTime.
constexpr float kNoToken = -3.4028235e38f;
constexpr float kPostCloseRange = 381.0f;     // 12.5 ft
constexpr float kDrawnFoulFactor = 0.4f;
constexpr int32_t kTurnedAwayLimit = 22756;   // 125 degrees
constexpr int32_t kFadeStickAngle = 23666;    // 130 degrees
constexpr float kFadeMinimum = 182.88f;       // 6 ft
constexpr float kHeaveDistance = 1280.16f;    // 42 ft
constexpr float kQuickShotTime = 1.0f;
constexpr RESPONSE_CURVE kQuickShotCurve = {50.0f, 75.0f, 99.0f, 0.75f, 0.9f, 1.0f};
constexpr float kSideFlagQuality = 0.9f;
constexpr float kEnergyCost = 0.001f;
constexpr float kContactRadiusPerScale = 33.528f;
constexpr int32_t kContactTimer = 1000;
constexpr int32_t kContactStateReleased = 8;
constexpr float kFirmStick = 0.9f;
constexpr float kFakeDeadline = 0.25f;
constexpr float kFakeCancelStick = 0.75f;
constexpr float kStepBackStick = 0.7f;
constexpr float kShotOverStick = 0.7f;
constexpr float kAbandonWindow = 0.25f;
constexpr float kPassOutLow = 0.01f, kPassOutHigh = 0.85f;
constexpr float kQuickReleaseProgress = 0.2f;
constexpr float kShootoutArcMargin = 30.48f;
constexpr float kNoFlightTime = -1.0f;
constexpr float kNoJudgeOffset = 0.084f;
constexpr float kSecondTermScale = 0.2f;
constexpr float kLowFootLift = -3.048f;
constexpr int32_t kSideLow = 10923, kSideHigh = 21845;  // 60 and 120 degrees
constexpr int32_t kSideStepHeading = 15475;              // 85 degrees
constexpr float kSideStepNear = 274.32f, kSideStepFar = 914.4f;
constexpr float kGatherDistance = 304.8f, kGatherSpeed = 300.0f;
// Angles are 16-bit with 65536 to a full turn, so these are 45 and 135 degrees: he must face
// within 45 degrees of his run, and the run must point at least 135 degrees away from the basket.
constexpr int32_t kGatherHeading = 8192, kGatherAway = 0x6000;
constexpr float kGatherClipLeft = 0.1f;
// About 15 degrees. A smaller turn left in the running clip does not decide which way the gather
// turns.
constexpr int32_t kGatherClipTurn = 2732;

// Name-table rows of the shooting scripts.
constexpr int32_t kRowPostShot = 430;
constexpr int32_t kRowDebugShot = 507;
constexpr int32_t kRowScriptedJumperStyled = 519;
constexpr int32_t kRowScriptedJumper = 520;
constexpr int32_t kRowQuickRelease = 521;

// Clip attribute bits.
constexpr uint32_t kClipJumper = 0x1000u;
constexpr uint32_t kClipHoldingFlags = 0x2000F000u;

// Channel 0 user bits.
constexpr uint32_t kUserSideFlags = 0x6u;
// This bit is also part of kUserSideFlags, so when it is set as the shot starts it lowers the
// quality too. At the landing it takes the anchored flag off the contact.
constexpr uint32_t kUserKeepContact = 0x4u;
constexpr uint32_t kUserNoQuickRelease = 0x800u;

constexpr uint64_t kDribbleEnded = MOVE_FLAG_DRIBBLE_USED;
constexpr uint64_t kMayRedribble = MOVE_FLAG_MAY_DRIBBLE;

// The control record's input flag of a user's bank shot.
constexpr uint32_t kInputBank = 0x8u;
// The one player who always banks when the draw decides (a display-name key; any value serves).
constexpr uint32_t kAlwaysBanksKey = 0x5B4A17C3u;

// What a shot keeps per player slot outside the move's parameters, which SetUpParams wipes at each
// start. A stickQuadrant of 4 means no user stick was read and 5 means the stick was not pushed
// firmly; stickAngle is written only together with a firm stick's quadrant.
struct SHOT_MODULE {
    SHOT_SLOT slots[ANIM_PLAYER_SLOTS + 1];  // the eleventh: the shot-stick clip choice's
    int32_t stickQuadrant[ANIM_PLAYER_SLOTS];
    int32_t stickAngle[ANIM_PLAYER_SLOTS];
    int32_t starting;  // a shot start runs: a clip that ends at once cannot start another
};
SHOT_MODULE g_shot;

// Wraps a difference into -32768 to 32767, so angles on both sides of zero compare the short way
// round: 65000 - 500 gives 64500, which becomes -1036.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t AngleDiff(int32_t a, int32_t b) { return Signed16(a - b); }
inline int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(AngleDiff(a, b)); }
inline int32_t DegreesToAngle(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }

// Replaces NaN and infinity, so that one bad division cannot spread through the quality, the
// chance and the timing.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
// A controllerIndex of -1 marks a computer player. The actor itself must not be null; only the
// control record is checked.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
bool ChannelActive(COURT_ACTOR* a) { return Actor_IsPlayerAnimating(a) != 0; }
bool IsShootout() { return GameType_Is7Sub3() != 0; }

// Lays the shot parameters over the raw parameter words of the current move. It needs a moveState,
// and the words mean this only while a move using this layout is current; Mvs_GetShotParams is the
// form with the null checks.
SHOT_PARAMS* P(COURT_ACTOR* a) { return reinterpret_cast<SHOT_PARAMS*>(a->moveState->params); }

const ANM_CLIP* ChannelClip(COURT_ACTOR* a, int32_t n)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, n);
    return c != nullptr ? Anm_GetChannelClip(c) : nullptr;
}

// The clip the jumper's tokens are read from: channel 2's while it has one, else channel 0's.
const ANM_CLIP* TokenClip(COURT_ACTOR* a, ANIM_CHANNEL** channel)
{
    for (int32_t n : {2, 0}) {
        ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, n);
        if (c != nullptr && c->script != nullptr && Anm_GetChannelClip(c) != nullptr) {
            if (channel != nullptr) *channel = c;
            return Anm_GetChannelClip(c);
        }
    }
    // With no playable clip on either channel, channel 0 is still reported, so the caller may get
    // a channel together with a null clip.
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    if (channel != nullptr) *channel = c;
    return c != nullptr ? Anm_GetChannelClip(c) : nullptr;
}

ANIM_ROOT_RECORD* Root0(COURT_ACTOR* a)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    return c != nullptr ? c->rootRecord : nullptr;
}

// The share of the flight already done: a clock of 0.3 in a flight of 0.6 gives 0.5. A free throw
// and a root record without a flight both give 0, and the negated test also turns away a NaN
// duration.
float AirborneProgress(COURT_ACTOR* a)
{
    if (Game_GetPhase() == PHASE_FREE_THROW) return 0.0f;
    const ANIM_ROOT_RECORD* r = Root0(a);
    if (r == nullptr || !(r->airborneDuration > 0.0f)) return 0.0f;
    return Finite(r->airborneClock / r->airborneDuration, 0.0f);
}

int32_t NamedRow(const char* name) { return PlayerMotion_ResolveScriptRow(name); }
void PlayRow(COURT_ACTOR* a, int32_t row, int32_t n) { Anm_StartScript(a, row, n); }
void PlayNamed(COURT_ACTOR* a, const char* name, int32_t n) { PlayRow(a, NamedRow(name), n); }

void StopUpperPassLayer(COURT_ACTOR* a)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 2);
    if (c != nullptr && c->script != nullptr) PlayNamed(a, "passOutOfShotUpperEnd", 2);
}

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
// Written as 0 when a shot starts and 1 when it ends. A path that leaves the shot without reaching
// an end step would leave it at 0.
void SetMoveDone(COURT_ACTOR* a, int32_t v)
{
    if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, v);
}
void ResetRoot(COURT_ACTOR* a) { Anm_ResetActorMotion(a->motion); }

void ContactArm(COURT_ACTOR* a)
{
    if (!IsPlayer(a) || a->contact == nullptr) return;
    a->contact->flags |= CONTACT_FLAG_ANCHORED;
    a->contact->words[0] = kContactTimer;
}

// The end steps the shooting moves share.
void ShotEndSteps(COURT_ACTOR* a, intptr_t incoming)
{
    Mvs_UnlinkPostPair(a);
    Contact_ClearChain(a);
    if (a->contact != nullptr) {
        a->contact->flags = (a->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        a->contact->words[0] = a->contact->words[1] = 0;
    }
    Contact_UpdateRadius(a);
    SetMoveDone(a, 1);
    Mvs_ClearRecentMark(a);
    Mvs_DefaultEndMove(a, incoming);
    Actor_ResetScale(a);
}

float StickMagnitude(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
// The shot stick of a user; a computer's control stick.
float ShotStickMagnitude(const COURT_ACTOR* a)
{
    if (IsUser(a)) return Pad_GetActionStickMagnitude(a->control->controllerIndex, 5);
    return StickMagnitude(a);
}
int32_t StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }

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

const SHOT_STYLE_TABLES* Tables() { return ShotStyle_GetTables(); }

const SHOT_SIGNATURE_STYLE* SignatureStyle(const COURT_ACTOR* a)
{
    const SHOT_STYLE_TABLES* t = Tables();
    const int32_t i = Mvs_GetSignatureStyleIndex(a);
    // The index comes straight from the roster record, so it is checked against the table's count;
    // a missing style yields null and the callers fall back.
    if (t == nullptr || t->signatureStyles == nullptr || i < 0 || i >= t->signatureStyleCount) return nullptr;
    return &t->signatureStyles[i];
}

const SHOT_POST_STYLE* PostStyle(const COURT_ACTOR* a)
{
    const SHOT_STYLE_TABLES* t = Tables();
    const int32_t i = Mvs_GetPostStyleIndex(a);
    if (t == nullptr || t->postStyles == nullptr || i < 0 || i >= t->postStyleCount) return nullptr;
    return &t->postStyles[i];
}

// Returns 0 for a player without a roster record. In the jumper table a nameKey of 0 means an
// entry for everyone, so a key of 0 can never match a named entry.
uint32_t NameKey(const COURT_ACTOR* a)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    if (p == nullptr) return 0;
    NAME_HASH key = 0;
    Player_HashDisplayName(&key, p);
    return key;
}

void ClearParams(COURT_ACTOR* a)
{
    std::memset(a->moveState->params, 0, sizeof(a->moveState->params));
}

// The set-up the shot start and the prepared shot share.
void SetUpParams(COURT_ACTOR* a, int32_t shotClass)
{
    // The clear comes first because everything below, and what the clip choice adds later, lives
    // in these words. Without a control record the request and its argument stay 0.
    ClearParams(a);
    SHOT_PARAMS* p = P(a);
    p->startTime = Gameplay_GetTime();
    p->shotClass = shotClass;
    p->quality = 1.0f;
    p->arcSelector = 0;
    p->contactSpeed = 1.0f;
    // -1 stands for a button not yet released; Mvs_GetReleaseTimingOffset tests for exactly this
    // value.
    p->buttonReleaseTime = -1.0f;
    if (a->control != nullptr) {
        p->shotRequest = a->control->requestedMove;
        // The target field carries a plain number here and not an actor, hence the cast; it must
        // not be followed as a pointer.
        p->shotArgument = static_cast<int32_t>(reinterpret_cast<intptr_t>(a->control->target));
    }
    p->chanceEstimate = Finite(AI_GetShotChanceAtDistance(a, Actor_GetDistToTargetBasket(a)), 0.0f);
    // 1 when neither flag is set at the start. The end functions read it after the flags may have
    // changed: with 0 they let him dribble again through Mvs_AllowRedribble.
    p->liveDribble = (a->moveState->moveFlags & (kDribbleEnded | kMayRedribble)) == 0 ? 1 : 0;
    const VECTOR4 pos = Position(a);
    p->startPosition[0] = pos.x;
    p->startPosition[1] = pos.y;
    p->startPosition[2] = pos.z;
    p->startPosition[3] = pos.w;
}

void ClearAirborne(COURT_ACTOR* a)
{
    // Zeroing both values makes AirborneProgress return 0 until a new flight is written.
    if (ANIM_ROOT_RECORD* r = Root0(a)) r->airborneClock = r->airborneDuration = 0.0f;
}

// Post jump shots: the player's post style entry by the request's group and side.
int32_t StartPostJumpShot(COURT_ACTOR* a)
{
    SHOT_PARAMS* p = P(a);
    const int32_t group = Mvs_GetShotRequestGroup(p->shotRequest);
    const bool handed = Mvs_IsHandedPlayer(a) != 0;
    int32_t side = group;  // 1 straight, 2 side A, 3 side B
    if (group == 0 || group == 4) {
        side = 0;
        // Groups 0 and 4 name no side. Within 381 he keeps side 0; beyond it a computer player
        // takes side 3 whatever his hand, and a user's stick decides. With the basket angle 5000
        // ahead of the stick angle, a handed user gets side 3 and an unhanded one side 2.
        if (Actor_GetDistToTargetBasket(a) > kPostCloseRange) {
            if (!IsUser(a)) {
                side = 3;
            } else {
                const int32_t d = AngleDiff(Actor_GetAngleToOffenseBasket(a), Pad_GetActionStickWorldAngle(a->control->controllerIndex, 5));
                side = d >= 1 ? 3 : 2;
                if (!handed) side = side == 3 ? 2 : 3;
            }
        }
    } else if (!handed && (side == 2 || side == 3)) {
        side = side == 3 ? 2 : 3;
    }
    // Sides 3, 2, 1 and 0 become entries 0, 1, 2 and 3, and postJumperKind below takes the same
    // numbers.
    const int32_t entry = side == 3 ? 0 : (side == 2 ? 1 : (side == 1 ? 2 : 3));
    const POST_PAIR* pair = Mvs_GetPostPair(a);
    // Entry 3 is mirrored by the side of the post pair, and not at all without a pair; the other
    // entries are mirrored by his hand.
    const bool mirrored = entry == 3 ? pair != nullptr && pair->side == 1 : handed;
    p->shotClass = entry == 3 ? SHOT_CLASS_POST_A : SHOT_CLASS_POST_B;
    p->postJumperKind = side == 3 ? 0 : (side == 2 ? 1 : (side == 1 ? 2 : 3));
    if (SHOT_SLOT* s = Mvs_GetShotSlot(a)) s->quickRelease = 0;
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    const SHOT_POST_STYLE* style = PostStyle(a);
    if (c != nullptr && style != nullptr) {
        const SHOT_POST_ENTRY& e = style->entries[entry];
        const ANM_CLIP* clip = mirrored ? e.clipMirrored : e.clip;
        c->directClip = const_cast<ANM_CLIP*>(clip);
        c->directVariantSet = nullptr;
        c->baseRate = e.speed;
        // The angles are stored for the mirrored clip, so the plain clip takes them with the
        // opposite sign.
        c->intRegisters[1] = mirrored ? e.angle1 : -e.angle1;
        c->intRegisters[0] = mirrored ? e.angle0 : -e.angle0;
        c->floatRegisters[2] = e.timing2;
        c->floatRegisters[4] = e.timing4;
        c->floatRegisters[3] = e.timing3;
    }
    EVT_ShotStarted(Actor_GetHeldBall(a), a);
    EVT_JumpshotStarted(a);
    return kRowPostShot;
}

// Puts the player's own jumper on channel 0. The false result comes before anything is written, so
// the caller can still play the plain scripted row on an untouched channel.
bool FillSignatureStyle(COURT_ACTOR* a, const SHOT_SIGNATURE_STYLE* style)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    const bool handed = Mvs_IsHandedPlayer(a) != 0;
    // A style with no clip for his hand would leave the shot nothing to play: the jumper keeps its own.
    if (c == nullptr || style == nullptr || (handed ? style->clipA : style->clipB) == nullptr) return false;
    // Turns are in degrees. The face angle adds the turn to the direction of the basket and wraps
    // to 16 bits: 90 degrees is 16384, so with the basket at 60000 the result is 76384 - 65536 =
    // 10848.
    const int32_t turn = handed ? style->turnA : style->turnB;
    // Mvs_GetReleaseTimingOffset reads this register again at the release: kNoFlightTime in it
    // means the clip's tokens are not used for the timing.
    c->floatRegisters[6] = style->floatWord;
    c->intRegisters[6] = style->intWord;
    c->intRegisters[3] = turn;
    if (c->rootRecord != nullptr)
        c->rootRecord->faceAngle = static_cast<int32_t>(static_cast<uint16_t>(DegreesToAngle(static_cast<float>(turn)) + Actor_GetAngleToTargetBasket(a)));
    if (Game_GetPhase() == PHASE_WARMUP) {
        c->intRegisters[1] = 1;
        // In warm-up a value above zero loses one, so 2.5 becomes 1.5. Zero and negative values
        // stay, which keeps kNoFlightTime intact.
        if (c->floatRegisters[6] > 0.0f) c->floatRegisters[6] -= 1.0f;
    } else {
        c->intRegisters[1] = 0;
    }
    c->directClip = const_cast<ANM_CLIP*>(handed ? style->clipA : style->clipB);
    c->directVariantSet = nullptr;
    c->baseRate = style->speed;
    // Overwrites the flag that Mvs_SelectJumpShot may have set from the table entry, so the style
    // has the last word on the quick release.
    if (SHOT_SLOT* s = Mvs_GetShotSlot(a)) s->quickRelease = style->quickRelease;
    P(a)->arcSelector = style->arcSelector;
    return true;
}

// Lowers the quality of a shot hurried within the first second outside the animation states, when
// one of the two dribble flags is set. The loss fades evenly with time: if the curve gives 0.8,
// half a second gives 0.8 + 0.2 * 0.5 = 0.9, and a full second costs nothing.
void ApplyQuickShotRule(COURT_ACTOR* a)
{
    MOVE_STATE* ms = a->moveState;
    if ((ms->moveFlags & (kDribbleEnded | kMayRedribble)) == 0) return;
    const float t = ms->timeOutsideAnimStates;
    if (!(t < kQuickShotTime)) return;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(a);
    const float rating = record != nullptr ? static_cast<float>(AI_GetRating33(record)) : 50.0f;
    const float r = AI_EvalCurve(&kQuickShotCurve, rating);
    P(a)->quality *= r + (1.0f - r) * Math_ClampFloat(t, 0.0f, kQuickShotTime) / kQuickShotTime;
}

ANGLE16 HorizontalHeading(float x, float z) { return Math_Atan2ToAngle(x, z); }

// The dribble context of a player; a still one far from any basket for anyone else.
const DRIBBLE_CONTEXT* SnapshotOf(COURT_ACTOR* actor)
{
    // Built once and shared, so callers get it as const. Its zero speed is what fails the shot
    // gather's test; its huge distance would pass the minimum distance.
    static const DRIBBLE_CONTEXT kStill = [] {
        DRIBBLE_CONTEXT c{};
        c.distToBasket = 3.4028235e38f;
        return c;
    }();
    const DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    return c != nullptr ? c : &kStill;
}

}  // namespace

// The jumper banks from 20 to 73 degrees off the basket's axis and from 76.2 to 548.64 away, with
// chance 0.8 nearer than 198.12 and 0.3 from there on. Mvs_ChooseBankShot reads these tables.
const SHOT_BANK_TABLE kJumperBankTable = {3641, 13289, 76.2f, 548.64f, 198.12f, 0.8f, 0.3f};
const SHOT_BANK_TABLE kLayupBankTable = {8374, 14746, 45.72f, 304.8f, 198.12f, 0.9f, 0.55f};

const MOVE_DESCRIPTOR MoveDesc_ShotStart = {kKind(0x10), Mvs_ShotStartFunc, Mvs_ShotUpdate, Mvs_DunkAnimOverFunc,
                                            Mvs_ShotMoveEnd};
// A shot in this move stays in it: Mvs_SelectJumpShot does not switch it to MoveDesc_Jumper, so
// Mvs_GetReleaseTimingOffset and Mvs_ClassifyReleaseTiming both return 0 for it.
const MOVE_DESCRIPTOR MoveDesc_ShotContinue = {kKind(0x11), nullptr, Mvs_ShotUpdate, Mvs_DunkAnimOverFunc, Mvs_ShotMoveEnd};
// Has no start function because it is entered in place, after ShotStartBody has filled the
// parameters. Other code recognises a jumper by the address of this object, so a copy of it would
// not count as one.
const MOVE_DESCRIPTOR MoveDesc_Jumper = {kKind(0x21), nullptr, Mvs_JumperUpdate, Mvs_JumperEndFunction, Mvs_JumperMoveEnd};
const MOVE_DESCRIPTOR MoveDesc_JumpshotFake = {kKind(0x2A), Mvs_JumpshotFakeStart, Mvs_JumpshotFakeUpdate,
                                               Mvs_JumpshotFakeEndFunction, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_PreparedShot = {kKind(0x31), Mvs_PreparedShotStart, nullptr, Mvs_DefaultAnimOver,
                                               Mvs_ShotMoveEnd};

// ---- Records and small helpers ----

SHOT_PARAMS* Mvs_GetShotParams(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr ? P(actor) : nullptr;
}

// Null for anyone but a player and for a slot outside the range, so callers must check. The extra
// last slot is never handed out here.
SHOT_SLOT* Mvs_GetShotSlot(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < ANIM_PLAYER_SLOTS ? &g_shot.slots[slot] : nullptr;
}

void Mvs_InitShotMoves() { g_shot = SHOT_MODULE{}; }

int32_t Shot_IsReleaseJudged(COURT_ACTOR* actor)
{
    const SHOT_SLOT* s = Mvs_GetShotSlot(actor);
    return s != nullptr && s->releaseTiming != 0 ? 1 : 0;
}

// Maps the request codes to the post shot's sides: 1 straight, 2 and 3 the two sides. Groups 0 and
// 4 leave the side open, and StartPostJumpShot settles it by distance and stick.
int32_t Mvs_GetShotRequestGroup(int32_t request)
{
    switch (request) {
    case 19: case 20: case 25: case 26: case 31: case 33: case 34: return 4;
    case 21: case 30: case 37: return 1;
    case 23: case 28: case 35: case 38: return 2;
    case 24: case 29: case 36: case 39: return 3;
    default: return 0;  // 18, 22, 27, 32 and every code outside 18-39
    }
}

int32_t Mvs_IsHandedPlayer(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = IsPlayer(actor) ? Actor_GetRosterPlayer(actor) : nullptr;
    return p != nullptr && (p->flags & 0x1u) != 0 ? 1 : 0;
}

// Five bits, so 0 to 31, or -1 without a roster record. The table may be shorter than that;
// PostStyle checks the range.
int32_t Mvs_GetPostStyleIndex(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = IsPlayer(actor) ? Actor_GetRosterPlayer(actor) : nullptr;
    return p != nullptr ? (p->bytes177[2] & 0x1F) : -1;
}

int32_t Mvs_GetSignatureStyleIndex(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = IsPlayer(actor) ? Actor_GetRosterPlayer(actor) : nullptr;
    return p != nullptr ? p->byte30 : -1;
}

// Changes the move without calling the old move's end function or the new one's start function, so
// the parameters, the lock and the contact carry over. The old move and its time are kept as
// previous, which later choices look at.
void Mvs_SwitchMoveInPlace(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* next)
{
    MOVE_STATE* ms = actor->moveState;
    ms->previous = ms->current;
    ms->previousTime = ms->timeInMove;
    ms->current = next;
    ms->actionCode = MOVE_ACTION_DIRECT;
}

float Mvs_GetClipTokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : kNoToken;
}

void Mvs_SetControlRequest(COURT_ACTOR* actor, int32_t code)
{
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return;
    c->requestedMove = code;
    // The request is stored first, so the callback finds it already in the record. A caller that
    // also changes the target must write it before this call.
    if (c->notify != nullptr) c->notify(actor, code);
}

// ---- Shot start ----

namespace {
void ShotStartBody(COURT_ACTOR* actor);
}

void Mvs_ShotStartFunc(COURT_ACTOR* actor)
{
    if (g_shot.starting != 0) {
        // The clip just started ended in the same step and its animation-over asked for a shot
        // again: stand instead of starting shot after shot.
        PlayNamed(actor, "player_stand_1", 0);
        return;
    }
    // Raised only around the body, so a nested call made while the clip is being started sees it.
    // The body's early returns all come back here, which is why the flag is lowered again on every
    // path.
    g_shot.starting = 1;
    ShotStartBody(actor);
    g_shot.starting = 0;
}

namespace {

// Tries the ways to shoot in a fixed order: the dunk mode, the stick's flick, a drive finish, a
// shot out of the post, then a jump shot. Each way posts its own start events. The steps after the
// choice are reached only when a shot has really started here.
void ShotStartBody(COURT_ACTOR* actor)
{
    if (GameMode_DunkMoveIsActive()) {
        GameMode_DunkMoveStart(actor, DUNK_PHASE_GATHER);
        return;
    }
    SHOT_SLOT* slot = Mvs_GetShotSlot(actor);
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (slot != nullptr) *slot = SHOT_SLOT{ball, 0, 1, 1};
    Mvs_ResetContactGroup(actor);
    const int32_t s = Actor_GetSlot(actor);
    if (s >= 0 && s < ANIM_PLAYER_SLOTS) {
        // Starts at 4 for everyone and is replaced for users. The angle is stored only with a push
        // of at least 0.9, so after a 5 it is still that of an earlier shot.
        g_shot.stickQuadrant[s] = 4;
        if (IsUser(actor)) {
            const int32_t controller = actor->control->controllerIndex;
            if (Pad_GetActionStickMagnitude(controller, 5) >= kFirmStick) {
                const int32_t angle = Pad_GetActionStickWorldAngle(controller, 5);
                g_shot.stickQuadrant[s] = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(Actor_GetAngleToTargetBasket(actor)),
                                                                  static_cast<ANGLE16>(angle));
                g_shot.stickAngle[s] = angle;
            } else {
                g_shot.stickQuadrant[s] = 5;
            }
        }
    }
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
    const bool allowedPhase = Game_GetPhase() == PHASE_LIVE || Game_GetPhase() == PHASE_FREE_THROW ||
                              Game_GetPhase() == PHASE_WARMUP || GameType_Is4Sub4() != 0;
    if (ball != nullptr) ContactArm(actor);
    if (ball == nullptr || !allowedPhase) {
        PlayNamed(actor, "player_stand_1", 0);
        return;
    }

    if (c0 != nullptr) c0->userBits = 0;
    SetMoveDone(actor, 0);
    ResetRoot(actor);
    // Clears and refills the parameter words, so anything that writes to them, such as the clip
    // choice below, must come after this line.
    SetUpParams(actor, SHOT_CLASS_PLAIN);
    Player_TakeBallOwnership(actor);
    ResetRoot(actor);
    if (c0 != nullptr) {
        c0->userBits = 0;
        if (ANIM_ROOT_RECORD* r = c0->rootRecord) {
            r->airborneClock = r->airborneDuration = 0.0f;
            // Keeps the horizontal speed he arrives with, for example 500 from velocities of 300
            // and 400. It must be read before the next line zeroes the velocity, or the register
            // would hold 0.
            c0->floatRegisters[7] = std::hypot(r->velocityX, r->velocityZ);
            r->velocityX = r->velocityY = r->velocityZ = 0.0f;
        }
    }
    const bool fromPost = Mvs_WasInPostUp(actor) != 0;

    // The shot stick's full flick, then the finishes near the basket, before any jump shot.
    if (P(actor)->shotRequest == SHOT_REQUEST_STICK && (actor->moveState->moveFlags & kMayRedribble) == 0 &&
        ShotStickMagnitude(actor) >= kFirmStick && Mvs_ShotStickExtremeStart(actor))
        return;
    int32_t row = -1;
    if (Mvs_TrySelectDriveFinish(actor)) {
        // Posted once the finish has its clip, so the start reads the lay-up or dunk it is.
        EVT_ShotStarted(ball, actor);
    } else if (fromPost) {
        // StartPostJumpShot posts the start events itself, as Mvs_SelectJumpShot does in the last
        // branch; posting again here would report the shot twice.
        row = StartPostJumpShot(actor);
        PlayRow(actor, row, 0);
        Lock(actor);
    } else {
        row = Mvs_SelectJumpShot(actor);
        if (row < 0) return;  // another move started, or the entry names no clip
        PlayRow(actor, row, 0);
        Lock(actor);
    }

    Actor_SpendEnergy(actor, kEnergyCost);
    Mvs_AllowRedribble(actor);
    // The user bits were zeroed above, so a bit found here was set while this shot was being
    // started. The factor multiplies with the quick-shot rule: 0.9 on top of 0.9 leaves 0.81.
    if (c0 != nullptr && (c0->userBits & kUserSideFlags) != 0) P(actor)->quality *= kSideFlagQuality;
    StopUpperPassLayer(actor);
    const ANM_CLIP* clip = ChannelClip(actor, 0);
    // A clip without the jumper attribute fires its marker tokens and reports the gather at once.
    // For a jumper other than a heave, the gather is reported from Mvs_ShotTakeoff.
    if (clip != nullptr && !Anm_ClipHasAttribute(clip, kClipJumper)) {
        Anm_FireMarkerTokens(clip, actor);
        EVT_ShotGather(actor);
    }
    if (IsShootout()) GameMode_ShotMeterBeginShot(actor);
    Lock(actor);
}

}  // namespace

// ---- Jump-shot clip choice ----

int32_t Mvs_SelectJumpShot(COURT_ACTOR* actor)
{
    SHOT_PARAMS* p = P(actor);
    SHOT_SLOT* slot = Mvs_GetShotSlot(actor);
    if (slot != nullptr) slot->quickRelease = 0;
    p->mayFake = 1;
    // The shootout reads the stick as 0, so no fadeaway or step can come up there, since both need
    // a push of 0.9.
    const float stick = IsShootout() ? 0.0f : StickMagnitude(actor);
    const int32_t stickAngle = StickAngle(actor);
    bool moving = Mvs_IsShootingOnTheMove(actor) != 0;
    // Set directly from the scale for the time of the shot; the end steps bring back the usual
    // radius with Contact_UpdateRadius.
    if (IsPlayer(actor) && actor->contact != nullptr) actor->contact->radius = actor->scale * kContactRadiusPerScale;
    Actor_NotePlaceWritten();

    const float d = Actor_GetDistToTargetBasket(actor);
    const int32_t toBasket = Actor_GetAngleToTargetBasket(actor);
    const int32_t facing = Anm_GetActorFacing(actor);
    const bool turnedAway = AbsDiff(facing, toBasket) > kTurnedAwayLimit;
    // A fadeaway needs the stick pushed at least 130 degrees away from the basket: with the basket
    // at 0, a stick at 30000 counts and one at 20000 does not. A shooter turned more than 125
    // degrees away gets none.
    bool fadeaway = d >= kFadeMinimum && !turnedAway && stick >= kFirmStick && AbsDiff(stickAngle, toBasket) >= kFadeStickAngle;
    const bool heave = d >= kHeaveDistance;
    const bool stickRequest = p->shotRequest == SHOT_REQUEST_STICK;
    // A request from the shot stick makes its own clip choice elsewhere, so running, fading and,
    // through moving, the steps are all ruled out here.
    if (stickRequest) moving = fadeaway = false;
    bool stepA = false, stepB = false;
    const bool handed = Mvs_IsHandedPlayer(actor) != 0;
    if (moving && stick >= kFirmStick) {
        VECTOR4 v{};
        ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
        if (IsPlayer(actor) && ChannelActive(actor) && c0->rootRecord != nullptr)
            v = VECTOR4{c0->rootRecord->velocityX, 0.0f, c0->rootRecord->velocityZ, 0.0f};
        else
            v = SnapshotOf(actor)->velocity;
        // A zero velocity has no heading, and the angle tests below would work on a meaningless
        // direction.
        if (v.x != 0.0f || v.z != 0.0f) {
            const int32_t velocityHeading = HorizontalHeading(v.x, v.z);
            const int32_t velocityOff = AbsDiff(velocityHeading, toBasket);
            // A user must also push the stick sideways, 60 to 120 degrees off the basket; for a
            // computer player the movement alone decides.
            const bool stickSide = !IsUser(actor) || (AbsDiff(stickAngle, toBasket) >= kSideLow && AbsDiff(stickAngle, toBasket) <= kSideHigh);
            if (stickSide && AbsDiff(facing, velocityHeading) <= kSideStepHeading && d >= kSideStepNear && d <= kSideStepFar &&
                velocityOff >= kSideLow && velocityOff <= kSideHigh) {
                // The sign tells the side he runs to: with the basket at 0, a run heading 16384
                // (90 degrees) gives step B and 49152 gives step A, since it wraps to -16384. The
                // clip number then follows his hand.
                if (AngleDiff(velocityHeading, toBasket) > 0) {
                    stepB = Mvs_ChooseShotStickClip(actor, handed ? 2 : 3, 1) != 0;
                } else {
                    stepA = Mvs_ChooseShotStickClip(actor, handed ? 0 : 1, 1) != 0;
                }
                // A step wins over a fadeaway. The table asks for an exact match of both, so
                // leaving both set would look for an entry that is a fade and a step at once.
                if (stepA || stepB) fadeaway = false;
            }
        }
    }
    // The drawn foul has taken over once this succeeds, so the jump shot must not post its events
    // or change the move.
    if (Mvs_StartDrawnFoul(actor)) return -1;
    // The gather turns a player running away from the basket before he shoots. The test of the
    // previous move keeps one gather from leading straight into another.
    if (!stepA && !stepB && !stickRequest && actor->moveState->previous != &MoveDesc_ShotGather &&
        (actor->moveState->moveFlags & kMayRedribble) == 0) {
        const DRIBBLE_CONTEXT* s = SnapshotOf(actor);
        const float speed = std::hypot(s->velocity.x, s->velocity.z);
        const int32_t velocityHeading = HorizontalHeading(s->velocity.x, s->velocity.z);
        const int32_t away = AngleDiff(s->basketAngle, velocityHeading);
        if (s->distToBasket >= kGatherDistance && speed >= kGatherSpeed && s->inFrontCourt != 0 &&
            AbsDiff(velocityHeading, facing) <= kGatherHeading && std::abs(away) >= kGatherAway) {
            int32_t turn = away;
            if (const ANM_CLIP* clip = ChannelClip(actor, 0)) {
                const float now = Anm_GetChannelTime(Anm_GetPlayerChannel(actor, 0));
                // The turn still to come in the running clip counts only with more than 0.1 of the
                // clip left.
                if (ChannelActive(actor) && clip->duration - now > kGatherClipLeft) {
                    const int32_t rest = AngleDiff(Anm_GetClipRootAngle(clip, clip->duration), Anm_GetClipRootAngle(clip, now));
                    // Keeps the gather turning the way his body already turns: a wanted turn of
                    // 26000 with -4000 left in the clip becomes -26000. A remainder under 15
                    // degrees changes nothing.
                    if (std::abs(rest) >= kGatherClipTurn && (rest > 0) != (turn > 0)) turn = -turn;
                }
            }
            const bool mirrored = handed;
            // The mirrored clip turns the other way, so the sign is flipped last, after the
            // direction in the world is settled.
            if (mirrored) turn = -turn;
            if (Mvs_StartShotGather(actor, turn, mirrored ? 1 : 0)) return -1;
        }
    }

    // Entry choice.
    const SHOT_STYLE_TABLES* t = Tables();
    // The flags must match the situation: 0x40 bars a moving shooter and 0x20 a standing one,
    // while heave (0x2), fade (0x1) and the steps (0x4, 0x8) must be exactly as worked out above.
    // An entry with the player's own key ends the search and beats any general one drawn before
    // it.
    const SHOT_JUMPER_ENTRY* choice = nullptr;
    if (t != nullptr && t->jumpers != nullptr) {
        const uint32_t key = NameKey(actor);
        int32_t seen = 0;
        for (int32_t i = 0; i < t->jumperCount; ++i) {
            const SHOT_JUMPER_ENTRY& e = t->jumpers[i];
            const uint32_t f = e.flags;
            if ((f & 0x40u) != 0 && moving) continue;
            if ((f & 0x20u) != 0 && !moving) continue;
            if (((f & 0x2u) != 0) != heave || ((f & 0x1u) != 0) != fadeaway) continue;
            if (((f & 0x4u) != 0) != stepA || ((f & 0x8u) != 0) != stepB) continue;
            if (e.nameKey != 0) {
                if (e.nameKey != key) continue;
                choice = &e;
                break;
            }
            ++seen;
            // Draws evenly in one pass without counting first: the second match replaces the
            // choice with chance 1/2, the third with 1/3, so of three matches each ends up chosen
            // with chance 1/3.
            if (Rand_GlobalNextFloat() * static_cast<float>(seen) < 1.0f) choice = &e;
        }
    }

    StopUpperPassLayer(actor);
    int32_t row;
    const bool debugShot = Game_GetDebugShotWord() != 0;
    if (choice != nullptr) {
        p->releasePhase = SHOT_PHASE_GROUNDED;
        const uint32_t f = choice->flags;
        // The first flag that fits decides the class, so an entry marked as both a heave and a
        // fade counts as a heave.
        p->shotClass = (f & 0x2u) ? SHOT_CLASS_HEAVE
                     : (f & 0x1u) ? SHOT_CLASS_FADE
                     : (f & 0xCu) ? SHOT_CLASS_STEP
                                  : SHOT_CLASS_PLAIN;
        if (slot != nullptr && (f & 0x10u) != 0) slot->quickRelease = 1;
        EVT_ShotStarted(Actor_GetHeldBall(actor), actor);
        EVT_JumpshotStarted(actor);
        ApplyQuickShotRule(actor);
        if (p->shotClass == SHOT_CLASS_HEAVE) EVT_ShotGather(actor);
        row = debugShot ? kRowDebugShot : choice->clipRow;
        // The general scripted row becomes the styled one only if the style could be written to
        // the channel; otherwise row 520 is played as it is.
        if (row == kRowScriptedJumper) {
            if (FillSignatureStyle(actor, SignatureStyle(actor))) row = kRowScriptedJumperStyled;
        }
        if (row < 0) return -1;
    } else {
        p->releasePhase = SHOT_PHASE_GROUNDED;
        p->shotClass = SHOT_CLASS_PLAIN;
        EVT_ShotStarted(Actor_GetHeldBall(actor), actor);
        EVT_JumpshotStarted(actor);
        row = debugShot ? kRowDebugShot : kRowScriptedJumper;
    }
    // The switch happens in place, so the parameters just filled survive. A continued shot stays
    // in its own move.
    if (actor->moveState->current != &MoveDesc_ShotContinue) {
        Mvs_SwitchMoveInPlace(actor, &MoveDesc_Jumper);
        actor->moveState->moveWords[0] = 0;
    }
    return row;
}

// ---- Jumper update ----

void Mvs_JumperUpdate(COURT_ACTOR* actor)
{
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
    ANIM_CHANNEL* tokenChannel = nullptr;
    const ANM_CLIP* clip = TokenClip(actor, &tokenChannel);
    if (clip == nullptr) return;
    SHOT_PARAMS* p = P(actor);
    MOVE_STATE* ms = actor->moveState;
    CONTROL_RECORD* control = actor->control;
    const int32_t request = control != nullptr ? control->requestedMove : 0;
    const int32_t argument = control != nullptr ? static_cast<int32_t>(reinterpret_cast<intptr_t>(control->target)) : 0;
    if (Mvs_IsPassRequestCode(request)) {
        // Codes 8 and 9 replace a pass already queued, other pass codes only fill an empty queue,
        // and 84 is never queued. The queue keeps a pass asked for too early until the window
        // below opens.
        if (request == 8 || request == 9 || (request != 84 && p->queuedRequest == 0)) {
            p->queuedRequest = request;
            p->queuedArgument = argument;
        }
    }

    if (IsPlayer(actor) && ChannelActive(actor)) {
        const float progress = AirborneProgress(actor);
        const float clipTime = tokenChannel != nullptr ? Anm_GetChannelTime(tokenChannel) : 0.0f;
        // In the air a pass can leave the shot between 1 and 85 percent of the flight. Later than
        // that the request stays queued and the shot goes on.
        if (p->queuedRequest != 0 && progress >= kPassOutLow && progress <= kPassOutHigh) {
            if (Mvs_StartPassOutOfShot(actor, p->queuedRequest, p->queuedArgument)) return;
        } else if (clipTime < kAbandonWindow && p->queuedRequest != 0 && Mvs_GetRecentMark(ms) == 0) {
            // Before takeoff and within the first quarter second the shot is given up altogether:
            // the queued request goes back into the control record and is handled at once. The
            // lock must be off before Mvs_UpdateActor, and the target is written before the
            // request because that call notifies.
            Anm_StopPlayerChannels(actor);
            if (control != nullptr) control->target = reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(p->queuedArgument));
            Mvs_SetControlRequest(actor, p->queuedRequest);
            Unlock(actor);
            Mvs_UpdateActor(actor);
            return;
        }
        // Passes only once per shot, since the stored request becomes BUTTON_UP here. A second
        // pass would move buttonReleaseTime and falsify the timing.
        if (request == SHOT_REQUEST_BUTTON_UP && p->shotRequest != SHOT_REQUEST_BUTTON_UP) {
            p->shotRequest = SHOT_REQUEST_BUTTON_UP;
            p->shotArgument = argument;
            p->buttonReleaseTime = Gameplay_GetTime();
            // Letting go on the ground changes the shot's class, letting go in the air changes its
            // phase; past the release point neither changes.
            if (p->releasePhase == SHOT_PHASE_GROUNDED)
                p->shotClass = SHOT_CLASS_RELEASED_EARLY;
            else if (p->releasePhase == SHOT_PHASE_AIRBORNE)
                p->releasePhase = SHOT_PHASE_RELEASED_IN_AIR;
            if (IsShootout()) GameMode_ShotMeterRelease();
        }
        SHOT_SLOT* slot = Mvs_GetShotSlot(actor);
        // The quick release needs a jump already begun but at most 20 percent done, with the ball
        // still in hand. The flag is cleared before the row starts, so it plays once per shot.
        if (slot != nullptr && slot->quickRelease != 0 && Mvs_GetRecentMark(ms) != 0 && progress <= kQuickReleaseProgress &&
            Actor_GetHeldBall(actor) != nullptr && request == SHOT_REQUEST_BUTTON_UP && c0 != nullptr &&
            (c0->userBits & kUserNoQuickRelease) == 0) {
            slot->quickRelease = 0;
            PlayRow(actor, kRowQuickRelease, 0);
        }
        const float t17 = Mvs_GetClipTokenTime(clip, 17);
        // Once the clip is beyond token 17 the phase moves on whatever it was before, whether or
        // not the button was released.
        if (t17 != kNoToken && clipTime > t17) p->releasePhase = SHOT_PHASE_PAST_RELEASE;
        const float t4 = Mvs_GetClipTokenTime(clip, 4);
        if (t4 != kNoToken && t4 <= clipTime && StickMagnitude(actor) > kShotOverStick) {
            PlayNamed(actor, "jumpshot_over", 0);
            EVT_ShotOver(actor, Ctrl_FindNearestOpponent(actor, nullptr, 0));
            return;
        }
    }
    // Goes one way only: once a fake is ruled out it stays ruled out until the next jump shot is
    // chosen.
    if (p->mayFake != 0 && Mvs_IsFakeable(actor) == 0) p->mayFake = 0;

    if (!IsShootout()) {
        if (p->rootOffsetWindow.to > 0.0f) Mvs_StepRootOffsetByClip(actor, &p->rootOffsetWindow);
    } else if (Actor_GetHeldBall(actor) != nullptr) {
        // The shootout keeps a shooter behind the arc.
        float shortfall = 0.0f;
        for (int32_t joint : {ACTOR_JOINT_FOOT_A, ACTOR_JOINT_FOOT_B}) {
            VECTOR4 foot = {0.0f, 0.0f, 0.0f, 1.0f};
            if (actor->jointMatrices != nullptr) {
                const MATRIX4& m = actor->jointMatrices[joint];
                foot = VECTOR4{m.m[3][0], 0.0f, m.m[3][2], 1.0f};
            }
            const float outside = Court_GetThreePointDistance(&foot, Actor_GetAttackDirection(actor));
            // Takes the foot that lacks the most room: with feet 20 and 10 outside the arc, the
            // shortfalls are 10.48 and 20.48, and the larger one is used.
            if (outside < kShootoutArcMargin && kShootoutArcMargin - outside > shortfall) shortfall = kShootoutArcMargin - outside;
        }
        if (shortfall > 0.0f) {
            const VECTOR4 b = Basket(actor), pos = Position(actor);
            const float dx = pos.x - b.x, dz = pos.z - b.z, len = std::hypot(dx, dz);
            // Moves him straight away from the basket. Right at the basket there is no direction
            // to divide by, so he is left alone.
            if (len > 0.0f) Motion_NudgeActor(actor, dx / len * shortfall, dz / len * shortfall);
        }
    }
}

// ---- Takeoff, release and launch ----

void Mvs_ShotTakeoff(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    if (IsPlayer(actor) && ChannelActive(actor)) {
        Mvs_SetRecentMark(actor->moveState);
        EVT_ShotHang(actor);
        // Replaces the time written by the set-up, so from here startTime counts from the takeoff.
        P(actor)->startTime = Gameplay_GetTime();
        P(actor)->releasePhase = SHOT_PHASE_AIRBORNE;
    }
    if (IsPlayer(actor)) {
        Player_TakeBallOwnership(actor);
        if (Actor_GetHeldBall(actor) != nullptr) EVT_ShotGather(actor);
    }
}

float Mvs_GetReleaseTimingOffset(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || actor->moveState->current != &MoveDesc_Jumper) return 0.0f;
    if (Shot_IsReleaseJudged(actor) == 0 || DrillChal_ForbidsReleaseTiming() != 0) return 0.0f;
    const SHOT_PARAMS* p = P(actor);
    // The time since the button was released, taken off the flight clock below to get back to that
    // moment. A button still held counts as released now.
    const float c = p->buttonReleaseTime != -1.0f ? Gameplay_GetTime() - p->buttonReleaseTime : 0.0f;
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
    if (c0 == nullptr) return 0.0f;
    if (c0->floatRegisters[6] == kNoFlightTime) return kNoJudgeOffset - c;
    const ANM_CLIP* clip = Anm_GetChannelClip(c0);
    const float t36 = Mvs_GetClipTokenTime(clip, 36), t41 = Mvs_GetClipTokenTime(clip, 41);
    const float t17 = Mvs_GetClipTokenTime(clip, 17), t40 = Mvs_GetClipTokenTime(clip, 40);
    const float t37 = Mvs_GetClipTokenTime(clip, 37);
    // A clip without its takeoff, release and landing in order cannot be timed: no offset.
    if (t36 == kNoToken || t17 == kNoToken || t37 == kNoToken || !(t37 > t36)) return 0.0f;
    const ANIM_ROOT_RECORD* r = c0->rootRecord;
    const float e = r != nullptr ? r->airborneClock : 0.0f;
    const float T = r != nullptr ? r->airborneDuration : 0.0f;
    float second = 0.0f;
    // Moves the ideal moment earlier by a small share: with token 41 at 0.55, token 40 at 0.8 and
    // the times above, 0.05 / 0.5 * 0.2 = 0.02, so 0.4 becomes 0.38. Without both tokens it stays
    // 0.
    if (t41 != kNoToken && t40 != kNoToken && t40 > t36) second = (t17 - t41) / (t40 - t36) * kSecondTermScale;
    return Finite((e - c) - ((t17 - t36) / (t37 - t36) * T - second), 0.0f);
}

int32_t Mvs_ClassifyReleaseTiming(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || actor->moveState->current != &MoveDesc_Jumper) return 0;
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
    if (c0 != nullptr && c0->floatRegisters[6] != kNoFlightTime) {
        const ANM_CLIP* clip = Anm_GetChannelClip(c0);
        const float t36 = Mvs_GetClipTokenTime(clip, 36), t17 = Mvs_GetClipTokenTime(clip, 17);
        const float t37 = Mvs_GetClipTokenTime(clip, 37);
        // An untimed clip gives an offset of 0, which would look like perfect timing to the
        // classifier, so the same token checks are made here and return grade 0.
        if (t36 == kNoToken || t17 == kNoToken || t37 == kNoToken || !(t37 > t36)) return 0;
    }
    return AI_ClassifyReleaseTiming(actor, Mvs_GetReleaseTimingOffset(actor));
}

void Mvs_ReleaseJumpShot(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    if (Mvs_IsInDrawnFoul(actor)) {
        Mvs_LaunchShot(actor, kDrawnFoulFactor);
        const bool exempt = GameSettings_GetGameType() == GAME_TYPE_PRACTICE && !GameType_Is4Sub1() && !GameType_Is4Sub2();
        const SHOT_PARAMS* p = P(actor);
        // The foul is reported after the launch, so the ball is already on its way by then, and
        // only when there is a partner to call it on.
        if (!exempt && p->contactPartner != nullptr) EVT_ShootingFoul(p->contactPartner, actor, 0);
    } else if (IsPlayer(actor) && ChannelActive(actor)) {
        float factor = 1.0f;
        if (IsUser(actor)) {
            const float offset = Mvs_GetReleaseTimingOffset(actor);
            const int32_t window = Mvs_ClassifyReleaseTiming(actor);
            EVT_ShotTiming(actor, window);
            factor = Shot_GetReleaseMultiplier(actor, window, offset);
        }
        Mvs_LaunchShot(actor, factor);
    }
    if (actor->contact != nullptr) Contact_PauseBallTouch(actor->contact);
}

// Works out the bank choice and the make chance while he still holds the ball, then releases it,
// sends it off and reports it. Calling it twice does no harm as long as the ball has left his
// hands, since the first test then returns.
void Mvs_LaunchShot(COURT_ACTOR* actor, float factor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr || actor->moveState == nullptr) return;  // never a launch without a held ball
    SHOT_PARAMS* p = P(actor);
    if (Game_GetGameClock() <= 0.0f) ball->flags &= ~0x200u;
    const int32_t bank = Mvs_ChooseBankShot(actor, ball, &kJumperBankTable, 0);
    SHOT_CONTEST_SUMMARY description = {nullptr, 0.0f, 0.0f};
    // The two post classes take their make chance from the second formula, which is also how a
    // prepared shot gets it.
    const bool second = p->shotClass == SHOT_CLASS_POST_A || p->shotClass == SHOT_CLASS_POST_B;
    const float chance = second ? Shot_GetMakeChanceB(&description, actor, p->shotClass, p->quality, 0.0f, 1)
                                : Shot_GetMakeChanceA(&description, actor, p->shotClass, p->quality, 0.0f, 1);
    // A chance that is not finite counts as 0 and such a factor as 1. The product may pass 1, as
    // 0.8 * 1.4 = 1.12, and the clamp below brings it to 1 after the shootout's meter has had its
    // say.
    float prob = Finite(chance, 0.0f) * Finite(factor, 1.0f);
    if (IsShootout()) prob = GameMode_ShotMeterGetShotChance(prob);
    Ball_Release(ball, BALL_STATE_SHOT);
    prob = Math_ClampFloat(Finite(prob, 0.0f), 0.0f, 1.0f);
    const int32_t direction = Actor_GetAttackDirection(actor);
    Shot_ReleaseJumpShot(ball, direction, prob, bank, p->arcSelector);
    Mvs_NoteShotReleased(actor);
    EVT_BallReleased(ball, actor, prob, description.topContest, description.topDefender, p->contactPartner != nullptr ? 1 : 0);
}

// Decides whether the shot goes off the board: the ball must lie within the table's angles and
// distances. Then a user's input flag decides, or a random draw for computer players and whenever
// alwaysDraw is set.
int32_t Mvs_ChooseBankShot(COURT_ACTOR* actor, BALL_RECORD* ball, const SHOT_BANK_TABLE* table, int32_t alwaysDraw)
{
    if (actor == nullptr || ball == nullptr || table == nullptr) return 0;
    const int32_t direction = Actor_GetAttackDirection(actor);
    VECTOR4 b;
    Ball_GetPosition(ball, &b);
    const float vx = 0.0f - b.x;
    // Multiplying by the direction mirrors the far half of the court, so vz is the distance in
    // front of the basket at both ends: at direction -1 with the ball at z -1000, (-1272.54 +
    // 1000) * -1 = 272.54.
    const float vz = (static_cast<float>(direction) * 1272.54f - b.z) * static_cast<float>(direction);
    if (vz < 0.0f) return 0;  // behind the backboard plane
    const float r = std::hypot(vx, vz);
    // The absolute value treats both sides of the basket alike, so one range of angles serves the
    // left and the right.
    const int32_t a = std::abs(Signed16(HorizontalHeading(vx, vz)));
    if (a < table->angleMin || a > table->angleMax || r < table->distanceMin || r > table->distanceMax) return 0;
    // With the jumper table a ball 150 away has a chance of 0.8 and one 300 away 0.3; exactly at
    // the split the far chance applies.
    float probability = r < table->split ? table->nearChance : table->farChance;
    if (!IsUser(actor) || alwaysDraw != 0) {
        if (NameKey(actor) == kAlwaysBanksKey) probability = 1.0f;
        return Rand_GlobalNextFloat() < probability ? 1 : 0;
    }
    return (actor->control->stateBits & kInputBank) != 0 ? 1 : 0;
}

// ---- Landing and ends ----

void Mvs_ShotLanding(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    ResetRoot(actor);
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(actor, 0);
    if (IsPlayer(actor) && ChannelActive(actor)) {
        c0->modeFlags &= (ANIM_MODE_SCALE_HORIZONTAL | ANIM_MODE_AIRBORNE);
    } else if (actor->jointMatrices != nullptr && actor->motion != nullptr) {
        auto footBelow = [&](float limit) {
            return actor->jointMatrices[ACTOR_JOINT_FOOT_A].m[3][1] < limit ||
                   actor->jointMatrices[ACTOR_JOINT_FOOT_B].m[3][1] < limit;
        };
        // Puts the body at the height the clip gives at its current time, times his scale, then
        // resets the root motion so it does not carry on from the old height. Without a clip the
        // height is 0.
        auto lift = [&]() {
            const ANM_CLIP* clip = actor->instance != nullptr && actor->instance->slotA != nullptr
                                       ? actor->instance->slotA->clip : nullptr;
            const float t = actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->time : 0.0f;
            actor->motion->current.position.y = (clip != nullptr ? Anm_GetClipRootHeight(clip, t) : 0.0f) * actor->scale;
            Actor_NotePlaceWritten();
            ResetRoot(actor);
        };
        if (footBelow(0.0f)) lift();
        // The correction of the flight is removed first; the second test then allows a foot to be
        // up to 3.048 below the floor before lifting.
        if (P(actor)->adjustmentUsed != 0) {
            actor->motion->rootMotion.correction = 0.0f;
            actor->motion->rootMotion.rateScale = 1.0f;
            if (footBelow(kLowFootLift)) lift();
        }
    }
    Mvs_ClearRecentMark(actor);
    if (c0 != nullptr && (c0->userBits & kUserKeepContact) != 0 && actor->contact != nullptr)
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Mvs_CheckCourtsideCollision(actor);
}

void Mvs_JumperEndFunction(COURT_ACTOR* actor)
{
    Mvs_AllowRedribble(actor);
    Mvs_ClearRecentMark(actor);
    ResetRoot(actor);
    if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_BALL;
    Contact_UpdateRadius(actor);
    // The lock comes off before Mvs_DefaultAnimOver chooses what follows.
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_DunkAnimOverFunc(COURT_ACTOR* actor)
{
    SetMoveDone(actor, 1);
    ResetRoot(actor);
    Mvs_ClearRecentMark(actor);
    const SHOT_PARAMS* p = P(actor);
    // Read before the default end below, which may move on to another move and reuse these words.
    // If he still holds the ball and had no live dribble at the start, he may dribble again.
    if (Actor_GetHeldBall(actor) != nullptr && p->liveDribble == 0) Mvs_AllowRedribble(actor);
    Unlock(actor);
    // If the post-up resumes, it has already taken over, so the default end must not run after it.
    if ((p->driveFlags & 0x20u) != 0 && PostUp_TryResume(actor)) return;
    Mvs_DefaultAnimOver(actor);
}

void Mvs_JumperMoveEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    ShotEndSteps(actor, incoming);
}

void Mvs_ShotMoveEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    ShotEndSteps(actor, incoming);
}

// ---- Prepared shot ----

void Mvs_PreparedShotStart(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (SHOT_SLOT* s = Mvs_GetShotSlot(actor)) *s = SHOT_SLOT{ball, 0, 1, 1};
    ContactArm(actor);
    SetMoveDone(actor, 0);
    ResetRoot(actor);
    SetUpParams(actor, SHOT_CLASS_POST_B);
    Player_TakeBallOwnership(actor);
    ResetRoot(actor);
    ClearAirborne(actor);
    EVT_ShotStarted(ball, actor);
    EVT_JumpshotStarted(actor);
    Actor_SpendEnergy(actor, kEnergyCost);
    EVT_ShotGather(actor);
    Lock(actor);
}

// ---- Jump-shot fake ----

void Mvs_StartJumpshotFake(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || Mvs_GetRecentMark(actor->moveState) != 0) return;
    // The words are copied first because the new move's parameters go into the same storage they
    // are read from.
    uint32_t copy[MOVE_PARAM_WORDS];
    std::memcpy(copy, actor->moveState->params, sizeof(copy));
    Unlock(actor);
    if (!Mvs_StartMoveWithParams(actor, &MoveDesc_JumpshotFake, copy)) return;
    EVT_ShotFake(actor);
}

void Mvs_JumpshotFakeStart(COURT_ACTOR* actor)
{
    SHOT_PARAMS* p = P(actor);
    p->quality = 1.0f;
    p->contactSpeed = 1.0f;
    // Worked out again from the present flags, so the value copied from the shot does not count.
    p->liveDribble = (actor->moveState->moveFlags & (kDribbleEnded | kMayRedribble)) == 0 ? 1 : 0;
    p->fakeDeadline = Gameplay_GetTime() + kFakeDeadline;
    Lock(actor);
    for (int32_t n : {0, 2})
        if (ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, n)) c->startMove = actor->moveState->current;
    StealExposure_Set(actor, 4, 0);
}

void Mvs_JumpshotFakeUpdate(COURT_ACTOR* actor)
{
    // Clears the request at each update, so that a request made during the fake is not left
    // standing for later.
    Mvs_SetControlRequest(actor, 0);
    const ANM_CLIP* clip = ChannelClip(actor, 0);
    if (clip == nullptr || !Anm_ClipHasAttribute(clip, kClipHoldingFlags)) Unlock(actor);
    const SHOT_PARAMS* p = P(actor);
    // With a live dribble, a push above 0.75 breaks the fake off, but not in its first quarter
    // second: a fake begun at 10.0 can be left only after 10.25.
    if (p->liveDribble != 0 && StickMagnitude(actor) > kFakeCancelStick && Gameplay_GetTime() > p->fakeDeadline) {
        Unlock(actor);
        Mvs_StandActor(actor);
    }
}

// Ends a fake either in a step back or in the normal way, with the dribble, contact and lock put
// in order before the default end follows.
void Mvs_JumpshotFakeEndFunction(COURT_ACTOR* actor)
{
    SHOT_PARAMS* p = P(actor);
    if (IsUser(actor) && Actor_GetHeldBall(actor) != nullptr && actor->moveState->current == &MoveDesc_JumpshotFake) {
        const int32_t controller = actor->control->controllerIndex;
        const int32_t q = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(Actor_GetAngleToTargetBasket(actor)),
                                                  static_cast<ANGLE16>(Pad_GetActionStickWorldAngle(controller, 5)));
        // Pushing the stick into quadrant 2 plays a step-back clip, picked by hand. The return
        // skips the end steps below, so the lock and the contact stay as they are while that clip
        // plays.
        if (q == 2 && Pad_GetActionStickMagnitude(controller, 5) >= kStepBackStick &&
            Mvs_ChooseShotStickClip(actor, Mvs_IsHandedPlayer(actor) ? 8 : 9, 0)) {
            const SHOT_STICK_CHOICE* c = Mvs_GetShotStickChoice();
            Anm_PlayActorAnim(actor, c->clip, c->start, 0.1f, c->speed, c->turn, 1, 0);
            return;
        }
    }
    // Without a live dribble at the start of the fake, the dribble is closed first and the
    // permission to dribble is given after it.
    if (p->liveDribble == 0) {
        Mvs_EndDribble(actor, "Mvs_JumpshotFakeEndFunction", __LINE__);
        Mvs_AllowRedribble(actor);
    }
    Mvs_ClearRecentMark(actor);
    SetMoveDone(actor, 1);
    Mvs_SetControlRequest(actor, 0);
    if (actor->contact != nullptr) {
        // Here the ball flag goes off, unlike at the end of a shot, which turns it on; the radius
        // is updated after the flags in both cases.
        actor->contact->flags &= ~CONTACT_FLAG_BALL;
        actor->contact->words[1] = 0;
    }
    Contact_UpdateRadius(actor);
    ResetRoot(actor);
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
    if (actor->control != nullptr && actor->control->controllerIndex != -1)
        Pad_SuppressPresses(actor->control->controllerIndex);
    EVT_ShotFakeEnd(actor);
}

// Returns the quadrant stored when the shot started, not the stick's present one. With 4 for an
// invalid player the angle is not written, so a caller should set it beforehand; with 5 the angle
// is left over from an earlier firm push.
int32_t Mvs_GetShotStickQuadrant(COURT_ACTOR* actor, int32_t* angle)
{
    const int32_t s = Actor_GetSlot(actor);
    if (!IsPlayer(actor) || s < 0 || s >= ANIM_PLAYER_SLOTS) return 4;
    if (angle != nullptr) *angle = g_shot.stickAngle[s];
    return g_shot.stickQuadrant[s];
}
