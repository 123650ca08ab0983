/*
 * Takes a free-throw shooter from walk to idle, step, routine, aim and shot, and sets the lane
 * pairs boxing out once the last throw is gone. The moves are descriptors whose start, update and
 * animation-over functions choose the next move. They share a single module state, so one shooter
 * at a time is served: the aim resets it and reads stick, button, time limit or computer request
 * into it, and the release turns the meter's reading or the rating into a chance. Lane pairs have
 * to be assigned before the release, because the release also starts the box-outs.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/ftmove.h"

#include <cstdio>

#include <cmath>
#include <cstring>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/deadball.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shotrelease.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/substitutions.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/freethrow.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr float kBlend = 0.25f;
constexpr float kShotBlend = 0.2f;
// Between this and kPullAbove lies a dead band: a stick at 0.7 neither arms nor counts as a pull,
// so a stick that was held over from the start has to come back first.
constexpr float kArmBelow = 0.5f;   // the stick back at the centre
constexpr float kPullAbove = 0.9f;  // and pulled again
constexpr float kWalkRate = 1.2f;
constexpr int32_t kReleaseToken = 17;
constexpr int32_t kFreeToken = 4;
constexpr float kAimWindow = 0.25f;
constexpr float kShotWindow = 0.2f;
constexpr float kComputerRating = 70.0f;
// The same number as FT_ACTION_SHOOT in ftlineup.h; a computer's aim ends in a shot when its
// control's requestedMove holds this value.
constexpr int32_t kComputerRequest = 108;
constexpr uint32_t kComputerAimBit = 0x20u;
constexpr uint32_t kShotRunningFlag = 0x8u;
constexpr float kClutchSeconds = 5.0f;
constexpr int32_t kClutchPeriod = 4;
constexpr int32_t kClutchDeficit = 2;
// Turn added to the defender's facing to give the paired animation its heading, one entry per pair
// slot. Mvs_AssignLaneBoxOut chooses the slot, so swapping its 0 and 1 would swap these turns as
// well.
constexpr float kLaneTurnDegrees[FT_LANE_PAIRS] = {40.0f, -32.0f};

// Raising FT_SKILL_LEVELS needs a new entry in both tables: entries left out become zero, and a
// time of 0 makes a user's aim shoot on its first frame.
constexpr float kTimeToShoot[FT_SKILL_LEVELS] = {15.0f, 15.0f, 10.0f, 10.0f, 5.0f};
constexpr float kSkillFactor[FT_SKILL_LEVELS] = {3.3f, 2.5f, 1.1f, 1.0f, 1.0f};
static_assert(sizeof(kTimeToShoot) / sizeof(kTimeToShoot[0]) == FT_SKILL_LEVELS);
static_assert(sizeof(kSkillFactor) / sizeof(kSkillFactor[0]) == FT_SKILL_LEVELS);

// One point of a piecewise-linear curve. x has to rise strictly from key to key, as Curve divides
// by the difference between neighbours and stops at the first key not below the value.
struct KEY {
    float x, y;
};
constexpr KEY kSpeedCurve[6] = {{0, 0.007f}, {20, 0.01f}, {40, 0.012f}, {60, 0.015f}, {80, 0.02f}, {100, 0.026f}};
// Starts at 0.18 and not at 0, so a reading with no offset still costs something: with the lowest
// weight of 1.0 the best that Mvs_FtChance can give is 0.82.
constexpr KEY kErrorCurve[7] = {{0.016f, 0.18f}, {0.032f, 0.27f}, {0.048f, 0.38f}, {0.072f, 0.5f},
                                {0.096f, 0.65f}, {0.128f, 0.8f},  {0.16f, 0.98f}};
// Multiplies the error in Mvs_FtChance: the same mistiming costs a rating of 0 two and a half
// times what it costs a rating of 100.
constexpr KEY kWeightCurve[6] = {{0, 2.5f}, {20, 2.2f}, {40, 1.9f}, {60, 1.6f}, {80, 1.3f}, {100, 1.0f}};

// Linear between the keys and flat outside them. On kSpeedCurve a rating of 70 falls between 60
// and 80 and gives 0.015 + 0.005 * 10 / 20 = 0.0175.
template <int32_t N> float Curve(const KEY (&k)[N], float x)
{
    if (!(x > k[0].x)) return k[0].y;  // below the first key, and a value that is no number
    for (int32_t i = 1; i < N; ++i)
        if (x <= k[i].x) return k[i - 1].y + (k[i].y - k[i - 1].y) * (x - k[i - 1].x) / (k[i].x - k[i - 1].x);
    return k[N - 1].y;
}

// Clamps a level into the skill tables: -1 reads the first entry, FT_SKILL_LEVELS the last.
int32_t HeldSkill(int32_t s) { return s < 0 ? 0 : (s >= FT_SKILL_LEVELS ? FT_SKILL_LEVELS - 1 : s); }

// Mvs_FtInit clears the state alone; the clips and packages come in through the setters and
// outlast it. Their pointers are borrowed, and nothing here frees them.
struct FT_MODULE {
    FT_STATE state;
    const ANM_CLIP* phase12[2][2];  // [step, aim][lefty]
    const SYNC_ANIM_SET* packages[FT_LANE_PAIRS][FT_LANE_PACKAGES];
};

// Static storage, so clip and package pointers are null until the setters run; the places that
// play them test for that.
FT_MODULE g_ftm;

FT_STATE& S() { return g_ftm.state; }

// Wraps an angle sum into the signed 16-bit range by dropping the higher bits: 40000 becomes
// -25536.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
// The update functions clear this bit before they hand over, and the next move's start function
// usually sets it again. Neither helper tests moveState for null.
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

const FREE_THROW_STYLE* Style(COURT_ACTOR* actor) { return Player_GetFreeThrowStyle(actor); }
// Null without a style or without that clip, and the moves rely on being told: the walk and the
// shot end at once, and the routine passes straight on to the aim.
const ANM_CLIP* StyleClip(COURT_ACTOR* actor, int32_t which)
{
    const FREE_THROW_STYLE* s = Style(actor);
    if (s == nullptr) return nullptr;
    switch (which) {
    case 0: return s->walk;
    case 1: return s->idle;
    case 2: return s->routine;
    case 3: return s->aim;
    default: return s->shot;
    }
}

bool Lefty(COURT_ACTOR* actor)
{
    const FREE_THROW_STYLE* s = Style(actor);
    return s != nullptr && s->leftHanded != 0;
}

// The step and aim clips: the style's, or the fixed ones of game phase 12.
const ANM_CLIP* LineClip(COURT_ACTOR* actor, int32_t which)
{
    // Not to be confused with PHASE_FREE_THROWS, which the idle and the end of the shot test. In
    // this phase the style decides only the hand for these two clips; otherwise the step uses the
    // style's idle clip and the aim its aim clip.
    if (Game_GetPhase() == PHASE_FREE_THROW) return g_ftm.phase12[which][Lefty(actor) ? 1 : 0];
    return StyleClip(actor, which == 0 ? 1 : 3);
}

const ANM_CLIP* Playing(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}
float PlayingTime(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}

// Gives -1 without a control record, which the button and stick readers below take as no input.
int32_t Controller(COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->controllerIndex : -1; }
bool IsComputer(COURT_ACTOR* actor) { return Mvs_FtIsComputer(actor->control) != 0; }

bool AnyShootButton(int32_t controller)
{
    if (controller < 0 || controller >= INPUT_SLOT_COUNT) return false;
    return (InputSync_GetPressedButtons(controller, INPUT_LAYER_APPLIED) & FT_SHOOT_BUTTONS) != 0;
}

bool AnyControllerShootButton()
{
    for (int32_t c = 0; c < INPUT_SLOT_COUNT; ++c)
        if (AnyShootButton(c)) return true;
    return false;
}

bool AnyControllerPresses(int32_t button)
{
    for (int32_t c = 0; c < INPUT_SLOT_COUNT; ++c)
        if (Pad_WasActionPressed(c, button)) return true;
    return false;
}

// Marks each on-court player who has a control record, not just the shooter. The routine and the
// aim set the bit for a computer shooter; the shot's start clears it whoever shoots.
void SetComputerAimBits(bool on)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->control != nullptr) {
            if (on)
                a->control->secondFlags |= kComputerAimBit;
            else
                a->control->secondFlags &= ~kComputerAimBit;
        }
}

// Follows a shooter whose controller changes in mid-aim. The pad is passed on only after a change
// or a call to Mvs_FtRefreshController, not on every frame.
void PickUpController(COURT_ACTOR* actor)
{
    if (!S().refreshController && Controller(actor) == S().controller) return;
    S().controller = Controller(actor);
    S().refreshController = 0;
    FreeThrow_SetPad(S().controller);
}

// Stores the way from the actor's present position to his spot, to be covered during the clip's
// first seconds instead of in one jump. Without a spot or motion the window stays empty, and an
// end of 0 is what switches StepRootWindow off.
void StartRootWindow(COURT_ACTOR* actor, float within)
{
    VECTOR4 spot = {};
    MOVE_ROOT_WINDOW& w = S().window;
    w = MOVE_ROOT_WINDOW{};
    if (!Bhv_GetFreeThrowSpot(actor, &spot) || actor->motion == nullptr) return;
    w.dx = spot.x - actor->motion->current.position.x;
    w.dz = spot.z - actor->motion->current.position.z;
    w.from = 0.0f;
    w.to = within;
}

void StepRootWindow(COURT_ACTOR* actor)
{
    MOVE_ROOT_WINDOW& w = S().window;
    if (w.to <= 0.0f) return;
    Mvs_StepRootOffsetByClip(actor, &w);
    // Tested after the step, so the frame that passes the end of the window still gets its step
    // before the window is cleared.
    if (PlayingTime(actor) > w.to) w = MOVE_ROOT_WINDOW{};
}

// Returns the shooter's rating, not the shooter: 70 for an actor who is not of the player kind or
// has no game record.
float Shooter(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* record = actor->kind == ACTOR_KIND_PLAYER ? Actor_GetGamePlayer(actor) : nullptr;
    return record != nullptr ? static_cast<float>(AI_GetRating03(record)) : kComputerRating;
}

// Both the routine and the aim run this, so time spent in the routine is not taken from the time
// to shoot: the aim starts with the full table value, 15 s at the first level.
void ResetForShooter(COURT_ACTOR* actor)
{
    S().armed = 0;
    S().aimAllowed = 1;
    S().released = 0;
    S().shootRequested = 0;
    S().shotByButton = 0;
    S().launched = 0;
    S().skill = HeldSkill(Game_GetSkillLevel());
    S().timeLeft = kTimeToShoot[S().skill];
    S().controller = Controller(actor);
    FreeThrow_Reset();
    FreeThrow_SetPad(S().controller);
}

// The draw the meter's reading decides by: below the chance is a make, so a chance of 0 never
// scores (a draw of exactly 0 included), as in the rating path's shot launch.
bool DrawMakes(float chance) { return Rand_GlobalNextFloat() < chance; }

// Works out the miss vector for Shot_ReleaseAt. With no timing error the aim angle gives its
// direction: 65536 units make a full turn, so 16384 gives x = r and z near 0, with r from 0.2 to
// 0.3. Otherwise z runs along the attack direction for a positive offset and against it for a
// negative one, up to 0.232, and x goes up to 0.272 to a random side.
void MissOffset(float offset, int32_t direction, float* x, float* z)
{
    const float dir = static_cast<float>(direction);
    if (offset == 0.0f) {
        const float a = static_cast<float>(FreeThrow_GetAimAngle()) * (6.28318530718f / 65536.0f);
        const float r = 0.2f + 0.1f * Rand_GlobalNextFloat();
        *x = r * std::sin(a);
        *z = -r * std::cos(a) * dir;
        return;
    }
    float u = Rand_FloatRange(0.0f, 0.58f) * 0.4f * dir;
    if (offset < 0.0f) u = -u;
    *z = u;
    *x = Rand_FloatRange(0.0f, 0.68f) * 0.4f * ((Rand_GlobalNext64() & 1u) != 0 ? 1.0f : -1.0f);
}

// The last throw's release does not wait for a lane player's settling delay: an attacker and his
// defender who keep their side-by-side lane spots and are not yet paired box out as well (the
// delay runs up to 2 s from their arrival, and a shooter who took his routine sooner left them
// standing while the rebound came down).
void PairSettledLanePlayers()
{
    constexpr int32_t kSideBySide[FT_LANE_PAIRS][2] = {{LANE_PAIR_A, LANE_PAIR_G}, {LANE_PAIR_B, LANE_PAIR_F}};
    for (const auto& spots : kSideBySide) {
        COURT_ACTOR* offence = LaneSpot_GetPair(spots[0]);
        COURT_ACTOR* defender = LaneSpot_GetPair(spots[1]);
        // One of the two being paired already rules the couple out, so a box-out assigned earlier
        // is not replaced here.
        if (offence == nullptr || defender == nullptr || Mvs_FtGetLanePair(offence, nullptr) >= 0 || Mvs_FtGetLanePair(defender, nullptr) >= 0)
            continue;
        // Being named in a lane slot is not enough: both must still have the lane state on their
        // behaviour stack.
        const auto onLane = [](const COURT_ACTOR* a) { return a->behaviours != nullptr && Bhv_Find(a->behaviours, &Bhv_LaneSpot) != nullptr; };
        if (onLane(offence) && onLane(defender)) Mvs_AssignLaneBoxOut(defender, offence);
    }
}

// The order matters for each full slot: the locks come off, the lane moves start, the two are
// linked for contact, and then the paired animation plays. A slot without an animation set still
// gets its moves and its contact link.
void StartLaneBoxOuts()
{
    for (int32_t i = 0; i < FT_LANE_PAIRS; ++i) {
        FT_LANE_PAIR& p = S().lanes[i];
        if (p.defender == nullptr || p.offence == nullptr || p.defender->moveState == nullptr ||
            p.offence->moveState == nullptr)
            continue;
        Unlock(p.defender);
        Unlock(p.offence);
        Mvs_StartMoveWithParams(p.defender, &MoveDesc_FtLaneDefence, nullptr);
        Mvs_StartMoveWithParams(p.offence, &MoveDesc_FtLaneOffence, nullptr);
        COURT_ACTOR* both[2] = {p.defender, p.offence};
        Contact_LinkGroup(both, 2);
        const SYNC_ANIM_SET* set = g_ftm.packages[i][Rand_IntRange(0, FT_LANE_PACKAGES - 1)];
        // Cleared before the null test, or the offence player's update could go on applying an
        // alignment left from an earlier free throw.
        S().alignments[i] = SYNC_PAIR_ALIGNMENT{};
        if (set == nullptr) continue;
        SYNC_PAIRED_PLAY play = {};
        play.set = set;
        // The defender is actor 0 here and comes first in the alignment call, and the heading is
        // taken from his facing; the three have to agree.
        play.actors[0] = p.defender;
        play.actors[1] = p.offence;
        play.count = 2;
        play.blendTime = kBlend;
        play.speed = 1.0f;
        play.heading = Signed16(Anm_GetActorFacing(p.defender) + Math_DegreesToAngle(kLaneTurnDegrees[i]));
        if (SyncAnim_StartSet(&play)) SyncAnim_UpdatePairAlignment(set, p.defender, p.offence, &S().alignments[i], 1, 1);
    }
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_FtWalk = {0x12u << MOVE_KIND_SHIFT, Mvs_FtWalkStart, Mvs_FtWalkUpdate, Mvs_FtWalkAnimOver,
                                         Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_FtIdle = {0x01u << MOVE_KIND_SHIFT, Mvs_FtIdleStart, Mvs_FtIdleUpdate, nullptr,
                                         Mvs_DefaultEndMove};
// Shares kind 0x13 with the routine, so the kind cannot tell the two apart; the functions below
// compare descriptor addresses instead.
const MOVE_DESCRIPTOR MoveDesc_FtStep = {0x13u << MOVE_KIND_SHIFT, Mvs_FtStepStart, Mvs_FtStepUpdate,
                                         Mvs_FtHoldSpotAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_FtRoutine = {0x13u << MOVE_KIND_SHIFT, Mvs_FtRoutineStart, Mvs_FtRoutineUpdate,
                                            Mvs_FtRoutineAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_FtAim = {0x14u << MOVE_KIND_SHIFT, Mvs_FtAimStart, Mvs_FtAimUpdate, Mvs_FtHoldSpotAnimOver,
                                  Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_FtShot = {0x15u << MOVE_KIND_SHIFT, Mvs_FtShotStart, Mvs_FtShotUpdate, Mvs_FtShotAnimOver,
                                   Mvs_DefaultEndMove};
// No start function, since StartLaneBoxOuts plays the paired set itself after starting the move.
// The offence and defence descriptors hold the same functions; Mvs_FtLaneUpdate tells the sides
// apart by the lane slots.
const MOVE_DESCRIPTOR MoveDesc_FtLaneOffence = {0x01u << MOVE_KIND_SHIFT, nullptr, Mvs_FtLaneUpdate, Mvs_DefaultAnimOver,
                                                Mvs_FtLaneEnd};
const MOVE_DESCRIPTOR MoveDesc_FtLaneDefence = {0x01u << MOVE_KIND_SHIFT, nullptr, Mvs_FtLaneUpdate, Mvs_DefaultAnimOver,
                                                Mvs_FtLaneEnd};

FT_STATE* Mvs_FtGetState() { return &g_ftm.state; }

float Mvs_FtTimeToShoot(int32_t skill) { return kTimeToShoot[HeldSkill(skill)]; }
// At the first skill level a rating of 70 gives 0.0175 * 3.3, about 0.058.
float Mvs_FtMeterSpeed(float rating, int32_t skill) { return Curve(kSpeedCurve, rating) * kSkillFactor[HeldSkill(skill)]; }
// The sign is dropped, so offsets of -0.04 and 0.04 both give 0.325, halfway between the keys at
// 0.032 and 0.048.
float Mvs_FtMeterError(float offset) { return Curve(kErrorCurve, std::fabs(offset)); }
float Mvs_FtRatingWeight(float rating) { return Curve(kWeightCurve, rating); }

// The first index is 0 for the step and 1 for the aim, as LineClip reads them. Other values are
// ignored, and null empties a slot.
void Mvs_FtSetPhase12Clip(int32_t which, int32_t lefty, const ANM_CLIP* clip)
{
    if ((which == 0 || which == 1) && (lefty == 0 || lefty == 1)) g_ftm.phase12[which][lefty] = clip;
}

void Mvs_FtSetLanePackage(int32_t pair, int32_t i, const SYNC_ANIM_SET* set)
{
    if (pair >= 0 && pair < FT_LANE_PAIRS && i >= 0 && i < FT_LANE_PACKAGES) g_ftm.packages[pair][i] = set;
}

const SYNC_ANIM_SET* Mvs_FtGetLanePackage(int32_t pair, int32_t i)
{
    return pair >= 0 && pair < FT_LANE_PAIRS && i >= 0 && i < FT_LANE_PACKAGES ? g_ftm.packages[pair][i] : nullptr;
}

// Pair 1 with i = 2 gives "ft_lane_box_out_b3": the number in the name counts from 1. A short
// buffer cuts the name off and the result is still true, so the caller has to provide the room.
bool Mvs_FtLanePackageName(int32_t pair, int32_t i, char* out, uint32_t size)
{
    if (pair < 0 || pair >= FT_LANE_PAIRS || i < 0 || i >= FT_LANE_PACKAGES || out == nullptr || size == 0) return false;
    std::snprintf(out, size, "ft_lane_box_out_%c%d", pair == 0 ? 'a' : 'b', i + 1);
    return true;
}

void Mvs_FtInit()
{
    g_ftm.state = FT_STATE{};
    S().controller = -1;
    // Needed beside the -1: for a shooter without a controller the comparison in PickUpController
    // would find no change and never pass the pad on.
    S().refreshController = 1;
    S().rating = kComputerRating;
    FreeThrow_Reset();
    Player_ResetFreeThrowStyles();
}

void Mvs_FtShutdown() { FreeThrow_Stop(); }

void Mvs_FtRefreshController() { S().refreshController = 1; }

int32_t Mvs_FtIsShotPending() { return !S().shootRequested || S().released ? 1 : 0; }

float Mvs_FtGetTimeLeft() { return S().timeLeft; }

// An actor without a control record counts as a computer. While a drill challenge is active the
// state bit is not read; the drill's own setting decides for an actor who has a controller.
int32_t Mvs_FtIsComputer(const CONTROL_RECORD* control)
{
    if (control == nullptr) return 1;
    if (DrillChal_IsActive()) return control->controllerIndex == -1 || DrillChal_IsFreeThrowComputer() ? 1 : 0;
    return control->controllerIndex == -1 || (control->stateBits & 0x20000u) != 0 ? 1 : 0;
}

int32_t Mvs_FtIsMeterLocked() { return 0; }

// Chance of a metered shot, held to 0-1. At a rating of 70 the weight is 1.45 and an offset of
// 0.04 has an error of 0.325, so the chance is 1 - 0.471 = 0.529. It is 0 before the meter is
// released or with the aim angle at or past its limit. The rating is the one stored when the aim
// started.
float Mvs_FtChance(float offset)
{
    const float m = std::fabs(offset);
    if (!(m <= FT_OFFSET_LIMIT)) return 0.0f;  // beyond the limit, or no number
    const int32_t aim = FreeThrow_GetAimAngle();
    if (!FreeThrow_IsReleased() || aim <= -FT_AIM_LIMIT || aim >= FT_AIM_LIMIT) return 0.0f;
    const float c = 1.0f - Mvs_FtRatingWeight(S().rating) * Mvs_FtMeterError(m);
    return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
}

// Length of the stick's deflection, with each axis rounded to hundredths and a value that is no
// finite number read as 0. A diagonal of 0.7 and 0.7 gives 0.99 and so counts as a pull. A
// controller out of range reads as centred, which arms the shot but cannot take it.
float Mvs_FtStickMagnitude(int32_t controller, float* vertical)
{
    if (vertical != nullptr) *vertical = 0.0f;
    if (controller < 0 || controller >= INPUT_SLOT_COUNT) return 0.0f;
    float axis[2];
    for (int32_t i = 0; i < 2; ++i) {
        const float v = InputSync_GetAnalogButton(controller, INPUT_LAYER_APPLIED, 2 + i);
        axis[i] = std::isfinite(v) ? std::round(v * 100.0f) * 0.01f : 0.0f;
    }
    if (vertical != nullptr) *vertical = axis[1];
    return std::sqrt(axis[0] * axis[0] + axis[1] * axis[1]);
}

// Does nothing once the actor is in the step or a later move at the line, so repeated calls do not
// restart him. The idle is left out of the test because the step is the way on from it.
void Mvs_StartFtStep(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    const MOVE_DESCRIPTOR* d = actor->moveState->current;
    if (d == &MoveDesc_FtRoutine || d == &MoveDesc_FtAim || d == &MoveDesc_FtShot || d == &MoveDesc_FtStep) return;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_FtStep);
}

// The idle's start function sets no lock, so it is set here once the move has started.
void Mvs_StartShotStance(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    Mvs_StartMove(actor, &MoveDesc_FtIdle);
    Lock(actor);
}

void Mvs_StartFtWalk(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current == &MoveDesc_FtWalk) return;
    Mvs_StartMove(actor, &MoveDesc_FtWalk);
}

// Lifts the lock only in the moves from the idle onwards; an actor who is still walking to the
// line keeps his.
void Mvs_FtUnlock(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    const MOVE_DESCRIPTOR* d = actor->moveState->current;
    if (d == &MoveDesc_FtRoutine || d == &MoveDesc_FtAim || d == &MoveDesc_FtShot || d == &MoveDesc_FtStep ||
        d == &MoveDesc_FtIdle)
        Unlock(actor);
}

int32_t Mvs_IsFtIdle(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_FtIdle;
}

// The slot follows the defender's side: attacking towards 1, x = -2 gives pair 0 and x = 2 pair 1,
// and towards -1 the sides swap; x = 0 falls to pair 1. A slot in use is overwritten, so the
// latest couple on a side counts. The shooter is refused in either role.
void Mvs_AssignLaneBoxOut(COURT_ACTOR* defender, COURT_ACTOR* offence)
{
    if (defender == nullptr || offence == nullptr || GameSettings_GetLaneBoxOuts() == 0) return;
    const COURT_ACTOR* shooter = Game_GetState()->call.player;
    if (defender == shooter || offence == shooter) return;
    const int32_t dir = Game_GetOffenseDirection();
    const float x = defender->motion != nullptr ? defender->motion->current.position.x : 0.0f;
    const int32_t pair = (dir == 1 && x < 0.0f) || (dir == -1 && x > 0.0f) ? 0 : 1;
    S().lanes[pair] = FT_LANE_PAIR{defender, offence};
}

void Mvs_ClearLanePairs()
{
    for (FT_LANE_PAIR& p : S().lanes) p = FT_LANE_PAIR{};
}

int32_t Mvs_FtGetLanePair(const COURT_ACTOR* actor, int32_t* isDefender)
{
    for (int32_t i = 0; i < FT_LANE_PAIRS; ++i) {
        // The null test is needed because empty slots hold null and would match a null actor.
        if (actor != nullptr && (S().lanes[i].defender == actor || S().lanes[i].offence == actor)) {
            if (isDefender != nullptr) *isDefender = S().lanes[i].defender == actor ? 1 : 0;
            return i;
        }
    }
    if (isDefender != nullptr) *isDefender = 0;
    return -1;
}

// Serves computer shooters, and users too when the meter is switched off. A rating of 70 gives
// 0.7. The chance drops to 0 only when all the conditions below hold: one throw left, period 4 or
// later, 5 s or less on the clock and exactly two points down; a side three down keeps its rating.
float Mvs_FtRatingChance(COURT_ACTOR* actor)
{
    // The team AI leaves a computer shooter's chance at his rating: no side tunes it.
    float chance = S().rating / 100.0f;
    int32_t period = 0;
    float clock = 0.0f;
    Game_GetPeriodAndClock(&period, &clock);
    // The last free throw of a close game: a side two down takes the miss and the rebound.
    if (Game_GetFreeThrowsLeft() == 1 && period >= kClutchPeriod && clock <= kClutchSeconds &&
        Game_GetScoreMargin(actor->team) == -kClutchDeficit)
        chance = 0.0f;
    return chance;
}

// The release calls this last, after its event, and none may be left by then. The pairing test in
// the release accepts one left because it runs before that event.
void Mvs_FtStartLaneBoxOuts()
{
    if (Game_GetFreeThrowsLeft() <= 0) StartLaneBoxOuts();
}

void Mvs_ReleaseFreeThrow(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // Without the ball in this actor's hands nothing changes, and released stays 0.
    if (actor == nullptr || ball == nullptr || ball->holder != actor) return;
    Player_TakeBallOwnership(actor);
    EVT_ShotGather(actor);
    const int32_t dir = Actor_GetAttackDirection(actor);
    float chance = 0.0f;
    if (IsComputer(actor) || GameSettings_GetFreeThrowMeter() == 0) {
        chance = Mvs_FtRatingChance(actor);
        Shot_ReleaseJumpShot(ball, dir, chance, 0, 0);
        S().launched = 1;
    } else {
        int32_t make = 0, deadCentre = 0;
        float missX = 0.0f, missZ = 0.0f;
        if (!FreeThrow_IsReleased()) {
            // A meter that was never released is a certain miss: the chance stays 0 and the ball
            // goes 0.04 to 0.232 wide in x, to the side given by the attack direction.
            missX = Rand_FloatRange(0.1f, 0.58f) * 0.4f * static_cast<float>(dir);
        } else if (FreeThrow_IsPerfect()) {
            make = deadCentre = 1;
            chance = 1.0f;
        } else {
            // The make and the miss are drawn separately, so Shot_ReleaseAt receives a miss vector
            // even when make is 1.
            const float offset = FreeThrow_GetTimingError();
            chance = Mvs_FtChance(offset);
            make = DrawMakes(chance) ? 1 : 0;
            MissOffset(offset, dir, &missX, &missZ);
        }
        const VECTOR4 miss{missX, 0.0f, missZ, 0.0f};
        Shot_ReleaseAt(ball, dir, make, deadCentre, chance, &miss);
        S().launched = FreeThrow_IsReleased();
    }
    if (actor->contact != nullptr) Contact_PauseBallTouch(actor->contact);
    Ball_Release(ball, BALL_STATE_SHOT);
    // From here on Mvs_FtShotUpdate no longer runs the meter and waits for the ball to leave the
    // shot state.
    S().released = 1;
    // Before the release's news sends the lane players after the rebound.
    if (Game_GetFreeThrowsLeft() <= 1) PairSettledLanePlayers();
    if (actor->kind == ACTOR_KIND_PLAYER) EVT_BallReleased(ball, actor, chance, 0.0f, nullptr, 0);
    Mvs_FtStartLaneBoxOuts();
}

void Mvs_FtWalkStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = StyleClip(actor, 0);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
    S().aimAllowed = 1;
    Lock(actor);
}

void Mvs_FtWalkUpdate(COURT_ACTOR* actor)
{
    // Without a walk clip no animation ends the walk: it ends at once, or the shooter would never
    // be ready for the ball.
    if (StyleClip(actor, 0) == nullptr) {
        Mvs_FtWalkAnimOver(actor);
        return;
    }
    const float stick = Mvs_FtStickMagnitude(Controller(actor), nullptr);
    if (stick <= kArmBelow) S().armed = 1;
    VECTOR4 spot = {};
    const bool there = Bhv_GetFreeThrowSpot(actor, &spot) && Actor_GetDistToPoint(actor, &spot) <= FT_SPOT_REACH;
    // A button press needs no arming but a stick pull does, and both count only within
    // FT_SPOT_REACH of the spot. This way into the idle leaves the shooter locked, while the
    // normal end of the walk leaves him unlocked.
    if (S().aimAllowed && ((S().armed && stick >= kPullAbove) || AnyShootButton(Controller(actor))) && there) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_FtIdle);
        Lock(actor);
        return;
    }
    if (actor->instance != nullptr && actor->instance->slotA != nullptr) actor->instance->slotA->rate = kWalkRate;
}

void Mvs_FtWalkAnimOver(COURT_ACTOR* actor)
{
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_FtIdle);
}

void Mvs_FtIdleStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = StyleClip(actor, 1);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
}

// The stance ends by itself only when the phase changes; within the free throws another move has
// to be started from outside, such as by Mvs_StartFtStep.
void Mvs_FtIdleUpdate(COURT_ACTOR* actor)
{
    if (Game_GetPhase() != PHASE_FREE_THROWS) {
        Unlock(actor);
        Mvs_DefaultAnimOver(actor);
    }
}

void Mvs_FtStepStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = LineClip(actor, 0);
    if (clip != nullptr) Anm_PlayFromToken33(actor, clip, 0.0f, kBlend, 0);
    Lock(actor);
    S().spotStored = 0;
}

void Mvs_FtStepUpdate(COURT_ACTOR* actor)
{
    // A special event holds its shooter at the line while its own presentation runs.
    const int32_t type = GameSettings_GetGameType();
    const bool eventHold = (type == 7 || type == 8) && !GameMode_SpecialModeIsPresentationIdle();
    if (Ctrl_IsSubstitutionPending() || eventHold) return;
    Unlock(actor);
    // The step leads straight to the aim when the routine is switched off, and in PHASE_FREE_THROW
    // whatever the setting.
    const bool routine = GameSettings_GetFreeThrowRoutine() != 0 && Game_GetPhase() != PHASE_FREE_THROW;
    Mvs_StartMove(actor, routine ? &MoveDesc_FtRoutine : &MoveDesc_FtAim);
}

// Repeats the step or aim clip without letting the shooter drift. The first end records where he
// stands, and later ends move him back there before the replay: a loop that ends 0.03 too far in x
// is nudged by -0.03. Both start functions clear spotStored, so each move records its own place.
void Mvs_FtHoldSpotAnimOver(COURT_ACTOR* actor)
{
    if (actor->motion != nullptr) {
        VECTOR4& at = actor->motion->current.position;
        if (S().spotStored) {
            Motion_NudgeActor(actor, S().spot.x - at.x, S().spot.z - at.z);
        } else {
            S().spot = at;
            S().spotStored = 1;
        }
    }
    const ANM_CLIP* clip = Playing(actor);
    if (clip != nullptr) Anm_PlayFromToken33(actor, clip, 0.0f, kBlend, 0);
}

void Mvs_FtRoutineStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = StyleClip(actor, 2);
    // The aim does its own reset, so nothing below is needed when there is no routine clip.
    if (clip == nullptr) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_FtAim);
        return;
    }
    Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
    Lock(actor);
    ResetForShooter(actor);
    FreeThrow_PrepareShooter();
    if (IsComputer(actor)) SetComputerAimBits(true);
}

// A user cuts his routine short with an armed pull or a shoot button; a computer's routine is cut
// short by a shoot button on any controller. Otherwise the clip runs out and its end starts the
// aim. The meter gets no time while the control is told to keep still.
void Mvs_FtRoutineUpdate(COURT_ACTOR* actor)
{
    const int32_t c = Controller(actor);
    if (!IsComputer(actor)) {
        const float stick = Mvs_FtStickMagnitude(c, nullptr);
        if (stick <= kArmBelow) S().armed = 1;
        if ((S().armed && stick >= kPullAbove) || AnyShootButton(c)) {
            Unlock(actor);
            Mvs_StartMove(actor, &MoveDesc_FtAim);
            return;
        }
    } else if (AnyControllerShootButton()) {
        SetComputerAimBits(false);
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_FtAim);
        return;
    }
    if (actor->control == nullptr || (actor->control->stateBits & CONTROL_KEEP_STILL) == 0)
        FreeThrow_Update(nullptr, TimerRoot_LastFrameTime());
}

void Mvs_FtRoutineAnimOver(COURT_ACTOR* actor)
{
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_FtAim);
}

void Mvs_FtAimStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = LineClip(actor, 1);
    if (clip != nullptr) Anm_PlayFromToken33(actor, clip, 0.0f, kBlend, 0);
    Lock(actor);
    // Saved across the reset, so a stick that was centred during the routine stays armed and need
    // not be centred again before the shooting pull.
    const int32_t armed = S().armed;
    ResetForShooter(actor);
    S().armed = armed;
    S().rating = Shooter(actor);
    FreeThrow_ShowMeter(actor);
    if (actor->control != nullptr) actor->control->stateBits &= ~kShotRunningFlag;
    S().spotStored = 0;
    S().shotStart = Gameplay_GetTime();
    if (IsComputer(actor)) SetComputerAimBits(true);
    StartRootWindow(actor, kAimWindow);
}

// Collects a request to shoot and starts the shot once there is one and no substitution is
// pending. The request is kept in the state, so a shot a user asks for during a pending
// substitution goes when that clears.
void Mvs_FtAimUpdate(COURT_ACTOR* actor)
{
    CONTROL_RECORD* control = actor->control;
    if (control != nullptr) control->stateBits &= ~kShotRunningFlag;
    if (Game_GetPhase() == PHASE_LIVE) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    if (control != nullptr && (control->stateBits & CONTROL_KEEP_STILL) != 0) return;
    StepRootWindow(actor);
    PickUpController(actor);
    const float dt = TimerRoot_LastFrameTime();
    if (!IsComputer(actor)) {
        float vertical = 0.0f;
        const float stick = Mvs_FtStickMagnitude(S().controller, &vertical);
        if (stick <= kArmBelow) S().armed = 1;
        // The pull needs a negative vertical axis: a full sideways pull with the vertical at 0
        // does not shoot.
        if (S().armed && stick >= kPullAbove && vertical < 0.0f) S().shootRequested = 1;
        if (Pad_IsActionHeld(S().controller, FT_SHOT_BUTTON)) {
            S().shootRequested = 1;
            S().shotByButton = 1;
        }
        // Game type 4 has no time limit. Elsewhere a request made in this frame is tested first,
        // so a shot taken in the last instant does not get the forced result.
        if (Game_GetGameType() != 4 && !S().shootRequested) {
            S().timeLeft -= dt;
            if (!(S().timeLeft > 0.0f)) {
                S().timeLeft = 0.0f;
                S().shootRequested = 1;
                FreeThrow_SetForcedResult(&g_ftm);  // the time ran out: the meter's worst reading
            }
        }
        if (S().shootRequested) FreeThrow_MarkMeterDone();  // the meter has served this shot
    } else if (!Ctrl_IsSubstitutionPending() && Gameplay_GetTime() - S().shotStart > FT_COMPUTER_WAIT && control != nullptr &&
               control->requestedMove == kComputerRequest) {
        S().shootRequested = 1;
    }
    // Runs after the input is read and before the shot starts, so the meter gets this frame's time
    // even in the frame that shoots.
    FreeThrow_Update(nullptr, dt);
    if (!S().shootRequested || Ctrl_IsSubstitutionPending()) {
        if (IsComputer(actor) && Bhv_FreeThrowWaits(actor) && AnyControllerPresses(FT_COMPUTER_GO_BUTTON)) {
            SetComputerAimBits(false);
            Unlock(actor);
            Mvs_StartMove(actor, &MoveDesc_FtAim);
        }
        return;
    }
    FreeThrow_StartAutoAim(S().shotByButton ? &g_ftm : nullptr);
    Expr_OnShot(actor);
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_FtShot, nullptr);
}

void Mvs_FtShotStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = StyleClip(actor, 4);
    if (clip != nullptr) Anm_PlayFromToken33(actor, clip, 0.0f, kShotBlend, 0);
    FreeThrow_BeginShot(clip);
    Stats_OnFreeThrowStart(actor);
    Lock(actor);
    // Keep-still is cleared here, so the early exit in Mvs_FtShotUpdate is taken only if something
    // sets it again during the shot.
    if (CONTROL_RECORD* c = actor->control) {
        c->stateBits |= kShotRunningFlag;
        c->desiredSpeed = 0.0f;
        c->stateBits &= ~CONTROL_KEEP_STILL;
    }
    S().shotStart = Gameplay_GetTime();
    SetComputerAimBits(false);
    StartRootWindow(actor, kShotWindow);
}

// Up to the release the meter runs on. After it the shooter stays locked while he holds a ball or
// the game ball is in the shot state; then the live phase, or the clip passing its token, lets him
// move off if he wants to.
void Mvs_FtShotUpdate(COURT_ACTOR* actor)
{
    CONTROL_RECORD* control = actor->control;
    if (control != nullptr && (control->stateBits & CONTROL_KEEP_STILL) != 0 && GameSettings_GetLaneBoxOuts() == 0) {
        Unlock(actor);
        return;
    }
    // Without a shot clip no release token comes: the ball goes at once and the shot is over.
    if (StyleClip(actor, 4) == nullptr) {
        if (!S().released) Mvs_ReleaseFreeThrow(actor);
        Mvs_FtShotAnimOver(actor);
        return;
    }
    StepRootWindow(actor);
    PickUpController(actor);
    if (!S().released) {
        FreeThrow_Update(nullptr, TimerRoot_LastFrameTime());
        return;
    }
    // After the release: the shooter may run on once the ball is away.
    const BALL_RECORD* ball = Ball_GetGameBall();
    const bool flying = ball != nullptr && Ball_GetState(ball) == BALL_STATE_SHOT;
    if (Actor_GetHeldBall(actor) != nullptr || flying) return;
    const ANM_CLIP* clip = Playing(actor);
    const ANM_TOKEN* freeAt = clip != nullptr ? Anm_FindClipToken(clip, kFreeToken) : nullptr;
    const bool late = Game_GetPhase() == PHASE_LIVE || (freeAt != nullptr && PlayingTime(actor) > freeAt->time);
    // kArmBelow serves here as a speed limit, so changing the stick's threshold changes this as
    // well. At a desired speed of 0.5 or less he stays in the shot until its clip ends.
    if (late && control != nullptr && control->desiredSpeed > kArmBelow) Unlock(actor);
}

void Mvs_FtShotAnimOver(COURT_ACTOR* actor)
{
    if (Game_GetPhase() != PHASE_FREE_THROWS) {
        Mvs_DefaultAnimOver(actor);
        return;
    }
    Unlock(actor);
    // The shooter may react to his free throw first (not in the free-throw practice); the
    // emotion moves bring him back to the line. Without a reaction he goes back at once.
    if (!GameType_Is4Sub3() && Emotion_TryStartReaction(actor)) return;
    Mvs_StartShotStance(actor);
}

// Holds the box-out while the phase is live and the ball is neither dropped nor rebounded; a
// missing ball counts as neither. In another phase the player stands at once, so the phase has to
// be live by the first update.
void Mvs_FtLaneUpdate(COURT_ACTOR* actor)
{
    int32_t isDefender = 0;
    const int32_t pair = Mvs_FtGetLanePair(actor, &isDefender);
    // Only the offence player is shifted into line, and the defender is the fixed reference;
    // moving both would apply the correction twice.
    if (pair >= 0 && !isDefender) {
        SYNC_PAIR_ALIGNMENT& a = S().alignments[pair];
        if (a.duration > 0.0f && a.elapsed < a.duration) SyncAnim_ApplyPairAlignment(actor, &a);
    }
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t state = ball != nullptr ? Ball_GetState(ball) : BALL_STATE_NEW;
    if (Game_GetPhase() == PHASE_LIVE && state != BALL_STATE_DROPPED && state != BALL_STATE_REBOUND) return;
    if (Game_GetPhase() != PHASE_LIVE || state == BALL_STATE_DROPPED || state == BALL_STATE_REBOUND) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
}

// Ends the box-out for one player: the contact chain made by Contact_LinkGroup goes, the anchored
// flag is cleared and the ball flag set. The radius is updated last, after the flags and the
// default ending have changed the actor.
void Mvs_FtLaneEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Actor_ResetScale(actor);
    Contact_ClearChain(actor);
    if (CONTACT_RECORD* c = actor->contact) {
        c->flags = (c->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        c->words[0] = c->words[1] = 0;
    }
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
}
