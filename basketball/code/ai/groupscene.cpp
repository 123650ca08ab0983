#include "basketball/code/ai/groupscene.h"

#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/cameralayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>
#include <xmmintrin.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/walkoff.h"
#include "basketball/code/ai/substitutions.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "common/code/camera/camera.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/fouls.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"
#include "common/code/roster/playerrec.h"

namespace {

constexpr uint32_t kAnyone = 0xF11C4437u;
constexpr float kNear = 24.384f;        // distances below this cost nothing
constexpr float kFoot = 30.48f;
constexpr float kHeightMatch = 7.62f;
constexpr float kSectorRadius = 182.88f;
constexpr float kDeepInHalf = 1097.28f;
constexpr float kTowardMinimum = 304.8f;
constexpr float kRecentLimit = 2.0f;
constexpr int32_t kCastSearchLimit = 4096;
constexpr int32_t kListLimit = 64;
// Rounding in a price's bound and in the price it bounds, well above either's.
constexpr float kBoundSlack = 0.05f;    // cm per role
constexpr float kBoundShrink = 0.9999f;

constexpr int32_t kPhaseCounts[SCENE_PHASE_TABLES] = {21, 8, 16, 9, 5, 30};
static_assert(sizeof(kPhaseCounts) / sizeof(kPhaseCounts[0]) == SCENE_PHASE_TABLES);

struct GROUP_SCENE_TABLES {
    SCENE_ROW over[21];
    SCENE_ROW stopped[8];
    SCENE_ROW inbound[16];
    SCENE_ROW freeThrow[9];
    SCENE_ROW phase14[5];
    SCENE_ROW phase15[30];
};
GROUP_SCENE_TABLES g_rows;

inline int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs16(int32_t v)
{
    const int32_t s = S16(v);
    return s < 0 ? -s : s;
}
float Draw() { return Rand_GlobalNextFloat(); }
uint32_t RawDraw() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

SCENE_ROW* TableRows(int32_t t)
{
    switch (t) {
    case 0: return g_rows.over;
    case 1: return g_rows.stopped;
    case 2: return g_rows.inbound;
    case 3: return g_rows.freeThrow;
    case 4: return g_rows.phase14;
    case 5: return g_rows.phase15;
    default: return nullptr;
    }
}

bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
COURT_ACTOR* Next(const COURT_ACTOR* a) { return a != nullptr ? Actor_NextSameSide(a) : nullptr; }
COURT_ACTOR* OnCourt(TEAM_AI_RECORD* t) { return t != nullptr ? t->onCourt : nullptr; }
COURT_ACTOR* Bench(TEAM_AI_RECORD* t) { return t != nullptr ? t->bench : nullptr; }
TEAM_AI_RECORD* Opponent(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr ? a->team->opponent : nullptr; }

bool RowRequiresLevel(const SCENE_ROW* r) { return (r->tagsLow & SCENE_ROW_LEVEL_0) != 0 || (r->tagsHigh & 0x7u) != 0; }
bool LevelAllowed(const SCENE_ROW* r, int32_t level)
{
    if (level <= 0) return (r->tagsLow & SCENE_ROW_LEVEL_0) != 0;
    return (r->tagsHigh & (1u << (level - 1))) != 0;
}

const ANM_CLIP* RoleClip(const SCENE* s, int32_t role)
{
    if (s->set == nullptr || role < 0 || static_cast<uint32_t>(role) >= s->set->count) return nullptr;
    return Anm_ClipSetClip(s->set, static_cast<uint32_t>(role));
}

int32_t LevelOf(COURT_ACTOR* a)
{
    float v = 0.0f;
    Emotion_GetIntensity(a, nullptr, nullptr, &v);
    return Emotion_IntensityLevel(v);
}

// Nobody within the radius in the 90-degree sector centred on the side (+1 right, -1 left).
bool SectorClear(COURT_ACTOR* x, int32_t side)
{
    const int32_t centre = Anm_GetActorFacing(x) + side * 16384;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == x || (o->flags & 0x1u) != 0) continue;
        if (Actor_GetDistToActor(x, o) > kSectorRadius) continue;
        if (Abs16(Actor_GetAngleToActor(x, o) - centre) <= 8192) return false;
    }
    return true;
}

bool NearestOfCandidates(const SCENE* s, int32_t role, COURT_ACTOR* leader)
{
    const int32_t type = s->row->roles[role].relation;
    COURT_ACTOR* x = s->actors[role];
    const float dx = Actor_GetDistToActor(x, leader);
    int32_t n = 0;
    for (COURT_ACTOR* c = GroupScene_FirstCandidate(type, leader); c != nullptr && n < kListLimit;
         c = GroupScene_NextCandidate(c, type), ++n) {
        if (c != x && GroupScene_IsAvailable(c) && Actor_GetDistToActor(c, leader) < dx) return false;
    }
    return true;
}

bool RoleFlagsHold(const SCENE* s, int32_t role, COURT_ACTOR* leader)
{
    const uint32_t f = s->row->roles[role].flags;
    COURT_ACTOR* x = s->actors[role];
    const bool mirrored = s->mirrored != 0;
    const int32_t phase = Game_GetPhase();
    if ((f & 0x1u) && x != Ball_GetLastHolder()) return false;
    if ((f & 0x6u) && phase == 15 && !Evt_IsRecentCall(7, kRecentLimit)) {
        if ((f & 0x2u) && x != Game_GetStoppageActor(1)) return false;
        if ((f & 0x4u) && x != Game_GetStoppageActor(0)) return false;
    }
    if ((f & 0x10u) && !(IsPlayer(x) && Bhv_FindPhase11State(x, 1) != nullptr)) return false;
    if ((f & 0x20u) && !(IsPlayer(x) && Bhv_FindPhase11State(x, 2) != nullptr)) return false;
    if ((f & 0x400u) && !NearestOfCandidates(s, role, leader)) return false;
    const int32_t idle = x->moveState != nullptr ? x->moveState->idlePhase : 0;
    if (f & 0x800u) {
        if (idle != 1) return false;
    } else if (f & 0x1000u) {
        if (idle != 2) return false;
    } else if (f & 0x2000u) {
        if (idle != 3) return false;
    } else if (f & 0x4000u) {
        if (idle != (mirrored ? 5 : 4)) return false;
    } else if (f & 0x8000u) {
        if (idle != (mirrored ? 4 : 5)) return false;
    } else if ((f & 0x10000u) == 0 && idle != 0) {
        return false;
    }
    if (f & 0x180000u) {
        const PLAYER_RECORD* p = IsPlayer(x) ? Actor_GetRosterPlayer(x) : nullptr;
        if (p == nullptr) return false;
        const bool flagged = RosterPlayer_IsFlagged(p) != 0;
        const bool wantFlagged = (f & 0x80000u) ? !mirrored : mirrored;
        if (flagged != wantFlagged) return false;
    }
    if (f & 0x600000u) {
        const bool normalSideRight = (f & 0x200000u) != 0;
        const int32_t side = (normalSideRight != mirrored) ? 1 : -1;
        if (!SectorClear(x, side)) return false;
    }
    if ((f & 0x4000000u) && x != leader) return false;
    if ((f & 0x8000000u) && !(IsPlayer(x) && IsPlayer(leader))) return false;
    const bool cheerNoPlayer = x->kind == ACTOR_KIND_CHEERLEADER && Actor_GetRosterPlayer(x) == nullptr;
    if ((f & 0x10000000u) && !cheerNoPlayer) return false;
    if ((f & 0x20000000u) && cheerNoPlayer) return false;
    if (f & 0x40000000u) {
        const float z = Actor_GetPosZ(x);
        if (mirrored ? z > 0.0f : z < 0.0f) return false;
    }
    if ((f & 0x80000000u) && !Bhv_IsInTeamReaction(x)) return false;
    return true;
}

void CopyPartners(SCENE* s, COURT_ACTOR* leader, COURT_ACTOR* const partners[3])
{
    for (int32_t i = 0; i < s->count; ++i) {
        const int32_t type = s->row->roles[i].relation;
        if (type >= SCENE_PARTNER_1 && type <= SCENE_PARTNER_3) {
            s->actors[i] = partners[type - SCENE_PARTNER_1];
        } else {
            s->actors[i] = leader;
            s->leader = i;
        }
    }
}

// Both versions of a row with the actors already in the scene; the cheaper success is kept. The
// callers have refused a row whose normal set is busy.
float EvaluateVersions(COURT_ACTOR* leader, const VECTOR4* point, SCENE* work, SCENE* best)
{
    float bestCost = SCENE_NONE;
    for (int32_t v = 0; v < 2; ++v) {
        const ANM_CLIP_SET* set = GroupScene_ResolveClipSet(work->row, v);
        if (set == nullptr) continue;
        if (set->count < static_cast<uint32_t>(work->count)) continue;  // fewer actor records than roles
        work->mirrored = v;
        work->set = set;
        work->syncTime = work->row->syncTime > 0.0f ? work->row->syncTime : 0.0f;
        work->rate = 1.0f;
        if (!GroupScene_Validate(work, leader) || !GroupScene_Place(work, point)) continue;
        const float cost = GroupScene_Cost(work, work->row->costA, work->row->costB);
        if (cost < bestCost) {
            bestCost = cost;
            *best = *work;
        }
    }
    return bestCost;
}

float EvaluateWithPartners(COURT_ACTOR* leader, COURT_ACTOR* const partners[3], const VECTOR4* point,
                           const SCENE_ROW* row, int32_t count, SCENE* out)
{
    const ANM_CLIP_SET* set = GroupScene_ResolveClipSet(row, 0);
    if (set == nullptr || GroupScene_IsClipBusy(set)) return SCENE_NONE;
    const int32_t roles = GroupScene_RoleCount(row);
    if (count != 0 && count != roles) return SCENE_NONE;
    SCENE work{};
    work.row = row;
    work.count = roles;
    CopyPartners(&work, leader, partners);
    for (int32_t i = 0; i < roles; ++i)
        if (work.actors[i] == nullptr) return SCENE_NONE;
    return EvaluateVersions(leader, point, &work, out);
}

bool WeightPasses(float w) { return w >= 1.0f || Draw() < w; }

}  // namespace

SCENE_ROW* GroupScene_GetPhaseRows(int32_t table, int32_t* count)
{
    SCENE_ROW* rows = TableRows(table);
    if (count != nullptr) *count = rows != nullptr ? kPhaseCounts[table] : 0;
    return rows;
}

void GroupScene_ClearPhaseRows() { std::memset(&g_rows, 0, sizeof(g_rows)); }

void GroupScene_RowsForPhase(int32_t* count, const SCENE_ROW** rows)
{
    int32_t table = -1;
    switch (Game_GetPhase()) {
    case 4:
    case 10:
    case 16: table = Game_GetState()->gameOver ? 0 : 1; break;
    case 7: table = 2; break;
    case 11: table = 3; break;
    case 14: table = 4; break;
    case 15: table = 5; break;
    default: break;
    }
    int32_t n = 0;
    SCENE_ROW* r = GroupScene_GetPhaseRows(table, &n);
    if (count != nullptr) *count = n;
    if (rows != nullptr) *rows = r;
}

