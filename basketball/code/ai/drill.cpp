/*
 * Runs one practice drill at a time inside a loaded game and answers the gameplay code's questions
 * about it. Drill_Start copies a table row into a single static record and into the game settings,
 * then calls the row's start function, the place where hooks are installed. From then on the
 * dispatchers hand game events to those hooks, as long as the running word in the settings record
 * is set. Drill_End clears that word and several settings, but the record keeps its contents until
 * the next start wipes it. The countdown clock is the exception: Drill_InitGameplay prepares it,
 * and it survives each start.
 */
#include "basketball/code/ai/drill.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gamequeries.h"
#include "core/lib.h"
#include "core/random.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTargetRadii[3] = {304.8f, 548.64f, 762.0f};
// Ring limits in cm, 2 and 4 feet from a target's centre. Both are compared with a strict
// less-than, so a point exactly on a limit belongs to the ring outside it.
constexpr float kRingNear = 60.96f;
constexpr float kRingMid = 121.92f;

DRILL_STATE g_drill;

GAME_SETTINGS_WORDS* Words() { return GameSettings_GetWords(); }
// Returned by reference so that the same helper reads and writes it. The word lives in the
// settings record and not in g_drill, so wiping g_drill does not change whether a drill counts as
// running.
int32_t& RunningWord() { return GameSettings_GetRecord()->drillState; }

// Null when no drill runs, even though g_drill.index still holds the last one. Callers need just
// the one null test.
const DRILL_DESC* Running() { return RunningWord() != 0 ? Drill_GetDesc(g_drill.index) : nullptr; }

// A clock held by a timer above it counts as paused too, so a time-out cannot fire while the
// clock's parent is stopped.
bool TimerPaused(const GAME_TIMER* t) { return (t->flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0; }

TEAM_AI_RECORD* AttackingTeam()
{
    GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->offence : nullptr;
}

// Maps the low 16 bits to a share of a full turn: 0x4000 gives a quarter turn, and 0xffff stays
// just short of a whole one. Higher bits are dropped, so a 64-bit random number can be passed in
// cut down.
float AngleFrom16(uint32_t bits) { return static_cast<float>(bits & 0xffffu) * (2.0f * kPi / 65536.0f); }

}  // namespace

DRILL_STATE* Drill_GetState() { return &g_drill; }

// ---- Lifecycle ----

int32_t Drill_Start(int32_t index, int32_t side)
{
    const DRILL_DESC* d = Drill_GetDesc(index);
    if (d == nullptr) {
        ZQ_WARNING("drill start refused: no drill at that index");
        return 0;
    }
    if (side != 0 && side != 1) {
        ZQ_WARNING("drill start: side held to home");
        side = 0;
    }
    // The clock node may still hang in the game's timer tree; keep its links.
    const GAME_TIMER clock = g_drill.clock;
    // Drops the hooks, pending time-out, flags and scratch words of the previous drill. It has to
    // come before the start function below, which would otherwise lose the hooks it installs.
    std::memset(&g_drill, 0, sizeof g_drill);
    g_drill.clock = clock;
    for (VECTOR4& t : g_drill.targets) t = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};

    GAME_SETTINGS* s = GameSettings_GetRecord();
    // Set before the start function is called, so the queries already answer for the new drill
    // while that function runs.
    RunningWord() = 1;
    g_drill.index = index;
    g_drill.side = side;
    Words()->drillGameOption = 1;
    Words()->oneOnOneWord = 0;
    Words()->checkBallWord = d->checkBall;
    g_drill.ballCount = 1;

    // Kinds 1 to 4 store kind - 1 as the street team size, so kind 3 stores 2. Kind 0 and the
    // remaining kinds choose another sub type and leave the size word alone.
    if (d->kind == 0) {
        s->subType = 2;
    } else if (d->kind >= 1 && d->kind <= 4) {
        s->subType = 0;
        s->streetTeamSize = d->kind - 1;
    } else {
        s->subType = 1;
    }
    // For kind 5 the left-out, possession and stop-rule words stay as they were.
    if (d->kind != 5) Drill_SetupTeams(d, side);

    // These are working copies. The start function and later code may change them through
    // Drill_SetFlags and its companions without touching the constant table.
    g_drill.flags = d->flags;
    g_drill.flags2 = d->flags2;
    // Taken from the table row before the start function runs, so a later change to the free-play
    // bit in g_drill.flags does not reach this word.
    Words()->drillRulesApply = (d->flags & DRILL_RULE_FREE_PLAY) != 0 ? 0 : 1;
    return d->start != nullptr ? d->start() : 0;
}

