/*
 * Takes a receiver from a planned pass to the held ball and on into his next move.
 * Mvs_ChooseCatchAnim picks a row for the plan; Mvs_StartCatch copies plan and row into the move
 * params and starts a steered wait, a pair catch or a posed catch. Each of these later starts the
 * timed clip so that its catch token meets the ball, and the token or a touch gives him the ball.
 * The updates then try one branch into a pass or a go move. Tables live in one record built on
 * first use, and the param words mean different things in different moves, so the move is checked
 * before they are read.
 */
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/catchstrip.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/ftstyle.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/gametimer.h"

namespace {

// The time of this token in a clip becomes the row's catchTime, the moment that is lined up with
// the ball's arrival.
constexpr int32_t kCatchToken = 19;
// Once a caught ball is held, the clip has to reach this token before the catch counts as
// complete.
constexpr int32_t kCompleteToken = 12;
constexpr int32_t kHandJoint = 22;
constexpr float kFarThreshold = 491457.1f;  // 701.04 cm squared
constexpr float kPairThreshold = 59457.95f;  // 243.84 cm squared
constexpr float kFollowUpReach = 243.84f;
// 45 degrees to either side, in 16-bit angle units.
constexpr int32_t kFollowUpCone = 8192;
constexpr float kPairTurnRate = 5461.0f;  // per second: 30 degrees
constexpr int32_t kHandOffState = 4;
constexpr int32_t kStealAction = 96;
constexpr float kReach = 750.0f;
constexpr float kHandReach = 45.72f;
constexpr float kLooseReach = 15.24f;
// Bits 14 and 20 alone, against the 31 bits of kAllJoints.
constexpr uint32_t kHandJointsMask = 0x104000u;
// Where a catch clip that holds no ball (no ball track, no hands above the floor) is taken to
// catch: at chest height, an arm's length in front of the root. Without it the ball would be
// aimed at the receiver's feet and meet his legs before his hands.
constexpr VECTOR4 kNoBallPoint{0.0f, 110.0f, 40.0f, 0.0f};
constexpr float kLowestBallPoint = 12.0f;  // cm: a ball in the hands is never lower than its radius
constexpr uint32_t kAllJoints = 0x7fffffffu;
constexpr int32_t kBranchRating = 72;
// Both are compared with the desired speed of the control record: above 0.75 a catch may branch
// into a go move, while 0.4 already counts as the stick being pushed.
constexpr float kGoStick = 0.75f;
constexpr float kPushed = 0.4f;
constexpr float kBlend = 0.2f;

// ---- The main table ----
// Flags, angle ranges, facings and branches as the rows are cut; distances 0-100 ft unless a
// row says. Clips are named "catch_<row>" ("..._m" mirrored; rows without a mirror have none),
// bound by Mvs_BindCatchClips; rows that share a clip share its name.
enum : int32_t { BR_A, BR_B, BR_C, BR_D, BR_E, BR_F, BR_NONE };
// Angles and facing are whole degrees and distances are feet, the units Mvs_FindCatchEntry
// converts its inputs to.
struct CATCH_ROW_SOURCE {
    uint32_t flags;
    int32_t angleMin, angleMax, facing;
    float distanceMax;
    int32_t branch;
};
// Bits 0x2, 0x4 and 0x8 of the flags are the height classes, and the bits listed in TypeBit the
// catch types. A row may serve several at once: 0x74 is the middle height for the types with bits
// 0x10, 0x20 and 0x40, and 0x10e serves all three heights of type 4.
constexpr CATCH_ROW_SOURCE kRows[CATCH_MAIN_ROWS] = {
    // flags, angle range, facing, distance max (ft), branch
    {0x22, -45, 45, 0, 100.0f, BR_A},                                                             // 0
    {0x32, -45, 45, 0, 10.0f, BR_A},     {0x12, 20, 90, 0, 10.0f, BR_A},                          // 1-2
    {0x32, -135, -45, 0, 100.0f, BR_A},  {0x32, -135, -45, 90, 100.0f, BR_A},                     // 3-4
    {0x32, -45, 45, 90, 100.0f, BR_A},   {0x32, 45, 135, 90, 100.0f, BR_A},                       // 5-6
    {0x32, -45, 45, 180, 100.0f, BR_A},  {0x32, 45, 135, 180, 100.0f, BR_A},                      // 7-8
    {0x42, -45, 45, 0, 100.0f, BR_A},    {0x42, -45, 45, 0, 100.0f, BR_A},                        // 9-10
    {0x42, -135, -45, 0, 100.0f, BR_A},  {0x42, -135, -45, 90, 100.0f, BR_A},                     // 11-12
    {0x42, -45, 45, 90, 100.0f, BR_A},   {0x42, 45, 135, 90, 100.0f, BR_A},                       // 13-14
    {0x42, -45, 45, 180, 100.0f, BR_A},  {0x42, 45, 135, 180, 100.0f, BR_A},                      // 15-16
    {0x82, -45, 45, 0, 100.0f, BR_B},    {0x82, -135, -45, 0, 100.0f, BR_B},                      // 17-18
    {0x82, -135, -45, 90, 100.0f, BR_B}, {0x82, -45, 45, 90, 100.0f, BR_B},                       // 19-20
    {0x82, 45, 135, 90, 100.0f, BR_B},   {0x82, -45, 45, 180, 100.0f, BR_B},                      // 21-22
    {0x82, 45, 135, 180, 100.0f, BR_B},                                                           // 23
    {0x74, -45, 45, 0, 100.0f, BR_C},    {0x74, 45, 135, 0, 100.0f, BR_C},                        // 24-25
    {0x34, -135, -45, 0, 100.0f, BR_D},  {0x74, 135, 180, 0, 100.0f, BR_D},                       // 26-27
    {0x74, -180, -135, 0, 100.0f, BR_D}, {0x74, -45, 45, 90, 100.0f, BR_E},                       // 28-29
    {0x74, 45, 135, 90, 100.0f, BR_E},   {0x74, -135, -45, 90, 100.0f, BR_C},                     // 30-31
    {0x74, 135, 180, 90, 100.0f, BR_C},  {0x74, -45, 45, 180, 100.0f, BR_D},                      // 32-33
    {0x74, 45, 135, 180, 100.0f, BR_E},  {0x74, -135, -45, 180, 100.0f, BR_E},                    // 34-35
    {0x84, -45, 45, 0, 100.0f, BR_E},    {0x84, 45, 135, 0, 100.0f, BR_E},                        // 36-37
    {0x84, -135, -45, 0, 100.0f, BR_F},  {0x84, 135, 180, 0, 100.0f, BR_F},                       // 38-39
    {0x84, -180, -135, 0, 100.0f, BR_F}, {0x84, -45, 45, 90, 100.0f, BR_D},                       // 40-41
    {0x84, 45, 135, 90, 100.0f, BR_D},   {0x84, -135, -45, 90, 100.0f, BR_E},                     // 42-43
    {0x84, -45, 45, 180, 100.0f, BR_F},  {0x84, 45, 135, 180, 100.0f, BR_F},                      // 44-45
    {0x84, -135, -45, 180, 100.0f, BR_D},                                                         // 46
    {0x44, -180, -135, 0, 100.0f, BR_D}, {0x44, 130, 180, 0, 100.0f, BR_D},                       // 47-48
    {0x38, -45, -45, 0, 100.0f, BR_C},   {0x38, -45, 45, 0, 100.0f, BR_C},                        // 49-50
    {0x38, -100, -30, 0, 100.0f, BR_D},  {0x38, 80, 160, 0, 100.0f, BR_D},                        // 51-52
    {0x38, 160, 180, 0, 100.0f, BR_NONE},                                                         // 53
    {0x48, -45, 45, 0, 100.0f, BR_C},    {0x48, 45, 120, 0, 100.0f, BR_C},                        // 54-55
    {0x48, 120, 160, 0, 100.0f, BR_D},   {0x48, 160, 180, 0, 100.0f, BR_D},                       // 56-57
    {0x88, -55, 0, 0, 100.0f, BR_E},     {0x88, 55, 90, 0, 100.0f, BR_F},                         // 58-59
    {0x88, 90, 180, 0, 100.0f, BR_F},                                                             // 60
    {0x10e, -180, 180, 0, 100.0f, BR_NONE},                                                       // 61
    {0x41e2, -45, 45, 0, 100.0f, BR_NONE}, {0x21e2, -45, 45, 0, 100.0f, BR_NONE},                 // 62-63
    {0xde2, -45, 45, 0, 100.0f, BR_NONE},  {0x5e2, 45, 180, 0, 100.0f, BR_NONE},                  // 64-65
    {0x9e2, 45, 180, 0, 100.0f, BR_NONE},  {0x9e2, 45, 180, 0, 100.0f, BR_NONE},                  // 66-67
    {0x1042, -180, -120, 0, 100.0f, BR_NONE}, {0x1022, -180, -140, 0, 100.0f, BR_NONE},           // 68-69
    {0x1022, 140, 180, 0, 100.0f, BR_NONE},   {0x1022, -180, -120, 0, 100.0f, BR_NONE},           // 70-71
    {0x1022, 120, 180, 0, 100.0f, BR_NONE},   {0x1082, -180, -140, 0, 100.0f, BR_NONE},           // 72-73
    {0x1082, 140, 180, 0, 100.0f, BR_NONE},   {0x1082, 70, 150, 0, 100.0f, BR_NONE},              // 74-75
    {0x102c, 120, 180, 0, 100.0f, BR_NONE},   {0x102c, 70, 105, 0, 100.0f, BR_NONE},              // 76-77
    {0x102c, 115, 150, 0, 100.0f, BR_NONE},   {0x102c, 70, 105, 0, 100.0f, BR_NONE},              // 78-79
    {0x102c, 160, 180, 0, 100.0f, BR_NONE},                                                       // 80
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == CATCH_MAIN_ROWS);

// Such rows keep a null mirror clip, so Mvs_FindCatchEntry tests them on the plain side only.
constexpr bool NoMirror(int32_t row)
{
    return row == 0 || row == 1 || row == 9 || row == 10 || row == 17 || row == 36 || row == 49 || row == 50 ||
           row == 54 || (row >= 61 && row <= 64);
}
// Rows that play another row's clip.
constexpr int32_t ClipRow(int32_t row)
{
    // Every row named as a target here maps to itself, so one step is enough and the sharing never
    // chains.
    return row == 39 ? 27 : row == 43 ? 31 : row == 80 ? 53 : row == 64 ? 0 : row == 61 ? 17 : row;
}

// Catch-and-go sector tables: behind, one side, front, the other side, behind.
constexpr int32_t kSectorBounds[CATCH_SECTOR_ROWS] = {-24576, -8192, 8192, 24576, 32768};
// The direction a sector's clip travels, relative to the catch heading. The clip is turned by what
// is left over: with the stick 20000 units off, sector 3 at 16384 leaves a turn of 3616 for a man
// who faces his catch heading.
constexpr int32_t kSectorAngles[CATCH_SECTOR_ROWS] = {-32768, -16384, 0, 16384, 32768};
// Rows in use per table. The storage has five each; tables 2 and 5 use them all, the others three.
constexpr int32_t kOneTouchRows[CATCH_ONE_TOUCH_TABLES] = {3, 3, 5, 3, 3, 5};

// One-touch rows: throws toward the sectors round the catcher, either stance, one per side bit.
constexpr PASS_ANIM_ENTRY OneTouchRow(int32_t i)
{
    // The facing goes round five offsets and the side bit alternates with the parity of i: row 3
    // faces 120 and has the 0x400000 bit.
    PASS_ANIM_ENTRY e{};
    constexpr int32_t facing[5] = {0, 60, -60, 120, -120};
    e.facingOffset = facing[i % 5];
    e.angleMin = -180;
    e.angleMax = 180;
    e.distanceMin = 0.0f;
    e.distanceMax = 100.0f;
    e.weight = 1.0f;
    e.id = i;
    e.flags = 0x6u | ((i % 2) == 0 ? 0x200000u : 0x400000u);
    return e;
}

// The parts point at one another: rows at branches, branches at sector rows and one-touch records,
// stance tables at their levels. The record therefore has to stay where it is, and a copy of it
// would point back into this one.
struct CATCH_MODULE {
    CATCH_ANIM_ENTRY rows[CATCH_MAIN_ROWS];
    CATCH_SECTOR_ROW left[CATCH_SECTOR_ROWS];
    CATCH_SECTOR_ROW right[CATCH_SECTOR_ROWS];
    PASS_ANIM_ENTRY oneTouch[CATCH_ONE_TOUCH_TABLES][5];
    CATCH_ONE_TOUCH oneTouchRecords[CATCH_ONE_TOUCH_TABLES];
    CATCH_BRANCH branches[BR_NONE];
    CATCH_BRANCH pairBranches[CATCH_PAIR_BRANCHES];  // the pair tables': no one-touch pass, a nearer basket limit
    // The stance tables: the standing catch clip below 0.1, then locomotion clips.
    const ANM_CLIP* standClip;
    const ANM_CLIP* moveClips[4];  // forward, -90, +90, back
    MOTION_LEVEL2 level2[CATCH_STANCES][3];
    MOTION_LEVEL1 level1[CATCH_STANCES][3];
    MOTION_TABLE tables[CATCH_STANCES];
    int32_t built;
};
CATCH_MODULE g_catch;

float LocoRate(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.4544f; }
float StandRate(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }

// The turn range and the reference turn are signed 16-bit angles. params[0] is the factor that
// Mvs_GetCatchStanceSpeed multiplies the clip's own speed by.
MOTION_LEVEL2 Entry(int32_t kind, const ANM_CLIP* clip, int32_t lo, int32_t hi, int32_t reference, MOTION_RATE_FN rate)
{
    MOTION_LEVEL2 e{};
    e.kind = kind;
    e.clip = clip;
    e.turnLow = lo;
    e.turnHigh = hi;
    e.referenceTurn = reference;
    e.params[0] = 1.0f;
    e.rate = rate;
    return e;
}

// Stance 0 moves forward, stances 1 and 2 move left or right by the sign of the turn, and stance 3
// moves back. The entries copy clip pointers, so this must run again when a stance clip changes.
void BuildStanceTables()
{
    CATCH_MODULE& c = g_catch;
    for (int32_t s = 0; s < CATCH_STANCES; ++s) {
        c.level2[s][0] = Entry(MOTION_ENTRY_FIXED, c.standClip, -32768, 32767, 0, StandRate);
        int32_t moving = 1;
        switch (s) {
        case 0:
            c.level2[s][1] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[0], -32768, 32767, 0, LocoRate);
            c.level2[s][2] = c.level2[s][1];
            moving = 2;
            break;
        case 1:
            // Stances 1 and 2 share the side clips and differ in the reference turn: 16384 is 90
            // degrees, 24576 is 135.
            c.level2[s][1] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[1], -32768, -1, -16384, LocoRate);
            c.level2[s][2] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[2], 0, 32767, 16384, LocoRate);
            break;
        case 2:
            c.level2[s][1] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[1], -32768, -1, -24576, LocoRate);
            c.level2[s][2] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[2], 0, 32767, 24576, LocoRate);
            break;
        default:
            c.level2[s][1] = Entry(MOTION_ENTRY_LOCOMOTION, c.moveClips[3], -32768, 32767, 32767, LocoRate);
            c.level2[s][2] = c.level2[s][1];
            moving = 1;
            break;
        }
        c.level1[s][0] = MOTION_LEVEL1{0, 0.0f, 0.1f, &c.level2[s][0], 1};
        // Stance 0 alone has a third speed band, from 0.95 up; it plays the same forward clip as
        // the band below it.
        if (s == 0) {
            c.level1[s][1] = MOTION_LEVEL1{MOTION_LEVEL1_LOCOMOTION, 0.1f, 0.95f, &c.level2[s][1], 1};
            c.level1[s][2] = MOTION_LEVEL1{MOTION_LEVEL1_LOCOMOTION, 0.95f, 1.0f, &c.level2[s][2], 1};
            c.tables[s] = MOTION_TABLE{c.level1[s], 0, 3, 0};
        } else {
            // The moving band reads its entries from level2[s][1] onward: two for the side
            // stances, one for stance 3.
            c.level1[s][1] = MOTION_LEVEL1{MOTION_LEVEL1_LOCOMOTION, 0.1f, 1.0f, &c.level2[s][1], s == 3 ? 1 : 2};
            c.tables[s] = MOTION_TABLE{c.level1[s], 0, 2, 0};
        }
        (void)moving;
    }
}

