/*
 * Keeps an idle actor busy with a gesture clip suited to his control mode and posture. Binding
 * fills clip tables shared by the actors; the start filters one table by its entries' conditions,
 * draws a row at random, plays it turned to the station spot and locks the move. It also writes
 * the mode and a hold time into the move state's parameter block. The per-frame update counts that
 * hold down, weighs the stored mode against the current request, and clears the lock before
 * another move takes the actor. Clips must be bound before a start can find one.
 */
#include "basketball/code/ai/ambientidle.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"
#include "basketball/code/ai/teamplay.h"

namespace {

constexpr uint32_t kAmbientKind = 0x37u << MOVE_KIND_SHIFT;
// The longest list in kTables has 50 rows (116 seated). The loops run to the counts in kTables, so
// a longer list needs this raised as well.
constexpr int32_t kMaxEntries = 50;
constexpr int32_t kNoShare = -1;
constexpr float kRareChance119 = 0.1f;
constexpr float kRareChance120 = 0.05f;
constexpr float kLeaveStick = 0.5f;
constexpr int32_t kTeamHoldsBench = 3;  // the team state in which a bench player's hold waits
constexpr int32_t kPhaseSevenGame = 7;

// Table sizes, seated and up; an up table may be another mode's.
struct TABLE_SPEC {
    const char* label;
    int32_t seated;
    int32_t up;
    int32_t upFrom;  // the table whose up entries these are, or kNoShare
};
// Indexed by mode minus 112, then the default and the rare table. 114 borrows the up rows of index
// 0 (112), while 116 and 117 borrow those of index 3 (115). A borrower's up count must not exceed
// its owner's, because binding fills just the owner's count.
constexpr TABLE_SPEC kTables[AMBIENT_IDLE_TABLES] = {
    {"112", 48, 23, kNoShare}, {"113", 4, 49, kNoShare}, {"114", 8, 23, 0},  {"115", 14, 22, kNoShare},
    {"116", 50, 22, 3},        {"117", 8, 22, 3},        {"118", 2, 2, kNoShare}, {"119", 18, 4, kNoShare},
    {"120", 30, 9, kNoShare},  {"def", 4, 39, kNoShare}, {"rare", 1, 0, kNoShare},
};
static_assert(sizeof(kTables) / sizeof(kTables[0]) == AMBIENT_IDLE_TABLES);
constexpr int32_t kDefaultTable = 9;

struct AMBIENT_MODULE {
    AMBIENT_IDLE_ENTRY seated[AMBIENT_IDLE_TABLES][kMaxEntries];
    AMBIENT_IDLE_ENTRY up[AMBIENT_IDLE_TABLES][kMaxEntries];
};
AMBIENT_MODULE g_ambient;

// Wraps an angle difference into -32768 to 32767, so a subtraction across the 0/65536 seam gives
// the short way round.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

AMBIENT_IDLE_PARAMS* Params(COURT_ACTOR* actor) { return reinterpret_cast<AMBIENT_IDLE_PARAMS*>(actor->moveState->params); }
static_assert(sizeof(AMBIENT_IDLE_PARAMS) <= sizeof(MOVE_STATE::params));

// "ambient_<label>_<s|u>_<nn>": placeholder names of the clips by table, posture and row.
void ClipName(char* out, const char* label, bool seated, int32_t row)
{
    // Row 7 of the first seated table becomes ambient_112_s_07. Two digits limit rows to 0 to 99.
    const char* head = "ambient_";
    size_t n = 0;
    for (const char* p = head; *p != '\0'; ++p) out[n++] = *p;
    for (const char* p = label; *p != '\0'; ++p) out[n++] = *p;
    out[n++] = '_';
    out[n++] = seated ? 's' : 'u';
    out[n++] = '_';
    out[n++] = static_cast<char>('0' + row / 10);
    out[n++] = static_cast<char>('0' + row % 10);
    out[n] = '\0';
}

VECTOR4 PositionOf(const COURT_ACTOR* a)
{
    return a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// |direction from `from` to `to` - heading|, 0 to 32768.
int32_t OffHeading(const VECTOR4& from, const VECTOR4& to, int32_t heading)
{
    // With the target at 0x1000 and the heading at 0xF000 the raw difference is -0xE000, which
    // wraps to 0x2000: 45 degrees, not 315.
    const int32_t d = Signed16(Math_Atan2ToAngle(to.x - from.x, to.z - from.z) - heading);
    return d < 0 ? -d : d;
}

bool Teammates(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    return a != b && a->team != nullptr && a->team == b->team;
}

const ANM_CLIP* ClipOf(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}

bool TeammatePlays(const COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    for (const COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (Teammates(actor, o) && ClipOf(o) == clip) return true;
    }
    return false;
}

bool TeammateFacesMe(COURT_ACTOR* actor, const VECTOR4& at)
{
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (!Teammates(actor, o) || o->motion == nullptr) continue;
        const VECTOR4 p = PositionOf(o);
        // The angle is taken from the teammate: the actor must be less than 90 degrees off the
        // teammate's facing.
        if (Distance(p, at) <= 457.2f && OffHeading(p, at, Anm_GetActorFacing(o)) < 0x4000) return true;
    }
    return false;
}

// Some other actor 304.8 to 762 cm away whose view (120 degrees to either side) leaves the actor out.
bool Unwatched(COURT_ACTOR* actor, const VECTOR4& at)
{
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == actor || o->motion == nullptr) continue;
        const VECTOR4 p = PositionOf(o);
        const float d = Distance(p, at);
        // The lower distance limit means that somebody right beside the actor does not satisfy
        // this, whichever way he looks.
        if (d >= 304.8f && d <= 762.0f && OffHeading(p, at, Anm_GetActorFacing(o)) > 21845) return true;
    }
    return false;
}

