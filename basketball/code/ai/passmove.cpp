/*
 * Starts, times and releases passes between court actors. A start function takes a receiver and a
 * PASS_PLAN, draws a throwing clip from weighted row tables, fixes the release point, target and
 * times, and writes them to a PASS_RECORD inside the passer's move state. Mvs_ReleasePass later
 * launches the ball from that record, so what is settled at the start decides the flight. The rows
 * need their clips bound and measured before a choice means anything. g_pass holds the tables, the
 * user's short press delay and the last passer. Alley-oops, passes out of a shot, inbound runs and
 * passes with officials have their own start functions but share the record and the release.
 */
#include "basketball/code/ai/passmove.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/usercontrol.h"

#include <cstring>

#include "basketball/code/ai/contact.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/actormotion.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/throwsearch.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr float kDelay = 0.05f;
constexpr float kStickFlagAt = 0.05f;
// The largest float marks a time that is not there: ClipTime returns it when the clip or its token
// is missing. Readers of a row's releaseTime test against it and take 0 instead, a release at
// once, because adding it to the clock would push the release out of reach.
constexpr float kLargest = 3.40282347e38f;
constexpr float kStayMargin = 15.24f;
constexpr float kShortBounce = 60.96f;
constexpr float kSideReachSq = 75251.47f;  // 274.32 cm squared
constexpr int32_t kSideSpan = 27307;       // 150 degrees
// Outside the -180 to 180 degrees that real facings use, so it cannot be mistaken for one.
// FinalFacing answers it by keeping the passer's heading.
constexpr int32_t kNoFacing = 999;
constexpr int32_t kHandJoint = 22;
constexpr int32_t kReleaseToken = 16;
// Bounds the walks over linked player lists, so that a list whose links form a loop still ends.
constexpr int32_t kPlayersWalked = 64;

// ---- Authored tables ----
// Rows the Parts do not fix are placeholder authoring over named clips: a style table covers the
// circle round the passer in sectors, three distance bands and both motion classes; extra rows
// add inbound throws, slow-release throws and throws that face the basket. Clip names are
// "pass_<table>_<row>" (the mirror "..._m"), bound by Mvs_BindPassClips.
struct SECTOR {
    int32_t facing, angleMin, angleMax;
};
// Degrees relative to the passer's heading. Neighbours overlap by 5 degrees, so a target at 18
// degrees fits both the first and the second sector and the weights decide between them. Together
// the seven cover the whole circle.
constexpr SECTOR kSectors[7] = {
    {0, -20, 20}, {40, 15, 65}, {-40, -65, -15}, {90, 60, 120}, {-90, -120, -60}, {150, 115, 180}, {-150, -180, -115},
};
// In feet, and overlapping like the sectors: a 10 foot pass fits the first two bands, a 27 foot
// pass the last two.
constexpr float kBands[3][2] = {{0.0f, 12.0f}, {8.0f, 30.0f}, {24.0f, 100.0f}};

// Leaves the id, the clip pointers and the measured fields zero. The table makers set the id;
// binding and Mvs_InitPassAnimTable supply the rest.
constexpr PASS_ANIM_ENTRY Row(int32_t facing, int32_t angleMin, int32_t angleMax, float dMin, float dMax,
                              int32_t rating, float weight, uint32_t flags)
{
    PASS_ANIM_ENTRY e{};
    e.facingOffset = facing;
    e.angleMin = angleMin;
    e.angleMax = angleMax;
    e.distanceMin = dMin;
    e.distanceMax = dMax;
    e.ratingMin = rating;
    e.weight = weight;
    e.flags = flags;
    return e;
}

template <int32_t N>
struct TABLE {
    PASS_ANIM_ENTRY rows[N];
};

// Row i: sector i % 7, band (i / 7) % 3, standing or moving by (i / 21) % 2; rows from 42 on
// repeat the grid with inbound, slow-release, basket-facing and rating-gated variants.
template <int32_t N>
constexpr TABLE<N> MakeStyleTable(int32_t style)
{
    TABLE<N> t{};
    // Traced for i = 50: 50 % 7 is sector 1 (facing 40), 50 / 7 % 3 is band 1 (8 to 30 feet), 50 /
    // 21 % 2 is 0 so standing, and 50 / 42 is round 1, an inbound row. Short tables end before the
    // grid does: 13 rows hold standing throws of the first two bands only.
    for (int32_t i = 0; i < N; ++i) {
        const SECTOR& s = kSectors[i % 7];
        const int32_t band = (i / 7) % 3;
        const uint32_t motion = ((i / 21) % 2) != 0 ? PASS_ROW_MOVING : PASS_ROW_STANDING;
        const int32_t round = i / 42;
        uint32_t flags = motion;
        int32_t rating = 0;
        // Gives 1.0 to 3.0 in steps of 0.5, spread by row and style so that rows fitting the same
        // pass are not drawn equally often. Row 1 of style 0 has 7 % 5 = 2 and so weighs 2.0.
        float weight = 1.0f + static_cast<float>((i * 7 + style * 3) % 5) * 0.5f;
        switch (round) {
        case 0: break;
        case 1: flags |= PASS_ROW_INBOUND; break;
        // A rating below 60 never draws these rows, and the default round asks for 75, since the
        // choice skips a row whose ratingMin is above the passer's rating.
        case 2: flags |= PASS_ROW_SLOW_RELEASE; rating = 60; break;
        default: flags |= PASS_ROW_FACE_BASKET; rating = 75; weight = 0.5f; break;
        }
        // In style 1 the straight-ahead rows leave the passer's heading alone instead of turning
        // him square to the target.
        const int32_t facing = (style == 1 && s.facing == 0) ? kNoFacing : s.facing;
        t.rows[i] = Row(facing, s.angleMin, s.angleMax, kBands[band][0], kBands[band][1], rating, weight, flags);
        t.rows[i].id = i;
    }
    return t;
}

// The pass out of a shot: rows 0, 3, 9, 13 and 16 as given, the rest authored around them.
constexpr TABLE<17> MakeOutOfShotTable()
{
    TABLE<17> t{};
    t.rows[0] = Row(45, 30, 60, 6.0f, 24.0f, 0, 3.0f, 0x10000);
    t.rows[1] = Row(-45, -60, -30, 6.0f, 24.0f, 0, 3.0f, 0x8000);
    t.rows[2] = Row(0, -30, 30, 0.0f, 24.0f, 0, 3.0f, 0x10000);
    // The long reach of this table: up to 100 feet within 50 degrees of straight ahead, but for a
    // rating of 85 or more.
    t.rows[3] = Row(0, -50, 50, 0.0f, 100.0f, 85, 3.0f, 0x10000);
    t.rows[4] = Row(0, -30, 30, 0.0f, 24.0f, 0, 3.0f, 0x8000);
    t.rows[5] = Row(90, 60, 120, 0.0f, 24.0f, 0, 2.0f, 0x10000);
    t.rows[6] = Row(-90, -120, -60, 0.0f, 24.0f, 0, 2.0f, 0x8000);
    t.rows[7] = Row(30, 10, 75, 15.0f, 100.0f, 0, 1.0f, 0x10000);
    t.rows[8] = Row(-30, -75, -10, 15.0f, 100.0f, 0, 1.0f, 0x8000);
    t.rows[9] = Row(-30, -75, -15, 0.0f, 15.0f, 0, 1.0f, 0x10200);
    t.rows[10] = Row(30, 15, 75, 0.0f, 15.0f, 0, 1.0f, 0x8200);
    t.rows[11] = Row(135, 100, 170, 0.0f, 24.0f, 0, 1.0f, 0x10000);
    t.rows[12] = Row(-135, -170, -100, 0.0f, 24.0f, 0, 1.0f, 0x8000);
    // Rows 13 and 14 carry neither 0x8000 nor 0x10000, so Mvs_ChoosePassOutOfShotAnim can draw
    // them whichever of the two bits it tests.
    t.rows[13] = Row(180, 140, 180, 10.0f, 24.0f, 0, 1.0f, 0x200);
    t.rows[14] = Row(-180, -180, -140, 10.0f, 24.0f, 0, 1.0f, 0x200);
    t.rows[15] = Row(-90, -100, -45, 0.0f, 15.0f, 80, 1.0f, 0x8200);
    t.rows[16] = Row(90, 45, 100, 0.0f, 15.0f, 80, 1.0f, 0x10200);
    for (int32_t i = 0; i < 17; ++i) t.rows[i].id = i;
    return t;
}

template <int32_t N>
constexpr TABLE<N> MakeSmallTable(uint32_t flags)
{
    TABLE<N> t{};
    for (int32_t i = 0; i < N; ++i) {
        const SECTOR& s = kSectors[i % 7];
        // One band of 0 to 100 feet for each sector. A table shorter than seven rows leaves part
        // of the circle uncovered, and its callers must cope with a choice that finds nothing.
        t.rows[i] = Row(s.facing, s.angleMin, s.angleMax, 0.0f, 100.0f, 0, 1.0f, flags);
        t.rows[i].id = i;
    }
    return t;
}

constexpr int32_t kStyleRows[PASS_STYLE_COUNT] = {141, 103, 62, 13, 22};
// Must agree with the array sizes in PASS_MODULE, because loops over a table take their length
// from here. The assertion below checks the number of tables, not their lengths. kStyleRows
// repeats the first five values.
constexpr int32_t kTableRows[PASS_TABLE_COUNT] = {141, 103, 62, 13, 22, 17, 2, 5, 5, 13};
static_assert(sizeof(kTableRows) / sizeof(kTableRows[0]) == PASS_TABLE_COUNT);

constexpr TABLE<141> kStyle0 = MakeStyleTable<141>(0);
constexpr TABLE<103> kStyle1 = MakeStyleTable<103>(1);
constexpr TABLE<62> kStyle2 = MakeStyleTable<62>(2);
constexpr TABLE<13> kStyle3 = MakeStyleTable<13>(3);
constexpr TABLE<22> kStyle4 = MakeStyleTable<22>(4);
constexpr TABLE<17> kOutOfShot = MakeOutOfShotTable();
constexpr TABLE<2> kFake = MakeSmallTable<2>(0);
// Rows 3 and 4 are an official's hand-overs (row flag 0x2000: 500 cm/s).
constexpr TABLE<5> MakeNonPlayerTable()
{
    TABLE<5> t = MakeSmallTable<5>(0);
    // An official may hand the ball over in any direction, so row 3 accepts the full circle. Row 4
    // keeps the sector it got from MakeSmallTable.
    t.rows[3].flags = 0x2000;
    t.rows[3].angleMin = -180;
    t.rows[3].angleMax = 180;
    t.rows[4].flags = 0x2000;
    return t;
}
constexpr TABLE<5> kNonPlayer = MakeNonPlayerTable();
// The inbound run: he runs out facing his own baseline and throws back into the court, so the
// rows cover the throws behind him and over either shoulder (the mirror takes the other side).
constexpr TABLE<5> MakeInboundRunTable()
{
    TABLE<5> t{};
    t.rows[0] = Row(180, 150, 180, 0.0f, 40.0f, 0, 2.0f, 0);
    t.rows[1] = Row(150, 115, 165, 0.0f, 40.0f, 0, 2.0f, 0);
    t.rows[2] = Row(110, 70, 125, 0.0f, 30.0f, 0, 1.0f, 0);
    t.rows[3] = Row(180, 140, 180, 30.0f, 100.0f, 0, 1.0f, 0);
    t.rows[4] = Row(135, 90, 150, 30.0f, 100.0f, 60, 1.0f, 0);
    for (int32_t i = 0; i < 5; ++i) t.rows[i].id = i;
    return t;
}
constexpr TABLE<5> kInboundRun = MakeInboundRunTable();
constexpr TABLE<13> kShotPass = MakeSmallTable<13>(0x600000);

// The writable copy of the tables, since clips and measured times are filled in at run time,
// together with the state that passes share. It starts zeroed, which is what makes the filled test
// in FillTables work.
struct PASS_MODULE {
    PASS_ANIM_ENTRY style0[141];
    PASS_ANIM_ENTRY style1[103];
    PASS_ANIM_ENTRY style2[62];
    PASS_ANIM_ENTRY style3[13];
    PASS_ANIM_ENTRY style4[22];
    PASS_ANIM_ENTRY outOfShot[17];
    PASS_ANIM_ENTRY fake[2];
    PASS_ANIM_ENTRY nonPlayer[5];
    PASS_ANIM_ENTRY inboundRun[5];
    PASS_ANIM_ENTRY shotPass[13];
    int32_t filled;
    // The user's pass delay.
    int32_t delayAction;
    float delayTime;
    int32_t delayStickFlag;
    COURT_ACTOR* lastPasser;
};
PASS_MODULE g_pass;

