/*
 * Starts and runs a steal in which holder and defender play the two halves of one paired clip. An
 * attempt passes a series of gates, rolls the chance, picks the table row whose clip would place
 * the stealer nearest to where he stands, and puts each player into his own locked move. Both
 * moves share one update function, which tells them apart by their descriptor, and one module-wide
 * state, so there is room for a single steal at a time. The rows need their clips bound by name
 * before any steal can start.
 */
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/ai/usercontrol.h"

#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/syncmove.h"

#include <cmath>
#include <cstdio>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/mvs.h"
#include "basketball/code/sliders.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/mvs.h"
#include "common/code/roster/ratingslots.h"

// Runs compares descriptors by address, so victim and stealer need separate objects even though
// their functions are the same.
const MOVE_DESCRIPTOR MoveDesc_TwoPStealVictim = {static_cast<uint32_t>(TWOP_STEAL_VICTIM_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                  Mvs_TwoPStealUpdateFunction, Mvs_DefaultAnimOver,
                                                  Mvs_TwoPStealEndFunction};
const MOVE_DESCRIPTOR MoveDesc_TwoPStealer = {static_cast<uint32_t>(TWOP_STEAL_STEALER_KIND) << MOVE_KIND_SHIFT, nullptr,
                                              Mvs_TwoPStealUpdateFunction, Mvs_DefaultAnimOver, Mvs_TwoPStealEndFunction};

namespace {

// Turns court distances into feet for the comparison with TWOP_SPOT_FEET.
constexpr float kFoot = 12.0f * 2.54f;
constexpr int32_t kAnkleBreakerKind = 0x0A;
constexpr int32_t kUnlockedKind = 0x02;  // a locked holder may still be robbed out of it

// Angles are 16-bit with 65536 to the full circle, so 90 degrees is 16384 and 60 degrees rounds to
// 10923.
inline int32_t Deg(int32_t d) { return static_cast<int32_t>(std::lround(static_cast<double>(d) * 65536.0 / 360.0)); }
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// The smaller angle between two headings, 0 to 32768, correct across the wrap: 65000 and 500
// differ by 64500, which wraps to -1036 and gives 1036.
inline int32_t AbsDiff(int32_t a, int32_t b)
{
    const int32_t d = Signed16(a - b);
    return d < 0 ? -d : d;
}

// Stored rows: side, pair name, rate, start, end, victim escape, stealer release. The paired
// clips come from the moves' clip package; side 1 rows play the mirrored twins.
struct STORED_ROW {
    int32_t side;
    const char* name;
    // In the four times -1 means unset: start becomes 0, end becomes the clip length, no escape
    // keeps the holder in to the end, and no release keeps the stealer aligned throughout.
    float rate, start, end, escape, release;
};

// The array sizes come from constants, so a table with too few rows would still compile, with
// zeroed rows and null names at its end. Keep the constants and the rows in step.
constexpr STORED_ROW kWinMoving[TWOP_WIN_MOVING_ROWS] = {
    {0, "twop_steal_win_run_01", 1.1f, -1, -1, 1.31f, -1},  {0, "twop_steal_win_run_02", 1.1f, -1, -1, 1.0f, -1},
    {0, "twop_steal_win_run_03", 1.1f, -1, -1, 1.65f, -1},  {0, "twop_steal_win_run_04", 1.1f, -1, -1, 0.83f, -1},
    {0, "twop_steal_win_run_05", 1.1f, -1, -1, 0.95f, -1},  {0, "twop_steal_win_run_06", 1.1f, -1, -1, 1.25f, -1},
    {0, "twop_steal_win_run_07", 1.1f, -1, 0.9f, 1.0f, -1}, {0, "twop_steal_win_run_08", 1.1f, -1, 1.5f, 1.0f, -1},
    {0, "twop_steal_win_run_09", 1.1f, -1, -1, 1.4f, -1},   {0, "twop_steal_win_run_10", 1.1f, -1, -1, -1, -1},
    {1, "twop_steal_win_run_01_m", 1.1f, -1, -1, 1.31f, -1},  {1, "twop_steal_win_run_02_m", 1.1f, -1, -1, 1.0f, -1},
    {1, "twop_steal_win_run_03_m", 1.1f, -1, -1, 1.65f, -1},  {1, "twop_steal_win_run_04_m", 1.1f, -1, -1, 0.83f, -1},
    {1, "twop_steal_win_run_05_m", 1.1f, -1, -1, 0.95f, -1},  {1, "twop_steal_win_run_06_m", 1.1f, -1, -1, 1.25f, -1},
    {1, "twop_steal_win_run_07_m", 1.1f, -1, 0.9f, 1.0f, -1}, {1, "twop_steal_win_run_08_m", 1.1f, -1, 1.5f, 1.0f, -1},
    {1, "twop_steal_win_run_09_m", 1.1f, -1, -1, 1.4f, -1},   {1, "twop_steal_win_run_10_m", 1.1f, -1, -1, -1, -1},
};
// Rows 4 to 6 of a side share the moving table's pairs.
constexpr STORED_ROW kWinStanding[TWOP_WIN_STANDING_ROWS] = {
    {0, "twop_steal_win_stand_01", 1.1f, -1, -1, 1.31f, -1}, {0, "twop_steal_win_stand_02", 1.1f, -1, -1, 1.6f, -1},
    {0, "twop_steal_win_stand_03", 1.1f, -1, -1, 1.2f, -1},  {0, "twop_steal_win_run_04", 1.1f, -1, -1, 0.83f, -1},
    {0, "twop_steal_win_run_05", 1.1f, -1, -1, 0.95f, -1},   {0, "twop_steal_win_run_06", 1.1f, -1, -1, 1.25f, -1},
    {0, "twop_steal_win_stand_07", 1.1f, -1, -1, 0.75f, 0.51f},
    {1, "twop_steal_win_stand_01_m", 1.1f, -1, -1, 1.31f, -1}, {1, "twop_steal_win_stand_02_m", 1.1f, -1, -1, 1.6f, -1},
    {1, "twop_steal_win_stand_03_m", 1.1f, -1, -1, 1.2f, -1},  {1, "twop_steal_win_run_04_m", 1.1f, -1, -1, 0.83f, -1},
    {1, "twop_steal_win_run_05_m", 1.1f, -1, -1, 0.95f, -1},   {1, "twop_steal_win_run_06_m", 1.1f, -1, -1, 1.25f, -1},
    {1, "twop_steal_win_stand_07_m", 1.1f, -1, -1, 0.75f, 0.51f},
};
// The side 1 half lists the second and third pairs the other way round.
constexpr STORED_ROW kFailMoving[TWOP_FAIL_MOVING_ROWS] = {
    {0, "twop_steal_fail_run_01", 1.1f, -1, -1, 0.65f, 1.0f},     {0, "twop_steal_fail_run_02", 1.1f, -1, -1, 1.1f, 0.9f},
    {0, "twop_steal_fail_run_03", 1.1f, -1, -1, 1.05f, 1.24f},    {0, "twop_steal_fail_run_04", 1.2f, -1, -1, 0.6f, -1},
    {0, "twop_steal_fail_run_05", 1.1f, -1, 1.285f, 0.6f, -1},    {0, "twop_steal_fail_run_06", 1.1f, -1, 0.988f, 0.6f, 0.97f},
    {0, "twop_steal_fail_run_07", 1.1f, -1, -1, 0.6f, 0.7f},      {0, "twop_steal_fail_run_08", 1.1f, -1, -1, 0.7f, 0.5f},
    {1, "twop_steal_fail_run_01_m", 1.1f, -1, -1, 0.65f, 1.0f},   {1, "twop_steal_fail_run_03_m", 1.1f, -1, -1, 1.05f, 1.24f},
    {1, "twop_steal_fail_run_02_m", 1.1f, -1, -1, 1.1f, 0.9f},    {1, "twop_steal_fail_run_04_m", 1.2f, -1, -1, 0.6f, -1},
    {1, "twop_steal_fail_run_05_m", 1.1f, -1, 1.285f, 0.6f, -1},  {1, "twop_steal_fail_run_06_m", 1.1f, -1, 0.988f, 0.6f, 0.97f},
    {1, "twop_steal_fail_run_07_m", 1.1f, -1, -1, 0.6f, 0.7f},    {1, "twop_steal_fail_run_08_m", 1.1f, -1, -1, 0.7f, 0.5f},
};
// Where escape equals end, as in the first two pairs, VictimUpdate's end test comes first, so the
// holder can leave early only while the ball is clear of the hot spot.
constexpr STORED_ROW kFailStanding[TWOP_FAIL_STANDING_ROWS] = {
    {0, "twop_steal_fail_stand_01", 1.1f, -1, 1.45f, 1.45f, 1.15f},   {0, "twop_steal_fail_stand_02", 1.1f, -1, 1.3f, 1.3f, 0.9f},
    {0, "twop_steal_fail_stand_03", 1.1f, -1, 0.85f, 0.8f, 0.8f},     {1, "twop_steal_fail_stand_01_m", 1.1f, -1, 1.45f, 1.45f, 1.15f},
    {1, "twop_steal_fail_stand_02_m", 1.1f, -1, 1.3f, 1.3f, 0.9f},    {1, "twop_steal_fail_stand_03_m", 1.1f, -1, 0.8f, 0.8f, 0.8f},
};

struct TABLE_INFO {
    const STORED_ROW* rows;
    int32_t count;
};
// Indexed by the same table number as Rows, so the order here must follow the TWOP_TABLE values;
// otherwise one table's names and count would be applied to another's entries.
constexpr TABLE_INFO kTables[TWOP_TABLES] = {
    {kWinMoving, TWOP_WIN_MOVING_ROWS},
    {kWinStanding, TWOP_WIN_STANDING_ROWS},
    {kFailMoving, TWOP_FAIL_MOVING_ROWS},
    {kFailStanding, TWOP_FAIL_STANDING_ROWS},
};

// The working copy of the stored rows, which adds the bound clip pair to each, beside the state
// that both players' updates read and write.
struct TWOP_MODULE {
    TWOP_STEAL_STATE state;
    TWOP_STEAL_ENTRY winMoving[TWOP_WIN_MOVING_ROWS];
    TWOP_STEAL_ENTRY winStanding[TWOP_WIN_STANDING_ROWS];
    TWOP_STEAL_ENTRY failMoving[TWOP_FAIL_MOVING_ROWS];
    TWOP_STEAL_ENTRY failStanding[TWOP_FAIL_STANDING_ROWS];
    bool initialised;
};
TWOP_MODULE g_twop;

TWOP_STEAL_ENTRY* Rows(int32_t table)
{
    switch (table) {
    case TWOP_TABLE_WIN_MOVING: return g_twop.winMoving;
    case TWOP_TABLE_WIN_STANDING: return g_twop.winStanding;
    case TWOP_TABLE_FAIL_MOVING: return g_twop.failMoving;
    case TWOP_TABLE_FAIL_STANDING: return g_twop.failStanding;
    default: return nullptr;
    }
}

// Fills the rows once, on first use. Every pair starts as null, and the row search skips null
// pairs, so no steal starts until one of the binding functions has found clips.
void EnsureInit()
{
    if (g_twop.initialised) return;
    g_twop.initialised = true;
    Mvs_ResetTwoPStealState(&g_twop.state);
    for (int32_t t = 0; t < TWOP_TABLES; ++t) {
        TWOP_STEAL_ENTRY* rows = Rows(t);
        for (int32_t r = 0; r < kTables[t].count; ++r) {
            const STORED_ROW& s = kTables[t].rows[r];
            rows[r] = TWOP_STEAL_ENTRY{s.side, nullptr, s.rate, s.start, s.end, s.escape, s.release, 0};
        }
    }
}

bool Runs(const COURT_ACTOR* a, const MOVE_DESCRIPTOR* d)
{
    return a != nullptr && a->moveState != nullptr && a->moveState->current == d;
}
// Lock and Unlock read moveState without a test, so callers must already know that it is there.
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
void StandUp(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// Without a clip the time reads as 0, so a positive end or release time is not reached.
float ClipTime(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s->time : 0.0f;
}

int32_t MotionMode(COURT_ACTOR* a)
{
    const PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(a);
    return m != nullptr ? m->state : 0;
}

// A player without a game record rates 50, the bottom of the scale. With 50 for all three ratings
// the base chance is 0.5 - 0.25 + 0 = 0.25.
int32_t Rating(COURT_ACTOR* a, int32_t (*get)(PLAYER_GAME_RECORD*))
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    return g != nullptr ? get(g) : 50;
}

ANGLE16 AngleToTargetBasket(const COURT_ACTOR* a)
{
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    return Actor_GetAngleToPoint(a, &basket);
}

// The stealer's chance with the side slider of his team.
float StealChance(COURT_ACTOR* holder, COURT_ACTOR* defender)
{
    float p = Mvs_GetTwoPStealBaseChance(Rating(holder, AI_GetRating07), Rating(defender, AI_GetRating12),
                                         Rating(defender, AI_GetRating20));
    const float adjust = Slider_GetStealChanceAdjust(TeamAI_IsCpuSide(defender->team));
    // A NaN adjustment would pass both comparisons of the clamp below and come out as the chance,
    // so only finite values are added. The base chance has a floor of 0.01, but a negative slider
    // can still bring the result to 0.
    if (std::isfinite(adjust)) p += adjust;
    return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
}

// Lets the holder break out if his requested move belongs to one of two command groups: the first
// goes through the state's own update, the second straight into a shot start. Any other request
// changes nothing and the paired move plays on. The lock comes off before the new move is started.
void EscapeTest(COURT_ACTOR* a)
{
    CONTROL_RECORD* c = a->control;
    if (c == nullptr) return;
    const int32_t m = c->requestedMove;
    if (Ctrl_IsGroupPCommand(m)) {
        Anm_StopPlayerChannels(a);
        Mvs_SetControlRequest(a, m);
        a->moveState->actionCode = MOVE_ACTION_DIRECT;
        Unlock(a);
        Mvs_UpdateStateMove(a);
    } else if (Ctrl_IsGroupSCommand(m)) {
        Mvs_SetControlRequest(a, m);
        Unlock(a);
        Mvs_StartMoveWithParams(a, &MoveDesc_ShotStart, nullptr);
    }
}

// The holder's side ends the steal for both players, since StealerUpdate has no end-time test of
// its own.
void VictimUpdate(COURT_ACTOR* a)
{
    TWOP_STEAL_STATE& s = g_twop.state;
    const float t = ClipTime(a);
    if (t >= s.endTime) {
        // Copied out first because Mvs_TwoPStealEndFunction, the end handler of the holder's move,
        // clears the shared pointer; the stealer could then no longer be stood up.
        COURT_ACTOR* stealer = s.stealer;
        StandUp(a);
        if (Runs(stealer, &MoveDesc_TwoPStealer)) StandUp(stealer);
        return;
    }
    // A row without an escape time keeps the holder in the move to its end.
    if (!(s.victimEscapeTime >= 0.0f)) return;
    if (t >= s.victimEscapeTime) {
        // StealerUpdate adds this turn to the stealer's facing, so he swings round with a holder
        // who steers. It is 0 once the holder has lost the ball.
        s.turn = Actor_GetHeldBall(a) != nullptr ? PlayerMotion_TurnTowardStick(a, 0) : 0;
        EscapeTest(a);
        return;
    }
    // Before his escape time the holder gets out only while the ball is not in the clip's hot spot.
    const DRIBBLE_CONTEXT* context = PlayerMotionDribble_GetContext(a);
    // A missing dribble context counts as the ball being clear of the hot spot.
    if (context != nullptr && context->hotspot != 0) return;
    EscapeTest(a);
}

// What the stealer does depends on who has the ball: nobody in a paired move, and he stands up; he
// himself, and his dribble is ended; the victim, and he stays aligned until his release time,
// after which his stick can break the steal off.
void StealerUpdate(COURT_ACTOR* a)
{
    TWOP_STEAL_STATE& s = g_twop.state;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER ||
        (!Runs(holder, &MoveDesc_TwoPStealVictim) && !Runs(holder, &MoveDesc_TwoPStealer))) {
        StandUp(a);
        return;
    }
    if (holder == a) {
        Mvs_ResetDribbleFlags(a, "Mvs_TwoPStealUpdateFunction", 621);
        Mvs_EndDribble(a, "Mvs_TwoPStealUpdateFunction", 622);
        return;
    }
    if (Runs(holder, &MoveDesc_TwoPStealer)) return;
    const float t = ClipTime(a);
    // A negative release time keeps him aligned for the whole move. The correction is applied only
    // while a horizontal offset remains and its duration has not run out.
    if (s.stealerReleaseTime < 0.0f || t <= s.stealerReleaseTime) {
        if (s.turn != 0) Anm_SetActorFacing(a, static_cast<ANGLE16>((Anm_GetActorFacing(a) + s.turn) & 0xFFFF));
        SyncAnim_UpdatePairAlignment(s.pairAnim, holder, a, &s.align, 1, 1);
        if ((s.align.offset[0] != 0.0f || s.align.offset[2] != 0.0f) && s.align.elapsed < s.align.duration)
            SyncAnim_ApplyPairAlignment(a, &s.align);
    }
    if (s.stealerReleaseTime >= 0.0f && t >= s.stealerReleaseTime) {
        const ANGLE16 g = Motion_GetVelocityHeading(a);
        // With no control record the stick is taken as the current heading, so the difference is 0
        // and the timer never builds up.
        const ANGLE16 stick = a->control != nullptr ? a->control->desiredHeading : g;
        // The stick must stay at least 60 degrees off his path without a break: a single update
        // below that puts the timer back to 0.
        if (AbsDiff(stick, g) >= Deg(60))
            s.stickAwayTime += TimerRoot_LastFrameTime();
        else
            s.stickAwayTime = 0.0f;
        // The checks above leave only a holder who runs the victim move, so standing him up here
        // cannot interrupt some other move.
        if (s.stickAwayTime >= TWOP_STICK_AWAY_TIME) {
            StandUp(a);
            StandUp(holder);
        }
    }
}

}  // namespace

