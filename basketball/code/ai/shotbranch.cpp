/*
 * Picks and runs the branch moves round a jump shot: the stick side-steps and step-backs, the
 * stick-extreme move, the drawn foul, the gather and the iso hop. Clips and paired sets are bound
 * into tables first; a row left null is passed over, so a start that finds nothing returns 0 and
 * the caller carries on. Most moves lock the player, keep a few words in the move state's
 * parameter block, and unlock before handing over, while their end functions undo links, contact
 * flags and scripts. The last clip choice and the foul alignment sit in one global shared by all
 * players.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"

namespace {

// Places a move kind in the bits of the descriptor word where the kind is kept.
constexpr uint32_t kKind(uint32_t id) { return id << MOVE_KIND_SHIFT; }
// World units are centimetres: 30.48 to the foot, so the reaches below are 106.68 = 3.5 ft and
// 167.64 = 5.5 ft.
constexpr float kFoot = 30.48f;
// Any negative value would do: the distance test drops the lower bound at zero or less and the
// upper bound below zero.
constexpr float kNoLimit = -1.0f;
constexpr float kExtremeStick = 0.7f;
constexpr float kFoulStick = 0.4f;
// Reach for a shooter who is nearly standing; one moving at kFoulMovingSpeed or more gets the
// longer kFoulNearest.
constexpr float kFoulNear = 106.68f;
constexpr float kFoulMovingSpeed = 15.0f;
constexpr int32_t kFoulStickCone = 10923;  // 60 degrees
constexpr float kCorridorWidth = 219.456f, kCorridorLength = 320.04f;
constexpr float kFoulNearest = 167.64f;
constexpr float kCorridorBack = 76.2f;  // 2.5 ft
constexpr float kFoulFactorStrength = 5.0f;
constexpr int32_t kKindDefence09 = 0x09;
constexpr int32_t kPhaseEntries = 13;
constexpr float kPhaseStep = 0.05f;
constexpr float kPhaseMax = 1.0f;

// Wraps an angle difference to the short way round, with 65536 units to the circle. A raw
// difference of 40000 comes out as -25536, a turn of about 140 degrees the other way. Differences
// must pass through here before their sign or size is tested.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// Degrees to the 65536-unit circle, rounded: 90 gives 16384 and 30 gives 5461. The result isn't
// wrapped.
inline int32_t DegreesToAngle(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }

// The side-step and step-back table: type, clip, pose match, variant, start, end, speed, turn,
// distance band (ft), lean, turn reference, chain windows, chain flag, quality factor.
struct SIDE_STEP_ROW {
    // The key callers ask for. Several rows may share a type, and the pick among them is by
    // distance and then by chance.
    int32_t type;
    const char* clipName;
    // A nonzero poseMatch makes the start time come from matching the player's stride, and the
    // row's own start is then ignored.
    int32_t poseMatch, variant;
    // Seconds into the clip; an end of zero or less means the clip's full length.
    float start, end, speed;
    int32_t turn;
    // The lower bound is exclusive and the upper one inclusive, so neighbouring bands can share a
    // limit without both taking it.
    float minFeet, maxFeet;
    float lean;
    // Bits naming what the turn is measured from: 0x40 the basket, 0x80 the desired heading, 0x100
    // the present facing. With none of them set the clip plays without a turn.
    uint32_t turnReference;
    // Clip times at which the stick-extreme move looks at the stick again; a negative one is never
    // reached.
    float window1, window2;
    // In the stick-extreme move, 1 leads on to type 6 on quadrant 1, and another value to type 7
    // on quadrant 3.
    int32_t chain;
    // Multiplies the shot's quality when the row is chosen during a shot; exactly 1 leaves it
    // alone.
    float quality;
};
// What the step-backs share: no pose match, variant 1, play to the clip's end at 1.1 speed, no
// lean, a turn measured from the basket and no chain windows.
#define STEP_BACK(t, n, s, turn, lo, hi, chain, q) {t, n, 0, 1, s, -1.0f, 1.1f, turn, lo, hi, 0.0f, 0x40u, -1.0f, -1.0f, chain, q}
// Bound clips are kept in a parallel array under the same index, so rows may be reordered only
// before binding. Row order doesn't sway the pick, since matching rows have equal odds.
constexpr SIDE_STEP_ROW kSideSteps[SIDE_STEP_ROWS] = {
    STEP_BACK(8, "shot_stepback_a_00", 0.2f, 30, 10.0f, 12.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_00", 0.2f, -30, 10.0f, 12.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_01", 0.0f, 13, 12.5f, 16.5f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_01", 0.0f, -13, 12.5f, 16.5f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_02", 0.0f, 3, 14.0f, 17.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_02", 0.0f, -3, 14.0f, 17.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_03", 0.0f, -36, 12.5f, 17.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_03", 0.0f, 36, 12.5f, 17.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_04", 0.0f, 14, 14.5f, 17.5f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_04", 0.0f, -14, 14.5f, 17.5f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_05", 0.0f, 26, 16.0f, 24.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_05", 0.0f, -26, 16.0f, 24.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_06", 0.0f, 41, 16.0f, 24.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_06", 0.0f, -41, 16.0f, 24.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_07", 0.0f, 45, 16.0f, 24.0f, 1, 0.8f),
    STEP_BACK(9, "shot_stepback_b_07", 0.0f, -45, 16.0f, 24.0f, 0, 0.8f),
    STEP_BACK(8, "shot_stepback_a_08", 0.0f, 24, 9.0f, 15.0f, 1, 1.0f),
    STEP_BACK(9, "shot_stepback_b_08", 0.0f, -24, 9.0f, 15.0f, 0, 1.0f),
    STEP_BACK(8, "shot_stepback_a_09", 0.0f, -24, 8.5f, 12.5f, 1, 1.0f),
    STEP_BACK(9, "shot_stepback_b_09", 0.0f, 24, 8.5f, 12.5f, 0, 1.0f),
    STEP_BACK(8, "shot_stepback_a_10", 0.0f, 38, 13.5f, 18.5f, 1, 1.0f),
    STEP_BACK(9, "shot_stepback_b_10", 0.0f, -38, 13.5f, 18.0f, 0, 1.0f),
    STEP_BACK(8, "shot_stepback_a_11", 0.0f, 30, 19.0f, 23.0f, 1, 1.0f),
    STEP_BACK(9, "shot_stepback_b_11", 0.0f, -30, 19.0f, 24.0f, 0, 1.0f),
    {6, "shot_stick_follow_a", 0, 1, 0.4f, -1.0f, 1.0f, -125, kNoLimit, kNoLimit, 0.0f, 0x40u, -1.0f, -1.0f, 1, 1.0f},
    {7, "shot_stick_follow_b", 0, 1, 0.4f, -1.0f, 1.0f, 125, kNoLimit, kNoLimit, 0.0f, 0x40u, -1.0f, -1.0f, 0, 1.0f},
    {4, "shot_stick_extreme_a", 0, 1, 0.0f, -1.0f, 1.0f, 90, kNoLimit, kNoLimit, 0.0f, 0x40u, 0.35f, 1.0f, 1, 1.0f},
    {5, "shot_stick_extreme_b", 0, 1, 0.0f, -1.0f, 1.0f, -90, kNoLimit, kNoLimit, 0.0f, 0x40u, 0.35f, 1.0f, 0, 1.0f},
    {2, "shot_sidestep_far_a", 1, 0, 0.6333f, -1.0f, 1.0f, 85, 9.0f, kNoLimit, 60.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
    {1, "shot_sidestep_far_b", 1, 0, 0.6333f, -1.0f, 1.0f, -85, 9.0f, kNoLimit, -60.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
    {0, "shot_sidestep_far_c", 1, 0, 0.0f, -1.0f, 1.0f, -75, 9.0f, kNoLimit, -70.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
    {3, "shot_sidestep_far_d", 1, 0, 0.0f, -1.0f, 1.0f, 75, 9.0f, kNoLimit, 70.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
    {2, "shot_sidestep_near_a", 0, 0, 0.0f, -1.0f, 1.0f, 90, kNoLimit, 9.0f, 40.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
    {1, "shot_sidestep_near_b", 0, 0, 0.6333f, -1.0f, 1.0f, -90, kNoLimit, 9.0f, -40.0f, 0u, -1.0f, -1.0f, 0, 1.0f},
};
#undef STEP_BACK
static_assert(sizeof(kSideSteps) / sizeof(kSideSteps[0]) == SIDE_STEP_ROWS);

struct GATHER_ROW {
    const char* clipName;
    const char* mirroredName;
    // Upper limit of the signed turn this row serves, inclusive, in 65536 units to the circle.
    int32_t maxTurn;
    int32_t turnOffset;
    // Negative values are defaults: start becomes 0 and handOver the length of the clip.
    float start, handOver, speed;
    int32_t poseMatch;
};
// The limits are -135, -45, 45, 135 and 180 degrees. They must rise down the table, because the
// lookup takes the first row whose limit isn't below the turn.
constexpr GATHER_ROW kGatherRows[GATHER_ROWS] = {
    {"shot_gather_0", "shot_gather_0_m", -0x6000, 0, -1.0f, -1.0f, 1.0f, 1},
    {"shot_gather_1", "shot_gather_1_m", -0x2000, 0, -1.0f, -1.0f, 1.0f, 1},
    {"shot_gather_2", "shot_gather_2_m", 0x2000, 0, -1.0f, -1.0f, 1.0f, 1},
    {"shot_gather_3", "shot_gather_3_m", 0x6000, 0, -1.0f, -1.0f, 1.0f, 1},
    {"shot_gather_4", "shot_gather_4_m", 0x8000, 0, -1.0f, -1.0f, 1.0f, 1},
};
static_assert(sizeof(kGatherRows) / sizeof(kGatherRows[0]) == GATHER_ROWS);

struct BRANCH_STATE {
    const ANM_CLIP* sideStepClips[SIDE_STEP_ROWS];
    const ANM_CLIP* gatherClips[GATHER_ROWS][2];
    // Holds the last successful choice made for any player. A failed choice leaves it as it was,
    // so test the return value before reading it.
    SHOT_STICK_CHOICE choice;
    // Filled when a drawn foul starts and then stepped by the defender's update.
    SYNC_PAIR_ALIGNMENT foulAlign;
    uint32_t signatureSpinKeys[ISO_SIGNATURE_SPINS];
};
BRANCH_STATE g_branch;

SHOT_PARAMS* P(COURT_ACTOR* a) { return Mvs_GetShotParams(a); }
// A control record alone doesn't make a user: computer players have one too, with controller index
// -1.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
// A missing clip counts as zero seconds long.
float ClipLength(const ANM_CLIP* c) { return c != nullptr ? c->duration : 0.0f; }
const ANM_CLIP* PlayingClip(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}
float PlayingTime(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}
VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    return p;
}
VECTOR4 Basket(const COURT_ACTOR* a)
{
    VECTOR4 b;
    Actor_GetTargetBasketPosition(&b, a);
    return b;
}
// Measured along the floor only, height left out: 609.6 units away is 20 ft.
float FeetToBasket(const COURT_ACTOR* a)
{
    const VECTOR4 b = Basket(a), p = Position(a);
    return std::hypot(b.x - p.x, b.z - p.z) / kFoot;
}

// The shot stick for a user; the computer's "stick" is his control record's.
float ShotStick(const COURT_ACTOR* a, int32_t* angle)
{
    // Slot 5 is read for both angle and size, so the two describe the same stick. A null angle
    // pointer asks for the size alone.
    if (IsUser(a)) {
        if (angle != nullptr) *angle = Pad_GetActionStickWorldAngle(a->control->controllerIndex, 5);
        return Pad_GetActionStickMagnitude(a->control->controllerIndex, 5);
    }
    // With no control record the stick reads as centred: angle 0, size 0.
    if (angle != nullptr) *angle = a->control != nullptr ? a->control->desiredHeading : 0;
    return a->control != nullptr ? a->control->desiredSpeed : 0.0f;
}

// Puts the player back as an ordinary ball-side body after the stick-extreme move: scale, pickup,
// scripts, post link, contact chain and flags. The contact radius is refreshed last, once the
// flags and the default end are done.
void ShotMoveEndSteps(COURT_ACTOR* a, intptr_t incoming)
{
    Actor_ResetScale(a);
    if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
    Anm_StopPlayerChannels(a);
    Mvs_UnlinkPostPair(a);
    Contact_ClearChain(a);
    if (a->contact != nullptr) {
        a->contact->flags = (a->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        a->contact->words[0] = a->contact->words[1] = 0;
    }
    Mvs_ClearRecentMark(a);
    Mvs_DefaultEndMove(a, incoming);
    Contact_UpdateRadius(a);
}

// Plays from the resolved choice, using its wrapped turn relative to the facing and not the raw
// degrees. Player scripts are stopped first so that they don't go on driving the body beside the
// new clip.
void PlayChoice(COURT_ACTOR* a, const SHOT_STICK_CHOICE& c)
{
    if (c.clip == nullptr) return;
    Anm_StopPlayerChannels(a);
    Anm_PlayActorAnim(a, c.clip, c.start, 0.0f, c.speed, c.turn, 1, 0);
}

// The stick-extreme move's words in the parameter block after the shot's own.
struct EXTREME_WORDS {
    // Each window is looked at once; the flag is set when the clip time reaches it, whether or not
    // anything chains.
    int32_t firstUsed, secondUsed;
};
// The words lie just past SHOT_PARAMS, so the shot's own parameters stay readable during the move.
// They are valid only while this move owns the block.
EXTREME_WORDS* Extreme(COURT_ACTOR* a)
{
    return reinterpret_cast<EXTREME_WORDS*>(reinterpret_cast<uint8_t*>(a->moveState->params) + sizeof(SHOT_PARAMS));
}
// Growing either struct past the move's parameter block must stop the build, since the cast above
// has no check of its own.
static_assert(sizeof(SHOT_PARAMS) + sizeof(EXTREME_WORDS) <= MOVE_PARAM_WORDS * 4);

}  // namespace

// No start callback: Mvs_ShotStickExtremeStart does that work and then switches to this move in
// place.
const MOVE_DESCRIPTOR MoveDesc_ShotStickExtreme = {kKind(0x11), nullptr, Mvs_ShotStickExtremeUpdate,
                                                   Mvs_ShotStickExtremeAnimOver, Mvs_ShotStickExtremeEnd};
// Shooter and defender share the same functions but need two descriptors, because the code tells
// them apart by comparing the current move's address.
const MOVE_DESCRIPTOR MoveDesc_DrawnFoul = {kKind(0x01), nullptr, Mvs_DrawFoulUpdate, Mvs_DefaultAnimOver,
                                            DrawFoul_EndMoveFunction};
const MOVE_DESCRIPTOR MoveDesc_DrawnFoulPartner = {kKind(0x01), nullptr, Mvs_DrawFoulUpdate, Mvs_DefaultAnimOver,
                                                   DrawFoul_EndMoveFunction};
const MOVE_DESCRIPTOR MoveDesc_ShotGather = {kKind(0x01), nullptr, Mvs_ShotGatherUpdate, Mvs_ShotGatherAnimOver,
                                             ShotGather_EndMoveFunction};
// The only move here with a start callback, which chooses between a steal, a spin and a hop.
const MOVE_DESCRIPTOR MoveDesc_IsoHop = {kKind(0x30), Mvs_IsoHopStart, Mvs_IsoHopUpdate, Mvs_IsoHopAnimOver, Mvs_IsoHopEnd};
const MOVE_DESCRIPTOR MoveDesc_IsoHopDefender = {kKind(0x30), nullptr, Mvs_IsoHopDefenderUpdate, nullptr,
                                                 Mvs_IsoHopDefenderEnd};

// ---- Clip tables ----

int32_t Mvs_BindShotStickClips(uint32_t package)
{
    // Looks the clips up by hashed name and returns how many were found. A missing name stores
    // null, which takes that row out of the choice without upsetting the others. Binding again
    // overwrites clips set by hand.
    int32_t found = 0;
    for (int32_t i = 0; i < SIDE_STEP_ROWS; ++i) {
        g_branch.sideStepClips[i] = Anm_FindClip(package, Hash_Narrow(kSideSteps[i].clipName));
        found += g_branch.sideStepClips[i] != nullptr;
    }
    for (int32_t i = 0; i < GATHER_ROWS; ++i) {
        g_branch.gatherClips[i][0] = Anm_FindClip(package, Hash_Narrow(kGatherRows[i].clipName));
        g_branch.gatherClips[i][1] = Anm_FindClip(package, Hash_Narrow(kGatherRows[i].mirroredName));
        found += (g_branch.gatherClips[i][0] != nullptr) + (g_branch.gatherClips[i][1] != nullptr);
    }
    return found;
}

// Passing null withdraws the row from the choice; a row number out of range is ignored.
void Mvs_SetSideStepClip(int32_t row, const ANM_CLIP* clip)
{
    if (row >= 0 && row < SIDE_STEP_ROWS) g_branch.sideStepClips[row] = clip;
}

// Either side may be null; a gather that needs that side then doesn't start.
void Mvs_SetGatherClips(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrored)
{
    if (row < 0 || row >= GATHER_ROWS) return;
    g_branch.gatherClips[row][0] = clip;
    g_branch.gatherClips[row][1] = mirrored;
}

// The pointer itself is never null, but its contents change with the next successful choice for
// any player. Copy what must last.
const SHOT_STICK_CHOICE* Mvs_GetShotStickChoice() { return &g_branch.choice; }

// Picks a random row among those of the type that have a clip and suit the distance, then resolves
// it into the shared choice: times clamped to the clip, turn made relative to the facing. With
// apply set it also loads the player's channel 0; otherwise the caller plays it. Returns 0 and
// changes nothing when no row fits.
int32_t Mvs_ChooseShotStickClip(COURT_ACTOR* actor, int32_t type, int32_t apply)
{
    if (actor == nullptr) return 0;
    const float d = FeetToBasket(actor);
    const SIDE_STEP_ROW* row = nullptr;
    int32_t taken = 0;
    for (int32_t i = 0; i < SIDE_STEP_ROWS; ++i) {
        const SIDE_STEP_ROW& r = kSideSteps[i];
        if (r.type != type || g_branch.sideStepClips[i] == nullptr) continue;
        // At exactly 9 ft a near side-step fits and a far one doesn't. At 15 ft, type 8 has six
        // rows that fit: a_01, a_02, a_03, a_04, a_08 and a_10.
        if (!((r.minFeet <= 0.0f || d > r.minFeet) && (r.maxFeet < 0.0f || d <= r.maxFeet))) continue;
        // An even pick in one pass without a list: the first match is taken, the second replaces
        // it with odds 1/2, the third with 1/3, so three matches end at a third apiece.
        if (Rand_GlobalNextFloat() * static_cast<float>(++taken) < 1.0f) row = &r;
    }
    if (row == nullptr) return 0;
    const ANM_CLIP* clip = g_branch.sideStepClips[row - kSideSteps];
    // The factor is applied at choice time, even with apply at 0, and it compounds: two picks of a
    // 0.8 row in one shot leave 0.64 of the quality.
    if (row->quality != 1.0f && Mvs_IsShooting(actor) && P(actor) != nullptr) P(actor)->quality *= row->quality;
    SHOT_STICK_CHOICE& c = g_branch.choice;
    c = SHOT_STICK_CHOICE{};
    c.clip = clip;
    c.variant = row->variant;
    c.speed = row->speed;
    float start = row->start;
    if (row->poseMatch != 0) {
        float table[kPhaseEntries];
        // Samples the clip's stride into a small table and starts where it best matches the
        // player's present stride, so that the feet carry over from the run.
        Stride_FillPhaseTable(clip, table, kPhaseEntries, kPhaseStep);
        start = Stride_BestMatchTime(actor, table, kPhaseEntries, kPhaseStep, kPhaseMax);
    }
    const float length = ClipLength(clip);
    // A start beyond a short clip is pulled back to its length, and with a null-safe length of 0
    // it can't go negative.
    c.start = start < 0.0f ? 0.0f : (start > length ? length : start);
    c.end = row->end <= 0.0f || row->end > length ? length : row->end;
    c.turnDegrees = row->turn;
    c.lean = row->lean;
    c.turnReference = row->turnReference;
    c.window1 = row->window1;
    c.window2 = row->window2;
    c.chain = row->chain;
    int32_t reference = 0;
    bool referenced = true;
    // The bits are tried in this order and the first one set wins.
    if ((row->turnReference & 0x40u) != 0)
        reference = Actor_GetAngleToTargetBasket(actor);
    else if ((row->turnReference & 0x80u) != 0)
        reference = actor->control != nullptr ? actor->control->desiredHeading : 0;
    else if ((row->turnReference & 0x100u) != 0)
        reference = Anm_GetActorFacing(actor);
    else
        referenced = false;
    // Brings a turn from its reference to the player's own facing. A row turn of 30 degrees
    // (5461), a basket at 16384 and a facing of 8192 give 13653, a 75-degree turn. Wrapping keeps
    // it the short way round.
    c.turn = referenced ? Signed16(DegreesToAngle(static_cast<float>(row->turn)) + reference - Anm_GetActorFacing(actor)) : 0;
    if (apply != 0) {
        // A player without the channel is skipped, yet the call still returns 1, as the choice
        // itself was made. The channel takes the turn in degrees, not in angle units.
        if (ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0)) {
            ch->baseRate = c.speed;
            ch->floatRegisters[3] = c.start;
            ch->floatRegisters[4] = c.end;
            ch->intRegisters[3] = c.turnDegrees;
            ch->floatRegisters[5] = c.lean;
            ch->directClip = const_cast<ANM_CLIP*>(c.clip);
            ch->directVariantSet = nullptr;
        }
    }
    return 1;
}

// ---- Shot-stick extreme ----

int32_t Mvs_ShotStickExtremeStart(COURT_ACTOR* actor)
{
    // Starts the move from the side of the basket line the stick points to. All changes to the
    // player come after the clip is found, so a 0 return leaves him in his shot.
    int32_t angle = 0;
    ShotStick(actor, &angle);
    // A stick exactly on the basket line counts as the type 5 side; a difference of 1 or more is
    // type 4.
    const int32_t type = Signed16(angle - Actor_GetAngleToTargetBasket(actor)) < 1 ? 5 : 4;
    // Without a clip of its type nothing starts: the jump shot follows.
    if (!Mvs_ChooseShotStickClip(actor, type, 0)) return 0;
    PlayChoice(actor, g_branch.choice);
    EVT_ShotStarted(Actor_GetHeldBall(actor), actor);
    EVT_ShotGather(actor);
    Lock(actor);
    // The move's own words are cleared after the switch, so both windows are open at each start.
    Mvs_SwitchMoveInPlace(actor, &MoveDesc_ShotStickExtreme);
    *Extreme(actor) = EXTREME_WORDS{0, 0};
    Mvs_EndDribble(actor, "Mvs_ShotStickExtremeStart", __LINE__);
    Mvs_AllowRedribble(actor);
    if (SHOT_PARAMS* p = P(actor)) p->shotClass = SHOT_CLASS_PLAIN;
    return 1;
}

// Watches the stick at two clip times. At the first, a stick let back under 0.7 drops the move and
// stands the player; otherwise the stick's quadrant may chain to a follow clip. If it didn't fit
// then, the second window offers one more chance.
void Mvs_ShotStickExtremeUpdate(COURT_ACTOR* actor)
{
    EXTREME_WORDS* w = Extreme(actor);
    int32_t angle = 0;
    float m = ShotStick(actor, &angle);
    int32_t quadrant = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(Actor_GetAngleToTargetBasket(actor)), static_cast<ANGLE16>(angle));
    // A computer player has no live stick here, so he counts as fully pushed in quadrant 3. He
    // therefore never drops out at the first window and chains only from rows whose chain isn't 1.
    if (!IsUser(actor)) {
        quadrant = 3;
        m = 1.0f;
    }
    const float t = PlayingTime(actor);
    // A reference on purpose to note: chaining replaces the choice behind it. The follow rows have
    // both windows at -1, so after a chain no further window can open.
    const SHOT_STICK_CHOICE& c = g_branch.choice;
    auto chain = [&]() {
        const bool fits = c.chain == 1 ? quadrant == 1 : quadrant == 3;
        if (!fits) return;
        if (Mvs_ChooseShotStickClip(actor, c.chain == 1 ? 6 : 7, 0)) PlayChoice(actor, g_branch.choice);
    };
    // Returning after this window keeps the two from being handled in one update, even when a long
    // frame passes both times.
    if (w->firstUsed == 0 && c.window1 >= 0.0f && t >= c.window1) {
        w->firstUsed = 1;
        // Unlock comes before the stand, as a locked move is meant to hold the player.
        if (m < kExtremeStick) {
            Unlock(actor);
            Mvs_StandActor(actor);
            return;
        }
        chain();
        return;
    }
    if (w->secondUsed == 0 && c.window2 >= 0.0f && t >= c.window2) {
        w->secondUsed = 1;
        chain();
    }
}

// The clip ran out with no chain or drop. Pickup is armed again and the lock lifted before the
// default handling picks what follows.
void Mvs_ShotStickExtremeAnimOver(COURT_ACTOR* actor)
{
    if (actor->behaviours != nullptr) Bhv_SetPickupArmed(actor->behaviours, 1);
    Anm_ResetActorMotion(actor->motion);
    Mvs_ClearRecentMark(actor);
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_ShotStickExtremeEnd(COURT_ACTOR* actor, intptr_t incoming) { ShotMoveEndSteps(actor, incoming); }

// ---- Drawn foul ----

namespace {

struct DRAWN_FOUL_ROW {
    // Null switches the region off: no foul is drawn from that side.
    const SYNC_ANIM_SET* package;
    int32_t turn;  // degrees
    // The defender's progress through his jump is mapped from start to end, to give the time at
    // which the pair begins.
    float start, end, speed;
    // Share of the defender's jump, from 0 at takeoff to 1 at landing, after which he can no
    // longer be met.
    float maxProgress;
};
// Rows by region of the defender around the shooter (eight), in two halves by handedness. The
// packages are paired clip sets bound by name from the moves package.
DRAWN_FOUL_ROW g_foulRows[2][8];

// Tests a floor rectangle laid along the line to the basket, beginning 76.2 behind the shooter. It
// thus reaches 243.84 ahead of him and 109.728 to either side. A defender 200 ahead and 100 aside
// has along = 276.2 and across = 100 in size, and is inside.
bool InCorridor(COURT_ACTOR* shooter, const VECTOR4& q)
{
    const VECTOR4 p = Position(shooter), b = Basket(shooter);
    const float dx = b.x - p.x, dz = b.z - p.z, len = std::hypot(dx, dz);
    // A shooter right under the basket's centre has no direction to it, and dividing by the length
    // would fail.
    if (!(len > 0.0f)) return false;
    const float ux = dx / len, uz = dz / len;
    const float ox = p.x - ux * kCorridorBack, oz = p.z - uz * kCorridorBack;
    const float along = (q.x - ox) * ux + (q.z - oz) * uz;
    const float across = (q.x - ox) * uz - (q.z - oz) * ux;
    return along >= 0.0f && along <= kCorridorLength && std::fabs(across) <= 0.5f * kCorridorWidth;
}

}  // namespace

// Replaces a whole row. Half 1 is used for shooters for whom Mvs_IsHandedPlayer is nonzero, half 0
// for the rest; a bad half or region is ignored.
void Mvs_SetDrawnFoulRow(int32_t half, int32_t region, const ANM_CLIP_SET* package, int32_t turn, float start, float end,
                         float speed, float maxProgress)
{
    if (half < 0 || half > 1 || region < 0 || region > 7) return;
    g_foulRows[half][region] = DRAWN_FOUL_ROW{package, turn, start, end, speed, maxProgress};
}

namespace {

// Every row plays its pair from the start of the shooter's jump; a defender met later in his own
// jump starts it up to a quarter second on. The defender may be met until he is 60 % through his
// jump (after that he is coming down out of the shooter's way).
constexpr float kDrawnFoulStart = 0.0f, kDrawnFoulEnd = 0.25f, kDrawnFoulSpeed = 1.0f, kDrawnFoulMaxProgress = 0.6f;

// Half 1 and region 3 give "drawn_foul_1_3". Binding and visiting both use this, so the names
// can't drift apart.
void DrawnFoulSetName(int32_t half, int32_t region, char* out, size_t size)
{
    std::snprintf(out, size, "drawn_foul_%d_%d", half, region);
}

}  // namespace

// Rewrites all sixteen rows with the common timings, found or not, so rows adjusted by hand must
// be set after this. Returns the number of sets found.
int32_t Mvs_BindDrawnFoulSets(uint32_t package)
{
    int32_t found = 0;
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t region = 0; region < 8; ++region) {
            char name[32];
            DrawnFoulSetName(half, region, name, sizeof name);
            const ANM_CLIP_SET* set = Anm_FindClipSet(package, Hash_Narrow(name));
            Mvs_SetDrawnFoulRow(half, region, set, 0, kDrawnFoulStart, kDrawnFoulEnd, kDrawnFoulSpeed, kDrawnFoulMaxProgress);
            found += set != nullptr;
        }
    return found;
}

// The name handed to the visitor lives in a local buffer and must be copied if it is kept after
// the call.
void Mvs_ForEachDrawnFoulSet(DRAWN_FOUL_SET_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t region = 0; region < 8; ++region) {
            char name[32];
            DrawnFoulSetName(half, region, name, sizeof name);
            visit(user, name, half, region);
        }
}

// True for the shooter only; the defender runs the partner descriptor.
int32_t Mvs_IsInDrawnFoul(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_DrawnFoul ? 1 : 0;
}

// Looks for a jumping defender the shooter is leaning into and puts both into a paired clip. It
// wants the stick past 0.4, takes the nearest fitting defender, then checks his region, the row's
// set and how far through his jump he is. Returns 0 if any of these fails, with the shooter still
// in his own move.
int32_t Mvs_StartDrawnFoul(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->control == nullptr || !(actor->control->desiredSpeed > kFoulStick)) return 0;
    if (actor->team == nullptr || actor->team->opponent == nullptr) return 0;
    const VECTOR4 me = Position(actor);
    float velocity[4] = {};
    Anm_GetActorRootVelocity(actor, velocity);
    const float speed = std::hypot(velocity[0], velocity[2]);
    const bool moving = speed >= kFoulMovingSpeed;
    COURT_ACTOR* best = nullptr;
    // Doubles as the outer reach: a defender beyond 5.5 ft can't become the best.
    float bestD = kFoulNearest;
    int32_t guard = 0;
    // The count caps the walk at 16 players, should the list not end.
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        if (Mvs_GetCurrentKind(o) != kKindDefence09) continue;
        const VECTOR4 q = Position(o);
        const float d = std::hypot(q.x - me.x, q.z - me.z);
        if (!moving && d > kFoulNear) continue;
        // The stick must point within 60 degrees of the defender to either side; wrapping makes
        // the test hold across the circle's seam.
        if (std::abs(Signed16(actor->control->desiredHeading - Actor_GetAngleToActor(actor, o))) > kFoulStickCone) continue;
        if (!InCorridor(actor, q) || d > bestD) continue;
        bestD = d;
        best = o;
    }
    if (best == nullptr) return 0;
    const int32_t region = SyncAnim_GetPartnerRegion(actor, best, 0, 0.5f);
    if (region < 0 || region > 7) return 0;
    const DRAWN_FOUL_ROW& row = g_foulRows[Mvs_IsHandedPlayer(actor) != 0 ? 1 : 0][region];
    if (row.package == nullptr) return 0;
    const ANM_CLIP* clip = PlayingClip(best);
    // Takeoff and landing times from the defender's own clip, which turn his clip time into
    // progress.
    const float t36 = Mvs_GetClipTokenTime(clip, 36), t37 = Mvs_GetClipTokenTime(clip, 37);
    // A defender's clip without its takeoff before its landing gives no progress.
    if (t36 < 0.0f || !(t37 > t36)) return 0;
    // With takeoff at 0.2 s, landing at 0.8 s and the clip at 0.38 s, v is 0.3 and the pair starts
    // at 0.25 * 0.3 = 0.075 s. Before takeoff v is negative and the foul is refused.
    const float v = (PlayingTime(best) - t36) / (t37 - t36);
    if (v < 0.0f || v > row.maxProgress) return 0;
    const float start = row.start + (row.end - row.start) * v;
    Unlock(best);
    // The defender goes first: if his move can't start, the shooter hasn't been touched yet.
    if (!Mvs_StartMoveWithParams(best, &MoveDesc_DrawnFoulPartner, nullptr)) return 0;
    const ANM_CLIP* own = PlayingClip(actor);
    // The root angle at time 0 of the shooter's present clip is taken off, so the pair is turned
    // by the row's angle from the basket line without counting that rotation as well.
    const int32_t heading = DegreesToAngle(static_cast<float>(row.turn)) + Actor_GetAngleToTargetBasket(actor) -
                            (own != nullptr ? Anm_GetClipRootAngle(own, 0.0f) : 0);
    SyncAnim_StartPair(row.package, actor, best, heading, start, row.speed, &g_branch.foulAlign);
    Mvs_SwitchMoveInPlace(actor, &MoveDesc_DrawnFoul);
    Lock(actor);
    // Both are locked only after their moves are in place, and then linked as contact partners for
    // the rest of the pair.
    Lock(best);
    Contact_LinkPair(actor, best);
    if (SHOT_PARAMS* p = P(actor)) p->contactPartner = best;
    EVT_Contact(actor, best, 4, 0);
    return 1;
}

// Installed for both players but does work only for the defender, easing him into line with the
// ball holder. Without a holder he keeps his last placing.
void Mvs_DrawFoulUpdate(COURT_ACTOR* actor)
{
    if (actor->moveState->current != &MoveDesc_DrawnFoulPartner || Player_IsOnOffense(actor)) return;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr) return;
    SYNC_PAIR_ALIGNMENT& a = g_branch.foulAlign;
    SyncAnim_UpdatePairAlignment(nullptr, holder, actor, &a, 1, 0);
    // Nothing is applied once the blend time is over or when there is no floor offset to close.
    if ((a.offset[2] != 0.0f || a.offset[0] != 0.0f) && a.elapsed < a.duration) SyncAnim_ApplyPairAlignment(actor, &a);
}

// Ends either side of the pair. Each player clears only his own state here, so the steps must hold
// for shooter and defender alike.
void DrawFoul_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    Unlock(actor);
    Mvs_EndDribble(actor, "DrawFoul_EndMoveFunction", __LINE__);
    Mvs_AllowRedribble(actor);
    Actor_ResetScale(actor);
    Mvs_UnlinkPostPair(actor);
    Mvs_ClearRecentMark(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) {
        actor->contact->words[0] = actor->contact->words[1] = 0;
        actor->contact->flags = (actor->contact->flags & ~(0x10u | CONTACT_FLAG_ANCHORED)) | CONTACT_FLAG_BALL;
    }
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
}

// ---- Gather ----

int32_t Mvs_GetGatherRow(int32_t turn)
{
    // The first row whose limit reaches the turn: 0x1000 gives row 2 and -0x3000 gives row 1. A
    // turn above 0x8000 falls to the last row, so the result is always a usable index.
    for (int32_t i = 0; i < GATHER_ROWS; ++i)
        if (kGatherRows[i].maxTurn >= turn) return i;
    return GATHER_ROWS - 1;
}

namespace {
struct GATHER_WORDS {
    // Latched when the shot button comes up and not cleared during the gather.
    int32_t released;
    int32_t row;
};
// Placed after SHOT_PARAMS, as the stick-extreme words are; the two moves never own a player's
// block at once.
GATHER_WORDS* Gather(COURT_ACTOR* a)
{
    return reinterpret_cast<GATHER_WORDS*>(reinterpret_cast<uint8_t*>(a->moveState->params) + sizeof(SHOT_PARAMS));
}
}  // namespace

// Plays the gather clip for the turn, from the mirrored column when asked. A missing clip returns
// 0 before anything has changed. The words are written after the switch, with released at 0, so an
// earlier gather can't count as a release.
int32_t Mvs_StartShotGather(COURT_ACTOR* actor, int32_t turn, int32_t mirrored)
{
    const int32_t row = Mvs_GetGatherRow(turn);
    const ANM_CLIP* clip = g_branch.gatherClips[row][mirrored != 0 ? 1 : 0];
    if (clip == nullptr) return 0;
    const GATHER_ROW& r = kGatherRows[row];
    Anm_PlayActorAnim(actor, clip, r.start < 0.0f ? 0.0f : r.start, 0.1f, r.speed, r.turnOffset, 1, 0);
    Mvs_SwitchMoveInPlace(actor, &MoveDesc_ShotGather);
    *Gather(actor) = GATHER_WORDS{0, row};
    Lock(actor);
    return 1;
}

// Notes a released button and ends the gather at its hand-over time, which for a negative table
// value is the clip's end.
void Mvs_ShotGatherUpdate(COURT_ACTOR* actor)
{
    GATHER_WORDS* g = Gather(actor);
    if (actor->control != nullptr && actor->control->requestedMove == SHOT_REQUEST_BUTTON_UP) g->released = 1;
    // A row out of range falls back to row 0, so a damaged word can't index past the table.
    const GATHER_ROW& r = kGatherRows[g->row >= 0 && g->row < GATHER_ROWS ? g->row : 0];
    const ANM_CLIP* clip = PlayingClip(actor);
    const float handOver = r.handOver < 0.0f ? ClipLength(clip) : r.handOver;
    if (clip != nullptr && PlayingTime(actor) >= handOver) Mvs_ShotGatherAnimOver(actor);
}

// Decides what the gather leads to: a button released on the way goes to the default handling, one
// still held goes on to the shot start. It is also called from the update at the hand-over time.
void Mvs_ShotGatherAnimOver(COURT_ACTOR* actor)
{
    Unlock(actor);
    if (Gather(actor)->released != 0) {
        Mvs_DefaultAnimOver(actor);
        return;
    }
    // The script lock must be off before the next move starts, or a script left from before could
    // hold it up.
    if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(actor)) m->scriptLock = 0;
    Mvs_SetControlRequest(actor, 21);
    Mvs_StartMoveWithParams(actor, &MoveDesc_ShotStart, nullptr);
    // Set after the move has started, with the same code as the request, so that the running move
    // carries it.
    actor->moveState->actionCode = 21;
}

// Same clean-up for any way out of the gather, whether it led to a shot or was broken off.
void ShotGather_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    Unlock(actor);
    Mvs_EndDribble(actor, "ShotGather_EndMoveFunction", __LINE__);
    Mvs_AllowRedribble(actor);
    Actor_ResetScale(actor);
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) {
        actor->contact->flags = (actor->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
        actor->contact->words[0] = actor->contact->words[1] = 0;
    }
    Mvs_DefaultEndMove(actor, incoming);
    Contact_UpdateRadius(actor);
}

// ---- Iso hop ----

namespace {

constexpr float kIsoStealReach = 304.8f;  // 10 ft
constexpr float kIsoPullReach = 228.6f;   // 7.5 ft
constexpr uint32_t kIsoSectorNarrow = 0x1u;
constexpr uint32_t kIsoSectorWide = 0xFFu;

struct ISO_WORDS {
    // Zero means nothing is stored; otherwise the last accepted command pressed during the hop.
    int32_t request;
    int32_t argument;
    // Opened by Mvs_AllowIsoFollowUp; until then a stored command waits for the end of the
    // animation.
    int32_t followUp;
};
// Starts at the head of the parameter block, so shot parameters can't be read during an iso hop.
ISO_WORDS* Iso(COURT_ACTOR* a) { return reinterpret_cast<ISO_WORDS*>(a->moveState->params); }

void PlayNamed0(COURT_ACTOR* a, const char* name) { Anm_StartScript(a, PlayerMotion_ResolveScriptRow(name), 0); }

bool Aggressive(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->stateBits & 0x4u) != 0; }

// Hands the stored command back as if just pressed, lifts the lock and updates the player at once.
// The words are read before the update, since a new move may take over the block.
void TakeFollowUp(COURT_ACTOR* a)
{
    ISO_WORDS* w = Iso(a);
    if (a->control != nullptr) a->control->target = reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(w->argument));
    Mvs_SetControlRequest(a, w->request);
    Unlock(a);
    Mvs_UpdateActor(a);
}

// The spin of a handler with no defender to pull in: his own for the signature players.
void Spin(COURT_ACTOR* a)
{
    // Any signature index plays the same script row; the index only says that the player is
    // listed.
    if (Mvs_GetSignatureSpin(a) >= 0)
        Anm_StartScript(a, ISO_SIGNATURE_SPIN_ROW, 0);
    else
        PlayNamed0(a, "iso_hop_spin_1");
}

void SpinOrHop(COURT_ACTOR* a, bool spin)
{
    PlayNamed0(a, spin ? "iso_hop_spin_1" : "iso_hop_1");
}

}  // namespace

void Mvs_SetSignatureSpinKey(int32_t i, uint32_t key)
{
    if (i >= 0 && i < ISO_SIGNATURE_SPINS) g_branch.signatureSpinKeys[i] = key;
}

// The slot whose key equals the hash of the player's display name, or -1 when he has no roster
// record or no match. With equal keys the lowest slot wins.
int32_t Mvs_GetSignatureSpin(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    if (p == nullptr) return -1;
    NAME_HASH key = 0;
    Player_HashDisplayName(&key, p);
    if (key == 0) return -1;
    for (int32_t i = 0; i < ISO_SIGNATURE_SPINS; ++i)
        if (g_branch.signatureSpinKeys[i] == key) return i;
    return -1;
}

// Begins the hop for the ball holder; anyone else is sent to stand. If he may no longer dribble, a
// nearby defender first gets a steal try, then an aggressive handler may pull a defender into a
// paired spin. A handler who may still dribble gets a plain spin or hop with no defender involved.
void Mvs_IsoHopStart(COURT_ACTOR* actor)
{
    if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(actor)) m->scriptLock = 0;
    *Iso(actor) = ISO_WORDS{0, 0, 0};
    if (Ball_GetHolderPlayer() != actor) {
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    MOVE_STATE* ms = actor->moveState;
    if ((ms->moveFlags & MOVE_FLAG_MAY_DRIBBLE) == 0) {
        // Flag 0x2 narrows the sector in which a defender may try the steal.
        const uint32_t sector = (ms->moveFlags & 0x2u) != 0 ? kIsoSectorNarrow : kIsoSectorWide;
        // The search takes feet, so 304.8 is passed as 10. A steal that starts returns straight
        // away, leaving out the lock and exposure below.
        if (COURT_ACTOR* d = PlayerMotion_FindOpponentInSector(actor, sector, kIsoStealReach / kFoot, 0))
            if (Mvs_TryStealPairOnIsoHop(d)) return;
        COURT_ACTOR* pulled = nullptr;
        if (Aggressive(actor)) {
            COURT_ACTOR* d = Actor_FindNearestOpponent(actor);
            // The defender must be within 7.5 ft, unlocked, without a recent mark and not already
            // in contact with someone; otherwise the handler spins alone.
            if (d != nullptr && Actor_GetDistToActor(actor, d) <= kIsoPullReach && (d->moveState == nullptr ||
                (d->moveState->lock & MOVE_LOCK_LOCKED) == 0) && d->moveState != nullptr &&
                Mvs_GetRecentMark(d->moveState) == 0 && (d->contact == nullptr || d->contact->partner == nullptr))
                pulled = d;
        }
        if (pulled != nullptr) {
            PlayNamed0(actor, "iso_hop_spin_1");
            // The defender's move starts before his script and links, so that the links belong to
            // the new move and the script plays within it.
            Mvs_StartMoveWithParams(pulled, &MoveDesc_IsoHopDefender, nullptr);
            Lock(pulled);
            Mvs_LinkPostPair(actor, pulled);
            Contact_LinkPair(actor, pulled);
            PlayNamed0(pulled, "iso_drive_defense_1");
        } else if (Aggressive(actor)) {
            Spin(actor);
        } else {
            SpinOrHop(actor, false);
        }
    } else {
        SpinOrHop(actor, Aggressive(actor));
    }
    Lock(actor);
    Actor_SpendEnergy(actor, 0.0f);
    // Runs for each spin and hop alike, after the lock, and marks the handler's exposure to a
    // steal.
    StealExposure_Set(actor, 2, 0);
}

// Stores a command given during the hop, the latest replacing an earlier one. The hop's own
// request is left out, so a held button doesn't queue another. Command and permission may come in
// either order; the follow-up starts once both are there.
void Mvs_IsoHopUpdate(COURT_ACTOR* actor)
{
    ISO_WORDS* w = Iso(actor);
    const int32_t r = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (r != SHOT_REQUEST_ISO_HOP && (Ctrl_IsGroupSCommand(r) || Mvs_IsPassRequestCode(r) || r == SHOT_REQUEST_STICK)) {
        w->request = r;
        w->argument = static_cast<int32_t>(reinterpret_cast<intptr_t>(actor->control->target));
    }
    if (w->followUp != 0 && w->request != 0) TakeFollowUp(actor);
}

// A stored command is honoured here even if the follow-up was never opened.
void Mvs_IsoHopAnimOver(COURT_ACTOR* actor)
{
    if (Iso(actor)->request != 0) {
        TakeFollowUp(actor);
        return;
    }
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

// Undoes the hop and grants a new dribble, on any way out of it. Unlike the other ends here it
// leaves CONTACT_FLAG_BALL as it finds it.
void Mvs_IsoHopEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Anm_StopPlayerChannels(actor);
    if (ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0)) c->userBits &= ~0x1u;
    MOVE_STATE* ms = actor->moveState;
    ms->holdUntilTime = 0.0f;
    ms->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_ACTION_8000);
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Anm_ResetActorMotion(actor->motion);
    Mvs_GrantNewDribble(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// Holds the defender for as long as the ball holder is in the hop. A request of his own lets him
// break away early; once the hop is over, or nobody holds the ball, he is unlocked and stands.
void Mvs_IsoHopDefenderUpdate(COURT_ACTOR* actor)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const bool hopping = holder != nullptr && holder->moveState != nullptr && holder->moveState->current == &MoveDesc_IsoHop;
    if (hopping) {
        if (actor->control != nullptr && actor->control->requestedMove != 0) {
            Unlock(actor);
            Mvs_UpdateActor(actor);
        }
        return;
    }
    Unlock(actor);
    Mvs_StandActor(actor);
}

// Takes the defender out of the post and contact links and drops any hold time, so that nothing
// from the pair carries into his next move.
void Mvs_IsoHopDefenderEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Anm_StopPlayerChannels(actor);
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    if (actor->contact != nullptr) actor->contact->flags = (actor->contact->flags & ~CONTACT_FLAG_ANCHORED) | CONTACT_FLAG_BALL;
    actor->moveState->holdUntilTime = 0.0f;
    Anm_ResetActorMotion(actor->motion);
    Contact_UpdateRadius(actor);
    Mvs_DefaultEndMove(actor, incoming);
    Actor_ResetScale(actor);
}

// Does nothing outside the iso hop: in another move the same word would belong to that move's
// parameters.
void Mvs_AllowIsoFollowUp(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_IsoHop) Iso(actor)->followUp = 1;
}
