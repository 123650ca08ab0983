/*
 * Directs the actors while play is stopped and hands them back when it resumes. Stoppage_Start,
 * Stoppage_WalkOff and Stoppage_WhistleFormation push small states on the actors' behaviour
 * stacks, as a rule with the players' input locked. The frame pushed last runs first, so the long
 * walk is pushed before the pause and the slowing that come ahead of it. The updates keep their
 * progress in their frame's data words, and the pause also reads the shared g_stop record.
 * Stoppage_End clears the active mark, lifts the lock and removes the formation frames.
 */
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/mascotbhv.h"
#include "basketball/code/ai/sideline.h"

#include <cfloat>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/violations.h"
#include "common/code/arena/stadium.h"
#include "basketball/code/director/gamedirector.h"

using namespace ceremony;

namespace {

// Word offsets into a frame's data. F and V reach the same int words as a float or a four-word
// vector, so a spot at word 0 fills words 0 to 3. Each state numbers its own words, so equal
// values do not clash.
enum : int32_t {
    // Formation spot: d0-d15 the row, d16 arrived, d17 facing reached, d18 gesture done, d20 walk
    // speed, d21 next idle time, d22 skip counter, d23 leave when arrived, d28-d31 the coach point.
    FS_ARRIVED = 16,
    FS_FACED = 17,
    FS_GESTURED = 18,
    FS_SPEED = 20,
    FS_NEXT_IDLE = 21,
    FS_SKIP = 22,
    FS_LEAVE = 23,
    FS_COACH = 28,
    // Pause: d19 the end.
    PS_END = 19,
    // Slow to stop: d0 start, d1 end, d2 start magnitude, d3 end magnitude, d4 angle.
    SS_START = 0,
    SS_END = 1,
    SS_FROM = 2,
    SS_TO = 3,
    SS_ANGLE = 4,
    // Ambient walk: d0-d3 spot, d4 facing, d6-d8 speeds, d9 time, d10 waiting for the reaction.
    AW_SPOT = 0,
    AW_FACING = 4,
    AW_FROM = 7,
    AW_TO = 8,
    AW_TIME = 9,
    AW_WAIT = 10,
    // Exit path: d0 next point.
    EP_NEXT = 0,
    // Reaction: d5 deadline, d10 started, d13 use the default emotion.
    SR_DEADLINE = 5,
    SR_STARTED = 10,
    SR_DEFAULT = 13,
    // Slow down: d0 move started, d4-d7 the spot to face.
    SD_STARTED = 0,
    SD_FACE = 4,
};

// Pause durations, taken in turn; the counter wraps at the table's end.
constexpr float kPauses[] = {1.0f, 0.5f, 0.25f, 1.2f, 0.4f, 1.5f, 0.8f, 0.5f, 0.15f, 0.65f, 0.1f, 0.95f, 0.3f, 0.6f, 1.5f};
constexpr uint32_t kPauseCount = sizeof(kPauses) / sizeof(kPauses[0]);
constexpr float kExtraPause = 2.0f;

// Arrival radius in cm for a formation spot. It lies far below the 243.84 cm at which an arrived
// actor sets off again, so small shoves do not start him walking.
constexpr float kArrive = 42.672f;
constexpr float kReactionWait = 0.5f;  // s a stopped player waits for his reaction to start
constexpr int32_t kFacedWithin = 2731;
// Control flag that Stoppage_LockInput sets and Stoppage_End clears; both must use the same bit or
// the players stay locked.
constexpr uint32_t kLockFlag = 16;

// Placeholder formations: a huddle in front of each bench for the players, bench and coaches, and
// spots for the officials and the court-side actors; every row names a kind 1 to 7.
FORMATION_ROW Row(float x, float z, int32_t facing, int32_t side, int32_t kind)
{
    FORMATION_ROW r{};
    r.position = VECTOR4{x, 0.0f, z, 1.0f};
    r.facing = facing;
    r.side = side;
    r.kind = kind;
    return r;
}

// A huddle holds 14 rows a side: a head coach, five players, seven bench places and an assistant.
// The officials' set holds three referees, six cheerleaders and a mascot. The array sizes must
// grow with these counts.
struct TABLES {
    FORMATION_ROW huddle[28];
    FORMATION_ROW official[10];
    FORMATION_TABLE huddleTable;
    FORMATION_TABLE officialTable;
    // The presentation's choices: the huddle pulled a step nearer the court, and the officials'
    // line moved along the sideline, a step a table.
    FORMATION_ROW team[FORMATION_TEAM_TABLES][28];
    FORMATION_ROW officials[FORMATION_OFFICIAL_TABLES][10];
    FORMATION_TABLE teamTables[FORMATION_TEAM_TABLES];
    FORMATION_TABLE officialTables[FORMATION_OFFICIAL_TABLES];
};

TABLES MakeTables()
{
    TABLES t{};
    int32_t n = 0;
    // Side 1 rows are the same huddle mirrored to the other bench.
    for (int32_t side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        t.huddle[n++] = Row(700.0f, s * 420.0f, 0, side, ACTOR_KIND_HEAD_COACH);
        for (int32_t k = 0; k < 5; ++k) {
            // Five players stand on an arc of 150 cm around the coach, from -0.9 to 0.9 radians.
            // The middle one, k = 2, has angle 0 and stands at x 550, level with the coach in z.
            const float a = -0.9f + 0.45f * static_cast<float>(k);
            t.huddle[n++] = Row(700.0f - 150.0f * std::cos(a), s * (420.0f + 150.0f * std::sin(a)), 0, side, ACTOR_KIND_PLAYER);
        }
        for (int32_t k = 0; k < 7; ++k) t.huddle[n++] = Row(760.0f - 60.0f * static_cast<float>(k % 2), s * (620.0f + 60.0f * static_cast<float>(k)), 0, side, ACTOR_KIND_BENCH);
        t.huddle[n++] = Row(820.0f, s * 300.0f, 0, side, ACTOR_KIND_ASSISTANT_COACH);
    }
    t.huddleTable = FORMATION_TABLE{t.huddle, n};
    int32_t m = 0;
    // Side 2 lets a row serve an actor of either side; the search in Stoppage_PlaceActor accepts
    // it beside the actor's own.
    t.official[m++] = Row(-300.0f, 0.0f, 0x4000, 2, ACTOR_KIND_REFEREE);
    t.official[m++] = Row(-300.0f, 120.0f, 0x4000, 2, ACTOR_KIND_REFEREE);
    t.official[m++] = Row(-300.0f, -120.0f, 0x4000, 2, ACTOR_KIND_REFEREE);
    for (int32_t k = 0; k < 6; ++k) t.official[m++] = Row(-250.0f + 100.0f * static_cast<float>(k), 0.0f, 0, 2, ACTOR_KIND_CHEERLEADER);
    t.official[m++] = Row(0.0f, 300.0f, 0, 2, ACTOR_KIND_MASCOT);
    t.officialTable = FORMATION_TABLE{t.official, m};
    for (int32_t k = 0; k < FORMATION_TEAM_TABLES; ++k) {
        for (int32_t i = 0; i < n; ++i) {
            t.team[k][i] = t.huddle[i];
            t.team[k][i].position.x -= 60.96f * static_cast<float>(k);
        }
        t.teamTables[k] = FORMATION_TABLE{t.team[k], n};
    }
    for (int32_t k = 0; k < FORMATION_OFFICIAL_TABLES; ++k) {
        for (int32_t i = 0; i < m; ++i) {
            t.officials[k][i] = t.official[i];
            t.officials[k][i].position.z += 30.48f * static_cast<float>(k - FORMATION_OFFICIAL_TABLES / 2);
        }
        t.officialTables[k] = FORMATION_TABLE{t.officials[k], m};
    }
    return t;
}

struct STOPPAGE_RECORD {
    int32_t active;
    float startTime;
    float lastEnd;
    uint32_t pauseIndex;
    COURT_ACTOR* pairA[2];
    COURT_ACTOR* pairB[2];
};

// Must stay above g_huddle: globals of one source file are initialised in order, and g_huddle
// copies from this one.
TABLES g_tables = MakeTables();
FORMATION_TABLE g_huddle = g_tables.huddleTable;
// Tables a caller set in place of the presentation's choice (none: the choice holds).
FORMATION_TABLE g_official{};
FORMATION_TABLE g_team{};
STOPPAGE_RECORD g_stop;

// A table set by a caller goes first, then the director's pick. The result is null if the pick is
// out of range; Stoppage_PlaceActor then returns 0 and the actor gets no formation spot.
FORMATION_TABLE* TeamTable()
{
    if (g_team.rows != nullptr) return &g_team;
    const int32_t k = Stoppage_GetTeamTableIndex();
    return k >= 0 ? &g_tables.teamTables[k] : nullptr;
}

FORMATION_TABLE* OfficialTable()
{
    if (g_official.rows != nullptr) return &g_official;
    const int32_t k = Stoppage_GetOfficialTableIndex();
    return k >= 0 ? &g_tables.officialTables[k] : nullptr;
}

bool KindIsFormationKind(int32_t kind) { return kind >= 1 && kind <= FORMATION_KINDS; }

int32_t ActorFormationKind(const COURT_ACTOR* a)
{
    switch (a->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_REFEREE:
    case ACTOR_KIND_HEAD_COACH:
    case ACTOR_KIND_MASCOT: return a->kind;
    case ACTOR_KIND_ASSISTANT_COACH: return 5;
    case ACTOR_KIND_CHEERLEADER: return 6;
    default: return 0;
    }
}

// Whoever is not on the away team counts as side 0, which also covers actors without a team.
int32_t SideOf(const COURT_ACTOR* a) { return a->team == TeamAI_GetAwayRecord() ? 1 : 0; }

// Finds where the head coach of this side stands, so that players can be turned to him. Without a
// table or a matching row it falls back to a fixed point on that side.
VECTOR4 CoachPoint(FORMATION_TABLE* t, int32_t side)
{
    for (int32_t i = 0; t != nullptr && i < t->count; ++i) {
        const FORMATION_ROW& r = t->rows[i];
        if (r.kind == ACTOR_KIND_HEAD_COACH && (r.side == side || r.side == 2)) return r.position;
    }
    return VECTOR4{775.4f, 0.0f, side == 0 ? -420.0f : 420.0f, 1.0f};
}

// -100 puts the last gesture far enough back to pass the 10 s wait in Bhv_TryAmbientGesture even
// at game time 0.
void ResetGestureTimers()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->behaviours != nullptr) a->behaviours->gestureTime = a->behaviours->gestureTime2 = -100.0f;
}