void GroupScene_BuildTags(COURT_ACTOR* actor, const VECTOR4* point, uint32_t mask[2], uint32_t required[2])
{
    uint32_t m[2] = {0, 0x18u};
    uint32_t r[2] = {0, 0};
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* team = actor->team;
    const int32_t margin = Game_GetScoreMargin(team);
    if (team != nullptr && team == g->offence) m[0] |= 0x2u;
    if (team != nullptr && team == g->defence) m[0] |= 0x1u;
    if (point == nullptr) m[0] |= 0x4u;
    m[0] |= Game_IsMadeBasket() ? 0x20u : 0x10u;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || (ball->flags & 0x1u) == 0) m[0] |= 0x40u;
    if (!Game_StoppageLeadsToFreeThrows()) m[0] |= 0x80u;
    if (Draw() < 0.6f) m[0] |= 0x100u;
    if (Game_GetPeriod() < 4) m[0] |= 0x200u;
    if ((margin < 0 ? -margin : margin) > 5) m[0] |= 0x400u;
    if (!Ctrl_IsSubstitutionPending()) m[0] |= 0x800u;
    m[0] |= 0x3000u;
    if (margin > 0) m[0] |= 0x8000u;
    if (margin < 0) m[0] |= 0x4000u;
    int32_t happened = 0, wasPlayer = 0;
    if (!Emotion_RecentKeyPlay(actor, &happened, &wasPlayer) || !happened) m[0] |= 0x10000u;
    if (g->gameOver) {
        const int32_t pressure = Bhv_GetGamePressure();
        if (pressure == 1) {
            m[0] &= ~0x2000u;
            r[0] |= 0x1000u;
        } else if (pressure == 2) {
            m[0] &= ~0x1000u;
            r[0] |= 0x2000u;
            const uint32_t bit = g->phaseTime < 5.0f ? 0x20u : 0x40u;
            r[1] |= bit;
            m[1] |= bit;
        }
    }
    if (IsPlayer(actor)) {
        TEAM_AI_RECORD* run = nullptr;
        const float p = Emotion_GateChance(actor, &run);
        if (Draw() < p) {
            COURT_ACTOR* a = Game_GetPhase() == 15 ? Game_GetStoppageActor(0) : nullptr;
            COURT_ACTOR* b = Game_GetPhase() == 15 ? Game_GetStoppageActor(1) : nullptr;
            if (run != nullptr || a != nullptr || b != nullptr) {
                if ((run != nullptr && team == run) || (run == nullptr && a != nullptr && team == a->team))
                    m[1] &= ~0x10u;
                if ((run != nullptr && team == run->opponent) || (run == nullptr && b != nullptr && team == b->team))
                    m[1] &= ~0x8u;
            } else if (Game_IsGatherFlagSet() && team != g->defence) {
                m[1] &= ~0x8u;
            } else if (margin >= 1) {
                m[1] &= ~0x8u;
            } else if (margin < 0) {
                m[1] &= ~0x10u;
            }
        }
    }
    if (Game_GetGameType() == 7 && GameType_Is7Sub4()) {
        m[0] |= 0x30u;
        const float score = SpecialEvent_GetScore();
        if (score > 80.0f) m[0] &= ~0x10u;
        if (score < 50.0f) m[0] &= ~0x20u;
    }
    mask[0] = m[0];
    mask[1] = m[1];
    required[0] = r[0];
    required[1] = r[1];
}

int32_t GroupScene_RowMatches(const SCENE_ROW* row, const uint32_t mask[2], const uint32_t required[2])
{
    return row != nullptr && (row->tagsLow & mask[0]) == required[0] && (row->tagsHigh & mask[1]) == required[1] ? 1
                                                                                                                   : 0;
}

int32_t GroupScene_RoleCount(const SCENE_ROW* row)
{
    int32_t n = 0;
    while (row != nullptr && n < SCENE_ROLES && row->roles[n].relation != 0) ++n;
    return n;
}

int32_t GroupScene_PickRoleCount(int32_t count, const SCENE_ROW* rows, const uint32_t mask[2],
                                 const uint32_t required[2])
{
    int32_t picked = 0;
    float sum = 0.0f;
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        if (!GroupScene_RowMatches(&rows[i], mask, required) || !(rows[i].weight > 0.0f)) continue;
        sum += rows[i].weight;
        if (Draw() < rows[i].weight / sum) picked = GroupScene_RoleCount(&rows[i]);
    }
    return picked;
}

int32_t GroupScene_IsAvailable(COURT_ACTOR* actor)
{
    if (actor == nullptr || (actor->flags & 0x1u) != 0) return 0;
    if (AI_IsInGroupWalkState(actor)) return 0;
    const uint32_t kind = Move_ActorKind(actor);
    if (Locked(actor) && kind == 0x3E) return 0;
    if (actor->moveState != nullptr && Mvs_GetRecentMark(actor->moveState) != 0) return 0;
    if (kind == 0x28 || kind == 0x0C) return 0;
    if (Bhv_IsInSceneBehaviour(actor) || Mvs_IsWalkingOff(actor)) return 0;
    if (Locked(actor) && Presentation_AllowsPlayerReaction() && actor == Camera_GetFocusActor()) return 0;
    if (Game_GetPhase() == 7 && Game_IsGatherFlagSet() && IsPlayer(actor) &&
        Actor_GetPosZ(actor) * static_cast<float>(Game_GetOffenseDirection()) > kDeepInHalf)
        return 0;
    return 1;
}

COURT_ACTOR* GroupScene_FirstCandidate(int32_t type, COURT_ACTOR* leader)
{
    switch (type) {
    case 1:
    case SCENE_PARTNER_LEADER: return leader;
    case 6: return OnCourt(TeamAI_GetHomeRecord());
    case 7: return OnCourt(TeamAI_GetAwayRecord());
    case 8:
    case 10: return leader != nullptr ? OnCourt(leader->team) : nullptr;
    case 9: return leader != nullptr ? Bench(leader->team) : nullptr;
    case 11: return Next(leader);
    case 12: {
        if (leader == nullptr || leader->team == nullptr) return nullptr;
        COURT_ACTOR* prev = nullptr;
        int32_t n = 0;
        for (COURT_ACTOR* a = leader->team->onCourt; a != nullptr && n < kListLimit; a = Next(a), ++n) {
            if (a == leader && prev != nullptr) return prev;
            prev = a;
        }
        return prev != leader ? prev : nullptr;  // the first one's previous is the last one
    }
    case 13:
    case 15: return OnCourt(Opponent(leader));
    case 14: return Bench(Opponent(leader));
    case 16: return Actor_GetHeadCoachList();
    case 17: return Actor_GetAssistantList();
    case 18: return Actor_GetCheerleaderList();
    case 19: return Actor_GetRefereeList();
    case 20: return Actor_GetMascotList();
    case 21: return Actor_GetCameramanList();
    case 22: return Actor_GetMopBoyList();
    default: return nullptr;  // 23, 24: pools this court does not have; 3-5 only with partners
    }
}

COURT_ACTOR* GroupScene_NextCandidate(COURT_ACTOR* actor, int32_t type)
{
    if (actor == nullptr) return nullptr;
    switch (type) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
    case 14:
    case 18: return Next(actor);
    case 10:
    case 15: {
        COURT_ACTOR* n = Next(actor);
        if (n == nullptr && actor->kind == ACTOR_KIND_PLAYER) n = Bench(actor->team);
        return n;
    }
    case 19:
    case 20:
    case 21:
    case 22: return Actor_NextInKindList(actor);
    default: return nullptr;
    }
}

namespace {

COURT_ACTOR* FirstAvailable(int32_t type, COURT_ACTOR* leader)
{
    int32_t n = 0;
    COURT_ACTOR* c = GroupScene_FirstCandidate(type, leader);
    while (c != nullptr && !GroupScene_IsAvailable(c) && n++ < kListLimit) c = GroupScene_NextCandidate(c, type);
    return n > kListLimit ? nullptr : c;
}

COURT_ACTOR* NextAvailable(COURT_ACTOR* c, int32_t type)
{
    int32_t n = 0;
    do {
        c = GroupScene_NextCandidate(c, type);
    } while (c != nullptr && !GroupScene_IsAvailable(c) && n++ < kListLimit);
    return n > kListLimit ? nullptr : c;
}

bool Distinct(const SCENE* s)
{
    for (int32_t i = 0; i < s->count; ++i)
        for (int32_t j = i + 1; j < s->count; ++j)
            if (s->actors[i] == s->actors[j]) return false;
    return true;
}

// One step of the odometer: the last role advances; a role that runs out starts again and the
// one before it advances. False when the first role runs out.
bool Advance(COURT_ACTOR* leader, SCENE* s)
{
    for (int32_t i = s->count - 1; i >= 0; --i) {
        const int32_t type = s->row->roles[i].relation;
        COURT_ACTOR* n = NextAvailable(s->actors[i], type);
        if (n != nullptr) {
            s->actors[i] = n;
            return true;
        }
        if (i == 0) return false;
        s->actors[i] = FirstAvailable(type, leader);
        if (s->actors[i] == nullptr) return false;
    }
    return false;
}

}  // namespace

int32_t GroupScene_Cast(COURT_ACTOR* leader, SCENE* scene)
{
    if (scene == nullptr || scene->row == nullptr) return 0;
    if (scene->count <= 0 || scene->count > SCENE_ROLES) scene->count = GroupScene_RoleCount(scene->row);
    for (int32_t i = 0; i < scene->count; ++i) {
        scene->actors[i] = FirstAvailable(scene->row->roles[i].relation, leader);
        if (scene->actors[i] == nullptr) return 0;
    }
    if (Distinct(scene)) return 1;
    return GroupScene_NextCast(leader, scene);
}

int32_t GroupScene_NextCast(COURT_ACTOR* leader, SCENE* scene)
{
    if (scene == nullptr || scene->row == nullptr) return 0;
    for (int32_t steps = 0; steps < kCastSearchLimit; ++steps) {
        if (!Advance(leader, scene)) return 0;
        if (Distinct(scene)) return 1;
    }
    return 0;
}

namespace {

// The checks of one role that look at its own actor only (the version's clip set and the row's
// sync time are in the scene); the heights and the intensity level compare the cast as a whole.
bool RoleFits(SCENE* scene, int32_t i, COURT_ACTOR* leader)
{
    const SCENE_ROW* row = scene->row;
    COURT_ACTOR* x = scene->actors[i];
    if (x == nullptr) return false;
    const SCENE_ROLE& role = row->roles[i];
    if (role.playerHash != kAnyone) {
        NAME_HASH name = 0;
        const PLAYER_RECORD* p = IsPlayer(x) ? Actor_GetRosterPlayer(x) : nullptr;
        if (p == nullptr || *Player_HashDisplayName(&name, p) != role.playerHash) return false;
    }
    const bool holds = Actor_GetHeldBall(x) != nullptr;
    if (role.flags & 0x40000u) {
        if (!holds) return false;
        const int32_t hand = Anm_GetBallHandAt(RoleClip(scene, i), 0, scene->syncTime + 0.3f);
        const uint64_t flags = x->moveState != nullptr ? x->moveState->moveFlags : 0;
        const bool fits = (hand == BALL_HAND_ONE && (flags & 0x1u)) || (hand == BALL_HAND_TWO && (flags & 0x2u)) ||
                          hand == BALL_HAND_BOTH || hand == BALL_HAND_BOTH_B;
        if (!fits) return false;
    } else if (holds) {
        return false;
    }
    if ((role.flags & 0x20000u) == 0) {
        const uint32_t attribute = x->instance != nullptr ? x->instance->clipAttribute : 0u;
        if ((attribute & 0x400000u) != 0 || Move_ActorKind(x) == 0x26) return false;
    }
    if ((row->tagsLow & SCENE_ROW_NO_SHOOTING_TEST) == 0) {
        if (Mvs_IsShooting(x)) return false;
        const ANM_CLIP_SLOT* slot = x->instance != nullptr ? x->instance->slotA : nullptr;
        if (slot != nullptr && slot->clip != nullptr) {
            const ANM_TOKEN* t4 = Anm_FindClipToken(slot->clip, 4);
            if (t4 != nullptr && slot->time < t4->time) return false;
        }
    }
    return RoleFlagsHold(scene, i, leader);
}

bool HeightsMatch(const SCENE* scene, const float* heights)
{
    if ((scene->row->tagsLow & SCENE_ROW_HEIGHTS) == 0) return true;
    for (int32_t i = 0; i < scene->count; ++i)
        for (int32_t j = i + 1; j < scene->count; ++j) {
            if (scene->row->roles[i].pairFlags & (1u << (j + 1))) continue;
            if (std::fabs(heights[i] - heights[j]) > kHeightMatch) return false;
        }
    return true;
}

bool LevelMatches(const SCENE* scene, int32_t levels)
{
    if (!RowRequiresLevel(scene->row) || scene->count <= 0) return true;
    const int32_t level = static_cast<int32_t>(std::lround(static_cast<double>(levels) / scene->count));
    return LevelAllowed(scene->row, level);
}

}  // namespace

