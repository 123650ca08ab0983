/*
 * Turns the stored record of a VIP into figures: shares, per-game averages and a few texts. Each
 * figure function reads the block or statistics it is given, changes nothing in it, and falls back
 * to zero, null or a default text when the input is null or has no data. Shot figures walk the
 * shot log through shared helpers that unpack the bit fields and place the shot on the floor. The
 * favourite spot differs: it runs the shared cluster module, which reaches the block through a
 * file-level pointer, so it must not be re-entered. The remaining figures sum counters and guard
 * their divisors.
 */
#include "basketball/code/ai/vipfigures.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "basketball/code/ai/cluster.h"
#include "basketball/code/ai/defenceset.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "basketball/code/ai/playnames.h"

namespace {

// Centimetres in a foot. Stored points are in feet, while distances here are in centimetres, with
// the basket at z = 41.75 ft.
constexpr float kFoot = 30.48f;
constexpr float kBasketZ = 1272.54f;

// Bits 0-9 of the flags alone do not make a shot valid: something must be set from bit 10 up,
// where the seconds field starts. Empty log entries drop out this way.
bool Valid(const VIP_SHOT& s) { return s.flags > 1023; }
int32_t TypeOf(const VIP_SHOT& s) { return s.type & 0x1F; }
int32_t ActionOf(const VIP_SHOT& s) { return (s.type >> 5) & 3; }
int32_t SecondsOf(const VIP_SHOT& s) { return (s.flags >> 10) & 0x3F; }

// The stored point in the attacking team's frame: a figure does not depend on who attacks now.
void PointOf(const int8_t p[2], float* x, float* z)
{
    *x = static_cast<float>(p[0]) * kFoot;
    *z = static_cast<float>(p[1]) * kFoot;
}

// The lane is 8 ft to either side and starts at z = 28 ft. It has no far limit, so points behind
// the basket count as well.
bool InLane(float x, float z) { return z > 853.44f && std::fabs(x) < 243.84f; }

// How far beyond the three-point line (negative inside it).
float BeyondArc(float x, float z)
{
    // Past z = 33 ft the line runs straight, 22 ft from the middle; before that it is an arc of
    // 23.75 ft around the basket. A shot stored at (0, 17) is 24.75 ft away, so the result is
    // about +30.5 cm.
    if (z > 1005.84f) return std::fabs(x) - 670.56f;
    const float dz = z - kBasketZ;
    return std::sqrt(x * x + dz * dz) - 723.9f;
}

// Any one of three signs is enough: action 2, one of the low three flag bits, or a type from 19 to
// 27.
bool Created(const VIP_SHOT& s)
{
    const int32_t t = TypeOf(s);
    return ActionOf(s) == 2 || (s.flags & 7u) != 0 || (t >= 19 && t <= 27);
}

float Ratio(float num, float den) { return den > 0.0f ? num / den : 0.0f; }

// Never below 1, so callers can divide by it even before a game has been finished.
float Games(const VIP_BLOCK* r)
{
    const float g = static_cast<float>(r->stats.gamesWon) + static_cast<float>(r->stats.gamesLost);
    return g >= 1.0f ? g : 1.0f;
}

// The low three bits each mark one band of the possession as present; with none set the possession
// is left out of the averages.
bool PassedBand(const VIP_POSSESSION& p) { return (p.bits & 7u) != 0; }

// Any value other than VIPFIG_LIST_A selects the second list.
const VIP_COUNT_ENTRY* List(const VIP_BLOCK* r, int32_t list) { return list == VIPFIG_LIST_A ? r->stats.callsA : r->stats.callsB; }

// ---- Favourite spot clustering over the valid shots ----

struct SPOT_ROW {
    float x, z;
    uint32_t text;
};
// Positions in centimetres with the text id for each. The order matters: the last row is also
// fetched by its index, 12, for a centre close to the basket.
constexpr SPOT_ROW kSpots[13] = {
    {275.0f, 1100.0f, 0x4933a671u},  {-275.0f, 1100.0f, 0x66f5f67bu}, {275.0f, 750.0f, 0xc1efbf5bu},
    {-275.0f, 750.0f, 0xcc05052bu},  {550.0f, 650.0f, 0x25b4f9c9u},   {-550.0f, 650.0f, 0x1d16bca5u},
    {710.0f, 1300.0f, 0xa178a19bu},  {-710.0f, 1300.0f, 0xc33ac097u}, {350.0f, 1300.0f, 0x9a5e0badu},
    {-350.0f, 1300.0f, 0x18b65eebu}, {0.0f, 750.0f, 0x655d9f37u},     {0.0f, 500.0f, 0xde63f009u},
    {0.0f, 0.0f, 0xf274f0fdu},
};
constexpr uint32_t kSpotUnknown = 0xd0a94f79u;
constexpr uint32_t kSpotEverywhere = 0x9742d9d7u;

// The cluster callbacks take no block argument, so the block is passed here. It has to be set
// before the cluster run, as FetchShots dereferences it unchecked, and is cleared afterwards.
const VIP_BLOCK* g_clustered = nullptr;

int32_t FetchShots(int32_t, CLUSTER_POINT* points, int32_t capacity)
{
    int32_t n = 0;
    for (const VIP_SHOT& s : g_clustered->shots.entries) {
        if (n >= capacity) break;
        // Beyond the validity test, this drops shots with any bit set above the five type bits, so
        // only those with action 0 are clustered.
        if (!Valid(s) || s.type >= 32) continue;
        // The points stay in feet here; the conversion to centimetres is done on the resulting
        // centre.
        points[n++] = CLUSTER_POINT{s.point[0], s.point[1], -1};
    }
    return n;
}

// Spreads the starting centres evenly over the point list, which makes a run repeatable. With 20
// points and k = 6 the seeds are points 0, 3, 6, 10, 13 and 16; with fewer points than clusters
// some seeds coincide.
void SeedShots(int32_t, CLUSTER_RECORD* clusters, int32_t k)
{
    CLUSTER_STATE* st = Cluster_GetState();
    for (int32_t i = 0; i < k; ++i) {
        CLUSTER_RECORD& c = clusters[i];
        std::memset(&c, 0, sizeof c);
        c.id = static_cast<int8_t>(i);
        if (st->pointCount > 0) {
            const CLUSTER_POINT& p = st->points[i * st->pointCount / k];
            c.centreX = p.cellX;
            c.centreZ = p.cellZ;
        }
    }
}

}  // namespace

