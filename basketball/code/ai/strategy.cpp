/*
 * Picks late-game plans for both teams from the score margin and the clocks, and gives a team's
 * players their jobs around a shot: crash the boards, hold a balance spot or get back. A team's
 * plan is a pointer into the constant tables, kept in its play block. Strategy_UpdateBoth sets
 * both pointers afresh, while Strategy_Update changes them just for urgent rows and turns the
 * defence's code into fouling or double-team requests. ShotRole_Assign fills a shared role table
 * that ShotRole_Start later reads to start each player's behaviour, so it has to run first. The
 * state read through Strategy_GetState is a copy, as old as the last Strategy_RefreshState.
 */
#include "basketball/code/ai/strategy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/shotrolebhv.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill.h"

using namespace teamplay;

namespace {

enum : uint32_t {
    DRILL_FLAG_OFFENCE = 0x100,
    DRILL_FLAG_NO_CRASH = 0x8000,
};
constexpr uint32_t kFoulBannerText = 0xbe75dd4bu;
constexpr float kExcludedDistance = 15240.0f;

// margin, clock (s), re-check, code, tempo
const STRATEGY_OFFENCE_ROW kLateOffence[] = {
    {1, 99, 0.0f, 24.0f, 0, 1, -1.0f},    {1, 3, 0.0f, 35.0f, 0, 2, 1.0f},      {1, 6, 0.0f, 60.0f, 0, 3, -1.0f},
    {1, 3, 0.0f, 120.0f, 0, 0, -1.0f},    {4, 99, 0.0f, 120.0f, 0, 0, -0.5f},   {-2, 0, 0.0f, 30.0f, 0, 2, 1.0f},
    {-2, 0, 20.0f, 60.0f, 0, 3, 0.0f},    {-3, -3, 0.0f, 12.0f, 0, 4, 1.0f},    {-3, -3, 0.0f, 8.0f, 1, 4, 1.0f},
    {-3, -3, 0.0f, 24.0f, 0, 5, 1.0f},    {-6, -4, 0.0f, 35.0f, 0, 5, 1.0f},    {-10, -3, 0.0f, 60.0f, 0, 3, 1.0f},
    {-10, -5, 0.0f, 90.0f, 0, 3, 1.0f},   {-99, -7, 0.0f, 120.0f, 0, 0, 1.0f},
};
// Strategy_FindOffenseRow has this count written in as its loop limit, so a row added or removed
// must change both.
static_assert(sizeof(kLateOffence) / sizeof(kLateOffence[0]) == 14);
// Before period 4 this one row applies in the last 24 seconds of the game clock. Earlier than that
// nothing matches and the mode reads 0.
const STRATEGY_OFFENCE_ROW kEarlyOffence[] = {{-99, 99, 0.0f, 24.0f, 0, 2, 0.0f}};

// margin, clock (s), spread limit, code, second, pressure
const STRATEGY_DEFENCE_ROW kLateDefence[] = {
    {-3, -1, 1.0f, 12.0f, 4.0f, 4, 14, 1.0f}, {-3, -1, 1.0f, 28.0f, 4.0f, 3, 14, 1.0f}, {-6, -4, 5.0f, 20.0f, 0.0f, 4, 14, 1.0f},
    {-6, -4, 20.0f, 35.0f, 0.0f, 3, 14, 1.0f}, {-10, -7, 0.0f, 90.0f, 0.0f, 2, 14, 1.0f}, {-10, 0, 1.0f, 120.0f, 0.0f, 0, 1, 1.0f},
    {3, 3, 0.0f, 15.0f, 0.0f, 1, 1, 1.0f},
};
static_assert(sizeof(kLateDefence) / sizeof(kLateDefence[0]) == 7);

struct SHOT_ROLE_ROW {
    float threshold;
    int32_t crashers;
    int32_t balance;
};
// Ordered from the highest threshold down, because the first one strictly below the team's value
// wins: 0.5 gives 3 crashers and 1 balance player, exactly 0.75 still falls to the second row. No
// balance count may exceed 3, the size of the array in ShotRole_Assign.
const SHOT_ROLE_ROW kShotRoleRows[] = {{0.75f, 4, 1}, {0.333f, 3, 1}, {0.167f, 3, 2}, {0.0f, 2, 3}};
const CURVE_KEY kSureCrash[3] = {{0.0f, 182.88f}, {0.5f, 228.6f}, {1.0f, 335.28f}};
const CURVE_KEY kNoCrash[3] = {{0.0f, 274.32f}, {0.5f, 381.0f}, {1.0f, 609.6f}};
const CURVE_KEY kLateCrash[3] = {{0.0f, 0.1f}, {0.5f, 0.33f}, {1.0f, 0.9f}};

// Indexed by id minus 1, with no record of the team, so it holds the roles of the team assigned
// last.
int32_t g_roles[5];
int32_t g_state = 4;  // the defending side's strategy code once the frames run

GAME_STATE& G() { return *Game_GetState(); }

bool Blocked()
{
    const int32_t type = Game_GetGameType();
    return type == 7 || type == 8 || Drill_IsActive();
}

// Finds the row by the address of its code field, not by the code's value, since several rows
// share a code. A pointer from outside the two tables gives null.
const STRATEGY_OFFENCE_ROW* OffenceRowOf(const int32_t* code)
{
    if (code == nullptr) return nullptr;
    for (const STRATEGY_OFFENCE_ROW& r : kLateOffence)
        if (&r.code == code) return &r;
    return &kEarlyOffence[0].code == code ? &kEarlyOffence[0] : nullptr;
}

const STRATEGY_DEFENCE_ROW* DefenceRowOf(const int32_t* code)
{
    if (code == nullptr) return nullptr;
    for (const STRATEGY_DEFENCE_ROW& r : kLateDefence)
        if (&r.code == code) return &r;
    return nullptr;
}

// Insertion sort, ascending, that moves the players along with their keys. Equal keys keep their
// order. ShotRole_Assign also uses it with x positions as keys.
void SortByDistance(COURT_ACTOR** players, float* d, int32_t n)
{
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && d[j] < d[j - 1]; --j) {
            std::swap(d[j], d[j - 1]);
            std::swap(players[j], players[j - 1]);
        }
}