bool IsComputerPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && IsComputer(a); }

}  // namespace

const BHV_STATE Bhv_FormationSpot = {Bhv_FormationSpotUpdate, Bhv_FormationSpotExit, 0, &Bhv_FormationSpot};
const BHV_STATE Bhv_StoppageReaction = {Bhv_StoppageReactionUpdate, nullptr, 0, &Bhv_StoppageReaction};
const BHV_STATE Bhv_StoppagePause = {Bhv_StoppagePauseUpdate, nullptr, 0, &Bhv_StoppagePause};
const BHV_STATE Bhv_SlowToStop = {Bhv_SlowToStopUpdate, Bhv_SlowToStopExit, 0, &Bhv_SlowToStop};
const BHV_STATE Bhv_AmbientWalk = {Bhv_AmbientWalkUpdate, nullptr, 0, &Bhv_AmbientWalk};
const BHV_STATE Bhv_PoseHold = {Bhv_PoseHoldUpdate, Bhv_PoseHoldExit, 0, &Bhv_PoseHold};
const BHV_STATE Bhv_ExitPath = {Bhv_ExitPathUpdate, nullptr, 0, &Bhv_ExitPath};
const BHV_STATE Bhv_SlowDown = {Bhv_SlowDownUpdate, Bhv_SlowDownExit, 0, &Bhv_SlowDown};

