/*
 * Turns the stored VIP block of a side into tables of playing habits, then uses them to build and
 * run offence plans of up to VIP_PLAN_STEPS steps. Vip_BuildTables must come first: it clears the
 * log and fills the analysis and playback state of both sides from their blocks. After that
 * Vip_PlaybackStep resets the defending side and runs the offence, which does one clustering job
 * per call and then moves a small state machine through building, running and clearing a plan. A
 * plan runs either here or, once handed over, through Vip_RunHandedPlan. The side state sits in
 * g_play, while g_points and the clustering kit's single state are scratch, so cluster members
 * must be read before the next run.
 */
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/gametimer.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/violations.h"

using namespace vip;
using teamplay::Holder;
using teamplay::Pos;

namespace {

// One static instance serves both sides. The analysis and playback arrays are indexed by
// SideOf(team), and the log is shared between the sides, each entry carrying its side number.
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
// A stored byte of 255 is read as zero, so it adds nothing to the sums and fails the "greater than
// 0" tests: bytes 3, 255 and 2 count as 3, 0 and 2.
int32_t ByteOr0(uint32_t w, int32_t b)
{
    const int32_t v = Vip_GetByte(w, b);
    return v == 255 ? 0 : v;
}

// Writes into a ring: logCount keeps growing and its remainder picks the slot, so the oldest entry
// is overwritten once VIP_PLAN_LOG entries exist. Event 0 is a step being planned, 1 a step
// completed or given up on time, and 2 a whole plan ending.
void Log(const TEAM_AI_RECORD* team, int32_t kind, const COURT_ACTOR* actor, int32_t event)
{
    VIP_PLAN_LOG_ENTRY& e = g_play.log[g_play.logCount % VIP_PLAN_LOG];
    e = VIP_PLAN_LOG_ENTRY{Gameplay_GetTime(), SideOf(team), kind, teamplay::Id(actor), event};
    ++g_play.logCount;
}

// Coordinates are centimetres relative to the attacked basket's half, and the margin widens the
// area on both sides and towards midcourt. With 45.72 the test becomes |x| below 289.56 and z
// above 807.72; z has no upper limit.
bool InLane(float x, float z, float margin) { return std::fabs(x) < 243.84f + margin && z > 853.44f - margin; }

// ---- Clustering over a point list the job fills ----

struct JOB_POINTS {
    int32_t count;
    int8_t points[CLUSTER_MAX_POINTS][2];
    float attributes[CLUSTER_MAX_POINTS][VIP_CLUSTER_ATTRIBUTES];
    const CLUSTER_RECORD* seeds;
    int32_t seedCount;
};
// Scratch input for one clustering run. A job sets count to 0, adds its points, calls RunClusters
// and reads the members straight away, because the next job reuses the same arrays. Index i here
// and index i in the kit's point list mean the same point.
JOB_POINTS g_points;

int32_t FetchPoints(int32_t, CLUSTER_POINT* out, int32_t capacity)
{
    const int32_t n = g_points.count < capacity ? g_points.count : capacity;
    for (int32_t i = 0; i < n; ++i) out[i] = CLUSTER_POINT{g_points.points[i][0], g_points.points[i][1], -1};
    return n;
}

// Gives the kit its starting centres: supplied seeds first, and for clusters beyond them points
// taken at even steps through the list.
void SeedPoints(int32_t, CLUSTER_RECORD* clusters, int32_t k)
{
    for (int32_t i = 0; i < k; ++i) {
        std::memset(&clusters[i], 0, sizeof clusters[i]);
        clusters[i].id = static_cast<int8_t>(i);
        if (g_points.seeds != nullptr && i < g_points.seedCount) {
            clusters[i].centreX = g_points.seeds[i].centreX;
            clusters[i].centreZ = g_points.seeds[i].centreZ;
        } else if (g_points.count > 0) {
            // With 10 points and k of 4 the indices are 0, 2, 5 and 7. RunClusters keeps k no
            // larger than count, so the chosen indices differ from one another.
            clusters[i].centreX = g_points.points[i * g_points.count / k][0];
            clusters[i].centreZ = g_points.points[i * g_points.count / k][1];
        }
    }
}

// Points past CLUSTER_MAX_POINTS are dropped, so a full list favours the entries read first. The
// attributes go in at the same index as the point, and a caller without attributes gets zeros.
void AddPoint(const int8_t p[2], const float* attributes = nullptr)
{
    if (g_points.count >= CLUSTER_MAX_POINTS) return;
    g_points.points[g_points.count][0] = p[0];
    g_points.points[g_points.count][1] = p[1];
    for (int32_t i = 0; i < VIP_CLUSTER_ATTRIBUTES; ++i) g_points.attributes[g_points.count][i] = attributes != nullptr ? attributes[i] : 0.0f;
    ++g_points.count;
}

// The mean and spread (hundredths) of each found cluster's member attributes, from the kit's
// assignment of the points just clustered.
void ClusterStatistics(VIP_CLUSTER_LIST* list, int32_t n)
{
    const CLUSTER_STATE* st = Cluster_GetState();
    for (int32_t c = 0; c < n && c < VIP_CLUSTERS; ++c) {
        float sum[VIP_CLUSTER_ATTRIBUTES] = {}, sq[VIP_CLUSTER_ATTRIBUTES] = {};
        int32_t members = 0;
        for (int32_t i = 0; i < g_points.count && i < st->pointCount; ++i) {
            // Members are matched by cluster id and not by c, because RunClusters leaves out empty
            // clusters and the position in the list can differ from the kit's own index.
            if (st->points[i].cluster != list->clusters[c].id) continue;
            ++members;
            for (int32_t k = 0; k < VIP_CLUSTER_ATTRIBUTES; ++k) {
                sum[k] += g_points.attributes[i][k];
                sq[k] += g_points.attributes[i][k] * g_points.attributes[i][k];
            }
        }
        for (int32_t k = 0; k < VIP_CLUSTER_ATTRIBUTES; ++k) {
            const float m = members > 0 ? sum[k] / static_cast<float>(members) : 0.0f;
            // Variance as the mean of the squares minus the square of the mean. Members with
            // values 2 and 4 give a mean of 3 and 20 / 2 - 9 = 1, stored as 300 and 100. Rounding
            // can push the result just below zero, hence the test before the square root.
            const float v = members > 0 ? sq[k] / static_cast<float>(members) - m * m : 0.0f;
            const float sd = v > 0.0f ? std::sqrt(v) : 0.0f;
            // The fields are 16 bits wide, so values in hundredths are clamped first: a mean above
            // 327.67 is stored as 32767 and does not wrap to a negative number.
            list->mean[c][k] = static_cast<int16_t>(Math_ClampInt(static_cast<int32_t>(m * 100.0f), -32768, 32767));
            list->spread[c][k] = static_cast<int16_t>(Math_ClampInt(static_cast<int32_t>(sd * 100.0f), 0, 32767));
        }
    }
}

// Clusters the gathered points; the clusters found into out (at most max), their count back.
int32_t RunClusters(int32_t k, int32_t passes, CLUSTER_RECORD* out, int32_t max)
{
    // With no points the kit is not started and its state still belongs to the previous run.
    // Callers get 0 clusters back, which keeps their member loops from reading that old state.
    if (g_points.count == 0) return 0;
    if (k > g_points.count) k = g_points.count;
    Cluster_Begin(0, k, passes, FetchPoints, SeedPoints, nullptr);
    Cluster_Run();  // a run out of passes keeps the clusters of its last pass
    int32_t n = 0;
    for (int32_t i = 0; i < CLUSTER_MAX && n < max; ++i) {
        const CLUSTER_RECORD& c = Cluster_GetState()->clusters[i];
        // Empty clusters are skipped and the rest close up, so out has no gaps but its index no
        // longer equals the kit's. The copied id still links a cluster to its points.
        if (c.members == 0) continue;
        out[n] = c;
        out[n].share = static_cast<float>(c.members) / static_cast<float>(g_points.count);
        // A cluster of one point, or of equal points, has no spread of its own; the floor of 2, in
        // the feet of the packed points, still gives it some width.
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
    // A team that SideOf cannot place gives a negative index and so a null result, which callers
    // have to test for.
    const int32_t s = SideOf(team);
    return s < 0 ? nullptr : &g_play.analysis[s];
}

VIP_PLAYBACK_STATE* Vip_GetPlaybackState(const TEAM_AI_RECORD* team)
{
    const int32_t s = SideOf(team);
    return s < 0 ? nullptr : &g_play.playback[s];
}

// Fills the side's analysis in one pass over the block: pass and call habits per time band,
// expected actions by sb, time band, style class and action kind, advance clusters, pass and
// isolation figures, and rebound ratios. The first memset also zeroes jobCursor, jobsDone and the
// job marks, so clustering starts over. Without a block the analysis stays all zero.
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
            // The low three bits say which time bands the possession touched. An entry with none
            // of them is skipped, and one with two of them counts in both bands: bits 3 adds to
            // bands 0 and 1.
            if ((p.bits & 7u) == 0) continue;
            for (int32_t b = 0; b < 3; ++b) {
                if (!(p.bits & (1u << b))) continue;
                ++bandPossessions[b];
                const int32_t c = Vip_GetByte(p.calls, b);
                // Codes 1 to 5 are counted. A byte of 0 or 255 falls outside the range, so the
                // call shares of a band may add up to less than 1; Vip_DrawCall treats the
                // remainder as "no call".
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
                // The low six bits of the start time double as the mark of a used slot: 0 means
                // there is no action here.
                if (start == 0) continue;
                const int32_t type = (x.typeBits >> 3) & 0xF;
                const uint16_t flags = static_cast<uint16_t>(x.flags[0] | (x.flags[1] << 8));
                const float px = Vip_FeetToCm(x.point[0]), pz = Vip_FeetToCm(x.point[1]);
                // Kind 0 actions with either bit of mask 136 set, or taken in or near the lane,
                // stay out of the expectations. Vip_ClusterNextJob uses the same tests for its
                // kind 0 points, so counts and clusters describe the same sort of action.
                if (type == 0 && ((flags & 136u) != 0 || InLane(px, pz, 45.72f))) continue;
                if (type >= VIP_ACTION_KINDS) continue;
                const int32_t tb = Vip_GetTimeBand(static_cast<float>(start));
                // The divisor counts a possession once per time band in which it has a counted
                // action. Three actions in band 1 and one in band 2 add 1 to each band's
                // possessions but 3 and 1 to the action counts.
                if (!counted[tb]) {
                    counted[tb] = true;
                    possessions[sb][tb] += 1.0f;
                }
                counts[sb][tb][Math_ClampInt(x.styleClass & 0xF, 0, 6)][type] += 1.0f;
            }
        }
    }
    for (int32_t b = 0; b < 3; ++b) {
        // The divisor is at least 1, so a band without possessions yields zeros. These figures
        // pool the three possession logs; they are split by time band alone.
        const float n = bandPossessions[b] > 0 ? static_cast<float>(bandPossessions[b]) : 1.0f;
        for (int32_t c = 0; c < 6; ++c) a->calls[b][c] = VIP_ANALYSIS::CALL_CELL{callCounts[b][c] / n, c};
        a->passesPerPossession[b] = passSum[b] / n;
        a->passShare[b] = withPass[b] / n;
        a->altShare[b] = withAlt[b] / n;
        a->zoneShare[b] = withZone[b] / n;
    }
    // the close-game band lends its counts to the others, which makes their expectations alike
    for (int32_t tb = 0; tb < 3; ++tb) {
        // Index 1 is the lender and is not changed in this loop, so the order of 0 and 2 does not
        // matter. With 2 possessions and 3 actions here, and 10 and 20 in the lender, the result
        // is 10.5 possessions and 20 actions, about 1.9 per possession. Both parts must be scaled
        // alike or the ratio would drift.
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
            // The total is truncated, so a band counts as filled from a total of 1 upwards.
            if (static_cast<int32_t>(sums[tb]) != 0) continue;
            int32_t from = -1;
            for (int32_t d = 1; d < 3 && from < 0; ++d) {
                const int32_t up = tb + d, down = tb - d;
                // A neighbour outside 0 to 2 gets -1 and cannot be chosen, and on a tie the higher
                // band wins. With sums 0, 0 and 4, band 0 finds nothing at distance 1 and takes
                // band 2 at distance 2. The sums are not updated after a copy, so a borrowed band
                // does not lend in its turn.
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
    // Starting centres in centimetres, converted below to the feet the packed points use (457.2 cm
    // is 15 ft): one in the middle and two pairs mirrored left and right.
    static const float kSeeds[5][2] = {{0.0f, 457.2f}, {487.68f, 640.08f}, {-487.68f, 640.08f}, {670.56f, 1127.76f}, {-670.56f, 1127.76f}};
    CLUSTER_RECORD seeds[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        seeds[i].centreX = static_cast<int8_t>(Vip_CmToFeet(kSeeds[i][0]));
        seeds[i].centreZ = static_cast<int8_t>(Vip_CmToFeet(kSeeds[i][1]));
    }
    g_points.seeds = seeds;
    g_points.seedCount = 5;
    a->advanceCount = RunClusters(5, 100, a->advanceClusters, 5);
    // The seeds live on this function's stack, so the pointer must be cleared before returning; a
    // later RunClusters would otherwise read memory that no longer exists.
    g_points.seeds = nullptr;
    g_points.seedCount = 0;
    float n0[3] = {}, held[3] = {}, special[3] = {}, nAlt[3] = {}, altOpen[3] = {}, nZone[3] = {}, zoneOpen[3] = {}, zoneSpecial[3] = {};
    float zoneChance[3][VIP_STYLE_CLASSES] = {}, nZoneClass[3][VIP_STYLE_CLASSES] = {};
    for (int32_t ring = 0; ring < 3; ++ring) {
        for (const VIP_PASS& e : r->passes[ring].entries) {
            // An entry with both words zero is an unused ring slot. The three rings are then
            // summed separately, ring 2 also by style class.
            if (e.bits == 0 && e.values == 0) continue;
            const int32_t b = Math_ClampInt(static_cast<int32_t>((e.bits >> 12) & 3u), 0, 2);
            // Seven bits hold hundredths, so a field of 75 becomes 0.75.
            const float open = static_cast<float>((e.bits >> 19) & 0x7Fu) * 0.01f;
            const bool second = (e.bits & 0x10000u) != 0;
            if (ring == 0) {
                n0[b] += 1.0f;
                held[b] += ((e.bits >> 8) & 0xFu) >= 1u ? 1.0f : 0.0f;
                special[b] += second ? 1.0f : 0.0f;
            } else if (ring == 1) {
                nAlt[b] += 1.0f;
                altOpen[b] += open;
            } else {
                const int32_t c = Math_ClampInt(static_cast<int32_t>(e.bits & 0xFu), 0, 6);
                nZone[b] += 1.0f;
                zoneOpen[b] += open;
                zoneSpecial[b] += second ? 1.0f : 0.0f;
                zoneChance[b][c] += static_cast<float>((e.values >> 7) & 0x7Fu) * 0.01f;
                nZoneClass[b][c] += 1.0f;
            }
        }
    }
    // Divides by at least 1, so an empty group gives 0 and not a division by zero.
    auto over = [](float x, float n) { return x / (n >= 1.0f ? n : 1.0f); };
    for (int32_t b = 0; b < 3; ++b) {
        a->heldShare[b] = over(held[b], n0[b]);
        a->specialShare[b] = over(special[b], n0[b]);
        a->altOpenness[b] = over(altOpen[b], nAlt[b]);
        a->zoneOpenness[b] = over(zoneOpen[b], nZone[b]);
        a->zoneSpecialShare[b] = over(zoneSpecial[b], nZone[b]);
        for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) a->zoneShotChance[b][c] = over(zoneChance[b][c], nZoneClass[b][c]);
    }
    float isoShort[VIP_STYLE_CLASSES] = {}, isoAll[VIP_STYLE_CLASSES] = {};
    for (const VIP_POST& e : r->isolations.entries) {
        if (((e.bits >> 14) & 0x3Fu) == 0) continue;
        const int32_t c = Math_ClampInt(static_cast<int32_t>(e.bits & 0xFu), 0, 6);
        isoAll[c] += 1.0f;
        if (((e.bits >> 9) & 0x1Fu) <= 1u) isoShort[c] += 1.0f;  // whole seconds: below 1.25 s
    }
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        a->isolationShort[c] = over(isoShort[c], isoAll[c]);
        // Short and long are complements: 1 short out of 4 gives 0.25 and 0.75. With no entries
        // for the class both are 0, so their sum cannot be relied on to be 1.
        a->isolationLong[c] = over(isoAll[c] - isoShort[c], isoAll[c]);
    }
    const float rebounds = r->reboundCounters[0] >= 1 ? static_cast<float>(r->reboundCounters[0]) : 1.0f;
    for (int32_t i = 0; i < 3; ++i) {
        // Ratios 0, 1 and 2 come from counters 1, 3 and 2, in that order, over counter 0. The
        // result is held to 0..1 because ratio 2 is used as a probability by
        // Vip_BuildOffensiveReboundPlan.
        const float v = static_cast<float>(r->reboundCounters[i == 1 ? 3 : (i == 0 ? 1 : 2)]) / rebounds;
        a->reboundRatios[i] = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
    }
}