// Some player within 365.76 cm at more than 135 degrees (behind) or within 45 (ahead).
bool PlayerAround(COURT_ACTOR* actor, const VECTOR4& at, bool behind)
{
    const int32_t facing = Anm_GetActorFacing(actor);
    for (COURT_ACTOR* o = Actor_GetOnCourtPlayers(); o != nullptr; o = Actor_NextInKindList(o)) {
        if (o == actor || o->motion == nullptr) continue;
        const VECTOR4 p = PositionOf(o);
        if (Distance(p, at) > 365.76f) continue;
        const int32_t off = OffHeading(at, p, facing);
        if (behind ? off > 24576 : off < 8192) return true;
    }
    return false;
}

int32_t BallOffHeading(COURT_ACTOR* actor, const VECTOR4& at)
{
    VECTOR4 ball{};
    Ball_GetGameBallPosition(&ball);
    return OffHeading(at, ball, Anm_GetActorFacing(actor));
}

bool HomeLastRelease(const COURT_ACTOR* actor)
{
    const TEAM_AI_RECORD* home = TeamAI_GetRecord(0);
    const COURT_ACTOR* last = Ball_GetLastHolder();
    // The actor and the last holder must both belong to team record 0. With no last holder the
    // condition fails.
    return home != nullptr && actor->team == home && last != nullptr && last->team == home;
}

int32_t TableCount(int32_t table, bool seated)
{
    return seated ? kTables[table].seated : kTables[table].up;
}

AMBIENT_IDLE_ENTRY* TableEntries(int32_t table, bool seated)
{
    if (seated) return g_ambient.seated[table];
    const int32_t owner = kTables[table].upFrom != kNoShare ? kTables[table].upFrom : table;
    return g_ambient.up[owner];
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void Unlock(COURT_ACTOR* actor) { actor->moveState->lock &= ~MOVE_LOCK_LOCKED; }

}  // namespace

MOVE_DESCRIPTOR MoveDesc_AmbientIdle = {kAmbientKind, Mvs_AmbientIdleStart, Mvs_AmbientIdleUpdate, Mvs_DefaultAnimOver,
                                        Mvs_DefaultEndMove};

int32_t Mvs_BindAmbientClips(NAME_HASH package)
{
    int32_t found = 0;
    char name[32];
    for (int32_t t = 0; t < AMBIENT_IDLE_TABLES; ++t) {
        for (int32_t posture = 0; posture < 2; ++posture) {
            const bool seated = posture == 0;
            if (!seated && kTables[t].upFrom != kNoShare) continue;  // bound with its owner
            AMBIENT_IDLE_ENTRY* rows = seated ? g_ambient.seated[t] : g_ambient.up[t];
            for (int32_t r = 0; r < TableCount(t, seated); ++r) {
                ClipName(name, kTables[t].label, seated, r);
                // A name that finds no clip leaves a null one, which Mvs_AmbientEntryFits turns
                // down, so a partly bound table still works. Conditions are not touched here.
                rows[r].clip = Anm_FindClip(package, Hash_Narrow(name));
                found += rows[r].clip != nullptr;
            }
        }
    }
    return found;
}