// Turns the row's first and second team into home and away. With side 0 the first team is home, so
// sizes 3 and 2 leave out 2 home and 3 away players; with side 1 the same row leaves out 3 home
// and 2 away. Sizes must stay within 0-5 or the left-out counts go wrong.
void Drill_SetupTeams(const DRILL_DESC* d, int32_t side)
{
    if (d == nullptr) return;
    GAME_SETTINGS_WORDS* w = Words();
    const int32_t a = d->firstTeamSize, b = d->secondTeamSize;
    const bool defends = d->firstTeamDefends != 0;
    if (side == 0) {
        w->drillLeftOut[0] = 5 - a;
        w->drillLeftOut[1] = 5 - b;
        // Code 2 goes with home attacking first and 1 with away, whichever of them is the first
        // team. The restart word follows from it: if home attacks first it is 0, so home defends
        // the next possession. The other branch keeps the same meaning with the teams swapped, so
        // change both together.
        w->drillOpeningOffence = defends ? 1 : 2;
        w->drillRestartDefence = defends ? 1 : 0;
        w->drillStopRule[0] = d->firstStopRule;
        w->drillStopRule[1] = d->secondStopRule;
    } else {
        w->drillLeftOut[0] = 5 - b;
        w->drillLeftOut[1] = 5 - a;
        w->drillOpeningOffence = defends ? 2 : 1;
        w->drillRestartDefence = defends ? 0 : 1;
        w->drillStopRule[0] = d->secondStopRule;
        w->drillStopRule[1] = d->firstStopRule;
    }
    // The opening-offence code is the starting-possession word the game's first possession reads.
    GameSettings_GetRecord()->halfCourtStartingPossession = w->drillOpeningOffence;
}

int32_t Drill_End()
{
    int32_t result = 0;
    // The end hook runs while the running word is still set, so queries made from it still see the
    // drill. A second call finds the word clear, skips the hook and returns 0.
    if (RunningWord() != 0 && g_drill.hooks.end != nullptr) result = g_drill.hooks.end();
    RunningWord() = 0;
    GAME_SETTINGS_WORDS* w = Words();
    w->checkBallWord = 0;
    w->drillRulesApply = 0;
    w->drillLeftOut[0] = w->drillLeftOut[1] = 0;
    w->drillStopRule[0] = w->drillStopRule[1] = 0;
    GameQuery_SetReturnMenu(nullptr);
    return result;
}

void Drill_InitGameplay()
{
    Timer_Init(&g_drill.clock);
    Timer_LinkInto(&g_drill.clock, nullptr);
    // The clock must count down, because Drill_Update recognises a finished time-out by a time
    // below zero. It stays paused until Drill_SetTimeout arms it.
    g_drill.clock.flags &= ~GAME_TIMER_COUNTS_UP;
    Timer_Pause(&g_drill.clock);
}

void Drill_ShutdownGameplay()
{
    // A clock that was never initialised is still zeroed static memory without the valid bit, so
    // it is not unlinked.
    if ((g_drill.clock.flags & GAME_TIMER_VALID) != 0) Timer_Unlink(&g_drill.clock);
}

int32_t Drill_GetBallCount() { return g_drill.ballCount; }
void Drill_SetBallCount(int32_t count) { g_drill.ballCount = count < 1 ? 1 : count; }