// Takes 0.25 from the holder's base and adds up to 0.3 for the defender. Holder 75 against 70 and
// 80 gives 0.1 - 0.25 + 0.3 * 25 / 45, about 0.017. The best case, holder 50 against an average of
// 95, gives 0.55, so results run from 0.01 to 0.55.
float Mvs_GetTwoPStealBaseChance(int32_t holderRating07, int32_t defenderRating12, int32_t defenderRating20)
{
    // 50 -> 0.5, 75 -> 0.1, 99 -> 0.0 in two straight pieces.
    const float r = static_cast<float>(holderRating07 < 50 ? 50 : (holderRating07 > 99 ? 99 : holderRating07));
    const float base = r <= 75.0f ? 0.5f - 0.4f * (r - 50.0f) / 25.0f : 0.1f - 0.1f * (r - 75.0f) / 24.0f;
    // Integer division drops the half: 70 and 81 average 75.
    int32_t d = (defenderRating12 + defenderRating20) / 2;
    d = d < 50 ? 50 : (d > 95 ? 95 : d);
    float p = base - 0.25f + 0.3f * static_cast<float>(d - 50) / 45.0f;
    return p < 0.01f ? 0.01f : (p > 1.0f ? 1.0f : p);
}

void Mvs_ResetTwoPStealState(TWOP_STEAL_STATE* state)
{
    if (state == nullptr) return;
    *state = TWOP_STEAL_STATE{};
    // The times need -1 because 0 is a real time here: an escape time of 0 would open the escape
    // from the first frame.
    state->victimEscapeTime = -1.0f;
    state->stealerReleaseTime = -1.0f;
    state->rate = 1.0f;
}

