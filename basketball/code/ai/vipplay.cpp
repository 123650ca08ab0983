#include "basketball/code/ai/vipplay.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/violations.h"

using namespace vip;
using teamplay::Holder;
using teamplay::Now;
using teamplay::Pos;

namespace {

struct PLAY_STATE {
    VIP_ANALYSIS analysis[2];
    VIP_PLAYBACK_STATE playback[2];
    VIP_PLAN_LOG_ENTRY log[VIP_PLAN_LOG];
    int32_t logCount;
};
PLAY_STATE g_play = {};

constexpr float kForever = INFINITY;

bool Live() { return Game_GetPhase() == PHASE_LIVE; }
int32_t TeamPlayState(const TEAM_AI_RECORD* team) { return team != nullptr && team->teamPlay != nullptr ? team->teamPlay->state : 0; }
float Uniform() { return teamplay::Uniform(); }
int32_t ByteOr0(uint32_t w, int32_t b)
{
    const int32_t v = Vip_GetByte(w, b);
    return v == 255 ? 0 : v;
}

void Log(const TEAM_AI_RECORD* team, int32_t kind, const COURT_ACTOR* actor, int32_t event)
{
    VIP_PLAN_LOG_ENTRY& e = g_play.log[g_play.logCount % VIP_PLAN_LOG];
    e = VIP_PLAN_LOG_ENTRY{Now(), SideOf(team), kind, teamplay::Id(actor), event};
    ++g_play.logCount;
}

bool InLane(float x, float z, float margin) { return std::fabs(x) < 243.84f + margin && z > 853.44f - margin; }

// ---- Clustering over a point list the job fills ----

struct JOB_POINTS {
    int32_t count;
    int8_t points[CLUSTER_MAX_POINTS][2];
    const CLUSTER_RECORD* seeds;
    int32_t seedCount;
};
JOB_POINTS g_points;

int32_t FetchPoints(int32_t, CLUSTER_POINT* out, int32_t capacity)
{
    const int32_t n = g_points.count < capacity ? g_points.count : capacity;
    for (int32_t i = 0; i < n; ++i) out[i] = CLUSTER_POINT{g_points.points[i][0], g_points.points[i][1], -1};
    return n;
}

void SeedPoints(int32_t, CLUSTER_RECORD* clusters, int32_t k)
{
    for (int32_t i = 0; i < k; ++i) {
        std::memset(&clusters[i], 0, sizeof clusters[i]);
        clusters[i].id = static_cast<int8_t>(i);
        if (g_points.seeds != nullptr && i < g_points.seedCount) {
            clusters[i].centreX = g_points.seeds[i].centreX;
            clusters[i].centreZ = g_points.seeds[i].centreZ;
        } else if (g_points.count > 0) {
            clusters[i].centreX = g_points.points[i * g_points.count / k][0];
            clusters[i].centreZ = g_points.points[i * g_points.count / k][1];
        }
    }
}

void AddPoint(const int8_t p[2])
{
    if (g_points.count >= CLUSTER_MAX_POINTS) return;
    g_points.points[g_points.count][0] = p[0];
    g_points.points[g_points.count][1] = p[1];
    ++g_points.count;
}

// Clusters the gathered points; the clusters found into out (at most max), their count back.
int32_t RunClusters(int32_t k, int32_t passes, CLUSTER_RECORD* out, int32_t max)
{
    if (g_points.count == 0) return 0;
    if (k > g_points.count) k = g_points.count;
    Cluster_Begin(0, k, passes, FetchPoints, SeedPoints, nullptr);
    Cluster_Run();  // a run out of passes keeps the clusters of its last pass
    int32_t n = 0;
    for (int32_t i = 0; i < CLUSTER_MAX && n < max; ++i) {
        const CLUSTER_RECORD& c = Cluster_GetState()->clusters[i];
        if (c.members == 0) continue;
        out[n] = c;
        out[n].share = static_cast<float>(c.members) / static_cast<float>(g_points.count);
        if (out[n].spreadX < 2.0f) out[n].spreadX = 2.0f;
        if (out[n].spreadZ < 2.0f) out[n].spreadZ = 2.0f;
        ++n;
    }
    return n;
}

}  // namespace

// ---- Analysis ----