template <int32_t N>
void Fill(PASS_ANIM_ENTRY* out, const TABLE<N>& t)
{
    // Copies the authored row over the live one but carries the two clip pointers across, so
    // filling does not lose a binding. The measured fields go back to zero and need
    // Mvs_InitPassAnimTable afterwards.
    for (int32_t i = 0; i < N; ++i) {
        const ANM_CLIP* clip = out[i].clip;
        const ANM_CLIP* mirror = out[i].mirrorClip;
        out[i] = t.rows[i];
        out[i].clip = clip;
        out[i].mirrorClip = mirror;
    }
}

void FillTables()
{
    // Runs once, on the first call of TableOf. A second fill would wipe the measured release times
    // and offsets.
    if (g_pass.filled) return;
    Fill(g_pass.style0, kStyle0);
    Fill(g_pass.style1, kStyle1);
    Fill(g_pass.style2, kStyle2);
    Fill(g_pass.style3, kStyle3);
    Fill(g_pass.style4, kStyle4);
    Fill(g_pass.outOfShot, kOutOfShot);
    Fill(g_pass.fake, kFake);
    Fill(g_pass.nonPlayer, kNonPlayer);
    Fill(g_pass.inboundRun, kInboundRun);
    Fill(g_pass.shotPass, kShotPass);
    g_pass.filled = 1;
}

PASS_ANIM_ENTRY* TableOf(int32_t table)
{
    // Filling here means that a caller reaching a table through this function never sees an empty
    // one, whatever the order of start-up. An unknown index gives null.
    FillTables();
    switch (table) {
    case 0: return g_pass.style0;
    case 1: return g_pass.style1;
    case 2: return g_pass.style2;
    case 3: return g_pass.style3;
    case 4: return g_pass.style4;
    case PASS_TABLE_OUT_OF_SHOT: return g_pass.outOfShot;
    case PASS_TABLE_FAKE: return g_pass.fake;
    case PASS_TABLE_NON_PLAYER: return g_pass.nonPlayer;
    case PASS_TABLE_INBOUND_RUN: return g_pass.inboundRun;
    case PASS_TABLE_SHOT_PASS: return g_pass.shotPass;
    default: return nullptr;
    }
}

const char* const kTableNames[PASS_TABLE_COUNT] = {"s0", "s1", "s2", "s3", "s4", "oos", "fake", "np", "ibr", "shot"};

// "pass_<table>_<row>", "..._m" for the mirror.
void ClipName(char* out, int32_t table, int32_t row, int32_t mirror)
{
    // Rows are written with three digits, so row 7 of the out-of-shot table is "pass_oos_007" and
    // its mirror "pass_oos_007_m". The longest name takes 16 characters with its terminator and
    // fits the 32 byte buffers of the callers.
    int32_t n = 0;
    for (const char* p = "pass_"; *p != 0; ++p) out[n++] = *p;
    for (const char* p = kTableNames[table]; *p != 0; ++p) out[n++] = *p;
    out[n++] = '_';
    out[n++] = static_cast<char>('0' + row / 100 % 10);
    out[n++] = static_cast<char>('0' + row / 10 % 10);
    out[n++] = static_cast<char>('0' + row % 10);
    if (mirror) {
        out[n++] = '_';
        out[n++] = 'm';
    }
    out[n] = 0;
}

// ---- Small helpers ----

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

MOVE_STATE* StateOf(COURT_ACTOR* a) { return a != nullptr ? a->moveState : nullptr; }
int32_t IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
int32_t IsUser(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex != -1; }
int32_t Action(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
int32_t IconSlot(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->iconSlot : 0; }
// A scale of zero or less counts as 1, otherwise the release offset would collapse onto the
// passer's floor position or flip over.
float Scale(const COURT_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }

VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetFloorPosition(a, &p);
    p.w = 1.0f;
    return p;
}

// Measures on the floor and ignores height. Use Dist3 for flight times, where the height
// difference counts.
float Dist(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dz * dz);
}
float Dist3(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dy * dy + dz * dz);
}
// The x difference goes first and z second, so heading 0 points along +z. The inbound run relies
// on this when it takes 0x8000 for a heading along -z.
ANGLE16 AngleFromTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

VECTOR4 Turned(const VECTOR4& v, ANGLE16 angle)
{
    VECTOR4 out;
    AI_RotateVector(angle, &v, &out);
    return out;
}

// The control record's action, written with its mode callback.
void SetAction(COURT_ACTOR* actor, int32_t action)
{
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return;
    c->requestedMove = action;
    if (c->notify != nullptr) c->notify(actor, action);
}

// The pass speed of a style at a distance: the slow-release and outlet rows take their own
// curves, a bullet plan the bullet keys.
float PassSpeed(int32_t style, uint32_t rowFlags, float distance, uint32_t planFlags)
{
    return Pass_GetSpeed(style, rowFlags & PASS_OUTLET,
                         distance, (rowFlags & PASS_CALL_SOFT) | (planFlags & PASS_CALL_LAYUP_CUT));
}

float ClipTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : kLargest;
}

// A catch clip's catch time as the flight timing reads it: a clip without a catch token catches
// at once (its table time is the most negative float, which would put the catch in the past).
float CatchTimeOf(const CATCH_CHOICE& c)
{
    const float t = c.row != nullptr ? c.row->catchTime : 0.0f;
    return t > 0.0f ? t : 0.0f;
}

// The planner's pass: the style it chose (lob, bounce or the chest pass), the passer's motion
// class and the geometry the clip choice reads.
void CompletePlan(PASS_PLAN* plan, COURT_ACTOR* passer)
{
    // Runs on fresh and cached plans alike, so the passer's position and motion are those of this
    // moment and not of the time the plan was made. If a plan carries both the lob and the bounce
    // flag, the lob wins.
    plan->passer = passer;
    plan->style = (plan->flags & PASS_LOB) ? PASS_STYLE_LOB : (plan->flags & PASS_BOUNCE) ? PASS_STYLE_BOUNCE : PASS_STYLE_CHEST;
    VECTOR4 v;
    plan->passerMotionClass = Motion_GetVelocity(&v, passer) > 0.1f ? 1 : 0;
    plan->passerPosition = Floor(passer);
    // The floor point under the target. Direction and distance for the clip choice are taken to
    // this spot, while the flight itself uses the target with its height.
    plan->receiverSpot = plan->target;
    plan->receiverSpot.y = 0.0f;
    plan->receiverSpot.w = 1.0f;
}

void PlayClip(COURT_ACTOR* actor, const ANM_CLIP* clip, ANGLE16 finalFacing)
{
    // The turn is the short way round, wrapped to 16 bits: from 65000 to 500 the raw difference of
    // -64500 becomes 1036. Without the wrap he would spin almost a full circle.
    const int32_t turn = Signed16(finalFacing - Anm_GetActorFacing(actor));
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, 0.0f, 1.0f, turn, 1, 0);
}

ANGLE16 FinalFacing(const PASS_ANIM_CHOICE* choice, ANGLE16 heading, ANGLE16 toTarget)
{
    // The row's offset says where the target lies as seen from the finished pose, so it is
    // subtracted. With the target at 90 degrees and an offset of 40 he ends facing 50, and the
    // mirrored clip, which throws to the other side, ends at 130.
    const PASS_ANIM_ENTRY* e = choice->entry;
    if (e->facingOffset == kNoFacing) return heading;
    int32_t offset = Math_DegreesToAngle(static_cast<float>(e->facingOffset));
    if (choice->mirrored) offset = -offset;
    return static_cast<ANGLE16>((toTarget - offset) & 0xFFFF);
}

// Mirroring flips the sideways part alone. The scale fits an offset measured at scale 1 to the
// actor's size, so a larger passer releases the ball higher and further out.
VECTOR4 Mirrored(const VECTOR4& v, int32_t mirrored, float scale)
{
    return VECTOR4{(mirrored ? -v.x : v.x) * scale, v.y * scale, v.z * scale, 0.0f};
}

// The lock comes off first because the pass that is being given up may have set it already.
void StandInstead(COURT_ACTOR* actor)
{
    if (MOVE_STATE* s = StateOf(actor)) s->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

void MarkLastPassTime(COURT_ACTOR* actor)
{
    if (IsUser(actor)) PadUser_SetPressStamp(actor->control->controllerIndex, Gameplay_GetTime());
}

}  // namespace

// ---- Descriptors ----

const MOVE_DESCRIPTOR MOVE_PASS_DELAY = {0x01000000u, nullptr, Mvs_PassDelayUpdateFunction,
                                         Mvs_PassDelayAnimationOverFunction, Mvs_DefaultEndMove};
// Started by action: its start function chooses the receiver, either at once or after the user's
// delay.
const MOVE_DESCRIPTOR MOVE_PASS = {0x19000000u, Mvs_PassStartFunction, Mvs_PassUpdateFunction, Mvs_DefaultAnimOver,
                                   Mvs_PassEndFunction};
// Has no start function, because Mvs_StartPassWithTable launches the pass itself right after
// starting this move.
const MOVE_DESCRIPTOR MOVE_PASS_DIRECT = {0x19000000u, nullptr, Mvs_PassUpdateFunction, Mvs_DefaultAnimOver,
                                          Mvs_PassEndFunction};
const MOVE_DESCRIPTOR MOVE_POST_PASS = {0x19000000u, nullptr, Mvs_PassUpdateFunction, Mvs_DefaultAnimOver,
                                        Mvs_PostPassEndFunction};
const MOVE_DESCRIPTOR MOVE_BEHAVIOUR_PASS = {0x19000000u, Mvs_BehaviourPassStartFunction, Mvs_PassUpdateFunction,
                                             Mvs_DefaultAnimOver, Mvs_PassEndFunction};
// Has no update function, and its params hold a PASS_FAKE_RECORD instead of a PASS_RECORD. Its
// kind byte, 0x17, is therefore not among those the pass queries accept.
const MOVE_DESCRIPTOR MOVE_PASS_FAKE = {0x17000000u, nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_PassFakeEndFunction};

// ---- Tables ----

PASS_ANIM_ENTRY* Mvs_GetPassTable(int32_t table, int32_t* count)
{
    // An unknown table gives null and a count of 0. The count is read after the null test, so a
    // bad index never reaches kTableRows.
    PASS_ANIM_ENTRY* t = TableOf(table);
    if (count != nullptr) *count = t != nullptr ? kTableRows[table] : 0;
    return t;
}

void Mvs_InitPassAnimTable(PASS_ANIM_ENTRY* table, int32_t count)
{
    if (table == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        PASS_ANIM_ENTRY& e = table[i];
        // Rows with this flag keep the release time and offsets they already have.
        if (e.flags & PASS_ROW_UNMEASURED) continue;
        // Only the plain clip is measured. A mirrored throw reuses these numbers with x negated,
        // through Mirrored, so the two clips of a row must match in timing and reach.
        PASS_ANIM_CHOICE plain{&e, 0};
        const ANM_CLIP* clip = Mvs_GetPassEntryClip(&plain);
        // Stays at kLargest if there is no clip or no release token, and the launch code then
        // reads it as 0.
        e.releaseTime = ClipTime(clip, kReleaseToken);
        e.ballOffset = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        e.handVector = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        if (clip == nullptr) continue;
        // Without a release token the hand is read at the clip's end.
        const float t = e.releaseTime < kLargest ? e.releaseTime : clip->duration;
        VECTOR4 hand{0.0f, 0.0f, 0.0f, 0.0f};
        Anm_GetBallPointFromStart(clip, &hand, 1.0f, t, kHandJoint);
        e.handVector = hand;
        VECTOR4 offset{0.0f, 0.0f, 0.0f, 0.0f};
        Anm_GetBallOffsetAt(clip, &offset, 1.0f, t, kHandJoint);
        // Turning by the clip's root angle at time 0 frees the offset from the direction the clip
        // was made in. The launch can then turn it by the passer's final facing alone.
        e.ballOffset = Turned(offset, static_cast<ANGLE16>(Anm_GetClipRootAngle(clip, 0.0f)));
        e.ballOffset.w = 0.0f;
    }
}

void Mvs_InitPassTables()
{
    // Drops the pending delay, the receiver state and the cached plans, which may refer to an
    // earlier situation. Bound clips are kept, and each table is measured again from them.
    g_pass.delayAction = 0;
    g_pass.delayTime = 0.0f;
    g_pass.delayStickFlag = 0;
    g_pass.lastPasser = nullptr;
    Pass_ResetReceiverState();
    PassCache_Clear();
    for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) Mvs_InitPassAnimTable(TableOf(t), kTableRows[t]);
}