// Does its work once; later calls return at once. The table functions call it first, so there is
// no setup order to keep. Rows come out of it without clips and with no catch time until clips are
// bound or set.
void Build()
{
    if (g_catch.built) return;
    CATCH_MODULE& c = g_catch;
    for (int32_t i = 0; i < CATCH_SECTOR_ROWS; ++i) {
        c.left[i] = CATCH_SECTOR_ROW{nullptr, nullptr, kSectorBounds[i], kSectorAngles[i]};
        // Both sides begin alike, with the same bounds and angles; Mvs_SetCatchSectorClip gives
        // each its own clips.
        c.right[i] = c.left[i];
    }
    for (int32_t t = 0; t < CATCH_ONE_TOUCH_TABLES; ++t) {
        // Table t begins at row t of the cycle, so the tables differ: table 2 holds rows 2 to 6,
        // with facings -60, 120, -120, 0 and 60.
        for (int32_t r = 0; r < 5; ++r) c.oneTouch[t][r] = OneTouchRow(r + t);
        c.oneTouchRecords[t] = CATCH_ONE_TOUCH{c.oneTouch[t], kOneTouchRows[t], 0};
    }
    for (int32_t b = 0; b < BR_NONE; ++b)
        c.branches[b] = CATCH_BRANCH{c.left, c.right, &c.oneTouchRecords[b], kFarThreshold};
    for (int32_t b = 0; b < CATCH_PAIR_BRANCHES; ++b) c.pairBranches[b] = CATCH_BRANCH{c.left, c.right, nullptr, kPairThreshold};
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) {
        CATCH_ANIM_ENTRY& e = c.rows[r];
        const CATCH_ROW_SOURCE& s = kRows[r];
        e = CATCH_ANIM_ENTRY{};
        e.angleMin = s.angleMin;
        e.angleMax = s.angleMax;
        e.facing = s.facing;
        e.distanceMin = 0.0f;
        e.distanceMax = s.distanceMax;
        e.flags = s.flags;
        // BR_NONE lies one past the branch array and becomes a null pointer here, which
        // MVS_DoCatchBranch turns down.
        e.branch = s.branch < BR_NONE ? &c.branches[s.branch] : nullptr;
        e.catchTime = CATCH_NO_TOKEN;
    }
    BuildStanceTables();
    c.built = 1;
}

// ---- Helpers ----

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
int32_t IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
// A controller index of -1 marks an actor that no pad drives. A true result also means that the
// control record exists, which callers rely on when they read the index.
int32_t IsUser(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex != -1; }
// A scale that is zero or negative counts as 1, so hand offsets and speeds do not collapse to
// nothing.
float Scale(const COURT_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }

VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetFloorPosition(a, &p);
    p.w = 1.0f;
    return p;
}

ANGLE16 AngleFromTo(float fx, float fz, float tx, float tz) { return Math_Atan2ToAngle(tx - fx, tz - fz); }

// A type outside the table falls back to the bit of type 0, as HeightBit does for heights, so the
// search always has one bit of each to match.
uint32_t TypeBit(int32_t type)
{
    static constexpr uint32_t kTypes[6] = {0x20, 0x10, 0x40, 0x80, 0x100, 0x1};
    return type >= 0 && type < 6 ? kTypes[type] : kTypes[0];
}
uint32_t HeightBit(int32_t height)
{
    static constexpr uint32_t kHeights[3] = {0x2, 0x4, 0x8};
    return height >= 0 && height < 3 ? kHeights[height] : kHeights[0];
}
// A mirrored clip catches with the other hand, so the mask and the required bits both pass through
// here before a mirrored test. With both hand bits set, or neither, the value comes out unchanged.
uint32_t SwapHands(uint32_t bits)
{
    uint32_t out = bits & ~(CATCH_ROW_HAND_A | CATCH_ROW_HAND_B);
    if (bits & CATCH_ROW_HAND_A) out |= CATCH_ROW_HAND_B;
    if (bits & CATCH_ROW_HAND_B) out |= CATCH_ROW_HAND_A;
    return out;
}

// Degrees between the two facings. A row facing 180 is tried with both signs: a wanted -170 is 350
// away from 180 but 10 away from -180, and 10 is returned.
int32_t FacingScore(int32_t rowFacing, int32_t wanted)
{
    int32_t d = Abs(rowFacing - wanted);
    if (rowFacing == 180 || rowFacing == -180) {
        const int32_t other = Abs(-rowFacing - wanted);
        if (other < d) d = other;
    }
    return d;
}

// The k-th of equal rows replaces the choice when the next draw modulo k is 0 (the draw is the
// generator's low 23 bits, the bits its floats use).
int32_t TieDraw(int32_t k)
{
    // Taking the k-th equal row with a chance of 1 in k gives all of them the same chance: of
    // three rows the first is kept with 1/2 times 2/3, which is 1/3.
    const uint32_t v = static_cast<uint32_t>(Rand_GlobalNextFloat() * 8388608.0f);
    return k > 0 && v % static_cast<uint32_t>(k) == 0;
}

// One test of a row (plain or mirrored); the choice takes it by the facing rules.
void MatchCatchEntry(CATCH_CHOICE* choice, const CATCH_ANIM_ENTRY* row, int32_t r, int32_t facing, uint32_t mask,
                     uint32_t required, int32_t mirrored)
{
    // Within the mask the row's bits must equal the required ones, so a bit that is in the mask
    // but not required has to be clear in the row. The angle range includes both ends.
    if ((row->flags & mask) != required || r < row->angleMin || r > row->angleMax) return;
    int32_t take = 0;
    if (row->flags & CATCH_ROW_PAIR) {
        // Pair rows are not ranked by facing: each one that matches joins the draw.
        ++choice->ties;
        take = TieDraw(choice->ties);
    } else {
        const int32_t d = FacingScore(row->facing, facing);
        if (d > choice->bestFacingDiff) return;
        // ChooseForClass sets the best difference to the largest integer, so the first plain row
        // that matches is always taken. A better facing starts the count of ties again at 1.
        if (d < choice->bestFacingDiff) {
            choice->bestFacingDiff = d;
            choice->ties = 1;
            take = 1;
        } else {
            ++choice->ties;
            take = TieDraw(choice->ties);
        }
    }
    if (take) {
        choice->row = row;
        choice->mirrored = mirrored;
    }
}