VIP_ANALYSIS* Vip_GetAnalysis(const TEAM_AI_RECORD* team)
{
    const int32_t s = SideOf(team);
    return s < 0 ? nullptr : &g_play.analysis[s];
}

VIP_PLAYBACK_STATE* Vip_GetPlaybackState(const TEAM_AI_RECORD* team)
{
    const int32_t s = SideOf(team);
    return s < 0 ? nullptr : &g_play.playback[s];
}

void Vip_AnalyseSide(TEAM_AI_RECORD* team)
{
    VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (a == nullptr) return;
    std::memset(a, 0, sizeof *a);
    const VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr) return;
    int32_t bandPossessions[3] = {}, callCounts[3][6] = {}, passSum[3] = {}, withPass[3] = {}, withAlt[3] = {}, withZone[3] = {};
    float counts[3][3][VIP_STYLE_CLASSES][VIP_ACTION_KINDS] = {};
    float possessions[3][3] = {};
    for (int32_t sb = 0; sb < 3; ++sb) {
        for (const VIP_POSSESSION& p : r->possessions[sb].entries) {
            if ((p.bits & 7u) == 0) continue;
            for (int32_t b = 0; b < 3; ++b) {
                if (!(p.bits & (1u << b))) continue;
                ++bandPossessions[b];
                const int32_t c = Vip_GetByte(p.calls, b);
                if (c > 0 && c < 6) ++callCounts[b][c];
                const int32_t ordinary = ByteOr0(p.passes[0], b);
                passSum[b] += ordinary;
                withPass[b] += ordinary > 0;
                withZone[b] += ByteOr0(p.passes[1], b) > 0;
                withAlt[b] += ByteOr0(p.passes[2], b) > 0;
            }
            bool counted[3] = {};
            for (const VIP_ACTION& x : p.actions) {
                const int32_t start = x.startSeconds & 0x3F;
                if (start == 0) continue;
                const int32_t type = (x.typeBits >> 3) & 0xF;
                const uint16_t flags = static_cast<uint16_t>(x.flags[0] | (x.flags[1] << 8));
                const float px = Vip_FeetToCm(x.point[0]), pz = Vip_FeetToCm(x.point[1]);
                if (type == 0 && ((flags & 136u) != 0 || InLane(px, pz, 45.72f))) continue;
                if (type >= VIP_ACTION_KINDS) continue;
                const int32_t tb = Vip_GetTimeBand(static_cast<float>(start));
                if (!counted[tb]) {
                    counted[tb] = true;
                    possessions[sb][tb] += 1.0f;
                }
                counts[sb][tb][Clamp(x.styleClass & 0xF, 0, 6)][type] += 1.0f;
            }
        }
    }
    for (int32_t b = 0; b < 3; ++b) {
        const float n = bandPossessions[b] > 0 ? static_cast<float>(bandPossessions[b]) : 1.0f;
        for (int32_t c = 0; c < 6; ++c) a->calls[b][c] = VIP_ANALYSIS::CALL_CELL{callCounts[b][c] / n, c};
        a->passesPerPossession[b] = passSum[b] / n;
        a->passShare[b] = withPass[b] / n;
        a->altShare[b] = withAlt[b] / n;
        a->zoneShare[b] = withZone[b] / n;
    }
    // the close-game band lends its counts to the others, which makes their expectations alike
    for (int32_t tb = 0; tb < 3; ++tb) {
        for (int32_t sb : {0, 2}) {
            possessions[sb][tb] += 0.85f * possessions[1][tb];
            for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
                for (int32_t t = 0; t < VIP_ACTION_KINDS; ++t) counts[sb][tb][c][t] += 0.85f * counts[1][tb][c][t];
            }
        }
    }
    for (int32_t sb = 0; sb < 3; ++sb) {
        for (int32_t tb = 0; tb < 3; ++tb) {
            const float n = possessions[sb][tb] > 0.0f ? possessions[sb][tb] : 1.0f;
            for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
                float total = 0.0f;
                for (int32_t t = 0; t < VIP_ACTION_KINDS; ++t) {
                    a->expected[sb][tb][c][t] = counts[sb][tb][c][t] / n;
                    total += a->expected[sb][tb][c][t];
                }
                a->expectedTotal[sb][tb][c] = total;
            }
        }
    }
    // an empty time band borrows the nearest band that has actions
    for (int32_t sb = 0; sb < 3; ++sb) {
        float sums[3] = {};
        for (int32_t tb = 0; tb < 3; ++tb) {
            for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) sums[tb] += a->expectedTotal[sb][tb][c];
        }
        for (int32_t tb = 0; tb < 3; ++tb) {
            if (static_cast<int32_t>(sums[tb]) != 0) continue;
            int32_t from = -1;
            for (int32_t d = 1; d < 3 && from < 0; ++d) {
                const int32_t up = tb + d, down = tb - d;
                const float su = up <= 2 ? sums[up] : -1.0f, sd = down >= 0 ? sums[down] : -1.0f;
                if (su > 0.0f && su >= sd) from = up;
                else if (sd > 0.0f) from = down;
            }
            if (from < 0) continue;
            std::memcpy(a->expected[sb][tb], a->expected[sb][from], sizeof a->expected[sb][tb]);
            std::memcpy(a->expectedTotal[sb][tb], a->expectedTotal[sb][from], sizeof a->expectedTotal[sb][tb]);
        }
    }
    // where the ball is brought after inbounds thrown from the back court
    g_points.count = 0;
    for (const VIP_ADVANCE& e : r->advances[1].entries) {
        if ((e.bits & 7u) != 0 && (e.end[0] != 0 || e.end[1] != 0)) AddPoint(e.end);
    }
    static const float kSeeds[5][2] = {{0.0f, 457.2f}, {487.68f, 640.08f}, {-487.68f, 640.08f}, {670.56f, 1127.76f}, {-670.56f, 1127.76f}};
    CLUSTER_RECORD seeds[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        seeds[i].centreX = static_cast<int8_t>(Vip_CmToFeet(kSeeds[i][0]));
        seeds[i].centreZ = static_cast<int8_t>(Vip_CmToFeet(kSeeds[i][1]));
    }
    g_points.seeds = seeds;
    g_points.seedCount = 5;
    a->advanceCount = RunClusters(5, 100, a->advanceClusters, 5);
    g_points.seeds = nullptr;
    g_points.seedCount = 0;
    const float rebounds = r->reboundCounters[0] >= 1 ? static_cast<float>(r->reboundCounters[0]) : 1.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const float v = static_cast<float>(r->reboundCounters[i == 1 ? 3 : (i == 0 ? 1 : 2)]) / rebounds;
        a->reboundRatios[i] = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
    }
}