// ---- The record ----

void Stoppage_ResetAll()
{
    g_stop = STOPPAGE_RECORD{};
    // Stands for no stoppage having ended yet; Stoppage_WasRecent tests for this exact value.
    g_stop.lastEnd = -FLT_MAX;
}

int32_t Stoppage_IsActive() { return g_stop.active; }
float Stoppage_GetLastEndTime() { return g_stop.lastEnd; }

int32_t Stoppage_WasRecent()
{
    if (g_stop.lastEnd == -FLT_MAX) return 0;
    const float limit = Phase() == PHASE_LIVE ? STOPPAGE_RECENT_LIVE : STOPPAGE_RECENT_OTHER;
    return Gameplay_GetTime() - g_stop.lastEnd < limit ? 1 : 0;
}

float Stoppage_PauseDuration(uint32_t k) { return kPauses[k % kPauseCount]; }
uint32_t Stoppage_GetPauseIndex() { return g_stop.pauseIndex; }

// Null or a table without rows brings back the default. Only the row pointer and count are copied,
// so the rows must outlive their use here, and a stoppage writes its used marks into them.
void Stoppage_SetTables(const FORMATION_TABLE* huddle, const FORMATION_TABLE* team, const FORMATION_TABLE* official)
{
    g_huddle = huddle != nullptr && huddle->rows != nullptr ? *huddle : g_tables.huddleTable;
    g_team = team != nullptr && team->rows != nullptr ? *team : FORMATION_TABLE{};
    g_official = official != nullptr && official->rows != nullptr ? *official : FORMATION_TABLE{};
}

int32_t Stoppage_GetTeamTableIndex()
{
    const int32_t k = Director_GetTeamFormationIndex();
    return k >= 0 && k < FORMATION_TEAM_TABLES ? k : -1;
}

int32_t Stoppage_GetOfficialTableIndex()
{
    const int32_t k = Director_GetOfficialFormationIndex();
    return k >= 0 && k < FORMATION_OFFICIAL_TABLES ? k : -1;
}

// The partner is the next player on his side; the last in that list wraps round to the team's
// first on-court player. Null empties the pair.
void Stoppage_MarkPairA(COURT_ACTOR* p)
{
    g_stop.pairA[0] = p;
    g_stop.pairA[1] = p != nullptr ? (Actor_NextSameSide(p) != nullptr ? Actor_NextSameSide(p) : (p->team != nullptr ? p->team->onCourt : nullptr)) : nullptr;
}
void Stoppage_MarkPairB(COURT_ACTOR* p)
{
    g_stop.pairB[0] = p;
    g_stop.pairB[1] = p != nullptr ? (Actor_NextSameSide(p) != nullptr ? Actor_NextSameSide(p) : (p->team != nullptr ? p->team->onCourt : nullptr)) : nullptr;
}
void Stoppage_ClearPairs()
{
    g_stop.pairA[0] = g_stop.pairA[1] = nullptr;
    g_stop.pairB[0] = g_stop.pairB[1] = nullptr;
}

void Stoppage_LockInput(uint32_t flag)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->control == nullptr) continue;
        a->control->flags |= flag;
        a->control->desiredSpeed = 0.0f;
        a->control->stateBits = 0;
    }
}

// ---- Formations ----