// Counts shots straight into the share tables and then divides them in place, so the tables must
// be zero on entry; Vip_BuildPlaybackState clears them just before the call. A second call without
// that would mix old shares with new counts.
void Vip_BuildShotTypeTables(const VIP_BLOCK* r, VIP_PLAYBACK_STATE* s)
{
    float rows[VIP_STYLE_CLASSES][5] = {}, jump[VIP_STYLE_CLASSES] = {}, dunk[VIP_STYLE_CLASSES] = {}, layup[VIP_STYLE_CLASSES] = {};
    for (const VIP_SHOT& e : r->shots.entries) {
        // The field from bit 10 upwards is nonzero in a used entry, and 1023 is the largest value
        // that leaves it empty.
        if (e.flags <= 1023) continue;
        const int32_t c = Math_ClampInt(e.styleClass & 0xF, 0, 6), type = e.type & 0x1F, action = (e.type >> 5) & 3;
        if (type > 27) continue;
        s->shotShares[c][action][type] += 1.0f;
        rows[c][action] += 1.0f;
        // The type number picks the family and, less its first number, the column: 9 to 13 are
        // layups, 14 to 18 dunks and 19 to 27 jump shots, so type 21 lands in jumpShares column 2.
        // Types 0 to 8 count in shotShares alone.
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
            // Each class and action row is divided by its own number of shots, so a row with shots
            // adds up to 1 and a row without them stays zero.
            for (float& v : s->shotShares[c][a]) v /= rows[c][a] > 0.0f ? rows[c][a] : 1.0f;
        }
    }
}