void Vip_BuildShotTypeTables(const VIP_BLOCK* r, VIP_PLAYBACK_STATE* s)
{
    float rows[VIP_STYLE_CLASSES][5] = {}, jump[VIP_STYLE_CLASSES] = {}, dunk[VIP_STYLE_CLASSES] = {}, layup[VIP_STYLE_CLASSES] = {};
    for (const VIP_SHOT& e : r->shots.entries) {
        if (e.flags <= 1023) continue;
        const int32_t c = Clamp(e.styleClass & 0xF, 0, 6), type = e.type & 0x1F, action = (e.type >> 5) & 3;
        if (type > 27) continue;
        s->shotShares[c][action][type] += 1.0f;
        rows[c][action] += 1.0f;
        if (type >= 9 && type <= 13) {
            s->layupShares[c][type - 9] += 1.0f;
            layup[c] += 1.0f;
        } else if (type >= 14 && type <= 18) {
            s->dunkShares[c][type - 14] += 1.0f;
            dunk[c] += 1.0f;
        } else if (type >= 19) {
            s->jumpShares[c][type - 19] += 1.0f;
            jump[c] += 1.0f;
        }
    }
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        s->dunkShare[c] = dunk[c] / (dunk[c] + layup[c] >= 1.0f ? dunk[c] + layup[c] : 1.0f);
        for (float& v : s->layupShares[c]) v /= layup[c] > 0.0f ? layup[c] : 1.0f;
        for (float& v : s->dunkShares[c]) v /= dunk[c] > 0.0f ? dunk[c] : 1.0f;
        for (float& v : s->jumpShares[c]) v /= jump[c] > 0.0f ? jump[c] : 1.0f;
        for (int32_t a = 0; a < 5; ++a) {
            for (float& v : s->shotShares[c][a]) v /= rows[c][a] > 0.0f ? rows[c][a] : 1.0f;
        }
    }
}