void Drill_Update(float dt)
{
    if (!Drill_IsActive()) return;
    GAME_TIMER* c = &g_drill.clock;
    if ((c->flags & GAME_TIMER_VALID) != 0 && !TimerPaused(c) && c->time < 0.0f) {
        // Paused before the callback and not after it: a callback that arms a new time-out resumes
        // the clock, and a later pause would stop that one.
        Timer_Pause(c);
        if (DRILL_TIMEOUT_FN cb = g_drill.timeout) {
            const int32_t argument = g_drill.timeoutArgument;
            // The slot is emptied before the call for the same reason. Clearing it afterwards
            // would wipe a time-out the callback had just set.
            g_drill.timeout = nullptr;
            g_drill.timeoutArgument = 0;
            cb(argument);
        }
    }
    // Runs after the time-out, so the hook sees whatever the callback changed in the same call.
    if (g_drill.hooks.update != nullptr) g_drill.hooks.update(dt);
}

// ---- Queries ----

int32_t Drill_IsActive() { return RunningWord() != 0 ? 1 : 0; }
// One matching bit of the mask is enough. The running test matters because the flag words keep
// their old bits after Drill_End.
int32_t Drill_HasFlags(uint32_t mask) { return Drill_IsActive() && (g_drill.flags & mask) != 0 ? 1 : 0; }
int32_t Drill_HasFlags2(uint32_t mask) { return Drill_IsActive() && (g_drill.flags2 & mask) != 0 ? 1 : 0; }
int32_t Drill_IsActiveNoFlag100() { return Drill_IsActive() && (g_drill.flags & DRILL_RULE_FREE_PLAY) == 0 ? 1 : 0; }
// The three changers below work on the record whether or not a drill runs. Bits set before
// Drill_Start are lost, since it loads both words from the table again.
void Drill_SetFlags(uint32_t mask) { g_drill.flags |= mask; }
void Drill_ClearFlags(uint32_t mask) { g_drill.flags &= ~mask; }
void Drill_ClearFlags2(uint32_t mask) { g_drill.flags2 &= ~mask; }
int32_t Drill_GetIndex() { return g_drill.index; }

// Returns 0 both for slot 0 and for no running drill, so a caller that must tell them apart has to
// ask Drill_IsActive as well.
int32_t Drill_GetFeaturedSlot()
{
    const DRILL_DESC* d = Running();
    return d != nullptr ? d->featuredSlot : 0;
}

// This and the next three size queries look up the given index in the table, so they also work for
// a drill that is not running. A refused index gives 0.
int32_t Drill_GetFirstTeamSize(int32_t index)
{
    const DRILL_DESC* d = Drill_GetDesc(index);
    return d != nullptr ? d->firstTeamSize : 0;
}
int32_t Drill_GetSecondTeamSize(int32_t index)
{
    const DRILL_DESC* d = Drill_GetDesc(index);
    return d != nullptr ? d->secondTeamSize : 0;
}
// Picks the size by role. If a first team of 3 defends against a second team of 2, the attack size
// is 2 and the defence size 3.
int32_t Drill_GetAttackSize(int32_t index)
{
    const DRILL_DESC* d = Drill_GetDesc(index);
    if (d == nullptr) return 0;
    return d->firstTeamDefends ? d->secondTeamSize : d->firstTeamSize;
}
int32_t Drill_GetDefenceSize(int32_t index)
{
    const DRILL_DESC* d = Drill_GetDesc(index);
    if (d == nullptr) return 0;
    return d->firstTeamDefends ? d->firstTeamSize : d->secondTeamSize;
}

// Any value but 1 means home. The team settings are written again at once, because left-out
// counts, possession and stop rules all depend on the side.
void Drill_SetSide(int32_t side)
{
    g_drill.side = side == 1 ? 1 : 0;
    Drill_SetupTeams(Drill_GetDesc(g_drill.index), g_drill.side);
}

TEAM_AI_RECORD* Drill_GetFirstTeam() { return g_drill.side == 1 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord(); }
int32_t Drill_GetScratchValue() { return g_drill.scratch[1]; }

// The settings words the drill's start wrote, as the game state reads them; Drill_End clears them,
// so no drill running means no rule. A word from bad save data reads as no rule.
int32_t Drill_GetEndRule(const TEAM_AI_RECORD* side)
{
    // The side index selects one of two words, so a team record with any other index is turned
    // away before the array is read.
    if (side == nullptr || side->sideIndex < 0 || side->sideIndex > 1) return 0;
    const int32_t rule = Words()->drillStopRule[side->sideIndex];
    return rule >= 0 && rule <= DRILL_STOP_RULE_MAX ? rule : 0;
}
int32_t Drill_GetSideWord() { return Words()->drillRestartDefence; }