void Mvs_ForEachPassClip(PASS_CLIP_VISITOR visit, void* user)
{
    char name[32];
    // Visits both names of each row. With 383 rows in the ten tables that makes 766 calls. The
    // name buffer is reused, so a visitor that wants to keep a name must copy it.
    for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t)
        for (int32_t r = 0; r < kTableRows[t]; ++r)
            for (int32_t mirror = 0; mirror < 2; ++mirror) {
                ClipName(name, t, r, mirror);
                visit(user, name, t, r, mirror);
            }
}

int32_t Mvs_BindPassClips(NAME_HASH package)
{
    int32_t found = 0;
    char name[32];
    for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) {
        PASS_ANIM_ENTRY* rows = TableOf(t);
        for (int32_t r = 0; r < kTableRows[t]; ++r) {
            ClipName(name, t, r, 0);
            rows[r].clip = Anm_FindClip(package, Hash_Narrow(name));
            ClipName(name, t, r, 1);
            rows[r].mirrorClip = Anm_FindClip(package, Hash_Narrow(name));
            // Counts rows with a plain clip. A missing mirror is not counted, and
            // Mvs_ChoosePassAnim simply never mirrors such a row.
            found += rows[r].clip != nullptr;
        }
        // Must follow the binding, since release times and offsets are read out of the clips just
        // found.
        Mvs_InitPassAnimTable(rows, kTableRows[t]);
    }
    return found;
}

void Mvs_SetPassClip(int32_t table, int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrorClip)
{
    PASS_ANIM_ENTRY* rows = TableOf(table);
    if (rows == nullptr || row < 0 || row >= kTableRows[table]) return;
    rows[row].clip = clip;
    rows[row].mirrorClip = mirrorClip;
    // Measures the changed row again at once, so its release time and offsets never belong to the
    // clip it had before.
    Mvs_InitPassAnimTable(&rows[row], 1);
}

const ANM_CLIP* Mvs_GetPassEntryClip(const PASS_ANIM_CHOICE* choice)
{
    if (choice == nullptr || choice->entry == nullptr) return nullptr;
    const PASS_ANIM_ENTRY* e = choice->entry;
    const ANM_CLIP* clip = choice->mirrored ? e->mirrorClip : e->clip;
    if (clip != nullptr && (e->flags & PASS_ROW_PAIR_CLIP)) {
        // A pair record: its second field is the clip.
        const ANM_CLIP* const* pair = reinterpret_cast<const ANM_CLIP* const*>(clip);
        return pair[1];
    }
    return clip;
}

uint32_t Mvs_MirrorPassFlags(uint32_t flags)
{
    // Each pair is a left and right version of one condition. 0x8000 becomes 0x10000 and the
    // reverse, a pair with both or neither bit set stays as it is, and other bits pass through.
    static constexpr uint32_t kPairs[4][2] = {
        {0x8000, 0x10000}, {0x20000, 0x40000}, {0x80000, 0x100000}, {0x200000, 0x400000}};
    uint32_t out = flags;
    for (const auto& p : kPairs) {
        out &= ~(p[0] | p[1]);
        if (flags & p[0]) out |= p[1];
        if (flags & p[1]) out |= p[0];
    }
    return out;
}

// ---- Clip choice ----

int32_t Mvs_ChoosePassAnim(PASS_ANIM_CHOICE* choice, const PASS_ANIM_ENTRY* table, int32_t count, int32_t rating,
                           int32_t relativeAngle, float distance, uint32_t tested, uint32_t required)
{
    // Whole degrees from -180 to 179, cut toward zero. A target exactly behind gives -180, which a
    // row ending at 180 meets only through the mirror test, where the sign is turned.
    const int32_t a = Signed16(relativeAngle) * 360 / 65536;
    float feet = distance / 30.48f;
    // Longer passes count as 100 feet, so the far rows still fit them. The negated test also sends
    // a distance that is not a number here.
    if (!(feet <= 100.0f)) feet = 100.0f;
    const uint32_t mirroredTested = Mvs_MirrorPassFlags(tested), mirroredRequired = Mvs_MirrorPassFlags(required);
    float sum = 0.0f;
    int32_t chosen = 0;
    if (table == nullptr) return 0;
    for (int32_t i = 0; i < count; ++i) {
        const PASS_ANIM_ENTRY& e = table[i];
        if (rating < e.ratingMin || feet < e.distanceMin || feet > e.distanceMax) continue;
        // A bit in tested but not in required must be absent from the row, and a bit in both must
        // be present. A bit in required alone can never match, so callers must put each required
        // bit into tested as well.
        if ((e.flags & tested) == required && e.angleMin <= a && a <= e.angleMax) {
            sum += e.weight;
            // A weighted draw in one walk: each fitting row replaces the earlier pick with the
            // chance weight over sum so far. With weights 1 and 3 the second row takes over with
            // 3/4, which leaves the first 1/4. One random number is used per match, so changing
            // the rows shifts later draws.
            if (sum > 0.0f && Rand_GlobalNextFloat() < e.weight / sum) {
                choice->entry = &e;
                choice->mirrored = 0;
                chosen = 1;
            }
        }
        // The same row thrown to the other side: the angle changes sign and the left and right
        // flags are swapped. It adds its weight separately, so a row that fits both ways has twice
        // the chance.
        if (e.mirrorClip != nullptr && (e.flags & mirroredTested) == mirroredRequired && e.angleMin <= -a &&
            -a <= e.angleMax) {
            sum += e.weight;
            if (sum > 0.0f && Rand_GlobalNextFloat() < e.weight / sum) {
                choice->entry = &e;
                choice->mirrored = 1;
                chosen = 1;
            }
        }
    }
    // On 0 the choice is left untouched, so the caller must have set an entry to fall back on.
    return chosen;
}

uint32_t Mvs_GetPassSideFlags(COURT_ACTOR* passer, COURT_ACTOR* receiver, ANGLE16 passDirection)
{
    uint32_t flags = 0;
    const VECTOR4 p = Floor(passer);
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && n < kPlayersWalked; a = Actor_NextInKindList(a), ++n) {
        // The two men in the pass do not crowd it. Neither do actors with either of the two low
        // flag bits set.
        if (a == passer || a == receiver || (a->flags & 0x3u) != 0) continue;
        const VECTOR4 q = Floor(a);
        const float dx = q.x - p.x, dz = q.z - p.z;
        if (dx * dx + dz * dz > kSideReachSq) continue;
        const int32_t d = Signed16(AngleFromTo(p, q) - passDirection);
        if (-kSideSpan < d && d < 0)
            flags |= PASS_ROW_PLAYER_LEFT;
        else if (d < kSideSpan)
            flags |= PASS_ROW_PLAYER_RIGHT;
    }
    return flags;
}

int32_t Mvs_ChoosePassAnimForPlan(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                                  const PASS_PLAN* plan, ANGLE16 heading, const PASS_ANIM_ENTRY* table, int32_t count)
{
    // Starts from the table's first row so that the choice has an entry even when nothing fits.
    // The entry is null only for a missing or empty table.
    choice->entry = table;
    choice->mirrored = 0;
    if (table == nullptr || count <= 0) {
        choice->entry = nullptr;
        return 0;
    }
    const ANGLE16 direction = AngleFromTo(plan->passerPosition, plan->receiverSpot);
    const float distance = Dist(plan->passerPosition, plan->receiverSpot);
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(passer);
    const int32_t rating = r != nullptr ? AI_GetRating08(r) : 50;

    uint32_t required = plan->passerMotionClass != 0 ? PASS_ROW_MOVING : PASS_ROW_STANDING;
    uint32_t tested = required;
    const uint64_t hands = passer->moveState != nullptr ? (passer->moveState->moveFlags & MOVE_FLAG_HAND_MASK) : 0;
    // These bits go into tested alone, so they rule out rows carrying the flag. The hand state 2
    // shuts out LEFT_HAND rows, while 0 and 1 shut out RIGHT_HAND rows.
    if (hands == 2)
        tested |= PASS_ROW_LEFT_HAND;
    else if (hands == 0 || hands == 1)
        tested |= PASS_ROW_RIGHT_HAND;
    if (plan->flags & PLAN_PHASE7_RESTART) {
        required |= PASS_ROW_RESTART;
        tested |= PASS_ROW_RESTART;
        const int32_t type = GameSettings_GetRecord()->gameType;
        if (type == GAME_TYPE_STREET || type == 7 || Game_IsAttackingForward()) tested |= PASS_ROW_STREET;
    } else {
        tested |= PASS_ROW_NOT_RESTART;
    }
    // Also exclusions: with a player close on one side, rows that carry that side's flag drop out.
    tested |= Mvs_GetPassSideFlags(passer, receiver, direction);
    const int32_t h = Signed16(heading - Actor_GetAngleToOffenseBasket(passer));
    const float toBasket = Actor_GetDistanceToOffenseBasket(passer);
    if (Abs(h) > 8192) tested |= PASS_ROW_FACE_BASKET_WIDE;
    // Angles are 65536 to the circle, so 5461 is 30 degrees and the 8192 above is 45. Rows that
    // face the basket remain possible within 30 degrees of it and from 7 to 20 feet away. At 25
    // feet they are ruled out even when he faces the basket squarely.
    if (Abs(h) > 5461 || toBasket < 213.36f || toBasket > 609.6f) tested |= PASS_ROW_FACE_BASKET;
    if (!(plan->flags & PLAN_PASS_FAKE)) {
        if ((plan->flags & PLAN_INBOUND_REQUEST) && !(plan->flags & PLAN_POST_PASS)) required |= PASS_ROW_INBOUND;
        // Tests these bits whether or not they are required below, so a special row is not drawn
        // for an ordinary pass.
        tested |= 0x60810u;
        if (plan->flags & PLAN_POST_PASS) required |= PASS_ROW_POST;
        if (plan->receiverSide == 1) required |= PASS_ROW_SIDE_1;
        if (plan->receiverSide == 2) required |= PASS_ROW_SIDE_2;
    }
    if (plan->callerFlags & 0x800u) {
        required |= PASS_ROW_ONE_TOUCH_A;
        tested |= PASS_ROW_ONE_TOUCH_A;
    } else if (plan->callerFlags & 0x1000u) {
        required |= PASS_ROW_ONE_TOUCH_B;
        tested |= PASS_ROW_ONE_TOUCH_B;
    }
    // A bullet pass must not wait for a slow release, so those rows are ruled out.
    if (plan->flags & PLAN_BULLET) tested |= PASS_ROW_SLOW_RELEASE;

    const int32_t relative = Signed16(direction - heading);
    if (Mvs_ChoosePassAnim(choice, table, count, rating, relative, distance, tested, required)) return 1;
    // The second try stops asking for these bits. Where tested still holds them it now wants rows
    // without them, so an inbound or post pass can fall back on an ordinary throw.
    required &= ~0x810u;
    if (Mvs_ChoosePassAnim(choice, table, count, rating, relative, distance, tested, required)) return 1;
    if (tested & (PASS_ROW_LEFT_HAND | PASS_ROW_RIGHT_HAND)) {
        // The last try ignores which hand the ball is in. A clip from the wrong hand is accepted
        // before giving up on angle, distance or rating, which are never relaxed.
        tested &= ~0x18000u;
        if (Mvs_ChoosePassAnim(choice, table, count, rating, relative, distance, tested, required)) return 1;
    }
    // The result is 0, yet the first row stands ready. Callers that must throw something ignore
    // the result, and callers that may refuse test it.
    choice->entry = table;
    choice->mirrored = 0;
    return 0;
}

int32_t Mvs_ChoosePassAnimByStyle(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                                  const PASS_PLAN* plan)
{
    ANGLE16 heading = Actor_GetBodyHeading(passer);
    VECTOR4 v;
    // A moving passer is measured from the way he travels, not the way his body points. Below 0.1
    // the velocity gives no dependable direction, so the body heading stays.
    if (plan->passerMotionClass != 0 && Motion_GetVelocity(&v, passer) > 0.1f) heading = Math_Atan2ToAngle(v.x, v.z);
    // A style without a table of its own uses table 0 and its row count.
    const int32_t style = plan->style >= 0 && plan->style < PASS_STYLE_COUNT ? plan->style : 0;
    return Mvs_ChoosePassAnimForPlan(choice, passer, receiver, plan, heading, TableOf(style), kStyleRows[style]);
}

int32_t Mvs_ChoosePassFakeAnim(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                               const PASS_PLAN* plan)
{
    return Mvs_ChoosePassAnimForPlan(choice, passer, receiver, plan, Actor_GetBodyHeading(passer),
                                     TableOf(PASS_TABLE_FAKE), kTableRows[PASS_TABLE_FAKE]);
}

// ---- Starting a pass ----