void Vip_BuildPostUpTables(const VIP_BLOCK* r, VIP_PLAYBACK_STATE* s)
{
    float distance[VIP_STYLE_CLASSES] = {}, shots[VIP_STYLE_CLASSES] = {}, passes[VIP_STYLE_CLASSES] = {}, posts[VIP_STYLE_CLASSES] = {};
    for (const VIP_SHOT& e : r->shots.entries) {
        if (e.flags <= 1023 || ((e.type >> 5) & 3) != 2) continue;
        const int32_t c = Clamp(e.styleClass & 0xF, 0, 6);
        const float x = Vip_FeetToCm(e.point[0]), dz = Vip_FeetToCm(e.point[1]) - 1272.54f;
        distance[c] += std::sqrt(x * x + dz * dz);
        shots[c] += 1.0f;
    }
    for (const VIP_POST& p : r->posts.entries) {
        if (((p.bits >> 14) & 0x3F) == 0) continue;
        const int32_t c = Clamp(static_cast<int32_t>(p.bits & 0xF), 0, 6);
        posts[c] += 1.0f;
        passes[c] += static_cast<float>((p.bits >> 23) & 3);
    }
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        s->postShotDistance[c] = distance[c] / (shots[c] > 0.0f ? shots[c] : 1.0f);
        s->postPassCount[c] = passes[c] / (posts[c] > 0.0f ? posts[c] : 1.0f);
    }
}

void Vip_BuildPlaybackState(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr) return;
    std::memset(s, 0, sizeof *s);
    s->designated = nullptr;
    s->lastBand = -1;
    s->state = 4;
    s->waitTimer = -1.0f;
    const VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr) return;
    const float total = std::isfinite(r->defenceSeconds) && r->defenceSeconds >= 1.0f ? r->defenceSeconds : 1.0f;
    s->onManShare = std::isfinite(r->onManSeconds) ? r->onManSeconds / total : 0.0f;
    for (int32_t i = 0; i < 6; ++i) s->offManShare[i] = std::isfinite(r->offManSeconds[i]) ? r->offManSeconds[i] / total : 0.0f;
    Vip_BuildShotTypeTables(r, s);
    Vip_BuildPostUpTables(r, s);
}

void Vip_BuildTables()
{
    g_play.logCount = 0;
    for (int32_t side = 0; side < 2; ++side) Vip_AnalyseSide(TeamAI_GetRecord(side));
    for (int32_t side = 0; side < 2; ++side) Vip_BuildPlaybackState(TeamAI_GetRecord(side));
}

int32_t Vip_ClusterNextJob(TEAM_AI_RECORD* team)
{
    VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    const VIP_BLOCK* r = RecordOf(team);
    if (a == nullptr || r == nullptr || a->jobsDone) return 0;
    const int32_t jobs = 3 * static_cast<int32_t>(VIP_STYLE_CLASSES) * static_cast<int32_t>(VIP_ACTION_KINDS);
    while (a->jobCursor < jobs) {
        const int32_t job = a->jobCursor++;
        const int32_t perBand = static_cast<int32_t>(VIP_STYLE_CLASSES) * static_cast<int32_t>(VIP_ACTION_KINDS);
        const int32_t sb = job / perBand;
        const int32_t cls = (job / VIP_ACTION_KINDS) % VIP_STYLE_CLASSES;
        const int32_t kind = job % VIP_ACTION_KINDS;
        VIP_CLUSTER_LIST& list = a->actionClusters[sb][cls][kind];
        if ((list.job & 0xF) != 0) continue;
        list.job = 1;
        g_points.count = 0;
        switch (kind) {
            case 0:
                for (const VIP_SHOT& s : r->shots.entries) {
                    if (s.flags <= 1023 || (s.flags & 136u) || ((s.type >> 5) & 3) != 0 || (s.styleClass & 0xF) != cls) continue;
                    if (!InLane(Vip_FeetToCm(s.point[0]), Vip_FeetToCm(s.point[1]), 45.72f)) AddPoint(s.point);
                }
                break;
            case 1:
                for (const VIP_DRIVE& d : r->drives.entries) {
                    if (((d.a >> 25) & 0x3F) != 0 && static_cast<int32_t>(d.a & 0xF) == cls) AddPoint(d.start);
                }
                break;
            case 2:
            case 3:
                for (const VIP_POST& p : (kind == 2 ? r->posts : r->isolations).entries) {
                    if (((p.bits >> 14) & 0x3F) != 0 && static_cast<int32_t>(p.bits & 0xF) == cls) AddPoint(p.point);
                }
                break;
            default:
                for (const VIP_POSSESSION& p : r->possessions[sb].entries) {
                    for (const VIP_ACTION& x : p.actions) {
                        if ((x.startSeconds & 0x3F) != 0 && ((x.typeBits >> 3) & 0xF) == 4 && (x.styleClass & 0xF) == cls) AddPoint(x.point);
                    }
                }
                break;
        }
        const int32_t n = RunClusters(VIP_CLUSTERS, 5, list.clusters, VIP_CLUSTERS);
        list.job = 2 | (n << 4);
        return 1;
    }
    a->jobsDone = 1;
    return 0;
}