int32_t GroupScene_Validate(SCENE* scene, COURT_ACTOR* leader)
{
    int32_t levels = 0;
    float heights[SCENE_ROLES] = {};
    for (int32_t i = 0; i < scene->count; ++i) {
        if (!RoleFits(scene, i, leader)) return 0;
        levels += LevelOf(scene->actors[i]);
        heights[i] = GroupScene_ActorHeight(scene->actors[i]);
    }
    return HeightsMatch(scene, heights) && LevelMatches(scene, levels) ? 1 : 0;
}

int32_t GroupScene_IsClipBusy(const ANM_CLIP_SET* set)
{
    if (set == nullptr) return 0;
    if (Mvs_IsSceneSetInUse(set)) return 1;
    const ANM_CLIP* first = set->count > 0 ? Anm_ClipSetClip(set, 0) : nullptr;
    if (first == nullptr) return 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const bool user = IsPlayer(a) && a->control != nullptr && a->control->controllerIndex != -1;
        if (!user && a->kind != ACTOR_KIND_BENCH) continue;
        if (a->instance != nullptr && a->instance->slotA != nullptr && a->instance->slotA->clip == first) return 1;
    }
    return 0;
}

float GroupScene_Cost(const SCENE* scene, float a, float b)
{
    if (!(scene->syncTime >= 0.0f) || scene->count <= 0) return SCENE_NONE;
    // Weights that add to nothing price both terms alike.
    if (!(a + b != 0.0f)) a = b = 1.0f;
    float angles = 0.0f, distances = 0.0f;
    int32_t far = 0;
    for (int32_t i = 0; i < scene->count; ++i) {
        COURT_ACTOR* x = scene->actors[i];
        VECTOR4 target{};
        int32_t heading = 0;
        GroupScene_RoleTarget(scene, i, &target, &heading);
        const ANM_CLIP* clip = RoleClip(scene, i);
        if (clip != nullptr) heading += GroupScene_ClipRootAngle(clip, scene->syncTime);
        const float d = Actor_GetDistToPoint(x, &target);
        angles += static_cast<float>(Abs16(Anm_GetActorFacing(x) - heading)) * 360.0f / 65536.0f;
        if (d > kNear) {
            distances += d;
            ++far;
        }
    }
    const float e = angles / static_cast<float>(scene->count);
    const float dMean = far > 0 ? distances / static_cast<float>(far) : 0.0f;
    return ((e * b / 45.0f) + (dMean * a / kFoot)) / (a + b) * kFoot;
}

namespace {

// What a choice reads of one relation's candidates: the available ones in casting order, and each
// one's intensity level, height, place, scale and facings.
struct CANDIDATE_LIST {
    int32_t relation;
    int32_t count;
    COURT_ACTOR* actors[kListLimit];
    int32_t level[kListLimit];
    float height[kListLimit];
    float x[kListLimit], z[kListLimit], scale[kListLimit];
    int32_t facing[kListLimit];
    int32_t motionFacing[kListLimit];
    bool moves[kListLimit];  // has a motion record
};

void GatherCandidates(COURT_ACTOR* leader, int32_t type, CANDIDATE_LIST* l)
{
    l->relation = type;
    int32_t n = 0;
    for (COURT_ACTOR* a = FirstAvailable(type, leader); a != nullptr && n < kListLimit; a = NextAvailable(a, type))
        l->actors[n++] = a;
    l->count = n;
    for (int32_t k = 0; k < n; ++k) {
        COURT_ACTOR* a = l->actors[k];
        l->level[k] = LevelOf(a);
        l->height[k] = GroupScene_ActorHeight(a);
        VECTOR4 p;
        Actor_GetPosition(a, &p);
        l->x[k] = p.x;
        l->z[k] = p.z;
        l->scale[k] = a->scale;
        l->facing[k] = Anm_GetActorFacing(a);
        l->motionFacing[k] = a->motion != nullptr ? a->motion->current.facing : 0;
        l->moves[k] = a->motion != nullptr;
    }
}

// The candidate lists and clip-set checks of one choice, each gathered the first time a row asks
// for it and shared by the rows after: the rows of a table draw on the same few relations and sets,
// and nothing they read changes while the choice runs (the choosers only draw numbers between rows).
constexpr int32_t kPoolLists = 8;
constexpr int32_t kPoolSets = 8;
constexpr int32_t kPoolFits = 16;
constexpr int32_t kPoolCasts = 4;
class CANDIDATE_POOL {
public:
    explicit CANDIDATE_POOL(COURT_ACTOR* leader) : leader_(leader) {}
    CANDIDATE_POOL(const CANDIDATE_POOL&) = delete;
    CANDIDATE_POOL& operator=(const CANDIDATE_POOL&) = delete;

    const CANDIDATE_LIST& List(int32_t type)
    {
        for (int32_t i = 0; i < lists_; ++i)
            if (list_[i].relation == type) return list_[i];
        // Past the last place the oldest list goes; the caller copies what it takes at once.
        CANDIDATE_LIST& l = list_[lists_ < kPoolLists ? lists_++ : (evict_++ % kPoolLists)];
        GatherCandidates(leader_, type, &l);
        return l;
    }

    // The role checks of each of the role's candidates in one version of a row. Rows asking the
    // same of a role share them: the checks read the role's relation, flags and player, the row's
    // shooting test, the version and, for a ball in hand, the role's clip and the sync time.
    void Fits(SCENE* s, int32_t i, COURT_ACTOR* const* actors, int32_t count, bool* out)
    {
        const SCENE_ROLE& role = s->row->roles[i];
        FITS_KEY key{role.relation, role.flags, role.playerHash, s->row->tagsLow & SCENE_ROW_NO_SHOOTING_TEST,
                     s->mirrored, nullptr, 0.0f};
        if (role.flags & 0x40000u) {
            key.clip = RoleClip(s, i);
            key.sync = s->syncTime;
        }
        for (int32_t e = 0; e < fitsKept_; ++e)
            if (fitsKey_[e] == key) {
                std::memcpy(out, fits_[e], sizeof(out[0]) * count);
                return;
            }
        for (int32_t k = 0; k < count; ++k) {
            s->actors[i] = actors[k];
            out[k] = RoleFits(s, i, leader_);
        }
        if (fitsKept_ < kPoolFits) {
            fitsKey_[fitsKept_] = key;
            std::memcpy(fits_[fitsKept_++], out, sizeof(out[0]) * count);
        }
    }

    // The last few casts earlier rows kept: rows drawing on the same relations often keep the
    // same actors again, so what such a cast costs in a later row starts that row's search low.
    void KeepCast(const SCENE& s)
    {
        for (int32_t i = 0; i < casts_; ++i)
            if (cast_[i].count == s.count && std::memcmp(cast_[i].actors, s.actors, sizeof s.actors) == 0) return;
        KEPT_CAST& k = cast_[casts_ < kPoolCasts ? casts_++ : (castEvict_++ % kPoolCasts)];
        k.count = s.count;
        std::memcpy(k.actors, s.actors, sizeof s.actors);
    }
    int32_t KeptCasts() const { return casts_; }
    const COURT_ACTOR* const* KeptCast(int32_t i, int32_t* count) const
    {
        *count = cast_[i].count;
        return cast_[i].actors;
    }