// Arms the drill's single time-out, replacing any that is pending. Drill_Update fires it once, on
// the first call that finds the clock running and below zero.
void Drill_SetTimeout(DRILL_TIMEOUT_FN callback, int32_t argument, float seconds)
{
    // A time-out that cannot be measured (infinite or not a number) never fires.
    if (!std::isfinite(seconds)) {
        g_drill.timeout = nullptr;
        g_drill.timeoutArgument = 0;
        Timer_Pause(&g_drill.clock);
        return;
    }
    g_drill.clock.time = seconds;
    Timer_Resume(&g_drill.clock);
    g_drill.timeout = callback;
    g_drill.timeoutArgument = argument;
}

const char16_t* Drill_GetDescriptionsTable() { return u"drill_descriptions"; }

// ---- Targets ----

void Drill_SetTarget(const VECTOR4* position, int32_t n)
{
    if (position == nullptr || n < 0 || n >= DRILL_TARGETS) {
        ZQ_WARNING("drill target number outside 0-3");
        return;
    }
    g_drill.targets[n] = *position;
}

void Drill_GetTarget(VECTOR4* out, int32_t n)
{
    if (out == nullptr || n < 0 || n >= DRILL_TARGETS) {
        ZQ_WARNING("drill target number outside 0-3");
        return;
    }
    *out = g_drill.targets[n];
}

int32_t Drill_GetCameraPoint(VECTOR4* point)
{
    // A drill played at a spot (a live first target) holds the camera on it; the others leave
    // the camera on the ball.
    if (point == nullptr || !Drill_IsActive() || (g_drill.flags & 1u) == 0) return 0;
    *point = g_drill.targets[0];
    // Targets keep whatever w their setter passed in, so it is forced to 1 here.
    point->w = 1.0f;
    return 1;
}

// Measures along the floor only; height is ignored. A point 60 cm off in x and 80 in z is 100 cm
// away, which gives ring 1. The result 3 means no answer: no drill, a bad number, a null point or
// a target whose flag bit is clear.
int32_t Drill_GetTargetRing(int32_t n, const VECTOR4* position)
{
    if (!Drill_IsActive() || n < 0 || n >= DRILL_TARGETS || position == nullptr) return 3;
    if ((g_drill.flags & (1u << n)) == 0) return 3;
    const float dx = position->x - g_drill.targets[n].x, dz = position->z - g_drill.targets[n].z;
    const float d = std::sqrt(dx * dx + dz * dz);
    return d < kRingNear ? 0 : d < kRingMid ? 1 : 2;
}

int32_t Drill_GetBallTargetRing(int32_t n)
{
    VECTOR4 at{};
    if (Ball_GetGameBall() == nullptr) return 3;
    Ball_GetGameBallPosition(&at);
    return Drill_GetTargetRing(n, &at);
}

int32_t Drill_GetShotStartRing(int32_t target)
{
    if (target < 0 || target > 2) return 3;
    // Looks in the current possession only, so a shot from an earlier one is not reported.
    const GAME_EVENT* e = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SHOT_START);
    if (e == nullptr) return 3;
    // The event's value packs a two-bit ring for each target from bit 3 up: bits 3-4 for target 0,
    // 5-6 for target 1 and 7-8 for target 2. A value of 0x90 gives rings 2, 0 and 1. Whatever
    // posts the event must keep this layout.
    return (static_cast<uint32_t>(e->value) >> (3 + 2 * target)) & 3u;
}

// Writes three entries, so zones needs room for that many. A null position fills them with 3.
void Drill_GetCourtZones(const VECTOR4* position, int32_t* zones)
{
    if (zones == nullptr) return;
    for (int32_t n = 0; n < 3; ++n) zones[n] = Drill_GetTargetRing(n, position);
}

int32_t Drill_GetMarkerColumn(int32_t participant) { return Drill_GetBallTargetRing(participant); }