void Mvs_ClearAmbientClips() { g_ambient = AMBIENT_MODULE{}; }

AMBIENT_IDLE_ENTRY* Mvs_GetAmbientTable(int32_t table, int32_t seated, int32_t* count)
{
    if (table < 0 || table >= AMBIENT_IDLE_TABLES) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = TableCount(table, seated != 0);
    return TableEntries(table, seated != 0);
}

// Mode 112 gives 0 and 120 gives 8; 111 and anything outside the range give 9. Table 10 is not
// reachable from here and is chosen in the start.
int32_t Mvs_AmbientTableFor(int32_t mode) { return InRange(mode, 112, 120) ? mode - 112 : kDefaultTable; }

int32_t Mvs_AmbientEntryFits(COURT_ACTOR* actor, const AMBIENT_IDLE_ENTRY* entry)
{
    if (actor == nullptr || entry == nullptr || entry->clip == nullptr) return 0;
    const uint32_t c = entry->conditions;
    const VECTOR4 at = PositionOf(actor);
    // This bit works the other way round from the others: leaving it clear adds a test, that no
    // teammate has the clip playing.
    if ((c & AMBIENT_IF_SHARED) == 0 && TeammatePlays(actor, entry->clip)) return 0;
    if ((c & AMBIENT_IF_HOME_LAST_RELEASE) != 0 && !HomeLastRelease(actor)) return 0;
    if ((c & AMBIENT_IF_LATE_PERIOD) != 0 && Game_GetPeriod() < 4) return 0;
    if ((c & AMBIENT_IF_FAR_HALF) != 0 && !(at.z >= 0.0f)) return 0;
    if ((c & AMBIENT_IF_NEAR_HALF) != 0 && !(at.z <= 0.0f)) return 0;
    if ((c & AMBIENT_IF_MOMENT) != 0 && Game_IsMomentFlagSet() == 0) return 0;
    if ((c & AMBIENT_IF_TEAMMATE_FACING) != 0 && !TeammateFacesMe(actor, at)) return 0;
    if ((c & AMBIENT_IF_UNWATCHED) != 0 && !Unwatched(actor, at)) return 0;
    if ((c & AMBIENT_IF_PLAYER_BEHIND) != 0 && !PlayerAround(actor, at, true)) return 0;
    if ((c & AMBIENT_IF_PLAYER_AHEAD) != 0 && !PlayerAround(actor, at, false)) return 0;
    const bool phase7 = Game_GetPhase() == kPhaseSevenGame;
    if ((c & AMBIENT_IF_BALL_AHEAD) != 0) {
        // In phase 7 the actor's end of the court stands in for the ball: ahead needs z <= 0,
        // aside z >= 0. Otherwise the ball must be within 45 degrees of his facing for ahead and
        // at least 75 degrees (13653) off for aside, so a ball 60 degrees off meets neither.
        if (phase7 ? at.z > 0.0f : BallOffHeading(actor, at) > 8192) return 0;
    }
    if ((c & AMBIENT_IF_BALL_ASIDE) != 0) {
        if (phase7 ? at.z < 0.0f : BallOffHeading(actor, at) < 13653) return 0;
    }
    return 1;
}

int32_t Mvs_IsInAmbientIdle(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_AmbientIdle;
}