// ---- Plans ----

namespace {

VIP_PLAN_STEP* NewStep(VIP_PLAN* plan, int32_t kind, COURT_ACTOR* actor, float limit)
{
    if (plan->last >= VIP_PLAN_STEPS) return nullptr;
    VIP_PLAN_STEP& s = plan->steps[plan->last];
    std::memset(&s, 0, sizeof s);
    s.kind = kind;
    s.actor = actor;
    s.timeLimit = limit;
    s.giveUp = kForever;
    if (actor != nullptr) Vip_PackActorPos(actor, s.point);
    ++plan->last;
    return &s;
}

void BeginPlan(VIP_PLAN* plan)
{
    std::memset(plan, 0, sizeof *plan);
    plan->active = 1;
}

void FinishPlan(VIP_PLAN* plan, const TEAM_AI_RECORD* team)
{
    plan->last = plan->last > 0 ? plan->last - 1 : 0;
    plan->finalStep = plan->last;
    for (int32_t i = 0; i <= plan->last; ++i) Log(team, plan->steps[i].kind, plan->steps[i].actor, 0);
}

int32_t TimeBand() { return Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft()); }

int32_t ScoreBand(TEAM_AI_RECORD* team) { return Vip_GetScoreBand(team != nullptr ? Game_GetScoreMargin(team) : 0); }

COURT_ACTOR* NearestTeammate(const COURT_ACTOR* holder, const VECTOR4& at)
{
    COURT_ACTOR* best = nullptr;
    float bestD = INFINITY;
    for (COURT_ACTOR* t = holder->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == holder || teamplay::Excluded(t)) continue;
        const float d = teamplay::DistSqXZ(Pos(t), at);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

float Distance(const COURT_ACTOR* a, const int8_t point[2])
{
    const VECTOR4 p = Vip_UnpackPoint(point);
    return std::sqrt(teamplay::DistSqXZ(Pos(a), p));
}

bool MovingToSpot(COURT_ACTOR* a)
{
    VECTOR4 t;
    return Bhv_GetMoveToSpotTarget(a, &t) != 0;
}

void MoveActorTo(VIP_PLAN_STEP* s)
{
    if (s->actor == nullptr || MovingToSpot(s->actor)) return;
    const VECTOR4 p = Vip_UnpackPoint(s->point);
    Bhv_ClearAll(s->actor);
    Bhv_StartMoveToSpot(s->actor, &p, s->moveFlag ? 0 : 1, 1, 0.0f, 0);
}

// One shot entry of the class chosen with equal chances among the matches.
bool PickShot(const VIP_BLOCK* r, int32_t cls, VIP_SHOT* out)
{
    int32_t n = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        if (s.flags <= 1023 || (s.styleClass & 0xF) != cls) continue;
        ++n;
        if (static_cast<int32_t>(Uniform() * static_cast<float>(n)) == 0) *out = s;
    }
    return n > 0;
}

// The player of the side whose class the VIP acts with most in this band, drawn by expectation.
COURT_ACTOR* ChooseActor(TEAM_AI_RECORD* team, const VIP_ANALYSIS* a)
{
    const int32_t sb = ScoreBand(team), tb = TimeBand();
    float total = 0.0f;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = Actor_NextSameSide(p)) total += a->expected[sb][tb][Vip_GetStyleClass(p)][0];
    if (!(total > 0.0f)) return nullptr;
    float u = Uniform() * total;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        u -= a->expected[sb][tb][Vip_GetStyleClass(p)][0];
        if (u < 0.0f) return p;
    }
    return nullptr;
}

}  // namespace