// Averages, per style class, how far out the shots with action 2 were taken and how many passes
// went with a post entry. Classes without data keep 0.
void Vip_BuildPostUpTables(const VIP_BLOCK* r, VIP_PLAYBACK_STATE* s)
{
    float distance[VIP_STYLE_CLASSES] = {}, shots[VIP_STYLE_CLASSES] = {}, passes[VIP_STYLE_CLASSES] = {}, posts[VIP_STYLE_CLASSES] = {};
    for (const VIP_SHOT& e : r->shots.entries) {
        if (e.flags <= 1023 || ((e.type >> 5) & 3) != 2) continue;
        const int32_t c = Math_ClampInt(e.styleClass & 0xF, 0, 6);
        // Packed points are in feet, so they go to centimetres before the distance to the point at
        // x 0, z 1272.54 is measured.
        const float x = Vip_FeetToCm(e.point[0]), dz = Vip_FeetToCm(e.point[1]) - 1272.54f;
        distance[c] += std::sqrt(x * x + dz * dz);
        shots[c] += 1.0f;
    }
    for (const VIP_POST& p : r->posts.entries) {
        if (((p.bits >> 14) & 0x3F) == 0) continue;
        const int32_t c = Math_ClampInt(static_cast<int32_t>(p.bits & 0xF), 0, 6);
        posts[c] += 1.0f;
        passes[c] += static_cast<float>((p.bits >> 23) & 3);
    }
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        s->postShotDistance[c] = distance[c] / (shots[c] > 0.0f ? shots[c] : 1.0f);
        s->postPassCount[c] = passes[c] / (posts[c] > 0.0f ? posts[c] : 1.0f);
    }
}

// Resets the side's running state and derives its habit tables from the block. The starting values
// matter even without a block: state 4 asks for a new plan, lastBand -1 makes the first band count
// as a change, and a negative waitTimer means that no wait is under way.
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
    // The divisor is at least one second, also when the stored total is not finite, so a damaged
    // or empty block gives ordinary numbers and no NaN that would spread into later comparisons.
    const float total = std::isfinite(r->defenceSeconds) && r->defenceSeconds >= 1.0f ? r->defenceSeconds : 1.0f;
    s->onManShare = std::isfinite(r->onManSeconds) ? r->onManSeconds / total : 0.0f;
    for (int32_t i = 0; i < 6; ++i) s->offManShare[i] = std::isfinite(r->offManSeconds[i]) ? r->offManSeconds[i] / total : 0.0f;
    Vip_BuildShotTypeTables(r, s);
    Vip_BuildPostUpTables(r, s);
    float fakes[VIP_STYLE_CLASSES] = {}, with[VIP_STYLE_CLASSES] = {};
    for (int32_t sb = 0; sb < 3; ++sb) {
        for (const VIP_POSSESSION& p : r->possessions[sb].entries) {
            bool seen[VIP_STYLE_CLASSES] = {};
            for (const VIP_ACTION& x : p.actions) {
                if ((x.startSeconds & 0x3F) == 0) continue;
                const int32_t c = Math_ClampInt(x.styleClass & 0xF, 0, 6);
                // The divisor is possessions in which the class acted, not actions, so each class
                // is counted once per possession.
                if (!seen[c]) {
                    seen[c] = true;
                    with[c] += 1.0f;
                }
                if ((x.flags[0] & 12u) != 0) fakes[c] += 1.0f;
            }
        }
    }
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        // Several flagged actions in one possession can push the ratio above 1, as with 3 in 2
        // possessions, which gives 1.5; it is capped because it stands for a share.
        const float v = fakes[c] / (with[c] >= 1.0f ? with[c] : 1.0f);
        s->fakeShare[c] = v > 1.0f ? 1.0f : v;
    }
}

// Both sides are rebuilt together, and the plan log starts again from entry 0. The cluster lists
// are not made here but one by one through Vip_ClusterNextJob.
void Vip_BuildTables()
{
    g_play.logCount = 0;
    for (int32_t side = 0; side < 2; ++side) Vip_AnalyseSide(TeamAI_GetRecord(side));
    for (int32_t side = 0; side < 2; ++side) Vip_BuildPlaybackState(TeamAI_GetRecord(side));
}

// Spreads the clustering over many calls: the pass zones first, then at most one action list per
// call. Returns 1 when a job was run and 0 when there is nothing left to do or the side has no
// data.
int32_t Vip_ClusterNextJob(TEAM_AI_RECORD* team)
{
    VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    const VIP_BLOCK* r = RecordOf(team);
    if (a == nullptr || r == nullptr || a->jobsDone) return 0;
    // The low four bits of a job word are its progress: 0 not begun, 1 running, 2 done.
    if ((a->passZones.job & 0xF) != 2) return Vip_ClusterPasses(team, a) >= 0 ? 1 : 1;
    const int32_t jobs = 3 * static_cast<int32_t>(VIP_STYLE_CLASSES) * static_cast<int32_t>(VIP_ACTION_KINDS);
    while (a->jobCursor < jobs) {
        const int32_t job = a->jobCursor++;
        const int32_t perBand = static_cast<int32_t>(VIP_STYLE_CLASSES) * static_cast<int32_t>(VIP_ACTION_KINDS);
        // The job number unpacks with the action kind changing fastest, then the style class, then
        // sb.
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
                    // The attribute order is a contract with Vip_BuildActionStep, which draws from
                    // these statistics by index: 0 is the length in seconds, 1 the receivers, and
                    // 2 and 3 the wait and facing of a drive. A value a kind does not have is
                    // stored as 0, so the other indices keep their places.
                    const float at[VIP_CLUSTER_ATTRIBUTES] = {0.0f, static_cast<float>(s.receivers & 7), 0.0f, 0.0f,
                                                              static_cast<float>(s.flags >> 10), static_cast<float>(s.value), static_cast<float>(s.value)};
                    if (!InLane(Vip_FeetToCm(s.point[0]), Vip_FeetToCm(s.point[1]), 45.72f)) AddPoint(s.point, at);
                }
                break;
            case 1:
                for (const VIP_DRIVE& d : r->drives.entries) {
                    if (((d.a >> 25) & 0x3F) == 0 || static_cast<int32_t>(d.a & 0xF) != cls) continue;
                    const float left = static_cast<float>((d.a >> 25) & 0x3F), end = static_cast<float>(d.b & 0x3F);
                    // The clock runs down, so the length is start minus end: from 14 to 11 is 3
                    // seconds. An end later than the start gives 0.
                    const float at[VIP_CLUSTER_ATTRIBUTES] = {left > end ? left - end : 0.0f, static_cast<float>((d.b >> 14) & 7),
                                                              static_cast<float>((d.b >> 21) & 0xF), static_cast<float>((d.b >> 25) & 1), left, 0.0f,
                                                              static_cast<float>((d.a >> 17) & 0xFF)};
                    AddPoint(d.start, at);
                }
                break;
            case 2:
            case 3:
                for (const VIP_POST& p : (kind == 2 ? r->posts : r->isolations).entries) {
                    if (((p.bits >> 14) & 0x3F) == 0 || static_cast<int32_t>(p.bits & 0xF) != cls) continue;
                    const float at[VIP_CLUSTER_ATTRIBUTES] = {static_cast<float>((p.bits >> 9) & 0x1F), static_cast<float>((p.bits >> 20) & 7), 0.0f, 0.0f,
                                                              static_cast<float>((p.bits >> 14) & 0x3F), 0.0f, 0.0f};
                    AddPoint(p.point, at);
                }
                break;
            default:
                // Kinds 0 to 3 read stores that are not split by sb, so their points are the same
                // for the three values of sb; this kind reads the possession log of its own sb.
                for (const VIP_POSSESSION& p : r->possessions[sb].entries) {
                    for (const VIP_ACTION& x : p.actions) {
                        if ((x.startSeconds & 0x3F) == 0 || ((x.typeBits >> 3) & 0xF) != 4 || (x.styleClass & 0xF) != cls) continue;
                        const float left = static_cast<float>(x.startSeconds & 0x3F), end = static_cast<float>(x.endSeconds & 0x3F);
                        const float at[VIP_CLUSTER_ATTRIBUTES] = {left > end ? left - end : 0.0f, static_cast<float>(x.typeBits & 7), 0.0f, 0.0f, left,
                                                                  static_cast<float>(x.bestChance & 0x7F), static_cast<float>(x.bestChance & 0x7F)};
                        AddPoint(x.point, at);
                    }
                }
                break;
        }
        const int32_t n = RunClusters(VIP_CLUSTERS, 5, list.clusters, VIP_CLUSTERS);
        ClusterStatistics(&list, n);
        // Progress and result share the word: 5 clusters give 2 | 80 = 82. A list without points
        // is also marked done, with a count of 0.
        list.job = 2 | (n << 4);
        return 1;
    }
    a->jobsDone = 1;
    return 0;
}