// ---- Shots ----

float VipFig_ShotShare(const VIP_BLOCK* r, int32_t kind)
{
    if (r == nullptr) return 0.0f;
    int32_t valid = 0, hits = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        if (!Valid(s)) continue;
        ++valid;
        float x, z;
        PointOf(s.point, &x, &z);
        const bool lane = InLane(x, z);
        const float beyond = BeyondArc(x, z);
        bool hit;
        switch (kind) {
            case 5: hit = lane && !Created(s); break;
            case 6: hit = lane && Created(s); break;
            case 7: hit = !lane && beyond < 0.0f; break;
            case 8: hit = beyond >= 0.0f; break;
            case 9: hit = ActionOf(s) == 3; break;
            // Outside the lane, this reaches from 12 ft inside the line outwards.
            default: hit = beyond >= 0.0f || (!lane && beyond > -365.76f); break;
        }
        hits += hit;
    }
    return static_cast<float>(hits) / static_cast<float>(valid > 0 ? valid : 1);
}

int32_t VipFig_CountShotsByCode(const VIP_BLOCK* r, int32_t code)
{
    // Code 0 means the shot carries no code, so it is refused rather than counted.
    if (r == nullptr || code == 0) return 0;
    int32_t n = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        const int32_t t = TypeOf(s);
        if (Valid(s) && (t == 0 || t == 1 || t == 2 || t == 5) && (s.grade & 7) == code) ++n;
    }
    return n;
}

// Must use the same four types as VipFig_CountShotsByCode: the counts for codes 1 to 7 then add up
// to this total.
int32_t VipFig_CountCodedShots(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0;
    int32_t n = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        const int32_t t = TypeOf(s);
        if (Valid(s) && (t == 0 || t == 1 || t == 2 || t == 5) && (s.grade & 7) != 0) ++n;
    }
    return n;
}