    bool IsBusy(const ANM_CLIP_SET* set)
    {
        for (int32_t i = 0; i < sets_; ++i)
            if (set_[i] == set) return busy_[i];
        const bool busy = GroupScene_IsClipBusy(set) != 0;
        if (sets_ < kPoolSets) {
            set_[sets_] = set;
            busy_[sets_++] = busy;
        }
        return busy;
    }

private:
    struct FITS_KEY {
        int32_t relation;
        uint32_t flags;
        uint32_t playerHash;
        uint32_t noShootingTest;
        int32_t version;
        const ANM_CLIP* clip;
        float sync;
        bool operator==(const FITS_KEY& o) const
        {
            return relation == o.relation && flags == o.flags && playerHash == o.playerHash &&
                   noShootingTest == o.noShootingTest && version == o.version && clip == o.clip && sync == o.sync;
        }
    };
    struct KEPT_CAST {
        int32_t count;
        COURT_ACTOR* actors[SCENE_ROLES];
    };
    COURT_ACTOR* leader_;
    int32_t casts_ = 0;
    int32_t castEvict_ = 0;
    KEPT_CAST cast_[kPoolCasts];
    int32_t fitsKept_ = 0;
    FITS_KEY fitsKey_[kPoolFits];
    bool fits_[kPoolFits][kListLimit];
    int32_t lists_ = 0;
    int32_t evict_ = 0;
    int32_t sets_ = 0;
    const ANM_CLIP_SET* set_[kPoolSets];
    bool busy_[kPoolSets];
    CANDIDATE_LIST list_[kPoolLists];
};

// What the evaluation of one row reads again and again: each role's candidates as the choice's pool
// gathered them, and per candidate the role checks of each version. Nothing of it changes while the
// row is evaluated.
struct ROW_CASTING {
    int32_t roles;
    int32_t count[SCENE_ROLES];
    COURT_ACTOR* actors[SCENE_ROLES][kListLimit];
    const ANM_CLIP_SET* sets[2];
    bool fits[2][SCENE_ROLES][kListLimit];
    int32_t level[SCENE_ROLES][kListLimit];
    float height[SCENE_ROLES][kListLimit];
    float x[SCENE_ROLES][kListLimit], z[SCENE_ROLES][kListLimit], scale[SCENE_ROLES][kListLimit];
    int32_t facing[SCENE_ROLES][kListLimit];
    int32_t motionFacing[SCENE_ROLES][kListLimit];
    bool moves[SCENE_ROLES][kListLimit];
};

// Whether version v has its clip set and every role's candidate of the cast fits it.
bool CastFits(const ROW_CASTING* c, const int32_t* idx, int32_t v)
{
    if (c->sets[v] == nullptr) return false;
    for (int32_t i = 0; i < c->roles; ++i)
        if (!c->fits[v][i][idx[i]]) return false;
    return true;
}

SCENE VersionScene(const SCENE_ROW* row, int32_t roles, int32_t version, const ANM_CLIP_SET* set)
{
    SCENE s{};
    s.row = row;
    s.count = roles;
    s.mirrored = version;
    s.set = set;
    s.syncTime = row->syncTime > 0.0f ? row->syncTime : 0.0f;
    s.rate = 1.0f;
    return s;
}

bool GatherCasting(const SCENE_ROW* row, int32_t roles, CANDIDATE_POOL* pool, ROW_CASTING* c)
{
    c->roles = roles;
    for (int32_t i = 0; i < roles; ++i) {
        const CANDIDATE_LIST& l = pool->List(row->roles[i].relation);
        const int32_t n = l.count;
        if (n == 0) return false;
        c->count[i] = n;
        std::memcpy(c->actors[i], l.actors, sizeof(l.actors[0]) * n);
        std::memcpy(c->level[i], l.level, sizeof(l.level[0]) * n);
        std::memcpy(c->height[i], l.height, sizeof(l.height[0]) * n);
        std::memcpy(c->x[i], l.x, sizeof(l.x[0]) * n);
        std::memcpy(c->z[i], l.z, sizeof(l.z[0]) * n);
        std::memcpy(c->scale[i], l.scale, sizeof(l.scale[0]) * n);
        std::memcpy(c->facing[i], l.facing, sizeof(l.facing[0]) * n);
        std::memcpy(c->motionFacing[i], l.motionFacing, sizeof(l.motionFacing[0]) * n);
        std::memcpy(c->moves[i], l.moves, sizeof(l.moves[0]) * n);
    }
    for (int32_t v = 0; v < 2; ++v) {
        const ANM_CLIP_SET* set = GroupScene_ResolveClipSet(row, v);
        if (set != nullptr && set->count < static_cast<uint32_t>(roles)) set = nullptr;  // fewer actor records than roles
        c->sets[v] = set;
        if (set == nullptr) continue;
        SCENE s = VersionScene(row, roles, v, set);
        for (int32_t i = 0; i < roles; ++i) pool->Fits(&s, i, c->actors[i], c->count[i], c->fits[v][i]);
    }
    return c->sets[0] != nullptr || c->sets[1] != nullptr;
}

// The cheaper version of one cast, as the scene's validation, placement and cost would price it.
float PriceCast(const ROW_CASTING* c, const int32_t* idx, int32_t slot, const VECTOR4* point, const SCENE_ROW* row,
                SCENE* kept)
{
    float bestCost = SCENE_NONE;
    float heights[SCENE_ROLES] = {};
    int32_t levels = 0;
    for (int32_t i = 0; i < c->roles; ++i) {
        heights[i] = c->height[i][idx[i]];
        levels += c->level[i][idx[i]];
    }
    for (int32_t v = 0; v < 2; ++v) {
        if (!CastFits(c, idx, v)) continue;
        SCENE work = VersionScene(row, c->roles, v, c->sets[v]);
        work.leader = slot;
        for (int32_t i = 0; i < c->roles; ++i) work.actors[i] = c->actors[i][idx[i]];
        if (!HeightsMatch(&work, heights) || !LevelMatches(&work, levels) || !GroupScene_Place(&work, point)) continue;
        const float cost = GroupScene_Cost(&work, row->costA, row->costB);
        if (cost < bestCost) {
            bestCost = cost;
            *kept = work;
        }
    }
    return bestCost;
}

// Staging and pricing of the common rows, read straight from what the row's evaluation gathered:
// the same operations in the same order as GroupScene_Place and GroupScene_Cost, so the same price.
// Rows that turn the stage toward something, check it against the caller's point or clear a path
// between two actors go the general way.
struct LEAN_VERSION {
    bool on;
    float ox[SCENE_ROLES], oz[SCENE_ROLES];  // the role offsets as staging reads them
    float gx, gz;  // their centroid as staging weighs them
    int32_t formAngle[SCENE_ROLES];  // each offset's direction from that centroid
    int32_t rootAngle[SCENE_ROLES];  // the role clip's root turn at the synchronisation time
    bool clip[SCENE_ROLES];
    int32_t setTurn[SCENE_ROLES];  // the role's heading in the set
    float reach[SCENE_ROLES];  // each target's distance from the centroid at scale 1
};
struct LEAN_PRICING {
    bool floors;  // LeanFloor bounds the price
    bool weighted;  // some placement weight
    float sw;
    float a, b;  // the price weights as pricing takes them
    int32_t order[SCENE_ROLES];  // by heading weight, highest first
    float share[SCENE_ROLES];  // each step's heading weight over the weights folded in by then
    float perTurn, perDistance;  // the floor's price of a turn unit summed and of a mean distance
    LEAN_VERSION version[2];
    float px[SCENE_ROLES][kListLimit];  // shifted as staging places the role
    float pz[SCENE_ROLES][kListLimit];
    float x[SCENE_ROLES][kListLimit];
    float scale[SCENE_ROLES][kListLimit];
    int32_t facing[SCENE_ROLES][kListLimit];
    int32_t motionFacing[SCENE_ROLES][kListLimit];
    bool moves[SCENE_ROLES][kListLimit];  // has a motion record
};

void GatherLean(const ROW_CASTING* c, const SCENE_ROW* row, const VECTOR4* point, LEAN_PRICING* l)
{
    const int32_t n = c->roles;
    const uint32_t low = row->tagsLow;
    const bool turns = (low & SCENE_ROW_NO_FACING) == 0 &&
                       (((low & SCENE_ROW_FACE_POINT) && point != nullptr) ||
                        (low & (SCENE_ROW_FACE_BASKET | SCENE_ROW_FACE_FROM_REFEREE)) != 0);
    const bool checks = point != nullptr && (low & (SCENE_ROW_FACE_AWAY_CHECK | SCENE_ROW_NEAR_CHECK)) != 0;
    const bool clears = n == 2 && (low & SCENE_ROW_NO_CLEARANCE) == 0;
    l->version[0].on = l->version[1].on = false;
    l->floors = false;
    if (turns || checks || clears) return;
    l->a = row->costA;
    l->b = row->costB;
    if (!(l->a + l->b != 0.0f)) l->a = l->b = 1.0f;
    // The fold's float copy stays within a unit of it only while each role moves the heading part of
    // the way toward its own.
    l->floors = l->a >= 0.0f && l->b >= 0.0f && l->a + l->b < SCENE_NONE;
    for (int32_t i = 0; i < n; ++i)
        if (!(row->roles[i].headingWeight >= 0.0f && row->roles[i].headingWeight < SCENE_NONE)) l->floors = false;
    l->sw = 0.0f;
    for (int32_t i = 0; i < n; ++i) l->sw += row->roles[i].placementWeight;
    l->weighted = l->sw > 0.0f;
    if (!l->weighted) l->sw = static_cast<float>(n);
    int32_t order[SCENE_ROLES] = {0, 1, 2, 3};
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && row->roles[order[j]].headingWeight > row->roles[order[j - 1]].headingWeight; --j) {
            const int32_t t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    std::memcpy(l->order, order, sizeof order);
    float folded = 0.0f;
    for (int32_t k = 0; k < n; ++k) {
        folded += row->roles[order[k]].headingWeight;
        l->share[k] = folded > 0.0f ? row->roles[order[k]].headingWeight / folded : 0.0f;
    }
    // Folded into two factors the floor's price rounds a little otherwise than pricing, far within
    // the shrink, while the weights keep clear of the ends of the float range.
    const auto plain = [](float w) { return w == 0.0f || (w >= 1e-6f && w <= 1e6f); };
    if (!plain(l->a) || !plain(l->b)) l->floors = false;
    l->perTurn = 360.0f / 65536.0f / static_cast<float>(n) * (l->b / 45.0f) / (l->a + l->b) * kFoot * kBoundShrink;
    l->perDistance = l->a / (l->a + l->b) * kBoundShrink;
    for (int32_t i = 0; i < n; ++i) {
        const float shift = (row->roles[i].flags & 0x10000u) ? SCENE_ROLE_X_SHIFT : 0.0f;
        for (int32_t k = 0; k < c->count[i]; ++k) {
            l->px[i][k] = c->x[i][k] - shift;
            l->pz[i][k] = c->z[i][k];
            l->x[i][k] = c->x[i][k];
            l->scale[i][k] = c->scale[i][k];
            l->facing[i][k] = c->facing[i][k];
            l->motionFacing[i][k] = c->motionFacing[i][k];
            l->moves[i][k] = c->moves[i][k];
        }
    }
    for (int32_t v = 0; v < 2; ++v) {
        LEAN_VERSION& e = l->version[v];
        if (c->sets[v] == nullptr) continue;
        const SCENE s = VersionScene(row, n, v, c->sets[v]);
        float gx = 0.0f, gz = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            GroupScene_RoleOffset(&s, i, &e.ox[i], &e.oz[i]);
            const float w = row->roles[i].placementWeight;
            gx += w * e.ox[i];
            gz += w * e.oz[i];
        }
        if (!l->weighted) {
            gx = gz = 0.0f;
            for (int32_t i = 0; i < n; ++i) {
                gx += e.ox[i];
                gz += e.oz[i];
            }
        }
        e.gx = gx / l->sw;
        e.gz = gz / l->sw;
        for (int32_t i = 0; i < n; ++i) {
            const ANM_CLIP* clip = RoleClip(&s, i);
            e.clip[i] = clip != nullptr;
            e.rootAngle[i] = clip != nullptr ? GroupScene_ClipRootAngle(clip, s.syncTime) : 0;
            e.formAngle[i] = Math_Atan2Angle(e.ox[i] - e.gx, e.oz[i] - e.gz);
            e.setTurn[i] = s.set->entries[i].heading;
            const float qx = (i > 0 ? e.ox[i] : 0.0f) - e.gx, qz = (i > 0 ? e.oz[i] : 0.0f) - e.gz;
            e.reach[i] = std::sqrt(qx * qx + qz * qz);
        }
        e.on = true;
    }
}

// The cast's mean scale and placement centroid, as staging works them out.
void LeanCentre(const LEAN_PRICING* l, const SCENE_ROW* row, int32_t n, const int32_t* idx, float* scale, float* cx,
                float* cz)
{
    float sum = 0.0f, x = 0.0f, z = 0.0f;
    for (int32_t i = 0; i < n; ++i) sum += l->scale[i][idx[i]];
    for (int32_t i = 0; i < n; ++i) {
        const float w = l->weighted ? row->roles[i].placementWeight : 1.0f;  // 1 * x is x to the bit
        x += w * l->px[i][idx[i]];
        z += w * l->pz[i][idx[i]];
    }
    *scale = sum / static_cast<float>(n);
    *cx = x / l->sw;
    *cz = z / l->sw;
}

// What staging reads of a cast whichever the version: the mean scale, the placement centroid, and
// each role's direction and squared distance from it.
struct LEAN_CAST {
    float scale, cx, cz;
    alignas(16) int32_t angle[SCENE_ROLES];
    float away[SCENE_ROLES];
};

void LeanCast(const LEAN_PRICING* l, const SCENE_ROW* row, int32_t n, const int32_t* idx, LEAN_CAST* g)
{
    LeanCentre(l, row, n, idx, &g->scale, &g->cx, &g->cz);
    float dx[SCENE_ROLES], dz[SCENE_ROLES];
    for (int32_t i = 0; i < SCENE_ROLES; ++i) {
        dx[i] = i < n ? l->px[i][idx[i]] - g->cx : 0.0f;
        dz[i] = i < n ? l->pz[i][idx[i]] - g->cz : 0.0f;
        g->away[i] = dx[i] * dx[i] + dz[i] * dz[i];
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(g->angle), Math_Atan2ToAngle4(_mm_setr_ps(dx[0], dx[1], dx[2], dx[3]),
                                                                             _mm_setr_ps(dz[0], dz[1], dz[2], dz[3])));
}

// The heading each role with a heading weight asks of the stage, as staging works it out; false
// where one would read the pose of an actor standing on the centroid.
bool LeanRoleHeadings(const LEAN_PRICING* l, const LEAN_VERSION& e, const SCENE_ROW* row, int32_t n, const int32_t* idx,
                      const LEAN_CAST& g, int32_t* out)
{
    for (int32_t i = 0; i < n; ++i) {
        if (row->roles[i].headingWeight == 0.0f) continue;
        if (g.away[i] > SCENE_AT_CENTRE * SCENE_AT_CENTRE) {
            out[i] = g.angle[i] - e.formAngle[i];
            continue;
        }
        if ((row->roles[i].flags & 0x20000u) && e.clip[i]) return false;
        out[i] = l->motionFacing[i][idx[i]] - (e.rootAngle[i] + e.setTurn[i]);
    }
    return true;
}