int32_t Vip_DrawCall(TEAM_AI_RECORD* team, float* share)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (share != nullptr) *share = 0.0f;
    if (a == nullptr) return -1;
    const int32_t b = TimeBand();
    float u = Uniform();
    for (const VIP_ANALYSIS::CALL_CELL& c : a->calls[b]) {
        if (!(c.share > 0.0f)) continue;
        if (u < c.share) {
            if (share != nullptr) *share = c.share;
            return c.code;
        }
        u -= c.share;
    }
    return -1;
}

int32_t Vip_BuildStandardPlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    COURT_ACTOR* h = Holder();
    if (s == nullptr || !Vip_IsPlaybackSide(team) || h == nullptr || h->team != team) return 0;
    VIP_PLAN* plan = &s->plan;
    BeginPlan(plan);
    VIP_PLAN_STEP* setup = NewStep(plan, 3, h, 2.0f);
    if (!Vip_IsInFrontCourt(h)) {
        const bool drawn = s->inboundEntry.end[1] != 0;
        setup->point[0] = drawn ? s->inboundEntry.end[0] : 0;
        setup->point[1] = drawn ? s->inboundEntry.end[1] : 12;
    }
    float share = 0.0f;
    const int32_t call = Vip_DrawCall(team, &share);
    if (call > 0 && Uniform() < share) {
        VIP_PLAN_STEP* c = NewStep(plan, 4, h, 1.5f);
        c->callCode = call;
        c->value = call;
        c->point[0] = setup->point[0];
        c->point[1] = setup->point[1];
    }
    int32_t n = static_cast<int32_t>(std::floor(a->passesPerPossession[TimeBand()] + 0.5f));
    if (n > VIP_PLAN_STEPS - 1 - plan->last) n = VIP_PLAN_STEPS - 1 - plan->last;
    for (int32_t i = 1; i <= n; ++i) {
        VIP_PLAN_STEP* p = NewStep(plan, 10, nullptr, 100.0f);
        p->fraction = static_cast<float>(i) / static_cast<float>(n);
        p->point[0] = p->point[1] = 0;
    }
    if (n <= 0) NewStep(plan, 13, h, 2.0f);
    FinishPlan(plan, team);
    return 1;
}

int32_t Vip_BuildOffensiveReboundPlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    COURT_ACTOR* h = Holder();
    if (s == nullptr || !Vip_IsPlaybackSide(team) || h == nullptr || h->team != team) return 0;
    VIP_PLAN* plan = &s->plan;
    BeginPlan(plan);
    if (Uniform() < a->reboundRatios[2]) {
        COURT_ACTOR* out = TeamAI_FindPlayerById(team, teamplay::Id(h) == 1 ? 2 : 1);
        NewStep(plan, 3, out, 4.0f);
    } else {
        NewStep(plan, 5, h, 4.0f);
    }
    FinishPlan(plan, team);
    return 1;
}

// ---- The runner ----

int32_t Vip_AdvancePlanStep(VIP_PLAN* plan, VIP_PLAYBACK_STATE* state)
{
    ++plan->current;
    plan->stepTimer = 0.0f;
    if (state != nullptr) state->stepCounter = 0;
    return plan->last < plan->current ? 1 : 0;
}

void Vip_MarkPlanStepDone(TEAM_AI_RECORD* team, int32_t code)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team) || !s->plan.active) return;
    VIP_PLAN& p = s->plan;
    if (p.current < 0 || p.current >= VIP_PLAN_STEPS || p.steps[p.current].kind != code) return;
    if (Vip_AdvancePlanStep(&p, s)) s->state = 6;
}

void Vip_WaitForPlan(int32_t newState, VIP_PLAYBACK_STATE* s)
{
    if (s->plan.active) {
        s->plan.stepTimer = 0.0f;
        s->state = newState;
        s->phase = 0;
        s->stepCounter = 0;
        s->offensiveRebound = 0;
        return;
    }
    if (s->waitTimer < 0.0f) s->waitTimer = 0.0f;
    if (Holder() != nullptr) s->waitTimer += TimerRoot_LastFrameTime();
    if (s->waitTimer >= 2.0f) {
        s->state = 4;
        s->stepCounter = 0;
        s->offensiveRebound = 0;
    }
}