uint32_t Mvs_PassRequestFlags(int32_t action, int32_t user)
{
    switch (action) {
    // The same action gives other request bits for a user than for the computer. A result of 0 is
    // also what Mvs_StartPass takes as "not decided yet" for a user, so it works the flags out
    // again there.
    case 2: return user ? 0x1u : 0x2u;
    case 3: return 0x4u;
    case 4: return 0x8u;
    case 5: return user ? 0u : 0x80u;
    default: return 0u;
    }
}

int32_t Mvs_StartActionMove(COURT_ACTOR* actor, int32_t action, int32_t iconSlot)
{
    if (actor == nullptr || action < 0 || action >= MOVE_ACTION_CODES) return 0;
    // The action and icon slot are written before the move starts, because the start function
    // reads both back from the control record, as Mvs_PassStartFunction does.
    SetAction(actor, action);
    if (actor->control != nullptr) actor->control->iconSlot = iconSlot;
    const MODE_MOVE_TABLE* table = Mvs_GetModeTable();
    return Mvs_StartMoveWithParams(actor, table->moves[action], nullptr);
}

int32_t Mvs_RequestPass(COURT_ACTOR* owner, COURT_ACTOR* receiver, int32_t kind)
{
    // Refuses a pass to himself or to another team. A refusal happens before the control record is
    // written, so nothing has changed when 0 comes back.
    if (owner == nullptr || receiver == nullptr || owner == receiver || receiver->team != owner->team) return 0;
    if (Actor_GetHeldBall(owner) == nullptr || Pass_IsEligibleReceiver(owner, receiver) == 0) return 0;
    // The pass command aimed by the receiver's position, as an icon pass names him.
    return Mvs_StartActionMove(owner, kind, Actor_GetTeamNumber(receiver));
}

void Mvs_PassStartFunction(COURT_ACTOR* actor)
{
    CONTROL_RECORD* c = actor->control;
    // In control mode 7 the move starts without choosing a receiver or launching anything.
    if (c != nullptr && c->mode == 7) return;
    const int32_t action = Action(actor);
    const uint32_t flags = Mvs_PassRequestFlags(action, 0);
    // A user's press waits a moment, so that the receiver is chosen a little later than the
    // button. The stick is judged now, at the press, and its flag is kept for that later choice.
    // Computer players go straight on.
    if (action >= 1 && action <= 6 && IsUser(actor)) {
        g_pass.delayAction = action;
        g_pass.delayTime = Gameplay_GetTime();
        g_pass.delayStickFlag = c->desiredSpeed > kStickFlagAt ? 1 : 0;
        // Swaps the descriptor directly instead of starting a new move, so no end function runs.
        // From the next update the delay functions are in charge.
        actor->moveState->current = &MOVE_PASS_DELAY;
        actor->moveState->lock |= MOVE_LOCK_LOCKED;
        return;
    }
    Mvs_StartPass(actor, Pass_ChooseReceiver(actor, action, IconSlot(actor), 1), flags);
}

namespace {

void EndDelay(COURT_ACTOR* actor)
{
    // Restores the action that was pressed, since the control record may have changed during the
    // wait. Mvs_StartPass then reads it to derive the request flags, which is why 0 is passed for
    // them.
    SetAction(actor, g_pass.delayAction);
    COURT_ACTOR* receiver = Pass_ChooseReceiver(actor, g_pass.delayAction, IconSlot(actor), g_pass.delayStickFlag);
    // Must come before Mvs_StartPass, which may replace this move with standing. Set afterwards,
    // it would overwrite that choice.
    actor->moveState->current = &MOVE_PASS;
    Mvs_StartPass(actor, receiver, 0);
}

}  // namespace

void Mvs_PassDelayUpdateFunction(COURT_ACTOR* actor)
{
    // Strictly more than 0.05 seconds must pass. If the running animation ends sooner, the
    // animation-over function ends the delay early, so the pass does not get lost.
    if (Gameplay_GetTime() - g_pass.delayTime > kDelay) EndDelay(actor);
}

void Mvs_PassDelayAnimationOverFunction(COURT_ACTOR* actor) { EndDelay(actor); }

void Mvs_StartPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t requestFlags)
{
    if (passer == nullptr) return;
    // Losing the ball during the delay ends here, and so does a choice that found no receiver: he
    // goes back to standing and the lock is released.
    if (Actor_GetHeldBall(passer) == nullptr || receiver == nullptr || receiver == passer) {
        StandInstead(passer);
        return;
    }
    // Comes before the fake and the planner, so the code below can count on two players outside
    // the warm-up.
    if (!IsPlayer(passer) || !IsPlayer(receiver) || Game_GetPhase() == PHASE_WARMUP) {
        Mvs_StartPassNonPlayer(passer, receiver);
        return;
    }
    if (Action(passer) == 12) {
        Mvs_StartPassFake(passer, receiver);
        return;
    }
    // Flags given by the caller win. For a user the icon pass and the delayed pass arrive with 0
    // and get the user's version of the action's flags.
    if (requestFlags == 0 && IsUser(passer)) requestFlags = Mvs_PassRequestFlags(Action(passer), 1);
    if (DrillChal_IsActive()) {
        const int32_t challenge = DrillChal_GetCurrentChallenge();
        if (challenge == 6 || challenge == 7) requestFlags |= 0x1;
    }
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    const int32_t key = Actor_GetSlot(passer);
    // Computer passes may reuse a plan made earlier for this receiver under the passer's slot. A
    // user's pass is always planned fresh, with the flags of his own press.
    if (IsUser(passer) || !PassCache_Fetch(&plan, receiver, key)) {
        // Cleared a second time so that nothing a failed fetch may have written leaks into the new
        // plan.
        std::memset(&plan, 0, sizeof(plan));
        Pass_PlanTarget(&plan, passer, receiver, requestFlags);
    }
    CompletePlan(&plan, passer);
    if (Mvs_IsInboundPassRequest(passer)) plan.flags |= PLAN_INBOUND_REQUEST;
    if (Game_GetPhase() == PHASE_FREE_THROWS && receiver == Game_GetPossessionPlayer()) plan.flags |= PLAN_POSED_CATCH;
    PASS_ANIM_CHOICE choice{nullptr, 0};
    // If no row of the planned style fits, the fallback style is tried once. The second result is
    // not tested: at worst the choice holds the first row of that table, so the pass still goes
    // out.
    if (!Mvs_ChoosePassAnimByStyle(&choice, passer, receiver, &plan) && plan.style != PASS_STYLE_FALLBACK) {
        plan.style = PASS_STYLE_FALLBACK;
        plan.styleFallback = 3;
        plan.receiverSide = 0;
        Mvs_ChoosePassAnimByStyle(&choice, passer, receiver, &plan);
    }
    Mvs_LaunchPass(&plan, passer, receiver, &choice, Actor_GetBodyHeading(passer));
}

void Mvs_LaunchPass(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver, const PASS_ANIM_CHOICE* choice,
                    ANGLE16 heading)
{
    if (plan == nullptr || passer == nullptr || receiver == nullptr || choice == nullptr || choice->entry == nullptr)
        return;
    const PASS_ANIM_ENTRY* row = choice->entry;
    const float r = row->releaseTime < kLargest ? row->releaseTime : 0.0f;
    const VECTOR4 passerPos = Floor(passer);
    CATCH_CHOICE catchChoice{};
    float catchTime = 0.0f;
    Mvs_SetPairCatchFamily(plan, receiver);
    Pass_SetCatchKind(plan, passer, receiver);
    // At most two rounds. The first keeps the planned lead; if flight, release and catch cannot be
    // made to fit, the lead is dropped and the catch clip and catch point are worked out again.
    // The result of the second round is used even if it does not fit either.
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        Mvs_ChooseCatchAnim(&catchChoice, plan);
        Pass_PlaceCatchPoint(plan, passer, receiver, &catchChoice);
        catchTime = CatchTimeOf(catchChoice);
        const float d = Dist3(passerPos, plan->target);
        const float v = PassSpeed(plan->style, row->flags, d, plan->flags);
        // A first estimate from the passer's floor position. The facing is not settled yet, so the
        // true release point is unknown, and the flight is computed again below.
        const float flight = v > 0.0f ? d / v : 0.0f;
        if (Pass_IsTimingFeasible(plan, receiver, flight, r, catchTime)) break;
        plan->leadMode = PASS_LEAD_NONE;
    }
    VECTOR4 target = plan->target;
    VECTOR4 offset{0.0f, 0.0f, 0.0f, 0.0f};
    // A covered receiver can make the throw miss. The offset comes in the frame of the pass, with
    // z along it, so it is turned before it is added. The errant flag later makes Mvs_ReleasePass
    // set the ball loose.
    if (Pass_OffsetTargetInCoverage(&offset, passer, receiver, &target, plan, 0)) {
        const VECTOR4 o = Turned(offset, AngleFromTo(plan->passerPosition, target));
        target.x += o.x;
        target.y += o.y;
        target.z += o.z;
        plan->flags |= PLAN_ERRANT;
    }
    // Taken after the miss is added, so that he turns to where the ball will really go. The
    // release point depends on this facing in turn, hence the order.
    const ANGLE16 finalFacing = FinalFacing(choice, heading, AngleFromTo(passerPos, target));
    const float scale = Scale(passer);
    VECTOR4 release = passerPos;
    const VECTOR4 ballOffset = Turned(Mirrored(row->ballOffset, choice->mirrored, scale), finalFacing);
    release.x += ballOffset.x;
    release.y += ballOffset.y;
    release.z += ballOffset.z;
    float d = Dist3(release, target);
    const float v = PassSpeed(plan->style, row->flags, d, plan->flags);
    // A very short bounce pass still gets the flight time of 60.96 cm. At a speed of 600 a pass of
    // 30 cm would otherwise take 0.05 seconds, and with the minimum it takes about 0.1. The speed
    // has been read from the unchanged distance.
    if (plan->style == PASS_STYLE_BOUNCE && d < kShortBounce) d = kShortBounce;
    const float flight = v > 0.0f ? d / v : 0.0f;
    Pass_ComputeTimes(plan, receiver, flight, r, catchTime);

    PlayClip(passer, Mvs_GetPassEntryClip(choice), finalFacing);
    MOVE_STATE* s = passer->moveState;
    s->moveFlags |= MOVE_FLAG_PASS_FAKE;
    s->lock |= MOVE_LOCK_LOCKED;

    const float now = Gameplay_GetTime();
    // The record lies in the params of the current move, so the pass move must have been started
    // before this point. Starting another move afterwards may put other data there.
    PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    rec->releasePoint = release;
    rec->handVector = Mirrored(row->handVector, choice->mirrored, scale);
    rec->ballTarget = target;
    rec->receiver = receiver;
    rec->style = plan->style;
    // Both times are on the gameplay clock, not relative. Mvs_ReleasePass uses their difference as
    // the flight time.
    rec->releaseTime = now + r;
    rec->arrivalTime = now + plan->computedTime;
    rec->planFlags = plan->flags;
    // Remembered from the start: a passer standing in bounds is held there until the ball is gone,
    // while one throwing in from outside is left where he is.
    rec->stayIn = Mvs_IsPassFromInside(passer);

    plan->flightTime = plan->computedTime;
    // Started while the passer still holds the ball, because the catch needs the ball and its clip
    // has to run toward the arrival time.
    if (!(plan->flags & PLAN_NO_CATCH_MOVE)) Mvs_StartCatch(receiver, Actor_GetHeldBall(passer), plan, &catchChoice);

    const int32_t postUp = Move_ActorKindSigned(passer) == 0x1E;
    // A give-and-go needs action 10, live play and two computer players of one team, with the
    // passer not in move kind 0x1E. Any other launch clears an earlier one, so that an old run
    // does not carry over.
    if (Action(passer) == 10 && Game_GetPhase() == PHASE_LIVE && passer->team == receiver->team && !IsUser(receiver) &&
        !IsUser(passer) && !postUp)
        Pass_SetGiveAndGo(passer, receiver, rec->arrivalTime);
    else
        Pass_ClearGiveAndGo();
    EVT_PassStart(passer, receiver, &rec->releasePoint, &rec->ballTarget, rec->arrivalTime, rec->style,
                    (row->flags & PASS_ROW_INBOUND) ? 1 : 0, 0);
    MarkLastPassTime(passer);
}

// ---- The update and the release ----

void Mvs_PassUpdateFunction(COURT_ACTOR* actor)
{
    PASS_RECORD* rec = Mvs_GetPassRecord(actor);
    // Ends with the release: once he no longer holds the ball his feet are free.
    if (rec == nullptr || !rec->stayIn || Actor_GetHeldBall(actor) == nullptr) return;
    VECTOR4 over;
    // The overshoot comes back signed, so subtracting it pushes him inside again by that amount.
    // The margin keeps his feet 15.24 cm in from the line.
    if (!Actor_AreFeetInBounds(actor, &over, kStayMargin)) Motion_NudgeActor(actor, -over.x, -over.z);
}