// The price of one version of a cast; false where staging would read the pose of an actor standing
// on the centroid, which goes the general way.
bool LeanPrice(const LEAN_PRICING* l, const SCENE_ROW* row, int32_t n, const int32_t* idx, int32_t v, float* price)
{
    const LEAN_VERSION& e = l->version[v];
    LEAN_CAST g;
    LeanCast(l, row, n, idx, &g);
    const float scale = g.scale, cx = g.cx, cz = g.cz;
    int32_t roleHeading[SCENE_ROLES];
    if (!LeanRoleHeadings(l, e, row, n, idx, g, roleHeading)) return false;
    double h = 0.0, weightSum = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = l->order[k];
        const float u = row->roles[i].headingWeight;
        if (u == 0.0f) continue;
        const int32_t d = S16(roleHeading[i] - GroupScene_RoundHalfAway(h * 65536.0 / 360.0));
        weightSum += u;
        h += static_cast<double>(d) * (360.0 / 65536.0) * u / weightSum;
    }
    const int32_t heading = S16(GroupScene_RoundHalfAway(h * 65536.0 / 360.0));
    float rx, rz;
    GroupScene_Turn(heading, e.gx, e.gz, &rx, &rz);
    const float sx = cx - rx * scale, sz = cz - rz * scale;
    float angles = 0.0f, distances = 0.0f;
    int32_t far = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = idx[i];
        float tx = sx, tz = sz;
        int32_t turn = heading;
        if (i > 0) {
            GroupScene_Turn(heading, e.ox[i], e.oz[i], &rx, &rz);
            tx += rx * scale;
            tz += rz * scale;
            turn = heading + e.setTurn[i];
        }
        const uint32_t f = row->roles[i].flags;
        if (f & 0x100u) {
            tx = l->x[i][k];
            tz = l->pz[i][k];
        }
        if ((f & 0x200u) && l->moves[i][k]) turn = l->motionFacing[i][k];
        turn = S16(turn);
        if (e.clip[i]) turn += e.rootAngle[i];
        const float ddx = tx - l->x[i][k], ddz = tz - l->pz[i][k];
        const float d = Math_Sqrt(ddx * ddx + ddz * ddz);
        angles += static_cast<float>(Abs16(l->facing[i][k] - turn)) * 360.0f / 65536.0f;
        if (d > kNear) {
            distances += d;
            ++far;
        }
    }
    const float a = l->a, b = l->b;
    const float em = angles / static_cast<float>(n);
    const float dMean = far > 0 ? distances / static_cast<float>(far) : 0.0f;
    *price = ((em * b / 45.0f) + (dMean * a / kFoot)) / (a + b) * kFoot;
    return true;
}

// A lower bound on LeanPrice's price, or 0: the heading folded in single precision, without the
// exact roundings, stays within a unit or two of staging's; the targets and turns at that heading
// then lie within known margins of the priced ones. Gives up where a margin leaves open which way a
// turn wraps or whether an actor counts as far.
constexpr int32_t kHeadingSlack = 8;  // turn units
constexpr float kUnitsToRadians = 6.28318530718f / 65536.0f;

// Cosine and sine of a heading to within 4e-7: its quarter turn, and short series about it.
void CosSin(int32_t heading, float* co, float* si)
{
    const int32_t quarter = ((heading + 8192) >> 14) & 3;
    const float x = static_cast<float>(S16(heading - quarter * 16384)) * kUnitsToRadians;  // within 45 degrees
    const float x2 = x * x;
    const float s = x * (1.0f - x2 * (1.0f / 6.0f - x2 * (1.0f / 120.0f - x2 * (1.0f / 5040.0f))));
    const float c = 1.0f - x2 * (0.5f - x2 * (1.0f / 24.0f - x2 * (1.0f / 720.0f - x2 * (1.0f / 40320.0f))));
    switch (quarter) {
    case 0: *co = c, *si = s; break;
    case 1: *co = -s, *si = c; break;
    case 2: *co = -c, *si = -s; break;
    default: *co = s, *si = -c; break;
    }
}

float LeanFloor(const LEAN_PRICING* l, const SCENE_ROW* row, int32_t n, const int32_t* idx, int32_t v, const LEAN_CAST& g)
{
    const LEAN_VERSION& e = l->version[v];
    const float scale = std::fabs(g.scale), cx = g.cx, cz = g.cz;
    int32_t roleHeading[SCENE_ROLES];
    if (!LeanRoleHeadings(l, e, row, n, idx, g, roleHeading)) return 0.0f;
    float h = 0.0f;  // turn units
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = l->order[k];
        const float u = row->roles[i].headingWeight;
        if (u == 0.0f) continue;
        const int32_t d = S16(roleHeading[i] - _mm_cvt_ss2si(_mm_set_ss(h)));
        if (Abs16(d) > 32768 - kHeadingSlack) return 0.0f;
        h += static_cast<float>(d) * l->share[k];
    }
    const int32_t heading = S16(_mm_cvt_ss2si(_mm_set_ss(h)));
    float co, si;
    CosSin(heading, &co, &si);
    const float sx = cx - (e.gx * co + e.gz * si) * scale, sz = cz - (-e.gx * si + e.gz * co) * scale;
    const float swing = static_cast<float>(kHeadingSlack) * kUnitsToRadians * scale;
    float turns = 0.0f, distances = 0.0f;
    int32_t far = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = idx[i];
        const uint32_t f = row->roles[i].flags;
        int32_t turn;
        bool exact = false;
        if ((f & 0x200u) && l->moves[i][k]) {
            turn = l->motionFacing[i][k];
            exact = true;
        } else {
            turn = S16(heading + (i > 0 ? e.setTurn[i] : 0));
        }
        if (e.clip[i]) turn += e.rootAngle[i];
        const int32_t apart = Abs16(l->facing[i][k] - turn) - (exact ? 0 : kHeadingSlack);
        if (apart > 0) turns += static_cast<float>(apart);
        if (f & 0x100u) continue;  // stands where he is: no distance
        float tx = sx, tz = sz;
        if (i > 0) {
            tx += (e.ox[i] * co + e.oz[i] * si) * scale;
            tz += (-e.ox[i] * si + e.oz[i] * co) * scale;
        }
        const float ddx = tx - l->x[i][k], ddz = tz - l->pz[i][k];
        const float d = std::sqrt(ddx * ddx + ddz * ddz);
        const float margin = swing * e.reach[i] + kBoundSlack;
        if (d - margin > kNear) {
            distances += d - margin;
            ++far;
        } else if (d + margin > kNear) {
            return 0.0f;  // near or far: the margin cannot tell
        }
    }
    static constexpr float kPerFar[SCENE_ROLES + 1] = {0.0f, 1.0f, 1.0f / 2.0f, 1.0f / 3.0f, 1.0f / 4.0f};
    return turns * l->perTurn + distances * kPerFar[far] * l->perDistance;
}

// The cheaper version's price, as PriceCast prices it.
float QuickPrice(const ROW_CASTING* c, const LEAN_PRICING* l, const int32_t* idx, int32_t slot, const VECTOR4* point,
                 const SCENE_ROW* row)
{
    float heights[SCENE_ROLES] = {};
    int32_t levels = 0;
    for (int32_t i = 0; i < c->roles; ++i) {
        heights[i] = c->height[i][idx[i]];
        levels += c->level[i][idx[i]];
    }
    float bestCost = SCENE_NONE;
    for (int32_t v = 0; v < 2; ++v) {
        if (!CastFits(c, idx, v)) continue;
        SCENE work = VersionScene(row, c->roles, v, c->sets[v]);
        if (!HeightsMatch(&work, heights) || !LevelMatches(&work, levels)) continue;
        float cost;
        if (!l->version[v].on || !LeanPrice(l, row, c->roles, idx, v, &cost)) {
            work.leader = slot;
            for (int32_t i = 0; i < c->roles; ++i) work.actors[i] = c->actors[i][idx[i]];
            if (!GroupScene_Place(&work, point)) continue;
            cost = GroupScene_Cost(&work, row->costA, row->costB);
        }
        if (cost < bestCost) bestCost = cost;
    }
    return bestCost;
}

// Lower bounds on a cast's price, so that casts that cannot beat the best price go unpriced.
// Staging lays the role targets out as a rigid copy of the role offsets, turned and scaled by the
// cast's mean scale, about the cast's own placement centroid: each actor stands at least as far
// from his target as his distance from that centroid differs from his target's. Summed over the
// roles this bounds the mean far distance. Whatever heading staging picks, two actors turn at
// least as far between them as their facings, less their roles' turns, lie apart: pairs of roles
// bound the facing term.
struct CAST_RANGE {  // least and most over a role's candidates
    float wx[2], wz[2], scale[2];
};
struct CAST_BOUNDS {
    bool on;
    bool facing;  // the facing term is bounded too
    float share;  // the distance term's part of the price
    float perRole;  // 1 / roles
    float perWeight;  // 1 / the placement weights' sum
    float turnShare[2];  // the price of one unit of the roles' turns, per version
    alignas(16) float rigid[SCENE_ROLES];  // all bits where the role's target moves with the stage
    bool held[SCENE_ROLES];  // the same as a flag
    float span[2][SCENE_ROLES][SCENE_ROLES];  // how far apart two targets lie at scale 1
    alignas(16) float reach[2][SCENE_ROLES];  // each target's distance from the centroid at scale 1
    alignas(16) float x[SCENE_ROLES][kListLimit];
    alignas(16) float z[SCENE_ROLES][kListLimit];
    alignas(16) float wx[SCENE_ROLES][kListLimit];  // weighted as staging weighs them
    alignas(16) float wz[SCENE_ROLES][kListLimit];
    alignas(16) float scale[SCENE_ROLES][kListLimit];
    int32_t turn[2][SCENE_ROLES][kListLimit];  // facing less the role's turn in the version
    alignas(16) float fits[2][SCENE_ROLES][kListLimit];  // all bits where the candidate fits the role in the version
    CAST_RANGE range[SCENE_ROLES];
};
static_assert(kListLimit % 4 == 0);