// A view of raw words that other moves lay out differently; it means something only while the
// actor is in one of the catch moves.
CATCH_PARAMS* Params(COURT_ACTOR* actor) { return reinterpret_cast<CATCH_PARAMS*>(actor->moveState->params); }

// The partner's words of a two-player catch: where the pair's clip set puts him, and the
// receiver's planned travel and time to the ball.
struct PAIR_PASS_PARAMS {
    float offsetX, offsetZ;
    float moveX, moveZ;
    float timeLeft;
};
PAIR_PASS_PARAMS* PairPassParams(COURT_ACTOR* actor)
{
    return reinterpret_cast<PAIR_PASS_PARAMS*>(actor->moveState->params);
}

// The partner of a two-player catch: the defender the receiver is locked with in a contact
// graph, else the plan's passer.
COURT_ACTOR* PairPartner(COURT_ACTOR* receiver, COURT_ACTOR* passer)
{
    const CONTACT_SLOT* slot = ContactGraph_GetSlot(receiver);
    return slot != nullptr && slot->partner != nullptr && slot->role == 1 ? slot->partner : passer;
}

void RunCompletedCatch(COURT_ACTOR* actor);

// The receiver whose two-player catch this partner serves, while it runs.
COURT_ACTOR* PairReceiverOf(COURT_ACTOR* partner)
{
    // The move is compared before the params are read, because the same words belong to something
    // else in other moves.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a != partner && a->moveState != nullptr && a->moveState->current == &MoveDesc_PairCatch &&
            Params(a)->passer == partner)
            return a;
    return nullptr;
}

// Each side of a pair's catch-and-go: the other one, their clip set, the partner's alignment
// to his place beside the catcher and his blend.
struct PAIR_BRANCH_PARAMS {
    COURT_ACTOR* other;
    const SYNC_ANIM_SET* set;
    SYNC_PAIR_ALIGNMENT alignment;
    float blend;
};
PAIR_BRANCH_PARAMS* PairBranchParams(COURT_ACTOR* actor)
{
    return reinterpret_cast<PAIR_BRANCH_PARAMS*>(actor->moveState->params);
}

// Arming sets just the flag and the reach; the joint mask and the callback are filled in later, as
// a rule when the clip starts. Disarming clears those two as well, so no touch callback outlives
// the catch.
void SetContactArmed(COURT_ACTOR* actor, int32_t armed)
{
    CONTACT_RECORD* c = actor->contact;
    if (c == nullptr) return;
    if (armed) {
        c->flags |= CONTACT_FLAG_ANCHORED;
        c->reach = kReach;
    } else {
        c->flags &= ~CONTACT_FLAG_ANCHORED;
        c->flags |= CONTACT_FLAG_BALL;
        c->reach = 0.0f;
        c->jointMask = 0;
        c->touchCallback = nullptr;
    }
}

void GiveBall(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    // The reception gives the ball only when nobody holds it; it is given here first so that the
    // catch holds it whatever the reception's bookkeeping does.
    if (ball == nullptr) return;
    // A ball he already holds is not given again, but the event is sent in either case.
    if (ball->holder != actor) Ball_GiveTo(ball, actor);
    EVT_BallGiven(actor, ball);
}

// Sends the actor toward the catch point until 0.01 s before the steering ends; after that it asks
// for speed 0 on the heading he started with.
void Steer(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    CONTROL_RECORD* c = actor->control;
    const VECTOR4 q = Floor(actor);
    float speed = 0.0f;
    int32_t angle = p->startAngle;
    if (Gameplay_GetTime() < p->steerEndTime - 0.01f) {
        const int32_t now = AngleFromTo(q.x, q.z, p->catchX, p->catchZ);
        // The direction to the point swings round once he has run past it. More than 90 degrees
        // away from the starting heading it is ignored, so he does not turn back for the last few
        // centimetres.
        angle = Abs(Signed16(now - p->startAngle)) > 16384 ? p->startAngle : now;
        speed = p->steerSpeed;
    }
    if (c != nullptr) {
        c->desiredHeading = static_cast<ANGLE16>(angle & 0xFFFF);
        c->desiredSpeed = speed;
        c->stateBits &= ~CONTROL_KEEP_STILL;
    }
    // Written to the move state as well as to the control record, so an actor without a control
    // record still steers.
    actor->moveState->steering.heading = static_cast<ANGLE16>(angle & 0xFFFF);
    actor->moveState->steering.speedFraction = speed;
}

void EndCatch(COURT_ACTOR* actor, intptr_t incoming)
{
    // The wait handing over to the catch clip goes on with the same catch: nothing to clean up.
    if (incoming == reinterpret_cast<intptr_t>(&MoveDesc_Catch)) return;
    CONTROL_RECORD* c = actor->control;
    // The control pointer was read as it is and can be null for some actors, hence the test here;
    // further down IsUser makes sure of it.
    if (IsPlayer(actor) && c != nullptr && c->desiredSpeed >= kPushed) PlayerMotionDribble_SetStickInUse(actor, c->desiredHeading, 0.4011f);
    CATCH_PARAMS* p = Params(actor);
    // A pass still in flight when its catch ends would otherwise stay in the passed state with
    // this receiver no longer catching it.
    if (p->ball != nullptr && p->ball->state == BALL_STATE_PASSED) Ball_SetState(p->ball, BALL_STATE_LOOSE);
    if (IsPlayer(actor)) {
        // The catch is reported only if he holds the ball and the catch moment was reached; a
        // catch cut short before that reports nothing.
        if (BALL_RECORD* held = Actor_GetHeldBall(actor); held != nullptr && p->caught) EVT_CatchMade(held->lastHolder, nullptr, actor);
        // Presses made during the catch are dropped once. padNotified is shared with
        // RunCompletedCatch, so whichever comes first does it.
        if (IsUser(actor) && !p->padNotified) {
            Prompt_FlushPadPresses(c->controllerIndex);
            p->padNotified = 1;
        }
    }
    // From here on the effects of the catch on the actor are undone: root motion offsets, pairing,
    // hold time and contact settings. The default end comes last, after the params have been read.
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    SyncAnim_EndActor(actor);
    actor->moveState->holdUntilTime = 0.0f;
    if (actor->moveState->kindCallback != nullptr) actor->moveState->kindCallback(actor);
    SetContactArmed(actor, 0);
    Mvs_DefaultEndMove(actor, incoming);
}

const ANM_CLIP* CurrentClip(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
}
float CurrentTime(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->time : 0.0f;
}

void SetAction(COURT_ACTOR* actor, int32_t action)
{
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return;
    // Stored before the callback runs, so the callback finds the new action in the record.
    c->requestedMove = action;
    if (c->notify != nullptr) c->notify(actor, action);
}

float SqDistToSegment(const VECTOR4& p, const VECTOR4& a, const VECTOR4& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const float len = dx * dx + dy * dy + dz * dz;
    // The nearest point is clamped to the ends of the segment. When both ends coincide the length
    // is 0, t stays 0 and the result is the distance to that one point, without a division by
    // zero.
    float t = len > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / len : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float x = a.x + dx * t - p.x, y = a.y + dy * t - p.y, z = a.z + dz * t - p.z;
    return x * x + y * y + z * z;
}

}  // namespace

// ---- Descriptors ----

const MOVE_DESCRIPTOR MoveDesc_CatchWait = {0x0C000001u, Mvs_CatchStartFunction, Mvs_CatchWaitUpdateFunction,
                                            Mvs_CatchWaitAnimationOverFunction, Mvs_CatchEndFunction};
// The top byte is the move kind that Move_ActorKindSigned is compared with: 0x0C for the catches,
// 0x0D for the partner of a pair catch, 0x01 for the branches. The start function is the wait's
// own, so the contact is armed again at the change of move.
const MOVE_DESCRIPTOR MoveDesc_Catch = {0x0C000000u, Mvs_CatchStartFunction, Mvs_CatchUpdateFunction,
                                        Mvs_CatchAnimationOverFunction, Mvs_CatchMoveEndFunction};
// There is no start function: Mvs_StartCatch writes this move and the partner's into their move
// states directly.
const MOVE_DESCRIPTOR MoveDesc_PairCatch = {0x0C000000u, nullptr, Mvs_PairCatchUpdateFunction,
                                            Mvs_PairCatchAnimationOverFunction, Mvs_CatchMoveEndFunction};
const MOVE_DESCRIPTOR MoveDesc_PairPass = {0x0D000000u, nullptr, Mvs_PairPassUpdateFunction,
                                           Mvs_PairPassAnimationOverFunction, Mvs_PairPassEndFunction};
const MOVE_DESCRIPTOR MoveDesc_PosedCatch = {0x0C000000u, Mvs_PosedCatchStartFunction, Mvs_PosedCatchUpdateFunction,
                                             Mvs_PosedCatchAnimationOverFunction, Mvs_CatchEndFunction};
const MOVE_DESCRIPTOR MoveDesc_CatchBranch = {0x01000000u, nullptr, Mvs_CatchBranchUpdateFunction, Mvs_DefaultAnimOver,
                                              Mvs_CatchBranchEndFunction};
// MVS_DoCatchBranch does the start work for both sides of the pair after it has changed their
// moves.
const MOVE_DESCRIPTOR MoveDesc_PairBranch = {0x01000000u, nullptr, Mvs_PairBranchUpdateFunction, Mvs_DefaultAnimOver,
                                             Mvs_PairBranchEndFunction};
const MOVE_DESCRIPTOR MoveDesc_PairBranchPartner = {0x01000000u, nullptr, Mvs_PairBranchPartnerUpdateFunction,
                                                    Mvs_DefaultAnimOver, Mvs_PairBranchEndFunction};

// ---- Tables ----

CATCH_ANIM_ENTRY* Mvs_GetCatchTable(int32_t* count)
{
    Build();
    if (count != nullptr) *count = CATCH_MAIN_ROWS;
    return g_catch.rows;
}

// The mean ball height of the bound rows that belong to exactly this class. Rows for several
// heights drop out because all three height bits are compared, and rows with pair, inbound,
// special or hand bits are left out. With no row to count, the answer is the 110 cm of
// kNoBallPoint.
float Mvs_GetCatchClassHeight(int32_t heightClass)
{
    Build();
    constexpr uint32_t kHeights = CATCH_ROW_LOW | CATCH_ROW_MIDDLE | CATCH_ROW_HIGH;
    constexpr uint32_t kNotPlain = CATCH_ROW_PAIR | CATCH_ROW_INBOUND_A | CATCH_ROW_INBOUND_B | CATCH_ROW_SPECIAL |
                                   CATCH_ROW_HAND_A | CATCH_ROW_HAND_B;
    float sum = 0.0f;
    int32_t n = 0;
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) {
        const CATCH_ANIM_ENTRY& e = g_catch.rows[r];
        if (e.clip == nullptr || (e.flags & kHeights) != HeightBit(heightClass) || (e.flags & kNotPlain) != 0) continue;
        sum += e.handVector2.y;
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : kNoBallPoint.y;
}