// Only x and z are written; the caller's y and w stay. A participant without a target gets the
// court's origin.
void Drill_GetParticipantSpot(VECTOR4* out, int32_t participant)
{
    if (out == nullptr) return;
    VECTOR4 t{};
    if (participant >= 0 && participant < DRILL_TARGETS) t = g_drill.targets[participant];
    out->x = t.x;
    out->z = t.z;
}

// Puts each of targets 0-2 at its fixed distance from the attacked basket, at a random angle, then
// restarts the play. A setup hook must not call this, because Drill_Reset runs the setup hook and
// the two would call each other without end.
void Drill_PlaceTargetsRandomly()
{
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    for (int32_t n = 2; n >= 0; --n) {
        const float a = AngleFrom16(static_cast<uint32_t>(Rand_GlobalNext64()));
        VECTOR4& t = g_drill.targets[n];
        t.x = basket.x + kTargetRadii[n] * std::cos(a);
        // Dropping the sign of the sine keeps the target on one side of the basket, against the
        // attack direction. With direction 1, a quarter turn and three quarters both put target 0
        // at basket.z - 304.8.
        t.z = basket.z - d * kTargetRadii[n] * std::fabs(std::sin(a));
    }
    Drill_Reset();
}

// Draws a new angle for one target but keeps its present distance from the basket: offsets of 300
// and -400 give a radius of 500, which the new spot keeps. Unlike the placing of all three, it
// does not restart the play.
void Drill_MoveTargetKeepRadius(int32_t n)
{
    if (n < 0 || n > 2) return;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    const float a = AngleFrom16(static_cast<uint32_t>(Rand_GlobalNext64()));
    VECTOR4 t{};
    Drill_GetTarget(&t, n);
    const float dx = t.x - basket.x, dz = t.z - basket.z;
    const float r = std::sqrt(dx * dx + dz * dz);
    t.x = basket.x + r * std::cos(a);
    t.z = basket.z - d * r * std::fabs(std::sin(a));
    Drill_SetTarget(&t, n);
}

// ---- Restarts ----

void Drill_GetStartPositions(int32_t team, VECTOR4* out, int32_t* count)
{
    // Zeroed first, so that each early return below reports no positions.
    if (count != nullptr) *count = 0;
    const DRILL_DESC* d = Running();
    if (d == nullptr || out == nullptr) return;
    TEAM_AI_RECORD* attack = AttackingTeam();
    // Without a known offence both teams count as defending and get the second table.
    const bool attacking = attack != nullptr && attack->sideIndex == team;
    // An installed hook replaces the table row's positions altogether. If the hook returns null,
    // nobody is placed and the row's table is not tried.
    const START_POSITIONS* table = nullptr;
    if (attacking)
        table = g_drill.hooks.startPositions1 != nullptr ? g_drill.hooks.startPositions1() : d->firstPositions;
    else
        table = g_drill.hooks.startPositions2 != nullptr ? g_drill.hooks.startPositions2() : d->secondPositions;
    if (table == nullptr) return;
    // A table with no variant or no positions places nobody (r mod 0 is undefined).
    if (table->variants <= 0 || table->count <= 0 || table->positions == nullptr) {
        ZQ_WARNING("drill start table without a variant");
        return;
    }
    // One draw picks the variant for the whole group, so its positions belong together. Each call
    // draws anew, so the two teams' variants are independent.
    const uint64_t r = Rand_GlobalNext64();
    const int32_t v = static_cast<int32_t>(r % static_cast<uint64_t>(table->variants));
    int32_t n = table->count;
    // Protects the caller's array, which needs room for five entries at most. Only the number
    // written is cut; the stride in the loop stays table->count, or later variants would be read
    // from the wrong place.
    if (n > DRILL_MAX_START_POSITIONS) n = DRILL_MAX_START_POSITIONS;
    const float dir = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    for (int32_t i = 0; i < n; ++i) {
        // Groups lie one after another: with a count of 3, variant 2 and i = 1 this reads entry 7.
        VECTOR4 p = table->positions[v * table->count + i];
        // Turning both x and z round is a half turn and not a mirror image, so left and right stay
        // the same as seen by the attacking team. The defence is turned by the same direction.
        p.x *= dir;
        p.z *= dir;
        out[i] = p;
    }
    if (count != nullptr) *count = n;
}