void GatherBounds(const ROW_CASTING* c, const SCENE_ROW* row, CAST_BOUNDS* b)
{
    std::memset(static_cast<void*>(b), 0, offsetof(CAST_BOUNDS, turn));
    std::memset(static_cast<void*>(b->fits), 0, sizeof b->fits);
    float a = row->costA, w = row->costB;
    if (!(a + w != 0.0f)) a = w = 1.0f;
    b->on = a >= 0.0f && w >= 0.0f && a + w > 0.0f && a + w < SCENE_NONE;
    if (!b->on) return;
    b->share = a / (a + w);
    const int32_t n = c->roles;
    float sw = 0.0f;
    b->facing = w > 0.0f && n > 1;
    for (int32_t i = 0; i < n; ++i) {
        // Weights of both signs put the centroid where rounding can outgrow the slack.
        if (!(row->roles[i].placementWeight >= 0.0f && row->roles[i].placementWeight < SCENE_NONE)) {
            b->on = false;
            return;
        }
        sw += row->roles[i].placementWeight;
        if (row->roles[i].flags & 0x200u) b->facing = false;  // the role keeps its own facing
    }
    const bool weighted = sw > 0.0f;
    if (!weighted) sw = static_cast<float>(n);
    b->perRole = 1.0f / static_cast<float>(n);
    b->perWeight = 1.0f / sw;
    float u[SCENE_ROLES];
    for (int32_t i = 0; i < n; ++i) {
        u[i] = weighted ? row->roles[i].placementWeight : 1.0f;
        const float shift = (row->roles[i].flags & 0x10000u) ? SCENE_ROLE_X_SHIFT : 0.0f;
        if ((row->roles[i].flags & 0x100u) == 0) {
            const uint32_t all = ~0u;
            std::memcpy(&b->rigid[i], &all, sizeof all);
            b->held[i] = true;
        }
        CAST_RANGE& r = b->range[i];
        r = CAST_RANGE{{SCENE_NONE, -SCENE_NONE}, {SCENE_NONE, -SCENE_NONE}, {SCENE_NONE, -SCENE_NONE}};
        for (int32_t k = 0; k < c->count[i]; ++k) {
            b->x[i][k] = c->x[i][k];
            b->z[i][k] = c->z[i][k];
            b->wx[i][k] = u[i] * (c->x[i][k] - shift);
            b->wz[i][k] = u[i] * c->z[i][k];
            b->scale[i][k] = c->scale[i][k];
            r.wx[0] = std::min(r.wx[0], b->wx[i][k]);
            r.wx[1] = std::max(r.wx[1], b->wx[i][k]);
            r.wz[0] = std::min(r.wz[0], b->wz[i][k]);
            r.wz[1] = std::max(r.wz[1], b->wz[i][k]);
            r.scale[0] = std::min(r.scale[0], b->scale[i][k]);
            r.scale[1] = std::max(r.scale[1], b->scale[i][k]);
        }
    }
    for (int32_t v = 0; v < 2; ++v) {
        if (c->sets[v] == nullptr) continue;
        const uint32_t all = ~0u;
        for (int32_t i = 0; i < n; ++i)
            for (int32_t k = 0; k < c->count[i]; ++k)
                if (c->fits[v][i][k]) std::memcpy(&b->fits[v][i][k], &all, sizeof all);
        SCENE s = VersionScene(row, n, v, c->sets[v]);
        float ox[SCENE_ROLES], oz[SCENE_ROLES], gx = 0.0f, gz = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            GroupScene_RoleOffset(&s, i, &ox[i], &oz[i]);
            gx += u[i] * ox[i];
            gz += u[i] * oz[i];
        }
        gx /= sw;
        gz /= sw;
        for (int32_t i = 0; i < n; ++i) {
            const float tx = i > 0 ? ox[i] : 0.0f, tz = i > 0 ? oz[i] : 0.0f;  // role 0 stands on the stage
            b->reach[v][i] = std::sqrt((tx - gx) * (tx - gx) + (tz - gz) * (tz - gz));
            for (int32_t j = 0; j < i; ++j) {
                const float ux = j > 0 ? ox[j] : 0.0f, uz = j > 0 ? oz[j] : 0.0f;
                b->span[v][i][j] = b->span[v][j][i] = std::sqrt((tx - ux) * (tx - ux) + (tz - uz) * (tz - uz));
            }
        }
        if (!b->facing) continue;
        // The turn units pricing adds up, as the facing term's price; pairs cover at most all roles.
        b->turnShare[v] = 360.0f / 65536.0f * b->perRole * (w / 45.0f) / (a + w) * kFoot;
        for (int32_t i = 0; i < n; ++i) {
            const ANM_CLIP* clip = RoleClip(&s, i);
            const int32_t turn = (i > 0 ? static_cast<int32_t>(s.set->entries[i].heading) : 0) +
                                 (clip != nullptr ? GroupScene_ClipRootAngle(clip, s.syncTime) : 0);
            for (int32_t k = 0; k < c->count[i]; ++k) b->turn[v][i][k] = c->facing[i][k] - turn;
        }
    }
}

// The least sum of turns that any one heading leaves the roles: each pair turns at least as far as
// its two facings lie apart.
int32_t TurnFloor(const int32_t* f, int32_t n)
{
    auto apart = [f](int32_t i, int32_t j) { return Abs16(f[i] - f[j]); };
    auto most = [](int32_t p, int32_t q) { return p > q ? p : q; };
    switch (n) {
    case 2: return apart(0, 1);
    case 3: return most(most(apart(0, 1), apart(0, 2)), apart(1, 2));
    case 4: return most(most(apart(0, 1) + apart(2, 3), apart(0, 2) + apart(1, 3)), apart(0, 3) + apart(1, 2));
    default: return 0;
    }
}

// The scale and weighted centre of a cast's roles but the one a run steps.
void SumOtherRoles(const CAST_BOUNDS* b, const int32_t* idx, int32_t n, int32_t last, float* scale, float* cx, float* cz)
{
    for (int32_t i = 0; i < n; ++i) {
        if (i == last) continue;
        *scale += b->scale[i][idx[i]];
        *cx += b->wx[i][idx[i]];
        *cz += b->wz[i][idx[i]];
    }
}

// The distance bound of each version for every candidate of role `last` with the other roles as
// cast, four candidates at a time (0 where nothing is bounded).
void DistanceFloors(const CAST_BOUNDS* b, const ROW_CASTING* c, const int32_t* idx, int32_t last,
                    float (*out)[kListLimit], float* lows)
{
    const int32_t n = c->roles;
    __m128 versions[2];  // all bits where the other roles' actors fit the version
    for (int32_t v = 0; v < 2; ++v) {
        bool fits = c->sets[v] != nullptr;
        for (int32_t i = 0; i < n && fits; ++i) fits = i == last || c->fits[v][i][idx[i]];
        versions[v] = _mm_castsi128_ps(_mm_set1_epi32(fits ? -1 : 0));
    }
    const __m128 none = _mm_set1_ps(SCENE_NONE);
    const int32_t first = c->sets[0] != nullptr ? 0 : 1, end = c->sets[1] != nullptr ? 2 : 1;  // the versions there are
    float scale = 0.0f, cx = 0.0f, cz = 0.0f;
    SumOtherRoles(b, idx, n, last, &scale, &cx, &cz);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 perRole = _mm_set1_ps(b->perRole), perWeight = _mm_set1_ps(b->perWeight);
    const __m128 slack = _mm_set1_ps(kBoundSlack), zero = _mm_setzero_ps();
    const __m128 near = _mm_set1_ps(static_cast<float>(n) * kNear);
    const __m128 factor = _mm_set1_ps(b->share * kBoundShrink);
    for (int32_t k = 0; k < c->count[last]; k += 4) {
        const __m128 s = _mm_andnot_ps(sign, _mm_mul_ps(_mm_add_ps(_mm_set1_ps(scale), _mm_load_ps(&b->scale[last][k])), perRole));
        const __m128 mx = _mm_mul_ps(_mm_add_ps(_mm_set1_ps(cx), _mm_load_ps(&b->wx[last][k])), perWeight);
        const __m128 mz = _mm_mul_ps(_mm_add_ps(_mm_set1_ps(cz), _mm_load_ps(&b->wz[last][k])), perWeight);
        __m128 sum[2] = {zero, zero};
        for (int32_t i = 0; i < n; ++i) {
            const __m128 px = i == last ? _mm_load_ps(&b->x[last][k]) : _mm_set1_ps(b->x[i][idx[i]]);
            const __m128 pz = i == last ? _mm_load_ps(&b->z[last][k]) : _mm_set1_ps(b->z[i][idx[i]]);
            const __m128 dx = _mm_sub_ps(px, mx), dz = _mm_sub_ps(pz, mz);
            const __m128 away = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz)));
            const __m128 rigid = _mm_set1_ps(b->rigid[i]);
            for (int32_t v = first; v < end; ++v) {
                // Nearer the centroid than his target or farther, he is that far from it at least.
                const __m128 gap = _mm_andnot_ps(sign, _mm_sub_ps(away, _mm_mul_ps(s, _mm_set1_ps(b->reach[v][i]))));
                sum[v] = _mm_add_ps(sum[v], _mm_and_ps(_mm_max_ps(_mm_sub_ps(gap, slack), zero), rigid));
            }
        }
        __m128 lowest = none;
        for (int32_t v = first; v < end; ++v) {
            // Above n near distances at least one actor is far, and the far ones' mean is at least sum / n.
            const __m128 far = _mm_cmpgt_ps(sum[v], near);
            const __m128 floor = _mm_and_ps(_mm_mul_ps(_mm_mul_ps(sum[v], perRole), factor), far);
            _mm_store_ps(&out[v][k], floor);
            const __m128 fits = _mm_and_ps(versions[v], _mm_load_ps(&b->fits[v][last][k]));
            lowest = _mm_min_ps(lowest, _mm_or_ps(_mm_and_ps(fits, floor), _mm_andnot_ps(fits, none)));
        }
        _mm_store_ps(&lows[k], lowest);
    }
}

// The pairs of roles a run holds whose targets both move with the stage: none, one, or the three
// of a triangle.
struct RUN_PAIRS {
    int32_t count;
    int32_t i[3], j[3];
};

RUN_PAIRS HeldPairs(const CAST_BOUNDS* b, int32_t n, int32_t last)
{
    int32_t held[SCENE_ROLES], m = 0;
    for (int32_t i = 0; i < n; ++i)
        if (i != last && b->held[i]) held[m++] = i;
    RUN_PAIRS p{};
    for (int32_t x = 0; x < m && m <= 3; ++x)
        for (int32_t y = x + 1; y < m; ++y) {
            p.i[p.count] = held[x];
            p.j[p.count++] = held[y];
        }
    return p;
}

// A distance bound for every cast of a run at once from the actors it holds: wherever staging puts
// the stage and however it turns it, two targets lie the set's span between them apart times the
// cast's mean scale, so two actors stand at least as far from theirs as their own distance differs.
float RunPairFloor(const CAST_BOUNDS* b, const ROW_CASTING* c, const int32_t* idx, int32_t last, const RUN_PAIRS& p)
{
    if (p.count == 0) return 0.0f;
    const int32_t n = c->roles;
    float scale = 0.0f;
    for (int32_t i = 0; i < n; ++i)
        if (i != last) scale += b->scale[i][idx[i]];
    const float s0 = (scale + b->range[last].scale[0]) * b->perRole, s1 = (scale + b->range[last].scale[1]) * b->perRole;
    const float most = std::max(std::fabs(s0), std::fabs(s1));
    const float least = s0 > 0.0f || s1 < 0.0f ? std::min(std::fabs(s0), std::fabs(s1)) : 0.0f;
    float apart[3];
    for (int32_t q = 0; q < p.count; ++q) {
        const int32_t i = p.i[q], j = p.j[q];
        const float dx = b->x[i][idx[i]] - b->x[j][idx[j]], dz = b->z[i][idx[i]] - b->z[j][idx[j]];
        apart[q] = std::sqrt(dx * dx + dz * dz);
    }
    float lowest = SCENE_NONE;
    for (int32_t v = 0; v < 2; ++v) {
        if (c->sets[v] == nullptr) continue;
        float g[3];
        for (int32_t q = 0; q < p.count; ++q) {
            const float span = b->span[v][p.i[q]][p.j[q]];
            g[q] = std::max(std::max(apart[q] - most * span, least * span - apart[q]) - 2.0f * kBoundSlack, 0.0f);
        }
        // Three actors: each counts in one pair, or in two pairs half the way.
        const float sum = p.count == 1 ? g[0] : std::max({g[0], g[1], g[2], (g[0] + g[1] + g[2]) * 0.5f});
        lowest = std::min(lowest, sum);
    }
    return lowest > static_cast<float>(n) * kNear ? lowest * b->perRole * b->share * kBoundShrink * kBoundShrink : 0.0f;
}