// Clusters where passes were caught into zones and works out, for each zone, how its points divide
// over six cells. It then records how often each style class makes a run move near each zone.
// Returns the zone count, or -1 without an analysis or block.
int32_t Vip_ClusterPasses(TEAM_AI_RECORD* team, VIP_ANALYSIS* a)
{
    const VIP_BLOCK* r = RecordOf(team);
    if (a == nullptr || r == nullptr) return -1;
    VIP_CLUSTER_LIST& list = a->passZones;
    list.job = 1;
    g_points.count = 0;
    // attribute 0 carries the probability cell: second point x 3 + time band
    for (const VIP_PASS& e : r->passes[0].entries) {
        if (e.bits == 0 && e.target[0] == 0 && e.target[1] == 0) continue;
        const int32_t band = Math_ClampInt(static_cast<int32_t>((e.bits >> 12) & 3u), 0, 2);
        float at[VIP_CLUSTER_ATTRIBUTES] = {static_cast<float>(band)};
        AddPoint(e.target, at);
        // A pass with this bit adds two points, its target in cells 0 to 2 and the passer's place
        // in cells 3 to 5. In time band 2 they go to cells 2 and 5.
        if ((e.bits & 0x10000u) != 0) {
            at[0] = static_cast<float>(3 + band);
            AddPoint(e.passer, at);
        }
    }
    const int32_t n = RunClusters(VIP_PASS_ZONES, 5, list.clusters, VIP_PASS_ZONES);
    std::memset(a->zoneProbability, 0, sizeof a->zoneProbability);
    const CLUSTER_STATE* st = Cluster_GetState();
    for (int32_t z = 0; z < n; ++z) {
        float sum = 0.0f;
        for (int32_t i = 0; i < g_points.count && i < st->pointCount; ++i) {
            if (st->points[i].cluster != list.clusters[z].id) continue;
            a->zoneProbability[z][Math_ClampInt(static_cast<int32_t>(g_points.attributes[i][0]), 0, 5)] += 1.0f;
            sum += 1.0f;
        }
        // Counts become shares within one zone, so the six cells of a zone with members add up to
        // 1: members 3, 1, 0, 0, 0, 0 give 0.75 and 0.25.
        for (float& v : a->zoneProbability[z]) v /= sum >= 1.0f ? sum : 1.0f;
    }
    list.job = 2 | (n << 4);
    // what the side's catchers do where they catch: the run moves by pass zone
    VIP_PLAYBACK_STATE* ps = Vip_GetPlaybackState(team);
    if (ps != nullptr) {
        float runs[VIP_STYLE_CLASSES][VIP_PASS_ZONES] = {}, with[VIP_STYLE_CLASSES][VIP_PASS_ZONES] = {};
        for (int32_t sb = 0; sb < 3; ++sb) {
            for (const VIP_POSSESSION& p : r->possessions[sb].entries) {
                bool seen[VIP_STYLE_CLASSES][VIP_PASS_ZONES] = {};
                for (const VIP_ACTION& x : p.actions) {
                    if ((x.startSeconds & 0x3F) == 0) continue;
                    const int32_t c = Math_ClampInt(x.styleClass & 0xF, 0, 6);
                    float cm = 0.0f;
                    const int32_t z = Vip_FindNearestZone(team, x.point, &cm);
                    if (z < 0) continue;
                    // The zone is counted once per possession and class while the run moves below
                    // are counted per action, which is why the ratio is capped at 1 afterwards.
                    if (!seen[c][z]) {
                        seen[c][z] = true;
                        with[c][z] += 1.0f;
                    }
                    // The two flag bytes form a 16-bit word, low byte first, so 512 is bit 1 of
                    // the second byte.
                    if (((x.flags[0] | (x.flags[1] << 8)) & 512) != 0) runs[c][z] += 1.0f;
                }
            }
        }
        for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
            for (int32_t z = 0; z < VIP_PASS_ZONES; ++z) {
                const float v = runs[c][z] / (with[c][z] >= 1.0f ? with[c][z] : 1.0f);
                ps->runShare[c][z] = v > 1.0f ? 1.0f : v;
            }
        }
    }
    return n;
}

// ---- Plans ----

namespace {

// Appends a step and fills in the defaults: no give-up time, and the actor's present position as
// its spot. While a plan is being built, last is the next free slot; FinishPlan turns it into the
// index of the last step. A full plan returns null.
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

// Closes the building phase: after three NewStep calls last goes from 3 to 2, and finalStep
// follows it. The first argument lets a caller that extends a running plan log just the new step
// and not the earlier ones again.
void FinishPlan(VIP_PLAN* plan, const TEAM_AI_RECORD* team, int32_t first = 0)
{
    plan->last = plan->last > 0 ? plan->last - 1 : 0;
    plan->finalStep = plan->last;
    for (int32_t i = first; i <= plan->last; ++i) Log(team, plan->steps[i].kind, plan->steps[i].actor, 0);
}

int32_t TimeBand() { return Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft()); }

float Distance(const COURT_ACTOR* a, const int8_t point[2])
{
    const VECTOR4 p = Vip_UnpackPoint(point);
    return std::sqrt(teamplay::DistSqXZ(Pos(a), p));
}

bool HeldBy(const COURT_ACTOR* a) { return a != nullptr && Holder() == a; }

// A builder's common test: the side plays back and one of its players holds the ball.
VIP_PLAYBACK_STATE* Builder(TEAM_AI_RECORD* team, COURT_ACTOR** holder)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    COURT_ACTOR* h = Holder();
    if (s == nullptr || !Vip_IsPlaybackSide(team) || h == nullptr || h->team != team) return nullptr;
    *holder = h;
    return s;
}

VECTOR4 ClampInside(const VECTOR4& p)
{
    VECTOR4 q = p;
    // The limits lie 121.92 cm inside 775.4 and 1432.56, which gives 653.48 across and 1310.64
    // along the court, so a spot keeps that distance from the edges.
    const float x = 775.4f - 121.92f, z = 1432.56f - 121.92f;
    q.x = q.x < -x ? -x : (q.x > x ? x : q.x);
    q.z = q.z < -z ? -z : (q.z > z ? z : q.z);
    return q;
}


}  // namespace

// Draws a call code for the current time band by its share of possessions. Returns -1 when the
// draw falls in the part that no call covers, and reports the drawn call's share for the caller's
// own test.
int32_t Vip_DrawCall(TEAM_AI_RECORD* team, float* share)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (share != nullptr) *share = 0.0f;
    if (a == nullptr) return -1;
    const int32_t b = TimeBand();
    float u = Uniform();
    for (const VIP_ANALYSIS::CALL_CELL& c : a->calls[b]) {
        if (!(c.share > 0.0f)) continue;
        // The draw walks through the shares, taking each one off u. With shares 0.3 and 0.2, a u
        // of 0.4 passes the first, drops to 0.1 and picks the second; a u of 0.6 ends at -1.
        if (u < c.share) {
            if (share != nullptr) *share = c.share;
            return c.code;
        }
        u -= c.share;
    }
    return -1;
}

// Builds the ordinary half-court plan: the holder sets up, a call may follow, then come as many
// passes as the user averages in this time band, or a single hold step when that rounds to none.
int32_t Vip_BuildStandardPlan(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    if (s == nullptr) return 0;
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    VIP_PLAN* plan = &s->plan;
    BeginPlan(plan);
    VIP_PLAN_STEP* setup = NewStep(plan, 3, h, 2.0f);
    // In the back court the set-up spot is the advance spot chosen by the last inbound plan; in
    // the front court the holder keeps the position NewStep packed.
    if (!Vip_IsInFrontCourt(h)) {
        setup->point[0] = s->advanceSpot[0];
        setup->point[1] = s->advanceSpot[1];
    }
    float share = 0.0f;
    const int32_t call = Vip_DrawCall(team, &share);
    // The call has to pass a second draw against its own share, so a call with share 0.5 enters
    // the plan with probability 0.5 x 0.5 = 0.25.
    if (call >= 0 && Uniform() < share) {
        VIP_PLAN_STEP* c = NewStep(plan, 4, h, 1.5f);
        c->callCode = call;
        c->value = call;
        c->point[0] = setup->point[0];
        c->point[1] = setup->point[1];
    }
    // Rounds to the nearest whole number of passes: 2.4 gives 2 and 2.5 gives 3.
    int32_t n = static_cast<int32_t>(std::floor(a->passesPerPossession[TimeBand()] + 0.5f));
    // The cap leaves one slot free, because Vip_BuildActionStep refuses a plan whose last index is
    // already VIP_PLAN_STEPS - 1 and the action that ends the passing is added while the plan
    // runs.
    if (n > VIP_PLAN_STEPS - 1 - plan->last) n = VIP_PLAN_STEPS - 1 - plan->last;
    for (int32_t i = 1; i <= n; ++i) {
        // The limit of 100 is a marker, not a real time: StepPassToSpot sees it on the first call
        // with the ball in the side's hands and replaces it by a drawn duration.
        VIP_PLAN_STEP* p = NewStep(plan, 10, nullptr, 100.0f);
        // This is the chance that StepPassToSpot turns the pass into one for an action. With four
        // passes it climbs through 0.25, 0.5, 0.75 and 1.
        p->fraction = static_cast<float>(i) / static_cast<float>(n);
        p->point[0] = p->point[1] = 0;
    }
    if (n <= 0) NewStep(plan, 13, h, 2.0f);
    FinishPlan(plan, team);
    return 1;
}

namespace {
// The holder sets up where he is, then the ball goes to the receiver as a step of the kind.
int32_t BuildPassPlan(TEAM_AI_RECORD* team, COURT_ACTOR* (*choose)(TEAM_AI_RECORD*), int32_t kind)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    // The receiver is chosen before BeginPlan wipes anything. These builders are also tried while
    // another plan is running, and a failure must leave that plan as it was.
    COURT_ACTOR* r = s != nullptr ? choose(team) : nullptr;
    if (r == nullptr) return 0;
    BeginPlan(&s->plan);
    NewStep(&s->plan, 3, h, 2.0f);
    NewStep(&s->plan, kind, r, 10.0f);
    FinishPlan(&s->plan, team);
    return 1;
}
}  // namespace