float VipFig_ShotTypeShare(const VIP_BLOCK* r, int32_t group)
{
    if (r == nullptr) return 0.0f;
    int32_t valid = 0, hits = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        if (!Valid(s)) continue;
        ++valid;
        const int32_t t = TypeOf(s);
        // Each type falls into exactly one group, and group 4 takes whatever the first three tests
        // and the fourth leave over.
        int32_t g;
        if (t == 0 || t == 3 || t == 27) g = 0;
        else if (t == 1 || t == 2 || t == 4 || t == 5 || (t >= 24 && t <= 26)) g = 1;
        else if (t == 6 || t == 19) g = 2;
        else if (t == 7 || (t >= 9 && t <= 13) || t == 20 || t == 21) g = 3;
        else g = 4;
        // A requested group outside 0-3 is read as the remainder group 4.
        hits += g == (group >= 0 && group <= 3 ? group : 4);
    }
    return static_cast<float>(hits) / static_cast<float>(valid > 0 ? valid : 1);
}

float VipFig_ShotTiming(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t n = 0, sum = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        if (!Valid(s)) continue;
        ++n;
        sum += SecondsOf(s);
    }
    // The average of the seconds field becomes a score on two slopes: 0 below 8, rising to 0.5 at
    // 15 and to 1 at 20. An average of 10 gives about 0.14, and 18 gives 0.8. Without valid shots
    // the average is 0, and so is the score.
    const float d = n > 0 ? static_cast<float>(sum) / static_cast<float>(n) : 0.0f;
    if (d > 20.0f) return 1.0f;
    if (d >= 15.0f) return 0.5f + (d - 15.0f) * 0.1f;
    if (d >= 8.0f) return (d - 8.0f) * (0.5f / 7.0f);
    return 0.0f;
}

float VipFig_ShotSelection(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t valid = 0, open = 0, others = 0, value = 0;
    for (const VIP_SHOT& s : r->shots.entries) {
        if (!Valid(s)) continue;
        ++valid;
        // Only type 0 feeds the two tallies, but the open share below is still divided by all
        // valid shots.
        if (TypeOf(s) != 0) continue;
        if (s.flags & 128u) {
            ++open;
        } else {
            ++others;
            value += s.value;
        }
    }
    const float e = others > 0 ? static_cast<float>(value) / static_cast<float>(others) * 0.01f : 0.0f;
    const float g = valid > 0 ? static_cast<float>(open) / static_cast<float>(valid) : 0.0f;
    // The results fall from step to step, so the first match is also the best one and the tests
    // must keep this order. With 5 open shots out of 20 (g = 0.25) and an average value of 35 (e =
    // 0.35), g >= 0.2 is met before e >= 0.3 and the result is 0.4.
    if (e >= 0.6f) return 1.0f;
    if (g >= 0.4f) return 0.7f;
    if (e >= 0.4f) return 0.5f;
    if (g >= 0.2f) return 0.4f;
    if (e >= 0.3f) return 0.35f;
    if (g >= 0.1f) return 0.3f;
    if (e >= 0.2f) return 0.2f;
    return 0.0f;
}