void Mvs_AmbientIdleStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    if (GameType_Is7Sub4() && GameMode_DunkContestIsAttemptUnderWay()) return;
    int32_t r = ms->actionCode;
    if (r == MOVE_ACTION_DIRECT && actor->control != nullptr) r = actor->control->requestedMove;
    AMBIENT_IDLE_PARAMS* p = Params(actor);
    *p = AMBIENT_IDLE_PARAMS{r, 0u, 0.0f, AMBIENT_IDLE_HOLD_SECONDS};
    const bool seated = Mvs_IsSeatedOrCrouched(actor) != 0;
    int32_t table = Mvs_AmbientTableFor(r);
    // The two big seated tables give way now and then to the rare one.
    if (seated && ((r == 119 && Rand_GlobalNextFloat() < kRareChance119) ||
                   (r == 120 && Rand_GlobalNextFloat() < kRareChance120))) {
        // The stored mode stays 119 or 120, so the update still treats the actor as playing his
        // own mode.
        table = AMBIENT_IDLE_RARE_TABLE;
    }
    int32_t count = 0;
    const AMBIENT_IDLE_ENTRY* rows = Mvs_GetAmbientTable(table, seated, &count);
    const AMBIENT_IDLE_ENTRY* pick = nullptr;
    int32_t eligible = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!Mvs_AmbientEntryFits(actor, &rows[i])) continue;
        ++eligible;
        // A fair draw in one pass: the nth fitting entry replaces the pick with chance 1/n. With
        // three entries the first survives with 1/2 times 2/3, which is 1/3, the same as the
        // others.
        if (Rand_GlobalNext64() % static_cast<uint64_t>(eligible) == 0) pick = &rows[i];
    }
    if (pick == nullptr) return;  // the move runs on with nothing new and ends by its hold
    VECTOR4 spot{};
    ANGLE16 spotFacing = 0;
    // Without a station spot the actor keeps his facing.
    if (Actor_GetStationSpot(actor, &spot, &spotFacing, 0) == 0) spotFacing = Anm_GetActorFacing(actor);
    // The clip's own root rotation is taken off, so that he faces the spot's way when the clip
    // ends. Facing 0x1000, spot 0x4000 and a clip that turns 0x1000 give a turn of 0x2000.
    const int32_t turn =
        Signed16(spotFacing - Anm_GetActorFacing(actor) - Anm_GetClipRootAngle(pick->clip, pick->clip->duration));
    Anm_StopPlayerChannels(actor);
    ms->lock |= MOVE_LOCK_LOCKED;
    Anm_PlayActorAnim(actor, pick->clip, 0.0f, 1.0f / 3.0f, 0.85f + 0.3f * Rand_GlobalNextFloat(), turn, 1, 0);
    if ((pick->conditions & AMBIENT_IF_RESET_REACTION) != 0) {
        Expr_ToIdle(actor);
    } else {
        Expr_OnReactionA(actor);
    }
    // Keyed on the mode and not on the table drawn from; modes 118 to 120 schedule neither.
    if (InRange(r, 111, 114)) Expr_ScheduleScore(actor, 0.0f);
    if (InRange(r, 115, 117)) Expr_ScheduleWhistle(actor, 0.0f);
}

void Mvs_AmbientIdleUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    AMBIENT_IDLE_PARAMS* p = Params(actor);
    if (GameType_Is7Sub4()) Mvs_NudgeToStationSpot(actor);
    ms->idlePhase = Mvs_ComputeIdlePhase(actor);
    const ANM_CLIP* clip = ClipOf(actor);
    const bool benchWaits = actor->kind == ACTOR_KIND_BENCH && TeamPlay_GetPlayState(actor->team) == kTeamHoldsBench;
    // The hold runs down only while the clip in slotA loops, so a one-shot clip uses none of it.
    // It also stands still for a bench player while his team is in state 3.
    if (clip != nullptr && (clip->flags & ANM_CLIP_LOOPING) != 0 && !benchWaits) p->hold -= TimerRoot_LastFrameTime();
    const CONTROL_RECORD* control = actor->control;
    const float stick = control != nullptr ? control->desiredSpeed : 0.0f;
    // The keep-still bit outranks the stick. A missing control record reads as stick 0 and so
    // counts as still.
    const bool still = stick < kLeaveStick || (control != nullptr && (control->stateBits & CONTROL_KEEP_STILL) != 0);
    if (p->hold > 0.0f && still) {
        const int32_t r = control != nullptr ? control->requestedMove : 0;
        const int32_t s = p->mode;
        // Leaving for the requested mode's move: it takes over in this frame, as a reaction asks
        // for its mode for one frame only.
        if (((InRange(r, 111, 117) || InRange(r, 121, 123)) && InRange(s, 118, 120)) ||
            ((r == 122 || r == 123) && ms->idlePhase == IDLE_PHASE_SEATED)) {
            // An actor started for 119 gives way at once to a request for 112, but one started for
            // 112 makes a request for 119 wait until his hold has run out. Requests 122 and 123
            // cut in on any stored mode while the idle phase computed above is seated.
            Unlock(actor);
            Mvs_UpdateStateMove(actor);
        }
        return;
    }
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}