int32_t Vip_BuildOpenPassPlan(TEAM_AI_RECORD* team) { return BuildPassPlan(team, Vip_ChooseOpenReceiver, 11); }

int32_t Vip_BuildShooterPassPlan(TEAM_AI_RECORD* team) { return BuildPassPlan(team, Vip_ChooseShooterReceiver, 12); }

int32_t Vip_BuildScreenPlan(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    if (s == nullptr) return 0;
    COURT_ACTOR* screener = nullptr;
    for (COURT_ACTOR* t = team->onCourt; t != nullptr && screener == nullptr; t = Actor_NextSameSide(t)) {
        // Looks for a teammate other than the holder in move 0x1D within 304.8 cm and stops at the
        // first one. Without such a teammate the function returns before the running plan is
        // touched.
        if (t != h && teamplay::MoveKind(t) == 0x1D && std::sqrt(teamplay::DistSqXZ(Pos(t), Pos(h))) < 304.8f) screener = t;
    }
    if (screener == nullptr) return 0;
    BeginPlan(&s->plan);
    s->plan.flags = 1;
    VIP_PLAN_STEP* setup = NewStep(&s->plan, 3, h, 2.0f);
    setup->moveFlag = 1;
    NewStep(&s->plan, 9, h, 10.0f);
    FinishPlan(&s->plan, team);
    return 1;
}

// Plans the walk up court after an inbound: a single step in which the recorded player, or player
// 1 when the entry names nobody, goes to a spot drawn from the advance clusters. It fails when
// that player is not on the court.
int32_t Vip_BuildInboundPlan(TEAM_AI_RECORD* team, const VIP_ADVANCE* entry)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    if (s == nullptr || entry == nullptr) return 0;
    const int32_t id = static_cast<int32_t>(entry->bits & 7u);
    COURT_ACTOR* p = TeamAI_FindPlayerById(team, id == 0 ? 1 : id);
    if (p == nullptr) return 0;
    const VECTOR4 at = Pos(p);
    if (!Play_IsOnCourt(&at, 0.0f)) return 0;
    BeginPlan(&s->plan);
    VIP_PLAN_STEP* step = NewStep(&s->plan, 1, p, 8.0f);
    step->moveFlag = static_cast<int32_t>((entry->bits >> 3) & 1u);
    int8_t spot[2] = {0, 0};
    // The drawn spot must lie in the attacking half, with z above 0; otherwise the step aims at 12
    // ft on the centre line.
    if (Vip_DrawAdvanceSpot(team, spot) && spot[1] != 0 && spot[1] >= 0) {
        step->point[0] = spot[0];
        step->point[1] = spot[1];
    } else {
        step->point[0] = 0;
        step->point[1] = 12;
    }
    // Kept beyond this plan, because Vip_BuildStandardPlan uses it as the set-up spot while the
    // holder is still in the back court.
    s->advanceSpot[0] = step->point[0];
    s->advanceSpot[1] = step->point[1];
    FinishPlan(&s->plan, team);
    return 1;
}

int32_t Vip_BuildReboundAdvancePlan(TEAM_AI_RECORD* team, const VIP_ADVANCE* entry)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    if (s == nullptr || entry == nullptr) return 0;
    BeginPlan(&s->plan);
    VIP_PLAN_STEP* step = NewStep(&s->plan, 3, h, 8.0f);
    // packed points are already relative to the attacked basket: the attacking half is z >= 0
    const bool ahead = entry->end[1] != 0 && entry->end[1] >= 0;
    step->point[0] = ahead ? entry->end[0] : 0;
    step->point[1] = ahead ? entry->end[1] : 12;
    FinishPlan(&s->plan, team);
    return 1;
}

int32_t Vip_BuildOffensiveReboundPlan(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* h = nullptr;
    VIP_PLAYBACK_STATE* s = Builder(team, &h);
    if (s == nullptr) return 0;
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    VIP_PLAN* plan = &s->plan;
    BeginPlan(plan);
    // With the user's own ratio the ball goes back out to player 1, or to player 2 when player 1
    // is the rebounder.
    if (Uniform() < a->reboundRatios[2]) {
        COURT_ACTOR* out = TeamAI_FindPlayerById(team, teamplay::Id(h) == 1 ? 2 : 1);
        NewStep(plan, 3, out, 4.0f);
    } else {
        // The step's entry stays zeroed, so StepShot reads a required chance of 0 and the
        // rebounder may shoot as soon as he is at his spot with the ball.
        NewStep(plan, 5, h, 4.0f);
    }
    FinishPlan(plan, team);
    return 1;
}

// Adds the chosen action to a plan, modelled on one recorded entry of the same kind and style
// class. It starts the plan if it is not active and otherwise appends to it. On bad input or when
// no entry matches it returns 0; once the team is known, the failure is also reported through
// Vip_MarkPlanFailed.
int32_t Vip_BuildActionStep(const VIP_CANDIDATE* c, int32_t usePoint, VIP_PLAN* plan)
{
    if (c == nullptr || c->player == nullptr || plan == nullptr) return 0;
    TEAM_AI_RECORD* team = TeamOf(c->player);
    const VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || (plan->active && plan->last >= VIP_PLAN_STEPS - 1) || c->kind < 0 || c->kind > 4) {
        Vip_MarkPlanFailed(team);
        return 0;
    }
    // Indexed by candidate kind, so a drive (1) becomes step kind 7 and a post-up (2) step kind 8.
    static const int32_t kKinds[5] = {5, 7, 8, 9, 6};
    uint8_t entry[12] = {};
    int8_t point[2] = {0, 0};
    int32_t n = 0;
    const int32_t cls = c->styleClass;
    auto take = [&](const void* e, int32_t size, const int8_t* at) {
        ++n;
        // Picks evenly from an unknown number of matches in one pass: match n replaces the kept
        // one with chance 1/n. With three matches the first survives with 1/2 x 2/3 = 1/3, the
        // same as the others. An entry must fit the 12-byte buffer.
        if (static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n) == 0u) {
            std::memset(entry, 0, sizeof entry);
            std::memcpy(entry, e, static_cast<size_t>(size));
            point[0] = at[0];
            point[1] = at[1];
        }
    };
    switch (c->kind) {
        case 0:
            for (const VIP_SHOT& e : r->shots.entries) {
                if (e.flags > 1023 && (e.styleClass & 0xF) == cls) take(&e, sizeof e, e.point);
            }
            break;
        case 1:
            for (const VIP_DRIVE& e : r->drives.entries) {
                if (((e.a >> 25) & 0x3F) != 0 && static_cast<int32_t>(e.a & 0xF) == cls) take(&e, sizeof e, e.start);
            }
            break;
        case 2:
        case 3:
            for (const VIP_POST& e : (c->kind == 2 ? r->posts : r->isolations).entries) {
                if (((e.bits >> 14) & 0x3F) != 0 && static_cast<int32_t>(e.bits & 0xF) == cls) take(&e, sizeof e, e.point);
            }
            break;
        default:
            break;  // holds keep no entries
    }
    if (n == 0) {
        Vip_MarkPlanFailed(team);
        return 0;
    }
    if (c->kind == 1) {
        VIP_DRIVE d;
        std::memcpy(&d, entry, sizeof d);
        const uint32_t mates = static_cast<uint32_t>(Vip_DrawFromClusterStat(c->list, c->cluster, 1, 0.0f, 4.0f));
        uint32_t wait = static_cast<uint32_t>(Vip_DrawFromClusterStat(c->list, c->cluster, 2, 0.0f, 0.0f));
        wait = wait == 0 ? 1u : (wait > 3u ? 3u : wait);
        const uint32_t facing = Uniform() < Vip_DrawFromClusterStat(c->list, c->cluster, 3, 0.0f, 1.0f) ? 1u : 0u;
        // The old bit fields are cleared before the drawn ones are put in, since OR alone would
        // mix the two. The wait is held to 1..3 seconds, and StepDrive later reads it and the
        // facing bit back from the step's copy of the entry.
        d.b = (d.b & ~((7u << 14) | (15u << 21) | (1u << 25))) | (mates << 14) | (wait << 21) | (facing << 25);
        std::memcpy(entry, &d, sizeof d);
    }
    // the step goes after the plan's last one (a cleared plan starts with it)
    if (!plan->active) {
        BeginPlan(plan);
    } else {
        // In a finished plan last is an index, so it moves on to become the free slot NewStep
        // expects. From last 2 the step goes into slot 3, NewStep raises last to 4, and FinishPlan
        // brings it back to 3, which is also the new finalStep.
        ++plan->last;
    }
    const int32_t first = plan->last;
    const int32_t kind = kKinds[c->kind];
    const float limit = kind == 5 || kind == 6 ? 3.0f : (kind == 7 ? 5.0f : 10.0f);
    VIP_PLAN_STEP* step = NewStep(plan, kind, c->player, limit);
    std::memcpy(step->entry, entry, sizeof step->entry);
    VECTOR4 at = usePoint ? Vip_UnpackPoint(point) : Pos(c->player);
    // Recorded points and live positions may both lie close to a line, so the spot is pulled
    // inside before it is packed.
    at = ClampInside(at);
    Vip_PackPoint(&at, step->point);
    step->fraction = Vip_DrawFromClusterStat(c->list, c->cluster, 0, 0.0f, 8.0f);
    step->value = static_cast<int32_t>(Vip_DrawFromClusterStat(c->list, c->cluster, 1, 0.0f, 4.0f));
    FinishPlan(plan, team, first);
    return 1;
}

// ---- The runner ----