TEXT_HANDLE* VipFig_FavouriteShotSpot(TEXT_HANDLE* out, const VIP_BLOCK* r)
{
    if (out == nullptr) return out;
    // Set first, so that every early return below leaves a usable text.
    TextHandle_SetStaticId(out, kSpotUnknown);
    if (r == nullptr) return out;
    g_clustered = r;
    Cluster_Begin(0, 6, 1000, FetchShots, SeedShots, nullptr);
    const int32_t ran = Cluster_GetPointCount() > 0 && Cluster_Run();
    g_clustered = nullptr;
    if (!ran || Cluster_GetCount() <= 0) return out;
    int32_t big = 0;
    // Four or more clusters with at least a tenth of the shots each mean there is no single
    // favourite.
    for (int32_t i = 0; i < Cluster_GetCount(); ++i) big += Cluster_GetState()->clusters[i].share >= 0.1f;
    if (big > 3) {
        TextHandle_SetStaticId(out, kSpotEverywhere);
        return out;
    }
    // The first cluster stands for the favourite. Nothing here compares the shares, so the answer
    // depends on the order the cluster run leaves.
    const CLUSTER_RECORD& c = Cluster_GetState()->clusters[0];
    const float x = static_cast<float>(c.centreX) * kFoot;
    const float z = static_cast<float>(c.centreZ) * kFoot;
    // Within 5.5 ft of the middle and past z = 30.5 ft the basket text wins outright, before
    // distances are compared. A centre at (3, 40) ft qualifies.
    if (std::fabs(x) < 167.64f && z > 929.64f) {
        TextHandle_SetStaticId(out, kSpots[12].text);
        return out;
    }
    int32_t best = 0;
    float bestD = INFINITY;
    for (int32_t i = 0; i < 13; ++i) {
        const float dx = x - kSpots[i].x, dz = z - kSpots[i].z;
        // Squared distances are enough for a comparison, and on a tie the earlier row stays.
        const float d = dx * dx + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    TextHandle_SetStaticId(out, kSpots[best].text);
    return out;
}

// ---- The statistics block ----

namespace {

// Measured against the largest counter, not the sum: counters of 10, 5 and 0 give 1, 0.5 and 0.
// The leader always scores 1 unless all are zero.
float ShareOfLargest(const uint8_t* counters, int32_t n, int32_t kind)
{
    if (kind < 0 || kind >= n) return 0.0f;
    int32_t largest = 0;
    for (int32_t i = 0; i < n; ++i) largest = counters[i] > largest ? counters[i] : largest;
    return largest > 0 ? static_cast<float>(counters[kind]) / static_cast<float>(largest) : 0.0f;
}

float SumPerGame(const VIP_BLOCK* r, const uint8_t* counters, int32_t n)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) sum += counters[i];
    return static_cast<float>(sum) / Games(r);
}

}  // namespace

float VipFig_DribbleMoveShare(const VIP_BLOCK* r, int32_t kind) { return r != nullptr ? ShareOfLargest(r->stats.dribbleMoves, 5, kind) : 0.0f; }
float VipFig_DribbleMovesPerGame(const VIP_BLOCK* r) { return r != nullptr ? SumPerGame(r, r->stats.dribbleMoves, 5) : 0.0f; }
float VipFig_HandlingShare(const VIP_BLOCK* r, int32_t kind) { return r != nullptr ? ShareOfLargest(r->stats.handling, 4, kind) : 0.0f; }
float VipFig_HandlingPerGame(const VIP_BLOCK* r) { return r != nullptr ? SumPerGame(r, r->stats.handling, 4) : 0.0f; }

float VipFig_EventsPerGame(const VIP_BLOCK* r, int32_t kind)
{
    if (r == nullptr || kind < 0 || kind > 3) return 0.0f;
    return static_cast<float>(r->stats.events[kind]) / Games(r);
}

// A stored total that is not finite reads as 0 instead of spreading into the result.
float VipFig_F0PerGame(const VIP_BLOCK* r) { return r != nullptr && std::isfinite(r->stats.floats[0]) ? r->stats.floats[0] / Games(r) : 0.0f; }
float VipFig_F1PerGame(const VIP_BLOCK* r) { return r != nullptr && std::isfinite(r->stats.floats[1]) ? r->stats.floats[1] / Games(r) : 0.0f; }

TEXT_HANDLE* VipFig_GetCallName(TEXT_HANDLE* out, const VIP_BLOCK* r, int32_t list, int32_t index)
{
    if (out == nullptr) return out;
    *out = 0;
    if (r == nullptr || index < 0 || index >= VIP_CALLS) return out;
    const VIP_COUNT_ENTRY& e = List(r, list)[index];
    if (e.id != 0) QuickPlay_GetPlayName(out, static_cast<int32_t>(e.id));
    return out;
}

float VipFig_CallShare(const VIP_BLOCK* r, int32_t list, int32_t index)
{
    if (r == nullptr || index < 0 || index >= VIP_CALLS) return 0.0f;
    const VIP_COUNT_ENTRY* l = List(r, list);
    int32_t sum = 0;
    // The sum covers every slot of the list, and a list without counts gives 0.
    for (int32_t i = 0; i < VIP_CALLS; ++i) sum += l[i].count;
    return sum > 0 ? static_cast<float>(l[index].count) / static_cast<float>(sum) : 0.0f;
}