// Just three drills define a focus point. For the others, and when the players or balls needed are
// not found, out keeps the caller's value.
void Drill_GetFocusPoint(VECTOR4* out)
{
    if (out == nullptr || !Drill_IsActive()) return;
    switch (g_drill.index) {
    case 1: {
        VECTOR4 sum{};
        int32_t n = 0;
        // Averages the position of the balls in the list. The limit of 64 ends the walk even if
        // the list were to loop, and n then serves as the divisor.
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr && n < 64; b = b->nextBall, ++n) {
            VECTOR4 p{};
            Ball_GetPosition(b, &p);
            sum.x += p.x;
            sum.y += p.y;
            sum.z += p.z;
        }
        if (n == 0) return;
        *out = VECTOR4{sum.x / n, sum.y / n, sum.z / n, 1.0f};
        return;
    }
    case 5:
        if (COURT_ACTOR* p = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1)) Actor_GetPosition(p, out);
        return;
    case 11: {
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1);
        COURT_ACTOR* b = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 2);
        if (a == nullptr || b == nullptr) return;
        VECTOR4 pa{}, pb{};
        Actor_GetPosition(a, &pa);
        Actor_GetPosition(b, &pb);
        out->x = 0.5f * (pa.x + pb.x);
        // The midpoint between the two players is put on the floor, whatever their heights; w is
        // not written.
        out->y = 0.0f;
        out->z = 0.5f * (pa.z + pb.z);
        return;
    }
    default: return;
    }
}

// Brings the running drill back to the start of a play. The order counts: player state is cleared
// first, then the setup hook runs on clean players, and the matchups are made last.
void Drill_Reset()
{
    if (!Drill_IsActive()) return;
    // A time-out armed for the old play must not fire in the new one. The setup hook below can arm
    // its own.
    g_drill.timeout = nullptr;
    g_drill.timeoutArgument = 0;
    Timer_Pause(&g_drill.clock);
    int32_t guard = 0;
    // The walk stops after 512 actors, so a damaged list cannot hang the game. Actors that are not
    // players are left alone.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 512; a = a->nextActor, ++guard) {
        if (a->kind != ACTOR_KIND_PLAYER) continue;
        if (a->control != nullptr) {
            a->control->flags &= ~0xfffu;
            a->control->secondFlags &= ~0x800u;
        }
        a->flags &= ~0x2u;
        Actor_NotePlaceWritten();
        a->ballMask |= 0x1ffffffu;
    }
    if (g_drill.hooks.setup != nullptr) g_drill.hooks.setup();
    // Both teams get their position matchups before either team's are restored. A drill that
    // arranges its own pairs sets the keep-matchups flag, and then this step is skipped.
    if ((g_drill.flags & DRILL_RULE_KEEP_MATCHUPS) == 0) {
        Defense_AssignPositionMatchups(TeamAI_GetHomeRecord());
        Defense_AssignPositionMatchups(TeamAI_GetAwayRecord());
        Defense_RestoreMatchups(TeamAI_GetHomeRecord());
        Defense_RestoreMatchups(TeamAI_GetAwayRecord());
    }
}

void Drill_SetupOpeningPossession()
{
    const DRILL_DESC* d = Running();
    if (d == nullptr) return;
    TEAM_AI_RECORD* first = Drill_GetFirstTeam();
    // The first team attacks unless the row says it defends; then its opponent does.
    TEAM_AI_RECORD* attacker = d->firstTeamDefends ? (first != nullptr ? first->opponent : nullptr) : first;
    if (attacker == nullptr || attacker->gameState == nullptr) return;
    // The attacker gets direction 1 and the opponent -1, which agrees with start tables written
    // for an attack towards +z.
    attacker->gameState->attackDirection = 1;
    if (attacker->opponent != nullptr && attacker->opponent->gameState != nullptr) attacker->opponent->gameState->attackDirection = -1;
}

// ---- Dispatchers ----

#define DRILL_HOOK(slot) (Drill_IsActive() ? g_drill.hooks.slot : nullptr)