int32_t Stoppage_PlaceActor(FORMATION_TABLE* table, COURT_ACTOR* a, int32_t keepPlaces)
{
    // Takes the first free row of the actor's kind and side, so spots go out in the order of the
    // calls. When none is left it returns 0 before the stack is touched, and the actor carries on
    // with what he was doing.
    if (table == nullptr || table->rows == nullptr || a == nullptr || a->behaviours == nullptr) return 0;
    const int32_t kind = ActorFormationKind(a);
    const int32_t side = SideOf(a);
    FORMATION_ROW* row = nullptr;
    for (int32_t i = 0; i < table->count && row == nullptr; ++i) {
        FORMATION_ROW& r = table->rows[i];
        // A row naming no kind of actor here is skipped.
        if (!KindIsFormationKind(r.kind) || r.used != 0 || r.kind != kind) continue;
        if (r.side != side && r.side != 2) continue;
        row = &r;
    }
    if (row == nullptr) return 0;
    // Keeps the next actor of this kind off the same spot. The mark stays until Stoppage_Start
    // clears the tables.
    row->used = 1;
    VECTOR4 spot = row->position;
    const VECTOR4 coach = CoachPoint(table, side);
    int32_t facing = row->facing;
    // For players and bench the row's facing is an offset from the direction to the coach, so 0
    // looks straight at him. Other kinds take it as an absolute heading.
    if (kind == ACTOR_KIND_PLAYER || kind == ACTOR_KIND_BENCH) facing += AngleTo(spot, coach);
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Bhv_FormationSpot);
    std::memset(f->data, 0, sizeof(f->data));
    // The row goes in whole first, and the spot and worked-out facing are then written over it. In
    // the other order the row's raw facing would win.
    std::memcpy(f->data, row, sizeof(FORMATION_ROW));
    V(f->data, 0) = spot;
    f->data[4] = facing;
    F(f->data, FS_NEXT_IDLE) = 0.0f;
    f->data[FS_SKIP] = row->skip;
    V(f->data, FS_COACH) = coach;
    // At 700 cm a player hurries at 0.9 in the intro, where far is 609.6, but walks at 0.5 in
    // other phases, where it is 1066.8.
    const float far = Phase() == PHASE_INTRO ? 609.6f : 1066.8f;
    const bool distant = DistXZ(Pos(a), spot) > far;
    F(f->data, FS_SPEED) = kind == ACTOR_KIND_PLAYER ? (distant ? 0.9f : 0.5f) : kind == ACTOR_KIND_BENCH ? (distant ? 0.75f : 0.6f) : 0.5f;
    // Sets him on the spot at once and marks him arrived. Returning here skips the slowing and the
    // pause, so the formation state runs right away.
    if (keepPlaces) {
        Motion_PlaceActor(a, 1, spot.x, spot.z);
        Anm_SetActorFacing(a, static_cast<ANGLE16>(facing));
        Mvs_StandActor(a);
        f->data[FS_ARRIVED] = 1;
        return 1;
    }
    // The frames run in reverse of the pushes: the pause, the slowing, the ball holder's
    // slow-down, then the walk to the spot. A user's player gets no slowing, as
    // Bhv_StartSlowToStop turns him away.
    if (kind == ACTOR_KIND_PLAYER) {
        if (Holds(a)) Bhv_StartSlowDown(a, &spot);
        if ((MotionClass(a) & 0x10u) != 0)
            Bhv_StartSlowToStop(a, 0.1f, 0.2f);
        else
            Bhv_StartSlowToStop(a, 0.2f, 0.3f);
    }
    if (kind != ACTOR_KIND_REFEREE) Bhv_StartStoppagePause(a);
    return 1;
}

// Does not ask whether a stoppage is already on: a second call hands out the spots afresh.
// Stoppage_StartIfIdle leaves a running one alone.
void Stoppage_Start(int32_t withTeamResponse, int32_t keepPlaces)
{
    g_stop.active = 1;
    g_stop.startTime = Gameplay_GetTime();
    Stoppage_LockInput(kLockFlag);
    FORMATION_TABLE* players = Phase() == PHASE_INTRO ? &g_huddle : TeamTable();
    FORMATION_TABLE* officials = OfficialTable();
    // The rows must be free before the first actor is placed. Marks left from the last stoppage
    // would leave actors without a spot.
    for (FORMATION_TABLE* t : {players, officials})
        for (int32_t i = 0; t != nullptr && t->rows != nullptr && i < t->count; ++i) t->rows[i].used = 0;
    ResetGestureTimers();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const int32_t kind = ActorFormationKind(a);
        if (kind == 0 || a->behaviours == nullptr || (a->flags & 0x1u) != 0) continue;
        if (kind == ACTOR_KIND_REFEREE || kind == 6 || kind == ACTOR_KIND_MASCOT)
            Stoppage_PlaceActor(officials, a, keepPlaces);
        else
            Stoppage_PlaceActor(players, a, keepPlaces);
    }
    if (withTeamResponse && Game_GetState()->offence != nullptr) Bhv_RunEventResponse(Game_GetState()->offence, 2);
    Side9_RunResponse(2);
}

void Stoppage_StartIfIdle()
{
    if (!g_stop.active) Stoppage_Start(0, 0);
}

// A null team sends off both. The exit path is pushed first and thus runs last, after the slowing
// and the pause.
void Stoppage_WalkOff(TEAM_AI_RECORD* team)
{
    // Without the arena's exit path the players take the formation instead.
    if (Arena_ExitPointCount() <= 0) {
        if (!g_stop.active) Stoppage_Start(0, 0);
        return;
    }
    g_stop.active = 1;
    Stoppage_LockInput(kLockFlag);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->behaviours == nullptr || (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH)) continue;
        if (team != nullptr && a->team != team) continue;
        Bhv_ClearAll(a);
        Bhv_StartExitPath(a);
        Bhv_StartStoppagePause(a);
        if (Game_GetGameType() != 7) Bhv_StartSlowToStop(a, 0.1f, 0.3f);
    }
}