int32_t Vip_RunPlan(TEAM_AI_RECORD* team, VIP_PLAN* plan)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !plan->active || plan->current < 0 || plan->current >= VIP_PLAN_STEPS) return 1;
    VIP_PLAN_STEP* step = &plan->steps[plan->current];
    COURT_ACTOR* h = Holder();
    const bool holderOwn = h != nullptr && h->team == team;
    bool complete = false;
    switch (step->kind) {
        case 0: return 1;
        case 1:
        case 3: {
            MoveActorTo(step);
            const float g = step->actor != nullptr ? Distance(step->actor, step->point) : 0.0f;
            complete = step->actor == nullptr || g <= (step->actor == h ? 249.936f : 124.968f);
            break;
        }
        case 4:
            if (holderOwn && Live() && !step->callMade) {
                Team_RunPlay(0x30000 | step->callCode, 1);
                step->callMade = 1;
            }
            complete = step->callMade != 0;
            break;
        case 5:
            if (step->actor == nullptr) {
                complete = true;
            } else if (h == step->actor && !Bhv_HasShotState(step->actor)) {
                Bhv_ClearAll(step->actor);
                Bhv_StartShot(step->actor, Actor_GetDistToPlayBasket(step->actor) < 304.8f ? 1 : 0, 0.0f);
                complete = true;
            }
            break;
        case 10:
            if (!holderOwn) break;
            if (step->timeLimit >= 100.0f) {
                step->timeLimit = 1.0f + 4.0f * Uniform();
                step->giveUp = 2.0f;
            }
            if (plan->stepTimer <= step->timeLimit) break;
            step->giveUp -= TimerRoot_LastFrameTime();
            if (step->giveUp < 0.0f) {
                complete = true;
                break;
            }
            if (step->actor == nullptr) {
                const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
                COURT_ACTOR* actor = plan->current == plan->finalStep && a != nullptr ? ChooseActor(team, a) : nullptr;
                VIP_SHOT shot = {};
                if (actor != nullptr && actor != h && Uniform() < step->fraction && PickShot(RecordOf(team), Vip_GetStyleClass(actor), &shot)) {
                    // the pass goes to a shooter where the VIP's players of his kind shoot from
                    step->actor = actor;
                    step->point[0] = shot.point[0];
                    step->point[1] = shot.point[1];
                } else {
                    const VIP_BLOCK* r = RecordOf(team);
                    const VIP_PASS& p = r->passes[0].entries[static_cast<int32_t>(Uniform() * static_cast<float>(VIP_PASSES)) % VIP_PASSES];
                    const VECTOR4 at = Vip_UnpackPoint(p.target);
                    step->actor = NearestTeammate(h, at);
                    step->point[0] = p.target[0];
                    step->point[1] = p.target[1];
                }
                if (step->actor == nullptr) {
                    complete = true;
                    break;
                }
                Bhv_StartPass(h, step->actor, 0);
            }
            complete = h == step->actor;
            break;
        case 13:
            complete = holderOwn && plan->stepTimer > step->timeLimit;
            break;
        default:
            complete = true;
            break;
    }
    if (complete) {
        Log(team, step->kind, step->actor, 1);
        return Vip_AdvancePlanStep(plan, s);
    }
    if (step->kind < 5 || step->kind > 9 || (step->actor != nullptr && h == step->actor)) plan->stepTimer += TimerRoot_LastFrameTime();
    if (step->kind != 10 && step->timeLimit < kForever && plan->stepTimer > step->timeLimit) {
        Log(team, step->kind, step->actor, 1);
        return Vip_AdvancePlanStep(plan, s);
    }
    return 0;
}

void Vip_ResetDefencePlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team)) return;
    s->lastBand = -1;
    std::memset(&s->plan, 0, sizeof s->plan);
    s->stepCounter = 0;
    s->state = 4;
    s->waitTimer = -1.0f;
    s->phase = 0;
    std::memset(&s->inboundEntry, 0, sizeof s->inboundEntry);
    std::memset(&s->reboundEntry, 0, sizeof s->reboundEntry);
}