int32_t Mvs_IsFlag40000(const MOVE_STATE* state)
{
    return state != nullptr && (state->moveFlags & MOVE_FLAG_NO_TWOP_STEAL) != 0 ? 1 : 0;
}

// Hands out the live state, not a copy, so a caller's change reaches a steal in progress.
TWOP_STEAL_STATE* Mvs_GetTwoPStealState()
{
    EnsureInit();
    return &g_twop.state;
}

TWOP_STEAL_ENTRY* Mvs_GetTwoPStealTable(int32_t table, int32_t* count)
{
    EnsureInit();
    TWOP_STEAL_ENTRY* rows = Rows(table);
    // The row pointer is tested before kTables is indexed, so an unknown table number gives null
    // and a count of 0 instead of a read past the array.
    if (count != nullptr) *count = rows != nullptr ? kTables[table].count : 0;
    return rows;
}

// Looks up every row's pair by its name's hash and returns how many were found. Each call
// overwrites the earlier binding, so a row that this package lacks ends up null and drops out of
// the choice.
int32_t Mvs_BindTwoPStealSets(NAME_HASH package)
{
    EnsureInit();
    int32_t bound = 0;
    for (int32_t t = 0; t < TWOP_TABLES; ++t) {
        TWOP_STEAL_ENTRY* rows = Rows(t);
        for (int32_t r = 0; r < kTables[t].count; ++r) {
            rows[r].pair = Anm_FindClipSet(package, Hash_Narrow(kTables[t].rows[r].name));
            bound += rows[r].pair != nullptr;
        }
    }
    return bound;
}