int32_t Vip_AdvancePlanStep(VIP_PLAN* plan, VIP_PLAYBACK_STATE* state)
{
    // Clears the step time and the step's stage counter together, as the next step relies on both
    // starting at 0. Returns 1 when current has gone past last, which means the plan is finished.
    ++plan->current;
    plan->stepTimer = 0.0f;
    if (state != nullptr) state->stepCounter = 0;
    return plan->last < plan->current ? 1 : 0;
}

// Lets a behaviour report that it has finished its step. The report counts only if the current
// step has that kind, so a late report cannot skip the step that follows. Finishing the last step
// sets state 6, in which the plan is cleared.
void Vip_MarkPlanStepDone(TEAM_AI_RECORD* team, int32_t code)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team) || !s->plan.active) return;
    VIP_PLAN& p = s->plan;
    if (p.current < 0 || p.current >= VIP_PLAN_STEPS || p.steps[p.current].kind != code) return;
    Log(team, code, p.steps[p.current].actor, 1);
    if (Vip_AdvancePlanStep(&p, s)) {
        s->stepCounter = 0;
        s->state = 6;
    }
}

// Decides what follows a build attempt. An active plan moves the side to newState with fresh
// counters. Otherwise time is added up, but just while somebody holds the ball, and after 2
// seconds the side falls back to state 4 to try a standard plan.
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

int32_t Vip_IsAtStepSpot(const VIP_PLAN* plan, int32_t needReceivers)
{
    const VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* h = Holder();
    // The actor has to be within 121.92 cm of the spot in live play, and somebody has to hold the
    // ball, though not necessarily the actor.
    if (!Live() || h == nullptr || s.actor == nullptr || Distance(s.actor, s.point) > 121.92f) return 0;
    return !needReceivers || Vip_CountReceivers(h) >= s.value ? 1 : 0;
}

int32_t Vip_MakeCallStep(VIP_PLAN* plan)
{
    // The position in this table, not the code itself, selects the play: code 3 is at index 2 and
    // runs 0x30002, code 0 is at index 4 and runs 0x30004. A code not listed returns 0, and the
    // step then ends on its time limit.
    static const int32_t kCodes[6] = {1, 2, 3, 4, 0, 5};
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    if (s.callMade) return 0;
    for (int32_t i = 0; i < 6; ++i) {
        if (kCodes[i] != s.callCode) continue;
        Team_RunPlay(0x30000 + i, 1);
        s.callMade = 1;
        return 1;
    }
    return 0;
}

// Tries an open pass, a pass to a shooter and a screen, in that order, and stops at the first that
// builds. Success overwrites the side's running plan, which Vip_RunPlan has to notice after its
// step call.
int32_t Vip_TryPassPlans(TEAM_AI_RECORD* team, VIP_PLAN*)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr) return 0;
    const int32_t b = TimeBand();
    // Once the side has made such a pass in this time band, the share must exceed 0.99 for
    // another, so repeats are rare; before that any share above 0 will do.
    const float second = s->ownPasses[b][1] > 0 ? 0.99f : 0.0f;
    const float zone = s->ownPasses[b][2] > 0 ? 0.99f : 0.0f;
    if (Vip_GetAltPassShare(team) > second && Vip_BuildOpenPassPlan(team)) return 1;
    if (Vip_GetZonePassShare(team) > zone && Vip_BuildShooterPassPlan(team)) return 1;
    return Vip_BuildScreenPlan(team);
}

namespace {

void ClearToIdle(COURT_ACTOR* a) { Bhv_ClearAll(a); }

bool Busy(COURT_ACTOR* a) { return Vip_IsInPlaybackBehaviour(a) != 0; }

void StepMoveActor(VIP_PLAN* plan)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* a = s.actor;
    if (a == nullptr) return;
    // A move under way is left alone and not pushed again on each call. The exception is recent
    // contact with an opponent, on which Vip_PassToNearest is called.
    if (Vip_IsMovingTo(a)) {
        COURT_ACTOR* o = Contact_FindMostContactedPlayer(a);
        if (o != nullptr && a->team != nullptr && o->team == a->team->opponent && Contact_HasRecentPlayerContact(a, 8)) Vip_PassToNearest(a);
        return;
    }
    const VECTOR4 p = Vip_UnpackPoint(s.point);
    ClearToIdle(a);
    Vip_PushMoveTo(a, &p, s.moveFlag ? 0 : 1, 0);
}

// Works the ball towards the step's actor and returns 1 once he holds it. It can be called
// repeatedly: it does nothing more while the ball is loose or with the other side.
int32_t StepPassToActor(VIP_PLAN* plan, TEAM_AI_RECORD* team)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* h = Holder();
    if (h == nullptr || s.actor == nullptr || h->team != team) return 0;
    if (h == s.actor) return 1;
    if (!Bhv_IsPassing(h) && !Vip_IsWaiting(h)) Vip_PushWait(h);
    // In the front court the pass waits until the actor is within 124.968 cm of his spot, unless
    // the step is marked as thrown to where he stands. In the back court it is thrown without
    // waiting.
    if (Vip_IsInFrontCourt(h) && s.atSpot == 0 && Distance(s.actor, s.point) > 124.968f) return 0;
    COURT_ACTOR* receiver = s.actor;
    const float holderToActor = std::sqrt(teamplay::DistSqXZ(Pos(h), Pos(s.actor)));
    // Beyond 457.2 cm a relay is sought: a teammate nearer to both ends than they are to each
    // other, at least 243.84 cm from the holder, with a pass value above 0.4 on both legs. The one
    // closest to the actor wins. The step's actor does not change, so a later call sends the ball
    // on from the relay.
    if (holderToActor > 457.2f) {
        BALL_RECORD* ball = teamplay::GameBall();
        COURT_ACTOR* best = nullptr;
        float bestD = INFINITY;
        for (COURT_ACTOR* t = team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
            if (t == h || t == s.actor || teamplay::Excluded(t)) continue;
            // A player who released the ball less than 3 seconds ago is passed over, which keeps
            // two players from sending it back and forth.
            if (ball != nullptr && t == ball->lastHolder && Gameplay_GetTime() - ball->releaseTime < 3.0f) continue;
            const float dh = std::sqrt(teamplay::DistSqXZ(Pos(t), Pos(h))), da = std::sqrt(teamplay::DistSqXZ(Pos(t), Pos(s.actor)));
            if (dh > holderToActor || da > holderToActor || dh < 243.84f) continue;
            if (!(AI_GetPassValue(nullptr, h, t, 0) > 0.4f) || !(AI_GetPassValue(nullptr, t, s.actor, 0) > 0.4f)) continue;
            if (da < bestD) {
                bestD = da;
                best = t;
            }
        }
        if (best != nullptr) receiver = best;
    }
    Vip_DecidePass(h, receiver, 0);
    return 0;
}

bool AtShotSpot(const VIP_PLAN_STEP& s)
{
    const VECTOR4 p = Vip_UnpackPoint(s.point);
    const float g = Distance(s.actor, s.point);
    if (!Court_IsPointInZone(&p, -60.96f)) return g <= 124.968f;
    // Inside the zone a holder may be twice as far from the spot, 249.936 cm and not 124.968.
    return HeldBy(s.actor) ? g <= 249.936f : g < 124.968f;
}

// Brings the actor to his spot and shoots when the chance is good enough or the clock forces it.
// Taking the shot does not itself complete the step; this function ends it on the time limit.
int32_t StepShot(VIP_PLAN* plan)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* a = s.actor;
    if (a == nullptr) return 1;
    if (!Busy(a)) {
        float value = 0.0f;
        int32_t flag = 0;
        const float chance = AI_GetShotChanceAtBasketRange(a, &value, &flag);
        const float c = 100.0f * (std::isfinite(chance) ? chance : 0.0f);
        VIP_SHOT shot;
        std::memcpy(&shot, s.entry, sizeof shot);
        // The chance is scaled to hundredths to match the recorded value: an entry of 45 asks for
        // a chance of at least 0.45. Below 4 seconds both this test and the spot are waived, but
        // the actor still needs the ball.
        const float need = static_cast<float>(shot.value) + (s.kind == 6 ? 10.0f : 0.0f);
        const float t = Ctrl_GetPossessionTimeLeft();
        if (AtShotSpot(s) || t < 4.0f) {
            if (HeldBy(a) && (c >= need || t < 4.0f)) {
                ClearToIdle(a);
                Vip_PlayPassMove(a, Vip_DrawShotType(a, 0));
            }
        } else if (!Vip_IsMovingTo(a) && !Vip_IsMovingToFast(a)) {
            const VECTOR4 p = Vip_UnpackPoint(s.point);
            ClearToIdle(a);
            Vip_PushMoveToFast(a, &p);
        }
    }
    return plan->stepTimer > s.timeLimit ? 1 : 0;
}

float HoldSeconds(const COURT_ACTOR* a)
{
    const BALL_RECORD* ball = teamplay::GameBall();
    return ball != nullptr && ball->holder == a && std::isfinite(ball->attachTime) ? Gameplay_GetTime() - ball->attachTime : 0.0f;
}