void Vip_RunOffencePlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team)) return;
    Vip_ClusterNextJob(team);
    if (!Live() || TeamPlayState(team) == 2) return;
    const int32_t band = TimeBand();
    if (band != s->lastBand) {
        s->lastBand = band;
        ++s->bandCounts[band];
    }
    BALL_RECORD* ball = teamplay::GameBall();
    if (ball != nullptr && (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_LOOSE)) {
        if (s->plan.active) Log(team, s->plan.steps[Clamp(s->plan.current, 0, VIP_PLAN_STEPS - 1)].kind, nullptr, 2);
        s->plan.active = 0;
        s->waitTimer = -1.0f;
        s->state = 4;
        s->stepCounter = 0;
        s->phase = 0;
        return;
    }
    switch (s->state) {
        case 0:
            std::memset(&s->plan, 0, sizeof s->plan);
            s->waitTimer = -1.0f;
            break;
        case 4:
            std::memset(&s->plan, 0, sizeof s->plan);
            if (s->offensiveRebound ? Vip_BuildOffensiveReboundPlan(team) : Vip_BuildStandardPlan(team)) {
                Vip_WaitForPlan(5, s);
            } else {
                Vip_WaitForPlan(5, s);
            }
            break;
        case 5:
            if (Vip_RunPlan(team, &s->plan)) {
                Log(team, 0, nullptr, 2);
                s->state = 6;
                s->stepCounter = 0;
            }
            break;
        default:
            std::memset(&s->plan, 0, sizeof s->plan);
            std::memset(&s->inboundEntry, 0, sizeof s->inboundEntry);
            std::memset(&s->reboundEntry, 0, sizeof s->reboundEntry);
            s->state = 4;
            s->waitTimer = -1.0f;
            s->phase = 0;
            break;
    }
}

void Vip_PlaybackStep()
{
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* offence = g != nullptr ? g->offence : nullptr;
    if (offence == nullptr) return;
    Vip_ResetDefencePlan(offence->opponent);
    Vip_RunOffencePlan(offence);
}

int32_t Vip_IsStepActor(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = TeamOf(player);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    GAME_STATE* g = Game_GetState();
    if (s == nullptr || g == nullptr || g->offence != team || !Vip_IsPlaybackSide(team) || TeamPlayState(team) == 2) return 0;
    if (!s->plan.active || teamplay::HasController(player) || s->plan.current < 0 || s->plan.current >= VIP_PLAN_STEPS) return 0;
    const VIP_PLAN_STEP& step = s->plan.steps[s->plan.current];
    return step.actor == player || (step.kind == 10 && Holder() == player) ? 1 : 0;
}

float Vip_GetPossessionEventRatio(const TEAM_AI_RECORD* team)
{
    const VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Vip_IsPlaybackSide(team) || r->transitions[0] <= 0) return 0.0f;
    return static_cast<float>(r->transitions[1]) / static_cast<float>(r->transitions[0]);
}

// ---- Shot choices ----

int32_t Vip_DrawJumpShotType(const COURT_ACTOR* player)
{
    const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(TeamOf(player));
    if (s == nullptr) return 24;
    const int32_t c = Vip_GetStyleClass(player);
    const float d = Actor_GetDistToPlayBasket(player);
    const float u = Uniform();
    float sum = 0.0f;
    for (int32_t i = 0; i < 9; ++i) {
        const int32_t type = 19 + i;
        sum += s->jumpShares[c][i];
        const bool allowed = (type == 19 || type == 27) ? d < 243.84f : ((type == 22 || type == 23) ? d < 152.4f : true);
        if (allowed && sum >= u) return type;
    }
    return 24;
}

int32_t Vip_DrawShotType(const COURT_ACTOR* player, int32_t action)
{
    const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(TeamOf(player));
    if (s == nullptr || action < 0 || action > 4) return 0;
    const int32_t c = Vip_GetStyleClass(player);
    for (int32_t t = 0; t < 28; ++t) {
        if (s->shotShares[c][action][t] > Uniform()) return t;
    }
    return 0;
}

int32_t Vip_GetPlanLogCount() { return g_play.logCount; }

const VIP_PLAN_LOG_ENTRY* Vip_GetPlanLogEntry(int32_t n)
{
    const int32_t first = g_play.logCount > VIP_PLAN_LOG ? g_play.logCount - VIP_PLAN_LOG : 0;
    if (n < first || n >= g_play.logCount) return nullptr;
    return &g_play.log[n % VIP_PLAN_LOG];
}