// A distance bound for every cast of a run at once: its centroid and mean scale lie within the
// ranges the role turned fastest allows.
float RunFloor(const CAST_BOUNDS* b, const ROW_CASTING* c, const int32_t* idx, int32_t last)
{
    const int32_t n = c->roles;
    float scale = 0.0f, cx = 0.0f, cz = 0.0f;
    SumOtherRoles(b, idx, n, last, &scale, &cx, &cz);
    const CAST_RANGE& r = b->range[last];
    const float x0 = (cx + r.wx[0]) * b->perWeight, x1 = (cx + r.wx[1]) * b->perWeight;
    const float z0 = (cz + r.wz[0]) * b->perWeight, z1 = (cz + r.wz[1]) * b->perWeight;
    const float s0 = (scale + r.scale[0]) * b->perRole, s1 = (scale + r.scale[1]) * b->perRole;
    const float most = std::max(std::fabs(s0), std::fabs(s1));
    const float least = s0 > 0.0f || s1 < 0.0f ? std::min(std::fabs(s0), std::fabs(s1)) : 0.0f;
    // The roles side by side, one a lane; a lane that bounds nothing (the role turned fastest, one
    // standing where he is, or no role) adds 0.
    float px[SCENE_ROLES], pz[SCENE_ROLES];
    for (int32_t i = 0; i < SCENE_ROLES; ++i) {
        px[i] = i < n ? b->x[i][idx[i]] : 0.0f;
        pz[i] = i < n ? b->z[i][idx[i]] : 0.0f;
    }
    const __m128 sign = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps();
    const __m128 x = _mm_setr_ps(px[0], px[1], px[2], px[3]), z = _mm_setr_ps(pz[0], pz[1], pz[2], pz[3]);
    const __m128 lane = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_set1_epi32(last), _mm_setr_epi32(0, 1, 2, 3))),
                                      _mm_load_ps(b->rigid));
    const __m128 bx0 = _mm_set1_ps(x0), bx1 = _mm_set1_ps(x1), bz0 = _mm_set1_ps(z0), bz1 = _mm_set1_ps(z1);
    const __m128 nx = _mm_max_ps(_mm_max_ps(_mm_sub_ps(bx0, x), _mm_sub_ps(x, bx1)), zero);
    const __m128 nz = _mm_max_ps(_mm_max_ps(_mm_sub_ps(bz0, z), _mm_sub_ps(z, bz1)), zero);
    const __m128 fx = _mm_max_ps(_mm_andnot_ps(sign, _mm_sub_ps(x, bx0)), _mm_andnot_ps(sign, _mm_sub_ps(x, bx1)));
    const __m128 fz = _mm_max_ps(_mm_andnot_ps(sign, _mm_sub_ps(z, bz0)), _mm_andnot_ps(sign, _mm_sub_ps(z, bz1)));
    const __m128 nearest = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(nx, nx), _mm_mul_ps(nz, nz)));
    const __m128 farthest = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(fx, fx), _mm_mul_ps(fz, fz)));
    const __m128 wide = _mm_set1_ps(most), narrow = _mm_set1_ps(least);
    __m128 gap = _mm_set1_ps(SCENE_NONE);
    for (int32_t v = 0; v < 2; ++v) {
        if (c->sets[v] == nullptr) continue;
        const __m128 reach = _mm_load_ps(b->reach[v]);
        const __m128 apart = _mm_max_ps(_mm_sub_ps(nearest, _mm_mul_ps(wide, reach)), _mm_sub_ps(_mm_mul_ps(narrow, reach), farthest));
        gap = _mm_min_ps(gap, _mm_max_ps(apart, zero));
    }
    const __m128 add = _mm_and_ps(_mm_max_ps(_mm_sub_ps(gap, _mm_set1_ps(kBoundSlack)), zero), lane);
    const __m128 pairs = _mm_add_ps(add, _mm_movehl_ps(add, add));
    const float sum = _mm_cvtss_f32(_mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1)));
    return sum > static_cast<float>(n) * kNear ? sum * b->perRole * b->share * kBoundShrink * kBoundShrink : 0.0f;
}

// The lowest bound of the versions the cast fits, from its distance bounds; SCENE_NONE when it fits
// none.
float LowestBound(const CAST_BOUNDS* b, const ROW_CASTING* c, const int32_t* idx, const float* floors,
                  bool withTurns)
{
    float lowest = SCENE_NONE;
    for (int32_t v = 0; v < 2; ++v) {
        if (!CastFits(c, idx, v)) continue;
        float bound = floors[v];
        if (withTurns) {
            int32_t f[SCENE_ROLES];
            for (int32_t i = 0; i < c->roles; ++i) f[i] = b->turn[v][i][idx[i]];
            bound += static_cast<float>(TurnFloor(f, c->roles)) * b->turnShare[v] * kBoundShrink;
        }
        if (bound < lowest) lowest = bound;
    }
    return lowest;
}

// The price of a cast the search reaches, or SCENE_NONE: the actors nearest the leader in his role.
// No cast the search keeps lies above it. Only where the search cannot give up before reaching
// every cast.
// Each other role's nearest candidate that fits the version, to the leader or to the role's own
// target, in role order and distinct; false where a role has none left.
bool NearestCast(const ROW_CASTING* c, int32_t v, int32_t slot, int32_t leaderIdx, const float (*target)[2],
                 int32_t* idx)
{
    COURT_ACTOR* leader = c->actors[slot][leaderIdx];
    for (int32_t i = 0; i < c->roles; ++i) idx[i] = i == slot ? leaderIdx : -1;
    for (int32_t i = 0; i < c->roles; ++i) {
        if (i == slot) continue;
        float nearest = SCENE_NONE;
        int32_t pick = -1;
        for (int32_t k = 0; k < c->count[i]; ++k) {
            if (!c->fits[v][i][k]) continue;
            bool taken = c->actors[i][k] == leader;
            for (int32_t j = 0; j < i && !taken; ++j) taken = c->actors[j][idx[j]] == c->actors[i][k];
            if (taken) continue;
            float d;
            if (target != nullptr) {
                const float px = c->x[i][k], pz = c->z[i][k];
                d = (px - target[i][0]) * (px - target[i][0]) + (pz - target[i][1]) * (pz - target[i][1]);
            } else {
                d = Actor_GetDistToActor(leader, c->actors[i][k]);
            }
            if (d < nearest) {
                nearest = d;
                pick = k;
            }
        }
        if (pick < 0) return false;
        idx[i] = pick;
    }
    return true;
}

// Whether the search with the leader in the slot reaches every cast: it gives up only after more
// casts in a row than there are.
bool SearchReachesAll(const ROW_CASTING* c, int32_t slot)
{
    int64_t casts = 1;
    for (int32_t i = 0; i < c->roles; ++i)
        if (i != slot) casts *= c->count[i];
    return casts <= kCastSearchLimit;
}

// The price of casts the search reaches, or SCENE_NONE: the actors nearest the leader, and those
// nearest their targets with the set laid out on the leader where he stands and as he faces. No
// cast the search keeps lies above it. Only where the search cannot give up before reaching every
// cast.
float SeedPrice(const ROW_CASTING* c, const LEAN_PRICING* l, int32_t slot, int32_t leaderIdx, const VECTOR4* point,
                const SCENE_ROW* row)
{
    if (!SearchReachesAll(c, slot)) return SCENE_NONE;
    float best = SCENE_NONE;
    for (int32_t v = 0; v < 2; ++v) {
        if (c->sets[v] == nullptr || !c->fits[v][slot][leaderIdx]) continue;
        int32_t idx[SCENE_ROLES];
        if (NearestCast(c, v, slot, leaderIdx, nullptr, idx)) best = std::min(best, QuickPrice(c, l, idx, slot, point, row));
        const LEAN_VERSION& e = l->version[v];
        if (!e.on) continue;
        const int32_t heading = l->facing[slot][leaderIdx] - (slot > 0 ? e.setTurn[slot] : 0) -
                                (e.clip[slot] ? e.rootAngle[slot] : 0);
        float co, si;
        CosSin(S16(heading), &co, &si);
        const float scale = l->scale[slot][leaderIdx];
        const float bx = slot > 0 ? e.ox[slot] : 0.0f, bz = slot > 0 ? e.oz[slot] : 0.0f;
        float target[SCENE_ROLES][2];
        for (int32_t i = 0; i < c->roles; ++i) {
            const float ox = (i > 0 ? e.ox[i] : 0.0f) - bx, oz = (i > 0 ? e.oz[i] : 0.0f) - bz;
            target[i][0] = l->x[slot][leaderIdx] + (ox * co + oz * si) * scale;
            target[i][1] = l->pz[slot][leaderIdx] + (-ox * si + oz * co) * scale;
        }
        if (!NearestCast(c, v, slot, leaderIdx, target, idx)) continue;
        best = std::min(best, QuickPrice(c, l, idx, slot, point, row));
        // Once more from where staging puts that cast's roles.
        SCENE staged{};
        if (!(PriceCast(c, idx, slot, point, row, &staged) < SCENE_NONE)) continue;
        for (int32_t i = 0; i < c->roles; ++i) {
            VECTOR4 at{};
            int32_t turn = 0;
            GroupScene_RoleTarget(&staged, i, &at, &turn);
            target[i][0] = at.x;
            target[i][1] = at.z;
        }
        if (NearestCast(c, v, slot, leaderIdx, target, idx)) best = std::min(best, QuickPrice(c, l, idx, slot, point, row));
    }
    return best;
}

// The lowest price in this row of the casts earlier rows kept, each where every actor is among his
// role's candidates here and the leader holds a role the search reaches in full; SCENE_NONE when
// none is.
float KeptCastsPrice(const ROW_CASTING* c, const LEAN_PRICING* l, const int32_t* leaderIdx, const VECTOR4* point,
                     const SCENE_ROW* row, const CANDIDATE_POOL* pool)
{
    float best = SCENE_NONE;
    for (int32_t m = 0; m < pool->KeptCasts(); ++m) {
        int32_t count = 0;
        const COURT_ACTOR* const* actors = pool->KeptCast(m, &count);
        if (count != c->roles) continue;
        int32_t idx[SCENE_ROLES], slot = -1;
        bool found = true;
        for (int32_t i = 0; i < count && found; ++i) {
            idx[i] = -1;
            for (int32_t k = 0; k < c->count[i] && idx[i] < 0; ++k)
                if (c->actors[i][k] == actors[i]) idx[i] = k;
            found = idx[i] >= 0;
            if (found && idx[i] == leaderIdx[i]) slot = i;
        }
        // A kept cast's actors are distinct, so it is a cast the search visits.
        if (!found || slot < 0 || !SearchReachesAll(c, slot)) continue;
        best = std::min(best, QuickPrice(c, l, idx, slot, point, row));
    }
    return best;
}

// The casting odometer with the leader held in one role and the role `last` left to the caller:
// the casts it visits, in the order the full odometer would reach them among those that give the
// leader that role.
bool AdvanceCast(const ROW_CASTING* c, int32_t* idx, int32_t slot, int32_t last)
{
    for (int32_t i = c->roles - 1; i >= 0; --i) {
        if (i == slot || i == last) continue;
        if (idx[i] + 1 < c->count[i]) {
            ++idx[i];
            return true;
        }
        idx[i] = 0;
    }
    return false;
}

// Whether the lean floor of a version the cast fits lets it be kept: under the best price so far
// and not above the seed.
bool LeanFloorAdmits(const ROW_CASTING* c, const LEAN_PRICING* l, const SCENE_ROW* row, const int32_t* idx, float best,
                     float seed)
{
    LEAN_CAST g;
    bool cast = false;  // g worked out
    for (int32_t v = 0; v < 2; ++v) {
        if (!CastFits(c, idx, v)) continue;
        float bound = 0.0f;
        if (l->version[v].on) {
            if (!cast) {
                LeanCast(l, row, c->roles, idx, &g);
                cast = true;
            }
            bound = LeanFloor(l, row, c->roles, idx, v, g);
        }
        if (bound < best && bound <= seed) return true;
    }
    return false;
}

struct CAST_SEARCH {
    const ROW_CASTING* casting;
    const CAST_BOUNDS* bounds;
    const LEAN_PRICING* lean;
    const SCENE_ROW* row;
    const VECTOR4* point;
    float seed;  // a price the search reaches anyway
    float bestCost;
    SCENE best;
};

void Consider(CAST_SEARCH* s, const int32_t* idx, int32_t slot)
{
    if (!(QuickPrice(s->casting, s->lean, idx, slot, s->point, s->row) < s->bestCost)) return;
    SCENE kept{};  // the scene as the general staging leaves it
    const float cost = PriceCast(s->casting, idx, slot, s->point, s->row, &kept);
    if (cost < s->bestCost) {
        s->bestCost = cost;
        s->best = kept;
    }
}