int32_t Stoppage_PickSpot(VECTOR4* spot, COURT_ACTOR* p, int32_t* facing, float* speed)
{
    if (spot == nullptr || p == nullptr) return 0;
    const VECTOR4 me = Pos(p);
    VECTOR4 s = me;
    float v = 0.5f;
    const float dir = static_cast<float>(TeamDirection(p->team));
    if (Phase() == PHASE_TIMEOUT || Game_GetGameClock() <= 0.0f) {
        const float benchZ = SideOf(p) == 0 ? -420.0f : 420.0f;
        const int32_t n = Actor_GetTeamNumber(p);
        // Numbers 1, 3 and 4 stand to the positive z side of the bench point, others to the
        // negative. Home number 1 gets x 775.4 - 5 * 30.48 = 623 and z -420 + 1.5 * 30.48 =
        // -374.28.
        const float sz = n == 1 || n == 3 || n == 4 ? 1.0f : -1.0f;
        s = VECTOR4{775.4f - static_cast<float>(6 - n) * 30.48f, 0.0f, benchZ + sz * (static_cast<float>(n) + 0.5f) * 30.48f, 1.0f};
        const float d = DistXZ(me, s);
        v = d > 609.6f ? 1.0f : d > 304.8f ? 0.91f : d > 152.4f ? 0.635f : 0.41f;
    } else {
        // A short wander toward his own basket.
        s.x = Math_ClampFloat(me.x + Range(-150.0f, 150.0f), -1219.2f, 1219.2f);
        // A quarter of the range makes this 114.3 to 228.6 cm along the court.
        s.z = me.z - dir * Range(457.2f, 914.4f) * 0.25f;
        v = 0.41f;
        if (Phase() == PHASE_LIVE && p->team == Game_GetState()->offence) v = std::fmax(v, 0.65f);
    }
    // Clamping comes before the facing is taken, so the facing points at the spot he will really
    // walk to.
    Play_ClampToCourt(&s, 0.0f);
    *spot = s;
    if (facing != nullptr) *facing = AngleTo(me, s);
    if (speed != nullptr) *speed = v;
    return 1;
}

// Unlike Stoppage_Start it leaves the active mark alone and reaches only the on-court team
// players. With clearStacks 0 the new frames go on top of whatever they were doing, which stays on
// the stack below.
void Stoppage_WhistleFormation(int32_t clearStacks)
{
    g_stop.startTime = Gameplay_GetTime();
    ResetGestureTimers();
    if (Game_GetGameType() != 4) Stoppage_LockInput(kLockFlag);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!IsTeamPlayer(a) || a->behaviours == nullptr) continue;
        if (clearStacks) Bhv_ClearAll(a);
        VECTOR4 spot{};
        int32_t facing = 0;
        float speed = 0.5f;
        Stoppage_PickSpot(&spot, a, &facing, &speed);
        if (Game_GetGameType() != 7) Bhv_StartAmbientWalk(a, &spot, facing, speed, 0);
        if (Holds(a)) Bhv_StartSlowDown(a, &spot);
        if ((MotionClass(a) & 0x10u) != 0)
            Bhv_StartSlowToStop(a, 0.1f, 0.2f);
        else
            Bhv_StartSlowToStop(a, 0.2f, 0.3f);
    }
}

int32_t Stoppage_End()
{
    if (!g_stop.active) return 0;
    // Also cuts short a pause still running, as Bhv_StoppagePauseUpdate pops once the mark is 0.
    g_stop.active = 0;
    ResetGestureTimers();
    g_stop.lastEnd = Gameplay_GetTime();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // The lock went to on-court players, but it is cleared on all actors, so a player who left
        // the court meanwhile is freed too.
        if (a->control != nullptr) a->control->flags &= ~kLockFlag;
        ClearMoveFlags(a, 0x200u);
    }
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        ReleaseLock(a);
        if (Phase() == PHASE_INTRO && a->behaviours != nullptr) {
            // The stack is emptied here, so the formation check further down finds no frame and
            // the walk to the jump place survives.
            Bhv_ClearAll(a);
            Bhv_WalkToJumpPlace(a);
        }
    }
    Emotion_TeamReact(TeamAI_GetHomeRecord(), 19);
    Emotion_TeamReact(TeamAI_GetAwayRecord(), 19);
    Bhv_BaselineRespondAll(2);
    Mascot_RunResponse(2);
    Bhv_RunEventResponse(TeamAI_GetHomeRecord(), 1);
    Bhv_RunEventResponse(TeamAI_GetAwayRecord(), 1);
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) Ref_HandleCall(r, REF_CALL_SET_POSITION);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->behaviours == nullptr || ActorFormationKind(a) == 0 || a->kind == ACTOR_KIND_REFEREE) continue;
        if (FrameOn(a, &Bhv_FormationSpot) != nullptr) Bhv_ClearAll(a);
        if (a->kind == ACTOR_KIND_HEAD_COACH)
            Bhv_StartSlowToStop(a, 2.8f, 3.2f);
        else
            Bhv_StartSlowToStop(a, 0.5f, 0.9f);
    }
    return 1;
}

// Finds the nearest teammate, player or bench, who still has a formation frame. The result is null
// without a team or such a mate; at equal distance the first in the actor list stays.
COURT_ACTOR* Bhv_GetFormationMate(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == actor || o->team != actor->team || (o->kind != ACTOR_KIND_PLAYER && o->kind != ACTOR_KIND_BENCH)) continue;
        if (o->behaviours == nullptr || Bhv_Find(o->behaviours, &Bhv_FormationSpot) == nullptr) continue;
        const float d = DistXZ(Pos(actor), Pos(o));
        if (d < bestD) {
            bestD = d;
            best = o;
        }
    }
    return best;
}

int32_t Formation_GetSpot(COURT_ACTOR* p, VECTOR4* out, int32_t* facing)
{
    BHV_FRAME* f = FrameOn(p, &Bhv_FormationSpot);
    if (f == nullptr) return 0;
    if (out != nullptr) *out = V(f->data, 0);
    if (facing != nullptr) *facing = f->data[4];
    return 1;
}

// True from the moment the spot is given until he has both arrived and turned; later shoves do not
// bring it back, as FS_FACED stays set.
int32_t Bhv_IsWaitingToBeReady(COURT_ACTOR* actor)
{
    const BHV_FRAME* f = FrameOn(actor, &Bhv_FormationSpot);
    return f != nullptr && f->data[FS_FACED] == 0 ? 1 : 0;
}