// Gives a writable role. An id outside 1-5 gets a shared dummy that is zeroed on each call, so a
// write to it never reaches the table or a later lookup.
int32_t& RoleOf(COURT_ACTOR* a)
{
    static int32_t none;
    const int32_t id = Id(a);
    if (id < 1 || id > 5) {
        none = 0;
        return none;
    }
    return g_roles[id - 1];
}

}  // namespace

// 0 means either no row or a row whose code is 0. Strategy_GetOffenceRow tells the two apart.
int32_t Strategy_GetOffenseMode(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    return b != nullptr && b->offenceRow != nullptr ? *b->offenceRow : 0;
}

int32_t Strategy_GetDefenseMode(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    return b != nullptr && b->defenceRow != nullptr ? *b->defenceRow : 0;
}

const STRATEGY_OFFENCE_ROW* Strategy_GetOffenceRow(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    return b != nullptr ? OffenceRowOf(b->offenceRow) : nullptr;
}

const STRATEGY_DEFENCE_ROW* Strategy_GetDefenceRow(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    return b != nullptr ? DefenceRowOf(b->defenceRow) : nullptr;
}

// The early row also gives 0, the same as the first late row, so the index alone doesn't tell
// which table it came from.
int32_t Strategy_OffenceRowIndex(const int32_t* code)
{
    const STRATEGY_OFFENCE_ROW* r = OffenceRowOf(code);
    if (r == nullptr) return -1;
    return r == &kEarlyOffence[0] ? 0 : static_cast<int32_t>(r - kLateOffence);
}

int32_t Strategy_DefenceRowIndex(const int32_t* code)
{
    const STRATEGY_DEFENCE_ROW* r = DefenceRowOf(code);
    return r != nullptr ? static_cast<int32_t>(r - kLateDefence) : -1;
}

const int32_t* Strategy_FindDefenseRow(TEAM_AI_RECORD* team)
{
    if (team == nullptr || Game_GetPeriod() < 4) return nullptr;
    const float clock = Game_GetGameClock();
    // Game time that would be left if the offence ran out the shot clock.
    const float spread = clock - Game_GetShotClockValue();
    const int32_t m = Game_GetScoreMargin(team);
    // The first match wins, so row order is priority. Down 2 with 25 s left and 22 on the shot
    // clock, the spread is 3 and the second row gives code 3. With 20 on the shot clock the spread
    // of 5 breaks its limit of 4, and the search falls through to the row with code 0.
    for (const STRATEGY_DEFENCE_ROW& r : kLateDefence) {
        if (m < r.minMargin || m > r.maxMargin || clock < r.minClock || clock > r.maxClock) continue;
        // A limit of 0 means the row has none.
        if (r.spreadLimit > 0.0f && spread > r.spreadLimit) continue;
        return &r.code;
    }
    return nullptr;
}