namespace {

// Reads the catch time and the two ball points out of the row's clip. A clip without the catch
// token is measured at time 0 and keeps CATCH_NO_TOKEN, which the starting code has to turn into 0
// before doing arithmetic with it.
void MeasureRow(CATCH_ANIM_ENTRY* e)
{
    e->catchTime = CATCH_NO_TOKEN;
    e->handVector = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    e->handVector2 = e->handVector;
    const ANM_CLIP* clip = e->clip;
    // A pair row's clip pointer leads to a record of the pair; the clip to measure is its second
    // pointer-sized word, the one Mvs_GetCatchEntryClip reads too.
    if (clip != nullptr && (e->flags & CATCH_ROW_PAIR)) clip = reinterpret_cast<const ANM_CLIP* const*>(clip)[1];
    if (clip != nullptr) {
        const ANM_TOKEN* t = Anm_FindClipToken(clip, kCatchToken);
        if (t != nullptr) e->catchTime = t->time;
        const float at = t != nullptr ? t->time : 0.0f;
        Anm_GetBallOffsetAt(clip, &e->handVector, 1.0f, at, kHandJoint);
        Anm_GetBallPointFromStart(clip, &e->handVector2, 1.0f, at, kHandJoint);
    }
    // Written as a negated comparison so that a height that is not a number also ends up at the
    // default point, along with rows that have no clip.
    if (!(e->handVector2.y >= kLowestBallPoint)) {
        e->handVector = kNoBallPoint;
        e->handVector2 = kNoBallPoint;
    }
}


}  // namespace

void Mvs_InitCatchTable(CATCH_ANIM_ENTRY* rows, int32_t count)
{
    for (int32_t i = 0; rows != nullptr && i < count; ++i) MeasureRow(&rows[i]);
}

const CATCH_BRANCH* Mvs_GetPairCatchBranch(int32_t index)
{
    Build();
    return index >= 0 && index < CATCH_PAIR_BRANCHES ? &g_catch.pairBranches[index] : nullptr;
}

// Run after binding: a row measured while its clip is null gets the default ball point and no
// catch time.
void Mvs_InitCatchTables()
{
    Build();
    Mvs_InitCatchTable(g_catch.rows, CATCH_MAIN_ROWS);
    for (int32_t t = 0; t < CATCH_ONE_TOUCH_TABLES; ++t) Mvs_InitPassAnimTable(g_catch.oneTouch[t], kOneTouchRows[t]);
}

// The result counts rows with a plain clip, so a clip shared by two rows counts twice; mirrored,
// go and stance clips are not counted.
int32_t Mvs_BindCatchClips(NAME_HASH package)
{
    Build();
    int32_t found = 0;
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) {
        g_catch.rows[r].clip = Anm_FindClip(package, Anm_HashRowName("catch_", ClipRow(r), 2, 0));
        g_catch.rows[r].mirrorClip = NoMirror(r) ? nullptr : Anm_FindClip(package, Anm_HashRowName("catch_", ClipRow(r), 2, 1));
        found += g_catch.rows[r].clip != nullptr;
    }
    static const char* const kGo[2][CATCH_SECTOR_ROWS][2] = {
        {{"catch_go_r0_p", "catch_go_r0_o"}, {"catch_go_r1_p", "catch_go_r1_o"}, {"catch_go_r2_p", "catch_go_r2_o"},
         {"catch_go_r3_p", "catch_go_r3_o"}, {"catch_go_r4_p", "catch_go_r4_o"}},
        {{"catch_go_l0_p", "catch_go_l0_o"}, {"catch_go_l1_p", "catch_go_l1_o"}, {"catch_go_l2_p", "catch_go_l2_o"},
         {"catch_go_l3_p", "catch_go_l3_o"}, {"catch_go_l4_p", "catch_go_l4_o"}}};
    // Side 0 is the right set and side 1 the left, which fits the first argument of
    // Mvs_SetCatchSectorClip.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t r = 0; r < CATCH_SECTOR_ROWS; ++r)
            Mvs_SetCatchSectorClip(side, r, Anm_FindClip(package, Hash_Narrow(kGo[side][r][0])),
                                   Anm_FindClip(package, Hash_Narrow(kGo[side][r][1])));
    g_catch.standClip = Anm_FindClip(package, Hash_Narrow("catch_stand"));
    static const char* const kMove[4] = {"catch_move_fwd", "catch_move_l", "catch_move_r", "catch_move_back"};
    for (int32_t i = 0; i < 4; ++i) g_catch.moveClips[i] = Anm_FindClip(package, Hash_Narrow(kMove[i]));
    // The stance tables copy the clip pointers and the measuring reads the clips, so both come
    // after the binding.
    BuildStanceTables();
    Mvs_InitCatchTables();
    return found;
}

void Mvs_ForEachCatchClip(CATCH_CLIP_VISITOR visit, void* user)
{
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) {
        // Rows that borrow another row's clip are skipped, so each name is visited once. This
        // reads the constant tables only and works before a clip is bound.
        if (ClipRow(r) != r) continue;
        for (int32_t mirrored = 0; mirrored < (NoMirror(r) ? 1 : 2); ++mirrored)
            visit(user, Anm_HashRowName("catch_", r, 2, mirrored), kRows[r].flags, mirrored);
    }
}

// Changes and measures this one row. Rows that share its clip name when bound from a package keep
// the clip they have.
void Mvs_SetCatchClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrorClip)
{
    Build();
    if (row < 0 || row >= CATCH_MAIN_ROWS) return;
    g_catch.rows[row].clip = clip;
    g_catch.rows[row].mirrorClip = NoMirror(row) ? nullptr : mirrorClip;
    MeasureRow(&g_catch.rows[row]);
}

void Mvs_SetCatchStanceClips(const ANM_CLIP* stand, const ANM_CLIP* forward, const ANM_CLIP* left,
                             const ANM_CLIP* right, const ANM_CLIP* back)
{
    Build();
    g_catch.standClip = stand;
    g_catch.moveClips[0] = forward;
    g_catch.moveClips[1] = left;
    g_catch.moveClips[2] = right;
    g_catch.moveClips[3] = back;
    BuildStanceTables();
}

// The branches point at these rows, so a new clip is used from the next catch on with no rebuild.
// A null clip makes MVS_DoCatchBranch refuse that sector.
void Mvs_SetCatchSectorClip(int32_t left, int32_t row, const ANM_CLIP* positive, const ANM_CLIP* other)
{
    Build();
    if (row < 0 || row >= CATCH_SECTOR_ROWS) return;
    CATCH_SECTOR_ROW& r = left ? g_catch.left[row] : g_catch.right[row];
    r.clipPositive = positive;
    r.clipOther = other;
}

const MOTION_TABLE* Mvs_GetCatchMotionTable(int32_t stance)
{
    Build();
    // A stance out of range reads as stance 0, the forward one, so the result is never null.
    return &g_catch.tables[stance >= 0 && stance < CATCH_STANCES ? stance : 0];
}

// ---- Choice ----

int32_t Mvs_FindCatchEntry(CATCH_CHOICE* choice, const CATCH_ANIM_ENTRY* table, int32_t count, int32_t relativeAngle,
                           float distance, int32_t facingChange, uint32_t mask, uint32_t required)
{
    // The factor is 360 / 65536: 16384 units become 90 degrees. The cast drops the fraction toward
    // zero, so 45.9 degrees still fits a row that ends at 45.
    const int32_t r = static_cast<int32_t>(static_cast<float>(Signed16(relativeAngle)) * 0.0054931640625f);
    const int32_t f = static_cast<int32_t>(static_cast<float>(Signed16(facingChange)) * 0.0054931640625f);
    float feet = distance / 30.48f;
    // Rows reach to 100 feet at most, so a longer pass is counted as 100 rather than matching
    // nothing; a distance that is not a number ends up there too.
    if (!(feet <= 100.0f)) feet = 100.0f;
    // If nothing matches, the earlier row is put back and 0 returned. The tie count and best
    // facing are not reset here; the caller sets them before the search.
    const CATCH_ANIM_ENTRY* before = choice->row;
    choice->row = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const CATCH_ANIM_ENTRY* row = &table[i];
        if (feet < row->distanceMin || feet > row->distanceMax) continue;
        MatchCatchEntry(choice, row, r, f, mask, required, 0);
        // The mirrored test flips both angles and swaps the hands. A ball from 60 degrees is
        // tested as -60, so a row cut for -135 to -45 serves it through its mirror clip.
        if (row->mirrorClip != nullptr) MatchCatchEntry(choice, row, -r, -f, SwapHands(mask), SwapHands(required), 1);
    }
    if (choice->row == nullptr) {
        choice->row = before;
        return 0;
    }
    return 1;
}

namespace {

// The official's hand-in to an inbounder: the planner's lane bit shares the word, so a live pass
// into a crowded lane is no hand-in; only a pass from an official or other non-player is.
int32_t IsHandIn(const PASS_PLAN* plan) { return (plan->flags & PLAN_INBOUND_CATCH) != 0 && !IsPlayer(plan->passer); }

// One search of the table for the plan's catch type at one height class.
int32_t ChooseForClass(CATCH_CHOICE* choice, PASS_PLAN* plan, int32_t heightClass)
{
    // Clears what an earlier class left in the choice. The plan is changed along the way as well,
    // which is why Mvs_ChooseCatchAnim restores it before every attempt.
    choice->row = nullptr;
    choice->ties = 0;
    choice->bestFacingDiff = 0x7fffffff;
    choice->extraTurn = 0;
    choice->mirrored = 0;
    uint32_t required = TypeBit(plan->catchType) | HeightBit(heightClass);
    // The added bits are in the mask but not required, so rows that carry one of them drop out,
    // unless a step below asks for that bit or takes it out of the mask.
    uint32_t mask = required | 0xc00u | 0x7000u;
    const CATCH_ANIM_ENTRY* table = g_catch.rows;
    int32_t count = CATCH_MAIN_ROWS;
    if (plan->flags & PLAN_PAIR_ANY) {
        const CATCH_ANIM_ENTRY* pairRows = nullptr;
        int32_t pairCount = 0;
        // If the contact graph has no rows for this family and index, the search stays with the
        // main table.
        if (ContactGraph_GetCatchEntries(plan->flags & PLAN_PAIR_ANY, plan->pairTableIndex, &pairRows, &pairCount) &&
            pairRows != nullptr && pairCount > 0) {
            table = pairRows;
            count = pairCount;
        }
    }
    if (IsHandIn(plan)) {
        if (Ctrl_GetInboundSide() != 0) {
            // The wanted side becomes required and the opposite one leaves the mask, so a row
            // marked for the other side as well is not turned away for it.
            mask &= ~static_cast<uint32_t>(CATCH_ROW_INBOUND_A);
            required |= CATCH_ROW_INBOUND_B;
        } else {
            mask &= ~static_cast<uint32_t>(CATCH_ROW_INBOUND_B);
            required |= CATCH_ROW_INBOUND_A;
        }
        plan->receiverHeading = Inbound_GetFacingAngle() & 0xFFFF;  // into the court
    }
    if (plan->flags & PLAN_POSED_CATCH) required |= CATCH_ROW_HAND_A;
    const float px = plan->passerPosition.x, pz = plan->passerPosition.z;
    const float rx = plan->receiverSpot.x, rz = plan->receiverSpot.z;
    // The direction from the catch spot back to the passer, which is where the ball comes from as
    // the receiver sees it.
    const int32_t incoming = AngleFromTo(rx, rz, px, pz);
    const float dx = px - rx, dz = pz - rz;
    const float distance = Math_Sqrt(dx * dx + dz * dz);
    if (plan->flags & PLAN_SPECIAL_ROWS) {
        // Special rows go first. If one fits, the receiver takes the plan's target heading; if
        // none does, the flag is dropped and the plain search below runs as for an ordinary pass.
        if (Mvs_FindCatchEntry(choice, table, count, incoming - plan->receiverHeading, distance, plan->headingChange,
                               mask, required | CATCH_ROW_SPECIAL)) {
            plan->receiverHeading = plan->targetHeading;
            return 1;
        }
        plan->flags &= ~static_cast<uint32_t>(PLAN_SPECIAL_ROWS);
    }
    int32_t r = Signed16(incoming - plan->receiverHeading);
    // 21845 units are about 120 degrees. A low ball from farther behind turns the receiver a
    // quarter circle toward it: from 130 degrees it then comes from 40. headingChange gives up the
    // same quarter, so the heading he ends on stays as planned.
    if (heightClass == CATCH_HEIGHT_LOW && Abs(r) > 21845) {
        choice->extraTurn = r >= 1 ? 16384 : -16384;
        plan->receiverHeading = (plan->receiverHeading + choice->extraTurn) & 0xFFFF;
        plan->headingChange = Signed16(plan->headingChange - choice->extraTurn);
        r = Signed16(incoming - plan->receiverHeading);
    }
    return Mvs_FindCatchEntry(choice, table, count, r, distance, plan->headingChange, mask, required);
}

}  // namespace