// Every distinct cast with the leader in the slot, in odometer order; the search gives up after
// kCastSearchLimit casts in a row that are not distinct. A cast whose bound is above the seed, or
// not below the best so far, cannot be the one kept: the first cast at the lowest price.
void SearchSlot(CAST_SEARCH* s, int32_t slot, int32_t leaderIdx)
{
    const ROW_CASTING* c = s->casting;
    const CAST_BOUNDS* b = s->bounds;
    const int32_t n = c->roles;
    int32_t idx[SCENE_ROLES] = {};
    idx[slot] = leaderIdx;
    const int32_t last = slot == n - 1 ? n - 2 : n - 1;  // the role the odometer turns fastest
    if (last < 0) {  // the leader alone
        Consider(s, idx, slot);
        return;
    }
    alignas(16) float floors[2][kListLimit];
    alignas(16) float lows[kListLimit];
    const float seedAbove = std::nextafter(s->seed, SCENE_NONE);
    const RUN_PAIRS pairs = HeldPairs(b, n, last);
    int32_t misses = 0;
    do {
        // The shallowest role whose turn can end a clash between two of the run's actors: every cast
        // before it turns clashes too.
        int32_t clash = n;
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = i + 1; j < n; ++j)
                if (i != last && j != last && c->actors[i][idx[i]] == c->actors[j][idx[j]])
                    clash = std::min(clash, j != slot ? j : i);
        if (clash < n) {
            int64_t left = 0, all = 1;  // the casts from here to that turn
            for (int32_t i = clash + 1; i < n; ++i) {
                if (i == slot) continue;
                left = left * c->count[i] + (c->count[i] - 1 - idx[i]);
                all *= c->count[i];
                if (i != last) idx[i] = c->count[i] - 1;
            }
            misses += static_cast<int32_t>(std::min<int64_t>(left + 1, kCastSearchLimit + 1));
            if (misses > kCastSearchLimit) return;
            (void)all;
            continue;
        }
        const float above = std::min(s->bestCost, seedAbove);
        if (b->on && (RunPairFloor(b, c, idx, last, pairs) >= above || RunFloor(b, c, idx, last) >= above)) {
            // No cast of the run can be kept: only its clashes count.
            int32_t lead = 0, trail = 0;
            bool clear = false;
            for (int32_t k = 0; k < c->count[last]; ++k) {
                bool taken = false;
                for (int32_t i = 0; i < n && !taken; ++i) taken = i != last && c->actors[i][idx[i]] == c->actors[last][k];
                if (!taken) {
                    clear = true;
                    trail = 0;
                } else if (clear) {
                    ++trail;
                } else {
                    ++lead;
                }
            }
            if (misses + lead > kCastSearchLimit) return;
            misses = clear ? trail : misses + lead;
            continue;
        }
        if (b->on) DistanceFloors(b, c, idx, last, floors, lows);
        COURT_ACTOR* cast[SCENE_ROLES - 1] = {};  // the run's other actors
        for (int32_t i = 0, m = 0; i < n; ++i)
            if (i != last) cast[m++] = c->actors[i][idx[i]];
        for (int32_t k = 0; k < c->count[last]; ++k) {
            COURT_ACTOR* x = c->actors[last][k];
            if (x == cast[0] || x == cast[1] || x == cast[2]) {
                if (++misses > kCastSearchLimit) return;
                continue;
            }
            misses = 0;
            idx[last] = k;
            if (b->on) {
                if (lows[k] >= s->bestCost || lows[k] > s->seed) continue;
                if (b->facing) {
                    const float both[2] = {floors[0][k], floors[1][k]};
                    const float bound = LowestBound(b, c, idx, both, true);
                    if (bound >= s->bestCost || bound > s->seed) continue;
                }
                if (s->lean->floors && !LeanFloorAdmits(c, s->lean, s->row, idx, s->bestCost, s->seed)) continue;
            }
            Consider(s, idx, slot);
        }
        idx[last] = 0;
    } while (AdvanceCast(c, idx, slot, last));
}

// The row's cheapest cast, its candidates read from the choice's pool.
float EvaluateRow(COURT_ACTOR* leader, const VECTOR4* point, SCENE* scene, CANDIDATE_POOL* pool)
{
    if (leader == nullptr || scene == nullptr || scene->row == nullptr) return SCENE_NONE;
    const SCENE_ROW* row = scene->row;
    const ANM_CLIP_SET* set = GroupScene_ResolveClipSet(row, 0);
    if (set == nullptr || pool->IsBusy(set)) return SCENE_NONE;
    const int32_t roles = GroupScene_RoleCount(row);
    if (roles == 0 || (scene->count != 0 && scene->count != roles)) return SCENE_NONE;
    ROW_CASTING casting;
    if (!GatherCasting(row, roles, pool, &casting)) return SCENE_NONE;
    const SCENE_ROOT_MEMO memo;
    CAST_BOUNDS bounds;
    GatherBounds(&casting, row, &bounds);
    LEAN_PRICING lean;
    GatherLean(&casting, row, point, &lean);
    CAST_SEARCH search{&casting, &bounds, &lean, row, point, SCENE_NONE, SCENE_NONE, SCENE{}};
    int32_t leaderIdx[SCENE_ROLES];
    for (int32_t slot = 0; slot < roles; ++slot) {
        leaderIdx[slot] = -1;
        for (int32_t k = 0; k < casting.count[slot] && leaderIdx[slot] < 0; ++k)
            if (casting.actors[slot][k] == leader) leaderIdx[slot] = k;
        if (leaderIdx[slot] >= 0 && bounds.on) {
            const float price = SeedPrice(&casting, &lean, slot, leaderIdx[slot], point, row);
            if (price < search.seed) search.seed = price;
        }
    }
    if (bounds.on) search.seed = std::min(search.seed, KeptCastsPrice(&casting, &lean, leaderIdx, point, row, pool));
    for (int32_t slot = 0; slot < roles; ++slot)
        if (leaderIdx[slot] >= 0) SearchSlot(&search, slot, leaderIdx[slot]);  // else the leader cannot take it
    if (search.bestCost < SCENE_NONE) {
        *scene = search.best;
        pool->KeepCast(search.best);
    }
    return search.bestCost;
}

}  // namespace

float GroupScene_EvaluateRow(COURT_ACTOR* leader, const VECTOR4* point, SCENE* scene)
{
    CANDIDATE_POOL pool(leader);
    return EvaluateRow(leader, point, scene, &pool);
}

float GroupScene_ChooseByPhase(COURT_ACTOR* leader, SCENE* out, int32_t count)
{
    if (leader == nullptr || out == nullptr) return SCENE_NONE;
    int32_t n = 0;
    const SCENE_ROW* rows = nullptr;
    GroupScene_RowsForPhase(&n, &rows);
    uint32_t mask[2], required[2];
    GroupScene_BuildTags(leader, nullptr, mask, required);
    const SCENE_ROW* picked = nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        if (!GroupScene_RowMatches(&rows[i], mask, required) || !(rows[i].weight > 0.0f)) continue;
        sum += rows[i].weight;
        if (Draw() < rows[i].weight / sum) picked = &rows[i];
    }
    if (picked == nullptr) return SCENE_NONE;
    SCENE work{};
    work.row = picked;
    work.count = count;
    const float cost = GroupScene_EvaluateRow(leader, nullptr, &work);
    if (cost < SCENE_NONE) *out = work;
    return cost;
}

float GroupScene_ChooseFromRows(COURT_ACTOR* leader, const SCENE_ROW* rows, int32_t n, SCENE* out, int32_t count)
{
    if (leader == nullptr || out == nullptr || rows == nullptr) return SCENE_NONE;
    uint32_t mask[2], required[2];
    GroupScene_BuildTags(leader, nullptr, mask, required);
    float keptCost = SCENE_NONE;
    float sum = 0.0f;
    CANDIDATE_POOL pool(leader);
    for (int32_t i = 0; i < n; ++i) {
        if (!GroupScene_RowMatches(&rows[i], mask, required)) continue;
        SCENE work{};
        work.row = &rows[i];
        work.count = count;
        const float cost = EvaluateRow(leader, nullptr, &work, &pool);
        if (!(cost < SCENE_NONE) || !(rows[i].weight > 0.0f)) continue;
        sum += rows[i].weight;
        if (Draw() < rows[i].weight / sum) {
            keptCost = cost;
            *out = work;
        }
    }
    return keptCost;
}

namespace {

float TryStart(COURT_ACTOR* leader, COURT_ACTOR* const* partners, const VECTOR4* point, const SCENE_ROW* rows,
               int32_t n, SCENE* out, int32_t count)
{
    if (leader == nullptr || out == nullptr || rows == nullptr || n <= 0) return SCENE_NONE;
    uint32_t mask[2], required[2];
    GroupScene_BuildTags(leader, point, mask, required);
    if (count == 0) count = GroupScene_PickRoleCount(n, rows, mask, required);
    const int32_t start = static_cast<int32_t>(RawDraw() % static_cast<uint32_t>(n));
    float keptCost = SCENE_NONE;
    CANDIDATE_POOL pool(leader);
    for (int32_t k = 1; k <= n; ++k) {
        const SCENE_ROW* row = &rows[(start + k) % n];
        if (!GroupScene_RowMatches(row, mask, required) || !WeightPasses(row->weight)) continue;
        SCENE work{};
        float cost;
        if (partners != nullptr) {
            cost = EvaluateWithPartners(leader, partners, point, row, count, &work);
        } else {
            work.row = row;
            work.count = count;
            cost = EvaluateRow(leader, point, &work, &pool);
        }
        if (!(cost < SCENE_NONE)) continue;
        if (!(keptCost < SCENE_NONE) || cost < keptCost + Draw() * 10.0f * row->weight) {
            keptCost = cost;
            *out = work;
        }
    }
    return keptCost;
}

}  // namespace

float GroupScene_TryStartFromTable(COURT_ACTOR* leader, const VECTOR4* point, const SCENE_ROW* rows, int32_t n,
                                   SCENE* out, int32_t count)
{
    return TryStart(leader, nullptr, point, rows, n, out, count);
}

float GroupScene_TryStartWithPartner(COURT_ACTOR* leader, COURT_ACTOR* partner, COURT_ACTOR* partner2,
                                     COURT_ACTOR* partner3, const VECTOR4* point, const SCENE_ROW* rows, int32_t n,
                                     SCENE* out, int32_t count)
{
    COURT_ACTOR* const partners[3] = {partner, partner2, partner3};
    return TryStart(leader, partners, point, rows, n, out, count);
}

float GroupScene_TryStartWithPartners(COURT_ACTOR* leader, COURT_ACTOR* partner, COURT_ACTOR* partner2,
                                      COURT_ACTOR* partner3, const SCENE_ROW* rows, int32_t n, SCENE* out,
                                      int32_t count)
{
    if (leader == nullptr || out == nullptr || rows == nullptr) return SCENE_NONE;
    COURT_ACTOR* const partners[3] = {partner, partner2, partner3};
    uint32_t mask[2], required[2];
    GroupScene_BuildTags(leader, nullptr, mask, required);
    float keptCost = SCENE_NONE;
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        if (!GroupScene_RowMatches(&rows[i], mask, required)) continue;
        SCENE work{};
        const float cost = EvaluateWithPartners(leader, partners, nullptr, &rows[i], count, &work);
        if (!(cost < SCENE_NONE) || !(rows[i].weight > 0.0f)) continue;
        sum += rows[i].weight;
        if (Draw() < rows[i].weight / sum) {
            keptCost = cost;
            *out = work;
        }
    }
    return keptCost;
}

float GroupScene_TryStartByPhase(COURT_ACTOR* leader, SCENE* out, int32_t count)
{
    int32_t n = 0;
    const SCENE_ROW* rows = nullptr;
    GroupScene_RowsForPhase(&n, &rows);
    return GroupScene_TryStartFromTable(leader, nullptr, rows, n, out, count);
}

float GroupScene_TryStartByPhaseToward(COURT_ACTOR* leader, const VECTOR4* point, SCENE* out, int32_t count)
{
    if (leader == nullptr || point == nullptr || Actor_GetDistToPoint(leader, point) < kTowardMinimum) return SCENE_NONE;
    int32_t n = 0;
    const SCENE_ROW* rows = nullptr;
    GroupScene_RowsForPhase(&n, &rows);
    return GroupScene_TryStartFromTable(leader, point, rows, n, out, count);
}