void Mvs_SetPassTouchFilter(const COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target, float flight)
{
    // Only the receiver plays a ball handed on in a dead ball or by an official: the players who
    // stand in its way are no part of play. In live play the receiver's legs let it by, and of the
    // others only a defender on the ball, a player reaching for it or a head in its way meets it.
    const bool receiverOnly = Game_GetPhase() != PHASE_LIVE || !IsPlayer(passer) || !IsPlayer(receiver);
    Contact_SetPassFilter(receiver, target, flight, 1, receiverOnly ? 1 : 0, 0);
}

void Mvs_ReleasePass(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    MOVE_STATE* s = StateOf(actor);
    if (ball == nullptr) {
        // The ball was lost before the release came. The lock is lifted so that he is not stuck in
        // the throw, except while the recent mark is still set.
        if (s != nullptr && Mvs_GetRecentMark(s) == 0) s->lock &= ~MOVE_LOCK_LOCKED;
        return;
    }
    PASS_RECORD* rec = Mvs_GetPassRecord(actor);
    Ball_Release(ball, BALL_STATE_PASSED);
    // An errant pass becomes a loose ball. The alley-oop is left out, so it stays a pass even when
    // its point was moved.
    if ((rec->planFlags & PLAN_ERRANT) && rec->style != PASS_STYLE_ALLEY_OOP) Ball_SetState(ball, BALL_STATE_LOOSE);
    // The flight keeps its planned length. If the release comes a frame late the ball arrives a
    // frame late, but its path is unchanged.
    const float T = rec->arrivalTime - rec->releaseTime;
    float flight = T;
    if (ball->physics != nullptr) {
        // The ball starts at the point fixed at launch, not where the hand is this frame, because
        // the path to the target was worked out from there.
        ball->physics->position = rec->releasePoint;
        ball->physics->position.w = 1.0f;
        BallBody_SyncPositionFromCm(ball->physics);
        flight = rec->style == PASS_STYLE_BOUNCE ? Throw_BouncePassTo(ball->physics, &rec->ballTarget, T)
                                                 : Throw_LaunchInTime(ball->physics, &rec->ballTarget, T, 1);
    }
    const float now = Gameplay_GetTime();
    ball->passReceiver = rec->receiver;
    ball->flags &= ~BALL_FLAG_TOUCHED;
    ball->passStyle = rec->style;
    // Counted from now with the flight the throw really got, and so it may differ from the arrival
    // time in the record.
    ball->passArrivalTime = now + flight;
    ball->passTarget = rec->ballTarget;
    COURT_ACTOR* receiver = rec->receiver;
    // Ownership, the last passer and the pass event belong to player-to-player passes. A ball from
    // or to an official leaves them alone.
    if (IsPlayer(actor) && IsPlayer(receiver)) {
        Ball_SetOwner(actor, ball);
        Mvs_SetLastPasser(actor);
        const uint32_t f = rec->planFlags;
        EVT_Pass(actor, receiver, ball, rec->style, &rec->ballTarget, (f >> 1) & 1, (f >> 7) & 1, (f >> 8) & 1,
                         (f >> 9) & 1);
    }
    // The defence read this pass when it started (the pass-start event's lane check).
    Contact_PauseBallTouch(actor->contact);
    Mvs_SetPassTouchFilter(actor, receiver, &rec->ballTarget, flight);
    // Such a flight would be over before the next update, and the ball could go past the receiver
    // between two frames. He gets it directly, and in a dead ball the inbound is completed first.
    if (flight < TimerRoot_LastFrameTime()) {
        if (Game_GetPhase() == PHASE_DEAD_BALL && Game_IsInbound()) Game_CompleteInbound(actor, receiver);
        if (receiver != nullptr) {
            Ball_GiveTo(ball, receiver);
            EVT_BallGiven(receiver, ball);
        }
    }
    if (Move_ActorKindSigned(actor) == 0x0F && actor->control != nullptr) Ctrl_SetInputMode(actor->control, 1);
}

void Mvs_PassAfterReleaseToken(COURT_ACTOR* actor)
{
    Mvs_ClearRecentMark(actor);
    const ANIM_CHANNEL* main = actor->kind == ACTOR_KIND_PLAYER ? Anm_GetPlayerChannel(actor, 0) : nullptr;
    // The stretch goes back to normal unless a script still runs on the player's main channel, as
    // it does in the pass out of a shot.
    if (actor->kind != ACTOR_KIND_PLAYER || main == nullptr || main->script == nullptr) {
        if (MOTION_RECORD* m = actor->motion) {
            m->stretchStart = 0.0f;
            m->stretchScale = 1.0f;
        }
    }
}

// ---- Fake, table, shot, post and behaviour passes ----

void Mvs_StartPassFake(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || receiver == nullptr) return;
    MOVE_STATE* s = passer->moveState;
    // The lock is lifted just for the start of the move and set again afterwards, so the fake
    // itself cannot be interrupted.
    s->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMoveWithParams(passer, &MOVE_PASS_FAKE, nullptr);
    s->moveFlags |= MOVE_FLAG_PASS_FAKE;
    s->lock |= MOVE_LOCK_LOCKED;
    if (s->moveFlags & MOVE_FLAG_DRIBBLE_USED) Mvs_AllowRedribble(passer);
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    plan.flags = PLAN_PASS_FAKE;
    plan.passer = passer;
    plan.passerPosition = Floor(passer);
    plan.receiverSpot = Floor(receiver);
    PASS_ANIM_CHOICE choice{nullptr, 0};
    // The result is not tested. With no fitting row the choice holds the first fake row, so there
    // is still a clip to play.
    Mvs_ChoosePassFakeAnim(&choice, passer, receiver, &plan);
    const PASS_ANIM_ENTRY* row = choice.entry;
    if (row == nullptr) return;
    int32_t offset = Math_DegreesToAngle(static_cast<float>(row->facingOffset));
    if (choice.mirrored) offset = -offset;
    PlayClip(passer, Mvs_GetPassEntryClip(&choice),
             static_cast<ANGLE16>((AngleFromTo(plan.passerPosition, plan.receiverSpot) - offset) & 0xFFFF));
    // Written after the move has started, as the params belong to the running move.
    PASS_FAKE_RECORD* rec = reinterpret_cast<PASS_FAKE_RECORD*>(s->params);
    rec->target = plan.receiverSpot;
    rec->receiver = receiver;
    VECTOR4 from, to;
    Actor_GetPosition(passer, &from);
    Actor_GetPosition(receiver, &to);
    const float d = Dist3(from, to);
    // No ball flies, but the event needs a believable arrival time: release time plus distance
    // over the speed of style 0. The last argument of the event marks it as a fake.
    const float speed = PassSpeed(0, 0, d, 0);
    const float r = row->releaseTime < kLargest ? row->releaseTime : 0.0f;
    const float arrival = Gameplay_GetTime() + r + (speed > 0.0f ? d / speed : 0.0f);
    EVT_PassStart(passer, receiver, &from, &to, arrival, 0, 0, 1);
    MarkLastPassTime(passer);
}

void Mvs_PassFakeEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_PASS_FAKE);
    Mvs_DefaultEndMove(actor, incoming);
    // If he still has the ball, presses the user made during the fake are dropped, so they do not
    // set off a move as soon as it ends.
    if (Actor_GetHeldBall(actor) != nullptr && IsUser(actor)) Prompt_FlushPadPresses(actor->control->controllerIndex);
}

int32_t Mvs_StartPassWithTable(COURT_ACTOR* passer, COURT_ACTOR* receiver, ANGLE16 heading, uint32_t requestFlags,
                               const PASS_ANIM_ENTRY* table, int32_t count)
{
    if (passer == nullptr || Actor_GetHeldBall(passer) == nullptr || receiver == nullptr || receiver == passer) return 0;
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    Pass_PlanTarget(&plan, passer, receiver, requestFlags);
    CompletePlan(&plan, passer);
    PASS_ANIM_CHOICE choice{nullptr, 0};
    // Unlike Mvs_StartPass, this refuses when no row fits. The test comes before the lock and the
    // move are touched, so on 0 the passer carries on with what he was doing.
    if (!Mvs_ChoosePassAnimForPlan(&choice, passer, receiver, &plan, heading, table, count)) return 0;
    passer->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(passer, &MOVE_PASS_DIRECT);
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    // Stops the channels before the launch plays the throwing clip. The other way round would cut
    // the throw off.
    Anm_StopPlayerChannels(passer);
    Mvs_LaunchPass(&plan, passer, receiver, &choice, heading);
    return 1;
}

int32_t Mvs_StartShotPass(COURT_ACTOR* actor, int32_t action, int32_t iconSlot)
{
    if (!IsPlayer(actor)) return 0;
    COURT_ACTOR* receiver = Pass_ChooseReceiver(actor, action, iconSlot, 1);
    if (receiver == nullptr) return 0;
    // He is in motion here, so the clip is chosen against the way he travels and not the way his
    // body points.
    const ANGLE16 heading = Motion_GetVelocityHeading(actor);
    const uint32_t flags = Motion_GetLateralDrift(actor) > 0.0f ? 0x1041u : 0x841u;
    if (!Mvs_StartPassWithTable(actor, receiver, heading, flags, TableOf(PASS_TABLE_SHOT_PASS),
                                kTableRows[PASS_TABLE_SHOT_PASS]))
        return 0;
    // Set after a successful launch only. Mvs_PassEndFunction clears it again, so the two must
    // stay paired.
    if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_ANCHORED;
    return 1;
}

void Mvs_StartPostPass(COURT_ACTOR* actor)
{
    // The move comes first because Mvs_StartPass writes its record into the current move. If there
    // is no receiver, that call replaces the post pass with standing.
    Mvs_StartMove(actor, &MOVE_POST_PASS);
    Mvs_StartPass(actor, Pass_ChooseReceiver(actor, Action(actor), IconSlot(actor), 1), 0x400);
}

void Mvs_BehaviourPassStartFunction(COURT_ACTOR* actor)
{
    COURT_ACTOR* receiver = Bhv_GetPassTarget(actor);
    // A target who cannot receive becomes null, and Mvs_StartPass answers null by letting the
    // passer stand.
    if (!Pass_CanReceive(receiver)) receiver = nullptr;
    Mvs_StartPass(actor, receiver, 0);
}

void Mvs_PassEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_PASS_FAKE);
    if (actor->contact != nullptr) {
        // Puts the contact flags back whichever pass ran: touching the ball is on again, and the
        // anchoring set by Mvs_StartShotPass is off.
        actor->contact->flags |= CONTACT_FLAG_BALL;
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    }
    Mvs_DefaultEndMove(actor, incoming);
    if (IsPlayer(actor)) Ctrl_AssignMode(actor);
}

void Mvs_PostPassEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    // Undoes scale, motion and contact chain before the shared end function hands him on to the
    // next move.
    Actor_ResetScale(actor);
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Contact_ClearChain(actor);
    Mvs_PassEndFunction(actor, incoming);
}

// ---- Queries ----

PASS_RECORD* Mvs_GetPassRecord(COURT_ACTOR* actor)
{
    // The record is laid over the raw params bytes, so it must fit there. The pointer means
    // something only while a pass move is current; the queries below check the move kind first.
    static_assert(sizeof(PASS_RECORD) <= sizeof(MOVE_STATE::params));
    return actor != nullptr && actor->moveState != nullptr ? reinterpret_cast<PASS_RECORD*>(actor->moveState->params)
                                                           : nullptr;
}

COURT_ACTOR* Mvs_GetPassReceiver(COURT_ACTOR* actor)
{
    const int32_t k = Move_ActorKindSigned(actor);
    // The kinds equal the top bytes of the alley-oop, out-of-shot and pass descriptors. The test
    // comes before the record is read, since another move keeps other data in the same bytes.
    if (k != 0x08 && k != 0x18 && k != 0x19) return nullptr;
    COURT_ACTOR* r = Mvs_GetPassRecord(actor)->receiver;
    return IsPlayer(r) ? r : nullptr;
}