const int32_t* Strategy_FindOffenseRow(TEAM_AI_RECORD* team, int32_t recheck, int32_t* looked)
{
    if (looked != nullptr) *looked = 0;
    if (team == nullptr) return nullptr;
    const float clock = Game_GetGameClock();
    const float possession = Game_GetShotClockValue();
    const int32_t m = Game_GetScoreMargin(team);
    const bool late = Game_GetPeriod() >= 4;
    const STRATEGY_OFFENCE_ROW* rows = late ? kLateOffence : kEarlyOffence;
    const int32_t count = late ? 14 : 1;
    for (int32_t i = 0; i < count; ++i) {
        const STRATEGY_OFFENCE_ROW& r = rows[i];
        // Counts rows examined, including skipped ones and the match itself.
        if (looked != nullptr) ++*looked;
        // A pass sees just its own kind of row: the ordinary pass skips re-check rows and the
        // re-check pass skips ordinary ones.
        if ((r.recheck != 0) != (recheck != 0)) continue;
        if (m < r.minMargin || m > r.maxMargin || clock < r.minClock || clock > r.maxClock) continue;
        // Code 1 needs a shot clock that lasts to the end of the game clock. Up 2 with 20 s left
        // and 14 on the shot clock, this row is passed over and the next one gives code 2.
        if (r.code == 1 && possession < clock) continue;
        return &r.code;
    }
    return nullptr;
}

void Strategy_UpdateBoth()
{
    if (Blocked()) return;
    TEAM_AI_RECORD* offence = G().offence;
    if (offence == nullptr) return;
    TEAM_PLAY_STATE* ob = TeamPlay_GetBlock(offence);
    TEAM_PLAY_STATE* db = TeamPlay_GetBlock(offence->opponent);
    // Stored even when null, so a plan that no longer fits is dropped here, unlike in
    // Strategy_Update.
    if (db != nullptr) db->defenceRow = Strategy_FindDefenseRow(offence->opponent);
    if (ob != nullptr) ob->offenceRow = Strategy_FindOffenseRow(offence, 0);
}

int32_t Strategy_IsPoorShooterTarget(COURT_ACTOR* holder)
{
    TEAM_AI_RECORD* defence = G().defence;
    // Once the defence is fouling this stays true, so under code 3 a pass to a better-rated player
    // doesn't call the fouling off.
    if (Defense_IsFouling(defence)) return 1;
    return holder != nullptr && Rating(holder, 3) < 71 ? 1 : 0;
}

void Strategy_Update()
{
    if (Blocked()) return;
    TEAM_AI_RECORD* offence = G().offence;
    if (offence == nullptr) return;
    TEAM_AI_RECORD* defence = offence->opponent;
    TEAM_PLAY_STATE* ob = TeamPlay_GetBlock(offence);
    TEAM_PLAY_STATE* db = TeamPlay_GetBlock(defence);
    if (ob == nullptr || db == nullptr) return;
    // Finding nothing keeps the current row. The only re-check row is for a team down exactly 3
    // with 8 s or less left, from period 4 on.
    if (const int32_t* row = Strategy_FindOffenseRow(offence, 1)) ob->offenceRow = row;
    // Only code 4 is taken over between full updates. A team down 2 that got code 3 at 25 s moves
    // to code 4 once the clock is at 12 s or less, if the spread still fits, and any other result
    // leaves the old row in place.
    if (const int32_t* row = Strategy_FindDefenseRow(defence); row != nullptr && *row == 4) db->defenceRow = row;
    const bool defenceUser = (db->flags & (TEAM_PLAY_HAS_USER | TEAM_PLAY_SPECIAL_TEST)) != 0;
    // The rows above are already updated at this point; only the fouling and double-team actions
    // are left to the user.
    if (TeamPlay_GetTeamOption12(defence) && defenceUser) return;
    const int32_t code = Strategy_GetDefenseMode(defence);
    COURT_ACTOR* holder = Holder();
    if (code == 4 || (code == 3 && holder != nullptr && Strategy_IsPoorShooterTarget(holder))) {
        // Limits the start call and the banner to updates where the team isn't fouling yet.
        if (!Defense_IsFouling(defence)) {
            Defense_StartFouling(defence, nullptr);
            EVT_ShowCallBanner(defence, kFoulBannerText, 0);
        }
        if (!defenceUser) DoubleTeam_SetRequest(0);
    } else if (!defenceUser) {
        Defense_StopFouling(defence);
        DoubleTeam_SetRequest(code == 3 && holder != nullptr ? 1 : 0);
    }
}

