/*
 * Drives five player moves: setting a screen, rolling off it to the basket, contesting the ball
 * holder, stopping, and lunging for the ball. Clips are bound by name and measured into one module
 * table, and starting a move picks a row from it. A move keeps its state in the actor's parameter
 * words, read through that move's own struct, so those words make sense only while that move is
 * current. Mvs_UpdateContests and Mvs_UpdateRebounds start moves from outside; the descriptors'
 * callbacks then run and end them. The lock bit stops contests, stops and rebound lunges from
 * breaking into a locked move.
 */
#include "basketball/code/ai/screenmove.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/defenceset.h"
#include "core/maths.h"

// Has a start function and nothing else: it picks a row and at once starts MoveDesc_Screen or the
// stand, so it needs no update or end. It shares SCREEN_KIND with MoveDesc_Screen, so a test of
// the kind alone can't tell the two apart.
const MOVE_DESCRIPTOR MoveDesc_ScreenDispatch = {static_cast<uint32_t>(SCREEN_KIND) << MOVE_KIND_SHIFT,
                                                 Mvs_ScreenDispatchStartFunction, nullptr, nullptr, nullptr};
// No start function: whoever starts it must fill SCREEN_PARAMS and play the clip straight
// afterwards, as Mvs_ScreenDispatchStartFunction does. Roll and stop work the same way, with the
// clip played by the code that starts them.
const MOVE_DESCRIPTOR MoveDesc_Screen = {static_cast<uint32_t>(SCREEN_KIND) << MOVE_KIND_SHIFT, nullptr,
                                         Mvs_ScreenUpdateFunction, Mvs_ScreenAnimationOverFunction,
                                         Mvs_ScreenEndFunction};