int32_t Mvs_PredictPassFlight(COURT_ACTOR* actor, BALL_BODY* body, float* toRelease, float* toArrival)
{
    const int32_t k = Move_ActorKindSigned(actor);
    if ((k != 0x08 && k != 0x18 && k != 0x19) || body == nullptr) return 0;
    const PASS_RECORD* rec = Mvs_GetPassRecord(actor);
    // Repeats the launch of Mvs_ReleasePass on the caller's body: same point, same throw, same
    // flight time. Any change to the launch there has to be made here too, or the prediction will
    // drift from the real ball.
    body->position = rec->releasePoint;
    body->position.w = 1.0f;
    BallBody_SyncPositionFromCm(body);
    const float T = rec->arrivalTime - rec->releaseTime;
    if (rec->style == PASS_STYLE_BOUNCE)
        Throw_BouncePassTo(body, &rec->ballTarget, T);
    else
        Throw_LaunchInTime(body, &rec->ballTarget, T, 1);
    const float now = Gameplay_GetTime();
    // Seconds from now. The value is negative once the release time has gone by.
    if (toRelease != nullptr) *toRelease = rec->releaseTime - now;
    if (toArrival != nullptr) *toArrival = rec->arrivalTime - now;
    return 1;
}

void Mvs_ClearPassingFlag(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr)
        actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_PASS_FAKE);
}

void Mvs_SetLastPasser(COURT_ACTOR* passer) { g_pass.lastPasser = passer; }
COURT_ACTOR* Mvs_GetLastPasser() { return g_pass.lastPasser; }

int32_t Mvs_CanPass(COURT_ACTOR* receiver, COURT_ACTOR* passer)
{
    // The receiver is the first argument here, the other way round from the start functions.
    return passer != nullptr && Actor_GetHeldBall(passer) != nullptr && receiver != nullptr && receiver != passer;
}

int32_t Mvs_IsInboundPassRequest(COURT_ACTOR* actor)
{
    return Game_GetPhase() == PHASE_LIVE && actor->control != nullptr && (actor->control->stateBits & 0x4u) != 0;
}

int32_t Mvs_IsPassFromInside(COURT_ACTOR* actor)
{
    if (GameType_Is4OtherOr7Sub5() || Game_GetPhase() != PHASE_LIVE) return 0;
    VECTOR4 over;
    // Both the feet and the body have to be inside. Outside live play the answer is 0, so
    // Mvs_PassUpdateFunction never pulls an inbounder onto the court.
    return Actor_AreFeetInBounds(actor, &over, 0.0f) && Actor_IsInBounds(actor) ? 1 : 0;
}

void Mvs_ClearBallFlag10(BALL_RECORD* ball)
{
    if (ball != nullptr) ball->flags &= ~BALL_FLAG_TOUCHED;
}

// ---- Special passes: the alley-oop lob, the pass out of a jump shot, the inbound run pass and
// passes with officials ----

namespace {

// 30 feet. It limits how far a pass out of a shot can carry, and it is also the distance beyond
// which an alley-oop passer risks an extra miss.
constexpr float kOutOfShotReach = 914.4f;
constexpr float kOutOfShotTopSpeed = 1200.0f;
constexpr int32_t kRowPassOutOfShot = 275;
constexpr int32_t kRowPassOutOfShotUpper = 276;
constexpr int32_t kTakeOffToken = 36;
constexpr int32_t kLandingToken = 37;
// In feet, as the root record keeps its speeds in feet per second. It is 972 cm per second squared
// divided by 30.48.
constexpr float kGravityFeet = 31.889765f;
constexpr float kBaselineRunZ = 1524.0f;
constexpr float kBaselineOut = 1463.04f;
constexpr float kBaselineIn = 1249.68f;

constexpr RESPONSE_CURVE kAlleyOopFar = {70.0f, 80.0f, 90.0f, 1.0f, 0.35f, 0.15f};
constexpr CURVE_KEY kAlleyOopRating[] = {{35.0f, 1.0f}, {50.0f, 0.9f}, {75.0f, 0.4f}, {90.0f, 0.15f}};
constexpr CURVE_KEY kAlleyOopHeight[] = {{-30.48f, 0.1f}, {-15.24f, 0.75f}, {0.0f, 1.0f}, {30.48f, 1.1f}};
constexpr CURVE_KEY kAlleyOopOpen[] = {{35.0f, 0.5f}, {50.0f, 0.25f}, {75.0f, 0.05f}, {80.0f, 0.0f}};
constexpr CURVE_KEY kOutOfShotSpeed[] = {{0.0f, 600.0f}, {304.8f, 700.0f}, {457.2f, 900.0f}, {609.6f, 1200.0f}};
constexpr CURVE_KEY kFreeAngle[3][3] = {
    {{50.0f, 16384.0f}, {80.0f, 21845.0f}, {100.0f, 32768.0f}},
    {{50.0f, 5461.0f}, {80.0f, 16384.0f}, {100.0f, 21845.0f}},
    {{50.0f, 9102.0f}, {80.0f, 18204.0f}, {100.0f, 25486.0f}},
};
constexpr CURVE_KEY kErrantLow[] = {{50.0f, 0.35f}, {80.0f, 0.2f}, {100.0f, 0.01f}};
constexpr CURVE_KEY kErrantHigh[] = {{50.0f, 0.65f}, {80.0f, 0.3f}, {100.0f, 0.1f}};
constexpr RESPONSE_CURVE kErrantDistance = {304.8f, 762.0f, 1219.2f, 0.0f, 1.0f, 1.2f};

int32_t PassingRating(COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    return r != nullptr ? AI_GetRating08(r) : 50;
}

// The row's facing, release point and clip toward an aim point, the way the launch places them.
struct THROW {
    ANGLE16 facing;
    VECTOR4 release;
    VECTOR4 hand;
    float releaseDelay;
};

THROW PlaceThrow(COURT_ACTOR* passer, const PASS_ANIM_CHOICE* choice, ANGLE16 heading, const VECTOR4& aim)
{
    THROW t{};
    // The same steps as in Mvs_LaunchPass: the facing first, then the offset turned by it, so the
    // release point agrees with the pose in which the clip ends. The hand vector is stored
    // mirrored and scaled but not turned.
    const PASS_ANIM_ENTRY* row = choice->entry;
    const VECTOR4 p = Floor(passer);
    t.facing = FinalFacing(choice, heading, AngleFromTo(p, aim));
    const float scale = Scale(passer);
    const VECTOR4 offset = Turned(Mirrored(row->ballOffset, choice->mirrored, scale), t.facing);
    t.release = VECTOR4{p.x + offset.x, p.y + offset.y, p.z + offset.z, 1.0f};
    t.hand = Mirrored(row->handVector, choice->mirrored, scale);
    t.releaseDelay = row->releaseTime < kLargest ? row->releaseTime : 0.0f;
    return t;
}

void FillRecord(COURT_ACTOR* passer, const THROW& t, const VECTOR4& target, COURT_ACTOR* receiver, int32_t style,
                float releaseTime, float arrivalTime, uint32_t planFlags)
{
    // Call this after the pass move has started, as the record lives in that move's params. stayIn
    // is 0 here, so passes recorded this way are not held inside the lines.
    PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    rec->releasePoint = t.release;
    rec->handVector = t.hand;
    rec->ballTarget = target;
    rec->receiver = receiver;
    rec->style = style;
    rec->releaseTime = releaseTime;
    rec->arrivalTime = arrivalTime;
    rec->planFlags = planFlags;
    rec->stayIn = 0;
}

int32_t IsOfficial(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_REFEREE; }

}  // namespace

const MOVE_DESCRIPTOR MOVE_ALLEY_OOP = {0x08000000u, Mvs_AlleyOopStartFunction, Mvs_PassUpdateFunction,
                                        Mvs_DefaultAnimOver, Mvs_PassEndFunction};
const MOVE_DESCRIPTOR MOVE_PASS_OUT_OF_SHOT = {0x18000000u, nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_PassEndFunction};
const MOVE_DESCRIPTOR MOVE_INBOUND_RUN_PASS = {0x19000000u, nullptr, Mvs_PassUpdateFunction, Mvs_DefaultAnimOver,
                                               Mvs_PassEndFunction};

// ---- Alley-oop ----

void Mvs_AlleyOopStartFunction(COURT_ACTOR* actor)
{
    if (GameMode_DunkMoveIsActive()) {
        GameMode_DunkMoveStart(actor, DUNK_PHASE_TOSS);
        return;
    }
    COURT_ACTOR* receiver = Pass_ChooseReceiver(actor, Action(actor), IconSlot(actor), 1);
    if (Actor_GetHeldBall(actor) == nullptr || receiver == nullptr) {
        StandInstead(actor);
        return;
    }
    if (Pass_CanReceiveAlleyOop(receiver)) {
        if (Mvs_StartAlleyOopPass(actor, receiver)) return;
        // A receiver who could go up but for whom no plan works gets an ordinary pass. The
        // explicit 0x2 keeps Mvs_StartPass from deriving user flags out of the new action.
        SetAction(actor, 5);
        Mvs_StartPass(actor, receiver, 0x2);
        return;
    }
    // A receiver who cannot take an alley-oop gets action 4, with the same 0x8 that
    // Mvs_PassRequestFlags gives for it.
    SetAction(actor, 4);
    Mvs_StartPass(actor, receiver, 0x8);
}

int32_t Mvs_IsAlleyOopErrant(COURT_ACTOR* receiver, COURT_ACTOR* passer)
{
    const float p = static_cast<float>(PassingRating(passer));
    // A long throw has its own chance to miss, drawn first and apart from the defenders.
    if (Actor_GetDistanceToOffenseBasket(passer) > kOutOfShotReach &&
        Rand_GlobalNextFloat() < AI_EvalCurve(&kAlleyOopFar, p))
        return 1;
    // The lane from the receiver to the basket his team attacks, wider toward the basket.
    const VECTOR4 from = Floor(receiver);
    VECTOR4 basket;
    Actor_GetTargetBasketPosition(&basket, receiver);
    basket.y = 0.0f;
    const float dx = basket.x - from.x, dz = basket.z - from.z;
    const float len = Math_Sqrt(dx * dx + dz * dz);
    int32_t tested = 0;
    if (len > 0.0f && receiver->team != nullptr && receiver->team->opponent != nullptr) {
        const float nx = -dz / len, nz = dx / len;
        // Half widths in cm: 36.576 at the receiver and 8 percent of the lane's length more at the
        // basket. A lane of 500 cm is 36.576 to either side at his end and 76.576 at the rim.
        const float w0 = 36.576f, w1 = 36.576f + 0.08f * len;
        // The corners go round the outline, down one side and back up the other. In another order
        // the edges would cross and the polygon test would give wrong answers.
        const VECTOR4 lane[4] = {{from.x + nx * w0, 0.0f, from.z + nz * w0, 1.0f},
                                 {basket.x + nx * w1, 0.0f, basket.z + nz * w1, 1.0f},
                                 {basket.x - nx * w1, 0.0f, basket.z - nz * w1, 1.0f},
                                 {from.x - nx * w0, 0.0f, from.z - nz * w0, 1.0f}};
        const float ratingChance = Math_InterpolateKeys(kAlleyOopRating, 4, p);
        int32_t n = 0;
        for (COURT_ACTOR* d = receiver->team->opponent->onCourt; d != nullptr && n < kPlayersWalked;
             d = reinterpret_cast<COURT_ACTOR*>(d->listLinkB), ++n) {
            if (Actor_IsLyingDown(d)) continue;
            VECTOR4 q;
            Actor_GetPosition(d, &q);
            const VECTOR4 flat{q.x, 0.0f, q.z, 1.0f};
            if (!AI_PointInPolygon(&flat, lane, 4)) continue;
            tested = 1;
            const float dh = Actor_GetHeightCm(d) - Actor_GetHeightCm(receiver);
            // Each defender in the lane gets his own draw. A passer rated 75 gives 0.4 against a
            // defender of the receiver's height, and 0.44 against one 30.48 cm taller. Two
            // defenders of equal height together make 1 - 0.6 * 0.6 = 0.64.
            if (Rand_GlobalNextFloat() < ratingChance * Math_InterpolateKeys(kAlleyOopHeight, 4, dh)) return 1;
        }
    }
    // Defenders in the lane have had their draws, so the open-lane chance is not added on top.
    // That one covers an empty lane: 0.05 at a rating of 75 and none from 80 up.
    if (tested) return 0;
    return Rand_GlobalNextFloat() < Math_InterpolateKeys(kAlleyOopOpen, 4, p) ? 1 : 0;
}