int32_t Stoppage_TeamInPlaceOf(COURT_ACTOR* actor) { return actor != nullptr ? Stoppage_TeamInPlace(actor->team) : 0; }

// Members without a formation frame count as in place, so a team with no formation at all gives 1.
int32_t Stoppage_TeamInPlace(TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->team != team || (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH)) continue;
        BHV_FRAME* f = FrameOn(a, &Bhv_FormationSpot);
        if (f != nullptr && f->data[FS_FACED] == 0) return 0;
    }
    return 1;
}

int32_t Stoppage_AllPlayersInPlace() { return Stoppage_TeamInPlace(TeamAI_GetHomeRecord()) && Stoppage_TeamInPlace(TeamAI_GetAwayRecord()) ? 1 : 0; }

// ---- States ----

void Bhv_StartSlowDown(COURT_ACTOR* p, const VECTOR4* spot)
{
    const int32_t type = Game_GetGameType();
    if (p == nullptr || p->behaviours == nullptr || spot == nullptr || type == 7 || type == 8 || FrameOn(p, &Bhv_SlowDown) != nullptr) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_SlowDown);
    std::memset(f->data, 0, sizeof(f->data));
    V(f->data, SD_FACE) = *spot;
}

void Bhv_StartSlowToStop(COURT_ACTOR* p, float minimum, float maximum)
{
    // Only the computer's players slow down by themselves: a user's player stops when he says.
    if (p == nullptr || p->behaviours == nullptr || (p->kind == ACTOR_KIND_PLAYER && !IsComputer(p))) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_SlowToStop);
    std::memset(f->data, 0, sizeof(f->data));
    const float now = Gameplay_GetTime();
    F(f->data, SS_START) = now;
    // At least 0.01 s, so the update has a span to divide by even when both bounds are 0.
    F(f->data, SS_END) = now + std::fmax(0.01f, minimum + Uniform() * (maximum - minimum));
    const float m = p->control != nullptr ? p->control->desiredSpeed : 0.0f;
    // Halves the speed but keeps a moving actor just over 0.4, the point where the update sets
    // activity 3: 1.0 goes to 0.5, 0.6 to 0.41, and 0.3 to 0.15.
    float half = 0.5f * m;
    if (m > 0.4f && half < 0.4f) half = 0.41f;
    F(f->data, SS_FROM) = m;
    F(f->data, SS_TO) = half;
    f->data[SS_ANGLE] = p->control != nullptr ? p->control->desiredHeading : 0;
}

// Ignored when this state is already on top. The deadline limits only the wait for a reaction to
// start; one that has started may run to its end.
void Bhv_StartStoppageReaction(COURT_ACTOR* p, int32_t useDefault)
{
    if (p == nullptr || p->behaviours == nullptr || OnTop(p, &Bhv_StoppageReaction)) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_StoppageReaction);
    std::memset(f->data, 0, sizeof(f->data));
    F(f->data, SR_DEADLINE) = Gameplay_GetTime() + kReactionWait;
    f->data[SR_DEFAULT] = useDefault != 0 ? 1 : 0;
}

void Bhv_StartAmbientWalk(COURT_ACTOR* p, const VECTOR4* spot, int32_t facing, float speed, int32_t withReaction)
{
    if (p == nullptr || p->behaviours == nullptr || spot == nullptr) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_AmbientWalk);
    std::memset(f->data, 0, sizeof(f->data));
    V(f->data, AW_SPOT) = *spot;
    f->data[AW_FACING] = facing;
    const float m = p->control != nullptr ? p->control->desiredSpeed : 0.0f;
    // A standing player starts at 0.4 and a sprinter at 0.625; the update brings either to the
    // asked speed over 3 s.
    F(f->data, AW_FROM) = Math_ClampFloat(m, 0.4f, 0.625f);
    F(f->data, AW_TO) = speed;
    F(f->data, AW_TIME) = Gameplay_GetTime();
    f->data[AW_WAIT] = withReaction ? 1 : 0;
}

void Bhv_StartExitPath(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_ExitPath);
    std::memset(f->data, 0, sizeof(f->data));
}

void Bhv_StartStoppagePause(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr) return;
    const float extra = p->kind != ACTOR_KIND_HEAD_COACH && p->kind != ACTOR_KIND_CHEERLEADER ? kExtraPause : 0.0f;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_StoppagePause);
    std::memset(f->data, 0, sizeof(f->data));
    F(f->data, PS_END) = Gameplay_GetTime() + Stoppage_PauseDuration(g_stop.pauseIndex++) + extra;
}

void Bhv_StartPoseHold(COURT_ACTOR* p, const VECTOR4* spot)
{
    if (p == nullptr || p->behaviours == nullptr || spot == nullptr) return;
    BHV_FRAME* f = Bhv_Push(p, &Bhv_PoseHold);
    std::memset(f->data, 0, sizeof(f->data));
    V(f->data, 0) = *spot;
}

int32_t Bhv_IsSlowingDown(COURT_ACTOR* p) { return OnTop(p, &Bhv_SlowToStop) ? 1 : 0; }

int32_t Stoppage_FreeToAct(COURT_ACTOR* p)
{
    if (IsComputerPlayer(p) && (Bhv_IsStandingStill(p) || OnTop(p, &Bhv_SlowDown))) return 1;
    const int32_t phase = Phase();
    // Relies on the order of the phase values; a phase outside this range counts as free.
    if (phase < PHASE_TIPOFF || phase > PHASE_FREE_THROWS) return 1;
    if (phase == PHASE_PERIOD_OVER) return 1;
    if (phase == PHASE_DEAD_BALL) {
        // In a dead ball a player is free, except in play states 3 and 4, or when he is the
        // inbounder in inbound states 3 and 4.
        const int32_t play = TeamPlay_GetPlayState(Game_GetState()->offence);
        const int32_t st = Game_GetState()->inboundState;
        if (play == 3 || play == 4) return 0;
        if ((st == 3 || st == 4) && p == Ctrl_GetInbounder()) return 0;
        return 1;
    }
    return 0;
}

