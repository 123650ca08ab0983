/*
 * Runs the double team: two defenders trap the ball handler in a synchronised three-man move,
 * which gives way to an outcome such as a held ball, steal, pass, throw-off or split. The
 * per-frame hook picks a pair and draws their chance; the trap's update then watches clocks, taps
 * and requests and starts the resolution. The token actions move the ball, reading the record
 * written into the participants' move params at the start. Possession count, cached draw and hold
 * clocks live in the single instance g_dt, which a new possession must reset.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/usercontrol.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/shotchance.h"
#include "core/lib.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/throwsearch.h"
#include "basketball/code/gametimer.h"

// Trap and resolution share their anim-over and end functions and differ in the update.
// Mvs_IsInDoubleTeam recognises both by the kind packed into the first field, so a change of kind
// has to be made there too.
const MOVE_DESCRIPTOR MoveDesc_DoubleTeamTrap = {static_cast<uint32_t>(DOUBLE_TEAM_TRAP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                 Mvs_DoubleTeamTrapUpdate, Mvs_DoubleTeamAnimOver,
                                                 Mvs_DoubleTeamEndMoveFunction};
const MOVE_DESCRIPTOR MoveDesc_DoubleTeamResolution = {
    static_cast<uint32_t>(DOUBLE_TEAM_RESOLUTION_KIND) << MOVE_KIND_SHIFT, nullptr, Mvs_DoubleTeamResolutionUpdate,
    Mvs_DoubleTeamAnimOver, Mvs_DoubleTeamEndMoveFunction};

// x: mean of the defenders' mean of ratings 10 and 20, less the handler's 6.
const RESPONSE_CURVE kDoubleTeamTrapCurve = {-20.0f, -10.0f, 20.0f, 0.0f, 0.3f, 1.0f};
// x: 0.25 x first defender's 10 + 0.75 x second's 10, less the handler's 6.
const RESPONSE_CURVE kDoubleTeamSplitCurve = {-20.0f, -5.0f, 5.0f, 1.0f, 0.2f, 0.0f};
// x: mean of both defenders' rating 12. Read when a trap has run its full time with at least one
// tap counted.
const RESPONSE_CURVE kDoubleTeamLongTrapStealCurve = {50.0f, 75.0f, 99.0f, 0.4f, 0.8f, 1.0f};
// x: the handler's rating 6. A factor of the foul chance in both the take and the hold call.
const RESPONSE_CURVE kDoubleTeamHandlerCurve = {55.0f, 88.0f, 99.0f, 0.8f, 1.0f, 1.5f};
// x: rating 12 of the defender whose token runs; multiplied with the handler's curve in
// FoulChance.
const RESPONSE_CURVE kDoubleTeamDefenderCurve = {55.0f, 75.0f, 99.0f, 0.2f, 1.0f, 2.0f};
// x: the taps counted during the trap. It scales the foul chance of a take, not that of a hold
// call.
const RESPONSE_CURVE kDoubleTeamTapCurve = {1.0f, 5.0f, 10.0f, 0.8f, 1.0f, 1.4f};
// x: the first defender's rating 11. The result is still multiplied by the foul slider.
const RESPONSE_CURVE kDoubleTeamStripFoulCurve = {50.0f, 75.0f, 99.0f, 0.8f, 1.3f, 1.6f};

namespace {

// Both defenders must stand within this flat distance of the handler for a trap or a split.
constexpr float kTrapReach = 213.36f;
constexpr int32_t kTrapCone = 5461;  // 30 degrees
constexpr float kTrapCostLimit = 80.0f;
// Far looser than the trap's 80: for an outcome nearly any placement will do, yet the FLT_MAX that
// ChooseOrder returns when it found nothing is still refused.
constexpr float kResolutionCostLimit = 99999.0f;
constexpr float kLongTrap = 1.5f;
constexpr float kHeldGap = 0.5f;  // a handler free this long before a new trap is held afresh
constexpr float kFreeAfterLongTrap = 1.0f;  // time to make his pass before he may be trapped again
constexpr float kHeldDrain = 0.00001f;
constexpr float kSplitStick = 0.4f;
// A handler nearer than this to the basket he attacks does not split.
constexpr float kSplitBasketDistance = 457.2f;
constexpr int32_t kSplitRating = 74;
constexpr int32_t kSplitCone = 13652;  // 75 degrees
constexpr float kThrowOffBand = 243.84f;
constexpr float kThrowOffStick = 0.8f;
constexpr int32_t kThrowOffCone = 8193;  // 45 degrees
constexpr float kHalfWidth = 775.4f;
constexpr float kHalfLength = 1432.56f;
constexpr float kBasketZ = 1272.54f;
constexpr float kResolutionInside = 45.72f;
constexpr float kLongestPass = 1219.2f;
constexpr float kFastestPass = 1524.0f;
constexpr float kThrowOffSpeed = 304.8f;
constexpr float kReleaseSpeed = 243.84f;
constexpr float kDropSpeedCap = 609.6f;
constexpr float kStripNearBasket = 914.4f;
constexpr float kStripSpeed = 304.8f;
constexpr float kStripLift = 152.4f;
constexpr float kShortestFlight = 1.0f / 60.0f;
constexpr uint32_t kAnimDirectionFree = 0x10;  // the handler's velocity says nothing of the trap side
constexpr uint32_t kClipFlag400 = 0x400;
constexpr uint32_t kParticipantEndsDribble = 0x200000;
constexpr uint32_t kLobPassFilter = 0x100000;
constexpr uint64_t kMoveFlagNoTrap = 0x4000;
constexpr int32_t kPostKindA = 0x1E;
constexpr int32_t kPostKindB = 0x1F;
constexpr int32_t kMode96 = 96;
constexpr int32_t kTokenRelease = 16;
constexpr int32_t kTokenThrowOff = 89;
constexpr int32_t kFoulReachIn = 3;
constexpr int32_t kFoulStrip = 4;
constexpr int32_t kLineOfBadIndex = 859;
constexpr int32_t kLineOfEnd = 650;
constexpr int32_t kHalvingsThatMatter = 64;  // past these the chance is 0 in single precision

// Resolution tables' sizes by index (4 is not used: the handler follows his shoot mode).
constexpr int32_t kResolutionRows[DOUBLE_TEAM_RESOLUTIONS] = {9, 8, 31, 8, 12, 3, 2, 2};
static_assert(sizeof(kResolutionRows) / sizeof(kResolutionRows[0]) == DOUBLE_TEAM_RESOLUTIONS);
// Has to equal the pass-out entry of kResolutionRows, since the lob rows are counted back from it.
constexpr int32_t kPassRows = 31;
constexpr int32_t kLobPassRows = 8;  // the last rows of the pass-out table are lobs
// No table may have more rows than this: it sizes the resolution rows and the name tables, those
// of the trap tables included.
constexpr int32_t kMaxRows = 31;
constexpr int32_t kSetNameLength = 24;

// Indexed by row, then 0 for the plain and 1 for the mirrored set, the same order as a candidate's
// sets.
struct TABLE_NAMES {
    char names[kMaxRows][2][kSetNameLength];
};

// The table headers point into the row arrays of this same object, so a copy of the module would
// still refer to the original's rows.
struct DOUBLE_TEAM_MODULE {
    DOUBLE_TEAM_STATE state;
    SYNC_MOVE_CANDIDATE trapRows[DOUBLE_TEAM_TRAP_ROWS];
    SYNC_MOVE_CANDIDATE postTrapRows[DOUBLE_TEAM_POST_TRAP_ROWS];
    // Sized for the longest table; rows past kResolutionRows[k] are not filled or named.
    SYNC_MOVE_CANDIDATE resolutionRows[DOUBLE_TEAM_RESOLUTIONS][kMaxRows];
    DOUBLE_TEAM_TABLE trap[2];
    DOUBLE_TEAM_TABLE resolutions[DOUBLE_TEAM_RESOLUTIONS];
    TABLE_NAMES trapNames[2];
    TABLE_NAMES resolutionNames[DOUBLE_TEAM_RESOLUTIONS];

    DOUBLE_TEAM_MODULE() : state{}
    {
        Fill(trapRows, DOUBLE_TEAM_TRAP_ROWS, &trapNames[0], "dteam_trap_", 0);
        Fill(postTrapRows, DOUBLE_TEAM_POST_TRAP_ROWS, &trapNames[1], "dteam_posttrap_", 0);
        trap[0] = {trapRows, DOUBLE_TEAM_TRAP_ROWS};
        trap[1] = {postTrapRows, DOUBLE_TEAM_POST_TRAP_ROWS};
        // Placeholder names of the authored sets (animation data, bound by name).
        static const char* const stems[DOUBLE_TEAM_RESOLUTIONS] = {"dteam_held_",  "dteam_steal_", "dteam_pass_",
                                                                  "dteam_throw_", "dteam_shoot_", "dteam_split_middle_",
                                                                  "dteam_split_around_", "dteam_split_around_"};
        for (int32_t k = 0; k < DOUBLE_TEAM_RESOLUTIONS; ++k) {
            const int32_t n = kResolutionRows[k];
            uint32_t flags = 0;
            // Pass-out and throw-off rows carry the face constraint because these are the two
            // outcomes for which Mvs_StartDoubleTeamResolutionMove fills in a constraint point.
            if (k == DOUBLE_TEAM_PASS_OUT || k == DOUBLE_TEAM_THROW_OFF) flags |= SYNC_FLAG_FACE_CONSTRAINT;
            Fill(resolutionRows[k], n, &resolutionNames[k], stems[k], flags);
            resolutions[k] = {resolutionRows[k], n};
        }
        // Marks rows 23 to 30 (31 - 8 = 23) as lobs. This has to follow Fill, which resets each
        // row and its flags.
        for (int32_t r = kPassRows - kLobPassRows; r < kPassRows; ++r) {
            resolutionRows[DOUBLE_TEAM_PASS_OUT][r].flags |= kLobPassFilter;
        }
    }

    // Writes stem, two-digit row and "_m" for the mirrored set: row 7 of "dteam_trap_" gives
    // "dteam_trap_07" and "dteam_trap_07_m". The stem is cut at 18 characters, so that with 2
    // digits, 2 for the suffix and the terminator a name takes at most 23 of the 24. Rows must
    // stay below 100.
    static void Name(char* out, const char* stem, int32_t row, int32_t mirrored)
    {
        int32_t k = 0;
        for (const char* c = stem; *c != 0 && k < kSetNameLength - 6; ++c) out[k++] = *c;
        out[k++] = static_cast<char>('0' + row / 10);
        out[k++] = static_cast<char>('0' + row % 10);
        if (mirrored != 0) {
            out[k++] = '_';
            out[k++] = 'm';
        }
        out[k] = 0;
    }

    static void Fill(SYNC_MOVE_CANDIDATE* rows, int32_t n, TABLE_NAMES* names, const char* stem, uint32_t flags)
    {
        for (int32_t r = 0; r < n; ++r) {
            SYNC_MOVE_CANDIDATE& c = rows[r];
            c = SYNC_MOVE_CANDIDATE{};
            // The handler keeps his place more than the defenders do; every participant turns to fit.
            c.roles[0] = {1, 0, 1.0f, 0.5f};
            c.roles[1] = {2, 0, 1.0f, 1.0f};
            c.roles[2] = {3, 0, 1.0f, 1.0f};
            c.flags = SYNC_FLAG_NO_PATH_TEST | flags;
            c.distanceWeight = 1.0f;
            c.headingWeight = 1.0f;
            // Cycles through -20, -10, 0, 10 and 20 degrees by row, so rows 0 and 5 both get -20.
            // The start functions turn this into the record's headingOffset.
            c.facingOffset = static_cast<float>((r % 5) * 10 - 20);
            for (int32_t m = 0; m < 2; ++m) Name(names->names[r][m], stem, r, m);
        }
    }
};

DOUBLE_TEAM_MODULE g_dt;

// Wraps an angle difference into -32768..32767, where 65536 is a full turn, so that comparisons
// take the short way round: 63716 (350 degrees) becomes -1820 (-10 degrees).
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
// Degrees to 65536ths of a turn, rounded to nearest: 10 gives 1820, -20 gives -3641.
int32_t AngleOfDegrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
uint32_t AnimFlags(const COURT_ACTOR* a) { return a->instance != nullptr ? a->instance->flags : 0u; }
const VECTOR4& At(const COURT_ACTOR* a) { return a->motion->current.position; }
int32_t ModeOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
// The next player of an onCourt list. The loops that use it also count to 16, so a list that
// closes on itself cannot hang the frame.
COURT_ACTOR* Next(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

float FlatDistance(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }
int32_t HeadingTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

// A slider outside 0..1 (or not a number) counts as its nearest end (0 for not a number).
float Slider01(float v)
{
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

float Clamp01(float v) { return Slider01(v); }

// Falls back to 50 for a missing actor or game record, and also for a slot without a case here, so
// a curve that needs another rating needs its case added first.
int32_t Rating(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    if (g == nullptr) return 50;
    switch (slot) {
    case 6: return AI_GetRating06(g);
    case 10: return AI_GetRating10(g);
    case 11: return AI_GetRating11(g);
    case 12: return AI_GetRating12(g);
    case 20: return AI_GetRating20(g);
    default: return 50;
    }
}

float R(const COURT_ACTOR* a, int32_t slot) { return static_cast<float>(Rating(a, slot)); }

// 0 without a playing clip. The trap's clip clock then never runs out, and the heldSince clock has
// to end the trap.
float ClipTime(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}

const ANM_CLIP* ClipOf(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}

// The basket's spot on the floor plane, at x = 0; callers measure flat distances to it, so height
// plays no part.
VECTOR4 AttackedBasket(const COURT_ACTOR* a)
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(a)) * kBasketZ, 1.0f};
}

bool InDoubleTeamMove(const COURT_ACTOR* a) { return Mvs_IsInDoubleTeam(a->moveState) != 0; }

// The record sits at a fixed offset inside the move's params, memory that belongs to whatever move
// is running. The pointer alone therefore does not prove that the contents are a double-team
// record; token actions go through LiveRecordOf, which tests the move first.
DOUBLE_TEAM_RECORD* RecordOf(COURT_ACTOR* a)
{
    if (a == nullptr || a->moveState == nullptr) return nullptr;
    return reinterpret_cast<DOUBLE_TEAM_RECORD*>(reinterpret_cast<uint8_t*>(a->moveState->params) +
                                                 DOUBLE_TEAM_RECORD_OFFSET);
}

// A participant's record, once it is known to run one of the double-team moves.
DOUBLE_TEAM_RECORD* LiveRecordOf(COURT_ACTOR* a)
{
    return Usable(a) && InDoubleTeamMove(a) ? RecordOf(a) : nullptr;
}

// Gives each placed participant his own copy. A later write to one copy, such as the pass timing
// in the handler's, does not reach the others.
void WriteRecords(const SYNC_MOVE_SOLUTION& s, const DOUBLE_TEAM_RECORD& r)
{
    for (int32_t j = 0; j < s.placement.count; ++j) {
        DOUBLE_TEAM_RECORD* out = RecordOf(s.placement.actors[j]);
        if (out != nullptr) std::memcpy(out, &r, sizeof(r));
    }
}

void ClearRestartFlag(COURT_ACTOR* a)
{
    if (a != nullptr && a->contact != nullptr) a->contact->flags &= ~CONTACT_FLAG_BALL;
}

// Contact flag 8 of the handler and of both defenders still in a double-team move.
void ClearContactFlags(const DOUBLE_TEAM_RECORD* r)
{
    // The handler is cleared without a move test, the defenders only while they still run the
    // move, so one who has already left keeps his flag. Mvs_DoubleTeamEndMoveFunction sets the
    // flag again.
    ClearRestartFlag(r->handler);
    for (COURT_ACTOR* d : {r->first, r->second}) {
        if (Usable(d) && InDoubleTeamMove(d)) ClearRestartFlag(d);
    }
}

// The cheaper of the two defender orders; on equal costs the first order unless swappedWins.
float ChooseOrder(const DOUBLE_TEAM_TABLE* table, COURT_ACTOR* h, COURT_ACTOR* f, COURT_ACTOR* s, bool tryFirst,
                  bool trySwapped, bool swappedWinsTies, const SYNC_MOVE_REQUEST& base, SYNC_MOVE_SOLUTION* out)
{
    // Each order is tried on a fresh copy of the base request with the handler in slot 0. When
    // neither order beats FLT_MAX, out stays untouched and FLT_MAX comes back, so callers must
    // check the cost before using the solution.
    float best = FLT_MAX;
    if (tryFirst) {
        SYNC_MOVE_REQUEST r = base;
        r.actors[0] = h;
        r.actors[1] = f;
        r.actors[2] = s;
        SYNC_MOVE_SOLUTION sol{};
        const float c = SyncMove_ChooseBest(table->rows, table->count, &r, &sol);
        if (c < best) {
            best = c;
            *out = sol;
        }
    }
    if (trySwapped) {
        SYNC_MOVE_REQUEST r = base;
        r.actors[0] = h;
        r.actors[1] = s;
        r.actors[2] = f;
        SYNC_MOVE_SOLUTION sol{};
        const float c = SyncMove_ChooseBest(table->rows, table->count, &r, &sol);
        if (c < best || (swappedWinsTies && c == best && c != FLT_MAX)) {
            best = c;
            *out = sol;
        }
    }
    return best;
}

void FollowControlMode(COURT_ACTOR* a)
{
    // The lock is lifted before the update is run by hand, so the requested mode can be taken up
    // now and not only on the actor's next update.
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    Mvs_UpdateActor(a);
}

// The point on the nearer court line the handler throws off toward.
VECTOR4 NearerLinePoint(const VECTOR4& p)
{
    VECTOR4 t = {p.x, 0.0f, p.z, 1.0f};
    // Compares the gaps to side line and end line: from (700, 300) they are 75.4 and 1132.56, so
    // the point is (775.4, 300). Equal gaps go to the end line.
    if (kHalfWidth - std::fabs(p.x) < kHalfLength - std::fabs(p.z)) {
        t.x = p.x < 0.0f ? -kHalfWidth : kHalfWidth;
    } else {
        t.z = p.z < 0.0f ? -kHalfLength : kHalfLength;
    }
    return t;
}

void ThrowBall(BALL_RECORD* ball, int32_t heading, float speed, float lift)
{
    // Heading 0 points along +z and 16384 along +x, matching HeadingTo, so headings from there can
    // be passed on unchanged.
    const VECTOR4 v = {Math_SinAngle16(static_cast<ANGLE16>(heading)) * speed, lift,
                       Math_CosAngle16(static_cast<ANGLE16>(heading)) * speed, 0.0f};
    Mvs_SetBallVelocity(ball, &v);
}

float BallSpeed(const BALL_RECORD* ball, bool flat)
{
    VECTOR4 v{};
    Ball_GetVelocity(ball, &v);
    return flat ? std::hypot(v.x, v.z) : std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The handler's chance factors against one defender for the take and the hold call.
float FoulChance(COURT_ACTOR* handler, COURT_ACTOR* defender, float sliderShare)
{
    // A plain product, so a slider of 0 makes the chance 0. The take passes a share of 1, the hold
    // call 0.5.
    return AI_EvalCurve(&kDoubleTeamHandlerCurve, R(handler, 6)) * sliderShare * Mvs_GetDoubleTeamSlider() *
           AI_EvalCurve(&kDoubleTeamDefenderCurve, R(defender, 12));
}

}  // namespace

// ---- Tables and state ----

DOUBLE_TEAM_TABLE* Mvs_GetDoubleTeamTrapTable(int32_t post) { return &g_dt.trap[post != 0 ? 1 : 0]; }

DOUBLE_TEAM_TABLE* Mvs_GetDoubleTeamResolutionTable(int32_t index)
{
    return index >= 0 && index < DOUBLE_TEAM_RESOLUTIONS ? &g_dt.resolutions[index] : nullptr;
}

// Looks up both sets of each row by hashed name and returns how many rows got at least one of
// them; a row with both counts once. A set that is not found is stored as 0, so binding again with
// another package replaces the earlier one entirely.
int32_t Mvs_BindDoubleTeamSets(NAME_HASH package)
{
    int32_t bound = 0;
    auto bind = [&](SYNC_MOVE_CANDIDATE* rows, int32_t n, const TABLE_NAMES& names) {
        for (int32_t r = 0; r < n; ++r) {
            for (int32_t m = 0; m < 2; ++m) {
                const SYNC_ANIM_SET* set = Anm_FindClipSet(package, Hash_Narrow(names.names[r][m]));
                rows[r].sets[m] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(set));
            }
            if (rows[r].sets[0] != 0 || rows[r].sets[1] != 0) ++bound;
        }
    };
    bind(g_dt.trapRows, DOUBLE_TEAM_TRAP_ROWS, g_dt.trapNames[0]);
    bind(g_dt.postTrapRows, DOUBLE_TEAM_POST_TRAP_ROWS, g_dt.trapNames[1]);
    for (int32_t k = 0; k < DOUBLE_TEAM_RESOLUTIONS; ++k) {
        // Both splits round a defender play the same rows.
        const TABLE_NAMES& names = k == DOUBLE_TEAM_SPLIT_PAST_SECOND ? g_dt.resolutionNames[DOUBLE_TEAM_SPLIT_PAST_FIRST]
                                                                  : g_dt.resolutionNames[k];
        bind(g_dt.resolutionRows[k], kResolutionRows[k], names);
    }
    return bound;
}

// Visits the plain and the mirrored name of every row with its count of leading filled roles, 3
// for rows as Fill leaves them. The two splits round a defender share a stem, so their names come
// up twice and the visitor has to accept duplicates.
void Mvs_ForEachDoubleTeamSet(DOUBLE_TEAM_SET_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    auto each = [&](const SYNC_MOVE_CANDIDATE* rows, int32_t n, const TABLE_NAMES& names) {
        for (int32_t r = 0; r < n; ++r) {
            int32_t roles = 0;
            while (roles < SYNC_MAX_PARTICIPANTS && rows[r].roles[roles].selector != 0) ++roles;
            for (int32_t m = 0; m < 2; ++m) visit(user, names.names[r][m], roles);
        }
    };
    each(g_dt.trapRows, DOUBLE_TEAM_TRAP_ROWS, g_dt.trapNames[0]);
    each(g_dt.postTrapRows, DOUBLE_TEAM_POST_TRAP_ROWS, g_dt.trapNames[1]);
    for (int32_t k = 0; k < DOUBLE_TEAM_RESOLUTIONS; ++k) each(g_dt.resolutionRows[k], kResolutionRows[k], g_dt.resolutionNames[k]);
}

const DOUBLE_TEAM_STATE* Mvs_GetDoubleTeamState() { return &g_dt.state; }
DOUBLE_TEAM_RECORD* Mvs_GetDoubleTeamRecord(COURT_ACTOR* actor) { return RecordOf(actor); }

// Forgets the count, the splitter, the cached draw and the held handler. The hold times may keep
// old values, because they are read only after heldHandler has matched; taps are zeroed when the
// next trap starts.
void Mvs_DoubleTeamNewPossession()
{
    DOUBLE_TEAM_STATE& s = g_dt.state;
    s.possessionCount = 0;
    s.lastSplitter = nullptr;
    s.cachedHandler = s.cachedFirst = s.cachedSecond = nullptr;
    s.cachedResult = 0;
    s.heldHandler = nullptr;
}

void Mvs_DoubleTeamResetAll()
{
    Mvs_DoubleTeamNewPossession();
    g_dt.state.taps = 0;
}

// ---- Tests and small operations ----

int32_t Mvs_DoubleTeamAllowed()
{
    if (Game_GetPhase() != PHASE_LIVE || GameSettings_GetSpecialPlayFlag() != 0) return 0;
    const int32_t type = GameSettings_GetGameType();
    return type != 7 && type != 8 ? 1 : 0;
}

int32_t Mvs_IsInDoubleTeam(const MOVE_STATE* state)
{
    if (state == nullptr || state->current == nullptr) return 0;
    const uint32_t k = Move_KindOf(state->current->kind);
    return k == DOUBLE_TEAM_TRAP_KIND || k == DOUBLE_TEAM_RESOLUTION_KIND ? 1 : 0;
}

float Mvs_GetDoubleTeamSlider() { return Slider01(Game_GetFoulSlider()); }
int32_t Mvs_IsMode96(const COURT_ACTOR* actor) { return actor != nullptr && ModeOf(actor) == kMode96 ? 1 : 0; }
int32_t Mvs_IsPassRequestMode(int32_t mode) { return Ctrl_IsGroupPCommand(mode); }
int32_t Mvs_IsShootRequestMode(int32_t mode) { return Ctrl_IsGroupSCommand(mode); }

int32_t Mvs_IsClipFlag400(const COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = actor != nullptr ? ClipOf(actor) : nullptr;
    return clip != nullptr && (clip->flags & kClipFlag400) != 0 ? 1 : 0;
}

void Mvs_SetBallVelocity(BALL_RECORD* ball, const VECTOR4* velocity)
{
    if (ball != nullptr && ball->physics != nullptr && velocity != nullptr) Ball_SetVelocity(ball->physics, velocity);
}

VECTOR4 Mvs_PackPositionXZ(const VECTOR4* position) { return VECTOR4{position->x, 0.0f, position->z, 0.0f}; }
VECTOR4 Mvs_PackMotionXZ(const VECTOR4* velocity) { return VECTOR4{velocity->x, 0.0f, velocity->z, 0.0f}; }

namespace {
// The set's offset for one participant, scaled, with x negated for the mirrored side: offsetX 10
// at scale 1.2 gives 12 or, mirrored, -12. A missing row, an unbound set or a set with too few
// entries gives a zero offset.
VECTOR4 ScaledOffset(const SYNC_MOVE_CANDIDATE* row, int32_t mirrored, float scale, uint32_t participant)
{
    if (row == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // Addresses only: a row bound by name has its set's address here once bound.
    const uint32_t word = row->sets[mirrored != 0 ? 1 : 0];
    const SYNC_ANIM_SET* set = (row->flags & SYNC_FLAG_NAMED_SETS) == 0
                                   ? reinterpret_cast<const SYNC_ANIM_SET*>(static_cast<uintptr_t>(word))
                                   : nullptr;
    if (set == nullptr || set->count <= participant) return VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    const ANM_CLIP_SET_ENTRY& e = set->entries[participant];
    return VECTOR4{(mirrored != 0 ? -e.offsetX : e.offsetX) * scale, 0.0f, e.offsetZ * scale, 0.0f};
}
}  // namespace

// Participant 1, the defender in the first slot; the B variant below takes participant 2.
// Participant 0 is the handler.
VECTOR4 Mvs_ScaledOffsetA(const SYNC_MOVE_CANDIDATE* row, int32_t mirrored, float scale)
{
    return ScaledOffset(row, mirrored, scale, 1);
}

VECTOR4 Mvs_ScaledOffsetB(const SYNC_MOVE_CANDIDATE* row, int32_t mirrored, float scale)
{
    return ScaledOffset(row, mirrored, scale, 2);
}

// ---- The per-frame hook, the chance and the second trapper ----

void Mvs_UpdateDoubleTeams()
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    // Two defenders go at the handler together only while their side plays a trap.
    if (defence == nullptr || !Defense_IsTrapSet()) return;
    const BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* handler = ball != nullptr ? ball->holder : nullptr;
    if (handler == nullptr || handler->kind != ACTOR_KIND_PLAYER) return;
    int32_t guard = 0;
    // The outer walk stops before the last player and the inner one starts after p, so each pair
    // of defenders matched to the handler is met once.
    for (COURT_ACTOR* p = defence->onCourt; p != nullptr && Next(p) != nullptr && guard < 16; p = Next(p), ++guard) {
        if (Defense_GetMatchup(p) != handler) continue;
        int32_t inner = 0;
        for (COURT_ACTOR* r = Next(p); r != nullptr && inner < 16; r = Next(r), ++inner) {
            if (Defense_GetMatchup(r) != handler) continue;
            // The draw comes first and is cached, so a refused pair costs little on later frames.
            // Both orders are tried because the order matters to the split, which weighs the
            // second defender's rating three times the first's.
            if (Mvs_DoubleTeamChance(handler, p, r) &&
                (Mvs_TryStartDoubleTeam(handler, p, r) || Mvs_TryStartDoubleTeam(handler, r, p))) {
                return;
            }
        }
    }
}

// Each trap started and each split tried in this possession halves the chance: a curve value of
// 0.3 falls to 0.15 after one and 0.075 after two. A negative count is treated as 0.
float Mvs_DoubleTeamTrapChance(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second)
{
    const float defenders = ((R(first, 10) + R(first, 20)) * 0.5f + (R(second, 10) + R(second, 20)) * 0.5f) * 0.5f;
    float m = AI_EvalCurve(&kDoubleTeamTrapCurve, defenders - R(handler, 6));
    const int32_t count = g_dt.state.possessionCount;
    const int32_t halvings = count < 0 ? 0 : (count < kHalvingsThatMatter ? count : kHalvingsThatMatter);
    for (int32_t k = 0; k < halvings; ++k) m *= 0.5f;
    return m;
}

// One draw stands for a trio, in either order of the defenders; without that, a draw on every
// frame would soon let even a small chance through. The cache holds a single trio, so asking about
// another pair replaces it.
int32_t Mvs_DoubleTeamChance(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second)
{
    DOUBLE_TEAM_STATE& s = g_dt.state;
    if (handler == s.cachedHandler && ((first == s.cachedFirst && second == s.cachedSecond) ||
                                       (first == s.cachedSecond && second == s.cachedFirst))) {
        return s.cachedResult;
    }
    const float m = Mvs_DoubleTeamTrapChance(handler, first, second);
    const float draw = Rand_GlobalNextFloat();
    s.cachedHandler = handler;
    s.cachedFirst = first;
    s.cachedSecond = second;
    s.cachedResult = draw < m ? 1 : 0;
    return s.cachedResult;
}

// Gives every opponent on court a cost, the product of distance, side, court position and the
// danger of the man he would leave, and returns the cheapest. Null comes back when no one
// qualifies; on equal costs the earlier in the list stays. An unusable first trapper just removes
// the side penalty.
COURT_ACTOR* Mvs_ChooseSecondTrapper(COURT_ACTOR* h, COURT_ACTOR* f, int32_t computerOnly)
{
    if (!Usable(h) || h->team == nullptr || h->team->opponent == nullptr) return nullptr;
    const VECTOR4& hp = At(h);
    const VECTOR4& v = h->motion->current.velocity;
    // A standing handler has no direction of motion, so his facing decides what counts as left and
    // right.
    const int32_t heading = v.x != 0.0f || v.z != 0.0f ? Math_Atan2ToAngle(v.x, v.z) : Anm_GetActorFacing(h);
    constexpr int32_t kNeither = 728;  // 4 degrees
    // 1 or -1 for the two sides of the handler's direction, 0 within 4 degrees of straight ahead
    // or straight behind, where neither side is meant.
    auto sideOf = [&](const COURT_ACTOR* a) {
        const int32_t d = Signed16(HeadingTo(hp, At(a)) - heading);
        if (Abs(d) < kNeither || Abs(d) > 32768 - kNeither) return 0;
        return d > 0 ? 1 : -1;
    };
    const int32_t firstSide = Usable(f) ? sideOf(f) : 0;
    // The basket the team on offence attacks.
    const VECTOR4 basket = AttackedBasket(h);
    COURT_ACTOR* best = nullptr;
    float bestCost = FLT_MAX;
    int32_t guard = 0;
    for (COURT_ACTOR* c = h->team->opponent->onCourt; c != nullptr && guard < 16; c = Next(c), ++guard) {
        if (c == f || !Usable(c) || (computerOnly != 0 && IsUser(c))) continue;
        const VECTOR4& cp = At(c);
        // Distance in units of 30.48, with a jump past 15 that puts far helpers well behind: 15
        // stays 15, but 16 counts as 28.
        float u = FlatDistance(cp, hp) / 30.48f;
        if (u > 15.0f) u *= 1.75f;
        const int32_t side = sideOf(c);
        // A helper on the first trapper's side would leave the other side open, so he costs half
        // as much again.
        const float r = side != 0 && side == firstSide ? 1.5f : 1.0f;
        float t = FlatDistance(cp, basket);
        t = t < 152.4f ? 152.4f : (t > 609.6f ? 609.6f : t);
        // Leaving the basket is dearer: the factor falls from 1.5 at 152.4 or nearer to 1.0 at
        // 609.6 or farther, and is 1.25 halfway, at 381.
        const float vv = u * (1.5f - 0.5f * (t - 152.4f) / 457.2f);
        // Applies when the handler is more than 152.4 off the middle and the helper would have to
        // come across from the other half of the width.
        const float a = (hp.x > 152.4f && cp.x < 0.0f) || (hp.x < -152.4f && cp.x > 0.0f) ? 1.5f : 1.0f;
        float cc = 1.0f;
        COURT_ACTOR* m = Defense_GetMatchup(c);
        if (Usable(m)) {
            // The better the shot of the man left alone, the dearer the helper: the factor is 1 up
            // to a chance of 0.2, 1.5 at 0.4 and 4 at 1. The two slopes meet at 0.4, so a change
            // to one needs a change to the other.
            const float e = AI_GetShotChanceAtDistance(m, FlatDistance(At(m), basket));
            if (e <= 0.2f) {
                cc = 1.0f;
            } else if (e < 0.4f) {
                cc = 1.0f + 2.5f * (e - 0.2f);
            } else {
                cc = 1.5f + 4.1666665f * ((e < 1.0f ? e : 1.0f) - 0.4f);
            }
        }
        const float cost = r * vv * a * cc;
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

// ---- Trap start and the split ----

int32_t Mvs_TryStartDoubleTeam(COURT_ACTOR* h, COURT_ACTOR* f, COURT_ACTOR* s)
{
    if (!Mvs_DoubleTeamAllowed() || !Usable(h) || !Usable(f) || !Usable(s) || h == f || h == s || f == s) return 0;
    if (Actor_GetHeldBall(h) == nullptr) return 0;
    // None of the three may already be in a double-team move or carry a recent mark; one such
    // player refuses the whole start.
    for (COURT_ACTOR* a : {h, f, s}) {
        if (InDoubleTeamMove(a) || Mvs_GetRecentMark(a->moveState) != 0) return 0;
    }
    if (Mvs_IsShooting(h) || (h->moveState->moveFlags & kMoveFlagNoTrap) != 0) return 0;
    // A handler whose long trap has just ended (its outcome cut short, or none to play) is free
    // for a moment before anyone traps him again: else the trap springs every frame and he can
    // never act on his own pass or shot.
    const DOUBLE_TEAM_STATE& held = g_dt.state;
    const float now = Gameplay_GetTime();
    // Example: held since 10.0 and last held at 11.6, he cannot be trapped at 12.0 (0.4 since the
    // hold, 2.0 since its start) and becomes free to trap again just after 12.6.
    if (held.heldHandler == h && now - held.heldLast <= kFreeAfterLongTrap && now - held.heldSince > kLongTrap) return 0;
    const VECTOR4& hp = At(h);
    if ((AnimFlags(h) & kAnimDirectionFree) == 0) {
        // A handler standing still has no direction to trap him from: any side will do.
        const VECTOR4& v = h->motion->current.velocity;
        if (v.x != 0.0f || v.z != 0.0f) {
            const int32_t dir = Math_Atan2ToAngle(v.x, v.z);
            // One defender within 30 degrees of the handler's path is enough; the start is refused
            // when both are outside the cone.
            if (Abs(Signed16(HeadingTo(hp, At(f)) - dir)) > kTrapCone &&
                Abs(Signed16(HeadingTo(hp, At(s)) - dir)) > kTrapCone) {
                return 0;
            }
        }
    }
    if (FlatDistance(hp, At(f)) > kTrapReach || FlatDistance(hp, At(s)) > kTrapReach) return 0;
    // The handler gets his chance to split before the trap is placed. A split that starts takes
    // the trap's place, and the caller sees 1 either way.
    if (Mvs_TrySplitDoubleTeam(h, f, s)) return 1;

    const int32_t kind = Move_ActorKindSigned(h);
    // A handler in either post kind is trapped with the post table's rows.
    const DOUBLE_TEAM_TABLE* table = Mvs_GetDoubleTeamTrapTable(kind == kPostKindA || kind == kPostKindB);
    SYNC_MOVE_REQUEST base{};
    SYNC_MOVE_SOLUTION sol{};
    const float cost = ChooseOrder(table, h, f, s, true, true, true, base, &sol);
    // Written as a negated test so that a cost that is not a number is refused along with one that
    // is too high.
    if (!(cost <= kTrapCostLimit)) return 0;
    if (!SyncMove_Start(&sol, &MoveDesc_DoubleTeamTrap)) return 0;
    // Filled in after the start, so that it lands in the params of the move now running. first and
    // second keep the order of the arguments, whichever order gave the cheaper placement.
    DOUBLE_TEAM_RECORD r{};
    r.handler = h;
    r.first = f;
    r.second = s;
    r.resolution = DOUBLE_TEAM_TRAPPING;
    r.headingOffset = 0;
    if (sol.candidate != nullptr) {
        const int32_t off = AngleOfDegrees(sol.candidate->facingOffset);
        // A mirrored clip turns the other way, so its offset changes sign: a row of 10 degrees
        // gives 1820 or, mirrored, -1820.
        r.headingOffset = sol.mirrored ? -off : off;
    }
    WriteRecords(sol, r);
    EVT_DoubleTeamStarted(f, s, h);
    DOUBLE_TEAM_STATE& st = g_dt.state;
    // Uses up the draw that led here: when this trap ends, the same trio does not spring another
    // until the cache is replaced or reset.
    st.cachedResult = 0;
    st.possessionCount += 1;
    st.taps = 0;
    // A trap renewed within 0.5 keeps the old clock, so a run of short traps cannot hold the
    // handler longer than one long trap. Held since 10.0 and last at 10.4, a new trap at 10.7
    // still runs out just after 11.5.
    if (st.heldHandler != h || now - st.heldLast > kHeldGap || now - st.heldSince > kLongTrap) {
        st.heldHandler = h;
        st.heldSince = now;
    }
    st.heldLast = now;
    return 1;
}

int32_t Mvs_SplitChance(COURT_ACTOR* h, COURT_ACTOR* f, COURT_ACTOR* s)
{
    if (!Usable(h) || (h->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0) return 0;
    if (FlatDistance(At(h), AttackedBasket(h)) < kSplitBasketDistance) return 0;
    const DOUBLE_TEAM_STATE& st = g_dt.state;
    // Mvs_TrySplitDoubleTeam sets both fields, so the same handler gets no second split until the
    // possession is reset or another player splits.
    if (st.lastSplitter == h && st.possessionCount > 0) return 0;
    if (Rating(h, 6) < kSplitRating) return 0;
    // The second defender weighs three times the first. Ratings of 60 and 80 against a handler's
    // 75 give 15 + 60 - 75 = 0; a higher x means stronger defenders and a smaller chance.
    const float x = 0.25f * R(f, 10) + 0.75f * R(s, 10) - R(h, 6);
    return Rand_Chance(Clamp01(AI_EvalCurve(&kDoubleTeamSplitCurve, x)));
}

// Sorts the stick's heading into between the defenders, past the first or past the second, or -1
// when it points more than 75 degrees outside the pair. With the first at 4000 and the second at
// -4000, a stick of 0 takes the middle, 10000 goes past the first, -10000 past the second, and
// 20000 gives -1 (16000 from the first, over 13652).
int32_t Mvs_ChooseSplitResolution(int32_t stick, int32_t toFirst, int32_t toSecond)
{
    const int32_t d1 = Signed16(toFirst - stick);
    const int32_t d2 = Signed16(toFirst - toSecond);
    if ((d1 < 0) != (d2 < 0)) return Abs(d1) > kSplitCone ? -1 : DOUBLE_TEAM_SPLIT_PAST_FIRST;
    if (Abs(d1) < Abs(d2)) return DOUBLE_TEAM_SPLIT_MIDDLE;
    return Abs(d1) - Abs(d2) > kSplitCone ? -1 : DOUBLE_TEAM_SPLIT_PAST_SECOND;
}

int32_t Mvs_TrySplitDoubleTeam(COURT_ACTOR* h, COURT_ACTOR* f, COURT_ACTOR* s)
{
    if (!(StickOf(h) > kSplitStick) || !Mvs_SplitChance(h, f, s)) return 0;
    const VECTOR4& hp = At(h);
    const int32_t index = Mvs_ChooseSplitResolution(StickAngleOf(h), HeadingTo(hp, At(f)), HeadingTo(hp, At(s)));
    if (index < 0) return 0;
    // Counted before the start is tried, so a split that finds no clip still uses up the handler's
    // split and halves later trap chances.
    g_dt.state.possessionCount += 1;
    g_dt.state.lastSplitter = h;
    return Mvs_StartDoubleTeamResolutionMove(h, f, s, index);
}

int32_t Mvs_IsThrowOffSide(COURT_ACTOR* h)
{
    if (!Usable(h)) return 0;
    const VECTOR4& p = At(h);
    // Near a line means |x| above 531.56 or |z| above 1188.72. The stick must also be pushed to at
    // least 0.8.
    const bool nearLine = std::fabs(p.x) > kHalfWidth - kThrowOffBand || std::fabs(p.z) > kHalfLength - kThrowOffBand;
    if (!nearLine || !(StickOf(h) >= kThrowOffStick)) return 0;
    int32_t toLine;
    // Picks the nearer line the way NearerLinePoint does, so the direction tested here matches the
    // point the throw-off clip is later turned to. Keep the two in step.
    if (kHalfWidth - std::fabs(p.x) < kHalfLength - std::fabs(p.z)) {
        toLine = p.x < 0.0f ? -16384 : 16384;
    } else {
        toLine = p.z < 0.0f ? 32768 : 0;
    }
    return Abs(Signed16(StickAngleOf(h) - toLine)) <= kThrowOffCone ? 1 : 0;
}

// ---- Trap and resolution updates ----

void Mvs_DoubleTeamTrapUpdate(COURT_ACTOR* actor)
{
    // This update runs for all three participants. When play is no longer live, the first to
    // notice ends the move for everyone.
    if (Game_GetPhase() != PHASE_LIVE) {
        SyncMove_AbortAll(actor);
        return;
    }
    DOUBLE_TEAM_RECORD* r = RecordOf(actor);
    if (actor != r->handler) {
        // Each update in which a defender asks for mode 96 adds a tap. Taps make a steal possible
        // at the end of a long trap and scale the foul chance of a take.
        if (Mvs_IsMode96(actor)) {
            g_dt.state.taps += 1;
            return;
        }
        SyncMove_UpdateParticipant(actor);
        return;
    }
    // From here on the actor is the handler. A trap without the ball in his hands has no purpose,
    // so it ends for all.
    if (Actor_GetHeldBall(actor) == nullptr) {
        SyncMove_AbortAll(actor);
        return;
    }
    // Copied out before any resolution starts, because a successful start writes a new record over
    // this one.
    COURT_ACTOR* f = r->first;
    COURT_ACTOR* s = r->second;
    const int32_t mode = ModeOf(actor);
    DOUBLE_TEAM_STATE& st = g_dt.state;
    const float now = Gameplay_GetTime();
    if (st.heldHandler != actor) {
        st.heldHandler = actor;
        st.heldSince = now;
    }
    st.heldLast = now;
    // Either clock can end the trap: the clip's own time, or the time held, which carries over
    // from a trap renewed shortly before.
    if (ClipTime(actor) > kLongTrap || now - st.heldSince > kLongTrap) {
        int32_t index = DOUBLE_TEAM_HELD;
        // Without a tap the outcome is the held one. With at least one, the defenders' mean rating
        // 12 decides the chance that it becomes a steal.
        if (g_dt.state.taps > 0) {
            const float steal = AI_EvalCurve(&kDoubleTeamLongTrapStealCurve, (R(f, 12) + R(s, 12)) * 0.5f);
            if (Rand_Chance(Clamp01(steal))) index = DOUBLE_TEAM_STEAL;
        }
        // With no clip for the outcome the trap cannot hold on for ever: everyone goes back, and
        // the pair gives this trap up rather than springing it again at once.
        if (!Mvs_StartDoubleTeamResolutionMove(actor, f, s, index) && InDoubleTeamMove(actor)) {
            SyncMove_AbortAll(actor);
            st.cachedHandler = actor;
            st.cachedFirst = f;
            st.cachedSecond = s;
            st.cachedResult = 0;
        }
        return;
    }
    // The handler's own request ends the trap early. If the outcome cannot start, control falls
    // through to the participant update and the trap goes on.
    if (Ctrl_IsGroupPCommand(mode)) {
        const int32_t index = Mvs_IsThrowOffSide(actor) ? DOUBLE_TEAM_THROW_OFF : DOUBLE_TEAM_PASS_OUT;
        if (Mvs_StartDoubleTeamResolutionMove(actor, f, s, index)) return;
    } else if (Ctrl_IsGroupSCommand(mode)) {
        if (Mvs_StartDoubleTeamResolutionMove(actor, f, s, DOUBLE_TEAM_SHOOT_OUT)) return;
    } else {
        // Spent on every handler update without a pass or shot request, by the handler and both
        // defenders alike.
        for (COURT_ACTOR* a : {actor, f, s}) Actor_SpendEnergy(a, kHeldDrain);
        EVT_DoubleTeamHeld(f, s, actor);
    }
    SyncMove_UpdateParticipant(actor);
}

void Mvs_DoubleTeamResolutionUpdate(COURT_ACTOR* actor)
{
    const VECTOR4& p = At(actor);
    // Any participant beyond |x| 729.68 or |z| 1386.84 ends the resolution for everyone, so that
    // the clips do not carry the group over a line.
    const bool inside = std::fabs(p.x) <= kHalfWidth - kResolutionInside && std::fabs(p.z) <= kHalfLength - kResolutionInside;
    if (Game_GetPhase() != PHASE_LIVE || !inside) {
        SyncMove_AbortAll(actor);
        return;
    }
    const DOUBLE_TEAM_RECORD* r = RecordOf(actor);
    const int32_t index = r->resolution;
    const int32_t mode = ModeOf(actor);
    // During a split the ball holder may break off into a pass or shot. He leaves the ring alone,
    // so the defenders' clips are not aborted with him, and then follows his requested mode at
    // once.
    if (Actor_GetHeldBall(actor) != nullptr && index >= DOUBLE_TEAM_SPLIT_MIDDLE && index <= DOUBLE_TEAM_SPLIT_PAST_SECOND &&
        (Ctrl_IsGroupPCommand(mode) || Ctrl_IsGroupSCommand(mode))) {
        SyncMove_LeaveRing(actor);
        FollowControlMode(actor);
        return;
    }
    // The participant update may put the actor into another move. Hand contacts belong to the held
    // and steal clips, so they are refreshed only if the same move still runs afterwards.
    const MOVE_DESCRIPTOR* running = actor->moveState->current;
    SyncMove_UpdateParticipant(actor);
    if ((index == DOUBLE_TEAM_HELD || index == DOUBLE_TEAM_STEAL) && actor->moveState->current == running) {
        SyncMove_UpdateHandContacts(actor);
    }
}

void Mvs_DoubleTeamAnimOver(COURT_ACTOR* actor) { SyncMove_AnimOver(actor); }

void Mvs_DoubleTeamEndMoveFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    // The params are read before SyncMove_End, which is left to the last. A handler who comes out
    // still holding the ball has his dribble ended if his clip row asks for it.
    const SYNC_MOVE_PARAMS* p = SyncMove_GetParams(actor);
    if (p != nullptr && (p->candidateFlags & kParticipantEndsDribble) != 0 && Actor_GetHeldBall(actor) != nullptr) {
        Mvs_EndDribble(actor, "Mvs_DoubleTeamEndMoveFunction", kLineOfEnd);
    }
    // Restores the contact flag that the token actions clear when the ball leaves the handler.
    if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_BALL;
    SyncMove_End(actor, incoming);
}

// ---- Resolution start and the pass out ----

int32_t Mvs_StartDoubleTeamResolutionMove(COURT_ACTOR* h, COURT_ACTOR* f, COURT_ACTOR* s, int32_t index)
{
    if (index < 0 || index >= DOUBLE_TEAM_RESOLUTIONS) {
        // Reported, and refused: there is no table past the eight outcomes.
        Lib_ReportWarningNarrow("double-team resolution index out of range", kLineOfBadIndex, __FILE__, __func__);
        return 0;
    }
    if (!Usable(h) || !Usable(f) || !Usable(s)) return 0;
    // Lifts the trap's lock from all three so that the next move can take them. This happens
    // before the outcome is known to fit.
    for (COURT_ACTOR* a : {h, f, s}) Unlock(a);
    // No table row is played for a shot: the trap is broken up first, and then the handler's
    // requested mode starts his shot. It reports success without a solution being sought.
    if (index == DOUBLE_TEAM_SHOOT_OUT) {
        if (InDoubleTeamMove(h)) SyncMove_AbortAll(h);
        FollowControlMode(h);
        return 1;
    }
    SYNC_MOVE_REQUEST base{};
    PASS_PLAN plan;
    std::memset(&plan, 0, sizeof(plan));
    CATCH_CHOICE catchChoice{};
    COURT_ACTOR* receiver = nullptr;
    if (index == DOUBLE_TEAM_PASS_OUT) {
        // With no receiver nothing has been started, and 0 lets the trap go on.
        receiver = Pass_ChooseReceiver(h, ModeOf(h), h->control != nullptr ? h->control->iconSlot : 0, 1);
        if (receiver == nullptr) return 0;
        Pass_PlanTarget(&plan, h, receiver, 0x42u);
        plan.passerPosition = VECTOR4{At(h).x, 0.0f, At(h).z, 1.0f};
        // The catch clip is chosen, and the catch point placed, from the receiver's planned spot.
        plan.receiverSpot = VECTOR4{plan.target.x, 0.0f, plan.target.z, 1.0f};
        // The order matters: the catch kind and clip are chosen from receiverSpot set just above,
        // and the catch point is placed from that clip. Only then may coverage move the target.
        Pass_SetCatchKind(&plan, h, receiver);
        Mvs_ChooseCatchAnim(&catchChoice, &plan);
        Pass_PlaceCatchPoint(&plan, h, receiver, &catchChoice);
        VECTOR4 offset{0.0f, 0.0f, 0.0f, 0.0f};
        if (Pass_OffsetTargetInCoverage(&offset, h, receiver, &plan.target, &plan, 0)) plan.flags |= PLAN_ERRANT;
        base.constraints[0].kind = 1;
        base.constraints[0].point = plan.catchPoint;
        // A plan of style 2 accepts just the rows marked as lobs, any other style just the
        // unmarked ones.
        base.filterMask = kLobPassFilter;
        base.filterValue = plan.style == 2 ? kLobPassFilter : 0u;
    } else if (index == DOUBLE_TEAM_THROW_OFF) {
        base.constraints[0].kind = 1;
        base.constraints[0].point = NearerLinePoint(At(h));
    }
    const DOUBLE_TEAM_TABLE* table = Mvs_GetDoubleTeamResolutionTable(index);
    SYNC_MOVE_SOLUTION sol{};
    // Both splits round a defender play the same rows, made for passing the defender in slot 1.
    // Going past the first therefore allows only the given order and going past the second only
    // the swapped one, while the other outcomes take the cheaper. A tie stays with the given order
    // here.
    const float cost = ChooseOrder(table, h, f, s, index != DOUBLE_TEAM_SPLIT_PAST_SECOND, index != DOUBLE_TEAM_SPLIT_PAST_FIRST,
                                   false, base, &sol);
    if (!(cost <= kResolutionCostLimit)) return 0;
    if (!SyncMove_Start(&sol, &MoveDesc_DoubleTeamResolution)) return 0;
    DOUBLE_TEAM_RECORD r{};
    r.handler = h;
    r.first = f;
    r.second = s;
    r.receiver = receiver;
    r.resolution = index;
    if (sol.candidate != nullptr) {
        const int32_t off = AngleOfDegrees(sol.candidate->facingOffset);
        r.headingOffset = sol.mirrored ? -off : off;
    }
    // The records must be written before the pass is timed: Mvs_DoubleTeamTimePass adds catch
    // point, time and style to the handler's copy, which this call would otherwise overwrite. It
    // also reads the release token from the clip just started.
    WriteRecords(sol, r);
    if (index == DOUBLE_TEAM_PASS_OUT) Mvs_DoubleTeamTimePass(h, receiver, &plan, &catchChoice);
    return 1;
}

// Works out when and where the ball is to arrive, starts the receiver's catch to match, and leaves
// the result in the handler's record for Mvs_DoubleTeamLaunch. The handler must hold the ball and
// already run his pass clip.
int32_t Mvs_DoubleTeamTimePass(COURT_ACTOR* h, COURT_ACTOR* receiver, void* planWords, const void* choiceWords)
{
    PASS_PLAN* plan = static_cast<PASS_PLAN*>(planWords);
    const CATCH_CHOICE* choice = static_cast<const CATCH_CHOICE*>(choiceWords);
    BALL_RECORD* ball = Usable(h) ? Actor_GetHeldBall(h) : nullptr;
    DOUBLE_TEAM_RECORD* r = RecordOf(h);
    if (ball == nullptr || receiver == nullptr || plan == nullptr || r == nullptr) return 0;
    VECTOR4 from{};
    Ball_GetPosition(ball, &from);
    // The receiver's root goes to the plan's catch point; the ball flies to its target, at the
    // hands his catch clip holds up there (moved when thrown into coverage). A pass pulled in
    // moves both alike.
    VECTOR4 catchPoint = plan->catchPoint;
    VECTOR4 target = plan->target;
    target.w = 1.0f;
    float d = std::hypot(catchPoint.x - from.x, catchPoint.z - from.z);
    float speed;
    // A pass that is too long is pulled in toward the ball. At 1524 away k is 0.8, so catch point
    // and target both come 304.8 nearer and the flight takes 1219.2 / 1524 = 0.8 seconds.
    if (d > kLongestPass) {
        const float k = kLongestPass / d;
        const float dx = (from.x - catchPoint.x) * (1.0f - k), dz = (from.z - catchPoint.z) * (1.0f - k);
        catchPoint.x += dx;
        catchPoint.z += dz;
        target.x += dx;
        target.z += dz;
        d = kLongestPass;
        plan->flags |= PLAN_ERRANT;
        speed = kFastestPass;
    } else {
        speed = Pass_GetSpeed(plan->style, 0, d, plan->flags);
        // Holds the speed to 1524; the negated test also catches a speed that is not a number.
        if (!(speed < kFastestPass)) speed = kFastestPass;
    }
    const float flight = speed > 0.0f ? d / speed : 0.0f;
    const ANM_CLIP* clip = ClipOf(h);
    const ANM_TOKEN* release = clip != nullptr ? Anm_FindClipToken(clip, kTokenRelease) : nullptr;
    // Time left until the release token of the handler's clip, or 0 when the clip has no such
    // token or is already past it.
    const float releaseIn = release != nullptr && release->time > ClipTime(h) ? release->time - ClipTime(h) : 0.0f;
    const float catchIn = choice != nullptr && choice->row != nullptr && choice->row->catchTime > 0.0f ? choice->row->catchTime : 0.0f;
    plan->catchPoint = catchPoint;
    Pass_ComputeTimes(plan, receiver, flight, releaseIn, catchIn);
    plan->flightTime = plan->computedTime;
    Mvs_StartCatch(receiver, ball, plan, choice);
    plan->target = target;
    EVT_PassStart(h, receiver, &from, &target, flight, plan->style, 0, 0);
    // Stores the ball's target at the catcher's hands, not the spot his root goes to, since this
    // is the point the launch throws at.
    r->catchPoint = target;
    // The ball reaches the catch point a flight after it leaves the hand at the release token.
    r->catchTime = Gameplay_GetTime() + releaseIn + flight;
    r->passKind = plan->style;
    r->passFlags = plan->flags;
    return 1;
}

// ---- Token actions ----

void Mvs_DoubleTeamLaunch(COURT_ACTOR* actor)
{
    DOUBLE_TEAM_RECORD* r = LiveRecordOf(actor);
    BALL_RECORD* ball = Usable(actor) ? Actor_GetHeldBall(actor) : nullptr;
    if (r == nullptr || ball == nullptr || r->resolution < 0) return;
    if (r->resolution == DOUBLE_TEAM_THROW_OFF) {
        // Read while the ball is still in hand, so the throw carries on the speed of the clip's
        // motion, with 304.8 as the least.
        const float speed = BallSpeed(ball, false);
        Ball_Release(ball, BALL_STATE_LOOSE);
        Game_OnBallTouched(actor);
        // The ball is thrown at the defender whose clip carries the throw-off token, the first
        // being asked before the second; without such a token it goes at the second.
        COURT_ACTOR* target = r->second;
        for (COURT_ACTOR* d : {r->first, r->second}) {
            const ANM_CLIP* clip = Usable(d) ? ClipOf(d) : nullptr;
            if (clip != nullptr && Anm_FindClipToken(clip, kTokenThrowOff) != nullptr) {
                target = d;
                break;
            }
        }
        VECTOR4 from{};
        Ball_GetPosition(ball, &from);
        // The row's heading offset turns the throw away from the straight line to the defender,
        // with its sign already set for a mirrored clip.
        const int32_t heading = (Usable(target) ? HeadingTo(from, At(target)) : Anm_GetActorFacing(actor)) + r->headingOffset;
        ThrowBall(ball, heading, speed > kThrowOffSpeed ? speed : kThrowOffSpeed, 0.0f);
        ClearContactFlags(r);
        return;
    }
    COURT_ACTOR* receiver = r->receiver;
    if (receiver == nullptr) return;
    VECTOR4 from{};
    Ball_GetPosition(ball, &from);
    Ball_Release(ball, BALL_STATE_PASSED);
    ball->passReceiver = receiver;
    ball->passArrivalTime = r->catchTime;
    ball->passTarget = r->catchPoint;
    ball->passStyle = r->passKind;
    // The flight takes what is left until the planned catch, so a release a little early or late
    // still arrives with the receiver's clip: with the catch at 12.4 and the release at 12.0 it is
    // 0.4. The floor of a sixtieth of a second keeps a late release from asking for a flight of
    // zero or less.
    float left = r->catchTime - Gameplay_GetTime();
    if (!(left > kShortestFlight)) left = kShortestFlight;
    Mvs_SetPassTouchFilter(actor, receiver, &r->catchPoint, left);
    if (ball->physics != nullptr) {
        if (r->passKind == 1) {
            Throw_BouncePassTo(ball->physics, &r->catchPoint, left);
        } else {
            Throw_LaunchInTime(ball->physics, &r->catchPoint, left, 1);
        }
    }
    Ball_SetOwner(actor, ball);
    EVT_Pass(actor, receiver, ball, r->passKind, &r->catchPoint, 0, 0, 0, 0);
    ClearContactFlags(r);
}

void Mvs_DoubleTeamStrip(COURT_ACTOR* actor)
{
    DOUBLE_TEAM_RECORD* r = LiveRecordOf(actor);
    BALL_RECORD* ball = Usable(actor) ? Actor_GetHeldBall(actor) : nullptr;
    if (r == nullptr || ball == nullptr) return;
    // Stays 0 away from the basket, which sends the ball straight along the stripper's facing.
    // Within 914.4 the ball goes off to one side, left or right with equal chance.
    float spread = 0.0f;
    if (FlatDistance(At(actor), AttackedBasket(actor)) <= kStripNearBasket) {
        VECTOR4 open{};
        spread = 0.25f * AI_PlanLooseBall(&open, actor, 0.45f);
        if (Rand_GlobalNextFloat() < 0.5f) spread = -spread;
    }
    // A stripped ball is loose, knocked away from the handler, not a shot: it can neither score
    // nor count as an attempt.
    Ball_Release(ball, BALL_STATE_LOOSE);
    // The first defender counts as the one who touched the ball; the actor whose token runs stands
    // in if he is not usable.
    COURT_ACTOR* stripper = Usable(r->first) ? r->first : actor;
    Game_OnBallTouched(stripper);
    // Spread 0 to 1 maps to 0 to 90 degrees either way: 0.2 gives 3277, about 18 degrees.
    const int32_t away = Anm_GetActorFacing(stripper) + static_cast<int32_t>(std::lround(Clamp01(std::fabs(spread)) * 16384.0f)) *
                                                           (spread < 0.0f ? -1 : 1);
    ThrowBall(ball, away, kStripSpeed, kStripLift);
    ClearContactFlags(r);
    // A strip is looked at for a foul about half the time, and only then do rating 11 and the
    // slider decide, so the real chance is about half the computed one.
    if (Rand_GlobalNextFloat() < 0.5f && Usable(r->first)) {
        const float chance = AI_EvalCurve(&kDoubleTeamStripFoulCurve, R(r->first, 11)) * Slider01(Game_GetFoulSlider());
        if (Game_RollChance(r->first, kFoulStrip, chance)) EVT_ShootingFoul(r->first, r->handler, 0);
    }
}

// Run by a defender, this takes the ball out of the handler's hands unless the foul roll succeeds,
// in which case the ball stays where it is. More taps raise the foul chance through the tap curve.
void Mvs_DoubleTeamTake(COURT_ACTOR* actor)
{
    DOUBLE_TEAM_RECORD* r = LiveRecordOf(actor);
    if (r == nullptr || actor == r->handler || !Usable(r->handler)) return;
    COURT_ACTOR* h = r->handler;
    BALL_RECORD* ball = Actor_GetHeldBall(h);
    if (ball == nullptr) return;
    const float chance = FoulChance(h, actor, 1.0f) * AI_EvalCurve(&kDoubleTeamTapCurve, static_cast<float>(g_dt.state.taps));
    if (Game_RollChance(actor, kFoulReachIn, chance)) {
        EVT_FoulKind14(h, actor);
        return;
    }
    Ball_Release(ball, BALL_STATE_LOOSE);
    // Names the trapped handler as the last holder before the ball goes to the defender.
    ball->lastHolder = h;
    Ball_GiveTo(ball, actor);
}

// May run on any participant, since it works on the record's handler. A handler clip with flag
// 0x400 throws the ball out along his facing plus the offset; otherwise the ball just drops with
// the speed it has.
void Mvs_DoubleTeamRelease(COURT_ACTOR* actor)
{
    DOUBLE_TEAM_RECORD* r = LiveRecordOf(actor);
    if (r == nullptr || !Usable(r->handler)) return;
    COURT_ACTOR* h = r->handler;
    BALL_RECORD* ball = Actor_GetHeldBall(h);
    if (ball == nullptr) return;
    if (Mvs_IsClipFlag400(h)) {
        // Only the horizontal part is taken, because the throw below has no lift; it is raised to
        // 243.84 if slower.
        const float speed = BallSpeed(ball, true);
        Ball_Release(ball, BALL_STATE_LOOSE);
        ThrowBall(ball, Anm_GetActorFacing(h) + r->headingOffset, speed > kReleaseSpeed ? speed : kReleaseSpeed, 0.0f);
        EVT_BallTouched(ball, h);
    } else {
        Ball_Release(ball, BALL_STATE_LOOSE);
        Game_OnBallTouched(h);
        VECTOR4 v{};
        Ball_GetVelocity(ball, &v);
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // Scales all three components alike, so the direction is kept: 1219.2 is halved to 609.6.
        // Slower balls are left as they are.
        if (speed > kDropSpeedCap) {
            const float k = kDropSpeedCap / speed;
            const VECTOR4 capped = {v.x * k, v.y * k, v.z * k, 0.0f};
            Mvs_SetBallVelocity(ball, &capped);
        }
    }
    ClearContactFlags(r);
}

// Ends the hold with a whistle either way: a reach-in foul at half the share used for a take,
// otherwise a held ball between handler and defender. The handler's own token does nothing here.
void Mvs_DoubleTeamHoldCall(COURT_ACTOR* actor)
{
    DOUBLE_TEAM_RECORD* r = LiveRecordOf(actor);
    if (r == nullptr || actor == r->handler || !Usable(r->handler)) return;
    if (Game_RollChance(actor, kFoulReachIn, FoulChance(r->handler, actor, 0.5f))) {
        EVT_FoulKind14(r->handler, actor);
    } else {
        Game_OnHeldBall(r->handler, actor);
    }
}