// ---- Shot roles ----

void ShotRole_Clear()
{
    for (int32_t& r : g_roles) r = SHOT_ROLE_NONE;
}

int32_t ShotRole_Get(int32_t id) { return id >= 1 && id <= 5 ? g_roles[id - 1] : 0; }

int32_t ShotRole_IsCrashing(COURT_ACTOR* player)
{
    const int32_t r = ShotRole_Get(Id(player));
    return r == SHOT_ROLE_CRASH || r == SHOT_ROLE_CRASH_SOFT ? 1 : 0;
}

void ShotRole_Assign(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    const float c = TeamTendency_GetC(team);
    // Clears the whole table first, so roles from an earlier assignment can't survive any of the
    // early returns below.
    ShotRole_Clear();
    if (GameSettings_GetWords()->oneOnOneWord != 0) {
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) RoleOf(a) = SHOT_ROLE_CRASH;
        return;
    }
    if (Game_GetPhase() == PHASE_FREE_THROWS || Game_GetPhase() == PHASE_FREE_THROW) {
        COURT_ACTOR* shooter = G().call.player;
        const bool late = Game_GetPeriod() >= 4 && std::abs(Game_GetScoreMargin(team)) <= 5 && Game_GetGameClock() < 180.0f;
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
            if (a == shooter) {
                // The shooter goes for his own miss just in a close finish: period 4 or later, a
                // margin of at most 5 and under 180 s left.
                RoleOf(a) = late ? SHOT_ROLE_CRASH : SHOT_ROLE_NONE;
            } else {
                RoleOf(a) = Bhv_CrashTest(a) ? SHOT_ROLE_CRASH : SHOT_ROLE_GET_BACK;
            }
        }
        return;
    }
    COURT_ACTOR* players[5];
    float d[5];
    int32_t n = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && n < 5; a = NextOnTeam(a)) {
        // Get back is the default, and the crash loop below uses it as the mark of a player still
        // without a job.
        RoleOf(a) = SHOT_ROLE_GET_BACK;
        players[n++] = a;
    }
    const SHOT_ROLE_ROW* row = &kShotRoleRows[3];
    for (const SHOT_ROLE_ROW& r : kShotRoleRows) {
        if (r.threshold < c) {
            row = &r;
            break;
        }
    }
    const int32_t direction = Direction(team);
    if (GameSettings_GetWords()->checkBallWord == 0) {
        // Balance players are those nearest the team's own basket, the one opposite to its attack.
        // They are then ordered by x so each takes the spot on his side: the lowest x gets spot 2,
        // the highest spot 0, and a lone player the middle spot 1.
        VECTOR4 own{};
        TeamPlay_GetBasketPos(&own, -direction);
        for (int32_t i = 0; i < n; ++i) d[i] = Excluded(players[i]) ? kExcludedDistance * kExcludedDistance : DistSqXZ(Pos(players[i]), own);
        SortByDistance(players, d, n);
        const int32_t k = std::min(row->balance, n);
        COURT_ACTOR* byX[3];
        float xs[3];
        for (int32_t i = 0; i < k; ++i) {
            byX[i] = players[i];
            xs[i] = Pos(players[i]).x;
        }
        SortByDistance(byX, xs, k);
        if (k == 1) RoleOf(byX[0]) = SHOT_ROLE_BALANCE_0 + 1;
        if (k == 2) {
            RoleOf(byX[0]) = SHOT_ROLE_BALANCE_0 + 2;
            RoleOf(byX[1]) = SHOT_ROLE_BALANCE_0;
        }
        if (k == 3) {
            RoleOf(byX[0]) = SHOT_ROLE_BALANCE_0 + 2;
            RoleOf(byX[1]) = SHOT_ROLE_BALANCE_0 + 1;
            RoleOf(byX[2]) = SHOT_ROLE_BALANCE_0;
        }
    }
    // Balance and get-back roles are already set and stay; only crashing is left out.
    if (Drill_IsActive() && Drill_HasFlags(DRILL_FLAG_NO_CRASH)) return;
    VECTOR4 attacked{};
    TeamPlay_GetBasketPos(&attacked, direction);
    for (int32_t i = 0; i < n; ++i) d[i] = Excluded(players[i]) ? kExcludedDistance : std::sqrt(DistSqXZ(Pos(players[i]), attacked));
    // Sorting again by distance to the attacked basket lets the nearest players use up the crash
    // places first.
    SortByDistance(players, d, n);
    const float sure = Math_InterpolateKeys(kSureCrash, 3, c);
    const float never = Math_InterpolateKeys(kNoCrash, 3, c);
    const float late = Math_InterpolateKeys(kLateCrash, 3, c);
    int32_t crashers = std::min(n, row->crashers);
    for (int32_t i = 0; i < n; ++i) {
        int32_t& role = RoleOf(players[i]);
        if (role != SHOT_ROLE_GET_BACK) continue;
        const float s = d[i];
        if (crashers > 0 && s < sure) {
            role = SHOT_ROLE_CRASH;
            --crashers;
        } else if (crashers > 0 && s < never) {
            // The chance of a full crash falls evenly from 1 at the sure distance to 0 at the
            // outer one. With a team value of 0.5 these are 228.6 and 381, so a player at 304.8
            // has an even chance. A soft crash doesn't use up a place.
            role = Uniform() < 1.0f - (s - sure) / (never - sure) ? SHOT_ROLE_CRASH : SHOT_ROLE_CRASH_SOFT;
            if (role == SHOT_ROLE_CRASH) --crashers;
        } else if (Uniform() < late) {
            role = SHOT_ROLE_CRASH_SOFT;
        }
    }
}