// Runs a drive in stages kept in stepCounter: 1 waits for enough receivers, 2 holds the ball for
// the drawn wait, 3 attacks. The tests follow one another without else, so one call can pass
// through several stages.
int32_t StepDrive(VIP_PLAN* plan, VIP_PLAYBACK_STATE* st)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* a = s.actor;
    if (st->stepCounter == 0) st->stepCounter = 1;
    if (a == nullptr) return 1;
    if (Busy(a) || Bhv_IsPassing(a)) return 0;
    if (!Vip_IsAttackingOrBlocked(a) && !Vip_IsMovingTo(a) && !Vip_IsMovingToFast(a)) {
        const float t = Ctrl_GetPossessionTimeLeft();
        const float g = Distance(a, s.point);
        const bool at = HeldBy(a) ? g <= 243.84f : g < 124.968f;
        VIP_DRIVE d;
        std::memcpy(&d, s.entry, sizeof d);
        if (!at && t >= 4.0f) {
            ClearToIdle(a);
            // Stage 3 with the actor away from the spot means the attack has already carried him
            // off, so the step is done and he is not sent back to start again.
            if (st->stepCounter == 3) return 1;
            const VECTOR4 p = Vip_UnpackPoint(s.point);
            Vip_PushMoveToFast(a, &p);
        } else if (HeldBy(a)) {
            if (st->stepCounter == 1 && Vip_CountReceivers(a) >= s.value) st->stepCounter = 2;
            if (st->stepCounter == 2 && HoldSeconds(a) >= static_cast<float>((d.b >> 21) & 0xF)) st->stepCounter = 3;
            if (st->stepCounter == 3) {
                ClearToIdle(a);
                if (t < 4.0f) {
                    Bhv_StartShotFromPlay(a, 0);
                } else {
                    const VECTOR4 p = Vip_UnpackPoint(s.point);
                    Vip_PushAttack(a, &p, static_cast<int32_t>((d.b >> 25) & 1u), static_cast<int32_t>((d.b >> 17) & 0xF), s.timeLimit);
                }
            }
        } else if (t < 4.0f) {
            // With under 4 seconds left and the ball elsewhere, the teammate who has it shoots, as
            // there is no time to bring it to the driver.
            COURT_ACTOR* h = Holder();
            if (h != nullptr && h->team == a->team && !Busy(h) && !Vip_IsAttackingOrBlocked(h)) {
                ClearToIdle(h);
                Bhv_StartShotFromPlay(h, 0);
            }
        }
    }
    return plan->stepTimer > s.timeLimit ? 1 : 0;
}

// Starts the post-up once and adds a move when the actor is more than 121.92 cm from the spot.
// Under 4 seconds it goes straight to a shot type drawn from the action 2 shares.
int32_t StepPost(VIP_PLAN* plan)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* a = s.actor;
    if (a == nullptr) return 1;
    if (!Busy(a)) {
        if (Ctrl_GetPossessionTimeLeft() < 4.0f) {
            ClearToIdle(a);
            Vip_PlayPassMove(a, Vip_DrawShotType(a, 2));
        } else if (!Vip_HasFinish(a)) {
            const bool holds = HeldBy(a);
            ClearToIdle(a);
            Vip_PushFinishRun(a, holds ? 0 : 1);
            const float g = Distance(a, s.point);
            if (g > 121.92f) {
                const VECTOR4 p = Vip_UnpackPoint(s.point);
                Vip_PushMoveTo(a, &p, 1, holds ? 1 : 0);
            }
            if (g > 304.8f) Vip_PassToNearest(a);
        }
    }
    return plan->stepTimer > s.timeLimit ? 1 : 0;
}

int32_t StepIsolation(VIP_PLAN* plan, VIP_PLAYBACK_STATE* st)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    if (st->stepCounter == 0) st->stepCounter = 1;
    if (s.actor == nullptr) return 1;
    // Goes from stage 1 to 3 as soon as enough receivers are available; the play is then run once
    // and the step completes in the same call.
    if (st->stepCounter == 1 && Vip_CountReceivers(s.actor) >= s.value) st->stepCounter = 3;
    if (st->stepCounter != 3) return 0;
    Team_RunPlay(0x30000, 1);
    return 1;
}

// Gets the ball to the chosen receiver and has him shoot. Stage 3 records that he has held it, so
// a ball without a holder afterwards means it has left his hands and completes the step. Without
// that mark a pass in flight would look the same.
int32_t StepPlannedPass(int32_t kind, VIP_PLAN* plan, VIP_PLAYBACK_STATE* st)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    COURT_ACTOR* a = s.actor;
    COURT_ACTOR* h = Holder();
    if (a == nullptr) return 1;
    if (h == nullptr) return st->stepCounter == 3 ? 1 : 0;
    if (h == a) {
        if (!Busy(a)) Bhv_StartShotFromPlay(a, 0);
        st->stepCounter = 3;
        return 0;
    }
    if (Busy(a) || Bhv_IsPassing(h)) return 0;
    ClearToIdle(a);
    st->stepCounter = 0;
    Vip_DecidePass(h, a, kind == 11 ? 1 : 2);
    return 0;
}

int32_t StartPassStep(TEAM_AI_RECORD* team, VIP_PLAN* plan)
{
    VIP_PLAN_STEP& s = plan->steps[plan->current];
    if (s.actor != nullptr) return 1;
    COURT_ACTOR* h = Holder();
    if (h == nullptr || h->team != team || Vip_CountReceivers(h) < s.value) return 0;
    COURT_ACTOR* receiver = nullptr;
    VECTOR4 target{};
    if (!Vip_ChoosePassTarget(team, h, &receiver, &target) || receiver == nullptr) return 0;
    s.actor = receiver;
    // A target 304.8 cm or more from the receiver becomes his spot, and the pass waits for him to
    // get there. A nearer one is replaced by his present position, and atSpot 1 lets the ball go
    // at once.
    if (std::sqrt(teamplay::DistSqXZ(Pos(receiver), target)) >= 304.8f) {
        Vip_PackPoint(&target, s.point);
        s.atSpot = 0;
    } else {
        Vip_PackActorPos(receiver, s.point);
        s.atSpot = 1;
    }
    return 1;
}

// Runs one pass of the standard plan: the holder keeps the ball for a drawn time, then it goes to
// the player of a chosen action or to a drawn target. Returns 1 when the pass has arrived or is
// given up.
int32_t StepPassToSpot(TEAM_AI_RECORD* team, VIP_PLAN* plan)
{
    VIP_PLAN_STEP* s = &plan->steps[plan->current];
    COURT_ACTOR* h = Holder();
    const bool own = h != nullptr && h->team == team;
    // The limit of 100 shows that nothing has been drawn yet. It is replaced once, on the first
    // call with the ball in the side's hands, and giveUp then allows 2 seconds for the pass
    // itself.
    if (s->timeLimit >= 100.0f && own) {
        s->timeLimit = Vip_DrawCatchDuration(h);
        s->giveUp = 2.0f;
        s->value = static_cast<int32_t>(Vip_DrawCatchValue(h));
    }
    if (!(plan->stepTimer > s->timeLimit)) {
        if (own) Vip_TryPassPlans(team, plan);
        return 0;
    }
    if (own) {
        s->giveUp -= TimerRoot_LastFrameTime();
        if (s->giveUp < 0.0f) return 1;
    }
    if (s->actor == nullptr && own && Live()) {
        const int32_t index = plan->current;
        const bool final = index == plan->finalStep;
        VIP_CANDIDATE c{};
        // The order of the tests matters: Vip_BuildActionStep changes the plan, so it comes last,
        // after the fraction draw and the check that the acting player is not the holder, who
        // could not receive the pass.
        if (Vip_ChooseAction(team, &c, final ? -1.0f : 5.0f) && Uniform() < s->fraction && c.player != h &&
            Vip_BuildActionStep(&c, final ? 1 : 0, plan)) {
            // the action follows this pass, which goes to the player who acts
            s = &plan->steps[index];
            s->actor = c.player;
            s->atSpot = 1;
            Vip_PackActorPos(c.player, s->point);
            return 0;
        }
    }
    // When no receiver can be found the step counts as complete, so the plan moves on and does not
    // stall.
    if (!StartPassStep(team, plan)) return 1;
    return StepPassToActor(plan, team);
}

int32_t StepHoldAndLook(TEAM_AI_RECORD* team, VIP_PLAN* plan)
{
    if (!(plan->stepTimer > plan->steps[plan->current].timeLimit)) {
        Vip_TryPassPlans(team, plan);
        return 0;
    }
    return 1;
}

bool HolderInLive() { return Live() && Holder() != nullptr; }

}  // namespace