int32_t Mvs_ChooseCatchAnim(CATCH_CHOICE* choice, PASS_PLAN* plan)
{
    Build();
    // A height class without a row for this ball gives way to the nearest class that has one (the
    // hand-in and posed rows are all low): the receiver reaches a little higher or lower for it
    // rather than taking row 0. The plan keeps the class caught at.
    static constexpr int32_t kOrder[CATCH_HEIGHT_CLASSES][CATCH_HEIGHT_CLASSES] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
    // A class outside the table is treated as class 0, since it is used as an index below.
    const int32_t planned = plan->catchHeightClass >= 0 && plan->catchHeightClass < CATCH_HEIGHT_CLASSES ? plan->catchHeightClass : 0;
    const int32_t heading = plan->receiverHeading, change = plan->headingChange;
    const uint32_t flags = plan->flags;
    for (int32_t k = 0; k < CATCH_HEIGHT_CLASSES; ++k) {
        // Every attempt starts from the plan as it came in, because a failed one may have turned
        // the heading or dropped the special-rows flag.
        plan->receiverHeading = heading;
        plan->headingChange = change;
        plan->flags = flags;
        if (ChooseForClass(choice, plan, kOrder[planned][k])) {
            plan->catchHeightClass = kOrder[planned][k];
            return 1;
        }
    }
    plan->receiverHeading = heading;
    plan->headingChange = change;
    // Row 0 stands in when nothing matched, so choice->row is set on every return; the result 0
    // tells the caller that it is only a stand-by.
    choice->row = &g_catch.rows[0];
    choice->extraTurn = 0;
    choice->mirrored = 0;
    return 0;
}

// ---- Starting ----

void Mvs_StartCatch(COURT_ACTOR* receiver, BALL_RECORD* ball, PASS_PLAN* plan, const CATCH_CHOICE* choice)
{
    if (receiver == nullptr || plan == nullptr || choice == nullptr || choice->row == nullptr) return;
    if (receiver->moveState == nullptr || !Pass_CanReceive(receiver)) return;
    const CATCH_ANIM_ENTRY* row = choice->row;
    // Put together in a zeroed local block and handed over in one piece. The current move's words
    // stay untouched until then, and flags such as caught, branchDone and clipStarted all begin at
    // 0.
    uint32_t params[MOVE_PARAM_WORDS];
    std::memset(params, 0, sizeof(params));
    CATCH_PARAMS* p = reinterpret_cast<CATCH_PARAMS*>(params);
    Mvs_GetCatchHandOffset(&p->handOffset, choice, Scale(receiver));
    // The catch moment's hand vector is the first one; the second serves the planner.
    p->handOffset = VECTOR4{(choice->mirrored ? -row->handVector.x : row->handVector.x) * Scale(receiver),
                            row->handVector.y * Scale(receiver), row->handVector.z * Scale(receiver), 0.0f};
    p->clip = Mvs_GetCatchEntryClip(choice);
    p->pairRecord = (row->flags & CATCH_ROW_PAIR) ? (choice->mirrored ? row->mirrorClip : row->clip) : nullptr;
    p->ball = ball;
    // For a pair plan this word holds the partner, who may be the defender in contact instead of
    // the thrower. PairReceiverOf finds the receiver again by it.
    p->passer = (plan->flags & PLAN_PAIR_ANY) ? PairPartner(receiver, plan->passer) : plan->passer;
    const float now = Gameplay_GetTime();
    p->arrivalTime = now + plan->flightTime;
    p->row = row;
    // A row without a catch token catches at once: its clip starts now, not at arrival + 3.4e38.
    const float catchTime = row->catchTime > 0.0f ? row->catchTime : 0.0f;
    // The clip has to begin its own catch time ahead of the ball: with the time at 10.0, a flight
    // of 0.9 s and a token at 0.3 s, arrival is 10.9 and the clip starts at 10.6.
    p->clipStartTime = p->arrivalTime - catchTime;
    p->catchAngle = plan->receiverHeading;
    const VECTOR4 q = Floor(receiver);
    p->startAngle = AngleFromTo(q.x, q.z, plan->catchPoint.x, plan->catchPoint.z);
    p->planFlags = plan->flags;
    p->catchStartTime = now;
    p->steerEndTime = now + plan->travelTime;
    p->catchX = plan->catchPoint.x;
    p->catchZ = plan->catchPoint.z;
    p->offsetX = plan->catchPoint.x - q.x;
    p->offsetZ = plan->catchPoint.z - q.z;
    p->driftX = plan->leadOffsetX;
    p->driftZ = plan->leadOffsetZ;
    p->steerSpeed = plan->speedFactor;
    // Only an unmirrored row with bit 0x4, 0x8 or 0x1000 lets a pushed stick turn the player after
    // the catch; RunCompletedCatch reads this.
    p->turnToStick = !choice->mirrored && (row->flags & 0x100cu) != 0;
    const int32_t incoming = AngleFromTo(q.x, q.z, plan->passerPosition.x, plan->passerPosition.z);
    // 1 when the ball comes from the positive side of the catch heading. It later decides between
    // the left and right sector rows and the side flag of a one-touch pass.
    p->side = Signed16(incoming - plan->receiverHeading) > 0 ? 1 : 0;
    p->pairTableIndex = plan->pairTableIndex;
    MOVE_STATE* s = receiver->moveState;
    if (plan->flags & PLAN_PAIR_ANY) {
        // In a pair the side follows the clip instead of the ball: plain is 1, mirrored is 0.
        p->side = choice->mirrored ? 0 : 1;
        p->followUp = (plan->flags & PLAN_PAIR_FAMILY1) != 0;
        // This move is written straight into the state and not through Mvs_StartMove, so the
        // previous move and its time have to be recorded here by hand.
        s->previous = s->current;
        s->previousTime = s->timeInMove;
        std::memcpy(s->params, params, sizeof(params));
        s->current = &MoveDesc_PairCatch;
        s->actionCode = MOVE_ACTION_DIRECT;
        s->timeInMove = 0.0f;
        s->lock |= MOVE_LOCK_LOCKED;
        // The partner changes at the same moment, because the pair clip is started for both only
        // while he is in kind 0x0D. The five words cleared are the whole of PAIR_PASS_PARAMS.
        if (COURT_ACTOR* passer = p->passer; passer != nullptr && passer->moveState != nullptr) {
            passer->moveState->previous = passer->moveState->current;
            passer->moveState->previousTime = passer->moveState->timeInMove;
            passer->moveState->current = &MoveDesc_PairPass;
            passer->moveState->timeInMove = 0.0f;
            passer->moveState->lock |= MOVE_LOCK_LOCKED;
            std::memset(passer->moveState->params, 0, 5 * sizeof(uint32_t));
        }
    } else if (plan->flags & PLAN_POSED_CATCH) {
        s->previous = s->current;
        s->previousTime = s->timeInMove;
        std::memcpy(s->params, params, sizeof(params));
        s->current = &MoveDesc_PosedCatch;
        s->actionCode = MOVE_ACTION_DIRECT;
        s->timeInMove = 0.0f;
        s->lock |= MOVE_LOCK_LOCKED;
        // Called by hand, since writing the current move directly runs no start function.
        Mvs_PosedCatchStartFunction(receiver);
    } else {
        // The lock comes off for the change of move and goes back on afterwards; the same pattern
        // is used wherever a catch move hands over to another.
        s->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMoveWithParams(receiver, &MoveDesc_CatchWait, params);
        s->lock |= MOVE_LOCK_LOCKED;
        Anm_StopPlayerChannels(receiver);
        Steer(receiver);
        Anm_SelectMotionTableEntry(receiver, Mvs_GetCatchMotionTable(plan->angleChange));
        Anm_PlayMotionTableEntry(receiver);
        // An official's hand-in is aimed at the inbounder's feet, so it reaches his legs before the
        // clip starts; bounced off there it rolls back to the official, who hands it in again the
        // same way for ever. The dead ball's hand-in is his wherever it touches him.
        if ((plan->flags & PLAN_INBOUND_CATCH) && plan->passer != nullptr && plan->passer->kind == ACTOR_KIND_REFEREE) {
            if (CONTACT_RECORD* c = receiver->contact) {
                c->jointMask = kAllJoints;
                c->touchCallback = Mvs_CatchTouchCallback;
            }
        }
    }
    if (Game_GetPhase() == PHASE_LIVE && IsPlayer(receiver)) EVT_CatchStart(receiver);
}

void Mvs_CatchStartFunction(COURT_ACTOR* actor) { SetContactArmed(actor, 1); }

void Mvs_CatchWaitUpdateFunction(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    if (Gameplay_GetTime() >= p->clipStartTime) {
        // The new move uses the same storage, so the words are kept aside and written back after
        // the change. EndCatch returns early for this change and leaves ball and contact alone.
        CATCH_PARAMS saved = *p;
        actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(actor, &MoveDesc_Catch);
        *Params(actor) = saved;
        actor->moveState->lock |= MOVE_LOCK_LOCKED;
        actor->moveState->lock &= ~MOVE_LOCK_FACING_HELD;
        Mvs_StartTimedCatchAnim(actor);
        return;
    }
    Steer(actor);
}

// Starts the stance clip again with fresh steering, so he keeps moving for as long as the wait
// lasts.
void Mvs_CatchWaitAnimationOverFunction(COURT_ACTOR* actor)
{
    Steer(actor);
    Anm_PlayMotionTableEntry(actor);
}