namespace {
// The behaviour side's busy test: a move that will not be left now, or a set play's step on his
// stack (the play keeps him).
bool BusyForShotRole(COURT_ACTOR* player)
{
    return Bhv_IsBusy(player) != 0 || Bhv_HasPlayActionState(player) != 0 || Bhv_HasPlayMoveState(player) != 0;
}
}  // namespace

void ShotRole_Start(COURT_ACTOR* player)
{
    if (player == nullptr || Excluded(player)) return;
    const int32_t role = ShotRole_Get(Id(player));
    // Tested before the clear below, so a player without a role or in the middle of a move keeps
    // his behaviours.
    if (role == SHOT_ROLE_NONE || BusyForShotRole(player)) return;
    Bhv_ClearAll(player);
    switch (role) {
    case SHOT_ROLE_CRASH: Bhv_StartCrashBoards(player, 0, 1, 0); break;
    case SHOT_ROLE_CRASH_SOFT: Bhv_StartCrashBoards(player, 0, 0, 0); break;
    case SHOT_ROLE_GET_BACK: Bhv_StartGetBack(player, 0.0f, 0.0f); break;
    // Any role not named above is taken as a balance role, and its offset from the first one is
    // the spot number.
    default: Bhv_StartFloorBalance(player, role - SHOT_ROLE_BALANCE_0); break;
    }
}

void ShotRole_SendBack(TEAM_AI_RECORD* team, int32_t afterTurnover)
{
    if ((Drill_IsActive() && !Drill_HasFlags(DRILL_FLAG_OFFENCE)) || GameType_Is7Sub4Or5() || GameType_Is7Sub3()) return;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        // Leaves a player already on his way alone, so his delay doesn't start over.
        if (Bhv_IsGettingBack(a)) continue;
        const float delay = afterTurnover ? TeamAI_GetReactionDelay(a) : TeamAI_GetReactionDelayByPosition(a);
        Bhv_StartGetBack(a, delay, 0.4f);
    }
}

// ---- The strategy state ----

void Strategy_Init() { g_state = 4; }

int32_t Strategy_GetState() { return g_state; }

// Copies the defending side's current code, or 0 when no team has the ball. Later row changes
// don't show in Strategy_GetState until this runs again.
void Strategy_RefreshState()
{
    TEAM_AI_RECORD* offence = G().offence;
    g_state = offence != nullptr ? Strategy_GetDefenseMode(offence->opponent) : 0;
}