int32_t Stoppage_SlowDownStyle(COURT_ACTOR* p)
{
    if (p == nullptr || p->kind != ACTOR_KIND_PLAYER || Game_GetScoreMargin(p->team) < -15) return 0;
    if (p == g_stop.pairA[0] || p == g_stop.pairA[1]) return -1;
    if (p == g_stop.pairB[0] || p == g_stop.pairB[1]) return 1;
    return 0;
}

int32_t Stoppage_CountNear(COURT_ACTOR* a)
{
    int32_t n = 0;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor)
        if (o != a && o->motion != nullptr && (o->flags & 0x1u) == 0 && DistXZ(Pos(o), Pos(a)) < 457.2f) ++n;
    return n;
}

int32_t Bhv_TryAmbientGesture(COURT_ACTOR* a, const VECTOR4* point)
{
    if (a == nullptr || point == nullptr || a->behaviours == nullptr) return 0;
    const int32_t phase = Phase();
    if (phase != PHASE_INTRO && phase != PHASE_DEAD_BALL && phase != PHASE_LIVE && phase != PHASE_PERIOD_OVER && phase != PHASE_TIMEOUT &&
        phase != PHASE_WHISTLE)
        return 0;
    if (MoveLocked(a) && MoveKind(a) != 0x01) return 0;
    BHV_STACK* s = a->behaviours;
    if (Gameplay_GetTime() - s->gestureTime < 10.0f) return 0;
    if (!Stoppage_WasRecent() && Bhv_IsInboundReceiver(a)) return 0;
    if (Emo_StartGestureToward(a, point, 0) == 0) return 0;
    const float wait = a->team != nullptr && a->team == Game_GetState()->defence ? 3.0f : 0.0f;
    // Stamped only after a gesture has started, so a failed try may be repeated next frame. For
    // the defence the stamp lies 3 s ahead, which makes the wait 13 s instead of 10.
    s->gestureTime = s->gestureTime2 = Gameplay_GetTime() + wait;
    return 1;
}

// ---- Updates ----

int32_t Bhv_FormationSpotUpdate(COURT_ACTOR* a, int32_t* d)
{
    // Works in three stages kept in the data words: walk until arrived, turn until faced, then
    // stand and react now and then. The first two return early, so the later ones wait for them.
    const VECTOR4 spot = V(d, 0);
    const float dist = DistXZ(Pos(a), spot);
    if (d[FS_ARRIVED] != 0 && dist > (a->kind == ACTOR_KIND_MASCOT ? 609.6f : 243.84f)) d[FS_ARRIVED] = 0;
    if (Holds(a) && !MoveLocked(a)) {
        // He may keep a ball for 2 s after getting it, then it is dropped. A locked move puts this
        // off.
        if (BALL_RECORD* b = GameBall(); b != nullptr && Gameplay_GetTime() - b->attachTime > 2.0f) {
            Ball_Release(b, BALL_STATE_DROPPED);
            Ball_Stop(b);
        }
    }
    if (d[FS_ARRIVED] == 0) {
        const float speed = a->kind == ACTOR_KIND_REFEREE ? 0.6f : (dist < 243.84f ? 0.5f : F(d, FS_SPEED));
        if (Bhv_SteerToPoint(a, &spot, speed, kArrive, 1) == BHV_STEER_ARRIVED) d[FS_ARRIVED] = 1;
        if (d[FS_GESTURED] == 0) d[FS_GESTURED] = Bhv_TryAmbientGesture(a, &spot);
        return 0;
    }
    const int32_t facing = d[4];
    if (d[FS_FACED] == 0) d[FS_FACED] = AbsGap(Facing(a), facing) < kFacedWithin ? 1 : 0;
    if (d[FS_FACED] == 0) {
        TurnTo(a, facing);
        return 0;
    }
    if (d[FS_LEAVE] != 0) return BHV_RESULT_POP;
    StopStick(a);
    if (Gameplay_GetTime() >= F(d, FS_NEXT_IDLE)) {
        // Word 13 comes from the copied row. Returning before the next idle time is set makes him
        // ask again next frame instead of seconds later.
        if (d[13] == 1 && !Stoppage_TeamInPlaceOf(a)) return 0;
        // With a skip of 2, the first two idle times pass and the third tries a reaction.
        if (d[FS_SKIP] > 0) {
            --d[FS_SKIP];
        } else {
            Emotion_TryStartReaction(a);
        }
        F(d, FS_NEXT_IDLE) = Gameplay_GetTime() + Range(3.0f, 5.0f);
    }
    return 0;
}

void Bhv_FormationSpotExit(COURT_ACTOR* a, int32_t*)
{
    ClearButtons(a, 0x40u);
    StopStick(a);
}

int32_t Bhv_StoppagePauseUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (Gameplay_GetTime() >= F(d, PS_END) || !g_stop.active) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    return 0;
}