void VipFig_ZoneCallsPerGame(const VIP_BLOCK* r, float* zone, float* other)
{
    float z = 0.0f, o = 0.0f;
    if (r != nullptr) {
        for (const VIP_COUNT_ENTRY& e : r->stats.callsA) {
            if (e.id == 0) continue;
            // The stored id names a play; its defence set decides which of the two totals the
            // count joins.
            if (DefenseSet_IsZone(QuickPlay_GetDefenceSetId(static_cast<int32_t>(e.id))))
                z += e.count;
            else
                o += e.count;
        }
        z /= Games(r);
        o /= Games(r);
    }
    if (zone != nullptr) *zone = z;
    if (other != nullptr) *other = o;
}

void VipFig_LineupShares(const VIP_BLOCK* r, int32_t which, float* a, float* b)
{
    float x = 0.0f, y = 0.0f;
    if (r != nullptr) {
        const int32_t* c = r->lineups;
        // Entry 0 is the common divisor, held to at least 1.
        const float g = c[0] >= 1 ? static_cast<float>(c[0]) : 1.0f;
        switch (which) {
            case 1: x = c[3] / g; y = c[1] / g; break;
            case 2: x = c[4] / g; y = c[2] / g; break;
            case 3: x = c[6] / g; y = c[5] / g; break;
            // Here only the first share exists; the second stays 0.
            default: x = c[7] / g; break;
        }
    }
    if (a != nullptr) *a = x;
    if (b != nullptr) *b = y;
}

int32_t VipFig_CountChosenTeams(const VIP_STATS* s)
{
    if (s == nullptr) return 0;
    int32_t n = 0;
    for (const VIP_COUNT_ENTRY& e : s->chosenTeams) n += e.id != 0;
    return n;
}

TEAM_RECORD* VipFig_GetChosenTeam(const VIP_STATS* s, int32_t n)
{
    // n is a slot, not the n-th used one, so a slot with id 0 gives null.
    if (s == nullptr || n < 0 || n >= VIP_CHOSEN_TEAMS || s->chosenTeams[n].id == 0) return nullptr;
    // The loop ends when the team list runs out. Slots store a case-insensitive hash of the team's
    // name, so a team whose name has changed is no longer found.
    for (int32_t i = 0;; ++i) {
        TEAM_RECORD* team = TeamList_GetNth(1, i);
        if (team == nullptr) return nullptr;
        if (team->name1 != nullptr && Hash_WideNoCase(team->name1) == s->chosenTeams[n].id) return team;
    }
}

// ---- The tendency regions ----

float VipFig_OnManShare(const VIP_BLOCK* r)
{
    // Written as a negated comparison so that NaN is refused too; the finite test then catches
    // infinity.
    if (r == nullptr || !(r->defenceSeconds > 1.0f) || !std::isfinite(r->defenceSeconds)) return 0.0f;
    return r->onManSeconds / r->defenceSeconds;
}

float VipFig_CatchesPerMinute(const VIP_BLOCK* r)
{
    if (r == nullptr || !(r->defenceSeconds > 1.0f) || !std::isfinite(r->defenceSeconds)) return 0.0f;
    float catches = 0.0f;
    for (const auto& band : r->catches) {
        for (const VIP_CATCH_CELL& c : band) catches += static_cast<float>(c.count);
    }
    const float v = catches / (r->defenceSeconds / 60.0f);
    // Held to 0-5: 12 catches in 180 seconds give 4, while 30 catches would give 10 and return 5.
    return v > 5.0f ? 5.0f : (v > 0.0f ? v : 0.0f);
}

void VipFig_CatchShares(const VIP_BLOCK* r, float* trap, float* zone)
{
    float n = 0.0f, t = 0.0f, z = 0.0f;
    if (r != nullptr) {
        for (const auto& band : r->catches) {
            for (const VIP_CATCH_CELL& c : band) {
                n += static_cast<float>(c.count);
                t += static_cast<float>(c.inTrap);
                z += static_cast<float>(c.inZone);
            }
        }
    }
    if (n < 1.0f) n = 1.0f;
    if (trap != nullptr) *trap = t / n;
    if (zone != nullptr) *zone = z / n;
}