// Runs the current step once and returns 1 when the plan is over or cannot be run. The step
// function goes first, then the check for a replaced plan, then completion, and last the step's
// time.
int32_t Vip_RunPlan(TEAM_AI_RECORD* team, VIP_PLAN* plan)
{
    VIP_PLAYBACK_STATE* st = Vip_GetPlaybackState(team);
    if (st == nullptr || !plan->active || plan->current < 0 || plan->current >= VIP_PLAN_STEPS) return 1;
    COURT_ACTOR* h = Holder();
    // While the holder is busy or blocked the whole plan stands still, including the step time, so
    // that a long animation does not use up the step's limit.
    if (h != nullptr && (Busy(h) || (!teamplay::HasController(h) && Vip_IsBlocked(h)))) return 0;
    const int32_t index = plan->current;
    const int32_t kind = plan->steps[index].kind;
    int32_t complete = 0;
    switch (kind) {
        case 0: return 1;
        case 1:
        case 2:
        case 3:
        case 4:
            StepMoveActor(plan);
            // The ball is sent towards the actor while he is still moving. The result is ignored
            // here, because completion is judged by the tests that follow.
            StepPassToActor(plan, team);
            if (kind == 1) complete = Vip_IsAtStepSpot(plan, 0);
            else if (kind == 2) complete = HolderInLive();
            else if (kind == 3) complete = Vip_IsAtStepSpot(plan, 1);
            else complete = HolderInLive() && Vip_MakeCallStep(plan);
            break;
        case 5:
        case 6:
            StepPassToActor(plan, team);
            complete = StepShot(plan);
            break;
        case 7:
            StepPassToActor(plan, team);
            complete = StepDrive(plan, st);
            break;
        case 8:
            StepPassToActor(plan, team);
            complete = StepPost(plan);
            break;
        case 9:
            StepPassToActor(plan, team);
            complete = StepIsolation(plan, st);
            break;
        case 10: complete = StepPassToSpot(team, plan); break;
        case 11:
        case 12: complete = StepPlannedPass(kind, plan, st); break;
        case 13:
            StepMoveActor(plan);
            StepPassToActor(plan, team);
            complete = HolderInLive() && StepHoldAndLook(team, plan);
            break;
        default: complete = 1; break;
    }
    // a pass plan may have replaced the plan: its first step starts afresh
    if (plan->current != index || plan->steps[index].kind != kind || !plan->active) return 0;
    if (complete) {
        Log(team, kind, plan->steps[index].actor, 1);
        return Vip_AdvancePlanStep(plan, st);
    }
    const COURT_ACTOR* actor = plan->steps[index].actor;
    // Kinds 5 to 9 are the actions, and their time runs only while the actor has the ball;
    // otherwise a slow pass to him could end the action before it began.
    if (kind < 5 || kind > 9 || (actor != nullptr && h == actor)) plan->stepTimer += TimerRoot_LastFrameTime();
    // a spot or call that is not reached in the step's time is given up, so the plan goes on
    if (kind >= 1 && kind <= 4 && plan->stepTimer > plan->steps[index].timeLimit) {
        Log(team, kind, actor, 1);
        return Vip_AdvancePlanStep(plan, st);
    }
    return 0;
}

// Called for the defending side on each playback step, so it begins its next possession in state 4
// without an old plan or recorded entry. The habit tables and band counts are kept.
void Vip_ResetDefencePlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team)) return;
    s->lastBand = -1;
    std::memset(&s->plan, 0, sizeof s->plan);
    s->stepCounter = 0;
    s->state = 4;
    s->waitTimer = -1.0f;
    s->offensiveRebound = 0;
    s->phase = 0;
    std::memset(&s->inboundEntry, 0, sizeof s->inboundEntry);
    std::memset(&s->reboundEntry, 0, sizeof s->reboundEntry);
    Vip_CountOwnPressure(team);
}

// Drives the offence one step. State 1 waits for a free holder, 2 and 3 build from a recorded
// inbound or rebound entry, 4 builds a standard or offensive rebound plan, 5 runs the plan, and 6
// clears up and returns to 4.
void Vip_RunOffencePlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team)) return;
    // Placed before the live-play test, so that the clustering also gets on while the ball is
    // dead.
    Vip_ClusterNextJob(team);
    if (!Live() || TeamPlayState(team) == 2) return;
    const int32_t band = TimeBand();
    // Counts how often a band is entered, not the steps spent in it; lastBand is -1 after a reset,
    // so the first band of a possession counts too.
    if (band != s->lastBand) {
        s->lastBand = band;
        ++s->bandCounts[band];
    }
    BALL_RECORD* ball = teamplay::GameBall();
    // A shot or loose ball ends the plan whatever step it is on. The index is clamped for the log
    // because current may have moved past the last slot.
    if (ball != nullptr && (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_LOOSE)) {
        if (s->plan.active) Log(team, s->plan.steps[Math_ClampInt(s->plan.current, 0, VIP_PLAN_STEPS - 1)].kind, nullptr, 2);
        s->plan.active = 0;
        s->waitTimer = -1.0f;
        s->state = 4;
        s->stepCounter = 0;
        s->phase = 0;
        return;
    }
    if (s->phase == 1) {
        // handed to team play: its set-up state runs the plan (Vip_RunHandedPlan)
        s->phase = 2;
        TeamPlay_EnterState(TeamPlay_GetBlock(team), TEAM_STATE_SET_UP);
        return;
    }
    // In phase 2 team play owns the plan, and running it here as well would advance its steps and
    // timers twice.
    if (s->phase != 0) return;
    COURT_ACTOR* h = Holder();
    switch (s->state) {
        case 0:
            std::memset(&s->plan, 0, sizeof s->plan);
            s->waitTimer = -1.0f;
            break;
        case 1:
            if (Vip_IsHolderFree()) {
                s->stepCounter = 0;
                s->state = 6;
            }
            break;
        case 2:
            std::memset(&s->plan, 0, sizeof s->plan);
            Vip_BuildInboundPlan(team, &s->inboundEntry);
            Vip_WaitForPlan(5, s);
            break;
        case 3:
            std::memset(&s->plan, 0, sizeof s->plan);
            Vip_BuildReboundAdvancePlan(team, &s->reboundEntry);
            Vip_WaitForPlan(5, s);
            break;
        case 4: {
            // The plan is cleared first so that its active flag shows whether the builder
            // succeeded; Vip_WaitForPlan looks at nothing else.
            std::memset(&s->plan, 0, sizeof s->plan);
            const int32_t made = s->offensiveRebound ? Vip_BuildOffensiveReboundPlan(team) : Vip_BuildStandardPlan(team);
            Vip_WaitForPlan(5, s);
            // About half of the plans with more than one step are handed to team play. The phase
            // must be set after Vip_WaitForPlan, which puts it back to 0 for an active plan. When
            // building has failed for over 3 seconds the side is handed over too, and
            // Vip_RunHandedPlan then ends the empty plan on its first call.
            if (made && s->plan.finalStep > 0 && Rand_GlobalNext64() % 2u == 0u) {
                s->phase = 1;
            } else if (!made && s->waitTimer > 3.0f) {
                s->phase = 1;
            }
            break;
        }
        case 5:
            if (Vip_RunPlan(team, &s->plan)) {
                Log(team, 0, nullptr, 2);
                s->state = 6;
                s->stepCounter = 0;
            } else if (h != nullptr && h->team == team && !Vip_IsInPlaybackBehaviour(h) && !Vip_IsBlocked(h) && s->plan.current < VIP_PLAN_STEPS) {
                const int32_t k = s->plan.steps[s->plan.current].kind;
                const bool action = k == 0 || k == 1 || k == 2 || k == 7 || k == 8 || k == 9;
                if (action && h->moveState != nullptr && !Move_IsDribbleUsedAndLocked(h->moveState) && (h->moveState->moveFlags & 0x20u) != 0) {
                    // Within 304.8 cm of the basket the holder shoots; farther out he passes.
                    if (Actor_GetDistToPlayBasket(h) < 304.8f) Bhv_StartShotFromPlay(h, 1);
                    else Bhv_PassToBest(h, 0.0f);
                }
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

// Returns 1 when the handed plan took this step, including the one in which it ends, and 0 when
// the side has no plan in team play's hands. At the end phase goes back to 0 and state to 6, which
// gives control back to Vip_RunOffencePlan.
int32_t Vip_RunHandedPlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Vip_IsPlaybackSide(team) || s->phase != 2) return 0;
    if (!s->plan.active || Vip_RunPlan(team, &s->plan)) {
        Log(team, 0, nullptr, 2);
        std::memset(&s->plan, 0, sizeof s->plan);
        s->state = 6;
        s->stepCounter = 0;
        s->phase = 0;
    }
    return 1;
}

// One tick of playback. Without a side in possession nothing is reset or run.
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
    // Kind 10 starts without an actor, as its receiver is found while it runs, so the holder
    // counts as the step's player too.
    return step.actor == player || (step.kind == 10 && Holder() == player) ? 1 : 0;
}

float Vip_GetPossessionEventRatio(const TEAM_AI_RECORD* team)
{
    const VIP_BLOCK* r = RecordOf(team);
    // A first counter of 0 or less returns 0 before the division.
    if (r == nullptr || !Vip_IsPlaybackSide(team) || r->transitions[0] <= 0) return 0.0f;
    return static_cast<float>(r->transitions[1]) / static_cast<float>(r->transitions[0]);
}

// ---- Shot choices ----

int32_t Vip_DrawJumpShotType(const COURT_ACTOR* player)
{
    // Draws from the class's jump shot shares by running total. Type 24 is the answer when there
    // is no state, when the shares are empty, or when no permitted type is reached.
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
        // A type barred by distance still adds its share, so its part of the draw passes to the
        // next permitted type. At 300 cm, with 0.3 for type 19 and 0.2 for type 20, a draw of 0.25
        // skips 19 and returns 20.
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
        // Each type gets a fresh draw, so earlier types come first: shares of 0.5 for types 3 and
        // 10 give type 3 half the time, type 10 a quarter, and 0 in the remaining quarter.
        if (s->shotShares[c][action][t] > Uniform()) return t;
    }
    return 0;
}

int32_t Vip_GetPlanLogCount() { return g_play.logCount; }

const VIP_PLAN_LOG_ENTRY* Vip_GetPlanLogEntry(int32_t n)
{
    // Numbers count from the last reset and not from the ring's start. With VIP_PLAN_LOG + 3
    // entries written, numbers 0 to 2 have been overwritten and return null, and 3 is the oldest
    // still there.
    const int32_t first = g_play.logCount > VIP_PLAN_LOG ? g_play.logCount - VIP_PLAN_LOG : 0;
    if (n < first || n >= g_play.logCount) return nullptr;
    return &g_play.log[n % VIP_PLAN_LOG];
}