// Like most dispatchers below, this goes through DRILL_HOOK, which yields null when no drill runs.
// Hooks left in the record after Drill_End are therefore not called. Without a hook the result is
// 0.
int32_t Drill_OnBeginLoad(void* item)
{
    if (auto fn = DRILL_HOOK(beginLoad)) return fn(item);
    return 0;
}
void Drill_OnLoaded()
{
    if (auto fn = DRILL_HOOK(loaded)) fn();
}
void Drill_OnUnload(void* item)
{
    if (auto fn = DRILL_HOOK(unload)) fn(item);
}
void Drill_OnDraw(int32_t pass)
{
    if (g_drill.hooks.draw != nullptr) g_drill.hooks.draw(pass);
}

int32_t Drill_OnLivePlay(int32_t phase)
{
    if (!Drill_IsActive()) return 0;
    // Outside free play the drill itself starts the game and shot clocks here, with the whistle
    // unless the second flag word silences it. A free-play drill skips all of this and goes
    // straight to its hook.
    if ((g_drill.flags & DRILL_RULE_FREE_PLAY) == 0) {
        if ((g_drill.flags2 & DRILL_RULE2_NO_WHISTLE) == 0) Cue_PlayByName(u"Ref:Whistle");
        if (GAME_STATE* g = Game_GetState()) {
            Timer_Resume(&g->gameClock);
            Timer_Resume(&g->shotClock);
        }
    }
    if (g_drill.hooks.livePlay != nullptr) return g_drill.hooks.livePlay(phase);
    return 0;
}

void Drill_OnBallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float first, float second)
{
    if (auto fn = DRILL_HOOK(ballReleased)) fn(player, ball, first, second);
}
void Drill_OnShotMade(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    if (auto fn = DRILL_HOOK(shotMade)) fn(shooter, ball);
}
void Drill_OnShotMissed(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    if (auto fn = DRILL_HOOK(shotMissed)) fn(shooter, ball);
}
void Drill_OnBallWon(COURT_ACTOR* holder, int32_t value)
{
    if (auto fn = DRILL_HOOK(ballWon)) fn(holder, value);
}
void Drill_OnPassCaught(COURT_ACTOR* receiver, BALL_RECORD* ball)
{
    if (auto fn = DRILL_HOOK(passCaught)) fn(receiver, ball);
}
void* Drill_OnBallTouched(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (auto fn = DRILL_HOOK(ballTouched)) return fn(player, ball);
    return nullptr;
}
void Drill_OnResetPlay(int32_t stage)
{
    if (auto fn = DRILL_HOOK(resetPlay)) fn(stage);
}
void Drill_OnLobCaught(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (auto fn = DRILL_HOOK(lobCaught)) fn(player, ball);
}
void Drill_OnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (auto fn = DRILL_HOOK(pass)) fn(passer, receiver);
}

void Drill_OnRebound(COURT_ACTOR* player)
{
    if (!Drill_IsActive()) return;
    // Outside free play a rebound gives the ball to the rebounder's team, unless the takeover hook
    // returns 0; no hook means consent. The change is posted before the rebound hook runs.
    if ((g_drill.flags & DRILL_RULE_FREE_PLAY) == 0 && player != nullptr && player->team != nullptr &&
        (g_drill.hooks.allowTakeover == nullptr || g_drill.hooks.allowTakeover(player) != 0))
        EventLog_PostPossessionChange(player->team);
    // The rebound slot: there is no separate loose-ball hook.
    if (g_drill.hooks.rebound != nullptr) g_drill.hooks.rebound(player);
}

// The drill's own measure of time wins; without that hook the ordinary game clock is used.
float Drill_GetTimeLeft()
{
    if (!Drill_IsActive()) return 0.0f;
    if (g_drill.hooks.timeLeft != nullptr) return g_drill.hooks.timeLeft();
    return Game_GetGameClock();
}