const MOVE_DESCRIPTOR MoveDesc_Roll = {static_cast<uint32_t>(ROLL_KIND) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_RollUpdateFunction, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_Contest = {static_cast<uint32_t>(CONTEST_KIND) << MOVE_KIND_SHIFT,
                                          Mvs_ContestStartFunction, Mvs_ContestUpdateFunction, Mvs_DefaultAnimOver,
                                          Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_Stop = {static_cast<uint32_t>(STOP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_StopUpdateFunction, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_Lunge = {static_cast<uint32_t>(LUNGE_KIND) << MOVE_KIND_SHIFT, Mvs_LungeStartFunction,
                                        Mvs_LungeUpdateFunction, Mvs_DefaultAnimOver, Mvs_LungeEndFunction};

namespace {

// Params<T> lays these structs over the move's fixed block of words, so one that outgrew the block
// would write past its end.
static_assert(sizeof(SCREEN_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(sizeof(CONTEST_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(sizeof(STOP_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(sizeof(ROLL_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(sizeof(LUNGE_PARAMS) <= MOVE_PARAM_WORDS * 4);

constexpr float kClipBlend = 0.2f;
constexpr int32_t kStraightContest = 1820;  // 10 degrees: a stick this close to the holder raises both hands
// Reach height the rebound timing waits for, and how near the predicted point a computer player
// must stand to lunge for it.
constexpr float kReboundReachHeight = 274.32f;
constexpr float kReboundNear = 243.84f;
constexpr float kHalfGravity = 487.68f;  // cm/s^2 halved: the ball physics' flight
constexpr int32_t kStraightStop = 5461;  // 30 degrees
constexpr int32_t kWideStop = 16384;     // 90 degrees
// Indexed by the variant from Mvs_GetContestInput: 0 straight at the holder, 1 for a positive
// stick offset, 2 for a negative one. The order here and the return values there must change
// together.
constexpr int32_t kContestScripts[CONTEST_VARIANTS] = {CONTEST_SCRIPT_HANDS_UP, CONTEST_SCRIPT_CUTOFF_L,
                                                       CONTEST_SCRIPT_CUTOFF_R};

// The lunge's reach: turn up to 45 degrees, play 0.8 to 1.3 times as fast, reach 304.8 cm/s of
// window and 243.84 cm/s of contact time sideways, and +-60.96 cm of lift from the window curves.
constexpr AIR_MOVE_LIMITS kLungeLimits = {8192, 0.8f, 1.3f, 304.8f, 60.96f, 60.96f, 243.84f, 0};
// Rows whose hands take the ball (the others knock it on), by the row's place in its group.
constexpr uint32_t kLungeRowFlags[LUNGE_GROUP_ROWS] = {LUNGE_ROW_GRAB, LUNGE_ROW_GRAB, LUNGE_ROW_GRAB, 0};
constexpr int32_t kLungeSideInner = 5461;   // 30 degrees of straight back
constexpr int32_t kLungeSideOuter = 21845;  // 120 degrees
constexpr float kLungeLongestWait = 1.0f;

// The names are fixed and the clips start out null, so a lookup before binding finds no row to
// play and the moves fall back or refuse to start.
struct SCREEN_MODULE {
    // Placeholder clip names (animation data, bound by name).
    SCREEN_ROW rows[SCREEN_ROWS] = {
        {"screen_set_front", nullptr, SCREEN_ROW_ON_PLAYER, 0.0f, 0, 0.0f, 0.0f, 0},
        {"screen_set_left", nullptr, SCREEN_ROW_ON_PLAYER, 0.0f, 0, 0.0f, 0.0f, 0},
        {"screen_set_right", nullptr, SCREEN_ROW_ON_PLAYER, 0.0f, 0, 0.0f, 0.0f, 0},
        {"screen_set_step", nullptr, SCREEN_ROW_ON_PLAYER, 0.0f, 0, 0.0f, 0.0f, 0},
        {"screen_open_stand", nullptr, SCREEN_ROW_OPEN, 0.0f, 0, 0.0f, 0.0f, 0},
        {"screen_open_step", nullptr, SCREEN_ROW_OPEN, 0.0f, 0, 0.0f, 0.0f, 0},
    };
    const char* rollNames[ROLL_PAIRS][2] = {{"screen_roll_a_l", "screen_roll_a_r"}, {"screen_roll_b_l", "screen_roll_b_r"}};
    const ANM_CLIP* rolls[ROLL_PAIRS][2] = {};
    // The order is the class number from Mvs_GetStopClass: 0-2 on the ground, 3-5 in the air up to
    // 90 degrees, 6-7 in the air beyond that.
    STOP_ROW stops[STOP_CLASSES] = {
        {"stop_ground_front", nullptr, 0.6f, 0.3f}, {"stop_ground_left", nullptr, 0.6f, 0.3f},
        {"stop_ground_right", nullptr, 0.6f, 0.3f}, {"stop_air_front", nullptr, 0.7f, 0.25f},
        {"stop_air_left", nullptr, 0.7f, 0.25f},    {"stop_air_right", nullptr, 0.7f, 0.25f},
        {"stop_air_back_left", nullptr, 0.8f, 0.2f}, {"stop_air_back_right", nullptr, 0.8f, 0.2f},
    };
    // Lunge rows by side group (behind, beside, ahead of the lunging player), two clips each.
    const char* lungeNames[LUNGE_GROUPS][LUNGE_GROUP_ROWS][2] = {
        {{"lunge_back_low", "lunge_back_low_m"}, {"lunge_back_high", "lunge_back_high_m"},
         {"lunge_back_grab", "lunge_back_grab_m"}, {"lunge_back_tip", "lunge_back_tip_m"}},
        {{"lunge_side_low", "lunge_side_low_m"}, {"lunge_side_high", "lunge_side_high_m"},
         {"lunge_side_grab", "lunge_side_grab_m"}, {"lunge_side_tip", "lunge_side_tip_m"}},
        {{"lunge_front_low", "lunge_front_low_m"}, {"lunge_front_high", "lunge_front_high_m"},
         {"lunge_front_grab", "lunge_front_grab_m"}, {"lunge_front_tip", "lunge_front_tip_m"}},
    };
    AIR_MOVE_ROW lunges[LUNGE_GROUPS][LUNGE_GROUP_ROWS] = {};
    REBOUND_PLAN rebound;
};
SCREEN_MODULE g_screen;

// Wraps an angle into -32768..32767, where 65536 is a full turn, so a difference of two headings
// comes out as the shorter way round. From 65000 to 500 the raw difference is -64500, which wraps
// to 1036, a small positive turn.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// The guard for entry points that may get any actor. Locked, Unlock and Params read moveState
// without a test, so this has to come before them.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && a->motion != nullptr; }
bool Locked(const COURT_ACTOR* a) { return (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
// No control at all counts as a computer player, as does a negative controller index.
bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }
// Without a control the stick reads as centred, so tests for a pushed stick fail without a null
// check of their own.
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
uint32_t ControlFlags(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0u; }
// A plain reinterpretation with no check of the type: the caller must know that the move owning T
// is current. Starting another move hands the same words to that move.
template <typename T> T* Params(COURT_ACTOR* a) { return reinterpret_cast<T*>(a->moveState->params); }

VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}
// Height is ignored. The result is squared, so limits must be squared before they are compared
// with it.
float FlatDistanceSq(const VECTOR4& a, const VECTOR4& b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
// Takes x before z, so heading 0 looks along +z and a quarter turn, 16384, along +x. Ahead uses
// sine for x and cosine for z to match.
int32_t HeadingTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
VECTOR4 Ahead(const VECTOR4& from, int32_t heading, float distance)
{
    const ANGLE16 h = static_cast<ANGLE16>(heading & 0xFFFF);
    return VECTOR4{from.x + Math_SinAngle16(h) * distance, from.y, from.z + Math_CosAngle16(h) * distance, 1.0f};
}

// The lock is dropped first so that a locked contest or other move doesn't leave the stand locked.
void StartStand(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// Takes the clip's whole root motion, start to end, as the row's displacement and turn. The values
// are zeroed first, so a row with no clip, or one whose duration isn't above zero, counts as
// staying in place.
void MeasureRow(SCREEN_ROW* row)
{
    row->endX = row->endZ = 0.0f;
    row->turn = 0;
    const ANM_CLIP* c = row->clip;
    if (c == nullptr || !(c->duration > 0.0f)) return;
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(c, &d, 0.0f, c->duration);
    row->endX = d.x;
    row->endZ = d.z;
    row->turn = Signed16(d.angle);
}

// Where the row leaves the screener when played to end facing endHeading.
VECTOR4 RowEnd(const SCREEN_ROW& row, const VECTOR4& from, int32_t endHeading)
{
    // The clip turns the actor by row.turn, so it has to begin that much short of the final
    // heading. To end at 0 after a turn of 16384 it starts at 49152, and its displacement is
    // rotated by that starting heading, not by the final one.
    const ANGLE16 start = static_cast<ANGLE16>((endHeading - row.turn) & 0xFFFF);
    VECTOR4 d{row.endX, 0.0f, row.endZ, 0.0f};
    Math_RotateAboutY(&d, &d, start);
    VECTOR4 end{from.x + d.x, from.y, from.z + d.z, 1.0f};
    // The row's extra offset is measured from the final heading, unlike the clip displacement
    // above.
    if (row.offset != 0.0f) end = Ahead(end, endHeading + row.angle, row.offset);
    return end;
}

ANGLE16 AttackedBasketHeading(const COURT_ACTOR* a)
{
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    return static_cast<ANGLE16>(HeadingTo(PositionOf(a), basket) & 0xFFFF);
}

}  // namespace

// ---- Tables ----

SCREEN_ROW* Mvs_GetScreenRow(int32_t row) { return row >= 0 && row < SCREEN_ROWS ? &g_screen.rows[row] : nullptr; }

void Mvs_SetRollClip(int32_t pair, int32_t side, const ANM_CLIP* clip)
{
    if (pair >= 0 && pair < ROLL_PAIRS && side >= 0 && side < 2) g_screen.rolls[pair][side] = clip;
}

STOP_ROW* Mvs_GetStopRow(int32_t angleClass)
{
    return angleClass >= 0 && angleClass < STOP_CLASSES ? &g_screen.stops[angleClass] : nullptr;
}

// Returns how many clips were found. A name that isn't found sets its slot to null, so binding a
// second package replaces the whole table and keeps nothing from the first.
int32_t Mvs_BindScreenClips(NAME_HASH package)
{
    int32_t found = 0;
    auto find = [&](const char* name) {
        const ANM_CLIP* c = name != nullptr ? Anm_FindClip(package, Hash_Narrow(name)) : nullptr;
        found += c != nullptr;
        return c;
    };
    for (SCREEN_ROW& r : g_screen.rows) r.clip = find(r.name);
    for (int32_t p = 0; p < ROLL_PAIRS; ++p)
        for (int32_t s = 0; s < 2; ++s) g_screen.rolls[p][s] = find(g_screen.rollNames[p][s]);
    for (STOP_ROW& r : g_screen.stops) r.clip = find(r.name);
    for (int32_t gr = 0; gr < LUNGE_GROUPS; ++gr)
        for (int32_t r = 0; r < LUNGE_GROUP_ROWS; ++r) {
            AIR_MOVE_ROW& row = g_screen.lunges[gr][r];
            row.normal = find(g_screen.lungeNames[gr][r][0]);
            row.mirrored = find(g_screen.lungeNames[gr][r][1]);
        }
    // Must follow the lookups: the rows' end points, turns and lunge data are measured from the
    // clips just bound.
    Mvs_PrepareScreenRows();
    return found;
}

void Mvs_ScreenInit() { Mvs_BindScreenClips(0); }

// Call again after any change to the clips in the table, since row choice relies on these
// measurements. It also resets the rebound plan, so a planned lunge that hasn't fired yet is
// dropped.
void Mvs_PrepareScreenRows()
{
    for (SCREEN_ROW& r : g_screen.rows) MeasureRow(&r);
    for (auto& group : g_screen.lunges)
        for (int32_t r = 0; r < LUNGE_GROUP_ROWS; ++r) {
            AIR_MOVE_ROW& row = group[r];
            // The grab bit is cleared and then set from the row's place in its group, so running
            // this again gives the same flags. Other flag bits are kept.
            row.flags = (row.flags & ~LUNGE_ROW_GRAB) | kLungeRowFlags[r];
            if (row.normal != nullptr) AirMove_PrepareRow(&row, LUNGE_TOKEN);
        }
    g_screen.rebound = REBOUND_PLAN{};
    g_screen.rebound.point.w = 1.0f;
}

// The names stay, so the clips can be bound again later. Lunge rows are reset whole, flags
// included, and the prepare call at the end gives them back their grab bits.
void Mvs_ClearScreenClips()
{
    for (SCREEN_ROW& r : g_screen.rows) r.clip = nullptr;
    for (auto& pair : g_screen.rolls) pair[0] = pair[1] = nullptr;
    for (STOP_ROW& r : g_screen.stops) r.clip = nullptr;
    for (auto& group : g_screen.lunges)
        for (AIR_MOVE_ROW& row : group) row = AIR_MOVE_ROW{};
    Mvs_PrepareScreenRows();
}

AIR_MOVE_ROW* Mvs_GetLungeRow(int32_t group, int32_t row)
{
    if (group < 0 || group >= LUNGE_GROUPS || row < 0 || row >= LUNGE_GROUP_ROWS) return nullptr;
    return &g_screen.lunges[group][row];
}

const AIR_MOVE_LIMITS* Mvs_GetLungeLimits() { return &kLungeLimits; }

// ---- Screens ----

int32_t Mvs_GetScreenAim(COURT_ACTOR* actor)
{
    // Exactly 0.75 is not beyond it: the facing aims.
    if (StickOf(actor) > SCREEN_STICK) return StickAngleOf(actor) & 0xFFFF;
    return Anm_GetActorFacing(actor);
}

// Finds the nearest opponent on court inside the cone around the aim. The best distance starts at
// the reach itself and the test is strict, so an opponent exactly at the reach is not taken, and
// of two equally near the first in the list wins.
COURT_ACTOR* Mvs_FindScreenTarget(COURT_ACTOR* actor, int32_t aim)
{
    if (!Usable(actor) || actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    const VECTOR4 at = PositionOf(actor);
    COURT_ACTOR* best = nullptr;
    // 198.12 cm is a distance (its square compared with squared distances), as every other limit here.
    float bestSq = SCREEN_REACH * SCREEN_REACH;
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        if (o == actor || o->motion == nullptr) continue;
        const VECTOR4 p = PositionOf(o);
        // The wrapped difference keeps the cone whole across heading 0; a plain subtraction would
        // drop players just on the other side of it.
        if (Abs(Signed16(HeadingTo(at, p) - aim)) > SCREEN_AIM_CONE) continue;
        const float d = FlatDistanceSq(at, p);
        if (d < bestSq) {
            bestSq = d;
            best = o;
        }
    }
    return best;
}

// Fills both outputs whether or not a player is found and returns the screened player, or null for
// a screen in the open. The actor must not be null.
COURT_ACTOR* Mvs_GetScreenTargetSpot(COURT_ACTOR* actor, VECTOR4* spot, int32_t* endHeading)
{
    const int32_t aim = Mvs_GetScreenAim(actor);
    const VECTOR4 at = PositionOf(actor);
    COURT_ACTOR* target = Mvs_FindScreenTarget(actor, aim);
    if (target != nullptr) {
        const VECTOR4 t = PositionOf(target);
        // The spot lies on the line from the target back to the screener, so he stops short of the
        // target on his own side. Facing him is the opposite heading: 16384 toward the screener
        // gives 49152.
        const int32_t toScreener = HeadingTo(t, at);
        *spot = Ahead(t, toScreener, SCREEN_SPOT_OFF);
        *endHeading = Signed16(toScreener + 32768) & 0xFFFF;  // facing the screened player
    } else {
        const float ahead = Actor_GetHeldBall(actor) != nullptr ? SCREEN_AHEAD_HOLDER : SCREEN_AHEAD;
        *spot = Ahead(at, aim, ahead);
        *endHeading = aim & 0xFFFF;
    }
    spot->y = 0.0f;
    spot->w = 1.0f;
    return target;
}

namespace {

// The row nearest the spot among those made for the case (flags 0 fit both); any row when none is.
int32_t ChooseRow(COURT_ACTOR* actor, const VECTOR4& spot, int32_t endHeading, uint32_t want)
{
    const VECTOR4 at = PositionOf(actor);
    // The first pass takes only rows whose flags suit the case, the second takes any row. With
    // want 0 the first pass is skipped. Falling back means a table without suitable rows still
    // yields a screen.
    for (int32_t pass = want != 0 ? 0 : 1; pass < 2; ++pass) {
        int32_t best = -1;
        float bestSq = 0.0f;
        for (int32_t r = 0; r < SCREEN_ROWS; ++r) {
            const SCREEN_ROW& row = g_screen.rows[r];
            if (row.clip == nullptr) continue;
            if (pass == 0 && row.flags != 0 && (row.flags & want) == 0) continue;
            const VECTOR4 end = RowEnd(row, at, endHeading);
            // Applies in both passes: a row that would carry the actor too far from where he
            // stands now is out, even if it ends right on the spot.
            if (FlatDistanceSq(end, at) > SCREEN_ROW_REACH * SCREEN_ROW_REACH) continue;
            const float d = FlatDistanceSq(end, spot);
            if (best < 0 || d < bestSq) {
                best = r;
                bestSq = d;
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace

// Picks a row without regard to its flags, or returns -1. A lock held by a screen move doesn't
// count against the actor; a lock held by another kind of move does.
int32_t Mvs_ChooseScreen(COURT_ACTOR* actor, const VECTOR4* spot, int32_t endHeading)
{
    if (!Usable(actor) || spot == nullptr) return -1;
    if (Locked(actor) && Move_ActorKind(actor) != SCREEN_KIND) return -1;
    return ChooseRow(actor, *spot, endHeading, 0);
}

void Mvs_ScreenDispatchStartFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    VECTOR4 spot{};
    int32_t endHeading = 0;
    COURT_ACTOR* screened = Mvs_GetScreenTargetSpot(actor, &spot, &endHeading);
    // The first call tests the lock and whether any row is in reach; the second picks by case. The
    // second falls back to any row too, so it finds one whenever the first did.
    const int32_t r = Mvs_ChooseScreen(actor, &spot, endHeading) < 0
                          ? -1
                          : ChooseRow(actor, spot, endHeading, screened != nullptr ? SCREEN_ROW_ON_PLAYER : SCREEN_ROW_OPEN);
    if (r < 0) {
        StartStand(actor);
        return;
    }
    const SCREEN_ROW& row = g_screen.rows[r];
    // Where the clip alone would leave him. If the spot is 200 cm away along x and the clip covers
    // 150, the root window below makes up the other 50 over the clip's duration.
    const VECTOR4 end = RowEnd(row, PositionOf(actor), endHeading);
    // The turn from the present facing to the clip's starting heading. With an end heading of
    // 32768, a row turn of 16384 and a facing of 8192 it is 8192, or 45 degrees.
    const int32_t turn = Signed16(endHeading - row.turn - Anm_GetActorFacing(actor));
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Screen);
    SCREEN_PARAMS* p = Params<SCREEN_PARAMS>(actor);
    // The words may still hold another move's data. Clearing them also resets done, which would
    // otherwise report a finished screen at once.
    std::memset(p, 0, sizeof(*p));
    p->spot = spot;
    p->time = Gameplay_GetTime();
    p->row = r;
    p->endHeading = endHeading;
    p->screened = screened;
    // The root is carried the rest of the way to the spot over the clip.
    p->window = MOVE_ROOT_WINDOW{spot.x - end.x, spot.z - end.z, 0.0f, 0.0f, row.clip->duration};
    Anm_PlayActorAnim(actor, row.clip, 0.0f, kClipBlend, 1.0f, turn, 1, 0);
}

void Mvs_ScreenUpdateFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    SCREEN_PARAMS* p = Params<SCREEN_PARAMS>(actor);
    Mvs_StepRootOffsetByClip(actor, &p->window);
}

// The stick must be pushed beyond SCREEN_STICK and point within ROLL_CONE of the attacked basket.
// The CONTROL_NO_ROLL bit vetoes the roll whatever the stick does.
int32_t Mvs_WantsRoll(COURT_ACTOR* actor)
{
    if (!Usable(actor) || (ControlFlags(actor) & CONTROL_NO_ROLL) != 0) return 0;
    if (!(StickOf(actor) > SCREEN_STICK)) return 0;
    return Abs(Signed16(StickAngleOf(actor) - AttackedBasketHeading(actor))) <= ROLL_CONE ? 1 : 0;
}

// Returns 0 with the current move untouched when the chosen clip isn't bound, so the caller can
// carry on with the screen. A usable actor uses up one global random draw even then.
int32_t Mvs_StartRoll(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return 0;
    const int32_t pair = static_cast<int32_t>(Rand_GlobalNext64() % ROLL_PAIRS);
    const int32_t basket = AttackedBasketHeading(actor);
    // The side follows which way he faces relative to the basket. Facing 0 with the basket at
    // 16384 gives -16384, so side 1, the second clip of the pair; facing the basket exactly gives
    // side 0.
    const int32_t side = Signed16(Anm_GetActorFacing(actor) - basket) < 0 ? 1 : 0;
    const ANM_CLIP* clip = g_screen.rolls[pair][side];
    if (clip == nullptr) return 0;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Roll);
    ROLL_PARAMS* p = Params<ROLL_PARAMS>(actor);
    p->endHeading = basket;
    p->side = side;
    // Locked once the roll is current, so contests, stops and rebound lunges leave him alone.
    Lock(actor);
    Anm_PlayActorAnim(actor, clip, 0.0f, kClipBlend, 1.0f, 0, 1, 0);
    return 1;
}

namespace {

// Marks the screen as set, for Mvs_GetScreenDone. The clip's token and its end may both get here,
// and the second call changes nothing.
void ScreenDone(COURT_ACTOR* actor)
{
    SCREEN_PARAMS* p = Params<SCREEN_PARAMS>(actor);
    if (p->done) return;
    p->done = 1;
}

}  // namespace

// The return after a roll matters: by then the parameter words hold ROLL_PARAMS, and ScreenDone
// would write into them.
void Mvs_ScreenAnimationOverFunction(COURT_ACTOR* actor)
{
    if (Mvs_WantsRoll(actor) && Mvs_StartRoll(actor)) return;
    ScreenDone(actor);
    Mvs_DefaultAnimOver(actor);
}

// Makes the same choice as the clip's end, but part-way through: roll if the stick asks for it,
// otherwise mark the screen done and let the clip play on. Outside MoveDesc_Screen it does
// nothing.
void Mvs_ScreenToken(COURT_ACTOR* actor)
{
    if (!Usable(actor) || actor->moveState->current != &MoveDesc_Screen) return;
    if (Mvs_WantsRoll(actor) && Mvs_StartRoll(actor)) return;
    ScreenDone(actor);
}

// Puts the root motion scales back to 1 and drops the contact callback so that neither carries
// over into the next move. Motion and contact are tested separately, since an actor may lack
// either.
void Mvs_ScreenEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->motion != nullptr) {
        actor->motion->rootMotion.scaleX = 1.0f;
        actor->motion->rootMotion.scaleZ = 1.0f;
    }
    if (actor->contact != nullptr) actor->contact->callback = nullptr;
    Mvs_DefaultEndMove(actor, incoming);
}

// The heading was fixed when the roll began and isn't aimed again, so the turn doesn't follow the
// basket's bearing as he moves.
void Mvs_RollUpdateFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    Mvs_TurnTowardAtRate(actor, static_cast<ANGLE16>(Params<ROLL_PARAMS>(actor)->endHeading & 0xFFFF), ROLL_TURN_RATE);
}

// The current descriptor is tested as well as the kind, because the dispatch move has the same
// kind but no SCREEN_PARAMS to read.
int32_t Mvs_GetScreenDone(COURT_ACTOR* actor)
{
    if (!Usable(actor) || Move_ActorKind(actor) != SCREEN_KIND || actor->moveState->current != &MoveDesc_Screen) return 0;
    return Params<SCREEN_PARAMS>(actor)->done != 0 ? 1 : 0;
}

// Either output may be null. On a return of 0 neither is written.
int32_t Mvs_GetScreenSpot(COURT_ACTOR* actor, VECTOR4* spot, float* time)
{
    if (!Usable(actor) || actor->moveState->current != &MoveDesc_Screen) return 0;
    const SCREEN_PARAMS* p = Params<SCREEN_PARAMS>(actor);
    if (spot != nullptr) *spot = p->spot;
    if (time != nullptr) *time = p->time;
    return 1;
}

// ---- Contests ----

int32_t Mvs_GetContestInput(COURT_ACTOR* defender, COURT_ACTOR* holder)
{
    // Only defenders under a user's control contest this way; computer players get CONTEST_NONE
    // here.
    if (!Usable(defender) || holder == nullptr || IsComputer(defender)) return CONTEST_NONE;
    if (StickOf(defender) < CONTEST_STICK || Actor_GetDistToActor(defender, holder) > CONTEST_REACH) return CONTEST_NONE;
    const int32_t off = Signed16(StickAngleOf(defender) - Actor_GetAngleToActor(defender, holder));
    if (Abs(off) > CONTEST_CONE) return CONTEST_NONE;
    // 0 is a real variant, so callers must compare with CONTEST_NONE and not test for zero. A
    // stick 1500 off the holder's direction is within 1820 and gives 0; further off, the sign
    // picks the side.
    if (Abs(off) <= kStraightContest) return 0;
    return off > 0 ? 1 : 2;
}

int32_t Mvs_StartContest(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t variant)
{
    if (!Usable(defender) || Locked(defender)) return 0;
    // The parameters are built here and passed along with the start, because
    // Mvs_ContestStartFunction already reads the variant. Words outside CONTEST_PARAMS keep the
    // fill pattern.
    uint32_t words[MOVE_PARAM_WORDS];
    std::memset(words, MOVE_PARAM_FILL, sizeof(words));
    CONTEST_PARAMS* p = reinterpret_cast<CONTEST_PARAMS*>(words);
    p->variant = variant;
    p->done = 0;
    p->holder = holder;
    return Mvs_StartMoveWithParams(defender, &MoveDesc_Contest, words);
}

void Mvs_UpdateContests()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || holder->team == nullptr ||
        holder->team->opponent == nullptr)
        return;
    for (COURT_ACTOR* d = holder->team->opponent->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        // A defender already contesting is skipped, or this update would restart his contest while
        // the stick is held.
        if (!Usable(d) || Locked(d) || d->moveState->current == &MoveDesc_Contest) continue;
        // Only the defender matched up with the holder contests, even if a teammate is nearer and
        // pushing toward him.
        if (Defense_GetMatchup(d) != holder) continue;
        const int32_t variant = Mvs_GetContestInput(d, holder);
        if (variant != CONTEST_NONE) Mvs_StartContest(d, holder, variant);
    }
}

void Mvs_ContestStartFunction(COURT_ACTOR* actor)
{
    // The variant comes from the caller and indexes the script table, so one out of range ends in
    // the stand instead.
    const int32_t v = Params<CONTEST_PARAMS>(actor)->variant;
    if (v < 0 || v >= CONTEST_VARIANTS) {
        StartStand(actor);
        return;
    }
    Anm_StartScript(actor, kContestScripts[v], 0);
    Lock(actor);
}

int32_t Mvs_IsContestOver(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return 1;
    // Not a pure test: it sets done once the ball has left the holder, and done stays set for this
    // contest even if he gets the ball back.
    CONTEST_PARAMS* p = Params<CONTEST_PARAMS>(actor);
    COURT_ACTOR* holder = p->holder;
    // Nothing left to contest once the holder no longer holds the ball.
    if (holder == nullptr || Actor_GetHeldBall(holder) == nullptr) p->done = 1;
    // These end the contest at once, ahead of the minimum time tested next.
    if (p->done != 0 || (ControlFlags(actor) & CONTROL_CONTEST_END) != 0) return 1;
    // Letting go of the stick or drifting away can't cut the contest short before this time.
    if (actor->moveState->timeInMove < CONTEST_MIN_TIME) return 0;
    if (Game_GetPhase() == PHASE_DEAD_BALL && holder != nullptr && Actor_GetDistToActor(actor, holder) < CONTEST_HOLDER_NEAR)
        return 1;
    // A computer player has no stick to release, so he goes on until one of the tests above ends
    // the contest.
    if (IsComputer(actor)) return 0;
    return StickOf(actor) < CONTEST_STICK || (holder != nullptr && Actor_GetDistToActor(actor, holder) > CONTEST_LEFT) ? 1 : 0;
}

// Called from a clip's script. It only sets the flag; the contest's next update sees it and starts
// the stand. Returns 0 if the actor isn't contesting.
int32_t Mvs_ScriptMarkContestDone(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (!Usable(actor) || actor->moveState->current != &MoveDesc_Contest) return 0;
    Params<CONTEST_PARAMS>(actor)->done = 1;
    return 1;
}

void Mvs_ContestUpdateFunction(COURT_ACTOR* actor)
{
    if (Mvs_IsContestOver(actor)) StartStand(actor);
}

// ---- Stops ----

int32_t Mvs_GetStopClass(COURT_ACTOR* actor, int32_t turn)
{
    // On the ground a turn of 60000 wraps to -5536, just past 30 degrees, and gives class 2. A
    // turn of 20000 gives 1 on the ground but 6 in the air, as it is beyond 90 degrees. A null
    // actor counts as on the ground.
    const int32_t t = Signed16(turn);
    const bool airborne = actor != nullptr && (Anm_IsChannelFlag4(actor) != 0 || Anm_IsChannelFlag2(actor) != 0);
    if (!airborne) return Abs(t) <= kStraightStop ? 0 : (t > 0 ? 1 : 2);
    if (Abs(t) <= kStraightStop) return 3;
    if (Abs(t) <= kWideStop) return t > 0 ? 4 : 5;
    return t > 0 ? 6 : 7;
}

int32_t Mvs_StartStop(COURT_ACTOR* actor, int32_t angleClass, const VECTOR4* point)
{
    if (!Usable(actor) || Locked(actor)) return 0;
    const STOP_ROW* row = Mvs_GetStopRow(angleClass);
    // Checked before the move starts, so an unbound stop leaves the actor in the move he was in.
    if (row == nullptr || row->clip == nullptr) return 0;
    uint32_t words[MOVE_PARAM_WORDS];
    std::memset(words, 0, sizeof(words));
    STOP_PARAMS* p = reinterpret_cast<STOP_PARAMS*>(words);
    p->point = point != nullptr ? *point : PositionOf(actor);
    p->angleClass = angleClass;
    p->targetRate = row->targetRate;
    p->ramp = row->ramp;
    if (!Mvs_StartMoveWithParams(actor, &MoveDesc_Stop, words)) return 0;
    // Without a point he keeps his facing, and the stored point is simply where he stands.
    const int32_t turn = point != nullptr ? Signed16(HeadingTo(PositionOf(actor), *point) - Anm_GetActorFacing(actor)) : 0;
    Anm_PlayActorAnim(actor, row->clip, 0.0f, kClipBlend, 1.0f, turn, 1, 0);
    return 1;
}

void Mvs_StopUpdateFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    const int32_t phase = Game_GetPhase();
    const GAME_STATE* g = Game_GetState();
    // With no game state the clock counts as stopped, so that alone doesn't end the stop during a
    // dead ball.
    const bool clockRunning = g != nullptr && (g->gameClock.flags & GAME_TIMER_STOPPED) == 0;
    const bool contact = actor->contact != nullptr && actor->contact->partner != nullptr;
    if (phase == PHASE_LIVE || (phase == PHASE_DEAD_BALL && clockRunning) || contact) {
        StartStand(actor);
        return;
    }
    const STOP_PARAMS* p = Params<STOP_PARAMS>(actor);
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr || in->slotA == nullptr) return;
    // Progress along the ramp by the clip's own time. A ramp of zero means the target rate applies
    // at once, which also avoids the division.
    const float u = p->ramp > 0.0f ? Math_Clamp01OrZero(in->slotA->time / p->ramp) : 1.0f;
    // Eases in and out, with no jump in the rate at either end of the ramp. For a target rate of
    // 0.6, a quarter of the way gives s = 0.156 and a rate of about 0.94; half-way gives 0.8.
    const float s = u * u * (3.0f - 2.0f * u);
    in->slotA->rate = 1.0f + (p->targetRate - 1.0f) * s;
}

// ---- Lunges and rebounds ----

int32_t Mvs_ChooseLunge(COURT_ACTOR* actor, AIR_MOVE_CHOICE* choice)
{
    // Returns the side group, or -1. The choice is cleared before the other tests, so after a -1
    // it holds no row from an earlier call.
    if (choice == nullptr) return -1;
    AirMove_ClearChoice(choice);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (!Usable(actor) || ball == nullptr) return -1;
    VECTOR4 toBall{};
    Actor_GetVectorToBallOf(actor, ball, &toBall);
    const int32_t side = AirMove_ClassifySide(actor, &toBall, kLungeSideInner, kLungeSideOuter, 0);
    const int32_t group = AirMove_SideIndex(side);
    if (group < 0 || group >= LUNGE_GROUPS) return -1;
    // Only rows of the ball's side group are offered, with a wait of at most kLungeLongestWait.
    // Whether a row was set in the choice is the sign of success.
    AirMove_SelectForBall(choice, g_screen.lunges[group], LUNGE_GROUP_ROWS, side, actor, ball, 0.0f, kLungeLongestWait,
                          &kLungeLimits, 0, 0, 0, 0);
    return choice->row != nullptr ? group : -1;
}

void Mvs_LungeStartFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    // Called as another move's hand-over: the lunge becomes the move first.
    if (actor->moveState->current != &MoveDesc_Lunge) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Lunge);
        // Starting the lunge brings control back into this function with the lunge current, so
        // going on here would choose and start it a second time.
        return;
    }
    LUNGE_PARAMS* p = Params<LUNGE_PARAMS>(actor);
    std::memset(p, 0, sizeof(*p));
    // The row is chosen when the move starts, from where the ball is then. If none fits, or the
    // hands can't be started, the move ends as if its clip had run out and nobody is left locked.
    if (Mvs_ChooseLunge(actor, &p->choice) < 0 || !AirMove_Start(&p->hands, actor, &p->choice, &kLungeLimits)) {
        Unlock(actor);
        Mvs_DefaultAnimOver(actor);
        return;
    }
    // Waits until a row is chosen, because the joint mask depends on the row and its mirroring.
    // Mvs_LungeEndFunction undoes all three settings.
    if (CONTACT_RECORD* c = actor->contact) {
        c->touchCallback = Mvs_LungeTouchCallback;
        c->jointMask = AirMove_HandMaskB(p->choice.row, p->choice.mirrored);
        c->flags |= CONTACT_FLAG_ANCHORED;
    }
    Lock(actor);
}

void Mvs_LungeUpdateFunction(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    LUNGE_PARAMS* p = Params<LUNGE_PARAMS>(actor);
    if (p->hands.row != nullptr) AirMove_UpdateHands(actor, &p->hands, 0);
    // He can turn with the stick only once he has the ball; until then the lunge keeps its
    // direction.
    if (Actor_GetHeldBall(actor) != nullptr && StickOf(actor) > SCREEN_STICK)
        Mvs_TurnTowardAtRate(actor, static_cast<ANGLE16>(StickAngleOf(actor) & 0xFFFF), ROLL_TURN_RATE);
}

// Clears the touch callback first of all, so the ball can't be caught by a lunge that is over, and
// drops the lock before the default ending.
void Mvs_LungeEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->contact != nullptr) {
        actor->contact->touchCallback = nullptr;
        actor->contact->jointMask = 0;
        actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    }
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t Mvs_LungeTouchCallback(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    // Returns 1 only if the touch was used. A ball already held, or a phase other than live play,
    // leaves the touch to others.
    if (!Usable(actor) || ball == nullptr || Game_GetPhase() != PHASE_LIVE || ball->holder != nullptr) return 0;
    if (actor->moveState->current != &MoveDesc_Lunge) return 0;
    const AIR_MOVE_ROW* row = Params<LUNGE_PARAMS>(actor)->choice.row;
    if (row != nullptr && (row->flags & LUNGE_ROW_GRAB) != 0) {
        EVT_BallPickedUp(ball, actor);
        // Attaches the ball only if the pick-up event hasn't already given it a holder.
        if (ball->holder == nullptr) Ball_AttachToPlayer(ball, actor);
    } else {
        // Knocked on from the hand along the lunge.
        VECTOR4 at{}, push{};
        Ball_GetPosition(ball, &at);
        const ANGLE16 f = Anm_GetActorFacing(actor);
        push = VECTOR4{Math_SinAngle16(f), 0.0f, Math_CosAngle16(f), 0.0f};
        Ball_DeflectAtHand(ball, &at, &push);
    }
    Rumble_PlayPreset(actor, 10);
    return 1;
}

// Seconds until the ball comes down through the height, or -1 if there is no such moment. A ball
// at rest 487.68 cm above the height gives sqrt(disc) = 975.36 and so exactly 1 second.
float Mvs_PredictReboundTime(const BALL_RECORD* ball, float height)
{
    if (ball == nullptr || ball->physics == nullptr) return -1.0f;
    const VECTOR4& p = ball->physics->position;
    const VECTOR4& v = ball->physics->velocity;
    // y + vy t - g/2 t^2 = height: the later root is the way down.
    const float disc = v.y * v.y - 4.0f * kHalfGravity * (height - p.y);
    // Negative when the ball's peak stays below the height. Written as a negated test so that a
    // NaN is turned away too.
    if (!(disc >= 0.0f)) return -1.0f;
    const float t = (v.y + std::sqrt(disc)) / (2.0f * kHalfGravity);
    // A negative time means the ball has already fallen past the height.
    return t >= 0.0f && std::isfinite(t) ? t : -1.0f;
}

// Returns 1 if a free opponent within reach stands farther from the point than the actor, so the
// actor already has the inside place. Without a point any free opponent within reach counts.
// Locked opponents are ignored.
int32_t Mvs_CheckBoxOut(COURT_ACTOR* actor, const VECTOR4* point)
{
    if (!Usable(actor) || actor->team == nullptr || actor->team->opponent == nullptr) return 0;
    const VECTOR4 at = PositionOf(actor);
    const float mine = point != nullptr ? FlatDistanceSq(at, *point) : 0.0f;
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        if (!Usable(o) || Locked(o)) continue;
        const VECTOR4 q = PositionOf(o);
        if (FlatDistanceSq(at, q) > REBOUND_BOX_OUT_REACH * REBOUND_BOX_OUT_REACH) continue;
        if (point == nullptr || FlatDistanceSq(q, *point) > mine) return 1;
    }
    return 0;
}

const REBOUND_PLAN* Mvs_GetReboundPlan() { return &g_screen.rebound; }

namespace {

// The nearest computer player of a side within reach of the point who is free to lunge.
COURT_ACTOR* NearestLunger(TEAM_AI_RECORD* side, const VECTOR4& point)
{
    // Distance starts at kReboundNear and the test lets equals through, so a player exactly at the
    // limit qualifies and the later of two equally near is taken. A null side gives null.
    COURT_ACTOR* best = nullptr;
    float bestSq = kReboundNear * kReboundNear;
    for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        if (!Usable(a) || !IsComputer(a) || Locked(a) || Actor_GetHeldBall(a) != nullptr) continue;
        const float d = FlatDistanceSq(PositionOf(a), point);
        if (d <= bestSq) {
            bestSq = d;
            best = a;
        }
    }
    return best;
}

}  // namespace

void Mvs_UpdateRebounds()
{
    REBOUND_PLAN& plan = g_screen.rebound;
    BALL_RECORD* ball = Ball_GetGameBall();
    // With no ball in this state the plan lapses, and the next flight is planned afresh.
    if (ball == nullptr || ball->state != 3 || ball->physics == nullptr) {
        plan.planned = 0;
        return;
    }
    const float now = Gameplay_GetTime();
    // One plan per release: the release time is copied, so an exact comparison tells a new shot
    // from the one already planned.
    if (!plan.planned || plan.release != ball->releaseTime) {
        const float t = Mvs_PredictReboundTime(ball, kReboundReachHeight);
        plan.release = ball->releaseTime;
        plan.fired = 0;
        plan.lungers[0] = plan.lungers[1] = nullptr;
        // If no time can be predicted the plan stays unset, and the next update tries again from
        // the ball's new position and velocity.
        plan.planned = t >= 0.0f ? 1 : 0;
        if (!plan.planned) return;
        const VECTOR4& p = ball->physics->position;
        const VECTOR4& v = ball->physics->velocity;
        // Sideways speed is taken as constant. A ball at x = 100 moving at 200 cm/s with 0.5 s to
        // go is expected at x = 200.
        plan.point = VECTOR4{p.x + v.x * t, kReboundReachHeight, p.z + v.z * t, 1.0f};
        // Early by REBOUND_LEAD, so the lunge has time to reach the ball. If less than that is
        // left the time has already passed, and the lunges go off in this same update.
        plan.lungeTime = now + t - REBOUND_LEAD;
    }
    if (plan.fired || now < plan.lungeTime) return;
    // Set before anyone is looked for, so a release gets one attempt even when no player
    // qualifies.
    plan.fired = 1;
    for (int32_t side = 0; side < 2; ++side) {
        COURT_ACTOR* a = NearestLunger(TeamAI_GetRecord(side), plan.point);
        // At most one player of a side goes. If the nearest one has an opponent boxed out, he
        // holds his place and no teammate is tried instead.
        if (a == nullptr || Mvs_CheckBoxOut(a, &plan.point)) continue;
        plan.lungers[side] = a;
        Mvs_StartMove(a, &MoveDesc_Lunge);
    }
}