float VipFig_ShotFakeShareAll(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t fakes = 0, possessions = 0;
    for (const VIP_POSSESSION_LOG& log : r->possessions) {
        for (const VIP_POSSESSION& p : log.entries) {
            bool any = false;
            for (const VIP_ACTION& a : p.actions) {
                // Zero in the low six bits marks an unused action slot.
                if ((a.startSeconds & 0x3F) == 0) continue;
                any = true;
                if (a.flags[0] & 12u) ++fakes;
            }
            possessions += any;
        }
    }
    const float v = Ratio(static_cast<float>(fakes), static_cast<float>(possessions));
    // Fakes are counted per action but divided by possessions, so 3 fakes in 2 possessions would
    // give 1.5; the result is capped at 1.
    return v > 1.0f ? 1.0f : v;
}

float VipFig_PassesPerPossession(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t passes = 0, counted = 0;
    for (const VIP_POSSESSION_LOG& log : r->possessions) {
        for (const VIP_POSSESSION& p : log.entries) {
            if (!PassedBand(p)) continue;
            ++counted;
            for (int32_t b = 0; b < 3; ++b) {
                if (!(p.bits & (1u << b))) continue;
                for (uint32_t w : p.passes) {
                    // Each word packs one byte per band, and 255 counts as no passes. With bands 0
                    // and 1 present, the word 0x00FF03 adds 3.
                    const int32_t c = static_cast<int32_t>((w >> (8 * b)) & 0xFFu);
                    passes += c == 255 ? 0 : c;
                }
            }
        }
    }
    return Ratio(static_cast<float>(passes), static_cast<float>(counted));
}

float VipFig_PlayCallShare(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t calls = 0, counted = 0;
    for (const VIP_POSSESSION_LOG& log : r->possessions) {
        for (const VIP_POSSESSION& p : log.entries) {
            if (!PassedBand(p)) continue;
            ++counted;
            bool called = false;
            for (int32_t b = 0; b < 3; ++b) {
                const uint32_t c = (p.calls >> (8 * b)) & 0xFFu;
                // One matching band is enough, and a possession counts once however many bands
                // match.
                if ((p.bits & (1u << b)) && (c == 1 || c == 4)) called = true;
            }
            calls += called;
        }
    }
    return Ratio(static_cast<float>(calls), static_cast<float>(counted));
}

float VipFig_ScreensPerGame(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t sum = 0;
    for (const auto& c : r->screenIsolations) sum += c[0];
    return static_cast<float>(sum) / Games(r);
}

float VipFig_ShotChanceRatio(const VIP_BLOCK* r)
{
    if (r == nullptr) return 0.0f;
    int32_t hang = 0, released = 0;
    for (const VIP_CHANCE_COUNTS& c : r->shotChance) {
        hang += c.low[0] + c.high[0];
        released += c.low[1] + c.high[1];
    }
    // Both halves of every cell are pooled before dividing, so classes with more shots weigh more
    // than in an average of ratios.
    return released > 0 ? static_cast<float>(hang) / static_cast<float>(released) : 0.0f;
}

void VipFig_PassChanceShares(const VIP_BLOCK* r, float threshold, float* a, float* b)
{
    float x = 0.0f, y = 0.0f;
    if (r != nullptr) {
        int32_t low = 0, high = 0, shots = 0;
        for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
            for (const uint8_t* t : {r->passShotA[c], r->passShotB[c]}) {
                low += t[0];
                high += t[3];
                shots += t[1] + t[4];
            }
        }
        const int32_t passes = low + high;
        const float ratio = static_cast<float>(passes) / static_cast<float>(shots > 0 ? shots : 1);
        // Too few passes per shot leaves both shares at 0. With low 30, high 10 and 20 shots the
        // ratio is 2: a threshold of 1.5 gives a = 0.25 and b = 0.75, one of 2.5 gives zeros.
        if (!(threshold > ratio)) {
            const float p = static_cast<float>(passes > 0 ? passes : 1);
            x = static_cast<float>(high) / p;
            y = static_cast<float>(low) / p;
        }
    }
    if (a != nullptr) *a = x;
    if (b != nullptr) *b = y;
}

float VipFig_PutBackFigure(const VIP_BLOCK* r)
{
    if (r == nullptr || r->reboundCounters[0] <= 0) return 0.0f;
    // The share of the first counter that the second does not cover: 8 and 2 give 0.75.
    return 1.0f - static_cast<float>(r->reboundCounters[1]) / static_cast<float>(r->reboundCounters[0]);
}