void Drill_OnPossessionChanged(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence)
{
    if (auto fn = DRILL_HOOK(possessionChanged)) fn(offence, defence);
}
// Without a hook the kind comes back unchanged, so the caller's own choice stands.
intptr_t Drill_ChooseReceiver(COURT_ACTOR* passer, intptr_t kind)
{
    if (auto fn = DRILL_HOOK(chooseReceiver)) return fn(passer, kind);
    return kind;
}
int32_t Drill_ShouldStopPlay()
{
    if (auto fn = DRILL_HOOK(stopPlay)) return fn();
    return 0;
}
int32_t Drill_IsOver()
{
    if (auto fn = DRILL_HOOK(isOver)) return fn();
    return 0;
}
int32_t Drill_TestEnd(int32_t kind)
{
    (void)kind;  // every check asks the same test
    // The answer is turned round: an isOver of 0 gives 1, meaning play on. With no hook the result
    // is 0, the same as for a drill that is over.
    if (auto fn = DRILL_HOOK(isOver)) return fn() == 0 ? 1 : 0;
    return 0;
}
COURT_ACTOR* Drill_GetRestartHolder(TEAM_AI_RECORD* team)
{
    if (auto fn = DRILL_HOOK(ballGetter)) {
        if (COURT_ACTOR* p = fn(team)) return p;
    }
    // Used both when no hook is set and when the hook names nobody, so a hook may return null to
    // accept the default.
    return team != nullptr ? team->onCourt : nullptr;
}
#undef DRILL_HOOK

// ---- Setters ----
#define DRILL_SETTER(Name, slot, Type) \
    void Drill_Set##Name(Type fn) { g_drill.hooks.slot = fn; }
// Each line makes one function that overwrites its slot; passing null removes the hook. Call them
// from the drill's start function or later, because Drill_Start wipes the slots before calling it.
DRILL_SETTER(BeginLoad, beginLoad, DRILL_ITEM_FN)
DRILL_SETTER(Loaded, loaded, DRILL_VOID_FN)
DRILL_SETTER(Unload, unload, DRILL_ITEM_FN)
DRILL_SETTER(End, end, DRILL_VOID_FN)
DRILL_SETTER(Setup, setup, DRILL_VOID_FN)
DRILL_SETTER(Update, update, DRILL_DT_FN)
DRILL_SETTER(Draw, draw, DRILL_INT_FN)
DRILL_SETTER(LivePlay, livePlay, DRILL_PHASE_FN)
DRILL_SETTER(BallReleased, ballReleased, DRILL_RELEASE_FN)
DRILL_SETTER(ShotMade, shotMade, DRILL_BALL_FN)
DRILL_SETTER(ShotMissed, shotMissed, DRILL_BALL_FN)
DRILL_SETTER(BallWon, ballWon, DRILL_WON_FN)
DRILL_SETTER(PassCaught, passCaught, DRILL_BALL_FN)
DRILL_SETTER(BallTouched, ballTouched, DRILL_TOUCH_FN)
DRILL_SETTER(ResetPlay, resetPlay, DRILL_INT_FN)
DRILL_SETTER(LobCaught, lobCaught, DRILL_BALL_FN)
DRILL_SETTER(Pass, pass, DRILL_PASS_FN)
DRILL_SETTER(Rebound, rebound, DRILL_PLAYER_FN)
DRILL_SETTER(TimeLeft, timeLeft, DRILL_TIME_FN)
DRILL_SETTER(PossessionChanged, possessionChanged, DRILL_TEAMS_FN)
DRILL_SETTER(ChooseReceiver, chooseReceiver, DRILL_RECEIVER_FN)
DRILL_SETTER(StopPlay, stopPlay, DRILL_VOID_FN)
DRILL_SETTER(IsOver, isOver, DRILL_VOID_FN)
DRILL_SETTER(StartPositions1, startPositions1, DRILL_POSITIONS_FN)
DRILL_SETTER(StartPositions2, startPositions2, DRILL_POSITIONS_FN)
DRILL_SETTER(AllowTakeover, allowTakeover, DRILL_TAKEOVER_FN)
DRILL_SETTER(BallGetter, ballGetter, DRILL_GETTER_FN)
DRILL_SETTER(Restart, restart, DRILL_VOID_FN)
#undef DRILL_SETTER

void Drill_InstallQueries() { GameQuery_Get()->isDrillActive = Drill_IsActive; }

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (Drill_InstallQueries(), true);

}  // namespace