int32_t Mvs_StartAlleyOopPass(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || receiver == nullptr || Actor_GetHeldBall(passer) == nullptr) return 0;
    const int32_t errant = Mvs_IsAlleyOopErrant(receiver, passer);
    // A good throw tries the first planner and then the alternative. An errant one skips the first
    // planner and goes straight to the alternative. If no plan is left the function returns 0
    // before the passer is changed.
    if ((errant || !Pass_PlanAlleyOop(passer, receiver)) && !Pass_PlanAlleyOopAlt(passer, receiver)) return 0;
    VECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
    float catchTime = 0.0f;
    Pass_GetAlleyOopPoint(&point, &catchTime);
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    if (errant) {
        // Up to 15.24 cm too high and up to 30.48 cm off in x and in z. The height is never
        // lowered. The facing and release are computed from the moved point afterwards.
        point.y += 15.24f * Rand_GlobalNextFloat();
        point.x += 30.48f * (2.0f * Rand_GlobalNextFloat() - 1.0f);
        point.z += 30.48f * (2.0f * Rand_GlobalNextFloat() - 1.0f);
        plan.flags |= PLAN_ERRANT;
    }
    plan.style = PASS_STYLE_ALLEY_OOP;
    plan.passer = passer;
    plan.passerMotionClass = Pass_GetPasserMotionClass(passer, receiver);
    plan.passerPosition = Floor(passer);
    plan.receiverSpot = point;
    PASS_ANIM_CHOICE choice{nullptr, 0};
    Mvs_ChoosePassAnimByStyle(&choice, passer, receiver, &plan);
    if (choice.entry == nullptr) return 0;
    const THROW t = PlaceThrow(passer, &choice, Actor_GetBodyHeading(passer), point);
    PlayClip(passer, Mvs_GetPassEntryClip(&choice), t.facing);
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    passer->moveState->moveFlags |= MOVE_FLAG_PASS_FAKE;
    // The catch time from the plan goes in as the arrival time unchanged, so it has to be on the
    // gameplay clock like the release time beside it.
    FillRecord(passer, t, point, receiver, PASS_STYLE_ALLEY_OOP, Gameplay_GetTime() + t.releaseDelay, catchTime, plan.flags);
    Pass_CommitAlleyOop();
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    EVT_PassStart(passer, receiver, &rec->releasePoint, &rec->ballTarget, rec->arrivalTime, PASS_STYLE_ALLEY_OOP,
                    (choice.entry->flags & PASS_ROW_INBOUND) ? 1 : 0, 0);
    return 1;
}

// ---- Pass out of a jump shot ----

float Mvs_PassOutOfShotErrantChance(COURT_ACTOR* receiver, COURT_ACTOR* passer)
{
    const float p = static_cast<float>(PassingRating(passer));
    const int32_t level = Game_GetSkillLevel();
    const int32_t k = level == 0 ? 0 : (level >= 2 && level <= 4 ? 1 : 2);
    // The angle between basket and receiver that costs nothing. It grows with the rating: at level
    // 0 it goes from 90 degrees at a rating of 50 to a half turn at 100.
    const int32_t free = static_cast<int32_t>(Math_InterpolateKeys(kFreeAngle[k], 3, p));
    const float low = Math_InterpolateKeys(kErrantLow, 3, p), high = Math_InterpolateKeys(kErrantHigh, 3, p);
    const int32_t w = Abs(Signed16(Actor_GetAngleToOffenseBasket(passer) - Actor_GetAngleToActor(passer, receiver)));
    // A free angle of a half turn leaves no span: nothing is errant by the angle.
    const float a = w < free || free >= 32768 ? 0.0f
                                              : low + (high - low) * static_cast<float>(w - free) /
                                                          static_cast<float>(32768 - free);
    return a * AI_EvalCurve(&kErrantDistance, Actor_GetDistToActor(passer, receiver));
}

int32_t Mvs_IsPassOutOfShotErrant(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (Drill_HasFlags(0x20000)) return 0;
    // Mind the order of the arguments: the chance takes the receiver first, this function the
    // passer first.
    return Rand_GlobalNextFloat() < Mvs_PassOutOfShotErrantChance(receiver, passer) ? 1 : 0;
}

int32_t Mvs_ChoosePassOutOfShotAnim(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, const PASS_PLAN* plan)
{
    const PLAYER_RECORD* roster = Actor_GetRosterPlayer(passer);
    const uint32_t tested = roster != nullptr && (roster->flags & 0x1u) ? 0x8000u : 0x10000u;
    PASS_ANIM_ENTRY* table = TableOf(PASS_TABLE_OUT_OF_SHOT);
    const VECTOR4 p = Floor(passer);
    const int32_t relative = Signed16(AngleFromTo(p, plan->receiverSpot) - Actor_GetBodyHeading(passer));
    // With required at 0 the tested bit is an exclusion: a roster flag of 1 shuts out the 0x8000
    // rows, any other passer shuts out the 0x10000 rows. For mirrored rows the bit is swapped.
    if (Mvs_ChoosePassAnim(choice, table, kTableRows[PASS_TABLE_OUT_OF_SHOT], PassingRating(passer), relative,
                           Dist(p, plan->receiverSpot), tested, 0))
        return 1;
    // He is in the air and has to throw something, so row 0 is used when nothing fits.
    choice->entry = &table[0];
    choice->mirrored = 0;
    return 0;
}

namespace {

// The airborne record of channel 0 from the shot clip's take-off and landing, unless it runs.
void FillAirborne(COURT_ACTOR* passer)
{
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(passer, 0);
    ANIM_ROOT_RECORD* root = main != nullptr ? main->rootRecord : nullptr;
    const ANM_INSTANCE* in = passer->instance;
    const ANM_CLIP* shot = in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
    // A positive duration means the record already runs, and writing it again would restart the
    // jump in mid-air.
    if (root == nullptr || shot == nullptr || root->airborneDuration > 0.0f) return;
    const ANM_TOKEN* up = Anm_FindClipToken(shot, kTakeOffToken);
    const ANM_TOKEN* down = Anm_FindClipToken(shot, kLandingToken);
    if (up == nullptr || down == nullptr || !(down->time > up->time)) return;  // no jump to carry on
    const float T = down->time - up->time;
    // Time since take-off. Before the take-off token it counts as 0, so the arc starts from the
    // ground.
    float a = in->slotA->time - up->time;
    if (a < 0.0f) a = 0.0f;
    ANM_ROOT_SAMPLE d;
    Anm_GetClipRootDelta(shot, &d, up->time, down->time);
    // The ground covered between take-off and landing, as a steady speed: divided by the air time,
    // then from cm to feet, then turned from the clip's frame to his heading.
    const VECTOR4 change = Turned(VECTOR4{d.x / T / 30.48f, 0.0f, d.z / T / 30.48f, 0.0f}, Actor_GetBodyHeading(passer));
    root->velocityX = change.x;
    root->velocityZ = change.z;
    // The upward speed of an arc that lasts T, at the moment a. With T = 0.8 it starts at about
    // 12.76, is about 6.38 at a = 0.2 and 0 at the top, a = 0.4. Carrying the real value over
    // keeps the jump from jerking when the clip changes.
    root->velocityY = 0.5f * kGravityFeet * T - kGravityFeet * a;
    root->airborneDuration = T;
    root->airborneClock = a;
}

}  // namespace

int32_t Mvs_StartPassOutOfShot(COURT_ACTOR* passer, int32_t action, int32_t iconSlot)
{
    if (passer == nullptr || passer->moveState == nullptr) return 0;
    COURT_ACTOR* receiver = Pass_ChooseReceiver(passer, action, iconSlot, 1);
    if (receiver == nullptr || Actor_GetHeldBall(passer) == nullptr || Game_GetPhase() == PHASE_WHISTLE) return 0;
    // A receiver whose own recent mark is set is not open to a catch, so the shot goes on.
    if (receiver->moveState != nullptr && Mvs_GetRecentMark(receiver->moveState) != 0) return 0;
    if (Mvs_GetRecentMark(passer->moveState) == 0) return 0;  // the shot sets it
    if (MOTION_RECORD* m = passer->motion) {
        m->moveTarget = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        m->rootTarget = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        Anm_ResetActorMotion(m);
    }
    SetAction(passer, action);
    if (passer->control != nullptr) passer->control->iconSlot = iconSlot;

    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    // Bits 8 and 9 of the recorded flags are passed on to EVT_Pass when the ball is released.
    plan.flags = (Move_ActorKindSigned(passer) == 0x11 || Anm_IsChannelFlag2(passer)) ? 0x200u : 0x100u;
    // Drawn once, before planning, because the request flags depend on it. The same result decides
    // below whether the target is moved.
    const int32_t errant = Mvs_IsPassOutOfShotErrant(passer, receiver);
    Pass_PlanTarget(&plan, passer, receiver, errant ? 0x52u : 0x42u);
    CompletePlan(&plan, passer);
    CATCH_CHOICE catchChoice{};
    Mvs_SetPairCatchFamily(&plan, receiver);
    Pass_SetCatchKind(&plan, passer, receiver);
    Mvs_ChooseCatchAnim(&catchChoice, &plan);
    PASS_ANIM_CHOICE choice{nullptr, 0};
    Mvs_ChoosePassOutOfShotAnim(&choice, passer, &plan);
    Pass_PlaceCatchPoint(&plan, passer, receiver, &catchChoice);
    const PASS_ANIM_ENTRY* row = choice.entry;
    const VECTOR4 p = Floor(passer);
    int32_t offset = Math_DegreesToAngle(static_cast<float>(row->facingOffset));
    if (choice.mirrored) offset = -offset;
    const ANGLE16 facing = static_cast<ANGLE16>((AngleFromTo(p, plan.target) - offset) & 0xFFFF);

    // Must run before the throwing clip starts, since it reads take-off, landing and the current
    // time from the shot clip in slot A.
    FillAirborne(passer);
    const ANM_CLIP* clip = Mvs_GetPassEntryClip(&choice);
    if (clip != nullptr) {
        Anm_StartScriptWithClipAndTurn(passer, clip, 0.0f, 1.0f / 6.0f, 1.0f, facing, kRowPassOutOfShot, 0);
        const ANIM_CHANNEL* upper = Anm_GetPlayerChannel(passer, 2);
        // The upper body script is changed only when one is already running on channel 2.
        if (upper != nullptr && upper->script != nullptr) Anm_StartScript(passer, kRowPassOutOfShotUpper, 2);
    }
    // The release comes sooner the less air time is left: the row's time scaled by the air time
    // left over the throwing clip's landing time.
    float r = row->releaseTime < kLargest ? row->releaseTime : 0.0f;
    const ANM_TOKEN* landing = clip != nullptr ? Anm_FindClipToken(clip, kLandingToken) : nullptr;
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(passer, 0);
    // For example, a release at 0.3 in a clip that lands at 0.6, with 0.4 of flight left, comes at
    // 0.2. Unscaled, it could fall after he has landed.
    if (landing != nullptr && landing->time > 0.0f && main != nullptr) r *= AniScript_FlightTime(passer, main) / landing->time;

    VECTOR4 release;
    Actor_GetPosition(passer, &release);
    VECTOR4 v;
    Motion_GetVelocity(&v, passer);
    const VECTOR4 ballOffset = Turned(Mirrored(row->ballOffset, choice.mirrored, Scale(passer)), facing);
    // He keeps drifting until the release, so his horizontal travel over r is added. The height is
    // taken as it is now plus the offset. The actor's real position is used, not the floor
    // position, because he is off the ground.
    release.x += v.x * r + ballOffset.x;
    release.y += ballOffset.y;
    release.z += v.z * r + ballOffset.z;
    release.w = 1.0f;

    VECTOR4 target = plan.target;
    float d = Dist3(release, target);
    const float speed = Math_InterpolateKeys(kOutOfShotSpeed, 4, d);
    const float flight = speed > 0.0f ? d / speed : 0.0f;
    const float catchTime = CatchTimeOf(catchChoice);
    Pass_ComputeTimes(&plan, receiver, flight, r, catchTime);
    const float now = Gameplay_GetTime();
    float arrival = now + plan.computedTime;
    if (d > kOutOfShotReach) {
        // Out of reach: the ball falls short on the same line, astray.
        const float k = kOutOfShotReach / d;
        target = VECTOR4{release.x + (target.x - release.x) * k, release.y + (target.y - release.y) * k,
                         release.z + (target.z - release.z) * k, 1.0f};
        plan.flags |= PLAN_ERRANT;
        arrival = now + r + kOutOfShotReach / kOutOfShotTopSpeed;
        d = kOutOfShotReach;
    } else if (errant) {
        // Off by 53.34 to 68.58 cm to one side and 30.48 to 60.96 cm upward, seen from the
        // receiver's heading. Errant passes that are also out of reach take the branch above
        // instead.
        const VECTOR4 off = Turned(VECTOR4{53.34f + 15.24f * Rand_GlobalNextFloat(),
                                           30.48f + 30.48f * Rand_GlobalNextFloat(), 0.0f, 0.0f},
                                   static_cast<ANGLE16>(plan.receiverHeading & 0xFFFF));
        target.x += off.x;
        target.y += off.y;
        target.z += off.z;
        plan.flags |= PLAN_ERRANT;
    }
    passer->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMoveWithParams(passer, &MOVE_PASS_OUT_OF_SHOT, nullptr);
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    passer->moveState->moveFlags |= MOVE_FLAG_PASS_FAKE;
    // Set again after the start of the move, since the release reads this mark and the new move
    // has replaced the shot.
    Mvs_SetRecentMark(passer->moveState);

    THROW t{facing, release, Mirrored(row->handVector, choice.mirrored, Scale(passer)), r};
    FillRecord(passer, t, target, receiver, plan.style, now + r, arrival, plan.flags);
    // The catch gets the final numbers, not the planned ones: the arrival and target may have been
    // changed by the reach limit or the miss above.
    plan.flightTime = arrival - now;
    plan.catchPoint = target;
    Mvs_StartCatch(receiver, Actor_GetHeldBall(passer), &plan, &catchChoice);
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    EVT_PassStart(passer, receiver, &rec->releasePoint, &rec->ballTarget, rec->arrivalTime, PASS_STYLE_FALLBACK,
                    (row->flags & PASS_ROW_INBOUND) ? 1 : 0, 0);
    MarkLastPassTime(passer);
    return 1;
}