// Starts the catch clip and fits it to the ball: the rate is bent so that the token falls near the
// arrival, and a root offset per second carries the actor over what is left to the catch point.
// Touches are armed here as well.
void Mvs_StartTimedCatchAnim(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    const ANM_CLIP* clip = p->clip;
    const float now = Gameplay_GetTime();
    const float catchTime = p->row != nullptr && p->row->catchTime > 0.0f ? p->row->catchTime : 0.0f;
    // A late start (T at or below 0) plays at the fastest rate and moves nobody over no time.
    const float T = p->arrivalTime - now;
    const float duration = clip != nullptr ? clip->duration : 0.0f;
    // The share of the drift that belongs to the time before the catch: 0.3 s left of a 1.5 s clip
    // gives 0.2, a fifth of it. The rest follows in Mvs_CatchTokenFunction.
    float f = T > 0.0f && duration > 0.0f ? T / duration : 1.0f;
    if (f > 1.0f) f = 1.0f;
    const VECTOR4 q = Floor(actor);
    const float dx = (p->catchX - q.x) + p->driftX * f, dz = (p->catchZ - q.z) + p->driftZ * f;
    float rate = 1.0f;
    if (catchTime > 0.0f) {
        // A token at 0.3 s with 0.25 s left asks for 1.2 and is held to 1.1. Outside 0.9 to 1.1
        // the timing is no longer exact, and the token comes somewhat before or after the ball.
        rate = T > 0.0f ? catchTime / T : 1.1f;
        if (!(rate >= 0.9f)) rate = 0.9f;
        if (rate > 1.1f) rate = 1.1f;
    }
    COURT_ACTOR* passer = p->passer;
    // The pair plays together only while the partner is still in his half of the catch. If he has
    // left it, the receiver plays his own clip alone below.
    if (p->pairRecord != nullptr && actor->moveState->current == &MoveDesc_PairCatch && Move_ActorKindSigned(passer) == 0x0D) {
        SYNC_PAIRED_PLAY play{};
        play.set = static_cast<const SYNC_ANIM_SET*>(p->pairRecord);
        play.actors[0] = actor;
        play.actors[1] = passer;
        play.count = 2;
        play.blendTime = kBlend;
        play.speed = rate;
        play.scale = Scale(actor);
        play.heading = p->catchAngle;
        if (SyncAnim_StartSet(&play)) {
            // These words were cleared by Mvs_StartCatch and are filled in now that the set has
            // been started and the partner's place is known.
            PAIR_PASS_PARAMS* w = PairPassParams(passer);
            w->offsetX = play.partnerOffsets[1][0];
            w->offsetZ = play.partnerOffsets[1][1];
            w->moveX = dx;
            w->moveZ = dz;
            w->timeLeft = T;
        }
    } else if (clip != nullptr) {
        const int32_t turn = Signed16(p->catchAngle - Anm_GetActorFacing(actor));
        Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, rate, turn, 1, 0);
    }
    if (actor->motion != nullptr) {
        Anm_ResetActorMotion(actor->motion);
        actor->motion->rootMotion.scaleX = 1.0f;
        actor->motion->rootMotion.scaleZ = 1.0f;
        // An offset per second: 30 cm to go in 0.25 s is 120 cm per second.
        actor->motion->rootMotion.offsetX = T > 0.0f ? dx / T : 0.0f;
        actor->motion->rootMotion.offsetZ = T > 0.0f ? dz / T : 0.0f;
    }
    if (CONTACT_RECORD* c = actor->contact) {
        // With the plan's hand flag only the hand joints can take the ball; otherwise a touch on
        // any joint in the mask does.
        c->jointMask = (p->planFlags & PLAN_HAND_JOINTS) ? kHandJointsMask : kAllJoints;
        c->touchCallback = Mvs_CatchTouchCallback;
    }
    // Tells the pair catch that the timed clip runs: its update stops driving the contact graph,
    // and its animation-over step ends the catch instead of starting the clip again.
    p->clipStarted = 1;
    // A clip without a catch token starts at the ball's arrival: the hand takes it now.
    if (catchTime <= 0.0f) Mvs_CatchTokenFunction(actor);
}

// The catch moment. It marks the catch, changes the root motion to the drift after the catch, and
// gives the ball if its path passes close enough to the hand. Outside kind 0x0C it does nothing,
// since the params would belong to another move.
void Mvs_CatchTokenFunction(COURT_ACTOR* actor)
{
    if (Move_ActorKindSigned(actor) != 0x0C) return;
    CATCH_PARAMS* p = Params(actor);
    // Set even if the hand then misses the ball, so other code tests the held ball along with it.
    p->caught = 1;
    const ANM_CLIP* clip = p->clip;
    const float duration = clip != nullptr ? clip->duration : 0.0f;
    const float catchTime = p->row != nullptr && p->row->catchTime > 0.0f ? p->row->catchTime : 0.0f;
    if (actor->motion != nullptr) {
        Anm_ResetActorMotion(actor->motion);
        // The drift goes on at the same rate to the end of the clip: in a 1.5 s clip caught at 0.3
        // s a fifth was covered before, and 1.2 / 1.5, the other four fifths, follow. A token at
        // or past the end leaves none.
        const float c = duration - catchTime > 0.0f ? duration - catchTime : 0.0f;
        if (c > 0.0f) {
            actor->motion->rootMotion.offsetX = p->driftX / duration;
            actor->motion->rootMotion.offsetZ = p->driftZ / duration;
        }
    }
    BALL_RECORD* ball = p->ball;
    if (ball == nullptr || ball->state == BALL_STATE_HELD || (p->planFlags & PLAN_NO_HAND_TEST)) return;
    float reach = kHandReach;
    // A loose ball is no longer on its planned path. The hand has to be within 15.24 cm instead of
    // 45.72 to take it now, but the hands stay armed and can still take it by touch.
    if (ball->state == BALL_STATE_LOOSE) {
        if (CONTACT_RECORD* c = actor->contact) {
            c->jointMask = kHandJointsMask;
            c->touchCallback = Mvs_CatchTouchCallback;
        }
        reach = kLooseReach;
    }
    VECTOR4 hand;
    Actor_GetPosition(actor, &hand);
    VECTOR4 off;
    // The stored offset is relative to the actor and already scaled; it is turned by his facing
    // before it is added to his position.
    AI_RotateVector(Anm_GetActorFacing(actor), &p->handOffset, &off);
    hand.x += off.x;
    hand.y += off.y;
    hand.z += off.z;
    VECTOR4 a, b;
    // The ball's path from a fiftieth of a second ago to 0.04 s ahead.
    VECTOR4 v{};
    Ball_GetPosition(ball, &a);
    Ball_GetVelocity(ball, &v);
    a = VECTOR4{a.x - 0.02f * v.x, a.y - 0.02f * v.y, a.z - 0.02f * v.z, 1.0f};
    Ball_PredictPosition(ball, &b, 0.04f, nullptr);
    // A stretch of path is tested instead of one point: at 1000 cm per second the ball moves 60 cm
    // in these 0.06 s, more than the reach itself, and a single sample could miss it.
    if (SqDistToSegment(hand, a, b) > reach * reach) return;
    GiveBall(actor, ball);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Rumble_PlayPreset(actor, 10);
    if (IsPlayer(actor)) StealExposure_Set(actor, 5, 0);
}

// Gives the ball on contact. It returns 1 when the plan skips the hand test or the ball is still
// without a holder afterwards, and 0 once somebody holds it.
int32_t Mvs_CatchTouchCallback(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    CATCH_PARAMS* p = Params(actor);
    if (p->planFlags & PLAN_NO_HAND_TEST) return 1;
    GiveBall(actor, ball);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Rumble_PlayPreset(actor, 10);
    return ball != nullptr && ball->holder == nullptr ? 1 : 0;
}

// Complete means that he holds the ball, the catch moment has passed, no follow-up is planned,
// there is no recent mark, and the clip has reached its completion token. A clip without that
// token counts as complete right away.
int32_t Mvs_IsCatchComplete(COURT_ACTOR* actor)
{
    if (Move_ActorKindSigned(actor) != 0x0C) return 0;
    CATCH_PARAMS* p = Params(actor);
    if (Actor_GetHeldBall(actor) == nullptr || !p->caught || p->followUp || Mvs_GetRecentMark(actor->moveState) != 0)
        return 0;
    const ANM_CLIP* clip = CurrentClip(actor);
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, kCompleteToken) : nullptr;
    return t == nullptr || CurrentTime(actor) >= t->time ? 1 : 0;
}

namespace {

// Once the ball is held after the catch: the branch, tried once. 1 when it started a move.
bool TryBranchOnce(COURT_ACTOR* actor, COURT_ACTOR* partner)
{
    CATCH_PARAMS* p = Params(actor);
    if (Actor_GetHeldBall(actor) == nullptr || !p->caught || p->branchDone) return false;
    // Set before the attempt, so a refused branch is not tried again on the next frame.
    p->branchDone = 1;
    PLAYER_GAME_RECORD* r = IsPlayer(actor) ? Actor_GetGamePlayer(actor) : nullptr;
    // Only a player with a game record and a rating above 72 may branch; everybody else stays in
    // the catch clip.
    return r != nullptr && AI_GetRating06(r) > kBranchRating && p->row != nullptr &&
           MVS_DoCatchBranch(actor, partner, p->row->branch, p->catchAngle, p->side) != 0;
}

}  // namespace

void Mvs_CatchUpdateFunction(COURT_ACTOR* actor)
{
    // A branch that started has put its own words in the params, so the catch must not go on
    // reading them in this frame.
    if (TryBranchOnce(actor, nullptr)) return;
    RunCompletedCatch(actor);
}

namespace {

void RunCompletedCatch(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    // Called each frame; nothing below happens until the catch is complete.
    if (!Mvs_IsCatchComplete(actor)) return;
    CONTROL_RECORD* c = actor->control;
    if (!p->padNotified) {
        // Presses from before the completion are dropped here, once, so they do not count as new
        // ones afterwards.
        if (IsUser(actor)) Prompt_FlushPadPresses(c->controllerIndex);
        p->padNotified = 1;
    }
    if (c == nullptr) return;
    if (c->desiredSpeed > kPushed && p->turnToStick) Anm_TurnActorToTarget(actor, 65536.0f);
    const int32_t action = c->requestedMove;
    // Group P or S commands and action 20 may leave the catch before its clip ends. The lock comes
    // off and the action code goes to -1 first, so that Mvs_UpdateActor can take up the request in
    // the same frame.
    if (Ctrl_IsGroupPCommand(action) || Ctrl_IsGroupSCommand(action) || action == 20) {
        SetAction(actor, action);
        actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
        actor->moveState->actionCode = -1;
        Mvs_UpdateActor(actor);
    }
}

}  // namespace

void Mvs_CatchAnimationOverFunction(COURT_ACTOR* actor)
{
    const ANM_CLIP* ended = CurrentClip(actor);
    // A referee whose clip lacks the ending attribute stays in the move on the standing clip and
    // does not reach the default ending.
    if (actor->kind == ACTOR_KIND_REFEREE && ended != nullptr && (ended->attribute & CATCH_CLIP_REFEREE_ENDS) == 0) {
        if (g_catch.standClip != nullptr) Anm_PlayActorAnim(actor, g_catch.standClip, 0.0f, 1.0f / 6.0f, 1.0f, 0, 0, 0);
        return;
    }
    CATCH_PARAMS* p = Params(actor);
    CONTROL_RECORD* c = actor->control;
    if (Actor_GetHeldBall(actor) != nullptr && Mvs_GetRecentMark(actor->moveState) == 0 && p->caught && c != nullptr &&
        c->desiredSpeed >= kPushed && (c->stateBits & CONTROL_KEEP_STILL) == 0)
        Mvs_EndDribble(actor, "Mvs_CatchAnimationOverFunction", 1179);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_CatchMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming) { EndCatch(actor, incoming); }