int32_t Bhv_SlowToStopUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 p = Pos(a);
    const float now = Gameplay_GetTime();
    if (now >= F(d, SS_END) || !Play_IsOnCourt(&p, 0.0f)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    const float span = F(d, SS_END) - F(d, SS_START);
    const float t = span > 0.0f ? (now - F(d, SS_START)) / span : 1.0f;
    const float m = F(d, SS_FROM) + (F(d, SS_TO) - F(d, SS_FROM)) * Math_ClampFloat(t, 0.0f, 1.0f);
    Stick(a, d[SS_ANGLE], m);
    ClearButtons(a, 0x41u);
    if (m <= 0.4f) SetActivity(a, 3);
    return 0;
}

void Bhv_SlowToStopExit(COURT_ACTOR* a, int32_t*) { SetActivity(a, 0); }

int32_t Bhv_AmbientWalkUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (d[AW_WAIT] != 0) {
        if (a->moveState != nullptr && a->moveState->current == &MoveDesc_Emotion) {
            d[AW_WAIT] = 0;
        } else {
            StopStick(a);
            d[AW_WAIT] = 0;
            return 0;
        }
    }
    if (Holds(a) && !MoveLocked(a)) {
        BALL_RECORD* b = GameBall();
        Ball_Release(b, BALL_STATE_DROPPED);
        Ball_Stop(b);
    }
    // The share of the 3 s ramp gone by: from 0.4 to 0.65 he moves at 0.525 after 1.5 s, and from
    // 3 s on he holds the final speed.
    const float t = Math_ClampFloat(Gameplay_GetTime() - F(d, AW_TIME), 0.0f, 3.0f) / 3.0f;
    const float speed = F(d, AW_FROM) + (F(d, AW_TO) - F(d, AW_FROM)) * t;
    const VECTOR4 spot = V(d, AW_SPOT);
    ClearButtons(a, 0x1u | 0x4u);
    if (Bhv_SteerToPoint(a, &spot, speed, 60.96f, 1) == BHV_STEER_ARRIVED) return BHV_RESULT_POP;
    return 0;
}

// Never pops itself; it holds until its frame is removed from outside.
int32_t Bhv_PoseHoldUpdate(COURT_ACTOR* a, int32_t*)
{
    StopStick(a);
    ClearButtons(a, 0x1u);
    SetMoveFlags(a, 0x8000000u);
    SetActivity(a, 9);
    return 0;
}

void Bhv_PoseHoldExit(COURT_ACTOR* a, int32_t*)
{
    ClearMoveFlags(a, 0x8000000u);
    SetActivity(a, 0);
}

int32_t Bhv_ExitPathUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Holds(a) && !MoveLocked(a)) {
        BALL_RECORD* b = GameBall();
        Ball_Release(b, BALL_STATE_DROPPED);
        Ball_Stop(b);
    }
    // EP_NEXT counts the points passed, from 0. When the arena gives no point for that number the
    // path is done and the state pops.
    const int32_t i = d[EP_NEXT];
    VECTOR4 point{};
    if (!(SideOf(a) == 0 ? Arena_GetHomeExitPoint(i, &point) : Arena_GetAwayExitPoint(i, &point))) return BHV_RESULT_POP;
    const float speed = a->kind == ACTOR_KIND_PLAYER ? 0.9f : a->kind == ACTOR_KIND_BENCH ? 0.75f : 0.5f;
    // The distance is tested first, so a point already reached is passed without steering and the
    // stick is not put to rest between points.
    if (DistXZ(Pos(a), point) < 121.92f || Bhv_SteerToPoint(a, &point, speed, 121.92f, 1) == BHV_STEER_ARRIVED) ++d[EP_NEXT];
    return 0;
}

int32_t Bhv_SlowDownUpdate(COURT_ACTOR* a, int32_t* d)
{
    ClearButtons(a, 0x1u | 0x2u | 0x4u);
    StopStick(a);
    Mvs_EndDribble(a, "Bhv_SlowDownUpdate", __LINE__);
    SetMoveFlags(a, 0x200u);
    if (!Holds(a)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // Turns to the spot just once, on the first update; after that the state lasts only while the
    // move kind is 0x22.
    if (d[SD_STARTED] == 0) {
        d[SD_STARTED] = 1;
        const VECTOR4 face = V(d, SD_FACE);
        TurnTo(a, AngleTo(Pos(a), face));
        return 0;
    }
    return MoveKind(a) == 0x22 ? 0 : BHV_RESULT_POP;
}

void Bhv_SlowDownExit(COURT_ACTOR* a, int32_t*) { ClearMoveFlags(a, 0x200u); }

// Waits for a chance to start an emotion reaction, then stays until that move is over. If none
// starts in time it pops, so he does not hang here.
int32_t Bhv_StoppageReactionUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    ClearButtons(a, 0x1u);
    // A finished shot or pass lets him go; his wait starts from then.
    if (MoveLocked(a) && Mvs_IsShooting(a) && a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) == 0) {
        ReleaseLock(a);
        F(d, SR_DEADLINE) = Gameplay_GetTime() + kReactionWait;
    }
    // Tested before the deadline, so a reaction under way is not cut off by it.
    if (d[SR_STARTED] != 0) return Emotion_IsInEmotionMove(a) ? 0 : BHV_RESULT_POP;
    if (Gameplay_GetTime() > F(d, SR_DEADLINE)) return BHV_RESULT_POP;
    // A stopped player does not keep the ball.
    if (BALL_RECORD* b = Actor_GetHeldBall(a); b != nullptr && !MoveLocked(a)) {
        Ball_Release(b, BALL_STATE_DROPPED);
        Ball_Stop(b);
    }
    if (MoveLocked(a)) return 0;
    d[SR_STARTED] = Emotion_TryStartReaction(a) != 0 ? 1 : 0;
    return 0;
}