// ---- Inbound run pass ----

void Mvs_GetBaselineRunSpot(VECTOR4* out, COURT_ACTOR* actor)
{
    *out = Floor(actor);
    // 1524 cm from the middle of the court on the side away from his attack, so with direction 1
    // the spot is at z = -1524. His x stays the same.
    out->z = static_cast<float>(Actor_GetAttackDirection(actor)) * -kBaselineRunZ;
}

int32_t Mvs_ClipStaysOutOfBounds(const ANM_CLIP* clip, COURT_ACTOR* actor, ANGLE16 heading)
{
    if (clip == nullptr) return 0;
    const int32_t mirrored = (clip->flags & 0x4u) != 0;
    const ANM_TOKEN* t14 = Anm_FindClipToken(clip, 14);
    const ANM_TOKEN* t13 = Anm_FindClipToken(clip, 13);
    // Token 14 is read first and goes with joint 8; token 13 with joint 4 stands in when it is
    // missing. In a mirrored clip the two joints change places. A clip with neither token is
    // refused.
    const ANM_TOKEN* t = t14 != nullptr ? t14 : t13;
    if (t == nullptr) return 0;
    int32_t joint = t14 != nullptr ? 8 : 4;
    if (mirrored) joint = joint == 8 ? 4 : 8;
    VECTOR4 foot{0.0f, 0.0f, 0.0f, 0.0f};
    Anm_GetJointOffset(clip, joint, t->time, &foot);
    const VECTOR4 turned = Turned(foot, heading);
    const float z = Actor_GetPosZ(actor) + turned.z;
    // Multiplying by the attack direction lets one comparison serve both ends. From z = -1400 with
    // direction 1, a foot placed 80 cm further back is at -1480, beyond -1463.04, and passes.
    return z * static_cast<float>(Actor_GetAttackDirection(actor)) < -kBaselineOut ? 1 : 0;
}

int32_t Mvs_StartInboundRunPass(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || passer->moveState == nullptr || Actor_GetHeldBall(passer) == nullptr) return 0;
    if (receiver == nullptr || receiver == passer || !Pass_CanReceive(receiver) || !Pass_IsOnCourtForInbound(receiver)) return 0;
    if (Game_GetPhase() != PHASE_DEAD_BALL || Ctrl_GetInbounder() != passer || !Game_IsInboundReady()) return 0;
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (type == GAME_TYPE_STREET || type == 7 || Game_IsAttackingForward()) return 0;
    if ((passer->moveState->lock & MOVE_LOCK_LOCKED) && Move_ActorKindSigned(passer) != 0x3B) return 0;
    const int32_t dir = Actor_GetAttackDirection(passer);
    // The heading toward his own baseline. He must already face within 90 degrees of it, as the
    // clip is played with this facing.
    const ANGLE16 H = dir > 0 ? 0x8000 : 0;
    if (Abs(Signed16(Actor_GetBodyHeading(passer) - H)) > 0x4000) return 0;
    const float z = Actor_GetPosZ(passer) * static_cast<float>(dir);
    // He has to be in the strip just inside the baseline, between 1249.68 and 1463.04 cm from the
    // middle, so that the run can carry him out.
    if (z < -kBaselineOut || z > -kBaselineIn) return 0;

    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    Pass_PlanTarget(&plan, passer, receiver, 0x241u);
    CompletePlan(&plan, passer);
    VECTOR4 run;
    Mvs_GetBaselineRunSpot(&run, passer);
    PASS_ANIM_CHOICE choice{nullptr, 0};
    PASS_ANIM_ENTRY* table = TableOf(PASS_TABLE_INBOUND_RUN);
    // Angle and distance are taken from the spot he runs to, not from where he stands, because the
    // throw is made at the end of the run.
    const int32_t relative = Signed16(AngleFromTo(run, plan.receiverSpot) - H);
    if (!Mvs_ChoosePassAnim(&choice, table, kTableRows[PASS_TABLE_INBOUND_RUN], PassingRating(passer), relative,
                            Dist(run, plan.receiverSpot), 0, 0))
        return 0;
    const ANM_CLIP* clip = Mvs_GetPassEntryClip(&choice);
    if (!Mvs_ClipStaysOutOfBounds(clip, passer, H)) return 0;
    const int32_t possession = Game_GetState()->inboundState;
    // The last of the refusals. Up to here neither the inbound has been marked as thrown nor a
    // move started, so a caller getting 0 can try another way to throw in.
    if (possession != 1 && possession != 2) return 0;
    Game_MarkInboundThrown(passer);

    passer->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMoveWithParams(passer, &MOVE_INBOUND_RUN_PASS, nullptr);
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    CATCH_CHOICE catchChoice{};
    Mvs_SetPairCatchFamily(&plan, receiver);
    Pass_SetCatchKind(&plan, passer, receiver);
    Mvs_ChooseCatchAnim(&catchChoice, &plan);
    Pass_PlaceCatchPoint(&plan, passer, receiver, &catchChoice);
    const PASS_ANIM_ENTRY* row = choice.entry;
    const VECTOR4 p = Floor(passer);
    // The release is his present position plus the clip's hand vector turned by the fixed heading
    // H. This pass does not turn him toward the target.
    const VECTOR4 hand = Turned(Mirrored(row->handVector, choice.mirrored, Scale(passer)), H);
    const VECTOR4 release{p.x + hand.x, p.y + hand.y, p.z + hand.z, 1.0f};
    const float d = Dist3(release, plan.target);
    const float v = PassSpeed(plan.style, row->flags, d, 0);
    const float r = row->releaseTime < kLargest ? row->releaseTime : 0.0f;
    Pass_ComputeTimes(&plan, receiver, v > 0.0f ? d / v : 0.0f, r, CatchTimeOf(catchChoice));
    PlayClip(passer, clip, H);
    const float now = Gameplay_GetTime();
    THROW t{H, release, Mirrored(row->handVector, choice.mirrored, Scale(passer)), r};
    FillRecord(passer, t, plan.target, receiver, plan.style, now + r, now + plan.computedTime, plan.flags);
    plan.flightTime = plan.computedTime;
    if (!(plan.flags & PLAN_NO_CATCH_MOVE)) Mvs_StartCatch(receiver, Actor_GetHeldBall(passer), &plan, &catchChoice);
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    EVT_PassStart(passer, receiver, &rec->releasePoint, &rec->ballTarget, rec->arrivalTime, plan.style,
                    (row->flags & PASS_ROW_INBOUND) ? 1 : 0, 0);
    MarkLastPassTime(receiver);
    return 1;
}

int32_t Mvs_IsInInboundRunPass(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MOVE_INBOUND_RUN_PASS;
}

// ---- Passes with officials and in the warm-up ----

void Mvs_StartPassNonPlayer(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || receiver == nullptr || passer->moveState == nullptr) return;
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    plan.passer = passer;
    plan.receiverSpot = Floor(receiver);
    plan.target = plan.receiverSpot;
    const VECTOR4 r = plan.receiverSpot;
    plan.passerPosition = Floor(passer);
    plan.receiverHeading = AngleFromTo(r, plan.passerPosition);
    plan.receiverBodyHeading = Actor_GetBodyHeading(receiver);
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_WARMUP && IsPlayer(receiver)) {
        // In the warm-up the player keeps his heading for the catch, and the turn from there to
        // the basket is recorded separately. Elsewhere he catches facing the passer.
        plan.receiverHeading = plan.receiverBodyHeading;
        plan.headingChange = Signed16(Actor_GetAngleToOffenseBasket(receiver) - plan.receiverBodyHeading);
    }
    if (phase == PHASE_FREE_THROWS && receiver == Game_GetPossessionPlayer()) plan.flags |= PLAN_POSED_CATCH;
    // The inbounder waiting out of bounds for the ball. He takes it with the facing he has, and
    // from an official it comes as a bounce pass, unless the official is handing it over.
    if (phase == PHASE_DEAD_BALL && receiver == Ctrl_GetInbounder() && !Actor_IsModelFlag10Clear(receiver) &&
        !Actor_IsInBounds(receiver)) {
        plan.flags |= PLAN_INBOUND_CATCH;
        plan.receiverHeading = Anm_GetActorFacing(receiver);
        if (IsOfficial(passer)) {
            plan.style = PASS_STYLE_BOUNCE;
            plan.styleFallback = 2;
        }
    }
    CATCH_CHOICE catchChoice{};
    Mvs_SetPairCatchFamily(&plan, receiver);
    Pass_SetCatchKind(&plan, passer, receiver);
    Mvs_ChooseCatchAnim(&catchChoice, &plan);
    PASS_ANIM_CHOICE choice{nullptr, 0};
    PASS_ANIM_ENTRY* table = TableOf(PASS_TABLE_NON_PLAYER);
    uint32_t required = 0;
    ANGLE16 reference = Anm_GetActorFacing(passer);
    // An official in the act of handing over is measured from the facing he is turning to, and
    // gets the hand-over rows. For others required stays 0 while 0x2000 is still tested, which
    // keeps those rows out.
    if ((plan.flags & PLAN_INBOUND_CATCH) && IsOfficial(passer) && Bhv_IsHandingBall(passer)) {
        required = 0x2000;
        reference = static_cast<ANGLE16>(passer->moveState->desiredFacing & 0xFFFF);
    }
    const int32_t relative = Signed16(AngleFromTo(plan.passerPosition, plan.receiverSpot) - reference);
    if (!Mvs_ChoosePassAnim(&choice, table, kTableRows[PASS_TABLE_NON_PLAYER], PassingRating(passer), relative,
                            Dist(plan.passerPosition, plan.receiverSpot), 0x2000, required)) {
        // The ordinary rows reach 65 degrees to either side. Further round the first row is used;
        // its facing of 0 turns him straight to the target.
        choice.entry = &table[0];
        choice.mirrored = 0;
    }
    Pass_PlaceCatchPoint(&plan, passer, receiver, &catchChoice);
    const THROW t = PlaceThrow(passer, &choice, Actor_GetBodyHeading(passer), plan.target);
    const float d = Dist3(t.release, plan.target);
    // At 500 cm per second a hand-over across 100 cm takes 0.2 seconds. Other throws use the speed
    // of their style.
    const float speed = (choice.entry->flags & 0x2000u) ? 500.0f : PassSpeed(plan.style, 0, d, 0);
    Pass_ComputeTimes(&plan, receiver, speed > 0.0f ? d / speed : 0.0f, t.releaseDelay, CatchTimeOf(catchChoice));
    PlayClip(passer, Mvs_GetPassEntryClip(&choice), t.facing);
    // No move is started here: the passer stays in his current one, and the record below goes into
    // that move's params.
    passer->moveState->moveFlags |= MOVE_FLAG_PASS_FAKE;
    passer->moveState->lock |= MOVE_LOCK_LOCKED;
    const float now = Gameplay_GetTime();
    FillRecord(passer, t, plan.target, receiver, plan.style, now + t.releaseDelay, now + plan.computedTime, plan.flags);
    plan.flightTime = plan.computedTime;
    Mvs_StartCatch(receiver, Actor_GetHeldBall(passer), &plan, &catchChoice);
    const PASS_RECORD* rec = Mvs_GetPassRecord(passer);
    EVT_PassStart(passer, receiver, &rec->releasePoint, &rec->ballTarget, rec->arrivalTime, 0,
                    (choice.entry->flags & PASS_ROW_INBOUND) ? 1 : 0, 0);
}