void Mvs_CatchEndFunction(COURT_ACTOR* actor, intptr_t incoming) { EndCatch(actor, incoming); }

// ---- Posed catch ----

void Mvs_PosedCatchStartFunction(COURT_ACTOR* actor)
{
    SetContactArmed(actor, 1);
    const ANM_CLIP* posed = SpecialMode_GetPosedClip(actor);
    // A posed clip that is already playing is left to run, so the start of the catch does not make
    // it jump back to its beginning.
    if (posed != nullptr && CurrentClip(actor) != posed) {
        const int32_t facing = Actor_GetAttackDirection(actor) > 0 ? 0 : 0x8000;
        Anm_PlayActorAnim(actor, posed, 0.0f, kBlend, 1.0f, Signed16(facing - Anm_GetActorFacing(actor)), 1, 0);
    }
}

void Mvs_PosedCatchAnimationOverFunction(COURT_ACTOR* actor)
{
    const ANM_CLIP* posed = SpecialMode_GetPosedClip(actor);
    // Repeats the pose until the catch clip is due; without a posed clip nothing is started.
    if (posed == nullptr) return;
    // He faces angle 0 or half a circle from it, by the direction of attack. The turn handed on is
    // relative to his present facing and wrapped, so he takes the shorter way round.
    const int32_t facing = Actor_GetAttackDirection(actor) > 0 ? 0 : 0x8000;
    Anm_PlayActorAnim(actor, posed, 0.0f, kBlend, 1.0f, Signed16(facing - Anm_GetActorFacing(actor)), 1, 0);
}

void Mvs_PosedCatchUpdateFunction(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    // He keeps the pose and is not steered while he waits; afterwards the change to the catch move
    // is the same as in the wait.
    if (Gameplay_GetTime() < p->clipStartTime) return;
    CATCH_PARAMS saved = *p;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Catch);
    *Params(actor) = saved;
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    actor->moveState->lock &= ~MOVE_LOCK_FACING_HELD;
    Mvs_StartTimedCatchAnim(actor);
}

// ---- Branches ----

int32_t MVS_DoCatchBranch(COURT_ACTOR* actor, COURT_ACTOR* partner, const CATCH_BRANCH* branch, int32_t catchAngle,
                          int32_t side)
{
    // Two attempts in order: a one-touch pass if one is asked for, then a go move by the stick.
    // The result is 1 only if a move was started; outside live play nothing is tried.
    if (branch == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    CONTROL_RECORD* c = actor->control;
    if (branch->oneTouch != nullptr && c != nullptr) {
        const int32_t action = c->requestedMove;
        // A press counts only with a controller and with no state bits set. Without one, a group P
        // command in the control record can still ask for the pass.
        const int32_t pressed = c->controllerIndex != -1 && c->stateBits == 0 && PadUser_WasPressedSinceStamp(c->controllerIndex);
        if (pressed || Ctrl_IsGroupPCommand(action)) {
            // A bare press names no pass, so it is passed on as action 1.
            const int32_t passAction = Ctrl_IsGroupPCommand(action) ? action : 1;
            COURT_ACTOR* receiver = Pass_ChooseReceiver(actor, passAction, c->iconSlot, 1);
            if (receiver != nullptr) {
                SetAction(actor, passAction);
                const uint32_t flags = (side ? 0x800u : 0x1000u) | branch->oneTouch->passFlags;
                if (Mvs_StartPassWithTable(actor, receiver, Anm_GetActorFacing(actor), flags, branch->oneTouch->table,
                                           branch->oneTouch->count))
                    return 1;
            }
        }
    }
    // A go move needs the stick beyond 0.75 and enough distance from the basket that the branch
    // measures against; both distances are squared.
    if (c == nullptr || AI_GetDistSqToBasket(actor, -1) <= branch->minDistSqToOwnBasket || c->desiredSpeed <= kGoStick)
        return 0;
    const int32_t s = c->desiredHeading;
    const CATCH_SECTOR_ROW* rows = side ? branch->left : branch->right;
    if (rows == nullptr) return 0;
    const int32_t rel = Signed16(s - catchAngle);
    // The bounds ascend, so the first one at or above the angle decides: 10000 stops at 24576, row
    // 3, and 30000 goes on to row 4. Row 0 takes angles up to -24576, so both ends of the table
    // lie behind him.
    const CATCH_SECTOR_ROW* row = &rows[CATCH_SECTOR_ROWS - 1];
    for (int32_t i = 0; i < CATCH_SECTOR_ROWS; ++i) {
        if (rows[i].upperBound >= rel) {
            row = &rows[i];
            break;
        }
    }
    VECTOR4 own;
    AI_GetBasketFloorPoint(&own, actor, -1);
    const VECTOR4 q = Floor(actor);
    const int32_t toOwn = AngleFromTo(q.x, q.z, own.x, own.z);
    // Each sector has two clips; the side of the line to the basket on which the stick points
    // decides between them.
    const ANM_CLIP* clip = Signed16(s - toOwn) > 0 ? row->clipPositive : row->clipOther;
    if (clip == nullptr) return 0;
    if (partner != nullptr && partner->moveState != nullptr) {
        // A pair's sector clip is the pair's record: the catcher's clip first, the partner's second.
        const SYNC_ANIM_SET* set = reinterpret_cast<const SYNC_ANIM_SET*>(clip);
        // Tested before anything is changed, so a refusal leaves both players in their catch
        // moves.
        if (set->count < 2) return 0;
        COURT_ACTOR* const both[2] = {actor, partner};
        const MOVE_DESCRIPTOR* const moves[2] = {&MoveDesc_PairBranch, &MoveDesc_PairBranchPartner};
        for (int32_t i = 0; i < 2; ++i) {
            both[i]->moveState->lock &= ~MOVE_LOCK_LOCKED;
            Mvs_StartMove(both[i], moves[i]);
            both[i]->moveState->lock |= MOVE_LOCK_LOCKED;
        }
        SYNC_PAIRED_PLAY play{};
        play.set = set;
        play.actors[0] = actor;
        play.actors[1] = partner;
        play.count = 2;
        play.blendTime = kBlend;
        play.speed = 1.0f;
        // One scale serves both players, the mean of theirs: 1.0 and 1.1 play at 1.05.
        play.scale = 0.5f * (Scale(actor) + Scale(partner));
        // The sector's own angle is taken off, so the clip's travel ends up along the stick and
        // not along the set's forward direction.
        play.heading = Signed16(s - row->sectorAngle);
        SyncAnim_StartSet(&play);
        // Written only after both moves have changed, because the catch's words were in the same
        // storage until then.
        PAIR_BRANCH_PARAMS* a = PairBranchParams(actor);
        PAIR_BRANCH_PARAMS* b = PairBranchParams(partner);
        *a = PAIR_BRANCH_PARAMS{};
        *b = PAIR_BRANCH_PARAMS{};
        a->other = partner;
        a->set = set;
        b->other = actor;
        b->set = set;
        b->blend = 0.3f;
        Mvs_EndDribble(actor, "MVS_DoCatchBranch", 412);
        // The pair branch update turns the pair toward this heading a little each frame.
        actor->moveState->desiredFacing = s;
        return 1;
    }
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_CatchBranch);
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    Anm_PlayActorAnim(actor, clip, 0.0f, 0.0f, 1.0f, Signed16(s - row->sectorAngle - Anm_GetActorFacing(actor)), 1, 0);
    Mvs_EndDribble(actor, "MVS_DoCatchBranch", 367);
    actor->moveState->desiredFacing = s;
    return 1;
}

void Mvs_CatchBranchUpdateFunction(COURT_ACTOR* actor)
{
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return;
    // Group P and S commands take over at once; other requests wait for the clip to end.
    if (Ctrl_IsGroupPCommand(c->requestedMove) || Ctrl_IsGroupSCommand(c->requestedMove)) {
        actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
        actor->moveState->actionCode = -1;
        Mvs_UpdateActor(actor);
        return;
    }
    if (actor->moveState->steering.speedFraction > 0.01f) Anm_TurnActorToTarget(actor, 65536.0f);
}

void Mvs_CatchBranchEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
    // Presses made during the go move are dropped if he still has the ball, so they do not set off
    // something once it is over.
    if (Actor_GetHeldBall(actor) != nullptr && IsUser(actor)) Prompt_FlushPadPresses(actor->control->controllerIndex);
}

namespace {

// A pass or shot action ends a branch move: the animation layer switches to it.
bool LeaveBranchForAction(COURT_ACTOR* actor)
{
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr || !(Ctrl_IsGroupPCommand(c->requestedMove) || Ctrl_IsGroupSCommand(c->requestedMove))) return false;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    actor->moveState->actionCode = -1;
    Mvs_UpdateActor(actor);
    return true;
}

}  // namespace

void Mvs_PairBranchUpdateFunction(COURT_ACTOR* actor)
{
    if (LeaveBranchForAction(actor)) return;
    COURT_ACTOR* partner = PairBranchParams(actor)->other;
    if (partner == nullptr || actor->moveState->steering.speedFraction <= 0.01f) return;
    const float dt = TimerRoot_LastFrameTime();
    // The most the pair may turn in this frame: at 0.02 s, 5461 units per second allow 109, a
    // little over half a degree. A frame time that is not finite allows no turn.
    const int32_t limit = static_cast<int32_t>(std::lround(std::isfinite(dt) ? dt * kPairTurnRate : 0.0f));
    int32_t change = Signed16(actor->moveState->desiredFacing - Anm_GetActorFacing(actor));
    change = change > limit ? limit : (change < -limit ? -limit : change);
    if (change != 0) Mvs_PivotActorAround(partner, actor, change);
}

void Mvs_PairBranchPartnerUpdateFunction(COURT_ACTOR* actor)
{
    PAIR_BRANCH_PARAMS* p = PairBranchParams(actor);
    if (p->other == nullptr || p->set == nullptr) return;
    // The partner's place is worked out again from the catcher every frame, so he follows when the
    // catcher is turned or moved.
    SyncAnim_UpdatePairAlignment(p->set, p->other, actor, &p->alignment, 1, 0);
    SyncAnim_ApplyPairAlignment(actor, &p->alignment);
}

void Mvs_PairBranchEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
    if (Actor_GetHeldBall(actor) != nullptr && IsUser(actor)) Prompt_FlushPadPresses(actor->control->controllerIndex);
}

// ---- Two-player catch ----

namespace {

// The contact graph is driven only while its slot still names this partner and has both an entry
// and a node.
bool InContactPair(COURT_ACTOR* receiver, COURT_ACTOR* partner)
{
    const CONTACT_SLOT* slot = ContactGraph_GetSlot(receiver);
    return slot != nullptr && partner != nullptr && slot->partner == partner && slot->entry != nullptr &&
           slot->node != nullptr;
}

// The post-up on the partner, tried after the catch when the plan asks for it and he stands
// close in front of the line to him.
void TryFollowUp(COURT_ACTOR* receiver, COURT_ACTOR* partner)
{
    CATCH_PARAMS* p = Params(receiver);
    if (!p->followUp || partner == nullptr || Actor_GetHeldBall(receiver) == nullptr || !p->caught) return;
    const VECTOR4 a = Floor(receiver), b = Floor(partner);
    const float dx = b.x - a.x, dz = b.z - a.z;
    // He has to be within 243.84 cm and no more than 45 degrees off the receiver's facing. A
    // post-up that starts replaces the catch move, so the update checks the kind again after this
    // call.
    if (dx * dx + dz * dz > kFollowUpReach * kFollowUpReach) return;
    if (Abs(Signed16(AngleFromTo(a.x, a.z, b.x, b.z) - Anm_GetActorFacing(receiver))) > kFollowUpCone) return;
    Mvs_TryStartPostUp(receiver, partner, 0);
}

}  // namespace