// Binds with package 0 and also wipes the shared state, which a running steal reads on each
// update, so call it between steals.
void Mvs_TwoPStealInit()
{
    EnsureInit();
    Mvs_ResetTwoPStealState(&g_twop.state);
    for (int32_t t = 0; t < TWOP_TABLES; ++t) {
        TWOP_STEAL_ENTRY* rows = Rows(t);
        for (int32_t r = 0; r < kTables[t].count; ++r)
            rows[r].pair = Anm_FindClipSet(0, Hash_Narrow(kTables[t].rows[r].name));
    }
}

// Returns 1 only if both players were put into the paired moves. The random roll comes after all
// the gates on position, heading and state, so a refused attempt does not use one up; a roll can
// still end in 0, on a low failure rating or with no clip close enough.
int32_t Mvs_TryStartTwoPSteal(COURT_ACTOR* defender)
{
    EnsureInit();
    if (defender == nullptr || defender->moveState == nullptr || defender->control == nullptr) return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder == defender || holder->kind != ACTOR_KIND_PLAYER || holder->moveState == nullptr)
        return 0;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || !Ball_IsHeldBy(ball, holder)) return 0;
    const int32_t mode = MotionMode(holder);
    // These modes rule the steal out at any speed. The test further down also refuses the rest of
    // 3 to 11 when the holder is below the moving speed, so mode 4 passes only on the move.
    if (mode == 3 || mode == 5 || mode == 7 || mode == 9) return 0;
    const CONTROL_RECORD* dc = defender->control;
    // Written as a negated test so that a NaN speed is refused too; the distance test below works
    // the same way.
    if (!(dc->desiredSpeed >= TWOP_MIN_STICK)) return 0;
    const float p = StealChance(holder, defender);
    MOVE_STATE* hs = holder->moveState;
    if ((hs->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0 || Move_ActorKind(holder) == static_cast<uint32_t>(kAnkleBreakerKind) ||
        Game_GetPhase() == PHASE_DEAD_BALL || Mvs_IsFlag40000(hs))
        return 0;
    if ((hs->lock & MOVE_LOCK_LOCKED) != 0 && Move_ActorKind(holder) != static_cast<uint32_t>(kUnlockedKind)) return 0;
    if (!(Actor_GetDistToActor(holder, defender) <= TWOP_MAX_DISTANCE)) return 0;
    const ANGLE16 toHolder = Actor_GetAngleToActor(defender, holder);
    // The defender must both steer toward the holder, within 100 degrees, and face him, within 80.
    if (AbsDiff(dc->desiredHeading, toHolder) > Deg(100)) return 0;
    if (AbsDiff(Anm_GetActorFacing(defender), toHolder) > Deg(80)) return 0;
    VECTOR4 v{};
    const float speed = Motion_GetVelocity(&v, holder);
    const bool moving = speed >= TWOP_MOVING_SPEED;
    if (!moving && mode >= 3 && mode <= 11) return 0;
    const ANGLE16 toBasket = AngleToTargetBasket(holder);
    const ANGLE16 h = Math_Atan2ToAngle(v.x, v.z);
    // The holder's velocity must point roughly at the basket he attacks and agree with his facing.
    // A standing holder passes these tests as well, and then a tighter one on his body heading.
    if (AbsDiff(h, toBasket) > Deg(105)) return 0;
    if (!(AbsDiff(h, Anm_GetActorFacing(holder)) < Deg(70))) return 0;
    if (!moving && AbsDiff(Actor_GetBodyHeading(holder), toBasket) > Deg(30)) return 0;

    TWOP_STEAL_STATE& s = g_twop.state;
    // The first write to the shared state, placed after the gates so that an attempt refused above
    // leaves a running steal untouched.
    Mvs_ResetTwoPStealState(&s);
    // Bit 0x2 of the holder's move flags picks the half of the table: set takes the side 0 rows,
    // clear the mirrored ones.
    const int32_t side = (hs->moveFlags & 0x2u) != 0 ? 0 : 1;
    const int32_t a = toBasket;
    // The pair's heading starts at the basket and turns part of the way to the holder's facing: a
    // share of 0 would aim at the basket, 1 along his facing. The signed offset makes the blend
    // take the shorter way round.
    const float off = static_cast<float>(Signed16(Anm_GetActorFacing(holder) - a)) * 360.0f / 65536.0f;
    const int32_t lead =
        static_cast<int32_t>((a + static_cast<int32_t>(std::lround(off * TWOP_LEAD_FACING_SHARE * 65536.0f / 360.0f))) & 0xFFFF);
    int32_t table;
    if (Rand_Chance(p)) {
        s.success = 1;
        table = moving ? TWOP_TABLE_WIN_MOVING : TWOP_TABLE_WIN_STANDING;
    } else {
        // A lost roll does not always show: if the holder's rating is below the threshold, nothing
        // starts and neither player is moved.
        if (RosterRating_GetClamped(Actor_GetRosterPlayer(holder), TWOP_FAILURE_RATING_ID) < TWOP_FAILURE_RATING) return 0;
        s.success = 0;
        table = moving ? TWOP_TABLE_FAIL_MOVING : TWOP_TABLE_FAIL_STANDING;
    }
    int32_t count = 0;
    const TWOP_STEAL_ENTRY* rows = Mvs_GetTwoPStealTable(table, &count);
    const TWOP_STEAL_ENTRY* best = nullptr;
    // Starting from the limit instead of a huge number makes this the greatest distance allowed as
    // well as the best so far.
    float bestFeet = TWOP_SPOT_FEET;
    VECTOR4 at{}, dp{};
    Actor_GetPosition(holder, &at);
    Actor_GetPosition(defender, &dp);
    for (int32_t r = 0; r < count; ++r) {
        const TWOP_STEAL_ENTRY& row = rows[r];
        // A pair needs a clip for each of the two players, so a set with fewer than two is passed
        // over.
        if (row.side != side || row.pair == nullptr || row.pair->count < 2) continue;
        VECTOR4 spot = at;
        int32_t heading = 0;
        Anm_GetPairedClipPlacement(row.pair, lead, 0.0f, &at, 1, holder->scale, &spot, &heading, nullptr);
        const float feet = std::hypot(dp.x - spot.x, dp.z - spot.z) / kFoot;
        if (feet <= bestFeet) {  // the later of equals
            bestFeet = feet;
            best = &row;
        }
    }
    if (best == nullptr) {
        // Clears the success mark set by the roll, since no steal follows.
        Mvs_ResetTwoPStealState(&s);
        return 0;
    }
    // With no first clip the length is 0 and so is the end time, and the holder's first update
    // ends the steal.
    const float length = Anm_ClipSetClip(best->pair, 0) != nullptr ? Anm_ClipSetClip(best->pair, 0)->duration : 0.0f;
    s.pairAnim = best->pair;
    s.stealerReleaseTime = best->stealerReleaseTime;
    s.victimEscapeTime = best->victimEscapeTime;
    s.turn = 0;
    s.startTime = best->startTime < 0.0f ? 0.0f : (best->startTime > length ? length : best->startTime);
    // The end is capped at the clip length, or the end test might never be met: 1.5 in a clip of
    // 1.2 becomes 1.2, while -1 takes the full length.
    s.endTime = best->endTime > 0.0f ? (best->endTime > length ? length : best->endTime) : length;
    s.rate = best->rate;
    s.rowWord = best->rowWord;
    s.victim = holder;
    s.stealer = defender;
    SyncAnim_StartPair(s.pairAnim, holder, defender, lead, s.startTime, s.rate, &s.align);
    Unlock(holder);
    Mvs_StartMove(holder, &MoveDesc_TwoPStealVictim);
    Unlock(defender);
    Mvs_StartMove(defender, &MoveDesc_TwoPStealer);
    Contact_LinkPair(holder, defender);
    // Locked last, once both moves have started; the Unlock before each start clears a lock left
    // by the earlier move.
    Lock(holder);
    Lock(defender);
    // Counts every steal that starts, won or lost; attempts that returned 0 are not counted.
    if (STEAL_EXPOSURE* e = defender->moveState->stealExposure) {
        StealExposure_CountAttempt(e);
        e->stealWords[0] = 0;
    }
    return 1;
}

void Mvs_TwoPStealUpdateFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    EnsureInit();
    if (Runs(actor, &MoveDesc_TwoPStealVictim))
        VictimUpdate(actor);
    else if (Runs(actor, &MoveDesc_TwoPStealer))
        StealerUpdate(actor);
}

void Mvs_TwoPStealEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    EnsureInit();
    // Whichever player ends first clears both pointers. The stealer's update is not affected, as
    // it takes the holder from the ball and not from this state.
    g_twop.state.victim = nullptr;
    g_twop.state.stealer = nullptr;
    if (CONTACT_RECORD* c = actor->contact) {
        // Undoes the contact setup of the pair: the sphere set is reset, both callbacks and the
        // link between the players go, and the ball contact flag is switched on.
        Contact_ResetSphereSet(actor);
        c->flags &= ~0x10u;
        c->callback = nullptr;
        c->touchCallback = nullptr;
        Contact_ClearChain(actor);
        c->flags |= CONTACT_FLAG_BALL;
    }
    Mvs_DefaultEndMove(actor, incoming);
}