// Marks the plan with the contact the receiver is in and the node to take catch rows from. He must
// be in role 1 with a partner; otherwise the plan is left as it is.
int32_t Mvs_SetPairCatchFamily(PASS_PLAN* plan, COURT_ACTOR* receiver)
{
    if (plan == nullptr || receiver == nullptr) return 0;
    const CONTACT_SLOT* slot = ContactGraph_GetSlot(receiver);
    if (slot == nullptr || slot->role != 1 || slot->partner == nullptr) return 0;
    static const struct {
        int32_t (*state)(const COURT_ACTOR*, int32_t*, COURT_ACTOR**);
        uint32_t family;
    } kFamilies[3] = {{ContactGraph_GetCutState, PLAN_PAIR_FAMILY1},
                      {ContactGraph_GetBumpState, PLAN_PAIR_FAMILY2},
                      {ContactGraph_GetHoldState, PLAN_PAIR_FAMILY3}};
    for (const auto& f : kFamilies) {
        int32_t node = -1;
        COURT_ACTOR* partner = nullptr;
        if (!f.state(receiver, &node, &partner)) continue;
        const CATCH_ANIM_ENTRY* rows = nullptr;
        int32_t count = 0;
        // The first contact state that holds decides: if it has no catch rows, the remaining
        // families are not tried.
        if (!ContactGraph_GetCatchEntries(f.family, node, &rows, &count) || rows == nullptr || count <= 0) return 0;
        // The earlier family bits are cleared first, so a plan carries one family at a time.
        plan->flags = (plan->flags & ~static_cast<uint32_t>(PLAN_PAIR_ANY)) | f.family;
        plan->pairTableIndex = node;
        return 1;
    }
    return 0;
}

void Mvs_PairCatchUpdateFunction(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    COURT_ACTOR* partner = p->passer;
    const CONTROL_RECORD* c = actor->control;
    const bool branchAllowed = c == nullptr || (c->stateBits & CONTROL_NO_BRANCH) == 0;
    const bool pairRow = p->row != nullptr && (p->row->flags & CATCH_ROW_PAIR) != 0;
    // The partner goes along only when the row is a pair row. From an ordinary row the receiver
    // branches alone.
    if (branchAllowed && TryBranchOnce(actor, pairRow ? partner : nullptr)) return;
    if (!p->clipStarted) {
        // A hand-off: the ball meets the receiver where he stands.
        if (Gameplay_GetTime() >= p->clipStartTime && Move_ActorKindSigned(partner) == 0x0D) {
            const PAIR_PASS_PARAMS* w = PairPassParams(partner);
            if (*reinterpret_cast<const int32_t*>(&w->offsetX) == kHandOffState &&
                *reinterpret_cast<const int32_t*>(&w->offsetZ) == 0) {
                const VECTOR4 q = Floor(actor);
                p->catchX = q.x;
                p->catchZ = q.z;
            }
        }
        // Until the timed clip begins, the contact graph goes on driving the two, fed with the
        // steering of both.
        if (InContactPair(actor, partner)) {
            CONTACT_INPUT in{};
            in.eventId = -1;
            in.firstStick = actor->moveState->steering.speedFraction;
            in.firstAngle = actor->moveState->steering.heading;
            in.secondStick = partner->moveState->steering.speedFraction;
            in.secondAngle = partner->moveState->steering.heading;
            ContactGraph_Update(actor, &in);
        }
        return;
    }
    TryFollowUp(actor, partner);
    if (Move_ActorKindSigned(actor) != 0x0C) return;  // the follow-up took over
    RunCompletedCatch(actor);
}

void Mvs_PairCatchAnimationOverFunction(COURT_ACTOR* actor)
{
    CATCH_PARAMS* p = Params(actor);
    if (p->clipStarted) {
        Mvs_CatchAnimationOverFunction(actor);
        return;
    }
    // The timed clip starts here, when the clip before it ends, and only in the first second after
    // its start time. Before that, or from a full second on, the contact graph gets to continue
    // the pair.
    const float late = Gameplay_GetTime() - p->clipStartTime;
    if (late >= 0.0f && late < 1.0f) {
        Mvs_StartTimedCatchAnim(actor);
        return;
    }
    if (InContactPair(actor, p->passer)) ContactGraph_AnimOver(actor);
}

void Mvs_PairPassUpdateFunction(COURT_ACTOR* actor)
{
    PAIR_PASS_PARAMS* w = PairPassParams(actor);
    const float dt = TimerRoot_LastFrameTime();
    // Counts down to 0 and stops there; a frame time that is not finite leaves it unchanged.
    if (w->timeLeft > 0.0f && std::isfinite(dt)) w->timeLeft = w->timeLeft > dt ? w->timeLeft - dt : 0.0f;
    COURT_ACTOR* receiver = PairReceiverOf(actor);
    // Nobody in a pair catch names this partner any longer, so his half is over and he goes back
    // to standing.
    if (receiver == nullptr) {
        actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    CONTROL_RECORD* c = actor->control;
    if (c != nullptr && c->requestedMove == kStealAction) {
        // A started strip has both players in its pair now (the receiver's catch words are gone).
        if (Mvs_TryCatchStrip(receiver, actor)) return;
        const BALL_RECORD* ball = Params(receiver)->ball;
        // With no strip started he is released only while the pass is in flight; then he may carry
        // out the steal action by himself.
        if (ball != nullptr && ball->state == BALL_STATE_PASSED) {
            actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
            actor->moveState->actionCode = -1;
            Mvs_UpdateActor(actor);
        }
    }
}

void Mvs_PairPassAnimationOverFunction(COURT_ACTOR* actor)
{
    COURT_ACTOR* receiver = PairReceiverOf(actor);
    // The follow-up gets another chance when the partner's clip ends, provided that the receiver's
    // timed clip has begun.
    if (receiver != nullptr && Params(receiver)->clipStarted) TryFollowUp(receiver, actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_PairPassEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Queries ----

CATCH_PARAMS* Mvs_GetCatchParams(COURT_ACTOR* actor) { return Move_ActorKindSigned(actor) == 0x0C ? Params(actor) : nullptr; }

int32_t Mvs_IsCatchReadyForBranch(COURT_ACTOR* actor) { return Move_ActorKindSigned(actor) == 0x0C && Mvs_IsCatchComplete(actor); }

int32_t Catch_IsInterruptible(COURT_ACTOR* actor) { return Move_ActorKindSigned(actor) == 0x0C && !Params(actor)->followUp; }

// Pending lasts until the single branch attempt has been made, not until the ball is caught.
int32_t Mvs_IsCatchPending(COURT_ACTOR* actor) { return Move_ActorKindSigned(actor) == 0x0C && !Params(actor)->branchDone; }

int32_t Mvs_IsOffenseCatchPending()
{
    const GAME_STATE* g = Game_GetState();
    const TEAM_AI_RECORD* offence = g != nullptr ? g->offence : nullptr;
    if (offence == nullptr) return 0;
    int32_t n = 0;
    // The list link is an integer word that holds the next player's address. The walk stops after
    // 64 entries, so a looped list cannot hold it.
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr && n < 64; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkB), ++n)
        if (Actor_GetHeldBall(a) == nullptr && Move_ActorKindSigned(a) == 0x0C) return 1;
    return 0;
}

int32_t Mvs_IsPairCatchWithFollowUp(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_PairCatch &&
           Params(actor)->followUp;
}

// During a catch this is the planned point at height 0, even if the receiver is still on his way
// to it. Otherwise it is where he stands, and for a null receiver the origin.
void PassMove_GetCatchPoint(COURT_ACTOR* receiver, VECTOR4* out)
{
    if (receiver == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    if (Move_ActorKindSigned(receiver) == 0x0C) {
        const CATCH_PARAMS* p = Params(receiver);
        *out = VECTOR4{p->catchX, 0.0f, p->catchZ, 1.0f};
        return;
    }
    *out = Floor(receiver);
}

// ---- Geometry ----

float Mvs_GetCatchStanceSpeed(COURT_ACTOR* actor, int32_t stance, int32_t turn, float speed)
{
    // Works out how fast the stance clip carries the actor: its root travel over the whole clip,
    // per second. A clip that moves 90 cm in 1.5 s gives 60 cm per second at scale 1.
    const MOTION_TABLE* t = Mvs_GetCatchMotionTable(stance);
    for (int32_t i = 0; i < t->count; ++i) {
        const MOTION_LEVEL1& band = t->entries[i];
        // Both limits are inclusive and the first match wins, so a speed of exactly 0.1 belongs to
        // the standing band.
        if (speed < band.speedLow || speed > band.speedHigh) continue;
        for (int32_t k = 0; k < band.count; ++k) {
            const MOTION_LEVEL2& e = band.entries[k];
            if (turn < e.turnLow || turn > e.turnHigh) continue;
            const ANM_CLIP* clip = e.clip;
            if (clip == nullptr || !(clip->duration > 0.0f)) return 0.0f;
            ANM_ROOT_SAMPLE d;
            Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
            const float travel = Math_Sqrt(d.x * d.x + d.z * d.z);
            const float scale = actor != nullptr ? Scale(actor) : 1.0f;
            return travel / clip->duration * e.params[0] * scale;
        }
        return 0.0f;
    }
    return 0.0f;
}

// The limits are 67.5, 112.5 and 157.5 degrees, the sign aside: 90 gives 1, 135 gives 2 and 180
// gives 3. The first two agree with the reference turns of stances 1 and 2.
int32_t Mvs_GetCatchTurnClass(int32_t angle)
{
    const int32_t a = Abs(Signed16(angle));
    if (a < 0x3000) return 0;
    if (a <= 0x4fff) return 1;
    if (a <= 0x6fff) return 2;
    return 3;
}

// For a pair row the stored pointer is the pair's record, and the clip returned is the one in its
// second word; for other rows it is the stored clip itself, which may be null.
const ANM_CLIP* Mvs_GetCatchEntryClip(const CATCH_CHOICE* choice)
{
    if (choice == nullptr || choice->row == nullptr) return nullptr;
    const ANM_CLIP* clip = choice->mirrored ? choice->row->mirrorClip : choice->row->clip;
    if (clip != nullptr && (choice->row->flags & CATCH_ROW_PAIR)) return reinterpret_cast<const ANM_CLIP* const*>(clip)[1];
    return clip;
}

// Mirroring flips only the sideways part. Without a choice or a row, the scaled default ball point
// is returned, so the output is always filled in.
void Mvs_GetCatchHandOffset(VECTOR4* out, const CATCH_CHOICE* choice, float scale)
{
    const VECTOR4& h = choice != nullptr && choice->row != nullptr ? choice->row->handVector2 : kNoBallPoint;
    const int32_t mirrored = choice != nullptr && choice->row != nullptr && choice->mirrored;
    *out = VECTOR4{(mirrored ? -h.x : h.x) * scale, h.y * scale, h.z * scale, 0.0f};
}
